/*
 * Defines the global holder pointer, null until start-up code assigns it.
 */
#include "cfdi/bindings/CartaPorte_Obj.h"

CartaPorte_Obj::TCartaPorte *CartaPorte = nullptr;
