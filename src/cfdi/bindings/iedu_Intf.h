#pragma once

// Binding of the education complement "instEducativas" (the student for whom
// a school bills a concept).  It is a concept complement: it sits under a
// concept's "ComplementoConcepto".  Read from loaded documents only.

#include "platform/xml/XmlBinding.h"

namespace iedu_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

inline constexpr char kNamespaceIedu[] = "http://www.sat.gob.mx/iedu";

class TXMLInstEducativas : public TXMLNode {
public:
    QV_XML_ATTR(version, "version", Always)
    QV_XML_ATTR(nombreAlumno, "nombreAlumno", Always)
    QV_XML_ATTR(CURP, "CURP", Always)
    QV_XML_ATTR(nivelEducativo, "nivelEducativo", Always)
    QV_XML_ATTR(autRVOE, "autRVOE", Always)
    QV_XML_ATTR(rfcPago, "rfcPago", Always)
};
using IXMLInstEducativas = TXMLInstEducativas;

// Binds the document element "instEducativas" of the education namespace;
// any other root fails with "Interface not supported".
TXMLInstEducativas *GetInstEducativas(TXMLDocument &doc);

}  // namespace iedu_Intf
