#pragma once

// Holder of the notaries complement.  It declares no prefix on the comprobante
// root: the appended element carries its own declaration.
// The binding (namespace NotariosPublicos_Intf) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace NotariosPublicos_Intf {
class TXMLNotariosPublicos;
TXMLNotariosPublicos *GetNotariosPublicos(qv::xml::TXMLDocument &doc);
}  // namespace NotariosPublicos_Intf

namespace NotariosPublicos_Obj {

inline constexpr qv::cfdi::HolderSpec kHolderSpec{
    .templateXml =
        "<notariospublicos:NotariosPublicos xmlns:notariospublicos=\"http://www.sat.gob.mx/notariospublicos\"/>",
    .versionAttribute = "Version",
    .versionValue = "1.0",
    .xsdName = "notariospublicos.xsd",
    .schemaEntry =
        " http://www.sat.gob.mx/notariospublicos "
        "http://www.sat.gob.mx/sitio_internet/cfd/notariospublicos/notariospublicos.xsd",
};
using TNotariosPublicos = qv::cfdi::TComplementHolder<NotariosPublicos_Intf::TXMLNotariosPublicos,
                                                      &NotariosPublicos_Intf::GetNotariosPublicos, kHolderSpec>;

// The one holder of the program.
inline TNotariosPublicos &NotariosPublicos() {
    static TNotariosPublicos holder;
    return holder;
}

}  // namespace NotariosPublicos_Obj
