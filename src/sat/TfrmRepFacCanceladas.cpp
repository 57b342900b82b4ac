/*
 * Lists in a grid the customer invoices that are cancelled in the books or at the SAT, or that
 * have a cancellation request, and previews, prints or exports that grid. The radio buttons choose
 * the period and whether one client or all are covered. btnEjecutarClick checks the boxes and
 * stores their values in FechaCorte_, Inicial_, Final_ and Ejercicio_, from which LlenarReporte
 * builds the query. Inicial_ and Final_ hold months or document numbers depending on the period
 * type. The outputs work from the grid as it stands, so they show the last run and not later
 * changes to the filters.
 */
#include "sat/TfrmRepFacCanceladas.h"

#include "sat/ServiciosSAT.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/sheet/ReporteRejilla.h"
#include "parties/TfrmBusquedaClientes.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepFacCanceladas.h"

TfrmRepFacCanceladas *frmRepFacCanceladas = nullptr;

QV_REGISTRA_VENTANA(TfrmRepFacCanceladas, frmRepFacCanceladas, QV_MODO(Origen))

std::function<QDate()> TfrmRepFacCanceladas::Hoy = [] { return QDate::currentDate(); };

namespace {
// Stands for "no date typed": edtFechaExit stores it for a blank box and btnEjecutarClick refuses
// it.
const QDate kFechaVacia(1900, 1, 1);
const QString kTitulo = QStringLiteral("REPORTE DE FACTURAS CANCELADAS");

// A cell that was never filled has no item, hence the test.
void centra(qv::ui::Grid *g, int col, int fila) {
    if (QTableWidgetItem *it = g->item(fila, col)) it->setTextAlignment(Qt::AlignCenter);
}
}  // namespace

TfrmRepFacCanceladas::TfrmRepFacCanceladas(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepFacCanceladas>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // clicked answers the user only, not setChecked, so FormShow has to call these handlers
    // itself. It also fires on a button already chosen, which lets the user press rbIndividual
    // again to pick another client.
    connect(ui->rbAlaFecha, &QRadioButton::clicked, this, &TfrmRepFacCanceladas::rgpTipoPeriodoClick);
    connect(ui->rbPorPeriodo, &QRadioButton::clicked, this, &TfrmRepFacCanceladas::rgpTipoPeriodoClick);
    connect(ui->rbPorDocumento, &QRadioButton::clicked, this, &TfrmRepFacCanceladas::rgpTipoPeriodoClick);
    connect(ui->rbGeneral, &QRadioButton::clicked, this, &TfrmRepFacCanceladas::rgpTipoReporteClick);
    connect(ui->rbIndividual, &QRadioButton::clicked, this, &TfrmRepFacCanceladas::rgpTipoReporteClick);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepFacCanceladas::btnEjecutarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepFacCanceladas::btnCancelarClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepFacCanceladas::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepFacCanceladas::btnImprimirClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepFacCanceladas::btnEnviarXLSClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmRepFacCanceladas::btnSalirClick);
    // Only the new row matters; the new column and the previous cell are ignored.
    connect(ui->grdFacCte, &QTableWidget::currentCellChanged, this,
            [this](int fila, int, int, int) { grdFacCteSelectCell(fila); });
    qv::ui::onEnter(ui->edtInicial, [this] { ui->edtFinal->setFocus(); });
    qv::ui::onEnter(ui->edtFinal, [this] { ui->edtEjercicio->setFocus(); });
    qv::ui::onEnter(ui->edtEjercicio, [this] { ui->rbGeneral->setFocus(); });
    qv::ui::onEnter(ui->edtDocIni, [this] { ui->edtDocFin->setFocus(); });
    qv::ui::onEnter(ui->edtDocFin, [this] { ui->rbGeneral->setFocus(); });
    // An invalid date keeps the focus in its box, where edtFechaExit has put it back.
    qv::ui::onEnter(ui->edtFecha, [this] {
        if (edtFechaExit()) ui->btnEjecutar->setFocus();
    });
    qv::ui::enterClicks(ui->btnEjecutar);
    FormCreate();
}

TfrmRepFacCanceladas::~TfrmRepFacCanceladas() {
    if (frmRepFacCanceladas == this) frmRepFacCanceladas = nullptr;
}

// Proposes the current year from January to the current month: in August the boxes read 1 and 8.
void TfrmRepFacCanceladas::FormCreate() {
    IDCliente = 0;
    const QDate hoy = Hoy();
    Ejercicio_ = hoy.year();
    Inicial_ = 1;
    Final_ = hoy.month();
    ui->edtInicial->setText(QString::number(Inicial_));
    ui->edtFinal->setText(QString::number(Final_));
    ui->edtEjercicio->setText(QString::number(Ejercicio_));
    PreparaGrid();
}

// Builds the empty report: rows 0 and 1 are titles, row 2 the headings, and one blank data row
// follows the fixed ones.
void TfrmRepFacCanceladas::PreparaGrid() {
    qv::ui::Grid *g = ui->grdFacCte;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Spans outlive the cells' contents, so they are removed before the grid is laid out again.
    g->clearSpans();
    g->clearCells();
    g->setColCount(numColumnas);
    g->setRowCount(kFilasFijas + 1);
    g->setFixedRows(kFilasFijas);
    g->setWordWrap(true);
    // The two title rows span the nine visible columns.
    g->setCell(0, 0, dbmAdministrativo->RazonSocial.toUpper());
    g->setCell(0, 1, kTitulo);
    for (int fila = 0; fila < 2; ++fila) {
        // colIDFactura is the first hidden column, so its index is also the number of visible
        // ones.
        g->setSpan(fila, 0, 1, colIDFactura);
        if (QTableWidgetItem *it = g->item(fila, 0)) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
            it->setTextAlignment(Qt::AlignCenter);
        }
        g->setRowHeight(fila, 23);
    }
    g->setRow(2, {QStringLiteral("FECHA FACTURA"), QStringLiteral("No. FACTURA"), QStringLiteral("UUID"),
                  QStringLiteral("CLIENTE"), QStringLiteral("RFC"), QStringLiteral("TOTAL"),
                  QStringLiteral("ESTATUS EN EL SISTEMA"), QStringLiteral("ESTATUS EN EL SAT"),
                  QStringLiteral("REEMPLAZADA POR"), QStringLiteral("IDFACTURA"), QStringLiteral("CLIENTE")});
    for (int c = 0; c < numColumnas; ++c) centra(g, c, 2);
    g->setRowHeight(2, 32);
    AnchosPantalla();
    g->setColHidden(colIDFactura, true);
    // Hidden but still filled: grdFacCteSelectCell takes the client's text from here.
    g->setColHidden(colClienteOculto, true);
    func->LimpiaColoresGrid(*g, 0, 2, 0, numColumnas - 1);
}

void TfrmRepFacCanceladas::AnchosPantalla() {
    // One width for each column before colIDFactura. The loop runs to that index, so a new visible
    // column needs a width here and in AnchosExportacion, or the array would be read past its end.
    const int anchos[] = {75, 75, 160, 180, 90, 90, 80, 80, 90};
    for (int c = 0; c < colIDFactura; ++c) ui->grdFacCte->setColWidth(c, anchos[c]);
}

// Same as the screen widths except for the UUID, from 160 to 210, and the client, from 180 to 300,
// so that the sheet shows them with less wrapping. btnEnviarXLSClick puts the screen widths back
// afterwards.
void TfrmRepFacCanceladas::AnchosExportacion() {
    const int anchos[] = {75, 75, 210, 300, 90, 90, 80, 80, 90};
    for (int c = 0; c < colIDFactura; ++c) ui->grdFacCte->setColWidth(c, anchos[c]);
}

void TfrmRepFacCanceladas::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Later show events leave the user's filters as they were.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmRepFacCanceladas::FormShow() {
    FechaCorte_ = Hoy();
    ui->edtFecha->setText(FechaCorte_.toString(QStringLiteral("dd/MM/yyyy")));
    // Applies only when the form comes with no period button checked.
    if (TipoPeriodo() == Periodo::Ninguno) ui->rbPorPeriodo->setChecked(true);
    rgpTipoPeriodoClick();
    // Checked before the handler is called, so that it takes the general branch and does not open
    // the client search.
    ui->rbGeneral->setChecked(true);
    rgpTipoReporteClick();
    ui->pgcReporte->setCurrentWidget(ui->tbsFacCte);
    if (ui->pnlFecha->isVisible()) ui->edtFecha->setFocus();
}

TfrmRepFacCanceladas::Periodo TfrmRepFacCanceladas::TipoPeriodo() const {
    if (ui->rbAlaFecha->isChecked()) return Periodo::AlaFecha;
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbPorDocumento->isChecked()) return Periodo::PorDocumento;
    return Periodo::Ninguno;
}

bool TfrmRepFacCanceladas::EsIndividual() const {
    return ui->rbIndividual->isChecked();
}

// Hides the three panels and then shows the one that belongs to the chosen period, so two are
// never visible together. With no period chosen all stay hidden.
void TfrmRepFacCanceladas::rgpTipoPeriodoClick() {
    ui->pnlFecha->setVisible(false);
    ui->pnlPeriodo->setVisible(false);
    ui->pnlNoDocumento->setVisible(false);
    switch (TipoPeriodo()) {
        case Periodo::AlaFecha:
            ui->pnlFecha->setVisible(true);
            ui->edtFecha->setFocus();
            break;
        case Periodo::PorPeriodo:
            ui->pnlPeriodo->setVisible(true);
            ui->edtInicial->setFocus();
            break;
        case Periodo::PorDocumento:
            ui->pnlNoDocumento->setVisible(true);
            ui->edtDocIni->setFocus();
            break;
        case Periodo::Ninguno:
            break;
    }
}

// For one client it opens the search window and returns at once, since show() does not wait; the
// choice arrives later through RecibeCliente. For the general report it forgets the client.
void TfrmRepFacCanceladas::rgpTipoReporteClick() {
    if (EsIndividual()) {
        auto *b = new TfrmBusquedaClientes(this);
        frmBusquedaClientes = b;
        // RecibeCliente compares this same text with the answer's origin, so both must change
        // together.
        b->Origen = QStringLiteral("RepFacCanceladas");
        b->IDMoneda = 0;
        b->Receptor = this;
        b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES"));
        // Blocks the rest of the program's windows until the search is closed, so the report
        // cannot be run halfway through the choice.
        b->setWindowModality(Qt::ApplicationModal);
        b->show();
        return;
    }
    ui->lblCliente->clear();
    IDCliente = 0;
    // A label does not paint its background by default; without this the colour set below would
    // not show.
    ui->lblCliente->setAutoFillBackground(true);
    QPalette p = ui->lblCliente->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Button));
    ui->lblCliente->setPalette(p);
}

void TfrmRepFacCanceladas::RecibeCliente(const ClienteDevuelto &c) {
    // Ignores answers to searches started for another purpose.
    if (c.origen != QStringLiteral("RepFacCanceladas")) return;
    IDCliente = c.idCliente;
    // Client number 12 named "X" reads "12  X". An id of zero or less empties the label, and
    // btnEjecutarClick then refuses the individual report.
    ui->lblCliente->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                            : QString());
}

void TfrmRepFacCanceladas::grdFacCteSelectCell(int fila) {
    ui->lblCliente->setAutoFillBackground(true);
    QPalette p = ui->lblCliente->palette();
    p.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));  // sky blue
    ui->lblCliente->setPalette(p);
    // In the individual report the label must go on showing the chosen client, and the title rows
    // hold no client, so neither case changes the text.
    if (!EsIndividual() && fila >= kFilasFijas) ui->lblCliente->setText(ui->grdFacCte->cell(colClienteOculto, fila));
}

// Turns the box into FechaCorte_. Returns false only for a text with digits that is not a real
// date, such as 31/02 of any year; FechaCorte_ then keeps its earlier value.
bool TfrmRepFacCanceladas::edtFechaExit() {
    const QString texto = ui->edtFecha->text();
    bool conDigito = false;
    for (const QChar ch : texto)
        if (ch.isDigit()) conDigito = true;
    // A text with separators but no digits, like "  /  /  ", counts as blank and not as a mistake.
    if (!conDigito) {
        FechaCorte_ = kFechaVacia;
        return true;
    }
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        qv::ui::message(QStringLiteral("'%1' no es una fecha válida").arg(texto.trimmed()), qv::ui::Icon::Error);
        ui->edtFecha->setFocus();
        return false;
    }
    FechaCorte_ = d;
    return true;
}

// Checks the boxes of the chosen period and stops at the first problem, with the focus on the box
// to correct. Nothing in the grid changes until all the checks have passed.
void TfrmRepFacCanceladas::btnEjecutarClick() {
    const auto falla = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto, qv::ui::Icon::Warning);
        foco->setFocus();
    };
    const Periodo periodo = TipoPeriodo();
    if (!ui->rbGeneral->isChecked() && !ui->rbIndividual->isChecked())
        return falla(QStringLiteral("Debe seleccionar un tipo de reporte"), ui->rbGeneral);
    if (periodo == Periodo::AlaFecha) {
        if (!edtFechaExit()) return;
        // edtFechaExit accepts a blank box, but a report up to a date needs one.
        if (FechaCorte_ <= kFechaVacia) return falla(QStringLiteral("Capture una fecha válida"), ui->edtFecha);
        Inicial_ = 1;
        Final_ = 12;
    } else if (periodo == Periodo::PorPeriodo) {
        // Blank boxes are caught before the conversion to numbers, so each one gets its own
        // message.
        if (ui->edtInicial->text().trimmed().isEmpty())
            return falla(QStringLiteral("Capture el mes inicial"), ui->edtInicial);
        if (ui->edtFinal->text().trimmed().isEmpty()) return falla(QStringLiteral("Capture el mes final"), ui->edtFinal);
        if (ui->edtEjercicio->text().trimmed().isEmpty())
            return falla(QStringLiteral("Capture el ejercicio"), ui->edtEjercicio);
        // The || stops at the first box that is not a number, so the boxes after it are not read.
        if (!qv::servicios::enteroDeEdit(ui->edtInicial, Inicial_) ||
            !qv::servicios::enteroDeEdit(ui->edtFinal, Final_) ||
            !qv::servicios::enteroDeEdit(ui->edtEjercicio, Ejercicio_))
            return;
        // Equal months are valid: 3 to 3 reports March alone. Both belong to the one year in
        // Ejercicio_, so a range cannot cross from December into January.
        if (Final_ < Inicial_)
            return falla(QStringLiteral("El mes final debe ser mayor o igual al mes inicial"), ui->edtFinal);
    } else if (periodo == Periodo::PorDocumento) {
        if (ui->edtDocIni->text().trimmed().isEmpty())
            return falla(QStringLiteral("Capture un No. de Doc. inicial"), ui->edtDocIni);
        if (ui->edtDocFin->text().trimmed().isEmpty())
            return falla(QStringLiteral("Capture un No. de Doc. final"), ui->edtDocFin);
        if (!qv::servicios::enteroDeEdit(ui->edtDocIni, Inicial_) || !qv::servicios::enteroDeEdit(ui->edtDocFin, Final_))
            return;
        // Equal numbers are valid and list that single number, once for each series that has it.
        if (Final_ < Inicial_)
            return falla(QStringLiteral("El No. de Doc. final debe ser mayor o igual al inicial"), ui->edtDocFin);
    }
    if (EsIndividual() && IDCliente <= 0) return falla(QStringLiteral("No ha seleccionado al Cliente"), ui->rbIndividual);
    LlenarReporte();
    // Goes to the first data row, which LlenarReporte leaves in place even when nothing was found.
    // The change of cell reaches grdFacCteSelectCell, which shows that row's client.
    if (ui->pgcReporte->currentWidget() == ui->tbsFacCte) ui->grdFacCte->setCurrentCell(kFilasFijas, colFactura);
}

// Adds to a fixed query one condition for the period and, if wanted, one for the client, then
// binds just the parameters the final text contains and writes one grid row per invoice.
void TfrmRepFacCanceladas::LlenarReporte() {
    // Repeats the check of btnEjecutarClick so that a direct call does not query for client 0.
    if (EsIndividual() && IDCliente <= 0) {
        qv::ui::message(QStringLiteral("No ha seleccionado al Cliente"), qv::ui::Icon::Warning);
        ui->rbIndividual->setFocus();
        return;
    }
    // Any one of the three signs is enough, so an invoice still in force appears as soon as a
    // cancellation request exists for it.
    QString sql = QStringLiteral(
        "SELECT idfactura, idfacturacancelacion, numfaccomp, uuid, numcliente, nomcliente, rfccliente, totalpagar, "
        "tipomoneda, simbolo, fechafactura, estadofactura, estado, foliosustituto, solicitud, consultado "
        "FROM vista_facturas_canceladas "
        "WHERE (estadofactura = 'Cancelado' OR estado = 'Cancelado' OR solicitud = 1) "
        "AND tipocomprobante = 'ingreso' AND tipofactura = 'Cliente'");
    switch (TipoPeriodo()) {
        case Periodo::AlaFecha:
            // Every moment of the cut-off day counts.
            sql += QStringLiteral(" AND fechafactura < :corte");
            break;
        case Periodo::PorPeriodo:
            sql += QStringLiteral(" AND year(fechafactura) = :ejercicio AND month(fechafactura) BETWEEN :ini AND :fin");
            break;
        case Periodo::PorDocumento:
            // Compares the number without its series, so 10 to 12 brings those numbers from every
            // series.
            sql += QStringLiteral(" AND numfactura BETWEEN :ini AND :fin");
            break;
        case Periodo::Ninguno:
            break;
    }
    if (EsIndividual()) sql += QStringLiteral(" AND idcliente = :cliente");
    sql += QStringLiteral(" ORDER BY serie, numfactura, idfactura");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    // The condition is "before the next day": a cut-off on the 15th binds the 16th at 0:00, which
    // keeps an invoice of the 15th at 23:59.
    if (q.hasParam(QStringLiteral("corte"))) q.bind(QStringLiteral("corte"), FechaCorte_.addDays(1));
    if (q.hasParam(QStringLiteral("ejercicio"))) q.bind(QStringLiteral("ejercicio"), Ejercicio_);
    // :ini and :fin appear together in both conditions that use them, so testing one is enough.
    if (q.hasParam(QStringLiteral("ini"))) {
        q.bind(QStringLiteral("ini"), Inicial_);
        q.bind(QStringLiteral("fin"), Final_);
    }
    if (q.hasParam(QStringLiteral("cliente"))) q.bind(QStringLiteral("cliente"), IDCliente);
    q.open();

    qv::ui::Grid *g = ui->grdFacCte;
    // Removes the data of the previous run and keeps titles and headings; the new rows are added
    // right below them.
    g->setRowCount(kFilasFijas);
    for (; !q.eof(); q.next()) {
        const auto s = [&](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
        QString total = qv::servicios::formatoImporte(q.field(QStringLiteral("totalpagar")).asCurrency());
        // Amounts in pesos carry no symbol. Spaces and case are ignored, so "Pesos " also counts
        // as pesos, while a currency with the symbol "USD" adds " USD" after the amount.
        if (s("tipomoneda").trimmed().toUpper() != QLatin1String("PESOS")) total += QLatin1Char(' ') + s("simbolo");
        QString estatusSAT;
        // The SAT's stored answer comes first. Without one, a request sent reads "Sin consultar",
        // and an invoice cancelled in the books with no request reads "No se envió solicitud".
        if (q.field(QStringLiteral("consultado")).asInteger() != 0)
            estatusSAT = s("estado");
        else if (q.field(QStringLiteral("solicitud")).asInteger() != 0)
            estatusSAT = QStringLiteral("Sin consultar");
        else
            estatusSAT = QStringLiteral("No se envió solicitud");
        const QString cliente = s("numcliente") + QLatin1Char(' ') + s("nomcliente");
        const int r = g->addRow();
        // The values follow the order of Columna and of the headings in PreparaGrid. The client
        // goes in twice, the second time in the hidden column.
        g->setRow(r, {q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                      s("numfaccomp"), s("uuid"), cliente, s("rfccliente"), total, s("estadofactura"), estatusSAT,
                      s("foliosustituto"), s("idfactura"), cliente});
        for (int c = 0; c < numColumnas; ++c)
            if (QTableWidgetItem *it = g->item(r, c))
                it->setTextAlignment(c == colTotal ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        if (QTableWidgetItem *it = g->item(r, colUUID)) {
            QFont f = it->font();
            // The smaller type helps the 36 characters of a UUID fit in a column 160 wide.
            f.setPointSize(7);
            it->setFont(f);
        }
    }
    // Has to come after the texts and fonts are set, because the wrapped lines decide the height.
    g->resizeRowsToContents();
    // An empty result still gets one blank data row, as in PreparaGrid, so that btnEjecutarClick
    // has a cell to select.
    if (g->rowCount() < kFilasFijas + 1) {
        g->setRowCount(kFilasFijas + 1);
        for (int c = 0; c < numColumnas; ++c) g->setCell(c, kFilasFijas, QString());
    }
}

void TfrmRepFacCanceladas::btnCancelarClick() {
    qv::ui::Grid *g = ui->grdFacCte;
    // Going down to the fixed rows first discards every data row; growing again gives a fresh one
    // without the old alignment and font.
    g->setRowCount(kFilasFijas);
    g->setRowCount(kFilasFijas + 1);
    for (int c = 0; c < numColumnas; ++c) g->setCell(c, kFilasFijas, QString());
    if (ui->pnlFecha->isVisible()) ui->edtFecha->setFocus();
}

// Builds a new report from the grid for each preview or print. The caller's temporary owns it, and
// it lives until vistaPrevia or imprime returns.
std::unique_ptr<ReporteRejilla> TfrmRepFacCanceladas::Reporte() {
    return std::make_unique<ReporteRejilla>(
        *ui->grdFacCte, kFilasFijas,
        QStringList{ReporteRejilla::lineaFechaImpresion(Hoy()), kTitulo, dbmAdministrativo->RazonSocial.toUpper()},
        true);
}

void TfrmRepFacCanceladas::btnVistaPreviaClick() {
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepFacCanceladas::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmRepFacCanceladas::btnEnviarXLSClick() {
    qv::ui::Grid *g = ui->grdFacCte;
    const QString archivo = ReporteRejilla::archivoParaGuardar(this, QStringLiteral("REP FAC CANCELADAS.xlsx"),
                                                               QStringLiteral("Libro de Excel (*.xlsx)"),
                                                               QStringLiteral("xlsx"));
    // A dismissed dialog writes nothing.
    if (archivo.isEmpty()) return;
    // Even heights for the sheet; the call at the end of the method fits the rows to their text
    // again.
    for (int r = kFilasFijas; r < g->rowCount(); ++r) g->setRowHeight(r, 21);
    AnchosExportacion();
    if (ui->pgcReporte->currentWidget() == ui->tbsFacCte) {
        // The heading colours are put on for the sheet and taken off after the export, because the
        // grid on screen goes without them.
        func->PintaEstiloGrid(*g, 0, 2, 0, numColumnas - 1, QStringLiteral("CLASSIC"), QStringLiteral("TITULOS"));
        ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*g, archivo, {}); });
        func->LimpiaColoresGrid(*g, 0, 2, 0, numColumnas - 1);
    }
    // Runs whichever tab is current, since the export widths were set before the tab was checked.
    AnchosPantalla();
    g->resizeRowsToContents();
}

void TfrmRepFacCanceladas::btnSalirClick() {
    close();
}
