/*
 * Shows customer account statements in five grids, one layout and currency per tab, and previews,
 * prints or exports the grid of the current tab. The run buttons go through ValidaEjecucion, which
 * turns the controls into member values, and then through Generar, which packs those values into
 * ParametrosEdoCta and lets EstadoCuentaClientes fill the grid's model. Titles are rebuilt from
 * the controls by ArmaTituloPeriodo before each use. The constructor builds the grids, the first
 * showing applies the report mode, and a customer chosen in the search window comes back through
 * RecibeCliente.
 */
#include "sales/reportes/TfrmRepEdoCtaCtesDet.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/EstadoCuentaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/DbError.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdoCtaCtesDet.h"

#include <QHeaderView>
#include <QSet>
#include <QShowEvent>
#include <QTableView>
#include <optional>

using namespace qv::documents;

TfrmRepEdoCtaCtesDet *frmRepEdoCtaCtesDet = nullptr;

// NumReporte is named here as the mode field. FormShow keeps a value above 0 set before the first
// showing and otherwise falls back on the stored report number.
QV_REGISTRA_VENTANA(TfrmRepEdoCtaCtesDet, frmRepEdoCtaCtesDet, QV_MODO(NumReporte))

namespace {
using Mie = ParametrosEdoCta::Miembro;
using Doc = ParametrosEdoCta::Documento;
using Per = ParametrosEdoCta::Periodo;

// Stands for "no valid date": edtFechaExit stores it when the text cannot be read, and
// ValidaEjecucion turns down this day and anything earlier.
const QDate kSinFechaRepEdoCtaCtesDet(1900, 1, 1);
// Taken from the class that fills the grids, so that filling, clearing and printing agree on where
// the heading rows end.
constexpr int kFilasFijas = EstadoCuentaClientes::kFilasFijas;
}  // namespace

TfrmRepEdoCtaCtesDet::TfrmRepEdoCtaCtesDet(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepEdoCtaCtesDet>()) {
    ui->setupUi(this);
    // Closing the window deletes it, so btnSalirClick needs no more than close(), and the
    // destructor has to reset the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // The signal activated comes only from a user's choice, as clicked does for the radio buttons
    // below. Code that calls setCurrentIndex or setChecked must therefore call the handler itself,
    // as FormShow does.
    connect(u->cbxTipoDocumento, &QComboBox::activated, this, [this] { cbxTipoDocumentoChange(); });
    connect(u->cbxTipoReporte, &QComboBox::activated, this, [this] { cbxTipoReporteChange(); });
    for (QRadioButton *r : {u->rbALaFecha, u->rbPorPeriodo, u->rbPorNoDocumento, u->rbPorConsecutivo})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(u->edtFecha, &QLineEdit::editingFinished, this, [this] { edtFechaExit(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnEjecutarClick);
    connect(u->btnEjecutarNuevo, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnEjecutarNuevoClick);
    connect(u->btnEjecutarPorFactura, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnEjecutarPorFacturaClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnSalirClick);
    // Enter: month to month to year to the customer choice; first to last
    // number; the date runs its check and goes to "Ejecutar".
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->rbGeneral->setFocus(); });
    qv::ui::onEnter(u->edtDocIni, [u] { u->edtDocFin->setFocus(); });
    qv::ui::onEnter(u->edtDocFin, [u] { u->rbGeneral->setFocus(); });
    // Enter reads the date before the focus moves on, so FechaCorte is already current when
    // "Ejecutar" is reached.
    qv::ui::onEnter(u->edtFecha, [this] {
        edtFechaExit();
        ui->btnEjecutar->setFocus();
    });
    qv::ui::enterClicks(u->btnEjecutar);
    // Runs inside the constructor, so a replacement for Hoy set afterwards reaches FormShow and
    // the printed date, but not the year and months filled in here.
    FormCreate();
}

TfrmRepEdoCtaCtesDet::~TfrmRepEdoCtaCtesDet() {
    // The global is cleared only while it still points to this window; a later window that took it
    // over keeps its pointer.
    if (frmRepEdoCtaCtesDet == this) frmRepEdoCtaCtesDet = nullptr;
}

// Gives a grid its model and heading block. The last of the columnas columns is hidden: with 10
// columns, column 9 (NOMCLIENTE) is out of sight, the titles span columns 0 to 8, and anchos
// brings nine widths.
void TfrmRepEdoCtaCtesDet::PreparaGrid(QTableView *grid, int columnas, const QString &titulo,
                                       const QStringList &encabezados, const QList<int> &anchos) {
    // The grid is the model's parent and so deletes it. Modelo relies on this exact type being set
    // on each statement grid.
    auto *m = new ModeloRejilla(columnas, grid);
    m->filasFijas = kFilasFijas;
    // Rows 0 to 2 hold company, title and period, row 3 the column headings, and row 4 is a blank
    // first data row, which the run buttons select. ponCelda takes the column first and the row
    // second, whereas setSpan takes the row first.
    for (int r = 0; r < 5; ++r) m->agregaFila();
    m->ponCelda(0, 0, NombreEmpresa.toUpper());
    m->ponCelda(0, 1, titulo);
    for (int c = 0; c < encabezados.size(); ++c) m->ponCelda(c, 3, encabezados[c]);
    grid->setModel(m);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    for (int r = 0; r < 3; ++r) grid->setSpan(r, 0, 1, columnas - 1);
    for (int c = 0; c < anchos.size(); ++c) grid->setColumnWidth(c, anchos[c]);
    grid->setColumnHidden(columnas - 1, true);
    // Extra height lets the longer headings wrap onto a second line.
    grid->setRowHeight(3, 32);
}

// Fills the controls and grids with their starting values. The period runs from January to the
// current month: opened in May, it offers months 1 to 5 of this year.
void TfrmRepEdoCtaCtesDet::FormCreate() {
    const QDate hoy = Hoy();
    Ejercicio = hoy.year();
    ValorInicial = 1;
    ValorFinal = hoy.month();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtInicial->setText(QString::number(ValorInicial));
    ui->edtFinal->setText(QString::number(ValorFinal));
    // Documento() compares these texts literally. A renamed entry that is not renamed there too
    // would be treated as Facturas.
    ui->cbxTipoDocumento->addItems(
        {QStringLiteral("Facturas"), QStringLiteral("Recibos"), QStringLiteral("Remisiones")});
    // The position gives the report number, index plus 1, so "Pagadas en el periodo" at index 3 is
    // report 4. Inserting or reordering entries changes what NumReporte means.
    ui->cbxTipoReporte->addItems({QStringLiteral("Pendientes de Pago"), QStringLiteral("Saldadas"),
                                  QStringLiteral("Todas"), QStringLiteral("Pagadas en el periodo")});
    ui->cbxTipoDocumento->setCurrentIndex(0);
    IDClienteSel = 0;
    // Without func the company name stays empty, and so does title row 0 of the grids.
    NombreEmpresa = func ? func->QuitaSufijoSociedad(QString()) : QString();
    const QString fechaFac = QStringLiteral("FECHA FACTURA");
    // The column order set by these lists is also relied on by btnEnviarXLSClick, which names its
    // amount columns by index, and by FormShow, which sizes and hides columns of grdFacCte.
    PreparaGrid(
        ui->grdFacCte, 10, QStringLiteral("CLIENTES MONEDA NACIONAL"),
        {fechaFac, QStringLiteral("REFERENCIA"), QStringLiteral("IMPORTE A COBRAR"), QStringLiteral("FECHA COBRO"),
         QStringLiteral("REFERENCIA"), QStringLiteral("IMPORTE COBRADO"), QStringLiteral("SALDO POR COBRAR"),
         QStringLiteral("DIAS VENCIDOS"), QStringLiteral("VENDEDOR"), QStringLiteral("NOMCLIENTE")},
        {100, 75, 90, 80, 210, 85, 90, 65, 65});
    PreparaGrid(ui->grdFacCteDlls, 17, QStringLiteral("CLIENTES DÓLARES"),
                {fechaFac, QStringLiteral("FACTURA NO."), QStringLiteral("DLLS"), QStringLiteral("T.C."),
                 QStringLiteral("CARGO M.NAC."), QStringLiteral("FECHA COBRO"), QStringLiteral("REFERENCIA"),
                 QStringLiteral("DLLS"), QStringLiteral("T.C."), QStringLiteral("ABONO M.NAC."),
                 QStringLiteral("DIF. EN T.CAMBIO"), QStringLiteral("PERD./UT."),
                 QStringLiteral("SALDO POR COBRAR DLLS"), QStringLiteral("SALDO POR COBRAR M.NAC."),
                 QStringLiteral("DIAS VENCIDOS"), QStringLiteral("VENDEDOR"), QStringLiteral("NOMCLIENTE")},
                {75, 80, 80, 50, 80, 75, 90, 80, 50, 80, 70, 70, 80, 100, 70, 100});
    PreparaGrid(ui->grdFacCteDllsPorFac, 10, QStringLiteral("CLIENTES TOTALES"),
                {QStringLiteral("FECHA"), QStringLiteral("FACTURA NO."), QStringLiteral("DLLS"), QStringLiteral("T.C."),
                 QStringLiteral("CARGO M.NAC."), QStringLiteral("DLLS"), QStringLiteral("ABONO M.NAC."),
                 QStringLiteral("SALDO POR COBRAR DLLS"), QStringLiteral("SALDO POR COBRAR M.NAC."),
                 QStringLiteral("NOMCLIENTE")},
                {75, 80, 80, 50, 80, 80, 80, 80, 80});
    // Both grids by customer currency share one set of headings and widths, so a column moved here
    // moves in both.
    const QStringList clientes = {fechaFac,
                                  QStringLiteral("REFERENCIA"),
                                  QStringLiteral("MONEDA"),
                                  QStringLiteral("IMPORTE A COBRAR"),
                                  QStringLiteral("T.C."),
                                  QStringLiteral("IMPORTE A COBRAR M.N."),
                                  QStringLiteral("FECHA COBRO"),
                                  QStringLiteral("REFERENCIA"),
                                  QStringLiteral("IMPORTE COBRADO"),
                                  QStringLiteral("IMPORTE COBRADO M.N."),
                                  QStringLiteral("SALDO POR COBRAR"),
                                  QStringLiteral("SALDO POR COBRAR M.N."),
                                  QStringLiteral("DIAS POR VENCER"),
                                  QStringLiteral("VENDEDOR"),
                                  QStringLiteral("NOMCLIENTE")};
    const QList<int> anchosClientes = {75, 80, 50, 80, 50, 90, 75, 80, 80, 90, 80, 90, 70, 100};
    PreparaGrid(ui->grdClientesCtaMN, 15, QStringLiteral("CLIENTES MONEDA NACIONAL"), clientes, anchosClientes);
    PreparaGrid(ui->grdClientesCtaDlls, 15, QStringLiteral("CLIENTES DÓLARES"), clientes, anchosClientes);
}

void TfrmRepEdoCtaCtesDet::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Runs FormShow once, on the first showing made by the program. FormShow goes back to
    // "General" and drops the chosen customer, so repeating it when a hidden or minimized window
    // reappears would lose the selection.
    if (!event->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

// Applies the mode and the defaults. FechaCorte is set first because ArmaTituloPeriodo, further
// down, writes it into the title.
void TfrmRepEdoCtaCtesDet::FormShow() {
    FechaCorte = Hoy();
    ui->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    ui->cbxTipoDocumento->setCurrentIndex(0);
    cbxTipoDocumentoChange();
    // The mode given by the caller wins, then the stored report number, then 1.
    if (NumReporte <= 0) NumReporte = dbmAdministrativo->NumRepEdoCtaCtes;
    if (NumReporte <= 0) NumReporte = 1;
    // Report 3 selects index 2, "Todas". A number above 4 leaves the combo as it is, and
    // cbxTipoReporteChange then rewrites NumReporte from the combo, so the number ends up matching
    // an entry.
    if (NumReporte <= 4) ui->cbxTipoReporte->setCurrentIndex(NumReporte - 1);
    if (NumReporte == 4) ui->rbPorPeriodo->setChecked(true);
    cbxTipoReporteChange();
    // A period choice already made, such as the one forced by report 4, is kept; "a la fecha" is
    // only the fallback when no button is checked.
    if (!ui->rbALaFecha->isChecked() && !ui->rbPorPeriodo->isChecked() && !ui->rbPorNoDocumento->isChecked() &&
        !ui->rbPorConsecutivo->isChecked())
        ui->rbALaFecha->setChecked(true);
    rgpTipoPeriodoClick();
    ui->rbGeneral->setChecked(true);
    rgpTipoReporteClick();
    // These ids must be known before a run or a customer search, since both pass them on as the
    // currency.
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    // The key is compared trimmed and in upper case, so spaces and letter case do not matter. The
    // flag only travels to the filler through ParametrosEdoCta.
    EsEmpresaRezeve = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    ArmaTituloPeriodo();
    // These two grids show the period at once; the others receive theirs in Generar.
    for (QTableView *g : {ui->grdFacCte, ui->grdFacCteDlls}) Modelo(g)->ponCelda(0, 2, TituloPeriodo.toUpper());
    QTableView *g = ui->grdFacCte;
    // Report 3 hides DIAS VENCIDOS and VENDEDOR (columns 7 and 8) and gives the room to the
    // payment reference, 230 wide instead of 174.
    if (NumReporte == 3) {
        const QList<int> anchos = {80, 100, 90, 80, 230, 90, 90};
        for (int c = 0; c < anchos.size(); ++c) g->setColumnWidth(c, anchos[c]);
        g->setColumnHidden(7, true);
        g->setColumnHidden(8, true);
    } else {
        const QList<int> anchos = {80, 100, 90, 80, 174, 90, 90, 60, 65};
        for (int c = 0; c < anchos.size(); ++c) g->setColumnWidth(c, anchos[c]);
    }
    ui->PageControl->setCurrentWidget(ui->tbsFacCte);
    // The date panel is hidden when the period is chosen by months. isVisibleTo answers for the
    // field within this window, whatever the state of the window itself.
    if (ui->edtFecha->isVisibleTo(this)) ui->edtFecha->setFocus();
}

// The cast is unchecked and holds because PreparaGrid gives each statement grid a ModeloRejilla.
// Another kind of model, or none, would break the callers.
ModeloRejilla *TfrmRepEdoCtaCtesDet::Modelo(QTableView *grid) const {
    return static_cast<ModeloRejilla *>(grid->model());
}

// Maps the current tab to the grid that preview, print and export work on. The first tab has no
// test of its own: it is the final return, so a new tab without a line here would print grdFacCte.
QTableView *TfrmRepEdoCtaCtesDet::GridActivo() const {
    QWidget *t = ui->PageControl->currentWidget();
    if (t == ui->tbsFacCteDlls) return ui->grdFacCteDlls;
    if (t == ui->tbsFacDllsPorFac) return ui->grdFacCteDllsPorFac;
    if (t == ui->tbsClientesMN) return ui->grdClientesCtaMN;
    if (t == ui->tbsClientesCtaDlls) return ui->grdClientesCtaDlls;
    return ui->grdFacCte;
}

Doc TfrmRepEdoCtaCtesDet::Documento() const {
    const QString t = ui->cbxTipoDocumento->currentText();
    if (t == QStringLiteral("Recibos")) return Doc::Recibos;
    if (t == QStringLiteral("Remisiones")) return Doc::Remisiones;
    return Doc::Facturas;
}

// Also answers ALaFecha when no button is checked; rgpTipoPeriodoClick therefore tests the buttons
// itself to tell the two apart.
Per TfrmRepEdoCtaCtesDet::Periodo() const {
    if (ui->rbPorPeriodo->isChecked()) return Per::PorPeriodo;
    if (ui->rbPorNoDocumento->isChecked()) return Per::PorNoDocumento;
    if (ui->rbPorConsecutivo->isChecked()) return Per::PorConsecutivo;
    return Per::ALaFecha;
}

// Keeps the date heading and the document prefix in step with the chosen type. The prefix is
// handed to the filler at the next run, while the heading changes at once on rows already shown.
void TfrmRepEdoCtaCtesDet::cbxTipoDocumentoChange() {
    PrefijoDocumento.clear();
    QString encabezado = QStringLiteral("FECHA");
    switch (Documento()) {
        case Doc::Facturas:
            encabezado = QStringLiteral("FECHA FACTURA"), PrefijoDocumento = QStringLiteral("F-");
            break;
        case Doc::Recibos:
            encabezado = QStringLiteral("FECHA RECIBO"), PrefijoDocumento = QStringLiteral("REC");
            break;
        case Doc::Remisiones:
            encabezado = QStringLiteral("FECHA REMISION"), PrefijoDocumento = QStringLiteral("REM");
            break;
    }
    for (QTableView *g : {ui->grdFacCte, ui->grdFacCteDlls}) {
        Modelo(g)->ponCelda(0, 3, encabezado);
        g->viewport()->update();
    }
    ui->rbALaFecha->setFocus();
}

void TfrmRepEdoCtaCtesDet::cbxTipoReporteChange() {
    NumReporte = ui->cbxTipoReporte->currentIndex() + 1;
    // With nothing selected the index is -1, which would give report 0; it is raised to 1.
    if (NumReporte < 1) NumReporte = 1;
    // Report 4 lists what was paid within a period, so it switches to the month range. setChecked
    // does not emit clicked, hence the direct call that swaps the panels.
    if (NumReporte == 4) {
        ui->rbPorPeriodo->setChecked(true);
        rgpTipoPeriodoClick();
    }
}

// Shows the panel that belongs to the chosen period and moves the focus to its first field.
// PorConsecutivo has no fields, so all three panels are hidden and the focus stays where it is.
void TfrmRepEdoCtaCtesDet::rgpTipoPeriodoClick() {
    const Per p = Periodo();
    const bool alguno = ui->rbALaFecha->isChecked() || ui->rbPorPeriodo->isChecked() ||
                        ui->rbPorNoDocumento->isChecked() || ui->rbPorConsecutivo->isChecked();
    ui->pnlFecha->setVisible(alguno && p == Per::ALaFecha);
    ui->pnlPeriodo->setVisible(p == Per::PorPeriodo);
    ui->pnlNoDocumento->setVisible(p == Per::PorNoDocumento);
    if (!alguno) return;
    if (p == Per::ALaFecha)
        ui->edtFecha->setFocus();
    else if (p == Per::PorPeriodo)
        ui->edtInicial->setFocus();
    else if (p == Per::PorNoDocumento)
        ui->edtDocIni->setFocus();
}

// "General" forgets the chosen customer. "Individual" opens the search and returns at once, so
// IDClienteSel keeps its value until RecibeCliente is called; ValidaEjecucion stops a run started
// before a customer is known.
void TfrmRepEdoCtaCtesDet::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        ui->lblCliente->clear();
        IDClienteSel = 0;
        return;
    }
    // The customer search hands the chosen customer back through
    // RecibeCliente when it closes.
    auto *b = new TfrmBusquedaClientes(this);
    // RecibeCliente reads the currency back through this global, so it must point to the window
    // just created.
    frmBusquedaClientes = b;
    b->Origen = QStringLiteral("EdoCtaCtesDet");
    // The first tab searches among peso customers, any other tab among dollar customers.
    IDMonedaSel = ui->PageControl->currentWidget() == ui->tbsFacCte ? IDMonedaPesos : IDMonedaDolares;
    b->IDMoneda = IDMonedaSel;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                      func->SimboloMoneda(func->TipoMonedaPorID(IDMonedaSel)));
    b->show();
}

void TfrmRepEdoCtaCtesDet::RecibeCliente(const ClienteDevuelto &c) {
    // Results meant for another window's search are ignored. The text must match the Origen set in
    // rgpTipoReporteClick.
    if (c.origen != QStringLiteral("EdoCtaCtesDet")) return;
    IDClienteSel = c.idCliente;
    // The currency is read back from the search window while its global pointer is set. Runs do
    // not use IDMonedaSel: their buttons pass IDMonedaPesos or IDMonedaDolares.
    if (frmBusquedaClientes) IDMonedaSel = frmBusquedaClientes->IDMoneda;
    // An id of 0 means that nobody was chosen: the label is emptied, and an individual run is then
    // refused.
    ui->lblCliente->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                            : QString());
    show();
}

void TfrmRepEdoCtaCtesDet::edtFechaExit() {
    // Gives no message, so leaving the field is never blocked. 31/02/2024, for instance, is no
    // real day and becomes the 1900 marker, which ValidaEjecucion reports when a run is asked for.
    const QString t = ui->edtFecha->text();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    FechaCorte = d.isValid() ? d : kSinFechaRepEdoCtaCtesDet;
}

// Builds the title from the controls as they stand, not from the values of the last run. Ranges of
// document numbers and PorConsecutivo add nothing to it.
void TfrmRepEdoCtaCtesDet::ArmaTituloPeriodo() {
    TituloPeriodo = QStringLiteral("Cuentas por cobrar");
    if (Documento() == Doc::Remisiones) TituloPeriodo += QStringLiteral(" Remisiones");
    if (Documento() == Doc::Recibos) TituloPeriodo += QStringLiteral(" Recibos");
    switch (Periodo()) {
        case Per::ALaFecha:
            // Dashes, not slashes, separate the date because btnEnviarXLSClick proposes this title
            // as a file name.
            TituloPeriodo += QStringLiteral(" al ") + FechaCorte.toString(QStringLiteral("dd-MM-yyyy"));
            break;
        case Per::PorPeriodo: {
            // A month or year that is not a whole number is named, and the
            // title then goes without the period.
            int ini = 0, fin = 0, ej = 0;
            if (!qv::ui::enteroDe(ui->edtInicial, ini) || !qv::ui::enteroDe(ui->edtFinal, fin) ||
                !qv::ui::enteroDe(ui->edtEjercicio, ej))
                break;
            // A final month of 0 reads as a single month: 3 and 0 give the title of month 3 alone.
            // ValidaEjecucion refuses that pair for a run, so this serves titles made outside one.
            if (fin == 0) fin = ini;
            if (ini > 0 && fin <= 12 && ej > 1900) {
                TituloPeriodo += QStringLiteral(" de ") + func->NombreMes(ini);
                if (ini != fin) TituloPeriodo += u'-' + func->NombreMes(fin);
                TituloPeriodo += QStringLiteral(" del ") + QString::number(ej);
            }
            break;
        }
        default:
            break;
    }
}

// Checks the controls and, in passing, stores what the run needs: FechaCorte, ValorInicial,
// ValorFinal, Ejercicio and EstadoPago. ValorInicial and ValorFinal hold months or document
// numbers depending on the period, so they mean nothing without Periodo(). The first failure stops
// the checks.
bool TfrmRepEdoCtaCtesDet::ValidaEjecucion() {
    // Returns false so that a failed check can show its message, move the focus and leave the
    // method in one return statement.
    auto alto = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        if (foco) foco->setFocus();
        return false;
    };
    if (!ui->rbGeneral->isChecked() && !ui->rbIndividual->isChecked())
        return alto(QStringLiteral("Debe seleccionar un tipo de reporte"), ui->rbGeneral);
    if (ui->cbxTipoDocumento->currentIndex() < 0)
        return alto(QStringLiteral("Debe seleccionar un tipo de documento"), ui->cbxTipoDocumento);
    // A whole number, or the strict reader's message with the focus on the field.
    auto entero = [](QLineEdit *e, int &valor) {
        if (qv::ui::enteroDe(e, valor)) return true;
        e->setFocus();
        return false;
    };
    switch (Periodo()) {
        case Per::ALaFecha:
            // Reads the text again, so that the run uses the date now in the field even if leaving
            // it has not been handled yet.
            edtFechaExit();
            if (FechaCorte <= kSinFechaRepEdoCtaCtesDet)
                return alto(QStringLiteral("Capture una fecha válida"), ui->edtFecha);
            break;
        case Per::PorPeriodo:
            if (ui->edtInicial->text().trimmed().isEmpty()) {
                ValorInicial = 0;
                return alto(QStringLiteral("Capture el mes inicial"), ui->edtInicial);
            }
            if (ui->edtFinal->text().trimmed().isEmpty()) {
                ValorFinal = 0;
                return alto(QStringLiteral("Capture el mes final"), ui->edtFinal);
            }
            if (ui->edtEjercicio->text().trimmed().isEmpty()) {
                Ejercicio = 0;
                return alto(QStringLiteral("Capture el ejercicio"), ui->edtEjercicio);
            }
            // Evaluation stops at the first field that is not a whole number, so only one message
            // appears and the fields after it are not read.
            if (!entero(ui->edtInicial, ValorInicial) || !entero(ui->edtFinal, ValorFinal) ||
                !entero(ui->edtEjercicio, Ejercicio))
                return false;
            if (ValorFinal < ValorInicial)
                return alto(QStringLiteral("El mes final debe ser mayor o igual al mes inicial"), ui->edtFinal);
            // The order is already known to be right, so testing the lower end of the first month
            // and the upper end of the last bounds both: 13 to 14 passes the check above and stops
            // here. QDate also turns down year 0.
            if (ValorInicial < 1 || ValorFinal > 12 || !QDate(Ejercicio, ValorInicial, 1).isValid()) {
                qv::ui::message(QStringLiteral("Fecha no válida"), qv::ui::Icon::Error);
                return false;
            }
            break;
        case Per::PorNoDocumento:
            if (ui->edtDocIni->text().trimmed().isEmpty()) {
                ValorInicial = 0;
                return alto(QStringLiteral("Capture un No. de Doc. inicial"), ui->edtDocIni);
            }
            if (ui->edtDocFin->text().trimmed().isEmpty()) {
                ValorFinal = 0;
                return alto(QStringLiteral("Capture un No. de Doc. final"), ui->edtDocFin);
            }
            if (!entero(ui->edtDocIni, ValorInicial) || !entero(ui->edtDocFin, ValorFinal)) return false;
            if (ValorFinal < ValorInicial)
                return alto(QStringLiteral("El No. de Doc. final debe ser mayor o igual al inicial"), ui->edtDocFin);
            break;
        case Per::PorConsecutivo:
            break;
    }
    // Reports 1 and 2 ask for one payment state; 3 and 4 leave the text empty.
    EstadoPago = NumReporte == 1   ? QStringLiteral("Pendiente de pago")
                 : NumReporte == 2 ? QStringLiteral("Pagado")
                                   : QString();
    if (ui->rbIndividual->isChecked() && IDClienteSel <= 0)
        return alto(QStringLiteral("No ha seleccionado al Cliente"), ui->rbIndividual);
    return true;
}

// Fills the peso and the dollar grid in one go, whichever tab is open, so changing tabs afterwards
// needs no second run.
void TfrmRepEdoCtaCtesDet::btnEjecutarClick() {
    if (!ValidaEjecucion()) return;
    GenerarEdoCtaPesos(ui->grdFacCte, IDMonedaPesos);
    GenerarEdoCtaDolares(ui->grdFacCteDlls, IDMonedaDolares);
    QTableView *g = ui->PageControl->currentWidget() == ui->tbsFacCte ? ui->grdFacCte : ui->grdFacCteDlls;
    // Row 4 is the first one below the titles and headings, so the view returns to the top of the
    // new data.
    g->setCurrentIndex(g->model()->index(4, 1));
}

void TfrmRepEdoCtaCtesDet::btnEjecutarNuevoClick() {
    if (!ValidaEjecucion()) return;
    GenerarEdoCtaClientesMN(ui->grdClientesCtaMN, IDMonedaPesos);
    GenerarEdoCtaClientesDlls(ui->grdClientesCtaDlls, IDMonedaDolares);
    QTableView *g = ui->PageControl->currentWidget() == ui->tbsFacCte ? ui->grdClientesCtaMN : ui->grdClientesCtaDlls;
    g->setCurrentIndex(g->model()->index(4, 1));
}

void TfrmRepEdoCtaCtesDet::btnEjecutarPorFacturaClick() {
    if (!ValidaEjecucion()) return;
    // This layout exists only in dollars, so a single grid is filled.
    GenerarEdoCtaDolaresPorFactura(ui->grdFacCteDllsPorFac, IDMonedaDolares);
    QTableView *g = ui->PageControl->currentWidget() == ui->tbsFacCte ? ui->grdFacCte : ui->grdFacCteDlls;
    g->setCurrentIndex(g->model()->index(4, 1));
}

// This method and the four after it differ only in the Miembro they hand to Generar, which selects
// the layout. Grid and currency come from the caller and must suit that layout.
void TfrmRepEdoCtaCtesDet::GenerarEdoCtaPesos(QTableView *g, int m) {
    Generar(Mie::Pesos, g, m);
}
void TfrmRepEdoCtaCtesDet::GenerarEdoCtaDolares(QTableView *g, int m) {
    Generar(Mie::Dolares, g, m);
}
void TfrmRepEdoCtaCtesDet::GenerarEdoCtaClientesMN(QTableView *g, int m) {
    Generar(Mie::ClientesMN, g, m);
}
void TfrmRepEdoCtaCtesDet::GenerarEdoCtaClientesDlls(QTableView *g, int m) {
    Generar(Mie::ClientesDlls, g, m);
}
void TfrmRepEdoCtaCtesDet::GenerarEdoCtaDolaresPorFactura(QTableView *g, int m) {
    Generar(Mie::PorFactura, g, m);
}

// The common path of the five layouts: title, parameters, filling, then merged cells. It relies on
// the values that ValidaEjecucion stored just before.
void TfrmRepEdoCtaCtesDet::Generar(Mie miembro, QTableView *grid, int idMoneda) {
    ArmaTituloPeriodo();
    ModeloRejilla *m = Modelo(grid);
    m->ponCelda(0, 2, TituloPeriodo.toUpper());
    // Repeated from ValidaEjecucion because the GenerarEdoCta methods are public and can be called
    // without it.
    if (ui->rbIndividual->isChecked() && IDClienteSel <= 0) {
        qv::ui::message(QStringLiteral("No ha seleccionado al Cliente"));
        ui->rbIndividual->setFocus();
        return;
    }
    ParametrosEdoCta p;
    p.documento = Documento();
    p.periodo = Periodo();
    p.miembro = miembro;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.idMoneda = idMoneda;
    p.fechaCorte = FechaCorte;
    p.valorInicial = ValorInicial;
    p.valorFinal = ValorFinal;
    p.ejercicio = Ejercicio;
    p.numReporte = NumReporte;
    p.estadoPago = EstadoPago;
    // 0 stands for all customers, so a customer left over from an earlier choice does not narrow a
    // general run.
    p.idCliente = ui->rbIndividual->isChecked() ? IDClienteSel : 0;
    p.esEmpresaRezeve = EsEmpresaRezeve;
    EstadoCuentaClientes::Opciones o;
    o.prefijoDocumento = PrefijoDocumento;
    const EstadoCuentaClientes::Resultado r = EstadoCuentaClientes::llena(m, p, FechaCorteSaldo, o);
    // When the filler reports no result, the recorded totals and merged cells stay as they were.
    if (!r.hecho) return;
    FilasTotales.insert(grid, r.totales);
    // Merged cells: the title rows, each customer's header, the labels.
    grid->clearSpans();
    // Customer and total rows fall in other places on each run, so the old spans are dropped first
    // and all of them, titles included, are set again.
    const int columnas = m->columnCount();
    for (int f = 0; f < 3; ++f) grid->setSpan(f, 0, 1, columnas - 1);
    for (int f : r.filasCliente) grid->setSpan(f, 0, 1, 3);
    for (int f : r.filasTotales) grid->setSpan(f, 0, 1, 2);
}
// Builds the report for the grid on the current tab. It works on the grid itself, not on a copy,
// so it prints the rows now in the model under a title rebuilt from the controls.
std::unique_ptr<ReporteRejilla> TfrmRepEdoCtaCtesDet::Reporte() {
    ArmaTituloPeriodo();
    QTableView *g = GridActivo();
    auto r =
        std::make_unique<ReporteRejilla>(*g, kFilasFijas,
                                         QStringList{ReporteRejilla::lineaFechaImpresion(Hoy()), TituloPeriodo,
                                                     dbmAdministrativo->RazonSocial.toUpper(), Modelo(g)->celda(0, 1)},
                                         true);
    r->margenIzquierdo = 8;
    ModeloRejilla *m = Modelo(g);
    // Bold goes to underlined rows and to those whose first cell starts with two spaces. The
    // captured model belongs to the grid, which outlives the report since the print handlers drop
    // it when they return.
    r->negrita = [m](int fila) { return m->esSubrayada(fila) || m->celda(0, fila).startsWith(QStringLiteral("  ")); };
    return r;
}

void TfrmRepEdoCtaCtesDet::btnVistaPreviaClick() {
    // The report is created inside the lambda, so that building it and showing it both run under
    // conAviso; the temporary lives until vistaPrevia returns.
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepEdoCtaCtesDet::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmRepEdoCtaCtesDet::btnEnviarXLSClick() {
    ArmaTituloPeriodo();
    const QString archivo =
        ReporteRejilla::archivoParaGuardar(this, TituloPeriodo + QStringLiteral(".xlsx"),
                                           QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    // @choice A cancelled save dialog writes nothing and says nothing.
    if (archivo.isEmpty()) return;
    QTableView *g = GridActivo();
    // Columns exported as amounts, by index in the lists of FormCreate. In grdFacCte, 2, 5 and 6
    // are the amount due, the amount collected and the balance. Exchange rates and day counts are
    // left out. Moving a column there means changing its number here.
    QSet<int> importes;
    if (g == ui->grdFacCte)
        importes = {2, 5, 6};
    else if (g == ui->grdFacCteDlls)
        importes = {2, 4, 7, 9, 12, 13};
    else if (g == ui->grdFacCteDllsPorFac)
        importes = {2, 4, 5, 6, 7, 8};
    else
        importes = {3, 5, 8, 9, 10, 11};
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*g, archivo, importes); });
}

// Empties the two main grids but keeps their titles and headings. The filters and the chosen
// customer stay, so the same run can be repeated.
void TfrmRepEdoCtaCtesDet::btnCancelarClick() {
    for (QTableView *g : {ui->grdFacCte, ui->grdFacCteDlls}) {
        ModeloRejilla *m = Modelo(g);
        m->inicia();
        m->recorta(kFilasFijas);
        // Puts back one blank row under the headings, the same state PreparaGrid leaves.
        m->agregaFila();
        m->termina();
        g->clearSpans();
        for (int r = 0; r < 3; ++r) g->setSpan(r, 0, 1, m->columnCount() - 1);
        // The recorded row numbers point at rows that are gone.
        FilasTotales.remove(g);
    }
    if (ui->edtFecha->isVisible()) ui->edtFecha->setFocus();
}

void TfrmRepEdoCtaCtesDet::btnSalirClick() {
    close();
}
