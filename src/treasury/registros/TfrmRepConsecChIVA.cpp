/*
 * Frames a grid for one bank account's payments with their tax columns and lets
 * func->LlenaConsecChIVA fill it. btnEjecutarClick cuts the grid to its fixed rows, resolves the
 * account, checks year and months, has the rows written and then notes which of them are totals.
 * DejaVacio brings the grid back to its starting size after rejected input or a cancel. Preview
 * and printing share the report built by ReporteIVA, while the workbook comes straight from the
 * grid; all three put Periodo and Ejercicio in their titles.
 */
#include "treasury/registros/TfrmRepConsecChIVA.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecChIVA.h"

TfrmRepConsecChIVA *frmRepConsecChIVA = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecChIVA, frmRepConsecChIVA)

namespace {

using CI = TfrmRepConsecChIVA;

// Company name, report title with its period, and column headings.
constexpr int FilasFijasIVA = 3;
// Parallel to AnchosConsecIVA by position, and its length sets the column count: a new column
// needs an entry in both and a look at the column list in btnEnviarXLSClick.
const char *const TitulosConsecIVA[] = {"FECHA",        "CH No.",      "BENEFICIARIO", "SUBTOTAL",
                                        "IVA X RECUP.", "IVA RECUP.",  "IEPS",         "RET. ISR",
                                        "RET. IVA",     "ANT. X APL.", "TOTAL",        "CONCEPTO"};
const int AnchosConsecIVA[] = {70, 60, 140, 80, 70, 70, 60, 60, 60, 70, 80, 88};

}  // namespace

TfrmRepConsecChIVA::TfrmRepConsecChIVA(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepConsecChIVA>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Ejercicio = Hoy().year();
    MesInicial = MesFinal = Hoy().month();
    u->edtEjercicio->setText(QString::number(Ejercicio));
    u->edtInicial->setText(QString::number(MesInicial));
    u->edtFinal->setText(QString::number(MesFinal));
    EnmarcaGrid();
    qv::registros::llenaCuentas(u->cbxNomBanco);

    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        u->edtEjercicio->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [this, u] { EjercicioValidadoEnter(u->edtEjercicio, u->edtInicial); });
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [this] { btnEjecutarClick(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &CI::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnCancelar, &QPushButton::clicked, this, &CI::btnCancelarClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &CI::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &CI::btnImprimirClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &CI::btnEnviarXLSClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

TfrmRepConsecChIVA::~TfrmRepConsecChIVA() {
    if (frmRepConsecChIVA == this) frmRepConsecChIVA = nullptr;
}

void TfrmRepConsecChIVA::EnmarcaGrid() {
    qv::ui::Grid *g = ui->grdCheques;
    const int columnas = int(std::size(TitulosConsecIVA));
    g->setColCount(columnas);
    g->setRowCount(FilasFijasIVA + 1);
    g->setFixedRows(FilasFijasIVA);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(true);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    // setCell and cell take the column first and then the row, while Qt's setSpan and item take
    // the row first.
    g->setCell(0, 0, dbmAdministrativo->RazonSocial.toUpper());
    g->setCell(0, 1, QStringLiteral("PAGOS CON DESGLOSE DE IVA."));
    g->setSpan(0, 0, 1, columnas);
    g->setSpan(1, 0, 1, columnas);
    for (int c = 0; c < columnas; ++c) {
        g->setCell(c, 2, QString::fromUtf8(TitulosConsecIVA[c]));
        g->setColWidth(c, AnchosConsecIVA[c]);
    }
    for (int f = 0; f < FilasFijasIVA; ++f)
        for (int c = 0; c < columnas; ++c)
            if (QTableWidgetItem *it = g->item(f, c)) {
                it->setTextAlignment(Qt::AlignCenter);
                QFont font = it->font();
                // Row 0, the company name, stays in normal weight; the title and the headings are
                // bold.
                font.setBold(f > 0);
                it->setFont(font);
            }
}

void TfrmRepConsecChIVA::DejaVacio() {
    qv::ui::Grid *g = ui->grdCheques;
    g->setRowCount(FilasFijasIVA + 1);
    g->setFixedRows(FilasFijasIVA);
    // These are row indexes and would no longer match the resized grid.
    FilasTotales.clear();
}

void TfrmRepConsecChIVA::FormShow() {
    ui->lblEncabezado->setText(QStringLiteral("CONSECUTIVO DE PAGOS"));
    ui->cbxNomBanco->setFocus();
}

void TfrmRepConsecChIVA::cbxNomBancoChange() {
    Cuenta = qv::registros::cuentaElegida(ui->cbxNomBanco);
}

void TfrmRepConsecChIVA::btnEjecutarClick() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdCheques;
    // Drops the rows of the last run first, so the row that DejaVacio adds back after a rejected
    // input is a new, empty one.
    g->setRowCount(FilasFijasIVA);
    FilasTotales.clear();
    // Resets the grid before the message opens, so no half-cleared grid stands behind it.
    const auto falla = [this](const char *texto, QWidget *foco) {
        DejaVacio();
        qv::ui::message(QString::fromUtf8(texto));
        foco->setFocus();
    };
    cbxNomBancoChange();
    if (Cuenta.idBancoCuenta <= 0) return falla("Seleccione una cuenta de banco", u->cbxNomBanco);
    // Stops at the first field LeeEntero rejects; this path adds no message of its own.
    if (!LeeEntero(u->edtEjercicio, Ejercicio) || !LeeEntero(u->edtInicial, MesInicial) ||
        !LeeEntero(u->edtFinal, MesFinal))
        return DejaVacio();
    if (MesInicial < 1 || MesInicial > 12) return falla("Seleccione correctamente el mes inicial", u->edtInicial);
    if (MesFinal < 1 || MesFinal > 12) return falla("Seleccione correctamente el mes final", u->edtFinal);
    if (MesFinal < MesInicial) return falla("El mes final debe ser mayor o igual al inicial", u->edtFinal);
    Periodo = MesInicial == MesFinal ? NombreMesMayus(MesInicial)
                                     : NombreMesMayus(MesInicial) + QStringLiteral(" - ") + NombreMesMayus(MesFinal);
    g->setCell(0, 1, QStringLiteral("PAGOS CON DESGLOSE DE IVA. ") + Periodo + u' ' + QString::number(Ejercicio));
    // The year goes in twice, once for each end of the period, so a run stays within one year.
    func->LlenaConsecChIVA(dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, Cuenta.idBancoCuenta, Ejercicio,
                           Ejercicio, MesInicial, MesFinal, *g);
    // Rows written before an error stay on view; only a grid with none gets its blank row back.
    if (!func->MensajeError.trimmed().isEmpty()) {
        if (g->rowCount() == FilasFijasIVA) DejaVacio();
        qv::ui::message(func->MensajeError);
    }
    // Starts at 1 so that a company name containing the word is not taken for a total. The heading
    // TOTAL does not match TOTALES, and the break enters a row once however many of its cells
    // match.
    for (int f = 1; f < g->rowCount(); ++f)
        for (int c = 0; c < g->colCount(); ++c)
            if (g->cell(c, f).contains(QLatin1String("TOTALES"), Qt::CaseInsensitive)) {
                FilasTotales << f;
                break;
            }
}

void TfrmRepConsecChIVA::btnCancelarClick() {
    for (QLineEdit *e : {ui->edtEjercicio, ui->edtInicial, ui->edtFinal}) e->clear();
    Ejercicio = MesInicial = MesFinal = 0;
    DejaVacio();
}

// Built anew on each call from the grid as it stands, so preview and printing start from the same
// contents.
std::unique_ptr<ReporteRejilla> TfrmRepConsecChIVA::ReporteIVA() const {
    // Four title lines fit the page: the report's name and its period share
    // the last one.
    const QStringList lineas{
        ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(), Cuenta.subtitulo,
        QStringLiteral(" CONSECUTIVO DE PAGOS CON DESGLOSE DE IVA ") + Periodo + u' ' + QString::number(Ejercicio)};
    auto r = std::make_unique<ReporteRejilla>(*ui->grdCheques, FilasFijasIVA, lineas, true);
    // The builder writes every row in bold.
    r->negrita = [](int) { return true; };
    return r;
}

void TfrmRepConsecChIVA::btnVistaPreviaClick() {
    // Building and showing both run inside conAviso. The report is a temporary, destroyed as soon
    // as vistaPrevia returns.
    ReporteRejilla::conAviso([&] { ReporteIVA()->vistaPrevia(this); });
}

void TfrmRepConsecChIVA::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { ReporteIVA()->imprime(this); });
}

void TfrmRepConsecChIVA::btnEnviarXLSClick() {
    // Columns 3 to 10 are the amounts, SUBTOTAL to TOTAL; date, cheque number, beneficiary and
    // concept stay out.
    ExportaExcel(ui->grdCheques,
                 QStringLiteral("Consec. de pagos desglose IVA ") + Periodo + u' ' + QString::number(Ejercicio),
                 {3, 4, 5, 6, 7, 8, 9, 10});
}
