#pragma once

// What the three payment registers share: the bank account chosen in their
// list ("BANCO - 0123") resolved to its ledger subaccount, and the print
// subtitle (bank name, a blank and the account number).
#include <QString>

class QComboBox;

namespace qv::registros {

struct CuentaRegistro {
    int idBancoCuenta = 0;
    QString subtitulo;
    QString banco, numero;
};

// "[Seleccione]" or an entry that matches no active account gives 0.
CuentaRegistro cuentaElegida(const QComboBox *lista);
// Fills the list with "[Seleccione]" and the company's filtered accounts.
void llenaCuentas(QComboBox *lista);

}  // namespace qv::registros
