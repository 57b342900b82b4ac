/*
 * Maps the child tags of the 2.0 root to the node classes shared with 1.1, and binds a document's
 * root to that tree.
 */
#include "cfdi/bindings/ComercioExterior20_Intf.h"

namespace ComercioExterior20_Intf {

void TXMLComercioExterior::AfterConstruction() {
    RegisterChildNode<TXMLEmisor>(QStringLiteral("Emisor"));
    RegisterChildNode<TXMLPropietario>(QStringLiteral("Propietario"));
    RegisterChildNode<TXMLReceptor>(QStringLiteral("Receptor"));
    RegisterChildNode<TXMLDestinatario>(QStringLiteral("Destinatario"));
    RegisterChildNode<TXMLMercancias>(QStringLiteral("Mercancias"));
    // Get_Propietario and Get_Destinatario return these pointers unchecked, so both are null until
    // this method has run.
    propietarios_ = CreateCollection<TXMLPropietarioList, TXMLPropietario>(QStringLiteral("Propietario"));
    destinatarios_ = CreateCollection<TXMLDestinatarioList, TXMLDestinatario>(QStringLiteral("Destinatario"));
}

TXMLComercioExterior *GetComercioExterior(TXMLDocument &doc) {
    // Both versions name their root ComercioExterior; the namespace alone tells them apart.
    return doc.GetDocBinding<TXMLComercioExterior>(QStringLiteral("ComercioExterior"),
                                                   QString::fromLatin1(kNamespaceComercioExterior20));
}

}  // namespace ComercioExterior20_Intf
