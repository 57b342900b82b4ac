// The CFDI records of a note: the document text and the base name of its
// files, kept once per note (see facturas::altaXML), its stamp data and the
// cancellation requests sent for it.
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {
namespace {

// The stamp of a note, one row per note and per UUID: a second stamp on
// record is refused.
int altaNotaTimbrado(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDNota")) <= 0) return -101;
    const qint64 id = facturas::insertaFilaFinal(
        ctx, QStringLiteral("notas timbrado"), QStringLiteral("idnotatimbrado"),
        facturas::filaTimbrado(ctx, "pIDNota", "idnota", ctx.text(QStringLiteral("pUUID")).trimmed()));
    return id > 0 ? int(id) : -102;
}

}  // namespace

void registraNotasXML() {
    using K = db::ParamKind;
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaNotaXML;1"),
          {{"pIDNota", K::Int64}, {"pNomArchivoXML", K::Text}, {"pXML", K::LongText}}, [](db::ProcContext &ctx) {
              return facturas::altaXML(ctx, {"pIDNota", "notas", "idnota", "notas xml", "idnotaxml"});
          });
    r.add(QStringLiteral("stpAltaNotaTimbrado"), facturas::parametrosTimbrado("pIDNota"), altaNotaTimbrado);
    r.add(QStringLiteral("stpAltaNotaCancelacion"), facturas::parametrosCancelacion("pIDNota"),
          [](db::ProcContext &ctx) {
              return facturas::altaCancelacion(ctx, {"pIDNota", "idnota", "notas cancelacion", "idnotacancelacion"});
          });
}

}  // namespace qv::procedures
