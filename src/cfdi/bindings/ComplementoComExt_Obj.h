#pragma once

// Holder of the foreign-trade complement 1.1.  It declares no prefix on the
// comprobante root: the appended element carries its own declaration.
// The binding (namespace ComplementoComExterior_Intf) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace ComplementoComExterior_Intf {
class TXMLComercioExterior;
TXMLComercioExterior *GetComercioExterior(qv::xml::TXMLDocument &doc);
}  // namespace ComplementoComExterior_Intf

namespace ComplementoComExt_Obj {

inline constexpr qv::cfdi::HolderSpec kHolderSpec{
    .templateXml = "<cce11:ComercioExterior xmlns:cce11=\"http://www.sat.gob.mx/ComercioExterior11\"/>",
    .versionAttribute = "Version",
    .versionValue = "1.1",
    .xsdName = "ComercioExterior11.xsd",
    .schemaEntry =
        " http://www.sat.gob.mx/ComercioExterior11 "
        "http://www.sat.gob.mx/sitio_internet/cfd/ComercioExterior11/ComercioExterior11.xsd",
};
using TComplementoComExt = qv::cfdi::TComplementHolder<ComplementoComExterior_Intf::TXMLComercioExterior,
                                                       &ComplementoComExterior_Intf::GetComercioExterior, kHolderSpec>;

// The one holder of the program.
inline TComplementoComExt &ComplementoComExt() {
    static TComplementoComExt holder;
    return holder;
}

}  // namespace ComplementoComExt_Obj
