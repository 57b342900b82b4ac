/*
 * Collects ten kinds of miscellaneous deposits, one tab for each, in a single panel. The chosen
 * type picks the visible tab; lists and fields fill ids in e and rows in aportaciones, pagosEmp,
 * pagosOtros and prestamo. After a change of amount, recalcula has totales gather the amounts into
 * e and the voucher's balance worked out again. Amounts on hidden tabs still count, so one voucher
 * can mix types, and valida and guardaTodos go by totals, not by the visible tab. llenaListas must
 * run before the lists are used, which muestra sees to.
 */
#include "treasury/depositos/PanelOtrosDepositos.h"

#include "accounting/cuentas/TfrmAltaSubCtas.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_PanelOtrosDepositos.h"

#include <QComboBox>

using qv::Currency;
using qv::Rate;
using namespace qv::depositos;

namespace {

const bool panelOtrosRegistrado = PanelesCobranza::registra(
    {90, {QStringLiteral("Otros depósitos")}, [](EstadoDeposito &e, QWidget *parent) -> PanelCobranza * {
         return new PanelOtrosDepositos(e, parent);
     }});

// The sub-types in the order of their tabs.
const char *const tiposOtros[] = {"Aportación de un socio",
                                  "Pagos de trabajadores(infonavit)",
                                  "Pagos de trabajadores(préstamos)",
                                  "Pagos de otros",
                                  "Préstamos bancarios",
                                  "Préstamos externos",
                                  "Dev. del Prov. Pago Indebido",
                                  "Dev. Depósitos en Garantía",
                                  "Otros ingresos",
                                  "Gastos No Deducibles"};

// Placeholder for an unfilled loan date. It parses as a real date, which is why valida also
// refuses dates up to 1 January 1900 instead of testing isValid alone.
const QString FechaVacia = QStringLiteral("01/01/1900");
const QString FormatoFecha = QStringLiteral("dd/MM/yyyy");

QString montoOtros(Currency v) {
    return qv::conMascara(v, 2);
}

// Text that does not fit dd/MM/yyyy, such as "2024-05-01", gives an invalid QDate rather than an
// error; valida is where that is caught.
QDate fechaDeTexto(const QString &t) {
    return QDate::fromString(t.trimmed(), FormatoFecha);
}

// Accepts a null field, for callers that just want the message. Focus is not moved to a hidden or
// disabled field, which can happen when the failing amount belongs to a tab that is not on show.
void avisaYEnfoca(const char *texto, QWidget *campo) {
    qv::ui::message(QString::fromUtf8(texto));
    if (campo && campo->isVisible() && campo->isEnabled()) campo->setFocus();
}

// Builds a grid with a title row and one blank row; the draw methods resize it later. Widths are
// given in column order and should match the number of titles. Column 0 is the tick column that
// the delete buttons read.
void rejillaFija(qv::ui::Grid *g, const QStringList &titulos, std::initializer_list<int> anchos) {
    g->setColCount(int(titulos.size()));
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, titulos);
    int c = 0;
    for (int a : anchos) g->setColWidth(c++, a);
    g->addCheckBox(0, 1);
}

}  // namespace

PanelOtrosDepositos::PanelOtrosDepositos(EstadoDeposito &estado, QWidget *parent)
    : PanelCobranza(estado, parent), ui(std::make_unique<Ui::PanelOtrosDepositos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // A handler that reads a typed amount: letters are told, never read as 0.
    const auto numerico = [this](auto f) { return qv::ui::conCapturaNumerica(this, std::move(f)); };
    // Shared handler for plain amount fields. It stores nothing itself, since totales reads the
    // fields again.
    const auto saldo = numerico([this] { recalcula(); });
    // Runs the same handler on leaving the field and on Enter. One entry may therefore trigger it
    // twice, so a handler passed here must give the same result when repeated; recomputing the
    // balance from the fields does.
    const auto alSalir = [this](QLineEdit *ed, const std::function<void()> &f) {
        connect(ed, &QLineEdit::editingFinished, this, f);
        qv::ui::onEnter(ed, f);
    };

    // Partners.
    rejillaFija(u->grdAportSocio,
                {QString(), QStringLiteral("Nombre del Socio"), QStringLiteral("Cantidad"), QStringLiteral("IDCuenta")},
                {20, 300, 110, 40});
    u->grdAportSocio->setColHidden(3, true);
    connect(u->cbxNomSocio, &QComboBox::activated, this, &PanelOtrosDepositos::cbxNomSocioChange);
    // Resolves the partner first and moves on only when a subaccount was found, so Enter on the
    // placeholder keeps the cursor in the list.
    qv::ui::onEnter(u->cbxNomSocio, [this] {
        cbxNomSocioChange();
        if (e.IDSubCtaAportacion > 0) ui->edtTotalAportacion->setFocus();
    });
    connect(u->edtTotalAportacion, &QLineEdit::editingFinished, this, numerico([this] { edtTotalAportacionExit(); }));
    qv::ui::onEnter(u->edtTotalAportacion, numerico([this] {
                        edtTotalAportacionExit();
                        ui->btnAplicarAportSocio->setFocus();
                    }));
    connect(u->btnAplicarAportSocio, &QPushButton::clicked, this, numerico([this] { btnAplicarAportSocioClick(); }));
    qv::ui::onEnter(u->btnAplicarAportSocio, [this] { ui->btnAplicarAportSocio->click(); });
    connect(u->btnEliminarAportSocio, &QPushButton::clicked, this, &PanelOtrosDepositos::btnEliminarAportSocioClick);
    // The typed amount goes into aportaciones before the redraw, because the redraw rewrites the
    // cells from that vector. Column 2 is the amount, and the range test leaves out the title row
    // and the blank row of an empty grid. Conversion and recalculation are captured separately, so
    // the redraw between them takes place in either case.
    connect(u->grdAportSocio, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (pintando_ || col != 2 || fila < 1 || fila > int(aportaciones.size())) return;
        qv::ui::capturaNumerica(this, [&] {
            aportaciones[std::size_t(fila - 1)].cantidad = qv::ui::importeDe(ui->grdAportSocio, 2, fila);
        });
        muestraAportaciones();
        qv::ui::capturaNumerica(this, [this] { recalcula(); });
        if (e.SaldoFicha > Currency()) ui->cbxNomSocio->setFocus();
    });

    // Workers (infonavit).
    connect(u->cbxNomTrabajador, &QComboBox::activated, this, &PanelOtrosDepositos::cbxNomTrabajadorChange);
    qv::ui::onEnter(u->cbxNomTrabajador, [this] {
        cbxNomTrabajadorChange();
        if (e.IDSubCtaInfonavit > 0) ui->edtTotalCobrosTrab->setFocus();
    });
    alSalir(u->edtTotalCobrosTrab, saldo);

    // Worker loans and payments of others.
    const QStringList deudores{QString(),
                               QStringLiteral("Fecha"),
                               QStringLiteral("No."),
                               QStringLiteral("Importe"),
                               QStringLiteral("Saldo actual"),
                               QStringLiteral("Importe a pagar"),
                               QStringLiteral("IDDeudorDiverso")};
    rejillaFija(u->grdPagoEmp, deudores, {20, 80, 90, 100, 100, 110, 40});
    u->grdPagoEmp->setColHidden(6, true);
    rejillaFija(u->grdPagoOtros, deudores + QStringList{QStringLiteral("tipodocumento")},
                {20, 80, 130, 100, 100, 110, 40, 40});
    u->grdPagoOtros->setColHidden(6, true);
    u->grdPagoOtros->setColHidden(7, true);
    connect(u->cbxNomTercero, &QComboBox::activated, this, &PanelOtrosDepositos::cbxNomTerceroChange);
    qv::ui::onEnter(u->cbxNomTercero, [this] {
        cbxNomTerceroChange();
        if (e.IDSubCtaPrestamosTrab > 0) ui->grdPagoEmp->setFocus();
    });
    connect(u->cbxNomOtros, &QComboBox::activated, this, &PanelOtrosDepositos::cbxNomOtrosChange);
    qv::ui::onEnter(u->cbxNomOtros, [this] {
        cbxNomOtrosChange();
        ui->grdPagoOtros->setFocus();
    });
    // Captures the vector by reference, so it must be given members such as pagosEmp, which live
    // as long as the connection; a local vector would dangle. Column 5 is the amount to pay, the
    // one that can be edited in these grids.
    const auto editaDeudor = [this](qv::ui::Grid *g, std::vector<FilaDeudor> &filas) {
        connect(g, &QTableWidget::cellChanged, this, [this, g, &filas](int fila, int col) {
            if (pintando_ || col != 5 || fila < 1 || fila > int(filas.size())) return;
            qv::ui::capturaNumerica(this, [&] {
                filas[std::size_t(fila - 1)].pagar = qv::ui::importeDe(g, 5, fila);
                recalcula();
            });
        });
    };
    editaDeudor(u->grdPagoEmp, pagosEmp);
    editaDeudor(u->grdPagoOtros, pagosOtros);
    // Erases from the bottom up so the row numbers still to be tested keep matching the vector.
    // The redraw comes before recalcula and also drops the ticks' old rows. conTipo says whether
    // the grid has the eighth, document type column.
    const auto quita = [this](qv::ui::Grid *g, std::vector<FilaDeudor> &filas, bool conTipo) {
        for (int r = int(filas.size()); r >= 1; --r)
            if (g->isChecked(0, r)) filas.erase(filas.begin() + (r - 1));
        muestraDeudores(g, filas, conTipo);
        recalcula();
    };
    connect(u->btnEliminarPagoEmp, &QPushButton::clicked, this, [=, this] { quita(ui->grdPagoEmp, pagosEmp, false); });
    connect(u->btnEliminarPagoOtros, &QPushButton::clicked, this,
            [=, this] { quita(ui->grdPagoOtros, pagosOtros, true); });

    // Bank loans.
    qv::ui::Grid *pb = u->grdPresBan;
    // This grid is a form turned on its side: column 0 holds the labels, column 1 the values, and
    // rows 1 to 6 are the six fields. leePrestamo, totales and limpia address them by these row
    // numbers, so a new row must be added there too.
    pb->setColCount(2);
    pb->setRowCount(7);
    pb->setFixedRows(1);
    pb->setFixedCols(1);
    pb->setRow(0, {QStringLiteral("DOC. INICIAL"), QString()});
    const char *const filasPrestamo[] = {"Fecha Doc.",   "No. de Operación", "Tipo de Interés",
                                         "% de Interés", "Fecha Venc.",      "Importe Préstamo"};
    for (int r = 1; r <= 6; ++r) pb->setCell(0, r, QString::fromUtf8(filasPrestamo[r - 1]));
    pb->setColWidth(0, 130);
    pb->setColWidth(1, 180);
    auto *interes = new QComboBox(pb);
    interes->setObjectName(QStringLiteral("cbxTipoInteres"));
    interes->addItems({QString(), QStringLiteral("Interés s/Saldos Insolutos"), QStringLiteral("Interés Global"),
                       QStringLiteral("Interés Moratorio Mensual")});
    // Qt's call takes row then column, while the grid's own cell and setCell take column then row.
    // The same place is therefore (3, 1) here and (1, 3) there.
    pb->setCellWidget(3, 1, interes);
    // The interest type lives in the combo box, not in the cell's text, so it is stored as it
    // changes and leePrestamo has no line for row 3.
    connect(interes, &QComboBox::currentTextChanged, this, [this](const QString &t) { prestamo.tipoInteres = t; });
    // Any edited value rereads the loan data, but just row 6, the amount of the loan, affects the
    // voucher and calls for a new balance. pintando_ keeps limpia's own writes out.
    connect(pb, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (pintando_ || col != 1) return;
        qv::ui::capturaNumerica(this, [&] {
            leePrestamo();
            if (fila == 6) recalcula();
        });
    });
    rejillaFija(
        u->grdPrestamosAnt,
        {QString(), QStringLiteral("No. de Operación"), QStringLiteral("Fecha Docto."), QStringLiteral("Fecha Venc."),
         QStringLiteral("Total Préstamo"), QStringLiteral("Saldo Capital"), QStringLiteral("IDPrestamo")},
        {20, 100, 80, 80, 100, 100, 40});
    u->grdPrestamosAnt->setColHidden(6, true);
    u->grdPrestamosAnt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Ticking a loan copies its id and outstanding capital into e, where valida looks for them
    // when the loan is a renewal. If several rows are ticked, the last one ticked is the one in e.
    connect(u->grdPrestamosAnt, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (pintando_ || col != 0 || fila < 1 || fila > int(prestamosAnt.size())) return;
        if (!ui->grdPrestamosAnt->isChecked(0, fila)) return;
        e.IDPrestamoAnterior = prestamosAnt[std::size_t(fila - 1)].idPrestamo;
        e.SaldoCapitalAnterior = prestamosAnt[std::size_t(fila - 1)].saldo;
    });
    // clicked answers to the user and not to setChecked. Code that sets a radio button must
    // therefore call the matching handler itself when it wants the effects.
    for (QRadioButton *r : {u->rbBancario, u->rbPagare})
        connect(r, &QRadioButton::clicked, this, &PanelOtrosDepositos::rgpTipoDocumentoPresClick);
    for (QRadioButton *r : {u->rbCorto, u->rbLargo})
        connect(r, &QRadioButton::clicked, this, &PanelOtrosDepositos::rgpTipoPlazoClick);
    for (QRadioButton *r : {u->rbInicial, u->rbRenovado})
        connect(r, &QRadioButton::clicked, this, &PanelOtrosDepositos::rgpTipoDocBancarioClick);
    connect(u->cbxBancoPresBan, &QComboBox::activated, this, &PanelOtrosDepositos::cbxBancoPresBanChange);
    // After a bank is found, the cursor goes to row 1 of the value column, the document's date, so
    // the form can be filled from the top.
    qv::ui::onEnter(u->cbxBancoPresBan, [this] {
        cbxBancoPresBanChange();
        if (e.IDSubCtaPrestamoBancario > 0) {
            ui->grdPresBan->setFocus();
            ui->grdPresBan->setCurrentCell(1, 1);
        }
    });

    // External loans.
    connect(u->cbxNomPrestamoExt, &QComboBox::activated, this, &PanelOtrosDepositos::cbxNomPrestamoExtChange);
    qv::ui::onEnter(u->cbxNomPrestamoExt, [this] {
        cbxNomPrestamoExtChange();
        ui->edtTotalPresExt->setFocus();
    });
    // The dollar field has its own handler because leaving it also rewrites the peso field; the
    // peso field below just needs the balance worked out.
    connect(u->edtTotalPresExtDlls, &QLineEdit::editingFinished, this, numerico([this] { edtTotalPresExtDllsExit(); }));
    qv::ui::onEnter(u->edtTotalPresExtDlls, numerico([this] { edtTotalPresExtDllsExit(); }));
    alSalir(u->edtTotalPresExt, saldo);

    // Refunds, guarantee deposits, other income, non-deductible expenses.
    for (QRadioButton *r : {u->rbBienes, u->rbServicios})
        connect(r, &QRadioButton::clicked, this, &PanelOtrosDepositos::rgpTipoProvClick);
    for (QComboBox *c : {u->cbxDevProvBienes, u->cbxDevProvServicios}) {
        connect(c, &QComboBox::activated, this, &PanelOtrosDepositos::cbxDevProvChange);
        qv::ui::onEnter(c, [this] { ui->edtImporteDevProv->setFocus(); });
    }
    alSalir(u->edtImporteDevProv, saldo);
    connect(u->cbxDevDepGar, &QComboBox::activated, this, &PanelOtrosDepositos::cbxDevDepGarChange);
    qv::ui::onEnter(u->cbxDevDepGar, [this] { ui->edtImporteDevDepGar->setFocus(); });
    connect(u->edtImporteDevDepGar, &QLineEdit::editingFinished, this, numerico([this] { edtImporteDevDepGarExit(); }));
    qv::ui::onEnter(u->edtImporteDevDepGar, numerico([this] { edtImporteDevDepGarExit(); }));
    connect(u->cbxSubCtaOtrosIng, &QComboBox::activated, this, &PanelOtrosDepositos::cbxSubCtaOtrosIngChange);
    qv::ui::onEnter(u->cbxSubCtaOtrosIng, [this] { ui->edtImporteOtrosIng->setFocus(); });
    alSalir(u->edtImporteOtrosIng, saldo);
    connect(u->btnAltaSubCtaOtrosIng, &QPushButton::clicked, this, &PanelOtrosDepositos::btnAltaSubCtaOtrosIngClick);
    alSalir(u->edtImporteGastosND, saldo);

    connect(u->cbxTipoCtasSel, &QComboBox::activated, this, &PanelOtrosDepositos::cbxTipoCtasSelChange);
    // The type handler runs first, so currentWidget is already the tab just chosen when its first
    // field is looked for.
    qv::ui::onEnter(u->cbxTipoCtasSel, [this] {
        cbxTipoCtasSelChange();
        // The name list (or amount) that opens the tab shown.
        if (QWidget *w = ui->PageControl->currentWidget())
            for (QWidget *c : w->findChildren<QWidget *>())
                if (c->focusPolicy() != Qt::NoFocus && (qobject_cast<QComboBox *>(c) || qobject_cast<QLineEdit *>(c))) {
                    c->setFocus();
                    break;
                }
    });
    // Starting choices. setChecked does not fire the clicked handlers, so the visibility that goes
    // with these choices is set by hand in the lines that follow.
    u->rbBancario->setChecked(true);
    u->rbCorto->setChecked(true);
    u->rbInicial->setChecked(true);
    u->rbBienes->setChecked(true);
    u->cbxDevProvServicios->setVisible(false);
    u->grdPrestamosAnt->setVisible(false);
    // No tab is shown until a type is chosen; cbxTipoCtasSelChange reveals one at a time.
    for (int i = 0; i < u->PageControl->count(); ++i) u->PageControl->setTabVisible(i, false);
}

PanelOtrosDepositos::~PanelOtrosDepositos() = default;

QWidget *PanelOtrosDepositos::primerCampo() {
    return ui->cbxTipoCtasSel;
}

// Returns the position of the type in tiposOtros, which is also the number of its tab and its
// place in datosCobro's table. "Préstamos bancarios" gives 4. The text must match exactly apart
// from outer spaces; anything else gives -1, which callers treat as no type.
int PanelOtrosDepositos::tabDeTipo(const QString &tipo) {
    const QString t = tipo.trimmed();
    for (int i = 0; i < int(std::size(tiposOtros)); ++i)
        if (t == QString::fromUtf8(tiposOtros[i])) return i;
    return -1;
}

// The lists of the tabs, once the window knows the major accounts.
void PanelOtrosDepositos::llenaListas() {
    // The lists are filled on the first call and kept. The account ids in e must be set by then: a
    // major account of 0 at that moment leaves its list with the placeholder alone, as later calls
    // return here.
    if (listasLlenas_) return;
    listasLlenas_ = true;
    auto *u = ui.get();
    qv::ui::Lista tipos(u->cbxTipoCtasSel);
    func->LlenaCobranzas(tipos, true);
    // Position 0 stands for "nothing chosen" throughout the panel. Even a missing major account
    // must therefore leave one entry, or the first real name would be taken for the placeholder.
    const auto subcuentas = [](QComboBox *c, int mayor) {
        qv::ui::Lista l(c);
        if (mayor > 0)
            func->LlenaSubCuentasSucursal(mayor, l);
        else
            l.assign({QStringLiteral("[Seleccione]")});
        c->setCurrentIndex(0);
    };
    subcuentas(u->cbxNomSocio, e.IDCtaAportaciones);
    subcuentas(u->cbxNomTrabajador, e.IDCtaInfonavit);
    subcuentas(u->cbxNomTercero, e.IDCtaDeudoresEmpleados);
    subcuentas(u->cbxNomOtros, e.IDCtaDeudoresVarios);
    subcuentas(u->cbxNomPrestamoExt, e.IDCtaAcreedoresDiversos);
    // The supplier ids are kept in lists parallel to the combo boxes, so entry 3 of the box has
    // its id in item 3. The lists for number, tax id, account and currency are local because the
    // call requires them but nothing here reads them.
    qv::ui::Lista bienes(u->cbxDevProvBienes), servicios(u->cbxDevProvServicios), numero, rfc, cuenta, moneda;
    func->LlenaProveedoresPorTipo(bienes, numero, rfc, idsProvBienes_, cuenta, moneda, QStringLiteral("Bienes"));
    func->LlenaProveedoresPorTipo(servicios, numero, rfc, idsProvServicios_, cuenta, moneda,
                                  QStringLiteral("Servicios"));
    qv::ui::Lista depositos(u->cbxDevDepGar);
    // Fills four lists in step with the box: subaccount, advance, supplier and balance.
    // cbxDevDepGarChange reads the same position in each, so none may be sorted or changed alone.
    func->LlenaDepositosGarantia(depositos, depCuenta_, depAnticipo_, depProveedor_, depSaldo_);
    qv::ui::Lista otros(u->cbxSubCtaOtrosIng), numeros, fijos, exentas, sinRFC;
    func->LlenaSubCuentasFiltro(e.IDCtaOtrosIngresos, otros, idsOtrosIng_, numeros, fijos, exentas, sinRFC, QString());
    for (QComboBox *c : {u->cbxDevProvBienes, u->cbxDevProvServicios, u->cbxDevDepGar, u->cbxSubCtaOtrosIng})
        c->setCurrentIndex(0);
    // Loads the bank list for the document type and term now held in prestamo; from then on the
    // radio buttons' handlers reload it.
    AsignaCuentaPrestamoBancario();
    u->edtNumPresExt->setText(QString::number(qv::db::Numbering::shown(
        dbmAdministrativo->cnnAdministrativo, QStringLiteral("acreedores diversos"), QStringLiteral("numdocumento"),
        {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}})));
}

// Setting the index from code does not emit activated, so the handler is called directly to hide
// the tab left from the previous use.
void PanelOtrosDepositos::muestra() {
    llenaListas();
    ui->cbxTipoCtasSel->setCurrentIndex(0);
    cbxTipoCtasSelChange();
}

// Hides the tabs before showing the match, so at most one is visible. With the placeholder or an
// unknown type it stops there, and e.TipoCobranza keeps its earlier value, since it is written
// only for a type that has a tab.
void PanelOtrosDepositos::cbxTipoCtasSelChange() {
    auto *pc = ui->PageControl;
    for (int i = 0; i < pc->count(); ++i) pc->setTabVisible(i, false);
    const int t = ui->cbxTipoCtasSel->currentIndex() > 0 ? tabDeTipo(ui->cbxTipoCtasSel->currentText()) : -1;
    if (t < 0) return;
    e.TipoCobranza = ui->cbxTipoCtasSel->currentText().trimmed();
    pc->setTabVisible(t, true);
    pc->setCurrentIndex(t);
}

// The table follows the order of tiposOtros and must be changed together with it: "Pagos de otros"
// is 3 and gives CobroPagosOtros. The last type, non-deductible expenses, uses CobroActual. With
// no type chosen the result is null, so the caller has to test it.
DatosCobro *PanelOtrosDepositos::datosCobro() {
    DatosCobro *const porTab[] = {&e.CobroAportacion,   &e.CobroInfonavit,        &e.CobroPrestamosTrab,
                                  &e.CobroPagosOtros,   &e.CobroPrestamoBancario, &e.CobroPrestamoExterno,
                                  &e.CobroDevProveedor, &e.CobroDevDepGarantia,   &e.CobroOtrosIngresos,
                                  &e.CobroActual};
    const int t = ui->cbxTipoCtasSel->currentIndex() > 0 ? tabDeTipo(ui->cbxTipoCtasSel->currentText()) : -1;
    return t >= 0 ? porTab[t] : nullptr;
}

// Finds the id by the text shown, within the given major account, because these lists keep no
// parallel ids. Position 0 gives 0 without a lookup.
int PanelOtrosDepositos::subCuentaElegida(QComboBox *lista, int idCtaMayor) const {
    return lista->currentIndex() > 0 ? func->IDSubCuentaPorNombre(idCtaMayor, lista->currentText()) : 0;
}

// The window's callback takes precedence when it is set. Without it, totales must come first: it
// moves the amounts on screen into e, and e is the sole input CalculaSaldoFicha receives.
void PanelOtrosDepositos::recalcula() {
    if (calculaSaldo)
        calculaSaldo();
    else {
        totales();
        CalculaSaldoFicha(e);
    }
}

// --- Partners ---------------------------------------------------------------

void PanelOtrosDepositos::cbxNomSocioChange() {
    // Without the major account there is nothing to search in, so the id goes to 0 and a choice
    // made earlier cannot remain in e. The other list handlers follow the same pattern.
    if (e.IDCtaAportaciones <= 0) {
        e.IDSubCtaAportacion = 0;
        return qv::ui::message(QStringLiteral("No se encuentra en el catálogo la cuenta de Aportaciones al capital"));
    }
    e.IDSubCtaAportacion = subCuentaElegida(ui->cbxNomSocio, e.IDCtaAportaciones);
}

// Reads the amount into e and writes it back with the money mask. Zero or less is shown as an
// empty field, though e still receives the value that was read.
void PanelOtrosDepositos::edtTotalAportacionExit() {
    e.ImporteAportacion = qv::ui::importeDe(ui->edtTotalAportacion);
    ui->edtTotalAportacion->setText(e.ImporteAportacion > Currency() ? montoOtros(e.ImporteAportacion) : QString());
}

// Reads the partner and the amount again, so the button works with what is on screen even if the
// fields' own handlers have not run. agregaAportacion answers with an error text, or an empty one
// when the row was accepted; on error the fields keep their content for correction.
void PanelOtrosDepositos::btnAplicarAportSocioClick() {
    cbxNomSocioChange();
    edtTotalAportacionExit();
    const QString m =
        agregaAportacion(aportaciones, ui->cbxNomSocio->currentText(), e.IDSubCtaAportacion, e.ImporteAportacion);
    if (!m.isEmpty()) {
        qv::ui::message(m);
        (e.IDSubCtaAportacion <= 0 ? static_cast<QWidget *>(ui->cbxNomSocio) : ui->edtTotalAportacion)->setFocus();
        return;
    }
    // The fields are emptied for the next partner. If the recalculated voucher still has money
    // free, say 4,000.00 of 10,000.00, the cursor returns to the list to assign the rest.
    ui->cbxNomSocio->setCurrentIndex(0);
    ui->edtTotalAportacion->clear();
    muestraAportaciones();
    recalcula();
    if (e.SaldoFicha > Currency()) ui->cbxNomSocio->setFocus();
}

void PanelOtrosDepositos::btnEliminarAportSocioClick() {
    for (int r = int(aportaciones.size()); r >= 1; --r)
        if (ui->grdAportSocio->isChecked(0, r)) aportaciones.erase(aportaciones.begin() + (r - 1));
    muestraAportaciones();
    recalcula();
}

// Redraws the grid from aportaciones and adds up the amounts for the total field. pintando_ is
// held during the writes, as they would otherwise reach the cellChanged handler as user edits. The
// name is locked, while the amount can still be typed.
void PanelOtrosDepositos::muestraAportaciones() {
    pintando_ = true;
    qv::ui::Grid *g = ui->grdAportSocio;
    dimensionaRejilla(g, aportaciones.size());
    Currency total;
    for (std::size_t i = 0; i < aportaciones.size(); ++i) {
        const FilaAportacion &f = aportaciones[i];
        g->setRow(int(i) + 1, {QString(), f.nombre, montoOtros(f.cantidad), QString::number(f.idCuenta)});
        if (auto *it = g->item(int(i) + 1, 1)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        total += f.cantidad;
    }
    marcasRejilla(g);
    ui->edtTotalAportSocio->setText(montoOtros(total));
    pintando_ = false;
}

// --- Workers and debtors ------------------------------------------------------

void PanelOtrosDepositos::cbxNomTrabajadorChange() {
    if (e.IDCtaInfonavit <= 0) {
        e.IDSubCtaInfonavit = 0;
        return qv::ui::message(
            QStringLiteral("No se encuentra en el catálogo la cuenta de Créditos Infonavit Empleados"));
    }
    // Only the id is taken here. The amount stays in its field, where totales reads it.
    e.IDSubCtaInfonavit = subCuentaElegida(ui->cbxNomTrabajador, e.IDCtaInfonavit);
}

// Choosing a person lists their open documents again and spreads what the
// voucher still has free over them; amounts typed before are lost.
void PanelOtrosDepositos::reparte(QComboBox *lista, int idCtaMayor, const QString &sinMayor, int &idSubCta,
                                  std::vector<FilaDeudor> &filas, bool otros) {
    qv::ui::Grid *g = otros ? ui->grdPagoOtros : ui->grdPagoEmp;
    // The rows must go before the balance is worked out. If this list had taken 2,000.00 of a
    // 5,000.00 voucher, leaving them in would make 3,000.00 look free instead of 5,000.00.
    filas.clear();
    muestraDeudores(g, filas, otros);
    if (idCtaMayor <= 0) {
        idSubCta = 0;
        return qv::ui::message(sinMayor);
    }
    idSubCta = subCuentaElegida(lista, idCtaMayor);
    // The first recalculation measures what is free without this list; the one at the end counts
    // the amounts that were just spread.
    recalcula();
    const bool pesos = e.TipoMonedaBanco.trimmed().toUpper() == QLatin1String("PESOS");
    // Payments of others are kept in pesos even for a foreign currency account, as totales divides
    // them by the rate. The free amount must then be the balance in national currency; in the
    // other cases SaldoFicha is used as it stands.
    const Currency libre = otros && !pesos ? e.SaldoFichaMN : e.SaldoFicha;
    if (idSubCta > 0) filas = otros ? deudoresYRecibos(idSubCta) : deudoresTrabajador(idSubCta);
    // A voucher already assigned beyond its value has a negative balance. It is passed as zero, so
    // the documents are listed without a negative amount being spread over them.
    reparteDeudores(filas, libre > Currency() ? libre : Currency());
    muestraDeudores(g, filas, otros);
    recalcula();
}

void PanelOtrosDepositos::cbxNomTerceroChange() {
    // The subaccount id is passed by reference, so reparte writes the choice directly into e; the
    // last argument selects the grid and the source of the documents.
    reparte(ui->cbxNomTercero, e.IDCtaDeudoresEmpleados,
            QStringLiteral("No se encuentra en el catálogo la cuenta de Deudores Empleados"), e.IDSubCtaPrestamosTrab,
            pagosEmp, false);
}

void PanelOtrosDepositos::cbxNomOtrosChange() {
    reparte(ui->cbxNomOtros, e.IDCtaDeudoresVarios,
            QStringLiteral("No se encuentra en el catálogo la cuenta de Deudores Varios"), e.IDSubCtaPagosOtros,
            pagosOtros, true);
}

// Serves both debtor grids. conTipo adds the document type as an eighth value, matching the extra
// hidden column of grdPagoOtros; the total goes to the field that belongs to the grid passed in.
// Column 5, the amount to pay, stays editable and the others are locked.
void PanelOtrosDepositos::muestraDeudores(qv::ui::Grid *g, const std::vector<FilaDeudor> &filas, bool conTipo) {
    pintando_ = true;
    dimensionaRejilla(g, filas.size());
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaDeudor &f = filas[i];
        const int r = int(i) + 1;
        QStringList fila{
            QString(),           f.fecha.toString(FormatoFecha), f.numero, montoOtros(f.importe), montoOtros(f.saldo),
            montoOtros(f.pagar), QString::number(f.idDocumento)};
        if (conTipo) fila << f.tipoDocumento;
        g->setRow(r, fila);
        for (int c = 1; c < g->columnCount(); ++c)
            if (auto *it = g->item(r, c); it && c != 5) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    marcasRejilla(g);
    (g == ui->grdPagoEmp ? ui->edtTotalCobrosTer : ui->edtTotalCobrosOtros)->setText(montoOtros(totalDeudores(filas)));
    pintando_ = false;
}

// --- Bank loans ---------------------------------------------------------------

void PanelOtrosDepositos::rgpTipoDocumentoPresClick() {
    auto *u = ui.get();
    prestamo.tipoDocumento = u->rbBancario->isChecked() ? QStringLiteral("Bancario")
                             : u->rbPagare->isChecked() ? QStringLiteral("Pagaré")
                                                        : QString();
    // A promissory note is always a new loan.
    u->rgpTipoDocBancario->setVisible(!u->rbPagare->isChecked());
    // Checking the button from code does not run its handler, so it is called here to update
    // inicialRenovado and hide the earlier loans. The previous loan chosen before is dropped from
    // e, so it cannot be carried into a new one.
    if (u->rbPagare->isChecked()) {
        u->rbInicial->setChecked(true);
        rgpTipoDocBancarioClick();
        e.IDPrestamoAnterior = 0;
        e.SaldoCapitalAnterior = Currency();
    }
    AsignaCuentaPrestamoBancario();
}

void PanelOtrosDepositos::rgpTipoPlazoClick() {
    prestamo.tipoPlazo = ui->rbCorto->isChecked()   ? QStringLiteral("Corto Plazo")
                         : ui->rbLargo->isChecked() ? QStringLiteral("Largo Plazo")
                                                    : QString();
    AsignaCuentaPrestamoBancario();
}

// The choice is kept twice, in prestamo for the loan's saver and in e for code that sees just the
// shared state. The two must change together, which is why other methods call this one instead of
// setting the fields.
void PanelOtrosDepositos::rgpTipoDocBancarioClick() {
    prestamo.inicialRenovado = ui->rbRenovado->isChecked() ? QStringLiteral("Renovado") : QStringLiteral("Inicial");
    e.InicialRenovado = prestamo.inicialRenovado;
    ui->grdPrestamosAnt->setVisible(prestamo.renovado());
}

// The document type and the term together decide the major account, so changing from short to long
// term can bring another set of banks. The chosen bank and its open loans belong to the former
// account and are dropped; the user has to choose the bank again.
void PanelOtrosDepositos::AsignaCuentaPrestamoBancario() {
    e.IDCtaPrestamoBancario = cuentaPrestamoBancario(prestamo.tipoDocumento, prestamo.tipoPlazo);
    qv::ui::Lista bancos(ui->cbxBancoPresBan);
    if (e.IDCtaPrestamoBancario > 0)
        func->LlenaSubCuentasSucursal(e.IDCtaPrestamoBancario, bancos);
    else
        bancos.assign({QStringLiteral("[Seleccione]")});
    ui->cbxBancoPresBan->setCurrentIndex(0);
    e.IDSubCtaPrestamoBancario = 0;
    prestamosAnt.clear();
    muestraPrestamosAnt();
}

void PanelOtrosDepositos::cbxBancoPresBanChange() {
    if (e.IDCtaPrestamoBancario <= 0) {
        e.IDSubCtaPrestamoBancario = 0;
        return qv::ui::message(sinCuentaPrestamoBancario(prestamo.tipoDocumento, prestamo.tipoPlazo));
    }
    e.IDSubCtaPrestamoBancario = subCuentaElegida(ui->cbxBancoPresBan, e.IDCtaPrestamoBancario);
    // The open loans are listed afresh for the new bank. The previous loan and its balance are
    // then cleared, because they came from a row of the former list.
    prestamosAnt =
        e.IDSubCtaPrestamoBancario > 0 ? prestamosAbiertos(e.IDSubCtaPrestamoBancario) : std::vector<PrestamoAbierto>{};
    e.IDPrestamoAnterior = 0;
    e.SaldoCapitalAnterior = Currency();
    muestraPrestamosAnt();
}

// Rows are drawn in the order of prestamosAnt, and the tick handler relies on that to find the
// loan from the row number. pintando_ prevents the drawing from being taken for a tick.
void PanelOtrosDepositos::muestraPrestamosAnt() {
    pintando_ = true;
    qv::ui::Grid *g = ui->grdPrestamosAnt;
    dimensionaRejilla(g, prestamosAnt.size());
    for (std::size_t i = 0; i < prestamosAnt.size(); ++i) {
        const PrestamoAbierto &p = prestamosAnt[i];
        g->setRow(int(i) + 1, {QString(), QString::number(p.numPrestamo), p.fecha.toString(FormatoFecha),
                               p.vencimiento.toString(FormatoFecha), montoOtros(p.importe), montoOtros(p.saldo),
                               QString::number(p.idPrestamo)});
    }
    marcasRejilla(g);
    pintando_ = false;
}

// The loan data as the grid holds it.
void PanelOtrosDepositos::leePrestamo() {
    // The cells are addressed as column, then row. The interest type comes from its combo box and
    // the amount is read by totales, so rows 3 and 6 are absent here. An operation number that is
    // not a whole number, such as "A-15", becomes 0, which valida refuses.
    qv::ui::Grid *g = ui->grdPresBan;
    prestamo.fechaDoc = fechaDeTexto(g->cell(1, 1));
    prestamo.numOperacion = g->cell(1, 2).trimmed().toInt();
    prestamo.porcInteres = qv::importeDeTexto(g->cell(1, 4));
    prestamo.fechaVenc = fechaDeTexto(g->cell(1, 5));
}

// --- External loans -------------------------------------------------------------

void PanelOtrosDepositos::cbxNomPrestamoExtChange() {
    if (e.IDCtaAcreedoresDiversos <= 0) {
        e.IDSubCtaPrestamoExterno = 0;
        return qv::ui::message(QStringLiteral("No se encuentra en el catálogo la cuenta de Préstamos externos"));
    }
    e.IDSubCtaPrestamoExterno = subCuentaElegida(ui->cbxNomPrestamoExt, e.IDCtaAcreedoresDiversos);
}

// Leaving the dollar field replaces the peso amount with the one pesosPrestamoExterno gives for
// the current rate, overwriting pesos typed by hand. The message about a missing rate does not
// stop the handler. The recalculation comes last, so totales finds both fields updated.
void PanelOtrosDepositos::edtTotalPresExtDllsExit() {
    const Currency dolares = qv::ui::importeDe(ui->edtTotalPresExtDlls);
    ui->edtTotalPresExtDlls->setText(dolares > Currency() ? montoOtros(dolares) : QString());
    if (e.TipoCambio <= Rate()) qv::ui::message(QStringLiteral("Debe capturarse el tipo de cambio"));
    ui->edtTotalPresExt->setText(montoOtros(pesosPrestamoExterno(dolares, e.TipoCambio)));
    recalcula();
}

// --- Refunds and other income ----------------------------------------------------

void PanelOtrosDepositos::rgpTipoProvClick() {
    const bool bienes = ui->rbBienes->isChecked();
    ui->cbxDevProvBienes->setVisible(bienes);
    ui->cbxDevProvServicios->setVisible(!bienes);
    cbxDevProvChange();
}

// The box and the id list must be picked by the same radio button: position 2 means a different
// supplier in each. Position 0 clears the id.
void PanelOtrosDepositos::cbxDevProvChange() {
    QComboBox *c = ui->rbBienes->isChecked() ? ui->cbxDevProvBienes : ui->cbxDevProvServicios;
    const qv::ui::Lista &ids = ui->rbBienes->isChecked() ? idsProvBienes_ : idsProvServicios_;
    e.IDProveedorDev = c->currentIndex() > 0 ? ids.item(c->currentIndex()).toInt() : 0;
}

// One position selects the subaccount, advance, supplier and balance of the same deposit. With the
// placeholder they all return to zero, so values of an earlier deposit do not survive.
void PanelOtrosDepositos::cbxDevDepGarChange() {
    const int i = ui->cbxDevDepGar->currentIndex();
    const bool elegido = i > 0;
    e.IDSubCtaDevDepGarantia = elegido ? depCuenta_.item(i).toInt() : 0;
    e.IDAnticipoDepGarantia = elegido ? depAnticipo_.item(i).toInt() : 0;
    e.IDProveedorDepGarantia = elegido ? depProveedor_.item(i).toInt() : 0;
    saldoDepGarantia_ = elegido ? qv::importeDeTexto(depSaldo_.item(i)) : Currency();
    ui->edtSaldoDevDepGar->setText(saldoDepGarantia_ > Currency() ? montoOtros(saldoDepGarantia_) : QString());
}

void PanelOtrosDepositos::edtImporteDevDepGarExit() {
    const Currency v = qv::ui::importeDe(ui->edtImporteDevDepGar);
    if (!ui->edtImporteDevDepGar->text().trimmed().isEmpty()) ui->edtImporteDevDepGar->setText(montoOtros(v));
    if (e.IDAnticipoDepGarantia > 0 && saldoDepGarantia_ < v)
        qv::ui::message(
            QStringLiteral("El importe a devolver del depósito en garantía, es mayor al saldo del depósito original"));
    recalcula();
}

void PanelOtrosDepositos::cbxSubCtaOtrosIngChange() {
    const int i = ui->cbxSubCtaOtrosIng->currentIndex();
    e.IDSubCtaOtrosIngresos = i > 0 ? idsOtrosIng_.item(i).toInt() : 0;
    // Besides the chosen income account, the handler finds the ids for non-deductible expenses.
    // Each is looked up only while it is missing, and the major account goes first because the
    // subaccount is searched under it.
    if (e.IDCtaGastosND <= 0) e.IDCtaGastosND = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    if (e.IDCtaGastosND <= 0)
        return qv::ui::message(
            QStringLiteral("No se encuentra en el catálogo la cuenta de mayor de Gastos No Deducibles"));
    if (e.IDSubCtaGastosND <= 0)
        e.IDSubCtaGastosND = func->IDSubCuentaPorNomFijo(e.IDCtaGastosND, QStringLiteral("Gastos No Deducibles"));
    if (e.IDSubCtaGastosND <= 0)
        qv::ui::message(QStringLiteral("No se encuentra en el catálogo la cuenta de Gastos No Deducibles"));
}

// The dialog is shown without waiting for an answer; the new account comes back later through
// RecibeSubCuenta. The text in Origen is what that method compares, so both must change together.
void PanelOtrosDepositos::btnAltaSubCtaOtrosIngClick() {
    auto *d = new TfrmAltaSubCtas(window(), this);
    d->Origen = QStringLiteral("Alta Depósitos");
    d->IDCuentaMayor = e.IDCtaOtrosIngresos;
    d->TipoCobranzaOrigen = QStringLiteral("Otros depósitos");
    d->show();
}

void PanelOtrosDepositos::RecibeSubCuenta(const SubCuentaNueva &s) {
    // Answers with another origin are ignored, as they were not requested from this panel.
    if (s.origen == QStringLiteral("Alta Depósitos"))
        AgregarSubCuentaOtrosIngresos(s.idSubCuenta, s.nombre, s.tipoCobranza);
}

void PanelOtrosDepositos::AgregarSubCuentaOtrosIngresos(int idSubCuenta, const QString &nombre, const QString &) {
    // The user may have switched to another type while the dialog was open; the account is then
    // not added to the list.
    if (idSubCuenta <= 0 || e.TipoCobranza != QLatin1String("Otros ingresos")) return;
    // The name and the id are appended together to keep both lists in step. The new account is not
    // selected; the user still has to pick it.
    ui->cbxSubCtaOtrosIng->addItem(nombre);
    idsOtrosIng_.add(QString::number(idSubCuenta));
}

// --- The voucher ------------------------------------------------------------------

void PanelOtrosDepositos::totales() {
    auto *u = ui.get();
    e.TotalAportacion = Currency();
    for (const FilaAportacion &f : aportaciones) e.TotalAportacion += f.cantidad;
    e.TotalInfonavit = qv::ui::importeDe(u->edtTotalCobrosTrab);
    e.TotalPrestamosTrab = totalDeudores(pagosEmp);
    e.TotalPagosOtros = totalDeudores(pagosOtros);
    // The dollar figure exists only for an account not in pesos with a rate above zero, a test
    // that also prevents a division by zero. For example, 1,850.00 pesos at 18.50 give 100.00; in
    // other cases it is zero.
    const bool pesos = e.TipoMonedaBanco.trimmed().toUpper() == QLatin1String("PESOS");
    e.TotalPagosOtrosDlls =
        !pesos && e.TipoCambio > Rate() ? (e.TotalPagosOtros / e.TipoCambio).rounded(2) : Currency();
    e.TotalPrestamoBancario = qv::importeDeTexto(u->grdPresBan->cell(1, 6));
    e.TotalPrestamoExterno = qv::ui::importeDe(u->edtTotalPresExt);
    e.TotalPrestamoExternoDlls = qv::ui::importeDe(u->edtTotalPresExtDlls);
    e.TotalDevProveedor = qv::ui::importeDe(u->edtImporteDevProv);
    e.TotalDevDepGarantia = qv::ui::importeDe(u->edtImporteDevDepGar);
    e.TotalOtrosIngresos = qv::ui::importeDe(u->edtImporteOtrosIng);
    e.TotalGastosND = qv::ui::importeDe(u->edtImporteGastosND);
}

// The save's checks of every tab with an amount, in the save's order.
bool PanelOtrosDepositos::valida() {
    auto *u = ui.get();
    const auto vacio = [](const QLineEdit *ed) { return ed->text().trimmed().isEmpty(); };
    if (e.TotalAportacion > Currency())
        for (const FilaAportacion &f : aportaciones)
            if (f.cantidad > Currency() && f.idCuenta < 1) {
                qv::ui::message(QStringLiteral("No está seleccionada la cuenta de Ap. Socio (") + f.nombre +
                                QStringLiteral("). "));
                return false;
            }
    if (e.TotalInfonavit > Currency()) {
        // Takes the choice from the list once more, so the id tested and later saved belongs to
        // the name on screen.
        cbxNomTrabajadorChange();
        // The comma operator runs the message, which returns nothing, and then yields false as the
        // result of valida. The same form is used in the checks below.
        if (e.IDSubCtaInfonavit <= 0) return avisaYEnfoca("Debe seleccionar al trabajador", u->cbxNomTrabajador), false;
        if (vacio(u->edtTotalCobrosTrab))
            return avisaYEnfoca("Debe capturar la cantidad que está pagando el trabajador", u->edtTotalCobrosTrab),
                   false;
    }
    // Shared check of both debtor lists: the person first, then the documents being paid. The
    // first document with a fault ends it, and its number is added to the message.
    const auto deudores = [&](const std::vector<FilaDeudor> &filas, int idSubCta, const char *sinNombre,
                              const char *sinFecha, QWidget *lista) {
        if (idSubCta <= 0) return avisaYEnfoca(sinNombre, lista), false;
        for (const FilaDeudor &f : filas) {
            // Documents that receive no payment are skipped, so a bad date on one of them does not
            // block the save.
            if (f.pagar <= Currency()) continue;
            QString m;
            if (f.idDocumento < 1)
                m = QStringLiteral("No se encontró el doc. de Deudores Div: ");
            else if (!f.fecha.isValid() || f.fecha <= QDate(1900, 1, 1))
                m = QString::fromUtf8(sinFecha);
            else if (f.fecha > e.FechaFicha)
                m = QStringLiteral("La fecha de la préstamo es posterior a la de la ficha, verifique. Prés. No. : ");
            if (!m.isEmpty()) return qv::ui::message(m + f.numero), false;
        }
        return true;
    };
    if (e.TotalPrestamosTrab > Currency() &&
        !deudores(pagosEmp, e.IDSubCtaPrestamosTrab, "Debe seleccionar el nombre del tercero",
                  "No se encontró la fecha del préstamo del trabajador. Prést. No.: ", u->cbxNomTercero))
        return false;
    if (e.TotalPagosOtros > Currency() &&
        !deudores(pagosOtros, e.IDSubCtaPagosOtros, "Debe seleccionar el nombre de la persona del pago de otros",
                  "No se encontró la fecha del préstamo. Prést. No.: ", u->cbxNomOtros))
        return false;
    if (e.TotalPrestamoBancario > Currency()) {
        // Takes the form's values as they stand now, so the checks and the loan later saved agree
        // with the grid.
        leePrestamo();
        // m stays null when nothing is wrong. The chain keeps just the first fault, and its order
        // decides which one is told. The two tests on the previous loan apply to a renewed bank
        // document alone: a renewal needs both an earlier loan and capital above zero still owed
        // on it.
        const char *m = nullptr;
        if (e.IDSubCtaPrestamoBancario <= 0)
            m = "Debe seleccionar el banco que otorgó el préstamo";
        else if (prestamo.tipoDocumento.isEmpty())
            m = "Indique el tipo de documento de préstamo";
        else if (prestamo.tipoDocumento == QLatin1String("Bancario") && prestamo.renovado() && e.IDPrestamoAnterior < 1)
            m = "Debe seleccionar el préstamo anterior, que se cancelará";
        else if (prestamo.tipoDocumento == QLatin1String("Bancario") && prestamo.renovado() &&
                 e.SaldoCapitalAnterior <= Currency())
            m = "Debe tener un saldo en el capital anterior del préstamo, para la renovación";
        else if (!prestamo.fechaDoc.isValid() || prestamo.fechaDoc <= QDate(1900, 1, 1))
            m = "Capture una fecha válida para el préstamo";
        else if (prestamo.numOperacion < 1)
            m = "Debe capturar el número o código del préstamo";
        else if (prestamo.inicialRenovado.isEmpty())
            m = "Indique si el préstamo es inicial o renovado";
        else if (prestamo.tipoPlazo.isEmpty())
            m = "Debe seleccionar el tipo de plazo para el préstamo";
        else if (prestamo.tipoInteres.trimmed().isEmpty())
            m = "Debe seleccionar el tipo de interés para el préstamo";
        else if (!prestamo.fechaVenc.isValid() || prestamo.fechaVenc <= QDate(1900, 1, 1))
            m = "Capture la fecha de vencimiento del préstamo";
        else if (prestamo.porcInteres <= Currency())
            m = "Debe capturar el procentaje de interés del préstamo";
        if (m) return qv::ui::message(QString::fromUtf8(m)), false;
    }
    if (e.TotalPrestamoExterno > Currency()) {
        if (e.IDSubCtaPrestamoExterno <= 0)
            return avisaYEnfoca("Debe seleccionar el banco o persona que otorgó el préstamo", u->cbxNomPrestamoExt),
                   false;
        // With no field passed, these two give the message and leave the focus where it is.
        if (vacio(u->edtNumPresExt)) return avisaYEnfoca("Debe tener un número o código de documento", nullptr), false;
        if (vacio(u->edtTotalPresExt)) return avisaYEnfoca("Debe capturar la cantidad del préstamo", nullptr), false;
    }
    if (e.TotalDevProveedor > Currency()) {
        cbxDevProvChange();
        if (e.IDProveedorDev <= 0)
            return avisaYEnfoca("Debe seleccionar al proveedor",
                                u->rbBienes->isChecked() ? u->cbxDevProvBienes : u->cbxDevProvServicios),
                   false;
    }
    if (e.TotalDevDepGarantia > Currency()) {
        // The advance, the subaccount and the supplier were set together by the choice in the
        // list, so whichever is missing sends the user back to that same list.
        const char *m = e.IDAnticipoDepGarantia <= 0    ? "No está seleccionado el Anticipo"
                        : e.IDSubCtaDevDepGarantia <= 0 ? "No está seleccionada la subcuenta de Devolución del "
                                                          "Depósito en Garantía"
                        : e.IDProveedorDepGarantia <= 0 ? "Debe seleccionar al proveedor"
                                                        : nullptr;
        if (m) return avisaYEnfoca(m, u->cbxDevDepGar), false;
        // A warning that does not return false: an amount above the deposit's balance is told
        // again here, and the save goes on.
        if (saldoDepGarantia_ < e.TotalDevDepGarantia)
            qv::ui::message(QStringLiteral(
                "El importe a devolver del depósito en garantía, es mayor al saldo del depósito original"));
    }
    if (e.TotalOtrosIngresos > Currency() && e.IDSubCtaOtrosIngresos <= 0)
        return avisaYEnfoca("Debe seleccionar la subcuenta de Otros Ingresos", u->cbxSubCtaOtrosIng), false;
    return true;
}

// Every tab's saver in the save's order: most only while nothing failed,
// other income and non-deductible expenses always.
void PanelOtrosDepositos::guardaTodos(EstadoDeposito &est, ContabilidadCobro &c) {
    auto *u = ui.get();
    const Currency cero;
    // HayErrores is tested anew before each of these savers because one that ran earlier may have
    // set it. They share est and c, so their order is also the order in which c is handed on.
    if (est.TotalAportacion > cero && !est.HayErrores) GuardaCobranzaAportacion(est, aportaciones, c);
    if (est.TotalInfonavit > cero && !est.HayErrores)
        GuardaCobranzaInfonavit(est, u->cbxNomTrabajador->currentText(), c);
    if (est.TotalPrestamosTrab > cero && !est.HayErrores)
        GuardaCobranzaPrestamosTrab(est, u->cbxNomTercero->currentText(), pagosEmp, c);
    if (est.TotalPagosOtros > cero && !est.HayErrores)
        GuardaCobranzaPagosOtros(est, u->cbxNomOtros->currentText(), pagosOtros, c);
    if (est.TotalPrestamoBancario > cero && !est.HayErrores) {
        // Rereads the grid just before saving, so the saver receives the values on screen and not
        // those of an earlier read.
        leePrestamo();
        GuardaCobranzaPrestamoBancario(est, prestamo, c);
    }
    if (est.TotalPrestamoExterno > cero && !est.HayErrores)
        GuardaCobranzaPrestamoExterno(est, u->cbxNomPrestamoExt->currentText(), u->edtNumPresExt->text(),
                                      qv::ui::importeDe(u->edtTotalPresExtDlls), c);
    // The name must come from the list the radio button selects, the same one cbxDevProvChange
    // used for the supplier's id.
    if (est.TotalDevProveedor > cero && !est.HayErrores)
        GuardaCobranzaDevProveedor(
            est, (u->rbBienes->isChecked() ? u->cbxDevProvBienes : u->cbxDevProvServicios)->currentText(), c);
    if (est.TotalDevDepGarantia > cero && !est.HayErrores)
        GuardaCobranzaDevDepGarantia(est, u->cbxDevDepGar->currentText(), c);
    if (est.TotalOtrosIngresos > cero) GuardaCobranzaOtrosIngresos(est, c);
    if (est.TotalGastosND > cero) GuardaCobranzaGastosND(est, c);
}

// One saver stands for the ten types. Its condition has to name the same totals as guardaTodos: a
// type left out here would not be saved when it is the only one on the voucher. The lambda reads
// the panel's fields at save time, so the panel must still exist then.
GuardadorCobranza PanelOtrosDepositos::guardador() {
    return {[](const EstadoDeposito &est) {
                const Currency cero;
                return est.TotalAportacion > cero || est.TotalInfonavit > cero || est.TotalPrestamosTrab > cero ||
                       est.TotalPagosOtros > cero || est.TotalPrestamoBancario > cero ||
                       est.TotalPrestamoExterno > cero || est.TotalDevProveedor > cero ||
                       est.TotalDevDepGarantia > cero || est.TotalOtrosIngresos > cero || est.TotalGastosND > cero;
            },
            true, [this](EstadoDeposito &est, ContabilidadCobro &c) { guardaTodos(est, c); }};
}

// Empties the panel for another voucher. Rows and fields go first, then the loan form, and finally
// the ids and totals in e. The major account ids are left alone, because the lists filled from
// them are kept as well.
void PanelOtrosDepositos::limpia() {
    auto *u = ui.get();
    aportaciones.clear();
    pagosEmp.clear();
    pagosOtros.clear();
    muestraAportaciones();
    muestraDeudores(u->grdPagoEmp, pagosEmp, false);
    muestraDeudores(u->grdPagoOtros, pagosOtros, true);
    // Returns each list to its placeholder, or to no selection when the list has not been filled
    // yet. The activated handlers do not run from this, which is why the ids in e are set to zero
    // further down.
    for (QComboBox *c :
         {u->cbxNomSocio, u->cbxNomTrabajador, u->cbxNomTercero, u->cbxNomOtros, u->cbxBancoPresBan,
          u->cbxNomPrestamoExt, u->cbxDevProvBienes, u->cbxDevProvServicios, u->cbxDevDepGar, u->cbxSubCtaOtrosIng})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QLineEdit *ed : {u->edtTotalAportacion, u->edtTotalCobrosTrab, u->edtTotalPresExtDlls, u->edtTotalPresExt,
                          u->edtImporteDevProv, u->edtSaldoDevDepGar, u->edtImporteDevDepGar, u->edtImporteOtrosIng,
                          u->edtImporteGastosND})
        ed->clear();
    // Writing the cells fires cellChanged. Without the flag, the loan would be reread and the
    // voucher recalculated with the form half emptied.
    pintando_ = true;
    for (int r = 1; r <= 6; ++r) u->grdPresBan->setCell(1, r, QString());
    u->grdPresBan->setCell(1, 1, FechaVacia);
    u->grdPresBan->setCell(1, 5, FechaVacia);
    pintando_ = false;
    // Moving this box back to its blank entry does fire currentTextChanged, which writes to
    // prestamo. The reset of prestamo therefore comes after it.
    if (auto *interes = u->grdPresBan->findChild<QComboBox *>(QStringLiteral("cbxTipoInteres")))
        interes->setCurrentIndex(0);
    prestamosAnt.clear();
    muestraPrestamosAnt();
    prestamo = PrestamoBancario{};
    u->rbBancario->setChecked(true);
    u->rbCorto->setChecked(true);
    u->rbInicial->setChecked(true);
    // Called by hand because setChecked is silent: it puts the initial state back into prestamo
    // and e after the reset, and hides the grid of earlier loans.
    rgpTipoDocBancarioClick();
    // The group may have been hidden by an earlier choice of promissory note, so it is shown again
    // now that the bank document is checked.
    u->rgpTipoDocBancario->setVisible(true);
    e.IDSubCtaAportacion = e.IDSubCtaInfonavit = e.IDSubCtaPrestamosTrab = e.IDSubCtaPagosOtros = 0;
    e.IDSubCtaPrestamoBancario = e.IDPrestamoAnterior = e.IDSubCtaPrestamoExterno = 0;
    e.IDProveedorDev = e.IDSubCtaDevDepGarantia = e.IDAnticipoDepGarantia = e.IDProveedorDepGarantia = 0;
    e.IDSubCtaOtrosIngresos = 0;
    e.SaldoCapitalAnterior = saldoDepGarantia_ = Currency();
    // Zeroes the totals directly instead of calling totales, so clearing the panel does not read
    // or convert any field.
    e.TotalAportacion = e.TotalInfonavit = e.TotalPrestamosTrab = e.TotalPagosOtros = e.TotalPagosOtrosDlls =
        e.TotalPrestamoBancario = e.TotalPrestamoExterno = e.TotalPrestamoExternoDlls = e.TotalDevProveedor =
            e.TotalDevDepGarantia = e.TotalOtrosIngresos = e.TotalGastosND = Currency();
    // The document number is read again for the next voucher, but only once the lists were filled;
    // before the first showing there is no need to query the database.
    if (listasLlenas_)
        u->edtNumPresExt->setText(QString::number(qv::db::Numbering::shown(
            dbmAdministrativo->cnnAdministrativo, QStringLiteral("acreedores diversos"), QStringLiteral("numdocumento"),
            {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}})));
}
