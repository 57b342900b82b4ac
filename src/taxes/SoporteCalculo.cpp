#include "taxes/SoporteCalculo.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"

#include <QDate>
#include <algorithm>
#include <utility>

namespace qv::taxes {

std::pair<QDate, QDate> rangoPeriodoSoporte(int ejercicio, int mesIni, int mesFin) {
    return {QDate(ejercicio, std::clamp(mesIni, 1, 12), 1), QDate(ejercicio, std::clamp(mesFin, 1, 12), 1).addMonths(1)};
}

void abrePeriodoSoporte(qv::db::Query &q, int ejercicio, int mesIni, int mesFin, bool conSucursal, bool completa) {
    q.close();
    // Each query takes the period as it compares it: the year and months,
    // or the range of dates from the first day of the first month to the
    // first day after the last month.
    const auto [desde, hasta] = rangoPeriodoSoporte(ejercicio, mesIni, mesFin);
    const std::pair<const char *, QVariant> valores[] = {
        {"pEjercicio", ejercicio},
        {"pMesIni", mesIni},
        {"pMesFin", mesFin},
        {"pDesde", desde},
        {"pHasta", hasta},
        {"pIDEmpresa", dbmAdministrativo->IDEmpresa},
    };
    for (const auto &[nombre, valor] : valores)
        if (q.hasParam(QString::fromLatin1(nombre))) q.bind(QString::fromLatin1(nombre), valor);
    if (conSucursal) q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    if (completa) q.setFetchWhole(true);
    q.open();
}

}  // namespace qv::taxes
