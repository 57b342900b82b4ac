#pragma once

#include "platform/money/Currency.h"

namespace qv {

// The part of a document's amount (its fluctuation, its IVA) that a payment
// or collection of `pagado` takes when `saldo` of the document's `total` was
// still due: the share of all that is paid with it less the share of what
// was paid before, each multiplied before it is divided and taken once to
// cents.  The parts of a document's payments add up to the whole amount, to
// the cent, when they pay it off, so the accounts that carried it clear.  A
// balance outside the total (none recorded) takes the paid share alone.
Currency parteDelPago(Currency importe, Currency pagado, Currency saldo, Currency total);

}  // namespace qv
