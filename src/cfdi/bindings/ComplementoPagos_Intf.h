#pragma once

// Binding of the payments complement 1.0 ("pago10:Pagos"), carried by the
// payment receipts of CFDI 3.3.  The root itself is the collection of its
// "Pago" children; each payment holds its paid documents and its taxes as two
// lists over the same children, in the order they were added.  Amounts,
// rates, dates and keys are text formatted by the caller; "NumParcialidad" is
// the only integer.  The holder ComplementoPagos_Obj starts, loads and
// appends the complement.

#include "platform/xml/XmlBinding.h"

namespace ComplementoPagos_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

inline constexpr char kNamespacePagos10[] = "http://www.sat.gob.mx/Pagos";

// ------------------------------------------------------------ taxes of a payment

class TXMLRetencion : public TXMLNode {
public:
    QV_XML_ATTR(Impuesto, "Impuesto", Always)
    QV_XML_ATTR(Importe, "Importe", Always)
};
using IXMLRetencion = TXMLRetencion;

class TXMLTraslado : public TXMLNode {
public:
    QV_XML_ATTR(Impuesto, "Impuesto", Always)
    QV_XML_ATTR(TipoFactor, "TipoFactor", Always)
    QV_XML_ATTR(TasaOCuota, "TasaOCuota", Always)
    QV_XML_ATTR(Importe, "Importe", Always)
};
using IXMLTraslado = TXMLTraslado;

class TXMLRetenciones : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Retencion, TXMLRetencion)

protected:
    void AfterConstruction() override;
};
using IXMLRetenciones = TXMLRetenciones;

class TXMLTraslados : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Traslado, TXMLTraslado)

protected:
    void AfterConstruction() override;
};
using IXMLTraslados = TXMLTraslados;

class TXMLImpuestos : public TXMLNode {
public:
    QV_XML_ATTR(TotalImpuestosRetenidos, "TotalImpuestosRetenidos", Always)
    QV_XML_ATTR(TotalImpuestosTrasladados, "TotalImpuestosTrasladados", Always)
    QV_XML_CHILD(Retenciones, "Retenciones", TXMLRetenciones)
    QV_XML_CHILD(Traslados, "Traslados", TXMLTraslados)

protected:
    void AfterConstruction() override;
};
using IXMLImpuestos = TXMLImpuestos;

// The "Impuestos" children of one "Pago".
class TXMLImpuestosList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Impuestos, TXMLImpuestos)
};
using IXMLImpuestosList = TXMLImpuestosList;

// ------------------------------------------------------------ paid document

class TXMLDoctoRelacionado : public TXMLNode {
public:
    QV_XML_ATTR(IdDocumento, "IdDocumento", Always)
    QV_XML_ATTR(Serie, "Serie", NonEmpty)
    QV_XML_ATTR(Folio, "Folio", Always)
    QV_XML_ATTR(MonedaDR, "MonedaDR", Always)
    QV_XML_ATTR(TipoCambioDR, "TipoCambioDR", NonEmpty)
    QV_XML_ATTR(MetodoDePagoDR, "MetodoDePagoDR", Always)
    QV_XML_INT_ATTR(NumParcialidad, "NumParcialidad", IntAlways)
    QV_XML_ATTR(ImpSaldoAnt, "ImpSaldoAnt", Always)
    QV_XML_ATTR(ImpPagado, "ImpPagado", Always)
    QV_XML_ATTR(ImpSaldoInsoluto, "ImpSaldoInsoluto", Always)
};
using IXMLDoctoRelacionado = TXMLDoctoRelacionado;

// The "DoctoRelacionado" children of one "Pago".
class TXMLDoctoRelacionadoList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(DoctoRelacionado, TXMLDoctoRelacionado)
};
using IXMLDoctoRelacionadoList = TXMLDoctoRelacionadoList;

// ------------------------------------------------------------ payment and root

class TXMLPago : public TXMLNode {
public:
    QV_XML_ATTR(FechaPago, "FechaPago", Always)
    QV_XML_ATTR(FormaDePagoP, "FormaDePagoP", Always)
    QV_XML_ATTR(MonedaP, "MonedaP", Always)
    QV_XML_ATTR(TipoCambioP, "TipoCambioP", NonEmpty)
    QV_XML_ATTR(Monto, "Monto", Always)
    QV_XML_ATTR(NumOperacion, "NumOperacion", NonEmpty)
    QV_XML_ATTR(RfcEmisorCtaOrd, "RfcEmisorCtaOrd", NonEmpty)
    QV_XML_ATTR(NomBancoOrdExt, "NomBancoOrdExt", NonEmpty)
    QV_XML_ATTR(CtaOrdenante, "CtaOrdenante", NonEmpty)
    QV_XML_ATTR(RfcEmisorCtaBen, "RfcEmisorCtaBen", NonEmpty)
    QV_XML_ATTR(CtaBeneficiario, "CtaBeneficiario", NonEmpty)
    QV_XML_ATTR(TipoCadPago, "TipoCadPago", NonEmpty)
    QV_XML_ATTR(CertPago, "CertPago", NonEmpty)
    QV_XML_ATTR(CadPago, "CadPago", NonEmpty)
    QV_XML_ATTR(SelloPago, "SelloPago", NonEmpty)
    // Both lists add to this element: their children stand in the order of
    // the calls, and an Insert index counts the children of both.
    TXMLDoctoRelacionadoList *Get_DoctoRelacionado() const { return doctos_; }
    TXMLImpuestosList *Get_Impuestos() const { return impuestos_; }

protected:
    void AfterConstruction() override;

private:
    TXMLDoctoRelacionadoList *doctos_ = nullptr;
    TXMLImpuestosList *impuestos_ = nullptr;
};
using IXMLPago = TXMLPago;

// The root: a collection whose items are its "Pago" children.
class TXMLPagos : public TXMLNodeCollection {
public:
    QV_XML_ATTR(Version, "Version", Always)
    QV_XML_ITEMS(Pago, TXMLPago)

protected:
    void AfterConstruction() override;
};
using IXMLPagos = TXMLPagos;

// Binds the document element "Pagos" of the payments 1.0 namespace; any other
// root (a payments 2.0 complement included) fails with "Interface not supported".
TXMLPagos *GetPagos(TXMLDocument &doc);

}  // namespace ComplementoPagos_Intf
