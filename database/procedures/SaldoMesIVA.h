#pragma once

// How a month's IVA payable meets what was paid for it and the credit
// carried: the one rule of the monthly computation and of the window that
// recomputes its balances.
#include <QtGlobal>

#include <algorithm>

namespace qv::procedures {

// What the month leaves: the credit applied and the amount still to pay.
struct SaldoMesIVA {
    qint64 aplicado = 0, cantidad = 0;
};

// The provisional payment registered for the month covers its payable
// first (it was paid for that month's tax); the credit carried is applied
// only up to what the payment leaves unpaid (LIVA art. 6), so the amount
// payable is never below zero.  A payment above the payable, or made for a
// month with a credit, was paid in excess and is the company's balance in
// its favour (CFF art. 22), carried with the month's credit.  `remanente`
// is the credit carried into the month, updated to what the month carries
// on; a negative carry counts as none.  Amounts in any one unit.
inline SaldoMesIVA saldoMesIVA(qint64 aCargo, qint64 aFavor, qint64 pagado, qint64 &remanente) {
    SaldoMesIVA s;
    aCargo = std::max<qint64>(0, aCargo);
    aFavor = std::max<qint64>(0, aFavor);
    pagado = std::max<qint64>(0, pagado);
    remanente = std::max<qint64>(0, remanente);
    const qint64 porCubrir = std::max<qint64>(0, aCargo - pagado);
    s.aplicado = std::min(porCubrir, remanente);
    s.cantidad = porCubrir - s.aplicado;
    remanente += aFavor - s.aplicado + std::max<qint64>(0, pagado - aCargo);
    return s;
}

}  // namespace qv::procedures
