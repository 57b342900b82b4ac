/*
 * Binds the donations root by element name alone, ignoring its namespace.
 */
#include "cfdi/bindings/Donat_Intf.h"

namespace Donat_Intf {

TXMLDonatarias *GetDonatarias(TXMLDocument &doc) {
    return doc.GetDocBindingAnyNamespace<TXMLDonatarias>(QStringLiteral("Donatarias"));
}

}  // namespace Donat_Intf
