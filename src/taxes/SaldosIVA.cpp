#include "taxes/SaldosIVA.h"

#include <algorithm>

void SaldosIVA::calcula() {
    const qv::Currency cero;
    remanente = saldoEjAnterior;
    totalAplicado = cero;
    for (int m = 1; m <= 12; ++m) {
        const size_t i = size_t(m);
        aCargo[i] = aFavor[i] = aplicado[i] = cantidadACargo[i] = cero;
        hayACargo[i] = hayAFavor[i] = false;
        if (m > ultimoMes) continue;
        const qv::Currency neto = causado[i] - retenidoClientes[i] - retenidoProveedores[i] - recuperado[i];
        // A net of exactly zero shows as a credit of 0.00.
        if (neto > cero) {
            aCargo[i] = neto;
            hayACargo[i] = true;
        } else {
            aFavor[i] = neto.abs();
            hayAFavor[i] = true;
        }
        if (aCargo[i] > cero) {
            aplicado[i] = std::min(aCargo[i], remanente);
            remanente = std::max(cero, remanente - aplicado[i]);
            cantidadACargo[i] = aCargo[i] - aFavor[i] - pagosProvisionales[i];
        } else {
            remanente = remanente + aFavor[i];
        }
        totalAplicado = totalAplicado + aplicado[i];
    }
    saldoAplicado = std::min(totalAplicado, saldoEjAnterior);
    saldoPorAplicar = std::max(cero, saldoEjAnterior - saldoAplicado);
}
