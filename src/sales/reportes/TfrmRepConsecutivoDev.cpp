/*
 * Sets up the credit note form and hands its controls to the shared register base through Conecta,
 * which comes last because the controls exist only after setupUi. The destructor clears the global
 * pointer only while it still points here.
 */
#include "sales/reportes/TfrmRepConsecutivoDev.h"

#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecutivoDev.h"

TfrmRepConsecutivoDev *frmRepConsecutivoDev = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecutivoDev, frmRepConsecutivoDev)

TfrmRepConsecutivoDev::TfrmRepConsecutivoDev(QWidget *parent)
    : RegistroConsecutivo(Documentos::Notas, parent), ui(std::make_unique<Ui::TfrmRepConsecutivoDev>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Conecta(ControlesDe(ui.get(), ui->grdDevoluciones, ui->rbPorMes, ui->rbPorNoNota));
}

TfrmRepConsecutivoDev::~TfrmRepConsecutivoDev() {
    if (frmRepConsecutivoDev == this) frmRepConsecutivoDev = nullptr;
}
