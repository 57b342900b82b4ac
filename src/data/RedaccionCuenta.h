#pragma once

#include <QDateTime>
#include <QString>

// A concept ("redacción") of the catalogue registered: number and key the
// code given, brand and name "Redacción", the wording, unit "No aplica",
// the sales or expense subaccount and, for a customer's own concept, the
// customer (0 for none).  Its id; 0 or less when the registration is
// refused, with the library's text in func->MensajeError.
int AltaRedaccion(int numero, const QString &descripcion, int idCuenta, int idCliente, const QString &tipoProducto,
                  const QString &tipoFactura, const QDateTime &fecha);

// The concept that stands for a sales or expense subaccount in the windows
// that write their lines by account: the one registered with the account's
// position and name, or a new one made for it (number and key the position,
// wording the account's name, no customer).  Its id; 0 or less when the
// registration is refused, with the library's text in func->MensajeError.
int RedaccionDeCuenta(int idCuenta, int posicion, const QString &nomCuenta, const QString &tipoProducto,
                      const QString &tipoFactura);
