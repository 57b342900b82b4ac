#pragma once

#include <QString>

// The subaccount the quick-add dialog created, handed back to the window
// that opened it.
struct SubCuentaNueva {
    QString origen;  // the caller key the opener gave the dialog
    int idSubCuenta = 0;
    QString nombre;
    QString tipoCobranza;  // the collection type the deposit window gave
};

// Implemented by every window that opens the subaccount quick-add dialog:
// the dialog calls it once, as it closes, and only when it created a
// subaccount, so a new caller adds itself without the dialog knowing it.
class ReceptorSubCuenta {
public:
    virtual ~ReceptorSubCuenta() = default;
    virtual void RecibeSubCuenta(const SubCuentaNueva &subCuenta) = 0;
};
