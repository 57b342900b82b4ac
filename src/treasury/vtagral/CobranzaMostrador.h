#pragma once

// Counter-sale deposits: the vouchers with which one customer invoice was
// collected, without widgets.  Each new voucher is saved by the deposit
// window's voucher save (GuardadoFicha with the invoice saver) in its own
// unit of work; the invoice's balance passes from one voucher to the next of
// the same save, so the second voucher's register starts where the first
// left the invoice.
#include "treasury/depositos/CobranzaFacturas.h"
#include "treasury/depositos/GuardadoFicha.h"

#include <functional>
#include <vector>

namespace qv::vtagral {

// One row of the voucher grid.
struct FichaMostrador {
    int dia = 0;
    int numFicha = 0;
    qv::Currency importe;
    int idFicha = 0;  // a saved voucher
};

// The invoice of the window ("Aplicar"): its row as the invoice saver reads
// it, from the invoice's typed number.  Empty (idFactura 0) when not found;
// `faltaTipoCambio` when it is in dollars and the day's rate is missing.
struct FacturaMostrador {
    depositos::FilaFactura fila;
    bool faltaTipoCambio = false;
};
FacturaMostrador BuscaFactura(const QString &texto, bool esElectronica, qv::Rate tipoCambio);
// The row of an invoice by id (the invoice's balance as stored).
depositos::FilaFactura FilaFacturaMostrador(int idFactura);

class GuardadoMostrador {
public:
    // `e` holds the bank account, the year and month, the day's rate, the
    // deposit number (the journal-entry number) and the fixed accounts.
    explicit GuardadoMostrador(depositos::EstadoDeposito &e) : e_(e) {}

    // The checks before anything is written: every sentence collected in
    // MensajeErrores; true when there is none.
    bool ValidaDatos(const QString &banco, const QString &ejercicio, const QString &mes, const QString &numPoliza,
                     const depositos::FilaFactura &factura, const std::vector<FichaMostrador> &fichas);
    // Saves the new vouchers in order, each on its own; the first failing
    // one ends the loop and leaves nothing of itself.  `saldo` is the
    // invoice's balance shown, lowered by each voucher saved.
    bool GuardaFichas(depositos::FilaFactura factura, std::vector<FichaMostrador> &fichas);
    QString MensajeErrores;
    // Where the voucher numbers went: the notice when the number proposed
    // was taken meanwhile.
    QStringList avisos;

    // Test hook: the voucher (index among those saved in this call) and the
    // step of its save that fail as if refused.
    std::function<bool(int, depositos::GuardadoFicha::Paso)> fallaEn;

private:
    depositos::EstadoDeposito &e_;
};

}  // namespace qv::vtagral
