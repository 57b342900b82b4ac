#pragma once

#include "data/Tfunc.h"

namespace qv::freight {

// A new driver's record and, when a major account is given, his subaccount
// under it (named after him, numbered after the last one there) bound to him
// as "CHOFER", so it becomes his documents-receivable account.  Runs inside
// the caller's numbered write: a refusal at any step gives its result (0 or
// less, the text in `f.MensajeError`) and the unit of work leaves nothing.
// Gives the driver's id; `idCuenta` the subaccount's (0 without one).
int altaChoferConCuenta(Tfunc &f, int idEmpresa, int idSucursal, const Tfunc::Chofer &c, int idMayor, int &idCuenta);

}  // namespace qv::freight
