/*
 * Works out up to three ledger lines for one collection and hands each to the caller's callback:
 * the bank's charge, the customer's credit, then a loss or a gain. The first two amounts feed the
 * difference that decides the third, so their order matters, and a refused line ends the run.
 */
#include "data/FluctuacionCobro.h"

#include "data/Tfunc.h"
#include "platform/money/Reparto.h"

namespace qv::cobros {
namespace {

Currency sobreCero(Currency x) {
    return x > Currency() ? x : Currency();
}

// Calling an empty std::function throws, so without one both sides count as zero.
std::pair<Currency, Currency> guardadas(const FluctuacionCobro &f) {
    return f.guardadas ? f.guardadas() : std::pair{Currency(), Currency()};
}

}  // namespace

bool posteaFluctuacionCobro(const FluctuacionCobro &f, const LineaCobro &linea) {
    // Each conversion of the paid dollars taken once to cents: the lines of
    // the movement never carry a fraction of a cent.
    const Currency a = f.pagado;
    const Currency pesosDia = enPesos(a, f.tipoCambioDia);
    Currency banco;
    if (!f.sePagaEnPesos) {
        banco = sobreCero(fluctuacionCambiaria(pesosDia, a));
        if (banco > Currency() && !linea("Cargo", f.cuentaFluctBanco, banco,
                                         QStringLiteral("No se guardó el movimiento de la fluctuacion en Bancos. ")))
            return false;
    }
    const Currency cliente =
        f.fluctuacionCapturada && f.sePagaEnPesos ? f.fluctuacionCliente
                                                  : sobreCero(fluctuacionCambiaria(enPesos(a, f.tipoCambioDocumento), a));
    if (cliente > Currency() &&
        !linea("Abono", f.cuentaFluctCliente, cliente,
               QStringLiteral("No se guardó el movimiento de la fluctuacion en Clientes Dlls. ")))
        return false;
    // What the books carried for the paid amount against what came in.
    const Currency dif = f.sePagaEnPesos ? a + cliente - (pesosDia + banco) : a + cliente - (a + banco);
    // With 100 dollars, day rate 20 and document rate 18, paid in dollars: banco 1900, cliente
    // 1700, dif 1800 - 2000 = -200, a gain of 200. Paid in pesos, banco stays zero and pesosDia
    // supplies the same 2000.
    const Currency tope = Currency(5);
    Currency hueco;
    if (dif > Currency() && dif >= f.umbral) {
        Currency perdida = dif;
        const auto [cargos, abonos] = guardadas(f);
        // The gap is taken as charges minus credits: charges 0.01 over turn a loss of 200.00 into
        // 199.99. At 5.00 or more the loss is posted unadjusted.
        if (!func->ValidaCargosAbonos(f.numMovimiento, hueco, cargos + perdida, abonos, f.ajustePendiente) &&
            hueco.abs() < tope)
            perdida = perdida - hueco;
        return linea("Cargo", f.cuentaPerdida, perdida,
                     QStringLiteral("No se guardó el movimiento de la Pérdida Cambiaria. "));
    }
    Currency ganancia = dif.abs();
    // A loss under the threshold ends here, and so does a zero difference even when the threshold
    // is zero.
    if (dif > Currency() || ganancia < f.umbral || ganancia.isZero()) return true;
    const auto [cargos, abonos] = guardadas(f);
    // A credit moves the other way: the same 0.01 raises a gain of 200.00 to 200.01.
    if (!func->ValidaCargosAbonos(f.numMovimiento, hueco, cargos, abonos + ganancia, f.ajustePendiente) &&
        hueco.abs() < tope)
        ganancia = ganancia + hueco;
    return linea("Abono", f.cuentaGanancia, ganancia,
                 QStringLiteral("No se guardó el movimiento de la Utilidad Cambiaria. "));
}

}  // namespace qv::cobros
