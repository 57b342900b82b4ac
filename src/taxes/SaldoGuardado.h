#pragma once

// A year balance the tax windows carry (the IVA credit into the next year,
// the ISR profit coefficients, the IETU credit for excess deductions) is
// stored with its result looked at: a refused write is told, so the next
// year never starts from an old or zero value without a word.
#include "platform/money/Currency.h"

#include <QString>

namespace qv::taxes {

// Stores `saldo` as the year balance `tipoSaldo` of `ejercicio`.  A refusal
// is told as "<que> del ejercicio <año>: <reason>" ("No se guardó el saldo a
// favor del ejercicio 2026: ...") and gives false.
bool guardaSaldoEjercicio(const QString &tipoSaldo, int ejercicio, qv::Currency saldo, const QString &que);

// The texts of each balance's refusal.
inline QString noSeGuardoSaldoAFavor() {
    return QStringLiteral("No se guardó el saldo a favor");
}
inline QString noSeGuardoCoeficiente(bool eneFeb) {
    return eneFeb ? QStringLiteral("No se guardó el coeficiente de utilidad de enero y febrero")
                  : QStringLiteral("No se guardó el coeficiente de utilidad de marzo a diciembre");
}
inline QString noSeGuardoCreditoIETU() {
    return QStringLiteral("No se guardó el crédito fiscal por exceso de deducciones");
}

}  // namespace qv::taxes
