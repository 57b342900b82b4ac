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

// The part of a document's amount (its fluctuation, its IVA) that a payment
// or collection of `pagado` takes when `saldo` of the document's `total` was
// still due, when what earlier payments moved is not read: the share of all
// that is paid with it less the share of what was paid before, each
// multiplied before it is divided and taken once to cents.  The parts of a
// document's payments add up to the whole amount, to the cent, when they pay
// it off, so the accounts that carried it clear.  A balance outside the total
// (none recorded) takes the paid share alone.
Currency parteDelPago(Currency importe, Currency pagado, Currency saldo, Currency total);

}  // namespace qv
