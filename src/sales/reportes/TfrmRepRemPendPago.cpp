/*
 * Sets up the window of unpaid remissions and leaves the listing to its base class, which is told
 * to work on Documentos::Pendientes.
 */
#include "sales/reportes/TfrmRepRemPendPago.h"

#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepRemPendPago.h"

TfrmRepRemPendPago *frmRepRemPendPago = nullptr;

QV_REGISTRA_VENTANA(TfrmRepRemPendPago, frmRepRemPendPago, QV_MODO(TipoProducto))

TfrmRepRemPendPago::TfrmRepRemPendPago(QWidget *parent)
    : RegistroConsecutivo(Documentos::Pendientes, parent), ui(std::make_unique<Ui::TfrmRepRemPendPago>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls exist only after setupUi, so they are handed to the base last.
    Conecta(ControlesDe(ui.get(), ui->grdRemisiones, ui->rbTodas, nullptr));
}

TfrmRepRemPendPago::~TfrmRepRemPendPago() {
    if (frmRepRemPendPago == this) frmRepRemPendPago = nullptr;
}
