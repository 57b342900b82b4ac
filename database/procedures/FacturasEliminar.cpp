// The deletion of an invoice with every record that hangs from it.
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {
namespace {

using conta::ejecuta;
using conta::valor;

// Deletes an invoice with every record that hangs from it and the ledger
// lines posted for it; refused while a cheque or a deposit pays it, and when
// the invoice is not there (any more) to be deleted.
int eliminarFactura(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDFactura"));
    const auto pagos = [&](const char *columna) {
        return valor(ctx.conn,
                     QStringLiteral("SELECT COUNT(*) AS n FROM \"facturas registro\" WHERE idfactura = :f AND %1 > 0 "
                                    "AND estadoregistropago = 'Activo'")
                         .arg(QString::fromLatin1(columna)),
                     {{"f", id}}, 0)
            .toLongLong();
    };
    if (pagos("idcheque") > 0) return -800;
    if (pagos("idfichadeposito") > 0) return -799;
    if (valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idfactura = :f"), {{"f", id}}, 0)
            .toLongLong() == 0)
        return -801;
    int borradas = 0;
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"facturas complpago doctorel\" WHERE idfacturacomplpago IN "
                               "(SELECT idfacturacomplpago FROM \"facturas complpago\" WHERE idfactura = :f)"),
                {{"f", id}});
        for (const char *tabla :
             {"facturas notarios inmuebles", "facturas notarios enajenantes", "facturas notarios adquirientes"})
            ejecuta(ctx.conn,
                    QStringLiteral("DELETE FROM \"%1\" WHERE idfacturanotario IN "
                                   "(SELECT idfacturanotario FROM \"facturas notarios\" WHERE idfactura = :f)")
                        .arg(QString::fromLatin1(tabla)),
                    {{"f", id}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"facturas cfdi relacionados\" WHERE idfacturarel = :f"),
                {{"f", id}});
        // The fixed assets bought with the invoice go with it, together with
        // their depreciation and its ledger lines.
        const QString activos = QStringLiteral(
            "SELECT d.idactivo FROM \"facturas detalles\" d WHERE d.idfactura = :f AND d.idactivo > 0 AND NOT EXISTS "
            "(SELECT 1 FROM \"facturas detalles\" o WHERE o.idactivo = d.idactivo AND o.idfactura <> :f)");
        cambiaContabilidad(
            ctx.conn,
            QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Activo' AND iddocumento IN (%1)").arg(activos),
            {{"f", id}});
        for (const char *tabla : {"activos depreciaciones", "activos detalle", "activos"})
            ejecuta(
                ctx.conn,
                QStringLiteral("DELETE FROM \"%1\" WHERE idactivo IN (%2)").arg(QString::fromLatin1(tabla), activos),
                {{"f", id}});
        for (const char *tabla :
             {"facturas detalles", "facturas registro", "facturas timbrado", "facturas xml",
              "facturas cfdi relacionados", "facturas cancelacion", "facturas compras", "facturas remision",
              "facturas devolucion", "facturas arrendamiento", "facturas complpago", "facturas notarios",
              "facturas comext descripciones", "facturas comext detalles", "facturas comext"})
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE idfactura = :f").arg(QString::fromLatin1(tabla)),
                    {{"f", id}});
        cambiaContabilidad(ctx.conn,
                           QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :f"),
                           {{"f", id}});
        borradas = ejecuta(ctx.conn, QStringLiteral("DELETE FROM facturas WHERE idfactura = :f"), {{"f", id}});
    });
    if (!ok) return 0;
    // The invoice's own row is what the deletion is about: a delete that took
    // no row away deleted nothing, and what it took from the dependent tables
    // goes back with the refusal.
    return borradas == 1 ? 1 : -801;
}

}  // namespace

namespace facturas {

void registraEliminarFactura() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpEliminarFacturaError;1"),
                                          {{"pIDFactura", db::ParamKind::Integer}}, eliminarFactura);
}

}  // namespace facturas
}  // namespace qv::procedures
