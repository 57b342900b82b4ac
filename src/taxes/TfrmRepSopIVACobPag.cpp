/*
 * Fills the IVA collected and IVA paid listings for a range of months of one year into five grids,
 * and shows, prints or exports the one chosen. btnEjecutarClick checks the period, keeps it in
 * Ejercicio, MesIni, MesFin and Periodo, and calls the fillers, which read those members and not
 * the edit boxes. Rows come from an open query or an in-memory table and pass through LlenaCobrado
 * or LlenaPagado, which write headings and totals wherever month, bank or payment kind changes.
 * The postdated cheques are added to a paid grid that must already have been filled. GridSalida
 * picks the grid for paper and workbook from the radio buttons and the current tab.
 */
#include "taxes/TfrmRepSopIVACobPag.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/DescCheque.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/EstiloRejilla.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "taxes/SoporteCalculo.h"
#include "ui_TfrmRepSopIVACobPag.h"

#include <QCloseEvent>
#include <QTableView>

TfrmRepSopIVACobPag *frmRepSopIVACobPag = nullptr;

QV_REGISTRA_VENTANA(TfrmRepSopIVACobPag, frmRepSopIVACobPag, QV_MODO(Origen))

using VentanaSopIVA = TfrmRepSopIVACobPag;

namespace {

const QString kTituloCobrado = QStringLiteral("SOPORTE DE IVA EFECTIVAMENTE COBRADO");
const QString kTituloPagado = QStringLiteral("SOPORTE DE IVA EFECTIVAMENTE PAGADO");

QColor azulSopIVA() {
    return QColor(166, 202, 240);
}

// Both listings write their dates through this one conversion, so a date looks the same in every
// column.
QString fechaSopIVA(const QVariant &v) {
    return qv::db::Field::dateText(qv::db::Field::toDate(v));
}

// The rows of a query or of a procedure's result, read by column position.
struct FuenteConsulta {
    // Only a reference: the query has to stay open until the filler returns. Reading starts at the
    // query's current row, with no rewind.
    qv::db::Query &q;
    bool eof() const { return q.eof(); }
    void next() { q.next(); }
    int col(const char *c) const { return q.fieldIndex(QString::fromLatin1(c)); }
    QVariant v(int i) const { return q.value(i); }
};
struct FuenteTabla {
    qv::db::MemTable &t;
    // The row counter belongs to this reader, so it starts at the first row whatever position the
    // table itself is at.
    int fila = 0;
    bool eof() const { return fila >= t.rowCount(); }
    void next() { ++fila; }
    int col(const char *c) const { return t.columnIndex(QString::fromLatin1(c)); }
    // A negative column index gives an empty QVariant, which the fillers then read as 0 or as
    // empty text.
    QVariant v(int i) const { return i < 0 ? QVariant() : t.rows()[size_t(fila)][size_t(i)]; }
};

// The three sets of running sums of a listing: group, month and run.
template <size_t N>
struct Sumas {
    // Amounts are added as integers, so long sums gather no rounding error. In the fillers the
    // group set is zeroed after each subtotal, the month set after each month total, and the run
    // set lasts for the whole fill. N comes from the NImportes that closes each filler's enum.
    std::array<qint64, N> grupo{}, mes{}, total{};
};

}  // namespace

TfrmRepSopIVACobPag::TfrmRepSopIVACobPag(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepSopIVACobPag>()) {
    // The widgets exist only from here on; the connections below and FormCreate, which prepares
    // the grids, depend on it.
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::onEnter(u->edtMesIni, [this] { edtMesIniKeyPress(); });
    qv::ui::onEnter(u->edtMesFin, [this] { edtMesFinKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaSopIVA::btnEjecutarClick);
    // clicked is raised by the user and not by setChecked, so code that sets these buttons has to
    // call rgpTipoPolizaClick itself, as FormShow does.
    connect(u->rbIVACobrado, &QRadioButton::clicked, this, &VentanaSopIVA::rgpTipoPolizaClick);
    connect(u->rbIVAPagado, &QRadioButton::clicked, this, &VentanaSopIVA::rgpTipoPolizaClick);
    connect(u->chkEdoCta, &QCheckBox::clicked, this, &VentanaSopIVA::chkEdoCtaClick);
    connect(u->chkCHReg, &QCheckBox::clicked, this, &VentanaSopIVA::chkCHRegClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaSopIVA::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaSopIVA::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaSopIVA::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaSopIVA::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaSopIVA::btnSalirClick);
    FormCreate();
}

// Defaulted here and not in the class because the unique_ptr needs the complete Ui type to delete
// it.
TfrmRepSopIVACobPag::~TfrmRepSopIVACobPag() = default;

Tconta &TfrmRepSopIVACobPag::Conta() {
    return contaOPropia(conta_);
}

void TfrmRepSopIVACobPag::FormCreate() {
    // Has to be set before PreparaGrids, which writes it into the headings of every grid.
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    // Filled from index 1 to 12 so that a month number is used directly as the index; entry 0 is
    // not filled and must not be reached.
    for (int m = 1; m <= 12; ++m) meses_[size_t(m)] = NombreMesMayus(m);
    PreparaGrids();
}

void TfrmRepSopIVACobPag::PreparaGrids() {
    struct Columna {
        const char *titulo;
        int ancho;
    };
    // The position in these tables is the grid's column number. The fillers write by number (here
    // the amounts go to 5 + i), so moving or adding an entry means changing the filler, the amount
    // ranges below and those in btnEnviarXLSClick.
    static const Columna cobrado[] = {{"FECHA FACTURA", 80},    {"FAC No.", 70},     {"FECHA COBRADO", 80},
                                      {"REP. COBZA No.", 70},   {"CLIENTE", 160},    {"INGRESOS GRAVADOS", 80},
                                      {"INGRESOS EXENTOS", 80}, {"RET. ISR", 60},    {"RET. IVA", 60},
                                      {"IVA X COBRAR", 70},     {"IVA COBRADO", 70}, {"TOTAL INGRESOS", 80}};
    static const Columna pagadoEdoCta[] = {{"FECHA GIRADO", 65},
                                           {"FECHA PAGADO", 70},
                                           {"No.", 150},
                                           {"COSTOS", 85},
                                           {"GASTOS ADMVOS", 85},
                                           {"OTROS CON IVA", 85},
                                           {"TOTAL GASTOS CON IVA", 85},
                                           {"IMSS E INF.", 85},
                                           {"SUELDOS Y SAL.", 85},
                                           {"IMPUESTOS", 85},
                                           {"PRESTAMOS", 85},
                                           {"GASTOS NO DED.", 85},
                                           {"OTROS GASTOS SIN IVA", 85},
                                           {"TOTAL GASTOS SIN VA", 85},
                                           {"RET. ISR", 85},
                                           {"RET. IVA", 85},
                                           {"IVA RECUPERADO", 85},
                                           {"TOTAL", 90},
                                           {"BENEFICIARIO", 250},
                                           {"CONCEPTO", 250}};
    // Shared by the applied-date and the registration-date grids. It has two TOTAL columns: 12
    // adds up the expense groups, 16 is the payment's totalpagar.
    static const Columna pagadoCheque[] = {
        {"FECHA GIRADO", 65},   {"FECHA PAGADO", 70},  {"No.", 150},          {"COSTOS", 85},
        {"SUELDOS Y SAL.", 85}, {"IMSS E INF.", 85},   {"GASTOS ADMVOS", 85}, {"ACTIVO", 85},
        {"GASTOS NO DED.", 85}, {"GASTOS FIN.", 85},   {"OTROS GASTOS", 85},  {"COSTOS SIMPLIF.", 85},
        {"TOTAL", 85},          {"IVA RECUP.", 85},    {"RET. ISR", 85},      {"RET. IVA", 85},
        {"TOTAL", 90},          {"BENEFICIARIO", 250}, {"CONCEPTO", 250}};
    struct Grid {
        QTableView *grid;
        const Columna *columnas;
        int n;
        // A reference to one of the two titles above, which outlive this local table.
        const QString &titulo;
        // First and last amount column, both included; they are the ones aligned to the right.
        int primerImporte, ultimoImporte;
    };
    // The tables are passed as pointers and lose their length, so each count must equal the number
    // of entries: 12 collected, 20 by statement, 19 by cheque. Too large a count would read past
    // the table.
    const Grid grids[] = {{ui->grdSopIVACob, cobrado, 12, kTituloCobrado, 5, 11},
                          {ui->grdSopIVACobCHGira, cobrado, 12, kTituloCobrado, 5, 11},
                          {ui->grdSopIVAPag, pagadoEdoCta, 20, kTituloPagado, 3, 17},
                          {ui->grdSopIVAPagCHGira, pagadoCheque, 19, kTituloPagado, 3, 16},
                          {ui->grdSopIVAPagCHGiraReg, pagadoCheque, 19, kTituloPagado, 3, 16}};
    for (const Grid &g : grids) {
        QList<Encabezado> encabezados;
        QList<int> anchos;
        for (int c = 0; c < g.n; ++c) {
            encabezados << Encabezado{2, c, QString::fromLatin1(g.columnas[c].titulo)};
            anchos << g.columnas[c].ancho;
        }
        ModeloRejilla *m = PreparaRejilla(g.grid, g.n, kFijas, NombreEmpresa.toUpper(), g.titulo, encabezados, anchos);
        for (int c = g.primerImporte; c <= g.ultimoImporte; ++c)
            m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
        for (int f = 0; f < kFijas; ++f) {
            m->ponNegrita(f);
            g.grid->setRowHeight(f, 32);
        }
        // The lambda captures nothing, so the border rule does not depend on this window's state.
        PonBordes(g.grid, [](int c, int f) { return BordesTitulosSopIVA(c, f); });
    }
    PintaTitulosSopIVA(false);
}

// Called with true just before an export and with false after it and at start-up. All five grids
// are treated each time; the last column is taken from each model because the layouts have
// different widths.
void TfrmRepSopIVACobPag::PintaTitulosSopIVA(bool pintar) {
    for (QTableView *g : {ui->grdSopIVACob, ui->grdSopIVACobCHGira, ui->grdSopIVAPag, ui->grdSopIVAPagCHGira,
                          ui->grdSopIVAPagCHGiraReg}) {
        ModeloRejilla *m = Modelo(g);
        if (pintar)
            qv::sheet::pintaEstiloRejilla(*m, 0, kFijas - 1, 0, m->columnCount() - 1, QStringLiteral("CLASSIC"),
                                          QStringLiteral("TITULOS"));
        else
            qv::sheet::limpiaColoresRejilla(*m, 0, kFijas - 1, 0, m->columnCount() - 1);
    }
}

// The column plays no part. The result is a set of side flags, 0 meaning no border.
int TfrmRepSopIVACobPag::BordesTitulosSopIVA(int, int fila) {
    // The title rows are framed, on screen and on paper alike.
    return fila < kFijas ? int(Todos) : 0;
}

std::unique_ptr<ReporteRejilla> TfrmRepSopIVACobPag::ReporteImpreso() {
    // Tab and radio button are the same two choices GridSalida reads, so the printed title and the
    // grid agree. With IVA paid and the cheque tab the title is "SOPORTE DE IVA EFECTIVAMENTE
    // PAGADO POR CHEQUE ".
    const bool cheque = ui->PageControl->currentWidget() == ui->tbsCHGira;
    const QString titulo = (ui->rbIVACobrado->isChecked() ? kTituloCobrado : kTituloPagado) +
                           (cheque ? QStringLiteral(" POR CHEQUE ") : QStringLiteral(" POR EDO CTA "));
    // Periodo is the text left by the last run whose period was accepted, not what the edit boxes
    // hold now.
    auto reporte = Reporte(GridSalida(), {titulo, Periodo}, true);
    reporte->bordes = [](int c, int f) { return BordesTitulosSopIVA(c, f); };
    return reporte;
}

void TfrmRepSopIVACobPag::FormShow() {
    ui->edtEjercicio->setFocus();
    ui->chkSoporteIVACob->setChecked(true);
    ui->chkSoporteIVAPag->setChecked(true);
    // The choice about postdated cheques is set before rgpTipoPolizaClick, which reads it when IVA
    // paid is selected.
    ui->rbSinPosfechados->setChecked(true);
    ui->rbIVACobrado->setChecked(true);
    // Called by hand because setChecked above raises no click; it leaves only the two collected
    // grids visible.
    rgpTipoPolizaClick();
    ui->PageControl->setCurrentWidget(ui->tbsEdoCta);
}

// Enter walks from the year to the first month, from there to the last month, and from the last
// month runs the report.
void TfrmRepSopIVACobPag::edtEjercicioKeyPress() {
    ui->edtMesIni->setFocus();
}

void TfrmRepSopIVACobPag::edtMesIniKeyPress() {
    ui->edtMesFin->setFocus();
}

void TfrmRepSopIVACobPag::edtMesFinKeyPress() {
    btnEjecutarClick();
}

bool TfrmRepSopIVACobPag::ConPosfechados() const {
    return ui->rbConPosfechados->isChecked();
}

void TfrmRepSopIVACobPag::btnEjecutarClick() {
    // Text that is no whole number stops the run before any check.
    int ejercicio = 0, mesIni = 0, mesFin = 0;
    // All three numbers are read into locals first, so a failure in any of them leaves the stored
    // period of the previous run untouched.
    if (!LeeEntero(ui->edtEjercicio, ejercicio) || !LeeEntero(ui->edtMesIni, mesIni) ||
        !LeeEntero(ui->edtMesFin, mesFin))
        return;
    Ejercicio = ejercicio;
    MesIni = mesIni;
    MesFin = mesFin;
    // The messages are gathered so that one dialog names every problem. Months 13 to 5 give two:
    // the initial month is out of range and the final one is lower than it.
    QString errores;
    if (Ejercicio <= 1900) errores += QStringLiteral(" Seleccione un ejercicio válido. ");
    if (MesIni <= 0 || MesIni > 12) errores += QStringLiteral(" Seleccione un mes inicial válido. ");
    if (MesFin <= 0 || MesFin > 12) errores += QStringLiteral(" Seleccione un mes final válido. ");
    if (MesFin < MesIni) errores += QStringLiteral(" El mes final debe ser mayor o igual al mes inicial. ");
    // Going on only with months from 1 to 12 is also what keeps the meses_ lookups below within
    // the filled entries.
    if (!errores.isEmpty()) {
        qv::ui::message(errores);
        return;
    }
    const QString anio = QString::number(Ejercicio);
    // A single month is named once: months 3 to 3 give " DE ", meses_[3] and the year, while 1 to
    // 3 give " DE ", meses_[1], " A ", meses_[3] and the year. The leading space lets the text be
    // joined straight to a title, as the export does.
    Periodo = MesIni == MesFin ? QStringLiteral(" DE ") + meses_[size_t(MesIni)] + u' ' + anio
                               : QStringLiteral(" DE ") + meses_[size_t(MesIni)] + QStringLiteral(" A ") +
                                     meses_[size_t(MesFin)] + u' ' + anio;
    PonTitulo(ui->grdSopIVACob, kTituloCobrado + u' ' + Periodo);
    PonTitulo(ui->grdSopIVACobCHGira, kTituloCobrado + u' ' + Periodo);
    PonTitulo(ui->grdSopIVAPag, kTituloPagado + u' ' + Periodo);
    PonTitulo(ui->grdSopIVAPagCHGira, kTituloPagado + u' ' + Periodo);
    PonTitulo(ui->grdSopIVAPagCHGiraReg, kTituloPagado + QStringLiteral(" FECHA REG") + Periodo);

    // A listing is read only when both its subject (collected or paid) and its basis (statement or
    // cheque) are ticked; a grid left out is not refilled.
    if (ui->chkSoporteIVACob->isChecked()) {
        if (ui->chkEdoCta->isChecked()) LlenaIVACobradoEdoCta();
        if (ui->chkCHReg->isChecked()) LlenaIVACobradoCHGira();
    }
    if (ui->chkSoporteIVAPag->isChecked()) {
        if (ui->chkEdoCta->isChecked()) LlenaIVAPagadoEdoCta();
        if (ui->chkCHReg->isChecked()) {
            const int tab = ui->PageControl->indexOf(ui->tbsCHGira);
            if (!ConPosfechados()) {
                ui->PageControl->setTabText(tab, QStringLiteral("POR CHEQUE GIRADO FECHA APLICADO"));
                ui->grdSopIVAPagCHGira->setVisible(true);
                ui->grdSopIVAPagCHGiraReg->setVisible(false);
                LlenaIVAPagadoCHGira();
                // Must follow the fill above: that one empties the grid first, while this one adds
                // below what is there. In the other order the postdated cheques would be wiped
                // out.
                AgregaChequesPosfechados(ui->grdSopIVAPagCHGira);
            } else {
                ui->PageControl->setTabText(tab, QStringLiteral("POR CHEQUE GIRADO FECHA REGISTRO"));
                ui->grdSopIVAPagCHGira->setVisible(false);
                ui->grdSopIVAPagCHGiraReg->setVisible(true);
                LlenaIVAPagadoCHGiraReg();
                // Same order as in the other branch, on the registration-date grid.
                AgregaChequesPosfechados(ui->grdSopIVAPagCHGiraReg);
            }
        }
    }
    // The branches above make a paid grid visible even while IVA collected is selected; this call
    // sets the visibility again from the radio buttons.
    rgpTipoPolizaClick();
}

void TfrmRepSopIVACobPag::rgpTipoPolizaClick() {
    // All are hidden first so that the grids of the other choice do not stay visible beside the
    // ones shown next.
    for (QTableView *g : {ui->grdSopIVACob, ui->grdSopIVACobCHGira, ui->grdSopIVAPag, ui->grdSopIVAPagCHGira,
                          ui->grdSopIVAPagCHGiraReg})
        g->setVisible(false);
    if (ui->rbIVACobrado->isChecked()) {
        // The grids of both tabs are made visible together; the tab page then decides which one is
        // seen.
        ui->grdSopIVACob->setVisible(true);
        ui->grdSopIVACobCHGira->setVisible(true);
        return;
    }
    ui->grdSopIVAPag->setVisible(true);
    const int tab = ui->PageControl->indexOf(ui->tbsCHGira);
    if (!ConPosfechados()) {
        ui->PageControl->setTabText(tab, QStringLiteral("POR CHEQUE GIRADO FECHA APLICADO"));
        ui->grdSopIVAPagCHGira->setVisible(true);
    } else {
        ui->PageControl->setTabText(tab, QStringLiteral("POR CHEQUE GIRADO FECHA REGISTRO"));
        ui->grdSopIVAPagCHGiraReg->setVisible(true);
    }
}

// Hides or shows the tab only. The grid keeps its rows, and the next run reads the same box to
// decide whether to fill it.
void TfrmRepSopIVACobPag::chkEdoCtaClick() {
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(ui->tbsEdoCta), ui->chkEdoCta->isChecked());
}

void TfrmRepSopIVACobPag::chkCHRegClick() {
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(ui->tbsCHGira), ui->chkCHReg->isChecked());
}

// ---------------------------------------------------------------------------
// IVA collected: one row per deposit slip and invoice (and, by registration,
// per credit note applied), grouped by month, payment kind, bank account and
// deposit payment form.

void TfrmRepSopIVACobPag::LlenaIVACobradoEdoCta() {
    qv::db::Query &q = Conta().RepSopIVACobEdoCta;
    qv::taxes::abrePeriodoSoporte(q, Ejercicio, MesIni, MesFin, true, true);
    FuenteConsulta fuente{q};
    // The rows are read straight from the open query, so it is closed only after the grid is
    // complete.
    LlenaCobrado(ui->grdSopIVACob, fuente, true);
    q.close();
}

void TfrmRepSopIVACobPag::LlenaIVACobradoCHGira() {
    // The rows are already in memory here; the table must outlive the reader below, which only
    // refers to it.
    qv::db::MemTable filas = LeeListado(Listado::CobradoCheque);
    FuenteTabla fuente{filas};
    LlenaCobrado(ui->grdSopIVACobCHGira, fuente, false);
}

// Reads one listing completely into a table and leaves nothing open, so that LlenaListado can lay
// the rows out as a separate step. Both the period and the query objects come from this window, so
// the period has to be set before the call.
qv::db::MemTable TfrmRepSopIVACobPag::LeeListado(Listado listado) {
    qv::db::MemTable filas;
    if (listado == Listado::CobradoCheque) {
        qv::db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, QStringLiteral("stpGenerarRepSopIVACobCHGira;1"));
        sp.setParam(QStringLiteral("pEjercicio"), Ejercicio)
            .setParam(QStringLiteral("pMesIni"), MesIni)
            .setParam(QStringLiteral("pMesFin"), MesFin)
            .setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        sp.execute();
        // The rows are moved out because the procedure object that holds them is destroyed on
        // return.
        filas = std::move(sp.rows());
        filas.first();
        return filas;
    }
    // The chain gives a reference, not a copy of the query. Its last arm takes whatever the tests
    // above leave, which is the postdated listing.
    qv::db::Query &q = listado == Listado::CobradoEdoCta    ? Conta().RepSopIVACobEdoCta
                       : listado == Listado::PagadoEdoCta   ? ConsultaPagado(Pagado::EdoCta)
                       : listado == Listado::PagadoAplicado ? ConsultaPagado(Pagado::Aplicado)
                       : listado == Listado::PagadoRegistro ? ConsultaPagado(Pagado::Registro)
                                                            : ConsultaPagado(Pagado::Posfechados);
    qv::taxes::abrePeriodoSoporte(q, Ejercicio, MesIni, MesFin, true, true);
    q.fetchAll(filas);
    q.close();
    return filas;
}

// Lays out rows already read by LeeListado, with the same fillers as a direct run. The postdated
// listing has to come after the applied-date or registration-date one, since it is added to that
// grid and the other two would empty it.
void TfrmRepSopIVACobPag::LlenaListado(Listado listado, qv::db::MemTable &filas) {
    FuenteTabla fuente{filas};
    switch (listado) {
        case Listado::CobradoEdoCta:
            LlenaCobrado(ui->grdSopIVACob, fuente, true);
            break;
        case Listado::CobradoCheque:
            LlenaCobrado(ui->grdSopIVACobCHGira, fuente, false);
            break;
        case Listado::PagadoEdoCta:
            LlenaPagado(ui->grdSopIVAPag, Pagado::EdoCta, fuente);
            break;
        case Listado::PagadoAplicado:
            LlenaPagado(ui->grdSopIVAPagCHGira, Pagado::Aplicado, fuente);
            break;
        case Listado::PagadoRegistro:
            LlenaPagado(ui->grdSopIVAPagCHGiraReg, Pagado::Registro, fuente);
            break;
        case Listado::Posfechados:
            // The target follows the radio button at the moment of drawing, the same test
            // btnEjecutarClick uses to choose which cheque listing to fill.
            LlenaPagado(ConPosfechados() ? ui->grdSopIVAPagCHGiraReg : ui->grdSopIVAPagCHGira, Pagado::Posfechados,
                        fuente);
            break;
    }
}

// Writes one row per source row and a heading or total wherever month, payment kind, bank or slip
// payment form changes from the row before. Only neighbouring rows are compared, so the source
// must arrive sorted by those four in that order; otherwise a group would be split and its heading
// repeated.
template <class Fuente>
void TfrmRepSopIVACobPag::LlenaCobrado(QTableView *grid, Fuente &fuente, bool edoCta) {
    enum { Gravado, Exento, RetISR, RetIVA, IVAPorCob, IVACob, Total, NImportes };
    static const char *const importes[NImportes] = {"gravado",   "exento", "retisr",    "retiva",
                                                    "ivaporcob", "ivacob", "totalpagar"};
    int cImporte[NImportes];
    // Column positions are looked up once here, so the loop does not search by name for every row.
    // The names must stay in the order of the enum, which also gives the grid column as 5 + i.
    for (int i = 0; i < NImportes; ++i) cImporte[i] = fuente.col(importes[i]);
    // By statement, month and date come from mesedo and fechaedo; by registration, from mes and
    // fecha.
    const int cMes = fuente.col(edoCta ? "mesedo" : "mes"), cForma = fuente.col("formapago"),
              cBanco = fuente.col("idbancocuentaficha"), cNomBanco = fuente.col("nomcuentacontableficha"),
              cFormaFicha = fuente.col("formapagoficha"), cFechaFac = fuente.col("fechafactura"),
              cNumFac = fuente.col("numfaccomp"), cNumNota = fuente.col("numnotacomp"),
              cFecha = fuente.col(edoCta ? "fechaedo" : "fecha"), cClave = fuente.col("clavepagoficha"),
              cFicha = fuente.col("numfichacomp"), cCliente = fuente.col("nomcliente");

    // Removes the rows of an earlier run, which would otherwise stay above the new ones.
    QuitaRenglones(grid);
    ModeloRejilla *m = Modelo(grid);
    // Rows whose first three cells are to be merged; they are only noted while filling and merged
    // after termina.
    QList<int> uniones;
    const QString nota = QStringLiteral("Nota");
    Sumas<NImportes> s;
    // Zero means no row has been read yet. Months start at 1, so the first row counts as a change
    // of month and writes its headings without a total before them.
    int mesAnt = 0;
    qint64 bancoAnt = 0;
    QString formaAnt, formaFichaAnt;
    bool leido = false;
    // Totals of a month or of the period: the statement listing shows every
    // amount, zero and negative too; the one by registration only those above 0.
    const auto ponTotal = [&](int c, int f, qint64 v) {
        if (edoCta)
            m->ponImporte(c, f, v);
        else
            m->ponPositivo(c, f, v);
    };
    // Closes the current group, so it has to run before the first row of the next one is added to
    // the sums. The month passed is the previous row's, since the source already stands on the new
    // row.
    const auto subtotal = [&](const QString &forma, int mes) {
        const int f = m->agregaFila();
        m->ponCelda(4, f,
                    (forma == nota ? QStringLiteral("TOTAL NOTAS ") : QStringLiteral("TOTAL ")) + meses_[size_t(mes)]);
        // Only amounts above 0 are shown in a group's total, in both listings.
        for (int i = 0; i < NImportes; ++i) m->ponPositivo(5 + i, f, s.grupo[size_t(i)]);
        m->ponNegrita(f);
        m->ponFondo(f, 4, 11, azulSopIVA());
        s.grupo.fill(0);
    };
    // Runs after the last subtotal of the month. Its sums are net of credit notes, so they can be
    // zero or negative.
    const auto totalMes = [&](int mes) {
        const int f = m->agregaFila();
        m->ponCelda(4, f, QStringLiteral("GRAN TOTAL ") + meses_[size_t(mes)] + u'-' + QString::number(Ejercicio));
        for (int i = 0; i < NImportes; ++i) ponTotal(5 + i, f, s.mes[size_t(i)]);
        m->ponNegrita(f);
        m->ponFondo(f, 4, 11, Amarillo());
        s.mes.fill(0);
    };
    const auto encabezado = [&](const QString &texto) {
        const int f = m->agregaFila();
        m->ponCelda(0, f, texto);
        m->ponNegrita(f);
        m->ponFondo(f, 0, 2, azulSopIVA());
        uniones << f;
    };
    // Takes its texts from the source's current row, so it must be called before moving on. A form
    // "Cheque" gives "CHEQUES COBRADOS".
    const auto encabezadoBanco = [&] {
        encabezado(QStringLiteral("BANCOS: ") + fuente.v(cNomBanco).toString());
        encabezado(fuente.v(cFormaFicha).toString().toUpper() + QStringLiteral("S COBRADOS"));
    };
    // Notes use the first three columns differently, so they get a blank row, their own heading
    // and their own captions; column 1 then holds the note number instead of the invoice number.
    const auto encabezadoNotas = [&] {
        m->agregaFila();
        encabezado(QStringLiteral("MENOS NOTAS DE CREDITO"));
        const int f = m->agregaFila();
        m->ponCelda(0, f, QStringLiteral("FECHA FAC"));
        m->ponCelda(1, f, QStringLiteral("N.C. No."));
        m->ponCelda(2, f, QStringLiteral("FECHA"));
        m->ponNegrita(f);
    };

    m->inicia();
    for (; !fuente.eof(); fuente.next()) {
        leido = true;
        const int mes = fuente.v(cMes).toInt();
        const QString forma = fuente.v(cForma).toString();
        const qint64 banco = fuente.v(cBanco).toLongLong();
        const QString formaFicha = fuente.v(cFormaFicha).toString();
        const bool esNota = forma == nota;
        // Only the outermost change acts. A new month closes both the group and the month, and the
        // headings it writes already cover the bank and form below it, so the inner tests are not
        // needed for that row.
        if (mes != mesAnt) {
            if (mesAnt > 0) {
                subtotal(formaAnt, mesAnt);
                totalMes(mesAnt);
            }
            if (esNota)
                encabezadoNotas();
            else
                encabezadoBanco();
        } else if (forma != formaAnt) {
            subtotal(formaAnt, mesAnt);
            if (esNota) encabezadoNotas();
        } else if (banco != bancoAnt) {
            // When the previous bank id is 0 no subtotal is written, and the group's sums run on
            // into the next subtotal.
            if (bancoAnt > 0) subtotal(QString(), mesAnt);
            encabezadoBanco();
        } else if (formaFicha != formaFichaAnt) {
            subtotal(QString(), mesAnt);
            // The bank is the same, so only the payment form's heading is repeated.
            encabezado(formaFicha.toUpper() + QStringLiteral("S COBRADOS"));
        }
        const int f = m->agregaFila();
        m->ponCelda(0, f, fechaSopIVA(fuente.v(cFechaFac)));
        m->ponCelda(1, f, fuente.v(esNota ? cNumNota : cNumFac).toString());
        m->ponCelda(2, f, fechaSopIVA(fuente.v(cFecha)));
        // For a credit note the slip column is left empty.
        if (!esNota) m->ponCelda(3, f, fuente.v(cClave).toString() + u' ' + fuente.v(cFicha).toString());
        m->ponCelda(4, f, fuente.v(cCliente).toString());
        for (int i = 0; i < NImportes; ++i) {
            const qint64 v = fuente.v(cImporte[i]).toLongLong();
            m->ponPositivo(5 + i, f, v);
            // A note counts as positive in its own group but is taken off the month and the run.
            // Invoices of 1,000 and 500 with a note of 200 give TOTAL 1,500, TOTAL NOTAS 200 and
            // GRAN TOTAL 1,300.
            s.grupo[size_t(i)] += v;
            s.mes[size_t(i)] += esNota ? -v : v;
            s.total[size_t(i)] += esNota ? -v : v;
        }
        // Updated only after the row is written, because the tests above compare against the row
        // before.
        mesAnt = mes;
        formaAnt = forma;
        bancoAnt = banco;
        formaFichaAnt = formaFicha;
    }
    // A total is written when the next row differs, so the last group and month are still open
    // here. With no rows mesAnt is 0 and there is no month to name, hence the test.
    if (leido) {
        subtotal(formaAnt, mesAnt);
        totalMes(mesAnt);
        // For a single month this row would only repeat the month's GRAN TOTAL.
        if (MesIni != MesFin) {
            const int f = m->agregaFila();
            m->ponCelda(4, f, QStringLiteral("TOTAL GLOBAL"));
            for (int i = 0; i < NImportes; ++i) ponTotal(5 + i, f, s.total[size_t(i)]);
            m->ponNegrita(f, true, true);
            m->ponFondo(f, 4, 4, Amarillo());
        }
    }
    // Keeps one empty row below the headings when nothing was found.
    if (m->rowCount() <= kFijas) m->agregaFila();
    m->termina();
    for (int f : uniones) UneCeldas(grid, f, 0, 3);
}

// ---------------------------------------------------------------------------
// IVA paid: one row per payment with its expense groups, grouped by month,
// bank account and payment kind.

void TfrmRepSopIVACobPag::LlenaIVAPagadoEdoCta() {
    LlenaPagado(ui->grdSopIVAPag, Pagado::EdoCta);
}

void TfrmRepSopIVACobPag::LlenaIVAPagadoCHGira() {
    LlenaPagado(ui->grdSopIVAPagCHGira, Pagado::Aplicado);
}

void TfrmRepSopIVACobPag::LlenaIVAPagadoCHGiraReg() {
    LlenaPagado(ui->grdSopIVAPagCHGiraReg, Pagado::Registro);
}

// LlenaPagado does not empty the grid for this kind, so the grid must have been filled in the same
// run.
void TfrmRepSopIVACobPag::AgregaChequesPosfechados(QTableView *grid) {
    LlenaPagado(grid, Pagado::Posfechados);
}

// Gives the query itself, not a copy: callers open it for the period, read it and close it. The
// last arm is the postdated cheques.
qv::db::Query &TfrmRepSopIVACobPag::ConsultaPagado(Pagado tipo) {
    Tconta &t = Conta();
    return tipo == Pagado::EdoCta     ? t.RepSopCHEdoCta
           : tipo == Pagado::Aplicado ? t.RepSoporteCH
           : tipo == Pagado::Registro ? t.RepSoporteCHReg
                                      : t.RepSoporteCHPos;
}

// Direct route from query to grid, without a table in between; the query stays open while the rows
// are drawn.
void TfrmRepSopIVACobPag::LlenaPagado(QTableView *grid, Pagado tipo) {
    qv::db::Query &q = ConsultaPagado(tipo);
    qv::taxes::abrePeriodoSoporte(q, Ejercicio, MesIni, MesFin, true, true);
    FuenteConsulta fuente{q};
    LlenaPagado(grid, tipo, fuente);
    q.close();
}

// Works like LlenaCobrado, with changes of month, bank and payment kind, and needs its rows sorted
// in that order. Postdated cheques are added below the existing rows under their own heading, and
// their sums start at zero, so they do not enter the totals already written above.
template <class Fuente>
void TfrmRepSopIVACobPag::LlenaPagado(QTableView *grid, Pagado tipo, Fuente &fuente) {
    const bool edoCta = tipo == Pagado::EdoCta;
    const bool anexa = tipo == Pagado::Posfechados;
    // The amounts summed, in the order of the cheque layout's columns 3 to 11
    // and 13 to 16; the statement layout places them by its own columns.
    enum { Costos, Sueldos, IMSS, Gastos, Activo, NoDeduc, Fin, Otros, Simpl, IVA, RetISR, RetIVA, Total, NImportes };
    // Names and enum are tied by position: a new amount has to be added at the same place in both,
    // and moving one shifts the grid column computed from it.
    static const char *const importes[NImportes] = {"costos",        "sueldos",   "imsseinf",    "gastos",     "activo",
                                                    "gastosnodeduc", "gastosfin", "otrosgastos", "costosimpl", "iva",
                                                    "retisr",        "retiva",    "totalpagar"};
    int cImporte[NImportes];
    for (int i = 0; i < NImportes; ++i) cImporte[i] = fuente.col(importes[i]);
    const auto col = [&fuente](const char *c) { return fuente.col(c); };
    // Column 1 shows fechaedo by statement and fechaaplicado for postdated cheques; in the other
    // two listings it repeats the fecha of column 0. The date used in the description is fecha
    // too, except by applied date, where it is fechacheque.
    const int cMes = col(edoCta ? "mesedo" : "mes"), cBanco = col("idbancocuenta"), cNomBanco = col("nomcuentabanco"),
              cTipo = col("tipocheque"), cClave = col("clavecheque"), cNumComp = col("numchequecomp"),
              cBenef = col("beneficiario"), cNum = col("numcheque"), cTotalCheque = col("totalcheque"),
              cFecha = col("fecha"),
              cFechaPagado = col(edoCta  ? "fechaedo"
                                 : anexa ? "fechaaplicado"
                                         : "fecha"),
              cFechaCheque = col(tipo == Pagado::Aplicado ? "fechacheque" : "fecha");

    ModeloRejilla *m = Modelo(grid);
    // Beneficiary and description are the last two columns of both layouts, so they are placed
    // from the end and not by number.
    const int ultima = m->columnCount() - 1;
    // The last amount column: TOTAL of each layout.
    const int colTotal = edoCta ? 17 : 16;
    // Postdated cheques go below the rows just written, so nothing is removed for them.
    if (!anexa) QuitaRenglones(grid);
    QList<std::pair<int, int>> uniones;  // row, columns merged from 0
    Sumas<NImportes> s;
    int mesAnt = 0;
    qint64 bancoAnt = 0;
    QString tipoAnt;
    bool leido = false;
    const QString anio = QString::number(Ejercicio);

    // Places one set of amounts on a row; `detalle` tells a payment's own row from a total, since
    // the two add up their expense columns differently.
    const auto ponImportes = [&](int f, const std::array<qint64, NImportes> &v, bool detalle) {
        // Totals are worked out from the summed groups and not by adding the column above. With
        // IMSS 10, wages 50, non-deductible 20 and assets 5, column 13 shows 35 on the payment's
        // row and 80 on a total of that payment alone.
        if (edoCta) {
            m->ponPositivo(3, f, v[Costos]);
            m->ponPositivo(4, f, v[Gastos]);
            m->ponPositivo(6, f, v[Costos] + v[Gastos]);
            m->ponPositivo(7, f, v[IMSS]);
            m->ponPositivo(8, f, v[Sueldos]);
            m->ponPositivo(11, f, v[NoDeduc]);
            // A payment's own figure takes assets, financial and other
            // expenses and leaves wages out; a total does the opposite.
            m->ponPositivo(
                13, f,
                detalle ? v[IMSS] + v[NoDeduc] + v[Activo] + v[Fin] + v[Otros] : v[IMSS] + v[Sueldos] + v[NoDeduc]);
            m->ponPositivo(14, f, v[RetISR]);
            m->ponPositivo(15, f, v[RetIVA]);
            m->ponPositivo(16, f, v[IVA]);
            m->ponPositivo(17, f, v[Total]);
            return;
        }
        // With costs of 100 and simplified costs of 30, column 12 shows 100 on the payment's row
        // and 130 on its total; column 11 shows the 30 in both.
        qint64 gastos = 0;
        for (int i = Costos; i <= Simpl; ++i) {
            m->ponPositivo(3 + i, f, v[size_t(i)]);
            // The simplified costs stay outside a payment's own TOTAL.
            if (i != Simpl || !detalle) gastos += v[size_t(i)];
        }
        m->ponPositivo(12, f, gastos);
        // Skips column 12, already taken by the sum. IVA lands on 13 and Total, three places later
        // in the enum, on 16, which is colTotal.
        for (int i = IVA; i <= Total; ++i) m->ponPositivo(13 + i - IVA, f, v[size_t(i)]);
    };
    const auto encabezado = [&](const QString &texto) {
        const int f = m->agregaFila();
        m->ponCelda(0, f, texto);
        m->ponNegrita(f);
        // Colouring the first cell is enough, because a merged range shows only that cell.
        m->ponFondo(f, 0, 0, Amarillo());
        uniones << std::pair{f, 3};
    };
    // When only the payment kind changes, the bank heading above still applies and is not
    // repeated. The kind is put in capitals with an S, so "Cheque" gives "CHEQUES".
    const auto encabezados = [&](bool conBanco) {
        if (conBanco) encabezado(QStringLiteral("BANCOS: ") + fuente.v(cNomBanco).toString());
        encabezado(fuente.v(cTipo).toString().toUpper() + u'S');
    };
    // The statement listing colours the whole row, the cheque one its
    // cells from the caption to the last amount.
    const int desdeColor = edoCta ? 0 : 2, hastaColor = edoCta ? ultima : colTotal;
    // `color` is false only at a change of bank within a month, whose total stays bold without a
    // background.
    const auto subtotal = [&](const QString &titulo, bool color) {
        const int f = m->agregaFila();
        m->ponCelda(2, f, titulo);
        ponImportes(f, s.grupo, false);
        m->ponNegrita(f);
        if (color) m->ponFondo(f, desdeColor, hastaColor, azulSopIVA());
        s.grupo.fill(0);
    };
    const auto totalMes = [&](int mes) {
        const int f = m->agregaFila();
        m->ponCelda(2, f, QStringLiteral("GRAN TOTAL ") + meses_[size_t(mes)] + u'-' + anio);
        ponImportes(f, s.mes, false);
        m->ponNegrita(f);
        m->ponFondo(f, desdeColor, hastaColor, Amarillo());
        s.mes.fill(0);
    };

    m->inicia();
    // Reused for every row; the loop below overwrites all its entries, so nothing is carried over
    // from the payment before.
    std::array<qint64, NImportes> v{};
    for (; !fuente.eof(); fuente.next()) {
        // Written on reaching the first postdated cheque, so a period without any adds neither
        // blank row nor heading.
        if (!leido && anexa) {
            m->agregaFila();
            const int f = m->agregaFila();
            m->ponCelda(0, f, QStringLiteral("CHEQUES POSFECHADOS"));
            m->ponNegrita(f);
            m->ponFondo(f, 0, 0, QColor(255, 205, 155));
            // Columns are counted from 0, so ultima + 1 merges the full width of the grid.
            uniones << std::pair{f, ultima + 1};
        }
        leido = true;
        const int mes = fuente.v(cMes).toInt();
        const qint64 banco = fuente.v(cBanco).toLongLong();
        const QString tipoCheque = fuente.v(cTipo).toString();
        // As mesAnt starts at 0, the first row enters here and writes the bank and kind headings
        // with no total before them.
        if (mes != mesAnt) {
            if (mesAnt > 0) {
                subtotal(QStringLiteral("TOTAL ") + meses_[size_t(mesAnt)], true);
                totalMes(mesAnt);
            }
            encabezados(true);
        } else if (banco != bancoAnt) {
            // A previous bank id of 0 writes no subtotal, and its sums pass into the next one.
            if (bancoAnt > 0) subtotal(QStringLiteral("TOTAL ") + meses_[size_t(mesAnt)], false);
            encabezados(true);
        } else if (tipoCheque != tipoAnt) {
            subtotal(QStringLiteral("TOTAL ") + meses_[size_t(mesAnt)], true);
            encabezados(false);
        }
        const int f = m->agregaFila();
        m->ponCelda(0, f, fechaSopIVA(fuente.v(cFecha)));
        m->ponCelda(1, f, fechaSopIVA(fuente.v(cFechaPagado)));
        m->ponCelda(2, f, fuente.v(cClave).toString() + u' ' + fuente.v(cNumComp).toString());
        for (int i = 0; i < NImportes; ++i) {
            // An empty amount reads as 0, which ponPositivo leaves unshown.
            v[size_t(i)] = fuente.v(cImporte[i]).toLongLong();
            s.grupo[size_t(i)] += v[size_t(i)];
            s.mes[size_t(i)] += v[size_t(i)];
            s.total[size_t(i)] += v[size_t(i)];
        }
        ponImportes(f, v, true);
        const QString beneficiario = fuente.v(cBenef).toString();
        m->ponCelda(ultima - 1, f, beneficiario);
        // The payment's description from its own columns, as stpDescCheque
        // words it, instead of one call per payment.
        m->ponCelda(ultima, f,
                    qv::procedures::tesoreria::descripcionCheque(
                        tipoCheque, fuente.v(cNum).toLongLong(), fuente.v(cNumComp).toString(),
                        qv::db::Field::toDate(fuente.v(cFechaCheque)),
                        qv::Currency::fromRaw(fuente.v(cTotalCheque).toLongLong()), beneficiario));
        mesAnt = mes;
        bancoAnt = banco;
        tipoAnt = tipoCheque;
    }
    if (leido) {
        // The closing subtotal adds the year to the month's name; the subtotals inside the loop
        // carry the month alone.
        const QString conAnio = meses_[size_t(mesAnt)] + u'-' + anio;
        subtotal(QStringLiteral("TOTAL ") + conAnio, true);
        totalMes(mesAnt);
        // As in the collected listing, a single month needs no row for the whole run.
        if (MesIni != MesFin) {
            const int f = m->agregaFila();
            m->ponCelda(2, f, QStringLiteral("TOTAL GLOBAL"));
            ponImportes(f, s.total, false);
            m->ponNegrita(f, true, true);
        }
    }
    // Adds a row only if nothing stands below the headings. A first fill without payments thus
    // leaves one empty row, and any postdated cheques start beneath it.
    if (m->rowCount() <= kFijas) m->agregaFila();
    m->termina();
    // Each entry carries its own width: 3 columns for bank and kind, the whole grid for the
    // postdated heading.
    for (const auto &[f, n] : uniones) UneCeldas(grid, f, 0, n);
}

// ---------------------------------------------------------------------------

void TfrmRepSopIVACobPag::btnCancelarClick() {
    // The date is taken once, so year and month cannot come from two different days.
    const QDate hoy = Hoy();
    Ejercicio = hoy.year();
    // Members and edit boxes are set together, leaving both at the current month.
    MesIni = MesFin = hoy.month();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMesIni->setText(QString::number(MesIni));
    ui->edtMesFin->setText(QString::number(MesFin));
    // The registration-date grid is cleared with the others, so no rows of
    // an earlier run stay behind the next choice of "CON POSFECHADOS".
    for (QTableView *g : {ui->grdSopIVACob, ui->grdSopIVACobCHGira, ui->grdSopIVAPag, ui->grdSopIVAPagCHGira,
                          ui->grdSopIVAPagCHGiraReg})
        DejaRenglonVacio(g);
    ui->edtEjercicio->setFocus();
}

// The one place that decides which grid goes out, used for preview, printing and export. The
// choice about postdated cheques matters only for IVA paid on the cheque tab.
QTableView *TfrmRepSopIVACobPag::GridSalida() const {
    const bool cheque = ui->PageControl->currentWidget() == ui->tbsCHGira;
    if (ui->rbIVACobrado->isChecked()) return cheque ? ui->grdSopIVACobCHGira : ui->grdSopIVACob;
    if (!cheque) return ui->grdSopIVAPag;
    return ConPosfechados() ? ui->grdSopIVAPagCHGiraReg : ui->grdSopIVAPagCHGira;
}

void TfrmRepSopIVACobPag::btnEnviarXLSClick() {
    QTableView *g = GridSalida();
    for (QTableView *x : {ui->grdSopIVACob, ui->grdSopIVACobCHGira, ui->grdSopIVAPag, ui->grdSopIVAPagCHGira,
                          ui->grdSopIVAPagCHGiraReg})
        x->resizeRowsToContents();
    const bool cobrado = ui->rbIVACobrado->isChecked();
    QSet<int> importes;
    // Amount columns to export, the same ranges PreparaGrids aligns to the right: 5 to 11
    // collected, 3 to 17 paid by statement, 3 to 16 paid by cheque. They have to be changed
    // together.
    const int desde = cobrado ? 5 : 3, hasta = cobrado ? 11 : g == ui->grdSopIVAPag ? 17 : 16;
    for (int c = desde; c <= hasta; ++c) importes << c;
    // The title rows go to the workbook coloured; the screen keeps them plain.
    PintaTitulosSopIVA(true);
    ExportaExcel(g, (cobrado ? kTituloCobrado : kTituloPagado) + Periodo, importes);
    PintaTitulosSopIVA(false);
}

void TfrmRepSopIVACobPag::btnVistaPreviaClick() {
    // The report is a temporary owned by this expression, so it lives until vistaPrevia returns.
    ReporteRejilla::conAviso([&] { ReporteImpreso()->vistaPrevia(this); });
}

void TfrmRepSopIVACobPag::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { ReporteImpreso()->imprime(this); });
}

// Goes through closeEvent, so the button and the window's own close control take the same path.
void TfrmRepSopIVACobPag::btnSalirClick() {
    close();
}

void TfrmRepSopIVACobPag::closeEvent(QCloseEvent *event) {
    // From the menu the opener shows the menu again; a tax window that
    // opened the support gets itself back for its key, and any other caller
    // (the credits report) is still on screen behind it.
    const QString origen = Origen.trimmed();
    // Regreso can be null, when no one asked to be told, and is tested before use. The key is
    // compared whole, after trimming the spaces around it.
    if (Regreso && (origen == QLatin1String("REPORTE IVA") || origen == QLatin1String("REPORTE ISR") ||
                    origen == QLatin1String("REPORTE IETU")))
        Regreso->regresaDeSoporte(origen);
    MarcoReporte::closeEvent(event);
}

namespace qv::taxes {

// Opens the support as a window of its own for a caller. `regreso` is kept as a plain pointer and
// used on closing, so it must outlive the window.
QWidget *abreSoporteIVA(QWidget *llamador, const QString &origen, RegresoSoporte *regreso) {
    auto *w = new TfrmRepSopIVACobPag(llamador);
    frmRepSopIVACobPag = w;
    // The global pointer is cleared only if it still refers to this window; a support opened later
    // has replaced it and must be left alone. The captured pointer is only compared, never
    // followed.
    QObject::connect(w, &QObject::destroyed, [w] {
        if (frmRepSopIVACobPag == w) frmRepSopIVACobPag = nullptr;
    });
    // Makes it a top-level window although it has a parent; the parent still destroys it if it
    // goes first.
    w->setWindowFlag(Qt::Window, true);
    // The window deletes itself on closing, so the returned pointer is valid only while it is
    // open.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo ? dbmAdministrativo->RazonSocial : QString(),
                                            QStringLiteral("  -  SOPORTE DE IVA COB Y PAG SEGUN EDO CTA")));
    // Both are set before show so that they are in place for any event that follows, above all the
    // close event that reads them.
    w->Origen = origen;
    w->Regreso = regreso;
    w->show();
    return w;
}

}  // namespace qv::taxes
