#pragma once
// The receipt lines of one petty-cash save written together: each as the
// single call (Tfunc::AltaCajaChicaDetalle) writes it, in one call for all
// of them (stpAltaCajaChicaDetalles) instead of a round trip per line.
#include "data/Tfunc.h"

#include <vector>

namespace qv::data {

// Writes the lines in order.  The number of lines written, with their ids in
// order in `ids`; or, nothing written, the single call's refusal code (-238;
// -5 a value missing), its text in func->MensajeError and the refused line's
// number (from 1) in `lineaRechazada`.
int altaCajaChicaDetalles(const std::vector<Tfunc::ComprobanteGasto> &lineas, std::vector<int> &ids,
                          int *lineaRechazada = nullptr);

}  // namespace qv::data
