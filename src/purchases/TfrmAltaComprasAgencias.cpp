/*
 * Captures a purchase of services as a period, a client, a folio and a grid of invoice lines, and
 * lists recent purchases in a second grid. The header fields feed Compra, while the lines live as
 * text in grid cells: LineaDeFila reads a row into a LineaCompraAgencia, CalculoCompraAgencia
 * works out or checks it, and RecalculaFila or EscribeLinea writes it back. Saving gathers both
 * into a copy, passes it through GuardaCompraAgencia and then clears the window. Client and
 * supplier dialogs answer through RecibeCliente and RecibeProveedor. Code that writes cells raises
 * escribiendo_ first, so that the grid's change handler does not take its values for typing.
 */
#include "purchases/TfrmAltaComprasAgencias.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "data/Tqry.h"
#include "parties/AbreClientes.h"
#include "parties/TfrmAltaProveedores.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditoresLista.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAltaComprasAgencias.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>

using qv::Currency;

TfrmAltaComprasAgencias *frmAltaComprasAgencias = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaComprasAgencias, frmAltaComprasAgencias)

namespace {

// The order is shared by the header row, the widths and the value list in EscribeLinea, so a new
// column must be added in all of them. gTotal has to stay the last visible column: PreparaRejillas
// hides everything after it, and grdFacturasAutoAdvance takes a position beyond it as the end of
// the line.
enum ColAg {
    gMarca,
    gDia,
    gRef,
    gNo,
    gProveedor,
    gConcepto,
    gTieneIVA,
    gPorc,
    gSubtotal,
    gIVA,
    gTotal,
    gIDCliente,
    gIDProveedor,
    gIDCuenta,
    gIDSubIVA,
    gIDRFC,
    gIDFactura,
    gModifica,
    gColumnas
};
enum ColRepAg {
    rFolio,
    rCliente,
    rFecha,
    rProveedor,
    rConcepto,
    rSubtotal,
    rIVA,
    rTotal,
    rIDFactura,
    rIDCompra,
    rColumnas
};

const QString kServiciosAg = QStringLiteral("Servicios");
// An entry of the supplier list that is an action, not a name. It is kept last, and
// RecibeProveedor relies on that when it inserts a new supplier just before it.
const QString kAgregarAg = QStringLiteral("[Agregar Proveedores...]");
// These tags travel to the dialogs and come back in their answers; RecibeProveedor and
// RecibeCliente ignore an answer that carries another tag.
const QString kOrigenProvAg = QStringLiteral("Compras-Agencias");
const QString kOrigenCteAg = QStringLiteral("Compras");
const QColor kLineaGuardadaAg(216, 228, 248);

QString importeAg(Currency c) {
    return qv::conMascara(c);
}

QString banderaAg(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// Reads more forms than banderaAg writes: "1" and "true" also count as set, and a blank cell
// counts as not set.
bool esBanderaAg(const QString &t) {
    const QString s = t.trimmed().toLower();
    return s == u"-1" || s == u"1" || s == u"true";
}

// The editors of the invoice grid: lists for the supplier, the concept, the
// IVA question and the rate; plain text for the rest (amounts and whole
// numbers are read strictly when they are used).
qv::ui::EditoresLista *editoresCompra(TfrmAltaComprasAgencias *w) {
    return new qv::ui::EditoresLista(
        w, [w](int fila, int col) { return w->grdFacturasCanEditCell(fila, col); },
        [w](const QModelIndex &index) -> std::optional<QStringList> {
            switch (index.column()) {
                case gProveedor:
                    return w->ListaProveedores;
                case gConcepto:
                    return w->ListaConceptos;
                case gTieneIVA:
                    return QStringList{QStringLiteral("Sí"), QStringLiteral("No")};
                case gPorc:
                    return w->ListaPorcentajes;
                default:
                    return std::nullopt;
            }
        });
}

}  // namespace

TfrmAltaComprasAgencias::TfrmAltaComprasAgencias(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaComprasAgencias>()) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    ui->btnAltaProv->hide();
    // These ids must be known before the window is shown: FormShow fills the supplier, concept and
    // rate lists with them, and the client and supplier lookups filter by the currency.
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDIVAPorRecuperar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));
    IDCostosVenta = func->IDCuentaPorNomFijo(QStringLiteral("COSTOS DE VENTA"));
    PreparaRejillas();

    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    qv::ui::onEnter(ui->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    // Leaving the field by Tab or mouse does not run the Enter handler, so the period is also
    // taken here. Qt emits this signal on Enter too; taking the period twice does no harm, as it
    // only reads the fields again.
    connect(ui->edtEjercicio, &QLineEdit::editingFinished, this, [this] { TomaPeriodo(); });
    qv::ui::onEnter(ui->edtMes, [this] {
        edtMesExit();
        ui->edtNumCliente->setFocus();
    });
    connect(ui->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    qv::ui::onEnter(ui->edtNumCliente, [this] { edtNumClienteKeyPress(); });
    qv::ui::onEnter(ui->edtNumFolio, [this] { btnSeleccionarFolioClick(); });
    connect(ui->btnBuscarClientes, &QPushButton::clicked, this, [this] { btnBuscarClientesClick(); });
    connect(ui->btnAltaClientes, &QPushButton::clicked, this, [this] { btnAltaClientesClick(); });
    connect(ui->btnSeleccionarFolio, &QPushButton::clicked, this, [this] { btnSeleccionarFolioClick(); });
    connect(ui->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, cn([this] { btnEliminarSelClick(); }));
    connect(ui->btnEliminarCompra, &QPushButton::clicked, this, [this] { btnEliminarCompraClick(); });
    connect(ui->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(ui->btnRegistroPago, &QPushButton::clicked, this, [this] { btnRegistroPagoClick(); });
    connect(ui->btnAltaProv, &QPushButton::clicked, this, [this] { btnAltaProvClick(); });
    connect(ui->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [] { qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaComprasAgencias")); });
}

TfrmAltaComprasAgencias::~TfrmAltaComprasAgencias() {
    // Another instance may have taken over the global pointer, so it is cleared only when it still
    // points to this one.
    if (frmAltaComprasAgencias == this) frmAltaComprasAgencias = nullptr;
    // The window's own parts go when this ends, but its fields live on until
    // QWidget frees them, and the one with the focus reports losing it as the
    // window hides: no handler of this window may run then (the year's or
    // the folio's exit would read the freed form).
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void TfrmAltaComprasAgencias::PreparaRejillas() {
    qv::ui::Grid *g = ui->grdFacturas;
    g->setColCount(gColumnas);
    g->setRowCount(1);
    // Row 0 of the grid is the visible header, since the Qt headers are hidden below. Invoice
    // lines therefore start at row 1, and the loops and row checks in this class count on it.
    g->setFixedRows(1);
    g->setRow(
        0, {QString(), QStringLiteral("Día"), QStringLiteral("Ref."), QStringLiteral("No."),
            QStringLiteral("Proveedor"), QStringLiteral("Concepto"), QStringLiteral("¿Tiene IVA?"), QStringLiteral("%"),
            QStringLiteral("Subtotal"), QStringLiteral("IVA"), QStringLiteral("Total"), QStringLiteral("IDCliente"),
            QStringLiteral("IDProveedor"), QStringLiteral("IDCuentaContable"), QStringLiteral("IDSubcuentaIVA"),
            QStringLiteral("IDRFC"), QStringLiteral("IDFactura"), QStringLiteral("MODIFICA SUBTOTAL")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    const int anchos[] = {25, 40, 60, 50, 200, 200, 60, 40, 90, 80, 90};
    for (int c = 0; c <= gTotal; ++c) g->setColWidth(c, anchos[c]);
    for (int c = gIDCliente; c < gColumnas; ++c) g->setColHidden(c, true);
    auto *editores = editoresCompra(this);
    g->setItemDelegate(editores);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // An editor can close without asking to move on, so the total is refreshed each time but the
    // cursor advances only when the delegate has set avanzar. The flag is lowered before advancing
    // so that one request moves the cursor once.
    connect(editores, &QAbstractItemDelegate::closeEditor, this, [this, editores] {
        grdFacturasEditingDone();
        if (!editores->avanzar) return;
        editores->avanzar = false;
        qv::ui::capturaNumerica(this, [this] { grdFacturasAutoAdvance(); });
    });
    connect(g, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        // Qt emits cellChanged for values set by code as well as for typed ones. Without this
        // check, a supplier number would write the name, the name would start a search by name,
        // and that would write the number again.
        if (escribiendo_) return;
        qv::ui::capturaNumerica(this, [&] {
            // The rate column also offers a list, but it goes to grdFacturasEditCellDone, where a
            // change only recalculates the line.
            if (col == gProveedor || col == gConcepto || col == gTieneIVA)
                grdFacturasComboChange(fila, col);
            else
                grdFacturasEditCellDone(fila, col);
        });
    });
    g->installEventFilter(this);
    FilaVacia();

    qv::ui::Grid *r = ui->grdRepFacturas;
    r->setColCount(rColumnas);
    r->setRowCount(1);
    r->setFixedRows(1);
    r->setRow(0,
              {QStringLiteral("Folio"), QStringLiteral("Cliente"), QStringLiteral("Fecha"), QStringLiteral("Proveedor"),
               QStringLiteral("Concepto"), QStringLiteral("Subtotal"), QStringLiteral("IVA"), QStringLiteral("Total"),
               QStringLiteral("IDFactura"), QStringLiteral("IDCompra")});
    r->horizontalHeader()->setVisible(false);
    r->verticalHeader()->setVisible(false);
    const int anchosRep[] = {25, 75, 200, 75, 200, 134, 80, 70, 80};
    for (int c = 0; c < 9; ++c) r->setColWidth(c, anchosRep[c]);
    r->setColHidden(rIDFactura, true);
    r->setColHidden(rIDCompra, true);
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool TfrmAltaComprasAgencias::eventFilter(QObject *objeto, QEvent *evento) {
    // Only an Enter pressed on the grid itself is taken here. While a cell is being edited the
    // editor has the focus, and advancing is left to the closeEditor connection. Returning true
    // keeps the grid from handling the key again.
    if (objeto == ui->grdFacturas && qv::ui::esEnter(evento) && ui->grdFacturas->hasFocus()) {
        qv::ui::capturaNumerica(this, [this] { grdFacturasAutoAdvance(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmAltaComprasAgencias::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The window can be shown again while a purchase is being typed, as RecibeProveedor does.
    // Running FormShow a second time would wipe that purchase.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmAltaComprasAgencias::FormShow() {
    // A clock set in func->Reloj takes precedence over the system date, so the proposed period
    // follows it.
    const QDate hoy = func->Reloj ? func->Reloj() : QDate::currentDate();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtMes->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    // The period has to be in Compra before Limpia runs further down, because Limpia carries over
    // the year and month it finds there.
    TomaPeriodo();
    edtMesExit();
    // The supplier list: a blank entry, the service suppliers in pesos by name, the registration.
    ListaProveedores = {QString()};
    {
        qv::db::Query &q = qry->ProveedoresList;
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("pTipoProveedor"), kServiciosAg);
        q.bind(QStringLiteral("pIDMoneda"), IDMonedaPesos);
        QStringList nombres;
        for (q.open(); !q.eof(); q.next()) nombres << q.field(QStringLiteral("nomproveedor")).asString();
        q.close();
        // Only the names are sorted. The blank entry and the registration entry are joined around
        // them afterwards, so they keep the first and last places whatever the names are.
        nombres.sort(Qt::CaseInsensitive);
        ListaProveedores << nombres << kAgregarAg;
    }
    qv::ui::Lista conceptos(&ListaConceptos);
    func->LlenaGridSubCuentas(IDCostosVenta, conceptos, QString());
    qv::ui::Lista porcentajes(&ListaPorcentajes);
    func->LlenaGridNomCuentaFijo(IDIVAPorRecuperar, porcentajes, QString());
    Limpia();
    LlenaRecientes();
    ui->edtEjercicio->setFocus();
}

void TfrmAltaComprasAgencias::closeEvent(QCloseEvent *event) {
    // The parent is brought back when this window closes, in case it was hidden meanwhile.
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

// --- Header ---------------------------------------------------------------------

void TfrmAltaComprasAgencias::TomaPeriodo() {
    // Taken as the clerk moves on: a year or month that is no whole number is
    // none (0) here; the save refuses it at its field.
    int ejercicio = 0, mes = 0;
    Compra.ejercicio = qv::ui::esEnteroEn(ui->edtEjercicio, ejercicio) ? ejercicio : 0;
    Compra.mes = qv::ui::esEnteroEn(ui->edtMes, mes) ? mes : 0;
}

void TfrmAltaComprasAgencias::edtEjercicioKeyPress() {
    int ejercicio = 0;
    if (!qv::ui::enteroEn(ui->edtEjercicio, ejercicio)) return;
    TomaPeriodo();
    // Cleared first so that the message shown on a refusal belongs to this validation and not to
    // an earlier operation.
    func->MensajeError.clear();
    if (func->ValidaEjercicio(Compra.ejercicio))
        ui->edtMes->setFocus();
    else
        qv::ui::message(func->MensajeError);
}

void TfrmAltaComprasAgencias::edtMesExit() {
    TomaPeriodo();
    // A month outside 1 to 12 stays in Compra.mes but shows no name: 13 leaves the name blank, and
    // 0 does the same when the field holds no whole number.
    ui->edtNomMes->setText(Compra.mes >= 1 && Compra.mes <= 12 ? func->NombreMes(Compra.mes) : QString());
}

void TfrmAltaComprasAgencias::MuestraCliente() {
    // With no client chosen, the number the clerk typed is left as it is instead of being replaced
    // by a zero.
    ui->edtNumCliente->setText(Compra.idCliente > 0 ? QString::number(Compra.numCliente) : ui->edtNumCliente->text());
    ui->edtNomCliente->setText(Compra.nomCliente);
}

void TfrmAltaComprasAgencias::edtNumClienteKeyPress() {
    const QString texto = ui->edtNumCliente->text().trimmed();
    // Enter on an empty number is a request to search, so the cursor goes to the search button.
    if (texto.isEmpty()) {
        Compra.idCliente = 0;
        ui->btnBuscarClientes->setFocus();
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroEn(ui->edtNumCliente, numero)) return;
    qv::db::Query &q = qry->ClientesporNum;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDMoneda"), IDMonedaPesos);
    q.bind(QStringLiteral("pNumCliente"), numero);
    q.open();
    // An unknown number drops the client held in Compra and its name but leaves the typed number
    // in view, so that it can be corrected.
    if (q.eof()) {
        q.close();
        Compra.idCliente = 0;
        Compra.nomCliente.clear();
        ui->edtNomCliente->clear();
        return;
    }
    // The record is packed as if a client dialog had returned it, so a typed number and a dialog
    // answer follow the same path through RecibeCliente. The fields are taken before the query is
    // closed.
    ClienteDevuelto c;
    c.origen = kOrigenCteAg;
    c.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
    c.numCliente = q.field(QStringLiteral("numcliente")).asInteger();
    c.nomCliente = q.field(QStringLiteral("nomcliente")).asString();
    q.close();
    RecibeCliente(c);
}

void TfrmAltaComprasAgencias::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != kOrigenCteAg || c.idCliente <= 0) return;
    Compra.idCliente = c.idCliente;
    Compra.numCliente = c.numCliente;
    Compra.nomCliente = c.nomCliente;
    MuestraCliente();
    // The cursor lands on the mark column of the last line, one step before the day: the next
    // Enter moves it to gDia.
    ui->grdFacturas->setCurrentCell(ui->grdFacturas->rowCount() - 1, gMarca);
    ui->grdFacturas->setFocus();
}

void TfrmAltaComprasAgencias::btnBuscarClientesClick() {
    qv::parties::abreBusquedaClientes(this, this, kOrigenCteAg, IDMonedaPesos, QStringLiteral("Pesos"), true);
}

void TfrmAltaComprasAgencias::btnAltaClientesClick() {
    qv::parties::abreAltaClientes(this, kOrigenCteAg, IDMonedaPesos, this);
}

void TfrmAltaComprasAgencias::btnAltaProvClick() {
    auto *a = new TfrmAltaProveedores(this);
    // Origen and Receptor are what bring the new supplier back: the answer arrives in
    // RecibeProveedor, which accepts it only with this tag. The type and currency match the
    // filters of BuscaProveedor, so the supplier can be found again by number or name.
    a->Origen = kOrigenProvAg;
    a->TipoProveedor = kServiciosAg;
    a->IDMoneda = IDMonedaPesos;
    a->TipoMoneda = func->TipoMonedaPorID(IDMonedaPesos);
    a->Receptor = this;
    a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE PROVEEDORES"));
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

void TfrmAltaComprasAgencias::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != kOrigenProvAg || p.idProveedor <= 0) return;
    qv::ui::Grid *g = ui->grdFacturas;
    // The current row can be -1 when nothing is selected, or 0 on the header; both become the
    // first line, so the header is not overwritten.
    const int fila = std::max(1, g->currentRow());
    // The number, name and ids come together from the dialog, so they are written with the handler
    // held off; otherwise each cell could start a lookup of its own.
    escribiendo_ = true;
    g->setCell(gNo, fila, QString::number(p.numProveedor));
    g->setCell(gProveedor, fila, p.nomProveedor);
    g->setCell(gIDProveedor, fila, QString::number(p.idProveedor));
    g->setCell(gIDRFC, fila, QString::number(p.idRFC));
    escribiendo_ = false;
    if (!ListaProveedores.contains(p.nomProveedor))
        ListaProveedores.insert(ListaProveedores.size() - 1, p.nomProveedor);
    g->setCurrentCell(fila, gConcepto);
    g->setFocus();
    show();
}

// --- The grid -------------------------------------------------------------------

void TfrmAltaComprasAgencias::FilaVacia() {
    qv::ui::Grid *g = ui->grdFacturas;
    // escribiendo_ is a plain flag, not a counter: a method that lowers it on leaving lowers it
    // for its caller too. Callers that go on writing after this method must raise it again.
    escribiendo_ = true;
    const int r = g->addRow();
    g->addCheckBox(gMarca, r, false);
    grdFacturasAutoAddRow();
    escribiendo_ = false;
}

void TfrmAltaComprasAgencias::grdFacturasAutoAddRow() {
    qv::ui::Grid *g = ui->grdFacturas;
    // Applies to the last row, so it must follow addRow. A new line starts with its subtotal not
    // set by hand, which is what lets RecalculaFila fill in the amounts from the total.
    g->setCell(gModifica, g->rowCount() - 1, banderaAg(false));
}

void TfrmAltaComprasAgencias::VaciaRejilla() {
    escribiendo_ = true;
    ui->grdFacturas->setRowCount(1);
    escribiendo_ = false;
    FilaVacia();
}

bool TfrmAltaComprasAgencias::grdFacturasCanEditCell(int fila, int col) const {
    if (fila < 1) return false;
    // A line with an invoice id is already saved, and only its mark can change, to choose it for
    // removal. The test is for a blank cell, so an id of "0" would lock the line as well.
    if (!ui->grdFacturas->cell(gIDFactura, fila).trimmed().isEmpty()) return col == gMarca;
    return true;
}

LineaCompraAgencia TfrmAltaComprasAgencias::LineaDeFila(int fila) const {
    const qv::ui::Grid *g = ui->grdFacturas;
    LineaCompraAgencia l;
    l.dia = g->cell(gDia, fila);
    l.ref = g->cell(gRef, fila);
    l.numProveedor = g->cell(gNo, fila);
    l.proveedor = g->cell(gProveedor, fila);
    l.concepto = g->cell(gConcepto, fila);
    l.tieneIVA = g->cell(gTieneIVA, fila);
    l.porcIVA = g->cell(gPorc, fila);
    l.subtotal = qv::ui::importeDe(g, gSubtotal, fila);
    l.iva = qv::ui::importeDe(g, gIVA, fila);
    l.total = qv::ui::importeDe(g, gTotal, fila);
    // Kept apart from the amount because a blank total and a typed zero must be told apart:
    // RecalculaFila leaves an automatic line alone only when the total is blank.
    l.totalVacio = g->cell(gTotal, fila).trimmed().isEmpty();
    l.idCliente = qv::ui::enteroDe(g, gIDCliente, fila);
    l.idProveedor = qv::ui::enteroDe(g, gIDProveedor, fila);
    l.idCuentaContable = qv::ui::enteroDe(g, gIDCuenta, fila);
    l.idSubcuentaIVA = qv::ui::enteroDe(g, gIDSubIVA, fila);
    l.idRFC = qv::ui::enteroDe(g, gIDRFC, fila);
    l.idFactura = qv::ui::enteroDe(g, gIDFactura, fila);
    l.modificaSubtotal = esBanderaAg(g->cell(gModifica, fila));
    return l;
}

void TfrmAltaComprasAgencias::EscribeLinea(int fila, const LineaCompraAgencia &l, bool guardada) {
    qv::ui::Grid *g = ui->grdFacturas;
    // Ids that are zero or less are written as blanks. For gIDFactura this is essential: a written
    // "0" would make grdFacturasCanEditCell treat an unsaved line as saved.
    const auto id = [](int v) { return v > 0 ? QString::number(v) : QString(); };
    escribiendo_ = true;
    // Writing starts at gDia, so the values skip the mark column and an existing check box keeps
    // its state.
    g->setRow(fila,
              {l.dia, l.ref, l.numProveedor, l.proveedor, l.concepto, l.tieneIVA, l.porcIVA, importeAg(l.subtotal),
               importeAg(l.iva), importeAg(l.total), id(l.idCliente), id(l.idProveedor), id(l.idCuentaContable),
               id(l.idSubcuentaIVA), id(l.idRFC), id(l.idFactura), banderaAg(l.modificaSubtotal)},
              gDia);
    if (!g->hasCheckBox(gMarca, fila)) g->addCheckBox(gMarca, fila, false);
    if (guardada)
        for (int c = gDia; c < gColumnas; ++c) g->setCellColor(c, fila, kLineaGuardadaAg);
    escribiendo_ = false;
}

bool TfrmAltaComprasAgencias::SinIVA(int idCuenta, const QString &concepto) {
    // The concept's name decides first and needs no account. Passing an empty concept, as
    // grdFacturasComboChange does, leaves the decision to the account alone.
    if (concepto.trimmed().toUpper() == QStringLiteral("GASTOS NO DEDUCIBLES")) return true;
    if (idCuenta <= 0) return false;
    auto i = sinIVA_.constFind(idCuenta);
    // The answer is kept per account for the life of the window, since the question returns each
    // time a line is checked. A change to the account made meanwhile is not seen until the window
    // is opened anew.
    if (i == sinIVA_.constEnd())
        i = sinIVA_.insert(idCuenta,
                           func->NomCuentaFijoPorID(idCuenta).toUpper() == QStringLiteral("GASTOS NO DEDUCIBLES") ||
                               func->CuentaEsExenta(idCuenta));
    return *i;
}

int TfrmAltaComprasAgencias::SubcuentaIVA(const QString &tasa) {
    auto i = subcuentasIVA_.constFind(tasa);
    if (i == subcuentasIVA_.constEnd())
        i = subcuentasIVA_.insert(tasa, std::max(0, func->IDSubCuentaPorNomFijo(IDIVAPorRecuperar, tasa)));
    return *i;
}

QString TfrmAltaComprasAgencias::TasaDelAnio() const {
    // Commas are stripped because the text goes into a cell of the grid as a plain number. The
    // rate follows the year of the purchase, not today's date.
    return qv::conMascara(func->PorcentajeAnual(QStringLiteral("IVA"), Compra.ejercicio), 0).remove(QLatin1Char(','));
}

void TfrmAltaComprasAgencias::RecalculaFila(int fila) {
    qv::ui::Grid *g = ui->grdFacturas;
    if (fila < 1 || fila >= g->rowCount()) return;
    LineaCompraAgencia l = LineaDeFila(fila);
    const bool automatica = !l.modificaSubtotal;
    // While the amounts are automatic, a blank total gives nothing to work from, so the line is
    // left untouched. Once the subtotal or IVA has been typed by hand, the line is calculated even
    // if its total is blank.
    if (automatica && l.totalVacio) return;
    bool faltaTasa = false;
    CalculoCompraAgencia::Recalcula(
        l, [this](const QString &t) { return SubcuentaIVA(t); }, &faltaTasa);
    // Essential here: a subtotal or IVA written with the handler active would reach
    // grdFacturasEditCellDone, which would mark the line as changed by hand and call this method
    // again.
    escribiendo_ = true;
    g->setCell(gSubtotal, fila, importeAg(l.subtotal));
    g->setCell(gIVA, fila, importeAg(l.iva));
    g->setCell(gTotal, fila, importeAg(l.total));
    // On a line changed by hand the IVA subaccount already in the cell is kept.
    if (automatica) g->setCell(gIDSubIVA, fila, QString::number(l.idSubcuentaIVA));
    escribiendo_ = false;
    if (faltaTasa)
        qv::ui::message(QStringLiteral("Debe capturar el porcentaje de IVA. Fila: ") + QString::number(fila));
}

void TfrmAltaComprasAgencias::ProveedorPorNumero(int fila) {
    BuscaProveedor(fila, true);
}

// The service supplier in pesos of the line, by its number or by its name:
// found, the other of the two and its ids are written; not found, they are
// emptied.
void TfrmAltaComprasAgencias::BuscaProveedor(int fila, bool porNumero) {
    qv::ui::Grid *g = ui->grdFacturas;
    qv::db::Query &q = porNumero ? qry->ProveedoresporNum : qry->ProveedoresporNom;
    q.close();
    if (porNumero)
        q.bind(QStringLiteral("pNumProveedor"), qv::ui::enteroDe(g, gNo, fila));
    else
        q.bind(QStringLiteral("pNomProveedor"), g->cell(gProveedor, fila));
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pTipoProveedor"), kServiciosAg);
    q.bind(QStringLiteral("pIDMoneda"), IDMonedaPesos);
    q.open();
    // Only the field that was not searched by is rewritten. A number that is not found stays in
    // view while the name and both ids are emptied, so no line keeps the ids of an earlier
    // supplier.
    const int otra = porNumero ? gProveedor : gNo;
    escribiendo_ = true;
    if (q.eof()) {
        for (int c : {otra, int(gIDProveedor), int(gIDRFC)}) g->setCell(c, fila, QString());
    } else {
        g->setCell(otra, fila,
                   porNumero ? q.field(QStringLiteral("nomproveedor")).asString()
                             : QString::number(q.field(QStringLiteral("numproveedor")).asInteger()));
        g->setCell(gIDProveedor, fila, QString::number(q.field(QStringLiteral("idproveedor")).asInteger()));
        // A search for the RFC that returns a negative value is stored as 0, meaning no RFC id.
        g->setCell(gIDRFC, fila,
                   QString::number(std::max(0, func->BuscaRFC(q.field(QStringLiteral("rfc")).asString()))));
    }
    escribiendo_ = false;
    q.close();
}

void TfrmAltaComprasAgencias::grdFacturasComboChange(int fila, int col) {
    qv::ui::Grid *g = ui->grdFacturas;
    const QString texto = g->cell(col, fila);
    if (col == gProveedor) {
        if (texto.trimmed().isEmpty()) return;
        // The search comes before the check for the registration entry. When no supplier matches
        // that text, the number and ids of the line's earlier supplier are emptied before the
        // dialog opens.
        BuscaProveedor(fila, false);
        if (texto == kAgregarAg) {
            escribiendo_ = true;
            g->setCell(gProveedor, fila, QString());
            escribiendo_ = false;
            btnAltaProvClick();
        }
        return;
    }
    if (col == gConcepto) {
        if (texto.trimmed().isEmpty()) return;
        const int cuenta = func->IDSubCuentaPorNombre(IDCostosVenta, texto);
        escribiendo_ = true;
        // A concept without a subaccount leaves the id blank, so the line does not keep the
        // account of the concept chosen before.
        g->setCell(gIDCuenta, fila, cuenta > 0 ? QString::number(cuenta) : QString());
        escribiendo_ = false;
        if (cuenta <= 0) return;
        if (SinIVA(cuenta, QString())) {
            escribiendo_ = true;
            g->setCell(gTieneIVA, fila, QStringLiteral("No"));
            // Amounts worked out under the previous concept may include IVA, so they are emptied
            // and the cursor goes to the total to have it typed again.
            for (int c : {int(gPorc), int(gSubtotal), int(gIVA), int(gTotal)}) g->setCell(c, fila, QString());
            escribiendo_ = false;
            g->setCurrentCell(fila, gTotal);
            g->setFocus();
            return;
        }
        escribiendo_ = true;
        // Written with the handler held off, so the branch for this column does not run and the
        // rate stays as it was. The rate of the year is filled in when the cursor advances past
        // this column.
        g->setCell(gTieneIVA, fila, QStringLiteral("Sí"));
        escribiendo_ = false;
        RecalculaFila(fila);
        return;
    }
    // "¿Tiene IVA?"
    escribiendo_ = true;
    // The rate must be in its cell before RecalculaFila, which reads the line back from the grid.
    g->setCell(gPorc, fila, CalculoCompraAgencia::ConIVA(texto) ? TasaDelAnio() : QStringLiteral("0"));
    escribiendo_ = false;
    RecalculaFila(fila);
    g->setCurrentCell(fila, gTotal);
    g->setFocus();
}

void TfrmAltaComprasAgencias::grdFacturasEditCellDone(int fila, int col) {
    qv::ui::Grid *g = ui->grdFacturas;
    switch (col) {
        case gDia:
            // The day is checked against the length of the month in Compra: 31 is refused when the
            // month has 30 days. The clerk is told, but the value stays in the cell.
            if (!g->cell(gDia, fila).trimmed().isEmpty() &&
                !CalculoCompraAgencia::DiaValido(g->cell(gDia, fila), Compra.diasMes()))
                qv::ui::message(QStringLiteral("Capture un número válido del día: Fila ") + QString::number(fila));
            break;
        case gNo:
            ProveedorPorNumero(fila);
            break;
        case gSubtotal:
        case gIVA:
            escribiendo_ = true;
            // The flag is raised before recalculating because RecalculaFila reads it from the row.
            // From then on the line counts as set by hand: typing the total later does not lower
            // it.
            g->setCell(gModifica, fila, banderaAg(true));
            escribiendo_ = false;
            RecalculaFila(fila);
            break;
        case gPorc:
        case gTotal:
            RecalculaFila(fila);
            break;
        default:
            break;
    }
}

void TfrmAltaComprasAgencias::grdFacturasAutoAdvance() {
    qv::ui::Grid *g = ui->grdFacturas;
    const int fila = g->currentRow(), col = g->currentColumn();
    if (fila < 1 || col < 0) return;
    int siguiente = col + 1;
    switch (col) {
        case gNo:
            // The search is repeated here because Enter on a number that was not edited changes no
            // cell and so starts no lookup. If a supplier is found, the name column is skipped;
            // otherwise the cursor stops there to choose one.
            ProveedorPorNumero(fila);
            siguiente = qv::ui::enteroDe(g, gIDProveedor, fila) > 0 ? int(gConcepto) : int(gProveedor);
            break;
        case gConcepto:
            siguiente = gTieneIVA;
            break;
        case gTieneIVA: {
            const bool con = CalculoCompraAgencia::ConIVA(g->cell(gTieneIVA, fila));
            escribiendo_ = true;
            g->setCell(gPorc, fila, con ? TasaDelAnio() : QStringLiteral("0"));
            escribiendo_ = false;
            // Without IVA the rate is 0 and needs no visit. In both cases the subtotal and IVA are
            // passed over, as gPorc also leads straight to the total.
            siguiente = con ? int(gPorc) : int(gTotal);
            break;
        }
        case gPorc:
            siguiente = gTotal;
            break;
        default:
            break;
    }
    // From the total, column 10, the next position is 11, beyond gTotal, so the line is finished:
    // the cursor goes to the day of the next line, or a new line is added after the last one if
    // that line passes its check.
    if (siguiente <= gTotal) {
        g->setCurrentCell(fila, siguiente);
        return;
    }
    if (fila < g->rowCount() - 1) {
        g->setCurrentCell(fila + 1, gDia);
        return;
    }
    if (!grdFacturasCanAddRow()) return;
    FilaVacia();
    g->setCurrentCell(g->rowCount() - 1, gDia);
}

bool TfrmAltaComprasAgencias::grdFacturasCanAddRow() {
    qv::ui::Grid *g = ui->grdFacturas;
    const int fila = g->rowCount() - 1;
    // A saved line is not checked again, so a new one can be added below it directly.
    if (!g->cell(gIDFactura, fila).trimmed().isEmpty()) return true;
    RecalculaFila(fila);
    LineaCompraAgencia l = LineaDeFila(fila);
    // This has no column in the grid, so LineaDeFila does not fill it; it must be set before
    // RevisaLinea gets the line.
    l.sinIVA = SinIVA(l.idCuentaContable, l.concepto);
    const QString m = CalculoCompraAgencia::RevisaLinea(l, Compra.diasMes());
    if (m.trimmed().isEmpty()) return true;
    qv::ui::message(m);
    return false;
}

void TfrmAltaComprasAgencias::grdFacturasEditingDone() {
    Currency t;
    qv::ui::Grid *g = ui->grdFacturas;
    for (int r = 1; r < g->rowCount(); ++r)
        t += qv::importeDeTexto(g->cell(gTotal, r).trimmed().isEmpty() ? QStringLiteral("0") : g->cell(gTotal, r));
    ui->edtTotalCompra->setText(importeAg(t));
}

// --- Folio ------------------------------------------------------------------------

void TfrmAltaComprasAgencias::Limpia(bool conFolio) {
    ui->edtFolioSel->clear();
    ui->edtNumCliente->clear();
    ui->edtNomCliente->clear();
    ui->edtTotalCompra->clear();
    // Compra is replaced whole so that no id, client or line of the last purchase survives. The
    // year and month are carried across because several purchases of one period are often captured
    // in a row.
    const int ejercicio = Compra.ejercicio, mes = Compra.mes;
    Compra = CompraAgencia();
    Compra.ejercicio = ejercicio;
    Compra.mes = mes;
    VaciaRejilla();
    ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    // When a folio is being loaded, this is skipped: the number the clerk typed stays in its field
    // and no new folio is requested.
    if (conFolio) {
        Compra.numPropuesto = GuardaCompraAgencia::FolioPropuesto();
        ui->edtNumFolio->setText(QString::number(Compra.numPropuesto));
    }
}

void TfrmAltaComprasAgencias::btnLimpiarClick() {
    Limpia();
    ui->edtEjercicio->setFocus();
}

void TfrmAltaComprasAgencias::btnSeleccionarFolioClick() {
    qint64 numero = 0;
    if (!qv::ui::enteroEn(ui->edtNumFolio, numero)) return;
    qv::ui::Grid *g = ui->grdFacturas;
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->cell(gTotal, r).trimmed().isEmpty() && g->cell(gIDFactura, r).trimmed().isEmpty()) {
            if (qv::ui::confirmYesNoCancel(QStringLiteral(
                    "Hay documentos que no se han guardado aún ¿Desea continuar?")) != qv::ui::Answer::Yes)
                return;
            break;
        }
    // Limpia resets Compra, so the proposed folio is held aside and put back. It is restored once
    // more if the load fails, as Carga writes into the same Compra.
    const qint64 propuesto = Compra.numPropuesto;
    Limpia(false);
    Compra.numPropuesto = propuesto;
    TomaPeriodo();
    if (!GuardaCompraAgencia::Carga(numero, Compra)) {
        Compra.numPropuesto = propuesto;
        return;
    }
    ui->btnGuardar->setText(QStringLiteral("&Modificar"));
    ui->edtFolioSel->setText(QString::number(Compra.numCompra));
    MuestraCliente();
    ui->edtEjercicio->setText(QString::number(Compra.ejercicio));
    ui->edtMes->setText(QStringLiteral("%1").arg(Compra.mes, 2, 10, QLatin1Char('0')));
    edtMesExit();
    escribiendo_ = true;
    g->setRowCount(1);
    escribiendo_ = false;
    for (const LineaCompraAgencia &l : Compra.lineas) {
        escribiendo_ = true;
        const int r = g->addRow();
        // EscribeLinea lowers the flag itself on leaving, so it is raised only around addRow and
        // again for each line.
        escribiendo_ = false;
        EscribeLinea(r, l, true);
    }
    // The loaded lines are locked, so a blank one is added below them to let the purchase grow.
    FilaVacia();
    grdFacturasEditingDone();
}

// The purchase as typed; a year, month or folio that is not a whole number is
// told at its field, and false.
bool TfrmAltaComprasAgencias::CompraDeVentana(CompraAgencia &c) {
    // Starting from Compra brings along what the fields do not hold as values, such as the
    // purchase and client ids; the typed period and lines then replace theirs.
    c = Compra;
    if (!qv::ui::enteroEn(ui->edtEjercicio, c.ejercicio) || !qv::ui::enteroEn(ui->edtMes, c.mes) ||
        !qv::ui::enteroEn(ui->edtNumFolio, c.numCompra))
        return false;
    // An existing purchase keeps its own number whatever the folio field says: if folio 12 is
    // loaded and the field is changed to 15, it is still saved as 12.
    if (c.idCompra > 0) c.numCompra = Compra.numCompra;
    c.lineas.clear();
    // Every row becomes a line, blank ones included, so row r is always line r - 1.
    // btnGuardarClick depends on this to write the lines back.
    for (int r = 1; r < ui->grdFacturas->rowCount(); ++r) c.lineas << LineaDeFila(r);
    return true;
}

void TfrmAltaComprasAgencias::btnGuardarClick() {
    CompraAgencia c;
    if (!CompraDeVentana(c)) return;
    const QString m = GuardaCompraAgencia::Revisa(c);
    if (!m.isEmpty()) {
        // Any text at all from Revisa means refusal, even one made only of spaces; in that case a
        // general message takes its place.
        qv::ui::message(m.trimmed().isEmpty() ? QStringLiteral("Hay un error en los datos, verifique") : m);
        return;
    }
    if (c.idCompra >= 1 && qv::ui::confirmYesNoCancel(QStringLiteral(
                               "Se modificará la compra seleccionada ¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;
    GuardaCompraAgencia guarda;
    // Saving works on the copy, so when it fails Compra and the grid stay as they were and the
    // clerk can correct and try again.
    if (!guarda.Guarda(c)) {
        qv::ui::message(guarda.Mensaje);
        return;
    }
    // Saved: the lines take their invoices, the list shows the folio again.
    for (int i = 0; i < c.lineas.size(); ++i)
        if (c.lineas[i].guardada()) EscribeLinea(i + 1, c.lineas[i], true);
    Compra = c;
    LlenaRecientes(c.idCompra);
    if (!guarda.Aviso.isEmpty()) qv::ui::message(guarda.Aviso);
    qv::ui::message(QStringLiteral("Se guardó correctamente la compra"));
    // This also drops the id of the saved purchase, so the next save starts a new one instead of
    // changing this one.
    Limpia();
    ui->edtEjercicio->setFocus();
}

void TfrmAltaComprasAgencias::btnEliminarSelClick() {
    qv::ui::Grid *g = ui->grdFacturas;
    QString avisos;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->isChecked(gMarca, r)) continue;
        const int idFactura = qv::ui::enteroDe(g, gIDFactura, r);
        // A marked line that was never saved has no invoice to remove; it keeps its mark and
        // simply leaves the grid in the second pass.
        if (idFactura <= 0) continue;
        GuardaCompraAgencia quita;
        if (!quita.QuitaFactura(Compra.idCompra, idFactura)) {
            avisos += quita.Mensaje + QStringLiteral(" ") + g->cell(gRef, r) + QStringLiteral(". ");
            // The mark decides what the second pass removes. Unmarking a line whose invoice could
            // not be removed keeps it in the grid, in step with what is stored.
            g->setChecked(gMarca, r, false);
        }
    }
    escribiendo_ = true;
    // Goes from the bottom up because removing a row shifts those below it: with rows 2 and 3
    // marked, taking 3 first leaves 2 where it was.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(gMarca, r)) g->removeRowAt(r);
    escribiendo_ = false;
    if (g->rowCount() <= 1) FilaVacia();
    grdFacturasEditingDone();
    if (!avisos.isEmpty()) qv::ui::message(avisos);
}

void TfrmAltaComprasAgencias::btnEliminarCompraClick() {
    if (Compra.idCompra <= 0) return;
    if (TfuncAgencia().EliminarCompra(Compra.idCompra) > 0) {
        qv::ui::message(QStringLiteral("Se eliminó correctamente la compra"));
        return;
    }
    qv::ui::message(func->MensajeError.trimmed().isEmpty() ? QStringLiteral("Hubo errores al eliminar la compra")
                                                           : func->MensajeError);
}

void TfrmAltaComprasAgencias::btnRegistroPagoClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmAltaPagosAgencias"), {{QStringLiteral("Origen"), QStringLiteral("ALTA COMPRAS")}},
        dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  REGISTRO DE PAGOS"));
}

void TfrmAltaComprasAgencias::LlenaRecientes(int idCompra) {
    qv::ui::Grid *r = ui->grdRepFacturas;
    if (idCompra > 0) {
        // After a save only the rows of that purchase are replaced. Its total row goes too,
        // because it carries the same purchase id. The fresh rows are added at the end of the
        // list.
        for (int i = r->rowCount() - 1; i >= 1; --i)
            if (qv::ui::enteroDe(r, rIDCompra, i) == idCompra) r->removeRowAt(i);
    } else {
        r->setRowCount(1);
    }
    const QVector<FacturaDeCompra> filas = GuardaCompraAgencia::Facturas(idCompra);
    for (int i = 0; i < filas.size(); ++i) {
        const FacturaDeCompra &f = filas[i];
        const int n = r->addRow();
        // Folio, client and date are written only where the purchase id changes, which requires
        // the invoices of a purchase to come together. Invoices of purchases 7, 7 and 8 give five
        // rows: two for 7, its total, one for 8 and its total.
        if (i == 0 || filas[i - 1].idCompra != f.idCompra)
            r->setRow(n, {f.folio, f.cliente, f.fecha.toString(QStringLiteral("dd/MM/yyyy"))});
        r->setRow(n,
                  {f.proveedor, f.concepto, importeAg(f.subtotal), importeAg(f.iva), importeAg(f.total),
                   QString::number(f.idFactura), QString::number(f.idCompra)},
                  rProveedor);
        if (i + 1 == filas.size() || filas[i + 1].idCompra != f.idCompra) {
            const int t = r->addRow();
            r->setCell(rConcepto, t, QStringLiteral("TOTAL:"));
            r->setCell(rTotal, t, importeAg(f.totalCompra));
            // The hidden id ties the total row to its purchase; without it, a later refresh would
            // leave an old total behind.
            r->setCell(rIDCompra, t, QString::number(f.idCompra));
        }
    }
    // Scrolling to the end brings a purchase just saved into view, since its rows were added last.
    if (r->rowCount() > 1) r->scrollToItem(r->item(r->rowCount() - 1, 0));
}
