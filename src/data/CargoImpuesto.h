#pragma once

#include "platform/money/Currency.h"

namespace qv::data {

// What one payment of a tax charges of it: the tax in the share its
// contributions bear to the amount paid, taken exactly and rounded half away
// from zero to the ten-thousandth; nothing for a payment of 0 or less.  A
// month's charge is the sum over its payments, rounded to cents.
inline qint64 cargoDePago(qint64 totalImpuesto, qint64 totalContribuciones, qint64 cantidadPagada) {
    if (cantidadPagada <= 0) return 0;
    const __int128 n = __int128(totalImpuesto) * totalContribuciones;
    return qint64((n >= 0 ? n + cantidadPagada / 2 : n - cantidadPagada / 2) / cantidadPagada);
}

}  // namespace qv::data
