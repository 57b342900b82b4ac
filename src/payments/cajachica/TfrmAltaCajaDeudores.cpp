/*
 * Captures a petty cash whose total is charged to debtor subaccounts, and shows stored ones for
 * reading. Receipts live in the grid driven by Rejilla and the debtors in grdDeudoresDiv;
 * CalcularTotales and CalcularDeudores compare both with the typed amount. Saving runs
 * btnGuardarClick, then ValidarCaja, then Documento, which turns the grids into the CajaChica that
 * GuardaCajaChica stores. Cargada marks a stored petty cash on screen and stops saving and debtor
 * changes until LimpiarCaptura resets it. Row 0 of both grids is the heading, so data loops start
 * at 1 and a row count below 2 means no data.
 */
#include "payments/cajachica/TfrmAltaCajaDeudores.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/ListaRFC.h"
#include "payments/cajachica/ColumnasCaja.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAltaCajaDeudores.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <exception>

using qv::Currency;
using qv::cajachica::AnticipoCaja;
using qv::cajachica::ReciboCaja;

TfrmAltaCajaDeudores *frmAltaCajaDeudores = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCajaDeudores, frmAltaCajaDeudores)

namespace {

// The petty cash's grid: the petty-cash columns up to the IEPS rate.
constexpr int kColumnasCajaDeudores = ccIEPSTasa + 1;
// The debtors grid, as the apply dialog fills it.
enum ColDeudor { ddMarca, ddNombre, ddRef, ddImporte, ddSaldo, ddAplicar, ddIDSubCta, ddNomCtaMayor, ddColumnas };

// Row label appended to validation messages; RevisaFilasCaja also receives it as the function that
// names a row.
QString filaDeudores(int fila) {
    return QStringLiteral("Fila = ") + QString::number(fila);
}

}  // namespace

// Order matters: the accounts and Rejilla with its callbacks must exist before the account type is
// chosen at the end, because that choice already fills the grid's expenses. LimpiarPantalla comes
// last and leaves an empty capture with a proposed number.
TfrmAltaCajaDeudores::TfrmAltaCajaDeudores(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaCajaDeudores>()) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    // func->Reloj, when set, supplies the current date in place of the system clock;
    // LimpiarPantalla applies the same rule.
    ui->dtpFecha->setDate(func->Reloj ? func->Reloj() : QDate::currentDate());
    // The number list, year and month belong to consulting: they stay hidden until
    // btnConsultarClick shows them, and LimpiarCaptura hides them again.
    ui->cbxNumCaja->hide();
    ui->lblNumCaja->hide();
    ui->edtEjercicio->hide();
    ui->lblEjercicio->hide();
    ui->edtMes->hide();
    ui->lblMes->hide();
    ui->btnAltaRFC->hide();
    ui->gbxInfoProveedor->hide();
    ui->rgpTipoProveedor->hide();
    ui->edtNumCaja->setReadOnly(true);
    PorcentajeIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), ui->dtpFecha->date().year()).rounded(0);

    qv::ui::Lista tipos(ui->cbxTipoCtasCaja);
    func->LlenaCuentasMayor(tipos, cbxIDCtaMayorCaja, QStringLiteral("filtrocajachica"));
    Cuentas = qv::cajachica::CuentasCaja::Busca();
    IDIVARecuperado = func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    // Falls back to the account already found in Cuentas, so Cuentas has to be looked up before
    // this line. The result is handed to Rejilla below.
    if (IDIVARecuperado <= 0) IDIVARecuperado = Cuentas.IVAPorRecuperar;
    IDDeudoresVarios = func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS"));
    if (IDDeudoresVarios <= 0) qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor: DEUDORES VARIOS"));

    Rejilla = new qv::cajachica::RejillaGastos(this, ui->grdCajaChica, ui->txtRFC, kColumnasCajaDeudores);
    Rejilla->PorcentajeIVAAnual = PorcentajeIVAAnual;
    Rejilla->IDIVARecuperado = IDIVARecuperado;
    // These callbacks read the form when they are called, not when they are set, so the grid
    // follows later changes of Cargada, of the account type and of IDCuentaIVAGasto without being
    // told.
    Rejilla->Totales = [this] { CalcularTotales(); };
    Rejilla->SoloLectura = [this] { return Cargada; };
    Rejilla->TipoCuentas = [this] { return ui->cbxTipoCtasCaja->currentText(); };
    // Two different "no account" answers: -1 when IVA is not posted to the expense at all, and 0
    // when it is but the chosen type has no "IVA" subaccount yet.
    Rejilla->CuentaIVAGasto = [this] { return dbmAdministrativo->IVAAlGasto ? IDCuentaIVAGasto : -1; };
    Rejilla->AltaRFC = [this](int fila) {
        // Row 0 is the heading and a negative row means no current cell, so the person type is
        // passed for data rows alone; otherwise the dialog gets an empty one.
        qv::payments::AbreAltaRFC(this, QStringLiteral("Caja Deudores"),
                                  fila > 0 ? ui->grdCajaChica->cell(ccTipoPersona, fila).trimmed() : QString(),
                                  QString());
    };
    Rejilla->LlenaPorcentajes();
    Rejilla->LlenaRFCs();
    Rejilla->Prepara(QStringLiteral("porc IEPS"), 90);
    PreparaDeudores();

    // A new capture takes its number from the month of its date. A stored petty cash keeps the
    // number it was saved with.
    connect(ui->dtpFecha, &QDateEdit::dateChanged, this, [this] {
        if (!Cargada) ProponerNumero();
    });
    connect(ui->cbxTipoCtasCaja, &QComboBox::activated, this, [this] { cbxTipoCtasCajaChange(); });
    connect(ui->btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(ui->edtNumCaja, &QLineEdit::editingFinished, this, [this] { edtNumCajaExit(); });
    connect(ui->edtEjercicio, &QLineEdit::editingFinished, this, [this] { LlenarNumerosCaja(); });
    connect(ui->edtMes, &QLineEdit::editingFinished, this, [this] { LlenarNumerosCaja(); });
    connect(ui->cbxNumCaja, &QComboBox::activated, this, [this] { cbxNumCajaChange(); });
    connect(ui->edtImporte, &QLineEdit::editingFinished, this, cn([this] { CalcularTotales(); }));
    connect(ui->grdCajaChica, &QTableWidget::cellClicked, this, [this](int, int col) {
        if (col == 0 && TieneCheque)
            qv::ui::message(QStringLiteral("No se puede modificar la caja, porque tiene cheque(s) relacionado(s)"));
    });
    // Only the amount to apply affects the totals. Code that fills this grid blocks its signals,
    // otherwise each written amount would run the whole calculation.
    connect(ui->grdDeudoresDiv, &QTableWidget::cellChanged, this, [this](int, int col) {
        if (col == ddAplicar) qv::ui::capturaNumerica(this, [this] { CalcularTotales(); });
    });
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, [this] {
        if (TieneCheque) {
            qv::ui::message(QStringLiteral("No se puede modificar la caja, porque tiene cheque(s) relacionado(s)"));
            return;
        }
        if (!Cargada) Rejilla->QuitaMarcadas();
    });
    connect(ui->btnAnticipos, &QPushButton::clicked, this, cn([this] { btnAnticiposClick(); }));
    connect(ui->btnQuitarAnticipos, &QPushButton::clicked, this, cn([this] { btnQuitarAnticiposClick(); }));
    connect(ui->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    connect(ui->btnLimpiarCaja, &QPushButton::clicked, this, [this] { LimpiarPantalla(); });
    connect(ui->btnEliminarCaja, &QPushButton::clicked, this, [this] { btnEliminarCajaClick(); });
    connect(ui->btnAltaRFC, &QPushButton::clicked, this, [this] { Rejilla->PideRFC(ui->grdCajaChica->currentRow()); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [] { qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaCajaDeudores")); });
    qv::ui::onEnter(ui->dtpFecha, [this] {
        // MensajeError is shared by the functions of func, so it is emptied before the check;
        // otherwise a text left by an earlier call could be shown.
        func->MensajeError.clear();
        if (!func->ValidaEjercicio(ui->dtpFecha->date().year()))
            qv::ui::message(func->MensajeError);
        else if (ui->edtNumCaja->isVisible() && ui->edtNumCaja->isEnabled())
            ui->edtNumCaja->setFocus();
    });
    qv::ui::onEnter(ui->edtNumCaja, [this] {
        edtNumCajaExit();
        if (!Cargada) ui->cbxTipoCtasCaja->setFocus();
    });
    qv::ui::onEnter(ui->edtEjercicio, [this] {
        LlenarNumerosCaja();
        int anio = 0;
        if (!qv::ui::enteroDe(ui->edtEjercicio, anio)) return;
        func->MensajeError.clear();
        if (func->ValidaEjercicio(anio))
            ui->edtMes->setFocus();
        else
            qv::ui::message(func->MensajeError);
    });
    qv::ui::onEnter(ui->edtMes, [this] {
        LlenarNumerosCaja();
        ui->cbxNumCaja->setFocus();
    });
    qv::ui::onEnter(ui->cbxNumCaja, [this] { cbxNumCajaChange(); });
    qv::ui::onEnter(ui->cbxTipoCtasCaja, [this] {
        cbxTipoCtasCajaChange();
        ui->edtImporte->setFocus();
    });
    // Enter on the amount recalculates and then moves to the invoice number of the last grid row,
    // where typing of receipts goes on.
    qv::ui::onEnter(ui->edtImporte, [this] {
        qv::ui::capturaNumerica(this, [this] { CalcularTotales(); });
        qv::ui::Grid *g = ui->grdCajaChica;
        g->setFocus();
        g->setCurrentCell(g->rowCount() - 1, ccNumFactura);
    });

    // Entry 0 counts as "no type chosen", so entry 1 is the first real type. setCurrentIndex does
    // not emit activated, hence the explicit call to the handler.
    ui->cbxTipoCtasCaja->setCurrentIndex(ui->cbxTipoCtasCaja->count() > 1 ? 1 : 0);
    cbxTipoCtasCajaChange();
    LimpiarPantalla();
}

// The base class deletes the child widgets after this class's own members are gone. With their
// signals blocked, a late editingFinished or cellChanged cannot run a lambda that uses those
// members. The global pointer is cleared only if it still points to this window.
TfrmAltaCajaDeudores::~TfrmAltaCajaDeudores() {
    for (QWidget *w : findChildren<QWidget *>()) w->blockSignals(true);
    if (frmAltaCajaDeudores == this) frmAltaCajaDeudores = nullptr;
}

// Runs its steps on the first show only. The number is proposed again because others may have
// saved since the constructor asked for it; later shows leave the capture as it was.
void TfrmAltaCajaDeudores::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    ProponerNumero();
    ui->dtpFecha->setFocus();
}

void TfrmAltaCajaDeudores::closeEvent(QCloseEvent *event) {
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

// Row 0 serves as the heading, so Qt's own headers are hidden. The six widths cover the visible
// columns; the last two stay hidden and carry the subaccount id and the major account name that
// Documento reads back.
void TfrmAltaCajaDeudores::PreparaDeudores() {
    qv::ui::Grid *a = ui->grdDeudoresDiv;
    a->setColCount(ddColumnas);
    a->setRowCount(1);
    a->setFixedRows(1);
    a->setRow(0, {QString(), QStringLiteral("Nombre"), QStringLiteral("Ref."), QStringLiteral("Importe"),
                  QStringLiteral("Saldo actual"), QStringLiteral("Importe a Aplicar"), QStringLiteral("IDSubCtaAnt"),
                  QStringLiteral("NomCtaMayor")});
    a->horizontalHeader()->setVisible(false);
    a->verticalHeader()->setVisible(false);
    const int anchos[] = {25, 170, 120, 90, 90, 90};
    for (int c = 0; c < 6; ++c) a->setColWidth(c, anchos[c]);
    a->setColHidden(ddIDSubCta, true);
    a->setColHidden(ddNomCtaMayor, true);
    a->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    FilaDeudores();
}

// An empty debtor row: only its box and the amount can be typed.
void TfrmAltaCajaDeudores::FilaDeudores() {
    qv::ui::Grid *a = ui->grdDeudoresDiv;
    // Filling the row writes to the ddAplicar column too, which would otherwise trigger the totals
    // through cellChanged.
    const QSignalBlocker bloqueo(a);
    const int r = a->addRow();
    a->addCheckBox(0, r, false);
    // The cells are written before their flags are changed below, since QTableWidget has no item
    // to return for a cell that was never set.
    for (int c = 1; c < a->colCount(); ++c) a->setCell(c, r, QString());
    for (int c = ddNombre; c < ddColumnas; ++c)
        if (c != ddAplicar) a->item(r, c)->setFlags(a->item(r, c)->flags() & ~Qt::ItemIsEditable);
}

// The month's next number as the save would take it now, per company.
void TfrmAltaCajaDeudores::ProponerNumero() {
    const QDate f = ui->dtpFecha->date();
    // The key is company, type "Caja", year and month, so each month has its own run of numbers.
    // The number is a proposal: the save can end with another one, and btnGuardarClick then tells
    // the user.
    NumCajaChica =
        int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("caja chica"), QStringLiteral("numcajachica"),
                                     {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                      {QStringLiteral("tipocaja"), QStringLiteral("Caja")},
                                      {QStringLiteral("ejercicio"), f.year()},
                                      {QStringLiteral("mes"), f.month()}}));
    ui->edtNumCaja->setText(QString::number(NumCajaChica));
}

// Returns 0 both for a number of zero or less, without asking the database, and when nothing
// matches. Callers take 0 as "not stored".
int TfrmAltaCajaDeudores::idCaja(int numero, int ejercicio, int mes) const {
    if (numero <= 0) return 0;
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcajachica FROM vista_caja_chica WHERE idempresa = :e AND idsucursal = :s "
                                   "AND numcajachica = :n AND ejercicio = :a AND mes = :m AND tipocaja = 'Caja'"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("n"), numero)
        .bind(QStringLiteral("a"), ejercicio)
        .bind(QStringLiteral("m"), mes);
    q.open();
    return q.eof() ? 0 : int(q.field(QStringLiteral("idcajachica")).asInt64());
}

// The number shown: a stored petty cash of that number and month is shown
// read-only; none starts a new one.
void TfrmAltaCajaDeudores::edtNumCajaExit() {
    if (ui->edtNumCaja->text().trimmed().isEmpty()) return;
    int numero = 0;
    if (!qv::ui::enteroDe(ui->edtNumCaja, numero)) return;
    const QDate f = ui->dtpFecha->date();
    const int id = idCaja(numero, f.year(), f.month());
    if (id <= 0) {
        // Leaves the stored petty cash and starts a new capture under the number just given.
        // LimpiarCaptura is used rather than LimpiarPantalla because the latter would reset the
        // date and propose a different number.
        if (Cargada) {
            LimpiarCaptura();
            ui->edtNumCaja->setText(QString::number(numero));
        }
        ui->dtpFecha->setFocus();
        return;
    }
    // The field can report the same number several times, on Enter and again on losing focus; what
    // is already on screen is not read again.
    if (id == IDCajaChica) return;
    CargarCaja(id);
    BloquearCaptura();
}

// The year and month are filled from the date first because LlenarNumerosCaja reads them from
// those fields. The bold button and the visible fields mark the consulting state, which
// LimpiarCaptura undoes.
void TfrmAltaCajaDeudores::btnConsultarClick() {
    ui->edtEjercicio->setText(QString::number(ui->dtpFecha->date().year()));
    ui->edtMes->setText(QString::number(ui->dtpFecha->date().month()));
    LlenarNumerosCaja();
    QFont f = ui->btnConsultar->font();
    f.setBold(true);
    ui->btnConsultar->setFont(f);
    for (QWidget *w : {static_cast<QWidget *>(ui->cbxNumCaja), static_cast<QWidget *>(ui->lblNumCaja),
                       static_cast<QWidget *>(ui->edtEjercicio), static_cast<QWidget *>(ui->lblEjercicio),
                       static_cast<QWidget *>(ui->edtMes), static_cast<QWidget *>(ui->lblMes)})
        w->show();
    ui->edtNumCaja->hide();
    Consulta = true;
}

// Every number of the month's petty cash of any type, within the company
// and branch.
void TfrmAltaCajaDeudores::LlenarNumerosCaja() {
    NumConsulta = 0;
    QStringList l{QStringLiteral("[Seleccione]")};
    const qv::LecturaTolerante tolerante;
    int anio = 0, mes = 0;
    // A blank year or month is searched as 0. The list then normally holds nothing but its first
    // entry, which cbxNumCajaChange reads as no choice.
    if (!ui->edtEjercicio->text().trimmed().isEmpty()) qv::ui::enteroDe(ui->edtEjercicio, anio);
    if (!ui->edtMes->text().trimmed().isEmpty()) qv::ui::enteroDe(ui->edtMes, mes);
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT numcajachica FROM vista_caja_chica WHERE idempresa = :e AND idsucursal = :s "
                                   "AND ejercicio = :a AND mes = :m ORDER BY numcajachica"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("a"), anio)
        .bind(QStringLiteral("m"), mes);
    for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("numcajachica")).asString();
    qv::ui::Lista(ui->cbxNumCaja).assign(l);
    ui->cbxNumCaja->setCurrentIndex(0);
}

void TfrmAltaCajaDeudores::cbxNumCajaChange() {
    // The first entry is "[Seleccione]", so it gives 0; idCaja answers 0 for it and the user gets
    // the "not found" message.
    NumConsulta = ui->cbxNumCaja->currentIndex() > 0 ? ui->cbxNumCaja->currentText().toInt() : 0;
    int anio = 0, mes = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, anio)) return;
    // The year has to be above 1900: 1900 is refused and 1901 passes. The month is checked only
    // after the year is accepted, so one message appears at a time.
    if (anio <= 1900) {
        qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
        ui->edtEjercicio->setFocus();
        return;
    }
    if (!qv::ui::enteroDe(ui->edtMes, mes)) return;
    if (mes < 1 || mes > 12) {
        qv::ui::message(QStringLiteral("Capture un mes válido"));
        ui->edtMes->setFocus();
        return;
    }
    const int id = idCaja(NumConsulta, anio, mes);
    if (id <= 0) {
        qv::ui::message(QStringLiteral("No se encontró la caja seleccionada"));
        return;
    }
    CargarCaja(id);
}

// A stored petty cash, only shown: its lines, its supplier when it has one
// and the debtors it was charged to.
void TfrmAltaCajaDeudores::CargarCaja(int id) {
    qv::db::Query h(func->Conexion(),
                    QStringLiteral("SELECT numcajachica, fecha, total, idproveedor, numproveedor, nomproveedor, "
                                   "tipoproveedor, rfc, nomctamayor FROM vista_caja_chica WHERE idcajachica = :c AND "
                                   "idempresa = :e"));
    h.bind(QStringLiteral("c"), id).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    h.open();
    // Returns before any state is touched, so a missing header row leaves the screen as it was.
    if (h.eof()) return;
    IDCajaChica = id;
    // Set before the grids are filled because Rejilla asks it through SoloLectura. From here on
    // btnGuardarClick and the debtor buttons return at once.
    Cargada = true;
    TieneCheque = qv::cajachica::GuardaCajaChica::PagadaConCheque(id);
    NumCajaChica = int(h.field(QStringLiteral("numcajachica")).asInt64());
    {
        const QSignalBlocker b(ui->dtpFecha);
        ui->dtpFecha->setDate(h.field(QStringLiteral("fecha")).asDateTime().date());
    }
    ui->edtImporte->setText(qv::conMascara(h.field(QStringLiteral("total")).asCurrency()));
    ui->edtNumCaja->setText(QString::number(NumCajaChica));
    IDProveedor = int(h.field(QStringLiteral("idproveedor")).asInt64());
    ui->gbxInfoProveedor->setVisible(IDProveedor > 0);
    if (IDProveedor > 0) {
        const QString tipo = h.field(QStringLiteral("tipoproveedor")).asString().trimmed();
        ui->rbtServicios->setChecked(tipo == u"Servicios");
        ui->rbtBienes->setChecked(tipo == u"Bienes");
        ui->rbtVarios->setChecked(tipo == u"Varios");
        ui->edtNumProveedor->setText(h.field(QStringLiteral("numproveedor")).asString());
        ui->edtNomProveedor->setText(h.field(QStringLiteral("nomproveedor")).asString());
        // A name absent from the list gives -1 and the current type stays. Changing the index in
        // code does not emit activated, so tipoCuentas does not refill the expenses here.
        const int i = ui->cbxTipoCtasCaja->findText(h.field(QStringLiteral("nomctamayor")).asString());
        if (i >= 0) ui->cbxTipoCtasCaja->setCurrentIndex(i);
    } else {
        ui->edtNumProveedor->clear();
        ui->edtNomProveedor->clear();
    }
    h.close();
    qv::ui::Grid *g = ui->grdCajaChica;
    Rejilla->MuestraGuardados(id);
    // With no stored lines only the heading is left, so an empty row is added to keep the grid
    // from looking broken.
    if (g->rowCount() < 2) Rejilla->FilaVacia();
    qv::ui::Grid *a = ui->grdDeudoresDiv;
    {
        const QSignalBlocker bloqueo(a);
        a->setRowCount(1);
        // The debtor is joined only for "Deudor Div" credits, so the document id of another
        // payment form cannot match a debtor by coincidence. The left joins keep those other
        // credits in the result, and they are listed below as "Otros" with no subaccount id.
        qv::db::Query r(func->Conexion(),
                        QStringLiteral("SELECT r.cantidadpagada, c.idcuentacontable, c.nomcuentacontable, "
                                       "m.nomcuentafijo AS nomctamayorfijo FROM \"caja chica registro\" r LEFT JOIN "
                                       "\"deudores diversos\" d ON d.iddeudordiverso = r.iddocumento AND r.formapago = "
                                       "'Deudor Div' LEFT JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable "
                                       "= d.idcuentacontable LEFT JOIN \"catalogo cuentas contables\" m ON "
                                       "m.idcuentacontable = c.idctamayor WHERE r.idcajachica = :c AND r.tiporegistro "
                                       "= 'Abono' ORDER BY r.formapago, r.idcajachicaregistro"));
        r.bind(QStringLiteral("c"), id);
        for (r.open(); !r.eof(); r.next()) {
            const int sub = int(r.field(QStringLiteral("idcuentacontable")).asInt64());
            FilaDeudores();
            const int f = a->rowCount() - 1;
            // The seven values start at ddNombre and follow the enum's order, so the paid amount
            // lands in ddAplicar, the column CalcularDeudores adds up.
            a->setRow(
                f,
                {sub > 0 ? r.field(QStringLiteral("nomcuentacontable")).asString() : QStringLiteral("Otros"), QString(),
                 QString(), QString(), qv::conMascara(r.field(QStringLiteral("cantidadpagada")).asCurrency()),
                 sub > 0 ? QString::number(sub) : QString(), r.field(QStringLiteral("nomctamayorfijo")).asString()},
                ddNombre);
            // FilaDeudores leaves the amount open for typing; in a stored petty cash it has to be
            // closed as well.
            a->item(f, ddAplicar)->setFlags(a->item(f, ddAplicar)->flags() & ~Qt::ItemIsEditable);
        }
    }
    if (a->rowCount() < 2) FilaDeudores();
    ui->btnAnticipos->setEnabled(false);
    // The button is hidden before the totals are worked out, so a balanced petty cash does not
    // send the focus to it from CalcularDeudores.
    ui->btnGuardar->hide();
    ui->btnGuardar->setText(QStringLiteral("&Modificar"));
    Consulta = true;
    qv::ui::capturaNumerica(this, [this] { CalcularTotales(); });
}

// Keep this list equal to the one in HabilitarCaptura. A widget disabled here but missing there
// would stay disabled after the screen is cleared.
void TfrmAltaCajaDeudores::BloquearCaptura() {
    for (QWidget *w : {static_cast<QWidget *>(ui->dtpFecha), static_cast<QWidget *>(ui->cbxTipoCtasCaja),
                       static_cast<QWidget *>(ui->edtImporte), static_cast<QWidget *>(ui->btnAltaRFC),
                       static_cast<QWidget *>(ui->btnAnticipos), static_cast<QWidget *>(ui->btnQuitarAnticipos),
                       static_cast<QWidget *>(ui->btnEliminarSel)})
        w->setEnabled(false);
}

void TfrmAltaCajaDeudores::HabilitarCaptura() {
    for (QWidget *w : {static_cast<QWidget *>(ui->dtpFecha), static_cast<QWidget *>(ui->cbxTipoCtasCaja),
                       static_cast<QWidget *>(ui->edtImporte), static_cast<QWidget *>(ui->btnAltaRFC),
                       static_cast<QWidget *>(ui->btnAnticipos), static_cast<QWidget *>(ui->btnQuitarAnticipos),
                       static_cast<QWidget *>(ui->btnEliminarSel)})
        w->setEnabled(true);
}

// The account type chosen; "GASTOS NO DEDUCIBLES" turns the line being
// typed into its own.
void TfrmAltaCajaDeudores::cbxTipoCtasCajaChange() {
    // tipoCuentas must run first because it sets the IDCtaMayorCaja passed on the next line.
    // ValidarCaja calls tipoCuentas alone, which refreshes the accounts without converting the
    // line being typed.
    tipoCuentas();
    Rejilla->LineaNoDeducible(IDCtaMayorCaja);
}

// The expenses offered are the subaccounts of the account type chosen; a
// supplier type shows the supplier panel; with IVA to the expense, the
// type's own "IVA" subaccount takes the lines' IVA.
void TfrmAltaCajaDeudores::tipoCuentas() {
    const QString nombre = ui->cbxTipoCtasCaja->currentText();
    IDCtaMayorCaja = ui->cbxTipoCtasCaja->currentIndex() > 0 ? func->IDCuentaPorNombre(nombre) : 0;
    // Silent when no type is chosen; the message is for a chosen type whose account cannot be
    // found, and the expenses are then filled for account 0.
    if (ui->cbxTipoCtasCaja->currentIndex() > 0 && IDCtaMayorCaja <= 0)
        qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor: ") + nombre);
    Rejilla->LlenaGastos(IDCtaMayorCaja);
    const QString t = nombre.trimmed().toUpper();
    ui->gbxInfoProveedor->setVisible(t == u"PROVEEDORES DE BIENES" || t == u"PROVEEDORES DE SERVICIOS" ||
                                     t == u"PROVEEDORES VARIOS");
    // Reset before the lookup so that the subaccount of the previous type is not carried over to
    // the new one.
    IDCuentaIVAGasto = 0;
    if (IDCtaMayorCaja > 0 && dbmAdministrativo->IVAAlGasto)
        IDCuentaIVAGasto = func->IDSubCuentaPorNomFijo(IDCtaMayorCaja, QStringLiteral("IVA"));
}

// The account type's "IVA" subaccount, created in a unit of work of its own
// (the checks that ask for it run before the save's); 0 when the database
// refuses it, whose message is then shown.
int TfrmAltaCajaDeudores::creaCuentaIVAGasto() {
    // Looked up again right before creating, so an "IVA" subaccount made meanwhile is reused
    // instead of duplicated.
    const int hallada = func->IDSubCuentaPorNomFijo(IDCtaMayorCaja, QStringLiteral("IVA"));
    if (hallada > 0) return hallada;
    int id = 0;
    QString error;
    try {
        qv::db::Transaction unidad(func->Conexion());
        func->MensajeError.clear();
        id = func->AltaSubCtas(IDCtaMayorCaja, 0, QStringLiteral("IVA"), false, false, false, false);
        error = func->MensajeError;
        if (id > 0)
            unidad.commit();
        else
            unidad.rollback();
    } catch (const std::exception &e) {
        // The exception may come from the commit, after an id was already given; that id must not
        // be returned for an account that was not stored.
        id = 0;
        error = QString::fromUtf8(e.what());
    }
    if (id <= 0 && !error.trimmed().isEmpty()) qv::ui::message(error);
    return std::max(id, 0);
}

void TfrmAltaCajaDeudores::CalcularTotales() {
    const Currency importe = qv::ui::importeDe(ui->edtImporte);
    const Currency total = Rejilla->Total();
    // A blank amount stays blank instead of turning into zero, because ValidarCaja tells a missing
    // amount by the empty text. setText does not emit editingFinished, so this does not call
    // itself again.
    if (!ui->edtImporte->text().trimmed().isEmpty()) ui->edtImporte->setText(qv::conMascara(importe));
    // Typed amount less the receipts' total: 500 typed with receipts of 420 leaves 80. It must
    // reach zero before ValidarCaja lets the save go on.
    ui->edtSaldo->setText(qv::conMascara(importe - total));
    CalcularDeudores();
}

void TfrmAltaCajaDeudores::CalcularDeudores() {
    const qv::LecturaTolerante tolerante;
    Currency deudores;
    for (int f = 1; f < ui->grdDeudoresDiv->rowCount(); ++f)
        deudores += qv::ui::importeDe(ui->grdDeudoresDiv, ddAplicar, f);
    const Currency total = Rejilla->Total();
    ui->edtTotalDeudores->setText(qv::conMascara(deudores));
    ui->edtApliDeudores->setText(qv::conMascara(deudores));
    ui->edtTotalCaja->setText(qv::conMascara(total));
    // Measured against the receipts' total, not the typed amount: receipts of 1160 with 1000
    // applied leave 160. btnAnticiposClick reads this text back as the balance offered to the
    // dialog.
    ui->edtSaldoCargo->setText(qv::conMascara(total - deudores));
    // Once the debtors cover a total above zero exactly, the focus jumps to the save button,
    // provided it can be used.
    if (total > Currency() && (total - deudores).isZero() && ui->btnGuardar->isVisible() && ui->btnGuardar->isEnabled())
        ui->btnGuardar->setFocus();
}

qv::cajachica::CajaChica TfrmAltaCajaDeudores::Documento() const {
    qv::cajachica::CajaChica c;
    c.ADeudores = true;
    c.IDCajaChica = IDCajaChica;
    c.Fecha = ui->dtpFecha->date();
    int numero = 0;
    // A blank number gives 0 and an unreadable one -1; ValidarCaja refuses both.
    if (!ui->edtNumCaja->text().trimmed().isEmpty() && !qv::ui::enteroDe(ui->edtNumCaja, numero)) numero = -1;
    c.NumCajaChica = numero;
    c.ImporteReembolso = qv::ui::importeDe(ui->edtImporte);
    const qv::ui::Grid *g = ui->grdCajaChica;
    for (int f = 1; f < g->rowCount(); ++f) {
        const ReciboCaja r = Rejilla->ReciboDeFila(f);
        // Rows with a total of zero or less are left out, which drops the empty row kept at the
        // end for typing.
        if (r.total > Currency()) c.Recibos << r;
    }
    const qv::ui::Grid *a = ui->grdDeudoresDiv;
    for (int f = 1; f < a->rowCount(); ++f) {
        const Currency importe = qv::ui::importeDe(a, ddAplicar, f);
        // Debtor rows with nothing to apply are skipped in the same way, so the list may be
        // shorter than the grid.
        if (importe <= Currency()) continue;
        c.Anticipos << AnticipoCaja{a->cell(ddNombre, f), importe, a->cell(ddIDSubCta, f).trimmed().toInt(),
                                    a->cell(ddNomCtaMayor, f)};
    }
    return c;
}

// Every check runs and shows its own message; false when any failed.
bool TfrmAltaCajaDeudores::ValidarCaja() {
    bool ok = true;
    const auto falla = [&ok](const QString &m) {
        qv::ui::message(m);
        ok = false;
    };
    int numero = 0;
    // The exception to running all the checks: an unreadable number ends the validation here,
    // before the rest.
    if (!ui->edtNumCaja->text().trimmed().isEmpty() && !qv::ui::enteroDe(ui->edtNumCaja, numero)) return false;
    tipoCuentas();
    // Stays at zero when the field is blank, so the comparisons below still run and add their own
    // messages.
    Currency importe;
    if (ui->edtImporte->text().trimmed().isEmpty())
        falla(QStringLiteral("Debe capturar el importe a reembolsar"));
    else
        importe = qv::ui::importeDe(ui->edtImporte);
    const qv::cajachica::CajaChica c = Documento();
    const qv::cajachica::TotalesCaja t = qv::cajachica::SumaCaja(c.Recibos);
    Currency deudores;
    for (const AnticipoCaja &a : c.Anticipos) deudores += a.importe;
    if (t.total != importe) falla(QStringLiteral("El importe de la caja no concuerda con el desglose de los gastos"));
    if (t.subtotal <= Currency()) falla(QStringLiteral("El subtotal debe ser mayor a 0 (cero)"));
    if (t.total <= Currency()) falla(QStringLiteral("El total de la caja debe ser mayor a 0 (cero)"));
    if (!(importe - t.total).isZero()) falla(QStringLiteral("El saldo debe ser igual a 0 (cero)"));
    // The debtors have to take the whole typed amount: for 1160, rows of 1000 and 160 pass, while
    // 1000 and 150 do not.
    if (!(importe - deudores).isZero())
        falla(QStringLiteral("Se debe aplicar el total de la caja a una subcuenta de Deudores Diversos"));
    if (numero <= 0) falla(QStringLiteral("Seleccione correctamente el número de caja"));
    func->MensajeError.clear();
    // The period checked is that of the petty cash's date. The fixed text is used when func gives
    // no message of its own.
    if (!func->ValidaPeriodoAbierto(c.Fecha.year(), c.Fecha.month()))
        falla(func->MensajeError.isEmpty() ? QStringLiteral("El periodo está cerrado. ") : func->MensajeError);
    for (const QString &m : qv::cajachica::RevisaFilasCaja(c.Recibos, filaDeudores)) falla(m);
    // A line with IVA and no IVA subaccount: with IVA posted to the expense
    // the type's "IVA" subaccount is made here when missing, for the line's
    // next computation; this save still stops on the line.
    for (int i = 0; i < c.Recibos.size(); ++i) {
        const ReciboCaja &r = c.Recibos[i];
        if (r.iva <= Currency() || r.idCuentaIVA > 0) continue;
        if (dbmAdministrativo->IVAAlGasto && IDCtaMayorCaja > 0 && IDCuentaIVAGasto <= 0)
            IDCuentaIVAGasto = creaCuentaIVAGasto();
        if (IDCuentaIVAGasto <= 0)
            falla(QStringLiteral("No está seleccionada la cuenta de IVA: ") + filaDeudores(i + 1));
    }
    for (int i = 0; i < c.Recibos.size(); ++i)
        for (const QString &m :
             qv::cajachica::RevisaRetencionesCaja(c.Recibos[i], i + 1, dbmAdministrativo->TipoPersona))
            falla(m);
    // Goes through the grid rather than the document's list, which omits rows without an amount,
    // so the message names the row as the user sees it.
    for (int f = 1; f < ui->grdDeudoresDiv->rowCount(); ++f)
        if (qv::ui::importeDe(ui->grdDeudoresDiv, ddAplicar, f) > Currency() &&
            ui->grdDeudoresDiv->cell(ddIDSubCta, f).toInt() <= 0)
            falla(QStringLiteral("No esta seleccionado correctamente el Deudor Diverso: ") + filaDeudores(f));
    return ok;
}

void TfrmAltaCajaDeudores::btnGuardarClick() {
    if (Cargada) return;
    // The numeric cells of both grids are checked before anything is added up from them.
    qv::ui::compruebaNumeros(ui->grdCajaChica, {ccSubtotal, ccIVA, ccRetIVA, ccRetISR, ccIEPS, ccTotal});
    qv::ui::compruebaNumeros(ui->grdDeudoresDiv, {ddAplicar});
    CalcularTotales();
    if (!ValidarCaja()) return;
    if (Consulta && qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información de la caja chica ¿Desea "
                                                              "continuar?")) != qv::ui::Answer::Yes)
        return;
    qv::cajachica::CajaChica c = Documento();
    // Kept apart because c.NumCajaChica holds the stored number after the save. If 7 was shown and
    // 8 was stored, takenNotice has both to word the notice.
    const int mostrado = c.NumCajaChica;
    qv::cajachica::GuardaCajaChica g;
    // On failure the capture stays on screen to be corrected and saved again; only a successful
    // save clears it.
    if (!g.Guarda(c, Cuentas)) {
        QString e = qv::cajachica::TextoLineasGastoChofer(g.Errores).trimmed();
        // The prefix is added only when the text does not already begin with it, so it does not
        // appear twice.
        if (!e.startsWith(QStringLiteral("Error al guardar"))) e = QStringLiteral("Error al guardar: ") + e;
        qv::ui::message(e);
        return;
    }
    QString aviso = QStringLiteral("Se registró correctamente la caja chica");
    const QString otro = qv::db::Numbering::takenNotice(mostrado, c.NumCajaChica, QStringLiteral("la caja chica"));
    if (!otro.isEmpty()) aviso += QStringLiteral(". ") + otro;
    qv::ui::message(aviso);
    LimpiarPantalla();
}

// Works on a stored petty cash alone, since IDCajaChica is 0 during a new capture. A result of
// zero or less counts as failure and leaves the screen unchanged.
void TfrmAltaCajaDeudores::btnEliminarCajaClick() {
    if (IDCajaChica <= 0) return;
    // One a cheque paid is refused by the database with its own message.
    func->MensajeError.clear();
    if (func->EliminarCajaChica(IDCajaChica) > 0) {
        qv::ui::message(QStringLiteral("Se eliminó correctamente la caja chica"));
        LimpiarPantalla();
    } else {
        qv::ui::message(func->MensajeError);
    }
}

void TfrmAltaCajaDeudores::btnAnticiposClick() {
    if (Cargada) return;
    // Brings edtSaldoCargo up to date first, because the balance is read from its text on the next
    // line.
    CalcularTotales();
    const Currency saldo = qv::importeDeTexto(ui->edtSaldoCargo->text());
    QWidget *d = qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmAplicarAnticiposLiq"),
        {{QStringLiteral("Origen"), QStringLiteral("Caja Deudores")},
         {QStringLiteral("SoloDeudoresVarios"), true},
         {QStringLiteral("SaldoCargo"), QVariant::fromValue(saldo)}},
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                            QStringLiteral("  -  DEUDORES POR APLICAR")));
    if (!d) return;
    // The dialog's fields are found by object name, and one that does not exist is skipped. The
    // chosen balances come back through RecibeAnticipos.
    if (auto *e = d->findChild<QLineEdit *>(QStringLiteral("edtNumCaja"))) e->setText(ui->edtNumCaja->text());
    if (auto *e = d->findChild<QLineEdit *>(QStringLiteral("edtSaldo"))) e->setText(qv::conMascara(saldo));
}

// Signals are blocked while the rows are written, so the sums are done once at the end.
// CalcularDeudores is enough because the receipts have not changed.
void TfrmAltaCajaDeudores::RecibeAnticipos(const QString &, const QList<SaldoPorAplicar> &saldos) {
    {
        const QSignalBlocker bloqueo(ui->grdDeudoresDiv);
        qv::cajachica::aplicaSaldos(ui->grdDeudoresDiv, saldos);
    }
    CalcularDeudores();
}

void TfrmAltaCajaDeudores::btnQuitarAnticiposClick() {
    if (Cargada) return;
    qv::ui::Grid *a = ui->grdDeudoresDiv;
    {
        const QSignalBlocker bloqueo(a);
        // Goes from the bottom up because removing a row shifts those below it. With rows 2 and 3
        // ticked, going down would remove 2, move 3 into its place and skip it.
        for (int f = a->rowCount() - 1; f >= 1; --f)
            if (a->isChecked(ddMarca, f)) a->removeRowAt(f);
    }
    if (a->rowCount() < 2) FilaDeudores();
    CalcularTotales();
}

void TfrmAltaCajaDeudores::RecibeRFC(const RFCDevuelto &r) {
    Rejilla->RecibeRFC(r);
}

// Clears the capture but keeps the date, the number and the account type, which edtNumCajaExit
// relies on. The flags go first so that Rejilla is no longer read-only when it is emptied.
void TfrmAltaCajaDeudores::LimpiarCaptura() {
    IDCajaChica = 0;
    Cargada = false;
    TieneCheque = false;
    Consulta = false;
    NumConsulta = 0;
    IDProveedor = 0;
    HabilitarCaptura();
    for (QLineEdit *e : {ui->edtImporte, ui->edtSaldo, ui->edtTotalCaja, ui->edtTotalDeudores, ui->edtApliDeudores,
                         ui->edtSaldoCargo, ui->edtNumProveedor, ui->edtNomProveedor, ui->edtEjercicio, ui->edtMes})
        e->clear();
    Rejilla->Vacia();
    {
        const QSignalBlocker bloqueo(ui->grdDeudoresDiv);
        ui->grdDeudoresDiv->setRowCount(1);
    }
    FilaDeudores();
    ui->txtRFC->setText(QStringLiteral("RFC Seleccionado: "));
    ui->edtNumCaja->show();
    ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    ui->btnGuardar->show();
    QFont f = ui->btnConsultar->font();
    f.setBold(false);
    ui->btnConsultar->setFont(f);
    for (QWidget *w : {static_cast<QWidget *>(ui->cbxNumCaja), static_cast<QWidget *>(ui->lblNumCaja),
                       static_cast<QWidget *>(ui->edtEjercicio), static_cast<QWidget *>(ui->lblEjercicio),
                       static_cast<QWidget *>(ui->edtMes), static_cast<QWidget *>(ui->lblMes)})
        w->hide();
    // Runs last to bring the expenses, the supplier panel and the IVA subaccount in line with the
    // type shown, which CargarCaja may have changed without refreshing them.
    cbxTipoCtasCajaChange();
}

void TfrmAltaCajaDeudores::LimpiarPantalla() {
    LimpiarCaptura();
    {
        // The date's signal is blocked and the number proposed explicitly below, so it is asked
        // for exactly once, even when the date was already today's and no signal would come.
        const QSignalBlocker b(ui->dtpFecha);
        ui->dtpFecha->setDate(func->Reloj ? func->Reloj() : QDate::currentDate());
    }
    ProponerNumero();
    ui->dtpFecha->setFocus();
}
