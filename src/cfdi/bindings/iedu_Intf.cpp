#include "cfdi/bindings/iedu_Intf.h"

namespace iedu_Intf {

TXMLInstEducativas *GetInstEducativas(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLInstEducativas>(QStringLiteral("instEducativas"), QString::fromLatin1(kNamespaceIedu));
}

}  // namespace iedu_Intf
