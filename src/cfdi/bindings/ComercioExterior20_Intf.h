#pragma once

// Binding of the foreign-trade complement 2.0 ("cce20:ComercioExterior"), the
// version CFDI 4.0 takes.  Its elements below the root carry the attributes
// of 1.1, so the node classes of the 1.1 binding serve it; the root differs:
// "TipoOperacion" and "Subdivision" are gone, and "ClaveDePedimento",
// "CertificadoOrigen", "TipoCambioUSD" and "TotalUSD" are always written.
// The holder ComercioExterior20_Obj starts, loads and appends the complement.

#include "cfdi/bindings/ComplementoComExterior_Intf.h"

namespace ComercioExterior20_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

using ComplementoComExterior_Intf::TXMLDescripcionesEspecificas;
using ComplementoComExterior_Intf::TXMLDestinatario;
using ComplementoComExterior_Intf::TXMLDestinatarioList;
using ComplementoComExterior_Intf::TXMLDomicilio;
using ComplementoComExterior_Intf::TXMLDomicilioD;
using ComplementoComExterior_Intf::TXMLDomicilioR;
using ComplementoComExterior_Intf::TXMLEmisor;
using ComplementoComExterior_Intf::TXMLMercancia;
using ComplementoComExterior_Intf::TXMLMercancias;
using ComplementoComExterior_Intf::TXMLPropietario;
using ComplementoComExterior_Intf::TXMLPropietarioList;
using ComplementoComExterior_Intf::TXMLReceptor;

inline constexpr char kNamespaceComercioExterior20[] = "http://www.sat.gob.mx/ComercioExterior20";

class TXMLComercioExterior : public TXMLNode {
public:
    QV_XML_ATTR(Version, "Version", Always)
    QV_XML_ATTR(MotivoTraslado, "MotivoTraslado", NonEmpty)
    QV_XML_ATTR(ClaveDePedimento, "ClaveDePedimento", Always)
    QV_XML_INT_ATTR(CertificadoOrigen, "CertificadoOrigen", IntAlways)
    QV_XML_ATTR(NumCertificadoOrigen, "NumCertificadoOrigen", NonEmpty)
    QV_XML_ATTR(NumeroExportadorConfiable, "NumeroExportadorConfiable", NonEmpty)
    QV_XML_ATTR(Incoterm, "Incoterm", NonEmpty)
    QV_XML_ATTR(Observaciones, "Observaciones", NonEmpty)
    QV_XML_ATTR(TipoCambioUSD, "TipoCambioUSD", Always)
    QV_XML_ATTR(TotalUSD, "TotalUSD", Always)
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

// Binds the document element "ComercioExterior" of the 2.0 namespace; any
// other root fails with "Interface not supported".
TXMLComercioExterior *GetComercioExterior(TXMLDocument &doc);

}  // namespace ComercioExterior20_Intf
