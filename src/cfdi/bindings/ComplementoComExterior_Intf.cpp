/*
 * Builds the typed tree of the 1.1 complement from the root down. GetComercioExterior binds the
 * document element, and each class then names in AfterConstruction the classes of its own
 * children. Elements that are themselves lists also set the tag and class of their items, while
 * the root, which has two repeated children, keeps a separate list for each.
 */
#include "cfdi/bindings/ComplementoComExterior_Intf.h"

namespace ComplementoComExterior_Intf {

void TXMLEmisor::AfterConstruction() {
    RegisterChildNode<TXMLDomicilio>(QStringLiteral("Domicilio"));
}

void TXMLReceptor::AfterConstruction() {
    // The tag is the same under three parents, but each parent registers its own class for it.
    RegisterChildNode<TXMLDomicilioR>(QStringLiteral("Domicilio"));
}

void TXMLDestinatario::AfterConstruction() {
    RegisterChildNode<TXMLDomicilioD>(QStringLiteral("Domicilio"));
    // The item tag and class must agree with the registration above and with the type in
    // QV_XML_ITEMS.
    SetItemTag(QStringLiteral("Domicilio"));
    SetItemInterface<TXMLDomicilioD>();
}

void TXMLMercancia::AfterConstruction() {
    RegisterChildNode<TXMLDescripcionesEspecificas>(QStringLiteral("DescripcionesEspecificas"));
    SetItemTag(QStringLiteral("DescripcionesEspecificas"));
    SetItemInterface<TXMLDescripcionesEspecificas>();
}

void TXMLMercancias::AfterConstruction() {
    RegisterChildNode<TXMLMercancia>(QStringLiteral("Mercancia"));
    SetItemTag(QStringLiteral("Mercancia"));
    SetItemInterface<TXMLMercancia>();
}

void TXMLComercioExterior::AfterConstruction() {
    RegisterChildNode<TXMLEmisor>(QStringLiteral("Emisor"));
    RegisterChildNode<TXMLPropietario>(QStringLiteral("Propietario"));
    RegisterChildNode<TXMLReceptor>(QStringLiteral("Receptor"));
    RegisterChildNode<TXMLDestinatario>(QStringLiteral("Destinatario"));
    RegisterChildNode<TXMLMercancias>(QStringLiteral("Mercancias"));
    // A single item tag could not serve two kinds of repeated child, hence one list per tag.
    propietarios_ = CreateCollection<TXMLPropietarioList, TXMLPropietario>(QStringLiteral("Propietario"));
    destinatarios_ = CreateCollection<TXMLDestinatarioList, TXMLDestinatario>(QStringLiteral("Destinatario"));
}

TXMLComercioExterior *GetComercioExterior(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLComercioExterior>(QStringLiteral("ComercioExterior"),
                                                   QString::fromLatin1(kNamespaceComercioExterior11));
}

}  // namespace ComplementoComExterior_Intf
