#pragma once

#include <QString>

// A driver as the driver window hands it back to the window that opened it:
// the one just saved or looked up by its number.
struct ChoferDevuelto {
    QString origen;  // the caller key the opener gave the window
    int idChofer = 0, numChofer = 0;
    QString nomChofer;
    int idCuentaChofer = 0;  // his subaccount under the major account given, 0 when none
};

// Implemented by the windows that open the driver window as their
// registration dialog ("Alta Guias CobLiq", "Camiones Trans"): it calls this
// once as it closes, when a driver is current.
class ReceptorChofer {
public:
    virtual ~ReceptorChofer() = default;
    virtual void RecibeChofer(const ChoferDevuelto &chofer) = 0;
};
