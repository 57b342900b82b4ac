/*
 * Asks for a year and a month, has the monthly closing run and shows the resulting entry in two
 * grids. grdPolIVA is the one previewed and printed, grdPolIVAImp the one exported to Excel. A run
 * goes from the period check through func->CierreMensualIVA to the titles and LlenaPoliza; the
 * filling has to follow the closing, since it shows its result.
 */
#include "accounting/supervision/TfrmRepPolDetIVAporPag.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepPolDetIVAporPag.h"

#include <QTableView>

TfrmRepPolDetIVAporPag *frmRepPolDetIVAporPag = nullptr;

QV_REGISTRA_VENTANA(TfrmRepPolDetIVAporPag, frmRepPolDetIVAporPag)

namespace {
// Serves as a search key as well as a text: the lookup of the entry type, the filling of the grids
// and the report title all use it, so a change here also changes what is looked for.
const QString CierreMensualIva = QStringLiteral("Cierre Mensual IVA");
const QString TituloIva = QStringLiteral("PÓLIZA DE DIARIO DETERMINACION DEL IVA POR PAGAR");
}  // namespace

TfrmRepPolDetIVAporPag::TfrmRepPolDetIVAporPag(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepPolDetIVAporPag>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMes->setFocus(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { LeeMes(ui->edtMes, ui->edtNomMes); });
    qv::ui::onEnter(u->edtMes, [this] {
        LeeMes(ui->edtMes, ui->edtNomMes);
        ui->btnEjecutar->click();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepPolDetIVAporPag::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmRepPolDetIVAporPag::btnLimpiarClick);
    // TituloReporte is read when the button is pressed, so the heading is that of the last run,
    // and empty before the first.
    connect(u->btnVistaPrevia2, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdPolIVA, {TituloReporte}); });
    connect(u->btnImprimir2, &QPushButton::clicked, this, [this] { Imprime(ui->grdPolIVA, {TituloReporte}); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdPolIVAImp,
                     QStringLiteral("PÓLIZA DE DIARIO DETERMINACION IVA POR PAGAR %1 %2")
                         .arg(func->NombreMes(Mes))
                         .arg(Ejercicio),
                     {PolizaRejilla::PARCIAL, PolizaRejilla::DEBE, PolizaRejilla::HABER});
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    Ejercicio = Hoy().year();
    Mes = Hoy().month();
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper();
    for (QTableView *g : {u->grdPolIVA, u->grdPolIVAImp}) {
        PolizaRejilla::PreparaResumen(*this, g, empresa, TituloIva);
        // The entry's rules: a left line on every amount column, the total
        // row's sums boxed from below.
        PonBordes(g, [g](int col, int fila) {
            if (fila < 3) return int(Todos);
            // The row count is asked for on each call, so the closing lines follow the last row
            // whether the month's entry is long or short.
            if (fila == Modelo(g)->rowCount() - 1)
                return col >= PolizaRejilla::DEBE ? Izquierda | Abajo : int(Izquierda);
            return col == PolizaRejilla::CTA ? Arriba | Derecha : int(Derecha);
        });
    }
    IDTipoPoliza = func->IDTipoPolizaPorNombre(CierreMensualIva);
}

TfrmRepPolDetIVAporPag::~TfrmRepPolDetIVAporPag() = default;

// Shows the period held by the members: today's after construction, later the one last read.
void TfrmRepPolDetIVAporPag::FormShow() {
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMes->setText(QString::number(Mes));
    ui->edtNomMes->setText(func->NombreMes(Mes));
    ui->edtEjercicio->setFocus();
}

void TfrmRepPolDetIVAporPag::btnEjecutarClick() {
    // LeePeriodo gets no month box here, so the month is read on its own and its range is checked
    // below, before the closing can run with a month such as 13.
    if (!LeePeriodo(ui->edtEjercicio, nullptr) || !LeeEntero(ui->edtMes, Mes)) return;
    if (Mes < 1 || Mes > 12) {
        qv::ui::message(QStringLiteral("Seleccione un número de mes válido"));
        if (ui->edtMes->isVisible() && ui->edtMes->isEnabled()) ui->edtMes->setFocus();
        return;
    }
    // The closing runs in its own unit of work; whatever entry it leaves for
    // the month is what the grids show.
    func->CierreMensualIVA(Ejercicio, Mes);
    const QString titulo = QStringLiteral("POLIZA DE DIARIO DETERMINACION DEL IVA POR PAGAR %1 %2")
                               .arg(NombreMesMayus(Mes))
                               .arg(Ejercicio);
    PonTitulo(ui->grdPolIVA, titulo);
    PonTitulo(ui->grdPolIVAImp, titulo);
    LlenaPoliza();
    ArmaTitulos();
    qv::ui::message(QStringLiteral("Póliza generada exitosamente"));
}

void TfrmRepPolDetIVAporPag::LlenaPoliza() {
    PolizaRejilla::LlenaPolizaDeCierre({Modelo(ui->grdPolIVA), Modelo(ui->grdPolIVAImp)}, CierreMensualIva,
                                       IDTipoPoliza, Ejercicio, Mes);
}

void TfrmRepPolDetIVAporPag::ArmaTitulos() {
    // For March 2024 this gives "PÓLIZA DE DIARIO CIERRE MENSUAL IVA MARZO 2024". It uses Mes and
    // Ejercicio, so it has to follow the reading of the period.
    TituloReporte = QStringLiteral("PÓLIZA DE DIARIO ") + CierreMensualIva.toUpper() + QLatin1Char(' ') +
                    NombreMesMayus(Mes) + QLatin1Char(' ') + QString::number(Ejercicio);
}

// Empties only what the grids show: the entry left by the closing and the period boxes stay as
// they are.
void TfrmRepPolDetIVAporPag::btnLimpiarClick() {
    for (QTableView *g : {ui->grdPolIVA, ui->grdPolIVAImp}) {
        DejaRenglonVacio(g);
        PonTitulo(g, QString());
    }
}
