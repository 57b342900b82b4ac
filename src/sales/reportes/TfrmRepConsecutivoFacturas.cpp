/*
 * Lists a company branch's customer invoices, receipts or remissions, by months of one fiscal year
 * or by a range of document numbers. The radio buttons choose document, period and customer;
 * btnEjecutarClick checks the entries, stores the range and calls the Generar method that fits,
 * which queries the database and fills a grid with rows and totals. Invoices go to a peso and a
 * dollar grid, both through LlenarFacturas. Preview, printing and the workbook read the grid of
 * the current tab together with the range fields, so a run has to come first.
 */
#include "sales/reportes/TfrmRepConsecutivoFacturas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecutivoFacturas.h"

#include <QSet>
#include <QShowEvent>

using namespace qv::documents;

TfrmRepConsecutivoFacturas *frmRepConsecutivoFacturas = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecutivoFacturas, frmRepConsecutivoFacturas, QV_MODO(TipoProducto))

namespace {
// Columns OcultaVacias may hide in the invoice grids. The numbers follow the heading order in
// PreparaGridFacturas and the setCell calls in LlenarFacturas, so a column inserted there moves
// all three.
constexpr int kColIEPS = 5, kColRetIVA = 8, kColRetISR = 9, kColImpLocal = 10;
const QColor kAmarillo(Qt::yellow);
const QColor kCielo(0xA6, 0xCA, 0xF0);

// A blank box reads as 0, which the month checks then refuse because it is below 1.
int enteroRepConsecutivoFacturas(QLineEdit *e) {
    return e->text().trimmed().isEmpty() ? 0 : qv::ui::enteroDe(e);
}
}  // namespace

// The radio buttons are wired by clicked and the combo by activated, which Qt emits for the user's
// actions but not for setChecked or setCurrentIndex. Code that changes a choice itself therefore
// has to call the handler as well, as FormShow and btnCancelarClick do.
TfrmRepConsecutivoFacturas::TfrmRepConsecutivoFacturas(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepConsecutivoFacturas>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    for (QRadioButton *r : {u->rbFacturas, u->rbRemisiones, u->rbRecibos})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoDocumentoClick(); });
    for (QRadioButton *r : {u->rbPorMes, u->rbPorNoFac})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(u->cbxTipoProducto, &QComboBox::activated, this, [this] { cbxTipoProductoChange(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepConsecutivoFacturas::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepConsecutivoFacturas::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepConsecutivoFacturas::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepConsecutivoFacturas::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepConsecutivoFacturas::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepConsecutivoFacturas::btnSalirClick);
    // Enter moves on only with a number above 0; otherwise the focus stays in the box. The range
    // itself is checked later, in btnEjecutarClick.
    qv::ui::onEnter(u->edtInicial, [this] {
        ValorInicial = enteroRepConsecutivoFacturas(ui->edtInicial);
        if (ValorInicial > 0) ui->edtFinal->setFocus();
    });
    qv::ui::onEnter(u->edtFinal, [this] {
        ValorFinal = enteroRepConsecutivoFacturas(ui->edtFinal);
        if (ValorFinal <= 0) return;
        // The year box is hidden in a number listing, so Enter then goes straight to the run
        // button.
        if (ui->edtEjercicio->isVisible())
            ui->edtEjercicio->setFocus();
        else
            ui->btnEjecutar->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [this] { btnEjecutarClick(); });
    qv::ui::enterClicks(u->btnEjecutar);
    FormCreate();
}

// Closing deletes the window, so the global pointer must not outlive it. The comparison keeps the
// pointer when it already refers to another instance.
TfrmRepConsecutivoFacturas::~TfrmRepConsecutivoFacturas() {
    if (frmRepConsecutivoFacturas == this) frmRepConsecutivoFacturas = nullptr;
}

// Lays out an invoice grid: row 0 holds the company, row 1 the title, row 2 the headings, and row
// 3 starts the data. setCell takes the column first, whereas setSpan takes the row first. Columns
// 0 to 12 are the same in both grids; LlenarFacturas writes to them by number.
void TfrmRepConsecutivoFacturas::PreparaGridFacturas(qv::ui::Grid *g, bool dolares) {
    const bool pre = dbmAdministrativo->TienePrefacturas;
    QStringList enc = {QStringLiteral("Fecha"),    QStringLiteral("Factura No."), QStringLiteral("Nombre del Cliente"),
                       QStringLiteral("GRAVADO"),  QStringLiteral("EXENTO"),      QStringLiteral("IEPS"),
                       QStringLiteral("SUBTOTAL"), QStringLiteral("IVA"),         QStringLiteral("RET. IVA"),
                       QStringLiteral("RET. ISR"), QStringLiteral("IMP. LOCAL"),  QStringLiteral("TOTAL"),
                       QStringLiteral("METODO PAGO")};
    QList<int> anchos = dolares ? QList<int>{65, 55, 105, 74, 60, 50, 74, 65, 50, 50, 50, 74, 65}
                                : QList<int>{62, 53, 80, 65, 55, 45, 65, 60, 50, 50, 50, 65, 65};
    // Headings and widths grow together so both lists keep the same length. The dollar pair must
    // be added before the purchase order pair: it then sits at columns 13 and 14, and the purchase
    // order pair is always the last two columns.
    if (dolares) enc << QStringLiteral("T.C.") << QStringLiteral("TOTAL M.N."), anchos << 40 << 74;
    if (pre) enc << QStringLiteral("ORDEN COMPRA") << QStringLiteral("REFERENCIA"), anchos << 70 << 70;
    g->clearCells();
    g->setColCount(int(enc.size()));
    g->setRowCount(4);
    g->setCell(0, 0, NombreEmpresa.toUpper());
    g->setCell(0, 1, QStringLiteral("CONSECUTIVO DE FACTURAS ") +
                         func->SimboloMoneda(dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos")));
    g->setRow(2, enc);
    g->setFixedRows(3);
    g->setSpan(0, 0, 1, g->colCount());
    g->setSpan(1, 0, 1, g->colCount());
    for (int c = 0; c < anchos.size(); ++c) g->setColWidth(c, anchos[c]);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Starts with the current month as both ends of the range and the current year, then lays out the
// four grids. The constructor calls it after setupUi, since it works on the controls.
void TfrmRepConsecutivoFacturas::FormCreate() {
    const QDate hoy = Hoy();
    ValorInicial = ValorFinal = hoy.month();
    Ejercicio = hoy.year();
    ui->edtInicial->setText(QString::number(ValorInicial));
    ui->edtFinal->setText(QString::number(ValorFinal));
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->stxCliente->clear();
    // Has to be set before PreparaGridFacturas runs, which writes it into row 0 of both invoice
    // grids.
    NombreEmpresa = func ? func->QuitaSufijoSociedad(QString()) : QString();
    PreparaGridFacturas(ui->grdFacturas, false);
    PreparaGridFacturas(ui->grdFacDlls, true);
    ui->grdRecibos->setColCount(4);
    ui->grdRecibos->setRowCount(4);
    ui->grdRecibos->setRow(0, {QStringLiteral("Fecha"), QStringLiteral("Recibo No."), QStringLiteral("Nombre del Cliente"),
                               QStringLiteral("Total Recibo")});
    ui->grdRecibos->setFixedRows(1);
    for (int c = 0; c < 4; ++c) ui->grdRecibos->setColWidth(c, QList<int>{100, 100, 350, 99}[c]);
    ui->grdRemisiones->setColCount(6);
    ui->grdRemisiones->setRowCount(2);
    ui->grdRemisiones->setRow(0, {QStringLiteral("Fecha"), QStringLiteral("Remisión No."),
                                  QStringLiteral("Nombre del Cliente"), QStringLiteral("Subtotal"),
                                  QStringLiteral("I.V.A."), QStringLiteral("Total")});
    ui->grdRemisiones->setFixedRows(1);
    for (int c = 0; c < 6; ++c) ui->grdRemisiones->setColWidth(c, QList<int>{80, 90, 254, 100, 100, 102}[c]);
    for (qv::ui::Grid *g : {ui->grdRecibos, ui->grdRemisiones}) g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // These texts are more than labels: the chosen one becomes TipoProducto and is bound to
    // clasificacionfac in the invoice query. \"Todas\" means no filter and must stay first,
    // because FormCreate and FormShow select index 0 for it.
    ui->cbxTipoProducto->addItems({QStringLiteral("Todas"), QStringLiteral("Servicios"), QStringLiteral("Bienes")});
    ui->cbxTipoProducto->setCurrentIndex(0);
}

// Runs FormShow once, on the first show made by the program. Spontaneous events come from the
// window system, for example on restoring a minimised window, and mostrado_ stops later calls to
// show(), such as the one in RecibeCliente, from resetting the user's choices.
void TfrmRepConsecutivoFacturas::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

// Puts each group of options in its starting state and calls its handler, since setChecked does
// not emit clicked. The handlers move the focus themselves, so the final setFocus has to come
// last.
void TfrmRepConsecutivoFacturas::FormShow() {
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    ui->rbFacturas->setChecked(true);
    rgpTipoDocumentoClick();
    const QString tp = TipoProducto.trimmed();
    // A TipoProducto set before the window is shown picks the matching entry: \"Bienes\" gives
    // index 2 and a blank gives 0. A text not in the list gives -1, so the combo stays on
    // \"Todas\", and the handler called next writes that back into TipoProducto.
    const int i = tp.isEmpty() ? 0 : ui->cbxTipoProducto->findText(tp);
    if (i >= 0) ui->cbxTipoProducto->setCurrentIndex(i);
    cbxTipoProductoChange();
    ui->rbPorMes->setChecked(true);
    rgpTipoPeriodoClick();
    ui->rbGeneral->setChecked(true);
    rgpTipoReporteClick();
    ui->rbPorMes->setFocus();
}

// Stores the document type that btnEjecutarClick branches on and Reporte prints, and leaves
// visible only the tabs that belong to it. It does not run a query.
void TfrmRepConsecutivoFacturas::rgpTipoDocumentoClick() {
    auto *tabs = ui->PageControl;
    auto visible = [tabs](QWidget *t, bool v) { tabs->setTabVisible(tabs->indexOf(t), v); };
    if (ui->rbRecibos->isChecked()) {
        TipoDocumento = QStringLiteral("Recibos");
        visible(ui->tbsFac, false), visible(ui->tbsFacDlls, false), visible(ui->tbsRecibos, true);
        visible(ui->tbsRemisiones, false);
        tabs->setCurrentWidget(ui->tbsRecibos);
    } else if (ui->rbRemisiones->isChecked()) {
        TipoDocumento = QStringLiteral("Remisiones");
        visible(ui->tbsFac, false), visible(ui->tbsFacDlls, false), visible(ui->tbsRecibos, false);
        visible(ui->tbsRemisiones, true);
        tabs->setCurrentWidget(ui->tbsRemisiones);
    } else {
        TipoDocumento = QStringLiteral("Facturas");
        // Both invoice tabs appear at first; GenerarFacturas later hides the dollar one if its
        // query finds no invoices.
        visible(ui->tbsFac, true), visible(ui->tbsFacDlls, true), visible(ui->tbsRecibos, false);
        visible(ui->tbsRemisiones, false);
        tabs->setCurrentWidget(ui->tbsFac);
    }
    ui->rbPorMes->setFocus();
}

void TfrmRepConsecutivoFacturas::cbxTipoProductoChange() { TipoProducto = ui->cbxTipoProducto->currentText(); }

// Months is the fallback: anything but a checked number button counts as a month listing. The
// button is read at each call, and the queries, titles and file names all depend on it.
bool TfrmRepConsecutivoFacturas::PorMes() const { return !ui->rbPorNoFac->isChecked(); }

// The same two boxes hold months or document numbers, so only their labels change. Hiding the year
// box also changes where Enter leads from the final box.
void TfrmRepConsecutivoFacturas::rgpTipoPeriodoClick() {
    const bool mes = PorMes();
    ui->lblInicial->setText(mes ? QStringLiteral("Mes Ini.") : QStringLiteral("No. Ini."));
    ui->lblFinal->setText(mes ? QStringLiteral("Mes Fin.") : QStringLiteral("No. Fin."));
    ui->edtEjercicio->setVisible(mes);
    ui->lblEjercicio->setVisible(mes);
    ui->edtInicial->setFocus();
}

// General drops the chosen customer. Individual opens the customer search without waiting for it:
// show() returns at once, and the choice arrives later through RecibeCliente.
void TfrmRepConsecutivoFacturas::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        ui->stxCliente->clear();
        ui->stxCliente->setFrameShape(QFrame::NoFrame);
        IDClienteSel = 0;
        return;
    }
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    // RecibeCliente accepts a customer only with this exact text as its origin, so the two
    // literals must change together.
    b->Origen = QStringLiteral("Consecutivo Facturas");
    IDMonedaSel = ui->PageControl->currentWidget() == ui->tbsFac ? IDMonedaPesos : IDMonedaDolares;
    b->IDMoneda = IDMonedaSel;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                      func->SimboloMoneda(func->TipoMonedaPorID(IDMonedaSel)));
    b->show();
}

// Takes the customer picked in the search window. An id of 0 or less empties the label and removes
// its frame, and btnEjecutarClick then refuses an individual listing until a customer is chosen.
void TfrmRepConsecutivoFacturas::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != QStringLiteral("Consecutivo Facturas")) return;
    IDClienteSel = c.idCliente;
    // The search window may hold another currency by now, so its value is taken back. The listings
    // do not filter by IDMonedaSel; LlenarFacturas gets its currency as an argument.
    if (frmBusquedaClientes) IDMonedaSel = frmBusquedaClientes->IDMoneda;
    ui->stxCliente->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                            : QString());
    ui->stxCliente->setFrameShape(c.idCliente > 0 ? QFrame::Box : QFrame::NoFrame);
    show();
}

// Reads the boxes again, since the user may have typed without pressing Enter, and returns at the
// first failed check. The grids are untouched until every check has passed.
void TfrmRepConsecutivoFacturas::btnEjecutarClick() {
    ValorInicial = enteroRepConsecutivoFacturas(ui->edtInicial);
    ValorFinal = enteroRepConsecutivoFacturas(ui->edtFinal);
    Ejercicio = enteroRepConsecutivoFacturas(ui->edtEjercicio);
    if (PorMes()) {
        if (ValorInicial < 1 || ValorInicial > 12) {
            qv::ui::message(QStringLiteral("Capture un número de mes inicial válido"));
            return;
        }
        if (ValorFinal < 1 || ValorFinal > 12) {
            qv::ui::message(QStringLiteral("Capture un número de mes final válido"));
            return;
        }
        // The year is checked before the dates are built from it. Number listings skip this, as
        // their year box is hidden and not used.
        if (!func->ValidaEjercicio(Ejercicio)) {
            qv::ui::message(func->MensajeError);
            ui->edtEjercicio->setFocus();
            return;
        }
        if (ValorFinal < ValorInicial) {
            qv::ui::message(QStringLiteral("El mes final debe ser mayor o igual al mes inicial"));
            return;
        }
        FechaInicial = QDate(Ejercicio, ValorInicial, 1);
        // The last day comes from stepping to the next month and back one day, which handles month
        // lengths and December. Months 1 to 2 of 2024 give 2024-01-01 to 2024-02-29, since
        // 2024-03-01 less one day is the 29th.
        FechaFinal = QDate(Ejercicio, ValorFinal, 1).addMonths(1).addDays(-1);
    } else if (ValorFinal < ValorInicial) {
        // Equal numbers pass this check and list a single folio.
        qv::ui::message(QStringLiteral("Seleccione correctamente el rango de números"));
        ui->edtFinal->setFocus();
        return;
    }
    // The option can be checked with no customer behind it, for instance when the search window
    // was closed without a choice. Without this check the query would filter on customer 0.
    if (ui->rbIndividual->isChecked() && IDClienteSel <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionado el cliente, vuelva a seleccionarlo"));
        ui->rbIndividual->setFocus();
        return;
    }
    if (TipoDocumento == QStringLiteral("Recibos")) GenerarRecibos();
    else if (TipoDocumento == QStringLiteral("Remisiones")) GenerarRemisiones();
    else GenerarFacturas();
}

// Fills one invoice grid with the invoices of one currency, adds the totals row and writes the
// title. It leaves two results behind for GenerarFacturas and OcultaVacias: HayFilas, which each
// call overwrites, and the column totals under index 0 for pesos or 1 for dollars.
void TfrmRepConsecutivoFacturas::LlenarFacturas(qv::ui::Grid *g, const QString &moneda) {
    const bool dolares = g == ui->grdFacDlls;
    const bool pre = dbmAdministrativo->TienePrefacturas;
    // Cuts off the rows and totals of the last run but keeps the three heading rows.
    g->setRowCount(3);
    using qv::Currency;
    Currency gravado, exento, subtotal, ieps, iva, retiva, retisr, implocal, total, totalMN;
    HayFilas = false;
    QString sql = QStringLiteral(
        "SELECT idfactura, fechafactura, serie, numfactura, idcliente, numcliente, nomcliente, rfccliente, subtotal, "
        "iva, totalpagar, ieps, retiva, retisr, gravado, exento, estadofactura, tipocambio, totimplocal, ordencompra, "
        "referencia, cvemetodopago FROM vista_facturas_gravado_exento WHERE tipofactura = 'Cliente' "
        "AND tipocomprobante = 'ingreso' AND idempresa = :e AND idsucursal = :s AND idmoneda = :m");
    // The upper end is open and bound to the day after FechaFinal, so an invoice with a time of
    // day on the last date still counts. For January to February 2024 the test is from 2024-01-01
    // up to, but not including, 2024-03-01.
    if (PorMes()) sql += QStringLiteral(" AND fechafactura >= :desde AND fechafactura < :hasta");
    else sql += QStringLiteral(" AND numfactura >= :ini AND numfactura <= :fin");
    const QString tp = TipoProducto.trimmed().toUpper();
    const bool porProducto = !tp.isEmpty() && tp != QStringLiteral("TODOS") && tp != QStringLiteral("TODAS");
    if (porProducto) sql += QStringLiteral(" AND clasificacionfac = :tp");
    if (ui->rbIndividual->isChecked()) sql += QStringLiteral(" AND idcliente = :c");
    sql += QStringLiteral(" ORDER BY eselectronica, serie, numfactura");
    // Each optional condition in the text above has its bind below under the same test. A
    // condition added to one side needs its partner on the other, or the placeholders and values
    // no longer match.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("m"), func->IDMonedaPorTipo(moneda));
    if (PorMes()) q.bind(QStringLiteral("desde"), FechaInicial).bind(QStringLiteral("hasta"), FechaFinal.addDays(1));
    else q.bind(QStringLiteral("ini"), ValorInicial).bind(QStringLiteral("fin"), ValorFinal);
    if (porProducto) q.bind(QStringLiteral("tp"), TipoProducto);
    if (ui->rbIndividual->isChecked()) q.bind(QStringLiteral("c"), IDClienteSel);
    // Leaves the cell blank for zero or less, so the optional taxes stand out where they apply.
    // The amount is still added to its total.
    auto soloPositivo = [](Currency v) { return v > Currency() ? formato::miles(v) : QString(); };
    for (q.open(); !q.eof(); q.next()) {
        // Set before the cancelled check, so a dollar tab holding nothing but cancelled invoices
        // still counts as having rows.
        HayFilas = true;
        const int r = g->addRow();
        g->setCell(0, r, q[QStringLiteral("fechafactura")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        g->setCell(1, r, q[QStringLiteral("serie")].asString() + q[QStringLiteral("numfactura")].asString());
        const QString nombre = q[QStringLiteral("nomcliente")].asString();
        const QString rfc = q[QStringLiteral("rfccliente")].asString();
        // A cancelled invoice keeps its place in the sequence but adds nothing to any total,
        // because of the continue. Its name shows the state once: \"Cancelada\" becomes
        // \"CANCELADO\", \"Cliente A cancelada\" keeps its text and gains the tax id, and
        // \"Cliente A\" becomes \"CANCELADO - Cliente A\".
        if (q[QStringLiteral("estadofactura")].asString().trimmed().toUpper() == QStringLiteral("CANCELADO")) {
            const QString n = nombre.toUpper();
            if (n == QStringLiteral("CANCELADO") || n == QStringLiteral("CANCELADA"))
                g->setCell(2, r, QStringLiteral("CANCELADO"));
            else if (nombre.contains(QStringLiteral("Cancelado"), Qt::CaseInsensitive) ||
                     nombre.contains(QStringLiteral("Cancelada"), Qt::CaseInsensitive))
                g->setCell(2, r, nombre + QStringLiteral(", ") + rfc);
            else
                g->setCell(2, r, QStringLiteral("CANCELADO - ") + nombre);
            g->setCell(11, r, QStringLiteral("0.00"));
            continue;
        }
        const Currency vGrav = q[QStringLiteral("gravado")].asCurrency(), vExe = q[QStringLiteral("exento")].asCurrency();
        const Currency vSub = q[QStringLiteral("subtotal")].asCurrency(), vIva = q[QStringLiteral("iva")].asCurrency();
        const Currency vIeps = q[QStringLiteral("ieps")].asCurrency(), vRi = q[QStringLiteral("retiva")].asCurrency();
        const Currency vRs = q[QStringLiteral("retisr")].asCurrency();
        const Currency vLoc = q[QStringLiteral("totimplocal")].asCurrency();
        const Currency vTot = q[QStringLiteral("totalpagar")].asCurrency();
        const qv::Rate tc = q[QStringLiteral("tipocambio")].asRate();
        g->setCell(2, r, nombre + QStringLiteral(", ") + rfc);
        g->setCell(3, r, formato::miles(vGrav));
        g->setCell(4, r, formato::miles(vExe));
        g->setCell(5, r, soloPositivo(vIeps));
        g->setCell(6, r, formato::miles(vSub));
        g->setCell(7, r, formato::miles(vIva));
        g->setCell(8, r, soloPositivo(vRi));
        g->setCell(9, r, soloPositivo(vRs));
        g->setCell(10, r, soloPositivo(vLoc));
        g->setCell(11, r, formato::miles(vTot));
        g->setCell(12, r, q[QStringLiteral("cvemetodopago")].asString());
        gravado += vGrav, exento += vExe, subtotal += vSub, iva += vIva, ieps += vIeps, retiva += vRi, retisr += vRs;
        implocal += vLoc, total += vTot;
        // Each invoice is rounded to cents before it is added, so the total agrees with the
        // amounts shown. At a rate of 17.25, an invoice of 10.05 is 173.3625 and counts as 173.36;
        // three of them total 520.08, not 520.09.
        const Currency enPesos = func->Redondea2Decimales(vTot * tc);
        totalMN = func->Redondea2Decimales(totalMN + enPesos);
        if (dolares) {
            g->setCell(13, r, formato::milesTasa(tc));
            g->setCell(14, r, formato::miles(enPesos));
        }
        if (pre) {
            // Counted from the right, because this pair sits at 13 and 14 in the peso grid but at
            // 15 and 16 in the dollar grid.
            g->setCell(g->colCount() - 2, r, q[QStringLiteral("ordencompra")].asString());
            g->setCell(g->colCount() - 1, r, q[QStringLiteral("referencia")].asString());
        }
    }
    q.close();
    // Removes a lone blank row, so that the totals follow the headings directly when there are no
    // invoices. A row with an invoice holds text and stays.
    if (g->rowCount() == 4 && g->rowTexts(3).join(QString()).isEmpty()) g->setRowCount(3);
    const int r = g->addRow();
    // Reporte finds the row to print in bold by \"Totales\" at the start of column 2, so the
    // wording and the column matter.
    g->setCell(2, r, QStringLiteral("Totales (") + func->SimboloMoneda(moneda) + u')');
    // The order must match columns 3 to 11, which is not the order of the declarations above: ieps
    // comes before subtotal.
    const Currency tots[] = {gravado, exento, ieps, subtotal, iva, retiva, retisr, implocal, total};
    for (int c = 0; c < 9; ++c) g->setCell(3 + c, r, formato::miles(tots[c]));
    if (dolares) g->setCell(14, r, formato::miles(totalMN));
    for (int c = 0; c <= 12; ++c) g->setCellColor(c, r, kAmarillo);
    const int i = dolares ? 1 : 0;
    // Kept per currency for OcultaVacias, which reads the same index after the fill.
    TotIEPS[i] = ieps, TotRetIVA[i] = retiva, TotRetISR[i] = retisr, TotImpLocal[i] = implocal;
    const QString sym = func->SimboloMoneda(moneda);
    // Replaces the title from PreparaGridFacturas with the range of this run. Equal ends get the
    // short form: folios 120 to 120 read \"FOLIO No. 120\", and a single month is named once.
    QString titulo;
    if (!PorMes())
        titulo = ValorInicial == ValorFinal
                     ? QStringLiteral("FACTURA (%1) FOLIO No. %2").arg(sym).arg(ValorInicial)
                     : QStringLiteral("CONSECUTIVO DE FACTURAS (%1) DEL FOLIO No. %2 AL %3").arg(sym).arg(ValorInicial).arg(ValorFinal);
    else if (ValorInicial == ValorFinal)
        titulo = QStringLiteral("CONSECUTIVO DE FACTURAS (%1) DE %2 DE %3")
                     .arg(sym, func->NombreMes(ValorInicial).toUpper())
                     .arg(Ejercicio);
    else
        titulo = QStringLiteral("CONSECUTIVO DE FACTURAS (%1) DE %2 A %3 DE %4")
                     .arg(sym, func->NombreMes(ValorInicial).toUpper(), func->NombreMes(ValorFinal).toUpper())
                     .arg(Ejercicio);
    g->setCell(0, 1, titulo);
    g->setFixedRows(3);
}

// Hides the optional tax columns whose total is not above zero. It relies on the totals of the
// last LlenarFacturas call for the same currency, so it has to run after the fill.
void TfrmRepConsecutivoFacturas::OcultaVacias(qv::ui::Grid *g, int moneda, bool ensanchaNombre) {
    int ocultas = 0;
    const std::pair<int, qv::Currency> cols[] = {{kColIEPS, TotIEPS[moneda]}, {kColRetIVA, TotRetIVA[moneda]},
                                                 {kColRetISR, TotRetISR[moneda]}, {kColImpLocal, TotImpLocal[moneda]}};
    for (const auto &[c, tot] : cols) {
        const bool oculta = !(tot > qv::Currency());
        g->setColHidden(c, oculta);
        ocultas += oculta ? 1 : 0;
    }
    // Gives the room of the hidden columns to the customer name, starting from its normal width of
    // 80 in the peso grid. With three columns hidden it becomes 80 + 150 = 230.
    if (ensanchaNombre) g->setColWidth(2, 80 + 50 * ocultas);
}

// Fills both currencies in one run. All columns are shown again first, then OcultaVacias decides
// from the new totals which ones to hide.
void TfrmRepConsecutivoFacturas::GenerarFacturas() {
    auto *tabs = ui->PageControl;
    for (int c = 0; c < ui->grdFacturas->colCount(); ++c) ui->grdFacturas->setColHidden(c, false);
    tabs->setTabVisible(tabs->indexOf(ui->tbsFac), true);
    LlenarFacturas(ui->grdFacturas, QStringLiteral("Pesos"));
    OcultaVacias(ui->grdFacturas, 0, true);
    for (int c = 0; c < ui->grdFacDlls->colCount(); ++c) ui->grdFacDlls->setColHidden(c, false);
    LlenarFacturas(ui->grdFacDlls, QStringLiteral("Dólares"));
    // HayFilas here speaks for the dollar fill alone, as the second call has overwritten the peso
    // result. The peso tab stays visible even when empty.
    tabs->setTabVisible(tabs->indexOf(ui->tbsFacDlls), HayFilas);
    OcultaVacias(ui->grdFacDlls, 1, false);
}

// Lists customer receipts with one total. Neither the product type nor the currency narrows this
// query; period and customer do.
void TfrmRepConsecutivoFacturas::GenerarRecibos() {
    qv::ui::Grid *g = ui->grdRecibos;
    g->setRowCount(1);
    QString sql = QStringLiteral(
        "SELECT idrecibo, numrecibo, fecharecibo, nomcliente, totalpagar, estadorecibo FROM "
        "vista_recibos_datos_principales WHERE idempresa = :e AND idsucursal = :s AND tiporecibo = 'Cliente'");
    // The same open upper end as for invoices: the bound date is the day after FechaFinal. In a
    // number listing both ends are included.
    sql += PorMes() ? QStringLiteral(" AND fecharecibo >= :desde AND fecharecibo < :hasta")
                    : QStringLiteral(" AND numrecibo >= :ini AND numrecibo <= :fin");
    if (ui->rbIndividual->isChecked()) sql += QStringLiteral(" AND idcliente = :c");
    sql += QStringLiteral(" ORDER BY prefijo, numrecibo");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    if (PorMes()) q.bind(QStringLiteral("desde"), FechaInicial).bind(QStringLiteral("hasta"), FechaFinal.addDays(1));
    else q.bind(QStringLiteral("ini"), ValorInicial).bind(QStringLiteral("fin"), ValorFinal);
    if (ui->rbIndividual->isChecked()) q.bind(QStringLiteral("c"), IDClienteSel);
    qv::Currency total;
    for (q.open(); !q.eof(); q.next()) {
        const int r = g->addRow();
        const bool cancelado =
            q[QStringLiteral("estadorecibo")].asString().trimmed().toUpper() == QStringLiteral("CANCELADO");
        const qv::Currency t = q[QStringLiteral("totalpagar")].asCurrency();
        g->setRow(r, {q[QStringLiteral("fecharecibo")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                      q[QStringLiteral("numrecibo")].asString(),
                      (cancelado ? QStringLiteral("CANCELADO - ") : QString()) + q[QStringLiteral("nomcliente")].asString(),
                      cancelado ? QStringLiteral("0.00") : formato::miles(t)});
        // @choice The stored total of a cancelled receipt still counts, as
        // the listing always did; only its row shows 0.00.
        total += t;
    }
    // Added after the loop in every case, so an empty period still shows a totals row.
    const int r = g->addRow();
    g->setCell(2, r, QStringLiteral("Totales"));
    g->setCell(3, r, formato::miles(total));
    g->setFixedRows(1);
}

// Lists customer remissions with subtotal, tax and total, each summed from the same values the
// rows show. Period and customer are the only choices that narrow it.
void TfrmRepConsecutivoFacturas::GenerarRemisiones() {
    qv::ui::Grid *g = ui->grdRemisiones;
    // @choice Each run shows only its own remissions.
    g->setRowCount(1);
    QString sql = QStringLiteral(
        "SELECT idremision, numremision, fecharemision, nomcliente, tipocliente, subtotal, iva, totalpagar FROM "
        "vista_remisiones_datos_principales WHERE idempresa = :e AND idsucursal = :s AND tiporemision = 'Cliente'");
    sql += PorMes() ? QStringLiteral(" AND fecharemision >= :desde AND fecharemision < :hasta")
                    : QStringLiteral(" AND numremision >= :ini AND numremision <= :fin");
    if (ui->rbIndividual->isChecked()) sql += QStringLiteral(" AND idcliente = :c");
    sql += QStringLiteral(" ORDER BY prefijo, numremision");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    if (PorMes()) q.bind(QStringLiteral("desde"), FechaInicial).bind(QStringLiteral("hasta"), FechaFinal.addDays(1));
    else q.bind(QStringLiteral("ini"), ValorInicial).bind(QStringLiteral("fin"), ValorFinal);
    if (ui->rbIndividual->isChecked()) q.bind(QStringLiteral("c"), IDClienteSel);
    qv::Currency sub, iva, total;
    for (q.open(); !q.eof(); q.next()) {
        const int r = g->addRow();
        // Remissions to the general \"Varios\" customer type get a prefix, so their free names are
        // not taken for registered customers. The comparison is exact, including case.
        const QString nombre = q[QStringLiteral("tipocliente")].asString() == QStringLiteral("Varios")
                                   ? QStringLiteral("Clientes Varios: ") + q[QStringLiteral("nomcliente")].asString()
                                   : q[QStringLiteral("nomcliente")].asString();
        const qv::Currency s = q[QStringLiteral("subtotal")].asCurrency(), i = q[QStringLiteral("iva")].asCurrency(),
                           t = q[QStringLiteral("totalpagar")].asCurrency();
        g->setRow(r, {q[QStringLiteral("fecharemision")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                      q[QStringLiteral("numremision")].asString(), nombre, formato::miles(s), formato::miles(i),
                      formato::miles(t)});
        sub += s, iva += i, total += t;
    }
    const int r = g->addRow();
    // The label goes in column 2, where Reporte looks for it to print the row in bold.
    g->setRow(r, {QString(), QString(), QStringLiteral("Totales"), formato::miles(sub), formato::miles(iva),
                  formato::miles(total)});
    for (int c = 0; c < 6; ++c) g->setCellColor(c, r, kCielo);
    g->setFixedRows(1);
}

// Returns the invoice grids to their headings and one blank row. Shrinking to four rows leaves the
// first invoice of the last run in row 3, so its cells are emptied one by one.
void TfrmRepConsecutivoFacturas::LimpiarListas() {
    for (qv::ui::Grid *g : {ui->grdFacturas, ui->grdFacDlls}) {
        g->setRowCount(4);
        for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 3, QString());
        g->setFixedRows(3);
    }
}

// Clears the range, the customer and the invoice grids, but keeps the document, period and product
// choices. With the boxes blank, a month listing is refused until months are typed again.
void TfrmRepConsecutivoFacturas::btnCancelarClick() {
    ValorInicial = ValorFinal = Ejercicio = 0;
    ui->edtInicial->clear();
    ui->edtFinal->clear();
    ui->edtEjercicio->clear();
    ui->rbGeneral->setChecked(true);
    // Called by hand because setChecked does not emit clicked; it is what resets IDClienteSel and
    // the customer label.
    rgpTipoReporteClick();
    LimpiarListas();
}

// Maps the current tab to its grid, with the peso invoices as the fallback. Preview, printing and
// export all go through it, so pesos and dollars are output separately, each from its own tab.
qv::ui::Grid *TfrmRepConsecutivoFacturas::GridActivo() const {
    QWidget *t = ui->PageControl->currentWidget();
    if (t == ui->tbsFacDlls) return ui->grdFacDlls;
    if (t == ui->tbsRecibos) return ui->grdRecibos;
    if (t == ui->tbsRemisiones) return ui->grdRemisiones;
    return ui->grdFacturas;
}

// Builds a new report from the current grid for each preview or print, with the print date, the
// company, the document type and the range as title lines.
std::unique_ptr<ReporteRejilla> TfrmRepConsecutivoFacturas::Reporte() {
    qv::ui::Grid *g = GridActivo();
    const QString sym = func->SimboloMoneda(g == ui->grdFacDlls ? QStringLiteral("Dólares") : QStringLiteral("Pesos"));
    const QString tp = TipoProducto.trimmed().toUpper();
    const QString doc = TipoDocumento.toUpper();
    const QString linea3 = !tp.isEmpty() && tp != QStringLiteral("TODOS") && tp != QStringLiteral("TODAS")
                               ? QStringLiteral(" CONSECUTIVO DE ") + doc + QStringLiteral(" DE ") + tp + u' ' + sym
                               : QStringLiteral(" CONSECUTIVO DE ") + doc + sym;
    // The dates are those stored by btnEjecutarClick, not the text now in the boxes.
    const QString linea4 =
        PorMes() ? QStringLiteral("DEL  ") + FechaInicial.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  AL  ") +
                       FechaFinal.toString(QStringLiteral("dd/MM/yyyy"))
                 : QStringLiteral("DEL  No. %1   A   No. %2").arg(ValorInicial).arg(ValorFinal);
    // The fixed rows serve as the headings: three in the invoice grids, one in the receipts and
    // remissions.
    auto r = std::make_unique<ReporteRejilla>(
        *g, g->fixedRows(),
        QStringList{ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(), linea3, linea4});
    r->margenIzquierdo = 15;
    // Matches both \"Totales (\" of the invoices and the plain \"Totales\" of the other lists. The
    // lambda keeps a pointer to the grid, so the report must not outlive this window.
    r->negrita = [g](int fila) { return g->cell(2, fila).startsWith(QStringLiteral("Totales")); };
    return r;
}

void TfrmRepConsecutivoFacturas::btnVistaPreviaClick() {
    // The temporary report lives until the end of this statement, so it exists throughout the
    // preview call and is freed right after it.
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepConsecutivoFacturas::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

// Suggests a file name from the tab and the range, asks where to save and exports the current
// grid. January to February 2024 in pesos suggests \"Consec. Fac. de 2024-01-01 a
// 2024-02-29.xlsx\".
void TfrmRepConsecutivoFacturas::btnEnviarXLSClick() {
    qv::ui::Grid *g = GridActivo();
    const QString ini = QString::number(ValorInicial), fin = QString::number(ValorFinal);
    // Both formats use dashes, as the slashes of the dates in the grid cannot be part of a file
    // name.
    const QString iso = QStringLiteral("yyyy-MM-dd"), dmy = QStringLiteral("dd-MM-yyyy");
    QString nombre;
    if (g == ui->grdFacturas)
        nombre = PorMes() ? QStringLiteral("Consec. Fac. de ") + FechaInicial.toString(iso) + QStringLiteral(" a ") +
                                FechaFinal.toString(iso)
                          : QStringLiteral("Consec. Fac. No. ") + ini + QStringLiteral("  A  No. ") + fin;
    else if (g == ui->grdFacDlls)
        nombre = PorMes() ? QStringLiteral("Consec. Fac. Dlls de ") + FechaInicial.toString(iso) + QStringLiteral(" a ") +
                                FechaFinal.toString(iso)
                          : QStringLiteral("Consec. Fac. Dlls No. ") + ini + QStringLiteral("  A  No. ") + fin;
    else if (g == ui->grdRecibos)
        nombre = PorMes() ? QStringLiteral("Consecutivo de Recibos de ") + FechaInicial.toString(dmy) +
                                QStringLiteral(" a ") + FechaFinal.toString(dmy)
                          : QStringLiteral("Consecutivo de Recibos de: No. ") + ini + QStringLiteral("   A   No. ") + fin;
    else
        nombre = PorMes() ? QStringLiteral("Consecutivo de remisiones de ") + FechaInicial.toString(dmy) +
                                QStringLiteral(" a ") + FechaFinal.toString(dmy)
                          : QStringLiteral("Consecutivo de remisiones de No. ") + ini + QStringLiteral("    A   No. ") + fin;
    const QString archivo = ReporteRejilla::archivoParaGuardar(this, nombre + QStringLiteral(".xlsx"),
                                                               QStringLiteral("Libro de Excel (*.xlsx)"),
                                                               QStringLiteral("xlsx"));
    // No path means no file was chosen, and nothing is written.
    if (archivo.isEmpty()) return;
    QSet<int> importes;
    // Collects the amount columns for the workbook. Receipts have four columns and give only 3,
    // remissions give 3 to 5, and the dollar grid reaches 14, the total in pesos; the limit keeps
    // its purchase order columns out.
    for (int c = 3; c < g->colCount() && c <= 14; ++c) importes.insert(c);
    // Column 12 is the payment method, a code and not an amount.
    importes.remove(12);
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*g, archivo, importes); });
}

// Closing also destroys the window, because the constructor sets WA_DeleteOnClose.
void TfrmRepConsecutivoFacturas::btnSalirClick() { close(); }
