/*
 * Attaches the fiscal folio (UUID) of CFDI files to invoices, expense lines and petty-cash lines
 * already recorded. Ejecutar checks the filters and fills the lists of the chosen document type.
 * Agregar then reads the XML files of a folder and matches each to a free row by invoice number
 * and RFC, while a row's own button attaches one file by hand. Up to that point the folios exist
 * only in the grids; Guardar writes them to the database. Each row also keeps a hidden copy of the
 * folio it was loaded with, which tells Guardar which rows to leave alone.
 */
#include "sat/TfrmAgregarDatosDoc.h"

#include "sat/FolioCFDI.h"
#include "sat/ServiciosSAT.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAgregarDatosDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

TfrmAgregarDatosDoc *frmAgregarDatosDoc = nullptr;

QV_REGISTRA_VENTANA(TfrmAgregarDatosDoc, frmAgregarDatosDoc)

namespace {
// Background of the data that comes from the database. A folio cell gets it as well once its folio
// is stored, so a folio attached to an empty row stays without grey until Guardar succeeds.
const QColor kGris(216, 228, 248);
// Positions in listas_, which are also the tab positions in PageControl and the list numbers
// stored in the index. Loops from 0 to 3 depend on this order, and it decides which list is
// searched first for a file.
enum { Facturas = 0, Compras = 1, Gastos = 2, Cajas = 3 };
}  // namespace

TfrmAgregarDatosDoc::TfrmAgregarDatosDoc(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAgregarDatosDoc>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cbxTipoDocumento, &QComboBox::currentIndexChanged, this, [this] { cbxTipoDocumentoChange(); });
    connect(ui->rbtPorPeriodo, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(ui->rbtALaFecha, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(ui->rbtGeneral, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(ui->rbtIndividual, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmAgregarDatosDoc::btnEjecutarClick);
    connect(ui->btnExaminar, &QPushButton::clicked, this, &TfrmAgregarDatosDoc::btnExaminarClick);
    connect(ui->btnAgregar, &QPushButton::clicked, this, &TfrmAgregarDatosDoc::btnAgregarClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAgregarDatosDoc::btnGuardarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmAgregarDatosDoc::btnCancelarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmAgregarDatosDoc::btnSalirClick);
    qv::ui::onEnter(ui->edtInicial, [this] { ui->edtFinal->setFocus(); });
    qv::ui::onEnter(ui->edtFinal, [this] { ui->edtEjercicio->setFocus(); });
    qv::ui::onEnter(ui->edtEjercicio, [this] { ui->btnEjecutar->setFocus(); });
    qv::ui::onEnter(ui->dtpFecha, [this] { ui->btnEjecutar->setFocus(); });
    qv::ui::enterClicks(ui->btnEjecutar);
    // Runs once the signals are connected, so filling the combo box in FormCreate already triggers
    // cbxTipoDocumentoChange.
    FormCreate();
}

TfrmAgregarDatosDoc::~TfrmAgregarDatosDoc() {
    // Leaves the global alone if it already points to another window.
    if (frmAgregarDatosDoc == this) frmAgregarDatosDoc = nullptr;
}

// Builds the heading and one blank row with its button. Titles start at column 1, because column 0
// is a narrow margin, hence the extra column in the count. The list's column numbers must already
// be set, since agregaBoton uses colXML.
void TfrmAgregarDatosDoc::preparaLista(Lista &l, const QStringList &titulos, const QList<int> &anchos,
                                        const QList<int> &ocultas) {
    qv::ui::Grid *g = l.grid;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->clearCells();
    g->setColCount(int(titulos.size()) + 1);
    g->setRowCount(2);
    g->setRow(0, titulos, 1);
    g->setFixedRows(1);
    g->setColWidth(0, 25);
    // Widths may be fewer than titles: the invoice lists have 11 titles and 9 widths, and the two
    // columns without one are those hidden below.
    for (int c = 1; c <= anchos.size(); ++c) g->setColWidth(c, anchos[c - 1]);
    for (int c = 1; c < g->colCount(); ++c)
        if (QTableWidgetItem *it = g->item(0, c)) it->setTextAlignment(Qt::AlignCenter);
    for (int c : ocultas) g->setColHidden(c, true);
    agregaBoton(l, 1);
}

void TfrmAgregarDatosDoc::FormCreate() {
    // The numbers are the columns of invoice number, RFC, folio, XML button and loaded folio, then
    // the last column painted grey. They refer to the titles further down: in Cajas the box number
    // takes column 1, so the invoice number moves to 2 and the RFC to 5. Moving a title means
    // changing these too.
    listas_[Facturas] = {ui->grdFacturas, QStringLiteral("Facturas"), 1, 4, 8, 9, 11, 7};
    listas_[Compras] = {ui->grdCompras, QStringLiteral("Compras"), 1, 4, 8, 9, 11, 7};
    listas_[Gastos] = {ui->grdGastos, QStringLiteral("Gastos"), 1, 4, 10, 11, 14, 9};
    listas_[Cajas] = {ui->grdCajas, QStringLiteral("Cajas"), 2, 5, 10, 11, 14, 9};
    // Sales and purchases share one layout; just the heading of the party's name differs.
    const auto facturas = [](const char *parte) {
        return QStringList{QStringLiteral("FACTURA No."), QStringLiteral("FECHA"), QString::fromUtf8(parte),
                           QStringLiteral("RFC"), QStringLiteral("SUBTOTAL"), QStringLiteral("IVA"),
                           QStringLiteral("TOTAL"), QStringLiteral("FOLIO FISCAL(UUID)"), QStringLiteral("XML"),
                           QStringLiteral("IDFACTURA"), QStringLiteral("UUIDFAC")};
    };
    const QList<int> anchosFacturas{80, 75, 180, 90, 85, 80, 85, 200, 130};
    preparaLista(listas_[Facturas], facturas("CLIENTE"), anchosFacturas, {10, 11});
    preparaLista(listas_[Compras], facturas("PROVEEDOR"), anchosFacturas, {10, 11});
    preparaLista(listas_[Gastos],
                 {QStringLiteral("FACTURA No."), QStringLiteral("FECHA"), QStringLiteral("NOMBRE"), QStringLiteral("RFC"),
                  QStringLiteral("DESCRIPCION"), QStringLiteral("SUBTOTAL"), QStringLiteral("IVA"),
                  QStringLiteral("TOTAL"), QStringLiteral("DESC PAGO"), QStringLiteral("FOLIO FISCAL(UUID)"),
                  QStringLiteral("XML"), QStringLiteral("IDGASTO"), QStringLiteral("IDGASTODETALLE"),
                  QStringLiteral("UUIDFAC")},
                 {70, 75, 120, 80, 120, 70, 60, 70, 90, 140, 40}, {12, 13, 14});
    preparaLista(listas_[Cajas],
                 {QStringLiteral("CAJA No."), QStringLiteral("FACTURA No."), QStringLiteral("FECHA"),
                  QStringLiteral("NOMBRE"), QStringLiteral("RFC"), QStringLiteral("DESCRIPCION"),
                  QStringLiteral("SUBTOTAL"), QStringLiteral("IVA"), QStringLiteral("TOTAL"),
                  QStringLiteral("FOLIO FISCAL(UUID)"), QStringLiteral("XML"), QStringLiteral("IDCAJA"),
                  QStringLiteral("IDCAJADETALLE"), QStringLiteral("UUIDFAC")},
                 {70, 75, 75, 120, 80, 120, 70, 60, 70, 140, 40}, {12, 13, 14});
    ui->cbxTipoDocumento->addItems({QStringLiteral("VENTAS"), QStringLiteral("COMPRAS")});
    // Adding items to an empty combo box selects the first one, so the selection is removed again.
    // The handler runs on both changes and needs listas_ filled, which is why the lists are
    // prepared earlier.
    ui->cbxTipoDocumento->setCurrentIndex(-1);
    for (int i = 0; i < 4; ++i) ui->PageControl->setTabVisible(i, false);
}

void TfrmAgregarDatosDoc::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The starting values are set on the first showing only; hiding and showing the window again
    // keeps what the user entered.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmAgregarDatosDoc::FormShow() {
    const QDate hoy = QDate::currentDate();
    Ejercicio = hoy.year();
    // The default period runs from January to the current month of this year: opened in May, it
    // proposes months 1 to 5.
    MesInicial = 1;
    MesFinal = hoy.month();
    FechaCorte = hoy;
    ui->edtInicial->setText(QString::number(MesInicial));
    ui->edtFinal->setText(QString::number(MesFinal));
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->dtpFecha->setDate(FechaCorte);
    ui->cbxTipoDocumento->setCurrentIndex(0);
    // Called directly because the combo box sends no signal when its index was already 0.
    cbxTipoDocumentoChange();
    ui->rbtPorPeriodo->setChecked(true);
    // setChecked doesn't emit clicked, the signal these handlers are connected to, so they are
    // called by hand here and below.
    rgpTipoPeriodoClick();
    ui->rbtGeneral->setChecked(true);
    rgpTipoReporteClick();
}

void TfrmAgregarDatosDoc::cbxTipoDocumentoChange() {
    TipoDocumento = ui->cbxTipoDocumento->currentIndex() >= 0 ? ui->cbxTipoDocumento->currentText() : QString();
    const bool ventas = TipoDocumento.trimmed().toUpper() == QLatin1String("VENTAS");
    for (int i = 0; i < 4; ++i) {
        // VENTAS shows the invoice list alone; COMPRAS shows the other three, which are supplier
        // invoices, expenses and petty cash. With no type chosen all four are hidden. The flag
        // matters beyond the tabs: matching and saving both skip lists that aren't visible.
        listas_[i].visible = TipoDocumento.trimmed().isEmpty() ? false : (ventas ? i == Facturas : i != Facturas);
        ui->PageControl->setTabVisible(i, listas_[i].visible);
    }
    // Goes into the invoice query as the value of tipofactura, so it has to match what the
    // database stores there.
    TipoParte = ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
}

void TfrmAgregarDatosDoc::rgpTipoPeriodoClick() {
    const bool porPeriodo = ui->rbtPorPeriodo->isChecked();
    // The caption of the chosen button is what gets stored, and condicionPeriodo, enlazaPeriodo
    // and btnEjecutarClick compare it with "A LA FECHA". Rewording that button in the form would
    // send all three down the month branch.
    TipoPeriodo = porPeriodo ? ui->rbtPorPeriodo->text() : ui->rbtALaFecha->isChecked() ? ui->rbtALaFecha->text()
                                                                                          : QString();
    ui->pnlPeriodo->setVisible(porPeriodo);
    ui->pnlFecha->setVisible(!porPeriodo);
    if (porPeriodo)
        ui->edtInicial->setFocus();
    else
        ui->dtpFecha->setFocus();
}

void TfrmAgregarDatosDoc::rgpTipoReporteClick() {
    // @choice "Individual" narrows nothing: no customer or supplier is
    // handed back to this window, so the report stays general.
    TipoReporte = ui->rbtGeneral->isChecked() ? ui->rbtGeneral->text()
                  : ui->rbtIndividual->isChecked() ? ui->rbtIndividual->text()
                                                   : QString();
    ui->stxProveedor->clear();
}

// Returns the date filter as SQL that starts with " AND", so it must follow an existing WHERE
// condition. Its parameters are bound by enlazaPeriodo, which repeats the same test; the two have
// to change together.
QString TfrmAgregarDatosDoc::condicionPeriodo(const QString &columna) const {
    if (TipoPeriodo.trimmed().toUpper() == QLatin1String("A LA FECHA"))
        return QStringLiteral(" AND %1 < :corte").arg(columna);
    return QStringLiteral(" AND year(%1) = :ejercicio AND month(%1) BETWEEN :mes1 AND :mes2").arg(columna);
}

// Fills the parameters left open by condicionPeriodo. The cut-off is sent as the following day
// because the filter uses "<": a cut-off of 15 March is bound as 16 March, and a record dated 15
// March at 18:30 is still included.
void TfrmAgregarDatosDoc::enlazaPeriodo(qv::db::Query &q) const {
    if (TipoPeriodo.trimmed().toUpper() == QLatin1String("A LA FECHA")) {
        // Up to and including the cut-off day, whatever the time of day.
        q.bind(QStringLiteral("corte"), FechaCorte.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
    } else {
        q.bind(QStringLiteral("ejercicio"), Ejercicio);
        q.bind(QStringLiteral("mes1"), MesInicial);
        q.bind(QStringLiteral("mes2"), MesFinal);
    }
}

void TfrmAgregarDatosDoc::btnEjecutarClick() {
    // Shows the warning and moves the focus to the control to correct. It returns nothing, so each
    // check can leave the method with "return falla(...)".
    const auto falla = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto), qv::ui::Icon::Warning);
        foco->setFocus();
    };
    if (ui->cbxTipoDocumento->currentIndex() < 0 || TipoDocumento.trimmed().isEmpty())
        return falla("Debe seleccionar un tipo de documento", ui->cbxTipoDocumento);
    if (TipoReporte.trimmed().isEmpty())
        return falla("Debe seleccionar un tipo de reporte válido", ui->rbtGeneral);
    if (TipoPeriodo.trimmed().isEmpty()) return falla("Debe seleccionar un tipo de periodo válido", ui->rbtPorPeriodo);
    const QString periodo = TipoPeriodo.trimmed().toUpper();
    if (periodo == QLatin1String("A LA FECHA")) {
        // The query uses the member and not the control, so the date is copied here on each run.
        FechaCorte = ui->dtpFecha->date();
        if (!FechaCorte.isValid() || FechaCorte <= QDate(1900, 1, 1))
            return falla("Capture una fecha válida", ui->dtpFecha);
    } else {
        // Stops at the first field that isn't a whole number; enteroDeEdit has already shown the
        // message by then. The values go straight into the members that enlazaPeriodo binds later.
        if (!qv::servicios::enteroDeEdit(ui->edtInicial, MesInicial) ||
            !qv::servicios::enteroDeEdit(ui->edtFinal, MesFinal) ||
            !qv::servicios::enteroDeEdit(ui->edtEjercicio, Ejercicio))
            return;
        // A blank field was read as 0, so this check and the next two also catch fields left
        // empty.
        if (MesInicial <= 0) return falla("Capture un mes inicial válido", ui->edtInicial);
        if (MesFinal <= 0) return falla("Capture un mes final válido", ui->edtFinal);
        if (Ejercicio <= 1900) return falla("Capture el ejercicio válido", ui->edtEjercicio);
        if (MesFinal < MesInicial) return falla("El mes final debe ser mayor o igual al mes inicial", ui->edtInicial);
    }
    // Fills customer or supplier invoices according to the document type. Expenses and petty cash
    // have lists of their own and are loaded for purchases alone.
    LlenaFacturas();
    if (TipoDocumento.trimmed().toUpper() == QLatin1String("COMPRAS")) {
        LlenaGastos();
        LlenaCajasChicas();
    }
}

void TfrmAgregarDatosDoc::vaciaLista(Lista &l) {
    // Row 0 is the heading and stays. The buttons of the removed rows go with them, so refilling
    // has to create new ones.
    l.grid->setRowCount(1);
}

// Puts a button over the XML cell of a row. The handler captures the list's key rather than the
// Lista reference, and listaPorClave finds the list again when the button is pressed.
void TfrmAgregarDatosDoc::agregaBoton(Lista &l, int fila) {
    auto *boton = new QPushButton(QStringLiteral("XML..."), l.grid);
    boton->setObjectName(QStringLiteral("btnXML"));
    const QString clave = l.clave;
    // The button finds its row when pressed: rows move when a list refills.
    connect(boton, &QPushButton::clicked, this, [this, boton, g = l.grid, clave] {
        // Compares the button itself with the one in each row, starting below the heading, and
        // returns at the match with the row's present number.
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cellWidget(r, listaPorClave(clave)->colXML) == boton) return grdButtonClick(clave, r);
    });
    l.grid->setCellWidget(fila, l.colXML, boton);
}

// Finishes a row just filled: grey for the data columns, right alignment for the columns from
// primeraImporte to ultimaImporte, then the folio colour and the button. The grid's own cell
// methods take the column first and Qt's item and cellWidget take the row first, so the argument
// order changes from one line to the next.
void TfrmAgregarDatosDoc::pintaFila(Lista &l, int fila, int primeraImporte, int ultimaImporte) {
    for (int c = 1; c <= l.ultimaGris; ++c) l.grid->setCellColor(c, fila, kGris);
    for (int c = primeraImporte; c <= ultimaImporte; ++c)
        if (QTableWidgetItem *it = l.grid->item(fila, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pintaUUID(l, fila);
    agregaBoton(l, fila);
}

// The text must be in the cell before this is called, since the colour depends on whether it is
// blank.
void TfrmAgregarDatosDoc::pintaUUID(Lista &l, int fila) {
    const bool tiene = !l.grid->cell(l.colUUID, fila).trimmed().isEmpty();
    l.grid->setCellColor(l.colUUID, fila, tiene ? kGris : QColor());
}

void TfrmAgregarDatosDoc::LlenaFacturas() {
    const bool ventas = TipoDocumento.trimmed().toUpper() == QLatin1String("VENTAS");
    // Both document types go through this method; the target list and the name columns of the
    // query are what change.
    Lista &l = listas_[ventas ? Facturas : Compras];
    vaciaLista(l);
    // Each query renames its own party columns to nombre and rfc, so the loop below reads either
    // one without knowing which it is.
    QString sql = ventas ? QStringLiteral("SELECT idfactura, numfaccomp, fechafactura, nomcliente AS nombre, "
                                          "rfccliente AS rfc, subtotal, iva, totalpagar, uuid, tipomoneda ")
                         : QStringLiteral("SELECT idfactura, numfaccomp, fechafactura, nomproveedorprov AS nombre, "
                                          "rfcproveedor AS rfc, subtotal, iva, totalpagar, uuid, tipomoneda ");
    sql += QStringLiteral("FROM vista_facturas_datos_principales WHERE tipofactura = :tipo AND idempresa = :e "
                          "AND idsucursal = :s") +
           condicionPeriodo(QStringLiteral("fechafactura")) +
           (ventas ? QStringLiteral(" ORDER BY nomcliente, serie, numfactura")
                   : QStringLiteral(" ORDER BY nomproveedor, serie, numfactura"));
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("tipo"), TipoParte);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    enlazaPeriodo(q);
    q.open();
    using qv::servicios::formatoImporte;
    for (; !q.eof(); q.next()) {
        const int r = l.grid->addRow();
        // Goes into the row twice, in the visible folio column 8 and in the hidden column 11.
        // Attaching a file changes column 8 alone, so column 11 still tells what the database
        // held.
        const QString uuid = q.field(QStringLiteral("uuid")).asString();
        l.grid->setRow(r,
                       {q.field(QStringLiteral("numfaccomp")).asString(),
                        q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                        q.field(QStringLiteral("nombre")).asString(), q.field(QStringLiteral("rfc")).asString(),
                        formatoImporte(q.field(QStringLiteral("subtotal")).asCurrency()),
                        formatoImporte(q.field(QStringLiteral("iva")).asCurrency()),
                        formatoImporte(q.field(QStringLiteral("totalpagar")).asCurrency()), uuid, QString(),
                        q.field(QStringLiteral("idfactura")).asString(), uuid},
                       1);
        pintaFila(l, r, 5, 7);
    }
    // Nothing was found, so the grid gets back the blank row with a button that it had at the
    // start.
    if (l.grid->rowCount() == 1) {
        l.grid->addRow();
        agregaBoton(l, 1);
    }
}

void TfrmAgregarDatosDoc::LlenaGastos() {
    Lista &l = listas_[Gastos];
    vaciaLista(l);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idgasto, idgastodetalle, numfaccompgasto, fecha, descripcion, subtotal, iva, "
                                   "total, nomrfc, rfc, uuid, tipodocumento, clavecheque, numchequecomp, clavechddiv, "
                                   "numchequecompddiv FROM vista_gastos_detalles WHERE idempresa = :e "
                                   "AND idsucursal = :s") +
                        condicionPeriodo(QStringLiteral("fecha")) + QStringLiteral(" ORDER BY idgasto, idgastodetalle"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    enlazaPeriodo(q);
    q.open();
    using qv::servicios::formatoImporte;
    for (; !q.eof(); q.next()) {
        const int r = l.grid->addRow();
        const QString uuid = q.field(QStringLiteral("uuid")).asString();
        // The payment description joins a cheque's key and number. For documents of type "DEUDOR
        // DIV" they come from the clavechddiv and numchequecompddiv columns, for the rest from
        // clavecheque and numchequecomp.
        const bool deudor = q.field(QStringLiteral("tipodocumento")).asString().trimmed().toUpper() ==
                            QLatin1String("DEUDOR DIV");
        const QString pago = deudor ? q.field(QStringLiteral("clavechddiv")).asString() + QLatin1Char(' ') +
                                          q.field(QStringLiteral("numchequecompddiv")).asString()
                                    : q.field(QStringLiteral("clavecheque")).asString() + QLatin1Char(' ') +
                                          q.field(QStringLiteral("numchequecomp")).asString();
        // One value per column from 1 to 14. The last three are hidden: the expense, its detail
        // line and the folio as loaded. Guardar reads them by these positions.
        l.grid->setRow(r,
                       {q.field(QStringLiteral("numfaccompgasto")).asString(),
                        q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                        q.field(QStringLiteral("nomrfc")).asString(), q.field(QStringLiteral("rfc")).asString(),
                        q.field(QStringLiteral("descripcion")).asString(),
                        formatoImporte(q.field(QStringLiteral("subtotal")).asCurrency()),
                        formatoImporte(q.field(QStringLiteral("iva")).asCurrency()),
                        formatoImporte(q.field(QStringLiteral("total")).asCurrency()), pago, uuid, QString(),
                        q.field(QStringLiteral("idgasto")).asString(),
                        q.field(QStringLiteral("idgastodetalle")).asString(), uuid},
                       1);
        pintaFila(l, r, 6, 9);
    }
    if (l.grid->rowCount() == 1) {
        l.grid->addRow();
        agregaBoton(l, 1);
    }
}

// Works like LlenaGastos, with the petty-cash number as an extra first column. The descriptions
// take no payment column, so the folio is in column 10 in both lists.
void TfrmAgregarDatosDoc::LlenaCajasChicas() {
    Lista &l = listas_[Cajas];
    vaciaLista(l);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcajachica, idcajachicadetalle, numcajacomp, numfaccompcaja, uuid, fecha, "
                                   "descripcion, subtotal, iva, total, nombre, rfc FROM vista_caja_chica_detalles "
                                   "WHERE idempresa = :e AND idsucursal = :s") +
                        condicionPeriodo(QStringLiteral("fecha")) +
                        QStringLiteral(" ORDER BY idcajachica, idcajachicadetalle"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    enlazaPeriodo(q);
    q.open();
    using qv::servicios::formatoImporte;
    for (; !q.eof(); q.next()) {
        const int r = l.grid->addRow();
        const QString uuid = q.field(QStringLiteral("uuid")).asString();
        l.grid->setRow(r,
                       {q.field(QStringLiteral("numcajacomp")).asString(),
                        q.field(QStringLiteral("numfaccompcaja")).asString(),
                        q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                        q.field(QStringLiteral("nombre")).asString(), q.field(QStringLiteral("rfc")).asString(),
                        q.field(QStringLiteral("descripcion")).asString(),
                        formatoImporte(q.field(QStringLiteral("subtotal")).asCurrency()),
                        formatoImporte(q.field(QStringLiteral("iva")).asCurrency()),
                        formatoImporte(q.field(QStringLiteral("total")).asCurrency()), uuid, QString(),
                        q.field(QStringLiteral("idcajachica")).asString(),
                        q.field(QStringLiteral("idcajachicadetalle")).asString(), uuid},
                       1);
        pintaFila(l, r, 7, 9);
    }
    if (l.grid->rowCount() == 1) {
        l.grid->addRow();
        agregaBoton(l, 1);
    }
}

void TfrmAgregarDatosDoc::btnExaminarClick() {
    const QString carpeta = qv::ui::existingDirectory(
        QStringLiteral("Seleccione la carpeta donde se encuentran los XML (CFDI)"), ui->edtDirectorio->text());
    // An empty result means that the dialog was cancelled, and the folder entered before is kept.
    if (!carpeta.isEmpty()) ui->edtDirectorio->setText(QDir::toNativeSeparators(carpeta));
}

// Adds the matching files to lista without emptying it, which is what lets the recursive calls
// collect into the same list; the caller clears it first. A folder that doesn't exist adds
// nothing.
void TfrmAgregarDatosDoc::BuscaArchivos(const QString &carpeta, const QString &mascara, QStringList &lista,
                                         bool recursivo) {
    const QDir dir(carpeta);
    // Sorted by name regardless of case. The order counts: when two files fit the same invoice
    // number and RFC, the earlier one gets the upper row.
    for (const QFileInfo &f : dir.entryInfoList({mascara}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        lista.append(f.absoluteFilePath());
    if (!recursivo) return;
    // Folders whose name starts with a dot are skipped even though hidden ones are requested.
    for (const QFileInfo &d : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (!d.fileName().startsWith(QLatin1Char('.'))) BuscaArchivos(d.absoluteFilePath(), mascara, lista, true);
}

// Finds a list by its key, ignoring case and outer spaces. An unknown key gives a null pointer,
// which AgregaDatosXML tests before use.
TfrmAgregarDatosDoc::Lista *TfrmAgregarDatosDoc::listaPorClave(const QString &clave) {
    const QString c = clave.trimmed().toUpper();
    if (c == QLatin1String("FACTURAS")) return &listas_[Facturas];
    if (c == QLatin1String("COMPRAS")) return &listas_[Compras];
    if (c == QLatin1String("GASTOS")) return &listas_[Gastos];
    if (c == QLatin1String("CAJAS")) return &listas_[Cajas];
    return nullptr;
}

// The rows of the visible lists by invoice number and RFC, in search order
// (sales, supplier invoices, expense lines, petty-cash lines; each list top
// down).  Whether a row is still free is checked when a file claims it, so
// the index is built once per folder run.
void TfrmAgregarDatosDoc::construyeIndice() {
    // The index stores row numbers, which lose their meaning when Ejecutar refills the lists, so
    // each folder run starts from an empty one.
    indice_.limpia();
    for (int i = 0; i < 4; ++i) {
        Lista &l = listas_[i];
        if (!l.visible) continue;
        // Starts below the heading. Rows that already show a folio are left out, so files can't be
        // matched to them.
        for (int r = 1; r < l.grid->rowCount(); ++r)
            if (l.grid->cell(l.colUUID, r).trimmed().isEmpty())
                indice_.agrega(l.grid->cell(l.colNumero, r), l.grid->cell(l.colRFC, r), {i, r});
    }
}

// Works in two ways. With a row number it attaches the file to that row of the named list; with 0
// it looks for the row through the index, which must have been built beforehand. Files that
// FolioCFDI doesn't accept are passed over without a message.
void TfrmAgregarDatosDoc::AgregaDatosXML(const QString &ruta, int fila, const QString &pestania) {
    const FolioCFDI d = FolioCFDI::lee(ruta);
    if (!d.valido) return;
    // The user picked this row, so neither number nor RFC is compared and a folio shown in it is
    // replaced.
    if (fila > 0) {
        Lista *l = listaPorClave(pestania);
        if (!l || fila >= l->grid->rowCount()) return;
        l->grid->setCell(l->colUUID, fila, d.uuid);
        // The cell keeps the full path while the button on top of it shows the file name alone.
        l->grid->setCell(l->colXML, fila, ruta);
        if (auto *b = qobject_cast<QPushButton *>(l->grid->cellWidget(fila, l->colXML)))
            b->setText(QFileInfo(ruta).fileName());
        return;
    }
    // Series "A" with folio "015" becomes "A15", which is looked up among the invoice numbers as
    // the lists show them. The comparison is exact, including upper and lower case.
    const QString clave = d.clave();
    for (int i = 0; i < 4; ++i) {
        Lista &l = listas_[i];
        if (!l.visible) continue;
        // The RFC column holds the other party: in a sale that is the customer, who receives the
        // document, and in the other lists the supplier, who issues it.
        const QString &rfc = i == Facturas ? d.rfcReceptor : d.rfcEmisor;
        for (const IndiceFolios::Fila &f : indice_.busca(clave, rfc)) {
            // The index covers all visible lists, so hits of another list are left for that list's
            // turn, when its own columns apply. The second test skips rows filled earlier in this
            // run: if two rows carry A15 with the same RFC, the first file takes the upper row and
            // a second one the lower.
            if (f.lista != i || !l.grid->cell(l.colUUID, f.fila).trimmed().isEmpty()) continue;
            l.grid->setCell(l.colUUID, f.fila, d.uuid);
            l.grid->setCell(l.colXML, f.fila, ruta);
            if (auto *b = qobject_cast<QPushButton *>(l.grid->cellWidget(f.fila, l.colXML)))
                b->setText(QFileInfo(ruta).fileName());
            // One file fills one row at most; without this return it would go on to the remaining
            // matches.
            return;
        }
    }
}

void TfrmAgregarDatosDoc::btnAgregarClick() {
    const QString carpeta = ui->edtDirectorio->text().trimmed();
    if (carpeta.isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar la carpeta donde se encuentran los xml"),
                        qv::ui::Icon::Warning);
        return;
    }
    Archivos.clear();
    // Searches the chosen folder without its subfolders. Qt's name filters ignore case by default,
    // so files ending in ".XML" are found too.
    BuscaArchivos(carpeta, QStringLiteral("*.xml"), Archivos, false);
    // Must come before the loop, because AgregaDatosXML with row 0 depends on this index.
    construyeIndice();
    for (const QString &ruta : std::as_const(Archivos))
        if (!ruta.trimmed().isEmpty()) AgregaDatosXML(ruta, 0, QString());
}

void TfrmAgregarDatosDoc::grdButtonClick(const QString &pestania, int fila) {
    const QString nombre = qv::ui::openFileName(QString(), QString(), QStringLiteral("XML files (*.xml *.XML)"));
    // A cancelled dialog gives an empty name and leaves the row as it was.
    if (!nombre.trimmed().isEmpty() && QFileInfo::exists(nombre)) AgregaDatosXML(nombre, fila, pestania);
}

// Writes the attached folios row by row, each with its own update, so a row that fails doesn't
// hold back the others. Rows still without a folio are skipped.
void TfrmAgregarDatosDoc::btnGuardarClick() {
    for (int i = 0; i < 4; ++i) {
        Lista &l = listas_[i];
        if (!l.visible) continue;
        qv::ui::Grid *g = l.grid;
        for (int r = 1; r < g->rowCount(); ++r) {
            const QString uuid = g->cell(l.colUUID, r).trimmed();
            // A document that had its folio in the books keeps it.
            if (!g->cell(l.colUUIDFac, r).trimmed().isEmpty() || uuid.isEmpty()) continue;
            int resultado = 0;
            // Columns 10, 12 and 13 are the hidden ids set up in FormCreate: the invoice in the
            // first two lists, and the record with its detail line in the others. They are written
            // as plain numbers here, so a change to the layout has to reach these calls.
            if (i == Facturas || i == Compras)
                resultado = func->ActualizaUUIDFactura(g->cell(10, r).trimmed().toInt(), uuid);
            else if (i == Gastos)
                resultado = func->ActualizaUUIDGastoDetalle(g->cell(12, r).trimmed().toInt(),
                                                            g->cell(13, r).trimmed().toInt(), uuid);
            else
                resultado = func->ActualizaUUIDCajaChicaDetalle(g->cell(12, r).trimmed().toInt(),
                                                                g->cell(13, r).trimmed().toInt(), uuid);
            // Grey appears only after the update reports a result above 0, so a row left without
            // it shows that its folio wasn't stored.
            if (resultado > 0) pintaUUID(l, r);
        }
    }
}

// Empties all four lists, hidden ones included, back to a blank row with its button. Folios
// attached but not saved are dropped, and the database isn't touched.
void TfrmAgregarDatosDoc::btnCancelarClick() {
    for (Lista &l : listas_) {
        vaciaLista(l);
        l.grid->addRow();
        agregaBoton(l, 1);
    }
}

void TfrmAgregarDatosDoc::btnSalirClick() {
    close();
}
