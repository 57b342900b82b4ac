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

    const QString tipoRetencion = QStringLiteral(
        "CASE WHEN COALESCE(p.esmedico, 0) = 1 THEN 'GASTOS MÉDICOS' "
        "WHEN EXISTS (SELECT 1 FROM \"facturas arrendamiento\" a WHERE a.idfactura = v.idfactura) "
        "THEN 'ARRENDAMIENTO' WHEN f.fletes > 0 THEN 'FLETES' ELSE 'HONORARIOS' END");
    const QString periodoPago = QStringLiteral("r.fecharegistro >= :desde AND r.fecharegistro < :hasta");
    QString sql = QStringLiteral(
                      "SELECT * FROM (SELECT %1 AS tiporeporte, v.idfactura, v.idfacturaregistro, v.tiporegistro, "
                      "v.formapago, v.fecharegistro, v.cantidadpagada, v.fechafactura, v.serie, v.numfactura, "
                      "v.numfaccomp, v.subtotal, v.iva, v.subtotalantret, v.retiva, v.retisr, v.totalpagar, "
                      "v.saldoapagarfac, v.%2 AS rfc, v.%3 AS nomrfc, v.tipocheque, v.tipochequeanticipo, "
                      "v.nombancocheque, v.nombanco, v.nombancoanticipoch, v.numchequecomp, v.numfichacomp, "
                      "v.numnota, v.numanticipo, v.numchequeanticipo, v.numcheque "
                      "FROM vista_facturas_cobros_pagos v JOIN facturas f ON f.idfactura = v.idfactura "
                      "LEFT JOIN proveedores p ON p.idproveedor = v.idproveedor AND v.idproveedor > 0 "
                      "WHERE v.idempresa = :e AND v.idsucursal = :s AND v.tipofactura = :tipofactura "
                      "AND v.estadofactura <> :cancelado AND (v.retiva > 0 OR v.retisr > 0) "
                      "AND (upper(v.tiporegistro) = 'ALTA' OR v.estadoregistropago <> :cancelado)")
                      .arg(tipoRetencion, clientes ? QStringLiteral("rfccliente") : QStringLiteral("rfcproveedor"),
                           clientes ? QStringLiteral("nomcliente") : QStringLiteral("nomproveedor"));
    if (porEdoCta) {
        // The documents paid in the period, each with those payments.
        sql += QStringLiteral(
                   " AND EXISTS (SELECT 1 FROM \"facturas registro\" r WHERE r.idfactura = v.idfactura "
                   "AND upper(r.tiporegistro) <> 'ALTA' AND r.estadoregistropago <> :cancelado AND ") +
               periodoPago +
               QStringLiteral(
                   ") AND (upper(v.tiporegistro) = 'ALTA' OR (v.fecharegistro >= :desde "
                   "AND v.fecharegistro < :hasta))");
    } else {
        sql += QStringLiteral(" AND v.fechafactura >= :desde AND v.fechafactura < :hasta");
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
