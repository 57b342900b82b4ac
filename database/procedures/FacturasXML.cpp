// The XML of an invoice's CFDI: the document text and the base name of its
// files, kept once per invoice.
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::valor;

// Stores (or replaces) the XML of an invoice.  A stamp that comes back for an
// invoice saved earlier without one replaces the text kept then, so the row
// always holds the latest document the program had for it.
// @choice The full file name is kept whatever its length.
int altaFacturaXML(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDFactura"));
    if (ctx.int64(QStringLiteral("pIDFactura")) <= 0) return -1;
    if (valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idfactura = :f"), {{"f", id}}, 0)
            .toLongLong() == 0)
        return -2;
    const QString nombre = ctx.text(QStringLiteral("pNomArchivoXML"));
    const QString xml = ctx.text(QStringLiteral("pXML"));
    qint64 idXML = 0;
    const bool ok = ctx.attempt([&] {
        if (ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"facturas xml\" SET nomarchivoxml = :n, xml = :x WHERE idfactura = :f"),
                    {{"n", nombre}, {"x", xml}, {"f", id}}) == 0)
            ejecuta(ctx.conn,
                    QStringLiteral("INSERT INTO \"facturas xml\" (idfactura, nomarchivoxml, xml) VALUES (:f, :n, :x)"),
                    {{"n", nombre}, {"x", xml}, {"f", id}});
        idXML = valor(ctx.conn, QStringLiteral("SELECT idfacturaxml FROM \"facturas xml\" WHERE idfactura = :f"),
                      {{"f", id}}, 0)
                    .toLongLong();
    });
    return ok && idXML > 0 ? int(idXML) : -3;
}

}  // namespace

void registraFacturasXML() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaFacturaXML;1"),
          {{"pIDFactura", K::Int64}, {"pNomArchivoXML", K::Text}, {"pXML", K::LongText}}, altaFacturaXML);
}

}  // namespace qv::procedures
