/*
 * Runs the customer master window: it fills the catalogues, finds a customer by id or number,
 * shows him, warns of repeated names and RFCs, and hands the customer back on closing. The
 * constructor connects the fields and FormCreate fills the fixed lists; showing the window then
 * loads the place lists and either clears the screen or loads IDCliente. TipoCliente, IDMoneda and
 * IDCliente are the shared state: the first two narrow the look-ups and warnings, and an IDCliente
 * other than 0 silences the warnings. Setting a combo from code does not run its handler, so
 * methods call the handler or set the dependent fields themselves.
 */
#include "parties/TfrmAltaClientes.h"

#include "data/TdbmAdministrativo.h"
#include "parties/GuardadoCliente.h"
#include "parties/ReceptorCliente.h"
#include "parties/TfrmRepListadoClientesCP.h"
#include "platform/db/Query.h"
#include "platform/ui/AlSalir.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaClientes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QShowEvent>
#include <functional>

TfrmAltaClientes *frmAltaClientes = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaClientes, frmAltaClientes, QV_MODO(TipoCliente), QV_MODO(EsActualizacionCatalogo),
                    QV_MODO(IDMoneda), QV_MODO(IDCliente), QV_MODO(Origen), QV_MODO(SinValidarRFC),
                    QV_MODO(RFCNacional), QV_MODO(EsUbicacionCP))

namespace {
using qv::ui::alSalir;

// These are also the stored values of tipopersona: CargaCliente compares and searches with them,
// so a change of text or accent here would stop stored customers from matching.
const QString kFisica = QStringLiteral("Física");
const QString kMoral = QStringLiteral("Moral");

// Asks whether the field would be visible within its window, so the answer is right even before
// the window is on screen. A field inside a hidden panel counts as not visible.
bool visibleAltaClientes(QWidget *w) {
    return w->isVisibleTo(w->window()) && w->isEnabled();
}
// The result tells whether the focus was taken, which lets callers chain fields with ||: the first
// one that can be used gets the focus and the rest are not tried.
bool focoSiPuede(QWidget *w) {
    if (!visibleAltaClientes(w)) return false;
    w->setFocus();
    return true;
}
}  // namespace

TfrmAltaClientes::TfrmAltaClientes(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaClientes>()) {
    ui->setupUi(this);
    // The window is destroyed after closing, so whatever the opener needs has to leave through
    // FormClose.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // activated is emitted for the user's choices and not for setCurrentIndex. This is what lets
    // CargaCliente set the combos without cbxTipoMonedaChange clearing the customer being shown.
    connect(u->cbxTipoCliente, &QComboBox::activated, this, [this] { cbxTipoClienteChange(); });
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    connect(u->cbxTipoPersona, &QComboBox::activated, this, [this] { cbxTipoPersonaChange(); });
    connect(u->cbxPais, &QComboBox::activated, this, [this] { cbxPaisChange(); });
    // clicked is not emitted by setChecked, so code that changes this box calls the handler as
    // well when it wants its effect.
    connect(u->chkTieneSucursales, &QCheckBox::clicked, this, [this] { chkTieneSucursalesClick(); });
    connect(u->edtRazonSocial, &QLineEdit::editingFinished, this, [this] { edtRazonSocialExit(); });
    connect(u->edtNombres, &QLineEdit::editingFinished, this, [this] { edtNombresExit(); });
    connect(u->edtAMaterno, &QLineEdit::editingFinished, this, [this] { edtNombresExit(); });
    // The RFC edits check on leaving even when their mask is not filled in
    // (a masked edit signals the end of editing only when it is complete).
    alSalir(u->edtRFCMoral, [this] { edtRFCMoralExit(); });
    alSalir(u->edtRFCFisica, [this] { edtRFCFisicaExit(); });
    // Keeps the RFC without hyphens while the user types. textEdited is not emitted by setText, so
    // CargaCliente and Limpiar set RFCMoral and RFCFisica themselves.
    connect(u->edtRFCMoral, &QLineEdit::textEdited, this,
            [this](const QString &t) { RFCMoral = QString(t).remove(QLatin1Char('-')).trimmed(); });
    connect(u->edtRFCFisica, &QLineEdit::textEdited, this,
            [this](const QString &t) { RFCFisica = QString(t).remove(QLatin1Char('-')).trimmed(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, &TfrmAltaClientes::btnGuardarClick);
    connect(u->btnCancelarRegistro, &QPushButton::clicked, this, &TfrmAltaClientes::btnCancelarRegistroClick);
    connect(u->btnSalirAltaClientes, &QPushButton::clicked, this, &TfrmAltaClientes::btnSalirAltaClientesClick);
    u->btnSalirAltaClientes->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(u->btnBajaCliente, &QPushButton::clicked, this, &TfrmAltaClientes::btnBajaClienteClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmAltaClientes::btnImprimirClick);
    u->btnHelp->setEnabled(false);

    using qv::ui::onEnter;
    onEnter(u->cbxTipoCliente, [u] { focoSiPuede(u->edtNumCliente); });
    // Which name field can be used depends on the person type, and the person type itself is
    // locked for a foreign customer, so the fields are tried in turn.
    onEnter(u->cbxTipoMoneda,
            [u] { focoSiPuede(u->cbxTipoPersona) || focoSiPuede(u->edtNombres) || focoSiPuede(u->edtRazonSocial); });
    // Enter on the number is what starts the search; merely leaving the field does not.
    onEnter(u->edtNumCliente, [this] { BuscaPorNumero(); });
    onEnter(u->cbxTipoPersona, [u] { focoSiPuede(u->edtNombres) || focoSiPuede(u->edtRazonSocial); });
    // Enter toggles the box, as a click would, and then moves on: to the head-office box when
    // there are branches, otherwise to the name.
    onEnter(u->chkTieneSucursales, [this, u] {
        u->chkTieneSucursales->setChecked(!u->chkTieneSucursales->isChecked());
        chkTieneSucursalesClick();
        if (u->chkTieneSucursales->isChecked())
            focoSiPuede(u->chkEsMatriz);
        else
            focoSiPuede(u->edtNombres) || focoSiPuede(u->edtRazonSocial) || focoSiPuede(u->cbxRegimenCte);
    });
    onEnter(u->chkEsMatriz,
            [u] { focoSiPuede(u->edtAPaterno) || focoSiPuede(u->edtRazonSocial) || focoSiPuede(u->cbxRegimenCte); });
    onEnter(u->edtRazonSocial, [this, u] {
        edtRazonSocialExit();
        if (!u->edtRazonSocial->text().trimmed().isEmpty())
            focoSiPuede(u->edtRFCMoral) || focoSiPuede(u->cbxRegimenCte);
    });
    onEnter(u->edtNombres, [this, u] {
        edtNombresExit();
        if (!u->edtNombres->text().trimmed().isEmpty()) focoSiPuede(u->edtAPaterno);
    });
    // Enter stays on an empty first surname; the second surname may be left blank.
    onEnter(u->edtAPaterno, [u] {
        if (!u->edtAPaterno->text().trimmed().isEmpty()) focoSiPuede(u->edtAMaterno);
    });
    onEnter(u->edtAMaterno, [this, u] {
        edtNombresExit();
        focoSiPuede(u->edtRFCFisica) || focoSiPuede(u->cbxRegimenCte);
    });
    onEnter(u->edtRFCFisica, [u] { u->edtCalle->setFocus(); });
    onEnter(u->edtRFCMoral, [u] { u->edtCalle->setFocus(); });
    onEnter(u->cbxRegimenCte, [u] { u->edtCalle->setFocus(); });
    onEnter(u->cbxCveSociedad, [u] { focoSiPuede(u->cbxRegimenCte); });
    onEnter(u->edtCalle, [u] { u->edtNumExterior->setFocus(); });
    onEnter(u->edtNumExterior, [u] { u->edtNumInterior->setFocus(); });
    onEnter(u->edtNumInterior, [u] { u->edtCodigoPostal->setFocus(); });
    // The neighbourhood list is loaded on Enter here, just as Enter on the state loads localities
    // and municipalities, so moving on with Tab or the mouse leaves those lists as they were.
    onEnter(u->edtCodigoPostal, [this] { edtCodigoPostalEnter(); });
    onEnter(u->cbxColonia, [u] { u->cbxEstado->setFocus(); });
    onEnter(u->cbxEstado, [this] { cbxEstadoEnter(); });
    onEnter(u->cbxLocalidad, [u] { u->cbxMunicipio->setFocus(); });
    onEnter(u->cbxMunicipio, [u] { u->cbxPais->setFocus(); });
    onEnter(u->cbxPais, [u] { u->edtTelefono1->setFocus(); });
    onEnter(u->edtTelefono1, [u] { u->edtTelefono2->setFocus(); });
    onEnter(u->edtTelefono2, [u] { u->edtTelefono3->setFocus(); });
    onEnter(u->edtTelefono3, [u] { u->cbxTipoAddenda->setFocus(); });
    onEnter(u->cbxTipoAddenda, [u] { u->edtEmail->setFocus(); });
    onEnter(u->edtEmail, [u] { focoSiPuede(u->edtNumRegIdTrib) || focoSiPuede(u->btnGuardar); });
    onEnter(u->edtNumRegIdTrib, [u] { u->edtNumProvAsig->setFocus(); });
    onEnter(u->edtNumProvAsig, [u] { u->cbxFormaPago->setFocus(); });
    onEnter(u->cbxFormaPago, [u] { u->cbxUsoCFDI->setFocus(); });
    onEnter(u->cbxUsoCFDI, [u] { u->btnGuardar->setFocus(); });
    for (QPushButton *b : {u->btnGuardar, u->btnCancelarRegistro, u->btnSalirAltaClientes}) qv::ui::enterClicks(b);

    // Comes after the connections. The lists filled there do not set off the combo handlers, which
    // answer to the user alone.
    FormCreate();
}

TfrmAltaClientes::~TfrmAltaClientes() {
    // The field with the focus reports losing it as the window hides in the
    // QWidget destructor: none of this window's exit handlers may run then.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    qv::ui::quitaSalidas(this);
    // The pointer is cleared only if it is still this window's; a later one may have replaced it.
    if (frmAltaClientes == this) frmAltaClientes = nullptr;
}

// --- Start-up -------------------------------------------------------------

void TfrmAltaClientes::FormCreate() {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    {
        qv::db::Query q(dbm.cnnAdministrativo,
                        QStringLiteral("SELECT COUNT(*) AS numclientes FROM vista_clientes_datos_completos "
                                       "WHERE tipomoneda = 'Pesos'"));
        q.open();
        // With one peso customer or none, the starting customers are registered first; from two on
        // this step is skipped.
        if (q.field(QStringLiteral("numclientes")).asInteger() <= 1) {
            const int r =
                func->AltaClientesInicio(func->IDMonedaPorTipo(QStringLiteral("Pesos")), QStringLiteral("Monterrey"),
                                         QStringLiteral("Nuevo Léon"), QStringLiteral("México"),
                                         QDateTime::currentDateTime(), dbm.IDEmpresa, 0, dbm.NomUsuario);
            // Code -5 shows the procedure's own text and other negative codes a general one. Both
            // return here, before the lists below are filled.
            if (r == -5) {
                qv::ui::message(func->MensajeError);
                return;
            }
            if (r < 0) {
                qv::ui::message(QStringLiteral("No se pudo registrar Clientes de Inicio"));
                return;
            }
        }
    }
    // The positions matter as much as the texts: CargaCliente selects currency rows 0 and 1 by
    // number, and a foreign customer is given person type row 1, "Moral".
    ui->cbxTipoMoneda->addItems({QStringLiteral("Nacional"), QStringLiteral("Extranjero")});
    ui->cbxTipoMoneda->setCurrentIndex(0);
    ui->cbxTipoPersona->addItems({kFisica, kMoral});
    ui->cbxTipoPersona->setCurrentIndex(0);
    // A default set during construction, so an opener can still put another type in place before
    // the window is shown.
    TipoCliente = QStringLiteral("Cliente");
    {
        qv::db::Query q(dbm.cnnAdministrativo,
                        QStringLiteral("SELECT tipoaddenda FROM vista_empresas_addendas WHERE idempresa = :e"));
        q.bind(QStringLiteral("e"), dbm.IDEmpresa);
        for (q.open(); !q.eof(); q.next())
            ui->cbxTipoAddenda->addItem(q.field(QStringLiteral("tipoaddenda")).asString());
        // Adding to an empty combo can select its first entry; a new customer should start without
        // an addenda.
        ui->cbxTipoAddenda->setCurrentIndex(-1);
    }
    qv::ui::Lista formaPago(ui->cbxFormaPago), usoCFDI(ui->cbxUsoCFDI);
    // The combo and its key, name and id lists run in parallel: row i of one belongs to row i of
    // the others. CargaCliente depends on this when it uses a position found in a key list as the
    // combo's index.
    func->LlenaCatFormaPago(formaPago, lstCveFormaPago, lstNomFormaPago, lstIDFormaPago, lstBancarizado);
    func->LlenaCatUsoCFDI(usoCFDI, lstCveUsoCFDI, lstNomUsoCFDI, lstIDUsoCFDI);
    const QString clave = dbm.ClaveEmpresa.trimmed().toUpper();
    EsEmpresaRezeve = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    // The key has to equal one of these four words. A carrier's customers are senders or
    // receivers, which is why the type combo is filled and shown for these companies alone.
    EsFletera = clave == QStringLiteral("FLETERA") || clave == QStringLiteral("AUTOTRANSPORTES") ||
                clave == QStringLiteral("TRANSPORTES") || clave == QStringLiteral("TRANSPORTE");
    if (EsFletera) ui->cbxTipoCliente->addItems({QStringLiteral("Remitente"), QStringLiteral("Destinatario")});
    ui->cbxTipoCliente->setVisible(EsFletera);
    ui->lblTipoCliente->setVisible(EsFletera);
    func->RFCGenerico(QStringLiteral("Extranjero"), RFCExtranjero);
    iniciada_ = true;
}

void TfrmAltaClientes::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored, and must not reload the form over what the user has typed. A hide and show made by
    // the program does run FormShow again.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaClientes::FormShow() {
    qv::ui::Lista pais(ui->cbxPais), estado(ui->cbxEstado), sociedad(ui->cbxCveSociedad);
    // The country list comes first and CvePais is set along with it, because the states are loaded
    // by that key.
    func->LlenaCatPais(pais, lstCvePais, lstNomPais, lstIDPais);
    pais.setItemIndex(lstCvePais.indexOf(QStringLiteral("MEX")));
    CvePais = QStringLiteral("MEX");
    func->LlenaCatEstado(CvePais, estado, lstCveEstado, lstNomEstado, lstIDEstado);
    func->LlenaCatSociedadMercantil(sociedad, lstNomSociedad, lstIDSociedad);
    // Last on purpose: loading a customer looks up his state, country and company type by position
    // in the lists filled above.
    if (IDCliente <= 0)
        LimpiarPantalla();
    else
        BuscaPorID();
}

// --- Numbering, clearing ----------------------------------------------------

// The numbers a new customer is proposed from: a sales customer's among
// every customer of the company, whatever his type or currency (windows that
// look a customer up by number alone stay unambiguous); a waybill's sender or
// receiver among those of his type.
qv::db::Numbering::Scope TfrmAltaClientes::AmbitoNumero() const {
    const QString tipo = TipoCliente.trimmed();
    // Both conditions are needed: outside a carrier, or for any other type, the number is taken
    // from the company-wide scope below.
    if (EsFletera && (tipo == QStringLiteral("Remitente") || tipo == QStringLiteral("Destinatario")))
        return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}, {QStringLiteral("tipocliente"), tipo}};
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}};
}

// The number a new customer would take now (number 1 is the company's
// general-public customer); the save takes the real one.
void TfrmAltaClientes::ProponeNumero() {
    NumeroPropuesto = qv::db::Numbering::shown(dbmAdministrativo->cnnAdministrativo, QStringLiteral("clientes"),
                                               QStringLiteral("numcliente"), AmbitoNumero(), 2);
    ui->edtNumCliente->setText(QString::number(NumeroPropuesto));
}

// Empties the customer's data but leaves the type, currency, person type and number as they are.
// That is why the searches can call it between reading the row and showing it without losing what
// the user searched by.
void TfrmAltaClientes::Limpiar() {
    Cargado.olvida();
    ui->mmoErrorNombre->clear();
    ui->mmoErrorRFC->clear();
    ui->chkTieneSucursales->setChecked(false);
    // Without branches the customer is his own head office, so the box is ticked and locked, the
    // same state chkTieneSucursalesClick gives when the branches box is cleared.
    ui->chkEsMatriz->setChecked(true);
    ui->chkEsMatriz->setEnabled(false);
    for (QLineEdit *e :
         {ui->edtNombres, ui->edtAPaterno, ui->edtAMaterno, ui->edtRFCFisica, ui->edtRazonSocial, ui->edtRFCMoral,
          ui->edtCalle, ui->edtNumExterior, ui->edtNumInterior, ui->edtCodigoPostal, ui->edtNumProvAsig,
          ui->edtTelefono1, ui->edtTelefono2, ui->edtTelefono3, ui->edtEmail, ui->edtNumRegIdTrib})
        e->clear();
    RFCFisica.clear();
    RFCMoral.clear();
    // Row 0 when the list has entries, -1 when it is empty; the same rule is used for the other
    // catalogue combos below.
    ui->cbxRegimenCte->setCurrentIndex(ui->cbxRegimenCte->count() ? 0 : -1);
    ui->cbxCveSociedad->setCurrentIndex(ui->cbxCveSociedad->count() ? 0 : -1);
    IDCatRegimen = IDCatSociedad = 0;
    CveRegimen.clear();
    CveSociedad.clear();
    // These combos also hold typed text, which CargaCliente uses for places without a catalogue
    // entry, so the text is cleared along with the selection.
    for (QComboBox *c : {ui->cbxColonia, ui->cbxLocalidad, ui->cbxMunicipio}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    ui->cbxTipoAddenda->setCurrentIndex(-1);
    ui->cbxFormaPago->setCurrentIndex(ui->cbxFormaPago->count() ? 0 : -1);
    ui->cbxUsoCFDI->setCurrentIndex(ui->cbxUsoCFDI->count() ? 0 : -1);
    DiasCondPago = DiasProntoPago = DescProntoPago = LimiteCredito = qv::Currency();
    ui->btnGuardar->setText(QStringLiteral("Guardar"));
    // An empty state means that no stored customer is shown, and MuestraEstado disables the
    // command for it.
    EstadoRegistro.clear();
    MuestraEstado();
}

// The state command follows the customer shown: none, an active one (he can
// be taken out of use) or one taken out (he can be brought back).
void TfrmAltaClientes::MuestraEstado() {
    // Any non-empty state other than "Baja", in upper or lower case, is treated as active.
    const bool baja = EstadoRegistro.compare(QLatin1String("Baja"), Qt::CaseInsensitive) == 0;
    ui->btnBajaCliente->setEnabled(!EstadoRegistro.isEmpty());
    ui->btnBajaCliente->setText(baja ? QStringLiteral("&Reactivar") : QStringLiteral("Dar de &baja"));
}

void TfrmAltaClientes::btnBajaClienteClick() {
    if (EstadoRegistro.isEmpty() || IDCliente <= 0) return;
    // Here `baja` is the action about to be taken, not the present state: for an "Activo" customer
    // it is true and he is taken out of use, for a "Baja" customer it is false and he is brought
    // back.
    const bool baja = EstadoRegistro.compare(QLatin1String("Baja"), Qt::CaseInsensitive) != 0;
    const QString nombre = ui->edtRazonSocial->text().trimmed();
    if (!qv::ui::confirm(baja ? QStringLiteral("Se dará de baja al cliente %1; ya no aparecerá en las búsquedas. "
                                               "¿Desea continuar?")
                                    .arg(nombre)
                              : QStringLiteral("Se reactivará al cliente %1. ¿Desea continuar?").arg(nombre)))
        return;
    // The state and the button's text change only after a positive result, so a refusal leaves the
    // window showing what is stored.
    if (func->EstadoClientes(IDCliente, baja ? QStringLiteral("Baja") : QStringLiteral("Activo")) > 0) {
        EstadoRegistro = baja ? QStringLiteral("Baja") : QStringLiteral("Activo");
        MuestraEstado();
        qv::ui::message(baja ? QStringLiteral("Se dio de baja al cliente") : QStringLiteral("Se reactivó al cliente"));
    } else {
        qv::ui::message(func->MensajeError);
    }
}

// Returns to an empty national customer, with the handlers called by hand because setCurrentIndex
// does not set them off.
void TfrmAltaClientes::LimpiarPantalla() {
    Limpiar();
    if (EsFletera) {
        // Keeps the type the opener or the last customer left, if the combo has it, so that
        // clearing a receiver's screen does not turn the next one into a sender.
        if (!TipoCliente.trimmed().isEmpty()) {
            for (int i = 0; i < ui->cbxTipoCliente->count(); ++i)
                if (ui->cbxTipoCliente->itemText(i).trimmed().toUpper() == TipoCliente.trimmed().toUpper())
                    ui->cbxTipoCliente->setCurrentIndex(i);
        }
        if (ui->cbxTipoCliente->currentIndex() < 0) ui->cbxTipoCliente->setCurrentIndex(0);
        cbxTipoClienteChange();
    }
    // The currency goes before the person type: its handler unlocks the person type for a national
    // customer, and cbxTipoPersonaChange reads the currency to decide TipoPersona.
    ui->cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
    ui->cbxTipoPersona->setCurrentIndex(0);
    cbxTipoPersonaChange();
    ProponeNumero();
    ui->edtNumCliente->setFocus();
}

void TfrmAltaClientes::btnCancelarRegistroClick() {
    LimpiarPantalla();
}

// --- Small handlers -----------------------------------------------------------

void TfrmAltaClientes::cbxTipoClienteChange() {
    // With nothing selected the type falls back to "Remitente" for a carrier and to "Cliente" for
    // the rest.
    if (ui->cbxTipoCliente->currentIndex() < 0)
        TipoCliente = EsFletera ? QStringLiteral("Remitente") : QStringLiteral("Cliente");
    else
        TipoCliente = ui->cbxTipoCliente->currentText();
    // The proposed number depends on the type, so this goes on to clear the entry and propose a
    // new number.
    cbxTipoMonedaChange();
}

// Starts from the national state and then applies the foreign one if chosen, so switching back
// from "Extranjero" restores the person type and the RFC field. A change of currency discards the
// data entered, since Limpiar runs in both cases.
void TfrmAltaClientes::cbxTipoMonedaChange() {
    TipoMoneda = QStringLiteral("Pesos");
    ui->cbxTipoPersona->setEnabled(true);
    ui->lblRFCMoral->setVisible(true);
    ui->edtRFCMoral->setVisible(true);
    if (ui->cbxTipoMoneda->currentIndex() >= 0 &&
        ui->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("EXTRANJERO")) {
        TipoMoneda = QStringLiteral("Dólares");
        // Row 1 brings up the panel with the single company name; the person type is then locked
        // and the RFC field hidden.
        ui->cbxTipoPersona->setCurrentIndex(1);
        cbxTipoPersonaChange();
        ui->cbxTipoPersona->setEnabled(false);
        ui->lblRFCMoral->setVisible(false);
        ui->edtRFCMoral->setVisible(false);
    }
    // Must come after TipoMoneda is settled; the number search and the repeated name and RFC
    // warnings use this id.
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    Limpiar();
    ProponeNumero();
    ui->edtNumCliente->setFocus();
}

void TfrmAltaClientes::cbxTipoPersonaChange() {
    const QString t = ui->cbxTipoPersona->currentText().trimmed();
    ui->pnlPersonaFisica->setVisible(t == kFisica || t == QStringLiteral("FÍSICA"));
    ui->pnlPersonaMoral->setVisible(t == kMoral);
    // What the user sees and what is recorded differ for a foreign customer: the combo says
    // "Moral" and its panel is shown, but TipoPersona becomes "Física", and the tax regimes are
    // loaded for that.
    TipoPersona = ui->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("EXTRANJERO") ? kFisica : t;
    LlenaRegimen();
}

// The list depends on TipoPersona, so that has to be set before the call. Row 0 is selected
// afterwards; a caller that wants a stored regime selects it after this returns.
void TfrmAltaClientes::LlenaRegimen() {
    qv::ui::Lista regimen(ui->cbxRegimenCte);
    func->LlenaCatRegimenFiscal(TipoPersona, regimen, lstCveRegimen, lstNomRegimen, lstIDRegimen);
    regimen.setItemIndex(0);
}

void TfrmAltaClientes::chkTieneSucursalesClick() {
    // With branches the head-office box opens unticked for the user to decide; without them it is
    // ticked and locked.
    const bool con = ui->chkTieneSucursales->isChecked();
    ui->chkEsMatriz->setChecked(!con);
    ui->chkEsMatriz->setEnabled(con);
}

void TfrmAltaClientes::cbxPaisChange() {
    // Cleared first, so that with no country selected the key is empty rather than that of the
    // previous country. The state list is left as it was in that case.
    CvePais.clear();
    const int i = ui->cbxPais->currentIndex();
    if (i < 0) return;
    CvePais = lstCvePais.item(i);
    qv::ui::Lista estado(ui->cbxEstado);
    func->LlenaCatEstado(CvePais, estado, lstCveEstado, lstNomEstado, lstIDEstado);
}

void TfrmAltaClientes::edtCodigoPostalEnter() {
    const QString cp = ui->edtCodigoPostal->text().trimmed();
    // A blank postal code keeps the present neighbourhood list, and the focus moves on all the
    // same.
    if (!cp.isEmpty()) {
        qv::ui::Lista colonia(ui->cbxColonia);
        func->LlenaCatColonias(cp, colonia, lstCveColonia, lstNumColonia, lstIDColonia);
    }
    ui->cbxColonia->setFocus();
}

void TfrmAltaClientes::cbxEstadoEnter() {
    const int i = ui->cbxEstado->currentIndex();
    if (i >= 0) {
        CveEstado = lstCveEstado.item(i);
        // Localities and municipalities are loaded by the state's key; a catalogue row with a
        // blank key leaves both lists as they were.
        if (!CveEstado.trimmed().isEmpty()) {
            qv::ui::Lista localidad(ui->cbxLocalidad), municipio(ui->cbxMunicipio);
            func->LlenaCatLocalidades(CveEstado, localidad, lstCveLocalidad, lstNomLocalidad, lstIDLocalidad);
            func->LlenaCatMunicipios(CveEstado, municipio, lstCveMunicipio, lstNomMunicipio, lstIDMunicipio);
        }
    }
    ui->cbxLocalidad->setFocus();
}

// --- Warnings on leaving a field (new customers only) ---------------------------

void TfrmAltaClientes::edtRazonSocialExit() {
    // A stored customer would be found as a repetition of himself, so the warning is for new ones
    // only.
    if (IDCliente != 0) return;
    NomCliente = ui->edtRazonSocial->text().trimmed();
    ui->mmoErrorNombre->clear();
    // A warning and not a refusal: the text appears beside the name and the user may carry on.
    if (func->ExisteNombrePersona(QStringLiteral("Cliente"), TipoCliente, NomCliente, IDMoneda))
        ui->mmoErrorNombre->setText(
            QStringLiteral("Ya se encuentra un Cliente con este nombre, verifique que no se trate del mismo Cliente"));
}

void TfrmAltaClientes::edtNombresExit() {
    if (IDCliente != 0) return;
    ui->mmoErrorNombre->clear();
    const QString n = ui->edtNombres->text().trimmed(), p = ui->edtAPaterno->text().trimmed(),
                  m = ui->edtAMaterno->text().trimmed();
    NomCliente = n + QLatin1Char(' ') + p + QLatin1Char(' ') + m;
    // The name is looked for in both orders, because a stored full name may have the given names
    // first or the surnames first, as NombreCompleto decides.
    const QString inverso = p + QLatin1Char(' ') + m + QLatin1Char(' ') + n;
    if (func->ExisteNombrePersona(QStringLiteral("Cliente"), TipoCliente, NomCliente, IDMoneda) ||
        func->ExisteNombrePersona(QStringLiteral("Cliente"), TipoCliente, inverso, IDMoneda))
        ui->mmoErrorNombre->setText(
            QStringLiteral("Ya se encuentra un Cliente con este nombre, verifique que no se trate del mismo Cliente"));
}

void TfrmAltaClientes::edtRFCMoralExit() {
    ui->mmoErrorRFC->clear();
    // The hyphens go before the length is measured: "ABC-010101-XY1" has 14 characters on screen
    // and 12 in RFCMoral.
    RFCMoral = ui->edtRFCMoral->text().trimmed().remove(QLatin1Char('-'));
    // A company's RFC has 12 characters. A shorter one, even an empty one, brings the focus back;
    // a hidden field, as for a foreign customer, is left alone.
    if (RFCMoral.size() != 12 && ui->edtRFCMoral->isVisible() && !ui->edtRFCMoral->hasFocus()) {
        // Only when the user actually left the field for another one of this window.
        if (QApplication::focusWidget() && QApplication::focusWidget()->window() == this) ui->edtRFCMoral->setFocus();
    }
    if (IDCliente != 0) return;
    if (!RFCMoral.isEmpty() &&
        func->ExisteRFCPersona(QStringLiteral("Cliente"), TipoCliente, QLatin1Char(' ') + RFCMoral, IDMoneda))
        ui->mmoErrorRFC->setText(
            QStringLiteral(" * Ya existe cliente con este RFC, verifique que no se trate del mismo cliente"));
}

void TfrmAltaClientes::edtRFCFisicaExit() {
    RFCFisica = ui->edtRFCFisica->text().trimmed().remove(QLatin1Char('-'));
    // RFCFisica is updated for stored customers too; only the search for a repetition is limited
    // to new ones.
    if (IDCliente != 0) return;
    if (!RFCFisica.isEmpty() && func->ExisteRFCPersona(QStringLiteral("Cliente"), TipoCliente, RFCFisica, IDMoneda))
        qv::ui::message(QStringLiteral("Ya se encuentra un cliente con este RFC"));
}

// --- Look-ups and loading ---------------------------------------------------------

QVariantMap TfrmAltaClientes::LeeCliente(const QString &condicion, const QVariantMap &valores) {
    // `condicion` is joined to the statement as text, so it has to be a fixed fragment with named
    // parameters, and what the user typed goes in through `valores`. The names "e" and "t" are
    // taken by the company and the type.
    QString sql = QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idempresa = :e AND ") + condicion;
    // The same test decides here and below whether "t" exists and whether it is bound; the two
    // must stay alike. A blank TipoCliente searches all types.
    if (!TipoCliente.trimmed().isEmpty()) sql += QStringLiteral(" AND tipocliente = :t");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    if (!TipoCliente.trimmed().isEmpty()) q.bind(QStringLiteral("t"), TipoCliente.trimmed());
    q.open();
    QVariantMap fila;
    // An empty map is how the callers learn that nobody was found.
    if (q.eof()) return fila;
    // The names are lower-cased because CargaCliente asks for its columns in lower case and the
    // map's keys are case-sensitive.
    for (const QString &n : q.fieldNames()) fila.insert(n.toLower(), q.field(n).value());
    return fila;
}

void TfrmAltaClientes::BuscaPorID() {
    const QVariantMap fila = LeeCliente(QStringLiteral("idcliente = :id"), {{QStringLiteral("id"), IDCliente}});
    // The customer may have gone, or may be of another type than TipoCliente, which LeeCliente
    // also filters by; the window then starts a new entry.
    if (fila.isEmpty()) {
        qv::ui::message(QStringLiteral("No se encontró al cliente seleccionado"));
        LimpiarPantalla();
        return;
    }
    // Written before Limpiar, which does not touch the number field.
    ui->edtNumCliente->setText(fila.value(QStringLiteral("numcliente")).toString());
    NumCliente = fila.value(QStringLiteral("numcliente")).toInt();
    Limpiar();
    CargaCliente(fila);
    FocoTrasBusqueda(true);
}

void TfrmAltaClientes::BuscaPorNumero() {
    const QString texto = ui->edtNumCliente->text().trimmed();
    if (texto.isEmpty()) return;
    bool ok = false;
    // toInt refuses letters, decimals and numbers too large for an int, so "12a" ends in the
    // message and the screen stays as it was.
    const int numero = texto.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un número entero válido").arg(texto));
        return;
    }
    NumCliente = numero;
    // The number is looked up within the currency on screen, and LeeCliente adds the company and
    // the type.
    const QVariantMap fila = LeeCliente(QStringLiteral("idmoneda = :m AND numcliente = :n"),
                                        {{QStringLiteral("m"), IDMoneda}, {QStringLiteral("n"), NumCliente}});
    // The row is already read, so the fields of the customer shown before can be emptied and
    // nothing of his is left behind, whether or not another one was found.
    Limpiar();
    if (!fila.isEmpty()) CargaCliente(fila);
    FocoTrasBusqueda(!fila.isEmpty());
}

// After a number without a customer, the focus goes to where a new entry begins. After a customer
// is found it goes to the name when the catalogue is being updated or the company is one of the
// EsEmpresaRezeve keys, and to the tax regime otherwise.
void TfrmAltaClientes::FocoTrasBusqueda(bool encontrado) {
    auto *u = ui.get();
    if (!encontrado) {
        focoSiPuede(u->cbxTipoPersona) || focoSiPuede(u->edtNombres) || focoSiPuede(u->edtRazonSocial);
        return;
    }
    if (EsActualizacionCatalogo || EsEmpresaRezeve)
        focoSiPuede(u->edtAPaterno) || focoSiPuede(u->edtRazonSocial) || focoSiPuede(u->cbxTipoPersona);
    else
        u->cbxRegimenCte->setFocus();
}

// Puts a stored row on the screen. It sets combos, panels and fields directly instead of through
// the change handlers, because cbxTipoMonedaChange would empty the form and propose a new number.
void TfrmAltaClientes::CargaCliente(const QVariantMap &f) {
    // A column that is missing from the map or null reads as an empty text or 0 in these helpers
    // and does not stop the loading.
    auto s = [&f](const char *c) { return f.value(QString::fromLatin1(c)).toString(); };
    auto n = [&f](const char *c) { return f.value(QString::fromLatin1(c)).toInt(); };
    // The value is taken as Currency's own raw integer, so it goes through fromRaw and not through
    // a conversion from a decimal number.
    auto dinero = [&f](const char *c) { return qv::Currency::fromRaw(f.value(QString::fromLatin1(c)).toLongLong()); };
    // Set before the fields are filled, so that a field's exit handler sees a stored customer and
    // gives no warning about a repetition.
    IDCliente = n("idcliente");
    Cargado.carga(IDCliente, f.value(QStringLiteral("numcliente")).toLongLong());
    EstadoRegistro = s("estadoregistro").trimmed();
    MuestraEstado();
    if (EsFletera) {
        for (int i = 0; i < ui->cbxTipoCliente->count(); ++i)
            if (ui->cbxTipoCliente->itemText(i).trimmed().toUpper() == s("tipocliente").trimmed().toUpper())
                ui->cbxTipoCliente->setCurrentIndex(i);
    }
    // Any currency other than "Pesos" is shown as foreign.
    const bool extranjero = s("tipomoneda") != QStringLiteral("Pesos");
    ui->cbxTipoPersona->setEnabled(true);
    ui->lblRFCMoral->setVisible(true);
    ui->edtRFCMoral->setVisible(true);
    if (extranjero) {
        ui->cbxTipoMoneda->setCurrentIndex(1);
        TipoMoneda = QStringLiteral("Dólares");
        ui->cbxTipoPersona->setCurrentIndex(1);
        ui->cbxTipoPersona->setEnabled(false);
        ui->lblRFCMoral->setVisible(false);
        ui->edtRFCMoral->setVisible(false);
    } else {
        ui->cbxTipoMoneda->setCurrentIndex(0);
        TipoMoneda = QStringLiteral("Pesos");
        // findText gives -1 for a stored type that is not in the list, which leaves the combo
        // without a selection.
        ui->cbxTipoPersona->setCurrentIndex(ui->cbxTipoPersona->findText(s("tipopersona")));
    }
    ui->chkTieneSucursales->setChecked(f.value(QStringLiteral("tienesucursales")).toBool());
    ui->chkEsMatriz->setChecked(f.value(QStringLiteral("esmatriz")).toBool());
    ui->chkEsMatriz->setEnabled(ui->chkTieneSucursales->isChecked());
    ui->pnlPersonaFisica->setVisible(false);
    ui->pnlPersonaMoral->setVisible(false);
    // A foreign customer is shown in the company panel even if his stored person type is "Física",
    // in line with cbxTipoMonedaChange.
    if (!extranjero && s("tipopersona") == kFisica) {
        ui->pnlPersonaFisica->setVisible(true);
        ui->edtAPaterno->setText(s("paterno"));
        ui->edtAMaterno->setText(s("materno"));
        ui->edtNombres->setText(s("nombre"));
        ui->edtRFCFisica->setText(s("rfc").trimmed());
        RFCFisica = s("rfc").trimmed();
    } else {
        ui->pnlPersonaMoral->setVisible(true);
        ui->edtRazonSocial->setText(s("nomcliente"));
        ui->edtRFCMoral->setText(s("rfc").trimmed());
        RFCMoral = s("rfc").trimmed();
    }
    Paterno = s("paterno");
    Materno = s("materno");
    Nombre = s("nombre");
    // Has to be set before LlenaRegimen, which loads the regimes of this person type.
    TipoPersona = s("tipopersona");
    LlenaRegimen();
    // LlenaRegimen has just selected row 0, so the stored regime is chosen after it. The ids are
    // kept as text, hence the conversion. An id that is not listed gives -1, and max turns that
    // into row 0.
    ui->cbxRegimenCte->setCurrentIndex(std::max(0, lstIDRegimen.indexOf(QString::number(n("idregimen")))));
    ui->cbxCveSociedad->setCurrentIndex(std::max(0, lstIDSociedad.indexOf(QString::number(n("idcatsociedad")))));
    if (!s("tipoaddenda").trimmed().isEmpty()) {
        for (int i = 0; i < ui->cbxTipoAddenda->count(); ++i)
            if (ui->cbxTipoAddenda->itemText(i).trimmed().toUpper() == s("tipoaddenda").trimmed().toUpper())
                ui->cbxTipoAddenda->setCurrentIndex(i);
    }
    IDMoneda = n("idmoneda");
    ui->edtCalle->setText(s("domicilio"));
    ui->edtNumExterior->setText(s("numexterior"));
    ui->edtNumInterior->setText(s("numinterior"));

    // Address: the catalogue entries when their keys are still there, the
    // stored names as typed text otherwise.
    ClaveColonia = s("clavecolonia");
    ui->edtCodigoPostal->setText(s("codigopostalstr").trimmed());
    CveEstado = s("cveestado");
    if (!ui->edtCodigoPostal->text().isEmpty()) {
        qv::ui::Lista colonia(ui->cbxColonia);
        func->LlenaCatColonias(ui->edtCodigoPostal->text(), colonia, lstCveColonia, lstNumColonia, lstIDColonia);
        // A blank key and a key no longer in the catalogue both give -1, and the stored name is
        // then put in as text below.
        const int i = ClaveColonia.trimmed().isEmpty() ? -1 : lstCveColonia.indexOf(ClaveColonia.trimmed());
        ui->cbxColonia->setCurrentIndex(i);
    }
    // Only when no entry was selected, so that the stored name does not replace the catalogue's.
    if (ui->cbxColonia->currentText().trimmed().isEmpty()) ui->cbxColonia->setEditText(s("colonia"));
    // The lists of this state must be loaded before the keys are searched for; the positions found
    // belong to them.
    if (!CveEstado.trimmed().isEmpty()) {
        qv::ui::Lista localidad(ui->cbxLocalidad), municipio(ui->cbxMunicipio);
        func->LlenaCatLocalidades(CveEstado, localidad, lstCveLocalidad, lstNomLocalidad, lstIDLocalidad);
        func->LlenaCatMunicipios(CveEstado, municipio, lstCveMunicipio, lstNomMunicipio, lstIDMunicipio);
        const QString cl = s("cvelocalidad").trimmed(), cm = s("cvemunicipio").trimmed();
        ui->cbxLocalidad->setCurrentIndex(cl.isEmpty() ? -1 : lstCveLocalidad.indexOf(cl));
        ui->cbxMunicipio->setCurrentIndex(cm.isEmpty() ? -1 : lstCveMunicipio.indexOf(cm));
    }
    if (ui->cbxLocalidad->currentText().trimmed().isEmpty()) ui->cbxLocalidad->setEditText(s("localidad"));
    if (ui->cbxMunicipio->currentText().trimmed().isEmpty()) ui->cbxMunicipio->setEditText(s("delegacion"));
    ui->edtNumRegIdTrib->setText(s("numregidtrib"));
    ui->cbxEstado->setCurrentIndex(-1);
    // A row without a catalogue id is matched by the state's name, ignoring case and outer blanks;
    // with an id the position comes straight from the id list. The country below follows the same
    // rule.
    if (n("idcatestado") < 1) {
        for (int i = 0; i < ui->cbxEstado->count(); ++i)
            if (ui->cbxEstado->itemText(i).trimmed().toUpper() == s("estado").trimmed().toUpper())
                ui->cbxEstado->setCurrentIndex(i);
    } else {
        ui->cbxEstado->setCurrentIndex(lstIDEstado.indexOf(QString::number(n("idcatestado"))));
    }
    if (n("idcatpais") < 1) {
        ui->cbxPais->setCurrentIndex(-1);
        for (int i = 0; i < ui->cbxPais->count(); ++i)
            if (ui->cbxPais->itemText(i).trimmed().toUpper() == s("pais").trimmed().toUpper())
                ui->cbxPais->setCurrentIndex(i);
    } else {
        ui->cbxPais->setCurrentIndex(lstIDPais.indexOf(QString::number(n("idcatpais"))));
    }
    NomEstado = s("estado");
    IDCatEstado = n("idcatestado");
    ui->edtNumProvAsig->setText(s("numprovasignado"));
    ui->edtTelefono1->setText(s("telefono1"));
    ui->edtTelefono2->setText(s("telefono2"));
    ui->edtTelefono3->setText(s("telefono3"));
    ui->edtEmail->setText(s("email"));
    DiasCondPago = dinero("diascondpago");
    DiasProntoPago = dinero("diasprontopago");
    DescProntoPago = dinero("descprontopago");
    LimiteCredito = dinero("limitecredito");

    qv::db::Query mp(dbmAdministrativo->cnnAdministrativo,
                     QStringLiteral("SELECT * FROM vista_clientes_metodo_pago WHERE idcliente = :c"));
    mp.bind(QStringLiteral("c"), IDCliente);
    mp.open();
    // Without a stored payment row the CFDI use is left unselected and the payment form goes to
    // its first entry. With one, a key that is not in its list falls back to row 0.
    if (!mp.eof() && mp.field(QStringLiteral("idclientemetodopago")).asInteger() > 0) {
        const QString uso = mp.field(QStringLiteral("cveusocfdi")).asString().trimmed();
        const QString forma = mp.field(QStringLiteral("cveformapago")).asString().trimmed();
        ui->cbxUsoCFDI->setCurrentIndex(std::max(0, lstCveUsoCFDI.indexOf(uso)));
        ui->cbxFormaPago->setCurrentIndex(std::max(0, lstCveFormaPago.indexOf(forma)));
    } else {
        ui->cbxUsoCFDI->setCurrentIndex(-1);
        ui->cbxFormaPago->setCurrentIndex(ui->cbxFormaPago->count() ? 0 : -1);
    }
    // Limpiar puts "Guardar" back, so the button's text tells whether a stored customer is on the
    // screen.
    ui->btnGuardar->setText(QStringLiteral("Modificar"));
}

// --- Names ------------------------------------------------------------------------

QString TfrmAltaClientes::NombreCompleto(const QString &orden, bool npmPorOmision, const QString &nombres,
                                         const QString &paterno, const QString &materno) {
    // Passed on to GuardadoCliente, so the window and the import put names together by one rule.
    return GuardadoCliente::NombreCompleto(orden, npmPorOmision, nombres, paterno, materno);
}

void TfrmAltaClientes::DivideNombre(const QString &nombre, QString &paterno, QString &materno, QString &resto) {
    GuardadoCliente::DivideNombre(nombre, paterno, materno, resto);
}

// --- Closing and hand-back -------------------------------------------------------------

void TfrmAltaClientes::btnSalirAltaClientesClick() {
    close();
}

void TfrmAltaClientes::btnImprimirClick() {
    // While the catalogue is being updated a different listing opens, created below as a child of
    // this window; both are told the opener and the currency.
    if (!EsActualizacionCatalogo) {
        // The printable catalogue opens over this window, which hides and
        // comes back when the catalogue closes; its caption is its own.
        qv::shell::VentanasRegistro::abre(
            QStringLiteral("TfrmRepListadoClientes"), this, QString(),
            {{QStringLiteral("Origen"), QStringLiteral("Alta Clientes")}, {QStringLiteral("IDMoneda"), IDMoneda}});
        return;
    }
    auto *lista = new TfrmRepListadoClientesCP(this);
    frmRepListadoClientesCP = lista;
    lista->Origen = QStringLiteral("Alta Clientes");
    lista->IDMoneda = IDMoneda;
    lista->show();
}

void TfrmAltaClientes::closeEvent(QCloseEvent *event) {
    // Runs before the base class handles the event, while the window's fields and its parent are
    // still there to be read.
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmAltaClientes::FormClose() {
    if (Origen.trimmed().isEmpty()) return;  // the opener of the menu shows the menu again
    // A receptor given by the opener comes first; otherwise the parent window is used if it
    // implements the interface. The cast gives null for a missing parent or one that does not take
    // customers, and nothing is handed back.
    ReceptorCliente *receptor = Receptor ? Receptor : dynamic_cast<ReceptorCliente *>(parentWidget());
    if (!receptor) return;
    ClienteDevuelto c;
    c.origen = Origen == QStringLiteral("Facturas Clientes Express XML") ? Origen : Origen.trimmed();
    c.idCliente = IDCliente;
    c.numCliente = NumCliente;
    c.nomCliente = NomCliente;
    c.rfcCliente = RFCCliente;
    c.tipoCliente = TipoCliente;
    c.esUbicacionCP = EsUbicacionCP;
    c.claveColonia = ClaveColonia;
    // The row is read again by id at this point, so the receiver gets what is stored now and not
    // what was loaded earlier. Without an id, or if the row is gone, `fila` stays empty.
    if (IDCliente > 0) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idcliente = :c"));
        q.bind(QStringLiteral("c"), IDCliente);
        q.open();
        if (!q.eof())
            for (const QString &n : q.fieldNames()) c.fila.insert(n.toLower(), q.field(n).value());
    }
    // Let go before the call, so this window no longer holds the pointer while the receiver does
    // its work.
    Receptor = nullptr;
    receptor->RecibeCliente(c);
}
