#pragma once

#include <QString>

// The concept ("redacción") that stands for a sales or expense subaccount in
// the windows that write their lines by account: the one registered with the
// account's position and name, or a new one made for it (number and key the
// position, wording the account's name, no customer).  Its id; 0 or less when
// the registration is refused, with the library's text in func->MensajeError.
int RedaccionDeCuenta(int idCuenta, int posicion, const QString &nomCuenta, const QString &tipoProducto,
                      const QString &tipoFactura);
