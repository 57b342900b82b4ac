#pragma once

#include "platform/money/Rate.h"

#include <QString>

// The account the account search hands back to the window that opened it.
// Empty (id 0, empty texts) when the dialog closed before any account was
// taken.
struct CuentaDevuelta {
    QString origen{};  // the caller key the opener gave the dialog
    int idCuenta = 0;
    QString numCuenta;        // the "Núm." text: the account's position
    int numCuentaEntero = 0;  // that text as a number, 0 when blank
    QString nomCuenta;
    bool esExenta = false;
    bool esTasaCero = false;
    qv::Rate porcIEPS{};  // the account's IEPS percentage, as stored
    // The opener's fields, for the text line ("redacción") of the account.
    QString tipoProducto{}, tipoFactura{}, tipoNota{};

    // Entry of the receiving window's "tiene IVA" list: 1 ("No") for an
    // exempt or zero-rate account, else 0 ("Sí").
    int indiceTieneIVA() const { return esExenta || esTasaCero ? 1 : 0; }
    // Object-of-tax key of the line: "02", except for the generic foreign
    // RFC, where only a zero-rate account is an object of tax.
    QString claveObjImp(const QString &rfcCliente) const {
        if (rfcCliente.trimmed() == QStringLiteral("XEXX010101000") && !esTasaCero) return QStringLiteral("01");
        return QStringLiteral("02");
    }
};

// Implemented by every window that opens the account search: the dialog
// calls it once, as it closes, so a new caller adds itself without the
// dialog knowing it.
class ReceptorCuenta {
public:
    virtual ~ReceptorCuenta() = default;
    virtual void RecibeCuenta(const CuentaDevuelta &cuenta) = 0;
};
