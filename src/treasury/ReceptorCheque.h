#pragma once

#include <QString>

// The deposited cheque the picker hands back as it closes (all 0 and empty
// when the user closed it without choosing).
struct ChequeElegido {
    QString origen;
    int idFicha = 0;
    int idBanco = 0;
    int numCobro = 0;
    QString nomBanco;
};

// Implemented by the windows that open the deposited-cheque picker: the
// picker calls it once, as it closes.
class ReceptorCheque {
public:
    virtual ~ReceptorCheque() = default;
    virtual void RecibeCheque(const ChequeElegido &cheque) = 0;
};
