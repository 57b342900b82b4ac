#include "cfdi/bindings/CartaPorte20_Intf.h"

namespace CartaPorte20_Intf {

#include "cfdi/bindings/CartaPorteComun.cpp.inc"

QV_CP_LIST_DEF(TXMLPedimentosList, TXMLPedimentos)

QV_CP_CHILD_DEF(TXMLMercancia, DetalleMercancia, TXMLDetalleMercancia)

void TXMLMercancia::AfterConstruction() {
    RegisterChildNode<TXMLPedimentos>(QStringLiteral("Pedimentos"));
    RegisterChildNode<TXMLGuiasIdentificacion>(QStringLiteral("GuiasIdentificacion"));
    RegisterChildNode<TXMLCantidadTransporta>(QStringLiteral("CantidadTransporta"));
    RegisterChildNode<TXMLDetalleMercancia>(QStringLiteral("DetalleMercancia"));
    pedimentos_ = CreateCollection<TXMLPedimentosList, TXMLPedimentos>(QStringLiteral("Pedimentos"));
    guias_ =
        CreateCollection<TXMLGuiasIdentificacionList, TXMLGuiasIdentificacion>(QStringLiteral("GuiasIdentificacion"));
    cantidades_ =
        CreateCollection<TXMLCantidadTransportaList, TXMLCantidadTransporta>(QStringLiteral("CantidadTransporta"));
}

QV_CP_ITEMS_DEF(TXMLTransporteMaritimo, Contenedor, TXMLContenedor)
QV_CP_COLLECTION_DEF(TXMLTransporteMaritimo, Contenedor, TXMLContenedor)

QV_CP_CHILD_DEF(TXMLMercancias, Autotransporte, TXMLAutotransporte)
QV_CP_CHILD_DEF(TXMLMercancias, TransporteMaritimo, TXMLTransporteMaritimo)
QV_CP_CHILD_DEF(TXMLMercancias, TransporteAereo, TXMLTransporteAereo)
QV_CP_CHILD_DEF(TXMLMercancias, TransporteFerroviario, TXMLTransporteFerroviario)

void TXMLMercancias::AfterConstruction() {
    RegisterChildNode<TXMLMercancia>(QStringLiteral("Mercancia"));
    RegisterChildNode<TXMLAutotransporte>(QStringLiteral("Autotransporte"));
    RegisterChildNode<TXMLTransporteMaritimo>(QStringLiteral("TransporteMaritimo"));
    RegisterChildNode<TXMLTransporteAereo>(QStringLiteral("TransporteAereo"));
    RegisterChildNode<TXMLTransporteFerroviario>(QStringLiteral("TransporteFerroviario"));
    mercancias_ = CreateCollection<TXMLMercanciaList, TXMLMercancia>(QStringLiteral("Mercancia"));
}

QV_CP_CHILD_DEF(TXMLTiposFigura, Domicilio, TXMLDomicilio2)

void TXMLTiposFigura::AfterConstruction() {
    RegisterChildNode<TXMLPartesTransporte>(QStringLiteral("PartesTransporte"));
    RegisterChildNode<TXMLDomicilio2>(QStringLiteral("Domicilio"));
    partes_ = CreateCollection<TXMLPartesTransporteList, TXMLPartesTransporte>(QStringLiteral("PartesTransporte"));
}

QV_CP_CHILD_DEF(TXMLCartaPorte, Ubicaciones, TXMLUbicaciones)
QV_CP_CHILD_DEF(TXMLCartaPorte, Mercancias, TXMLMercancias)
QV_CP_CHILD_DEF(TXMLCartaPorte, FiguraTransporte, TXMLFiguraTransporte)

void TXMLCartaPorte::AfterConstruction() {
    RegisterChildNode<TXMLUbicaciones>(QStringLiteral("Ubicaciones"));
    RegisterChildNode<TXMLMercancias>(QStringLiteral("Mercancias"));
    RegisterChildNode<TXMLFiguraTransporte>(QStringLiteral("FiguraTransporte"));
}

TXMLCartaPorte *GetCartaPorte20(TXMLDocument &doc) {
    return doc.GetDocBindingAnyNamespace<TXMLCartaPorte>(QStringLiteral("CartaPorte"));
}

}  // namespace CartaPorte20_Intf
