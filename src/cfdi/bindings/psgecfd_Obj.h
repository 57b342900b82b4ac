#pragma once

// Read-only holder of the complement PrestadoresDeServiciosDeCFD.
// The binding (namespace psgecfd_Intf) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace psgecfd_Intf {
class TXMLPrestadoresDeServiciosDeCFD;
TXMLPrestadoresDeServiciosDeCFD *GetPrestadoresDeServiciosDeCFD(qv::xml::TXMLDocument &doc);
}  // namespace psgecfd_Intf

namespace psgecfd_Obj {

using TPSGECFD =
    qv::cfdi::TReadHolder<psgecfd_Intf::TXMLPrestadoresDeServiciosDeCFD, &psgecfd_Intf::GetPrestadoresDeServiciosDeCFD>;

// The one holder of the program.
inline TPSGECFD &PSGECFD() {
    static TPSGECFD holder;
    return holder;
}

}  // namespace psgecfd_Obj
