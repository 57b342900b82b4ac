// The payment being captured: its fields, the Enter order between them, the
// accounts, and the running totals of the paid documents.
#include "data/Tfunc.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "documents/FormatosFactura.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "documents/TotalesFactura.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QRadioButton>

using namespace qv::documents;

// Keeps the payment's fields, their member variables and the running totals in step while the user
// types. Handlers for currency, payment form, accounts and amount copy the choice from hidden
// lists that run parallel to the visible combos, and those that change the amount or the currency
// end in CalcularTotales. That method works from the text on screen, so a field has to be written
// before it is called. ConectarCaptura also lays down the Enter route, which skips fields that are
// hidden or disabled and ends in the invoice search.
qv::Rate TfrmAltaFacPagosV33::tipoCambioCapturado() const {
    // A mistyped rate must stop the spread and the save: read as 0 it would
    // turn the whole payment into exchange fluctuation.
    return qv::ui::tasaDe(ui->edtTipoCambio);
}

// The values read here are dropped: the calls are made for the check the readers do on the text.
// The amount, the rate and two grid columns are gone through without changing anything.
void TfrmAltaFacPagosV33::LeeCapturaNumerica() const {
    auto *u = ui.get();
    qv::ui::importeDe(u->edtMonto);
    tipoCambioCapturado();
    // The equivalence and the amount paid are typed in the paid documents' grid.
    qv::ui::compruebaNumeros(u->grdPagoDR, {5, 10});
}

// With nothing selected the previous currency stays. The type, the id and the key are read with
// one index, so the three hidden lists must be filled in the same order as the combo.
void TfrmAltaFacPagosV33::tomaMonedaPago() {
    const int i = ui->cbxMoneda->currentIndex();
    if (i < 0) return;
    TipoMoneda = cbxTipoMoneda.item(i);
    IDCatMoneda = cbxIDCatMoneda.item(i).toInt();
    CveMoneda = cbxCveMoneda.item(i);
}

void TfrmAltaFacPagosV33::ConectarCaptura() {
    auto *u = ui.get();
    using qv::ui::onEnter;
    connect(u->cbxFormaPago, &QComboBox::currentIndexChanged, this, [this] { cbxFormaPagoChange(); });
    // activated answers to the user alone, so selecting the currency of a saved receipt from code
    // does not run cbxMonedaChange. The payment form and the beneficiary account use
    // currentIndexChanged and do react to code.
    connect(u->cbxMoneda, &QComboBox::activated, this, qv::ui::conCapturaNumerica(this, [this] { cbxMonedaChange(); }));
    connect(u->cbxCtaBancoOrd, &QComboBox::activated, this, [this] { cbxCtaBancoOrdExit(); });
    connect(u->cbxCtaBancoBen, &QComboBox::currentIndexChanged, this, [this] { cbxCtaBancoBenChange(); });
    connect(u->btnModCtaBen, &QPushButton::clicked, this, [this] { btnModCtaBenClick(); });
    connect(u->edtMonto, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtMontoExit(); }));
    connect(u->dtpFecha, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpFechaChange(); });

    // Fields of the payer box count only while the box can be used.
    auto ord = [u](QWidget *w) -> QWidget * {
        return disponible(u->gbxCtaOrdenante) && disponible(w) ? w : nullptr;
    };
    // Tries the widgets in order and stops at the first that takes the focus, so the order of each
    // list below is the route. A null from ord stands for a payer field that cannot be used now.
    auto primero = [](std::initializer_list<QWidget *> ws) {
        for (QWidget *w : ws)
            if (foco(w)) return;
    };
    auto busqueda = [u] {
        return u->rbPorCliente->isChecked() ? static_cast<QWidget *>(u->rbPorCliente)
                                            : static_cast<QWidget *>(u->rbPorFactura);
    };
    onEnter(u->edtFechaPago, [u] { foco(u->edtHora); });
    onEnter(u->edtHora, [u] { foco(u->edtMonto); });
    // Enter leaves the amount when it is above zero; with 0 or an empty field the cursor stays
    // where it is.
    onEnter(u->edtMonto, qv::ui::conCapturaNumerica(this, [this, u] {
                edtMontoExit();
                if (MontoPago > qv::Currency()) foco(u->cbxFormaPago);
            }));
    onEnter(u->cbxFormaPago, [u] { foco(u->cbxMoneda) || foco(u->cbxCtaBancoBen); });
    onEnter(u->cbxMoneda, [this, u] {
        cbxMonedaChange();
        foco(u->edtTipoCambio) || foco(u->cbxCtaBancoBen);
    });
    onEnter(u->edtTipoCambio, [u] { foco(u->cbxCtaBancoBen); });
    onEnter(u->cbxCtaBancoBen, [u, ord, primero, busqueda] {
        primero({u->edtNumOperacion, ord(u->edtCtaOrdenante), busqueda()});
    });
    onEnter(u->edtCtaBeneficiaria, [u, ord, primero] {
        primero({u->edtRFCCtaBen, u->edtClabeBen, ord(u->edtCtaOrdenante), ord(u->edtRFCCtaOrd),
                 u->edtNumOperacion});
    });
    onEnter(u->edtRFCCtaBen, [u, ord, primero] {
        primero({u->edtClabeBen, ord(u->edtCtaOrdenante), ord(u->edtRFCCtaOrd), u->edtNumOperacion});
    });
    onEnter(u->edtClabeBen, [u, ord, primero] {
        primero({ord(u->edtRFCCtaOrd), ord(u->edtCtaOrdenante), u->edtNumOperacion});
    });
    // The handler runs first because it sets IDBancoCtaOrigen. Without a registered account the
    // user goes on to name the bank by hand; with one, the account fields have been filled and are
    // skipped.
    onEnter(u->cbxCtaBancoOrd, [this, u, ord] {
        cbxCtaBancoOrdExit();
        if (IDBancoCtaOrigen <= 0)
            foco(ord(u->cbxNomBancoOrd));
        else
            foco(u->edtNumOperacion);
    });
    onEnter(u->cbxNomBancoOrd, [u, ord, primero] {
        primero({ord(u->edtCtaOrdenante), ord(u->edtRFCCtaOrd), u->edtNumOperacion});
    });
    onEnter(u->edtCtaOrdenante, [u, ord] { foco(ord(u->edtRFCCtaOrd)) || foco(u->edtNumOperacion); });
    onEnter(u->edtRFCCtaOrd, [u] { foco(u->edtNumOperacion); });
    // The last stop depends on which search panel is in view: the first invoice field or the
    // customer combo.
    onEnter(u->edtNumOperacion, [u] {
        if (disponible(u->pnlNumFactura) && foco(u->edtFactura1)) return;
        if (disponible(u->pnlPorCliente)) foco(u->cbxClienteFac);
    });
}

void TfrmAltaFacPagosV33::edtMontoExit() {
    MontoPago = qv::ui::importeDe(ui->edtMonto);
    // The formatted amount goes back into the field first, because CalcularTotales reads it again
    // from there.
    ui->edtMonto->setText(conMascara(MontoPago));
    CalcularTotales();
}

void TfrmAltaFacPagosV33::cbxFormaPagoChange() {
    auto *u = ui.get();
    u->gbxCtaOrdenante->setVisible(false);
    const int i = u->cbxFormaPago->currentIndex();
    const QString b = i >= 0 ? cbxBancarizado.item(i).trimmed() : QString();
    // The flag arrives as text: empty, "0" and "false" in either case mean no, and any other
    // value, such as "1" or "-1", means yes. It decides whether the payer's account box is shown.
    Bancarizado = !b.isEmpty() && b != QLatin1String("0") && b.toLower() != QLatin1String("false");
    u->gbxCtaOrdenante->setVisible(Bancarizado);
}

void TfrmAltaFacPagosV33::cbxMonedaChange() {
    auto *u = ui.get();
    if (u->cbxMoneda->currentIndex() >= 0) tomaMonedaPago();
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    const bool pesos = TipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
    // In pesos the rate is hidden but keeps its text. AgregaFacturaAGrid shows the field again
    // when a dollar invoice is added to a payment in pesos.
    u->edtTipoCambio->setVisible(!pesos);
    u->lbledtTipoCambio->setVisible(!pesos);
    CalcularTotales();
}

// The day's rate is shown with every decimal it has (at least two): a rate
// cut to cents would convert every amount of the payment wrongly.
void TfrmAltaFacPagosV33::dtpFechaChange() {
    const qv::Rate tc = func->TipoCambioDia(IDMonedaTipoCambio, ui->dtpFecha->date());
    // Six decimals are the ceiling and two the floor: 17.1234567 is shown as 17.123457 and 17.5 as
    // 17.50. Whatever rate was in the field is replaced when the date changes.
    ui->edtTipoCambio->setText(tc.rounded(6).toShortString(2));
}

// Opens the beneficiary's fields for typing. They stay open until another account is selected,
// when cbxCtaBancoBenChange fills them from the register and locks them again.
void TfrmAltaFacPagosV33::btnModCtaBenClick() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtCtaBeneficiaria, u->edtRFCCtaBen, u->edtClabeBen}) {
        e->setReadOnly(false);
        e->setBackgroundRole(QPalette::Base);
    }
}

void TfrmAltaFacPagosV33::cbxCtaBancoOrdExit() {
    auto *u = ui.get();
    const int i = u->cbxCtaBancoOrd->currentIndex();
    IDBancoCtaOrigen = cbxIDCteCtaBancoOrd.item(i).trimmed().toInt();
    // With no registered account the method leaves here, so what was typed by hand for the payer
    // survives.
    if (IDBancoCtaOrigen <= 0) return;
    IDBancoSATOrd = cbxIDBancoSATOrd.item(i).trimmed().toInt();
    if (IDBancoSATOrd > 0) {
        // The search starts at 1, leaving out the first entry. On a match the hidden lists and the
        // visible combo move to the same index, which keeps the bank's id, key and name together.
        for (int j = 1; j < cbxIDBancoSAT.count(); ++j)
            if (cbxIDBancoSAT.item(j).trimmed().toInt() == IDBancoSATOrd) {
                cbxIDBancoSAT.setItemIndex(j);
                cbxCveBancoSAT.setItemIndex(j);
                cbxNomCortoBancoSAT.setItemIndex(j);
                u->cbxNomBancoOrd->setCurrentIndex(j);
                break;
            }
    }
    RFCCtaOrd = cbxRFCCtaOrd.item(i).trimmed();
    CtaOrdenante = cbxNumCtaOrd.item(i).trimmed();
    // Read after the bank has been selected above, otherwise it would hold the name of the former
    // one.
    NomBancoOrd = u->cbxNomBancoOrd->currentText().trimmed();
    // A register entry without account number or RFC does not blank what the field already shows.
    if (!CtaOrdenante.isEmpty()) u->edtCtaOrdenante->setText(CtaOrdenante);
    if (!RFCCtaOrd.isEmpty()) u->edtRFCCtaOrd->setText(RFCCtaOrd);
}

// Reads the account's data from parallel lists with one index, fills the three fields and locks
// them, so that an edit has to go through btnModCtaBenClick.
void TfrmAltaFacPagosV33::cbxCtaBancoBenChange() {
    auto *u = ui.get();
    const int i = u->cbxCtaBancoBen->currentIndex();
    IDBancoCtaBen = cbxNomBancoID.item(i).trimmed().toInt();
    IDMonedaBanco = cbxIDMonedaBanco.item(i).trimmed().toInt();
    CuentaBancariaBen = cbxCuentaBan.item(i);
    NomBancoBen = cbxBanco.item(i);
    RFCCtaBen = cbxRFCCtaBen.item(i);
    ClabeBen = cbxClabeBen.item(i);
    u->edtCtaBeneficiaria->setText(CuentaBancariaBen);
    u->edtRFCCtaBen->setText(RFCCtaBen);
    u->edtClabeBen->setText(ClabeBen);
    for (QLineEdit *e : {u->edtCtaBeneficiaria, u->edtRFCCtaBen, u->edtClabeBen}) {
        e->setReadOnly(true);
        e->setBackgroundRole(QPalette::Button);
    }
}

void TfrmAltaFacPagosV33::CalcularTotales() {
    auto *u = ui.get();
    MontoPago = importeDe(u->edtMonto->text());
    CentavosTexto = qv::documents::TotalesFactura::CentavosTexto(MontoPago);
    TotalLetra = qv::documents::TotalesFactura::TotalEnLetra(MontoPago, TipoMoneda, func->SimboloMoneda(TipoMoneda));
    u->pnlTotalaPagarLetra->setText(TotalLetra);
    qv::ui::Grid *g = u->grdPagoDR;
    // Sums the column that is in the payment's currency: 26 while it is shown, otherwise 10. For a
    // 100.00 dollar invoice paid in pesos at 17.50, column 10 holds 100.00 and column 26 holds
    // 1,750.00; adding up column 10 would leave 1,650.00 apparently unapplied.
    const int col = g->isColHidden(26) ? 10 : 26;
    TotalFacturas = qv::Currency();
    // Row 0 is the header, so the sum starts at 1.
    for (int r = 1; r < g->rowCount(); ++r) TotalFacturas += importeDe(g->cell(col, r));
    u->edtTotalFac->setText(conMascara(TotalFacturas));
    SaldoPorAplicar = MontoPago - TotalFacturas;
    u->edtSaldoAct->setText(conMascara(SaldoPorAplicar));
    // A payment of 1,000.00 against lines of 600.00 and 400.00 leaves zero, and the focus jumps to
    // the button that continues on the current tab. The difference goes negative when the lines
    // exceed the payment, and then the focus stays.
    if (SaldoPorAplicar.isZero()) {
        if (u->pgcFactura->currentWidget() == u->tbsComplPago)
            foco(u->btnSigComplPago);
        else if (u->pgcFactura->currentWidget() == u->tbsDocElec)
            foco(u->btnGuardar);
    }
}
