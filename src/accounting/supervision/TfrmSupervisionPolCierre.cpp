/*
 * Shows a year's closing entry, of results or of taxes, and can generate it beforehand. The radio
 * buttons choose the kind through rgpTipoPolizaClick, which sets the name, id and title that the
 * later steps read and empties the grid. btnEjecutarClick runs the matching routine of func when
 * the check box asks for it, and CargarPoliza then fills the grid.
 */
#include "accounting/supervision/TfrmSupervisionPolCierre.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSupervisionPolCierre.h"

#include <QButtonGroup>
#include <QTableView>

TfrmSupervisionPolCierre *frmSupervisionPolCierre = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionPolCierre, frmSupervisionPolCierre)

TfrmSupervisionPolCierre::TfrmSupervisionPolCierre(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmSupervisionPolCierre>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(u->rbtResultados, 0);
    grupo->addButton(u->rbtImpuestos, 1);
    // idClicked comes from the user's clicks and not from setChecked(), which is why FormShow
    // calls rgpTipoPolizaClick itself.
    connect(grupo, &QButtonGroup::idClicked, this, [this](int) { rgpTipoPolizaClick(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::onEnter(u->btnEjecutar, [u] { u->btnEjecutar->click(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionPolCierre::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmSupervisionPolCierre::btnLimpiarClick);
    connect(u->btnVistaPrevia2, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdDetPolCierre, {Titulo}); });
    connect(u->btnImprimir2, &QPushButton::clicked, this, [this] { Imprime(ui->grdDetPolCierre, {Titulo}); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdDetPolCierre, Titulo, {PolizaRejilla::PARCIAL, PolizaRejilla::DEBE, PolizaRejilla::HABER});
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    // Has to precede the call to rgpTipoPolizaClick below, whose title includes the year.
    Ejercicio = Hoy().year();
    NomEmpresa = func->QuitaSufijoSociedad(QString()).trimmed();
    PolizaRejilla::PreparaResumen(*this, u->grdDetPolCierre, NomEmpresa.toUpper(), QString());
    rgpTipoPolizaClick();
}

TfrmSupervisionPolCierre::~TfrmSupervisionPolCierre() = default;

void TfrmSupervisionPolCierre::FormShow() {
    ui->rbtResultados->setChecked(true);
    rgpTipoPolizaClick();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtEjercicio->setFocus();
}

void TfrmSupervisionPolCierre::rgpTipoPolizaClick() {
    // Results is the fallback: it is chosen whenever the taxes button is not checked, even with
    // neither checked.
    NomTipoPoliza = ui->rbtImpuestos->isChecked() ? QStringLiteral("Cierre Anual Impuestos")
                                                  : QStringLiteral("Cierre Anual Resultados");
    IDTipoPoliza = func->IDTipoPolizaPorNombre(NomTipoPoliza);
    GenerarTitulo();
    btnLimpiarClick();
}

void TfrmSupervisionPolCierre::GenerarTitulo() {
    Titulo = QStringLiteral("PÓLIZA DE ") + NomTipoPoliza.toUpper() + QLatin1Char(' ') + QString::number(Ejercicio);
    PonTitulo(ui->grdDetPolCierre, Titulo.toUpper());
}

void TfrmSupervisionPolCierre::btnLimpiarClick() {
    DejaRenglonVacio(ui->grdDetPolCierre);
}

void TfrmSupervisionPolCierre::btnEjecutarClick() {
    // Emptied first, so an unreadable year or a failed closing leaves no earlier entry on view.
    btnLimpiarClick();
    if (!LeePeriodo(ui->edtEjercicio, nullptr)) return;
    const bool generar = ui->chkGenCierre->isChecked();
    // Each closing routine writes in its own unit of work: its messages are
    // told here, after it has committed or rolled back.
    if (NomTipoPoliza == QLatin1String("Cierre Anual Resultados")) {
        // Asked for even when nothing is to be generated: without this account the results entry
        // is not shown either.
        if (func->IDCuentaPorNomFijo(QStringLiteral("RESULTADOS DEL EJERCICIO")) <= 0) {
            qv::ui::message(QStringLiteral("Falta la cuenta de mayor de RESULTADOS DEL EJERCICIO"));
            return;
        }
        // With the box unchecked the && stops before the call, so no closing is generated; a
        // result of 0 or less means failure, explained in MensajeError.
        if (generar && func->GenPolCierreRes(Ejercicio) <= 0) {
            qv::ui::message(func->MensajeError);
            return;
        }
    } else if (generar && func->GeneraPolizaCierreImpuestos(Ejercicio) <= 0) {
        qv::ui::message(QStringLiteral("Error al ejecutar el Cierre Anual de Impuestos. ") + func->MensajeError);
        return;
    }
    CargarPoliza();
    // Repeated because LeePeriodo may have changed Ejercicio since the title was last made.
    GenerarTitulo();
    qv::ui::message(QStringLiteral("Póliza generada exitosamente"));
}

void TfrmSupervisionPolCierre::CargarPoliza() {
    QuitaRenglones(ui->grdDetPolCierre);
    PolizaRejilla::LlenaPolizaDeCierre({Modelo(ui->grdDetPolCierre)}, NomTipoPoliza, IDTipoPoliza, Ejercicio);
}
