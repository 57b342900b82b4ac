// The XML of a note's CFDI: the document text and the base name of its
// files, kept once per note.
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::valor;

// Stores (or replaces) the XML of a note.  A stamp that comes back for a
// note saved earlier without one replaces the text kept then, so the row
// always holds the latest document the program had for it.
// @choice The full file name is kept whatever its length.
int altaNotaXML(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDNota"));
    if (ctx.int64(QStringLiteral("pIDNota")) <= 0) return -1;
    if (valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM notas WHERE idnota = :n"), {{"n", id}}, 0)
            .toLongLong() == 0)
        return -2;
    const QString nombre = ctx.text(QStringLiteral("pNomArchivoXML"));
    const QString xml = ctx.text(QStringLiteral("pXML"));
    qint64 idXML = 0;
    const bool ok = ctx.attempt([&] {
        if (ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"notas xml\" SET nomarchivoxml = :a, xml = :x WHERE idnota = :n"),
                    {{"a", nombre}, {"x", xml}, {"n", id}}) == 0)
            ejecuta(ctx.conn,
                    QStringLiteral("INSERT INTO \"notas xml\" (idnota, nomarchivoxml, xml) VALUES (:n, :a, :x)"),
                    {{"a", nombre}, {"x", xml}, {"n", id}});
        idXML = valor(ctx.conn, QStringLiteral("SELECT idnotaxml FROM \"notas xml\" WHERE idnota = :n"),
                      {{"n", id}}, 0)
                    .toLongLong();
    });
    return ok && idXML > 0 ? int(idXML) : -3;
}

}  // namespace

void registraNotasXML() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaNotaXML;1"),
          {{"pIDNota", K::Int64}, {"pNomArchivoXML", K::Text}, {"pXML", K::LongText}}, altaNotaXML);
}

}  // namespace qv::procedures
