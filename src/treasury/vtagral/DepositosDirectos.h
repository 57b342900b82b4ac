#pragma once

// Deposits of counter sales to the public applied straight to the company's
// invoices of a range of months, oldest invoice first, without widgets.
// Each voucher is saved by the deposit window's own voucher save
// (GuardadoFicha with the invoice saver): its voucher, bank cargo, register
// rows, voucher lines, ledger lines and commissions land together or not at
// all, and a failing voucher leaves the ones saved before it.
#include "treasury/depositos/CobranzaFacturas.h"
#include "treasury/depositos/GuardadoFicha.h"

#include <QDate>
#include <QList>
#include <functional>
#include <vector>

namespace qv::vtagral {

// The invoices of a fiscal year and month range.
struct RangoFacturas {
    int ejercicio = 0, mesIni = 0, mesFin = 0;
    bool valido() const { return ejercicio > 1900 && mesIni >= 1 && mesFin <= 12 && mesIni <= mesFin; }
};

// The sum of the balances of the customer invoices of the range of the
// current company and branch; with a sale type other than empty or "TODOS"
// only the invoices of that payment type (the preview's filter).
qv::Currency SaldoFacturasPeriodo(const RangoFacturas &r, const QString &tipoVenta = {});

// The invoices with a balance of the range, oldest first, without those of
// the excluded customers: one query, with each invoice's IVA subaccount name.
// `enPesos` is the bank account's currency (how the invoice is paid).
std::vector<depositos::FilaFactura> FacturasAbiertas(const RangoFacturas &r, const QList<int> &excluidos, bool enPesos);

// One voucher of the grid.
struct FichaDirecta {
    int numFicha = 0;
    QDate fecha;
    qv::Currency importe;
    int idFicha = 0;  // once saved
};

class GuardadoDirecto {
public:
    // `e` holds the bank account, the deposit's year, month and number, the
    // day's rate and the fixed accounts (cargaCuentasFijas).
    GuardadoDirecto(depositos::EstadoDeposito &e, RangoFacturas rango, QList<int> excluidos)
        : e_(e), rango_(rango), excluidos_(std::move(excluidos)) {}

    // Saves every voucher without an id and an amount above 0, in order; the
    // first failing one ends the loop and leaves nothing of itself.  True
    // when none failed; the collected sentences in `mensajes`.
    bool GuardaFichas(std::vector<FichaDirecta> &fichas);
    QString MensajeErrores;
    bool FichaAjustada = false;  // the last voucher handled was lowered to the invoices' balance

    // Test hook: the voucher (index among those saved in this call) and the
    // step of its save that fail as if refused.
    std::function<bool(int, depositos::GuardadoFicha::Paso)> fallaEn;

private:
    bool revisaFicha(const FichaDirecta &f);
    depositos::EstadoDeposito &e_;
    RangoFacturas rango_;
    QList<int> excluidos_;
};

}  // namespace qv::vtagral
