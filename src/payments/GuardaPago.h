#pragma once

#include "payments/Pago.h"

#include <functional>
#include <vector>

namespace qv::payments {

class PanelPago;

// The write of a payment, without a window, after the window's checks and
// questions: one unit of work holds the movement number, the payment header
// with its abono to the bank, every kind's registers, lines and movements,
// the difference sent to non-deductible expenses, the payment's concept and
// the balance test of the movement.  A refusal or failure at any step rolls
// all of it back, so nothing of the payment is left (no later delete is
// needed); its messages stay in p.Avisos and p.Errores for the window to
// show once the unit has ended.
class GuardaPago {
public:
    // `paneles`: the kinds whose total is above 0, in the table's order.
    bool Guarda(Pago &p, const std::vector<PanelPago *> &paneles);
    // A cancelled cheque number: the header alone, beneficiary "Cancelado",
    // no ledger line.
    bool GuardaCancelado(Pago &p);

    // Writes the header and the bank line (GuardarCheque).
    static void GuardarCheque(Pago &p);
    // Posts the accepted difference to non-deductible expenses.
    static void ContabilizarDiferenciaSaldo(Pago &p);
    // The journal description, type and number of a payment kind.
    static void DescribeCheque(Pago &p);

private:
    static bool atrapa(Pago &p, const std::function<bool()> &escritura);
    bool escribe(Pago &p, const std::vector<PanelPago *> *paneles);
};

}  // namespace qv::payments
