#pragma once

#include "sales/factura/GuardadoVentanaFactura.h"

// The invoice's record as the window's save would store it (the customer,
// the series and the rest of the header), read through the save helper.
namespace qv::test {

inline Tfunc::FacturaMaestro facturaAGuardar(TfrmAltaFacElecV33 *w) {
    return GuardadoVentanaFactura(*w).FacturaAGuardar().maestro;
}

}  // namespace qv::test
