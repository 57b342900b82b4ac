/*
 * Tells each node class of the payments 2.0 binding which classes its child elements bind to, and
 * finds the root of a document. Each AfterConstruction covers its own level only, so the tree
 * becomes typed step by step from Pagos down to the single tax lines. The tags given here have to
 * match the strings in the header's macros, because both name the same XML elements.
 */
#include "cfdi/bindings/ComplementoPagos_Intf2.h"

namespace ComplementoPagos_Intf2 {

void TXMLRetencionesDR::AfterConstruction() {
    // The child registration, the item tag and the item interface describe the same element, so a
    // change of tag or class has to be made in all three calls.
    RegisterChildNode<TXMLRetencionDR>(QStringLiteral("RetencionDR"));
    SetItemTag(QStringLiteral("RetencionDR"));
    SetItemInterface<TXMLRetencionDR>();
}

void TXMLTrasladosDR::AfterConstruction() {
    RegisterChildNode<TXMLTrasladoDR>(QStringLiteral("TrasladoDR"));
    SetItemTag(QStringLiteral("TrasladoDR"));
    SetItemInterface<TXMLTrasladoDR>();
}

void TXMLImpuestosDR::AfterConstruction() {
    RegisterChildNode<TXMLRetencionesDR>(QStringLiteral("RetencionesDR"));
    RegisterChildNode<TXMLTrasladosDR>(QStringLiteral("TrasladosDR"));
}

void TXMLDoctoRelacionado::AfterConstruction() {
    RegisterChildNode<TXMLImpuestosDR>(QStringLiteral("ImpuestosDR"));
}

void TXMLRetencionesP::AfterConstruction() {
    RegisterChildNode<TXMLRetencionP>(QStringLiteral("RetencionP"));
    SetItemTag(QStringLiteral("RetencionP"));
    SetItemInterface<TXMLRetencionP>();
}

void TXMLTrasladosP::AfterConstruction() {
    RegisterChildNode<TXMLTrasladoP>(QStringLiteral("TrasladoP"));
    SetItemTag(QStringLiteral("TrasladoP"));
    SetItemInterface<TXMLTrasladoP>();
}

void TXMLImpuestosP::AfterConstruction() {
    RegisterChildNode<TXMLRetencionesP>(QStringLiteral("RetencionesP"));
    RegisterChildNode<TXMLTrasladosP>(QStringLiteral("TrasladosP"));
}

void TXMLPago::AfterConstruction() {
    RegisterChildNode<TXMLDoctoRelacionado>(QStringLiteral("DoctoRelacionado"));
    RegisterChildNode<TXMLImpuestosP>(QStringLiteral("ImpuestosP"));
    // The paid documents stand directly under Pago with no wrapping element, so a separate list is
    // created for them.
    doctos_ = CreateCollection<TXMLDoctoRelacionadoList, TXMLDoctoRelacionado>(QStringLiteral("DoctoRelacionado"));
}

void TXMLPagos::AfterConstruction() {
    RegisterChildNode<TXMLTotales>(QStringLiteral("Totales"));
    RegisterChildNode<TXMLPago>(QStringLiteral("Pago"));
    pagos_ = CreateCollection<TXMLPagoList, TXMLPago>(QStringLiteral("Pago"));
}

TXMLPagos *GetPagos(TXMLDocument &doc) {
    // The name is passed without a prefix, although the holder's template writes "pago20:Pagos";
    // the namespace URI tells the versions apart.
    return doc.GetDocBinding<TXMLPagos>(QStringLiteral("Pagos"), QString::fromLatin1(kNamespacePagos20));
}

}  // namespace ComplementoPagos_Intf2
