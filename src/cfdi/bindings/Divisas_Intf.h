#pragma once

// Binding of the currencies complement "Divisas" (the kind of a currency
// operation), read from loaded documents only.

#include "platform/xml/XmlBinding.h"

namespace Divisas_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

inline constexpr char kNamespaceDivisas[] = "http://www.sat.gob.mx/divisas";

class TXMLDivisas : public TXMLNode {
public:
    QV_XML_ATTR(version, "version", Always)
    QV_XML_ATTR(tipoOperacion, "tipoOperacion", Always)
};
using IXMLDivisas = TXMLDivisas;

// Binds the document element "Divisas" of the currencies namespace; any other
// root fails with "Interface not supported".
TXMLDivisas *GetDivisas(TXMLDocument &doc);

}  // namespace Divisas_Intf
