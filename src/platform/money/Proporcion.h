#pragma once

#include "platform/money/Currency.h"

namespace qv {

// The part of a tax that falls on a partial payment: tax × paid ÷ total,
// computed in 128 bits and rounded once to cents, half away from zero; 0
// when the total is 0.  Collections (the payment complement) and payments
// to suppliers (the IVA moved from "por recuperar" to "recuperado") both
// take the paid share this way, so the two sides of a payment agree.
Currency parteProporcional(Currency impuesto, Currency pagado, Currency total);

// The part of `impuesto` that one payment of a document moves (the IVA that
// goes from "por recuperar" to "recuperado"): `pagado` of the document's
// `total`, `saldo` owed before it, `yaMovido` moved by the payments before
// it.  While a balance remains after it, its share (parteProporcional); the
// payment that settles the document takes what the earlier ones left of the
// tax, so the parts of all its payments add up to the tax.  Never more than
// what is left of the tax, never below 0.
Currency parteDelPago(Currency impuesto, Currency pagado, Currency saldo, Currency total, Currency yaMovido);

}  // namespace qv
