/*
 * Captures a driver's expense settlement, checks it and hands it to GuardaCajaChica, or brings a
 * stored one back to the screen. EligeChofer fixes the driver, which the number proposed and the
 * lookups of stored settlements depend on. Receipts live in the expense grid that Rejilla runs,
 * advances in grdAnticipos, and CalcularTotales and CalcularAnticipos derive the totals from both.
 * Documento turns the screen into the CajaChica that btnGuardarClick validates and saves.
 * IDCajaChica tells the two modes apart: 0 while a new settlement is typed, the stored id after
 * CargarLiquidacion, and 0 again after LimpiarCaptura.
 */
#include "payments/cajachica/TfrmAltaCajaLiqChofer.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/ListaRFC.h"
#include "payments/cajachica/ColumnasCaja.h"
#include "payments/cajachica/Liquidacion.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAltaCajaLiqChofer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

using qv::Currency;
using qv::cajachica::AnticipoCaja;
using qv::cajachica::ReciboCaja;

// The destructor sets this back to null when it points at the window being destroyed, so it must
// be tested before use.
TfrmAltaCajaLiqChofer *frmAltaCajaLiqChofer = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCajaLiqChofer, frmAltaCajaLiqChofer)

namespace {

// The settlement's grid: the petty-cash columns up to the stored line's id.
constexpr int kColumnasLiq = ccIDDetalle + 1;
// The balances grid, as the apply-advances dialog fills it.
enum ColAnt { anMarca, anNombre, anRef, anImporte, anSaldo, anAplicar, anIDSubCta, anNomCtaMayor, anColumnas };

}  // namespace

// The order matters: the date before the yearly IVA percentage, the accounts before the grid that
// receives them, the grids' columns before any row is added, and the first LimpiarPantalla last,
// because it needs the lists and grids in place.
TfrmAltaCajaLiqChofer::TfrmAltaCajaLiqChofer(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaCajaLiqChofer>()) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    // Wraps a slot that reads typed amounts, so that letters in a field end that action with a
    // message. Slots that call CalcularTotales from a button or a field are connected through it.
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    ui->dtpFecha->setDate(func->Reloj ? func->Reloj() : QDate::currentDate());
    ui->cbxNumCaja->hide();
    ui->lblNumCaja->hide();
    ui->btnAltaRFC->hide();
    // The year comes from dtpFecha, so the date has to be set before this line. The percentage is
    // kept without decimals.
    PorcentajeIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), ui->dtpFecha->date().year()).rounded(0);

    qv::ui::Lista tipos(ui->cbxTipoCtasCaja);
    // Fills the visible list and cbxIDCtaMayorCaja in the same call; the combo's first entry
    // stands for no account, as cbxTipoCtasCajaChange reads it.
    func->LlenaCuentasMayor(tipos, cbxIDCtaMayorCaja, QStringLiteral("filtrocajachica"));
    Cuentas = qv::cajachica::CuentasCaja::Busca();
    IDIVARecuperado = func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    // Falls back to the account in Cuentas, which is why Cuentas is loaded first. The message
    // appears only when neither gives an id above 0, and the window opens all the same.
    if (IDIVARecuperado <= 0) IDIVARecuperado = Cuentas.IVAPorRecuperar;
    if (IDIVARecuperado <= 0) qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor: IVA Recuperado"));
    if (Cuentas.AcreedoresDiversos <= 0)
        qv::ui::message(QStringLiteral("No encontró la cuenta de mayor: ACREEDORES DIVERSOS"));
    Rejilla = new qv::cajachica::RejillaGastos(this, ui->grdCajaChica, ui->txtRFC, kColumnasLiq);
    Rejilla->PorcentajeIVAAnual = PorcentajeIVAAnual;
    Rejilla->IDIVARecuperado = IDIVARecuperado;
    // The grid knows nothing of this window's other fields: it reports back through these
    // callbacks, for the totals, for the supplier dialog and for the name of the account type
    // chosen.
    Rejilla->Totales = [this] { CalcularTotales(); };
    Rejilla->AltaRFC = [this](int fila) {
        // Row 0 is the heading, so only a row above 0 has a person type to hand to the dialog;
        // otherwise the dialog gets an empty one.
        qv::payments::AbreAltaRFC(this, QStringLiteral("Alta Liq"),
                                  fila > 0 ? ui->grdCajaChica->cell(ccTipoPersona, fila).trimmed() : QString(),
                                  QString());
    };
    Rejilla->TipoCuentas = [this] { return ui->cbxTipoCtasCaja->currentText(); };
    Rejilla->LlenaPorcentajes();
    Rejilla->LlenaRFCs();
    qv::ui::Lista numeros(ui->cbxChofer), nombres(ui->cbxNomChofer);
    // Numbers, names and ids are filled together and share positions: entry 3 of either combo is
    // the driver whose id is entry 3 of cbxIDChofer. Sorting or filtering one list alone would
    // select the wrong driver.
    func->LlenaChoferes(cbxIDChofer, numeros, nombres, QStringLiteral("Activo"));
    PreparaGrids();

    // QComboBox emits activated only when the user chooses, so the setCurrentIndex calls in
    // EligeChofer don't come back into these slots.
    connect(ui->cbxChofer, &QComboBox::activated, this, [this] { cbxChoferChange(); });
    connect(ui->cbxNomChofer, &QComboBox::activated, this, [this] { cbxNomChoferChange(); });
    connect(ui->cbxTipoCtasCaja, &QComboBox::activated, this, [this] { cbxTipoCtasCajaChange(); });
    connect(ui->btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(ui->edtNumCaja, &QLineEdit::editingFinished, this, [this] { edtNumCajaExit(); });
    connect(ui->cbxNumCaja, &QComboBox::activated, this, [this] { cbxNumCajaChange(); });
    connect(ui->edtImporte, &QLineEdit::editingFinished, this, cn([this] { CalcularTotales(); }));
    connect(ui->grdCajaChica, &QTableWidget::cellClicked, this, [this](int, int col) {
        if (col == 0 && TieneCheque)
            qv::ui::message(QStringLiteral("No se puede modificar la caja, porque tiene cheque(s) relacionado(s)"));
    });
    // cellChanged also fires when the program writes a cell. Code that fills this grid therefore
    // blocks its signals and recalculates once at the end; without that, each amount written would
    // run the totals on a half-filled grid.
    connect(ui->grdAnticipos, &QTableWidget::cellChanged, this, [this](int, int col) {
        if (col == anAplicar) qv::ui::capturaNumerica(this, [this] { CalcularTotales(); });
    });
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(ui->btnAnticipos, &QPushButton::clicked, this, cn([this] { btnAnticiposClick(); }));
    connect(ui->btnQuitarAnticipos, &QPushButton::clicked, this, cn([this] { btnQuitarAnticiposClick(); }));
    connect(ui->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    connect(ui->btnLimpiarCaja, &QPushButton::clicked, this, [this] { LimpiarPantalla(); });
    connect(ui->btnEliminarCaja, &QPushButton::clicked, this, [this] { btnEliminarCajaClick(); });
    connect(ui->btnGenRepLiq, &QPushButton::clicked, this, [this] { btnGenRepLiqClick(); });
    connect(ui->btnDiesel, &QPushButton::clicked, this, [this] { btnDieselClick(); });
    // IDCajaChica is read when the button is pressed, not when the connection is made, so the
    // report receives the settlement then on screen, or 0 if it is a new one.
    connect(ui->btnGenLiq, &QPushButton::clicked, this, [this] {
        qv::shell::VentanasRegistro::abreDialogo(
            this, QStringLiteral("TfrmRepLiqChofer"),
            {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")}, {QStringLiteral("IDCajaChica"), IDCajaChica}},
            qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                                QStringLiteral("  -  LIQUIDACIÓN DE CHOFERES")));
    });
    connect(ui->btnAltaRFC, &QPushButton::clicked, this, [this] { Rejilla->PideRFC(ui->grdCajaChica->currentRow()); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [] { qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaCajaLiqChofer")); });
    qv::ui::onEnter(ui->dtpFecha, [this] {
        // MensajeError is shared through func, so it is emptied first; otherwise the text of an
        // earlier failure could be shown here. With an invalid year the focus stays on the date.
        func->MensajeError.clear();
        if (!func->ValidaEjercicio(ui->dtpFecha->date().year()))
            qv::ui::message(func->MensajeError);
        else
            ui->cbxChofer->setFocus();
    });
    qv::ui::onEnter(ui->cbxChofer, [this] {
        // The choice is applied before IDChofer is tested: with a driver found the focus skips the
        // names list, without one it goes there to look him up by name. The cast gives both
        // branches of the conditional a common type.
        cbxChoferChange();
        (IDChofer > 0 ? static_cast<QWidget *>(ui->cbxTipoCtasCaja) : ui->cbxNomChofer)->setFocus();
    });
    qv::ui::onEnter(ui->cbxNomChofer, [this] {
        cbxNomChoferChange();
        if (IDChofer > 0) ui->cbxTipoCtasCaja->setFocus();
    });
    qv::ui::onEnter(ui->edtNumCaja, [this] {
        // QLineEdit also emits editingFinished on Enter and on losing focus, so edtNumCajaExit can
        // run more than once for one number. The account list is disabled when a stored settlement
        // has just been shown, and then the focus is left alone.
        edtNumCajaExit();
        if (ui->cbxTipoCtasCaja->isEnabled()) ui->cbxTipoCtasCaja->setFocus();
    });
    qv::ui::onEnter(ui->cbxTipoCtasCaja, [this] {
        cbxTipoCtasCajaChange();
        ui->edtImporte->setFocus();
    });
    qv::ui::onEnter(ui->edtImporte, [this] {
        qv::ui::Grid *g = ui->grdCajaChica;
        g->setFocus();
        // The last row is where typing continues, after any lines already in the grid.
        g->setCurrentCell(g->rowCount() - 1, ccNumFactura);
    });

    // Takes the first real account when there is one, otherwise the entry at 0. Setting the index
    // in code doesn't emit activated, so the change is applied by hand on the next line.
    ui->cbxTipoCtasCaja->setCurrentIndex(ui->cbxTipoCtasCaja->count() > 1 ? 1 : 0);
    cbxTipoCtasCajaChange();
    LimpiarPantalla();
}

// The child widgets are destroyed by the QWidget base, after ui and the other members are gone. A
// signal sent by one of them at that point, such as editingFinished on losing focus, would reach a
// slot that uses ui, so they are silenced first. The global is cleared only if it still points
// here, so that a window opened later keeps its pointer.
TfrmAltaCajaLiqChofer::~TfrmAltaCajaLiqChofer() {
    for (QWidget *w : findChildren<QWidget *>()) w->blockSignals(true);
    if (frmAltaCajaLiqChofer == this) frmAltaCajaLiqChofer = nullptr;
}

// Qt sends this event again whenever the window is shown anew, for example after being minimised.
// The flag limits the jump to the date to the first time, so that the user doesn't lose his place.
void TfrmAltaCajaLiqChofer::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    ui->dtpFecha->setFocus();
}

// Only Yes lets the window close with work pending; No and Cancel both keep it open with the focus
// on the save button. The parent is shown again only once closing is settled.
void TfrmAltaCajaLiqChofer::closeEvent(QCloseEvent *event) {
    if (HayPendientes() && qv::ui::confirmYesNoCancel(QStringLiteral(
                               "Tiene información pendiente de guardar ¿Desea salir?")) != qv::ui::Answer::Yes) {
        event->ignore();
        ui->btnGuardar->setFocus();
        return;
    }
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

// The advances grid draws its own heading in row 0, with Qt's headers hidden. That is why loops
// over it start at 1 and a row count below 2 means there are no data rows.
void TfrmAltaCajaLiqChofer::PreparaGrids() {
    Rejilla->Prepara(QStringLiteral("Porc IEPS"), 85);

    qv::ui::Grid *a = ui->grdAnticipos;
    a->setColCount(anColumnas);
    a->setRowCount(1);
    a->setFixedRows(1);
    a->setRow(0, {QString(), QStringLiteral("Nombre"), QStringLiteral("Ref."), QStringLiteral("Importe"),
                  QStringLiteral("Saldo actual"), QStringLiteral("Aplicar a"), QStringLiteral("IDSubCtaAnt"),
                  QStringLiteral("NomCtaMayor")});
    a->horizontalHeader()->setVisible(false);
    a->verticalHeader()->setVisible(false);
    const int anchosAnt[] = {25, 170, 120, 90, 90, 90};
    // Widths for the six visible columns, anMarca to anAplicar. The two after them are hidden but
    // still in use: Documento reads the subaccount id and the main account's name from them.
    for (int c = 0; c < 6; ++c) a->setColWidth(c, anchosAnt[c]);
    a->setColHidden(anIDSubCta, true);
    a->setColHidden(anNomCtaMayor, true);
    a->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    FilaVacia(a);
}

// An empty data row with its box; in the balances grid only the box and the
// amount can be typed.
void TfrmAltaCajaLiqChofer::FilaVacia(qv::ui::Grid *g) {
    if (g == ui->grdCajaChica) {
        Rejilla->FilaVacia();
        return;
    }
    // Writing the blank cells would otherwise emit cellChanged on anAplicar and start a
    // recalculation for an empty row. The cells are written before their flags are changed,
    // because item() gives null for a cell that was never filled.
    const QSignalBlocker bloqueo(g);
    const int r = g->addRow();
    g->addCheckBox(0, r, false);
    for (int c = 1; c < g->colCount(); ++c) g->setCell(c, r, QString());
    for (int c = anNombre; c < anColumnas; ++c)
        if (c != anAplicar) g->item(r, c)->setFlags(g->item(r, c)->flags() & ~Qt::ItemIsEditable);
}

// The driver's own row: his name and his creditor subaccount, within the
// company and branch; the number his next settlement would take.
void TfrmAltaCajaLiqChofer::EligeChofer(int id) {
    // The old driver is dropped before the query, so an id of 0, or one that isn't found in this
    // company and branch, leaves no driver at all rather than the previous one. Callers then test
    // IDChofer > 0.
    IDChofer = 0;
    NomChofer.clear();
    IDCuentaAcreedor = 0;
    if (id > 0) {
        qv::db::Query q(
            func->Conexion(),
            QStringLiteral("SELECT idchofer, nomchofer, idcuentaacreddiv FROM vista_choferes_datos_completos "
                           "WHERE idchofer = :c AND idempresa = :e AND idsucursal = :s"));
        q.bind(QStringLiteral("c"), id)
            .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        q.open();
        if (!q.eof()) {
            IDChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
            NomChofer = q.field(QStringLiteral("nomchofer")).asString();
            IDCuentaAcreedor = int(q.field(QStringLiteral("idcuentaacreddiv")).asInt64());
        }
    }
    // Both combos are moved to the same position, whichever of them was used. With no driver, or
    // one missing from the list, they return to entry 0.
    const int i = cbxIDChofer.indexOf(QString::number(IDChofer));
    ui->cbxChofer->setCurrentIndex(IDChofer > 0 && i >= 0 ? i : 0);
    ui->cbxNomChofer->setCurrentIndex(IDChofer > 0 && i >= 0 ? i : 0);
    // A proposal for the screen, counted among this driver's settlements; it is not reserved.
    // Guarda may end up with another number, which btnGuardarClick then reports. Without a driver
    // the field is left blank.
    NumCajaChica = IDChofer > 0 ? int(qv::db::Numbering::shown(
                                      func->Conexion(), QStringLiteral("caja chica"), QStringLiteral("numcajachica"),
                                      {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                       {QStringLiteral("tipocaja"), QStringLiteral("Liq")},
                                       {QStringLiteral("idchofer"), IDChofer}}))
                                : 0;
    ui->edtNumCaja->setText(NumCajaChica > 0 ? QString::number(NumCajaChica) : QString());
}

void TfrmAltaCajaLiqChofer::cbxChoferChange() {
    // The combo's position is looked up in the parallel id list. An entry whose text isn't a
    // number converts to 0, which EligeChofer takes as no driver.
    EligeChofer(cbxIDChofer.item(ui->cbxChofer->currentIndex()).toInt());
}

void TfrmAltaCajaLiqChofer::cbxNomChoferChange() {
    EligeChofer(cbxIDChofer.item(ui->cbxNomChofer->currentIndex()).toInt());
}

// The expenses offered are the subaccounts of the account type chosen;
// "GASTOS NO DEDUCIBLES" turns the line being typed into its own.
void TfrmAltaCajaLiqChofer::cbxTipoCtasCajaChange() {
    // Entry 0 means no account, so it gives 0 without a message; a name chosen but absent from the
    // catalogue also gives 0, with one. Rejilla receives that 0 in both cases.
    const QString nombre = ui->cbxTipoCtasCaja->currentText();
    IDCtaMayorCaja = ui->cbxTipoCtasCaja->currentIndex() > 0 ? func->IDCuentaPorNombre(nombre) : 0;
    if (ui->cbxTipoCtasCaja->currentIndex() > 0 && IDCtaMayorCaja <= 0)
        qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor: ") + nombre);
    Rejilla->LlenaGastos(IDCtaMayorCaja);
    Rejilla->LineaNoDeducible(IDCtaMayorCaja);
}

ReciboCaja TfrmAltaCajaLiqChofer::ReciboDeFila(int fila) const {
    return Rejilla->ReciboDeFila(fila);
}

// Reads the screen without changing it or checking whether it makes sense, which is left to
// RevisaLiquidacion. The accounts are not part of it; they go to Guarda separately.
qv::cajachica::CajaChica TfrmAltaCajaLiqChofer::Documento() const {
    qv::cajachica::CajaChica c;
    c.EsLiquidacion = true;
    c.IDCajaChica = IDCajaChica;
    c.IDChofer = IDChofer;
    c.NomChofer = NomChofer;
    c.IDCuentaAcreedor = IDCuentaAcreedor;
    c.Fecha = ui->dtpFecha->date();
    int numero = 0;
    const QString t = ui->edtNumCaja->text().trimmed();
    // Three outcomes: a blank field gives 0, a readable number gives itself, and unreadable text
    // gives -1, on which btnGuardarClick stops.
    if (!t.isEmpty() && !qv::ui::enteroDe(ui->edtNumCaja, numero)) numero = -1;
    c.NumCajaChica = numero;
    c.ImporteReembolso = qv::ui::importeDe(ui->edtImporte);
    const qv::ui::Grid *g = ui->grdCajaChica;
    for (int f = 1; f < g->rowCount(); ++f) {
        const ReciboCaja r = ReciboDeFila(f);
        // A row counts once it has a total above zero or an expense account, so the empty row kept
        // for typing is left out, while a line with an account but no amount still reaches the
        // validation.
        if (r.total > Currency() || r.idCuenta > 0) c.Recibos << r;
    }
    const qv::ui::Grid *a = ui->grdAnticipos;
    for (int f = 1; f < a->rowCount(); ++f) {
        const Currency importe = qv::ui::importeDe(a, anAplicar, f);
        // Only a row with neither an amount nor a name is skipped. An advance listed with 0 to
        // apply is passed on with its zero.
        if (importe.isZero() && a->cell(anNombre, f).trimmed().isEmpty()) continue;
        c.Anticipos << AnticipoCaja{a->cell(anNombre, f), importe, a->cell(anIDSubCta, f).trimmed().toInt(),
                                    a->cell(anNomCtaMayor, f)};
    }
    return c;
}

// Letters in the amount or a line stop here with their message (every caller
// runs under capturaNumerica).
void TfrmAltaCajaLiqChofer::CalcularTotales() {
    // Both amounts are read before anything is written, so if a read stops on letters the figures
    // on screen stay as they were. For example, an amount of 5,000.00 with receipts of 4,200.00
    // shows a balance of 800.00; with receipts of 5,300.00 it shows -300.00.
    const Currency importe = qv::ui::importeDe(ui->edtImporte);
    const Currency total = Rejilla->Total();
    // A blank amount stays blank instead of becoming a formatted zero, because the save tells an
    // amount not typed from one of zero through hayImporte.
    if (!ui->edtImporte->text().trimmed().isEmpty()) ui->edtImporte->setText(qv::conMascara(importe));
    ui->edtSaldo->setText(qv::conMascara(importe - total));
    ui->edtTotalCaja->setText(qv::conMascara(total));
    CalcularAnticipos();
}

void TfrmAltaCajaLiqChofer::CalcularAnticipos() {
    // RecibeAnticipos and LimpiarCaptura call this directly, outside capturaNumerica, so amounts
    // are read in tolerant mode for as long as this object lives.
    const qv::LecturaTolerante tolerante;
    const Currency total = Rejilla->Total();
    QVector<AnticipoCaja> anticipos;
    const qv::ui::Grid *a = ui->grdAnticipos;
    // The calculation gets just the amount and the main account's name for each row; the name and
    // subaccount are left blank here, and Documento fills them for the save.
    for (int f = 1; f < a->rowCount(); ++f)
        anticipos << AnticipoCaja{QString(), qv::ui::importeDe(a, anAplicar, f), 0, a->cell(anNomCtaMayor, f)};
    const qv::cajachica::TotalesLiquidacion t = qv::cajachica::CalculaLiquidacion(total, anticipos);
    ui->edtAntGastos->setText(qv::conMascara(t.antGastos));
    ui->edtCobroGuias->setText(qv::conMascara(t.cobroGuias));
    ui->edtSaldoCargo->setText(qv::conMascara(t.saldoCargo));
    ui->edtTotalAnticipos->setText(qv::conMascara(t.aplicado));
}

void TfrmAltaCajaLiqChofer::RecibeRFC(const RFCDevuelto &r) {
    Rejilla->RecibeRFC(r);
}

void TfrmAltaCajaLiqChofer::RecibeAnticipos(const QString &, const QList<SaldoPorAplicar> &saldos) {
    {
        // The blocker lives only inside these braces: the balances go in without one recalculation
        // per cell, signals are restored, and the totals are then worked out once.
        const QSignalBlocker bloqueo(ui->grdAnticipos);
        qv::cajachica::aplicaSaldos(ui->grdAnticipos, saldos);
    }
    CalcularAnticipos();
}

void TfrmAltaCajaLiqChofer::btnAnticiposClick() {
    // Refreshes edtSaldoCargo before it is read on the next line; the dialog would otherwise start
    // from a balance that ignores the latest changes.
    CalcularTotales();
    const Currency saldo = qv::importeDeTexto(ui->edtSaldoCargo->text());
    QWidget *d = qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmAplicarAnticiposLiq"),
        {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")},
         {QStringLiteral("IDChofer"), IDChofer},
         {QStringLiteral("SaldoCargo"), QVariant::fromValue(saldo)}},
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                            QStringLiteral("  -  ANTICIPOS POR APLICAR")));
    // Without a dialog there is nothing to fill. Its fields are found by object name, so renaming
    // them there would leave them blank without an error.
    if (!d) return;
    if (auto *e = d->findChild<QLineEdit *>(QStringLiteral("edtNumCaja"))) e->setText(ui->edtNumCaja->text());
    if (auto *e = d->findChild<QLineEdit *>(QStringLiteral("edtSaldo"))) e->setText(qv::conMascara(saldo));
}

// Ticked rows go; an empty row stays when none remains.
void TfrmAltaCajaLiqChofer::btnQuitarAnticiposClick() {
    qv::ui::Grid *a = ui->grdAnticipos;
    {
        const QSignalBlocker bloqueo(a);
        // Goes from the bottom up because removing a row moves the ones below it. With rows 2 and
        // 3 ticked, removing 2 first would turn 3 into 2 and an upward loop would pass over it.
        for (int f = a->rowCount() - 1; f >= 1; --f)
            if (a->isChecked(anMarca, f)) a->removeRowAt(f);
    }
    if (a->rowCount() < 2) FilaVacia(a);
    CalcularTotales();
}

void TfrmAltaCajaLiqChofer::btnEliminarSelClick() {
    // A settlement paid by cheque keeps its lines; btnGuardarClick applies the same rule to
    // changes made in other ways.
    if (TieneCheque) {
        qv::ui::message(QStringLiteral("No se puede modificar la caja, porque tiene cheque(s) relacionado(s)"));
        return;
    }
    Rejilla->QuitaMarcadas();
}

// A number typed: the driver's stored settlement of that number is shown
// read-only; any other starts a new one under it.
void TfrmAltaCajaLiqChofer::edtNumCajaExit() {
    if (ui->edtNumCaja->text().trimmed().isEmpty()) return;
    int numero = 0;
    if (!qv::ui::enteroDe(ui->edtNumCaja, numero)) {
        ui->edtNumCaja->setFocus();
        return;
    }
    const int id = idLiquidacion(numero);
    if (id <= 0) {
        // The number isn't stored. If a stored settlement was on screen, its lines must not be
        // carried to the new number, so the capture is emptied, which keeps the driver. If a new
        // one was being typed, nothing is touched and it simply takes this number.
        if (IDCajaChica > 0) {
            LimpiarCaptura();
            ui->edtNumCaja->setText(QString::number(numero));
            ui->dtpFecha->setFocus();
        }
        return;
    }
    // Leaving the field without changing the number must not reload the settlement, since that
    // would overwrite what has been typed in it.
    if (id == IDCajaChica) return;
    CargarLiquidacion(id);
    // CargarLiquidacion turns Consulta on, so it is turned off after the call. Picking the same
    // settlement from the consult list doesn't disable these widgets. LimpiarCaptura enables the
    // same ones again, so the two lists have to be kept alike.
    Consulta = false;
    for (QWidget *w : {static_cast<QWidget *>(ui->dtpFecha), static_cast<QWidget *>(ui->cbxTipoCtasCaja),
                       static_cast<QWidget *>(ui->grdCajaChica), static_cast<QWidget *>(ui->btnAltaRFC),
                       static_cast<QWidget *>(ui->btnGuardar)})
        w->setEnabled(false);
}

// Returns 0 when nothing matches. The driver is part of the search because settlement numbers are
// counted per driver: number 5 can exist for several of them, and without one chosen the number
// alone identifies nothing.
int TfrmAltaCajaLiqChofer::idLiquidacion(int numero) const {
    if (numero <= 0 || IDChofer <= 0) return 0;
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcajachica FROM vista_caja_chica WHERE idempresa = :e AND idsucursal "
                                   "= :s AND tipocaja = 'Liq' AND idchofer = :c AND numcajachica = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("c"), IDChofer)
        .bind(QStringLiteral("n"), numero);
    q.open();
    return q.eof() ? 0 : int(q.field(QStringLiteral("idcajachica")).asInt64());
}

// The list takes the place of the number field, and the bold button marks the mode. LimpiarCaptura
// undoes all of it.
void TfrmAltaCajaLiqChofer::btnConsultarClick() {
    LlenarNumerosCaja();
    QFont f = ui->btnConsultar->font();
    f.setBold(true);
    ui->btnConsultar->setFont(f);
    ui->cbxNumCaja->show();
    ui->lblNumCaja->show();
    ui->edtNumCaja->hide();
    Consulta = true;
}

void TfrmAltaCajaLiqChofer::LlenarNumerosCaja() {
    // The first entry is a prompt, so the stored numbers start at position 1, which is what
    // cbxNumCajaChange expects.
    QStringList l{QStringLiteral("[Seleccione]")};
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT numcajachica FROM vista_caja_chica WHERE idempresa = :e AND idsucursal = :s "
                                   "AND tipocaja = 'Liq' AND idchofer = :c ORDER BY numcajachica"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("c"), IDChofer);
    for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("numcajachica")).asString();
    qv::ui::Lista(ui->cbxNumCaja).assign(l);
    ui->cbxNumCaja->setCurrentIndex(0);
}

void TfrmAltaCajaLiqChofer::cbxNumCajaChange() {
    // Choosing the prompt gives number 0, for which idLiquidacion returns 0 without a query; it
    // ends like a number that isn't found, with the message and the whole screen cleared, driver
    // included.
    const int numero = ui->cbxNumCaja->currentIndex() > 0 ? ui->cbxNumCaja->currentText().toInt() : 0;
    const int id = idLiquidacion(numero);
    if (id <= 0) {
        qv::ui::message(QStringLiteral("No se encontró la caja seleccionada"));
        LimpiarPantalla();
        return;
    }
    CargarLiquidacion(id);
}

// A stored settlement shown for modification: its lines (those on
// "Gasolina y aceites Exenta" aside), painted as stored, and the advances
// it applied.
void TfrmAltaCajaLiqChofer::CargarLiquidacion(int id) {
    IDCajaChica = id;
    // Asked once on loading and kept, since the grid click, the line removal and the save all
    // consult it.
    TieneCheque = qv::cajachica::GuardaCajaChica::PagadaConCheque(id);
    qv::db::Query h(func->Conexion(), QStringLiteral("SELECT numcajachica, fecha, total FROM \"caja chica\" WHERE "
                                                     "idcajachica = :c AND idempresa = :e"));
    h.bind(QStringLiteral("c"), id).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    h.open();
    if (h.eof()) return;
    NumCajaChica = int(h.field(QStringLiteral("numcajachica")).asInt64());
    ui->dtpFecha->setDate(h.field(QStringLiteral("fecha")).asDateTime().date());
    ui->edtImporte->setText(qv::conMascara(h.field(QStringLiteral("total")).asCurrency()));
    ui->edtNumCaja->setText(QString::number(NumCajaChica));
    h.close();
    qv::ui::Grid *g = ui->grdCajaChica;
    Rejilla->MuestraGuardados(id, Cuentas.GasolinaExenta);
    // Adds a blank row below the stored lines so that new ones can be typed. Such lines have no
    // ccIDDetalle, and HayPendientes recognises them by that.
    FilaVacia(g);
    qv::ui::Grid *a = ui->grdAnticipos;
    {
        // Stays in force for the whole fill. FilaVacia sets a blocker of its own, but
        // QSignalBlocker restores the state it found, so signals are still blocked when it
        // returns.
        const QSignalBlocker bloqueo(a);
        a->setRowCount(1);
        // Takes the settlement's credit entries except those of the driver's creditor account. The
        // joins are LEFT ones so that a payment not linked to a debtor still comes back, without a
        // subaccount, and is listed as "Otros".
        qv::db::Query r(func->Conexion(),
                        QStringLiteral("SELECT r.formapago, r.cantidadpagada, c.idcuentacontable, "
                                       "c.nomcuentacontable, m.nomcuentafijo AS nomctamayorfijo FROM \"caja chica "
                                       "registro\" r LEFT JOIN \"deudores diversos\" d ON d.iddeudordiverso = "
                                       "r.iddocumento AND r.formapago = 'Deudor Div' LEFT JOIN \"catalogo cuentas "
                                       "contables\" c ON c.idcuentacontable = d.idcuentacontable LEFT JOIN \"catalogo "
                                       "cuentas contables\" m ON m.idcuentacontable = c.idctamayor WHERE "
                                       "r.idcajachica = :c AND r.tiporegistro = 'Abono' AND r.formapago <> 'Acreed "
                                       "Div' ORDER BY r.formapago, r.idcajachicaregistro"));
        r.bind(QStringLiteral("c"), id);
        for (r.open(); !r.eof(); r.next()) {
            const int sub = int(r.field(QStringLiteral("idcuentacontable")).asInt64());
            const Currency pagado = r.field(QStringLiteral("cantidadpagada")).asCurrency();
            // The documents of one subaccount come back as one row.
            int f = -1;
            // Looks for a row already holding this subaccount. Payments of 300.00 and 200.00 on
            // the same one leave a single row with 500.00 to apply. Payments without a subaccount
            // are never joined, so each gets its own row.
            for (int x = 1; x < a->rowCount() && f < 0; ++x)
                if (sub > 0 && a->cell(anIDSubCta, x).toInt() == sub) f = x;
            if (f > 0) {
                a->setCell(anAplicar, f, qv::conMascara(qv::importeDeTexto(a->cell(anAplicar, f)) + pagado));
                continue;
            }
            FilaVacia(a);
            f = a->rowCount() - 1;
            // The values are laid from anNombre onwards: the reference, amount and balance stay
            // blank, the sum paid falls on anAplicar, and the last two land in the hidden columns
            // that Documento reads back when the settlement is saved again.
            a->setRow(
                f,
                {sub > 0 ? r.field(QStringLiteral("nomcuentacontable")).asString() : QStringLiteral("Otros"), QString(),
                 QString(), QString(), qv::conMascara(pagado), sub > 0 ? QString::number(sub) : QString(),
                 r.field(QStringLiteral("nomctamayorfijo")).asString()},
                anNombre);
        }
    }
    if (a->rowCount() < 2) FilaVacia(a);
    ui->btnGuardar->setText(QStringLiteral("&Modificar"));
    Consulta = true;
    // The fill ran with signals blocked, so the totals are still those of the previous screen
    // until this call.
    CalcularTotales();
}

void TfrmAltaCajaLiqChofer::btnGuardarClick() {
    if (Cuentas.CajasChicas <= 0) {
        qv::ui::message(QStringLiteral("Falta la cuenta de Cajas Chicas en el catálogo"));
        return;
    }
    // Numbers are checked cell by cell before the totals and the document are built from them, so
    // that neither starts from text that isn't an amount.
    qv::ui::compruebaNumeros(ui->grdCajaChica, {ccSubtotal, ccIVA, ccRetIVA, ccRetISR, ccIEPS, ccTotal});
    qv::ui::compruebaNumeros(ui->grdAnticipos, {anAplicar});
    CalcularTotales();
    qv::cajachica::CajaChica c = Documento();
    if (c.NumCajaChica < 0) return;
    qv::cajachica::CapturaLiquidacion k;
    k.hayImporte = !ui->edtImporte->text().trimmed().isEmpty();
    k.importe = c.ImporteReembolso;
    k.idAcreedores = Cuentas.AcreedoresDiversos;
    func->MensajeError.clear();
    // A closed period doesn't stop the save here: its text goes into k, and RevisaLiquidacion
    // returns it along with whatever else it finds. The fixed sentence is used when the check
    // gives no reason of its own.
    if (!func->ValidaPeriodoAbierto(c.Fecha.year(), c.Fecha.month()))
        k.errorPeriodo =
            func->MensajeError.isEmpty() ? QStringLiteral("El periodo está cerrado. ") : func->MensajeError;
    const QString errores = qv::cajachica::RevisaLiquidacion(c, k);
    if (!errores.isEmpty()) {
        qv::ui::message(errores);
        return;
    }
    // Only a stored settlement goes through the cheque rule and the confirmation; a new one goes
    // straight to the save.
    if (IDCajaChica > 0) {
        if (TieneCheque) {
            qv::ui::message(
                QStringLiteral("No se puede modificar la caja chica seleccionada, tiene cheque(s) relacionado(s)"));
            return;
        }
        if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información de la caja chica ¿Desea "
                                                      "continuar?")) != qv::ui::Answer::Yes)
            return;
    }
    // Kept apart because Guarda can change the number in c. If 12 was on screen and c comes back
    // with 13, takenNotice compares the two and its text is added to the success message.
    const int mostrado = c.NumCajaChica;
    qv::cajachica::GuardaCajaChica g;
    if (!g.Guarda(c, Cuentas)) {
        // A header that could not be written is told in this window's words:
        // the procedure's text and the sentence, without the "Error al
        // guardar: " the save opens every later step's message with.
        const QString abre = QStringLiteral("Error al guardar: ");
        // Both sides are trimmed because the prefix ends in a space. An error made of the prefix
        // alone says nothing, so it becomes empty and the general message is shown further down.
        QString e =
            g.Errores.trimmed() == abre.trimmed() ? QString() : qv::cajachica::TextoLineasGastoChofer(g.Errores);
        if (e.startsWith(abre) && e.contains(QStringLiteral(" No se registró correctamente la caja chica. ")))
            e.remove(0, abre.size());
        qv::ui::message(e.trimmed().isEmpty() ? QStringLiteral("Hubo errores al registrar la liquidación") : e);
        // The screen is left as it was, so the user can correct it and save again; only a
        // successful save clears it.
        return;
    }
    QString aviso = QStringLiteral("Se registró correctamente la caja chica");
    const QString otro = qv::db::Numbering::takenNotice(mostrado, c.NumCajaChica, QStringLiteral("la liquidación"));
    if (!otro.isEmpty()) aviso += QStringLiteral(". ") + otro;
    qv::ui::message(aviso);
    LimpiarPantalla();
}

void TfrmAltaCajaLiqChofer::btnEliminarCajaClick() {
    if (IDCajaChica <= 0) return;
    func->MensajeError.clear();
    // A result above 0 means the settlement was deleted and the screen can be emptied. Otherwise
    // it stays on view and the reason is taken from MensajeError, cleared beforehand so that it
    // belongs to this attempt.
    if (func->EliminarCajaChica(IDCajaChica) > 0) {
        qv::ui::message(QStringLiteral("Se eliminó correctamente la caja chica"));
        LimpiarPantalla();
    } else {
        qv::ui::message(func->MensajeError);
    }
}

void TfrmAltaCajaLiqChofer::btnGenRepLiqClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmRepLiqChoferesPagos"), {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")}},
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                            QStringLiteral("  -  REPORTE DE LIQUIDACIÓN DE CHOFERES")));
}

void TfrmAltaCajaLiqChofer::btnDieselClick() {
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmCalculoDiesel"),
                                             {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")}});
}

// Returns the window to a new settlement but keeps the driver, the date, the number and the
// account type. edtNumCajaExit relies on this to start another one for the same driver;
// LimpiarPantalla clears more.
void TfrmAltaCajaLiqChofer::LimpiarCaptura() {
    IDCajaChica = 0;
    TieneCheque = false;
    Consulta = false;
    for (QWidget *w : {static_cast<QWidget *>(ui->dtpFecha), static_cast<QWidget *>(ui->cbxTipoCtasCaja),
                       static_cast<QWidget *>(ui->grdCajaChica), static_cast<QWidget *>(ui->btnAltaRFC),
                       static_cast<QWidget *>(ui->btnGuardar)})
        w->setEnabled(true);
    for (QLineEdit *e : {ui->edtImporte, ui->edtSaldo, ui->edtTotalCaja, ui->edtTotalAnticipos}) e->clear();
    {
        const QSignalBlocker b1(ui->grdCajaChica), b2(ui->grdAnticipos);
        ui->grdCajaChica->setRowCount(1);
        ui->grdAnticipos->setRowCount(1);
    }
    // Each grid is cut back to its heading and then given one blank row, so there is always
    // somewhere to type.
    FilaVacia(ui->grdCajaChica);
    FilaVacia(ui->grdAnticipos);
    // With the advances already emptied, this brings the advance, waybill and balance figures up
    // to date, which the list of cleared fields above doesn't include. It also writes a formatted
    // zero in the advances total, so that field is cleared again afterwards.
    CalcularAnticipos();
    ui->edtTotalAnticipos->clear();
    ui->txtRFC->setText(QStringLiteral("RFC Seleccionado: "));
    ui->edtNumCaja->show();
    ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    ui->btnGuardar->show();
    ui->btnAnticipos->setEnabled(true);
    QFont f = ui->btnConsultar->font();
    f.setBold(false);
    ui->btnConsultar->setFont(f);
    ui->cbxNumCaja->hide();
    ui->lblNumCaja->hide();
}

void TfrmAltaCajaLiqChofer::LimpiarPantalla() {
    // Comes first because it enables the date field again; a disabled widget can't take the focus
    // given to it at the end. The account type chosen is kept for the next settlement.
    LimpiarCaptura();
    EligeChofer(0);
    ui->dtpFecha->setDate(func->Reloj ? func->Reloj() : QDate::currentDate());
    ui->edtNumCaja->clear();
    ui->dtpFecha->setFocus();
}

bool TfrmAltaCajaLiqChofer::HayPendientes() const {
    // Runs while the window is closing, where letters in an amount must not interrupt the
    // question, so the amounts are read in tolerant mode.
    const qv::LecturaTolerante tolerante;
    // Two things count as pending: a new settlement with a driver and an amount above zero, or, in
    // a stored one as well, a line with a total above zero and no stored id. A driver chosen with
    // nothing else typed closes without asking.
    if (IDCajaChica <= 0 && IDChofer > 0 && qv::ui::importeDe(ui->edtImporte) > Currency()) return true;
    for (int f = 1; f < ui->grdCajaChica->rowCount(); ++f)
        if (ui->grdCajaChica->cell(ccIDDetalle, f).trimmed().isEmpty() &&
            qv::ui::importeDe(ui->grdCajaChica, ccTotal, f) > Currency())
            return true;
    return false;
}
