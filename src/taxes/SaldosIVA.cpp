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
        // The IVA the customers withheld was paid over by them (LIVA art.
        // 1-A); the IVA withheld from suppliers is the company's to pay over
        // (arts. 1-A, 5 fr. IV), on top of the tax caused less the creditable.
        const qv::Currency neto = causado[i] - retenidoClientes[i] + retenidoProveedores[i] - recuperado[i];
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
            // The credit applied lowers what is left to pay (art. 6).
            cantidadACargo[i] = aCargo[i] - aplicado[i] - pagosProvisionales[i];
        } else {
            remanente = remanente + aFavor[i];
        }
        totalAplicado = totalAplicado + aplicado[i];
    }
    saldoAplicado = std::min(totalAplicado, saldoEjAnterior);
    saldoPorAplicar = std::max(cero, saldoEjAnterior - saldoAplicado);
}
