#pragma once

// Binding of the receiver addenda "DSCargaRemisionProv": the load of
// remissions, customs entries, orders and articles that a supplier hands its
// customer inside the comprobante's "Addenda".  Unlike the tax authority's
// complements every value is the text of a child element (no attributes),
// many of them typed, all written always; the four repeated elements stand
// directly under the root, interleaved in the order they were added.  The
// holder AddendaReverse_Obj starts and appends it.

#include "platform/xml/XmlBinding.h"

namespace reversexsd {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

// The customer's own namespace; its host is a placeholder of no authority.
inline constexpr char kNamespaceDSCargaRemisionProv[] = "http://www.example.invalid/DSCargaRemisionProv.xsd";

// One remission.
class TXMLRemision : public TXMLNode {
public:
    QV_XML_INT_TEXT_CHILD(Proveedor, "Proveedor", Always)
    QV_XML_TEXT_CHILD(Remision, "Remision", Always)
    QV_XML_SMALLINT_TEXT_CHILD(Consecutivo, "Consecutivo", Always)
    QV_XML_TEXT_CHILD(FechaRemision, "FechaRemision", Always)
    QV_XML_SMALLINT_TEXT_CHILD(Tienda, "Tienda", Always)
    QV_XML_SMALLINT_TEXT_CHILD(TipoMoneda, "TipoMoneda", Always)
    QV_XML_SMALLINT_TEXT_CHILD(TipoBulto, "TipoBulto", Always)
    QV_XML_SMALLINT_TEXT_CHILD(EntregaMercancia, "EntregaMercancia", Always)
    QV_XML_BOOL_TEXT_CHILD(CumpleReqFiscales, "CumpleReqFiscales")
    QV_XML_TEXT_CHILD(CantidadBultos, "CantidadBultos", Always)
    QV_XML_TEXT_CHILD(Subtotal, "Subtotal", Always)
    QV_XML_TEXT_CHILD(IEPS, "IEPS", Always)
    QV_XML_TEXT_CHILD(IVA, "IVA", Always)
    QV_XML_TEXT_CHILD(OtrosImpuestos, "OtrosImpuestos", Always)
    QV_XML_TEXT_CHILD(Total, "Total", Always)
    QV_XML_INT_TEXT_CHILD(CantidadPedidos, "CantidadPedidos", Always)
    QV_XML_TEXT_CHILD(FechaEntregaMercancia, "FechaEntregaMercancia", Always)
    QV_XML_INT_TEXT_CHILD(Cita, "Cita", Always)
};
using IXMLRemision = TXMLRemision;

// One customs entry.
class TXMLPedimento : public TXMLNode {
public:
    QV_XML_INT_TEXT_CHILD(Proveedor, "Proveedor", Always)
    QV_XML_TEXT_CHILD(Remision, "Remision", Always)
    QV_XML_INT_TEXT_CHILD(Pedimento, "Pedimento", Always)
    QV_XML_SMALLINT_TEXT_CHILD(Aduana, "Aduana", Always)
    QV_XML_SMALLINT_TEXT_CHILD(AgenteAduanal, "AgenteAduanal", Always)
    QV_XML_TEXT_CHILD(TipoPedimento, "TipoPedimento", Always)
    QV_XML_TEXT_CHILD(FechaPedimento, "FechaPedimento", Always)
    QV_XML_TEXT_CHILD(FechaReciboLaredo, "FechaReciboLaredo", Always)
    QV_XML_TEXT_CHILD(FechaBillOfLading, "FechaBillOfLading", Always)
};
using IXMLPedimento = TXMLPedimento;

// One order.
class TXMLPedidos : public TXMLNode {
public:
    QV_XML_INT_TEXT_CHILD(Proveedor, "Proveedor", Always)
    QV_XML_TEXT_CHILD(Remision, "Remision", Always)
    QV_XML_INT_TEXT_CHILD(FolioPedido, "FolioPedido", Always)
    QV_XML_SMALLINT_TEXT_CHILD(Tienda, "Tienda", Always)
    QV_XML_INT_TEXT_CHILD(CantidadArticulos, "CantidadArticulos", Always)
};
using IXMLPedidos = TXMLPedidos;

// One article line of an order.
class TXMLArticulos : public TXMLNode {
public:
    QV_XML_INT_TEXT_CHILD(Proveedor, "Proveedor", Always)
    QV_XML_TEXT_CHILD(Remision, "Remision", Always)
    QV_XML_INT_TEXT_CHILD(FolioPedido, "FolioPedido", Always)
    QV_XML_SMALLINT_TEXT_CHILD(Tienda, "Tienda", Always)
    QV_XML_TEXT_CHILD(Codigo, "Codigo", Always)
    QV_XML_TEXT_CHILD(CantidadUnidadCompra, "CantidadUnidadCompra", Always)
    QV_XML_TEXT_CHILD(CostoNetoUnidadCompra, "CostoNetoUnidadCompra", Always)
    QV_XML_TEXT_CHILD(PorcentajeIEPS, "PorcentajeIEPS", Always)
    QV_XML_TEXT_CHILD(PorcentajeIVA, "PorcentajeIVA", Always)
};
using IXMLArticulos = TXMLArticulos;

class TXMLRemisionList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Remision, TXMLRemision)
};
using IXMLRemisionList = TXMLRemisionList;

class TXMLPedimentoList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Pedimento, TXMLPedimento)
};
using IXMLPedimentoList = TXMLPedimentoList;

class TXMLPedidosList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Pedidos, TXMLPedidos)
};
using IXMLPedidosList = TXMLPedidosList;

class TXMLArticulosList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Articulos, TXMLArticulos)
};
using IXMLArticulosList = TXMLArticulosList;

// The root: four lists over its own children, no attributes and no text.
class TXMLDSCargaRemisionProv : public TXMLNode {
public:
    TXMLRemisionList *Get_Remision() const { return remisiones_; }
    TXMLPedimentoList *Get_Pedimento() const { return pedimentos_; }
    TXMLPedidosList *Get_Pedidos() const { return pedidos_; }
    TXMLArticulosList *Get_Articulos() const { return articulos_; }

protected:
    void AfterConstruction() override;

private:
    TXMLRemisionList *remisiones_ = nullptr;
    TXMLPedimentoList *pedimentos_ = nullptr;
    TXMLPedidosList *pedidos_ = nullptr;
    TXMLArticulosList *articulos_ = nullptr;
};
using IXMLDSCargaRemisionProv = TXMLDSCargaRemisionProv;

// Binds the document element "DSCargaRemisionProv" of the addenda namespace;
// an empty document gets that root, unprefixed, with the namespace declared as
// default.  Any other root fails with "Interface not supported".
TXMLDSCargaRemisionProv *GetDSCargaRemisionProv(TXMLDocument &doc);

}  // namespace reversexsd
