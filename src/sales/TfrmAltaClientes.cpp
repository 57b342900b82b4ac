/*
 * Runs the window where customers are registered, looked up, edited and taken in or out of use.
 * Choosing the customer type, currency or person type resets the dependent lists and fields; a
 * search by id or number then fills them through CargaCliente. Saving first copies the widgets
 * into members, and the number found or not found under the chosen currency decides between Crea
 * and Modifica. Both write the customer and its payment data in one transaction, with Datos()
 * building the record from those members. When another window opened this one, closing it hands
 * the customer back through ReceptorCliente.
 */
#include "sales/TfrmAltaClientes.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/ReceptorCliente.h"
#include "sales/TfrmRepListadoClientesCP.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaClientes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <functional>
#include <QShowEvent>

TfrmAltaClientes *frmAltaClientes = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaClientes, frmAltaClientes, QV_MODO(TipoCliente), QV_MODO(EsActualizacionCatalogo),
                    QV_MODO(IDMoneda), QV_MODO(IDCliente), QV_MODO(Origen), QV_MODO(SinValidarRFC),
                    QV_MODO(RFCNacional), QV_MODO(EsUbicacionCP))

namespace {
// Runs a handler whenever the widget loses the focus.
class AlSalir : public QObject {
public:
    // The filter is a child of the widget it watches, so it lives exactly as long as that widget
    // and needs no other owner.
    AlSalir(QWidget *w, std::function<void()> f) : QObject(w), f_(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::FocusOut) f_();
        // Returning false passes the event on; swallowing it would keep the widget from doing its
        // own focus-out work.
        return false;
    }

private:
    std::function<void()> f_;
};
void alSalir(QWidget *w, std::function<void()> f) { new AlSalir(w, std::move(f)); }

const QString kFisica = QStringLiteral("Física");
const QString kMoral = QStringLiteral("Moral");

// Visibility is asked relative to the window, so a field inside a hidden panel fails the test
// while a window not yet on screen does not matter.
bool visible(QWidget *w) { return w->isVisibleTo(w->window()) && w->isEnabled(); }
// The result tells whether the focus was accepted, so calls can be chained with || and the first
// usable field of the chain gets it.
bool focoSiPuede(QWidget *w) {
    if (!visible(w)) return false;
    w->setFocus();
    return true;
}
// Ids are kept as text in lists parallel to the combos; text that is not a number gives 0, the
// same value the save uses for "none".
int idEn(const qv::ui::Lista &l, int i) { return l.item(i).toInt(); }
}  // namespace

// Qt::Window makes this a window of its own although it has a parent; the parent is still used in
// FormClose as a possible receiver of the customer.
TfrmAltaClientes::TfrmAltaClientes(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaClientes>()) {
    ui->setupUi(this);
    // Qt deletes the window after it closes. The deletion is deferred, so a handler that calls
    // close() may still return normally, but nobody may keep using the window afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // activated fires for a choice by the user and not for setCurrentIndex(). Loading a customer
    // therefore does not run these handlers, and code that changes an index and wants their effect
    // must call them itself.
    connect(u->cbxTipoCliente, &QComboBox::activated, this, [this] { cbxTipoClienteChange(); });
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    connect(u->cbxTipoPersona, &QComboBox::activated, this, [this] { cbxTipoPersonaChange(); });
    connect(u->cbxPais, &QComboBox::activated, this, [this] { cbxPaisChange(); });
    connect(u->chkTieneSucursales, &QCheckBox::clicked, this, [this] { chkTieneSucursalesClick(); });
    connect(u->edtRazonSocial, &QLineEdit::editingFinished, this, [this] { edtRazonSocialExit(); });
    connect(u->edtNombres, &QLineEdit::editingFinished, this, [this] { edtNombresExit(); });
    connect(u->edtAMaterno, &QLineEdit::editingFinished, this, [this] { edtNombresExit(); });
    // The RFC edits check on leaving even when their mask is not filled in
    // (a masked edit signals the end of editing only when it is complete).
    alSalir(u->edtRFCMoral, [this] { edtRFCMoralExit(); });
    alSalir(u->edtRFCFisica, [this] { edtRFCFisicaExit(); });
    // textEdited fires on typing and not on setText(), so the member follows the user's keys
    // without the mask's dashes. CargaCliente sets the member itself when it fills the edit.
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
    onEnter(u->cbxTipoMoneda, [u] {
        // The person type is disabled for a foreign customer, so the chain then falls to the name
        // field of whichever panel is visible.
        focoSiPuede(u->cbxTipoPersona) || focoSiPuede(u->edtNombres) || focoSiPuede(u->edtRazonSocial);
    });
    onEnter(u->edtNumCliente, [this] { BuscaPorNumero(); });
    onEnter(u->cbxTipoPersona, [u] { focoSiPuede(u->edtNombres) || focoSiPuede(u->edtRazonSocial); });
    onEnter(u->chkTieneSucursales, [this, u] {
        // setChecked() does not emit clicked, so the handler is called by hand to keep the head
        // office check in step.
        u->chkTieneSucursales->setChecked(!u->chkTieneSucursales->isChecked());
        chkTieneSucursalesClick();
        if (u->chkTieneSucursales->isChecked()) focoSiPuede(u->chkEsMatriz);
        else focoSiPuede(u->edtNombres) || focoSiPuede(u->edtRazonSocial) || focoSiPuede(u->cbxRegimenCte);
    });
    onEnter(u->chkEsMatriz, [u] {
        focoSiPuede(u->edtAPaterno) || focoSiPuede(u->edtRazonSocial) || focoSiPuede(u->cbxRegimenCte);
    });
    // The duplicate-name check runs before the focus moves. An empty name keeps the focus here.
    onEnter(u->edtRazonSocial, [this, u] {
        edtRazonSocialExit();
        if (!u->edtRazonSocial->text().trimmed().isEmpty()) focoSiPuede(u->edtRFCMoral) || focoSiPuede(u->cbxRegimenCte);
    });
    onEnter(u->edtNombres, [this, u] {
        edtNombresExit();
        if (!u->edtNombres->text().trimmed().isEmpty()) focoSiPuede(u->edtAPaterno);
    });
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
    // Enter on the postal code loads its neighbourhoods before moving on, so the next combo opens
    // with the right entries. Enter on the state does the same for localities and municipalities.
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

    // Runs last because it fills widgets that setupUi() must have created.
    FormCreate();
}

TfrmAltaClientes::~TfrmAltaClientes() {
    // The global is cleared only while it points at this window; a newer window that took its
    // place keeps its entry.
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
        // With at most one customer in pesos, the starting customers are registered before
        // anything else is loaded.
        if (q.field(QStringLiteral("numclientes")).asInteger() <= 1) {
            const int r = func->AltaClientesInicio(func->IDMonedaPorTipo(QStringLiteral("Pesos")),
                                                   QStringLiteral("Monterrey"), QStringLiteral("Nuevo Léon"),
                                                   QStringLiteral("México"), QDateTime::currentDateTime(),
                                                   dbm.IDEmpresa, 0, dbm.NomUsuario);
            // The -5 result has its own text in MensajeError, while other negative results get a
            // fixed one. Either way the rest of the start-up is skipped.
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
    // The positions matter elsewhere: index 1 is taken as "Extranjero" here and as "Moral" in the
    // person list below, by CargaCliente and cbxTipoMonedaChange.
    ui->cbxTipoMoneda->addItems({QStringLiteral("Nacional"), QStringLiteral("Extranjero")});
    ui->cbxTipoMoneda->setCurrentIndex(0);
    ui->cbxTipoPersona->addItems({kFisica, kMoral});
    ui->cbxTipoPersona->setCurrentIndex(0);
    // A default only: the value is set during construction, so an opener can still replace it
    // before FormShow reads it.
    TipoCliente = QStringLiteral("Cliente");
    {
        qv::db::Query q(dbm.cnnAdministrativo,
                        QStringLiteral("SELECT tipoaddenda FROM vista_empresas_addendas WHERE idempresa = :e"));
        q.bind(QStringLiteral("e"), dbm.IDEmpresa);
        for (q.open(); !q.eof(); q.next()) ui->cbxTipoAddenda->addItem(q.field(QStringLiteral("tipoaddenda")).asString());
        // Qt selects the first entry added to an empty combo, so the selection is undone to avoid
        // proposing an addenda nobody chose.
        ui->cbxTipoAddenda->setCurrentIndex(-1);
    }
    // Each catalogue fills a combo and several lists in parallel. One index addresses the key,
    // name and id of the same entry, so the lists must be refilled together and not sorted
    // separately.
    qv::ui::Lista formaPago(ui->cbxFormaPago), usoCFDI(ui->cbxUsoCFDI);
    func->LlenaCatFormaPago(formaPago, lstCveFormaPago, lstNomFormaPago, lstIDFormaPago, lstBancarizado);
    func->LlenaCatUsoCFDI(usoCFDI, lstCveUsoCFDI, lstNomUsoCFDI, lstIDUsoCFDI);
    const QString clave = dbm.ClaveEmpresa.trimmed().toUpper();
    EsEmpresaRezeve = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    EsFletera = clave == QStringLiteral("FLETERA") || clave == QStringLiteral("AUTOTRANSPORTES") ||
                clave == QStringLiteral("TRANSPORTES") || clave == QStringLiteral("TRANSPORTE");
    // For other companies the type combo stays empty and hidden, its index stays -1, and
    // cbxTipoClienteChange falls back to "Cliente".
    if (EsFletera) ui->cbxTipoCliente->addItems({QStringLiteral("Remitente"), QStringLiteral("Destinatario")});
    ui->cbxTipoCliente->setVisible(EsFletera);
    ui->lblTipoCliente->setVisible(EsFletera);
    // Read once here and used by the save paths as the RFC of foreign customers. Crea stops if it
    // is blank.
    func->RFCGenerico(QStringLiteral("Extranjero"), RFCExtranjero);
    iniciada_ = true;
}

void TfrmAltaClientes::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading then would wipe what the user has typed.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaClientes::FormShow() {
    // Only the catalogue analysis is here; the printable listing of the
    // whole catalogue belongs to the products and listings windows.
    ui->btnImprimir->setEnabled(EsActualizacionCatalogo);
    // The catalogues must be filled before the customer is loaded, because CargaCliente finds the
    // stored state, country and company type by their position in these lists.
    qv::ui::Lista pais(ui->cbxPais), estado(ui->cbxEstado), sociedad(ui->cbxCveSociedad);
    func->LlenaCatPais(pais, lstCvePais, lstNomPais, lstIDPais);
    pais.setItemIndex(lstCvePais.indexOf(QStringLiteral("MEX")));
    CvePais = QStringLiteral("MEX");
    func->LlenaCatEstado(CvePais, estado, lstCveEstado, lstNomEstado, lstIDEstado);
    func->LlenaCatSociedadMercantil(sociedad, lstNomSociedad, lstIDSociedad);
    // The id set by the opener chooses between an empty form and an existing customer.
    if (IDCliente <= 0) LimpiarPantalla();
    else BuscaPorID();
}

// --- Numbering, clearing ----------------------------------------------------

void TfrmAltaClientes::ProponeNumero() {
    int maximo = 0;
    const QString tipo = TipoCliente.trimmed();
    // Senders and recipients are each numbered on their own; other customers continue from the
    // highest number in the whole view.
    if (EsFletera && (tipo == QStringLiteral("Remitente") || tipo == QStringLiteral("Destinatario"))) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT MAX(numcliente) AS n FROM clientes WHERE tipocliente = :t"));
        q.bind(QStringLiteral("t"), tipo);
        q.open();
        maximo = q.field(QStringLiteral("n")).asInteger();
    } else {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT MAX(numcliente) AS n FROM vista_clientes_datos_completos"));
        q.open();
        maximo = q.field(QStringLiteral("n")).asInteger();
    }
    // The lowest number proposed is 2: a highest number of 0 gives 2, and one of 41 gives 42.
    ui->edtNumCliente->setText(QString::number(std::max(2, maximo + 1)));
}

// Empties what belongs to one customer but leaves the number, customer type, currency and person
// type alone. The searches and the currency handler rely on this, since those choices are already
// made when they call it.
void TfrmAltaClientes::Limpiar() {
    ui->mmoErrorNombre->clear();
    ui->mmoErrorRFC->clear();
    ui->chkTieneSucursales->setChecked(false);
    // A customer without branches counts as its own head office, so the check is set and locked.
    // chkTieneSucursalesClick and Crea keep the same rule.
    ui->chkEsMatriz->setChecked(true);
    ui->chkEsMatriz->setEnabled(false);
    for (QLineEdit *e : {ui->edtNombres, ui->edtAPaterno, ui->edtAMaterno, ui->edtRFCFisica, ui->edtRazonSocial,
                         ui->edtRFCMoral, ui->edtCalle, ui->edtNumExterior, ui->edtNumInterior, ui->edtCodigoPostal,
                         ui->edtNumProvAsig, ui->edtTelefono1, ui->edtTelefono2, ui->edtTelefono3, ui->edtEmail,
                         ui->edtNumRegIdTrib})
        e->clear();
    RFCFisica.clear();
    RFCMoral.clear();
    // Entry 0 is selected as "nothing chosen": for the regime and the company type,
    // TomaValoresDomicilio stores an id only for positions above 0.
    ui->cbxRegimenCte->setCurrentIndex(ui->cbxRegimenCte->count() ? 0 : -1);
    ui->cbxCveSociedad->setCurrentIndex(ui->cbxCveSociedad->count() ? 0 : -1);
    IDCatRegimen = IDCatSociedad = 0;
    CveRegimen.clear();
    CveSociedad.clear();
    // These combos accept typed text, and the save reads that text when no entry is selected, so
    // the selection and the text are both reset.
    for (QComboBox *c : {ui->cbxColonia, ui->cbxLocalidad, ui->cbxMunicipio}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    ui->cbxTipoAddenda->setCurrentIndex(-1);
    ui->cbxFormaPago->setCurrentIndex(ui->cbxFormaPago->count() ? 0 : -1);
    ui->cbxUsoCFDI->setCurrentIndex(ui->cbxUsoCFDI->count() ? 0 : -1);
    DiasCondPago = DiasProntoPago = DescProntoPago = LimiteCredito = qv::Currency();
    // The caption is only a hint. btnGuardarClick looks the number up again to decide whether it
    // creates or modifies.
    ui->btnGuardar->setText(QStringLiteral("Guardar"));
    // Cleared before MuestraEstado runs, which disables the state command when there is no state.
    EstadoRegistro.clear();
    MuestraEstado();
}

// The state command follows the customer shown: none, an active one (he can
// be taken out of use) or one taken out (he can be brought back).
void TfrmAltaClientes::MuestraEstado() {
    // Any text other than "Baja", in whatever case, offers to take the customer out of use; an
    // empty one disables the command.
    const bool baja = EstadoRegistro.compare(QLatin1String("Baja"), Qt::CaseInsensitive) == 0;
    ui->btnBajaCliente->setEnabled(!EstadoRegistro.isEmpty());
    ui->btnBajaCliente->setText(baja ? QStringLiteral("&Reactivar") : QStringLiteral("Dar de &baja"));
}

void TfrmAltaClientes::btnBajaClienteClick() {
    if (EstadoRegistro.isEmpty() || IDCliente <= 0) return;
    // This is the state to move to, the opposite of the current one: "Activo" gives true and
    // "Baja" is written; "Baja" gives false and "Activo" is written.
    const bool baja = EstadoRegistro.compare(QLatin1String("Baja"), Qt::CaseInsensitive) != 0;
    const QString nombre = ui->edtRazonSocial->text().trimmed();
    if (!qv::ui::confirm(baja ? QStringLiteral("Se dará de baja al cliente %1; ya no aparecerá en las búsquedas. "
                                               "¿Desea continuar?")
                                    .arg(nombre)
                              : QStringLiteral("Se reactivará al cliente %1. ¿Desea continuar?").arg(nombre)))
        return;
    // The member and the caption change only after the update has succeeded, so a refused change
    // leaves the window showing the old state.
    if (func->EstadoClientes(IDCliente, baja ? QStringLiteral("Baja") : QStringLiteral("Activo")) > 0) {
        EstadoRegistro = baja ? QStringLiteral("Baja") : QStringLiteral("Activo");
        MuestraEstado();
        qv::ui::message(baja ? QStringLiteral("Se dio de baja al cliente") : QStringLiteral("Se reactivó al cliente"));
    } else {
        qv::ui::message(func->MensajeError);
    }
}

// Returns the form to a new national individual. The order goes from the widest choice to the
// narrowest: customer type, currency, person type and then the number, since the number depends on
// the type.
void TfrmAltaClientes::LimpiarPantalla() {
    Limpiar();
    if (EsFletera) {
        if (!TipoCliente.trimmed().isEmpty()) {
            // The type set by the opener or used last is kept if the list has it, ignoring case
            // and outer blanks.
            for (int i = 0; i < ui->cbxTipoCliente->count(); ++i)
                if (ui->cbxTipoCliente->itemText(i).trimmed().toUpper() == TipoCliente.trimmed().toUpper())
                    ui->cbxTipoCliente->setCurrentIndex(i);
        }
        if (ui->cbxTipoCliente->currentIndex() < 0) ui->cbxTipoCliente->setCurrentIndex(0);
        cbxTipoClienteChange();
    }
    // Setting an index from code does not fire activated, so each handler is called explicitly.
    // This one also sets IDMoneda, without which btnGuardarClick refuses to save.
    ui->cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
    ui->cbxTipoPersona->setCurrentIndex(0);
    cbxTipoPersonaChange();
    ProponeNumero();
    ui->edtNumCliente->setFocus();
}

void TfrmAltaClientes::btnCancelarRegistroClick() { LimpiarPantalla(); }

// --- Small handlers -----------------------------------------------------------

void TfrmAltaClientes::cbxTipoClienteChange() {
    // The index is -1 when the combo was left empty. The member is what searches and saves use, so
    // it always ends up with a type here.
    if (ui->cbxTipoCliente->currentIndex() < 0)
        TipoCliente = EsFletera ? QStringLiteral("Remitente") : QStringLiteral("Cliente");
    else
        TipoCliente = ui->cbxTipoCliente->currentText();
    // The type changes both the numbering and the customers to compare with, so the form is reset
    // through the currency handler.
    cbxTipoMonedaChange();
}

void TfrmAltaClientes::cbxTipoMonedaChange() {
    // The national state is restored first and then overridden for foreign customers, so switching
    // back from "Extranjero" shows and enables the fields again.
    TipoMoneda = QStringLiteral("Pesos");
    ui->cbxTipoPersona->setEnabled(true);
    ui->lblRFCMoral->setVisible(true);
    ui->edtRFCMoral->setVisible(true);
    if (ui->cbxTipoMoneda->currentIndex() >= 0 &&
        ui->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("EXTRANJERO")) {
        TipoMoneda = QStringLiteral("Dólares");
        // A foreign customer uses the panel with a single name field, so the list is set to
        // "Moral" and locked. The person type stored is still "Física", as cbxTipoPersonaChange
        // decides.
        ui->cbxTipoPersona->setCurrentIndex(1);
        cbxTipoPersonaChange();
        ui->cbxTipoPersona->setEnabled(false);
        ui->lblRFCMoral->setVisible(false);
        ui->edtRFCMoral->setVisible(false);
    }
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    // Everything typed so far is discarded, because the customers and numbers looked up depend on
    // the currency just chosen.
    Limpiar();
    ProponeNumero();
    ui->edtNumCliente->setFocus();
}

void TfrmAltaClientes::cbxTipoPersonaChange() {
    const QString t = ui->cbxTipoPersona->currentText().trimmed();
    ui->pnlPersonaFisica->setVisible(t == kFisica || t == QStringLiteral("FÍSICA"));
    ui->pnlPersonaMoral->setVisible(t == kMoral);
    // What is shown and what is stored can differ: a foreign customer shows the "Moral" panel but
    // counts as "Física", and the regimes offered follow the stored value.
    TipoPersona = ui->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("EXTRANJERO") ? kFisica : t;
    LlenaRegimen();
}

// TipoPersona must be set before this call, as it selects the regimes offered. The refill goes
// back to the first entry, so a stored regime has to be selected afterwards.
void TfrmAltaClientes::LlenaRegimen() {
    qv::ui::Lista regimen(ui->cbxRegimenCte);
    func->LlenaCatRegimenFiscal(TipoPersona, regimen, lstCveRegimen, lstNomRegimen, lstIDRegimen);
    regimen.setItemIndex(0);
}

void TfrmAltaClientes::chkTieneSucursalesClick() {
    const bool con = ui->chkTieneSucursales->isChecked();
    // Without branches the customer is its own head office. With branches the check is cleared and
    // unlocked, so the user has to say which one is the head office.
    ui->chkEsMatriz->setChecked(!con);
    ui->chkEsMatriz->setEnabled(con);
}

void TfrmAltaClientes::cbxPaisChange() {
    CvePais.clear();
    const int i = ui->cbxPais->currentIndex();
    if (i < 0) return;
    CvePais = lstCvePais.item(i);
    qv::ui::Lista estado(ui->cbxEstado);
    // The states depend on the country, so their list and its parallel keys are replaced together.
    func->LlenaCatEstado(CvePais, estado, lstCveEstado, lstNomEstado, lstIDEstado);
}

void TfrmAltaClientes::edtCodigoPostalEnter() {
    const QString cp = ui->edtCodigoPostal->text().trimmed();
    // A blank code skips the look-up and leaves the neighbourhood list as it is; the focus moves
    // on in either case.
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
        // An entry without a key cannot be looked up, so the localities and municipalities already
        // listed stay.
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
    if (IDCliente != 0) return;
    NomCliente = ui->edtRazonSocial->text().trimmed();
    ui->mmoErrorNombre->clear();
    // This is only a warning. Saving is not prevented by a repeated name; Crea refuses by RFC
    // instead.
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
    // Names may be stored in either order, see NombreCompleto, so both are searched: parts N, P
    // and M are tried as "N P M" and as "P M N".
    const QString inverso = p + QLatin1Char(' ') + m + QLatin1Char(' ') + n;
    if (func->ExisteNombrePersona(QStringLiteral("Cliente"), TipoCliente, NomCliente, IDMoneda) ||
        func->ExisteNombrePersona(QStringLiteral("Cliente"), TipoCliente, inverso, IDMoneda))
        ui->mmoErrorNombre->setText(
            QStringLiteral("Ya se encuentra un Cliente con este nombre, verifique que no se trate del mismo Cliente"));
}

void TfrmAltaClientes::edtRFCMoralExit() {
    ui->mmoErrorRFC->clear();
    RFCMoral = ui->edtRFCMoral->text().trimmed().remove(QLatin1Char('-'));
    // A company's RFC has twelve characters once the dashes are gone; with any other length, an
    // empty field included, the user is brought back. Asking isVisible() keeps the hidden field of
    // an individual or a foreign customer from taking the focus.
    if (RFCMoral.size() != 12 && ui->edtRFCMoral->isVisible() && !ui->edtRFCMoral->hasFocus()) {
        // Only when the user actually left the field for another one of this window.
        if (QApplication::focusWidget() && QApplication::focusWidget()->window() == this) ui->edtRFCMoral->setFocus();
    }
    if (IDCliente != 0) return;
    // Companies are stored with a blank in front, as Crea writes them, so the search must use the
    // same thirteen characters.
    if (!RFCMoral.isEmpty() &&
        func->ExisteRFCPersona(QStringLiteral("Cliente"), TipoCliente, QLatin1Char(' ') + RFCMoral, IDMoneda))
        ui->mmoErrorRFC->setText(
            QStringLiteral(" * Ya existe cliente con este RFC, verifique que no se trate del mismo cliente"));
}

void TfrmAltaClientes::edtRFCFisicaExit() {
    // An individual's RFC fills its thirteen characters by itself, so no blank is added before
    // searching.
    RFCFisica = ui->edtRFCFisica->text().trimmed().remove(QLatin1Char('-'));
    if (IDCliente != 0) return;
    if (!RFCFisica.isEmpty() && func->ExisteRFCPersona(QStringLiteral("Cliente"), TipoCliente, RFCFisica, IDMoneda))
        qv::ui::message(QStringLiteral("Ya se encuentra un cliente con este RFC"));
}

// --- Look-ups and loading ---------------------------------------------------------

QVariantMap TfrmAltaClientes::LeeCliente(const QString &condicion, const QVariantMap &valores) {
    // The condition becomes part of the SQL as it stands, so callers pass fixed text and hand over
    // user input in valores. The parameter names e and t are taken by this method.
    QString sql = QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idempresa = :e AND ") + condicion;
    // This test is repeated where the parameter is bound. The two must agree, or the statement
    // would have a parameter without a value or the reverse.
    if (!TipoCliente.trimmed().isEmpty()) sql += QStringLiteral(" AND tipocliente = :t");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    if (!TipoCliente.trimmed().isEmpty()) q.bind(QStringLiteral("t"), TipoCliente.trimmed());
    q.open();
    QVariantMap fila;
    if (q.eof()) return fila;
    // Keys are lowered so that readers can use one spelling whatever case the database reports.
    // Only the first row is taken, and an empty map means that nothing was found.
    for (const QString &n : q.fieldNames()) fila.insert(n.toLower(), q.field(n).value());
    return fila;
}

void TfrmAltaClientes::BuscaPorID() {
    const QVariantMap fila = LeeCliente(QStringLiteral("idcliente = :id"), {{QStringLiteral("id"), IDCliente}});
    if (fila.isEmpty()) {
        qv::ui::message(QStringLiteral("No se encontró al cliente seleccionado"));
        LimpiarPantalla();
        return;
    }
    ui->edtNumCliente->setText(fila.value(QStringLiteral("numcliente")).toString());
    NumCliente = fila.value(QStringLiteral("numcliente")).toInt();
    // CargaCliente fills some fields only in certain cases, such as the surnames of an individual
    // or a non-blank addenda, so remains of an earlier customer must be cleared first.
    Limpiar();
    CargaCliente(fila);
    FocoTrasBusqueda(true);
}

void TfrmAltaClientes::BuscaPorNumero() {
    const QString texto = ui->edtNumCliente->text().trimmed();
    if (texto.isEmpty()) return;
    bool ok = false;
    const int numero = texto.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un número entero válido").arg(texto));
        return;
    }
    NumCliente = numero;
    // The number alone does not identify a customer here: the currency is part of the search, and
    // LeeCliente adds the company and the type.
    const QVariantMap fila = LeeCliente(QStringLiteral("idmoneda = :m AND numcliente = :n"),
                                        {{QStringLiteral("m"), IDMoneda}, {QStringLiteral("n"), NumCliente}});
    // The form is cleared even when nothing was found, which leaves an empty entry under the typed
    // number, ready to be registered.
    Limpiar();
    if (!fila.isEmpty()) CargaCliente(fila);
    FocoTrasBusqueda(!fila.isEmpty());
}

void TfrmAltaClientes::FocoTrasBusqueda(bool encontrado) {
    auto *u = ui.get();
    // After a failed search the user is about to enter a new customer, so the focus goes to the
    // first field of that entry.
    if (!encontrado) {
        focoSiPuede(u->cbxTipoPersona) || focoSiPuede(u->edtNombres) || focoSiPuede(u->edtRazonSocial);
        return;
    }
    // When the catalogue is being updated, the names are likely to be edited first; otherwise the
    // focus skips them and goes to the tax regime.
    if (EsActualizacionCatalogo || EsEmpresaRezeve)
        focoSiPuede(u->edtAPaterno) || focoSiPuede(u->edtRazonSocial) || focoSiPuede(u->cbxTipoPersona);
    else
        u->cbxRegimenCte->setFocus();
}

void TfrmAltaClientes::CargaCliente(const QVariantMap &f) {
    // A column missing from the row gives empty text or zero through these readers, not an error.
    auto s = [&f](const char *c) { return f.value(QString::fromLatin1(c)).toString(); };
    auto n = [&f](const char *c) { return f.value(QString::fromLatin1(c)).toInt(); };
    // Money is held in the map as a scaled integer, so it is rebuilt from the raw value: with four
    // decimals, 300000 is 30. Reading it as a plain number would be ten thousand times too large.
    auto dinero = [&f](const char *c) { return qv::Currency::fromRaw(f.value(QString::fromLatin1(c)).toLongLong()); };
    // From here on a non-zero id switches off the duplicate warnings, which would otherwise find
    // this same customer.
    IDCliente = n("idcliente");
    EstadoRegistro = s("estadoregistro").trimmed();
    MuestraEstado();
    if (EsFletera) {
        for (int i = 0; i < ui->cbxTipoCliente->count(); ++i)
            if (ui->cbxTipoCliente->itemText(i).trimmed().toUpper() == s("tipocliente").trimmed().toUpper())
                ui->cbxTipoCliente->setCurrentIndex(i);
    }
    // Any currency other than exactly "Pesos" is shown as foreign.
    const bool extranjero = s("tipomoneda") != QStringLiteral("Pesos");
    ui->cbxTipoPersona->setEnabled(true);
    ui->lblRFCMoral->setVisible(true);
    ui->edtRFCMoral->setVisible(true);
    // The widgets are set one by one instead of through cbxTipoMonedaChange, because that handler
    // clears the form and proposes a new number in the middle of the load.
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
        // A type not in the list leaves no selection, and btnGuardarClick then asks for one before
        // saving.
        ui->cbxTipoPersona->setCurrentIndex(ui->cbxTipoPersona->findText(s("tipopersona")));
    }
    ui->chkTieneSucursales->setChecked(f.value(QStringLiteral("tienesucursales")).toBool());
    ui->chkEsMatriz->setChecked(f.value(QStringLiteral("esmatriz")).toBool());
    ui->chkEsMatriz->setEnabled(ui->chkTieneSucursales->isChecked());
    ui->pnlPersonaFisica->setVisible(false);
    ui->pnlPersonaMoral->setVisible(false);
    // Both panels are hidden first and exactly one is shown again: surnames for a national
    // individual, the single name for the rest. Foreign customers take the second branch even
    // though they are stored as "Física".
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
    // The order is needed: the type selects the regimes, the refill resets the selection, and only
    // then can the stored regime be looked up.
    TipoPersona = s("tipopersona");
    LlenaRegimen();
    // An id that is not in the list gives -1, which becomes entry 0, the one the save treats as no
    // regime.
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
        // A blank key is not searched, so that it cannot match a catalogue entry whose key is
        // blank as well. With -1, the stored name is shown below instead.
        const int i = ClaveColonia.trimmed().isEmpty() ? -1 : lstCveColonia.indexOf(ClaveColonia.trimmed());
        ui->cbxColonia->setCurrentIndex(i);
    }
    if (ui->cbxColonia->currentText().trimmed().isEmpty()) ui->cbxColonia->setEditText(s("colonia"));
    // The localities and municipalities are listed by state, so both lists must be loaded before
    // their stored keys can be found.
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
    // Customers stored without a catalogue id are matched by the state's name, ignoring case; the
    // others by id. If neither matches, nothing is selected and NomEstado still keeps the stored
    // name.
    if (n("idcatestado") < 1) {
        for (int i = 0; i < ui->cbxEstado->count(); ++i)
            if (ui->cbxEstado->itemText(i).trimmed().toUpper() == s("estado").trimmed().toUpper())
                ui->cbxEstado->setCurrentIndex(i);
    } else {
        ui->cbxEstado->setCurrentIndex(lstIDEstado.indexOf(QString::number(n("idcatestado"))));
    }
    // The country follows the same rule as the state: by name without an id, by id otherwise.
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
    // A customer without a payment row shows no CFDI use and the first payment form. With a row, a
    // key that is no longer in the catalogue falls back to the first entry.
    if (!mp.eof() && mp.field(QStringLiteral("idclientemetodopago")).asInteger() > 0) {
        const QString uso = mp.field(QStringLiteral("cveusocfdi")).asString().trimmed();
        const QString forma = mp.field(QStringLiteral("cveformapago")).asString().trimmed();
        ui->cbxUsoCFDI->setCurrentIndex(std::max(0, lstCveUsoCFDI.indexOf(uso)));
        ui->cbxFormaPago->setCurrentIndex(std::max(0, lstCveFormaPago.indexOf(forma)));
    } else {
        ui->cbxUsoCFDI->setCurrentIndex(-1);
        ui->cbxFormaPago->setCurrentIndex(ui->cbxFormaPago->count() ? 0 : -1);
    }
    ui->btnGuardar->setText(QStringLiteral("Modificar"));
}

// --- Names ------------------------------------------------------------------------

QString TfrmAltaClientes::NombreCompleto(const QString &orden, bool npmPorOmision, const QString &nombres,
                                         const QString &paterno, const QString &materno) {
    // Only an order of exactly "NPM", or a blank one with npmPorOmision set, puts the given names
    // first; anything else gives "P M N". Empty parts still keep their separators, so three empty
    // ones give two blanks, which is why Crea trims the result before testing it.
    const QString o = orden.trimmed();
    const bool npm = o == QStringLiteral("NPM") || (o.isEmpty() && npmPorOmision);
    const QStringList partes = npm ? QStringList{nombres.trimmed(), paterno.trimmed(), materno.trimmed()}
                                   : QStringList{paterno.trimmed(), materno.trimmed(), nombres.trimmed()};
    return partes.join(QLatin1Char(' '));
}

// Spreads one long name over the three stored name fields, cutting at blanks so that words stay
// whole. Under 50 characters the whole name goes to paterno and the other two stay empty.
void TfrmAltaClientes::DivideNombre(const QString &nombre, QString &paterno, QString &materno, QString &resto) {
    const QString t = nombre.trimmed();
    const int largo = int(t.size());
    paterno = materno = resto = QString();
    if (largo < 50) {
        paterno = t;
        return;
    }
    // Both positions are one more than the blank's index, so 0 means none and mid(p) starts right
    // after the blank. A blank at index 44 gives p = 45: 44 characters go to paterno and the rest
    // starts at index 45.
    const int p = int(t.left(50).lastIndexOf(QLatin1Char(' '))) + 1;   // 1-based, 0 when none
    const int q = int(t.left(100).lastIndexOf(QLatin1Char(' '))) + 1;
    paterno = p > 0 ? t.left(p - 1) : QString();
    if (largo < 100) {
        materno = t.mid(p);
        return;
    }
    // With 120 characters and blanks at 44 and 95, p is 45 and q is 96: materno takes the 50
    // characters from index 45 and resto starts at 96. If the first hundred hold no later blank, q
    // equals p and materno takes all the rest.
    materno = q > p ? t.mid(p, q - p - 1) : t.mid(p);
    resto = q > p ? t.mid(q) : QString();
}

// --- Save ---------------------------------------------------------------------------

bool TfrmAltaClientes::TomaValoresDomicilio(bool alta) {
    const int ip = ui->cbxPais->currentIndex();
    // Copies the address, regime and addenda choices into members for Datos() and HayCambios().
    // Position 0 counts as no choice here; alta changes nothing but the country text at the end.
    if (ip > 0) {
        NomPais = lstNomPais.item(ip);
        IDCatPais = idEn(lstIDPais, ip);
    } else {
        // Without a country, Mexico is assumed and also selected in the combo when the catalogue
        // has it. The comparison needs the accented capitals, as the entry is upper-cased first.
        NomPais = QStringLiteral("MÉXICO");
        for (int i = 0; i < lstNomPais.count(); ++i)
            if (lstNomPais.item(i).trimmed().toUpper() == NomPais) {
                ui->cbxPais->setCurrentIndex(i);
                IDCatPais = idEn(lstIDPais, i);
                break;
            }
    }
    const int ie = ui->cbxEstado->currentIndex();
    // With no choice, the name and id already in the members remain, so a loaded state that is
    // missing from the list survives a save.
    if (ie > 0) {
        NomEstado = lstNomEstado.item(ie);
        IDCatEstado = idEn(lstIDEstado, ie);
    }
    auto toma = [](QComboBox *c, qv::ui::Lista &cve, qv::ui::Lista &id, qv::ui::Lista *nom, QString &clave, int &idCat,
                   QString &nombre) {
        idCat = 0;
        clave.clear();
        nombre.clear();
        const int i = c->currentIndex();
        // In an editable combo the index can still point at an entry after the user has typed over
        // it. If the texts differ, the typed one counts: it is stored as a name with id 0 and no
        // key.
        if (i < 1 || c->currentText() != c->itemText(i)) {
            nombre = c->currentText().trimmed();
        } else {
            clave = cve.item(i).trimmed();
            idCat = id.item(i).toInt();
            // Colonies come without a list of names, so nullptr is passed and the visible text
            // serves as the name.
            nombre = nom ? nom->item(i).trimmed() : c->currentText().trimmed();
        }
    };
    toma(ui->cbxColonia, lstCveColonia, lstIDColonia, nullptr, ClaveColonia, IDCatCPColonia, NomColonia);
    toma(ui->cbxLocalidad, lstCveLocalidad, lstIDLocalidad, &lstNomLocalidad, CveLocalidad, IDCatCPLocalidad,
         NomLocalidad);
    toma(ui->cbxMunicipio, lstCveMunicipio, lstIDMunicipio, &lstNomMunicipio, CveMunicipio, IDCatCPMunicipio,
         NomMunicipio);
    IDCatRegimen = 0;
    CveRegimen.clear();
    // Cleared first and filled only for positions above 0, so a regime from an earlier save cannot
    // remain.
    if (const int i = ui->cbxRegimenCte->currentIndex(); i > 0) {
        IDCatRegimen = idEn(lstIDRegimen, i);
        CveRegimen = lstCveRegimen.item(i);
    }
    IDCatSociedad = 0;
    CveSociedad.clear();
    if (const int i = ui->cbxCveSociedad->currentIndex(); i > 0) {
        IDCatSociedad = idEn(lstIDSociedad, i);
        CveSociedad = ui->cbxCveSociedad->currentText();
    }
    // Unlike the lists above, position 0 is a real addenda here, because FormCreate adds the
    // company's addendas without a leading empty entry.
    TipoAddenda = ui->cbxTipoAddenda->currentIndex() >= 0 ? ui->cbxTipoAddenda->currentText().trimmed() : QString();
    // Kept as a number, so "06400" becomes 6400 and text that is not a number becomes 0.
    CodigoPostal = ui->edtCodigoPostal->text().trimmed().toInt();
    // The country text written: the visible entry; a new customer without
    // one is written as "México".
    if (!alta) PaisTexto = ui->cbxPais->currentIndex() > 0 ? ui->cbxPais->currentText() : QString();
    else if (ip <= 0) PaisTexto = QStringLiteral("México");
    else PaisTexto = ui->cbxPais->currentText();
    return true;
}

// Mixes members with text read directly from the edits. TomaValoresDomicilio and either Crea or
// HayCambios must have run before, since they set the names, the RFC, the branch flags and the
// address ids used here.
Tfunc::Cliente TfrmAltaClientes::Datos() const {
    Tfunc::Cliente c;
    c.idCliente = IDCliente;
    c.numCliente = NumCliente;
    c.idMoneda = IDMoneda;
    c.paterno = Paterno;
    c.materno = Materno;
    c.nombre = Nombre;
    c.nomCliente = NomCliente;
    c.tieneSucursales = TieneSucursales;
    c.rfc = RFCCliente;
    c.esMatriz = EsMatriz;
    c.domicilio = ui->edtCalle->text();
    c.numExterior = ui->edtNumExterior->text();
    c.numInterior = ui->edtNumInterior->text();
    c.colonia = NomColonia;
    c.codigoPostal = CodigoPostal;
    c.localidad = NomLocalidad;
    c.delegacion = NomMunicipio;
    c.estado = NomEstado;
    c.pais = PaisTexto;
    c.telefono1 = ui->edtTelefono1->text();
    c.telefono2 = ui->edtTelefono2->text();
    c.telefono3 = ui->edtTelefono3->text();
    c.email = ui->edtEmail->text();
    c.tipoPersona = TipoPersona;
    c.tipoCliente = TipoCliente;
    c.diasCondPago = DiasCondPago;
    c.diasProntoPago = DiasProntoPago;
    c.descProntoPago = DescProntoPago;
    c.limiteCredito = LimiteCredito;
    // The date comes from func's clock when one is set, otherwise from the system; the time is the
    // system's in both cases.
    c.fechaRegistro = QDateTime(func->Reloj ? func->Reloj() : QDate::currentDate(), QTime::currentTime());
    c.idEmpresa = dbmAdministrativo->IDEmpresa;
    c.idSucursal = 0;
    c.numProvAsignado = ui->edtNumProvAsig->text().trimmed();
    c.tipoAddenda = TipoAddenda;
    c.idCatEstado = IDCatEstado;
    c.idCatPais = IDCatPais;
    c.numRegIdTrib = ui->edtNumRegIdTrib->text().trimmed();
    c.idCatCPColonia = IDCatCPColonia;
    c.idCatCPLocalidad = IDCatCPLocalidad;
    c.idCatCPMunicipio = IDCatCPMunicipio;
    c.idCatRegimen = IDCatRegimen;
    c.idCatSociedad = IDCatSociedad;
    return c;
}

void TfrmAltaClientes::btnGuardarClick() {
    // The payment error state belongs to one save, and GuardaMetodoPago only adds to it, so it is
    // reset at the start.
    MensajeMetodoPago.clear();
    ErrorMetodoPago = false;
    if (ui->edtNumCliente->text().trimmed().isEmpty()) {
        NumCliente = 0;
        qv::ui::message(QStringLiteral("Debe capturar el número del cliente"));
        ui->edtNumCliente->setFocus();
        return;
    }
    bool ok = false;
    NumCliente = ui->edtNumCliente->text().trimmed().toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un número entero válido").arg(ui->edtNumCliente->text().trimmed()));
        ui->edtNumCliente->setFocus();
        return;
    }
    // A freight company must say sender or recipient; for the others a blank type simply becomes
    // "Cliente".
    if (TipoCliente.trimmed().isEmpty()) {
        if (EsFletera) {
            qv::ui::message(QStringLiteral("Debe indicar si es Remitente o Destinatario"));
            focoSiPuede(ui->cbxTipoCliente);
            return;
        }
        TipoCliente = QStringLiteral("Cliente");
    }
    if (IDMoneda <= 0) {
        qv::ui::message(QStringLiteral("Debe indicar si el cliente es Nacional o Extranjero"));
        ui->cbxTipoMoneda->setFocus();
        return;
    }
    if (ui->cbxTipoPersona->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de contribuyente para el cliente"));
        ui->cbxTipoPersona->setFocus();
        return;
    }
    TipoPersona = ui->cbxTipoPersona->currentText();
    // Must come before the country test below, which reads the NomPais set here.
    TomaValoresDomicilio(true);
    if (ui->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("EXTRANJERO")) {
        TipoPersona = kFisica;
        RFCCliente = RFCExtranjero;
        // A foreign customer with no country chosen is refused here as well, because the call
        // above fills in Mexico when there is no selection.
        if (NomPais.trimmed().toUpper() == QStringLiteral("MÉXICO")) {
            qv::ui::message(QStringLiteral("Indicó que el cliente es EXTRANJERO, su país no debe ser México"));
            focoSiPuede(ui->cbxPais);
            return;
        }
    }
    // The number typed decides what happens: one already used under this currency updates that
    // customer, whatever was loaded before, and a free one creates a new customer.
    const QVariantMap fila = LeeCliente(QStringLiteral("idmoneda = :m AND numcliente = :n"),
                                        {{QStringLiteral("m"), IDMoneda}, {QStringLiteral("n"), NumCliente}});
    if (fila.isEmpty()) {
        Crea();
    } else {
        // The id must be set before Modifica, whose comparison, update and payment data all use
        // it.
        IDCliente = fila.value(QStringLiteral("idcliente")).toInt();
        // Repeated with false because an update compares and stores the country as the combo shows
        // it, without the default given to a new customer.
        TomaValoresDomicilio(false);
        Modifica();
    }
}

bool TfrmAltaClientes::Crea() {
    const bool extranjero = ui->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("EXTRANJERO");
    const QString tipoCte = TipoCliente.trimmed().toUpper();
    // The length is checked only for ordinary customers in pesos and when SinValidarRFC is off.
    // ValidaRFC further down runs in all cases.
    const bool validaLargo = tipoCte != QStringLiteral("REMITENTE") && tipoCte != QStringLiteral("DESTINATARIO") &&
                             !SinValidarRFC && TipoMoneda.toUpper() == QStringLiteral("PESOS");
    if (extranjero) {
        TipoPersona = kFisica;
        RFCCliente = RFCExtranjero;
        NomCliente = ui->edtRazonSocial->text().trimmed();
        // Foreign customers and companies have a single name, so it is spread over the three name
        // fields, which for individuals hold the real parts.
        DivideNombre(NomCliente, Paterno, Materno, Nombre);
    } else if (TipoPersona == kMoral) {
        RFCMoral = ui->edtRFCMoral->text().trimmed().remove(QLatin1Char('-'));
        if (validaLargo && RFCMoral.size() != 12) {
            qv::ui::message(QStringLiteral("Captura correctamente el RFC del cliente"));
            ui->edtRFCMoral->setFocus();
            return false;
        }
        NomCliente = ui->edtRazonSocial->text().trimmed();
        DivideNombre(NomCliente, Paterno, Materno, Nombre);
        // The leading blank brings a company's twelve characters to the thirteen of an individual.
        // The duplicate searches and HayCambios build the same form.
        RFCCliente = QLatin1Char(' ') + RFCMoral;
    } else if (TipoPersona == kFisica) {
        RFCFisica = ui->edtRFCFisica->text().trimmed().remove(QLatin1Char('-'));
        if (validaLargo && RFCFisica.size() != 13) {
            qv::ui::message(QStringLiteral("Captura correctamente el RFC del cliente"));
            ui->edtRFCFisica->setFocus();
            return false;
        }
        Paterno = ui->edtAPaterno->text().trimmed();
        Materno = ui->edtAMaterno->text().trimmed();
        Nombre = ui->edtNombres->text().trimmed();
        // The company's configured order comes first; the flag only decides when that setting is
        // blank.
        NomCliente = NombreCompleto(dbmAdministrativo->OrientacionCtes, EsFletera || EsEmpresaRezeve, Nombre, Paterno,
                                    Materno);
        RFCCliente = RFCFisica;
    } else {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de persona aplicable al cliente"));
        ui->cbxTipoPersona->setFocus();
        ui->pnlPersonaFisica->setVisible(false);
        ui->pnlPersonaMoral->setVisible(false);
        return false;
    }
    if (NomCliente.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Registre el nombre del cliente"));
        focoSiPuede(ui->edtRazonSocial) || focoSiPuede(ui->edtAPaterno);
        return false;
    }
    if (TipoMoneda != QStringLiteral("Pesos") && !RFCNacional) {
        TipoPersona = kFisica;
        RFCCliente = RFCExtranjero;
        // FormCreate may have found no generic RFC for foreigners, and a customer without one
        // cannot be registered on this path.
        if (RFCCliente.trimmed().isEmpty()) {
            qv::ui::message(
                QStringLiteral("No se encuentra el RFC para extranjeros, verifique con su Administrador"));
            return false;
        }
    }
    if (!func->ValidaRFC(TipoPersona, RFCCliente)) {
        qv::ui::message(func->MensajeError + QStringLiteral("Verifique el RFC del Cliente."));
        return false;
    }
    TieneSucursales = ui->chkTieneSucursales->isChecked();
    // Branches of one customer may share an RFC, so the duplicate search is made only for
    // customers without branches.
    if (TieneSucursales) {
        EsMatriz = ui->chkEsMatriz->isChecked();
    } else {
        // Foreign customers all carry the same generic RFC, so searching for it would refuse the
        // second one. Only an RFC in pesos, or any with RFCNacional set, is expected to be unique
        // within its company, currency and type.
        if ((!RFCCliente.trimmed().isEmpty() && TipoMoneda.toUpper() == QStringLiteral("PESOS")) || RFCNacional) {
            qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                            QStringLiteral("SELECT idcliente FROM vista_clientes_datos_completos WHERE rfc = :r AND "
                                           "idempresa = :e AND idmoneda = :m AND tipocliente = :t"));
            q.bind(QStringLiteral("r"), RFCCliente)
                .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
                .bind(QStringLiteral("m"), IDMoneda)
                .bind(QStringLiteral("t"), TipoCliente);
            q.open();
            if (!q.eof() && q.field(QStringLiteral("idcliente")).asInteger() > 0) {
                qv::ui::message(QStringLiteral("Ya se encuentra un cliente registrado con el mismo RFC, verifique"));
                return false;
            }
        }
        EsMatriz = true;
    }
    TomaValoresDomicilio(true);
    int resultado = 0;
    {
        // The customer and its payment data land together; a refused
        // customer leaves nothing behind.
        qv::db::Transaction t(dbmAdministrativo->cnnAdministrativo);
        Tfunc::Cliente c = Datos();
        // IDCliente may still hold a customer shown earlier, so the copy is set to 0 for a new
        // one.
        c.idCliente = 0;
        resultado = func->AltaClientes(c);
        if (resultado > 0) {
            // The new id must be in the member before the payment data is saved, since
            // GuardaMetodoPago writes for IDCliente. A failure there does not stop the commit: the
            // customer is kept and the user is told below.
            IDCliente = resultado;
            GuardaMetodoPago();
            t.commit();
        }
    }
    // The messages wait until the transaction's block has ended, so it is not held open while a
    // dialog waits for the user.
    if (resultado <= 0) {
        qv::ui::message(func->MensajeError);
        return false;
    }
    // When another window asked for the customer, close() leads to FormClose, which hands it back;
    // no message is shown and the form is not reset.
    if (!Origen.trimmed().isEmpty()) {
        close();
        return true;
    }
    qv::ui::message(ErrorMetodoPago ? QStringLiteral("Se registró el cliente, con errores en los métodos de pago")
                                    : QStringLiteral("Se guardó exitosamente el cliente"));
    LimpiarPantalla();
    return true;
}

// Besides comparing, this fills the names, RFC and branch flags that Datos() sends, so Modifica
// has to call it before building the record.
bool TfrmAltaClientes::HayCambios() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idcliente = :c"));
    q.bind(QStringLiteral("c"), IDCliente);
    q.open();
    // False also means that the customer was not found or the person type is missing. In those
    // cases a message has been shown; when nothing changed there is none.
    if (q.eof()) {
        qv::ui::message(QStringLiteral("No se localizó al cliente seleccionado"));
        return false;
    }
    if (ui->cbxTipoPersona->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Seleccione un tipo de contribuyente válido para el cliente"));
        ui->cbxTipoPersona->setFocus();
        return false;
    }
    if (ui->cbxTipoMoneda->currentText().trimmed().toUpper() != QStringLiteral("EXTRANJERO")) {
        // The visible panel tells which fields hold the name and the RFC, with the same
        // composition as in Crea, so that an untouched customer compares equal.
        if (ui->pnlPersonaFisica->isVisibleTo(this)) {
            Paterno = ui->edtAPaterno->text().trimmed();
            Materno = ui->edtAMaterno->text().trimmed();
            Nombre = ui->edtNombres->text().trimmed();
            NomCliente = NombreCompleto(dbmAdministrativo->OrientacionCtes, EsFletera || EsEmpresaRezeve, Nombre,
                                        Paterno, Materno);
            RFCFisica = ui->edtRFCFisica->text().trimmed().remove(QLatin1Char('-'));
            RFCCliente = RFCFisica;
        } else if (ui->pnlPersonaMoral->isVisibleTo(this)) {
            NomCliente = ui->edtRazonSocial->text().trimmed();
            DivideNombre(NomCliente, Paterno, Materno, Nombre);
            RFCCliente = QLatin1Char(' ') + ui->edtRFCMoral->text().trimmed().remove(QLatin1Char('-'));
        }
    } else {
        RFCCliente = RFCExtranjero;
        NomCliente = ui->edtRazonSocial->text().trimmed();
        DivideNombre(NomCliente, Paterno, Materno, Nombre);
    }
    TieneSucursales = ui->chkTieneSucursales->isChecked();
    EsMatriz = ui->chkEsMatriz->isChecked();
    auto s = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    auto n = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
    auto d = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency(); };
    // Each field is compared in the form in which Datos() sends it: text that is stored trimmed is
    // trimmed here, and the rest is taken as typed. A field added to the record needs a line here
    // too, or changing it alone would not be saved.
    const bool cambia =
        s("tipopersona") != TipoPersona || q.field(QStringLiteral("tienesucursales")).asBoolean() != TieneSucursales ||
        q.field(QStringLiteral("esmatriz")).asBoolean() != EsMatriz || s("paterno") != Paterno ||
        s("materno") != Materno || s("nombre") != Nombre || s("nomcliente") != NomCliente || s("rfc") != RFCCliente ||
        d("diascondpago") != DiasCondPago || d("diasprontopago") != DiasProntoPago ||
        d("descprontopago") != DescProntoPago || d("limitecredito") != LimiteCredito ||
        n("idregimen") != IDCatRegimen || n("idcatsociedad") != IDCatSociedad || s("cveregimen") != CveRegimen ||
        s("domicilio") != ui->edtCalle->text() || s("numexterior") != ui->edtNumExterior->text() ||
        s("numinterior") != ui->edtNumInterior->text() || s("colonia") != ui->cbxColonia->currentText() ||
        s("localidad") != ui->cbxLocalidad->currentText() || s("delegacion") != ui->cbxMunicipio->currentText() ||
        n("codigopostal") != CodigoPostal || s("numregidtrib") != ui->edtNumRegIdTrib->text().trimmed() ||
        s("estado") != NomEstado || n("idcatestado") != IDCatEstado || s("pais") != PaisTexto ||
        n("idcatpais") != IDCatPais || n("idcatcpcolonia") != IDCatCPColonia ||
        n("idcatcplocalidad") != IDCatCPLocalidad || n("idcatcpmunicipio") != IDCatCPMunicipio ||
        s("numprovasignado") != ui->edtNumProvAsig->text().trimmed() || s("telefono1") != ui->edtTelefono1->text() ||
        s("telefono2") != ui->edtTelefono2->text() || s("telefono3") != ui->edtTelefono3->text() ||
        s("tipoaddenda") != TipoAddenda || s("email") != ui->edtEmail->text();
    if (cambia) return true;
    // The payment data lives in another view and is read only when the customer itself is
    // unchanged.
    qv::db::Query mp(dbmAdministrativo->cnnAdministrativo,
                     QStringLiteral("SELECT cveusocfdi, cveformapago FROM vista_clientes_metodo_pago WHERE idcliente = :c"));
    mp.bind(QStringLiteral("c"), IDCliente);
    mp.open();
    // A missing payment row reads as blank keys, which equal a combo without selection, so neither
    // counts as a change.
    const QString uso = mp.eof() ? QString() : mp.field(QStringLiteral("cveusocfdi")).asString().trimmed();
    const QString forma = mp.eof() ? QString() : mp.field(QStringLiteral("cveformapago")).asString().trimmed();
    const int iu = ui->cbxUsoCFDI->currentIndex(), iff = ui->cbxFormaPago->currentIndex();
    return uso != (iu >= 0 ? lstCveUsoCFDI.item(iu).trimmed() : QString()) ||
           forma != (iff >= 0 ? lstCveFormaPago.item(iff).trimmed() : QString());
}

void TfrmAltaClientes::Modifica() {
    // Must come first: it sets the RFC validated next and the members that Datos() reads.
    if (!HayCambios()) return;
    if (!func->ValidaRFC(TipoPersona, RFCCliente)) {
        qv::ui::message(func->MensajeError + QStringLiteral("Verifique el RFC del Cliente."));
        return;
    }
    // No and Cancel have the same effect: nothing is written and the form keeps what was typed.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información del cliente ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    int resultado = 0;
    QString error;
    {
        // A refused change keeps the payment data as it was too.
        qv::db::Transaction t(dbmAdministrativo->cnnAdministrativo);
        resultado = func->ModClientes(Datos());
        // The text is copied at once, before GuardaMetodoPago can make another call on func, and
        // is shown after the transaction has ended.
        error = func->MensajeError;
        if (resultado > 0) {
            GuardaMetodoPago();
            t.commit();
        }
    }
    if (resultado > 0) {
        qv::ui::message(QStringLiteral("Se actualizó correctamente la información del cliente"));
        // An opener gets the updated customer through FormClose; otherwise the form is made ready
        // for another entry.
        if (!Origen.trimmed().isEmpty()) close();
        else LimpiarPantalla();
    } else {
        qv::ui::message(error);
    }
}

// Runs inside the caller's open transaction and needs IDCliente set. A combo without selection is
// sent as id 0, and a failure is only recorded in the members, leaving the decision to commit with
// the caller.
void TfrmAltaClientes::GuardaMetodoPago() {
    const int iu = ui->cbxUsoCFDI->currentIndex(), iff = ui->cbxFormaPago->currentIndex();
    const int idUso = iu >= 0 ? idEn(lstIDUsoCFDI, iu) : 0;
    const int idForma = iff >= 0 ? idEn(lstIDFormaPago, iff) : 0;
    if (func->AltaClientesMetodoPago(IDCliente, QString(), QString(), idUso, idForma, 0, QString()) < 1) {
        ErrorMetodoPago = true;
        MensajeMetodoPago += func->MensajeError;
    }
}

// --- Closing and hand-back -------------------------------------------------------------

void TfrmAltaClientes::btnSalirAltaClientesClick() { close(); }

void TfrmAltaClientes::btnImprimirClick() {
    if (!EsActualizacionCatalogo) return;
    // The listing is a child of this window, so it is destroyed with it at the latest. Its origin
    // and currency are set before show().
    auto *lista = new TfrmRepListadoClientesCP(this);
    frmRepListadoClientesCP = lista;
    lista->Origen = QStringLiteral("Alta Clientes");
    lista->IDMoneda = IDMoneda;
    lista->show();
}

void TfrmAltaClientes::closeEvent(QCloseEvent *event) {
    // Runs for every way of closing, the Escape shortcut and the title bar included, so an opener
    // gets its answer even when nothing was saved.
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmAltaClientes::FormClose() {
    if (Origen.trimmed().isEmpty()) return;  // the opener of the menu shows the menu again
    // A receiver set explicitly wins; otherwise the parent is used if it implements
    // ReceptorCliente. The cast gives null for a parent of another kind or for none, and then
    // nothing is handed back.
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
    // The row is read again by id, so the receiver gets the values as stored and not as typed. Its
    // keys are lower case, as in LeeCliente; without an id or a row, fila stays empty.
    if (IDCliente > 0) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idcliente = :c"));
        q.bind(QStringLiteral("c"), IDCliente);
        q.open();
        if (!q.eof())
            for (const QString &n : q.fieldNames()) c.fila.insert(n.toLower(), q.field(n).value());
    }
    // Cleared before the call, so that another close caused from within RecibeCliente does not use
    // the same pointer again.
    Receptor = nullptr;
    receptor->RecibeCliente(c);
}
