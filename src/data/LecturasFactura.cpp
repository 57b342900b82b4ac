// The reads of an invoice save's checks, sent together (see the header).
#include "data/LecturasFactura.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncBusquedas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace qv::data {

LecturasFactura leeLecturasFactura(const QString &tipoMoneda, int ejercicio, int mes, const QString &rfc,
                                   const QList<int> &cuentas, int ejercicioIVA) {
    db::Connection &c = func->Conexion();
    // The RFC's first register row, found by the lookup's own statement.
    static const QString sqlFilaRFC =
        QStringLiteral("SELECT * FROM rfc WHERE idrfc = (%1)").arg(QString::fromLatin1(sqlBuscaRFC));
    db::Query simbolo(c, QString::fromLatin1(sqlSimboloMoneda));
    simbolo.bind(QStringLiteral("tipo"), textoNoNulo(tipoMoneda));
    db::Query cierre(c, QString::fromLatin1(sqlMesCerrado));
    bindMesCerrado(cierre, dbmAdministrativo->IDEmpresa, ejercicio, mes);
    db::Query registro(c, sqlFilaRFC);
    registro.bind(QStringLiteral("rfc"), textoNoNulo(rfc.trimmed()));
    db::Query iva(c, QString::fromLatin1(sqlPorcentajeAnual));
    iva.bind(QStringLiteral("ejercicio"), ejercicioIVA).bind(QStringLiteral("tipo"), QStringLiteral("IVA"));
    std::vector<int> ids;
    for (const int id : cuentas)
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    // One statement per account, the text prepared once: a query alive per
    // answer still to come.
    std::vector<std::unique_ptr<db::Query>> porCuenta;
    db::Answer aSimbolo, aCierre, aRegistro, aIVA;
    std::vector<db::Answer> aCuentas;
    {
        db::Pipeline envio(c);
        aSimbolo = db::queueAnswer(simbolo);
        aCierre = db::queueAnswer(cierre);
        aRegistro = db::queueAnswer(registro);
        if (ejercicioIVA > 0) aIVA = db::queueAnswer(iva);
        for (const int id : ids) {
            porCuenta.push_back(std::make_unique<db::Query>(c, QString::fromLatin1(sqlCuentaPorID)));
            porCuenta.back()->bind(QStringLiteral("id"), id);
            aCuentas.push_back(db::queueAnswer(*porCuenta.back()));
        }
        envio.finish();
    }
    LecturasFactura l;
    if (!aSimbolo.rows().isEmpty() && !aSimbolo.field(QStringLiteral("idmoneda")).isNull())
        l.simboloMoneda = aSimbolo.field(QStringLiteral("simbolo")).asString();
    l.mesCerrado = aCierre.field(QStringLiteral("cerrado")).asBoolean();
    l.filaRFC = aRegistro.rows();
    if (ejercicioIVA > 0 && !aIVA.rows().isEmpty() && !aIVA.field(QStringLiteral("porcentaje")).isNull())
        l.porcentajeIVA = aIVA.field(QStringLiteral("porcentaje")).asCurrency();
    if (!l.filaRFC.isEmpty()) l.idRFC = int(l.filaRFC.fieldAt(0, QStringLiteral("idrfc")).asInt64());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const db::Answer &a = aCuentas[i];
        l.nombresFijos.insert(ids[i], !a.rows().isEmpty() && !a.field(QStringLiteral("idcuentacontable")).isNull()
                                          ? a.field(QStringLiteral("nomcuentafijo")).asString()
                                          : QString());
    }
    return l;
}

}  // namespace qv::data
