#include "cfdi/bindings/CartaPorte30_Obj.h"

#include "cfdi/bindings/CartaPorte30_Intf.h"

CartaPorte30_Obj::TCartaPorte30 *CartaPorte30 = nullptr;

namespace CartaPorte30_Obj {

void TCartaPorte30::CargarXML(const QString &text) {
    Complemento = qv::cfdi::CargarCartaPorte(XMLDoc, text, &CartaPorte30_Intf::GetCartaPorte30);
}

}  // namespace CartaPorte30_Obj
