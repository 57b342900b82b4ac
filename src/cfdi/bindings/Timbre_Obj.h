#pragma once

// Holder of the stamp "TimbreFiscalDigital": the engine loads the stamp of a
// comprobante with CargarXML, and the windows read it from Complemento.

#include "cfdi/bindings/ComplementHolder.h"
#include "cfdi/bindings/Timbre_Intf.h"

namespace Timbre_Obj {

using TTimbre = qv::cfdi::TReadHolder<Timbre_Intf::TXMLTimbreFiscalDigital, &Timbre_Intf::GetTimbreFiscalDigital>;

// The one stamp holder of the program.
TTimbre &Timbre();

}  // namespace Timbre_Obj
