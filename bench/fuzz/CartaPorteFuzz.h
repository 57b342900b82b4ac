#pragma once

#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte30_Obj.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"

// The program creates the carta porte holders at start-up; a fuzz target that
// loads CFDI documents does the same in LLVMFuzzerInitialize.
inline void creaContenedoresCartaPorte() {
    CartaPorte20 = new CartaPorte20_Obj::TCartaPorte20;
    CartaPorte30 = new CartaPorte30_Obj::TCartaPorte30;
    CartaPorte31 = new CartaPorte31_Obj::TCartaPorte31;
}
