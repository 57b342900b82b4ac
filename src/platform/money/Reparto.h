#pragma once

#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <vector>

namespace qv {

// The books' rules for shares, splits and other currencies.  A share of an
// amount (a proportion, a partial payment's tax) is parteProporcional
// (Proporcion.h): multiplied before it is divided, rounded to cents once.

// An amount of a document in another currency, in pesos: the amount times
// the rate, rounded once to cents, half away from zero.  Each piece of a
// document (a line's subtotal, each tax) is converted on its own, and the
// document's pesos are the sum of its converted pieces.
Currency enPesos(Currency importe, Currency tipoCambio);
Currency enPesos(Currency importe, Rate tipoCambio);

// An amount of a document in dollars, as foreign trade states its goods'
// value (ValorDolares): the amount times the document's rate (1 for pesos)
// divided by the pesos of a dollar, rounded once to cents, half away from
// zero.  Throws std::domain_error when the dollar's rate is zero.
Currency enDolares(Currency importe, Rate tipoCambio, Rate tipoCambioUSD);

// `total` split into pieces in proportion to `pesos` (the lines' amounts, a
// payment's documents, the months of a period): each piece is total × its
// weight ÷ the weights' sum, rounded to cents, and the last piece with a
// weight takes what keeps the sum of the pieces equal to `total`, so the
// pieces always add up to the whole.  Weights may be negative (a discount
// line); pieces without weight get 0.  Throws std::domain_error when the
// weights add up to zero and `total` is not zero.
std::vector<Currency> reparte(Currency total, const std::vector<Currency> &pesos);

// The exchange fluctuation of a document in another currency: what its
// customer's or supplier's account takes beyond the document's own amount so
// that the entry balances in pesos, the pesos of its pieces (the sum of
// enPesos of each) less the document's amount in its own currency.
inline Currency fluctuacionCambiaria(Currency pesosPiezas, Currency importeDocumento) {
    return pesosPiezas - importeDocumento;
}

}  // namespace qv
