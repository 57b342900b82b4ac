/*
 * Gives typed access to the payments XML tree, with one class per element and its attributes and
 * children exposed through macros. GetPagos yields the root, Get_Pago its payments and
 * Get_DoctoRelacionado the documents each one pays; tax branches hang below both the document
 * (names ending in DR) and the payment (names ending in P). Repeated elements come in two shapes:
 * a wrapper such as RetencionesDR is node and collection at once, while children without a wrapper
 * get a list that their parent creates in AfterConstruction.
 */
#pragma once

// Binding of the payments complement 2.0 ("pago20:Pagos"), carried by the
// payment receipts of CFDI 4.0: the receipt's totals and one "Pago" per
// payment received, each with the documents it pays and its taxes.  Amounts,
// rates, dates and keys are text formatted by the caller; "NumParcialidad" is
// the only integer.  The holder ComplementoPagos_Obj2 starts, loads and
// appends the complement.

#include "platform/xml/XmlBinding.h"

namespace ComplementoPagos_Intf2 {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

// Has to equal the URI in the template of ComplementoPagos_Obj2 character for character: GetPagos
// matches the root against it, so a complement started from a differing template would not bind.
inline constexpr char kNamespacePagos20[] = "http://www.sat.gob.mx/Pagos20";

// ------------------------------------------------------------ taxes of a paid document

class TXMLRetencionDR : public TXMLNode {
public:
    QV_XML_ATTR(BaseDR, "BaseDR", Always)
    QV_XML_ATTR(ImpuestoDR, "ImpuestoDR", Always)
    QV_XML_ATTR(TipoFactorDR, "TipoFactorDR", Always)
    QV_XML_ATTR(TasaOCuotaDR, "TasaOCuotaDR", Always)
    QV_XML_ATTR(ImporteDR, "ImporteDR", Always)
};
using IXMLRetencionDR = TXMLRetencionDR;

// Has the same attributes as TXMLRetencionDR but stays a separate class, because each is the item
// type of its own collection under its own tag.
class TXMLTrasladoDR : public TXMLNode {
public:
    QV_XML_ATTR(BaseDR, "BaseDR", Always)
    QV_XML_ATTR(ImpuestoDR, "ImpuestoDR", Always)
    QV_XML_ATTR(TipoFactorDR, "TipoFactorDR", Always)
    QV_XML_ATTR(TasaOCuotaDR, "TasaOCuotaDR", Always)
    QV_XML_ATTR(ImporteDR, "ImporteDR", Always)
};
using IXMLTrasladoDR = TXMLTrasladoDR;

// Stands for the wrapper element and is also the collection of its items, so it sets its own item
// tag and class in AfterConstruction.
class TXMLRetencionesDR : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(RetencionDR, TXMLRetencionDR)

protected:
    void AfterConstruction() override;
};
using IXMLRetencionesDR = TXMLRetencionesDR;

class TXMLTrasladosDR : public TXMLNodeCollection {
public:
    // The item class named here has to be the one passed to SetItemInterface in AfterConstruction.
    QV_XML_ITEMS(TrasladoDR, TXMLTrasladoDR)

protected:
    void AfterConstruction() override;
};
using IXMLTrasladosDR = TXMLTrasladosDR;

class TXMLImpuestosDR : public TXMLNode {
public:
    // Children stand in the order they are first reached, so a builder that needs withheld taxes
    // before transferred ones has to touch RetencionesDR first.
    QV_XML_CHILD(RetencionesDR, "RetencionesDR", TXMLRetencionesDR)
    QV_XML_CHILD(TrasladosDR, "TrasladosDR", TXMLTrasladosDR)

protected:
    void AfterConstruction() override;
};
using IXMLImpuestosDR = TXMLImpuestosDR;

// ------------------------------------------------------------ paid document

class TXMLDoctoRelacionado : public TXMLNode {
public:
    // Serie and EquivalenciaDR are left out when empty; the other attributes are written always.
    // The balances are plain text that nothing here computes or checks, so the caller has to keep
    // them consistent: with ImpSaldoAnt 1000.00 and ImpPagado 400.00, ImpSaldoInsoluto is 600.00.
    QV_XML_ATTR(IdDocumento, "IdDocumento", Always)
    QV_XML_ATTR(Serie, "Serie", NonEmpty)
    QV_XML_ATTR(Folio, "Folio", Always)
    QV_XML_ATTR(MonedaDR, "MonedaDR", Always)
    QV_XML_ATTR(EquivalenciaDR, "EquivalenciaDR", NonEmpty)
    QV_XML_INT_ATTR(NumParcialidad, "NumParcialidad", IntAlways)
    QV_XML_ATTR(ImpSaldoAnt, "ImpSaldoAnt", Always)
    QV_XML_ATTR(ImpPagado, "ImpPagado", Always)
    QV_XML_ATTR(ImpSaldoInsoluto, "ImpSaldoInsoluto", Always)
    QV_XML_ATTR(ObjetoImpDR, "ObjetoImpDR", Always)
    QV_XML_CHILD(ImpuestosDR, "ImpuestosDR", TXMLImpuestosDR)

protected:
    void AfterConstruction() override;
};
using IXMLDoctoRelacionado = TXMLDoctoRelacionado;

// The "DoctoRelacionado" children of one "Pago".
class TXMLDoctoRelacionadoList : public TXMLNodeCollection {
public:
    // This list has no AfterConstruction of its own; TXMLPago supplies the tag and item class when
    // it calls CreateCollection.
    QV_XML_ITEMS(DoctoRelacionado, TXMLDoctoRelacionado)
};
using IXMLDoctoRelacionadoList = TXMLDoctoRelacionadoList;

// ------------------------------------------------------------ taxes of a payment

class TXMLRetencionP : public TXMLNode {
public:
    // A tax withheld at payment level has only the tax and its amount, without the base, factor
    // and rate of TXMLRetencionDR, so code for one does not fit the other.
    QV_XML_ATTR(ImpuestoP, "ImpuestoP", Always)
    QV_XML_ATTR(ImporteP, "ImporteP", Always)
};
using IXMLRetencionP = TXMLRetencionP;

// Unlike the withheld tax of a payment, the transferred one keeps base, factor and rate, matching
// TXMLTrasladoDR apart from the attribute names.
class TXMLTrasladoP : public TXMLNode {
public:
    QV_XML_ATTR(BaseP, "BaseP", Always)
    QV_XML_ATTR(ImpuestoP, "ImpuestoP", Always)
    QV_XML_ATTR(TipoFactorP, "TipoFactorP", Always)
    QV_XML_ATTR(TasaOCuotaP, "TasaOCuotaP", Always)
    QV_XML_ATTR(ImporteP, "ImporteP", Always)
};
using IXMLTrasladoP = TXMLTrasladoP;

class TXMLRetencionesP : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(RetencionP, TXMLRetencionP)

protected:
    void AfterConstruction() override;
};
using IXMLRetencionesP = TXMLRetencionesP;

class TXMLTrasladosP : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(TrasladoP, TXMLTrasladoP)

protected:
    void AfterConstruction() override;
};
using IXMLTrasladosP = TXMLTrasladosP;

class TXMLImpuestosP : public TXMLNode {
public:
    // As with the document's taxes, the first access decides the order of the two wrappers.
    QV_XML_CHILD(RetencionesP, "RetencionesP", TXMLRetencionesP)
    QV_XML_CHILD(TrasladosP, "TrasladosP", TXMLTrasladosP)

protected:
    void AfterConstruction() override;
};
using IXMLImpuestosP = TXMLImpuestosP;

// ------------------------------------------------------------ payment

class TXMLPago : public TXMLNode {
public:
    // Date, payment form, currency and amount are written always. The exchange rate, operation
    // number, bank details and the certificate, chain and seal fields are left out when empty, so
    // a caller omits them by leaving them blank.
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
    TXMLDoctoRelacionadoList *Get_DoctoRelacionado() const { return doctos_; }
    // Reach this child after adding the paid documents if it is to follow them in the XML, because
    // elements stand in the order they are made.
    QV_XML_CHILD(ImpuestosP, "ImpuestosP", TXMLImpuestosP)

protected:
    void AfterConstruction() override;

private:
    // Null until AfterConstruction has run, and so is the result of Get_DoctoRelacionado; this
    // class never deletes the list itself.
    TXMLDoctoRelacionadoList *doctos_ = nullptr;
};
using IXMLPago = TXMLPago;

// The "Pago" children of the root.
class TXMLPagoList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Pago, TXMLPago)
};
using IXMLPagoList = TXMLPagoList;

// ------------------------------------------------------------ totals and root

// Totals of the receipt; every attribute is written always.
class TXMLTotales : public TXMLNode {
public:
    // Transferred VAT is split by rate into pairs of base and tax: a base of 1000.00 at 16 percent
    // goes with a tax of 160.00. The exempt group has a base only, since no tax arises from it.
    QV_XML_ATTR(TotalRetencionesIVA, "TotalRetencionesIVA", Always)
    QV_XML_ATTR(TotalRetencionesISR, "TotalRetencionesISR", Always)
    QV_XML_ATTR(TotalRetencionesIEPS, "TotalRetencionesIEPS", Always)
    QV_XML_ATTR(TotalTrasladosBaseIVA16, "TotalTrasladosBaseIVA16", Always)
    QV_XML_ATTR(TotalTrasladosImpuestoIVA16, "TotalTrasladosImpuestoIVA16", Always)
    QV_XML_ATTR(TotalTrasladosBaseIVA8, "TotalTrasladosBaseIVA8", Always)
    QV_XML_ATTR(TotalTrasladosImpuestoIVA8, "TotalTrasladosImpuestoIVA8", Always)
    QV_XML_ATTR(TotalTrasladosBaseIVA0, "TotalTrasladosBaseIVA0", Always)
    QV_XML_ATTR(TotalTrasladosImpuestoIVA0, "TotalTrasladosImpuestoIVA0", Always)
    QV_XML_ATTR(TotalTrasladosBaseIVAExento, "TotalTrasladosBaseIVAExento", Always)
    QV_XML_ATTR(MontoTotalPagos, "MontoTotalPagos", Always)
};
using IXMLTotales = TXMLTotales;

// Root of the complement. Totales is a single child, while payments repeat and go through the
// list. Reach Totales before adding the first payment if it is to stand ahead of them.
class TXMLPagos : public TXMLNode {
public:
    QV_XML_ATTR(Version, "Version", Always)
    QV_XML_CHILD(Totales, "Totales", TXMLTotales)
    TXMLPagoList *Get_Pago() const { return pagos_; }

protected:
    void AfterConstruction() override;

private:
    // Filled by AfterConstruction with a list over the root's own Pago children; null before that.
    TXMLPagoList *pagos_ = nullptr;
};
using IXMLPagos = TXMLPagos;

// Binds the document element "Pagos" of the payments 2.0 namespace; any other
// root (a payments 1.0 complement included) fails with "Interface not supported".
TXMLPagos *GetPagos(TXMLDocument &doc);

}  // namespace ComplementoPagos_Intf2
