// The support listing of the IVA collected on the cheque basis: the rows of
// the collections registered in the months and of the credit notes applied
// in them, with the collected shares of the cash-basis layer (IVAFlujo).
#include "database/procedures/SoporteIVA.h"

#include "database/procedures/IVAFlujo.h"
#include "platform/db/MemTable.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

namespace qv::procedures {
namespace soporteiva {

// @choice A collection counts by its register row's date (fecharegistro),
// as the IVA computation counts it on both cheque bases; cancelled and
// returned payments are left out.  Each row's amounts are its share of the
// invoice in pesos at the invoice's rate (ivaflujo::cobrado, per register
// row, summed per deposit slip and invoice).  An applied credit note
// ("Nota") is one row per note and invoice with the same shares, positive;
// the listing subtracts it.  The taxable income (gravado) holds the lines at
// 0 % (taxable acts, LIVA art. 2-A) and the exempt income (exento) only the
// lines flagged exempt (art. 15), so the two read apart; their sum is the
// invoice's whole base as before.  Rows come by registration month, payment
// kind, bank account, deposit payment form, deposit number and note number.
QString sqlIVACobradoCHGira() {
    const auto parte = [](const char *c) { return ivaflujo::cobrado(QString::fromLatin1(c), false); };
    const QString select =
        QStringLiteral(
            R"(SELECT idficha, formapago, idbancocuentaficha, nomcuentacontableficha, formapagoficha, numcobro,
       clavepagoficha, fecha, fechaedo, month(fecha) AS mes, month(fechaedo) AS mesedo, numfichacomp, idcliente,
       numcliente, nomcliente, idfactura, numfaccomp, fechafactura, estadoregistropago, idnota, numnotacomp,
       CAST(SUM(%1) AS BIGINT) AS gravado, CAST(SUM(%2) AS BIGINT) AS exento,
       CAST(SUM(%3) AS BIGINT) AS retisr, CAST(SUM(%4) AS BIGINT) AS retiva,
       CAST(SUM(%5) AS BIGINT) AS totalpagar, CAST(SUM(%6) AS BIGINT) AS ivacob,
       muldiv(COALESCE(iva, 0), %7, 10000000000) - CAST(SUM(%6) AS BIGINT) AS ivaporcob
FROM vista_facturas_gravado_exento_pagos
WHERE year(fecha) = :pEjercicio AND month(fecha) BETWEEN :pMesIni AND :pMesFin
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND upper(trim(tipofactura)) = 'CLIENTE' AND upper(trim(tiporegistro)) = 'ABONO' AND %8
  AND COALESCE(estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto')
GROUP BY idficha, formapago, idbancocuentaficha, nomcuentacontableficha, formapagoficha, numcobro, clavepagoficha,
         fecha, fechaedo, numfichacomp, idcliente, numcliente, nomcliente, idfactura, numfaccomp, fechafactura,
         estadoregistropago, iva, idnota, numnotacomp, tipomoneda, tipocambio)")
            .arg(parte("gravadoiva"), parte("exentoiva"), parte("retisr"), parte("retiva"), parte("totalpagar"),
                 parte("iva"), ivaflujo::tasaCobro(false));
    return QStringLiteral(R"(SELECT * FROM (
%1
UNION ALL
%2
) x
ORDER BY mes, formapago, idbancocuentaficha, formapagoficha, numfichacomp, numnotacomp)")
        .arg(QString(select).replace(QLatin1String("%8"), QLatin1String("formapago <> 'Nota'")),
             QString(select).replace(QLatin1String("%8"), QLatin1String("formapago = 'Nota'")));
}

namespace {

int generarRepSopIVACobCHGira(db::ProcContext &ctx) {
    db::Query q(ctx.conn, sqlIVACobradoCHGira());
    q.setFetchWhole(true);
    for (const char *p : {"pEjercicio", "pMesIni", "pMesFin", "pIDEmpresa", "pIDSucursal"})
        q.bind(QString::fromLatin1(p), ctx.integer(QString::fromLatin1(p)));
    q.open();
    q.fetchAll(ctx.rows());
    ctx.rows().first();
    return 1;
}

}  // namespace
}  // namespace soporteiva

void registraSoporteIVA() {
    using K = db::ParamKind;
    db::ProcedureRegistry::instance().add(QStringLiteral("stpGenerarRepSopIVACobCHGira;1"),
                                          {{"pEjercicio", K::Integer},
                                           {"pMesIni", K::Integer},
                                           {"pMesFin", K::Integer},
                                           {"pIDEmpresa", K::Integer},
                                           {"pIDSucursal", K::Integer}},
                                          soporteiva::generarRepSopIVACobCHGira);
}

}  // namespace qv::procedures
