/*
 * Binds a document's root to TXMLDivisas by element name and namespace.
 */
#include "cfdi/bindings/Divisas_Intf.h"

namespace Divisas_Intf {

TXMLDivisas *GetDivisas(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLDivisas>(QStringLiteral("Divisas"), QString::fromLatin1(kNamespaceDivisas));
}

}  // namespace Divisas_Intf
