#pragma once

#include <QString>

// The sundry-debtor subaccount a dialog hands back to the window that opened
// it: the one registered, loaded or chosen.
struct CuentaDetDevuelta {
    QString origen;  // the caller key the opener gave the dialog
    int idCuentaContable = 0;
    // From the search: an empty choice (id 0) empties the counterpart, and
    // the credit and condition values are left as they were.
    bool deBusqueda = false;
};

// Implemented by the windows that open the sundry-debtor register or search
// with a caller key: the dialog calls it once, as it closes.
class ReceptorCuentaDet {
public:
    virtual ~ReceptorCuentaDet() = default;
    virtual void RecibeCuentaDet(const CuentaDetDevuelta &cuenta) = 0;
};
