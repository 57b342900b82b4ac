#pragma once

#include <QString>

// The concept the concept picker hands back to the window that opened it,
// with what the picker read for it: the product row (account, prices) and
// the sales subaccount of that row.  Id 0 and empty texts when the dialog
// closed without a pick.
struct ProductoElegido {
    QString origen;  // the caller key the opener gave the dialog
    int idProducto = 0;
    // The code of the row: the concept number or, in a product-key
    // catalogue, the product key.  A concept taken from every customer's
    // list carries the customer's next free number instead, so the line
    // offers it as a new concept of this customer.
    QString numRedaccion;
    // The row's own code, whichever list it came from: what a line that
    // names the concept states as its NoIdentificacion.
    QString codigo;
    QString redaccion;
    QString claveProdServ, claveUnidad;
    bool soloDelCliente = false;  // the concept is one of the customer's own

    // The product row: false when the id has no row (then the account is 0
    // and the prices are not given).
    bool conFila = false;
    int idCuentaPartida = 0;
    double precioBase = 0, ieps = 0, precioIEPS = 0;

    // The sales subaccount, read only when idCuentaPartida > 0; otherwise
    // the receiver keeps the flags it had.
    bool conCuenta = false;
    int posicionCuenta = 0;
    QString nomCuenta;
    bool esExenta = false, esTasaCero = false;

    // Object-of-tax key of the line: a foreign customer's line is not an
    // object of tax.
    static QString claveObjImp(const QString &rfcCliente) {
        return rfcCliente.trimmed() == QStringLiteral("XEXX010101000") ? QStringLiteral("01") : QStringLiteral("02");
    }
};

// Implemented by every window that opens the concept picker with a caller
// key it answers to: the dialog calls it once, as it closes.
class ReceptorProducto {
public:
    virtual ~ReceptorProducto() = default;
    virtual void RecibeProducto(const ProductoElegido &producto) = 0;
};

// The product registered, changed or looked up in the quick product dialog.
struct ProductoRegistrado {
    QString origen;
    int idProducto = 0;
    QString clave, marca, unidad, descripcion;
    double precio = 0, ieps = 0, precioIEPS = 0;
};

// Implemented by the windows that take back the product of the quick
// product dialog: called once, as the dialog closes with a product.
class ReceptorAltaProducto {
public:
    virtual ~ReceptorAltaProducto() = default;
    virtual void RecibeProductoRegistrado(const ProductoRegistrado &producto) = 0;
};
