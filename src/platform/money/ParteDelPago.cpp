/*
 * Takes one payment's part as the difference between two cumulative shares, each rounded to cents
 * by parteProporcional before subtracting.
 */
#include "platform/money/ParteDelPago.h"

#include "platform/money/Proporcion.h"

namespace qv {

Currency parteDelPago(Currency importe, Currency pagado, Currency saldo, Currency total) {
    const Currency antes = saldo > Currency() && saldo < total ? total - saldo : Currency();
    return parteProporcional(importe, antes + pagado, total) - parteProporcional(importe, antes, total);
}

}  // namespace qv
