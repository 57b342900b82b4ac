// The buttons of the payment window that save, print, show and delete: the
// save's checks and questions (none of them inside the write), the write
// itself through GuardaPago, the voucher of a saved payment, its ledger view,
// and deleting the ticked payments of the list.
#include "accounting/polizas/TfrmVerContabilidad.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/GuardaPago.h"
#include "payments/PolizaCheque.h"
#include "payments/TfrmAltaChequesCFDI.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAltaChequesCFDI.h"

using qv::Currency;
using qv::payments::Pago;
using qv::payments::PanelPago;

namespace {
// Text that is not a real dd/MM/yyyy date, such as "31/02/2024" or an empty field, becomes 1
// January 1900. btnGuardarClick treats that day as "no date", so the two must stay in step.
QDate fechaCapturada(const QString &t) {
    const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate(1900, 1, 1);
}
// Raw units are ten-thousandths, as the cent below shows (100 raw is 0.01), so this limit is
// 50.00. The save refuses a rate equal to it as well as a higher one.
const Currency LimiteTipoCambio = Currency::fromRaw(500000);
const Currency Centavo = Currency::fromRaw(100);
}  // namespace

// Every missing field is named in one message; the cursor goes to the first.
bool TfrmAltaChequesCFDI::ValidarCheque() {
    auto *u = ui.get();
    QStringList faltan;
    QWidget *primero = nullptr;
    // Collects instead of returning, so that one pass finds each missing field. A repeated text is
    // listed once, and only the first failing field is kept for the focus.
    const auto falla = [&](const QString &m, QWidget *foco) {
        if (!faltan.contains(m)) faltan << m;
        if (!primero) primero = foco;
    };
    if (Cheque.IDBancoCuenta <= 0) falla(QStringLiteral("Debe seleccionar una cuenta de banco"), u->cbxNomBanco);
    if (u->edtSaldoBanco->text().trimmed().isEmpty())
        falla(QStringLiteral("Debe tener saldo el banco"), u->edtSaldoBanco);
    if (u->cbxAplicarA->currentIndex() <= 0)
        falla(QStringLiteral("Debe seleccionar el tipo de pago que se aplicará"), u->cbxAplicarA);
    // Written into Cheque before the tests below because they compare it. The kind therefore
    // changes in Cheque even when the validation ends in false.
    Cheque.TipoCheque = u->cbxAplicarA->currentText();
    const bool vacio = u->edtNumCheque->text().trimmed().isEmpty();
    if (Cheque.TipoCheque == QStringLiteral("Cheque") && vacio)
        falla(QStringLiteral("Debe capturar el número de cheque"), u->edtNumCheque);
    if (Cheque.TipoCheque == QStringLiteral("Transferencia") && vacio)
        falla(QStringLiteral("Debe tener un número de consecutivo la transferencia"), u->edtNumCheque);
    // A debit card needs both a choice past the first entry of the list and a card id already
    // resolved in Cheque; either one missing fails.
    if (Cheque.TipoCheque == QStringLiteral("Tarjeta de Débito") &&
        (u->cbxNumTarjeta->currentIndex() <= 0 || Cheque.IDTarjeta <= 0))
        falla(QStringLiteral("Debe seleccionar una tarjeta de débito"), u->cbxNumTarjeta);
    if (u->edtImporte->text().trimmed().isEmpty())
        falla(QStringLiteral("Debe capturar el importe del cheque"), u->edtImporte);
    if (faltan.isEmpty()) return true;
    qv::ui::message(faltan.join(QStringLiteral(". ")));
    if (primero) primero->setFocus();
    return false;
}

// Works directly on Cheque, not on a copy, so a refusal halfway leaves the values read so far in
// it and the next attempt overwrites them. A cancelled cheque takes a short branch with its own
// write; any other payment goes through the validation, the balance and the panels.
void TfrmAltaChequesCFDI::btnGuardarClick() {
    auto *u = ui.get();
    Pago &p = Cheque;
    p.TipoCambio = qv::ui::importeDe(u->edtTipoCambio);
    if (p.TipoCambio >= LimiteTipoCambio) {
        qv::ui::message(QStringLiteral("El tipo de cambio es muy alto, verifique"));
        return;
    }
    // Emptied on each attempt so that the destination of an earlier transfer cannot travel with a
    // cheque. Only transfers and debit cards fill it again further down.
    p.IDBancoSATDest = 0;
    p.NumCtaDest.clear();
    p.HayError = false;
    p.Errores.clear();
    const QDate fecha = fechaCapturada(u->edtFechaCheque->text());
    p.FechaCaptura = fecha.startOfDay();
    // Catches the 1900 value that fechaCapturada gives for unreadable text, and also real dates up
    // to that day.
    if (fecha <= QDate(1900, 1, 1)) {
        qv::ui::message(QStringLiteral("Capture una fecha válida para el cheque"));
        return;
    }
    p.Ejercicio = fecha.year();
    if (!func->ValidaEjercicio(p.Ejercicio) || !func->ValidaPeriodoAbierto(p.Ejercicio, p.Mes)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    // A cancelled cheque needs only a number, a date and whatever amount is typed. It never
    // reaches ValidarCheque, the bank balance, the beneficiary or the panels, so an amount of zero
    // is accepted here.
    if (p.ChequeCancelado) {
        p.FormaPago = p.TipoCheque = QStringLiteral("Cheque");
        int numero = 0;
        if (!qv::ui::enteroDe(u->edtNumCheque, numero)) return;
        p.NumCheque = numero;
        if (numero <= 0) {
            qv::ui::message(QStringLiteral("Indique el número del cheque"));
            if (u->edtNumCheque->isVisible()) u->edtNumCheque->setFocus();
            return;
        }
        p.FechaCheque = p.FechaCaptura;
        p.Ejercicio = fecha.year();
        p.Mes = fecha.month();
        p.ImporteCheque = qv::ui::importeDe(u->edtImporte);
        qv::payments::GuardaPago g;
        const bool ok = g.GuardaCancelado(p);
        if (!ok) {
            for (const QString &a : p.Avisos) qv::ui::message(a);
            qv::ui::message(p.Errores + QStringLiteral("No se guardó el cheque"));
            return;
        }
        qv::ui::message(QStringLiteral("Se registró exitosamente el cheque"));
        // The list is updated first, while Cheque still holds the payment just saved.
        AgregaChequeLista();
        LimpiaPantalla();
        return;
    }
    if (!ValidarCheque()) return;
    // The form of payment is "Cheque" for all kinds saved here; what tells a transfer or a card
    // from a cheque is TipoCheque.
    p.FormaPago = QStringLiteral("Cheque");
    p.TipoCheque = u->cbxAplicarA->currentText();
    const QString tipo = p.TipoCheque.trimmed().toUpper();
    if (tipo == QStringLiteral("TRANSFERENCIA") || tipo == QStringLiteral("TARJETA DE DÉBITO")) {
        // Runs the destination bank's handler again because IDBancoSATDest was set to 0 at the
        // start of this attempt.
        cbxBancoDestChange();
        p.NumCtaDest = u->edtNumCtaDest->text().trimmed();
    }
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCheque, numero)) return;
    p.NumCheque = numero;
    if (numero <= 0) {
        qv::ui::message(QStringLiteral("Indique el número del documento de salida de pago"));
        if (u->edtNumCheque->isVisible()) u->edtNumCheque->setFocus();
        return;
    }
    p.SaldoBanco = qv::ui::importeDe(u->edtSaldoBanco);
    p.FechaCheque = p.FechaCaptura;
    p.Ejercicio = fecha.year();
    p.Mes = fecha.month();
    p.Mes2Texto = u->edtMes->text();
    p.ImporteCheque = qv::ui::importeDe(u->edtImporte);
    // Only a cheque can be post-dated. For the other kinds the option button is ignored and the
    // date is stored as 1 January 1900, the same "no date" value used above.
    p.Posfechado = p.TipoCheque == QStringLiteral("Cheque") && u->rbnPosfecharSi->isChecked();
    p.FechaPosfechado = p.Posfechado ? u->dtpFechaPos->date().startOfDay() : QDate(1900, 1, 1).startOfDay();
    // Paying more than the bank holds is a question, not a refusal: with a balance of 1000 and a
    // payment of 1200 the user may go on. With enough balance the question is not asked at all.
    if (p.SaldoBanco < p.ImporteCheque &&
        !qv::ui::confirm(QStringLiteral("El total de cheque debe ser menor o igual al saldo actual del banco ¿Desea "
                                        "guardar de todas formas?"))) {
        u->edtImporte->setFocus();
        return;
    }
    if (p.ImporteCheque <= Currency()) {
        qv::ui::message(QStringLiteral("El total del cheque debe ser mayor a 0 (cero)"));
        u->edtImporte->setFocus();
        return;
    }
    p.Beneficiario = u->cbxBeneficiario->currentText().trimmed();
    if (p.Beneficiario.isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el nombre del beneficiario"));
        u->cbxBeneficiario->setFocus();
        return;
    }
    // The tests run from left to right, so the lookup and the question come up only for a payee
    // who is neither a supplier nor a seller. Answering No or Cancel, or failing to store the
    // name, does not stop the payment.
    if (p.IDCtaProveedor < 1 && p.IDCtaVendedor < 1 && !func->ExisteBeneficiario(p.Beneficiario) &&
        qv::ui::confirmYesNoCancel(QStringLiteral("¿Desea guardar el nombre del beneficiario?")) ==
            qv::ui::Answer::Yes) {
        if (func->AltaBeneficiarios(dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, p.Beneficiario,
                                    QDateTime::currentDateTime()) > 0)
            u->cbxBeneficiario->addItem(p.Beneficiario);
        else
            qv::ui::message(func->MensajeError);
    }
    // The difference accepted in an earlier attempt has to go before the balance is worked out, or
    // it would be counted in this one.
    p.DiferenciaSaldo = Currency();
    CalculaSaldoPorAplicar();
    if (!SaldoPorAplicarActual.isZero()) {
        if (SaldoPorAplicarActual == Centavo || SaldoPorAplicarActual == -Centavo) {
            // A difference of exactly one cent, either way, is offered to the panels that have an
            // amount until one of them takes it. The balance is then computed again from the
            // panels.
            for (PanelPago *x : Paneles)
                if (x->total() > Currency() && x->ajustaCentavo(SaldoPorAplicarActual)) break;
            CalculaSaldoPorAplicar();
        }
        // The limit itself is still within tolerance: with a tolerance of 1.00, a difference of
        // 1.00 or -1.00 leads to the question and 1.01 is refused.
        if (dbmAdministrativo->CantidadTolerancia >= SaldoPorAplicarActual.abs()) {
            if (qv::ui::confirmYesNoCancel(QStringLiteral("Se enviará la diferencia a la Cta. Gastos No Deducibles")) !=
                qv::ui::Answer::Yes)
                return;
            // Kept with its sign. The balance is recomputed with the difference included and must
            // come to exactly zero, otherwise nothing is saved.
            p.DiferenciaSaldo = SaldoPorAplicarActual;
            CalculaSaldoConDiferencia();
            if (!SaldoPorAplicarActual.isZero()) {
                qv::ui::message(QStringLiteral("El saldo por aplicar debe quedar en cero (0)"));
                return;
            }
        } else {
            qv::ui::message(QStringLiteral("Hay diferencia de más de ") +
                            qv::conMascara(dbmAdministrativo->CantidadTolerancia));
            return;
        }
    }
    // The kinds' blocks, in the table's order, before anything is written.
    p.HayError = false;
    p.Errores.clear();
    // Panels without an amount are left out of both the check and the write, since the same list
    // goes to valida and to Guarda.
    const std::vector<PanelPago *> activos = Paneles.que([](const PanelPago &x) { return x.total() > Currency(); });
    if (!qv::payments::PanelesPago::aceptan(activos, [&p](PanelPago &x) { return x.valida(p); })) return;
    if (p.DiferenciaSaldo > Currency() && p.Cuentas.IDSubCtaGastosNoDeducibles < 1) {
        qv::ui::message(QStringLiteral("No se encuentra a cuenta de Gastos No Deducibles. "));
        return;
    }
    qv::payments::GuardaPago g;
    const bool ok = g.Guarda(p, activos);
    // Messages only now, the unit of work being over.
    for (const QString &a : p.Avisos) qv::ui::message(a);
    if (!ok) {
        qv::ui::message(p.Errores + QStringLiteral("No se guardó el cheque"));
        // A failed write undoes the accepted difference and shows the plain balance again. What
        // the user typed stays on the screen for another try.
        p.DiferenciaSaldo = Currency();
        CalculaSaldoPorAplicar();
        return;
    }
    qv::ui::message(QStringLiteral("Se registró exitosamente el cheque"));
    AgregaChequeLista();
    LimpiaPantalla();
}

// --- Voucher, ledger view, deletion, help ------------------------------------------

void TfrmAltaChequesCFDI::ImprimirPolizaCheque() {
    // Only a saved payment has an id, and the voucher is built from that id rather than from the
    // fields on the screen.
    if (Cheque.IDCheque <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionado ningún cheque"));
        return;
    }
    qv::payments::PolizaCheque poliza;
    poliza.Imprime(Cheque.IDCheque, qv::report::Destination::Preview, QString(), this);
    btnLimpiarClick();
}

void TfrmAltaChequesCFDI::grdChequesDblClickCell(int fila) {
    if (fila <= 0) return;
    // Column 6 holds the payment's id. Blank text converts to 0, so a line not saved yet opens
    // nothing.
    Cheque.IDCheque = ui->grdCheques->cell(6, fila).trimmed().toInt();
    if (Cheque.IDCheque <= 0) return;
    // Created on the first double click and reused afterwards; only the document it points to
    // changes.
    if (!verContabilidad_) verContabilidad_ = new TfrmVerContabilidad(this);
    auto *v = static_cast<TfrmVerContabilidad *>(verContabilidad_.data());
    v->setWindowFlag(Qt::Window);
    v->setWindowModality(Qt::ApplicationModal);
    v->TipoDocContable = QStringLiteral("CH");
    v->IDDocumento = Cheque.IDCheque;
    // Calling show on a visible window does nothing in Qt. Hiding it first makes it go through a
    // new show for the document just set.
    v->hide();
    v->show();
}

// All or nothing at first: one ticked line without an id stops the whole deletion before any
// payment is touched. After that each payment is deleted on its own, and a failure does not stop
// the rest.
void TfrmAltaChequesCFDI::btnEliminarSelClick() {
    qv::ui::Grid *g = ui->grdCheques;
    QString sinGuardar;
    bool hay = false;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->isChecked(0, r) && g->cell(6, r).trimmed().toInt() <= 0) {
            hay = true;
            sinGuardar += g->cell(2, r) + QStringLiteral("; ");
        }
    if (hay) {
        qv::ui::message(QStringLiteral("No se pueden eliminar los cheques: ") + sinGuardar);
        return;
    }
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->isChecked(0, r)) continue;
        Cheque.IDCheque = g->cell(6, r).trimmed().toInt();
        if (func->EliminarCheque(Cheque.IDCheque) <= 0) {
            qv::ui::message(func->MensajeError + QLatin1Char(' ') + g->cell(2, r) + QStringLiteral(". "));
            g->setChecked(0, r, false);
        }
    }
    // From the bottom up, because removing a line shifts the ones under it.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(0, r)) g->removeRowAt(r);
    // The grid keeps a blank line with its check box under the header even when everything was
    // deleted.
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        g->addCheckBox(0, 1, false);
    }
    // The loop left the last id in Cheque; without this reset the voucher button would still take
    // it as the selected payment.
    Cheque.IDCheque = 0;
    RefrescaListasPendientes();
}

void TfrmAltaChequesCFDI::RefrescaListasPendientes() {
    // Goes to all panels, with or without an amount, because a deleted payment can change what is
    // pending in any of them.
    for (PanelPago *x : Paneles) x->refrescaPendientes();
}

void TfrmAltaChequesCFDI::btnLimpiarClick() {
    LimpiaPantalla();
    ui->edtFechaCheque->setFocus();
}

void TfrmAltaChequesCFDI::btnHelpClick() {
    qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaChequesCFDI"), TipoOperacion);
}
