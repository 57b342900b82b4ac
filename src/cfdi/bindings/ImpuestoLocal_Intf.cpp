/*
 * Registers the two kinds of local-tax element under their root and binds that root to a document.
 */
#include "cfdi/bindings/ImpuestoLocal_Intf.h"

namespace ImpuestoLocal_Intf {

void TXMLImpuestosLocales::AfterConstruction() {
    RegisterChildNode<TXMLRetencionesLocales>(QStringLiteral("RetencionesLocales"));
    RegisterChildNode<TXMLTrasladosLocales>(QStringLiteral("TrasladosLocales"));
    // Both kinds repeat directly under the root without a wrapper, so each gets its own list, told
    // apart by tag.
    retenciones_ =
        CreateCollection<TXMLRetencionesLocalesList, TXMLRetencionesLocales>(QStringLiteral("RetencionesLocales"));
    traslados_ = CreateCollection<TXMLTrasladosLocalesList, TXMLTrasladosLocales>(QStringLiteral("TrasladosLocales"));
}

TXMLImpuestosLocales *GetImpuestosLocales(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLImpuestosLocales>(QStringLiteral("ImpuestosLocales"),
                                                   QString::fromLatin1(kNamespaceImpLocal));
}

}  // namespace ImpuestoLocal_Intf
