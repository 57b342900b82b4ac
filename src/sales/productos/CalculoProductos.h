#pragma once

#include "platform/money/Currency.h"

#include <QString>

namespace qv::sales {

// A catalogue price with its IEPS: the IEPS is the price times the rate (a
// fraction) when the product carries IEPS, else 0; the total adds both.
struct PrecioConIEPS {
    Currency ieps;
    Currency total;
};
PrecioConIEPS calculaIEPS(Currency precio, double tasa, bool tieneIEPS);

// The IEPS label of the catalogue window: "(8%) IEPS" for a rate of 0.08.
QString etiquetaIEPS(double tasa);

}  // namespace qv::sales
