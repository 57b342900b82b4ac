#pragma once

// Read-only holder of the donations complement.
// The binding (namespace Donat_Intf) supplies the root class and the document
// function declared below; callers of the holder include its header.

#include "cfdi/bindings/ComplementHolder.h"

namespace Donat_Intf {
class TXMLDonatarias;
TXMLDonatarias *GetDonatarias(qv::xml::TXMLDocument &doc);
}  // namespace Donat_Intf

namespace Donat_Obj {

using TDonatarias = qv::cfdi::TReadHolder<Donat_Intf::TXMLDonatarias, &Donat_Intf::GetDonatarias>;

// The one holder of the program.
inline TDonatarias &Donatarias() {
    static TDonatarias holder;
    return holder;
}

}  // namespace Donat_Obj
