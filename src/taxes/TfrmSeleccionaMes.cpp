/*
 * Offers the twelve months in a combo box and leaves the chosen one in Mes, as the list index plus
 * 1. The months must therefore stay in calendar order: MARZO has index 2 and gives 3.
 */
#include "taxes/TfrmSeleccionaMes.h"

#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSeleccionaMes.h"

TfrmSeleccionaMes *frmSeleccionaMes = nullptr;

QV_REGISTRA_VENTANA(TfrmSeleccionaMes, frmSeleccionaMes, QV_MODO(Origen))

TfrmSeleccionaMes::TfrmSeleccionaMes(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmSeleccionaMes>()) {
    ui->setupUi(this);
    for (const char *m : {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO", "SEPTIEMBRE",
                          "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"})
        ui->cbxMes->addItem(QString::fromLatin1(m));
    // No month is preselected, so closing without a choice gives -1 + 1 = 0.
    ui->cbxMes->setCurrentIndex(-1);
    qv::ui::enterClicks(ui->btnAplicar);
    qv::ui::onEnter(ui->cbxMes, [this] { ui->btnAplicar->setFocus(); });
    connect(ui->btnAplicar, &QPushButton::clicked, this, &TfrmSeleccionaMes::btnAplicarClick);
    // Closed any way, the month is the one chosen (none: 0).
    connect(this, &QDialog::finished, this, [this] { Mes = ui->cbxMes->currentIndex() + 1; });
}

TfrmSeleccionaMes::~TfrmSeleccionaMes() = default;

void TfrmSeleccionaMes::btnAplicarClick() {
    // Set before accept, so handlers of the closing signals already find the month.
    Mes = ui->cbxMes->currentIndex() + 1;
    accept();
}
