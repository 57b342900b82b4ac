/*
 * Captures a petty cash box: receipts typed in or read from a CFDI file are calculated, checked
 * and added to a grid, then saved together, and a stored box can be loaded back, changed or
 * deleted. Field edits run CalcularImportes, which leaves its result in calculo_; ReciboCapturado
 * takes the amounts from there, so the calculation has to come first. Accepted receipts live in
 * Recibos and are mirrored in the grid, receipt i on row i + 1 under the header row, and both must
 * change together. LimpiarPantalla starts a new box, MostrarCaja loads a stored one, and
 * documento() packs the window's state for GuardaCajaChica.
 */
#include "payments/cajachica/TfrmAltaCajaChica.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/ListaRFC.h"
#include "payments/cajachica/ColumnasCaja.h"
#include "payments/cajachica/TfrmRepCajaChica.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAltaCajaChica.h"

#include <QCloseEvent>

using qv::Currency;
using qv::cajachica::ConIVA;
using qv::cajachica::EsNoDeducible;
using qv::cajachica::ReciboCaja;

TfrmAltaCajaChica *frmAltaCajaChica = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCajaChica, frmAltaCajaChica)

namespace {

// Light blue background that tells stored rows from those added since; PintaRenglon applies it
// after a load and after a save.
const QColor kGuardado(0xD8, 0xE4, 0xF8);  // $F8E4D8 as the original writes BGR

QString mascaraCaja(Currency c) {
    return qv::conMascara(c);
}

// Booleans travel through grid cells as text, "-1" for true and "0" for false.
QString banderaCaja(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// Rates of zero give an empty cell, so a receipt without ISR retention or IEPS shows a blank rate
// instead of a 0.
QString numeroSimple(Currency c) {
    return c.isZero() ? QString() : CalculoGasto::TextoPorcentaje(c.toDouble());
}

// Today as the library sees it (tests set its clock).
QDate hoyCaja() {
    return func->Reloj ? func->Reloj() : QDate::currentDate();
}

// Same pattern that edtFechaExit and btnGuardarClick parse. If the two differed, a date written
// here would be read back as invalid and turn into 01/01/1900.
QString fechaTexto(const QDate &d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void avisoCaja(const QString &texto) {
    qv::ui::message(texto);
}

// Only Yes counts as consent: No and Cancel both return false, so cancelling the question on
// closing keeps the window open and cancelling the one on saving stores nothing.
bool pregunta(const QString &texto) {
    return qv::ui::confirmYesNoCancel(texto) == qv::ui::Answer::Yes;
}

}  // namespace

// Connects the signals, sets the Enter order and then fills the lists. QComboBox::activated fires
// only on a user's choice and QLineEdit::editingFinished is not raised by setText, so code that
// sets a field or list itself must call the handler when it wants its effects, as LimpiarPantalla
// and RecibeRFC do.
TfrmAltaCajaChica::TfrmAltaCajaChica(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaCajaChica>()) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    connect(ui->edtFecha, &QLineEdit::editingFinished, this, [this] { edtFechaExit(); });
    connect(ui->cbxTipoCtasCaja, &QComboBox::activated, this, [this] { cbxTipoCtasCajaChange(); });
    connect(ui->btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(ui->edtEjercicio, &QLineEdit::editingFinished, this, [this] { LlenarNumerosCaja(); });
    connect(ui->edtMes, &QLineEdit::editingFinished, this, [this] { LlenarNumerosCaja(); });
    connect(ui->cbxNumCaja, &QComboBox::activated, this, [this] { cbxNumCajaChange(); });
    connect(ui->edtImporte, &QLineEdit::editingFinished, this, cn([this] { edtImporteExit(); }));
    connect(ui->cbxTipoGasto, &QComboBox::activated, this, [this] { cbxTipoGastoChange(); });
    connect(ui->cbxTieneIVA, &QComboBox::activated, this, cn([this] { cbxTieneIVAChange(); }));
    connect(ui->cbxPorcIVA, &QComboBox::activated, this, cn([this] { CalcularImportes(); }));
    connect(ui->cbxRFC, &QComboBox::activated, this, [this] { cbxRFCChange(); });
    connect(ui->btnAltaRFC, &QPushButton::clicked, this, [this] { btnAltaRFCClick(); });
    connect(ui->btnSelCFDI, &QPushButton::clicked, this, [this] { btnSelCFDIClick(); });
    connect(ui->btnAgregar, &QPushButton::clicked, this, cn([this] { btnAgregarClick(); }));
    connect(ui->btnLimpiarCap, &QPushButton::clicked, this, [this] {
        LimpiarCaptura();
        ui->edtNumFactura->setFocus();
    });
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(ui->btnLimpiarCaja, &QPushButton::clicked, this, [this] { btnLimpiarCajaClick(); });
    connect(ui->btnEliminarCaja, &QPushButton::clicked, this, [this] { btnEliminarCajaClick(); });
    connect(ui->btnGenRepCob, &QPushButton::clicked, this, [this] { btnGenRepCobClick(); });
    connect(ui->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    // The signal gives row then column, while the Grid helpers cell, setCell, isChecked and
    // addCheckBox take column then row. The inherited item() used in EscribeRenglon is row first
    // again, so check the order whenever a call is moved.
    connect(ui->grdCajaChica, &QTableWidget::cellClicked, this, [this](int fila, int col) {
        if (col == 0 && TieneCheque)
            avisoCaja(QStringLiteral("No se puede modificar la caja, porque tiene cheque(s) relacionado(s)"));
        const QString nombre = ui->grdCajaChica->cell(ccNomRFC, fila).trimmed();
        ui->txtRFC->setText(nombre.isEmpty() ? QStringLiteral("RFC Seleccionado: NINGUNO")
                                             : QStringLiteral("RFC Seleccionado: ") + nombre);
    });
    // Typing a part keeps the typed parts (the subtotal and IVA of an account
    // with IEPS still split the total); leaving any amount recomputes.
    const auto parte = [this, cn](QLineEdit *e, bool siempre) {
        // siempre is false for the subtotal and the IVA: with an IEPS account they leave
        // ModificaImportes as it is, while the retentions and the IEPS always set it.
        // CalcularImportes clears the flag at its end, so one edit marks the amounts as typed for
        // a single calculation.
        connect(e, &QLineEdit::editingFinished, this, cn([this, siempre] {
                    if (siempre || !gasto_.tieneIEPS) ModificaImportes = true;
                    CalcularImportes();
                }));
    };
    parte(ui->edtSubtotal, false);
    parte(ui->edtIVA, false);
    parte(ui->edtRetIVA, true);
    parte(ui->edtRetISR, true);
    parte(ui->edtIEPS, true);
    connect(ui->edtTotal, &QLineEdit::editingFinished, this, cn([this] { CalcularImportes(); }));
    qv::ui::onEnter(ui->edtFecha, [this] { ui->cbxTipoCtasCaja->setFocus(); });
    qv::ui::onEnter(ui->cbxTipoCtasCaja, [this] {
        cbxTipoCtasCajaChange();
        ui->edtImporte->setFocus();
    });
    qv::ui::onEnter(ui->edtImporte, [this] { ui->edtNumFactura->setFocus(); });
    qv::ui::onEnter(ui->edtNumFactura, [this] { ui->cbxTipoGasto->setFocus(); });
    // The RFC list is skipped for expenses that are non-deductible or marked as needing no RFC;
    // the cursor goes straight to the total.
    qv::ui::onEnter(ui->cbxTipoGasto, [this] {
        if (EsNoDeducible(gasto_.nomFijo) || gasto_.sinRFC)
            ui->edtTotal->setFocus();
        else
            ui->cbxRFC->setFocus();
    });
    // Accounts with IEPS, an exempt part or freight cannot be worked out from the total alone
    // here, so Enter leads to the subtotal first; the others go directly to the total.
    qv::ui::onEnter(ui->cbxRFC, [this] {
        if (gasto_.tieneIEPS || gasto_.parteExenta || gasto_.flete)
            ui->edtSubtotal->setFocus();
        else
            ui->edtTotal->setFocus();
    });
    qv::ui::onEnter(ui->cbxTieneIVA, [this] { ui->cbxPorcIVA->setFocus(); });
    qv::ui::onEnter(ui->cbxPorcIVA, [this] { (gasto_.tieneIEPS ? ui->edtIVA : ui->edtTotal)->setFocus(); });
    qv::ui::onEnter(ui->edtSubtotal, [this] { ui->edtIVA->setFocus(); });
    qv::ui::onEnter(ui->edtIVA, [this] { (gasto_.tieneIEPS ? ui->edtTotal : ui->edtRetIVA)->setFocus(); });
    qv::ui::onEnter(ui->edtRetIVA, [this] { ui->edtRetISR->setFocus(); });
    qv::ui::onEnter(ui->edtRetISR, [this] { ui->edtTotal->setFocus(); });
    qv::ui::onEnter(ui->edtIEPS, [this] { ui->edtTotal->setFocus(); });
    qv::ui::onEnter(ui->edtTotal, [this] {
        // Enter in the total derives the amounts from it again.
        ModificaImportes = false;
        ui->btnAgregar->setFocus();
    });

    // Creation.
    Fecha = hoyCaja();
    ui->edtFecha->setText(fechaTexto(Fecha));
    PorcentajeIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), Fecha.year()).rounded(0);
    ui->cbxNumCaja->hide();
    ui->lblNumCaja->hide();
    qv::ui::Lista grupos(ui->cbxTipoCtasCaja);
    func->LlenaCuentasMayor(grupos, cbxIDCtaMayorCaja, QStringLiteral("filtrocajachica"));
    PreparaGrid();
    Cuentas = qv::cajachica::CuentasCaja::Busca();
    if (Cuentas.AcreedoresDiversos <= 0)
        avisoCaja(QStringLiteral("No encontró la cuenta de mayor: ACREEDORES DIVERSOS"));
    ui->cbxTieneIVA->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    qv::ui::Lista porcentajes(ui->cbxPorcIVA);
    // The blank entry has to stay at index 0: seleccionaPorcentaje falls back to it, and
    // CalcularImportes reads index 0 as no rate chosen.
    porcentajes.add(QString());
    qv::ui::Lista fijos;
    func->LlenaNomCuentaFijo(Cuentas.IVAPorRecuperar, fijos);
    for (const QString &t : fijos.items())
        if (!t.trimmed().isEmpty()) porcentajes.add(t.trimmed());
    LlenaRFC();
    func->RFCGenerico(QStringLiteral("Extranjero"), rfcExtranjero_);
    LimpiarPantalla();
    NumCajaChica = siguienteNumero(Fecha);
    ui->edtNumCaja->setText(QString::number(NumCajaChica));
}

TfrmAltaCajaChica::~TfrmAltaCajaChica() {
    // The edits lose the focus while the window is torn down; their exit
    // handlers must not run on a half-destroyed window.
    for (QWidget *w : findChildren<QWidget *>()) w->blockSignals(true);
}

// Runs once, on the first show. It goes through edtFechaExit, so a closed current month is
// announced as soon as the window opens.
void TfrmAltaCajaChica::FormShow() {
    ui->pnlProveedores->hide();
    edtFechaExit();
    ui->edtFecha->setFocus();
}

// Rebuilds the grid as a header row plus one empty row with its check box, and empties Recibos
// with it so that rows and receipts start out matched. A caller that loads receipts must do so
// after this call.
void TfrmAltaCajaChica::PreparaGrid() {
    qv::ui::Grid *g = ui->grdCajaChica;
    g->clear();
    g->setColCount(ccColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, TitulosCaja());
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QList<int> anchos{25, 60, 180, 40, 50, 70, 110, 80, 70, 20, 60, 20, 60, 20, 60, 80};
    // The widths cover columns 0 to 15, the visible ones first; from ccIDCuenta on, the columns
    // hold ids and flags for the row and are hidden.
    for (int i = 0; i < anchos.size(); ++i) g->setColWidth(i, anchos[i]);
    for (int c = ccIDCuenta; c < ccColumnas; ++c) g->setColHidden(c, true);
    g->addCheckBox(0, 1, false);
    Recibos.clear();
}

// Fills the list and three parallel ones for id, person type and name. They are read with the
// index of cbxRFC, so an insertion in one must be made at the same position in all four, as
// RecibeRFC does.
void TfrmAltaCajaChica::LlenaRFC() {
    qv::payments::LlenaListaRFC(ui->cbxRFC, cbxIDRFC, cbxTipoPersona, cbxNomRFC);
}

int TfrmAltaCajaChica::siguienteNumero(const QDate &fecha) const {
    // What the save would take now, read without taking it: the save takes
    // the real one inside its write and tells when this one was taken.
    return int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("caja chica"), QStringLiteral("numcajachica"),
                                        {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                         {QStringLiteral("tipocaja"), QStringLiteral("Caja")},
                                         {QStringLiteral("ejercicio"), fecha.year()},
                                         {QStringLiteral("mes"), fecha.month()}}));
}

// Reads the date and refreshes what depends on it: the proposed box number and the annual IVA
// rate. Text that is no valid date becomes 01/01/1900, which this window uses as "no date". When
// the period is not open it returns false with Fecha already changed but the number and rate still
// the earlier ones; the query and report buttons stop on that result.
bool TfrmAltaCajaChica::edtFechaExit() {
    const QString t = ui->edtFecha->text().trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    Fecha = d.isValid() ? d : QDate(1900, 1, 1);
    func->MensajeError.clear();
    if (!func->ValidaPeriodoAbierto(Fecha.year(), Fecha.month())) {
        avisoCaja(func->MensajeError);
        return false;
    }
    NumCajaChica = siguienteNumero(Fecha);
    ui->edtNumCaja->setText(QString::number(NumCajaChica));
    PorcentajeIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), Fecha.year()).rounded(0);
    return true;
}

// Loads the chosen account group and the expenses that belong to it. Index 0 counts as no group
// and gives id 0. The IVA subaccount is looked up only when IVA is posted to the expense
// (IVAAlGasto); otherwise it stays 0 and CuentaIVA goes by the rate.
void TfrmAltaCajaChica::cbxTipoCtasCajaChange() {
    nomGrupo_ = ui->cbxTipoCtasCaja->currentText();
    idCtaMayorGrupo_ = ui->cbxTipoCtasCaja->currentIndex() > 0 ? func->IDCuentaPorNombre(nomGrupo_) : 0;
    if (ui->cbxTipoCtasCaja->currentIndex() > 0 && idCtaMayorGrupo_ <= 0)
        avisoCaja(QStringLiteral("No se encontró la cuenta de mayor: ") + nomGrupo_);
    idCtaIVAGrupo_ = idCtaMayorGrupo_ > 0 && dbmAdministrativo->IVAAlGasto
                         ? func->IDSubCuentaPorNomFijo(idCtaMayorGrupo_, QStringLiteral("IVA"))
                         : 0;
    nomFijoGrupo_ = idCtaMayorGrupo_ > 0 ? func->NomCuentaFijoPorID(idCtaMayorGrupo_) : QString();
    ui->cbxTipoGasto->clear();
    qv::ui::Lista nombres(ui->cbxTipoGasto);
    // These lists run parallel to cbxTipoGasto and are read with its index, so they are emptied
    // together before the refill; leftovers from the previous group would pair an expense with
    // another account's id.
    for (qv::ui::Lista *l : {&cbxIDSubCta, &cbxNumSubCta, &cbxSubCtaNomFijo, &cbxIDSubCtaExe, &cbxSinRFC}) l->clear();
    func->LlenaSubCuentasFiltro(idCtaMayorGrupo_, nombres, cbxIDSubCta, cbxNumSubCta, cbxSubCtaNomFijo, cbxIDSubCtaExe,
                                cbxSinRFC, QStringLiteral("filtrocajachica"));
    if (nomGrupo_.toUpper() == u"GASTOS NO DEDUCIBLES" && ImporteReembolso > Currency())
        for (QLineEdit *e : {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal})
            e->clear();
}

// The rate is matched as text against the list. With 16 and an entry of the same text that entry
// is chosen; a rate not in the list gives -1 from findText and selects the blank entry 0.
void TfrmAltaCajaChica::seleccionaPorcentaje(Currency porc) {
    const int i = ui->cbxPorcIVA->findText(CalculoGasto::TextoPorcentaje(porc.toDouble()));
    ui->cbxPorcIVA->setCurrentIndex(i < 0 ? 0 : i);
}

// Gathers in gasto_ all that the calculation and the checks need to know of the chosen expense,
// then presets IVA, rate and labels. Index 0 or an empty list leaves gasto_ in its blank state
// with id 0, which ValidarCaptura uses as the sign to read the choice again.
void TfrmAltaCajaChica::cbxTipoGastoChange() {
    const int i = ui->cbxTipoGasto->currentIndex();
    gasto_ = Gasto();
    ModificaImportes = false;
    gasto_.id = i > 0 ? cbxIDSubCta.item(i).toInt() : 0;
    if (gasto_.id > 0) {
        gasto_.nombre = ui->cbxTipoGasto->currentText();
        gasto_.nomFijo = cbxSubCtaNomFijo.item(i);
        // The flags come as text in more than one form, so "-1", "1" and "true" in either case all
        // count as true; anything else, an empty text included, is false.
        const auto bandera = [](const QString &t) { return t == u"-1" || t == u"1" || t.toLower() == u"true"; };
        gasto_.exenta = bandera(cbxIDSubCtaExe.item(i));
        gasto_.sinRFC = bandera(cbxSinRFC.item(i));
        gasto_.tieneIEPS = func->TieneIEPS(gasto_.id);
        gasto_.parteExenta = func->TieneParteExenta(gasto_.id);
        Tfunc::FiltrosCuenta filtros;
        func->FiltrosCuentaPorID(gasto_.id, filtros);
        gasto_.flete = filtros.gastosFlete;
        // Non-deductible and exempt expenses carry no IVA: the list goes to "No" (index 1), the
        // rate to blank, and amounts typed for an earlier expense are emptied. Other expenses go
        // to "Sí" with the year's rate and keep the amounts.
        if (EsNoDeducible(gasto_.nomFijo) || gasto_.exenta) {
            ui->cbxTieneIVA->setCurrentIndex(1);
            ui->cbxPorcIVA->setCurrentIndex(0);
            for (QLineEdit *e : {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal})
                e->clear();
        } else {
            ui->cbxTieneIVA->setCurrentIndex(0);
            seleccionaPorcentaje(PorcentajeIVAAnual);
        }
        // In the two groups for foreign purchases the generic foreign RFC is preselected, if the
        // list has it; the clerk can still choose another.
        const QString grupo = nomFijoGrupo_.trimmed().toUpper();
        if (grupo == u"COMPRAS EXTRANJERAS" || grupo == u"GASTOS S/COMPRAS AL EXTRANJERO") {
            const int r = ui->cbxRFC->findText(rfcExtranjero_.trimmed());
            if (r >= 0) ui->cbxRFC->setCurrentIndex(r);
        }
    }
    ui->cbxTipoGasto->setToolTip(gasto_.nombre);
    // Freight reuses two fields: the subtotal field holds the freight amount and the IEPS field
    // the other charges. EscribeImportes makes the same switch, so labels and values must be
    // changed together.
    ui->lblSubtotal->setText(gasto_.flete ? QStringLiteral("Fletes") : QStringLiteral("Subtotal"));
    ui->lblIEPS->setText(gasto_.flete ? QStringLiteral("Otros") : QStringLiteral("IEPS"));
}

void TfrmAltaCajaChica::cbxTieneIVAChange() {
    if (qv::cajachica::ConIVA(ui->cbxTieneIVA->currentText())) {
        const int i = ui->cbxPorcIVA->findText(QStringLiteral("16"));
        if (i >= 0) ui->cbxPorcIVA->setCurrentIndex(i);
    }
    CalcularImportes();
}

void TfrmAltaCajaChica::cbxRFCChange() {
    const int i = ui->cbxRFC->currentIndex();
    // The last entry is a command, not an RFC, so it opens the registration dialog and returns
    // before a name is looked up for it.
    if (ui->cbxRFC->currentText().trimmed() == u"[Alta RFC]") {
        btnAltaRFCClick();
        return;
    }
    const QString nombre = cbxNomRFC.item(i);
    ui->txtRFC->setText(nombre.trimmed().isEmpty() ? QStringLiteral("RFC Seleccionado: NINGUNO")
                                                   : QStringLiteral("RFC Seleccionado: ") + nombre.toUpper().trimmed());
}

void TfrmAltaCajaChica::btnAltaRFCClick() {
    qv::payments::AbreAltaRFC(this, QStringLiteral("Caja chica"), QString(), QString());
}

// Takes the RFC registered in the dialog. An id of 0 or less means none came back and resets the
// choice to entry 0. A known id is just selected; a new one is inserted and then selected.
void TfrmAltaCajaChica::RecibeRFC(const RFCDevuelto &r) {
    if (r.idRFC <= 0) {
        ui->txtRFC->setText(QStringLiteral("RFC Seleccionado: NINGUNO"));
        ui->cbxRFC->setCurrentIndex(0);
        return;
    }
    const QString id = QString::number(r.idRFC);
    const int n = cbxIDRFC.items().indexOf(id);
    if (n >= 0) {
        ui->cbxRFC->setCurrentIndex(n);
    } else {
        // Before "[Alta RFC]", which stays last.
        const int pos = ui->cbxRFC->count() - 1;
        // With five entries, "[Alta RFC]" is at index 4: pos is 4, the new RFC takes that place
        // and the command moves to 5. The three parallel lists get their values at the same pos,
        // or later choices would read another person's id and type.
        ui->cbxRFC->insertItem(pos, r.rfc.trimmed());
        QStringList ids = cbxIDRFC.items(), tipos = cbxTipoPersona.items(), nombres = cbxNomRFC.items();
        ids.insert(pos, id);
        tipos.insert(pos, r.tipoPersona.trimmed());
        nombres.insert(pos, r.nombre.trimmed());
        cbxIDRFC.assign(ids);
        cbxTipoPersona.assign(tipos);
        cbxNomRFC.assign(nombres);
        ui->cbxRFC->setCurrentIndex(pos);
    }
    // Selecting by code raises no activated signal, so the label with the chosen name is refreshed
    // by hand.
    cbxRFCChange();
    ui->cbxRFC->setFocus();
}

// The account that receives a receipt's IVA. With IVAAlGasto it is the group's own IVA subaccount,
// 0 when the group has none. Otherwise the subaccount of IVAPorRecuperar is found by the rate
// written without decimals: 16.00 looks for "16".
int TfrmAltaCajaChica::CuentaIVA(Currency porc) const {
    if (dbmAdministrativo->IVAAlGasto) return idCtaIVAGrupo_;
    return func->IDSubCuentaPorNomFijo(Cuentas.IVAPorRecuperar, QString::number(porc.toDouble(), 'f', 0));
}

// Builds a receipt from the expense, the lists and calculo_. Amounts are not read from the fields,
// so CalcularImportes must have run after the last change; btnAgregarClick calls it for that
// reason.
ReciboCaja TfrmAltaCajaChica::ReciboCapturado() const {
    ReciboCaja r;
    r.numFactura = ui->edtNumFactura->text();
    // A number typed over the one shown is the clerk's own.
    r.numeroPropuesto = !numeroMostrado_.isEmpty() && r.numFactura.trimmed() == numeroMostrado_;
    r.tipoGasto = gasto_.nombre;
    r.nomFijo = gasto_.nomFijo;
    r.idCuenta = gasto_.id;
    r.tieneIEPS = gasto_.tieneIEPS;
    r.parteExenta = gasto_.parteExenta;
    r.flete = gasto_.flete;
    r.tieneIVA = ui->cbxTieneIVA->currentText();
    const int i = ui->cbxRFC->currentIndex();
    r.idRFC = i >= 0 ? cbxIDRFC.item(i).toInt() : 0;
    // The RFC data is copied only for a real id, which keeps the text of the blank entry or of
    // "[Alta RFC]" out of the receipt.
    if (r.idRFC > 0) {
        r.rfc = ui->cbxRFC->currentText().trimmed();
        r.tipoPersona = cbxTipoPersona.item(i);
        r.nomRFC = cbxNomRFC.item(i);
    }
    r.uuid = ui->edtUUID->text().trimmed().toUpper();
    qv::cajachica::AplicaCalculo(r, calculo_);
    // Freight splits over several subaccounts of the group and takes the IVA account for 16
    // whatever rate is selected. Among the others, only a non-deductible expense without IVA skips
    // the lookup; an ordinary expense marked "No" still gets the account that matches its rate.
    if (r.flete) {
        r.idCtaIVAFlete = func->IDSubCuentaPorNomFijo(idCtaMayorGrupo_, QStringLiteral("IVA"));
        r.idCtaOtrosFlete = func->IDSubCuentaPorNomFijo(idCtaMayorGrupo_, QStringLiteral("Envios Monterrey"));
        r.idCuentaIVA = CuentaIVA(Currency(16));
    } else if (ConIVA(r.tieneIVA) || !EsNoDeducible(r.nomFijo)) {
        r.idCuentaIVA = CuentaIVA(r.porcIVA);
    }
    return r;
}

// Passes the fields, the expense and the person types of company and RFC to CalculaRecibo, and
// writes the amounts back only if it reports that it calculated. Otherwise the typed values stay
// as they are and just the notice, if there is one, is shown.
void TfrmAltaCajaChica::CalcularImportes() {
    qv::cajachica::CapturaRecibo c;
    c.subtotal = qv::ui::importeDe(ui->edtSubtotal);
    c.iva = qv::ui::importeDe(ui->edtIVA);
    c.retIVA = qv::ui::importeDe(ui->edtRetIVA);
    c.retISR = qv::ui::importeDe(ui->edtRetISR);
    c.ieps = qv::ui::importeDe(ui->edtIEPS);
    c.total = qv::ui::importeDe(ui->edtTotal);
    // Blank is passed apart from the amount, so that the calculation can tell a retention or total
    // left empty from a zero that was typed.
    c.retIVAVacio = ui->edtRetIVA->text().trimmed().isEmpty();
    c.totalVacio = ui->edtTotal->text().trimmed().isEmpty();
    c.tecleados = ModificaImportes;
    c.tieneIVA = ui->cbxTieneIVA->currentText();
    c.hayPorcIVA = ui->cbxPorcIVA->currentIndex() > 0 && !ui->cbxPorcIVA->currentText().trimmed().isEmpty();
    c.porcIVA = c.hayPorcIVA ? qv::ui::importeDe(ui->cbxPorcIVA) : Currency();
    c.tipoPersonaEmpresa = dbmAdministrativo->TipoPersona;
    const int i = ui->cbxRFC->currentIndex();
    c.tipoPersonaRFC = i > 0 ? cbxTipoPersona.item(i) : QString();
    c.nomFijo = gasto_.nomFijo;
    c.idCuenta = gasto_.id;
    c.tieneIEPS = gasto_.tieneIEPS;
    c.parteExenta = gasto_.parteExenta;
    c.flete = gasto_.flete;
    calculo_ = qv::cajachica::CalculaRecibo(c);
    const RetencionesGasto &r = calculo_.retenciones;
    // A rate above zero goes in front of the label: a rate shown as 10 gives "(10 %)Ret. ISR", and
    // with no rate the plain label remains.
    const auto etiqueta = [](double p, const QString &base) {
        return p > 0 ? QStringLiteral("(") + CalculoGasto::TextoPorcentaje(p) + QStringLiteral(" %)") + base : base;
    };
    ui->lblRetIVA->setText(etiqueta(r.PorcIVA, QStringLiteral("Ret. IVA")));
    ui->lblRetISR->setText(etiqueta(r.PorcISR.toDouble(), QStringLiteral("Ret. ISR")));
    if (!calculo_.aviso.isEmpty()) avisoCaja(calculo_.aviso);
    if (calculo_.calculado) EscribeImportes();
    // The typed mark has served its purpose. Left set, the next change of rate or total would
    // again be calculated as if the parts had just been typed.
    ModificaImportes = false;
}

void TfrmAltaCajaChica::EscribeImportes() {
    const ImportesGasto &s = calculo_.importes;
    ui->edtSubtotal->setText(mascaraCaja(gasto_.flete ? s.Fletes : s.Subtotal));
    ui->edtIVA->setText(mascaraCaja(s.IVA));
    ui->edtRetIVA->setText(mascaraCaja(s.RetIVA));
    ui->edtRetISR->setText(mascaraCaja(s.RetISR));
    ui->edtIEPS->setText(mascaraCaja(gasto_.flete ? s.Otros : s.IEPS));
    ui->edtTotal->setText(mascaraCaja(s.Total));
}

// Checks the captured receipt against the box and the database and leaves the messages in Errores;
// true means there were none. It reads calculo_ through ReciboCapturado, so the amounts must be up
// to date when it is called.
bool TfrmAltaCajaChica::ValidarCaptura() {
    QString serie;
    int numero = 0;
    CalculoGasto::SeparaNumFactura(ui->edtNumFactura->text(), serie, numero);
    if (gasto_.id <= 0) cbxTipoGastoChange();
    const ReciboCaja r = ReciboCapturado();
    qv::cajachica::ContextoRevision c;
    c.numero = numero;
    c.nomGrupo = nomGrupo_;
    c.hayCuentaIEPS = Cuentas.IEPS > 0;
    // The database is asked only for a real UUID: empty and "0" stand for a receipt without one,
    // and such receipts must not be taken for duplicates of each other.
    if (!r.uuid.isEmpty() && r.uuid != u"0") c.uuidRegistrado = func->IDCajaChicaPorUUID(r.uuid) > 0;
    // UUIDs already in this box are compared in trimmed upper case, the form ReciboCapturado gives
    // to the new one; differing case would hide a repeat.
    for (const ReciboCaja &x : Recibos) c.enGrid << x.uuid.trimmed().toUpper();
    Errores = qv::cajachica::RevisaRecibo(r, c);
    // With IVA posted to the expense, the group's "IVA" subaccount is made
    // for the next try; this receipt still fails.
    // A subaccount the database refuses is said: the receipt cannot go in
    // until the group has one.
    if (r.idCuentaIVA <= 0 && dbmAdministrativo->IVAAlGasto && idCtaMayorGrupo_ > 0 &&
        func->IDSubCuentaPorNomFijo(idCtaMayorGrupo_, QStringLiteral("IVA")) <= 0) {
        func->MensajeError.clear();
        if (func->AltaSubCtas(idCtaMayorGrupo_, 0, QStringLiteral("IVA"), false, false, false, false) < 1)
            Errores += QStringLiteral("No se pudo crear la subcuenta de IVA del grupo. ") + func->MensajeError;
    }
    return Errores.isEmpty();
}

// Calculates, checks, and only then adds the receipt. Any failure returns before Recibos or the
// grid is touched, so the clerk can correct the fields and press the button again.
void TfrmAltaCajaChica::btnAgregarClick() {
    CalcularImportes();
    Errores.clear();
    if (!ValidarCaptura()) {
        avisoCaja(Errores.trimmed().isEmpty() ? QStringLiteral("Hay error en la captura de datos, verifique")
                                              : Errores);
        return;
    }
    // The number again, this time as typed.
    const QString texto = ui->edtNumFactura->text();
    QString serie;
    int numero = 0;
    CalculoGasto::SeparaNumFactura(texto, serie, numero);
    // Blanks around the number are rejected too, not trimmed: "A12 " with a trailing blank fails
    // even though it contains a number.
    if (numero < 1 || texto != texto.trimmed()) {
        avisoCaja(QStringLiteral("No se localizó el número en la factura. Fac(") + texto + QStringLiteral("). "));
        return;
    }
    AgregarRenglon(ReciboCapturado());
    // Cleared only after the receipt is built, because ReciboCapturado compares the typed number
    // with it to know whether the proposed one was kept.
    numeroMostrado_.clear();
    LimpiarCaptura();
    ui->edtNumFactura->setFocus();
}

// Writes one receipt into a row. guardado tells a line read from the database from one just
// captured: some flags of a stored line are inferred from its amounts, and the columns that only a
// capture knows, such as the freight parts, are left empty.
void TfrmAltaCajaChica::EscribeRenglon(int fila, const ReciboCaja &r, bool guardado) {
    qv::ui::Grid *g = ui->grdCajaChica;
    if (!g->hasCheckBox(0, fila)) g->addCheckBox(0, fila, false);
    // A stored line without an IVA account shows blanks for "Sí"/"No" and for the rate. With an
    // account, a stored line is judged by its rate and a new one by its IVA amount, so a new
    // receipt at 16 whose IVA is 0.00 shows "No".
    const bool conCuentaIVA = !guardado || r.idCuentaIVA > 0;
    g->setCell(ccNumFactura, fila, r.numFactura);
    g->setCell(ccTipoGasto, fila, r.tipoGasto);
    g->setCell(ccTieneIVA, fila,
               conCuentaIVA
                   ? ((guardado ? r.porcIVA : r.iva) > Currency() ? QStringLiteral("Sí") : QStringLiteral("No"))
                   : QString());
    g->setCell(ccPorcIVA, fila, conCuentaIVA ? CalculoGasto::TextoPorcentaje(r.porcIVA.toDouble()) : QString());
    g->setCell(ccTipoPersona, fila, r.tipoPersona.trimmed().isEmpty() ? QStringLiteral("Ninguna") : r.tipoPersona);
    g->setCell(ccRFC, fila, r.rfc);
    g->setCell(ccSubtotal, fila, mascaraCaja(r.subtotal));
    g->setCell(ccIVA, fila, mascaraCaja(r.iva));
    g->setCell(ccPorcRetIVA, fila, r.porcRetIVA == 0 ? QString() : CalculoGasto::TextoPorcentaje(r.porcRetIVA));
    g->setCell(ccRetIVA, fila, mascaraCaja(r.retIVA));
    g->setCell(ccPorcRetISR, fila, numeroSimple(r.porcRetISR));
    g->setCell(ccRetISR, fila, mascaraCaja(r.retISR));
    g->setCell(ccPorcIEPS, fila, numeroSimple(r.porcIEPS));
    g->setCell(ccIEPS, fila, mascaraCaja(r.ieps));
    g->setCell(ccTotal, fila, mascaraCaja(r.total));
    g->setCell(ccIDCuenta, fila, QString::number(r.idCuenta));
    g->setCell(ccIDRFC, fila, QString::number(r.idRFC));
    g->setCell(ccIDCuentaIVA, fila, QString::number(r.idCuentaIVA));
    g->setCell(ccModificaSubtotal, fila, banderaCaja(false));
    g->setCell(ccTieneRetencion, fila, banderaCaja(r.tieneRetencion));
    // MostrarCaja does not fill tieneIEPS, so for a stored line an IEPS amount above zero stands
    // in for it.
    g->setCell(ccTieneIEPS, fila, banderaCaja(guardado ? r.ieps > Currency() : r.tieneIEPS));
    g->setCell(ccIEPSTasa, fila, numeroSimple(r.porcIEPS));
    g->setCell(ccIDCajaChica, fila, r.idCajaChica > 0 ? QString::number(r.idCajaChica) : QString());
    g->setCell(ccIDDetalle, fila, r.idDetalle > 0 ? QString::number(r.idDetalle) : QString());
    if (!guardado) {
        g->setCell(ccParteExenta, fila, banderaCaja(r.parteExenta));
        g->setCell(ccNomFijo, fila, r.nomFijo);
        g->setCell(ccNomRFC, fila, r.nomRFC);
        g->setCell(ccFiltroFlete, fila, banderaCaja(r.flete));
        if (r.flete) {
            g->setCell(ccFlete, fila, mascaraCaja(r.fletes));
            g->setCell(ccOtros, fila, mascaraCaja(r.otros));
            g->setCell(ccIDCtaIVAFlete, fila, QString::number(r.idCtaIVAFlete));
            g->setCell(ccIDCtaOtrosFlete, fila, QString::number(r.idCtaOtrosFlete));
        }
        g->setCell(ccUUID, fila, r.uuid.trimmed().toUpper());
    }
    for (int c = ccSubtotal; c < ccColumnas; ++c)
        if (auto *it = g->item(fila, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (guardado) PintaRenglon(fila);
}

void TfrmAltaCajaChica::PintaRenglon(int fila) {
    for (int c = 1; c < ccColumnas; ++c) ui->grdCajaChica->setCellColor(c, fila, kGuardado);
}

// Adds the receipt to Recibos and to the grid, reusing the trailing empty row if there is one.
void TfrmAltaCajaChica::AgregarRenglon(const ReciboCaja &r) {
    qv::ui::Grid *g = ui->grdCajaChica;
    int fila = g->rowCount() - 1;
    // Only a row past the last receipt can be free. In a new grid the last row is 1 with 0
    // receipts, 1 > 0, and if its cells are blank it is used. After one receipt the last row is
    // still 1, 1 > 1 fails, and a row is added, which keeps receipt i on row i + 1.
    bool vacia = fila >= 1 && fila > Recibos.size() - 0;
    if (vacia)
        for (int c = 1; c < ccColumnas && vacia; ++c) vacia = g->cell(c, fila).trimmed().isEmpty();
    if (!vacia) fila = g->addRow();
    Recibos << r;
    EscribeRenglon(fila, r, false);
    CalcularTotales();
}

// Reads the reimbursement from its field and shows the balance left after the receipts. With
// 500.00 to reimburse and receipts of 300.00 and 200.00 the balance is 0. Whoever sets the
// reimbursement by code must write the field before calling this, since the member is overwritten
// from it.
void TfrmAltaCajaChica::CalcularTotales() {
    ImporteReembolso = qv::ui::importeDe(ui->edtImporte);
    const qv::cajachica::TotalesCaja t = qv::cajachica::SumaCaja(Recibos);
    const Currency saldo = ImporteReembolso - t.total;
    ui->edtImporte->setText(mascaraCaja(ImporteReembolso));
    ui->edtSaldo->setText(mascaraCaja(saldo));
    ui->edtTotalCaja->setText(mascaraCaja(t.total));
    // A zero balance means the box is complete, so the focus goes to the save button. Without the
    // test for receipts an empty box, 0 less 0, would do the same.
    if (saldo.isZero() && !Recibos.isEmpty()) ui->btnGuardar->setFocus();
}

void TfrmAltaCajaChica::edtImporteExit() {
    CalcularTotales();
}

// Empties only the receipt being captured; the box, its reimbursement and the rows already added
// stay. calculo_ and gasto_ are reset with the fields so that no amount or account of the last
// receipt reaches the next.
void TfrmAltaCajaChica::LimpiarCaptura() {
    for (QLineEdit *e : {ui->edtUUID, ui->edtNumFactura, ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR,
                         ui->edtIEPS, ui->edtTotal})
        e->clear();
    ui->cbxTipoGasto->setCurrentIndex(0);
    ui->cbxRFC->setCurrentIndex(0);
    ui->cbxTieneIVA->setCurrentIndex(0);
    seleccionaPorcentaje(PorcentajeIVAAnual);
    gasto_ = Gasto();
    calculo_ = qv::cajachica::ResultadoRecibo();
    ModificaImportes = false;
    ui->lblSubtotal->setText(QStringLiteral("Subtotal"));
    ui->lblIEPS->setText(QStringLiteral("IEPS"));
    ui->lblRetIVA->setText(QStringLiteral("Ret. IVA"));
    ui->lblRetISR->setText(QStringLiteral("Ret. ISR"));
}

void TfrmAltaCajaChica::btnSelCFDIClick() {
    // The capture is emptied before the file is chosen, so cancelling the dialog or picking a file
    // that cannot be read leaves blank fields, not a mix of two receipts.
    LimpiarCaptura();
    const QString archivo =
        ElegirXML ? ElegirXML() : qv::ui::openFileName(QString(), QString(), QStringLiteral("XML files (*.xml *.XML)"));
    if (archivo.isEmpty()) return;
    qv::cajachica::ReciboCFDI c;
    QString mensaje;
    if (!qv::cajachica::LeeReciboCFDI(archivo, dbmAdministrativo->RFCEmpresa, c, mensaje)) {
        avisoCaja(mensaje);
        return;
    }
    const int i = ui->cbxRFC->findText(c.rfcEmisor);
    if (i >= 0) ui->cbxRFC->setCurrentIndex(i);
    if (i > 1) cbxRFCChange();
    ui->edtNumFactura->setText(c.NumFacturaTexto());
    // Kept only when the number is a proposed one. ReciboCapturado later compares the field with
    // it, and a number that came in the file itself is never marked as proposed.
    numeroMostrado_ = c.numeroPropuesto ? c.NumFacturaTexto() : QString();
    ui->edtUUID->setText(c.uuid);
    seleccionaPorcentaje(c.porcIVA);
    ui->cbxTieneIVA->setCurrentIndex(ConIVA(c.tieneIVA) ? 0 : 1);
    ui->edtSubtotal->setText(mascaraCaja(c.subtotal));
    ui->edtIVA->setText(mascaraCaja(c.iva));
    ui->edtRetIVA->setText(mascaraCaja(c.retIVA));
    ui->edtRetISR->setText(mascaraCaja(c.retISR));
    ui->edtIEPS->setText(mascaraCaja(c.ieps));
    ui->edtTotal->setText(mascaraCaja(c.total));
}

// Removes the ticked rows. Stored lines are deleted from the database at once, without waiting for
// a save; captured ones only leave the grid and Recibos. A box with related cheques is not touched
// at all.
void TfrmAltaCajaChica::btnEliminarSelClick() {
    if (TieneCheque) {
        avisoCaja(QStringLiteral("No se puede modificar la caja, porque tiene cheque(s) relacionado(s)"));
        return;
    }
    qv::ui::Grid *g = ui->grdCajaChica;
    QString noEliminados;
    // Goes from the last row up, since removing a row shifts those below it: going down, the row
    // after each removed one would be skipped.
    for (int f = g->rowCount() - 1; f >= 1; --f) {
        if (!g->isChecked(0, f)) continue;
        // The cell is empty for a row never stored; toInt then gives 0 and the database step is
        // passed over.
        const int det = g->cell(ccIDDetalle, f).toInt();
        if (det > 0 && func->EliminarCajaChicaDet(IDCajaChica, det) < 1) {
            // The row stays, unchecked, and the clerk is told why.
            g->setChecked(0, f, false);
            noEliminados += QStringLiteral("No se eliminó el recibo ") + g->cell(ccNumFactura, f).trimmed() +
                            QStringLiteral(": ") + func->MensajeError.trimmed() + u'\n';
            continue;
        }
        g->removeRowAt(f);
        // The trailing empty row has no receipt. With three receipts and a blank row 4, f - 1 is
        // 3, not below 3, and only the grid row goes.
        if (f - 1 < Recibos.size()) Recibos.remove(f - 1);
    }
    // When every row was ticked, an empty one with its check box is put back for the next receipt.
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        g->addCheckBox(0, 1, false);
    }
    CalcularTotales();
    if (!noEliminados.isEmpty()) avisoCaja(noEliminados.trimmed());
}

void TfrmAltaCajaChica::HabilitarControles(bool si) {
    for (QWidget *w : std::initializer_list<QWidget *>{ui->edtFecha, ui->cbxTipoCtasCaja, ui->grdCajaChica,
                                                       ui->btnAltaRFC, ui->btnGuardar})
        w->setEnabled(si);
}

// Returns the window to a new, unsaved box: no id, no consulted date, controls enabled, query
// fields hidden. It sets neither the date nor the box number; the constructor and
// btnLimpiarCajaClick do that after calling it.
void TfrmAltaCajaChica::LimpiarPantalla() {
    IDCajaChica = 0;
    FechaConsulta = QDate(1900, 1, 1);
    TieneCheque = false;
    EsModificacion = false;
    HabilitarControles(true);
    // Entry 1 is the first real group. The handler is called by hand because selecting by code
    // does not raise activated, and without it the expense list would not be filled.
    ui->cbxTipoCtasCaja->setCurrentIndex(ui->cbxTipoCtasCaja->count() > 1 ? 1 : 0);
    cbxTipoCtasCajaChange();
    for (QLineEdit *e : {ui->edtImporte, ui->edtSaldo, ui->edtTotal, ui->edtTotalCaja}) e->clear();
    ImporteReembolso = Currency();
    PreparaGrid();
    ui->txtRFC->setText(QStringLiteral("RFC Seleccionado: "));
    ui->edtNumCaja->show();
    ui->lblNumCaja2->show();
    ui->edtImporte->setReadOnly(false);
    ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    QFont f = ui->btnConsultar->font();
    f.setBold(false);
    ui->btnConsultar->setFont(f);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->edtEjercicio, ui->lblEjercicio, ui->edtMes, ui->lblMes,
                                                       ui->lblNumCaja, ui->cbxNumCaja})
        w->hide();
    LimpiarCaptura();
}

void TfrmAltaCajaChica::btnLimpiarCajaClick() {
    LimpiarPantalla();
    Fecha = hoyCaja();
    ui->edtFecha->setText(fechaTexto(Fecha));
    NumCajaChica = siguienteNumero(Fecha);
    ui->edtNumCaja->setText(QString::number(NumCajaChica));
    ui->edtFecha->setFocus();
}

// Switches to consulting: shows year, month and the list of stored numbers in place of the number
// field. It does nothing more when the date falls in a period that is not open.
void TfrmAltaCajaChica::btnConsultarClick() {
    if (!edtFechaExit()) return;
    ui->edtEjercicio->setText(QString::number(Fecha.year()));
    ui->edtMes->setText(QString::number(Fecha.month()));
    LlenarNumerosCaja();
    QFont f = ui->btnConsultar->font();
    f.setBold(true);
    ui->btnConsultar->setFont(f);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->edtEjercicio, ui->lblEjercicio, ui->edtMes, ui->lblMes,
                                                       ui->lblNumCaja, ui->cbxNumCaja})
        w->show();
    ui->edtNumCaja->hide();
    ui->lblNumCaja2->hide();
    // Set before any box has been chosen, so it does not prove that one is loaded; documento()
    // therefore also asks for a consulted date.
    EsModificacion = true;
}

// Lists the stored box numbers of the typed year and month. The list is emptied first and entry 0
// is a prompt, which cbxNumCajaChange reads as number 0.
void TfrmAltaCajaChica::LlenarNumerosCaja() {
    ui->cbxNumCaja->clear();
    ui->cbxNumCaja->addItem(QStringLiteral("[Seleccione]"));
    ui->cbxNumCaja->setCurrentIndex(0);
    // A year or month that is no whole number is named as it is left; the
    // list keeps no number of another period.
    int ejercicio = 0, mes = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio) || !qv::ui::enteroDe(ui->edtMes, mes)) return;
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT numcajachica FROM vista_caja_chica WHERE idempresa = :e "
                                                     "AND ejercicio = :a AND mes = :m AND tipocaja = 'Caja' ORDER BY "
                                                     "numcajachica"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("a"), ejercicio);
    q.bind(QStringLiteral("m"), mes);
    for (q.open(); !q.eof(); q.next()) ui->cbxNumCaja->addItem(q.field(QStringLiteral("numcajachica")).asString());
    ui->cbxNumCaja->setCurrentIndex(0);
}

// Finds the id of the chosen number and loads that box. Numbers repeat between months, so year and
// month are checked and go into the search as well. On any failure IDCajaChica keeps its value and
// the box on screen stays.
void TfrmAltaCajaChica::cbxNumCajaChange() {
    NumCajaConsulta = ui->cbxNumCaja->currentIndex() > 0 ? ui->cbxNumCaja->currentText().toInt() : 0;
    int ejercicio = 0, mes = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio)) return ui->edtEjercicio->setFocus();
    if (!qv::ui::enteroDe(ui->edtMes, mes)) return ui->edtMes->setFocus();
    if (ejercicio <= 1900) {
        avisoCaja(QStringLiteral("Capture un ejercicio válido"));
        return;
    }
    if (mes < 1 || mes > 12) {
        avisoCaja(QStringLiteral("Capture un mes válido"));
        return;
    }
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idcajachica FROM vista_caja_chica WHERE idempresa = :e "
                                                     "AND numcajachica = :n AND ejercicio = :a AND mes = :m AND "
                                                     "tipocaja = 'Caja' AND idchofer = 0"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("n"), NumCajaConsulta);
    q.bind(QStringLiteral("a"), ejercicio);
    q.bind(QStringLiteral("m"), mes);
    q.open();
    if (q.eof()) {
        avisoCaja(QStringLiteral("No se encontró la caja seleccionada"));
        return;
    }
    IDCajaChica = int(q.field(QStringLiteral("idcajachica")).asInt64());
    MostrarCaja();
}

// Loads the box in IDCajaChica: header first, then its lines into Recibos and the grid. If the
// header is not found it returns with the window unchanged.
void TfrmAltaCajaChica::MostrarCaja() {
    qv::db::Query h(func->Conexion(), QStringLiteral("SELECT numcajachica, fecha, total FROM vista_caja_chica WHERE "
                                                     "idcajachica = :c"));
    h.bind(QStringLiteral("c"), IDCajaChica);
    h.open();
    if (h.eof()) return;
    NumCajaChica = NumCajaConsulta = int(h.field(QStringLiteral("numcajachica")).asInt64());
    ui->edtNumCaja->setText(QString::number(NumCajaChica));
    Fecha = FechaConsulta = h.field(QStringLiteral("fecha")).asDate();
    ui->edtFecha->setText(fechaTexto(Fecha));
    TieneCheque = func->DocumentoTieneCheque(QStringLiteral("Reembolso caja chica"), IDCajaChica);
    ui->edtImporte->setText(mascaraCaja(h.field(QStringLiteral("total")).asCurrency()));
    ui->edtSaldo->setText(QStringLiteral("0"));
    ui->txtRFC->setText(QStringLiteral("RFC Seleccionado: "));
    PreparaGrid();
    // Drops the empty row PreparaGrid leaves, so the first stored line lands on row 1 and matches
    // Recibos[0].
    ui->grdCajaChica->setRowCount(1);
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT * FROM vista_caja_chica_detalles WHERE idcajachica = :c "
                                                     "ORDER BY idcajachicadetalle"));
    q.bind(QStringLiteral("c"), IDCajaChica);
    for (q.open(); !q.eof(); q.next()) {
        const int cuenta = int(q.field(QStringLiteral("idcuentacontable")).asInt64());
        // Lines on the exempt gasoline account are passed over before either list is touched, so
        // rows and receipts stay matched.
        if (Cuentas.GasolinaExenta > 0 && cuenta == Cuentas.GasolinaExenta) continue;
        ReciboCaja r;
        r.numFactura = q.field(QStringLiteral("numfacturacaja")).asString();
        const QString mayor = q.field(QStringLiteral("nomctamayorfijo")).asString().trimmed().toUpper();
        r.tipoGasto = q.field(QStringLiteral("nomcuentacontable")).asString();
        // Accounts under the two supplier groups get the prefix "Prov. " in the expense column, so
        // they can be told from plain expenses.
        if (mayor == u"PROVEEDORES DE BIENES" || mayor == u"PROVEEDORES DE SERVICIOS")
            r.tipoGasto = QStringLiteral("Prov. ") + r.tipoGasto;
        r.porcIVA = q.field(QStringLiteral("porcentajeiva")).asCurrency();
        r.tipoPersona = q.field(QStringLiteral("tipopersona")).asString();
        r.rfc = q.field(QStringLiteral("rfc")).asString();
        r.subtotal = q.field(QStringLiteral("subtotal")).asCurrency();
        r.iva = q.field(QStringLiteral("iva")).asCurrency();
        r.porcRetIVA = q.field(QStringLiteral("porcentajeretiva")).asCurrency().toDouble();
        r.retIVA = q.field(QStringLiteral("retiva")).asCurrency();
        r.porcRetISR = q.field(QStringLiteral("porcentajeretisr")).asCurrency();
        r.retISR = q.field(QStringLiteral("retisr")).asCurrency();
        r.porcIEPS = q.field(QStringLiteral("porcentajeieps")).asCurrency();
        r.ieps = q.field(QStringLiteral("ieps")).asCurrency();
        r.total = q.field(QStringLiteral("total")).asCurrency();
        r.idCuenta = cuenta;
        r.idRFC = int(q.field(QStringLiteral("idrfc")).asInt64());
        r.idCuentaIVA = int(q.field(QStringLiteral("idcuentaiva")).asInt64());
        r.tieneRetencion = q.field(QStringLiteral("tieneretenciones")).asBoolean();
        r.idCajaChica = IDCajaChica;
        r.idDetalle = int(q.field(QStringLiteral("idcajachicadetalle")).asInt64());
        r.uuid = q.field(QStringLiteral("uuid")).asString();
        const int fila = ui->grdCajaChica->addRow();
        Recibos << r;
        EscribeRenglon(fila, r, true);
    }
    // A blank row closes the list, ready for AgregarRenglon to reuse when a receipt is added to
    // the stored box.
    ui->grdCajaChica->addRow();
    ui->grdCajaChica->addCheckBox(0, ui->grdCajaChica->rowCount() - 1, false);
    ui->btnGuardar->setText(QStringLiteral("&Modificar"));
    EsModificacion = true;
    // Comes last because it needs both the loaded receipts and the stored total, already written
    // in the reimbursement field; the balance written above is replaced here.
    CalcularTotales();
}

void TfrmAltaCajaChica::btnEliminarCajaClick() {
    if (IDCajaChica <= 0) return;
    func->MensajeError.clear();
    if (func->EliminarCajaChica(IDCajaChica) > 0) {
        avisoCaja(QStringLiteral("Se eliminó correctamente la caja chica"));
        btnLimpiarCajaClick();
    } else {
        avisoCaja(func->MensajeError);
    }
}

void TfrmAltaCajaChica::btnGenRepCobClick() {
    if (!edtFechaExit()) return;
    // The report window deletes itself on closing, so the pointer must not be kept. show() returns
    // at once, which is why origin, year and month are set before it.
    auto *r = new TfrmRepCajaChica(this);
    r->Origen = QStringLiteral("Caja chica");
    r->Ejercicio = Fecha.year();
    r->Mes = Fecha.month();
    r->setAttribute(Qt::WA_DeleteOnClose);
    r->setWindowModality(Qt::ApplicationModal);
    r->show();
}

// A copy of the window's state for saving. It must be taken after the fields have been read into
// the members, which is why btnGuardarClick asks for it again once its checks are done.
qv::cajachica::CajaChica TfrmAltaCajaChica::documento() const {
    qv::cajachica::CajaChica c;
    c.IDCajaChica = IDCajaChica;
    c.NumCajaChica = NumCajaChica;
    c.Fecha = Fecha;
    c.FechaConsulta = FechaConsulta;
    c.NumCajaConsulta = NumCajaConsulta;
    c.ImporteReembolso = ImporteReembolso;
    // A consulted date after 1900 is what shows that a stored box was loaded. After pressing the
    // query button without choosing a number, EsModificacion is true but the date is still
    // 01/01/1900, and the box is saved as new.
    c.EsModificacion = EsModificacion && FechaConsulta.year() > 1900;
    c.Recibos = Recibos;
    return c;
}

// Saves the box in stages: the preliminary check, the tests on the fields and rows, a confirmation
// when a stored box is changed, and the write. Failed tests only turn ok to false, so the clerk
// hears of all of them in one attempt; a box number that cannot be read stops it at once.
void TfrmAltaCajaChica::btnGuardarClick() {
    qv::cajachica::GuardaCajaChica g;
    const QString previa = g.Previa(documento(), Cuentas);
    if (!previa.isEmpty()) {
        avisoCaja(previa);
        return;
    }
    // The reimbursement check: each failing test says so at once.
    bool ok = true;
    if (!qv::ui::enteroDe(ui->edtNumCaja, NumCajaChica)) return ui->edtNumCaja->setFocus();
    cbxTipoCtasCajaChange();
    if (ui->edtImporte->text().trimmed().isEmpty()) {
        avisoCaja(QStringLiteral("Debe capturar el importe a reembolsar"));
        ok = false;
    } else {
        ImporteReembolso = qv::ui::importeDe(ui->edtImporte);
    }
    const qv::cajachica::TotalesCaja t = qv::cajachica::SumaCaja(Recibos);
    if (t.subtotal <= Currency()) {
        avisoCaja(QStringLiteral("El subtotal debe ser mayor a 0 (cero)"));
        ok = false;
    }
    if (t.total <= Currency()) {
        avisoCaja(QStringLiteral("El total de la caja debe ser mayor a 0 (cero)"));
        ok = false;
    }
    if (NumCajaChica < 1) {
        avisoCaja(QStringLiteral("Seleccione correctamente el número de caja"));
        ok = false;
    }
    const QDate d = QDate::fromString(ui->edtFecha->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    Fecha = d.isValid() ? d : QDate(1900, 1, 1);
    if (Fecha <= QDate(1900, 1, 1)) {
        avisoCaja(QStringLiteral("Captura una fecha valida para la caja"));
        ok = false;
    }
    func->MensajeError.clear();
    if (!func->ValidaPeriodoAbierto(Fecha.year(), Fecha.month())) {
        avisoCaja(func->MensajeError);
        ok = false;
    }
    for (const QString &m : qv::cajachica::RevisaFilasCaja(Recibos)) {
        avisoCaja(m);
        ok = false;
    }
    if (!ok) return;
    qv::cajachica::CajaChica c = documento();
    if (c.EsModificacion &&
        !pregunta(QStringLiteral("Se actualizará la información de la caja chica ¿Desea continuar?")))
        return;
    // Remembered because the save may give the box a different number; the two are compared
    // afterwards so that the clerk can be told.
    const int mostrado = NumCajaChica;
    // Guarda works on the copy. If it fails, the window's members and receipts have not changed
    // and the save can be tried again.
    if (!g.Guarda(c, Cuentas)) {
        avisoCaja(qv::cajachica::TextoCajaChica(g.Errores));
        return;
    }
    IDCajaChica = c.IDCajaChica;
    NumCajaChica = NumCajaConsulta = c.NumCajaChica;
    FechaConsulta = c.Fecha;
    // The saved copy brings the new ids. Taking it back lets later deletions find their stored
    // lines and stops HayPendientes from counting these receipts as unsaved.
    Recibos = c.Recibos;
    ui->edtNumCaja->setText(QString::number(NumCajaChica));
    // Relies on receipt i being on row i + 1; the ids go into the hidden columns, where
    // btnEliminarSelClick reads them.
    for (int i = 0; i < Recibos.size(); ++i) {
        ui->grdCajaChica->setCell(ccIDCajaChica, i + 1, QString::number(Recibos[i].idCajaChica));
        ui->grdCajaChica->setCell(ccIDDetalle, i + 1, QString::number(Recibos[i].idDetalle));
        // A receipt without folio shows the number its save took.
        ui->grdCajaChica->setCell(ccNumFactura, i + 1, Recibos[i].numFactura);
        PintaRenglon(i + 1);
    }
    const QString aviso = qv::db::Numbering::takenNotice(mostrado, NumCajaChica, QStringLiteral("la caja chica"));
    if (!aviso.isEmpty()) avisoCaja(aviso);
    if (pregunta(QStringLiteral("Se registró correctamente la caja chica ¿Desea limpiar la pantalla?")))
        btnLimpiarCajaClick();
    else
        ui->edtNumFactura->setFocus();
}

// Tells whether closing would lose receipts: a box never stored whose receipts add up to more than
// zero, or an unsaved receipt with an amount in any box. A receipt still in the capture fields, or
// a reimbursement typed without receipts, does not count.
bool TfrmAltaCajaChica::HayPendientes() const {
    if (IDCajaChica <= 0 && qv::cajachica::SumaCaja(Recibos).total > Currency()) return true;
    for (const ReciboCaja &r : Recibos)
        if (!r.guardado() && r.total > Currency()) return true;
    return false;
}

void TfrmAltaCajaChica::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window appears again. Repeating FormShow would run
    // edtFechaExit and replace the number of a loaded box with the next free one.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

// The exit button also passes through here, as close() raises this event. Ignoring it keeps the
// window open, with the focus on the save button.
void TfrmAltaCajaChica::closeEvent(QCloseEvent *event) {
    if (HayPendientes() && !pregunta(QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?"))) {
        ui->btnGuardar->setFocus();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TfrmAltaCajaChica::btnHelpClick() {
    qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaCajaChica"));
}
