#include "sales/productos/CalculoProductos.h"

#include "documents/FormatosFactura.h"

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

PrecioConIEPS calculaIEPS(Currency precio, double tasa, bool tieneIEPS) {
    PrecioConIEPS r;
    // The rate may carry more decimals than an amount: the product is
    // rounded once, to the amount's ten-thousandth.
    if (tieneIEPS) r.ieps = Currency::fromDouble(precio.toDouble() * tasa);
    r.total = precio + r.ieps;
    return r;
}

QString etiquetaIEPS(double tasa) {
    return QStringLiteral("(") + plano(tasa * 100) + QStringLiteral("%) IEPS");
}

}  // namespace qv::sales
