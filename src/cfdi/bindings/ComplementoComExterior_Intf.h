#pragma once

// Binding of the foreign-trade complement 1.1 ("cce11:ComercioExterior") of
// export invoices: the operation's data, the issuer and the foreign receiver
// with their addresses, the owners of the goods, the addressees and the goods
// lines.  "CertificadoOrigen" and "Subdivision" are integers; every other
// value is text formatted by the caller.  The holder ComplementoComExt_Obj
// starts, loads and appends the complement.
//
// "Emisor" and "Receptor" repeat class names of the comprobante binding for
// other elements; the namespace keeps them apart.  The three "Domicilio"
// elements carry the same attributes but have a class each, one per parent.

#include "platform/xml/XmlBinding.h"

namespace ComplementoComExterior_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

inline constexpr char kNamespaceComercioExterior11[] = "http://www.sat.gob.mx/ComercioExterior11";

// The ten attributes of an address, every one written always.
#define QV_CCE_DOMICILIO                                  \
    QV_XML_ATTR(Calle, "Calle", Always)                   \
    QV_XML_ATTR(NumeroExterior, "NumeroExterior", Always) \
    QV_XML_ATTR(NumeroInterior, "NumeroInterior", Always) \
    QV_XML_ATTR(Colonia, "Colonia", Always)               \
    QV_XML_ATTR(Localidad, "Localidad", Always)           \
    QV_XML_ATTR(Referencia, "Referencia", Always)         \
    QV_XML_ATTR(Municipio, "Municipio", Always)           \
    QV_XML_ATTR(Estado, "Estado", Always)                 \
    QV_XML_ATTR(Pais, "Pais", Always)                     \
    QV_XML_ATTR(CodigoPostal, "CodigoPostal", Always)

// Address of the issuer.
class TXMLDomicilio : public TXMLNode {
public:
    QV_CCE_DOMICILIO
};
using IXMLDomicilio = TXMLDomicilio;

// Address of the receiver.
class TXMLDomicilioR : public TXMLNode {
public:
    QV_CCE_DOMICILIO
};
using IXMLDomicilioR = TXMLDomicilioR;

// Address of an addressee.
class TXMLDomicilioD : public TXMLNode {
public:
    QV_CCE_DOMICILIO
};
using IXMLDomicilioD = TXMLDomicilioD;

#undef QV_CCE_DOMICILIO

class TXMLEmisor : public TXMLNode {
public:
    QV_XML_ATTR(Curp, "Curp", Always)
    QV_XML_CHILD(Domicilio, "Domicilio", TXMLDomicilio)

protected:
    void AfterConstruction() override;
};
using IXMLEmisor = TXMLEmisor;

// Owner of the goods.
class TXMLPropietario : public TXMLNode {
public:
    QV_XML_ATTR(NumRegIdTrib, "NumRegIdTrib", Always)
    QV_XML_ATTR(ResidenciaFiscal, "ResidenciaFiscal", Always)
};
using IXMLPropietario = TXMLPropietario;

class TXMLPropietarioList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Propietario, TXMLPropietario)
};
using IXMLPropietarioList = TXMLPropietarioList;

// Foreign receiver.
class TXMLReceptor : public TXMLNode {
public:
    QV_XML_ATTR(NumRegIdTrib, "NumRegIdTrib", Always)
    QV_XML_CHILD(Domicilio, "Domicilio", TXMLDomicilioR)

protected:
    void AfterConstruction() override;
};
using IXMLReceptor = TXMLReceptor;

// Addressee: a collection of its "Domicilio" children, with two attributes of its own.
class TXMLDestinatario : public TXMLNodeCollection {
public:
    QV_XML_ATTR(NumRegIdTrib, "NumRegIdTrib", Always)
    QV_XML_ATTR(Nombre, "Nombre", Always)
    QV_XML_ITEMS(Domicilio, TXMLDomicilioD)

protected:
    void AfterConstruction() override;
};
using IXMLDestinatario = TXMLDestinatario;

class TXMLDestinatarioList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Destinatario, TXMLDestinatario)
};
using IXMLDestinatarioList = TXMLDestinatarioList;

// Specific description of a goods line.
class TXMLDescripcionesEspecificas : public TXMLNode {
public:
    QV_XML_ATTR(Marca, "Marca", Always)
    QV_XML_ATTR(Modelo, "Modelo", Always)
    QV_XML_ATTR(SubModelo, "SubModelo", Always)
    QV_XML_ATTR(NumeroSerie, "NumeroSerie", Always)
};
using IXMLDescripcionesEspecificas = TXMLDescripcionesEspecificas;

// Goods line: a collection of its specific descriptions.
class TXMLMercancia : public TXMLNodeCollection {
public:
    QV_XML_ATTR(NoIdentificacion, "NoIdentificacion", Always)
    QV_XML_ATTR(FraccionArancelaria, "FraccionArancelaria", Always)
    QV_XML_ATTR(CantidadAduana, "CantidadAduana", Always)
    QV_XML_ATTR(UnidadAduana, "UnidadAduana", Always)
    QV_XML_ATTR(ValorUnitarioAduana, "ValorUnitarioAduana", Always)
    QV_XML_ATTR(ValorDolares, "ValorDolares", Always)
    QV_XML_ITEMS(DescripcionesEspecificas, TXMLDescripcionesEspecificas)

protected:
    void AfterConstruction() override;
};
using IXMLMercancia = TXMLMercancia;

class TXMLMercancias : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Mercancia, TXMLMercancia)

protected:
    void AfterConstruction() override;
};
using IXMLMercancias = TXMLMercancias;

// The root.  Only here do the write behaviours mix: the optional data of the
// operation is written only when non-empty; "Version", "TipoOperacion" and
// the two integers always ("0" included).
class TXMLComercioExterior : public TXMLNode {
public:
    QV_XML_ATTR(Version, "Version", Always)
    QV_XML_ATTR(MotivoTraslado, "MotivoTraslado", NonEmpty)
    QV_XML_ATTR(TipoOperacion, "TipoOperacion", Always)
    QV_XML_ATTR(ClaveDePedimento, "ClaveDePedimento", NonEmpty)
    QV_XML_INT_ATTR(CertificadoOrigen, "CertificadoOrigen", IntAlways)
    QV_XML_ATTR(NumCertificadoOrigen, "NumCertificadoOrigen", NonEmpty)
    QV_XML_ATTR(NumeroExportadorConfiable, "NumeroExportadorConfiable", NonEmpty)
    QV_XML_ATTR(Incoterm, "Incoterm", NonEmpty)
    QV_XML_INT_ATTR(Subdivision, "Subdivision", IntAlways)
    QV_XML_ATTR(Observaciones, "Observaciones", NonEmpty)
    QV_XML_ATTR(TipoCambioUSD, "TipoCambioUSD", NonEmpty)
    QV_XML_ATTR(TotalUSD, "TotalUSD", NonEmpty)
    QV_XML_CHILD(Emisor, "Emisor", TXMLEmisor)
    TXMLPropietarioList *Get_Propietario() const { return propietarios_; }
    QV_XML_CHILD(Receptor, "Receptor", TXMLReceptor)
    TXMLDestinatarioList *Get_Destinatario() const { return destinatarios_; }
    QV_XML_CHILD(Mercancias, "Mercancias", TXMLMercancias)

protected:
    void AfterConstruction() override;

private:
    TXMLPropietarioList *propietarios_ = nullptr;
    TXMLDestinatarioList *destinatarios_ = nullptr;
};
using IXMLComercioExterior = TXMLComercioExterior;

// Binds the document element "ComercioExterior" of the 1.1 namespace; any
// other root fails with "Interface not supported".
TXMLComercioExterior *GetComercioExterior(TXMLDocument &doc);

}  // namespace ComplementoComExterior_Intf
