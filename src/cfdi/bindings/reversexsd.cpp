#include "cfdi/bindings/reversexsd.h"

namespace reversexsd {

void TXMLDSCargaRemisionProv::AfterConstruction() {
    RegisterChildNode<TXMLRemision>(QStringLiteral("Remision"));
    RegisterChildNode<TXMLPedimento>(QStringLiteral("Pedimento"));
    RegisterChildNode<TXMLPedidos>(QStringLiteral("Pedidos"));
    RegisterChildNode<TXMLArticulos>(QStringLiteral("Articulos"));
    remisiones_ = CreateCollection<TXMLRemisionList, TXMLRemision>(QStringLiteral("Remision"));
    pedimentos_ = CreateCollection<TXMLPedimentoList, TXMLPedimento>(QStringLiteral("Pedimento"));
    pedidos_ = CreateCollection<TXMLPedidosList, TXMLPedidos>(QStringLiteral("Pedidos"));
    articulos_ = CreateCollection<TXMLArticulosList, TXMLArticulos>(QStringLiteral("Articulos"));
}

TXMLDSCargaRemisionProv *GetDSCargaRemisionProv(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLDSCargaRemisionProv>(QStringLiteral("DSCargaRemisionProv"),
                                                      QString::fromLatin1(kNamespaceDSCargaRemisionProv));
}

}  // namespace reversexsd
