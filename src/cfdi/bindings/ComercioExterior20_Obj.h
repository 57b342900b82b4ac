#pragma once

// Holder of the foreign-trade complement 2.0.  As with 1.1, the appended
// element carries its own namespace declaration.

#include "cfdi/bindings/ComplementHolder.h"

namespace ComercioExterior20_Intf {
class TXMLComercioExterior;
TXMLComercioExterior *GetComercioExterior(qv::xml::TXMLDocument &doc);
}  // namespace ComercioExterior20_Intf

namespace ComercioExterior20_Obj {

inline constexpr qv::cfdi::HolderSpec kHolderSpec{
    .templateXml = "<cce20:ComercioExterior xmlns:cce20=\"http://www.sat.gob.mx/ComercioExterior20\"/>",
    .versionAttribute = "Version",
    .versionValue = "2.0",
    .xsdName = "ComercioExterior20.xsd",
    .schemaEntry =
        " http://www.sat.gob.mx/ComercioExterior20 "
        "http://www.sat.gob.mx/sitio_internet/cfd/ComercioExterior20/ComercioExterior20.xsd",
};
using TComercioExterior20 = qv::cfdi::TComplementHolder<ComercioExterior20_Intf::TXMLComercioExterior,
                                                        &ComercioExterior20_Intf::GetComercioExterior, kHolderSpec>;

// The one holder of the program.
inline TComercioExterior20 &ComercioExterior20() {
    static TComercioExterior20 holder;
    return holder;
}

}  // namespace ComercioExterior20_Obj
