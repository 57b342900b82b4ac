#pragma once

#include "platform/db/Numbering.h"

#include <QDateTime>
#include <QString>
#include <vector>

// A concept ("redacción") of the catalogue registered: number and key the
// code given, brand and name "Redacción", the wording, unit "No aplica",
// the sales or expense subaccount and, for a customer's own concept, the
// customer (0 for none).  Its id; 0 or less when the registration is
// refused, with the library's text in func->MensajeError.
int AltaRedaccion(int numero, const QString &descripcion, int idCuenta, int idCliente, const QString &tipoProducto,
                  const QString &tipoFactura, const QDateTime &fecha);

// The scope a customer's concept numbers never repeat within: login company
// and branch, product and invoice type, the customer, not fixed.
qv::db::Numbering::Scope CatalogoDelCliente(const QString &tipoProducto, const QString &tipoFactura, int idCliente);

// The scope of a catalogue kept per subaccount (the product windows, the
// expense wordings of an expense subaccount): the customer's catalogue with
// the income or expense subaccount and the fixed flag, as the product
// procedure keeps it unique.
qv::db::Numbering::Scope CatalogoDeCuenta(const QString &tipoProducto, const QString &tipoFactura, int idCliente,
                                          int idCuentaContable, bool esFijo);

// The number a new concept of the customer's catalogue is shown with before
// its save: read only, nothing taken.  The save hands it to
// AltaRedaccionDelCliente as its proposal.
qint64 NumeroRedaccionMostrado(const QString &tipoProducto, const QString &tipoFactura, int idCliente);

// The numbers the customer's new concepts of one document would be
// registered with by AltaRedaccionDelCliente, each proposal in the order the
// save registers them: read only, nothing taken (what a window checks its
// lines against before the save).
std::vector<qint64> NumerosRedaccionAlGuardar(const std::vector<qint64> &propuestos, const QString &tipoProducto,
                                              const QString &tipoFactura, int idCliente);

// A concept taken from another customer's list, registered as the
// customer's own inside the caller's unit of work (DbError when none is
// open).  The number the line shows is only a proposal: it is kept when no
// concept of the customer's catalogue holds it yet, else the concept takes
// the next free one, so two such concepts of one document never share a
// number and one another clerk took meanwhile moves on.  A proposal of 0 or
// less takes the next number.  `numero` gets the number stored; the result
// is AltaRedaccion's.
int AltaRedaccionDelCliente(qint64 propuesto, qint64 &numero, const QString &descripcion, int idCuenta, int idCliente,
                            const QString &tipoProducto, const QString &tipoFactura, const QDateTime &fecha);

// The concept that stands for a sales or expense subaccount in the windows
// that write their lines by account: the one registered with the account's
// position and name, or a new one made for it (number and key the position,
// wording the account's name, no customer).  Its id; 0 or less when the
// registration is refused, with the library's text in func->MensajeError.
int RedaccionDeCuenta(int idCuenta, int posicion, const QString &nomCuenta, const QString &tipoProducto,
                      const QString &tipoFactura);
