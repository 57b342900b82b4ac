// The XML of a note's CFDI: the document text and the base name of its
// files, kept once per note (see facturas::altaXML).
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {

void registraNotasXML() {
    using K = db::ParamKind;
    db::ProcedureRegistry::instance().add(
        QStringLiteral("stpAltaNotaXML;1"), {{"pIDNota", K::Int64}, {"pNomArchivoXML", K::Text}, {"pXML", K::LongText}},
        [](db::ProcContext &ctx) {
            return facturas::altaXML(ctx, {"pIDNota", "notas", "idnota", "notas xml", "idnotaxml"});
        });
}

}  // namespace qv::procedures
