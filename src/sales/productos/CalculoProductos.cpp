#include "sales/productos/CalculoProductos.h"

namespace qv::sales {

PrecioConIEPS calculaIEPS(Currency precio, Rate tasa, bool tieneIEPS) {
    PrecioConIEPS r;
    // The rate may carry more decimals than an amount: the product is
    // rounded once, to the amount's ten-thousandth.
    if (tieneIEPS) r.ieps = precio * tasa;
    r.total = precio + r.ieps;
    return r;
}

}  // namespace qv::sales
