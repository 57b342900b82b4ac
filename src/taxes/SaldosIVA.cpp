#include "taxes/SaldosIVA.h"

#include "database/procedures/SaldoMesIVA.h"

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
        // (art. 1-A), on top of the tax caused less the creditable.  The
        // creditable IVA (recuperado) is the computation's: it holds the IVA
        // withheld the month before, not this month's, which is credited only
        // in the return after the one that pays it over (art. 5 fr. IV).
        const qv::Currency neto = causado[i] - retenidoClientes[i] + retenidoProveedores[i] - recuperado[i];
        // A net of exactly zero shows as a credit of 0.00.
        if (neto > cero) {
            aCargo[i] = neto;
            hayACargo[i] = true;
        } else {
            aFavor[i] = neto.abs();
            hayAFavor[i] = true;
        }
        // The payment covers the month first, the credit what it leaves
        // (art. 6), the rule of the monthly computation.
        qint64 carry = remanente.raw();
        const qv::procedures::SaldoMesIVA saldo =
            qv::procedures::saldoMesIVA(aCargo[i].raw(), aFavor[i].raw(), pagosProvisionales[i].raw(), carry);
        aplicado[i] = qv::Currency::fromRaw(saldo.aplicado);
        cantidadACargo[i] = qv::Currency::fromRaw(saldo.cantidad);
        remanente = qv::Currency::fromRaw(carry);
        totalAplicado = totalAplicado + aplicado[i];
    }
    saldoAplicado = std::min(totalAplicado, saldoEjAnterior);
    saldoPorAplicar = std::max(cero, saldoEjAnterior - saldoAplicado);
}
