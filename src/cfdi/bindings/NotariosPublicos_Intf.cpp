/*
 * Maps the elements of the notaries complement to their classes and binds the root of a document.
 * The root registers five branches; the properties, and the co-owners on the seller and buyer
 * sides, sit in wrapper elements that are collections themselves. Each class registers only its
 * direct children.
 */
#include "cfdi/bindings/NotariosPublicos_Intf.h"

namespace NotariosPublicos_Intf {

void TXMLDescInmuebles::AfterConstruction() {
    // The same tag and class go into all three calls and have to change together.
    RegisterChildNode<TXMLDescInmueble>(QStringLiteral("DescInmueble"));
    SetItemTag(QStringLiteral("DescInmueble"));
    SetItemInterface<TXMLDescInmueble>();
}

void TXMLDatosEnajenantesCopSC::AfterConstruction() {
    RegisterChildNode<TXMLDatosEnajenanteCopSC>(QStringLiteral("DatosEnajenanteCopSC"));
    SetItemTag(QStringLiteral("DatosEnajenanteCopSC"));
    SetItemInterface<TXMLDatosEnajenanteCopSC>();
}

// A single seller and a group of co-owners have separate branches. Both are registered, and
// nothing here makes them exclude each other, so the caller picks the one to fill.
void TXMLDatosEnajenante::AfterConstruction() {
    RegisterChildNode<TXMLDatosUnEnajenante>(QStringLiteral("DatosUnEnajenante"));
    RegisterChildNode<TXMLDatosEnajenantesCopSC>(QStringLiteral("DatosEnajenantesCopSC"));
}

void TXMLDatosAdquirientesCopSC::AfterConstruction() {
    RegisterChildNode<TXMLDatosAdquirienteCopSC>(QStringLiteral("DatosAdquirienteCopSC"));
    SetItemTag(QStringLiteral("DatosAdquirienteCopSC"));
    SetItemInterface<TXMLDatosAdquirienteCopSC>();
}

void TXMLDatosAdquiriente::AfterConstruction() {
    RegisterChildNode<TXMLDatosUnAdquiriente>(QStringLiteral("DatosUnAdquiriente"));
    RegisterChildNode<TXMLDatosAdquirientesCopSC>(QStringLiteral("DatosAdquirientesCopSC"));
}

// No list is created here, because repeated elements sit one level lower, inside wrappers such as
// DescInmuebles.
void TXMLNotariosPublicos::AfterConstruction() {
    RegisterChildNode<TXMLDescInmuebles>(QStringLiteral("DescInmuebles"));
    RegisterChildNode<TXMLDatosOperacion>(QStringLiteral("DatosOperacion"));
    RegisterChildNode<TXMLDatosNotario>(QStringLiteral("DatosNotario"));
    RegisterChildNode<TXMLDatosEnajenante>(QStringLiteral("DatosEnajenante"));
    RegisterChildNode<TXMLDatosAdquiriente>(QStringLiteral("DatosAdquiriente"));
}

TXMLNotariosPublicos *GetNotariosPublicos(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLNotariosPublicos>(QStringLiteral("NotariosPublicos"),
                                                   QString::fromLatin1(kNamespaceNotariosPublicos));
}

}  // namespace NotariosPublicos_Intf
