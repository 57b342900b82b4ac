#pragma once

#include "platform/money/Currency.h"

#include <array>

// The payable, the credit and its carry-forward through the months of a
// year of the IVA computation, from the figures each month column shows.
// Index 1..12 is the month; only months up to `ultimoMes` count.
struct SaldosIVA {
    using Meses = std::array<qv::Currency, 13>;

    // Read from the grid.
    Meses causado, retenidoClientes, retenidoProveedores, recuperado, pagosProvisionales;
    qv::Currency saldoEjAnterior;
    int ultimoMes = 0;

    // Written back.  `aCargoVacio` / `aFavorVacio` mark the cells left empty.
    Meses aCargo, aFavor, aplicado, cantidadACargo;
    std::array<bool, 13> hayACargo{}, hayAFavor{};
    qv::Currency remanente, totalAplicado, saldoAplicado, saldoPorAplicar;

    void calcula();
};
