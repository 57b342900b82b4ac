#pragma once

// Holder of the retail complement "detallista" (no version attribute).
// The binding (namespace detallista_Intf) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace detallista_Intf {
class TXMLDetallista;
TXMLDetallista *Getdetallista(qv::xml::TXMLDocument &doc);
}  // namespace detallista_Intf

namespace detallista_Obj {

inline constexpr qv::cfdi::HolderSpec kHolderSpec{
    .templateXml = "<detallista:detallista xmlns:detallista=\"http://www.sat.gob.mx/detallista\"/>",
    .xsdName = "detallista.xsd",
    .schemaEntry =
        " http://www.sat.gob.mx/detallista http://www.sat.gob.mx/sitio_internet/cfd/detallista/detallista.xsd",
    .declarationName = "xmlns:detallista",
    .declarationValue = "http://www.sat.gob.mx/detallista",
};
using TDetallista =
    qv::cfdi::TComplementHolder<detallista_Intf::TXMLDetallista, &detallista_Intf::Getdetallista, kHolderSpec>;

// The one holder of the program.
inline TDetallista &Detallista() {
    static TDetallista holder;
    return holder;
}

}  // namespace detallista_Obj
