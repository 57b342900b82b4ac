/*
 * Captures a single non-deductible expense, made of a type, a concept and a total, and hands it
 * over for checking and posting. The total is kept in its edit and read from there each time;
 * handlers that change it by typing or Enter then ask marco_ to recalculate the balance. The
 * type's id comes from a list parallel to the combo, and LlenaTipos reloads both when a type is
 * added.
 */
#include "payments/TfrmGastosNoDeducibles.h"

#include "data/Tfunc.h"
#include "payments/GastosNoDeducibles.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmGastosNoDeducibles.h"

#include <QShowEvent>

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmGastosNoDeducibles, 6, QStringLiteral("Gastos No Deducibles"))

TfrmGastosNoDeducibles::TfrmGastosNoDeducibles(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmGastosNoDeducibles>()), marco_(marco) {
    ui->setupUi(this);
    connect(ui->cbxTipoGastoND, &QComboBox::activated, this, [this] { cbxTipoGastoNDChange(); });
    connect(ui->btnGuardarTipoGastoND, &QPushButton::clicked, this, [this] { btnGuardarTipoGastoNDClick(); });
    connect(ui->edtTotalGastosND, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtTotalGastosNDExit(); }));
    qv::ui::onEnter(ui->cbxTipoGastoND, [this] { cbxTipoGastoNDKeyPress(); });
    qv::ui::onEnter(ui->edtTotalGastosND, [this] {
        // The save button is the payment window's: the next field after the total.
        if (QWidget *v = window()->findChild<QWidget *>(QStringLiteral("btnGuardar"))) v->setFocus();
    });
    ui->mmoConceptoGND->clear();
    LlenaTipos();
    ui->gbxTipoGastoND->hide();
}

TfrmGastosNoDeducibles::~TfrmGastosNoDeducibles() = default;

// Reloads ids and names together so that they keep the same index, and goes back to entry 0, which
// IDTipoGastoND reads as no choice.
void TfrmGastosNoDeducibles::LlenaTipos() {
    cbxIDTipoGastoND.clear();
    qv::ui::Lista nombres(ui->cbxTipoGastoND);
    func->LlenaTiposGastoND(cbxIDTipoGastoND, nombres);
    ui->cbxTipoGastoND->setCurrentIndex(0);
}

QWidget *TfrmGastosNoDeducibles::primerControl() {
    return ui->cbxTipoGastoND;
}

int TfrmGastosNoDeducibles::IDTipoGastoND() const {
    const int i = ui->cbxTipoGastoND->currentIndex();
    return i > 0 ? cbxIDTipoGastoND.item(i).toInt() : 0;
}

Currency TfrmGastosNoDeducibles::total() const {
    // The object lives until the method returns, so the amount is read under it. valida and
    // edtTotalGastosNDExit read the same edit without it.
    qv::LecturaTolerante tolerante;
    return qv::ui::importeDe(ui->edtTotalGastosND);
}

void TfrmGastosNoDeducibles::limpia() {
    ui->edtTotalGastosND->clear();
    ui->edtTipoGastoND->clear();
    ui->mmoConceptoGND->clear();
    ui->cbxTipoGastoND->setCurrentIndex(0);
    // Selecting entry 0 from code does not run cbxTipoGastoNDChange, so the box for a new type is
    // hidden here.
    ui->gbxTipoGastoND->hide();
}

// Choosing the kind proposes the whole payment as the expense.
void TfrmGastosNoDeducibles::showEvent(QShowEvent *event) {
    QGroupBox::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps a total the user has typed.
    if (event->spontaneous()) return;
    if (QLineEdit *importe = window()->findChild<QLineEdit *>(QStringLiteral("edtImporte")))
        ui->edtTotalGastosND->setText(importe->text());
}

// The box for a new type is closed on any choice and opened again just for the "Agregar" entry,
// compared without regard to case or outer spaces.
void TfrmGastosNoDeducibles::cbxTipoGastoNDChange() {
    ui->edtTipoGastoND->clear();
    ui->gbxTipoGastoND->hide();
    if (ui->cbxTipoGastoND->currentText().trimmed().toUpper() == u"AGREGAR") {
        ui->gbxTipoGastoND->show();
        ui->edtTipoGastoND->setFocus();
    }
}

// Registers the typed name, reloads the list and selects the new type. A blank name does nothing.
void TfrmGastosNoDeducibles::btnGuardarTipoGastoNDClick() {
    const QString nombre = ui->edtTipoGastoND->text().trimmed();
    if (nombre.isEmpty()) return;
    func->AltaTipoGastoND(nombre);
    LlenaTipos();
    // The search runs from the end, so among equal names the last one is selected. Without a match
    // the combo stays at entry 0.
    for (int i = ui->cbxTipoGastoND->count() - 1; i >= 0; --i)
        if (ui->cbxTipoGastoND->itemText(i).trimmed() == nombre) {
            ui->cbxTipoGastoND->setCurrentIndex(i);
            break;
        }
    ui->edtTipoGastoND->clear();
    ui->gbxTipoGastoND->hide();
}

// Enter in the type proposes what the other kinds leave of the payment.
void TfrmGastosNoDeducibles::cbxTipoGastoNDKeyPress() {
    // The balance is refreshed before it is read, and this panel's own total is added back because
    // the balance already discounts it. With 500 left and 200 in this field, the proposal is 700.
    marco_.CalculaSaldoPorAplicar();
    ui->edtTotalGastosND->setText(qv::conMascara(marco_.SaldoPorAplicar() + total()));
    // The field has just changed, so the balance read above is out of date.
    marco_.CalculaSaldoPorAplicar();
    ui->mmoConceptoGND->setFocus();
}

// Rewrites the amount in the standard format first, so the balance is recalculated from the text
// the field shows.
void TfrmGastosNoDeducibles::edtTotalGastosNDExit() {
    ui->edtTotalGastosND->setText(qv::conMascara(qv::ui::importeDe(ui->edtTotalGastosND)));
    marco_.CalculaSaldoPorAplicar();
}

bool TfrmGastosNoDeducibles::valida(Pago &p) {
    (void)qv::ui::importeDe(ui->edtTotalGastosND);
    const QString antes = p.Errores;
    if (ValidaGastosNoDeducibles(p, IDTipoGastoND())) return true;
    // Cuts off the messages that were in Errores before this check, so the user sees those of this
    // panel.
    const QString texto = p.Errores.mid(antes.size());
    qv::ui::message(texto.isEmpty() ? QStringLiteral("Hay errores en la captura de Gastos No Deducibles") : texto);
    return false;
}

void TfrmGastosNoDeducibles::contabiliza(Pago &p) {
    ContabilizarGastosNoDeducibles(p, total(), ui->mmoConceptoGND->toPlainText(), IDTipoGastoND());
}
