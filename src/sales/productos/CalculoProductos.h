#pragma once

#include "pickers/NumeroProducto.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QString>

namespace qv::sales {

// A catalogue price with its IEPS: the IEPS is the price times the rate (a
// fraction) when the product carries IEPS, else 0; the total adds both.
struct PrecioConIEPS {
    Currency ieps;
    Currency total;
};
PrecioConIEPS calculaIEPS(Currency precio, Rate tasa, bool tieneIEPS);

}  // namespace qv::sales
