#include "cfdi/bindings/psgecfd_Intf.h"

namespace psgecfd_Intf {

TXMLPrestadoresDeServiciosDeCFD *GetPrestadoresDeServiciosDeCFD(TXMLDocument &doc) {
    return doc.GetDocBindingAnyNamespace<TXMLPrestadoresDeServiciosDeCFD>(
        QStringLiteral("PrestadoresDeServiciosDeCFD"));
}

}  // namespace psgecfd_Intf
