#pragma once

// Binding of the complement "PrestadoresDeServiciosDeCFD" (data of the CFD
// service provider), read from loaded documents only.  The root binds by its
// name in whatever namespace it comes.  "noAutorizacion" is an integer here.

#include "platform/xml/XmlBinding.h"

namespace psgecfd_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

class TXMLPrestadoresDeServiciosDeCFD : public TXMLNode {
public:
    QV_XML_ATTR(nombre, "nombre", Always)
    QV_XML_ATTR(rfc, "rfc", Always)
    QV_XML_ATTR(noCertificado, "noCertificado", Always)
    QV_XML_ATTR(fechaAutorizacion, "fechaAutorizacion", Always)
    QV_XML_INT_ATTR(noAutorizacion, "noAutorizacion", IntAlways)
    QV_XML_ATTR(selloDelPSGECFD, "selloDelPSGECFD", Always)
};
using IXMLPrestadoresDeServiciosDeCFD = TXMLPrestadoresDeServiciosDeCFD;

// Binds a document element "PrestadoresDeServiciosDeCFD" in any namespace.
TXMLPrestadoresDeServiciosDeCFD *GetPrestadoresDeServiciosDeCFD(TXMLDocument &doc);

}  // namespace psgecfd_Intf
