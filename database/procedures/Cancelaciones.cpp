// Cancellation in the books of customer invoices, notes and receipts, and the
// transfer of the transport keys.
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {

// Notas.cpp
void restauraFacturasDeNota(db::ProcContext &ctx, const QVariant &idNota);
bool reversaLineasCreditoNota(db::ProcContext &ctx, const QVariant &idNota, const QDateTime &fecha);

namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::valor;

// Cancelling an invoice: it owes nothing more, its payments by credit note
// are cancelled with it, a closing register row records the balance it had,
// and its ledger lines are reversed under a new movement.  Refused for a
// supplier's invoice, while a deposit collects it, and once it is cancelled.
int cancelarFactura(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDFactura"));
    db::Query q(ctx.conn,
                QStringLiteral("SELECT tipofactura, estadofactura, saldoapagar FROM facturas WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), id);
    q.open();
    if (q.eof()) return 0;
    if (q.field(QStringLiteral("tipofactura")).asString().trimmed() != QLatin1String("Cliente")) return -700;
    if (q.field(QStringLiteral("estadofactura")).asString().trimmed() == QLatin1String("Cancelado")) return -702;
    const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    q.close();
    if (valor(ctx.conn,
              QStringLiteral("SELECT COUNT(*) AS n FROM \"facturas registro\" WHERE idfactura = :f "
                             "AND idfichadeposito > 0 AND estadoregistropago = 'Activo'"),
              {{"f", id}}, 0)
            .toLongLong() > 0)
        return -701;
    const QDateTime ahora = QDateTime::currentDateTime();
    const QVariant usuario = QStringLiteral("sistema");
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Cancelado' "
                               "WHERE idfactura = :f AND idnota > 0"),
                {{"f", id}});
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado', fechacancelacion = :d "
                               "WHERE idfactura = :f"),
                {{"d", ahora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}, {"f", id}});
        ejecuta(ctx.conn, QStringLiteral(R"(INSERT INTO "facturas registro" (idfactura, fecharegistro, estadoregistro,
    tiporegistro, formapago, cantidadpagada, saldoapagar, saldoanterior, saldonuevo, estadoregistropago, usuario)
VALUES (:f, :d, 'Cancelado', 'Cancelación', '', 0, 0, :s, 0, 'Cancelado', :u))"),
                {{"f", id},
                 {"d", ahora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                 {"s", QVariant::fromValue(saldo.raw())},
                 {"u", usuario}});
        facturas::recalculaSaldoFactura(ctx.conn, id);
    });
    if (!ok) return -702;
    if (!facturas::reversaDocumento(ctx, QStringLiteral("Fac"), id, ahora, usuario)) return -702;
    return 1;
}

// Cancelling a note: the invoices it credited owe again what it took off,
// and its ledger lines are reversed.  Refused for a supplier's note, for a
// charge note a deposit has collected, and once it is cancelled.
int cancelarNota(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDNota"));
    db::Query q(ctx.conn,
                QStringLiteral("SELECT tipofactura, estadonota, cantidadpagada FROM notas WHERE idnota = :n"));
    q.bind(QStringLiteral("n"), id);
    q.open();
    if (q.eof()) return 0;
    if (q.field(QStringLiteral("tipofactura")).asString().trimmed() != QLatin1String("Cliente")) return -700;
    if (q.field(QStringLiteral("estadonota")).asString().trimmed() == QLatin1String("Cancelado")) return -702;
    const bool cobrada = q.field(QStringLiteral("cantidadpagada")).asCurrency().raw() > 0;
    q.close();
    if (cobrada) return -701;
    const QDateTime ahora = QDateTime::currentDateTime();
    const bool ok = ctx.attempt([&] {
        restauraFacturasDeNota(ctx, id);
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE notas SET estadonota = 'Cancelado', fechacancelacion = :d, saldoapagar = 0, "
                               "estadoregistro = 'Cancelado' WHERE idnota = :n"),
                {{"d", ahora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}, {"n", id}});
    });
    if (!ok) return -702;
    if (!facturas::reversaDocumento(ctx, QStringLiteral("Nota"), id, ahora, QStringLiteral("sistema"))) return -702;
    if (!reversaLineasCreditoNota(ctx, id, ahora)) return -702;
    return 1;
}

// Cancelling a receipt: it owes nothing more.  Refused for a supplier's
// receipt, while a deposit collects it, and once it is cancelled.
int cancelarRecibo(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDRecibo"));
    db::Query q(ctx.conn, QStringLiteral("SELECT tiporecibo, estadorecibo FROM recibos WHERE idrecibo = :r"));
    q.bind(QStringLiteral("r"), id);
    q.open();
    if (q.eof()) return 0;
    if (q.field(QStringLiteral("tiporecibo")).asString().trimmed() != QLatin1String("Cliente")) return -706;
    if (q.field(QStringLiteral("estadorecibo")).asString().trimmed() == QLatin1String("Cancelado")) return -708;
    q.close();
    if (valor(ctx.conn,
              QStringLiteral("SELECT COUNT(*) AS n FROM \"recibos registro\" WHERE idrecibo = :r "
                             "AND idfichadeposito > 0 AND estadoregistropago = 'Activo'"),
              {{"r", id}}, 0)
            .toLongLong() > 0)
        return -707;
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE recibos SET estadorecibo = 'Cancelado', estadoregistro = 'Cancelado', "
                               "saldoapagar = 0 WHERE idrecibo = :r"),
                {{"r", id}});
    });
    return ok ? 1 : -708;
}

// The claim of an invoice (or waybill) for its cancellation at the SAT: its
// cancellation date set while it stays in force (pEnCurso true), so the
// register takes no payment or collection for it meanwhile; taken off again
// (false) when the SAT did not cancel it.  Only an invoice in force.
// @choice the claim is the cancellation date of an invoice still in force
// (the book step's cancellation writes its own date over it), so no column
// is added and an invoice whose clerk was lost meanwhile stays claimed until
// its cancellation is pressed again.
int marcaCancelacionFactura(db::ProcContext &ctx) {
    const bool enCurso = ctx.value(QStringLiteral("pEnCurso")).toBool();
    db::Query q(ctx.conn, enCurso ? QStringLiteral("UPDATE facturas SET fechacancelacion = :d WHERE idfactura = :f "
                                                   "AND estadofactura = 'Activo' AND tipofactura = 'Cliente'")
                                  : QStringLiteral("UPDATE facturas SET fechacancelacion = NULL WHERE idfactura = :f "
                                                   "AND estadofactura = 'Activo'"));
    if (enCurso)
        q.bind(QStringLiteral("d"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.bind(QStringLiteral("f"), ctx.value(QStringLiteral("pIDFactura")));
    q.exec();
    return 1;
}

}  // namespace

void registraCancelaciones() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpCancelarFactura;1"), {{"pIDFactura", K::Integer}}, cancelarFactura);
    r.add(QStringLiteral("stpCancelarNota;1"), {{"pIDNota", K::Integer}}, cancelarNota);
    r.add(QStringLiteral("stpMarcaCancelacionFactura;1"), {{"pIDFactura", K::Integer}, {"pEnCurso", K::Boolean}},
          marcaCancelacionFactura);
    r.add(QStringLiteral("stpCancelarRecibo;1"), {{"pIDRecibo", K::Integer}}, cancelarRecibo);
    // @choice Not needed here, and kept as a declared no-op so that the waybill
    // window's call stays as it is: the transport keys (c_ClaveProdServCP,
    // units, packaging, dangerous goods) live once in the central database's
    // SAT catalogue tables that every company reads, so nothing is copied
    // into the firm when the window opens.  The callers read no result.
    r.add(QStringLiteral("stpTraspasoClavesTransportes;1"), {}, [](db::ProcContext &) { return 1; });
}

}  // namespace qv::procedures
