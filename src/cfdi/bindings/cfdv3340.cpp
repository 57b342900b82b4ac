/*
 * Tells the nodes of the comprobante which class their child elements take, by tag, and binds the
 * document root in one of three namespaces. A GetComprobante call yields the root, and each
 * AfterConstruction then describes one level below it, down through concepts, taxes and parts. A
 * collection names its item tag and class on itself, while a plain node with a repeating child
 * keeps a separate list in a member. Those members are null until AfterConstruction has run, and
 * the getters return them as they stand.
 */
#include "cfdi/bindings/cfdv3340.h"

namespace cfdv3340 {

void TXMLCfdiRelacionados::AfterConstruction() {
    RegisterChildNode<TXMLCfdiRelacionado>(QStringLiteral("CfdiRelacionado"));
    SetItemTag(QStringLiteral("CfdiRelacionado"));
    SetItemInterface<TXMLCfdiRelacionado>();
}

int TXMLInformacionGlobal::Get_Ano() const {
    // The name must stay equal to the literal in Set_Ano. A stored 2024 reads as 2024 and a
    // missing attribute as 0; Set_Ano(0) still writes, so 0 does not prove absence.
    const QString name = QStringLiteral("Año");
    return HasAttribute(name) ? AttrInt(name) : 0;
}

void TXMLEmisor::AfterConstruction() {
    RegisterChildNode<TXMLT_UbicacionFiscal>(QStringLiteral("DomicilioFiscal"));
    RegisterChildNode<TXMLT_Ubicacion>(QStringLiteral("ExpedidoEn"));
    RegisterChildNode<TXMLRegimenFiscal>(QStringLiteral("RegimenFiscal"));
    regimenes_ = CreateCollection<TXMLRegimenFiscalList, TXMLRegimenFiscal>(QStringLiteral("RegimenFiscal"));
}

void TXMLReceptor::AfterConstruction() {
    RegisterChildNode<TXMLT_Ubicacion>(QStringLiteral("Domicilio"));
}

void TXMLTrasladosC::AfterConstruction() {
    RegisterChildNode<TXMLTrasladoC>(QStringLiteral("Traslado"));
    SetItemTag(QStringLiteral("Traslado"));
    SetItemInterface<TXMLTrasladoC>();
}

void TXMLRetencionesC::AfterConstruction() {
    RegisterChildNode<TXMLRetencionC>(QStringLiteral("Retencion"));
    SetItemTag(QStringLiteral("Retencion"));
    SetItemInterface<TXMLRetencionC>();
}

void TXMLImpuestosC::AfterConstruction() {
    RegisterChildNode<TXMLTrasladosC>(QStringLiteral("Traslados"));
    RegisterChildNode<TXMLRetencionesC>(QStringLiteral("Retenciones"));
}

void TXMLParte::AfterConstruction() {
    RegisterChildNode<TXMLT_InformacionAduanera>(QStringLiteral("InformacionAduanera"));
    // The part is itself the collection of its customs entries, whereas a concept keeps entries of
    // the same tag in the separate list aduanas_.
    SetItemTag(QStringLiteral("InformacionAduanera"));
    SetItemInterface<TXMLT_InformacionAduanera>();
}

void TXMLConcepto::AfterConstruction() {
    RegisterChildNode<TXMLImpuestosC>(QStringLiteral("Impuestos"));
    RegisterChildNode<TXMLACuentaTerceros>(QStringLiteral("ACuentaTerceros"));
    RegisterChildNode<TXMLT_InformacionAduanera>(QStringLiteral("InformacionAduanera"));
    RegisterChildNode<TXMLCuentaPredial>(QStringLiteral("CuentaPredial"));
    RegisterChildNode<TXMLCuentaPredial40>(QStringLiteral("CuentaPredial40"));
    RegisterChildNode<TXMLComplementoConcepto>(QStringLiteral("ComplementoConcepto"));
    RegisterChildNode<TXMLParte>(QStringLiteral("Parte"));
    aduanas_ = CreateCollection<TXMLT_InformacionAduaneraList, TXMLT_InformacionAduanera>(
        QStringLiteral("InformacionAduanera"));
    // The item class is the base of the class registered for this tag, so one child fits both the
    // list and the single accessor. Registering the base instead would leave the single accessor
    // without the derived type it returns.
    cuentas_ = CreateCollection<TXMLCuentaPredialList, TXMLCuentaPredial40>(QStringLiteral("CuentaPredial"));
    partes_ = CreateCollection<TXMLParteList, TXMLParte>(QStringLiteral("Parte"));
}

void TXMLConceptos::AfterConstruction() {
    RegisterChildNode<TXMLConcepto>(QStringLiteral("Concepto"));
    SetItemTag(QStringLiteral("Concepto"));
    SetItemInterface<TXMLConcepto>();
}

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
    // Same tags as under a concept, but other classes: these withholdings have no Base accessor,
    // for example.
    RegisterChildNode<TXMLRetenciones>(QStringLiteral("Retenciones"));
    RegisterChildNode<TXMLTraslados>(QStringLiteral("Traslados"));
}

void TXMLComprobante::AfterConstruction() {
    RegisterChildNode<TXMLInformacionGlobal>(QStringLiteral("InformacionGlobal"));
    RegisterChildNode<TXMLCfdiRelacionados>(QStringLiteral("CfdiRelacionados"));
    RegisterChildNode<TXMLEmisor>(QStringLiteral("Emisor"));
    RegisterChildNode<TXMLReceptor>(QStringLiteral("Receptor"));
    RegisterChildNode<TXMLConceptos>(QStringLiteral("Conceptos"));
    RegisterChildNode<TXMLImpuestos>(QStringLiteral("Impuestos"));
    RegisterChildNode<TXMLComplemento>(QStringLiteral("Complemento"));
    RegisterChildNode<TXMLAddenda>(QStringLiteral("Addenda"));
    // Two levels of collection: with two groups holding three and one related documents, this list
    // has two items, not four, and each UUID is reached through its group.
    relacionados_ =
        CreateCollection<TXMLCfdiRelacionadosList, TXMLCfdiRelacionados>(QStringLiteral("CfdiRelacionados"));
}

TXMLComprobante *GetComprobante2(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLComprobante>(QStringLiteral("Comprobante"), QString::fromLatin1(kNamespaceCfd2));
}

// Versions 3.0, 3.2 and 3.3 share this namespace, so a successful bind does not tell which
// spelling of the attributes to read.
TXMLComprobante *GetComprobante3(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLComprobante>(QStringLiteral("Comprobante"), QString::fromLatin1(kNamespaceCfd3));
}

TXMLComprobante *GetComprobante4(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLComprobante>(QStringLiteral("Comprobante"), QString::fromLatin1(kNamespaceCfd4));
}

}  // namespace cfdv3340
