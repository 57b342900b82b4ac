/*
 * Fills three year grids of monthly VAT from stored procedures, one grid per calculation basis,
 * and works out the balances carried from month to month. PreparaGrids lays out the rows, which
 * Calcula and Llena then feed from the procedure; the accumulated column is computed afterwards
 * from the cell texts. The grids are the working store: RecalculaSaldos reads amounts back from
 * the cells, hands them to SaldosIVA and writes the results in place. Ejercicio, UltimoMes and
 * SaldoEjAnterior are shared by these steps, so edtEjercicioExit has to load the year before a run
 * or a recalculation.
 */
#include "taxes/TfrmRepIVACobPag.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "taxes/CeldaImporte.h"
#include "taxes/ProgresoCalculo.h"
#include "taxes/SaldoGuardado.h"
#include "taxes/SaldosIVA.h"
#include "ui_TfrmRepIVACobPag.h"

#include <QTableView>

#include <vector>

TfrmRepIVACobPag *frmRepIVACobPag = nullptr;

QV_REGISTRA_VENTANA(TfrmRepIVACobPag, frmRepIVACobPag)

using VentanaIVA = TfrmRepIVACobPag;

namespace {

// Paired with rows by position: PreparaGrids takes the text at f - kFilaIngresos16. Index 9,
// "Total Impuesto Causado", lands on row 13, which kColumnasIVA fills from totalimpcausado. An
// entry inserted or moved here shifts the captions below it, so kColumnasIVA, kFilasAmarillas and
// the kFila constants have to move with it.
const char *const kConceptosIVA[] = {
    "Ingresos gravados cobrados al 16 %",
    "Ingresos gravados cobrados al 10 %",
    "Ingresos gravados cobrados al 8 %",
    "Ingresos gravados cobrados al 0 %",
    "Ingresos exentos cobrados",
    "Total ingresos gravados y exentos",
    "Impuesto Causado 16%",
    "Impuesto Causado 10%",
    "Impuesto Causado 8%",
    "Total Impuesto Causado",
    "Impuesto IVA retenido a Clientes",
    "Impuesto IVA retenido a Proveedores",
    "Actos o Activ. Pag. al 16%",
    "Actos o Activ. Pag. al 10% y 11%",
    "Actos o Activ. Pag. al 0%",
    "Actos o Activ. Pag. exentos",
    "Actos o Activ. Pag. Prestamos al 16%",
    "Actos o Activ. Pag. Frontera al 8 %",
    "Total Actos o Activ. Pagadas",
    "IVA de bienes utilizados",
    "IVA de préstamos (Informativo)",
    "IVA pagado de frontera al 8 %",
    "Total IVA Acreditable",
    "Propor.Utiliz.Conforme al Art.5o LIVA",
    "Propor.Utiliz.Conforme al Art.5-B LIVA",
    "IVA Recuperado",
    "IVA a cargo",
    "Saldo a favor",
    "Saldo a favor aplicado",
    "Pagos provisionales de IVA",
    "Cantidad a cargo",
};

// The procedure's columns shown in each row (two added where a row joins
// two rates).
const struct {
    // Grid row, not an index into kConceptosIVA. Rows 27 and 28, the two proportions, have no
    // entry because Llena writes one of them separately with four decimals.
    int fila;
    const char *columna;
    // Null when a single column feeds the row; Llena tests it before reading a second field.
    const char *otra;
} kColumnasIVA[] = {
    {4, "inggravcob16", nullptr},
    {5, "inggravcob10", "inggravcob11"},
    {6, "inggravcob8", nullptr},
    {7, "inggravcob0", nullptr},
    {8, "ingexento", nullptr},
    {9, "totalinggravyexe", nullptr},
    {10, "impcausado16", nullptr},
    {11, "impcausado10", "impcausado11"},
    {12, "impcausado8", nullptr},
    {13, "totalimpcausado", nullptr},
    {14, "impuestoivaretcte", nullptr},
    {15, "impuestoivaret", nullptr},
    {16, "actospag16", nullptr},
    {17, "actospag10", "actospag11"},
    {18, "actospag0", nullptr},
    {19, "actospagexento", nullptr},
    {20, "baseivapres", nullptr},
    {21, "actospag8", nullptr},
    {22, "totalactospag", nullptr},
    {23, "totalivaactospag", nullptr},
    {24, "ivapres", nullptr},
    {25, "ivaactospag8", nullptr},
    {26, "totalivaactospag", nullptr},
    {29, "ivaacreditable", nullptr},
    {30, "ivaacargo", nullptr},
    {31, "saldoafavor", nullptr},
    {32, "saldoafavoraplicado", nullptr},
    {33, "pagosproviva", nullptr},
    {34, "cantidadacargo", nullptr},
};

// Totals and the rows set apart by colour, with the same row numbers as kColumnasIVA.
const int kFilasAmarillas[] = {9, 13, 22, 23, 24, 25, 30};

// Zero leaves the cell blank, while a negative amount is still shown. Used for the months'
// figures.
QString textoSiNoCero(qint64 v) {
    return v != 0 ? MarcoReporte::Importe(v) : QString();
}

// Stricter than textoSiNoCero: a negative amount is blanked too, so a row whose months add up to
// -50 shows nothing under Acumulado.
QString textoSiPositivo(qint64 v) {
    return v > 0 ? MarcoReporte::Importe(v) : QString();
}

}  // namespace

// Uses the global func through FormCreate, so that object must exist before the window is built.
// The grids are not laid out here but in FormShow.
TfrmRepIVACobPag::TfrmRepIVACobPag(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepIVACobPag>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    // Enter takes the typed credit and moves to "Recalcular", where a second Enter runs the
    // recalculation.
    qv::ui::onEnter(u->edtSaldoEjAnt, [this] {
        edtSaldoEjAntExit();
        ui->btnRecalcular->setFocus();
    });
    qv::ui::enterClicks(u->btnRecalcular);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaIVA::edtEjercicioExit);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaIVA::btnEjecutarClick);
    connect(u->btnRecalcular, &QPushButton::clicked, this, &VentanaIVA::btnRecalcularClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaIVA::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaIVA::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaIVA::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaIVA::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaIVA::btnSalirClick);
    connect(u->btnSoporte, &QPushButton::clicked, this, &VentanaIVA::btnSoporteClick);
    FormCreate();
}

// Defined here, where the generated ui header makes the Ui class complete; unique_ptr needs the
// complete type to delete it.
TfrmRepIVACobPag::~TfrmRepIVACobPag() = default;

QList<QTableView *> TfrmRepIVACobPag::Grids() const {
    return {ui->grdRepIVACobPag, ui->grdRepIVAEdoCta, ui->grdIVACHReg};
}

// Sets the name before FormShow, because PreparaGrids copies it into the grid headings.
void TfrmRepIVACobPag::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
}

// Lays the grids out again on showing and clears the three choices, so a basis has to be ticked
// before "Ejecutar" computes anything.
void TfrmRepIVACobPag::FormShow() {
    PreparaGrids();
    ui->chkIVAEdoCta->setChecked(false);
    ui->chkIVASinPos->setChecked(false);
    ui->chkIVACHReg->setChecked(false);
    ui->PageControl->setCurrentWidget(ui->tbsIVAEdoCta);
    ui->edtEjercicio->setFocus();
}

// The year is left out while none is loaded and after "Cancelar". The last return serves
// grdRepIVACobPag, the only grid not tested by name.
QString TfrmRepIVACobPag::TituloDe(const QTableView *grid, bool conEjercicio) const {
    const QString y = QString::number(Ejercicio);
    if (grid == ui->grdRepIVAEdoCta)
        return conEjercicio ? QStringLiteral("CALCULO DEL (I.V.A.) EJERCICIO ") + y + QStringLiteral(" POR EDO CTA")
                            : QStringLiteral("CALCULO DEL (I.V.A.) POR EDO CTA");
    if (grid == ui->grdIVACHReg)
        return QStringLiteral("CALCULO DEL (I.V.A.) POR CHEQUE REGISTRADO") +
               (conEjercicio ? QStringLiteral(" EJERCICIO ") + y : QString());
    return QStringLiteral("CALCULO DEL (I.V.A.) SIN CHEQUES POSFECHADOS") +
           (conEjercicio ? QStringLiteral(" EJERCICIO ") + y : QString());
}

// Column 0 holds the concept, columns 1 to 12 the months and column 13 the accumulated figure; the
// rest of the code relies on month number and column number being the same. Llena writes into rows
// created here and adds none itself, so this must run first.
void TfrmRepIVACobPag::PreparaGrids() {
    static const char *const meses[] = {"Enero",     "Febrero",   "Marzo",    "Abril",      "Mayo",
                                        "Junio",     "Julio",     "Agosto",   "Septiembre", "Octubre",
                                        "Noviembre", "Diciembre", "Acumulado"};
    const QString empresa =
        NombreEmpresa.toUpper() + QStringLiteral("      Fecha Imp. ") + Hoy().toString(QStringLiteral("dd/MM/yyyy"));
    QList<Encabezado> encabezados{{kFilaSaldoAnt, 0, QStringLiteral("IVA A FAVOR EJ.ANTERIOR"), 1, 14}};
    for (int c = 1; c <= 13; ++c) encabezados << Encabezado{kFilaMeses, c, QString::fromLatin1(meses[c - 1])};
    QList<int> anchos{270};
    for (int c = 1; c <= 13; ++c) anchos << 90;
    for (QTableView *g : Grids()) {
        ModeloRejilla *m = PreparaRejilla(g, 14, 4, empresa, TituloDe(g, false), encabezados, anchos);
        m->inicia();
        while (m->rowCount() < kFilas) m->agregaFila();
        // The captions contain accented letters, so they are read as UTF-8; as Latin-1 the "é" of
        // "préstamos" would become two characters. The month names are plain ASCII and can use
        // either.
        for (int f = kFilaIngresos16; f < kFilas; ++f)
            m->ponCelda(0, f, QString::fromUtf8(kConceptosIVA[f - kFilaIngresos16]));
        for (int f = 0; f < kFilas; ++f) m->ponNegrita(f);
        for (int f : kFilasAmarillas) m->ponFondo(f, 0, 13, Amarillo());
        m->ponFondo(kFilaIVAPagado, 0, 13, QColor(166, 202, 240));
        for (int c = 1; c <= 13; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
        // Only the caused tax by rate takes typing; it feeds no figure by
        // itself ("Recalcular" reads the total caused).
        m->editable = [](int c, int f) {
            return (f == kFilaCausado16 || f == kFilaCausado10 || f == kFilaCausado8) && c >= 1 && c <= 13;
        };
        // The callback keeps a bare pointer to the model that stores it, so it must not be copied
        // to anything that outlives that model.
        m->editado = [m](int c, int f, const QString &texto) {
            return qv::taxes::guardaImporteTecleado(m, c, f, texto);
        };
        m->termina();
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        PonBordes(g, [](int, int) { return int(Todos); });
    }
}

// Loads what depends on the year: last month, credit of the year before and titles. Text that is
// no whole number stops it before any of these change. The credit box is overwritten with the
// stored balance, for 2024 the one kept under 2023.
void TfrmRepIVACobPag::edtEjercicioExit() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    // Capped because the month is used as a column: a month 13 would fall on Acumulado.
    UltimoMes = std::min(12, func->UltimoMesContable(Ejercicio));
    ui->edtSaldoEjAnt->setText(Importe(func->SaldoEjercicio(QStringLiteral("IVA"), Ejercicio - 1).raw()));
    for (QTableView *g : Grids()) PonTitulo(g, TituloDe(g, Ejercicio > 0));
}

// Enter on the year goes straight on to the calculation when the year is valid.
void TfrmRepIVACobPag::edtEjercicioKeyPress() {
    edtEjercicioExit();
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

// Runs in three stages: checks, calculation of the ticked bases, then filling and saving. A
// refusal in the first stage or a cancellation in the second returns before a balance is saved.
void TfrmRepIVACobPag::btnEjecutarClick() {
    // Brings back columns hidden for an earlier year, since OcultaMeses only hides.
    for (QTableView *g : Grids())
        for (int c = 0; c < 14; ++c) g->setColumnHidden(c, false);
    // Must come before the credit is read below, because it refills that box from the stored
    // balance.
    edtEjercicioExit();
    // An empty or impossible year is refused before any balance is written.
    if (!func->ValidaEjercicio(Ejercicio)) {
        qv::ui::message(func->MensajeError);
        ui->edtEjercicio->setFocus();
        return;
    }
    try {
        SaldoEjAnterior = qv::ui::importeDe(ui->edtSaldoEjAnt);
    } catch (const qv::ui::CampoNoNumerico &e) {
        qv::ui::avisaNoNumerico(e, this);
        return;
    }
    if (!ui->chkIVAEdoCta->isChecked() && !ui->chkIVASinPos->isChecked() && !ui->chkIVACHReg->isChecked()) {
        qv::ui::message(QStringLiteral("Seleccione un tipo de reporte a mostrar"));
        return;
    }
    // Every basis asked for is computed before any grid changes, a step of
    // the progress bar each; "Cancelar" leaves the grids as they were.
    struct Pedido {
        // One ticked basis with the grid it goes to; filas stays null until Calcula has run for
        // it.
        QTableView *grid;
        QString procedimiento;
        bool esEdoCta;
        // The proportion goes to the Art. 5 row for the cheque registration basis and to the Art.
        // 5-B row for the other two.
        int filaProporcion;
        std::unique_ptr<qv::db::StoredProc> filas;
    };
    std::vector<Pedido> pedidos;
    const QString porFlujo = QStringLiteral("stpGenerarCalculoIVA;1");
    if (ui->chkIVAEdoCta->isChecked()) pedidos.push_back({ui->grdRepIVAEdoCta, porFlujo, true, kFilaPropor5B, {}});
    if (ui->chkIVASinPos->isChecked()) pedidos.push_back({ui->grdRepIVACobPag, porFlujo, false, kFilaPropor5B, {}});
    if (ui->chkIVACHReg->isChecked())
        pedidos.push_back({ui->grdIVACHReg, QStringLiteral("stpGenerarCalculoIVAFechaReg;1"), false, kFilaPropor5, {}});
    try {
        // A thousand steps of the bar a basis, moved by the basis's own
        // groups of reads.
        const qint64 total = qint64(pedidos.size()) * 1000;
        qv::ui::Progreso progreso(QStringLiteral("Calculando el IVA del ejercicio..."), total, this);
        progreso.avanza(0);
        for (size_t i = 0; i < pedidos.size(); ++i) {
            // Each basis owns its own stretch of the bar: with three bases the total is 3000 and
            // the second moves it from 1000 to 2000.
            const qint64 desde = qint64(i) * 1000;
            qv::taxes::conAvance(progreso, desde, desde + 1000, total,
                                 [&] { pedidos[i].filas = Calcula(pedidos[i].procedimiento, pedidos[i].esEdoCta); });
            progreso.avanza(desde + 1000);
        }
    } catch (const qv::ui::Cancelada &) {
        // Results already obtained are dropped with pedidos, since no grid has been filled at this
        // point. Other exceptions are not caught here and go on to the caller.
        qv::ui::message(qv::taxes::calculoCancelado());
        return;
    }
    // Dereferencing filas relies on the loop above having finished, which leaves a result in every
    // request.
    for (Pedido &p : pedidos) Llena(p.grid, *p.filas, p.filaProporcion);
    // The year's balance only when a recalculation of this year computed it.
    GuardaSaldos(EjercicioRemanente == Ejercicio && Ejercicio > 0);
}

// The credit typed for the year before and, when asked, the one this year
// leaves: a refusal is told and the second is not tried.
void TfrmRepIVACobPag::GuardaSaldos(bool conRemanente) {
    const QString favor = qv::taxes::noSeGuardoSaldoAFavor();
    // Stored under the same concept and year that edtEjercicioExit reads, so opening the year
    // again finds this credit.
    if (!qv::taxes::guardaSaldoEjercicio(QStringLiteral("IVA"), Ejercicio - 1, SaldoEjAnterior, favor)) return;
    // Kept under the current year, where it becomes the credit of the year before once the next
    // year is opened: what 2024 leaves is read when 2025 is loaded.
    if (conRemanente) qv::taxes::guardaSaldoEjercicio(QStringLiteral("IVA"), Ejercicio, SaldoRemanente, favor);
}

void TfrmRepIVACobPag::LlenaCalculoIVA(QTableView *grid, bool esEdoCta) {
    // The temporary result lives until the end of the full expression, so the reference given to
    // Llena stays valid throughout the call.
    Llena(grid, *Calcula(QStringLiteral("stpGenerarCalculoIVA;1"), esEdoCta), kFilaPropor5B);
}

void TfrmRepIVACobPag::LlenaCalculoIVAFechaReg(QTableView *grid, bool esEdoCta) {
    Llena(grid, *Calcula(QStringLiteral("stpGenerarCalculoIVAFechaReg;1"), esEdoCta), kFilaPropor5);
}

// Only runs the procedure and touches no grid, which is what lets btnEjecutarClick hold several
// results before showing any. Ejercicio and SaldoEjAnterior are sent as they stand, so both must
// be set beforehand. The caller owns the returned object and reads its rows from it.
std::unique_ptr<qv::db::StoredProc> TfrmRepIVACobPag::Calcula(const QString &procedimiento, bool esEdoCta) {
    auto sp = std::make_unique<qv::db::StoredProc>(dbmAdministrativo->cnnAdministrativo, procedimiento);
    sp->setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pMes"), 1)
        .setParam(QStringLiteral("pEsEdoCta"), esEdoCta)
        .setParam(QStringLiteral("pSaldoaFavorEjAnt"), SaldoEjAnterior)
        .setParam(QStringLiteral("pDecimales"), 2)
        .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario);
    sp->execute();
    return sp;
}

// Replaces the months' figures of a grid with the procedure's rows, then derives the accumulated
// column and hides the months beyond UltimoMes.
void TfrmRepIVACobPag::Llena(QTableView *grid, qv::db::StoredProc &sp, int filaProporcion) {
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    m->ponCelda(0, kFilaSaldoAnt, QStringLiteral("IVA A FAVOR EJ.ANTERIOR: ") + Importe(SaldoEjAnterior.raw()));
    for (int c = 0; c < 14; ++c) grid->setColumnHidden(c, false);
    // Cleared first so that a month without a row ends up blank instead of keeping the previous
    // run's figures. Amounts typed in the caused tax rows go too.
    for (int f = kFilaIngresos16; f < kFilas; ++f)
        for (int c = 1; c <= 13; ++c) m->ponCelda(c, f, QString());
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        const int mes = sp.field(QStringLiteral("mes")).asInteger();
        // Relies on rows arriving in month order: with UltimoMes 3, the first row of month 4 ends
        // the reading and nothing after it is seen.
        if (mes > UltimoMes) break;
        // Column 0 holds the concepts, so a month below 1 must not be written.
        if (mes < 1) continue;
        for (const auto &c : kColumnasIVA) {
            qint64 v = sp.field(QString::fromLatin1(c.columna)).asCurrency().raw();
            // Joins two rates in one row: row 5 shows inggravcob10 plus inggravcob11.
            if (c.otra) v += sp.field(QString::fromLatin1(c.otra)).asCurrency().raw();
            m->ponCelda(mes, c.fila, textoSiNoCero(v));
        }
        // The month's proportion of taxable to all acts, four decimals.
        m->ponCelda(mes, filaProporcion, sp.field(QStringLiteral("proporcioniva")).asCurrency().toString(4));
    }
    m->termina();
    // This also sums the proportion row, which has no meaning as a total; AcumulaProporcion then
    // overwrites that cell, so it has to come second.
    for (int f = kFilaIngresos16; f < kFilas; ++f) AcumulaFila(grid, f);
    AcumulaProporcion(grid, filaProporcion);
    OcultaMeses(grid);
}

// Adds up what the cells show rather than the procedure's values, so the total agrees with the
// visible months. Months after UltimoMes do not count.
void TfrmRepIVACobPag::AcumulaFila(QTableView *grid, int fila) {
    ModeloRejilla *m = Modelo(grid);
    qint64 suma = 0;
    for (int c = 1; c <= UltimoMes; ++c) suma += ImporteDeCelda(m->celda(c, fila));
    m->ponCelda(kColAcumulado, fila, textoSiPositivo(suma));
    // The cell is written after termina, so the changed row is announced separately.
    m->avisaFilas(fila, fila);
}

// The year's proportion, not a sum of the months': taxable acts of the
// months shown over all their acts (1.0000 without exempt acts).
void TfrmRepIVACobPag::AcumulaProporcion(QTableView *grid, int fila) {
    ModeloRejilla *m = Modelo(grid);
    qint64 exentos = 0, total = 0;
    for (int c = 1; c <= UltimoMes; ++c) {
        exentos += ImporteDeCelda(m->celda(c, kFilaIngresosExentos));
        total += ImporteDeCelda(m->celda(c, kFilaTotalIngresos));
    }
    // Stays at 1 when there are no exempt acts, which also covers a year without any income.
    qv::Currency proporcion(1);
    // With a total of 1000 and 250 exempt, the result is 750 / 1000 = 0.7500. If the exempt acts
    // reach or exceed the total it is zero, so the division only happens with a positive total.
    if (exentos > 0)
        proporcion = total - exentos <= 0
                         ? qv::Currency()
                         : proporcion.share(qv::Currency::fromRaw(total - exentos), qv::Currency::fromRaw(total));
    // Without a month to show the cell is left blank rather than reading 1.0000.
    m->ponCelda(kColAcumulado, fila, UltimoMes > 0 ? proporcion.toString(4) : QString());
    m->avisaFilas(fila, fila);
}

// Only hides, so callers make the columns visible first.
void TfrmRepIVACobPag::OcultaMeses(QTableView *grid) {
    if (UltimoMes <= 1) {
        // With one month at most, Acumulado is hidden as well, as it would only repeat January.
        for (int c = 2; c <= 13; ++c) grid->setColumnHidden(c, true);
        return;
    }
    // With UltimoMes 5 this hides columns 6 to 12 and keeps 13; with 12 it hides nothing.
    for (int c = UltimoMes + 1; c <= 12; ++c) grid->setColumnHidden(c, true);
}

void TfrmRepIVACobPag::edtSaldoEjAntExit() {
    try {
        SaldoEjAnterior = qv::ui::importeDe(ui->edtSaldoEjAnt);
    } catch (const qv::ui::CampoNoNumerico &e) {
        qv::ui::avisaNoNumerico(e, this);
        return;
    }
    // Rewrites the box in the common amount format; a refused text is left as typed.
    ui->edtSaldoEjAnt->setText(Importe(SaldoEjAnterior.raw()));
}

// Works on the figures already in the grids and does not call the procedures again.
void TfrmRepIVACobPag::btnRecalcularClick() {
    try {
        SaldoEjAnterior = qv::ui::importeDe(ui->edtSaldoEjAnt);
    } catch (const qv::ui::CampoNoNumerico &e) {
        qv::ui::avisaNoNumerico(e, this);
        return;
    }
    // Each pass overwrites SaldoAplicado, SaldoPorAplicar and SaldoRemanente, so the order
    // matters: the values left for saving and printing are those of the last grid.
    for (QTableView *g : {ui->grdRepIVACobPag, ui->grdRepIVAEdoCta, ui->grdIVACHReg}) RecalculaSaldos(g);
    // Once for the three grids, so a refusal is told once.
    GuardaSaldos(true);
}

// Recomputes the rows from tax due to final amount due. The inputs are the month cells of caused,
// withheld and recovered tax and provisional payments; SaldosIVA does the arithmetic.
void TfrmRepIVACobPag::RecalculaSaldos(QTableView *grid) {
    ModeloRejilla *m = Modelo(grid);
    for (int c = 0; c < 14; ++c) grid->setColumnHidden(c, false);
    SaldosIVA s;
    s.ultimoMes = UltimoMes;
    s.saldoEjAnterior = SaldoEjAnterior;
    auto lee = [&](int fila, SaldosIVA::Meses &meses) {
        // SaldosIVA indexes its months from 1, like the columns, so no shift is needed. Blank
        // cells are read as well, including those of months after UltimoMes.
        for (int c = 1; c <= 12; ++c) meses[size_t(c)] = qv::Currency::fromRaw(ImporteDeCelda(m->celda(c, fila)));
    };
    lee(kFilaCausado, s.causado);
    lee(kFilaRetClientes, s.retenidoClientes);
    lee(kFilaRetProveedores, s.retenidoProveedores);
    lee(kFilaRecuperado, s.recuperado);
    lee(kFilaPagos, s.pagosProvisionales);
    s.calcula();
    qint64 sumaCargo = 0, sumaFavor = 0, sumaCantidad = 0;
    for (int c = 1; c <= UltimoMes; ++c) {
        const size_t i = size_t(c);
        // The flag, not the amount, decides whether something is shown, so a flagged month appears
        // even when its amount is zero. The final amount due follows the same flag.
        m->ponCelda(c, kFilaACargo, s.hayACargo[i] ? Importe(s.aCargo[i].raw()) : QString());
        m->ponCelda(c, kFilaAFavor, s.hayAFavor[i] ? Importe(s.aFavor[i].raw()) : QString());
        m->ponCelda(c, kFilaAplicado, textoSiPositivo(s.aplicado[i].raw()));
        m->ponCelda(c, kFilaCantidad, s.hayACargo[i] ? Importe(s.cantidadACargo[i].raw()) : QString());
        sumaCargo += s.aCargo[i].raw();
        sumaFavor += s.aFavor[i].raw();
        sumaCantidad += s.cantidadACargo[i].raw();
    }
    m->ponCelda(kColAcumulado, kFilaACargo, textoSiPositivo(sumaCargo));
    m->ponCelda(kColAcumulado, kFilaAFavor, textoSiPositivo(sumaFavor));
    // Taken from SaldosIVA's own total, unlike the other three, which are summed in the loop.
    m->ponCelda(kColAcumulado, kFilaAplicado, textoSiPositivo(s.totalAplicado.raw()));
    m->ponCelda(kColAcumulado, kFilaCantidad, textoSiPositivo(sumaCantidad));
    m->avisaFilas(kFilaACargo, kFilaCantidad);
    SaldoAplicado = s.saldoAplicado;
    SaldoPorAplicar = s.saldoPorAplicar;
    SaldoRemanente = s.remanente;
    // Marks which year the remaining balance belongs to. After recalculating 2023 and then running
    // 2024, btnEjecutarClick finds the years different and does not store the 2023 remainder under
    // 2024.
    EjercicioRemanente = Ejercicio;
    OcultaMeses(grid);
}

// Empties the figures and takes the year out of the titles. Captions, hidden columns, the loaded
// year and the balances in memory stay as they are.
void TfrmRepIVACobPag::btnCancelarClick() {
    for (QTableView *g : Grids()) {
        ModeloRejilla *m = Modelo(g);
        PonTitulo(g, TituloDe(g, false));
        for (int f = kFilaIngresos16; f < kFilas; ++f)
            for (int c = 1; c <= 13; ++c) m->ponCelda(c, f, QString());
        m->avisaFilas(kFilaIngresos16, kFilas - 1);
    }
}

QTableView *TfrmRepIVACobPag::GridActivo() const {
    if (ui->PageControl->currentWidget() == ui->tbsIVA) return ui->grdRepIVACobPag;
    if (ui->PageControl->currentWidget() == ui->tbsIVACHReg) return ui->grdIVACHReg;
    // The bank statement grid is the fallback, matching the tab that FormShow selects.
    return ui->grdRepIVAEdoCta;
}

void TfrmRepIVACobPag::btnEnviarXLSClick() {
    const QString base = GridActivo() == ui->grdRepIVACobPag ? QStringLiteral("CALCULO DEL (I.V.A.) ")
                                                             : QStringLiteral("CALCULO DEL (I.V.A.) POR EDO CTA ");
    // Columns 1 to 13 carry amounts; column 0 is left out because it holds the concepts.
    QSet<int> importes;
    for (int c = 1; c <= 13; ++c) importes << c;
    ExportaExcel(GridActivo(), base + QString::number(Ejercicio) + u' ' + NombreEmpresa.toUpper(), importes);
}

namespace {
// The padding shrinks as the caption grows, so the three amounts start at nearly the same place:
// after 99, 95 and 98 characters.
QStringList titulosIVA(int ejercicio, qv::Currency anterior, qv::Currency aplicado, qv::Currency porAplicar) {
    return {QStringLiteral("REPORTE CALCULO DEL IMPUESTO AL VALOR AGREGADO EJERCICIO ") + QString::number(ejercicio),
            QStringLiteral(" "),
            QString(60, u' ') + QStringLiteral("Saldo a Favor del Ejercicio Anterior = ") +
                MarcoReporte::Importe(anterior.raw()),
            QString(70, u' ') + QStringLiteral("Saldo a Favor Aplicado = ") + MarcoReporte::Importe(aplicado.raw()),
            QString(78, u' ') + QStringLiteral("Saldo por Aplicar = ") + MarcoReporte::Importe(porAplicar.raw())};
}
}  // namespace

// The applied and pending balances printed are those left by the last RecalculaSaldos; "Ejecutar"
// does not update them.
void TfrmRepIVACobPag::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), titulosIVA(Ejercicio, SaldoEjAnterior, SaldoAplicado, SaldoPorAplicar), true);
}

void TfrmRepIVACobPag::btnImprimirClick() {
    Imprime(GridActivo(), titulosIVA(Ejercicio, SaldoEjAnterior, SaldoAplicado, SaldoPorAplicar), true);
}

void TfrmRepIVACobPag::btnSalirClick() {
    close();
}

void TfrmRepIVACobPag::btnSoporteClick() {
    // The support window hands this text back to regresaDeSoporte, which compares it with its own
    // literal, so both must change together.
    const QString origen = QStringLiteral("REPORTE IVA");
    if (ui->PageControl->currentWidget() == ui->tbsIVA)
        qv::taxes::abreSoporteEdoResultados(this, origen, this);
    else
        qv::taxes::abreSoporteIVA(this, origen, this);
}

void TfrmRepIVACobPag::regresaDeSoporte(const QString &origen) {
    // A return meant for another report is ignored and does not bring this window to the front.
    if (origen != QLatin1String("REPORTE IVA")) return;
    show();
    raise();
    activateWindow();
}
