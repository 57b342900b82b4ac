#pragma once

// Holder of the local-taxes complement (its version attribute is the lower-case
// "version"; its schema entry starts with two blanks).
// The binding (namespace ImpuestoLocal_Intf) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace ImpuestoLocal_Intf {
class TXMLImpuestosLocales;
TXMLImpuestosLocales *GetImpuestosLocales(qv::xml::TXMLDocument &doc);
}  // namespace ImpuestoLocal_Intf

namespace ImpuestoLocal_Obj {

inline constexpr qv::cfdi::HolderSpec kHolderSpec{
    .templateXml = "<implocal:ImpuestosLocales xmlns:implocal=\"http://www.sat.gob.mx/implocal\"/>",
    .versionAttribute = "version",
    .versionValue = "1.0",
    .xsdName = "implocal.xsd",
    .schemaEntry = "  http://www.sat.gob.mx/implocal http://www.sat.gob.mx/sitio_internet/cfd/implocal/implocal.xsd",
    .declarationName = "xmlns:implocal",
    .declarationValue = "http://www.sat.gob.mx/implocal",
};
using TImpuestoLocal_Obj2 = qv::cfdi::TComplementHolder<ImpuestoLocal_Intf::TXMLImpuestosLocales,
                                                        &ImpuestoLocal_Intf::GetImpuestosLocales, kHolderSpec>;

// The one holder of the program.
inline TImpuestoLocal_Obj2 &ImpuestoLocal() {
    static TImpuestoLocal_Obj2 holder;
    return holder;
}

}  // namespace ImpuestoLocal_Obj
