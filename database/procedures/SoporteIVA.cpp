// The support listing of the IVA collected on the cheque basis: the rows of
// the collections registered in the months and of the credit notes applied
// in them, with the collected shares of the cash-basis layer (IVAFlujo).
#include "database/procedures/SoporteIVA.h"

#include "database/procedures/ConsultasImpuestos.h"
#include "database/procedures/IVAFlujo.h"
#include "platform/db/MemTable.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

namespace qv::procedures {
namespace soporteiva {

namespace {

// The customer payment rows of vista_facturas_gravado_exento_pagos that the
// listings read, for the register rows "r" `desde` gives (with the source
// they are found from) and the test `donde` on them, read from the tables:
// each row's invoice lines summed for that row alone, the slip's first
// statement line (`fechaEdo`, or looked up per row when empty), its
// deposit, bank account and collection form.
QString pagosCobrados(const QString &desde, const QString &donde, const QString &fechaEdo) {
    const QString edo = !fechaEdo.isEmpty()
                            ? fechaEdo
                            : QStringLiteral(
                                  "CASE WHEN r.idfichadeposito > 0 THEN (SELECT MIN(e.fecha) FROM "
                                  "\"estados cuenta detalles\" e WHERE e.idficha = r.idfichadeposito) END");
    const auto lineas = [](const char *suma) {
        return QStringLiteral(
                   "COALESCE((SELECT SUM(%1) FROM \"facturas detalles\" d WHERE d.idfactura = f.idfactura), 0)")
            .arg(QLatin1String(suma));
    };
    return QStringLiteral(R"((SELECT r.idfacturaregistro, r.fecharegistro AS fecha, r.tiporegistro, r.formapago,
             r.cantidadpagada, r.estadoregistropago, r.idfichadeposito AS idficha, r.idnota, f.idfactura,
             f.idempresa, f.idsucursal, f.tipofactura, f.numfaccomp, f.fechafactura, f.idcliente, f.numcliente,
             f.nomcliente, f.tipocambio, f.iva, f.retiva, f.retisr, f.totalpagar,
             COALESCE(m.tipomoneda, '') AS tipomoneda, %3 AS gravadoiva, %4 AS exentoiva,
             COALESCE(n.numnotacomp, '') AS numnotacomp, COALESCE(fi.numfichacomp, '') AS numfichacomp,
             COALESCE(fd.formapago, '') AS formapagoficha, COALESCE(fd.numcobro, 0) AS numcobro,
             COALESCE(cb.clave, '') AS clavepagoficha, COALESCE(dp.idbancocuenta, 0) AS idbancocuentaficha,
             COALESCE(cc.nomcuentacontable, '') AS nomcuentacontableficha,
             COALESCE(mb.tipomoneda, '') AS tipomonedapago, COALESCE(fi.tipocambio, 0) AS tipocambiopago,
             %5 AS fechaedoficha, %5 AS fechaedo
      FROM %1
      CROSS JOIN facturas f
      LEFT JOIN monedas m ON m.idmoneda = f.idmoneda
      LEFT JOIN notas n ON n.idnota = r.idnota
      LEFT JOIN "fichas deposito" fi ON fi.idficha = r.idfichadeposito
      LEFT JOIN "fichas deposito detalles" fd ON fd.idfichadetalle =
          (SELECT MIN(x.idfichadetalle) FROM "fichas deposito detalles" x
           WHERE x.idficha = r.idfichadeposito AND x.idfacturaregistro = r.idfacturaregistro)
      LEFT JOIN cobranzas cb ON cb.idcobranza = fd.idcobranza
      LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
      LEFT JOIN "bancos cuentas" bc ON bc.idbancocuenta = dp.idbancocuenta
      LEFT JOIN monedas mb ON mb.idmoneda = bc.idmoneda
      LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = bc.idcuentacontable
      WHERE f.idfactura = r.idfactura AND f.idempresa = :pIDEmpresa AND f.idsucursal = :pIDSucursal AND %2) v)")
        .arg(desde, donde, lineas("CASE WHEN COALESCE(d.esexenta, 0) = 1 THEN 0 ELSE d.subtotal END"),
             lineas("CASE WHEN COALESCE(d.esexenta, 0) = 1 THEN d.subtotal ELSE 0 END"), edo);
}

}  // namespace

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
QString sqlIVACobradoCHGira(db::Engine motor, Fuente fuente) {
    const auto parte = [](const char *c) { return ivaflujo::cobrado(QString::fromLatin1(c), false); };
    // The payments registered in the year.
    const QString desde =
        fuente == Fuente::Vista
            ? QStringLiteral("vista_facturas_gravado_exento_pagos")
            : pagosCobrados(QStringLiteral("\"facturas registro\" r"),
                            QStringLiteral("r.fecharegistro >= %1 AND r.fecharegistro < %2")
                                .arg(consultas::desdeEjercicio(motor), consultas::hastaEjercicio(motor)),
                            QString());
    const QString select =
        QStringLiteral(
            R"(SELECT idficha, formapago, idbancocuentaficha, nomcuentacontableficha, formapagoficha, numcobro,
       clavepagoficha, fecha, fechaedo, month(fecha) AS mes, month(fechaedo) AS mesedo, numfichacomp, idcliente,
       numcliente, nomcliente, idfactura, numfaccomp, fechafactura, estadoregistropago, idnota, numnotacomp,
       CAST(SUM(%1) AS BIGINT) AS gravado, CAST(SUM(%2) AS BIGINT) AS exento,
       CAST(SUM(%3) AS BIGINT) AS retisr, CAST(SUM(%4) AS BIGINT) AS retiva,
       CAST(SUM(%5) AS BIGINT) AS totalpagar, CAST(SUM(%6) AS BIGINT) AS ivacob,
       muldiv(COALESCE(iva, 0), %7, 10000000000) - CAST(SUM(%6) AS BIGINT) AS ivaporcob
FROM %9
WHERE year(fecha) = :pEjercicio AND month(fecha) BETWEEN :pMesIni AND :pMesFin
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND upper(trim(tipofactura)) = 'CLIENTE' AND upper(trim(tiporegistro)) = 'ABONO' AND %8
  AND COALESCE(estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto')
GROUP BY idficha, formapago, idbancocuentaficha, nomcuentacontableficha, formapagoficha, numcobro, clavepagoficha,
         fecha, fechaedo, numfichacomp, idcliente, numcliente, nomcliente, idfactura, numfaccomp, fechafactura,
         estadoregistropago, iva, idnota, numnotacomp, tipomoneda, tipocambio)")
            .arg(parte("gravadoiva"), parte("exentoiva"), parte("retisr"), parte("retiva"), parte("totalpagar"),
                 parte("iva"), ivaflujo::tasaCobro(false), QStringLiteral("%8"), desde);
    return QStringLiteral(R"(SELECT * FROM (
%1
UNION ALL
%2
) x
ORDER BY mes, formapago, idbancocuentaficha, formapagoficha, numfichacomp, numnotacomp)")
        .arg(QString(select).replace(QLatin1String("%8"), QLatin1String("formapago <> 'Nota'")),
             QString(select).replace(QLatin1String("%8"), QLatin1String("formapago = 'Nota'")));
}

QString sqlIVACobradoEdoCta(db::Engine motor, Fuente fuente) {
    const auto parte = [](const char *c) { return ivaflujo::cobrado(QString::fromLatin1(c), true); };
    // The payments on the slips whose first statement line is in the year.
    const QString desde =
        fuente == Fuente::Vista
            ? QStringLiteral("vista_facturas_gravado_exento_pagos")
            : pagosCobrados(QStringLiteral("(%1) s JOIN \"facturas registro\" r ON r.idfichadeposito = s.id")
                                .arg(ivaflujo::primeraLinea("idficha", consultas::desdeEjercicio(motor),
                                                            consultas::hastaEjercicio(motor))),
                            QStringLiteral("1 = 1"), QStringLiteral("s.fecha"));
    return QStringLiteral(
               R"(SELECT idficha, formapago, idbancocuentaficha, nomcuentacontableficha, formapagoficha, numcobro,
       clavepagoficha, fecha, fechaedo, month(fecha) AS mes, month(fechaedo) AS mesedo, numfichacomp, idcliente,
       numcliente, nomcliente, idfactura, numfaccomp, fechafactura, estadoregistropago, iva, idnota, numnotacomp,
       tipomoneda, tipocambio,
       CAST(SUM(%1) AS BIGINT) AS gravado, CAST(SUM(%2) AS BIGINT) AS exento,
       CAST(SUM(%3) AS BIGINT) AS retisr, CAST(SUM(%4) AS BIGINT) AS retiva,
       CAST(SUM(%5) AS BIGINT) AS totalpagar, CAST(SUM(%6) AS BIGINT) AS ivacob,
       muldiv(COALESCE(iva, 0), %7, 10000000000) - CAST(SUM(%6) AS BIGINT) AS ivaporcob
FROM %8
WHERE year(fechaedoficha) = :pEjercicio AND month(fechaedoficha) BETWEEN :pMesIni AND :pMesFin
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND upper(trim(tipofactura)) = 'CLIENTE' AND upper(trim(tiporegistro)) = 'ABONO' AND formapago <> 'Nota'
  AND COALESCE(estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto')
GROUP BY idficha, formapago, idbancocuentaficha, nomcuentacontableficha, formapagoficha, numcobro, clavepagoficha,
         fecha, fechaedo, numfichacomp, idcliente, numcliente, nomcliente, idfactura, numfaccomp, fechafactura,
         estadoregistropago, iva, idnota, numnotacomp, tipomoneda, tipocambio
ORDER BY month(fechaedo), month(fecha), formapago, idbancocuentaficha, formapagoficha, numfichacomp, numnotacomp)")
        .arg(parte("gravadoiva"), parte("exentoiva"), parte("retisr"), parte("retiva"), parte("totalpagar"),
             parte("iva"), ivaflujo::tasaCobro(false), desde);
}

namespace {

int generarRepSopIVACobCHGira(db::ProcContext &ctx) {
    db::Query q(ctx.conn, sqlIVACobradoCHGira(ctx.conn.engine()));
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
