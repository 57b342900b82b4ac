// Payment receipts: their cancellation in the books.
#include "database/procedures/FacturasComun.h"
#include "database/procedures/TesoreriaComun.h"

#include <set>

namespace qv::procedures {

namespace {

using K = db::ParamKind;
using conta::ejecuta;

// Cancelling a payment receipt: the receipt is cancelled, every invoice it
// paid owes again what it took off (its register rows of the receipt are
// cancelled and the balance worked out again from the rest), every ledger
// line of its deposit vouchers (the bank's cargo, each invoice's customer,
// tax and fluctuation lines) is reversed under a new movement so the history
// stays, and its vouchers are cancelled and leave their deposit and bank
// statement.  All of it or nothing.
int cancelarComplementoPago(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDFactura"));
    const QVariant usuario = ctx.value(QStringLiteral("pUsuario"));
    db::Query q(ctx.conn, QStringLiteral("SELECT tipofactura, estadofactura FROM facturas WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), id);
    q.open();
    if (q.eof()) return 0;
    if (q.field(QStringLiteral("tipofactura")).asString().trimmed() != QLatin1String("Cliente")) return -700;
    if (q.field(QStringLiteral("estadofactura")).asString().trimmed() == QLatin1String("Cancelado")) return -702;
    q.close();

    std::vector<qint64> pagos, fichas;
    {
        db::Query p(ctx.conn, QStringLiteral("SELECT idfacturacomplpago, idficha FROM \"facturas complpago\" "
                                             "WHERE idfactura = :f ORDER BY idfacturacomplpago"));
        p.bind(QStringLiteral("f"), id);
        for (p.open(); !p.eof(); p.next()) {
            pagos.push_back(p.field(QStringLiteral("idfacturacomplpago")).asInt64());
            const qint64 ficha = p.field(QStringLiteral("idficha")).asInt64();
            if (ficha > 0) fichas.push_back(ficha);
        }
    }
    if (pagos.empty()) return -703;

    std::set<qint64> pagadas;
    for (qint64 pago : pagos) {
        db::Query r(ctx.conn, QStringLiteral("SELECT DISTINCT idfactura FROM \"facturas registro\" "
                                             "WHERE documento = 'ComplPago' AND estadoregistropago = 'Activo' "
                                             "AND iddocumento = :p"));
        r.bind(QStringLiteral("p"), pago);
        for (r.open(); !r.eof(); r.next()) pagadas.insert(r.field(QStringLiteral("idfactura")).asInt64());
    }

    std::vector<facturas::LineaConta> lineas;
    for (qint64 ficha : fichas) {
        db::Query c(ctx.conn, QStringLiteral("SELECT idempresa, tipomovimiento, idcuentacontable, importe, numdocumento, "
                                             "idrfc, tipopoliza, tipocambio, documento, iddocumento, documentoref, "
                                             "iddocumentoref FROM contabilidad WHERE documentoref = 'Ficha' "
                                             "AND iddocumentoref = :f ORDER BY idcontabilidad"));
        c.bind(QStringLiteral("f"), ficha);
        for (c.open(); !c.eof(); c.next()) {
            facturas::LineaConta l = facturas::lineaInvertida(c);
            l.documento = c.field(QStringLiteral("documento")).asString();
            l.idDocumento = c.field(QStringLiteral("iddocumento")).value();
            l.documentoRef = c.field(QStringLiteral("documentoref")).asString();
            l.idDocumentoRef = c.field(QStringLiteral("iddocumentoref")).value();
            lineas.push_back(l);
        }
    }

    const QDateTime ahora = QDateTime::currentDateTime();
    const QString hoy = ahora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const bool ok = ctx.attempt([&] {
        for (qint64 pago : pagos)
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Cancelado' "
                                   "WHERE documento = 'ComplPago' AND iddocumento = :p"),
                    {{"p", pago}});
        for (qint64 f : pagadas) facturas::recalculaSaldoFactura(ctx.conn, f);
        for (qint64 ficha : fichas) {
            ejecuta(ctx.conn, QStringLiteral("UPDATE \"fichas deposito\" SET estadoregistro = 'Cancelado' WHERE idficha = :f"),
                    {{"f", ficha}});
            // The cancelled voucher leaves its monthly report, and the report's
            // total loses it.
            tesoreria::quitaFichaDelDeposito(ctx.conn, ficha);
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"depositos detalles\" WHERE idficha = :f"), {{"f", ficha}});
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"estados cuenta detalles\" WHERE idficha = :f"),
                    {{"f", ficha}});
        }
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado', estadoregistro = 'Cancelado', "
                               "fechacancelacion = :d WHERE idfactura = :f"),
                {{"d", hoy}, {"f", id}});
    });
    if (!ok) return -705;
    if (!lineas.empty()) {
        const qint64 mov = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
        for (facturas::LineaConta &l : lineas) {
            l.numMovimiento = mov;
            l.fecha = ahora;
            l.descripcion = QStringLiteral("Cancelación Complemento de Pago");
            l.usuario = usuario;
            if (facturas::postea(ctx, l) <= 0) return -705;
        }
    }
    return 1;
}

}  // namespace

void registraRecibosPago() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpCancelarComplementoPago;1"), {{"pIDFactura", K::Integer}, {"pUsuario", K::Text}},
          cancelarComplementoPago);
}

}  // namespace qv::procedures
