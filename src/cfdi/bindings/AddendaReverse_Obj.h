#pragma once

// Holder of the receiver addenda "DSCargaRemisionProv": Nuevo starts from an
// empty document (the binding creates the root); AgregarAComprobante only
// appends it under the comprobante's "Addenda".
// The binding (namespace reversexsd) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace reversexsd {
class TXMLDSCargaRemisionProv;
TXMLDSCargaRemisionProv *GetDSCargaRemisionProv(qv::xml::TXMLDocument &doc);
}  // namespace reversexsd

namespace AddendaReverse_Obj {

inline constexpr qv::cfdi::HolderSpec kHolderSpec{
    .addenda = true,
};
using TAddendaReverse =
    qv::cfdi::TAddendaHolder<reversexsd::TXMLDSCargaRemisionProv, &reversexsd::GetDSCargaRemisionProv, kHolderSpec>;

// The one holder of the program.
inline TAddendaReverse &AddendaReverse() {
    static TAddendaReverse holder;
    return holder;
}

}  // namespace AddendaReverse_Obj
