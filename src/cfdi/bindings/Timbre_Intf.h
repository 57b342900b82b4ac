#pragma once

// Binding of the stamp "TimbreFiscalDigital" that the stamping provider puts
// under the comprobante's "Complemento".  One class serves stamp 1.0
// (lower-case names, documents up to 3.2) and 1.1 (capitalised, 3.3 and 4.0);
// readers take the names of the version at hand.  The version of a 1.1 stamp
// lies in "Version", which has no accessor here.

#include "platform/xml/XmlBinding.h"

namespace Timbre_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

inline constexpr char kNamespaceTimbre[] = "http://www.sat.gob.mx/TimbreFiscalDigital";

class TXMLTimbreFiscalDigital : public TXMLNode {
public:
    QV_XML_ATTR(version, "version", Always)
    QV_XML_ATTR(UUID, "UUID", Always)
    QV_XML_ATTR(FechaTimbrado, "FechaTimbrado", Always)
    QV_XML_ATTR(RfcProvCertif, "RfcProvCertif", Always)
    QV_XML_ATTR(Leyenda, "Leyenda", Always)
    QV_XML_ATTR(selloCFD, "selloCFD", Always)
    QV_XML_ATTR(SelloCFD, "SelloCFD", Always)
    QV_XML_ATTR(noCertificadoSAT, "noCertificadoSAT", Always)
    QV_XML_ATTR(NoCertificadoSAT, "NoCertificadoSAT", Always)
    QV_XML_ATTR(selloSAT, "selloSAT", Always)
    QV_XML_ATTR(SelloSAT, "SelloSAT", Always)
};
using IXMLTimbreFiscalDigital = TXMLTimbreFiscalDigital;

// Binds the document element "TimbreFiscalDigital" of the stamp namespace;
// any other root fails with qv::xml::XmlInterfaceError.
TXMLTimbreFiscalDigital *GetTimbreFiscalDigital(TXMLDocument &doc);

}  // namespace Timbre_Intf
