#pragma once

// What the customer master's procedures share: the row of a new customer
// from the parameters of stpAltaClientes and the codes of its refusals, so
// that one customer (stpAltaClientes) and a block of them
// (stpAltaClientesBloque) write the same rows and answer the same codes.
#include "database/procedures/MaestrosComun.h"

namespace qv::procedures::maestros {

// The codes of a customer creation; the starter customers report the number
// refusal under another code.
struct CodigosCliente {
    int numeroNoPositivo, nombreRepetido, numeroRepetido, noActualizado, sinMayor, noInsertado, sinMoneda, extranjero;
};
constexpr CodigosCliente codigosAlta{-115, -114, -113, -112, -111, -110, -109, -1};

// The customer's columns from the parameters of stpAltaClientes (a null
// optional value as 0 or empty), before its RFC row and subaccount.
Fila filaAltaClientes(db::ProcContext &ctx);

// stpAltaClientesBloque: many new sales customers in one call.
void registraAltaClientesBloque(db::ProcedureRegistry &registro);

}  // namespace qv::procedures::maestros
