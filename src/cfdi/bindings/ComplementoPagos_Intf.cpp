/*
 * Builds the typed tree of the payments 1.0 complement. GetPagos binds the root, whose items are
 * payments; each payment reaches its documents and taxes through two lists, and each tax element
 * leads to its withheld and transferred lines.
 */
#include "cfdi/bindings/ComplementoPagos_Intf.h"

namespace ComplementoPagos_Intf {

void TXMLRetenciones::AfterConstruction() {
    RegisterChildNode<TXMLRetencion>(QStringLiteral("Retencion"));
    SetItemTag(QStringLiteral("Retencion"));
    SetItemInterface<TXMLRetencion>();
}

void TXMLTraslados::AfterConstruction() {
    RegisterChildNode<TXMLTraslado>(QStringLiteral("Traslado"));
    SetItemTag(QStringLiteral("Traslado"));
    SetItemInterface<TXMLTraslado>();
}

void TXMLImpuestos::AfterConstruction() {
    RegisterChildNode<TXMLRetenciones>(QStringLiteral("Retenciones"));
    RegisterChildNode<TXMLTraslados>(QStringLiteral("Traslados"));
}

void TXMLPago::AfterConstruction() {
    RegisterChildNode<TXMLDoctoRelacionado>(QStringLiteral("DoctoRelacionado"));
    RegisterChildNode<TXMLImpuestos>(QStringLiteral("Impuestos"));
    // Created once per payment and handed out by the getters, which return null before this runs.
    doctos_ = CreateCollection<TXMLDoctoRelacionadoList, TXMLDoctoRelacionado>(QStringLiteral("DoctoRelacionado"));
    impuestos_ = CreateCollection<TXMLImpuestosList, TXMLImpuestos>(QStringLiteral("Impuestos"));
}

void TXMLPagos::AfterConstruction() {
    RegisterChildNode<TXMLPago>(QStringLiteral("Pago"));
    SetItemTag(QStringLiteral("Pago"));
    SetItemInterface<TXMLPago>();
}

TXMLPagos *GetPagos(TXMLDocument &doc) {
    // The request names the local tag and the namespace, not the pago10 prefix.
    return doc.GetDocBinding<TXMLPagos>(QStringLiteral("Pagos"), QString::fromLatin1(kNamespacePagos10));
}

}  // namespace ComplementoPagos_Intf
