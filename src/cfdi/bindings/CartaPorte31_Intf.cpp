#include "cfdi/bindings/CartaPorte31_Intf.h"

namespace CartaPorte31_Intf {

// The classes every version shares, then those 3.0 and 3.1 share (in this order).
#include "cfdi/bindings/CartaPorteComun.cpp.inc"
// Needs the classes above (the comment keeps include sorting from swapping them).
#include "cfdi/bindings/CartaPorte3x.cpp.inc"

QV_CP_CHILD_DEF(TXMLRegimenesAduaneros, RegimenAduaneroCCP, TXMLRegimenAduaneroCCP)

void TXMLRegimenesAduaneros::AfterConstruction() {
    RegisterChildNode<TXMLRegimenAduaneroCCP>(QStringLiteral("RegimenAduaneroCCP"));
}

QV_CP_CHILD_DEF(TXMLContenedor, RemolquesCCP, TXMLRemolquesCCP)

void TXMLContenedor::AfterConstruction() {
    RegisterChildNode<TXMLRemolquesCCP>(QStringLiteral("RemolquesCCP"));
}

QV_CP_ITEMS_DEF(TXMLTransporteMaritimo, Contenedor, TXMLContenedor)
QV_CP_COLLECTION_DEF(TXMLTransporteMaritimo, Contenedor, TXMLContenedor)

QV_CP_CHILD_DEF(TXMLCartaPorte, RegimenesAduaneros, TXMLRegimenesAduaneros)
QV_CP_CHILD_DEF(TXMLCartaPorte, Ubicaciones, TXMLUbicaciones)
QV_CP_CHILD_DEF(TXMLCartaPorte, Mercancias, TXMLMercancias)
QV_CP_CHILD_DEF(TXMLCartaPorte, FiguraTransporte, TXMLFiguraTransporte)

void TXMLCartaPorte::AfterConstruction() {
    RegisterChildNode<TXMLRegimenesAduaneros>(QStringLiteral("RegimenesAduaneros"));
    RegisterChildNode<TXMLUbicaciones>(QStringLiteral("Ubicaciones"));
    RegisterChildNode<TXMLMercancias>(QStringLiteral("Mercancias"));
    RegisterChildNode<TXMLFiguraTransporte>(QStringLiteral("FiguraTransporte"));
}

TXMLCartaPorte *GetCartaPorte31(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLCartaPorte>(QStringLiteral("CartaPorte"), QString::fromLatin1(kNamespace));
}

}  // namespace CartaPorte31_Intf
