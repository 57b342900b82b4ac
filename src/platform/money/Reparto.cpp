#include "platform/money/Reparto.h"

#include "platform/money/Proporcion.h"

#include <limits>
#include <stdexcept>

namespace qv {
namespace {

// num ÷ den rounded half away from zero, as a count of cents turned back
// into ten-thousandths.  One rounding only: the product of a four-decimal
// amount and a rate rounded first to four decimals and then to two can land
// a cent away from the product rounded to two.
Currency centavos(__int128 num, __int128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * (r < 0 ? -r : r) >= den) q += num < 0 ? -1 : 1;
    q *= 100;
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        throw ImporteFueraDeRango(
            Currency::mensajeFueraDeRango(QString::number(double(q) / Currency::Scale, 'f', 2)).toStdString());
    return Currency::fromRaw(std::int64_t(q));
}

}  // namespace

Currency enPesos(Currency importe, Currency tipoCambio) {
    // raw × raw is in 10^-8; a cent is 10^6 of those.
    return centavos(__int128(importe.raw()) * tipoCambio.raw(), __int128(Currency::Scale) * 100);
}

Currency enPesos(Currency importe, Rate tipoCambio) {
    // raw × raw is in 10^-14; a cent is 10^12 of those.
    return centavos(__int128(importe.raw()) * tipoCambio.raw(), __int128(Rate::Scale) * 100);
}

Currency enDolares(Currency importe, Rate tipoCambio, Rate tipoCambioUSD) {
    if (tipoCambioUSD.isZero()) throw std::domain_error("El tipo de cambio del dólar es cero");
    // raw × raw ÷ raw is in 10^-4; a cent is 100 of those.
    return centavos(__int128(importe.raw()) * tipoCambio.raw(), __int128(tipoCambioUSD.raw()) * 100);
}

std::vector<Currency> reparte(Currency total, const std::vector<Currency> &pesos) {
    std::vector<Currency> piezas(pesos.size());
    Currency suma;
    std::size_t ultima = pesos.size();
    for (std::size_t i = 0; i < pesos.size(); ++i) {
        suma += pesos[i];
        if (!pesos[i].isZero()) ultima = i;
    }
    if (suma.isZero()) {
        if (!total.isZero()) throw std::domain_error("No hay con qué repartir el importe");
        return piezas;
    }
    Currency repartido;
    for (std::size_t i = 0; i < ultima; ++i) {
        if (pesos[i].isZero()) continue;
        piezas[i] = parteProporcional(total, pesos[i], suma);
        repartido += piezas[i];
    }
    piezas[ultima] = total - repartido;
    return piezas;
}

}  // namespace qv
