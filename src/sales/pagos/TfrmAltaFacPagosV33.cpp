/*
 * Runs the capture window of a payment receipt: it fills the catalogues, lays out the grids,
 * proposes the next number, and clears, locks or unlocks the capture. The constructor wires the
 * buttons and calls FormCreate, which loads what does not depend on the folio; the first showEvent
 * calls FormShow, which reads the series, certificate, mail settings and currency. Combos work
 * with hidden lists that share their positions, and the grids are addressed by column number, so
 * both orders are part of the contract. A stamp still pending when the window closes is registered
 * from closeEvent.
 */
#include "sales/pagos/TfrmAltaFacPagosV33.h"

#include "cfdi/CFDError.h"
#include "cfdi/ClientePAC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "documents/FormatosFactura.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStyledItemDelegate>

TfrmAltaFacPagosV33 *frmAltaFacPagosV33 = nullptr;

// ModoConsulta, TipoMoneda and IDEmpresaFolio are read again or for the first time in
// PrepararComplemento, on the first show, so values set after construction but before showing
// still count there.
QV_REGISTRA_VENTANA(TfrmAltaFacPagosV33, frmAltaFacPagosV33, QV_MODO(Origen), QV_MODO(ModoConsulta),
                    QV_MODO(ModoRecreacion), QV_MODO(TipoProducto), QV_MODO(TipoMoneda), QV_MODO(VersionCFDI),
                    QV_MODO(IDEmpresaFolio))

QString TfrmAltaFacPagosV33::CertificadoBase64;
// Static like CertificadoBase64 above it, so one value is shared by the open windows of this
// class.
QString TfrmAltaFacPagosV33::LlaveBase64;
// A replaceable function: FormCreate calls it from the constructor, so another folder has to be
// put in before the window is built. An empty std::function would throw when called.
std::function<QString()> TfrmAltaFacPagosV33::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };
// The window's clock, also replaceable. PrepararComplemento asks it once, on the first show.
std::function<QDateTime()> TfrmAltaFacPagosV33::Ahora = [] { return QDateTime::currentDateTime(); };

namespace {

// The position in this array is the column number in grdPagoDR, so a title inserted in the middle
// shifts every later column and breaks the numbers used elsewhere, such as the editable 5 and 10.
// Titles repeat ("Tipo Cambio" is 5 and 19, "Monto Pagado" 10 and 26), so a column cannot be told
// by its title. PrepararGridPagoDR passes the length, 47, by hand.
const char *const TitulosPagoDR[] = {"",
                                     "UUID",
                                     "Serie",
                                     "Folio",
                                     "Moneda",
                                     "Tipo Cambio",
                                     "Metodo de Pago",
                                     "Num Parcialidad",
                                     "Importe",
                                     "Saldo Actual",
                                     "Monto Pagado",
                                     "Saldo Nuevo",
                                     "Fluct.Camb.",
                                     "Perd./Ut.Camb.",
                                     "IDFACTURA",
                                     "NOMCTAIVA",
                                     "IVA",
                                     "¿Es En Dólares?",
                                     "¿Se paga en pesos?",
                                     "Tipo Cambio",
                                     "IDCliente",
                                     "IDCtaCliente",
                                     "IDRFC",
                                     "Saldo Dlls",
                                     "Importe a Pagar Dlls",
                                     "NumFacComp",
                                     "Monto Pagado",
                                     "NomCliente",
                                     "IDCatMonedaDR",
                                     "RFCCliente",
                                     "NOMCTAIEPS",
                                     "IEPS",
                                     "NOMCTARETIVA",
                                     "RET IVA",
                                     "NOMCTARETISR",
                                     "RET ISR",
                                     "BASE IVA 8",
                                     "IVA 8",
                                     "BASE IVA 16",
                                     "IVA 16",
                                     "BASE IVA 0",
                                     "IVA 0",
                                     "BASE IVA EXE",
                                     "IVA EXE",
                                     "CVE REGIMEN CTE",
                                     "CP CTE",
                                     "BASE IEPS"};

// Columns of grdPagos by position, 33 in all. From 15 on they are hidden and keep the ids, keys
// and tax totals that go with a payment's row.
const char *const TitulosPagos[] = {"",
                                    "No. Pago",
                                    "Fecha Pago",
                                    "Hora Pago",
                                    "Monto Pago",
                                    "Moneda",
                                    "Tipo Cambio",
                                    "Forma Pago",
                                    "Num Operacion",
                                    "Banco Beneficiario",
                                    "Cuenta Ben",
                                    "RFC Cta Ben",
                                    "Banco Ordenante",
                                    "Cuenta Ord",
                                    "RFC Cta Ord",
                                    "IDCatFormaPago",
                                    "IDCatMoneda",
                                    "IDBancoCtaBen",
                                    "IDBancoCtaOrigen",
                                    "IDMoneda",
                                    "CveFormaPago",
                                    "Bancarizado",
                                    "IDDeposito",
                                    "TotalRetencionesIVA",
                                    "TotalRetencionesISR",
                                    "TotalRetencionesIEPS",
                                    "TotalTrasladosBaseIVA16",
                                    "TotalTrasladosImpuestoIVA16",
                                    "TotalTrasladosBaseIVA8",
                                    "TotalTrasladosImpuestoIVA8",
                                    "TotalTrasladosBaseIVA0",
                                    "TotalTrasladosImpuestoIVA0",
                                    "TotalTrasladosBaseIVAExento"};

// Titles of grdPagoDet, 45 columns numbered 0 to 44. It borrows from TitulosPagoDR, so a change to
// that array's order or length changes this grid too.
QStringList titulosPagoDet() {
    QStringList t{QString(), QStringLiteral("No. Pago"), QStringLiteral("UUID"), QStringLiteral("Folio")};
    // Four titles are already in, so title c lands in column c and columns 4 to 28 match those of
    // grdPagoDR. The first ones do not: the UUID is column 2 here and 1 there.
    for (int c = 4; c <= 28; ++c) t << QString::fromUtf8(TitulosPagoDR[c]);
    for (const char *x :
         {"NumPago", "Serie", "Folio", "NOMCTARETIVA", "RetIVA", "NOMCTARETISR", "RET ISR", "BASE IVA 8", "IVA 8",
          "BASE IVA 16", "IVA 16", "BASE IVA 0", "IVA 0", "BASE IVA EXE", "IVA EXE", "IEPS"})
        t << QString::fromUtf8(x);
    // The added titles start at 29, which puts the withholdings and the IVA bases at 32 to 43, the
    // same numbers as in grdPagoDR. IEPS differs: 44 here, 31 there.
    return t;
}

// Lays a grid out: header row of the given height, one fixed column, the
// headers centred, widths, and the columns from `ocultasDesde` hidden.
void disponGrid(qv::ui::Grid *g, const QStringList &titulos, const QMap<int, int> &anchos, int ocultasDesde,
                int altoTitulo) {
    // The column count comes from the titles, so the list must be complete before the layout. The
    // cells of the data rows are left alone; reseteaGrid is what empties them.
    g->setColCount(int(titulos.size()));
    // A grid with fewer than two rows is raised to two, so that a data row exists under the fixed
    // header.
    if (g->rowCount() < 2) g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRowHeight(0, altoTitulo);
    for (int c = 0; c < titulos.size(); ++c) {
        // Shown first and hidden again after the loop, so laying out the grid a second time does
        // not depend on what was hidden before.
        g->setColHidden(c, false);
        g->setCell(c, 0, titulos[c]);
        if (auto *it = g->item(0, c)) it->setTextAlignment(Qt::AlignCenter);
        // A column with no entry in the map keeps the width it had.
        if (anchos.contains(c)) g->setColWidth(c, anchos.value(c));
    }
    // Hides from ocultasDesde to the last column: 12 with 47 titles hides 12 to 46. The hidden
    // cells can still be read and written.
    for (int c = ocultasDesde; c < titulos.size(); ++c) g->setColHidden(c, true);
}

// There is no check on n, which must not be larger than the array. The titles are UTF-8 literals,
// hence fromUtf8 for the accents and the "¿".
QStringList deArreglo(const char *const *t, int n) {
    QStringList r;
    for (int i = 0; i < n; ++i) r << QString::fromUtf8(t[i]);
    return r;
}

// Cell editing in the receipt's grids: only the columns given take an editor;
// a committed edit runs the window's recomputation of that row.
class EditorCeldas : public QStyledItemDelegate {
public:
    // The parent owns the delegate, as with any QObject. The columns are grid column numbers and
    // the callback may be empty.
    EditorCeldas(QObject *parent, QList<int> columnas, std::function<void(int)> hecho)
        : QStyledItemDelegate(parent), columnas_(std::move(columnas)), hecho_(std::move(hecho)) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        // Row 0 holds the titles and is refused too. Returning a null editor is how Qt is told
        // that a cell cannot be edited.
        if (index.row() < 1 || !columnas_.contains(index.column())) return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        // The value has to reach the model before the callback runs, because the recomputation
        // reads the row from the grid and would otherwise work with the old amount.
        QStyledItemDelegate::setModelData(editor, model, index);
        if (hecho_) hecho_(index.row());
    }

private:
    QList<int> columnas_;
    std::function<void(int)> hecho_;
};

}  // namespace

// Tests visibility relative to the window and not on the screen, so a control counts as available
// even while the window itself is not shown yet. A null pointer gives false, and a disabled parent
// makes the control unavailable.
bool TfrmAltaFacPagosV33::disponible(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

// Gives the focus only to a control that can take it and tells whether it did, so the caller can
// try another one.
bool TfrmAltaFacPagosV33::foco(QWidget *w) {
    if (!disponible(w)) return false;
    w->setFocus();
    return true;
}

TfrmAltaFacPagosV33::TfrmAltaFacPagosV33(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaFacPagosV33>()) {
    ui->setupUi(this);
    // Closing destroys the object, so pointers to the window are not valid after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnTimbrar, &QPushButton::clicked, this, [this] { btnTimbrarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { btnSalirClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnGuardarError, &QPushButton::clicked, this, [this] { btnGuardarErrorClick(); });
    connect(u->btnSigPrincipal, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnSigPrincipalClick(); }));
    connect(u->btnSigComplPago, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnSigComplPagoClick(); }));
    connect(u->btnAntPagos, &QPushButton::clicked, this, [this] { btnAntPagosClick(); });
    connect(u->btnSigPagos, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnSigPagosClick(); }));
    connect(u->btnAntDocto, &QPushButton::clicked, this, [this] { btnAntDoctoClick(); });
    // activated is emitted for the user's choice and not for setCurrentIndex, so filling the combo
    // from code does not run cbxSucursalChange.
    connect(u->cbxSucursal, &QComboBox::activated, this, [this] { cbxSucursalChange(); });
    connect(u->pgcFactura, &QTabWidget::currentChanged, this, [this, u](int i) {
        // Compares the page and not its index, so the order of the tabs can change without
        // touching this.
        if (u->pgcFactura->widget(i) == u->tbsComplPago) tbsComplPagoShow();
    });
    for (QWidget *e : {static_cast<QWidget *>(u->edtSerie), static_cast<QWidget *>(u->edtNumFactura)})
        e->installEventFilter(this);
    // Typing calls the handler with a null event, while Enter arrives through eventFilter with the
    // real one, so both key handlers must accept null. textEdited is not emitted by setText, so
    // the number written by PrepararComplemento does not come back through here.
    connect(u->edtSerie, &QLineEdit::textEdited, this, [this] { edtSerieKeyPress(nullptr); });
    connect(u->edtNumFactura, &QLineEdit::textEdited, this, [this] { edtNumFacturaKeyPress(nullptr); });

    // Only the check boxes, the equivalence and the applied amount of the
    // paid documents can be edited; the other grids keep their check boxes.
    u->grdPagoDR->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
    // Columns 5 and 10 are the equivalence and the applied amount. The edited row is worked out
    // first and the step that takes no row follows it, both inside the same capturaNumerica call.
    u->grdPagoDR->setItemDelegate(new EditorCeldas(u->grdPagoDR, {5, 10}, [this](int fila) {
        qv::ui::capturaNumerica(this, [this, fila] {
            grdPagoDREditCellDone(fila);
            grdPagoDREditingDone();
        });
    }));

    // The catalogues and grids are filled before the four calls below, so what those set up finds
    // the widgets ready. func, qry and dbmAdministrativo must already exist, since FormCreate
    // queries the database from the constructor.
    FormCreate();
    ConectarCaptura();
    ConectarFacturas();
    ConectarReparto();
    ConectarImpresion();
    ConectarCancelacion();
}

// Defined here, where the generated header makes Ui::TfrmAltaFacPagosV33 a complete type, as
// std::unique_ptr needs in order to delete it.
TfrmAltaFacPagosV33::~TfrmAltaFacPagosV33() = default;

bool TfrmAltaFacPagosV33::eventFilter(QObject *obj, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Both Enter keys count. The keypad modifier is not among those tested, so the keypad's
        // Enter passes, while Ctrl, Alt or Shift with Enter is left to the normal handling.
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        if (enter && obj == ui->edtSerie) {
            edtSerieKeyPress(k);
            // True ends the event here, so the line edit does not see this Enter.
            return true;
        }
        if (enter && obj == ui->edtNumFactura) {
            edtNumFacturaKeyPress(k);
            return true;
        }
    }
    return QWidget::eventFilter(obj, event);
}

void TfrmAltaFacPagosV33::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt can send a show event more than once, for instance after hiding and showing again.
    // Without this guard FormShow would propose a new number and date over what is being captured.
    if (mostrada_) return;
    // Set before FormShow, which can open messages, so a show event arriving meanwhile does not
    // start it a second time.
    mostrada_ = true;
    FormShow();
}

void TfrmAltaFacPagosV33::FormCreate() {
    auto *u = ui.get();
    EsElectronica = true;
    NomComprobante = QStringLiteral("Complemento Pago");
    TipoPersona = QStringLiteral("Cliente");

    // Each catalogue fills the visible combo and its hidden lists in the same order; the selected
    // index then finds the key or id in them. Sorting or adding to just one of them would pair a
    // name with another entry's key.
    qv::ui::Lista uso(u->cbxUsoCFDI);
    func->LlenaCatUsoCFDIPorClave(uso, cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI, QStringLiteral("CP01"));
    // Selects the last use loaded. With an empty catalogue the index is -1, which leaves the combo
    // with no selection.
    u->cbxUsoCFDI->setCurrentIndex(u->cbxUsoCFDI->count() - 1);

    qv::ui::Lista moneda(u->cbxMoneda);
    func->LlenaCatMoneda(moneda, cbxCveMoneda, cbxNomMoneda, cbxIDCatMoneda, cbxTipoMoneda);
    qv::ui::Lista forma(u->cbxFormaPago);
    // A payment is made in a form already known: "99 Por definir" is no
    // form a payment receipt may carry.
    func->LlenaCatFormaPago(forma, cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado, true);

    QString cveFormaPago, cveMoneda;
    // Loads the product and unit keys that PrepararGridDatosPago shows later, so it has to run
    // before the first show.
    func->DatosSATComprobante(QStringLiteral("Pago"), ClaveProdServPago, ClaveUnidadPago, cveFormaPago, CveMetodoPago,
                              cveMoneda);
    CveFormaPago = cveFormaPago;
    CveMonedaComprobante = cveMoneda;

    qv::ui::Lista ben(u->cbxCtaBancoBen);
    func->LlenaCuentasBancariasComplPago(ben, cbxNomBancoID, cbxIDMonedaBanco, cbxSimboloBanco, cbxBanco, cbxCuentaBan,
                                         cbxRFCCtaBen, cbxIDBancoSATBen, cbxClabeBen, true);
    qv::ui::Lista bancosSAT(u->cbxNomBancoOrd);
    func->LlenaBancosSAT(cbxIDBancoSAT, cbxCveBancoSAT, cbxNomCortoBancoSAT, bancosSAT);

    // Accounts are found by their fixed names, and the two exchange subaccounts further down are
    // looked up under the ids obtained here, so these come first.
    IDCuentaIVACobrado = func->IDCuentaPorNomFijo(QStringLiteral("IVA COBRADO"));
    IDCuentaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    IDCuentaAnticiposImpuestos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    IDCuentaIVARecuperado = func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    IDCuentaPerdidaCambiaria = func->IDCuentaPorNomFijo(QStringLiteral("PERDIDA CAMBIARIA"));
    IDCuentaGananciaCambiaria = func->IDCuentaPorNomFijo(QStringLiteral("GANANCIA CAMBIARIA"));
    IDSubCuentaPerdidaCambiaria =
        func->IDSubCuentaPorNomFijo(IDCuentaPerdidaCambiaria, QStringLiteral("Perdida Cambiaria"));
    IDSubCuentaGananciaCambiaria =
        func->IDSubCuentaPorNomFijo(IDCuentaGananciaCambiaria, QStringLiteral("Ganancia Cambiaria"));

    IDTipoFactura = func->IDTipoFactura(QStringLiteral("Fiscal"));
    RutaPrograma = CarpetaPrograma();
    RutaCertificado = RutaPrograma;
    u->edtSerie->clear();
    u->edtVigenciaDel->clear();
    u->edtVigenciaAl->clear();
    // Until a certificate is read the validity pickers hold this moment.
    const QDateTime inicial(QDate(2008, 1, 1), QTime(9, 29, 50));
    u->dtpVigenciaIni->setDateTime(inicial);
    u->dtpVigenciaFin->setDateTime(inicial);
    // Without a certificate the end of validity stays at this 2008 date, already past, and not at
    // an undefined one.
    VigenciaFin = inicial;

    InicializarComplemento();

    func->RFCGenerico(QStringLiteral("Extranjero"), RFCExtranjero);
    IDTipoMovimientoDeposito = func->IDTipoMovimientoPorFijo(QStringLiteral("DEP."));
    PrepararGridPagos();
    PrepararGridPagoDet();
    TasaIVA8 = 0.08;
}

void TfrmAltaFacPagosV33::FormShow() {
    // Goes first because it prepares the whole receipt; the tab and the button are adjusted to
    // PagosMultiples afterwards.
    PrepararComplemento();
    const int i = ui->pgcFactura->indexOf(ui->tbsPagoMultiple);
    // This visibility also steers the navigation: btnSigComplPagoClick and btnAntDoctoClick ask
    // the tab, not PagosMultiples, whether to stop at it.
    ui->pgcFactura->setTabVisible(i, PagosMultiples);
    ui->btnAgregarPago->setVisible(PagosMultiples);
}

// Leaves the header and one blank row with an unticked check box. The titles are not touched, and
// cell takes the column first and the row second.
void TfrmAltaFacPagosV33::reseteaGrid(qv::ui::Grid *g) {
    g->setRowCount(2);
    g->setFixedRows(1);
    for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
    // Removed before being added, so the row ends with one fresh box and not with the tick of the
    // previous capture.
    g->removeCheckBox(0, 1);
    g->addCheckBox(0, 1, false);
}

void TfrmAltaFacPagosV33::PrepararGridPagos() {
    qv::ui::Grid *g = ui->grdPagos;
    // The last two arguments are the first hidden column, 15, and the height of the title row, 33;
    // that the height equals the number of titles is a coincidence.
    disponGrid(g, deArreglo(TitulosPagos, 33),
               {{0, 20},
                {1, 45},
                {2, 80},
                {3, 65},
                {4, 90},
                {5, 52},
                {6, 52},
                {7, 140},
                {8, 80},
                {9, 120},
                {10, 100},
                {11, 80},
                {12, 120},
                {13, 100},
                {14, 80}},
               15, 33);
    reseteaGrid(g);
}

void TfrmAltaFacPagosV33::PrepararGridPagoDet() {
    qv::ui::Grid *g = ui->grdPagoDet;
    // Columns 0 to 11 are visible. From 12 on they are hidden, those given a width included.
    disponGrid(g, titulosPagoDet(),
               {{0, 20},
                {1, 45},
                {2, 160},
                {3, 80},
                {4, 52},
                {5, 52},
                {6, 52},
                {7, 70},
                {8, 85},
                {9, 85},
                {10, 85},
                {11, 85},
                {26, 85},
                {32, 85},
                {33, 85}},
               12, 32);
    reseteaGrid(g);
}

void TfrmAltaFacPagosV33::PrepararGridPagoDR() {
    qv::ui::Grid *g = ui->grdPagoDR;
    // Columns 12 to 46 are hidden: they carry the accounts, tax bases and customer data that go
    // with each paid document.
    disponGrid(g, deArreglo(TitulosPagoDR, 47),
               {{0, 20},
                {1, 140},
                {2, 40},
                {3, 80},
                {4, 52},
                {5, 65},
                {6, 60},
                {7, 72},
                {8, 85},
                {9, 85},
                {10, 85},
                {11, 85},
                {26, 85}},
               12, 32);
    reseteaGrid(g);
}

// Shows the one concept of a payment receipt, the same one comprobantePago puts in the document:
// quantity 1, "Pago", at 0. The keys are those loaded by FormCreate.
void TfrmAltaFacPagosV33::PrepararGridDatosPago() {
    qv::ui::Grid *g = ui->grdDatosPago;
    g->clearCells();
    g->setColCount(7);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setColWidth(0, 20);
    g->setRowHeight(0, 25);
    const QStringList t{QString(),
                        QStringLiteral("Código"),
                        QStringLiteral("Cantidad"),
                        QStringLiteral("Descripción"),
                        QStringLiteral("Unidad de Medida"),
                        QStringLiteral("Precio Unitario"),
                        QStringLiteral("Importe")};
    const QStringList fila{QString(),       ClaveProdServPago,   QStringLiteral("1"), QStringLiteral("Pago"),
                           ClaveUnidadPago, QStringLiteral("0"), QStringLiteral("0")};
    const int anchos[] = {20, 100, 100, 180, 120, 100, 100};
    for (int c = 0; c < 7; ++c) {
        g->setColWidth(c, anchos[c]);
        g->setCell(c, 0, t[c]);
        g->setCell(c, 1, fila[c]);
        for (int r = 0; r < 2; ++r)
            if (auto *it = g->item(r, c)) it->setTextAlignment(Qt::AlignCenter);
    }
}

void TfrmAltaFacPagosV33::PrepararComplemento() {
    auto *u = ui.get();
    TdbmAdministrativo &dbm = *dbmAdministrativo;

    // Goes before the number lookup, which depends on Serie.
    CargarDatosFolio();
    PrepararGridDatosPago();
    CargarCertificado();

    NumFactura = func->UltimoNumFacturaSerie(EsElectronica, Serie) + 1;
    FolioInicialSerie = func->FolioInicialSerie(NomComprobante, Serie);
    // The initial folio applies just to a series not yet used. With a last number of 0 and an
    // initial folio of 500, 1 becomes 500; with a last number of 500 the next is 501 and this line
    // does nothing.
    if (NumFactura == 1 && NumFactura < FolioInicialSerie) NumFactura = FolioInicialSerie;
    u->edtNumFactura->setText(QString::number(NumFactura));
    // Series and number joined with no separator: "P" and 12 give "P12".
    SerieFolio = Serie.trimmed() + u->edtNumFactura->text().trimmed();

    // A new receipt takes the proposed series and number as they are; consultation mode opens both
    // fields again further down.
    u->edtSerie->setReadOnly(true);
    u->edtNumFactura->setReadOnly(true);
    u->dtpFecha->setEnabled(false);
    u->tbsPrincipal->setEnabled(true);
    u->tbsComplPago->setEnabled(true);
    u->tbsDocElec->setEnabled(true);
    u->pnlCorreo->setVisible(false);

    // The company's mail settings.
    TieneCorreo = false;
    CorreoSSL = false;
    {
        qv::db::Query &q = qry->EmpresasCorreo;
        q.close();
        // The query is closed, bound and opened in this order so that it runs for the current
        // company. Only its first row is used, and with no row the mail panel stays hidden and
        // TieneCorreo false.
        q.bind(QStringLiteral("pIDEmpresa"), dbm.IDEmpresa);
        q.open();
        if (!q.eof()) {
            u->pnlCorreo->setVisible(true);
            auto campo = [&q](const char *n) {
                const QString c = QString::fromLatin1(n);
                // A column the table does not have reads as empty text, so an older table does not
                // stop the window from opening.
                return q.hasField(c) ? q.field(c).asString().trimmed() : QString();
            };
            NombreCorreo = campo("nombre");
            DireccionCorreo = campo("direccioncorreo");
            UsuarioCorreo = campo("usuariocorreo");
            CorreoCopia = campo("correocopia");
            HostSMTP = campo("hostsmtp");
            const QString clave = campo("passwordcorreo");
            // An empty stored value is not passed to the decryption.
            PasswordCorreo = clave.isEmpty() ? QString() : func->DesencriptaTexto(clave);
            PuertoSMTP = campo("puertosmtp").toInt();
            const QString ssl = campo("ssloptions");
            // The option is kept as text: empty, "0" and "false" in any case mean off, and any
            // other value means on.
            CorreoSSL = !ssl.isEmpty() && ssl != QLatin1String("0") && ssl.toLower() != QLatin1String("false");
            TieneCorreo = true;
        }
        q.close();
    }
    SerieFolio = Serie.trimmed() + u->edtNumFactura->text().trimmed();
    // Waits until the mail settings above are read and the series and number are known.
    if (!SerieFolio.trimmed().isEmpty()) PrepararCorreo();

    IDMoneda = IDMonedaTipoCambio = func->IDMonedaPorTipo(TipoMoneda);
    // Only a warning: the preparation goes on with the id as it came.
    if (IDMoneda < 1)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"),
                        qv::ui::Icon::Warning);
    // Compared without regard to case or outer spaces. In pesos there is no exchange rate to
    // capture, so its field and label are hidden.
    const bool pesos = TipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
    u->edtTipoCambio->setVisible(!pesos);
    u->lbledtTipoCambio->setVisible(!pesos);

    // Read once and kept, so the date shown, the year and the month agree even if the day changes
    // while this runs.
    const QDateTime ahora = Ahora();
    u->dtpFecha->setDateTime(ahora);
    Ejercicio = ahora.date().year();
    Mes = ahora.date().month();
    dtpFechaChange();

    const int motivo = u->pgcFactura->indexOf(u->tbsMotivoCancel);
    // Fills the reasons and selects the first, taking the key from the same position of the
    // parallel list. It is a lambda because only consultation mode needs it.
    auto llenaMotivos = [this, u] {
        qv::ui::Lista m(u->cbxMotivoCancel);
        func->LlenaCatMotivoCancelacion(m, cbxCveMotivoCancel, cbxNomMotivoCancel, cbxIDMotivoCancel);
        if (u->cbxMotivoCancel->count() > 0) u->cbxMotivoCancel->setCurrentIndex(0);
        CveMotivoCancelacion = cbxCveMotivoCancel.item(0);
    };
    if (ModoConsulta) {
        // Consulting means finding a stored receipt by its series and number, so those two open
        // while the data that would change it is disabled.
        u->edtSerie->setReadOnly(false);
        u->edtNumFactura->setReadOnly(false);
        u->cbxFormaPago->setEnabled(false);
        u->gbxEmisor->setEnabled(false);
        u->gbxSucursal->setEnabled(false);
        u->gbxReceptor->setEnabled(false);
        u->pnlCertificado->setEnabled(false);
        u->btnGuardar->setEnabled(false);
        u->pgcFactura->setTabVisible(motivo, true);
        llenaMotivos();
    }

    AvisosVigenciaCertificado();

    if (IDEmpresaFolio > 0) btnLimpiarClick();

    u->rbPorFactura->setChecked(true);
    // Called by hand because setChecked does not emit clicked.
    rgpBusquedaPorClick();
    u->pgcFactura->setCurrentWidget(u->tbsComplPago);
    // A read-only series means a new receipt, where the capture starts at the payment date; in
    // consultation it starts at the series.
    if (u->edtSerie->isReadOnly())
        foco(u->edtFechaPago);
    else
        u->edtSerie->setFocus();
    u->gbxCtaOrdenante->setVisible(false);

    // Looks for pesos by the currency's type and not by its position, taking the first match. With
    // none, -1 leaves the selection as it was.
    const int iPesos = [this] {
        for (int i = 0; i < cbxTipoMoneda.count(); ++i)
            if (cbxTipoMoneda.item(i).trimmed().toUpper() == QLatin1String("PESOS")) return i;
        return -1;
    }();
    if (iPesos >= 0) {
        cbxTipoMoneda.setItemIndex(iPesos);
        // The same index serves both because LlenaCatMoneda fills the combo and its type list
        // together.
        u->cbxMoneda->setCurrentIndex(iPesos);
    }
    // The currency can be chosen only with more than two entries: 2 leaves it disabled, 3 enables
    // it. DesbloquearCaptura repeats the rule, so both must change together.
    u->cbxMoneda->setEnabled(u->cbxMoneda->count() > 2);

    u->pgcFactura->setTabVisible(motivo, false);
    if (ModoConsulta) {
        u->pgcFactura->setTabVisible(motivo, true);
        llenaMotivos();
    }
    // The window starts with four decimals and truncation selected, which is not the default of
    // OpcionesPagos20, where redondear is true.
    u->rb4Decimales->setChecked(true);
    u->rbTruncar->setChecked(true);
}

void TfrmAltaFacPagosV33::InicializarComplemento() {
    auto *u = ui.get();
    // In consultation the locks set by PrepararComplemento must survive a clearing, so the capture
    // is not unlocked.
    if (!ModoConsulta) DesbloquearCaptura();
    // A zero id means nothing chosen yet. IDFactura and a pending stamp are not reset here;
    // closeEvent still looks at them.
    IDCliente = 0;
    IDFicha = 0;
    IDFacturaComplPago = 0;
    u->edtEstado->clear();
    u->edtEstado->setVisible(false);
    u->edtNumCliente->clear();
    u->edtRFCCliente->clear();
    u->edtNomCliente->clear();
    u->mmoDireccionRec->clear();
    VariosPagos = false;
    u->btnVistaPrevia->setVisible(true);
    u->edtLugarExp->clear();
    NuevoPago();
    PrepararGridPagos();
    PrepararGridPagoDet();
    u->btnGuardarError->setVisible(false);
    u->pgcFactura->setCurrentWidget(u->tbsComplPago);
}

// Empties the fields of one payment to capture the next. The payments already in grdPagos and
// grdPagoDet are not touched.
void TfrmAltaFacPagosV33::NuevoPago() {
    auto *u = ui.get();
    NumPago = 1;
    qv::ui::Grid *p = u->grdPagos;
    // Searched from the bottom, skipping blank and zero rows such as the empty one reseteaGrid
    // leaves. With payments 1 and 2 and a blank row, it finds 2 and the new payment is number 3;
    // with none it stays at 1.
    for (int r = p->rowCount() - 1; r >= 1; --r) {
        const QString t = p->cell(1, r).trimmed();
        if (!t.isEmpty() && t != QLatin1String("0")) {
            NumPago = t.toInt() + 1;
            break;
        }
    }
    u->edtNumPago->setText(QString::number(NumPago));
    u->edtFechaPago->clear();
    u->edtHora->clear();
    u->edtMonto->clear();
    u->edtSaldoAct->clear();
    // Reset together with the balance field just cleared, so that the figure in memory and the one
    // on screen agree.
    SaldoPorAplicar = qv::Currency();
    u->edtTipoCambio->clear();
    if (u->cbxFormaPago->count() > 0) u->cbxFormaPago->setCurrentIndex(0);
    if (u->cbxCtaBancoBen->count() > 0) u->cbxCtaBancoBen->setCurrentIndex(0);
    u->edtCtaBeneficiaria->clear();
    u->edtRFCCtaBen->clear();
    u->edtClabeBen->clear();
    LimpiarCuentasOrdenante();
    if (u->cbxNomBancoOrd->count() > 0) u->cbxNomBancoOrd->setCurrentIndex(0);
    u->edtNumOperacion->clear();
    u->edtRFCCtaOrd->clear();
    u->edtCtaOrdenante->clear();
    u->pnlTotalaPagarLetra->clear();
    u->edtTotalFac->clear();
    LimpiarFacturasPagadas();
    PrepararGridPagoDR();
}

// The combo and its seven lists share positions, so they are emptied together; a list left full
// would answer for an account no longer offered.
void TfrmAltaFacPagosV33::LimpiarCuentasOrdenante() {
    ui->cbxCtaBancoOrd->clear();
    for (qv::ui::Lista *l : {&cbxIDCteCtaBancoOrd, &cbxNumCtaOrd, &cbxRFCCtaOrd, &cbxNomCtaOrd, &cbxNomCtaOrdExt,
                             &cbxClabeOrd, &cbxIDBancoSATOrd})
        l->clear();
}

// Undoes the choice of invoices: the search fields, the customer, the paid documents and the data
// of a substituted receipt. NuevoPago calls it, so it also runs for each further payment.
void TfrmAltaFacPagosV33::LimpiarFacturasPagadas() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtFactura1, u->edtFactura2, u->edtFactura3, u->edtFactura4, u->edtFactura5, u->edtFactura6,
                         u->edtFactura7, u->edtFactura8, u->edtFactura9, u->edtFactura10})
        e->clear();
    u->edtRefFactura->clear();
    u->lbxFacturasCte->clear();
    // Queries the customers again, so this clearing goes to the database and needs an open
    // connection.
    LlenarClientes();
    u->grdPagoDR->clearCells();
    // Goes after the clearing, since it writes the titles again and leaves a single blank row.
    PrepararGridPagoDR();
    if (u->cbxMotivoCancel->count() > 0) {
        u->cbxMotivoCancel->setCurrentIndex(0);
        CveMotivoCancelacion = cbxCveMotivoCancel.item(0);
    }
    u->edtSerieSustituto->clear();
    u->edtNumSustituto->clear();
    u->mmoSustituto->clear();
    IDFacturaSustituida = 0;
    UUIDSustituido.clear();
}

// Loads the customer combo and the parallel list of ids. The prompt takes position 0 with id "0",
// so an untouched combo gives an id that stands for no customer.
void TfrmAltaFacPagosV33::LlenarClientes() {
    QStringList nombres{QStringLiteral("[Seleccione]")};
    QStringList ids{QStringLiteral("0")};
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcliente, nomcliente, numcliente, idmoneda FROM "
                                   "vista_clientes_datos_completos ORDER BY nomcliente"));
    q.open();
    for (; !q.eof(); q.next()) {
        // The number is added to the name so that customers with the same name can be told apart.
        nombres << q.field(QStringLiteral("nomcliente")).asString() + QStringLiteral(" - ") +
                       q.field(QStringLiteral("numcliente")).asString();
        ids << q.field(QStringLiteral("idcliente")).asString();
    }
    qv::ui::Lista combo(ui->cbxClienteFac);
    // Both lists are replaced whole and set to position 0 together, so no index of the earlier
    // load remains.
    combo.assign(nombres);
    cbxIDCteFac.assign(ids);
    ui->cbxClienteFac->setCurrentIndex(0);
    cbxIDCteFac.setItemIndex(0);
}

// Text fields become read-only, which still lets their contents be selected and copied; the other
// controls are disabled. DesbloquearCaptura undoes it, so a control added here has to be added
// there too.
void TfrmAltaFacPagosV33::BloquearCaptura() {
    auto *u = ui.get();
    for (QLineEdit *e :
         {u->edtFechaPago, u->edtHora, u->edtMonto, u->edtTipoCambio, u->edtLugarExp, u->edtNumOperacion})
        e->setReadOnly(true);
    for (QWidget *w : {static_cast<QWidget *>(u->cbxMoneda), static_cast<QWidget *>(u->cbxFormaPago),
                       static_cast<QWidget *>(u->cbxCtaBancoBen), static_cast<QWidget *>(u->gbxCtaOrdenante),
                       static_cast<QWidget *>(u->rgpBusquedaPor), static_cast<QWidget *>(u->gbxFacturas),
                       static_cast<QWidget *>(u->btnGuardar), static_cast<QWidget *>(u->gbxEmisor),
                       static_cast<QWidget *>(u->gbxReceptor), static_cast<QWidget *>(u->gbxSucursal)})
        w->setEnabled(false);
}

void TfrmAltaFacPagosV33::DesbloquearCaptura() {
    auto *u = ui.get();
    for (QLineEdit *e :
         {u->edtFechaPago, u->edtHora, u->edtMonto, u->edtTipoCambio, u->edtLugarExp, u->edtNumOperacion})
        e->setReadOnly(false);
    for (QWidget *w : {static_cast<QWidget *>(u->cbxFormaPago), static_cast<QWidget *>(u->cbxCtaBancoBen),
                       static_cast<QWidget *>(u->gbxCtaOrdenante), static_cast<QWidget *>(u->rgpBusquedaPor),
                       static_cast<QWidget *>(u->gbxFacturas), static_cast<QWidget *>(u->btnGuardar),
                       static_cast<QWidget *>(u->gbxEmisor), static_cast<QWidget *>(u->gbxReceptor),
                       static_cast<QWidget *>(u->gbxSucursal)})
        w->setEnabled(true);
    // Left out of the list above because it does not simply turn on again: it depends on how many
    // currencies there are.
    u->cbxMoneda->setEnabled(u->cbxMoneda->count() > 2);
}

// Runs when the tab becomes current. If the page or the date field is disabled the focus stays
// where it was.
void TfrmAltaFacPagosV33::tbsComplPagoShow() {
    if (disponible(ui->tbsComplPago)) foco(ui->edtFechaPago);
}

void TfrmAltaFacPagosV33::btnSigPrincipalClick() {
    ui->pgcFactura->setCurrentWidget(ui->tbsComplPago);
}

void TfrmAltaFacPagosV33::btnSigComplPagoClick() {
    auto *u = ui.get();
    // The payments tab is a stop only if FormShow left it visible; otherwise the way goes straight
    // to the electronic document. btnAntDoctoClick makes the same choice backwards.
    const bool multiple = u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsPagoMultiple));
    u->pgcFactura->setCurrentWidget(multiple ? u->tbsPagoMultiple : u->tbsDocElec);
}

void TfrmAltaFacPagosV33::btnAntPagosClick() {
    ui->pgcFactura->setCurrentWidget(ui->tbsComplPago);
}

void TfrmAltaFacPagosV33::btnSigPagosClick() {
    ui->pgcFactura->setCurrentWidget(ui->tbsDocElec);
}

void TfrmAltaFacPagosV33::btnAntDoctoClick() {
    auto *u = ui.get();
    const bool multiple = u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsPagoMultiple));
    u->pgcFactura->setCurrentWidget(multiple ? u->tbsPagoMultiple : u->tbsComplPago);
}

// The provider's last request and answer, kept as text files.
void TfrmAltaFacPagosV33::btnGuardarErrorClick() {
    const QString carpeta = qv::ui::existingDirectory(QString(), RutaSalida);
    // An empty folder means none was chosen, and nothing is written.
    if (carpeta.isEmpty()) return;
    // An ECFDError becomes a message; an exception of another type leaves the method.
    try {
        GuardarPeticionRespuesta(carpeta, Serie.trimmed() + ui->edtNumFactura->text().trimmed(),
                                 ui->mmoPeticion->toPlainText(), ui->mmoRespuesta->toPlainText());
    } catch (const ECFDError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
    }
}

void TfrmAltaFacPagosV33::btnSalirClick() {
    // Goes through closeEvent, so leaving by the button also attempts to register a pending stamp.
    close();
}

void TfrmAltaFacPagosV33::closeEvent(QCloseEvent *event) {
    // Last chance to register a stamp obtained but not yet stored, while this object still holds
    // it. It needs the id of a saved receipt, so with IDFactura at 0 nothing is attempted.
    if (IDFactura > 0 && (TimbrePendiente.hay() || !DatosTimbrePendientes.uuid.isEmpty())) {
        // Emptied first so that the warning below carries only the reasons of this attempt.
        MensajeValidacion.clear();
        // Stamp data that already has a UUID takes precedence and is registered as it is; without
        // one the pending stamp itself is used.
        const bool registrado = DatosTimbrePendientes.uuid.isEmpty() ? RegistrarTimbrePendiente()
                                                                     : RegistrarDatosTimbre(DatosTimbrePendientes);
        // A failure is only reported. The event is not ignored, so the window closes all the same
        // and its pending data goes with it.
        if (!registrado)
            qv::ui::message(MensajeValidacion + QStringLiteral("La ventana se cerró sin registrar el timbre."),
                            qv::ui::Icon::Warning);
    }
    QWidget::closeEvent(event);
}
