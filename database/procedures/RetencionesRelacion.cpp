// The relation of the ISR and IVA retained on the documents of customers and
// of suppliers, as the retention relation window reads it: one row per
// register row of each document with retentions (its own "Alta" row and
// every payment of it), ordered by retention type and party.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <vector>

namespace qv::procedures {

namespace {

using K = db::ParamKind;

// @choice the retention type of a document is not stored: it is worked out
// from what the books know of it.  A supplier marked as a physician gives
// "GASTOS MÉDICOS", a document with a lease record "ARRENDAMIENTO", a
// document that charges freight "FLETES", any other "HONORARIOS".  Only
// documents not cancelled with IVA or ISR retained are listed.
//
// @choice the period: with pPorEdoCta false ("cheque girado") it bounds the
// document's date and each document comes with every payment of it; with
// pPorEdoCta true ("estado de cuenta") it bounds the payment's date and
// each document paid in the period comes with those payments.  "A la Fecha"
// takes everything up to pFecha; "Por Periodo" the months pMesIni to pMesFin
// of pEjercicio.  pTipoReporte "TODOS" (or empty) lists every type.
//
// @choice the amounts: the document's own row carries its amounts and its
// balance (saldoapagar); a payment row carries only the amount paid
// (importepagado), so a party's sums add each document once.
int relacionRetenciones(db::ProcContext &ctx, bool clientes) {
    const bool porEdoCta = ctx.boolean(QStringLiteral("pPorEdoCta"));
    const bool aLaFecha =
        ctx.text(QStringLiteral("pTipoPeriodo")).trimmed().compare(QLatin1String("A la Fecha"), Qt::CaseInsensitive) ==
        0;
    QDate desde(1900, 1, 1), hasta;
    if (aLaFecha) {
        hasta = ctx.dateTime(QStringLiteral("pFecha")).date().addDays(1);
    } else {
        const int ej = int(ctx.int64(QStringLiteral("pEjercicio")));
        const int ini = int(ctx.int64(QStringLiteral("pMesIni"))), fin = int(ctx.int64(QStringLiteral("pMesFin")));
        desde = QDate(ej, std::clamp(ini, 1, 12), 1);
        hasta = QDate(ej, std::clamp(fin, 1, 12), 1).addMonths(1);
    }
    const QString tipo = ctx.text(QStringLiteral("pTipoReporte")).trimmed().toUpper();
    const bool todos = tipo.isEmpty() || tipo == QLatin1String("TODOS");

    // Straight from the documents and their register rows, with only the payment records the relation names:
    // the general collections-and-payments view joins some thirty tables for every row of a year.
    const QString tipoRetencion = QStringLiteral(
        "CASE WHEN COALESCE(p.esmedico, 0) = 1 THEN 'GASTOS MÉDICOS' "
        "WHEN EXISTS (SELECT 1 FROM \"facturas arrendamiento\" a WHERE a.idfactura = f.idfactura) "
        "THEN 'ARRENDAMIENTO' WHEN f.fletes > 0 THEN 'FLETES' ELSE 'HONORARIOS' END");
    const QString periodoPago = QStringLiteral("r2.fecharegistro >= :desde AND r2.fecharegistro < :hasta");
    QString sql =
        QStringLiteral(
            "SELECT * FROM (SELECT %1 AS tiporeporte, f.idfactura, r.idfacturaregistro, r.tiporegistro, "
            "r.formapago, r.fecharegistro, r.cantidadpagada, f.fechafactura, f.serie, f.numfactura, "
            "f.numfaccomp, f.subtotal, f.iva, f.subtotalantret, f.retiva, f.retisr, f.totalpagar, "
            "f.saldoapagar AS saldoapagarfac, %2 AS rfc, %3 AS nomrfc, COALESCE(ch.tipocheque, '') AS tipocheque, "
            "COALESCE(ach.tipocheque, '') AS tipochequeanticipo, COALESCE(bch.nombanco, '') AS nombancocheque, "
            "COALESCE(bb.nombanco, '') AS nombanco, COALESCE(bach.nombanco, '') AS nombancoanticipoch, "
            "COALESCE(ch.numchequecomp, '') AS numchequecomp, COALESCE(fi.numfichacomp, '') AS numfichacomp, "
            "COALESCE(n.numnota, 0) AS numnota, COALESCE(an.numanticipo, 0) AS numanticipo, "
            "COALESCE(ach.numcheque, 0) AS numchequeanticipo, COALESCE(ch.numcheque, 0) AS numcheque "
            "FROM facturas f JOIN \"facturas registro\" r ON r.idfactura = f.idfactura "
            "LEFT JOIN proveedores p ON p.idproveedor = f.idproveedor AND f.idproveedor > 0 "
            "LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0 "
            "LEFT JOIN \"bancos cuentas\" bch ON bch.idcuentacontable = ch.idbancocuenta "
            "AND bch.idcuentacontable > 0 "
            "LEFT JOIN \"fichas deposito\" fi ON fi.idficha = r.idfichadeposito AND r.idfichadeposito > 0 "
            "LEFT JOIN \"fichas deposito detalles\" fl ON fl.idfichadetalle = (SELECT MIN(l2.idfichadetalle) "
            "FROM \"fichas deposito detalles\" l2 WHERE l2.idficha = fi.idficha AND l2.idfactura = r.idfactura) "
            "LEFT JOIN bancos bb ON bb.idbanco = fl.idbanco "
            "LEFT JOIN notas n ON n.idnota = r.idnota AND r.idnota > 0 "
            "LEFT JOIN anticipos an ON an.idanticipo = r.idanticipo AND r.idanticipo > 0 "
            "LEFT JOIN cheques ach ON ach.idcheque = an.idcheque AND an.idcheque > 0 "
            "LEFT JOIN \"bancos cuentas\" bach ON bach.idcuentacontable = ach.idbancocuenta "
            "AND bach.idcuentacontable > 0 "
            "WHERE f.idempresa = :e AND f.idsucursal = :s AND f.tipofactura = :tipofactura "
            "AND f.estadofactura <> :cancelado AND (f.retiva > 0 OR f.retisr > 0) "
            "AND (upper(r.tiporegistro) = 'ALTA' OR r.estadoregistropago <> :cancelado)")
            .arg(
                tipoRetencion, clientes ? QStringLiteral("f.rfccliente") : QStringLiteral("f.rfcproveedor"),
                clientes ? QStringLiteral("f.nomcliente") : QStringLiteral("COALESCE(p.nomproveedor, f.nomproveedor)"));
    if (porEdoCta) {
        // The documents paid in the period, each with those payments.
        sql += QStringLiteral(
                   " AND EXISTS (SELECT 1 FROM \"facturas registro\" r2 WHERE r2.idfactura = f.idfactura "
                   "AND upper(r2.tiporegistro) <> 'ALTA' AND r2.estadoregistropago <> :cancelado AND ") +
               periodoPago +
               QStringLiteral(
                   ") AND (upper(r.tiporegistro) = 'ALTA' OR (r.fecharegistro >= :desde "
                   "AND r.fecharegistro < :hasta))");
    } else {
        sql += QStringLiteral(" AND f.fechafactura >= :desde AND f.fechafactura < :hasta");
    }
    sql += QStringLiteral(") x");
    if (!todos) sql += QStringLiteral(" WHERE x.tiporeporte = :tipo");
    // Each document's own row first, then its payments by date.
    sql += QStringLiteral(
        " ORDER BY x.tiporeporte, x.nomrfc, x.rfc, x.fechafactura, x.idfactura, "
        "CASE WHEN upper(x.tiporegistro) = 'ALTA' THEN 0 ELSE 1 END, x.fecharegistro, "
        "x.idfacturaregistro");
    db::Query q(ctx.conn, sql);
    q.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")))
        .bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")))
        .bind(QStringLiteral("tipofactura"), clientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"))
        .bind(QStringLiteral("cancelado"), QStringLiteral("Cancelado"))
        .bind(QStringLiteral("desde"), desde)
        .bind(QStringLiteral("hasta"), hasta);
    if (!todos) q.bind(QStringLiteral("tipo"), tipo);
    q.setFetchWhole(true);
    q.open();

    db::MemTable &t = ctx.rows();
    t.setColumns({QStringLiteral("rfc"),
                  QStringLiteral("nomrfc"),
                  QStringLiteral("tiporeporte"),
                  QStringLiteral("fecha"),
                  QStringLiteral("numdocumento"),
                  QStringLiteral("importe"),
                  QStringLiteral("iva"),
                  QStringLiteral("subtotal"),
                  QStringLiteral("retiva"),
                  QStringLiteral("retisr"),
                  QStringLiteral("total"),
                  QStringLiteral("saldoapagar"),
                  QStringLiteral("importepagado"),
                  QStringLiteral("tiporegistro"),
                  QStringLiteral("formapago"),
                  QStringLiteral("nombanco"),
                  QStringLiteral("numdocpago"),
                  QStringLiteral("tipocheque"),
                  QStringLiteral("tipochequeanticipo"),
                  QStringLiteral("fechapago")});
    const auto campo = [&q](const char *n) { return q.field(QString::fromLatin1(n)); };
    for (; !q.eof(); q.next()) {
        const bool alta = campo("tiporegistro").asString().trimmed().toUpper() == QLatin1String("ALTA");
        const QString forma = campo("formapago").asString().trimmed().toUpper();
        QString numero = campo("numfaccomp").asString().trimmed();
        if (clientes || numero.isEmpty()) numero = campo("serie").asString() + campo("numfactura").asString();
        QString banco, numPago;
        if (forma == QLatin1String("CHEQUE")) {
            banco = campo("nombancocheque").asString();
            numPago = campo("numchequecomp").asString();
            if (numPago.isEmpty()) numPago = campo("numcheque").asString();
        } else if (forma == QLatin1String("FICHA")) {
            banco = campo("nombanco").asString();
            numPago = campo("numfichacomp").asString();
        } else if (forma == QLatin1String("NOTA")) {
            numPago = campo("numnota").asString();
        } else if (forma == QLatin1String("ANTICIPO")) {
            banco = campo("nombancoanticipoch").asString();
            numPago = campo("numchequeanticipo").asString();
        }
        const auto importe = [&](const char *n) { return alta ? campo(n).asCurrency().raw() : qint64(0); };
        t.appendRow({campo("rfc").asString(),
                     campo("nomrfc").asString(),
                     campo("tiporeporte").asString(),
                     campo("fechafactura").value(),
                     numero,
                     importe("subtotal"),
                     importe("iva"),
                     importe("subtotalantret"),
                     importe("retiva"),
                     importe("retisr"),
                     importe("totalpagar"),
                     importe("saldoapagarfac"),
                     alta ? qint64(0) : campo("cantidadpagada").asCurrency().raw(),
                     campo("tiporegistro").asString(),
                     campo("formapago").asString(),
                     banco,
                     numPago,
                     campo("tipocheque").asString(),
                     campo("tipochequeanticipo").asString(),
                     alta ? QVariant() : campo("fecharegistro").value()});
    }
    t.first();
    return 1;
}

std::vector<db::ProcParam> parametrosRelacion() {
    return {{"pIDEmpresa", K::Int64},  {"pIDSucursal", K::Int64}, {"pMesIni", K::Int64},
            {"pMesFin", K::Int64},     {"pEjercicio", K::Int64},  {"pFecha", K::DateTime},
            {"pTipoReporte", K::Text}, {"pTipoPeriodo", K::Text}, {"pPorEdoCta", K::Boolean}};
}

}  // namespace

void registraRetencionesRelacion() {
    auto &registro = db::ProcedureRegistry::instance();
    registro.add(QStringLiteral("stpGenRepRetencionesCte;1"), parametrosRelacion(),
                 [](db::ProcContext &ctx) { return relacionRetenciones(ctx, true); });
    registro.add(QStringLiteral("stpGenRepRetencionesProv;1"), parametrosRelacion(),
                 [](db::ProcContext &ctx) { return relacionRetenciones(ctx, false); });
}

}  // namespace qv::procedures
