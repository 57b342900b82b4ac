/*
 * Runs the receipt window in two layouts, plain and with concepts, fixed at construction by
 * ConConceptos. The grid itself stores the lines: PonLinea writes a LineaRecibo as cell text and
 * LeeLinea reads it back, while NucleoRecibo figures, checks and saves. The chosen customer or
 * account, salesman and wording are held as ids in members, set by a typed number or by the Recibe
 * methods that the search dialogs call. FormShow must load TipoRecibo before any lookup, since it
 * decides which catalogue is used. IDRecibo is 0 while capturing and names the receipt once one is
 * saved or shown.
 */
#include "purchases/TfrmAltaRecibos.h"

#include "purchases/TfrmAltaCuentasDetalles.h"
#include "purchases/TfrmBusquedaCuentasDet.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/AlSalir.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "platform/ui/Modal.h"
#include "purchases/TfrmBusquedaProductosCon.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "pickers/TfrmSelCompras.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaRecibos.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QShowEvent>
#include <QUrl>

using qv::Currency;

TfrmAltaRecibos *frmAltaRecibos = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaRecibos, frmAltaRecibos, QV_MODO(TipoProducto))

namespace {
// Where each figure of a line sits in the grid.  The plain receipt keeps the
// header texts of the invoice grid its layout came from over amount,
// discount, subtotal...; the receipt with concepts shows quantity and price,
// and its ISR retention comes before the IVA retention.  -1: not shown.
struct ColumnasRecibo {
    int cantidad, precio, importe, descuento, subtotal, iva, retIVA, retISR, total, idProducto;
};
// With quantity and price at -1, a plain receipt's line read back from the grid has both at zero;
// just its amounts survive.
constexpr ColumnasRecibo kColSimple{-1, -1, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr ColumnasRecibo kColConceptos{3, 4, 5, -1, 6, 7, 9, 8, 10, 11};
// Row 0 is the header, so data rows start at 1. The columns from cPrimeraOculta on are hidden yet
// hold live data, such as the taxes, the line total and the product id that LeeLinea needs.
constexpr int cMarca = 0, cCodigo = 1, cTexto = 2, cPrimeraOculta = 6, cColumnasRecibo = 12;

const char kOrigenSimple[] = "Recibos-Clientes";
const char kOrigenConceptos[] = "Recibos-ClientesCon";

// A price with its own decimals (two at least, four at most).
QString precioReciboTexto(Currency c) {
    // The raw value counts ten-thousandths: 12.50 is 125000 and shows two decimals, 12.345 is
    // 123450 and shows three, 12.3456 is 123456 and shows four.
    const std::int64_t r = c.raw() < 0 ? -c.raw() : c.raw();
    return qv::conMascara(c, r % 100 == 0 ? 2 : (r % 10 == 0 ? 3 : 4));
}

// A quantity as a plain number: "2", "1.5".
QString cantidadReciboTexto(Currency c) {
    // The loop stops once the point is gone, so zeros of the whole part are kept: "100.0000"
    // shrinks to "100." and then to "100", not to "1".
    QString t = c.toString(4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
    return t;
}

QString importeReciboTexto(Currency c) {
    return qv::conMascara(c);
}
}  // namespace

TfrmAltaRecibos::TfrmAltaRecibos(QWidget *parent) : TfrmAltaRecibos(parent, nullptr) {}

// A non-null montaConConceptos builds the form, fills Conceptos with the extra controls and turns
// ConConceptos on. Those controls must be used behind that flag or a null check, as the plain
// layout does not create them.
TfrmAltaRecibos::TfrmAltaRecibos(QWidget *parent, MontaFormulario montaConConceptos)
    : QWidget(parent, Qt::Window), ConConceptos(montaConConceptos != nullptr) {
    if (montaConConceptos) {
        ui = montaConConceptos(this, Conceptos);
    } else {
        ui = std::make_unique<Ui::TfrmAltaRecibos>();
        ui->setupUi(this);
    }
    qv::ui::anchoDeImportes(this);
    FormCreate();
    auto *u = ui.get();
    const auto boton = [this](QPushButton *b, void (TfrmAltaRecibos::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { (this->*h)(); });
    };
    boton(u->btnAgregarRedaccion, &TfrmAltaRecibos::btnAgregarRedaccionClick);
    boton(u->btnEliminar, &TfrmAltaRecibos::btnEliminarClick);
    boton(u->btnBuscarClientes, &TfrmAltaRecibos::btnBuscarClientesClick);
    boton(u->btnAltaClientes, &TfrmAltaRecibos::btnAltaClientesClick);
    boton(u->btnBuscarVendedores, &TfrmAltaRecibos::btnBuscarVendedoresClick);
    boton(u->btnBuscarRedaccion, &TfrmAltaRecibos::btnBuscarRedaccionClick);
    boton(u->btnCargarBD, &TfrmAltaRecibos::btnCargarBDClick);
    boton(u->btnCancelarRec, &TfrmAltaRecibos::btnCancelarRecClick);
    boton(u->btnEliminarRec, &TfrmAltaRecibos::btnEliminarRecClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        LimpiarPantalla();
        ProponeNumero();
        ui->edtNumRecibo->setFocus();
    });
    connect(u->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    boton(u->btnImprimir, &TfrmAltaRecibos::btnImprimirClick);
    boton(u->btnHelp, &TfrmAltaRecibos::btnHelpClick);
    if (ConConceptos) {
        boton(Conceptos.btnAgregarConceptos, &TfrmAltaRecibos::btnAgregarConceptosClick);
        boton(Conceptos.btnSelCompra, &TfrmAltaRecibos::btnSelCompraClick);
    } else {
        boton(u->btnVistaPrevia, &TfrmAltaRecibos::btnVistaPreviaClick);
    }
    // Ticking a row's box changes no figure and is ignored. An edit in the concepts layout first
    // has its line figured again, then the totals follow. Writes made by PonLinea do not come back
    // here, because it blocks the grid's signals.
    connect(u->grdDetalleRecibo, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (c == cMarca) return;
        if (ConConceptos) grdDetalleReciboEditCellDone(c, r);
        CalculaTotales();
    });

    qv::ui::onEnter(u->edtNumRecibo, [this] { edtNumReciboEnter(); });
    qv::ui::onEnter(u->edtNumCliente, [this] { edtNumClienteEnter(); });
    qv::ui::onEnter(u->edtNumVendedor, [this] { edtNumVendedorEnter(); });
    qv::ui::onEnter(u->edtNumRedaccion, [this] { edtNumRedaccionEnter(); });
    qv::ui::alSalir(u->edtNumRedaccion, [this] { edtNumRedaccionExit(); });
    for (QLineEdit *e : {u->edtCantidadServ, u->edtPrecioServ, u->edtValorRedac}) {
        qv::ui::alSalir(e, [this] { CalculaLinea(); });
    }
    // Enter on a blank quantity, price or amount keeps the focus where it is, so the clerk cannot
    // step past an empty field with that key.
    qv::ui::onEnter(u->edtCantidadServ, [this] {
        if (ui->edtCantidadServ->text().trimmed().isEmpty()) return;
        CalculaLinea();
        ui->edtPrecioServ->setFocus();
    });
    qv::ui::onEnter(u->edtPrecioServ, [this] {
        if (ui->edtPrecioServ->text().trimmed().isEmpty()) return;
        CalculaLinea();
        ui->btnAgregarRedaccion->setFocus();
    });
    qv::ui::onEnter(u->edtValorRedac, [this] {
        if (ui->edtValorRedac->text().trimmed().isEmpty()) return;
        CalculaLinea();
        ui->btnAgregarRedaccion->setFocus();
    });
    qv::ui::enterClicks(u->btnAgregarRedaccion);
    for (QWidget *w : std::initializer_list<QWidget *>{u->dtpFecha, u->cbxCondPago})
        qv::ui::onEnter(w, [this] { ui->edtNumCliente->setFocus(); });
    qv::ui::onEnter(u->edtDiasCondPago, [this] { ui->cbxCondPago->setFocus(); });
    qv::ui::enterMovesFocus({u->edtRFCCliente, u->edtNomCliente, u->edtCalle, u->edtNumExt, u->edtNumInt, u->edtColonia,
                             u->edtCiudad, u->edtCodigoPostal, u->edtEstado});
    qv::ui::onEnter(u->edtPais, [this] { ui->edtNumVendedor->setFocus(); });
    qv::ui::onEnter(u->edtNomVendedor, [this] { ui->edtNumRedaccion->setFocus(); });
}

TfrmAltaRecibos::~TfrmAltaRecibos() {
    // The field with the focus reports losing it as the window hides in the
    // QWidget destructor (an edited cell of the lines commits then too): none
    // of this window's handlers may run then.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    qv::ui::quitaSalidas(this);
}

// Runs once, from the constructor, before the handlers are connected; what depends on the
// company's receipt type waits for FormShow.
void TfrmAltaRecibos::FormCreate() {
    // A travel agency bills its purchases with receipts of concepts.
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    EsAgencia = ConConceptos && (clave == QLatin1String("AGENCIA VIAJES") || clave == QLatin1String("VIAJES"));
    if (ConConceptos) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{Conceptos.lblCompra, Conceptos.edtCompra, Conceptos.btnSelCompra})
            w->setVisible(EsAgencia);
    }
    IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    qv::ui::Lista condiciones(ui->cbxCondPago);
    func->LlenaCondicionesPago(condiciones);
    if (ui->cbxCondPago->count() > 0) ui->cbxCondPago->setCurrentIndex(0);
}

// Spontaneous events come from the window system, for instance when a minimised window is
// restored, and must not wipe the capture. A show() on a window already visible sends no event, so
// the Recibe methods can call it without resetting the form.
void TfrmAltaRecibos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// Dropping to no rows before growing to two throws away old cells; what remains is the header and
// one empty data row, the state FilaDestino expects at the start. Signals are blocked so that the
// rebuild does not set off calculations.
void TfrmAltaRecibos::PreparaGrid() {
    auto *g = ui->grdDetalleRecibo;
    const QSignalBlocker b(g);
    g->setRowCount(0);
    g->setColCount(cColumnasRecibo);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRowHeight(0, 35);
    const QStringList titulos = {QString(),
                                 QStringLiteral("Código"),
                                 QStringLiteral("Descripción"),
                                 QStringLiteral("Cantidad"),
                                 QStringLiteral("Precio"),
                                 QStringLiteral("Importe"),
                                 QStringLiteral("Subtotal"),
                                 QStringLiteral("IVA"),
                                 QStringLiteral("Ret ISR"),
                                 QStringLiteral("Ret IVA"),
                                 QStringLiteral("Total"),
                                 QStringLiteral("IDProducto")};
    g->setRow(0, titulos);
    // There are ten widths for twelve columns. The guard in the loop keeps the index inside the
    // array, and columns 10 and 11 are hidden anyway.
    const int anchos[] = {30, 60, 220, 80, 80, 80, 65, 65, 65, 80};
    for (int c = 0; c < cColumnasRecibo; ++c) {
        if (c < 10) g->setColWidth(c, anchos[c]);
        g->setColHidden(c, c >= cPrimeraOculta);
    }
    g->addCheckBox(cMarca, 1);
}

// The order matters: IDCuentaTipoRecibo is derived from TipoRecibo, and the number is proposed
// after the clearing. A company row that is not found leaves TipoRecibo empty, and the search
// buttons then open the account dialogs instead of the customer ones.
void TfrmAltaRecibos::FormShow() {
    PreparaGrid();
    qv::db::Query &q = qry->EmpresasporID;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    TipoRecibo = q.eof() ? QString() : q.field(QStringLiteral("tiporecibo")).asString();
    q.close();
    IDCuentaTipoRecibo = func->IDCuentaPorNomFijo(TipoRecibo);
    LimpiarPantalla();
    ProponeNumero();
    ui->edtNumRecibo->setFocus();
}

// The proposed number is remembered as well as shown, so that btnCargarBDClick can tell whether
// the clerk kept it or typed another.
void TfrmAltaRecibos::ProponeNumero() {
    NumeroPropuesto = NucleoRecibo::NumeroPropuesto();
    ui->edtNumRecibo->setText(QString::number(NumeroPropuesto));
}

// Capturing and viewing are opposites: while capturing, the fields and the save button work and
// the state, cancel and delete controls are hidden; while viewing it is the reverse, with printing
// allowed. The receipt number is in neither group, so another receipt can be called up at any
// time.
void TfrmAltaRecibos::Habilita(bool capturando) {
    auto *u = ui.get();
    for (QWidget *w :
         std::initializer_list<QWidget *>{u->dtpFecha, u->gbxInfoCliente, u->gbxInfoVendedor, u->gbxInfoRedaccion,
                                          u->grdDetalleRecibo, u->pnlTotalRecibo, u->btnEliminar, u->btnCargarBD})
        w->setEnabled(capturando);
    u->edtEstadoRec->setVisible(!capturando);
    u->btnEliminarRec->setVisible(!capturando);
    u->btnCancelarRec->setVisible(!capturando);
    u->btnImprimir->setEnabled(!capturando);
}

// The new row gets its tick box here, since btnEliminarClick finds the rows to delete by it.
void TfrmAltaRecibos::FilaVacia() {
    auto *g = ui->grdDetalleRecibo;
    const QSignalBlocker b(g);
    const int r = g->addRow();
    g->addCheckBox(cMarca, r);
}

void TfrmAltaRecibos::LimpiaRedaccion() {
    IDRedaccion = 0;
    ui->edtNumRedaccion->clear();
    ui->mmoRedaccion->clear();
}

// Returns to an empty capture but leaves edtNumRecibo and NumeroPropuesto alone: edtNumReciboEnter
// clears the screen while keeping the number just typed. Callers that want a fresh number call
// ProponeNumero afterwards.
void TfrmAltaRecibos::LimpiarPantalla() {
    auto *u = ui.get();
    Habilita(true);
    // func->Reloj, when set, supplies the date in place of the system clock.
    u->dtpFecha->setDate(func->Reloj ? func->Reloj() : QDate::currentDate());
    u->edtDiasCondPago->setText(dbmAdministrativo->DiasPago.toString(0));
    {
        const QSignalBlocker b(u->grdDetalleRecibo);
        // One row is kept, the header; FilaVacia then adds the blank data row.
        u->grdDetalleRecibo->setRowCount(1);
    }
    FilaVacia();
    IDRecibo = 0;
    IDVendedor = 0;
    IDCompra = 0;
    if (Conceptos.edtCompra) Conceptos.edtCompra->clear();
    Contraparte = ContraparteRecibo();
    if (u->cbxCondPago->count() > 0) u->cbxCondPago->setCurrentIndex(0);
    LimpiaRedaccion();
    for (QLineEdit *e : {u->edtNumCliente,   u->edtNomCliente, u->edtRFCCliente, u->edtCalle,        u->edtNumExt,
                         u->edtNumInt,       u->edtColonia,    u->edtCiudad,     u->edtCodigoPostal, u->edtEstado,
                         u->edtPais,         u->edtLimCred,    u->edtCredDisp,   u->edtNumVendedor,  u->edtNomVendedor,
                         u->edtCantidadServ, u->edtPrecioServ, u->edtValorRedac, u->edtTotalLetra,   u->edtTotalPagar})
        e->clear();
}

void TfrmAltaRecibos::MuestraContraparte(const DatosContraparte &d) {
    auto *u = ui.get();
    u->edtNomCliente->setText(d.nombre);
    u->edtRFCCliente->setText(d.contraparte.rfc);
    u->edtCalle->setText(d.calle);
    u->edtNumExt->setText(d.numExt);
    u->edtNumInt->setText(d.numInt);
    u->edtColonia->setText(d.colonia);
    u->edtCiudad->setText(d.ciudad);
    u->edtCodigoPostal->setText(d.codigoPostal);
    u->edtEstado->setText(d.estado);
    u->edtPais->setText(d.pais);
}

// The previous party is dropped before the lookup, so a blank, unreadable or unknown number leaves
// no customer chosen. Blank and unknown numbers move the focus to the search button; an unreadable
// one returns at once.
void TfrmAltaRecibos::edtNumClienteEnter() {
    auto *u = ui.get();
    Contraparte = ContraparteRecibo();
    for (QLineEdit *e : {u->edtNomCliente, u->edtRFCCliente, u->edtCalle, u->edtNumExt, u->edtNumInt, u->edtColonia,
                         u->edtCiudad, u->edtCodigoPostal, u->edtEstado, u->edtPais, u->edtLimCred, u->edtCredDisp})
        e->clear();
    int numero = 0;
    DatosContraparte d;
    if (!u->edtNumCliente->text().trimmed().isEmpty()) {
        if (!qv::ui::enteroDe(u->edtNumCliente, numero)) return;
        if (NucleoRecibo::BuscaContraparte(TipoRecibo, IDCuentaTipoRecibo, IDMoneda, numero, d)) {
            if (ConConceptos) d.contraparte.creditoDisponible = Currency();  // this window gives no credit
            Contraparte = d.contraparte;
            MuestraContraparte(d);
            u->edtLimCred->setText(importeReciboTexto(d.limiteCredito));
            u->edtCredDisp->setText(importeReciboTexto(d.contraparte.creditoDisponible));
            // Available credit proposes the second payment condition if the list has one,
            // otherwise the first. With concepts the credit was just set to zero, so the first is
            // proposed there.
            u->cbxCondPago->setCurrentIndex(
                d.contraparte.creditoDisponible > Currency() && u->cbxCondPago->count() > 1 ? 1 : 0);
            if (Contraparte.cancelada) CalculaTotales();
            // The wording is looked up under the customer's id, so one chosen for the previous
            // customer cannot stay.
            LimpiaRedaccion();
            u->edtNumVendedor->setFocus();
            return;
        }
    }
    u->btnBuscarClientes->setFocus();
}

// A blank number is valid and means a receipt without a salesman. For a number typed, the focus
// moves on just when the lookup returned an id above 0.
void TfrmAltaRecibos::edtNumVendedorEnter() {
    auto *u = ui.get();
    if (u->edtNumVendedor->text().trimmed().isEmpty()) {
        IDVendedor = 0;
        u->edtNomVendedor->clear();
        u->edtNomVendedor->setFocus();
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumVendedor, numero)) return;
    QString nombre;
    IDVendedor = NucleoRecibo::BuscaVendedor(numero, nombre);
    u->edtNomVendedor->setText(nombre);
    if (IDVendedor > 0) u->edtNumRedaccion->setFocus();
}

// The wording's text is replaced on each call: a key found for this customer loads its
// description, and one not found empties the box. Text edited in mmoRedaccion is therefore lost
// when the number is looked up again.
void TfrmAltaRecibos::edtNumRedaccionExit() {
    IDRedaccion = func->IDProductoPorClave(TipoProducto, QStringLiteral("Cliente"), ui->edtNumRedaccion->text(),
                                           Contraparte.idCliente);
    QString texto;
    if (IDRedaccion > 0) func->DescProductoPorID(IDRedaccion, texto);
    ui->mmoRedaccion->setPlainText(texto);
}

void TfrmAltaRecibos::edtNumRedaccionEnter() {
    if (ui->edtNumRedaccion->text().trimmed().isEmpty()) {
        ui->mmoRedaccion->clear();
        ui->btnBuscarRedaccion->setFocus();
        return;
    }
    edtNumRedaccionExit();
    if (IDRedaccion > 0) ui->mmoRedaccion->setFocus();
}

// edtValorRedac is an output. Its figure is worked out from quantity and price, and elsewhere its
// text is just tested for being blank.
void TfrmAltaRecibos::CalculaLinea() {
    try {
        const Currency cantidad = qv::ui::importeDe(ui->edtCantidadServ);
        const Currency precio = qv::ui::importeDe(ui->edtPrecioServ);
        ui->edtValorRedac->setText(importeReciboTexto(NucleoRecibo::Linea(cantidad, precio).subtotal));
    } catch (const qv::TextConversionError &e) {
        qv::ui::avisaNoNumerico(e, this);
    }
}

// The amounts are converted before anything else, so text that is not a number adds no row. A line
// also needs IDRedaccion, which the number lookup or RecibeProducto sets.
void TfrmAltaRecibos::btnAgregarRedaccionClick() {
    auto *u = ui.get();
    LineaRecibo l;
    try {
        l = NucleoRecibo::Linea(qv::ui::importeDe(u->edtCantidadServ), qv::ui::importeDe(u->edtPrecioServ));
    } catch (const qv::TextConversionError &e) {
        qv::ui::avisaNoNumerico(e, this);
        return;
    }
    u->edtValorRedac->setText(importeReciboTexto(l.subtotal));
    if (IDRedaccion <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionado correctamente el número de redacción"));
        u->edtNumRedaccion->setFocus();
        return;
    }
    PonLinea(FilaDestino(), u->edtNumRedaccion->text(), u->mmoRedaccion->toPlainText(), l, IDRedaccion);
    // Quantity and price are left in place for the next line; just the wording and the amount are
    // cleared.
    LimpiaRedaccion();
    u->edtValorRedac->clear();
    // PonLinea writes with the grid's signals blocked, so the totals have to be asked for here.
    CalculaTotales();
}

void TfrmAltaRecibos::btnEliminarClick() {
    auto *g = ui->grdDetalleRecibo;
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?")) ==
        qv::ui::Answer::Yes) {
        const QSignalBlocker b(g);
        // Rows are removed from the bottom up, so a removal does not shift those still to be
        // checked; the loop ends at 1 to spare the header.
        for (int r = g->rowCount() - 1; r >= 1; --r)
            if (g->isChecked(cMarca, r)) g->removeRowAt(r);
        // The grid is not left without a data row: FilaDestino looks for an empty one to fill
        // first.
        if (g->rowCount() < 2) FilaVacia();
    }
    CalculaTotales();
}

// Each dialog opened here is given this tag, and the Recibe methods ignore an answer that carries
// a different one. The two layouts have different tags, so neither takes a selection meant for the
// other.
const char *TfrmAltaRecibos::Origen() const {
    return ConConceptos ? kOrigenConceptos : kOrigenSimple;
}

int TfrmAltaRecibos::FilaDestino() {
    // The grid's one empty row takes the first line; later lines go below.
    auto *g = ui->grdDetalleRecibo;
    // Two rows are the header and a single data row, which counts as free while its code is blank.
    if (g->rowCount() == 2 && g->cell(cCodigo, 1).isEmpty()) return 1;
    const QSignalBlocker b(g);
    const int r = g->addRow();
    g->addCheckBox(cMarca, r);
    return r;
}

// The one way figures get into the grid, for new lines, edited lines and stored receipts alike.
// The column map of the layout decides where each goes, and a figure mapped to -1 is not written.
// Signals are blocked because cellChanged would otherwise have the line figured again while it is
// half written.
void TfrmAltaRecibos::PonLinea(int r, const QString &codigo, const QString &texto, const LineaRecibo &l,
                               int idProducto) {
    const ColumnasRecibo &k = ConConceptos ? kColConceptos : kColSimple;
    auto *g = ui->grdDetalleRecibo;
    const QSignalBlocker b(g);
    g->setCell(cCodigo, r, codigo);
    g->setCell(cTexto, r, texto);
    const auto pon = [&](int c, const QString &t) {
        if (c >= 0) g->setCell(c, r, t);
    };
    pon(k.cantidad, cantidadReciboTexto(l.cantidad));
    pon(k.precio, precioReciboTexto(l.precio));
    pon(k.importe, importeReciboTexto(l.importe));
    pon(k.descuento, importeReciboTexto(l.descuento));
    pon(k.subtotal, importeReciboTexto(l.subtotal));
    pon(k.iva, importeReciboTexto(l.iva));
    pon(k.retIVA, importeReciboTexto(l.retIVA));
    pon(k.retISR, importeReciboTexto(l.retISR));
    pon(k.total, importeReciboTexto(l.total));
    pon(k.idProducto, QString::number(idProducto));
    g->resizeRowToContents(r);
}

// Mirrors PonLinea through the same column map; a figure mapped to -1 comes back as zero. Reading
// an amount can throw TextConversionError, which btnCargarBDClick catches and CalculaTotales
// avoids with its tolerant reading. A blank product id reads as 0.
LineaRecibo TfrmAltaRecibos::LeeLinea(int r) const {
    const ColumnasRecibo &k = ConConceptos ? kColConceptos : kColSimple;
    const auto *g = ui->grdDetalleRecibo;
    const auto m = [&](int c) { return c < 0 ? Currency() : qv::ui::importeDe(g, c, r); };
    LineaRecibo l;
    l.codigo = g->cell(cCodigo, r);
    l.texto = g->cell(cTexto, r);
    l.cantidad = m(k.cantidad);
    l.precio = m(k.precio);
    l.importe = m(k.importe);
    l.descuento = m(k.descuento);
    l.subtotal = m(k.subtotal);
    l.iva = m(k.iva);
    l.retIVA = m(k.retIVA);
    l.retISR = m(k.retISR);
    l.total = m(k.total);
    l.idProducto = g->cell(k.idProducto, r).trimmed().toInt();
    return l;
}

// It uses the concepts column map directly, so it must be called in that layout only, as the
// cellChanged handler does. Quantity 3 with an amount of 100 typed gives a price of 33.3333;
// quantity 0 with 250 typed becomes one unit at 250.
void TfrmAltaRecibos::grdDetalleReciboEditCellDone(int col, int row) {
    // Quantity, price or amount edited on the grid: the line is figured
    // again; an amount typed sets the price (or one unit at that price).
    const ColumnasRecibo &k = kColConceptos;
    // Edits to the header or to other columns, such as the description, leave the line's figures
    // as they are.
    if (row < 1 || (col != k.cantidad && col != k.precio && col != k.importe)) return;
    auto *g = ui->grdDetalleRecibo;
    Currency cantidad, precio;
    try {
        cantidad = qv::ui::importeDe(g, k.cantidad, row);
        precio = qv::ui::importeDe(g, k.precio, row);
        if (col == k.importe) {
            const Currency importe = qv::ui::importeDe(g, k.importe, row);
            // The test also keeps the division away from a zero quantity.
            if (cantidad > Currency()) {
                precio = (importe / cantidad).rounded(4);
            } else {
                precio = importe;
                cantidad = Currency(1);
            }
        }
    } catch (const qv::TextConversionError &e) {
        qv::ui::avisaNoNumerico(e, this);
        return;
    }
    // The whole row is written again from the new quantity and price, so amount, taxes and total
    // change together; code, text and product id are carried over from the row.
    PonLinea(row, g->cell(cCodigo, row), g->cell(cTexto, row), NucleoRecibo::Linea(cantidad, precio),
             g->cell(k.idProducto, row).trimmed().toInt());
}

// Takes each data row, the blank one of an empty grid included, so the result has an element even
// before a line is captured.
QVector<LineaRecibo> TfrmAltaRecibos::Lineas() const {
    QVector<LineaRecibo> lineas;
    for (int r = 1; r < ui->grdDetalleRecibo->rowCount(); ++r) lineas.append(LeeLinea(r));
    return lineas;
}

void TfrmAltaRecibos::CalculaTotales() {
    TotalesRecibo t;
    {
        // The tolerant reading lasts just for this block. A cell with unreadable text does not
        // interrupt the running total, while the save reads the same cells without it and stops on
        // such text.
        const qv::LecturaTolerante tolerante;
        t = NucleoRecibo::Totales(Lineas());
    }
    ui->edtTotalPagar->setText(importeReciboTexto(t.total));
    ui->edtTotalLetra->setText(NucleoRecibo::TotalEnLetra(t.total));
}

// TipoRecibo chooses the catalogue: "CLIENTES" searches the customers and comes back through
// RecibeCliente, and any other value searches the detail accounts under the account of that name
// and comes back through RecibeCuentaDet. btnAltaClientesClick splits the same way.
void TfrmAltaRecibos::btnBuscarClientesClick() {
    if (TipoRecibo == QLatin1String("CLIENTES")) {
        auto *b = new TfrmBusquedaClientes(this);
        frmBusquedaClientes = b;
        b->Origen = QString::fromLatin1(Origen());
        b->IDMoneda = IDMoneda;
        b->Receptor = this;
        b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                          func->SimboloMoneda(QStringLiteral("Pesos")));
        b->setWindowModality(Qt::ApplicationModal);
        b->show();
        return;
    }
    auto *b = new TfrmBusquedaCuentasDet(this);
    frmBusquedaCuentasDet = b;
    b->Origen = QString::fromLatin1(Origen());
    b->NomCtaMayor = TipoRecibo;
    b->Receptor = this;
    b->show();
}

void TfrmAltaRecibos::btnAltaClientesClick() {
    if (TipoRecibo == QLatin1String("CLIENTES")) {
        auto *a = new TfrmAltaClientes(this);
        frmAltaClientes = a;
        a->Origen = QString::fromLatin1(Origen());
        a->IDMoneda = IDMoneda;
        a->SinValidarRFC = ConConceptos;  // the receipt with concepts registers customers without the RFC check
        a->Receptor = this;
        a->setWindowModality(Qt::ApplicationModal);
        a->show();
        return;
    }
    auto *a = new TfrmAltaCuentasDetalles(this);
    frmAltaCuentasDetalles = a;
    a->Origen = QString::fromLatin1(Origen());
    a->NomCtaMayor = TipoRecibo;
    a->Receptor = this;
    a->show();
}

// Replaces the whole party with the customer returned, keeping the ledger account alone. The
// wording is cleared because it belongs to the former customer, and the focus goes on to it.
void TfrmAltaRecibos::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != QLatin1String(Origen())) return;
    auto *u = ui.get();
    const QVariantMap &f = c.fila;
    const auto t = [&f](const char *k) { return f.value(QLatin1String(k)).toString(); };
    // Amounts in the row are raw ten-thousandths, so a credit term of 15 days arrives as 150000;
    // reading them as plain numbers would be wrong by that factor.
    const auto m = [&f](const char *k) { return Currency::fromRaw(f.value(QLatin1String(k)).toLongLong()); };
    const int idCuenta = Contraparte.idCuentaContable;
    Contraparte = ContraparteRecibo();
    Contraparte.idCliente = c.idCliente;
    Contraparte.idCuentaContable = idCuenta;  // the dialogs leave the account as it was
    Contraparte.rfc = c.rfcCliente;
    Contraparte.diasCondPago = m("diascondpago");
    Contraparte.diasCondEntrega = m("diascondentrega");
    Contraparte.diasProntoPago = m("diasprontopago");
    Contraparte.descProntoPago = m("descprontopago");
    // Customer number 0 marks the party as cancelled.
    Contraparte.cancelada = c.numCliente == 0;
    u->edtNumCliente->setText(QString::number(c.numCliente));
    DatosContraparte d;
    d.contraparte = Contraparte;
    d.nombre = c.nomCliente;
    NucleoRecibo::LeeDomicilio(t, d);
    MuestraContraparte(d);
    u->edtLimCred->setText(importeReciboTexto(m("limitecredito")));
    // The credit is not looked up on this path: the available amount shows as zero and the first
    // payment condition is proposed.
    u->edtCredDisp->setText(importeReciboTexto(Currency()));
    if (u->cbxCondPago->count() > 0) u->cbxCondPago->setCurrentIndex(0);
    LimpiaRedaccion();
    show();
    u->edtNumRedaccion->setFocus();
}

// Serves both the search and the registration of accounts, told apart by deBusqueda. A search
// changes the identity and address and keeps the previous terms; a registration takes its terms
// from the account's row.
void TfrmAltaRecibos::RecibeCuentaDet(const CuentaDetDevuelta &cuenta) {
    if (cuenta.origen != QLatin1String(Origen())) return;
    qv::db::Query &q = qry->CtasContablesporID;
    q.close();
    q.bind(QStringLiteral("pIDCuentaContable"), cuenta.idCuentaContable);
    q.open();
    // Without a row, a registration changes nothing, which is also why the fields below can be
    // read without another check. A search goes on and leaves account 0, number "0" and blank
    // data.
    if (q.eof() && !cuenta.deBusqueda) return;
    auto *u = ui.get();
    const auto t = [&q](const char *c) { return q.eof() ? QString() : q.field(QLatin1String(c)).asString(); };
    const ContraparteRecibo antes = Contraparte;
    Contraparte = ContraparteRecibo();
    Contraparte.idCuentaContable = q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
    Contraparte.rfc = t("rfc");
    if (cuenta.deBusqueda) {
        // The search leaves the credit, the conditions and the mark alone.
        Contraparte.creditoDisponible = antes.creditoDisponible;
        Contraparte.diasCondPago = antes.diasCondPago;
        Contraparte.diasCondEntrega = antes.diasCondEntrega;
        Contraparte.diasProntoPago = antes.diasProntoPago;
        Contraparte.descProntoPago = antes.descProntoPago;
        Contraparte.cancelada = antes.cancelada;
    } else {
        Contraparte.diasCondPago = q.field(QStringLiteral("diascondpago")).asCurrency();
        Contraparte.diasCondEntrega = q.field(QStringLiteral("diascondentrega")).asCurrency();
        Contraparte.diasProntoPago = q.field(QStringLiteral("diasprontopago")).asCurrency();
        Contraparte.descProntoPago = q.field(QStringLiteral("descprontopago")).asCurrency();
    }
    // A search shows the account's "posicion" as its number, a registration its "numero".
    u->edtNumCliente->setText(q.eof() ? QStringLiteral("0") : t(cuenta.deBusqueda ? "posicion" : "numero"));
    DatosContraparte d;
    d.contraparte = Contraparte;
    d.nombre = t("nomcompleto");
    // The address is read through t from the open query, so the query can be closed only after
    // this call.
    NucleoRecibo::LeeDomicilio(t, d);
    q.close();
    MuestraContraparte(d);
    if (!cuenta.deBusqueda) {
        u->edtLimCred->setText(importeReciboTexto(Currency()));
        u->edtCredDisp->setText(importeReciboTexto(Currency()));
        if (u->cbxCondPago->count() > 0) u->cbxCondPago->setCurrentIndex(0);
    }
    LimpiaRedaccion();
    show();
    u->edtNumRedaccion->setFocus();
}

void TfrmAltaRecibos::btnBuscarVendedoresClick() {
    auto *b = new TfrmBusquedaVendedores(this);
    frmBusquedaVendedores = b;
    b->Origen = QString::fromLatin1(Origen());
    b->Receptor = this;
    // Modeless: the receipt stays at hand while the salesman is looked for.
    b->setWindowModality(Qt::NonModal);
    b->show();
}

// Number 0 is shown as an empty field, which edtNumVendedorEnter also understands as no salesman.
void TfrmAltaRecibos::RecibeVendedor(const VendedorDevuelto &v) {
    if (v.origen != QLatin1String(Origen())) return;
    IDVendedor = v.idVendedor;
    ui->edtNumVendedor->setText(v.numVendedor > 0 ? QString::number(v.numVendedor) : QString());
    ui->edtNomVendedor->setText(v.nomVendedor);
}

// The search is narrowed by what the window already holds: the party's customer and account ids,
// and TipoRecibo as the catalogue of concepts.
void TfrmAltaRecibos::btnBuscarRedaccionClick() {
    auto *b = new TfrmBusquedaProductos(this);
    frmBusquedaProductos = b;
    b->Origen = QString::fromLatin1(Origen());
    b->IDCliente = Contraparte.idCliente;
    b->IDCuentaContable = Contraparte.idCuentaContable;
    b->TipoProducto = TipoProducto;
    b->TipoFactura = QStringLiteral("Cliente");
    b->CatalogoConceptos = TipoRecibo;
    b->Receptor = this;
    b->show();
}

void TfrmAltaRecibos::RecibeProducto(const ProductoElegido &p) {
    if (p.origen != QLatin1String(Origen())) return;
    IDRedaccion = p.idProducto;
    ui->edtNumRedaccion->setText(p.numRedaccion);
    ui->mmoRedaccion->setPlainText(p.redaccion);
    show();
}

// A number on file is shown read-only, and one that is not starts an empty capture under that
// number. The party shown is for display: Contraparte itself stays empty, as does IDVendedor,
// since a stored receipt is not saved again from here.
void TfrmAltaRecibos::edtNumReciboEnter() {
    auto *u = ui.get();
    if (u->edtNumRecibo->text().trimmed().isEmpty()) return;
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumRecibo, numero)) return;
    // Only the company's own receipts: another company's receipt of the
    // same number must not be shown, cancelled or deleted from here.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_recibos_datos_principales WHERE numrecibo = :n AND "
                                   "tiporecibo = 'Cliente' AND idempresa = :e"));
    q.bind(QStringLiteral("n"), numero);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    // Clearing comes after the number has been read and the query opened; it also resets IDRecibo,
    // which is set again below when the receipt exists.
    LimpiarPantalla();
    if (q.eof()) {
        u->dtpFecha->setFocus();
        return;
    }
    const auto t = [&q](const char *c) { return q.field(QLatin1String(c)).asString(); };
    IDRecibo = q.field(QStringLiteral("idrecibo")).asInteger();
    const QString estado = t("estadorecibo");
    u->edtEstadoRec->setText(estado.toUpper());
    auto *g = u->grdDetalleRecibo;
    // Signals stay blocked to the end of the method, so adding the rows does not recalculate: the
    // totals shown are those stored with the receipt.
    const QSignalBlocker b(g);
    g->setRowCount(1);
    // A cancelled receipt shows fixed marks, dashes, zeros and "CANCELADO", in place of its data
    // and lists no lines.
    if (estado.trimmed().toUpper() != QLatin1String("CANCELADO")) {
        u->edtNumCliente->setText(t("numcliente"));
        DatosContraparte d;
        d.nombre = t("nomcliente");
        d.contraparte.rfc = t("rfccliente");
        d.calle = t("domiciliocliente");
        d.numExt = t("numextcliente");
        d.numInt = t("numintcliente");
        d.colonia = t("coloniacliente");
        d.ciudad = t("localidadcliente");
        d.codigoPostal = t("cpcliente");
        d.estado = t("estadocliente");
        d.pais = t("paiscliente");
        MuestraContraparte(d);
        const bool conVendedor = q.field(QStringLiteral("idvendedor")).asInteger() != 0;
        u->edtNumVendedor->setText(conVendedor ? t("numvendedor") : QString());
        u->edtNomVendedor->setText(conVendedor ? t("nomvendedor") : QString());
        u->edtTotalPagar->setText(importeReciboTexto(q.field(QStringLiteral("totalpagar")).asCurrency()));
        u->edtTotalLetra->setText(t("totalpagarletra"));
        qv::db::Query &det = qry->RecibosDet;
        det.close();
        det.bind(QStringLiteral("pIDRecibo"), IDRecibo);
        det.open();
        for (; !det.eof(); det.next()) {
            // Details of other product types are passed over and do not appear in the grid.
            if (det.field(QStringLiteral("tipoproducto")).asString() != QLatin1String("Servicios")) continue;
            const auto m = [&det](const char *c) { return det.field(QLatin1String(c)).asCurrency(); };
            LineaRecibo l;
            l.cantidad = m("cantidad");
            l.precio = m("preciounitario");
            l.importe = m("importe");
            l.descuento = m("importedescto");
            l.subtotal = m("subtotal");
            l.iva = m("iva");
            l.retIVA = m("retiva");
            l.retISR = m("retisr");
            l.total = m("totalpagar");
            const int r = g->addRow();
            PonLinea(r, det.field(QStringLiteral("numproducto")).asString(),
                     det.field(QStringLiteral("descripcion")).asString(), l,
                     det.field(QStringLiteral("idproducto")).asInteger());
        }
        det.close();
    } else {
        u->edtNumCliente->setText(QStringLiteral("0"));
        u->edtNomCliente->setText(QStringLiteral("CANCELADO"));
        for (QLineEdit *e : {u->edtRFCCliente, u->edtCalle, u->edtNumExt, u->edtNumInt, u->edtColonia, u->edtCiudad,
                             u->edtCodigoPostal, u->edtEstado, u->edtPais, u->edtNomVendedor, u->edtTotalLetra})
            e->setText(QStringLiteral("--"));
        u->edtNumVendedor->clear();
        u->edtTotalPagar->setText(QStringLiteral("0.00"));
    }
    u->dtpFecha->setDate(q.field(QStringLiteral("fecharecibo")).asDate());
    // Cancelled receipts, and those without listed lines, still get one blank row under the
    // header.
    if (g->rowCount() < 2) g->addRow();
    // This has to come last, because LimpiarPantalla put the window in capture mode.
    Habilita(false);
}

// Gathers the screen into a CapturaRecibo, has it checked by Revisa and saved by Guarda, then
// prints it. Any failure before the save returns with the capture untouched, so the clerk can
// correct it and try again.
void TfrmAltaRecibos::btnCargarBDClick() {
    auto *u = ui.get();
    // The dialog is modal, so IDCompra is already set when it is copied below. Declining or
    // choosing nothing goes on with 0.
    if (EsAgencia && IDCompra <= 0 && qv::ui::confirm(QStringLiteral("¿Desea seleccionar el folio de la compra?")))
        btnSelCompraClick();
    CapturaRecibo c;
    c.conConceptos = ConConceptos;
    c.idCompra = IDCompra;
    c.tipoPago = u->cbxCondPago->currentIndex() >= 0 ? u->cbxCondPago->currentText() : QString();
    c.tipoRecibo = TipoRecibo;
    c.contraparte = Contraparte;
    c.idVendedor = IDVendedor;
    c.fecha = u->dtpFecha->date();
    try {
        c.lineas = Lineas();
    } catch (const qv::TextConversionError &e) {
        qv::ui::avisaNoNumerico(e, this);
        return;
    }
    CalculaTotales();
    // A blank number is let through to Revisa with the default of CapturaRecibo; one that cannot
    // be read stops the save here.
    if (!u->edtNumRecibo->text().trimmed().isEmpty() && !qv::ui::enteroDe(u->edtNumRecibo, c.numRecibo)) return;
    // The days of credit are read from the screen in the concepts layout only.
    if (ConConceptos) {
        try {
            c.diasCondPago = qv::ui::importeDe(u->edtDiasCondPago);
        } catch (const qv::TextConversionError &e) {
            qv::ui::avisaNoNumerico(e, this);
            return;
        }
    }
    // If 120 was proposed and 120 is still there, the number counts as proposed; if the clerk
    // typed 125, it counts as a number of their own.
    c.numeroPropuesto = NumeroPropuesto > 0 && c.numRecibo == NumeroPropuesto;
    NucleoRecibo::Campo foco = NucleoRecibo::Campo::Ninguno;
    // An empty text means the receipt can be saved; otherwise foco names the field to which the
    // clerk is sent back.
    const QString aviso = nucleo_.Revisa(c, foco);
    if (!aviso.isEmpty()) {
        qv::ui::message(aviso);
        if (foco == NucleoRecibo::Campo::CondPago) u->cbxCondPago->setFocus();
        if (foco == NucleoRecibo::Campo::Contraparte) u->edtNumCliente->setFocus();
        if (foco == NucleoRecibo::Campo::NumRecibo) u->edtNumRecibo->setFocus();
        return;
    }
    const int idRecibo = nucleo_.Guarda(c);
    if (idRecibo <= 0) {
        qv::ui::message(nucleo_.Mensaje);
        if (nucleo_.FalloLinea) qv::ui::message(QStringLiteral("No se guardó el recibo"));
        return;
    }
    qv::ui::message(QStringLiteral("El recibo se guardó correctamente"));
    // The receipt may be saved under a number other than the one on screen, so both are compared
    // and the clerk is told when there is something to tell.
    if (const QString aviso =
            qv::db::Numbering::takenNotice(c.numRecibo, nucleo_.NumRecibo, QStringLiteral("el recibo"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    // The new receipt goes to the preview; printing clears the screen for
    // the next one.
    IDRecibo = idRecibo;
    // The button is disabled while capturing, and click() does nothing on a disabled button, so it
    // has to be enabled first.
    u->btnImprimir->setEnabled(true);
    u->btnImprimir->click();
    u->edtNumRecibo->setFocus();
}

void TfrmAltaRecibos::btnVistaPreviaClick() {
    const QString aviso = NucleoRecibo::VistaPrevia(IDRecibo);
    if (!aviso.isEmpty()) qv::ui::message(aviso);
}

void TfrmAltaRecibos::btnHelpClick() {
    const QString doc = func->BuscaDocAyuda(QStringLiteral("frmAltaRecibos"), QString());
    if (!doc.trimmed().isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(doc));
}

void TfrmAltaRecibos::btnCancelarRecClick() {
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se cancelará el recibo seleccionado ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    // If the cancellation fails, the receipt stays on screen; deleting clears the screen whether
    // or not it succeeded.
    if (!nucleo_.Cancela(IDRecibo)) {
        qv::ui::message(nucleo_.Mensaje);
        return;
    }
    qv::ui::message(QStringLiteral("Se canceló el recibo"));
    LimpiarPantalla();
}

void TfrmAltaRecibos::btnEliminarRecClick() {
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminará el recibo seleccionado ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    if (nucleo_.Elimina(IDRecibo)) {
        qv::ui::message(QStringLiteral("Se eliminó el recibo"));
    } else {
        qv::ui::message(nucleo_.Mensaje);
        qv::ui::message(QStringLiteral("No se eliminó el recibo"));
    }
    LimpiarPantalla();
}

// Uses the receipt just saved or shown; with none, it looks up the typed number among this
// company's receipts. After printing, the screen is cleared, which sets IDRecibo back to 0, and
// the next number is proposed.
void TfrmAltaRecibos::btnImprimirClick() {
    if (IDRecibo <= 0) {
        int numero = 0;
        qv::db::Query &q = qry->RecibosCteNum;
        q.close();
        if (qv::ui::enteroDe(ui->edtNumRecibo, numero)) {
            q.bind(QStringLiteral("pNumRecibo"), numero);
            q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
            q.open();
            IDRecibo = q.eof() ? 0 : q.field(QStringLiteral("idrecibo")).asInteger();
            q.close();
        }
    }
    if (IDRecibo <= 0) {
        qv::ui::message(ConConceptos ? QStringLiteral("No está seleccionada ninguna factura")
                                     : QStringLiteral("No está seleccionada ningun recibo"));
        ui->edtNumRecibo->setFocus();
        return;
    }
    // A non-empty text is a message for the clerk; the screen is cleared in either case.
    const QString aviso = NucleoRecibo::Imprime(IDRecibo, 0);
    if (!aviso.isEmpty()) qv::ui::message(aviso);
    LimpiarPantalla();
    ProponeNumero();
}

void TfrmAltaRecibos::btnAgregarConceptosClick() {
    auto *b = new TfrmBusquedaProductosCon(this);
    frmBusquedaProductosCon = b;
    b->Origen = QString::fromLatin1(Origen());
    b->TipoProducto = TipoProducto;
    b->TipoFactura = QStringLiteral("Cliente");
    b->Receptor = this;
    b->show();
}

// Each concept becomes a line of one unit at its amount. FilaDestino is asked for every one, so
// the first can take the blank row and the rest are added below; the totals are figured once, at
// the end.
void TfrmAltaRecibos::RecibeConceptos(const QString &origen, const QVector<ConceptoAplicado> &conceptos) {
    if (origen != QLatin1String(Origen())) return;
    for (const ConceptoAplicado &k : conceptos)
        PonLinea(FilaDestino(), k.numProducto, k.descripcion, NucleoRecibo::Linea(Currency(1), k.importe),
                 k.idProducto);
    CalculaTotales();
}

// The former purchase is dropped before the dialog opens, so leaving it without a choice means no
// purchase.
void TfrmAltaRecibos::btnSelCompraClick() {
    IDCompra = 0;
    Conceptos.edtCompra->clear();
    // Waited for: the save asks for the purchase and goes on with it.
    auto *s = new TfrmSelCompras(this);
    frmSelCompras = s;
    s->Origen = QString::fromLatin1(Origen());
    s->Receptor = this;
    qv::ui::showModal(*s);
}

void TfrmAltaRecibos::RecibeCompra(const CompraDevuelta &compra) {
    if (compra.origen != QLatin1String(Origen())) return;
    // A negative id is stored as 0, the value that stands for no purchase in btnCargarBDClick.
    IDCompra = std::max(compra.idCompra, 0);
    Conceptos.edtCompra->setText(compra.texto());
}
