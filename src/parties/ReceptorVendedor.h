#pragma once

#include <QString>

// The salesman a dialog hands back to the window that opened it: the one
// chosen in the salesman search, or the one saved or shown in the salesman
// register.  Id 0, number 0 and an empty name mean "no salesman".
struct VendedorDevuelto {
    QString origen;  // the caller key the opener gave the dialog
    int idVendedor = 0;
    int numVendedor = 0;
    QString nomVendedor;
};

// Implemented by the windows that open the salesman dialogs with a caller
// key: the dialog calls it once, as it closes.
class ReceptorVendedor {
public:
    virtual ~ReceptorVendedor() = default;
    virtual void RecibeVendedor(const VendedorDevuelto &vendedor) = 0;
};
