/*
 * Fits the shared RegistroConsecutivo window to remissions: the constructor builds the form and
 * hands its controls to the base through Conecta, and showEvent sets the product type before the
 * base handles the event.
 */
#include "sales/reportes/TfrmRepConsecutivoRem.h"

#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecutivoRem.h"

TfrmRepConsecutivoRem *frmRepConsecutivoRem = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecutivoRem, frmRepConsecutivoRem, QV_MODO(TipoProducto))

TfrmRepConsecutivoRem::TfrmRepConsecutivoRem(QWidget *parent)
    : RegistroConsecutivo(Documentos::Remisiones, parent), ui(std::make_unique<Ui::TfrmRepConsecutivoRem>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Must follow setupUi, which creates the widgets passed here.
    Conecta(ControlesDe(ui.get(), ui->grdRemisiones, ui->rbPorMes, ui->rbPorNoRem));
}

TfrmRepConsecutivoRem::~TfrmRepConsecutivoRem() {
    if (frmRepConsecutivoRem == this) frmRepConsecutivoRem = nullptr;
}

void TfrmRepConsecutivoRem::showEvent(QShowEvent *event) {
    // The menu names the product type; the combo follows it (the listing is
    // not narrowed by it).
    const int i = ui->cbxTipoProducto->findText(TipoProducto.trimmed(), Qt::MatchFixedString);
    // findText ignores case here and gives -1 without a match, which selects the first entry.
    ui->cbxTipoProducto->setCurrentIndex(i >= 0 ? i : 0);
    RegistroConsecutivo::showEvent(event);
}
