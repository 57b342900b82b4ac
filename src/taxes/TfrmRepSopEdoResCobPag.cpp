/*
 * Reads the payments of a range of months in one year and lays them out in three grids: a listing
 * payment by payment, a summary under month and bank headings, and a summary by expense account
 * and payment form. btnEjecutarClick checks the captured period and calls LeePagos, which folds
 * the query's lines into one PagoSoporte per cheque id in Pagos; LlenaResumenSoporte and
 * LlenaSoporte then read Pagos, so they must run after it. LlenaResumenAplicacion runs its own
 * grouped query instead. The radio buttons pick one grid through TipoPoliza and GridActivo, and
 * that grid is the one previewed, printed or exported.
 */
#include "taxes/TfrmRepSopEdoResCobPag.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/DescCheque.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/WholeTablesPlan.h"
#include "platform/sheet/EstiloRejilla.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "taxes/SoporteCalculo.h"
#include "ui_TfrmRepSopEdoResCobPag.h"

#include <QCloseEvent>
#include <QHash>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>
#include <tuple>

TfrmRepSopEdoResCobPag *frmRepSopEdoResCobPag = nullptr;

// Registers the window under its class name, the key by which abreSoporteEdoResultados finds it,
// so the text there and the class here must change together. Origen goes along as the field that
// tells the opener's mode.
QV_REGISTRA_VENTANA(TfrmRepSopEdoResCobPag, frmRepSopEdoResCobPag,
                    qv::shell::campoModo("Origen", &TfrmRepSopEdoResCobPag::Origen))

using VentanaSopEdoRes = TfrmRepSopEdoResCobPag;

namespace {

// The base of TituloReporte. Each run appends the period to this constant and not to the previous
// title, so periods don't pile up.
const QString kTituloSopEdoRes = QStringLiteral("SOPORTE DEL ESTADO DE RESULTADOS COBRADO Y PAGADO");
const QString kCaptionSopEdoRes = QStringLiteral("  -  SOPORTE DE ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO");

// The payments listing's amount columns 3 to 21 hold the places of
// PagoSoporte::importes (costos, sueldos, imsseinf, gastos, anti, activo,
// gastosnodeduc, gastosfin, otrosgastos, costosimpl, the line total,
// traspasos, prestamos, otros, ivaporrec, iva, retisr, retiva), the last
// column the payment's amount; the summary's columns 1 to 19 hold the same
// places, the last the sum of the lines' totals.
constexpr int kColTotalLinea = 13, kColConcepto = 22;
// The place in an amounts array is the column minus the first amount column. In the listing the
// line total is column 13, place 13 - 3 = 10; in the summary it is column 11, place 11 - 1 = 10.
// Both grids can thus read the same PagoSoporte::importes, and moving a column means moving the
// places LeePagos fills.
constexpr int kPrimeraSoporte = 3, kUltimaSoporte = 21;
constexpr int kColTotalResumen = 11;
constexpr int kPrimeraResumen = 1, kUltimaResumen = 19;

// The payment forms of the summary by account, in their columns 1 to 4.
const QString kFormasPago[] = {QStringLiteral("Cheque"), QStringLiteral("Tarjeta de Débito"),
                               QStringLiteral("Transferencia"), QStringLiteral("EDO CTA")};

// Totals of the summary by account: the four payment forms, then ivatot,
// iva, retiva, retisr and totalpagar.
struct SumasAplicacion {
    // Indexed by the position in kFormasPago, so place 0 is grid column 1 and place 3 is column 4.
    // The order of both must stay the same.
    std::array<qint64, 4> formas{};
    qint64 ivatot = 0, iva = 0, retiva = 0, retisr = 0, totalpagar = 0;
    // A forma of -1 means that the payment form is none of the four. Its amount then enters no
    // form column, while its taxes and its total paid are still added.
    void suma(int forma, qint64 importe, qint64 ivaTot, qint64 ivaRec, qint64 retIva, qint64 retIsr, qint64 total) {
        if (forma >= 0) formas[size_t(forma)] += importe;
        ivatot += ivaTot;
        iva += ivaRec;
        retiva += retIva;
        retisr += retIsr;
        totalpagar += total;
    }
    // Adds another set of sums place by place. It lets one query row, already turned into sums, be
    // added to an account, its major account and the grand total without reading the fields again.
    void suma(const SumasAplicacion &o) {
        for (size_t i = 0; i < formas.size(); ++i) formas[i] += o.formas[i];
        ivatot += o.ivatot;
        iva += o.iva;
        retiva += o.retiva;
        retisr += o.retisr;
        totalpagar += o.totalpagar;
    }
};

// A total row of a listing whose amounts start at column `primera`: the
// caption in `colCaption`, the sum of columns `primera` to `ultimaSuma` written
// as the line total in `colTotal`, every amount shown, the row in bold; the
// totals are then cleared for the next group.
template <size_t N>
void agregaTotalSopEdoRes(ModeloRejilla *m, std::array<qint64, N> &t, int colCaption, int primera, int ultimaSuma,
                          int colTotal, const QString &caption, bool subrayado) {
    // Works on the caller's array and leaves it at zero, so a total must be written before the
    // first amount of the next group is added. Group, month and global totals need separate arrays
    // for the same reason.
    const int f = m->agregaFila();
    m->ponCelda(colCaption, f, caption);
    qint64 total = 0;
    // With primera 3, ultimaSuma 12 and colTotal 13, places 0 to 9 are added and the result goes
    // to place 10. If each of those ten places holds 100, column 13 shows 1000. Whatever place 10
    // held before is overwritten, which is why the callers skip that column when they accumulate.
    for (int c = primera; c <= ultimaSuma; ++c) total += t[size_t(c - primera)];
    t[size_t(colTotal - primera)] = total;
    for (size_t i = 0; i < N; ++i) m->ponPositivo(primera + int(i), f, t[i]);
    m->ponNegrita(f, true, subrayado);
    t.fill(0);
}

}  // namespace

TfrmRepSopEdoResCobPag::TfrmRepSopEdoResCobPag(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepSopEdoResCobPag>()) {
    // The widgets exist from here on, so the connections and FormCreate, which use them, have to
    // come after it.
    ui->setupUi(this);
    auto *u = ui.get();
    // Enter leads from the year to the first month, the last month and the execute button. The
    // year has its own handler because it is validated before the focus moves on; the two months
    // are checked when the report is run.
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::enterClicks(u->btnEjecutar);
    // editingFinished is emitted on Enter as well as on losing the focus, so these handlers copy
    // the field to its member in both cases.
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaSopEdoRes::edtEjercicioExit);
    connect(u->edtInicial, &QLineEdit::editingFinished, this, &VentanaSopEdoRes::edtInicialExit);
    connect(u->edtFinal, &QLineEdit::editingFinished, this, &VentanaSopEdoRes::edtFinalExit);
    for (QRadioButton *r : {u->rbtSopCHTrans, u->rbtResSopCHTrans, u->rbtResumen})
        connect(r, &QRadioButton::clicked, this, &VentanaSopEdoRes::rgpTipoPolizaClick);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaSopEdoRes::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaSopEdoRes::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaSopEdoRes::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaSopEdoRes::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaSopEdoRes::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaSopEdoRes::btnSalirClick);
    FormCreate();
}

// Defined here because destroying the unique_ptr needs the complete Ui class, which the generated
// ui header included above provides.
TfrmRepSopEdoResCobPag::~TfrmRepSopEdoResCobPag() = default;

// The company name and the title are set before PreparaGrids because the name is written into the
// grids' title rows there.
void TfrmRepSopEdoResCobPag::FormCreate() {
    Ejercicio = Hoy().year();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    TituloReporte = kTituloSopEdoRes;
    PreparaGrids();
}

// Sets up columns, captions, widths, alignment and borders of the three grids once, at creation.
// The number of captions, the number of widths and the grid's column constant have to agree: the
// listing has 23 captions and 3 + 14 + 6 = 23 widths, the summary 21 captions and 1 + 14 + 6 = 21
// widths.
void TfrmRepSopEdoResCobPag::PreparaGrids() {
    const auto encabezados = [](std::initializer_list<const char *> textos) {
        QList<Encabezado> e;
        int c = 0;
        // Every caption goes to row 2, and its column is its position in the list, so inserting a
        // text shifts the captions after it.
        for (const char *t : textos) e << Encabezado{2, c++, QString::fromUtf8(t)};
        return e;
    };
    const QList<Encabezado> columnasSoporte =
        encabezados({"FECHA", "CH No.", "BENEFICIARIO", "COSTOS", "SUELDOS Y SAL", "IMSS E INF.", "GASTOS ADMVOS",
                     "ANTICIPOS A PROVEEDORES", "ACTIVO", "GASTOS NO DED.", "GASTOS FIN.", "OTROS GASTOS",
                     "COSTOS SIMPLIF.", "TOTAL", "TRASP.  BANCOS", "PAGO A P.BANCARIOS", "OTROS", "IVA X RECUP.",
                     "IVA RECUP.", "RET. ISR", "RET. IVA", "TOTAL", "CONCEPTO"});
    const QList<Encabezado> columnasResumenSop =
        encabezados({"EGRESOS", "COSTOS", "SUELDOS Y SAL", "IMSS E INF.", "GASTOS ADMVOS", "ANTICIPOS A PROVEEDORES",
                     "ACTIVO", "GASTOS NO DED.", "GASTOS FIN.", "OTROS GASTOS", "COSTOS SIMPLIF.", "TOTAL",
                     "TRASP.  BANCOS", "PAGO A P.BANCARIOS", "OTROS", "IVA X RECUP.", "IVA RECUP.", "RET. ISR",
                     "RET. IVA", "TOTAL", "CONCEPTO"});
    const QList<Encabezado> columnasResumen =
        encabezados({"CUENTA CONTABLE", "CHEQUES", "T. DEBITO", "TRANSF.", "EDOS DE CTA", "TOTAL", "IVA X RECUP.",
                     "IVA RECUP.", "RET. ISR", "RET. IVA", "TOTAL PAGADO", "IDCUENTACONTABLE"});
    QList<int> anchosSoporte{75, 75, 120};
    for (int c = 3; c <= 16; ++c) anchosSoporte << 80;
    anchosSoporte << 60 << 60 << 60 << 60 << 80 << 120;
    QList<int> anchosResumenSop{200};
    for (int c = 1; c <= 14; ++c) anchosResumenSop << 80;
    anchosResumenSop << 60 << 60 << 60 << 60 << 80 << 80;
    QList<int> anchosResumen{165};
    for (int c = 1; c < kColsResumen; ++c) anchosResumen << 80;

    // The table holds references to the caption and width lists above, not copies. Those lists are
    // locals of this method and outlive the table.
    const struct {
        QTableView *grid;
        int columnas;
        const char *titulo;
        const QList<Encabezado> &encabezados;
        const QList<int> &anchos;
        int primeraDerecha;
    } grids[] = {
        {ui->grdSopCHTrans, kColsSoporte, "SOPORTE POR CHEQUES-T.DEBITO-TRANSF.", columnasSoporte, anchosSoporte, 3},
        {ui->grdResSopCHTrans, kColsResumenSoporte, "RESUMEN SOPORTE POR CHEQUES-T.DEBITO-TRANSF.",
         columnasResumenSop, anchosResumenSop, 1},
        {ui->grdResumen, kColsResumen, "RESUMEN DE APLICACIÓN A GASTOS PAGADOS", columnasResumen, anchosResumen, 1},
    };
    for (const auto &g : grids) {
        ModeloRejilla *m = PreparaRejilla(g.grid, g.columnas, kFijas, NombreEmpresa.toUpper(),
                                          QString::fromUtf8(g.titulo), g.encabezados, g.anchos);
        // Amount columns are aligned to the right from the first amount column to the end of the
        // grid. In the payments listing this also catches the last column, which holds a text, so
        // the next line takes its alignment out again.
        for (int c = g.primeraDerecha; c < g.columnas; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
        if (g.grid == ui->grdSopCHTrans) m->alineacion.remove(kColConcepto);
        for (int f = 0; f < kFijas; ++f) g.grid->setRowHeight(f, 32);
        g.grid->setWordWrap(true);
        QTableView *grid = g.grid;
        // The borders depend on what the rows hold when they are drawn, so the grid gets a
        // function and not a fixed table. The false asks for the screen version; BordesImpresion
        // passes true for paper.
        if (grid == ui->grdResumen)
            PonBordes(grid, [this, grid](int c, int f) { return BordesResumen(grid, c, f, false); });
        else
            PonBordes(grid, [this, grid](int c, int f) { return BordesListado(grid, c, f, false); });
        // The title rows stay uncoloured on the screen. btnEnviarXLSClick colours them for the
        // workbook and clears them again in the same way.
        qv::sheet::limpiaColoresRejilla(*Modelo(grid), 0, kFijas - 1, 0, g.columnas - 1);
    }
    ui->grdResumen->setColumnHidden(kColsResumen - 1, true);
}

int TfrmRepSopEdoResCobPag::BordesImpresion(const QTableView *grid, int columna, int fila) const {
    return grid == ui->grdResumen ? BordesResumen(grid, columna, fila, true) : BordesListado(grid, columna, fila, true);
}

// Builds the report of a grid and then replaces its border function, so paper gets the framed
// title band of BordesTitulos instead of the full boxes of the screen.
std::unique_ptr<ReporteRejilla> TfrmRepSopEdoResCobPag::ReporteImpreso(QTableView *grid) {
    auto reporte = Reporte(grid, {TituloReporte}, true);
    reporte->bordes = [this, grid](int c, int f) { return BordesImpresion(grid, c, f); };
    return reporte;
}

// Borders of the fixed rows, shared by the two border functions below. On the screen each title
// cell is boxed on its four sides.
int TfrmRepSopEdoResCobPag::BordesTitulos(const QTableView *grid, int columna, int fila, bool impresion) const {
    if (!impresion) return Todos;
    // On paper the company and title rows are framed as one band: the
    // first cell closes it on the left, the last on the right; the column
    // captions are ruled above only.
    if (fila == kFijas - 1) return Arriba;
    if (columna == 0) return Arriba | Izquierda | Abajo;
    if (columna == Modelo(grid)->columnCount() - 1) return Arriba | Derecha | Abajo;
    return Arriba | Abajo;
}

// Recognises a total row of the payments listing by the word \"Total\" in column 2, in capitals or
// not. The captions written by LlenaSoporte must keep that word or their rows lose the frame. The
// support summary puts its captions in column 0 and an amount in column 2, so its total rows get
// their rule from the last-row test.
int TfrmRepSopEdoResCobPag::BordesListado(const QTableView *grid, int columna, int fila, bool impresion) const {
    if (fila < kFijas) return BordesTitulos(grid, columna, fila, impresion);
    const ModeloRejilla *m = Modelo(grid);
    if (m->celda(2, fila).contains(QLatin1String("Total"), Qt::CaseInsensitive)) {
        // The left edge of the caption cell is also the right edge of column 1, so both cells ask
        // for that line.
        if (columna == 1) return Derecha;
        if (columna == 2) return Arriba | Izquierda | Abajo;
        if (columna == 11) return Arriba | Derecha | Abajo;
        return Arriba | Abajo;
    }
    if (fila == m->rowCount() - 1 && columna >= 3) return Arriba | Abajo;
    return 0;
}

int TfrmRepSopEdoResCobPag::BordesResumen(const QTableView *grid, int columna, int fila, bool impresion) const {
    if (fila < kFijas) return BordesTitulos(grid, columna, fila, impresion);
    // LlenaResumenAplicacion writes the grand total as its last row, and that position is the one
    // thing that marks it here. A row added after it would take over the rules.
    if (fila == Modelo(grid)->rowCount() - 1 && columna >= 1) return Arriba | Abajo;
    return 0;
}

// Checking a radio button from code doesn't emit clicked, so the handler is called by hand to show
// the matching grid and hide the other two.
void TfrmRepSopEdoResCobPag::FormShow() {
    ui->rbtSopCHTrans->setChecked(true);
    rgpTipoPolizaClick();
    ui->edtEjercicio->setFocus();
}

// The result of the read is not used here, because leaving a field gives no warning.
// btnEjecutarClick reads the three fields again before it runs the report.
void TfrmRepSopEdoResCobPag::edtEjercicioExit() {
    LeeEntero(ui->edtEjercicio, Ejercicio);
}

void TfrmRepSopEdoResCobPag::edtInicialExit() {
    LeeEntero(ui->edtInicial, MesIni);
}

void TfrmRepSopEdoResCobPag::edtFinalExit() {
    LeeEntero(ui->edtFinal, MesFin);
}

// Runs on Enter in the year field. A text that is not read as a number stops here, a year refused
// by ValidaEjercicio shows its message and keeps the focus, and an accepted one moves on to the
// first month.
void TfrmRepSopEdoResCobPag::edtEjercicioKeyPress() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    if (func->ValidaEjercicio(Ejercicio))
        ui->edtInicial->setFocus();
    else
        qv::ui::message(func->MensajeError);
}

// Returns 0 for the payments listing, 1 for its summary and 2 for the summary by account. The
// number indexes the grids in GridActivo and the names and amount columns in btnEnviarXLSClick, so
// those arrays must keep this order. With no button checked it falls back to the listing.
int TfrmRepSopEdoResCobPag::TipoPoliza() const {
    if (ui->rbtResSopCHTrans->isChecked()) return 1;
    if (ui->rbtResumen->isChecked()) return 2;
    return 0;
}

QTableView *TfrmRepSopEdoResCobPag::GridActivo() const {
    QTableView *const grids[] = {ui->grdSopCHTrans, ui->grdResSopCHTrans, ui->grdResumen};
    return grids[TipoPoliza()];
}

// Switching grids just changes which one is visible. A run fills all three, so the data need not
// be read again.
void TfrmRepSopEdoResCobPag::rgpTipoPolizaClick() {
    QTableView *activo = GridActivo();
    for (QTableView *g : {ui->grdSopCHTrans, ui->grdResSopCHTrans, ui->grdResumen}) g->setVisible(g == activo);
}

void TfrmRepSopEdoResCobPag::btnEjecutarClick() {
    // The fields are read into locals so that the members used by the report are assigned here
    // after every check has passed.
    int ejercicio = 0, mesIni = 0, mesFin = 0;
    if (!LeeEntero(ui->edtEjercicio, ejercicio) || !LeeEntero(ui->edtInicial, mesIni) ||
        !LeeEntero(ui->edtFinal, mesFin))
        return;
    // The checks are reported in this order, and the first one that fails shows its message, puts
    // the focus on its field and ends the run. The comparison of both months comes last, when each
    // is known to be from 1 to 12. Months 5 to 3 give the last message and send the focus to the
    // final month.
    const struct {
        bool mal;
        const char *aviso;
        QLineEdit *campo;
    } revisiones[] = {
        {ejercicio <= 1900, "Capture un ejercicio válido", ui->edtEjercicio},
        {mesIni < 1 || mesIni > 12, "Capture un mes inicial válido", ui->edtInicial},
        {mesFin < 1 || mesFin > 12, "Capture un mes final válido", ui->edtFinal},
        {mesFin < mesIni, "El mes final debe ser mayor o igual al inicial", ui->edtFinal},
    };
    for (const auto &r : revisiones) {
        if (!r.mal) continue;
        qv::ui::message(QString::fromUtf8(r.aviso));
        r.campo->setFocus();
        return;
    }
    Ejercicio = ejercicio;
    MesIni = mesIni;
    MesFin = mesFin;
    const QString anio = QString::number(Ejercicio);
    // One month is written by its name and a range by its numbers: months 3 to 5 of 2024 give \"
    // DEL MES 3 AL 5 DE 2024\". The leading space separates it from the title here and from the
    // sheet name in btnEnviarXLSClick.
    Periodo = MesIni == MesFin ? QStringLiteral(" DEL MES ") + NombreMesMayus(MesIni) + u' ' + anio
                               : QStringLiteral(" DEL MES %1 AL %2 DE %3").arg(MesIni).arg(MesFin).arg(anio);
    TituloReporte = kTituloSopEdoRes + Periodo;
    // Has to come before the two fills that lay out Pagos. LlenaResumenAplicacion doesn't use
    // Pagos and reads the database itself.
    LeePagos();
    LlenaResumenSoporte();
    LlenaSoporte();
    LlenaResumenAplicacion();
}

namespace {

// The expense group of a line by the fixed name of its major account (in
// capitals), as a place of PagoSoporte::importes.
int grupoDeCuentaSopEdoRes(const QString &mayorFijo) {
    // Places 4, 5, 10 and 13 are missing from the table on purpose of the layout: advances, assets
    // and other operations are decided in claseSopEdoRes, and 10 is the line total worked out
    // while filling. Short and long term bank loans share place 12. An account not listed gives -1
    // and adds its subtotal to no group.
    static const QHash<QString, int> grupos{
        {QStringLiteral("COSTOS DE VENTA"), 0},
        {QStringLiteral("SUELDOS Y SALARIOS GRAVADOS"), 1},
        {QStringLiteral("APORTACION DE IMSS E INFONAVIT"), 2},
        {QStringLiteral("GASTOS ADMINISTRATIVOS"), 3},
        {QStringLiteral("GASTOS NO DEDUCIBLES"), 6},
        {QStringLiteral("GASTOS FINANCIEROS"), 7},
        {QStringLiteral("OTROS GASTOS"), 8},
        {QStringLiteral("COSTOS OPERATIVOS SIMPLIFICADOS"), 9},
        {QStringLiteral("BANCOS"), 11},
        {QStringLiteral("PRESTAMOS BANCARIOS CORTO PLAZO"), 12},
        {QStringLiteral("PRESTAMOS BANCARIOS LARGO PLAZO"), 12},
    };
    return grupos.value(mayorFijo, -1);
}

// Compares whole texts without regard to case. The names are converted from UTF-8 because some
// carry accents.
bool esUnoDeSopEdoRes(const QString &texto, std::initializer_list<const char *> nombres) {
    for (const char *n : nombres)
        if (texto.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Where a class of lines (major account, operation kind, invoice kind) puts
// its subtotal: the group of its major account (-1 none), and whether it is
// an asset, an advance or one of the other operations.
struct ClaseSopEdoRes {
    int grupo = -1;
    bool activo = false, anticipo = false, otros = false;
};

// Decides from three texts where a line's subtotal goes. The result depends on nothing else, which
// is what lets LeePagos keep it per combination of texts.
ClaseSopEdoRes claseSopEdoRes(const QString &mayorFijo, const QString &operacion, const QString &tipoFac) {
    ClaseSopEdoRes c;
    c.anticipo = esUnoDeSopEdoRes(operacion, {"Anticipos de Proveedores de Bienes",
                                              "Anticipos de Proveedores de Servicios"});
    c.otros = esUnoDeSopEdoRes(operacion, {"Préstamos a empleados", "Pago a terceros", "Préstamos a otros",
                                           "Depósitos en garantía", "Rentas anticipadas"});
    // An advance to suppliers leaves here with no group and no asset mark, so its subtotal goes to
    // the advances column and not also to the expense account it was booked to.
    if (c.anticipo) return c;
    const QString cuenta = mayorFijo.toUpper();
    c.grupo = grupoDeCuentaSopEdoRes(cuenta);
    // An asset booked to GASTOS NO DEDUCIBLES is not marked as an asset: its subtotal goes to
    // place 6 and not to place 5 as well.
    c.activo = tipoFac.compare(QLatin1String("ACTIVO"), Qt::CaseInsensitive) == 0 &&
               cuenta != QLatin1String("GASTOS NO DEDUCIBLES");
    return c;
}

// The payments of `pagos` dated in [desde, hasta) by `fecha`, in the order of
// a listing: month, bank account, payment form, card and payment number.
std::vector<const TfrmRepSopEdoResCobPag::PagoSoporte *>
ordenaPagosSopEdoRes(const std::vector<TfrmRepSopEdoResCobPag::PagoSoporte> &pagos,
                     QDate TfrmRepSopEdoResCobPag::PagoSoporte::*fecha, const QDate &desde, const QDate &hasta) {
    // Each payment's place worked out once (a year holds 100,000 of them):
    // its month, and its payment form as its rank among the few forms the
    // payments have, in the order the forms' texts compare.
    QStringList formas;
    // Collects the distinct payment forms of the period. Their position after sorting becomes a
    // number, so the main sort compares integers instead of texts; with Cheque and Transferencia
    // as the forms present, the ranks are 0 and 1.
    for (const auto &p : pagos)
        if (p.*fecha >= desde && p.*fecha < hasta && !formas.contains(p.forma)) formas << p.forma;
    std::sort(formas.begin(), formas.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    struct Lugar {
        int mes, forma;
        qint64 banco, tarjeta, numero, id;
        const TfrmRepSopEdoResCobPag::PagoSoporte *pago;
    };
    // The month alone is enough as a key, without the year, because the period lies within one
    // Ejercicio.
    std::vector<Lugar> lugares;
    lugares.reserve(pagos.size());
    for (const auto &p : pagos)
        if (p.*fecha >= desde && p.*fecha < hasta)
            lugares.push_back({(p.*fecha).month(), int(formas.indexOf(p.forma)), p.banco, p.numTarjeta,
                               p.numCheque, p.idCheque, &p});
    // std::sort doesn't keep the order of equal items. The cheque id as last key settles ties, and
    // since Pagos has one entry per id, the same payments come out in the same order on each run.
    std::sort(lugares.begin(), lugares.end(), [](const Lugar &a, const Lugar &b) {
        return std::tie(a.mes, a.banco, a.forma, a.tarjeta, a.numero, a.id) <
               std::tie(b.mes, b.banco, b.forma, b.tarjeta, b.numero, b.id);
    });
    // The result points into the vector received and owns nothing. It stays valid while that
    // vector is neither changed nor destroyed, so Pagos must not be refilled during a fill.
    std::vector<const TfrmRepSopEdoResCobPag::PagoSoporte *> r;
    r.reserve(lugares.size());
    for (const Lugar &l : lugares) r.push_back(l.pago);
    return r;
}

}  // namespace

// Turns the lines of the period into payments with their amounts by column. A payment's own data
// come from the first of its lines; the later ones add amounts. The amounts are raw integers of
// Currency, so adding them loses nothing to rounding.
void TfrmRepSopEdoResCobPag::LeePagos() {
    Pagos.clear();
    qv::db::Query &q = conta->RepSoporteCHClases;
    qv::taxes::abrePeriodoSoporte(q, Ejercicio, MesIni, MesFin, true, true);
    // The column positions are looked up once, before the loop, instead of by name for each line.
    const auto i = [&q](const char *c) { return q.fieldIndex(QString::fromLatin1(c)); };
    const int iCheque = i("idcheque"), iBanco = i("idbancocuenta"), iNomBanco = i("nomcuentabanco"),
              iFecha = i("fecha"), iAplicado = i("fechaaplicado"), iForma = i("tipocheque"),
              iClave = i("clavecheque"), iNumComp = i("numchequecomp"), iTarjeta = i("numtarjeta"),
              iNumero = i("numcheque"), iTotalCheque = i("totalcheque"), iBenef = i("beneficiario"),
              iMayor = i("nomctamayorfijodet"), iOperacion = i("tipooperacion"), iTipoFac = i("tipofac"),
              iSubtotal = i("subtotal"), iIva = i("iva"), iIvaPorRec = i("ivaporrec"), iRetIva = i("retiva"),
              iRetIsr = i("retisr"), iIeps = i("ieps"), iTotal = i("totalpagar");
    // Each class of lines is classified once: the classes are few, and a
    // payment's lines mostly share theirs with the line before.
    QHash<QString, ClaseSopEdoRes> clases;
    QString ultMayor, ultOperacion, ultTipoFac;
    ClaseSopEdoRes ultClase;
    // Tells the first line apart. Without it, a first line with its three texts empty would equal
    // the initial empty texts and use a class that was never worked out.
    bool hayUltima = false;
    // Maps a cheque id to its position in Pagos and not to an address, because push_back may move
    // the vector's elements. It also lets the lines of one payment arrive apart from each other.
    QHash<qint64, size_t> porCheque;
    for (; !q.eof(); q.next()) {
        const qint64 id = q.value(iCheque).toLongLong();
        auto it = porCheque.constFind(id);
        if (it == porCheque.cend()) {
            // The size before push_back is the position the new payment will take, so the entry is
            // right once it has been added below.
            it = porCheque.insert(id, Pagos.size());
            PagoSoporte p;
            p.idCheque = id;
            p.banco = q.value(iBanco).toLongLong();
            p.nomBanco = q.value(iNomBanco).toString();
            p.fecha = qv::db::Field::toDate(q.value(iFecha));
            p.aplicado = qv::db::Field::toDate(q.value(iAplicado));
            p.forma = q.value(iForma).toString();
            p.clave = q.value(iClave).toString();
            p.numComp = q.value(iNumComp).toString();
            p.numTarjeta = q.value(iTarjeta).toLongLong();
            p.numCheque = q.value(iNumero).toLongLong();
            p.totalCheque = q.value(iTotalCheque).toLongLong();
            p.beneficiario = q.value(iBenef).toString();
            Pagos.push_back(std::move(p));
        }
        // Taken after the possible push_back, so the reference is valid for the rest of this pass.
        PagoSoporte &p = Pagos[*it];
        const QString mayor = q.value(iMayor).toString(), operacion = q.value(iOperacion).toString(),
                      tipoFac = q.value(iTipoFac).toString();
        if (!hayUltima || mayor != ultMayor || operacion != ultOperacion || tipoFac != ultTipoFac) {
            // The separator keeps different combinations apart: without it, \"AB\" with \"C\" and
            // \"A\" with \"BC\" would give the same key.
            const QString llave = mayor + u'\x1f' + operacion + u'\x1f' + tipoFac;
            auto it = clases.constFind(llave);
            if (it == clases.cend()) it = clases.insert(llave, claseSopEdoRes(mayor, operacion, tipoFac));
            ultClase = *it;
            ultMayor = mayor;
            ultOperacion = operacion;
            ultTipoFac = tipoFac;
            hayUltima = true;
        }
        const ClaseSopEdoRes *c = &ultClase;
        const qint64 subtotal = q.value(iSubtotal).toLongLong(), ieps = q.value(iIeps).toLongLong();
        auto &t = p.importes;
        // Example: a line of COSTOS DE VENTA with subtotal 1000 and IEPS 50 adds 1000 to place 0
        // and 50 to place 3. A line whose account has no group still adds its IEPS, taxes and
        // total below.
        if (c->grupo >= 0) t[size_t(c->grupo)] += subtotal;
        t[3] += ieps;  // the IEPS of every line is an administrative expense
        if (c->activo) t[5] += subtotal;
        if (c->anticipo) t[4] += subtotal;
        if (c->otros) t[13] += subtotal;
        t[14] += q.value(iIvaPorRec).toLongLong();
        t[15] += q.value(iIva).toLongLong();
        t[16] += q.value(iRetIsr).toLongLong();
        t[17] += q.value(iRetIva).toLongLong();
        // The sum of the line totals, which the summary shows in its last column. The listing
        // shows totalCheque there, the amount of the payment itself.
        t[18] += q.value(iTotal).toLongLong();
    }
    q.close();
}

// Fills the payments listing in one pass with control breaks: a change of month, bank or payment
// form closes the open totals before the new headings are written. The breaks compare each payment
// with the one before, so they depend on the order given by ordenaPagosSopEdoRes.
void TfrmRepSopEdoResCobPag::LlenaSoporte() {
    QTableView *grid = ui->grdSopCHTrans;
    QuitaRenglones(grid);
    const auto [desde, hasta] = qv::taxes::rangoPeriodoSoporte(Ejercicio, MesIni, MesFin);
    constexpr int n = kUltimaSoporte - kPrimeraSoporte + 1;
    // Each payment is added to the three arrays at once. Writing a total clears its own array and
    // leaves the wider ones running.
    std::array<qint64, n> grupo{}, mes{}, global{};
    int mesActual = 0;
    qint64 bancoActual = 0;
    QString formaActual;
    QList<int> encabezados;
    const QString anio = QString::number(Ejercicio);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();

    // A total row: caption in column 2, the line total of columns 3 to 12
    // (simplified costs included), then the totals cleared.
    const auto agregaTotal = [&](std::array<qint64, n> &t, const QString &caption, bool subrayado) {
        agregaTotalSopEdoRes(m, t, 2, kPrimeraSoporte, 12, kColTotalLinea, caption, subrayado);
    };
    const auto nombreMes = [&](int mesNum) { return mesNum > 0 ? NombreMesMayus(mesNum) : QString(); };
    const auto totalGrupo = [&] {
        agregaTotal(grupo, QStringLiteral("TOTAL ") + nombreMes(mesActual) + u'-' + anio, false);
        formaActual.clear();
    };
    const auto totalMes = [&] {
        agregaTotal(mes, QStringLiteral("GRAN TOTAL ") + nombreMes(mesActual) + u'-' + anio, false);
    };
    const auto encabezado = [&](const QString &texto) {
        const int f = m->agregaFila();
        m->ponCelda(0, f, texto);
        m->ponNegrita(f);
        encabezados << f;
    };
    // The listing goes by the date the payment was applied, while the summary goes by the
    // payment's date. With a period from 3 to 4, a payment dated 30 March and applied 2 April
    // stands under April here and under March there.
    const auto orden = ordenaPagosSopEdoRes(Pagos, &PagoSoporte::aplicado, desde, hasta);
    // Room for the payments and their headings and totals at once.
    m->reservaFilas(int(orden.size() + orden.size() / 8) + 64);
    // Example for one month: two cheques and a transfer of one bank, then a cheque of another,
    // give bank and form headings, two rows and a TOTAL; a form heading, one row and a TOTAL; and
    // new bank and form headings, one row and a TOTAL. The GRAN TOTAL follows after the loop.
    for (const PagoSoporte *p : orden) {
        const int mesFila = p->aplicado.month();
        const qint64 banco = p->banco;
        const QString &forma = p->forma;
        // A new month counts as a new bank too, so the bank heading is repeated under each month
        // even when the account is the same.
        const bool nuevoBanco = mesFila != mesActual || banco != bancoActual;
        if (mesFila != mesActual) {
            if (mesActual > 0) {
                // The group is closed before its month. Both captions use mesActual, which still
                // holds the previous payment's month because it is updated at the end of the pass.
                totalGrupo();
                totalMes();
            }
        } else if (banco != bancoActual) {
            if (bancoActual != 0) totalGrupo();
        } else if (forma != formaActual) {
            totalGrupo();
        }
        if (nuevoBanco) encabezado(QStringLiteral("BANCOS: ") + p->nomBanco);
        if (nuevoBanco || forma != formaActual) encabezado(QStringLiteral("CONSECUTIVO DE ") + forma.toUpper());

        const int f = m->agregaFila();
        m->ponCelda(0, f, qv::db::Field::dateText(p->aplicado));
        // A cheque by its number alone, any other form by its key and number
        // (the stored composite number already carries the key).
        const QString clave = p->clave.trimmed();
        const QString numero = QString::number(p->numCheque);
        m->ponCelda(1, f, clave == QLatin1String("CH") ? numero : clave + u' ' + numero);
        m->ponCelda(2, f, p->beneficiario);
        qint64 totalLinea = 0;
        for (int c = kPrimeraSoporte; c <= kUltimaSoporte; ++c) {
            // The line total is no amount of its own: it is written after the loop for the payment
            // and worked out again by agregaTotal for the total rows.
            if (c == kColTotalLinea) continue;
            const qint64 v = c == kUltimaSoporte ? p->totalCheque : p->importes[size_t(c - kPrimeraSoporte)];
            if (c <= 11) totalLinea += v;
            m->ponPositivo(c, f, v);
            grupo[size_t(c - kPrimeraSoporte)] += v;
            mes[size_t(c - kPrimeraSoporte)] += v;
            global[size_t(c - kPrimeraSoporte)] += v;
        }
        m->ponPositivo(kColTotalLinea, f, totalLinea);
        // The payment's description from its own columns, as the cheque
        // description procedure words it.
        m->ponCelda(kColConcepto, f,
                    qv::procedures::tesoreria::descripcionCheque(p->forma, p->numCheque, p->numComp, p->fecha,
                                                                 qv::Currency::fromRaw(p->totalCheque),
                                                                 p->beneficiario));
        mesActual = mesFila;
        bancoActual = banco;
        formaActual = forma;
    }
    // The last group and month have no following payment to close them. With no payments in the
    // period these rows are written all the same, with zero sums and no month name: \"TOTAL
    // -2024\" and \"GRAN TOTAL -2024\".
    totalGrupo();
    totalMes();
    // For a single month the global total would repeat the GRAN TOTAL just above it.
    if (MesIni != MesFin) agregaTotal(global, QStringLiteral("TOTAL GLOBAL"), true);
    if (m->rowCount() < kFijas + 1) m->agregaFila();
    m->termina();
    // The heading rows were noted while filling and are merged across the whole width once the
    // model is complete.
    for (int f : encabezados) UneCeldas(grid, f, 0, kColsSoporte);
}

// Fills the support summary: one row per payment, labelled with its payment form, under a heading
// for each bank within a month. Unlike the listing it closes totals by month and not by bank or
// form, so it keeps two arrays instead of three.
void TfrmRepSopEdoResCobPag::LlenaResumenSoporte() {
    QTableView *grid = ui->grdResSopCHTrans;
    QuitaRenglones(grid);
    const auto [desde, hasta] = qv::taxes::rangoPeriodoSoporte(Ejercicio, MesIni, MesFin);
    constexpr int n = kUltimaResumen - kPrimeraResumen + 1;
    std::array<qint64, n> mes{}, global{};
    int mesActual = 0;
    qint64 bancoActual = 0;
    QList<int> encabezados;
    const QString anio = QString::number(Ejercicio);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();

    // Total rows: the line total of columns 1 to 10, simplified costs included.
    const auto agregaTotal = [&](std::array<qint64, n> &t, const QString &caption, bool subrayado) {
        agregaTotalSopEdoRes(m, t, 0, kPrimeraResumen, 10, kColTotalResumen, caption, subrayado);
    };
    const auto totalMes = [&] {
        agregaTotal(mes,
                    QStringLiteral("GRAN TOTAL ") + (mesActual > 0 ? NombreMesMayus(mesActual) : QString()) + u'-' +
                        anio,
                    false);
    };
    for (const PagoSoporte *p : ordenaPagosSopEdoRes(Pagos, &PagoSoporte::fecha, desde, hasta)) {
        const int mesFila = p->fecha.month();
        const qint64 banco = p->banco;
        // The total of the finished month goes before the new bank heading. The test on mesActual
        // keeps the first payment from writing a total of nothing.
        if (mesFila != mesActual && mesActual > 0) totalMes();
        if (mesFila != mesActual || banco != bancoActual) {
            const int f = m->agregaFila();
            m->ponCelda(0, f, QStringLiteral("BANCOS: ") + p->nomBanco);
            m->ponNegrita(f);
            encabezados << f;
        }
        const int f = m->agregaFila();
        m->ponCelda(0, f, QStringLiteral("CONSECUTIVO DE ") + p->forma.toUpper());
        m->ponNegrita(f);
        qint64 totalLinea = 0;
        for (int c = kPrimeraResumen; c <= kUltimaResumen; ++c) {
            if (c == kColTotalResumen) continue;
            // The last column takes place 18, the sum of the payment's line totals, and so may
            // differ from the listing, which takes the payment's amount.
            const qint64 v = p->importes[size_t(c - kPrimeraResumen)];
            if (c <= 9) totalLinea += v;
            m->ponPositivo(c, f, v);
            mes[size_t(c - kPrimeraResumen)] += v;
            global[size_t(c - kPrimeraResumen)] += v;
        }
        m->ponPositivo(kColTotalResumen, f, totalLinea);
        mesActual = mesFila;
        bancoActual = banco;
    }
    // Closes the last month, or writes a row of zeros without a month name if the period has no
    // payments.
    totalMes();
    if (MesIni != MesFin) agregaTotal(global, QStringLiteral("TOTAL GLOBAL"), true);
    if (m->rowCount() < kFijas + 1) m->agregaFila();
    m->termina();
    for (int f : encabezados) UneCeldas(grid, f, 0, kColsResumenSoporte);
}

// Fills the summary by expense account. Rows arrive as sums per account, invoice kind and payment
// form; they are gathered into one row per account, with a heading and a total per major account,
// then the assets and the grand total.
void TfrmRepSopEdoResCobPag::LlenaResumenAplicacion() {
    QTableView *grid = ui->grdResumen;
    QuitaRenglones(grid);
    // What was paid per expense account of the company (all its branches),
    // by payment form, and the assets bought, in one read of the period:
    // the paid lines are summed per account, invoice kind and payment form
    // first, and only those few sums meet the chart for the account's names
    // and the expense filter (which depends on the account and the invoice
    // kind alone, so filtering the sums or the lines gives the same rows).
    // The period goes as a range of the payments' dates, so only its
    // register rows are read; the period and the company go as bound values.
    // The register rows' filters on upper() of their texts leave PostgreSQL
    // guessing a single row, which it then joins by index lookups: for more
    // than a quarter the read is planned over whole tables, its groups kept
    // in memory (db::WholeTablesPlan), a year's 166,000 paid lines in
    // 3.5-4.4 s instead of 5-7 s by lookups with the sort spilled to disk.
    const qv::db::WholeTablesPlan plan(dbmAdministrativo->cnnAdministrativo, MesFin - MesIni + 1 > 3);
    // A major account stands for itself: the chart is joined a second time just for the others,
    // and COALESCE falls back to the account's own name and position. Lines without a cheque keep
    // an empty payment form. The casts keep the sums 64-bit integers, as asInt64 reads them below.
    // The final order keeps the rows of a major account together, which the breaks in the loop
    // depend on. The plan above is declared before the query and is therefore destroyed after it.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, QStringLiteral(R"(SELECT g.idcuentacontable, cc.posicion,
       cc.nomcuentacontable, cc.nomcuentafijo, cc.esctamayor,
       CASE WHEN cc.esctamayor = 1 THEN cc.idcuentacontable ELSE cc.idctamayor END AS idctamayor,
       COALESCE(my.posicion, cc.posicion) AS posicionctamayor,
       COALESCE(my.nomcuentacontable, cc.nomcuentacontable) AS nomctamayor,
       COALESCE(my.nomcuentafijo, cc.nomcuentafijo) AS nomctamayorfijo,
       g.tipodocumento, g.tipocheque, g.subtotal, g.ivatot, g.iva, g.subtotalantret, g.retiva, g.retisr, g.ieps,
       g.totalpagar
FROM (SELECT p.idcuentacontable, p.tipofac AS tipodocumento, COALESCE(ch.tipocheque, '') AS tipocheque,
             CAST(SUM(COALESCE(p.subtotalpag, 0)) AS BIGINT) AS subtotal,
             CAST(SUM(COALESCE(p.iva, 0)) AS BIGINT) AS ivatot, CAST(SUM(COALESCE(p.ivapag, 0)) AS BIGINT) AS iva,
             CAST(SUM(COALESCE(p.subtotalantretpag, 0)) AS BIGINT) AS subtotalantret,
             CAST(SUM(COALESCE(p.retivapag, 0)) AS BIGINT) AS retiva,
             CAST(SUM(COALESCE(p.retisrpag, 0)) AS BIGINT) AS retisr,
             CAST(SUM(COALESCE(p.iepspag, 0)) AS BIGINT) AS ieps,
             CAST(SUM(COALESCE(p.totalpagarpag, 0)) AS BIGINT) AS totalpagar
      FROM vista_soporte_pagos_facturas p
      LEFT JOIN cheques ch ON ch.idcheque = p.idcheque AND p.idcheque > 0
      WHERE p.fecharegistro >= :pDesde AND p.fecharegistro < :pHasta AND p.idempresa = :pIDEmpresa
        AND upper(p.tipofactura) = 'PROVEEDOR' AND upper(p.tiporegistro) = 'ABONO'
        AND p.formapago NOT IN ('Nota', 'Ficha')
      GROUP BY p.idcuentacontable, p.tipofac, COALESCE(ch.tipocheque, '')) g
JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = g.idcuentacontable
LEFT JOIN "catalogo cuentas contables" my ON my.idcuentacontable = cc.idctamayor AND cc.esctamayor = 0
WHERE cc.nomcuentafijo <> 'Gasolina y aceites Exenta'
  AND (g.tipodocumento = 'Activo'
       OR upper(COALESCE(my.nomcuentafijo, cc.nomcuentafijo)) IN ('COSTOS DE VENTA', 'SUELDOS Y SALARIOS GRAVADOS',
                                     'APORTACION DE IMSS E INFONAVIT', 'GASTOS NO DEDUCIBLES', 'GASTOS FINANCIEROS',
                                     'OTROS GASTOS', 'COSTOS OPERATIVOS SIMPLIFICADOS', 'GASTOS ADMINISTRATIVOS'))
ORDER BY posicionctamayor, cc.esctamayor, cc.posicion)"));
    // This method sets none of the three parameters of the text itself; they are left to this
    // call, so their names can't be changed in the SQL alone.
    qv::taxes::abrePeriodoSoporte(q, Ejercicio, MesIni, MesFin, false);

    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    // Columns 1 to 4 are the payment forms and column 5 their sum. Column 6 is the part of the IVA
    // not yet recoverable: with ivatot 160 and iva 100, column 6 gets 60 and column 7 gets 100.
    const auto agregaSumas = [&](const QString &caption, const SumasAplicacion &s, bool negrita, bool subrayada) {
        const int f = m->agregaFila();
        m->ponCelda(0, f, caption);
        qint64 total = 0;
        for (int c = 0; c < 4; ++c) {
            m->ponPositivo(c + 1, f, s.formas[size_t(c)]);
            total += s.formas[size_t(c)];
        }
        m->ponPositivo(5, f, total);
        m->ponPositivo(6, f, s.ivatot - s.iva);
        m->ponPositivo(7, f, s.iva);
        m->ponPositivo(8, f, s.retisr);
        m->ponPositivo(9, f, s.retiva);
        m->ponPositivo(10, f, s.totalpagar);
        if (negrita) m->ponNegrita(f, true, subrayada);
    };
    // Gives the position of the form in kFormasPago, or -1 for another or an empty one. The
    // comparison is exact, capitals and accents included.
    const auto formaDe = [](const QString &forma) {
        for (int i = 0; i < 4; ++i)
            if (forma == kFormasPago[i]) return i;
        return -1;
    };
    // Turns the current row into sums, adds them to one or two totals and returns them so the
    // caller can add them to a third. The form's amount is the subtotal plus the IEPS: 1000 and 50
    // put 1050 in the column of the row's payment form.
    const auto sumaFila = [&](const qv::db::Query &r, SumasAplicacion &a, SumasAplicacion *b) {
        auto v = [&r](const char *c) { return r.field(QString::fromLatin1(c)).asInt64(); };
        SumasAplicacion s;
        s.suma(formaDe(r.field(QStringLiteral("tipocheque")).asString()), v("subtotal") + v("ieps"), v("ivatot"),
               v("iva"), v("retiva"), v("retisr"), v("totalpagar"));
        a.suma(s);
        if (b) b->suma(s);
        return s;
    };

    SumasAplicacion cuenta, mayor, gran, activo;
    qint64 mayorActual = 0, cuentaActual = 0;
    QString nomMayor, nomCuenta;
    bool primera = true;
    const int iDocumento = q.fieldIndex(QStringLiteral("tipodocumento"));
    for (; !q.eof(); q.next()) {
        // An asset bought counts in its own line, below the accounts.
        if (q.value(iDocumento).toString() == QLatin1String("Activo")) {
            // Assets go to their own sums and to the grand total, and then skip the rest of the
            // pass. They neither open a major account nor change the names remembered for the next
            // total.
            sumaFila(q, activo, &gran);
            continue;
        }
        const qint64 idMayor = q.field(QStringLiteral("idctamayor")).asInt64();
        const qint64 idCuenta = q.field(QStringLiteral("idcuentacontable")).asInt64();
        // Reads the heading from the current row of the query, while the totals of the finished
        // account use the names remembered from the row before. That is why it is called after
        // those totals are written.
        const auto encabezadoMayor = [&] {
            const int f = m->agregaFila();
            m->ponCelda(0, f, q.field(QStringLiteral("posicionctamayor")).asString() + u' ' +
                                  q.field(QStringLiteral("nomctamayor")).asString());
        };
        if (primera) {
            encabezadoMayor();
            primera = false;
        } else if (idMayor != mayorActual) {
            // The last account is closed before its major account, and each sum is reset right
            // after it is written, so the current row starts from zero.
            agregaSumas(QStringLiteral("    ") + nomCuenta, cuenta, false, false);
            cuenta = {};
            agregaSumas(QStringLiteral(" TOTAL DE ") + nomMayor, mayor, true, false);
            mayor = {};
            encabezadoMayor();
        } else if (idCuenta != cuentaActual) {
            agregaSumas(QStringLiteral("    ") + nomCuenta, cuenta, false, false);
            cuenta = {};
        }
        // Added after the breaks, so the row counts for the account it belongs to. An account paid
        // by cheque and by transfer comes in two rows and ends as one grid row with both columns
        // filled.
        const SumasAplicacion s = sumaFila(q, cuenta, &mayor);
        gran.suma(s);
        // Remembered for the next pass, where they decide the breaks and give the captions of the
        // totals.
        mayorActual = idMayor;
        cuentaActual = idCuenta;
        nomMayor = q.field(QStringLiteral("nomctamayor")).asString();
        nomCuenta = q.field(QStringLiteral("nomcuentacontable")).asString();
    }
    q.close();
    // Closes the last account and its major account, which have no following row to do it. If the
    // query gave no expense rows, both are written with empty names and zero sums.
    agregaSumas(QStringLiteral("    ") + nomCuenta, cuenta, false, false);
    agregaSumas(QStringLiteral(" TOTAL DE ") + nomMayor, mayor, true, false);

    agregaSumas(QStringLiteral("COMPRA DE ACTIVO"), activo, false, false);
    // Holds the expense accounts plus the assets. It must remain the last row, since BordesResumen
    // finds it by its position.
    agregaSumas(QStringLiteral("      TOTALES"), gran, true, true);
    m->termina();
}

void TfrmRepSopEdoResCobPag::LimpiaGrid(QTableView *grid) {
    DejaRenglonVacio(grid);
}

// Empties the three grids, not just the visible one. Pagos keeps the last payments read until the
// next run clears it.
void TfrmRepSopEdoResCobPag::btnCancelarClick() {
    for (QTableView *g : {ui->grdSopCHTrans, ui->grdResSopCHTrans, ui->grdResumen}) LimpiaGrid(g);
}

void TfrmRepSopEdoResCobPag::btnEnviarXLSClick() {
    static const char *const nombres[] = {"SOPORTE POR CHEQUES-T.DEBITO-TRANSF.",
                                          "RESUMEN SOPORTE POR CHEQUES-T.DEBITO-TRANSF.",
                                          "RESUMEN DE APLICACIÓN DE COSTOS Y GASTOS PAGADOS"};
    static const std::pair<int, int> importes[] = {{3, 17}, {1, 15}, {1, 10}};
    // The same number selects the sheet name, the amount columns and, through GridActivo, the
    // grid, so the three belong together.
    const int item = TipoPoliza();
    QSet<int> columnas;
    for (int c = importes[item].first; c <= importes[item].second; ++c) columnas << c;
    QTableView *grid = GridActivo();
    // The title rows go to the workbook coloured; the screen keeps them plain.
    ModeloRejilla *m = Modelo(grid);
    qv::sheet::pintaEstiloRejilla(*m, 0, kFijas - 1, 0, m->columnCount() - 1, QStringLiteral("CLASSIC"),
                                  QStringLiteral("TITULOS"));
    ExportaExcel(grid, QString::fromUtf8(nombres[item]) + Periodo, columnas);
    // Runs after the export, which needs the colours still in the model. Clearing the three grids
    // is simpler than remembering which one was painted and leaves the other two as they were.
    for (QTableView *g : {ui->grdSopCHTrans, ui->grdResSopCHTrans, ui->grdResumen})
        qv::sheet::limpiaColoresRejilla(*Modelo(g), 0, kFijas - 1, 0, Modelo(g)->columnCount() - 1);
}

void TfrmRepSopEdoResCobPag::btnVistaPreviaClick() {
    // The report is a temporary that is destroyed at the end of this statement, so vistaPrevia has
    // to be finished with it when it returns. The same holds for printing below.
    ReporteRejilla::conAviso([&] { ReporteImpreso(GridActivo())->vistaPrevia(this); });
}

void TfrmRepSopEdoResCobPag::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { ReporteImpreso(GridActivo())->imprime(this); });
}

void TfrmRepSopEdoResCobPag::btnSalirClick() {
    close();
}

void TfrmRepSopEdoResCobPag::closeEvent(QCloseEvent *event) {
    // The base class decides first whether the window may close. If it refuses, the opener must
    // not be told anything, as the window stays open.
    MarcoReporte::closeEvent(event);
    if (!event->isAccepted()) return;
    // The menu opened it: the opener shows the menu again.  A tax window
    // opened it: that window decides by the key what it shows.
    const QString origen = Origen.trimmed();
    // The opener is notified when the key is not blank and both Regreso and Llamador are set. A
    // key made of spaces counts as blank because it was trimmed.
    if (!origen.isEmpty() && Regreso && Llamador) Regreso->regresaDeSoporte(origen);
}

namespace qv::taxes {

// Opens the window for a tax window and returns it already shown. The cast relies on the registry
// creating this very class under this name. The window deletes itself once closed, so the caller
// must not delete it or use the pointer after that.
QWidget *abreSoporteEdoResultados(QWidget *llamador, const QString &origen, RegresoSoporte *regreso) {
    const qv::shell::ClaseVentana *clase =
        qv::shell::VentanasRegistro::busca(QStringLiteral("TfrmRepSopEdoResCobPag"));
    auto *w = static_cast<TfrmRepSopEdoResCobPag *>(clase->crea(llamador));
    // Makes it a window of its own instead of a panel drawn inside a parent widget.
    w->setWindowFlag(Qt::Window, true);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Set before the window is shown, so that closeEvent finds the key and whom to notify however
    // soon the window is closed.
    w->Origen = origen;
    w->Regreso = regreso;
    w->Llamador = llamador;
    // Without the data module the caption is built with an empty company name.
    w->setWindowTitle(qv::shell::VentanasRegistro::titulo(
        dbmAdministrativo ? dbmAdministrativo->RazonSocial : QString(), kCaptionSopEdoRes));
    w->show();
    return w;
}

}  // namespace qv::taxes
