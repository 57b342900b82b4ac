#pragma once

// Binding of the donations complement "Donatarias" (authorisation data of a
// donee and its legend), read from loaded documents only.  The root binds by
// its name in whatever namespace it comes.  "noAutorizacion" is text here.

#include "platform/xml/XmlBinding.h"

namespace Donat_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

class TXMLDonatarias : public TXMLNode {
public:
    QV_XML_ATTR(version, "version", Always)
    QV_XML_ATTR(noAutorizacion, "noAutorizacion", Always)
    QV_XML_ATTR(fechaAutorizacion, "fechaAutorizacion", Always)
    QV_XML_ATTR(leyenda, "leyenda", Always)
};
using IXMLDonatarias = TXMLDonatarias;

// Binds a document element "Donatarias" in any namespace.
TXMLDonatarias *GetDonatarias(TXMLDocument &doc);

}  // namespace Donat_Intf
