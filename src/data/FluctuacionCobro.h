#pragma once

// The exchange lines of a dollar document collected now, shared by every
// operation that collects one (a payment receipt, a deposit voucher): the
// bank's fluctuation when the money came in dollars, the customer's
// fluctuation, and the day's exchange gain or loss, which takes up a
// rounding gap of the movement under 5.00 so that it balances.
//
// A dollar amount is carried in the books as its nominal amount plus a
// fluctuation: the nominal amount in the customer's or bank's account and,
// in the matching fluctuation account, the amount times (rate - 1).
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QString>
#include <functional>
#include <utility>

namespace qv::cobros {

struct FluctuacionCobro {
    Currency pagado;           // the customer's abono, in dollars
    Rate tipoCambioDia;        // the rate the bank received
    Rate tipoCambioDocumento;  // the document's own rate
    bool sePagaEnPesos = false;
    // Paid in pesos, the customer's fluctuation as the capture worked it out
    // (when `fluctuacionCapturada`); otherwise pagado x (document rate - 1).
    bool fluctuacionCapturada = false;
    Currency fluctuacionCliente;
    // A difference whose absolute value is below it posts nothing: 0.10 for
    // invoices; any difference elsewhere.
    Currency umbral = Currency::fromRaw(1);
    // The movement's lines not yet posted that the balance check counts in
    // (a voucher's difference, an abono when 0 or more).
    Currency ajustePendiente;
    // The movement's lines the caller keeps to write later, as (cargos,
    // abonos) at the moment of the balance check, which counts them as
    // written: the gap it takes up is the whole movement's.
    std::function<std::pair<Currency, Currency>()> guardadas;
    int numMovimiento = 0;
    int cuentaFluctBanco = 0, cuentaFluctCliente = 0, cuentaPerdida = 0, cuentaGanancia = 0;
};

// Posts one line ("Cargo" or "Abono"); false when it was refused, with the
// caller's failure sentence recorded.
using LineaCobro = std::function<bool(const char *tipo, int cuenta, Currency importe, const QString &mensaje)>;

// The lines in order; false at the first refused one.
bool posteaFluctuacionCobro(const FluctuacionCobro &f, const LineaCobro &linea);

}  // namespace qv::cobros
