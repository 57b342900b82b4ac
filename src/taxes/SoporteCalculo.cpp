#include "taxes/SoporteCalculo.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"

namespace qv::taxes {

void abrePeriodoSoporte(qv::db::Query &q, int ejercicio, int mesIni, int mesFin, bool conSucursal, bool completa) {
    q.close();
    q.bind(QStringLiteral("pEjercicio"), ejercicio)
        .bind(QStringLiteral("pMesIni"), mesIni)
        .bind(QStringLiteral("pMesFin"), mesFin)
        .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    if (conSucursal) q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    if (completa) q.setFetchWhole(true);
    q.open();
}

}  // namespace qv::taxes
