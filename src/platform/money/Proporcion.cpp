/*
 * Splits a document's amount over its payments in whole cents. One parteDelPago is told what
 * earlier payments moved and gives the remainder to the settling one; the other works from
 * balances alone, subtracting cumulative shares.
 */
#include "platform/money/Proporcion.h"

#include <algorithm>
#include <cstdint>

namespace qv {

Currency parteProporcional(Currency impuesto, Currency pagado, Currency total) {
    if (total.isZero()) return Currency();
    __int128 n = static_cast<__int128>(impuesto.raw()) * pagado.raw();
    // The extra 100 makes q whole cents: 10.00 × 1 ÷ 3 gives q = 333, raw 33300.
    __int128 d = static_cast<__int128>(total.raw()) * 100;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    const __int128 r = n % d;
    if (2 * (r < 0 ? -r : r) >= d) q += n < 0 ? -1 : 1;
    return Currency::fromRaw(static_cast<std::int64_t>(q) * 100);
}

Currency parteDelPago(Currency impuesto, Currency pagado, Currency saldo, Currency total, Currency yaMovido) {
    const Currency resta = impuesto - yaMovido;
    const Currency parte = pagado < saldo ? std::min(parteProporcional(impuesto, pagado, total), resta) : resta;
    return parte < Currency() ? Currency() : parte;
}

Currency parteDelPago(Currency importe, Currency pagado, Currency saldo, Currency total) {
    // Three payments of 1.00 against 3.00 split 10.00 as 3.33, 3.34 and 3.33.
    const Currency antes = saldo > Currency() && saldo < total ? total - saldo : Currency();
    return parteProporcional(importe, antes + pagado, total) - parteProporcional(importe, antes, total);
}

}  // namespace qv
