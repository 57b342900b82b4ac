#pragma once

#include "platform/money/Currency.h"

// Implemented by the window that opens the INFONAVIT amortization detail:
// the dialog hands back the sum of the employees' lines it left pending
// (TdbmAdministrativo.vtbCuentasPend) when the user ends it with
// "Terminar", and says when it closes, either way.
class ReceptorAmortizacion {
public:
    virtual ~ReceptorAmortizacion() = default;
    virtual void RecibeAmortizacion(qv::Currency total) = 0;
    virtual void AmortizacionCerrada() = 0;
};
