// The XML of an invoice's CFDI: the document text and the base name of its
// files, kept once per invoice (see facturas::altaXML).
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {

void registraFacturasXML() {
    using K = db::ParamKind;
    db::ProcedureRegistry::instance().add(
        QStringLiteral("stpAltaFacturaXML;1"), {{"pIDFactura", K::Int64}, {"pNomArchivoXML", K::Text}, {"pXML", K::LongText}},
        [](db::ProcContext &ctx) {
            return facturas::altaXML(ctx, {"pIDFactura", "facturas", "idfactura", "facturas xml", "idfacturaxml"});
        });
}

}  // namespace qv::procedures
