#pragma once

// The accounts a voucher's save and journal need: the fixed ones of the
// chart, looked up when the window opens, and the chosen bank account's.
#include "treasury/depositos/EstadoDeposito.h"

namespace qv::depositos {

void cargaCuentasFijas(EstadoDeposito &e);

// The bank account of that ledger subaccount, of the current company: its
// currency, fiscal flag and fluctuation account.  False (and an account of
// 0) when there is none.
bool cargaCuentaBanco(EstadoDeposito &e, int idCuentaContable);

// The collection type of that name in the catalogue: its id, name and code
// into the state (cleared when there is none), for the voucher lines.
void tipoDelCatalogo(EstadoDeposito &e, const QString &nombre);

}  // namespace qv::depositos
