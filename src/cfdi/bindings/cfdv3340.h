#pragma once

// Binding of the comprobante, one for every version the system reads or
// writes: CFD 2.0/2.2 (namespace .../cfd/2), CFDI 3.0/3.2/3.3 (.../cfd/3) and
// CFDI 4.0 (.../cfd/4).  Attribute names that changed case between the schemas
// ("serie" up to 3.2, "Serie" from 3.3) have an accessor each and address two
// different attributes: the caller uses the spelling of the version at hand.

#include "platform/xml/XmlBinding.h"

namespace cfdv3340 {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

inline constexpr char kNamespaceCfd2[] = "http://www.sat.gob.mx/cfd/2";
inline constexpr char kNamespaceCfd3[] = "http://www.sat.gob.mx/cfd/3";
inline constexpr char kNamespaceCfd4[] = "http://www.sat.gob.mx/cfd/4";

// ------------------------------------------------------------ related CFDI

class TXMLCfdiRelacionado : public TXMLNode {
public:
    QV_XML_ATTR(UUID, "UUID", Always)
};
using IXMLCfdiRelacionado = TXMLCfdiRelacionado;

class TXMLCfdiRelacionados : public TXMLNodeCollection {
public:
    QV_XML_ATTR(TipoRelacion, "TipoRelacion", Always)
    QV_XML_ITEMS(CfdiRelacionado, TXMLCfdiRelacionado)

protected:
    void AfterConstruction() override;
};
using IXMLCfdiRelacionados = TXMLCfdiRelacionados;

// Every "CfdiRelacionados" child of the comprobante (4.0 allows several).
class TXMLCfdiRelacionadosList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(CfdiRelacionados, TXMLCfdiRelacionados)
};
using IXMLCfdiRelacionadosList = TXMLCfdiRelacionadosList;

// ------------------------------------------------------------ global information (4.0)

class TXMLInformacionGlobal : public TXMLNode {
public:
    QV_XML_ATTR(Periodicidad, "Periodicidad", NonEmpty)
    QV_XML_ATTR(Meses, "Meses", NonEmpty)
    // "Año": read only when present (0 otherwise); written always, 0 included.
    int Get_Ano() const;
    void Set_Ano(int value) { SetAttrIntAlways(QStringLiteral("Año"), value); }
    // "Anio" is an attribute of its own holding the same year as text; no part
    // of the 4.0 schema: the invoice window removes it before saving.
    QV_XML_ATTR(Anio, "Anio", Always)
};
using IXMLInformacionGlobal = TXMLInformacionGlobal;

// ------------------------------------------------------------ issuer and receiver

// Fiscal address of the issuer (2.x-3.2), "referencia" in lower case.
class TXMLT_UbicacionFiscal : public TXMLNode {
public:
    QV_XML_ATTR(calle, "calle", NonEmpty)
    QV_XML_ATTR(noExterior, "noExterior", NonEmpty)
    QV_XML_ATTR(noInterior, "noInterior", NonEmpty)
    QV_XML_ATTR(colonia, "colonia", NonEmpty)
    QV_XML_ATTR(localidad, "localidad", NonEmpty)
    QV_XML_ATTR(referencia, "referencia", NonEmpty)
    QV_XML_ATTR(municipio, "municipio", NonEmpty)
    QV_XML_ATTR(estado, "estado", NonEmpty)
    QV_XML_ATTR(pais, "pais", NonEmpty)
    QV_XML_ATTR(codigoPostal, "codigoPostal", NonEmpty)
};
using IXMLT_UbicacionFiscal = TXMLT_UbicacionFiscal;

// "ExpedidoEn" and the receiver's "Domicilio" (2.x-3.2), "Referencia" capitalised.
class TXMLT_Ubicacion : public TXMLNode {
public:
    QV_XML_ATTR(calle, "calle", NonEmpty)
    QV_XML_ATTR(noExterior, "noExterior", NonEmpty)
    QV_XML_ATTR(noInterior, "noInterior", NonEmpty)
    QV_XML_ATTR(colonia, "colonia", NonEmpty)
    QV_XML_ATTR(localidad, "localidad", NonEmpty)
    QV_XML_ATTR(Referencia, "Referencia", NonEmpty)
    QV_XML_ATTR(municipio, "municipio", NonEmpty)
    QV_XML_ATTR(estado, "estado", NonEmpty)
    QV_XML_ATTR(pais, "pais", NonEmpty)
    QV_XML_ATTR(codigoPostal, "codigoPostal", NonEmpty)
};
using IXMLT_Ubicacion = TXMLT_Ubicacion;

// Tax-regime element of the issuer (2.2, 3.2).
class TXMLRegimenFiscal : public TXMLNode {
public:
    QV_XML_ATTR(Regimen, "Regimen", NonEmpty)
};
using IXMLRegimenFiscal = TXMLRegimenFiscal;

class TXMLRegimenFiscalList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(RegimenFiscal, TXMLRegimenFiscal)
};
using IXMLRegimenFiscalList = TXMLRegimenFiscalList;

class TXMLEmisor : public TXMLNode {
public:
    QV_XML_ATTR(rfc, "rfc", NonEmpty)
    QV_XML_ATTR(Rfc, "Rfc", NonEmpty)
    QV_XML_ATTR(nombre, "nombre", NonEmpty)
    QV_XML_ATTR(Nombre, "Nombre", NonEmpty)
    // The attribute "RegimenFiscal" (3.3, 4.0) through two pairs of accessors:
    // this one writes always (3.3 builders), RegimenFiscal40 only a non-empty text.
    QV_XML_ATTR(RegimenFiscal, "RegimenFiscal", Always)
    QV_XML_CHILD(DomicilioFiscal, "DomicilioFiscal", TXMLT_UbicacionFiscal)
    QV_XML_CHILD(ExpedidoEn, "ExpedidoEn", TXMLT_Ubicacion)
    // The child elements "RegimenFiscal" (2.2, 3.2), unrelated to the attribute.
    TXMLRegimenFiscalList *Get_RegimenFiscalList() const { return regimenes_; }
    QV_XML_ATTR(RegimenFiscal40, "RegimenFiscal", NonEmpty)
    QV_XML_ATTR(FacAtrAdquirente, "FacAtrAdquirente", NonEmpty)

protected:
    void AfterConstruction() override;

private:
    TXMLRegimenFiscalList *regimenes_ = nullptr;
};
using IXMLEmisor = TXMLEmisor;

class TXMLReceptor : public TXMLNode {
public:
    QV_XML_ATTR(rfc, "rfc", NonEmpty)
    QV_XML_ATTR(Rfc, "Rfc", NonEmpty)
    QV_XML_ATTR(nombre, "nombre", NonEmpty)
    QV_XML_ATTR(Nombre, "Nombre", NonEmpty)
    QV_XML_ATTR(DomicilioFiscalReceptor, "DomicilioFiscalReceptor", NonEmpty)
    QV_XML_ATTR(ResidenciaFiscal, "ResidenciaFiscal", NonEmpty)
    QV_XML_ATTR(NumRegIdTrib, "NumRegIdTrib", NonEmpty)
    QV_XML_ATTR(RegimenFiscalReceptor, "RegimenFiscalReceptor", NonEmpty)
    QV_XML_ATTR(UsoCFDI, "UsoCFDI", NonEmpty)
    QV_XML_CHILD(Domicilio, "Domicilio", TXMLT_Ubicacion)

protected:
    void AfterConstruction() override;
};
using IXMLReceptor = TXMLReceptor;

// ------------------------------------------------------------ concepts: taxes of a concept

class TXMLTrasladoC : public TXMLNode {
public:
    QV_XML_ATTR(Base, "Base", NonEmpty)
    QV_XML_ATTR(Impuesto, "Impuesto", NonEmpty)
    QV_XML_ATTR(TipoFactor, "TipoFactor", NonEmpty)
    QV_XML_ATTR(TasaOCuota, "TasaOCuota", NonEmpty)
    QV_XML_ATTR(Importe, "Importe", NonEmpty)
};
using IXMLTrasladoC = TXMLTrasladoC;

class TXMLRetencionC : public TXMLNode {
public:
    QV_XML_ATTR(Base, "Base", NonEmpty)
    QV_XML_ATTR(Impuesto, "Impuesto", NonEmpty)
    QV_XML_ATTR(TipoFactor, "TipoFactor", NonEmpty)
    QV_XML_ATTR(TasaOCuota, "TasaOCuota", NonEmpty)
    QV_XML_ATTR(Importe, "Importe", NonEmpty)
};
using IXMLRetencionC = TXMLRetencionC;

class TXMLTrasladosC : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Traslado, TXMLTrasladoC)

protected:
    void AfterConstruction() override;
};
using IXMLTrasladosC = TXMLTrasladosC;

class TXMLRetencionesC : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Retencion, TXMLRetencionC)

protected:
    void AfterConstruction() override;
};
using IXMLRetencionesC = TXMLRetencionesC;

// "Impuestos" under a "Concepto": transfers first, then withholdings.
class TXMLImpuestosC : public TXMLNode {
public:
    QV_XML_CHILD(Traslados, "Traslados", TXMLTrasladosC)
    QV_XML_CHILD(Retenciones, "Retenciones", TXMLRetencionesC)

protected:
    void AfterConstruction() override;
};
using IXMLImpuestosC = TXMLImpuestosC;

// ------------------------------------------------------------ concepts: the rest of a concept

class TXMLACuentaTerceros : public TXMLNode {
public:
    QV_XML_ATTR(RfcACuentaTerceros, "RfcACuentaTerceros", NonEmpty)
    QV_XML_ATTR(NombreACuentaTerceros, "NombreACuentaTerceros", NonEmpty)
    QV_XML_ATTR(RegimenFiscalACuentaTerceros, "RegimenFiscalACuentaTerceros", NonEmpty)
    QV_XML_ATTR(DomicilioFiscalACuentaTerceros, "DomicilioFiscalACuentaTerceros", NonEmpty)
};
using IXMLACuentaTerceros = TXMLACuentaTerceros;

class TXMLT_InformacionAduanera : public TXMLNode {
public:
    QV_XML_ATTR(numero, "numero", NonEmpty)
    QV_XML_ATTR(fecha, "fecha", NonEmpty)
    QV_XML_ATTR(aduana, "aduana", NonEmpty)
    QV_XML_ATTR(NumeroPedimento, "NumeroPedimento", Always)
};
using IXMLT_InformacionAduanera = TXMLT_InformacionAduanera;

class TXMLT_InformacionAduaneraList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(InformacionAduanera, TXMLT_InformacionAduanera)
};
using IXMLT_InformacionAduaneraList = TXMLT_InformacionAduaneraList;

// Property-tax account.  The class of "CuentaPredial" children derives from
// the 4.0 one, so that every such child is an item of the concept's
// CuentaPredial list (item class TXMLCuentaPredial40) and is also handed out
// as TXMLCuentaPredial by the concept's single accessor.
class TXMLCuentaPredial40 : public TXMLNode {
public:
    QV_XML_ATTR(Numero, "Numero", NonEmpty)
};
using IXMLCuentaPredial40 = TXMLCuentaPredial40;

class TXMLCuentaPredial : public TXMLCuentaPredial40 {};
using IXMLCuentaPredial = TXMLCuentaPredial;

class TXMLCuentaPredialList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(CuentaPredial, TXMLCuentaPredial40)
};
using IXMLCuentaPredialList = TXMLCuentaPredialList;

// Holds concept complements; reached through the node's own operations.
class TXMLComplementoConcepto : public TXMLNode {};
using IXMLComplementoConcepto = TXMLComplementoConcepto;

// A part of a concept: attributes of its own, its customs entries as items.
class TXMLParte : public TXMLNodeCollection {
public:
    QV_XML_ATTR(Cantidad, "Cantidad", NonEmpty)
    QV_XML_ATTR(Unidad, "Unidad", NonEmpty)
    QV_XML_ATTR(ClaveProdServ, "ClaveProdServ", NonEmpty)
    QV_XML_ATTR(NoIdentificacion, "NoIdentificacion", NonEmpty)
    QV_XML_ATTR(Descripcion, "Descripcion", NonEmpty)
    QV_XML_ATTR(ValorUnitario, "ValorUnitario", NonEmpty)
    QV_XML_ATTR(Importe, "Importe", NonEmpty)
    QV_XML_ITEMS(InformacionAduanera, TXMLT_InformacionAduanera)

protected:
    void AfterConstruction() override;
};
using IXMLParte = TXMLParte;

class TXMLParteList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Parte, TXMLParte)
};
using IXMLParteList = TXMLParteList;

class TXMLConcepto : public TXMLNode {
public:
    QV_XML_ATTR(cantidad, "cantidad", NonEmpty)
    QV_XML_ATTR(Cantidad, "Cantidad", NonEmpty)
    QV_XML_ATTR(unidad, "unidad", NonEmpty)
    QV_XML_ATTR(Unidad, "Unidad", NonEmpty)
    QV_XML_ATTR(ClaveUnidad, "ClaveUnidad", NonEmpty)
    QV_XML_ATTR(ClaveProdServ, "ClaveProdServ", NonEmpty)
    QV_XML_ATTR(noIdentificacion, "noIdentificacion", NonEmpty)
    QV_XML_ATTR(NoIdentificacion, "NoIdentificacion", NonEmpty)
    QV_XML_ATTR(descripcion, "descripcion", NonEmpty)
    QV_XML_ATTR(Descripcion, "Descripcion", NonEmpty)
    QV_XML_ATTR(valorUnitario, "valorUnitario", NonEmpty)
    QV_XML_ATTR(ValorUnitario, "ValorUnitario", NonEmpty)
    QV_XML_ATTR(importe, "importe", NonEmpty)
    QV_XML_ATTR(Importe, "Importe", NonEmpty)
    QV_XML_ATTR(Descuento, "Descuento", NonEmpty)
    QV_XML_ATTR(ObjetoImp, "ObjetoImp", NonEmpty)
    QV_XML_CHILD(Impuestos, "Impuestos", TXMLImpuestosC)
    QV_XML_CHILD(ACuentaTerceros, "ACuentaTerceros", TXMLACuentaTerceros)
    TXMLT_InformacionAduaneraList *Get_InformacionAduanera() const { return aduanas_; }
    QV_XML_CHILD(CuentaPredial, "CuentaPredial", TXMLCuentaPredial)
    TXMLCuentaPredialList *Get_CuentaPredialList() const { return cuentas_; }
    QV_XML_CHILD(ComplementoConcepto, "ComplementoConcepto", TXMLComplementoConcepto)
    TXMLParteList *Get_Parte() const { return partes_; }

protected:
    void AfterConstruction() override;

private:
    TXMLT_InformacionAduaneraList *aduanas_ = nullptr;
    TXMLCuentaPredialList *cuentas_ = nullptr;
    TXMLParteList *partes_ = nullptr;
};
using IXMLConcepto = TXMLConcepto;

class TXMLConceptos : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Concepto, TXMLConcepto)

protected:
    void AfterConstruction() override;
};
using IXMLConceptos = TXMLConceptos;

// ------------------------------------------------------------ document taxes

class TXMLRetencion : public TXMLNode {
public:
    QV_XML_ATTR(impuesto, "impuesto", NonEmpty)
    QV_XML_ATTR(Impuesto, "Impuesto", NonEmpty)
    QV_XML_ATTR(importe, "importe", NonEmpty)
    QV_XML_ATTR(Importe, "Importe", NonEmpty)
};
using IXMLRetencion = TXMLRetencion;

class TXMLTraslado : public TXMLNode {
public:
    QV_XML_ATTR(impuesto, "impuesto", NonEmpty)
    QV_XML_ATTR(Base, "Base", NonEmpty)
    QV_XML_ATTR(Impuesto, "Impuesto", NonEmpty)
    // Unlike a concept's transfer, these two write even an empty text.
    QV_XML_ATTR(TipoFactor, "TipoFactor", Always)
    QV_XML_ATTR(TasaOCuota, "TasaOCuota", Always)
    QV_XML_ATTR(tasa, "tasa", NonEmpty)
    QV_XML_ATTR(importe, "importe", NonEmpty)
    QV_XML_ATTR(Importe, "Importe", NonEmpty)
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

// "Impuestos" directly under the comprobante: withholdings first, then transfers.
class TXMLImpuestos : public TXMLNode {
public:
    QV_XML_ATTR(totalImpuestosRetenidos, "totalImpuestosRetenidos", NonEmpty)
    QV_XML_ATTR(TotalImpuestosRetenidos, "TotalImpuestosRetenidos", NonEmpty)
    QV_XML_ATTR(totalImpuestosTrasladados, "totalImpuestosTrasladados", NonEmpty)
    QV_XML_ATTR(TotalImpuestosTrasladados, "TotalImpuestosTrasladados", NonEmpty)
    QV_XML_CHILD(Retenciones, "Retenciones", TXMLRetenciones)
    QV_XML_CHILD(Traslados, "Traslados", TXMLTraslados)

protected:
    void AfterConstruction() override;
};
using IXMLImpuestos = TXMLImpuestos;

// Containers of complements and addenda: their children (each the root of a
// complement in its own namespace) are plain nodes; the holders bind them.
class TXMLComplemento : public TXMLNode {};
using IXMLComplemento = TXMLComplemento;

class TXMLAddenda : public TXMLNode {};
using IXMLAddenda = TXMLAddenda;

// ------------------------------------------------------------ the root

class TXMLComprobante : public TXMLNode {
public:
    QV_XML_ATTR(version, "version", NonEmpty)
    QV_XML_ATTR(Version, "Version", NonEmpty)
    QV_XML_ATTR(serie, "serie", NonEmpty)
    QV_XML_ATTR(Serie, "Serie", NonEmpty)
    QV_XML_ATTR(folio, "folio", NonEmpty)
    QV_XML_ATTR(Folio, "Folio", NonEmpty)
    QV_XML_ATTR(fecha, "fecha", NonEmpty)
    QV_XML_ATTR(Fecha, "Fecha", NonEmpty)
    QV_XML_ATTR(sello, "sello", NonEmpty)
    QV_XML_ATTR(Sello, "Sello", NonEmpty)
    QV_XML_INT_ATTR(NoAprobacion, "NoAprobacion", IntNonZero)
    QV_XML_INT_ATTR(AnoAprobacion, "AnoAprobacion", IntNonZero)
    QV_XML_ATTR(formaDePago, "formaDePago", NonEmpty)
    QV_XML_ATTR(FormaPago, "FormaPago", NonEmpty)
    QV_XML_ATTR(noCertificado, "noCertificado", NonEmpty)
    QV_XML_ATTR(NoCertificado, "NoCertificado", NonEmpty)
    QV_XML_ATTR(certificado, "certificado", NonEmpty)
    QV_XML_ATTR(Certificado, "Certificado", NonEmpty)
    QV_XML_ATTR(CondicionesDePago, "CondicionesDePago", NonEmpty)
    QV_XML_ATTR(condicionesDePago, "condicionesDePago", NonEmpty)
    QV_XML_ATTR(subTotal, "subTotal", NonEmpty)
    QV_XML_ATTR(SubTotal, "SubTotal", NonEmpty)
    QV_XML_ATTR(descuento, "descuento", NonEmpty)
    QV_XML_ATTR(Descuento, "Descuento", NonEmpty)
    QV_XML_ATTR(motivoDescuento, "motivoDescuento", NonEmpty)
    QV_XML_ATTR(TipoCambio, "TipoCambio", NonEmpty)
    QV_XML_ATTR(Moneda, "Moneda", NonEmpty)
    QV_XML_ATTR(total, "total", NonEmpty)
    QV_XML_ATTR(Total, "Total", NonEmpty)
    QV_XML_ATTR(tipoDeComprobante, "tipoDeComprobante", NonEmpty)
    QV_XML_ATTR(TipoDeComprobante, "TipoDeComprobante", NonEmpty)
    QV_XML_ATTR(Exportacion, "Exportacion", NonEmpty)
    QV_XML_ATTR(metodoDePago, "metodoDePago", NonEmpty)
    QV_XML_ATTR(MetodoPago, "MetodoPago", NonEmpty)
    QV_XML_ATTR(LugarExpedicion, "LugarExpedicion", NonEmpty)
    QV_XML_ATTR(Confirmacion, "Confirmacion", NonEmpty)
    QV_XML_CHILD(InformacionGlobal, "InformacionGlobal", TXMLInformacionGlobal)
    // Every "CfdiRelacionados" child; Get_CfdiRelacionados gives the first one.
    TXMLCfdiRelacionadosList *Get_CfdiRelacionadosList() const { return relacionados_; }
    QV_XML_CHILD(CfdiRelacionados, "CfdiRelacionados", TXMLCfdiRelacionados)
    QV_XML_ATTR(NumCtaPago, "NumCtaPago", NonEmpty)
    QV_XML_ATTR(FolioFiscalOrig, "FolioFiscalOrig", NonEmpty)
    QV_XML_ATTR(SerieFolioFiscalOrig, "SerieFolioFiscalOrig", NonEmpty)
    QV_XML_ATTR(FechaFolioFiscalOrig, "FechaFolioFiscalOrig", NonEmpty)
    QV_XML_ATTR(MontoFolioFiscalOrig, "MontoFolioFiscalOrig", NonEmpty)
    QV_XML_CHILD(Emisor, "Emisor", TXMLEmisor)
    QV_XML_CHILD(Receptor, "Receptor", TXMLReceptor)
    QV_XML_CHILD(Conceptos, "Conceptos", TXMLConceptos)
    QV_XML_CHILD(Impuestos, "Impuestos", TXMLImpuestos)
    QV_XML_CHILD(Complemento, "Complemento", TXMLComplemento)
    QV_XML_CHILD(Addenda, "Addenda", TXMLAddenda)

protected:
    void AfterConstruction() override;

private:
    TXMLCfdiRelacionadosList *relacionados_ = nullptr;
};
using IXMLComprobante = TXMLComprobante;

// ------------------------------------------------------------ document functions

// Bind the root "Comprobante" of the document in the namespace of CFD 2.x,
// CFDI 3.x or CFDI 4.0.  Another root fails with qv::xml::XmlInterfaceError
// ("Interface not supported"); an empty document gets an unprefixed root.
TXMLComprobante *GetComprobante2(TXMLDocument &doc);
TXMLComprobante *GetComprobante3(TXMLDocument &doc);
TXMLComprobante *GetComprobante4(TXMLDocument &doc);

}  // namespace cfdv3340
