#include "cfdi/bindings/CartaPorte30_Intf.h"

namespace CartaPorte30_Intf {

// The classes every version shares, then those 3.0 and 3.1 share (in this order).
#include "cfdi/bindings/CartaPorteComun.cpp.inc"
// Needs the classes above (the comment keeps include sorting from swapping them).
#include "cfdi/bindings/CartaPorte3x.cpp.inc"

QV_CP_LIST_DEF(TXMLContenedorList, TXMLContenedor)

QV_CP_CHILD_DEF(TXMLTransporteMaritimo, RemolquesCCP, TXMLRemolquesCCP)

void TXMLTransporteMaritimo::AfterConstruction() {
    RegisterChildNode<TXMLContenedor>(QStringLiteral("Contenedor"));
    RegisterChildNode<TXMLRemolquesCCP>(QStringLiteral("RemolquesCCP"));
    contenedores_ = CreateCollection<TXMLContenedorList, TXMLContenedor>(QStringLiteral("Contenedor"));
}

QV_CP_CHILD_DEF(TXMLCartaPorte, Ubicaciones, TXMLUbicaciones)
QV_CP_CHILD_DEF(TXMLCartaPorte, Mercancias, TXMLMercancias)
QV_CP_CHILD_DEF(TXMLCartaPorte, FiguraTransporte, TXMLFiguraTransporte)

void TXMLCartaPorte::AfterConstruction() {
    RegisterChildNode<TXMLUbicaciones>(QStringLiteral("Ubicaciones"));
    RegisterChildNode<TXMLMercancias>(QStringLiteral("Mercancias"));
    RegisterChildNode<TXMLFiguraTransporte>(QStringLiteral("FiguraTransporte"));
}

TXMLCartaPorte *GetCartaPorte30(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLCartaPorte>(QStringLiteral("CartaPorte"), QString::fromLatin1(kNamespace));
}

}  // namespace CartaPorte30_Intf
