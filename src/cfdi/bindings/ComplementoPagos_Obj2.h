#pragma once

// Holder of the payments complement 2.0.
// The binding (namespace ComplementoPagos_Intf2) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace ComplementoPagos_Intf2 {
class TXMLPagos;
TXMLPagos *GetPagos(qv::xml::TXMLDocument &doc);
}  // namespace ComplementoPagos_Intf2

namespace ComplementoPagos_Obj2 {

inline constexpr qv::cfdi::HolderSpec kHolderSpec{
    .templateXml = "<pago20:Pagos xmlns:pago20=\"http://www.sat.gob.mx/Pagos20\"/>",
    .versionAttribute = "Version",
    .versionValue = "2.0",
    .xsdName = "Pagos20.xsd",
    .schemaEntry = " http://www.sat.gob.mx/Pagos20 http://www.sat.gob.mx/sitio_internet/cfd/Pagos/Pagos20.xsd",
    .declarationName = "xmlns:pago20",
    .declarationValue = "http://www.sat.gob.mx/Pagos20",
};
using TComplementoPagos2 =
    qv::cfdi::TComplementHolder<ComplementoPagos_Intf2::TXMLPagos, &ComplementoPagos_Intf2::GetPagos, kHolderSpec>;

// The one holder of the program.
inline TComplementoPagos2 &ComplementoPagos2() {
    static TComplementoPagos2 holder;
    return holder;
}

}  // namespace ComplementoPagos_Obj2
