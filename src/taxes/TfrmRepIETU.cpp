/*
 * Computes one year's monthly IETU in two grids with the same rows, one by cheques issued and one
 * by bank statement. Reading the year loads the last accounting month, the rate and the credit
 * stored for the year before; the calculations then take these from members. A run reads the books
 * into two data sets, fills each grid through a sheet of optional amounts, and passes the grid
 * through the same recalculation that the Recalcular button uses. That second step works from the
 * cells, so amounts typed by the user count in it. Recalcular also stores the credit.
 */
#include "taxes/TfrmRepIETU.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/Determinaciones.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "taxes/CeldaImporte.h"
#include "taxes/ProgresoCalculo.h"
#include "taxes/SaldoGuardado.h"
#include "ui_TfrmRepIETU.h"

#include <QTableView>

TfrmRepIETU *frmRepIETU = nullptr;

QV_REGISTRA_VENTANA(TfrmRepIETU, frmRepIETU)

using VentanaIETU = TfrmRepIETU;
namespace ietu = qv::ietu;

namespace {

// Captions of rows 3 to 34; those of rows 20, 23, 27 and 28 change with the year.
const char *const kConceptosIETU[] = {
    "Ingresos Cobrados Gravados X Mes",
    "Ingresos Cobrados Exentos X Mes",
    "ANTICIPO DE CLIENTES",
    "Ingresos Cobrados X Mes",
    "DESCTOS Y DEV. S/VENTAS",
    "Total Ingresos Cobrados X Mes",
    "(=) TOTAL INGRESOS ACUMULADOS",
    "Costos del Mes",
    "ANTICIPO A PROVEEDORES",
    "Gastos Administrativos del Mes",
    "Compra de Activo Fijo del Mes",
    "TOTAL DEDUCCIONES X MES",
    "Costos Acumulados",
    "ANTICIPO A PROVEEDORES",
    "Gastos Administrativos Acumulados",
    "Compra de Activo Fijo Acumulado",
    "TOTAL DEDUCCIONES ACUMULADAS",
    "Ded.Adic.Inv.Nuevas Adq.1-Sep al 31-Dic-07 (c)",
    "Ded.de Ctas y Doctos x Pagar (c)",
    "Base para IETU",
    "Impuesto del 0 %",
    "Cred.Fiscal por Exceso de Deducc. (c)",
    "Credito Fiscal por Salarios Gravados",
    "Cred. Fiscal por Aport. al Seg. Social e Inf. y RCV",
    "Cred. fiscal por invers. realiz. del 98 al 07 (c)",
    "Cred. por Invent. Finales P. Morales  2007 (c)",
    "Cred. Fiscal por Perd. Fiscales (c)",
    "Cred. Fiscal por Enaj. a Plazo (c)",
    "Diferencia",
    "Pago Provis. De ISR Propio Causado",
    "Pago Provis. De IETU efect. con Ant.",
    "IETU a pagar del mes",
};

// The accumulated income, the two deduction totals, the base, the difference and the amount to
// pay. They are plain row numbers, so a row added to the sheet above any of them means renumbering
// this list.
const int kFilasAmarillasIETU[] = {9, 14, 19, 22, 31, 34};

// The rows the user may type in: additional deduction, accounts payable, excess credit,
// investments and inventories. PreparaGrids gives this test to the model of both grids.
bool filaCapturableIETU(int fila) {
    return fila == ietu::kDedAdicional || fila == ietu::kDedCuentasPorPagar || fila == ietu::kCreditoExceso ||
           fila == ietu::kCreditoInversiones || fila == ietu::kCreditoInventarios;
}

// The rate in its shortest decimal form: 17.5 gives "17.5".
QString textoTasa(qv::Currency tasa) {
    // Fifteen significant digits with 'g' drop trailing zeros, so a rate of 17 reads "17" and not
    // "17.0000".
    return QString::number(tasa.toDouble(), 'g', 15);
}

}  // namespace

// The order matters: setupUi creates the widgets, the signals are tied next, and FormCreate comes
// last because it fills the grids. Enter in the year box runs the whole calculation, while merely
// leaving the box only loads the year's data.
TfrmRepIETU::TfrmRepIETU(QWidget *parent) : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepIETU>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::enterClicks(u->btnRecalcular);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaIETU::edtEjercicioExit);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaIETU::btnEjecutarClick);
    connect(u->btnRecalcular, &QPushButton::clicked, this, &VentanaIETU::btnRecalcularClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaIETU::btnCancelarClick);
    connect(u->btnRepDedActivo, &QPushButton::clicked, this, &VentanaIETU::btnRepDedActivoClick);
    connect(u->btnRepCreditos, &QPushButton::clicked, this, &VentanaIETU::btnRepCreditosClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaIETU::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaIETU::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaIETU::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaIETU::btnSalirClick);
    connect(u->btnSoporte, &QPushButton::clicked, this, &VentanaIETU::btnSoporteClick);
    FormCreate();
}

// Defaulted here and not in the header, where Ui::TfrmRepIETU is only declared: unique_ptr needs
// the complete type to delete it.
TfrmRepIETU::~TfrmRepIETU() = default;

// Cheque grid first, statement grid second; the loops that prepare, title, recalculate and empty
// the grids follow this order.
QList<QTableView *> TfrmRepIETU::Grids() const {
    return {ui->grdIETU, ui->grdIETUEdoCta};
}

// Runs once, from the constructor. The ids of the bank and sales accounts are kept from here on,
// and btnEjecutarClick tests them before it reads anything.
void TfrmRepIETU::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    IDCuentaBancos = func->IDCuentaPorNomFijo(QStringLiteral("BANCOS"));
    IDCuentaVentas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    PreparaGrids();
}

// The window opens on the bank statement tab, with the cursor ready for the year.
void TfrmRepIETU::FormShow() {
    ui->PageControl->setCurrentWidget(ui->tbsIETUEdoCta);
    ui->edtEjercicio->setFocus();
}

// For the statement grid and 2010 it gives "CALCULO DEL (I.E.T.U.) EJERCICIO 2010 POR EDO CTA";
// without the year it gives "CALCULO DEL (I.E.T.U.) POR EDO CTA".
QString TfrmRepIETU::TituloDe(const QTableView *grid, bool conEjercicio) const {
    const bool edoCta = grid == ui->grdIETUEdoCta;
    if (!conEjercicio)
        return edoCta ? QStringLiteral("CALCULO DEL (I.E.T.U.) POR EDO CTA") : QStringLiteral("CALCULO DEL (I.E.T.U.)");
    return QStringLiteral("CALCULO DEL (I.E.T.U.) EJERCICIO ") + QString::number(Ejercicio) +
           (edoCta ? QStringLiteral(" POR EDO CTA") : QString());
}

// Builds both grids alike: thirteen columns, the concept and twelve months, under three heading
// rows whose last one carries the month names. Amounts therefore start at row 3, and column c is
// month c throughout the class.
void TfrmRepIETU::PreparaGrids() {
    static const char *const meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    const QString empresa =
        NombreEmpresa.toUpper() + QStringLiteral("      Fecha Imp. ") + Hoy().toString(QStringLiteral("dd/MM/yyyy"));
    QList<Encabezado> encabezados;
    for (int c = 1; c <= 12; ++c) encabezados << Encabezado{2, c, QString::fromLatin1(meses[c - 1])};
    QList<int> anchos{345};
    for (int c = 1; c <= 12; ++c) anchos << 90;
    for (QTableView *g : Grids()) {
        ModeloRejilla *m = PreparaRejilla(g, 13, 3, empresa, TituloDe(g, false), encabezados, anchos);
        m->inicia();
        while (m->rowCount() < ietu::kFilas) m->agregaFila();
        // Row f takes caption f - kGravado, so row 22 shows entry 19, "Base para IETU". The
        // caption table needs one entry for each row from kGravado to kFilas - 1, in the same
        // order, or the loop would read past its end.
        for (int f = ietu::kGravado; f < ietu::kFilas; ++f)
            m->ponCelda(0, f, QString::fromUtf8(kConceptosIETU[f - ietu::kGravado]));
        for (int f = 0; f < ietu::kFilas; ++f) m->ponNegrita(f);
        for (int f : kFilasAmarillasIETU) m->ponFondo(f, 0, 12, Amarillo());
        m->ponFondo(ietu::kImpuesto, 0, 12, QColor(166, 202, 240));
        for (int c = 1; c <= 12; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
        // Column 0 is refused even on a typeable row, so the captions cannot be overwritten.
        m->editable = [](int c, int f) { return c >= 1 && c <= 12 && filaCapturableIETU(f); };
        // The lambda holds the raw pointer of the model it is stored in, so the pointer is valid
        // for as long as that model can call it.
        m->editado = [m](int c, int f, const QString &texto) {
            return qv::taxes::guardaImporteTecleado(m, c, f, texto);
        };
        m->termina();
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        PonBordes(g, [](int, int) { return int(Todos); });
    }
}

// Rewrites the texts that depend on the year, in both grids. With 2010 and a rate of 17.5, row 20
// ends in "31-Dic-2009 (c)" and row 23 reads "Impuesto del 17.5 %". Ejercicio and TasaIETU must be
// loaded first, which is why edtEjercicioExit calls this last.
void TfrmRepIETU::PonTitulos() {
    const QString anterior = QString::number(Ejercicio - 1);
    for (QTableView *g : Grids()) {
        ModeloRejilla *m = Modelo(g);
        PonTitulo(g, TituloDe(g, true));
        m->ponCelda(0, ietu::kDedAdicional,
                    QStringLiteral("Ded.Adic.Inv.Nuevas Adq.1-Sep al 31-Dic-") + anterior + QStringLiteral(" (c)"));
        m->ponCelda(0, ietu::kImpuesto, QStringLiteral("Impuesto del ") + textoTasa(TasaIETU) + QStringLiteral(" %"));
        m->ponCelda(0, ietu::kCreditoInversiones,
                    QStringLiteral("Cred. fiscal por invers. realiz. del 98 al ") + anterior + QStringLiteral(" (c)"));
        m->ponCelda(0, ietu::kCreditoInventarios,
                    QStringLiteral("Cred. por Invent. Finales P. Morales ") + anterior + QStringLiteral(" (c)"));
        m->avisaFilas(0, ietu::kFilas - 1);
    }
}

// Loads what depends on the year and touches no amount in the grids. When the text is not an
// integer it leaves at once, with the months, the rate and the credit as they were.
void TfrmRepIETU::edtEjercicioExit() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    // No year yet: nothing to read for it (a year 0 is no date on PostgreSQL).
    if (Ejercicio <= 0) return;
    // The cap keeps the month loops within the twelve amount columns even when the last accounting
    // month comes back higher.
    MesesCalculo = std::min(12, func->UltimoMesContable(Ejercicio));
    // A year without a rate gets 0, and its caption then reads "Impuesto del 0 %".
    TasaIETU = qv::Currency::fromRaw(qv::procedures::tasaIETU(Ejercicio).value_or(0));
    // The credit carried into a year is the balance of the one before: for 2010 it is read under
    // 2009, the same key GuardaCredito writes. The box is overwritten with the stored amount, so a
    // figure typed there lasts only once Recalcular has stored it.
    CreditoExcesoDeducciones = func->SaldoEjercicio(QString::fromUtf8(kSaldoCredito), Ejercicio - 1);
    ui->edtCredFiscalExcDeducc->setText(Importe(CreditoExcesoDeducciones.raw()));
    PonTitulos();
}

void TfrmRepIETU::edtEjercicioKeyPress() {
    edtEjercicioExit();
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

// Checks first, then reads, then writes. The year is read again here because the button can be
// clicked without Enter having been pressed in the box.
void TfrmRepIETU::btnEjecutarClick() {
    edtEjercicioExit();
    // A blank year is refused with the others, before any reading.
    if (!func->ValidaEjercicio(Ejercicio)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    if (!AnioConIETU()) return;
    // Without the bank account the run stops; a missing sales account, tested next, is only told
    // and the run goes on.
    if (IDCuentaBancos <= 0) {
        qv::ui::message(QStringLiteral("Necesita la cuenta de mayor de Bancos, verifique"));
        return;
    }
    if (IDCuentaVentas < 1) qv::ui::message(QStringLiteral("Falta la cuenta de Ingresos. "));
    // Both bases are read before either grid changes, so a database error
    // leaves the grids as they were.
    ietu::Consulta c;
    // The query carries the company, the branch and two account ids looked up afresh on each run;
    // one query serves both bases.
    c.ejercicio = Ejercicio;
    c.idEmpresa = dbmAdministrativo->IDEmpresa;
    c.idSucursal = dbmAdministrativo->IDSucursal;
    c.idCtaSueldos = func->IDCuentaPorNomFijo(QStringLiteral("SUELDOS Y SALARIOS GRAVADOS"));
    c.idCtaSeguridadSocial = func->IDCuentaPorNomFijo(QStringLiteral("APORTACION DE IMSS E INFONAVIT"));
    ietu::Datos cheque, edoCta;
    // The progress object lives inside the try block, so it is already destroyed when the
    // cancellation message is shown.
    try {
        qv::ui::Progreso progreso(QStringLiteral("Calculando el IETU del ejercicio..."), ietu::kPasosLeeAmbas, this);
        progreso.avanza(0);
        ietu::LeeAmbas(dbmAdministrativo->cnnAdministrativo, c, cheque, edoCta, progreso.funcion());
    } catch (const qv::ui::Cancelada &) {
        qv::ui::message(qv::taxes::calculoCancelado());
        return;
    }
    TipoCalculo = QStringLiteral("IETU");
    CalculaIETU(ui->grdIETU, cheque);
    TipoCalculo = QStringLiteral("Edo Cta");
    CalculaIETU(ui->grdIETUEdoCta, edoCta);
}

// Blank cells stay unset in the sheet instead of becoming zero, and EscribeHoja turns unset values
// back into blanks, so a round trip keeps the difference.
ietu::Hoja TfrmRepIETU::LeeHoja(QTableView *grid) const {
    ModeloRejilla *m = Modelo(grid);
    ietu::Hoja h;
    for (int f = ietu::kGravado; f < ietu::kFilas; ++f)
        for (int c = 1; c <= 12; ++c) {
            const QString t = m->celda(c, f);
            if (!t.trimmed().isEmpty()) h.c[size_t(f)][size_t(c)] = ImporteDeCelda(t);
        }
    return h;
}

// Writes just the rows listed and leaves the others alone. This lets CalculaIETU write the full
// sheet and Recalcula its derived rows with the same code.
void TfrmRepIETU::EscribeHoja(QTableView *grid, const ietu::Hoja &h, const QList<int> &filas) {
    ModeloRejilla *m = Modelo(grid);
    for (int f : filas)
        for (int c = 1; c <= 12; ++c) {
            const auto &v = h.c[size_t(f)][size_t(c)];
            m->ponCelda(c, f, v ? Importe(*v) : QString());
        }
    m->avisaFilas(ietu::kGravado, ietu::kFilas - 1);
}

// Fills one grid in two passes: the sheet computed from the books goes into the cells, then
// Recalcula reads them back and adds the credit from the box. All columns are shown first because
// an earlier run for a shorter year may have hidden some.
void TfrmRepIETU::CalculaIETU(QTableView *grid, const ietu::Datos &datos) {
    for (int c = 0; c <= 12; ++c) grid->setColumnHidden(c, false);
    // Typed rows are emptied with the rest: every run starts from the books.
    ietu::Hoja h;
    // The credit goes in as 0 at this point; the Recalcula call below brings in the real one.
    ietu::Calcula(datos, MesesCalculo, TasaIETU.raw(), 0, h);
    QList<int> filas;
    for (int f = ietu::kGravado; f < ietu::kFilas; ++f) filas << f;
    EscribeHoja(grid, h, filas);
    Recalcula(grid);
    // With MesesCalculo at 9, columns 10 to 12 are hidden; at 12 the loop does nothing.
    for (int c = MesesCalculo + 1; c <= 12; ++c) grid->setColumnHidden(c, true);
}

// Works on the cells as they stand, without going back to the books. Both grids read the same
// credit box, so a credit that is not a number stops at the first grid, before a cell changes or
// the balance is stored.
void TfrmRepIETU::btnRecalcularClick() {
    if (!AnioConIETU()) return;
    for (QTableView *g : Grids())
        if (!Recalcula(g)) return;
    GuardaCredito();
}

// The credit typed is the year before's balance: kept once for both grids,
// a refusal told.
void TfrmRepIETU::GuardaCredito() {
    qv::taxes::guardaSaldoEjercicio(QString::fromUtf8(kSaldoCredito), Ejercicio - 1, CreditoExcesoDeducciones,
                                    qv::taxes::noSeGuardoCreditoIETU());
}

// A year outside the IETU law (2008 to 2013) is told, its grids emptied:
// nothing is computed nor kept for it.
bool TfrmRepIETU::AnioConIETU() {
    // An empty text means the year is covered; otherwise the text is the notice itself, shown
    // after the grids are emptied.
    const QString sinIETU = qv::procedures::sinIETU(Ejercicio);
    if (sinIETU.isEmpty()) return true;
    btnCancelarClick();
    qv::ui::message(sinIETU);
    ui->edtEjercicio->setFocus();
    return false;
}

// The credit is read before the sheet, so a refusal leaves the grid untouched.
bool TfrmRepIETU::Recalcula(QTableView *grid) {
    try {
        CreditoExcesoDeducciones = qv::ui::importeDe(ui->edtCredFiscalExcDeducc);
    } catch (const qv::ui::CampoNoNumerico &e) {
        qv::ui::avisaNoNumerico(e, this);
        return false;
    }
    ietu::Hoja h = LeeHoja(grid);
    ietu::Recalcula(h, MesesCalculo, TasaIETU.raw(), CreditoExcesoDeducciones.raw());
    // These five rows are results. The remaining rows, typed or from the books, are input and keep
    // their cells. The excess credit row is written from the computed sheet, so its cells follow
    // the recalculation.
    EscribeHoja(grid, h, {ietu::kBase, ietu::kImpuesto, ietu::kCreditoExceso, ietu::kDiferencia, ietu::kAPagar});
    return true;
}

// Empties the amounts and takes the year out of the titles. Captions, hidden columns, the year and
// the credit box stay as they are. AnioConIETU uses it too.
void TfrmRepIETU::btnCancelarClick() {
    for (QTableView *g : Grids()) {
        ModeloRejilla *m = Modelo(g);
        PonTitulo(g, TituloDe(g, false));
        for (int f = ietu::kGravado; f < ietu::kFilas; ++f)
            for (int c = 1; c <= 12; ++c) m->ponCelda(c, f, QString());
        m->avisaFilas(ietu::kGravado, ietu::kFilas - 1);
    }
}

// The dialog is opened by its registered name and receives this report's name as "Origen". Its
// title takes RazonSocial, while the grid heading uses NombreEmpresa, which went through
// QuitaSufijoSociedad.
void TfrmRepIETU::btnRepDedActivoClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmRepActivoPagado"), {{QStringLiteral("Origen"), QStringLiteral("REPORTE IETU")}},
        dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  REPORTE DE DEDUCCION DE ACTIVO FIJO PAGADO"));
}

void TfrmRepIETU::btnRepCreditosClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmRepCredSSySegInfo"), {{QStringLiteral("Origen"), QStringLiteral("REPORTE IETU")}},
        dbmAdministrativo->RazonSocial.toUpper() +
            QStringLiteral("  -  REPORTE DE CREDITOS POR SUELDOS Y SAL. GRAV. Y SEG. SOCIAL E INFONAVIT"));
}

// Any tab other than the cheque one counts as the bank statement; export, preview and printing all
// choose their grid here.
QTableView *TfrmRepIETU::GridActivo() const {
    return ui->PageControl->currentWidget() == ui->tbsIETU ? ui->grdIETU : ui->grdIETUEdoCta;
}

void TfrmRepIETU::btnEnviarXLSClick() {
    const QString base = GridActivo() == ui->grdIETU ? QStringLiteral("CALCULO DEL (I.E.T.U.) ")
                                                     : QStringLiteral("CALCULO DEL (I.E.T.U.) POR EDO CTA ");
    // Columns 1 to 12 are passed as amounts; column 0, the concept, is left out as text.
    QSet<int> importes;
    for (int c = 1; c <= 12; ++c) importes << c;
    ExportaExcel(GridActivo(), base + QString::number(Ejercicio) + u' ' + NombreEmpresa.toUpper(), importes);
}

namespace {
// Three heading lines: the year, a blank one, and the credit pushed right by fifty spaces. The
// credit printed is the last one read into the member, so a figure typed in the box shows here
// after Recalcular.
QStringList titulosIETU(int ejercicio, qv::Currency credito) {
    return {QStringLiteral("REPORTE CALCULO DEL IETU DEL EJERCICIO ") + QString::number(ejercicio), QStringLiteral(" "),
            QString(50, u' ') + QStringLiteral("Crédito Fiscal por Exc. Deduc. Ejercicio Ant. = ") +
                MarcoReporte::Importe(credito.raw())};
}
}  // namespace

void TfrmRepIETU::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), titulosIETU(Ejercicio, CreditoExcesoDeducciones), true);
}

void TfrmRepIETU::btnImprimirClick() {
    Imprime(GridActivo(), titulosIETU(Ejercicio, CreditoExcesoDeducciones), true);
}

void TfrmRepIETU::btnSalirClick() {
    close();
}

// The cheque tab opens the support of the income statement, the other tab that of the IVA. The
// window passes itself twice, the second time as the one to return to.
void TfrmRepIETU::btnSoporteClick() {
    const QString origen = QStringLiteral("REPORTE IETU");
    if (ui->PageControl->currentWidget() == ui->tbsIETU)
        qv::taxes::abreSoporteEdoResultados(this, origen, this);
    else
        qv::taxes::abreSoporteIVA(this, origen, this);
}

// The text must match the origin that btnSoporteClick sends; any other origin is ignored and the
// window stays as it is.
void TfrmRepIETU::regresaDeSoporte(const QString &origen) {
    if (origen != QLatin1String("REPORTE IETU")) return;
    show();
    raise();
    activateWindow();
}
