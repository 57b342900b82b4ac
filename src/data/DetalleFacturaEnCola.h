#pragma once
// An invoice line whose id its save does not read back: saved as
// Tfunc::AltaFacturaDetalle saves it, but on PostgreSQL, inside a unit of
// work whose caller holds a db::Pipeline open, it goes with the unit's next
// wait (its COMMIT, when nothing waits before it) instead of a wait of its
// own.
#include "data/Tfunc.h"

namespace qv::data {

// 1 (the line's id when it was written at once), or AltaFacturaDetalle's
// refusal code with its text in func->MensajeError.  Refused where it is
// answered, the unit's commit throws that same text ("No se pudo registrar
// el detalle de la factura ..."), and nothing of the unit stays.
int altaFacturaDetalleSinEsperar(const Tfunc::FacturaDetalle &detalle);

}  // namespace qv::data
