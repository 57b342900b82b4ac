#pragma once

// Holder of the payments complement 1.0.
// The binding (namespace ComplementoPagos_Intf) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace ComplementoPagos_Intf {
class TXMLPagos;
TXMLPagos *GetPagos(qv::xml::TXMLDocument &doc);
}  // namespace ComplementoPagos_Intf

namespace ComplementoPagos_Obj {

inline constexpr qv::cfdi::HolderSpec kHolderSpec{
    .templateXml = "<pago10:Pagos xmlns:pago10=\"http://www.sat.gob.mx/Pagos\"/>",
    .versionAttribute = "Version",
    .versionValue = "1.0",
    .xsdName = "Pagos10.xsd",
    .schemaEntry = " http://www.sat.gob.mx/Pagos http://www.sat.gob.mx/sitio_internet/cfd/Pagos/Pagos10.xsd",
    .declarationName = "xmlns:pago10",
    .declarationValue = "http://www.sat.gob.mx/Pagos",
};
using TComplementoPagos =
    qv::cfdi::TComplementHolder<ComplementoPagos_Intf::TXMLPagos, &ComplementoPagos_Intf::GetPagos, kHolderSpec>;

// The one holder of the program.
inline TComplementoPagos &ComplementoPagos() {
    static TComplementoPagos holder;
    return holder;
}

}  // namespace ComplementoPagos_Obj
