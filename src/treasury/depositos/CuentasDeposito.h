#pragma once

// The accounts a voucher's save and journal need: the fixed ones of the
// chart, looked up when the window opens, and the chosen bank account's.
#include "data/Tfunc.h"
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

// The customer's ledger and fluctuation accounts and RFC id.
struct CuentasCliente {
    int cuenta = 0, fluctuacion = 0, idRFC = 0;
};
CuentasCliente cuentasCliente(int idCliente);

// A line of the voucher being saved: its account and amount, the payment
// data of its collection type, the catalogue's collection type and the
// current description.
Tfunc::FichaDetalle lineaFicha(const EstadoDeposito &e, const DatosCobro &cobro, int idCuenta, qv::Currency importe);

// The register row of a remission or receipt the voucher pays.
Tfunc::ReciboRegistro registroFicha(const EstadoDeposito &e, int idDocumento, qv::Currency saldo, qv::Currency cobrado);

}  // namespace qv::depositos
