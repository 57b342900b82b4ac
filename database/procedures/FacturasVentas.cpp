// The invoices of a period for the sales review: one row per customer
// invoice, a customer's invoices together, as the sales review groups them
// under their customer with its totals.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;

// @choice Payment receipts and waybills share the customer invoice kind but
// post no sale, and a cancelled invoice has no sale left: neither is listed.
int repFacturasVta(db::ProcContext &ctx) {
    db::Query q(ctx.conn,
                QStringLiteral("SELECT f.idcliente, f.numcliente, f.nomcliente, f.fechafactura, f.numfactura, "
                               "f.subtotal, f.iva, f.retiva, f.retisr, f.totalpagar, f.idfactura "
                               "FROM facturas f "
                               "WHERE f.idempresa = :e AND f.idsucursal = :s AND f.tipofactura = 'Cliente' "
                               "AND f.estadofactura <> 'Cancelado' "
                               "AND lower(f.tipocomprobante) NOT IN ('pago', 'traslado', 'p', 't') "
                               "AND f.fechafactura >= :desde AND f.fechafactura < :hasta "
                               "ORDER BY f.numcliente, f.idcliente, f.fechafactura, f.numfactura, f.idfactura"));
    const int ejercicio = int(ctx.int64(QStringLiteral("pEjercicio")));
    const int mesIni = int(ctx.int64(QStringLiteral("pMesIni")));
    const int mesFin = int(ctx.int64(QStringLiteral("pMesFin")));
    db::MemTable &t = ctx.rows();
    t.setColumns({QStringLiteral("idcliente"), QStringLiteral("numcliente"), QStringLiteral("nomcliente"),
                  QStringLiteral("fechafactura"), QStringLiteral("numfactura"), QStringLiteral("subtotal"),
                  QStringLiteral("iva"), QStringLiteral("retiva"), QStringLiteral("retisr"),
                  QStringLiteral("totalpagar")});
    const QDate desde(ejercicio, qBound(1, mesIni, 12), 1);
    const QDate hasta = QDate(ejercicio, qBound(1, mesFin, 12), 1).addMonths(1);
    // A period outside the calendar lists nothing.
    if (ejercicio <= 0 || mesIni < 1 || mesFin > 12 || mesIni > mesFin || !desde.isValid()) return 1;
    // A date range rather than year()/month() of the column, so the date
    // index answers.
    q.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")));
    q.bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")));
    q.bind(QStringLiteral("desde"), desde);
    q.bind(QStringLiteral("hasta"), hasta);
    q.open();
    for (; !q.eof(); q.next()) {
        std::vector<QVariant> fila;
        for (int c = 0; c < 10; ++c) fila.push_back(q.field(t.columns().at(c)).value());
        t.appendRow(std::move(fila));
    }
    return 1;
}

}  // namespace

void registraFacturasVentas() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpRepFacturasVta;1"),
                                          {{"pIDEmpresa", K::Int64},
                                           {"pIDSucursal", K::Int64},
                                           {"pEjercicio", K::Int64},
                                           {"pMesIni", K::Int64},
                                           {"pMesFin", K::Int64}},
                                          repFacturasVta);
}

}  // namespace qv::procedures
