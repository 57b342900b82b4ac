/*
 * Drives the supplier-advance window: four radio buttons set the kind of supplier and the
 * currency, a year and a month set the period, and a run fills one grid through the base class's
 * cargarAnticipos and another through CargarPoliza. The choice is held in TipoProveedor,
 * TipoMoneda and IDMoneda, which the entry's query and the printed headings read instead of the
 * buttons. rgpProveedoresClick therefore has to run before a load, and both the constructor and
 * FormShow call it. A new choice clears both grids, so rows of one kind are not left under
 * another.
 */
#include "accounting/supervision/TfrmSupervisionAntProv.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSupervisionAntProv.h"

#include <QButtonGroup>
#include <QTableView>

TfrmSupervisionAntProv *frmSupervisionAntProv = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionAntProv, frmSupervisionAntProv)

TfrmSupervisionAntProv::TfrmSupervisionAntProv(QWidget *parent)
    : SupervisionAnticipos(parent), ui(std::make_unique<Ui::TfrmSupervisionAntProv>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    auto *grupo = new QButtonGroup(this);
    int i = 0;
    for (QRadioButton *r : {u->rbtBienesMN, u->rbtServiciosMN, u->rbtBienesDlls, u->rbtServiciosDlls})
        grupo->addButton(r, i++);
    // The id is ignored because rgpProveedoresClick reads the buttons themselves; their order in
    // the list above carries no meaning.
    connect(grupo, &QButtonGroup::idClicked, this, [this](int) { rgpProveedoresClick(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMes->setFocus(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { LeeMes(ui->edtMes, ui->edtNomMes); });
    // LeeMes comes before the click because click() runs btnEjecutarClick at once, and
    // CargarPoliza copies the month name from edtNomMes into the title.
    qv::ui::onEnter(u->edtMes, [this] {
        LeeMes(ui->edtMes, ui->edtNomMes);
        ui->btnEjecutar->click();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionAntProv::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmSupervisionAntProv::btnLimpiarClick);
    // titulos is called inside the lambda, so the heading takes the choice and period in force at
    // the click, not those at construction.
    connect(u->btnVistaPrevia, &QPushButton::clicked, this,
            [this] { VistaPrevia(ui->grdAntProv, titulos(QStringLiteral("ANTICIPOS DE PROVEEDORES DE "))); });
    connect(u->btnImprimir, &QPushButton::clicked, this,
            [this] { Imprime(ui->grdAntProv, titulos(QStringLiteral("ANTICIPOS DE PROVEEDORES DE "))); });
    connect(u->btnVistaPrevia2, &QPushButton::clicked, this, [this] {
        VistaPrevia(ui->grdPolAntProv, titulos(QStringLiteral("PÓLIZA DE ANTICIPOS A PROVEEDORES DE ")));
    });
    connect(u->btnImprimir2, &QPushButton::clicked, this,
            [this] { Imprime(ui->grdPolAntProv, titulos(QStringLiteral("PÓLIZA DE ANTICIPOS A PROVEEDORES DE "))); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdPolAntProv, titulos(QStringLiteral("PÓLIZA DE ANTICIPOS A PROVEEDORES DE ")).first(),
                     {PolizaRejilla::PARCIAL, PolizaRejilla::DEBE, PolizaRejilla::HABER});
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->grdAntProv, &QTableView::clicked, this, [this](const QModelIndex &i) {
        ui->lblProveedor->setText(Modelo(ui->grdAntProv)->celda(COL_PARTE, i.row()));
    });

    PolizaRejilla::PreparaResumen(*this, u->grdPolAntProv, dbmAdministrativo->RazonSocial.toUpper(),
                                  QStringLiteral("POLIZA DE ANTICIPOS A PROVEEDORES MON. NACIONAL"));
    // Gives the choice members their first values and lays out both grids; it stays after
    // PreparaResumen because it ends by clearing grdPolAntProv.
    rgpProveedoresClick();
}

TfrmSupervisionAntProv::~TfrmSupervisionAntProv() = default;

// setChecked does not emit idClicked, so the choice has to be applied by an explicit call.
void TfrmSupervisionAntProv::FormShow() {
    ui->rbtBienesMN->setChecked(true);
    rgpProveedoresClick();
    ui->edtEjercicio->setFocus();
}

SupervisionAnticipos::Parte TfrmSupervisionAntProv::parte() const {
    const QString tipo = TipoProveedor.toUpper();
    return {QStringLiteral("Proveedor"),
            QStringLiteral("proveedor"),
            QStringLiteral("PROVEEDORES DE ") + tipo,
            QStringLiteral("APLICACIÓN DE ANT. PROV. DE ") + tipo,
            QStringLiteral("Total por Proveedor"),
            TipoProveedor};
}

// Derives both settings from two independent tests: with rbtServiciosDlls checked they become
// "Servicios" and "Dólares", with rbtBienesMN "Bienes" and "Pesos". IDMoneda is looked up from
// TipoMoneda, so it must follow it.
void TfrmSupervisionAntProv::rgpProveedoresClick() {
    const bool servicios = ui->rbtServiciosMN->isChecked() || ui->rbtServiciosDlls->isChecked();
    const bool enDolares = ui->rbtBienesDlls->isChecked() || ui->rbtServiciosDlls->isChecked();
    TipoMoneda = enDolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
    TipoProveedor = servicios ? QStringLiteral("Servicios") : QStringLiteral("Bienes");
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    btnLimpiarClick();
}

void TfrmSupervisionAntProv::btnLimpiarClick() {
    FilasTotales.clear();
    preparaLista(ui->grdAntProv);
    DejaRenglonVacio(ui->grdPolAntProv);
}

// A rejected period returns before anything is cleared, leaving the previous result on screen.
void TfrmSupervisionAntProv::btnEjecutarClick() {
    if (!LeePeriodo(ui->edtEjercicio, ui->edtMes)) return;
    btnLimpiarClick();
    QuitaRenglones(ui->grdAntProv);
    if (dolares())
        CargarAnticiposDolares();
    else
        CargarAnticiposPesos();
    CargarPoliza();
    qv::ui::message(QStringLiteral("Póliza generada exitosamente"));
}

void TfrmSupervisionAntProv::CargarAnticiposPesos() {
    cargarAnticipos(ui->grdAntProv);
}

void TfrmSupervisionAntProv::CargarAnticiposDolares() {
    cargarAnticipos(ui->grdAntProv);
}

// The period is that of the advance, not of its application: an advance dated in January and
// applied to an invoice in March appears when January is run.
void TfrmSupervisionAntProv::CargarPoliza() {
    PonTitulo(ui->grdPolAntProv,
              QStringLiteral("PÓLIZA DE ANTICIPOS A PROVEEDORES %1 %2 %3")
                  .arg(TipoMoneda.toUpper(), ui->edtNomMes->text().toUpper(), ui->edtEjercicio->text()));
    // The applications of the month's advances to invoices: the invoice's
    // movements that name the advance as their reference.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    PolizaRejilla::ConsultaResumen(QStringLiteral(
                        "FROM contabilidad conta JOIN anticipos anti ON conta.iddocumentoref = anti.idanticipo "
                        "JOIN proveedores prov ON prov.idproveedor = anti.idproveedor "
                        "WHERE conta.documento = 'Fac' AND conta.documentoref = 'Anti' AND conta.idempresa = :e "
                        "AND year(anti.fechaanticipo) = :y AND month(anti.fechaanticipo) = :m "
                        "AND anti.tipoanticipo = 'Proveedor' AND prov.tipoproveedor = :tp AND anti.idmoneda = :mon")));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    q.bind(QStringLiteral("tp"), TipoProveedor);
    q.bind(QStringLiteral("mon"), IDMoneda);
    q.open();
    PolizaRejilla::LlenaResumen(*Modelo(ui->grdPolAntProv), q);
}

// The second line uses the numbers in Ejercicio and Mes, not the text boxes, so typing a new
// period without running it does not alter the heading. The Excel export takes just the first
// line.
QStringList TfrmSupervisionAntProv::titulos(const QString &que) const {
    return {que + TipoProveedor.toUpper() + QLatin1Char(' ') + func->SimboloMoneda(TipoMoneda),
            QStringLiteral("EJERCICIO: %1    MES: %2").arg(Ejercicio).arg(Mes)};
}
