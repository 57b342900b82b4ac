#pragma once

// Read-only holder of the currencies complement.
// The binding (namespace Divisas_Intf) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace Divisas_Intf {
class TXMLDivisas;
TXMLDivisas *GetDivisas(qv::xml::TXMLDocument &doc);
}  // namespace Divisas_Intf

namespace Divisas_Obj {

using TDivisas = qv::cfdi::TReadHolder<Divisas_Intf::TXMLDivisas, &Divisas_Intf::GetDivisas>;

// The one holder of the program.
inline TDivisas &Divisas() {
    static TDivisas holder;
    return holder;
}

}  // namespace Divisas_Obj
