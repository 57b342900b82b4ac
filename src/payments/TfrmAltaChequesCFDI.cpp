/*
 * Runs the frame of the payment window: it hosts the panels, ties the widgets to their handlers,
 * gives the first values and keeps the amount left to apply. The constructor connects the handlers
 * before filling the fields, and the work that depends on the opening fields waits for the first
 * show event. Choosing a title refills the kinds; choosing a kind refills the beneficiaries and
 * brings up its panel. The handlers share the payment in Cheque. CalculaSaldoPorAplicar combines
 * its amount with the panels' totals and from them sets the balance, the lock on the two operation
 * lists and the jump to the save button.
 */
#include "payments/TfrmAltaChequesCFDI.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/AlSalir.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaChequesCFDI.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QToolButton>

TfrmAltaChequesCFDI *frmAltaChequesCFDI = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaChequesCFDI, frmAltaChequesCFDI, QV_MODO(TipoBeneficiario), QV_MODO(TipoOperacion),
                    QV_MODO(TipoProducto))

using qv::Currency;
using qv::payments::Pago;

namespace {
const QString Seleccione = QStringLiteral("[Seleccione]");
// FormCreate adds this entry to the apply-to list and later code recognises it by its text, so it
// has to stay equal to the copy the header's handlers compare with.
const QString Cancelado = QStringLiteral("Cheque Cancelado");

// isVisibleTo asks whether the control would be seen with its window on screen, so the answer also
// holds before the window is first shown.
bool puedeFoco(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// Tells whether the focus was given, so a caller can try another control when this one is hidden
// or disabled.
bool enfoca(QWidget *w) {
    if (!puedeFoco(w)) return false;
    w->setFocus();
    return true;
}
// Reloj, when set, takes the place of the system date.
QDate hoyCheques() {
    return func->Reloj ? func->Reloj() : QDate::currentDate();
}
}  // namespace

TfrmAltaChequesCFDI::TfrmAltaChequesCFDI(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaChequesCFDI>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Has to follow setupUi, since the panels are hosted in pnlPaneles.
    Paneles.construye(ui->pnlPaneles, *this);
    for (qv::payments::PanelPago *p : Paneles) {
        ui->pnlPaneles->layout()->addWidget(p->panel());
        p->panel()->hide();
    }
    // Hides the whole set before showing the chosen panel, so at most one is seen and a null
    // choice leaves none. Hiding does not empty a panel: its total still counts in the balance.
    Paneles.presenta = [this](qv::payments::PanelPago *elegido) {
        for (qv::payments::PanelPago *p : Paneles) p->panel()->hide();
        if (elegido) elegido->panel()->show();
    };
    qv::ui::anchoDeImportes(this);
    Conecta();
    FormCreate();
}

TfrmAltaChequesCFDI::~TfrmAltaChequesCFDI() {
    // Read by the leave handlers set up in Conecta, which do nothing once it is true.
    destruyendo_ = true;
    // Closing takes the focus off the field being edited; its handlers must
    // not run on a window half destroyed.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    qv::ui::quitaSalidas(this);
    // The ledger view may already be gone; the QPointer is then null and nothing is deleted twice.
    if (verContabilidad_) delete verContabilidad_.data();
}

void TfrmAltaChequesCFDI::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event whenever the window is shown again, for instance after being
    // minimised, and a second FormShow would reset the operation and the destination bank in
    // mid-capture. The flag is set before the call so that a nested show event finds it true.
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

qv::payments::PanelPago *TfrmAltaChequesCFDI::PanelDe(const QString &tipo) const {
    return Paneles.deTipo(tipo);
}

void TfrmAltaChequesCFDI::Conecta() {
    auto *u = ui.get();
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    // Leaving a list acts as choosing in it, except while the window closes.
    const auto alSalir = [this](QWidget *w, std::function<void()> f) {
        qv::ui::alSalir(w, [this, f] {
            if (!destruyendo_) f();
        });
    };
    // activated answers the user's choice and not setCurrentIndex, so code that changes a list has
    // to call the handler itself.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { CambiaCuentaBanco(); });
    alSalir(u->cbxNomBanco, [this] { CambiaCuentaBanco(); });
    qv::ui::onEnter(u->cbxNomBanco, [u] { u->edtFechaCheque->setFocus(); });
    connect(u->edtFechaCheque, &QLineEdit::editingFinished, this, [this] { edtFechaChequeExit(); });
    qv::ui::onEnter(u->edtFechaCheque, [u] { u->cbxAplicarA->setFocus(); });
    connect(u->cbxAplicarA, &QComboBox::activated, this, [this] { cbxAplicarAChange(); });
    // Leaving the list ends the first proposal. After that a new number needs ProponerNumero
    // raised again by the account, kind or clearing code or, for transfers and debit cards, a date
    // in another month.
    alSalir(u->cbxAplicarA, [this] {
        cbxAplicarAChange();
        ProponerNumeroInicial = false;
    });
    // The card list is visible for debit cards only; otherwise enfoca fails and the number box
    // gets the focus.
    qv::ui::onEnter(u->cbxAplicarA, [u] {
        if (!enfoca(u->cbxNumTarjeta)) enfoca(u->edtNumCheque);
    });
    // This fires for the number ProponeNumero writes as well as for typing, so a proposal uses up
    // the flag. Once the first-proposal flag is down too, another pass within the same month
    // leaves the number alone.
    connect(u->edtNumCheque, &QLineEdit::textChanged, this, [this] { ProponerNumero = false; });
    qv::ui::onEnter(u->edtNumCheque, [this] { edtNumChequeKeyPress(); });
    qv::ui::onEnter(u->edtMes, [this] { edtNumChequeKeyPress(); });
    connect(u->cbxNumTarjeta, &QComboBox::activated, this, [this] { cbxNumTarjetaChange(); });
    qv::ui::onEnter(u->cbxNumTarjeta, [u] { u->cbxTituloOperacion->setFocus(); });
    connect(u->rbnPosfecharSi, &QRadioButton::toggled, this,
            [this](bool si) { ui->dtpFechaPos->setVisible(si && ui->rgpPosfechar->isVisible()); });
    connect(u->edtTipoCambio, &QLineEdit::editingFinished, this, cn([this] { edtTipoCambioExit(); }));
    connect(u->cbxBancoDest, &QComboBox::activated, this, [this] { cbxBancoDestChange(); });
    qv::ui::onEnter(u->cbxBancoDest, [this, u] {
        cbxBancoDestChange();
        u->edtNumCtaDest->setFocus();
    });
    qv::ui::onEnter(u->edtNumCtaDest, [u] { u->btnGuardar->setFocus(); });
    connect(u->cbxTituloOperacion, &QComboBox::activated, this, [this] { cbxTituloOperacionChange(); });
    alSalir(u->cbxTituloOperacion, [this] { cbxTituloOperacionChange(); });
    qv::ui::onEnter(u->cbxTituloOperacion, [u] { u->cbxTipoOperacion->setFocus(); });
    connect(u->cbxTipoOperacion, &QComboBox::activated, this, cn([this] { cbxTipoOperacionChange(); }));
    alSalir(u->cbxTipoOperacion, cn([this] { cbxTipoOperacionChange(); }));
    qv::ui::onEnter(u->cbxTipoOperacion, [this] { cbxTipoOperacionKeyPress(); });
    // Looks the name up before moving on, so the panels know the beneficiary by the time the
    // amount is typed.
    const auto beneficiario = [this, u] {
        SeleccionaBeneficiario();
        u->edtImporte->setFocus();
    };
    qv::ui::onEnter(u->cbxBeneficiario, beneficiario);
    connect(u->btnSelCteAnt, &QToolButton::clicked, this, beneficiario);
    connect(u->edtImporte, &QLineEdit::editingFinished, this, cn([this] { edtImporteExit(); }));
    qv::ui::onEnter(u->edtImporte, cn([this] {
                        edtImporteExit();
                        edtImporteKeyPress();
                    }));
    connect(u->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    connect(u->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { ImprimirPolizaCheque(); });
    connect(u->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(u->btnRepConsecutivo, &QPushButton::clicked, this, [this] { ConsultaCheques(); });
    connect(u->grdCheques, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int) { grdChequesDblClickCell(fila); });
}

// --- Frame ----------------------------------------------------------------------

void TfrmAltaChequesCFDI::FormCreate() {
    auto *u = ui.get();
    PreparaGridCheques();
    u->edtSaldoBanco->clear();
    LlenaCuentasBancos(true);
    const QDate hoy = hoyCheques();
    u->edtFechaCheque->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    u->dtpFechaPos->setDate(hoy);
    // Seeds the period with the same date as the box, so the first edtFechaChequeExit sees no
    // change of month.
    Cheque.FechaCaptura = hoy.startOfDay();
    Cheque.Ejercicio = hoy.year();
    Cheque.Mes = hoy.month();
    // The previous month with its year: on 15/01/2025 it is month 12 of 2024, on 15/03/2025 month
    // 2 of 2025.
    MesAnterior = hoy.month() == 1 ? 12 : hoy.month() - 1;
    EjercicioAnterior = hoy.month() == 1 ? hoy.year() - 1 : hoy.year();
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), hoy.year());
    EjercicioCaja = hoy.year();
    qv::ui::Lista aplicar(u->cbxAplicarA);
    func->LlenaTiposCheque(aplicar, false);
    aplicar.add(Cancelado);
    u->cbxAplicarA->setCurrentIndex(0);
    u->edtNumCheque->clear();
    for (QWidget *w : {static_cast<QWidget *>(u->stxPosfechado), static_cast<QWidget *>(u->dtpFechaPos),
                       static_cast<QWidget *>(u->rgpPosfechar)})
        w->hide();
    qv::ui::Lista titulos(u->cbxTituloOperacion), beneficiarios(u->cbxBeneficiario);
    func->LlenaTitulosOperacion(titulos);
    u->cbxTituloOperacion->setCurrentIndex(0);
    u->cbxTipoOperacion->clear();
    func->LlenaBeneficiarios(beneficiarios, QStringLiteral("Activo"));
    u->cbxBeneficiario->setCurrentIndex(-1);
    u->edtImporte->clear();
    u->edtSaldoCH->clear();
    Cheque.Cuentas = qv::payments::CuentasPago::Busca();
    LimpiaPaneles();
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    func->RFCGenerico(QStringLiteral("Extranjero"), RFCExtranjero);
    // Raised after the number box is cleared, because a text change lowers ProponerNumero, and
    // before cbxAplicarAChange, which ends in the number proposal.
    ProponerNumero = ProponerNumeroInicial = true;
    u->btnImprimir->hide();
    cbxAplicarAChange();
}

void TfrmAltaChequesCFDI::FormShow() {
    auto *u = ui.get();
    qv::ui::Lista dest(u->cbxBancoDest);
    // The four lists run side by side: an index in the visible one finds the bank's ID in
    // cbxIDBanco, and index 0 counts as no bank.
    func->LlenaBancosSAT(cbxIDBanco, cbxCveBanco, dest, cbxRazBanco);
    u->cbxBancoDest->setCurrentIndex(0);
    const int t = u->cbxTituloOperacion->findText(TipoBeneficiario);
    if (t >= 0) u->cbxTituloOperacion->setCurrentIndex(t);
    cbxTituloOperacionChange();
    const int k = u->cbxTipoOperacion->findText(TipoOperacion);
    if (k >= 0) u->cbxTipoOperacion->setCurrentIndex(k);
    cbxTipoOperacionChange();
    u->cbxNomBanco->setFocus();
}

void TfrmAltaChequesCFDI::cbxTituloOperacionChange() {
    auto *u = ui.get();
    // Kind and panel are dropped first, so a title without kinds does not keep the previous
    // title's choice.
    u->cbxTipoOperacion->clear();
    TipoOperacion.clear();
    MuestraPanel();
    if (u->cbxTituloOperacion->currentIndex() < 1) {
        TipoBeneficiario.clear();
    } else {
        TipoBeneficiario = func->TituloOperacionPorNombre(u->cbxTituloOperacion->currentText());
        qv::ui::Lista tipos(u->cbxTipoOperacion);
        func->LlenaTiposOperacion(tipos, TipoBeneficiario);
        // Entry 0 stands for no choice, so two entries mean at least one real kind; the first is
        // taken and its handler run by hand. With a single entry the kind stays blank.
        if (u->cbxTipoOperacion->count() >= 2) {
            u->cbxTipoOperacion->setCurrentIndex(1);
            cbxTipoOperacionChange();
        }
    }
    if (TipoBeneficiario == QStringLiteral("Proveedores Dlls"))
        Cheque.IDMonedaProveedor = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    else if (TipoBeneficiario == QStringLiteral("Proveedores"))
        Cheque.IDMonedaProveedor = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
}

void TfrmAltaChequesCFDI::cbxTipoOperacionChange() {
    auto *u = ui.get();
    CalculaSaldoPorAplicar();
    // With 1,000.00 to pay and 1,000.00 in the panels the balance is 0, and the method stops
    // before the kind, the beneficiaries or the panel change. While there is no amount the kinds
    // can be looked through freely.
    if (Cheque.ImporteCheque > Currency() && SaldoPorAplicarActual <= Currency()) {
        qv::ui::message(QStringLiteral("El saldo por aplicar ya llegó a cero (0)"));
        return;
    }
    TipoOperacion = u->cbxTipoOperacion->currentIndex() <= 0
                        ? QString()
                        : func->TipoOperacionPorNombre(u->cbxTipoOperacion->currentText());
    qv::ui::Lista lista(u->cbxBeneficiario);
    const bool bienes = TipoOperacion == QStringLiteral("Proveedores de Bienes") ||
                        TipoOperacion == QStringLiteral("Anticipos de Proveedores de Bienes");
    const bool servicios = TipoOperacion == QStringLiteral("Proveedores de Servicios") ||
                           TipoOperacion == QStringLiteral("Anticipos de Proveedores de Servicios");
    if (bienes || servicios) {
        // Other kinds leave TipoProducto as it was. SeleccionaBeneficiario uses it as the supplier
        // type, so the list and the lookup by name search the same suppliers.
        TipoProducto = bienes ? QStringLiteral("Bienes") : QStringLiteral("Servicios");
        qv::db::Query &q = qry->ProveedoresList;
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pTipoProveedor"), TipoProducto)
            .bind(QStringLiteral("pIDMoneda"), Cheque.IDMonedaProveedor);
        QStringList nombres;
        for (q.open(); !q.eof(); q.next()) nombres << q.field(QStringLiteral("nomproveedor")).asString();
        q.close();
        nombres.sort();
        lista.assign(nombres);
    } else if (TipoOperacion == QStringLiteral("Comisiones por pagar")) {
        func->LlenaVendedores(lista, QStringLiteral("Activo"));
    } else {
        func->LlenaBeneficiarios(lista, QStringLiteral("Activo"));
    }
    Cheque.TipoProducto = TipoProducto;
    u->cbxBeneficiario->setCurrentIndex(-1);
    // Refilling the list loses the selection, so the beneficiary already chosen is put back. When
    // the new list lacks the name, findText gives -1 and the name is written as plain text.
    if (!Cheque.Beneficiario.trimmed().isEmpty()) {
        const int i = u->cbxBeneficiario->findText(Cheque.Beneficiario);
        u->cbxBeneficiario->setCurrentIndex(i);
        if (i <= 0) u->cbxBeneficiario->setEditText(Cheque.Beneficiario);
    }
    MuestraPanel();
}

void TfrmAltaChequesCFDI::cbxTipoOperacionKeyPress() {
    auto *u = ui.get();
    // Enter goes to the first thing still to be filled: the beneficiary, the amount, then the
    // kind's panel.
    if (Cheque.Beneficiario.trimmed().isEmpty()) {
        enfoca(u->cbxBeneficiario);
    } else if (u->edtImporte->text().trimmed().isEmpty()) {
        enfoca(u->edtImporte);
    } else {
        edtImporteKeyPress();
    }
}

void TfrmAltaChequesCFDI::edtImporteKeyPress() {
    if (ui->edtImporte->text().trimmed().isEmpty()) return;
    if (qv::payments::PanelPago *p = PanelDe(TipoOperacion)) enfoca(p->primerControl());
}

void TfrmAltaChequesCFDI::MuestraPanel() {
    Paneles.muestra(TipoOperacion);
}

void TfrmAltaChequesCFDI::LimpiaPaneles() {
    for (qv::payments::PanelPago *p : Paneles) p->limpia();
    CalculaSaldoPorAplicar();
}

void TfrmAltaChequesCFDI::CalculaSaldoPorAplicar() {
    auto *u = ui.get();
    {
        // The braces end the tolerant reading as soon as the amount is read, so it does not reach
        // the code below.
        qv::LecturaTolerante tolerante;
        Cheque.ImporteCheque = qv::ui::importeDe(u->edtImporte);
    }
    Currency aplicado;
    // Adds up hidden panels too, since one payment may be spread over several kinds. With 1,160.00
    // to pay, 1,000.00 in the panels and a difference of 0.50, the balance is 159.50.
    for (const qv::payments::PanelPago *p : Paneles) aplicado += p->total();
    SaldoPorAplicarActual = Cheque.ImporteCheque - aplicado - Cheque.DiferenciaSaldo;
    SaldoSinGastosND = SaldoPorAplicarActual;
    // The operation lists stay open without an amount or with something left to apply; a zero or
    // negative balance locks them.
    const bool abierta = Cheque.ImporteCheque <= Currency() || SaldoPorAplicarActual > Currency();
    u->cbxTipoOperacion->setEnabled(abierta);
    u->cbxTituloOperacion->setEnabled(abierta);
    u->edtSaldoCH->setText(qv::conMascara(SaldoPorAplicarActual));
    // Only an exact zero jumps to the save button; an amount applied in excess leaves the focus
    // where it is.
    if (Cheque.ImporteCheque > Currency() && SaldoPorAplicarActual.isZero()) enfoca(u->btnGuardar);
}

void TfrmAltaChequesCFDI::CalculaSaldoConDiferencia() {
    // DiferenciaSaldo is already subtracted in the common calculation, so repeating that is
    // enough.
    CalculaSaldoPorAplicar();
}

void TfrmAltaChequesCFDI::LimpiaPantalla() {
    auto *u = ui.get();
    // A recalled payment leaves the header locked, so unlocking comes first.
    BloqueaCaptura(false);
    u->stxImprimir->clear();
    u->btnImprimir->hide();
    // Keeps the selected account but reads its data again, the bank balance included.
    CambiaCuentaBanco();
    if (u->cbxAplicarA->currentText() == Cancelado)
        u->cbxAplicarA->setCurrentIndex(u->cbxAplicarA->findText(QStringLiteral("Cheque")));
    AplicarAAnterior = u->cbxAplicarA->currentText();
    Cheque.IDTarjeta = Cheque.NumTarjeta = 0;
    u->lblMes->setText(QStringLiteral("Mes"));
    // Goes before LimpiaPaneles, whose balance subtracts it.
    Cheque.DiferenciaSaldo = Currency();
    LimpiaPaneles();
    u->cbxBancoDest->setCurrentIndex(0);
    Cheque.IDBancoSATDest = 0;
    u->edtNumCtaDest->clear();
    u->edtImporte->clear();
    u->cbxBeneficiario->setCurrentIndex(-1);
    u->cbxBeneficiario->setEditText(QString());
    Cheque.Beneficiario.clear();
    // LimpiaPaneles has just written a balance worked out from the old amount, so the box is
    // emptied after it.
    u->edtSaldoCH->clear();
    Cheque.EstadoRegistro = QStringLiteral("Activo");
    Cheque.IDCheque = Cheque.IDProveedor = Cheque.IDCtaProveedor = Cheque.IDCtaProveedorDlls = 0;
    // The proposal made through CambiaCuentaBanco may have lowered ProponerNumero; raising both
    // flags lets the next call propose a number for the kind now selected.
    ProponerNumero = ProponerNumeroInicial = true;
    cbxAplicarAChange();
    u->gbxDetCheque->setEnabled(true);
    u->cbxTituloOperacion->setEnabled(true);
    Cheque.ChequeCancelado = false;
}
