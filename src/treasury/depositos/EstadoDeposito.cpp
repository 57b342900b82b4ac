/*
 * Works out how much of a voucher is still unapplied by subtracting the panels' totals from its
 * value. CalculaSaldoFicha serves the checks before the save, and CalculaSaldoFichaGuardar repeats
 * the sum once a difference has been accepted.
 */
#include "treasury/depositos/EstadoDeposito.h"

#include "platform/money/Reparto.h"

namespace qv::depositos {
namespace {

// What every panel applies in the same currency on any account.
qv::Currency comunes(const EstadoDeposito &e) {
    // Other payments, external loans and invoice differences are left out because their treatment
    // depends on the account's currency. A new panel's total must be added here or in both
    // callers, or its vouchers would never balance.
    return e.TotalCobradoFacturas + e.TotalAnticipos + e.TotalCobradoNotas + e.TotalFluctNotas + e.TotalPerdUtNotas +
           e.TotalFactorajeMN + e.TotalFactorajeDlls + e.TotalRecibos + e.TotalRemisiones + e.TotalTraspaso +
           e.TotalAportacion + e.TotalInfonavit + e.TotalPrestamosTrab + e.TotalPrestamoBancario + e.TotalDevProveedor +
           e.TotalDevDepGarantia + e.TotalOtrosIngresos + e.TotalGastosND;
}

}  // namespace

void CalculaSaldoFicha(EstadoDeposito &e) {
    e.ValorFichaMN = qv::enPesos(e.ValorFicha, e.TipoCambio);
    const qv::Currency c = comunes(e), facturas = e.TotalFluctFacturas + e.TotalPerdUtFacturas;
    if (e.cuentaEnPesos()) {
        const qv::Currency resto = c + facturas + e.TotalPagosOtros + e.TotalPrestamoExterno;
        e.SaldoFicha = e.ValorFicha - resto;
        e.SaldoFichaMN = e.ValorFichaMN - resto;
        return;
    }
    // An account in another currency: the invoices' exchange differences
    // count only when the invoice applied is in dollars.
    const qv::Currency f = e.EsEnDolares ? facturas : qv::Currency();
    e.SaldoFicha = e.ValorFicha - c - f - e.TotalPagosOtrosDlls - e.TotalPrestamoExternoDlls;
    e.SaldoFichaMN = e.ValorFichaMN - c - f - e.TotalPagosOtros - e.TotalPrestamoExternoDlls;
}

void CalculaSaldoFichaGuardar(EstadoDeposito &e) {
    const qv::Currency otros = e.cuentaEnPesos() ? e.TotalPagosOtros + e.TotalPrestamoExterno
                                                 : e.TotalPagosOtrosDlls + e.TotalPrestamoExternoDlls;
    // On a peso account, a value of 1,000 with 995 applied leaves 5; with DiferenciaGastosND set
    // to 5 this gives zero. Applying 1,003 makes the difference -3, and subtracting it also gives
    // zero.
    e.SaldoFicha =
        e.ValorFicha - comunes(e) - e.TotalFluctFacturas - e.TotalPerdUtFacturas - e.DiferenciaGastosND - otros;
}

}  // namespace qv::depositos
