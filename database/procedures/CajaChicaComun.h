#pragma once

// Helpers of the petty-cash, expense, tax and declaration procedures.
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures::cajaimpuestos {

// Registration of each group.
void registraCajaChica();
void registraGastos();
void registraImpuestos();
void registraDeclaraciones();

}  // namespace qv::procedures::cajaimpuestos
