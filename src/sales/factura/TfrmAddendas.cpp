/*
 * Loads the addenda values into the edits on each show and takes them back on OK. Both buttons end
 * in done(), which QDialog's accept() and reject() call, so the opener's Receptor gets the values
 * through either one.
 */
#include "sales/factura/TfrmAddendas.h"

#include "ui_TfrmAddendas.h"

TfrmAddendas::TfrmAddendas(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmAddendas>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { reject(); });
}

TfrmAddendas::~TfrmAddendas() = default;

bool TfrmAddendas::pepsico() const {
    const QString t = TipoAddenda.trimmed().toUpper();
    return t == QLatin1String("PEPSICO") || t == QLatin1String("TODAS");
}

void TfrmAddendas::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmAddendas::FormShow() {
    auto *u = ui.get();
    u->pgcAddendas->setTabVisible(u->pgcAddendas->indexOf(u->tbsPepsico), pepsico());
    if (!pepsico()) return;
    u->edtOrdenCompra->setText(OrdenCompra);
    u->edtSolicitudPago->setText(SolicitudPago);
    u->edtNumProveedor->setText(NumProveedor);
    u->edtOrdenCompra->setFocus();
}

void TfrmAddendas::btnOKClick() {
    if (pepsico()) {
        OrdenCompra = ui->edtOrdenCompra->text().trimmed();
        SolicitudPago = ui->edtSolicitudPago->text().trimmed();
        NumProveedor = ui->edtNumProveedor->text().trimmed();
    }
    accept();
}

void TfrmAddendas::done(int result) {
    // Marked before the call, so a Receptor that closes the dialog again is not run twice. It runs
    // before QDialog::done, because WA_DeleteOnClose has the dialog deleted once it closes.
    if (!entregado_) {
        entregado_ = true;
        if (Origen == QLatin1String("FacturaElec3") && Receptor) Receptor(*this);
    }
    QDialog::done(result);
}
