// The XML of an invoice's CFDI: the document text and the base name of its
// files, kept once per invoice (see facturas::altaXML).
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {
namespace {

// Gives every invoice that has a stored XML and no file name its name: the
// company's RFC, series and number.
QString nombreArchivo(db::Connection &c, const QVariant &idFactura) {
    db::Query q(c, QStringLiteral("SELECT rfcempresa, serie, numfactura FROM facturas WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    // No row gives an empty name, which nomFacXML turns into -410.
    if (q.eof()) return {};
    // RFC "AAA010101AAA", series "B" and number 25 give "AAA010101AAA_B25". The underscore is
    // there even when RFC and series are blank, so an empty result can only mean that the invoice
    // was not found.
    return QStringLiteral("%1_%2%3")
        .arg(q.field(QStringLiteral("rfcempresa")).asString().trimmed(),
             q.field(QStringLiteral("serie")).asString().trimmed())
        .arg(q.field(QStringLiteral("numfactura")).asInt64());
}

// Works in two passes, first collecting the ids and then writing the names; answers 1 even when
// there was nothing to name.
int altaFactxml(db::ProcContext &ctx) {
    std::vector<qint64> sinNombre;
    {
        // The inner block ends this query before the updates below change the same column it
        // filters on.
        db::Query q(ctx.conn, QStringLiteral("SELECT idfactura FROM \"facturas xml\" WHERE nomarchivoxml = ''"));
        for (q.open(); !q.eof(); q.next()) sinNombre.push_back(q.field(QStringLiteral("idfactura")).asInt64());
    }
    for (qint64 id : sinNombre)
        conta::ejecuta(ctx.conn, QStringLiteral("UPDATE \"facturas xml\" SET nomarchivoxml = :n WHERE idfactura = :f"),
                {{"n", nombreArchivo(ctx.conn, id)}, {"f", id}});
    return 1;
}

// Names one invoice's files, replacing a name already stored. Answers 1, -410 for an id that is
// not positive or has no invoice, or -411 when the write fails.
int nomFacXML(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDFactura"));
    const QString nombre = nombreArchivo(ctx.conn, id);
    if (ctx.int64(QStringLiteral("pIDFactura")) <= 0 || nombre.isEmpty()) return -410;
    const bool ok = ctx.attempt([&] {
        // Zero rows updated means the invoice has no row here yet, so one is inserted with just
        // its id and name.
        if (conta::ejecuta(ctx.conn, QStringLiteral("UPDATE \"facturas xml\" SET nomarchivoxml = :n WHERE idfactura = :f"),
                    {{"n", nombre}, {"f", id}}) == 0)
            conta::ejecuta(ctx.conn, QStringLiteral("INSERT INTO \"facturas xml\" (idfactura, nomarchivoxml) VALUES (:f, :n)"),
                    {{"n", nombre}, {"f", id}});
    });
    return ok ? 1 : -411;
}

}  // namespace

void registraFacturasXML() {
    using K = db::ParamKind;
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaFactxml;1"), {}, altaFactxml);
    r.add(QStringLiteral("stpNomFacXML;1"), {{"pIDFactura", K::Integer}}, nomFacXML);
    r.add(
        QStringLiteral("stpAltaFacturaXML;1"), {{"pIDFactura", K::Int64}, {"pNomArchivoXML", K::Text}, {"pXML", K::LongText}},
        [](db::ProcContext &ctx) {
            return facturas::altaXML(ctx, {"pIDFactura", "facturas", "idfactura", "facturas xml", "idfacturaxml"});
        });
}

}  // namespace qv::procedures
