/*
 * Captures a transfer from the payment's bank account to another one. The combo and five parallel
 * lists describe the accounts by index; TomaDestino copies the chosen one into Destino, and
 * cbxTrasCtaCHExit shows the rate and the converted amount according to the two currencies.
 * edtTrasCtaCHExit converts the amount, and Datos joins Destino with the text boxes into the
 * record that RevisaTraspaso and ContabilizarTraspasoCuenta take. Both valida and contabiliza call
 * TomaDestino first, so the destination matches the combo at that moment.
 */
#include "payments/TfrmTraspasoCta.h"

#include "data/Tfunc.h"
#include "payments/RejillaPago.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmTraspasoCta.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmTraspasoCta, 50, QStringLiteral("Traspaso Cta"))

TfrmTraspasoCta::TfrmTraspasoCta(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmTraspasoCta>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    qv::ui::Lista cuentas(ui->cbxTrasCtaCH);
    func->LlenaCuentasBancariasMoneda(cuentas, cbxTrasCtaCHID, cbxIDMonedaTrasCta, cbxSimbMonTrasCta, cbxBanTrasCH,
                                      cbxNumCtaBanTras, true);
    // The combo needs "[Seleccione]" at index 0, since TomaDestino takes any index below 1 as no
    // choice. When it is inserted here, each list also gets an entry in front; otherwise index 1
    // would pair the first account's name with the second account's id.
    if (ui->cbxTrasCtaCH->count() == 0 || ui->cbxTrasCtaCH->itemText(0) != u"[Seleccione]") {
        ui->cbxTrasCtaCH->insertItem(0, QStringLiteral("[Seleccione]"));
        for (qv::ui::Lista *l :
             {&cbxTrasCtaCHID, &cbxIDMonedaTrasCta, &cbxSimbMonTrasCta, &cbxBanTrasCH, &cbxNumCtaBanTras}) {
            QStringList v = l->items();
            // The two id lists get "0", which reads as no account and no currency; the text lists
            // get a blank.
            v.prepend(l == &cbxTrasCtaCHID || l == &cbxIDMonedaTrasCta ? QStringLiteral("0") : QString());
            l->assign(v);
        }
    }
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    // Qt emits activated when the user picks an item, not on setCurrentIndex, so limpia has to
    // reset Destino and hide the currency fields itself.
    connect(ui->cbxTrasCtaCH, &QComboBox::activated, this, [this] { cbxTrasCtaCHExit(); });
    qv::ui::onEnter(ui->cbxTrasCtaCH, [this] {
        if (ui->cbxTrasCtaCH->currentIndex() > 0) ui->edtTrasCtaCH->setFocus();
    });
    connect(ui->edtTrasCtaCH, &QLineEdit::editingFinished, this, cn([this] { edtTrasCtaCHExit(); }));
    qv::ui::onEnter(ui->edtTrasCtaCH, cn([this] {
                        edtTrasCtaCHExit();
                        if (ui->edtTipoCambioTras->isVisible() && ui->edtTipoCambioTras->isEnabled()) {
                            ui->edtTipoCambioTras->setFocus();
                            return;
                        }
                        marco_.CalculaSaldoPorAplicar();
                        enfocaGuardarSiSaldado(this, marco_);
                    }));
    connect(ui->edtTipoCambioTras, &QLineEdit::editingFinished, this, [this] { edtTipoCambioTrasExit(); });
    qv::ui::onEnter(ui->edtTipoCambioTras, cn([this] {
                        // The rate is copied to the window first, and the amount is then converted
                        // with it.
                        edtTipoCambioTrasExit();
                        edtTrasCtaCHExit();
                        marco_.CalculaSaldoPorAplicar();
                        enfocaGuardarSiSaldado(this, marco_);
                    }));
    limpia();
}

TfrmTraspasoCta::~TfrmTraspasoCta() = default;

QWidget *TfrmTraspasoCta::primerControl() {
    return ui->cbxTrasCtaCH;
}

void TfrmTraspasoCta::limpia() {
    ui->cbxTrasCtaCH->setCurrentIndex(0);
    ui->edtTrasCtaCH->clear();
    ui->edtTipoCambioTras->clear();
    ui->edtCantidadTrasTC->clear();
    Destino = Traspaso();
    // The casts give the list a single pointer type; edits and labels mixed would not deduce one.
    for (QWidget *w : {static_cast<QWidget *>(ui->edtTipoCambioTras), static_cast<QWidget *>(ui->lblTipoCambioTras),
                       static_cast<QWidget *>(ui->edtCantidadTrasTC), static_cast<QWidget *>(ui->lblCantidadTrasTC)})
        w->hide();
}

void TfrmTraspasoCta::TomaDestino() {
    Destino.nomCuentaDestino.clear();
    Destino.idCuentaDestino = Destino.idMonedaDestino = 0;
    Destino.tipoMonedaDestino.clear();
    const int i = ui->cbxTrasCtaCH->currentIndex();
    // Covers both the first item (0) and an empty combo (-1). The destination fields were cleared
    // above, so the previous account does not linger.
    if (i < 1) return;
    Destino.nomCuentaDestino = ui->cbxTrasCtaCH->currentText();
    Destino.idCuentaDestino = cbxTrasCtaCHID.item(i).toInt();
    Destino.idMonedaDestino = cbxIDMonedaTrasCta.item(i).toInt();
    Destino.tipoMonedaDestino = func->TipoMonedaPorID(Destino.idMonedaDestino);
}

void TfrmTraspasoCta::cbxTrasCtaCHExit() {
    TomaDestino();
    // All currency fields are hidden first, and they stay hidden if either currency is unknown.
    // Equal currencies other than pesos show the rate alone; different ones show the rate and the
    // converted amount.
    const bool tc = false;
    ui->edtTipoCambioTras->setVisible(tc);
    ui->lblTipoCambioTras->setVisible(tc);
    ui->edtCantidadTrasTC->setVisible(tc);
    ui->lblCantidadTrasTC->setVisible(tc);
    const Pago &p = marco_.pago();
    if (p.IDMonedaBanco <= 0 || Destino.idMonedaDestino <= 0) return;
    if (p.IDMonedaBanco == Destino.idMonedaDestino) {
        const bool ver = !p.enPesos();
        ui->edtTipoCambioTras->setVisible(ver);
        ui->lblTipoCambioTras->setVisible(ver);
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(ui->edtTipoCambioTras), static_cast<QWidget *>(ui->lblTipoCambioTras),
                       static_cast<QWidget *>(ui->edtCantidadTrasTC), static_cast<QWidget *>(ui->lblCantidadTrasTC)})
        w->show();
    ui->lblCantidadTras->setText(QStringLiteral("Cantidad ") + func->SimboloMoneda(p.TipoMonedaBanco));
    ui->lblCantidadTrasTC->setText(QStringLiteral("Cantidad ") + func->SimboloMoneda(Destino.tipoMonedaDestino));
}

void TfrmTraspasoCta::edtTrasCtaCHExit() {
    const Currency a = qv::ui::importeDe(ui->edtTrasCtaCH);
    // A blank box is left blank: Datos sets conImporte from its text, and a formatted zero would
    // pass as a captured amount.
    if (!ui->edtTrasCtaCH->text().trimmed().isEmpty()) ui->edtTrasCtaCH->setText(qv::conMascara(a));
    Pago &p = marco_.pago();
    if (p.IDMonedaBanco > 0 && Destino.idMonedaDestino > 0 && p.IDMonedaBanco != Destino.idMonedaDestino) {
        const Currency t = qv::ui::importeDe(ui->edtTipoCambioTras);
        p.TipoCambio = t;
        Currency d;
        // The rate is pesos per unit of the other currency: 2,000 pesos at 20 give 100.00, and 100
        // from a dollar account give 2,000.00. A rate of zero or less skips the division and
        // leaves the converted amount at zero, which RevisaTraspaso refuses.
        if (t > Currency()) d = (p.enPesos() ? a / t : a * t).rounded(2);
        Destino.importeDestino = d;
        ui->edtCantidadTrasTC->setText(qv::conMascara(d));
    }
    marco_.CalculaSaldoPorAplicar();
}

void TfrmTraspasoCta::edtTipoCambioTrasExit() {
    if (auto *tc = window()->findChild<QLineEdit *>(QStringLiteral("edtTipoCambio")))
        tc->setText(ui->edtTipoCambioTras->text());
}

Currency TfrmTraspasoCta::total() const {
    qv::LecturaTolerante tolerante;
    // The total is the amount in the source account's currency, not the converted one, because
    // that is what the payment has to cover.
    return qv::ui::importeDe(ui->edtTrasCtaCH);
}

Traspaso TfrmTraspasoCta::Datos() const {
    Traspaso t = Destino;
    t.importe = qv::ui::importeDe(ui->edtTrasCtaCH);
    t.tipoCambio = qv::ui::importeDe(ui->edtTipoCambioTras);
    // These flags tell a blank box from a typed zero: "0" gives conImporte true with an amount of
    // 0.
    t.conImporte = !ui->edtTrasCtaCH->text().trimmed().isEmpty();
    t.conTipoCambio = !ui->edtTipoCambioTras->text().trimmed().isEmpty();
    // Replaces the amount copied from Destino with the one on screen.
    t.importeDestino = qv::ui::importeDe(ui->edtCantidadTrasTC);
    return t;
}

bool TfrmTraspasoCta::valida(Pago &p) {
    TomaDestino();
    const QString m = RevisaTraspaso(p, Datos());
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    // The focus goes back to the combo when the account is what is missing; for other messages it
    // stays where it is.
    if (Destino.idCuentaDestino <= 0 && ui->cbxTrasCtaCH->isVisible() && ui->cbxTrasCtaCH->isEnabled())
        ui->cbxTrasCtaCH->setFocus();
    return false;
}

void TfrmTraspasoCta::contabiliza(Pago &p) {
    TomaDestino();
    ContabilizarTraspasoCuenta(p, Datos());
}
