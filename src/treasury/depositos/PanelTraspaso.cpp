/*
 * Takes the part of a voucher that comes from another bank account: one account and one amount.
 * There are no rows to keep, so totales() copies both fields into the shared state each time the
 * window recalculates, and validation and save go by that state.
 */
#include "treasury/depositos/PanelTraspaso.h"

#include "data/Tfunc.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "treasury/depositos/CobranzaOtros.h"
#include "ui_PanelTraspaso.h"

using qv::Currency;
using namespace qv::depositos;

namespace {

const bool panelTraspasoRegistrado = PanelesCobranza::registra(
    {70, {QStringLiteral("Traspaso Cta.")}, [](EstadoDeposito &e, QWidget *parent) -> PanelCobranza * {
         return new PanelTraspaso(e, parent);
     }});

}  // namespace

PanelTraspaso::PanelTraspaso(EstadoDeposito &estado, QWidget *parent)
    : PanelCobranza(estado, parent), ui(std::make_unique<Ui::PanelTraspaso>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::Lista cuentas(u->cbxTrasCtaCH), monedas, simbolos, bancos, numeros;
    // idsCuentas_ is filled side by side with the list, so an index in one serves the other.
    // Position 0 stands for no account.
    func->LlenaCuentasBancariasMoneda(cuentas, idsCuentas_, monedas, simbolos, bancos, numeros, true);
    u->cbxTrasCtaCH->setCurrentIndex(0);
    qv::ui::onEnter(u->cbxTrasCtaCH, [u] {
        if (u->cbxTrasCtaCH->currentIndex() > 0) u->edtTrasCtaCH->setFocus();
    });
    qv::ui::onEnter(u->edtTrasCtaCH, [this] {
        if (calculaSaldo) calculaSaldo();
    });
    connect(u->edtTrasCtaCH, &QLineEdit::editingFinished, this, [this] {
        if (calculaSaldo) calculaSaldo();
    });
}

PanelTraspaso::~PanelTraspaso() = default;

QWidget *PanelTraspaso::primerCampo() {
    return ui->cbxTrasCtaCH;
}

void PanelTraspaso::limpia() {
    ui->cbxTrasCtaCH->setCurrentIndex(0);
    ui->edtTrasCtaCH->clear();
    e.TotalTraspaso = Currency();
    e.IDCuentaTraspaso = 0;
}

// Text that is not a number makes importeDe throw; the window's balance and save handlers run
// under its numeric capture for that reason.
void PanelTraspaso::totales() {
    const int i = ui->cbxTrasCtaCH->currentIndex();
    e.IDCuentaTraspaso = i > 0 ? idsCuentas_.item(i).toInt() : 0;
    e.TotalTraspaso = qv::ui::importeDe(ui->edtTrasCtaCH);
}

bool PanelTraspaso::valida() {
    if (e.TotalTraspaso <= Currency()) return true;
    if (e.IDCuentaTraspaso <= 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar la cuenta de traspaso"));
        // The check also runs when another panel is shown, so the focus moves only to a field that
        // can take it.
        if (ui->cbxTrasCtaCH->isVisible() && ui->cbxTrasCtaCH->isEnabled()) ui->cbxTrasCtaCH->setFocus();
        return false;
    }
    if (ui->edtTrasCtaCH->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe capturar la cantidad del traspaso"));
        return false;
    }
    return true;
}

GuardadorCobranza PanelTraspaso::guardador() {
    return {[](const EstadoDeposito &est) { return est.TotalTraspaso > Currency(); }, false,
            [this](EstadoDeposito &est, ContabilidadCobro &c) {
                // The account name is read from the list at save time, while its id comes from the
                // state.
                GuardaCobranzaTraspaso(est, ui->cbxTrasCtaCH->currentText(), c);
            }};
}
