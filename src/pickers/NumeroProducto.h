#pragma once

#include "platform/db/Numbering.h"

#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDateTime>
#include <QString>

namespace qv::db {
class Connection;
}

namespace qv::sales {

// The catalogue a product or wording number runs in: the key the product
// procedure keeps unique (company and branch of the login state, product and
// invoice types, customer, fixed flag and income or expense subaccount).
// The window's proposal and the save read the same scope, so the number a
// window shows is the one the save takes unless another user took it first.
struct CatalogoProducto {
    QString tipoProducto = QStringLiteral("Servicios");
    QString tipoFactura = QStringLiteral("Cliente");
    int idCliente = 0;
    int idCuentaContable = 0;
    bool esFijo = false;

    db::Numbering::Scope ambito() const;
    // The number a new product would get now, taking nothing: what a window
    // shows.
    qint64 propuesto(db::Connection &c) const;
    // Inside the save's unit of work: the number the product is stored
    // with.  The number the window showed is taken when still free, else the
    // next free one (another user saved first); a number the clerk typed
    // over the proposal is sent as typed, and the product procedure refuses
    // it when another product holds it.
    qint64 toma(db::Connection &c, qint64 mostrado, qint64 tecleado) const;
    // A new record of this catalogue for Tfunc::AltaProductos, as a wording
    // is stored: the number (also its key), the text, brand and name
    // "Redacción", unit "No aplica", the company, branch and user of the
    // login state.  A product window then sets its own key, brand, unit and
    // family.
    Tfunc::Producto producto(int numero, const QString &descripcion, const QDateTime &fecha) const;
};

// A new product with its first price (when above 0, dated as the product)
// and its SAT keys (when `conClaves`), inside the caller's unit of work: its
// id, or 0 with the refusal in Tfunc::MensajeError.
struct PrecioNuevo {
    Currency precio, ieps, precioIEPS;
    Rate tasaIEPS;
};
int altaProductoConPrecio(const Tfunc::Producto &p, const PrecioNuevo &precio, bool conClaves, int idCatProdServ,
                          int idCatClaveUnidad);

// A product's IEPS rate is kept as a fraction: the month's percentage (8 for
// 8 %) becomes 0.08, exactly; a percentage of none (0 or less) is no rate.
Rate tasaDePorcentaje(Currency porcentaje);

// The IEPS label of the product windows: "(8%) IEPS" for a rate of 0.08.
QString etiquetaIEPS(Rate tasa);

}  // namespace qv::sales
