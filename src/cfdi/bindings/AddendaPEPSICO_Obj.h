#pragma once

// Holder of the PEPSICO receiver addenda.  It has the shape of the other
// holders (a document and its root) but no operation: the addenda's values
// travel from the capture dialog to the invoice window as plain texts, and
// nothing fills or reads this holder.

#include "cfdi/bindings/ComplementHolder.h"
#include "cfdi/bindings/addendapepsicoxsd.h"

namespace AddendaPEPSICO_Obj {

class TAddendaPepsico : public qv::cfdi::THolderBase {
public:
    addendapepsicoxsd::IXMLRequestCFD *Addenda = nullptr;
};

// The one holder of the program.
inline TAddendaPepsico &AddendaPepsico() {
    static TAddendaPepsico holder;
    return holder;
}

}  // namespace AddendaPEPSICO_Obj
