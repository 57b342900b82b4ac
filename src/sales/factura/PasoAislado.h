#pragma once

#include "sales/factura/RespuestaVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

// One check or step of a helper over the invoice window (ValidacionFactura,
// CFDIFactura, ...) run on its own, as the command that owns it runs it: the
// reason an earlier one left is forgotten first, and whether it went through
// comes back with the reasons it gave.
template <class Ayudante>
ResultadoPaso pasoAislado(TfrmAltaFacElecV33 &w, bool (Ayudante::*paso)()) {
    w.MensajeValidacion.clear();
    Ayudante ayudante(w);
    ResultadoPaso r;
    r.hecho = (ayudante.*paso)();
    r.mensaje = RespuestaVentanaFactura(w).Mensaje();
    return r;
}
