#pragma once

// Read-only holder of the education complement.
// The binding (namespace iedu_Intf) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace iedu_Intf {
class TXMLInstEducativas;
TXMLInstEducativas *GetInstEducativas(qv::xml::TXMLDocument &doc);
}  // namespace iedu_Intf

namespace iedu_Obj {

using TIedu = qv::cfdi::TReadHolder<iedu_Intf::TXMLInstEducativas, &iedu_Intf::GetInstEducativas>;

// The one holder of the program.
inline TIedu &Iedu() {
    static TIedu holder;
    return holder;
}

}  // namespace iedu_Obj
