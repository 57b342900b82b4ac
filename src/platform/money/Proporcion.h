#pragma once

#include "platform/money/Currency.h"

namespace qv {

// The part of a tax that falls on a partial payment: tax × paid ÷ total,
// computed in 128 bits and rounded once to cents, half away from zero; 0
// when the total is 0.  Collections (the payment complement) and payments
// to suppliers (the IVA moved from "por recuperar" to "recuperado") both
// take the paid share this way, so the two sides of a payment agree.
Currency parteProporcional(Currency impuesto, Currency pagado, Currency total);

}  // namespace qv
