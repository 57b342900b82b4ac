/*
 * Opens a stamp document at its root, matching both the tag and the namespace, for the accessors.
 */
#include "cfdi/bindings/Timbre_Intf.h"

namespace Timbre_Intf {

TXMLTimbreFiscalDigital *GetTimbreFiscalDigital(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLTimbreFiscalDigital>(QStringLiteral("TimbreFiscalDigital"),
                                                      QString::fromLatin1(kNamespaceTimbre));
}

}  // namespace Timbre_Intf
