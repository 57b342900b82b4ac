/*
 * Captures suppliers in a window that starts on a blank record or on an existing supplier, and
 * hands the result back to whoever opened it. Supplier type and currency come first: together with
 * the company they decide which series of numbers applies, so changing either clears the screen
 * and proposes another number. A stored supplier is read as a map of columns and spread over the
 * widgets and members, and Cargado remembers which one it was. The handlers of the combos are
 * called by hand whenever code changes a selection, and their order matters because each prepares
 * members the next one reads. On closing with Origen set, the supplier is read again from the
 * database and passed once to the receiver.
 */
#include "parties/TfrmAltaProveedores.h"

#include "data/TdbmAdministrativo.h"
#include "parties/ReceptorProveedor.h"
#include "parties/TfrmAltaClientes.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaProveedores.h"

#include <QCloseEvent>
#include <QShowEvent>

// Points to the open window; the destructor empties it so that it never outlives the object.
TfrmAltaProveedores *frmAltaProveedores = nullptr;

// FormShow acts on the type, currency and supplier id listed here, so an opener's values must be
// in place before the window is shown. Origen is read at the end, in FormClose.
QV_REGISTRA_VENTANA(TfrmAltaProveedores, frmAltaProveedores, QV_MODO(TipoProveedor), QV_MODO(TipoMoneda),
                    QV_MODO(IDMoneda), QV_MODO(IDProveedor), QV_MODO(Origen), QV_MODO(EsActualizacionCatalogo))

namespace {

// A widget in a hidden panel or a disabled one is not usable, since both states reach it through
// its parents.
bool usable(QWidget *w) {
    return w->isVisibleTo(w->window()) && w->isEnabled();
}
// Reports whether the focus was given, so that alternatives can be chained with || and only the
// first usable one takes it.
bool focoProveedor(QWidget *w) {
    if (!usable(w)) return false;
    w->setFocus();
    return true;
}
// Trims after removing the hyphens, so a blank that a hyphen had kept inside the text goes too: "-
// ABC" ends as "ABC". The copy is needed because remove changes the string in place.
QString sinGuiones(const QString &t) {
    return QString(t).remove(QLatin1Char('-')).trimmed();
}
}  // namespace

// Connects the widgets, lays out the path of the Enter key and then runs FormCreate. The window
// deletes itself on closing, so nobody may use a pointer to it after that.
TfrmAltaProveedores::TfrmAltaProveedores(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaProveedores>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // The activated signal only comes from a choice by the user, not from setCurrentIndex. That
    // lets MostrarProveedor set the combos without cbxTipoMonedaChange clearing the screen, but
    // code that wants a handler's effect has to call it.
    connect(u->cbxTipoProveedor, &QComboBox::activated, this, [this] { cbxTipoProveedorChange(); });
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    connect(u->cbxTipoPersona, &QComboBox::activated, this, [this] { cbxTipoPersonaChange(); });
    // Likewise, clicked is not emitted by setChecked, so LimpiarPantalla and MostrarProveedor set
    // the state of chkEsMatriz themselves.
    connect(u->chkTieneSucursales, &QCheckBox::clicked, this, [this] { chkTieneSucursalesClick(); });
    // editingFinished comes with Enter as well as on leaving the field, so this handler can run
    // twice for one entry; it rebuilds the warning from scratch each time.
    connect(u->edtNombres, &QLineEdit::editingFinished, this, [this] { edtNombresExit(); });
    connect(u->edtAMaterno, &QLineEdit::editingFinished, this, [this] { edtNombresExit(); });
    connect(u->edtRazonSocial, &QLineEdit::editingFinished, this, [this] { edtRazonSocialExit(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, &TfrmAltaProveedores::btnRegistrarProveedorClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmAltaProveedores::btnCancelarClick);
    connect(u->btnModificarCP, &QPushButton::clicked, this, &TfrmAltaProveedores::btnModificarCPClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmAltaProveedores::btnImprimirClick);
    connect(u->btnSalirAltaProveedores, &QPushButton::clicked, this,
            &TfrmAltaProveedores::btnSalirAltaProveedoresClick);
    u->btnSalirAltaProveedores->setShortcut(QKeySequence(Qt::Key_Escape));
    u->btnHelp->setEnabled(false);

    using qv::ui::onEnter;
    onEnter(u->cbxTipoProveedor, [u] {
        if (u->cbxTipoProveedor->currentIndex() >= 0) u->cbxTipoMoneda->setFocus();
    });
    onEnter(u->cbxTipoMoneda, [u] { u->edtNumProveedor->setFocus(); });
    onEnter(u->edtNumProveedor, [this] { edtNumProveedorKeyPress(); });
    // Only one of the two panels is on view, so the focus goes to the given names or to the legal
    // name, whichever can take it.
    onEnter(u->cbxTipoPersona, [u] { focoProveedor(u->edtNombres) || focoProveedor(u->edtRazonSocial); });
    onEnter(u->edtNombres, [this, u] {
        edtNombresExit();
        if (!u->edtNombres->text().trimmed().isEmpty()) u->edtAPaterno->setFocus();
    });
    onEnter(u->edtAPaterno, [u] {
        if (!u->edtAPaterno->text().trimmed().isEmpty()) u->edtAMaterno->setFocus();
    });
    onEnter(u->edtAMaterno, [this, u] {
        edtNombresExit();
        if (!u->edtAMaterno->text().trimmed().isEmpty()) u->edtRFCFisica->setFocus();
    });
    // The exit handler runs first because it fills RFCFisica. Enter moves on only with the full 13
    // characters; with fewer the focus stays where it is. The company RFC below does the same with
    // 12.
    onEnter(u->edtRFCFisica, [this, u] {
        edtRFCFisicaExit();
        if (RFCFisica.size() == 13) u->chkTieneSucursales->setFocus();
    });
    onEnter(u->edtRazonSocial, [this, u] {
        edtRazonSocialExit();
        if (!u->edtRazonSocial->text().trimmed().isEmpty()) focoProveedor(u->edtRFCMoral);
    });
    onEnter(u->edtRFCMoral, [this, u] {
        edtRFCMoralExit();
        if (RFCMoral.size() == 12) u->chkTieneSucursales->setFocus();
    });
    onEnter(u->chkTieneSucursales, [this, u] {
        chkTieneSucursalesClick();
        if (u->chkEsMatriz->isChecked() && u->chkEsMatriz->isEnabled())
            u->chkEsMatriz->setFocus();
        else
            focoProveedor(u->chkEsMedico) || focoProveedor(u->cbxRegimenCte);
    });
    onEnter(u->chkEsMatriz, [u] { focoProveedor(u->chkEsMedico) || focoProveedor(u->cbxRegimenCte); });
    onEnter(u->chkEsMedico, [u] { u->cbxRegimenCte->setFocus(); });
    // Order in which Enter walks through the rest of the window. The loop links each widget to the
    // next and stops before the last: 14 entries give 13 links, and the save button gets its own
    // Enter action afterwards.
    const QList<QWidget *> cadena = {u->cbxRegimenCte, u->edtCalle,        u->edtNumExterior, u->edtNumInterior,
                                     u->edtColonia,    u->edtCodigoPostal, u->edtLocalidad,   u->cbxEntidadFederativa,
                                     u->cbxPais,       u->edtTelefono1,    u->edtTelefono2,   u->edtTelefono3,
                                     u->edtEmail,      u->btnGuardar};
    for (int i = 0; i + 1 < cadena.size(); ++i) {
        // The pointer is captured by value because the list is local and gone once the constructor
        // returns.
        QWidget *siguiente = cadena[i + 1];
        onEnter(cadena[i], [siguiente] { siguiente->setFocus(); });
    }
    qv::ui::enterClicks(u->btnGuardar);
    qv::ui::enterClicks(u->btnSalirAltaProveedores);
    FormCreate();
}

TfrmAltaProveedores::~TfrmAltaProveedores() {
    // The pointer is emptied only if it still means this window, so destroying one window does not
    // drop a reference to another.
    if (frmAltaProveedores == this) frmAltaProveedores = nullptr;
}

// --- Start-up -------------------------------------------------------------------

void TfrmAltaProveedores::FormCreate() {
    // Prepares the starting supplier, the combos and the generic foreign RFC. An early return
    // leaves iniciada_ false, and showEvent then never runs FormShow on half-filled combos.
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    {
        // A company without a single supplier in pesos gets a starting one here. The count is by
        // company and currency, so suppliers in another currency do not prevent it.
        qv::db::Query q(dbm.cnnAdministrativo,
                        QStringLiteral("SELECT COUNT(*) AS n FROM proveedores p JOIN monedas m ON m.idmoneda = "
                                       "p.idmoneda WHERE m.tipomoneda = 'Pesos' AND p.idempresa = :e"));
        q.bind(QStringLiteral("e"), dbm.IDEmpresa);
        q.open();
        if (q.field(QStringLiteral("n")).asInteger() == 0) {
            const int r = func->AltaProveedoresInicio(func->IDMonedaPorTipo(QStringLiteral("Pesos")),
                                                      QStringLiteral("Monterrey"), QStringLiteral("Nuevo Léon"),
                                                      QStringLiteral("México"), QDateTime::currentDateTime(),
                                                      dbm.IDEmpresa, dbm.IDSucursal, dbm.NomUsuario);
            // The code -5 brings its own text in MensajeError and has to be tested before the
            // general case, which would otherwise cover it with the fixed message.
            if (r == -5) {
                qv::ui::message(func->MensajeError);
                return;
            }
            if (r < 0) {
                qv::ui::message(QStringLiteral("No se pudo registrar el Proveedor de Inicio"));
                return;
            }
        }
    }
    // The positions matter: other methods select foreign and the legal-entity type by index 1, and
    // the national and natural-person entries by index 0.
    ui->cbxTipoProveedor->addItems({QStringLiteral("Bienes"), QStringLiteral("Servicios")});
    ui->cbxTipoProveedor->setCurrentIndex(0);
    ui->cbxTipoMoneda->addItems({QStringLiteral("Nacional"), QStringLiteral("Extranjero")});
    ui->cbxTipoMoneda->setCurrentIndex(0);
    ui->cbxTipoPersona->addItems({kFisica, kMoral});
    ui->cbxTipoPersona->setCurrentIndex(0);
    qv::ui::Lista paises(ui->cbxPais), entidades(ui->cbxEntidadFederativa);
    func->LlenaPaises(paises);
    func->LlenaEntidadesFederativas(entidades);
    func->RFCGenerico(QStringLiteral("Extranjero"), RFCExtranjero);
    ui->edtNumProveedor->clear();
    // Set last, so it is true only when everything above went through.
    iniciada_ = true;
}

void TfrmAltaProveedores::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for them would clear what the user had typed.
    if (!event->spontaneous() && iniciada_) FormShow();
}

void TfrmAltaProveedores::FormShow() {
    // The catalogue items of dollar suppliers open the window on foreign
    // suppliers: it starts from the opener's currency, not always from pesos.
    if (TipoMoneda.trimmed() == QStringLiteral("Dólares")) ui->cbxTipoMoneda->setCurrentIndex(1);
    // A type given by the opener is selected and locked. This comes before btnCancelarClick, which
    // would otherwise find TipoProveedor empty and go back to the first type.
    if (!TipoProveedor.trimmed().isEmpty()) {
        SeleccionaTexto(ui->cbxTipoProveedor, TipoProveedor.trimmed());
        cbxTipoProveedorChange();
        ui->cbxTipoProveedor->setEnabled(false);
    }
    // Without an id the window starts on a blank supplier with a proposed number; with one it
    // loads that supplier and the focus is set by the loading.
    if (IDProveedor <= 0) {
        btnCancelarClick();
        ui->chkEsMedico->setVisible(false);
    } else {
        CargarProveedorPorID();
    }
    ui->lblTitulo->setText(QStringLiteral("ALTA DE PROVEEDORES "));
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE PROVEEDORES"));
    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    // For these company keys BloquearIdentidad does nothing, so a supplier found by number keeps
    // its name, RFC and person type editable.
    IdentidadEditable = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    if (IDProveedor <= 0) ui->edtNumProveedor->setFocus();
}

// Selects the first entry whose trimmed text equals texto; without a match the selection stays as
// it was. With mayusculas only the entry is put in capitals, so the caller must pass capitals:
// "NUEVO LEÓN" finds "Nuevo León", but "Nuevo León" would not.
void TfrmAltaProveedores::SeleccionaTexto(QComboBox *c, const QString &texto, bool mayusculas) {
    for (int i = 0; i < c->count(); ++i) {
        const QString t = c->itemText(i).trimmed();
        if (mayusculas ? t.toUpper() == texto : t == texto) {
            c->setCurrentIndex(i);
            return;
        }
    }
}

bool TfrmAltaProveedores::esExtranjero() const {
    return ui->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("EXTRANJERO");
}

// --- Numbering, clearing ----------------------------------------------------------

qv::db::Numbering::Scope TfrmAltaProveedores::AmbitoNumero() const {
    // Numbers run separately for each company, type and currency, so number 5 can exist both among
    // goods and among services. edtNumProveedorKeyPress searches by the same three values.
    // TipoProveedor and IDMoneda must be set before this is called.
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("tipoproveedor"), TipoProveedor},
            {QStringLiteral("idmoneda"), IDMoneda}};
}

// The number a new supplier of the type and currency would take now (number
// 1 is the company's sundry supplier), never below 2; the save takes the real
// one.
void TfrmAltaProveedores::ProponeNumero() {
    NumeroPropuesto = qv::db::Numbering::shown(dbmAdministrativo->cnnAdministrativo, QStringLiteral("proveedores"),
                                               QStringLiteral("numproveedor"), AmbitoNumero(), 2);
    // NumeroPropuesto keeps the proposal, while NumProveedor later follows what the user types.
    NumProveedor = int(NumeroPropuesto);
    ui->edtNumProveedor->setText(QString::number(NumProveedor));
}

void TfrmAltaProveedores::DesbloquearIdentidad() {
    // The casts give the braced list a single element type; the combo and the panels have
    // different classes and the loop could not deduce one.
    for (QWidget *w : {static_cast<QWidget *>(ui->cbxTipoPersona), static_cast<QWidget *>(ui->pnlPersonaFisica),
                       static_cast<QWidget *>(ui->pnlPersonaMoral)})
        w->setEnabled(true);
}

// Locks person type, name and RFC of a stored supplier. Disabling a panel disables the fields in
// it, so focoProveedor passes over them. Nothing is locked after the modify key was accepted or
// where IdentidadEditable holds.
void TfrmAltaProveedores::BloquearIdentidad() {
    if (EsActualizacionCatalogo || IdentidadEditable) return;
    for (QWidget *w : {static_cast<QWidget *>(ui->cbxTipoPersona), static_cast<QWidget *>(ui->pnlPersonaFisica),
                       static_cast<QWidget *>(ui->pnlPersonaMoral)})
        w->setEnabled(false);
}

// Empties the entries and forgets the loaded supplier, but leaves type, currency and number to the
// callers. It must run before MostrarProveedor, never after, because that method fills Cargado and
// the fields again.
void TfrmAltaProveedores::LimpiarPantalla() {
    Cargado.olvida();
    // An earlier lookup may have locked the identity, and a new supplier has to be able to enter
    // it.
    DesbloquearIdentidad();
    Modificado = false;
    for (QLineEdit *e : {ui->edtNombres, ui->edtAPaterno, ui->edtAMaterno, ui->edtRazonSocial, ui->edtRFCFisica,
                         ui->edtRFCMoral, ui->edtDiasCondPago, ui->edtDiasProntoPago, ui->edtDescProntoPago,
                         ui->edtCalle, ui->edtNumExterior, ui->edtNumInterior, ui->edtColonia, ui->edtCodigoPostal,
                         ui->edtLocalidad, ui->edtTelefono1, ui->edtTelefono2, ui->edtTelefono3, ui->edtEmail})
        e->clear();
    RFCFisica.clear();
    RFCMoral.clear();
    ui->mmoErrorNombre->clear();
    ui->mmoErrorRFC->clear();
    ui->chkTieneSucursales->setChecked(false);
    // Without branches a supplier is its own head office and the box cannot be changed, the same
    // state chkTieneSucursalesClick produces.
    ui->chkEsMatriz->setChecked(true);
    ui->chkEsMatriz->setEnabled(false);
    ui->chkEsMedico->setChecked(false);
    IDCatRegimenFiscal = 0;
    CveRegimen.clear();
    ui->cbxRegimenCte->setCurrentIndex(ui->cbxRegimenCte->count() ? 0 : -1);
    // Both defaults are written in capitals because the comparison only raises the entries, not
    // the text searched for.
    SeleccionaTexto(ui->cbxEntidadFederativa, QStringLiteral("NUEVO LEÓN"), true);
    SeleccionaTexto(ui->cbxPais, QStringLiteral("MÉXICO"), true);
    ui->btnGuardar->setText(QStringLiteral("Guardar"));
}

// Returns to a blank supplier; FormShow also uses it as the starting point and
// CargarProveedorPorID when the supplier is not found. The currency handler must run before the
// number is proposed, since it sets the IDMoneda that the number's scope needs.
void TfrmAltaProveedores::btnCancelarClick() {
    LimpiarPantalla();
    if (TipoProveedor.trimmed().isEmpty()) {
        ui->cbxTipoProveedor->setCurrentIndex(0);
        cbxTipoProveedorChange();
    }
    // The national/foreign choice stays as the opener set it (see FormShow).
    cbxTipoMonedaChange();
    // For a foreign supplier the currency handler has already fixed the person type. A national
    // one goes back to the first entry, and the handler is called to switch the panels and refill
    // the regimes.
    if (!esExtranjero()) {
        ui->cbxTipoPersona->setCurrentIndex(0);
        cbxTipoPersonaChange();
    }
    ProponeNumero();
    ui->edtNumProveedor->setFocus();
}

// --- Choices ------------------------------------------------------------------------

void TfrmAltaProveedores::cbxTipoProveedorChange() {
    // The number on view belongs to the previous type's series, so it is dropped first;
    // cbxTipoMonedaChange proposes another one once TipoProveedor holds the new type.
    NumProveedor = 0;
    ui->edtNumProveedor->clear();
    if (ui->cbxTipoProveedor->currentIndex() < 0) {
        TipoProveedor.clear();
        return;
    }
    TipoProveedor = ui->cbxTipoProveedor->currentText();
    cbxTipoMonedaChange();
    if (IDMoneda <= 0) qv::ui::message(QStringLiteral("No es correcto el tipo de moneda"));
}

// Derives currency, person type and visible fields from the national or foreign choice, then
// clears the screen and proposes a number. IDMoneda has to be known before the proposal, and no
// number is proposed when the currency has no id.
void TfrmAltaProveedores::cbxTipoMonedaChange() {
    TipoMoneda = QStringLiteral("Pesos");
    ui->cbxTipoPersona->setEnabled(true);
    ui->lblRFCMoral->setVisible(true);
    ui->edtRFCMoral->setVisible(true);
    const bool extranjero = esExtranjero();
    if (extranjero) {
        // A foreign supplier is captured by its legal name alone.
        TipoMoneda = QStringLiteral("Dólares");
        // Selecting by code does not fire the combo's handler, so it is called here to show the
        // legal-name panel.
        ui->cbxTipoPersona->setCurrentIndex(1);
        cbxTipoPersonaChange();
    }
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    LimpiarPantalla();
    // This must follow LimpiarPantalla, which enables the person type again through
    // DesbloquearIdentidad; set earlier, the lock for foreign suppliers would be lost.
    ui->cbxTipoPersona->setEnabled(!extranjero);
    ui->lblRFCMoral->setVisible(!extranjero);
    ui->edtRFCMoral->setVisible(!extranjero);
    if (IDMoneda > 0) ProponeNumero();
}

void TfrmAltaProveedores::cbxTipoPersonaChange() {
    const QString t = ui->cbxTipoPersona->currentText().trimmed();
    ui->pnlPersonaFisica->setVisible(t == kFisica || t.toUpper() == QStringLiteral("FÍSICA"));
    ui->pnlPersonaMoral->setVisible(t == kMoral);
    // A foreign supplier shows the legal-name panel but counts as "Física", so the regimes offered
    // below are those of a natural person.
    TipoPersona = esExtranjero() ? kFisica : t;
    LlenaRegimen();
}

// Refills the regimes for TipoPersona, which must be set beforehand, and leaves the first one
// selected. A caller that wants a particular regime has to select it after this call.
void TfrmAltaProveedores::LlenaRegimen() {
    qv::ui::Lista regimen(ui->cbxRegimenCte);
    func->LlenaCatRegimenFiscal(TipoPersona, regimen, cbxCveRegimenCte, cbxNomRegimenCte, cbxIDRegimenCte);
    regimen.setItemIndex(0);
}

// With branches the user decides whether this supplier is the head office, starting from no;
// without them the box is ticked and fixed.
void TfrmAltaProveedores::chkTieneSucursalesClick() {
    const bool con = ui->chkTieneSucursales->isChecked();
    ui->chkEsMatriz->setChecked(!con);
    ui->chkEsMatriz->setEnabled(con);
}

// --- Duplicate warnings (advisory) -----------------------------------------------------

void TfrmAltaProveedores::edtNombresExit() {
    ui->mmoErrorNombre->clear();
    const QString n = ui->edtNombres->text().trimmed(), p = ui->edtAPaterno->text().trimmed(),
                  m = ui->edtAMaterno->text().trimmed();
    NomProveedor = n + QLatin1Char(' ') + p + QLatin1Char(' ') + m;
    // The name is searched with surnames first and with given names first, so a supplier recorded
    // in either order is found. The result is only a warning in the memo and stops nothing.
    const QString inverso = p + QLatin1Char(' ') + m + QLatin1Char(' ') + n;
    if (func->ExisteNombrePersona(QStringLiteral("Proveedor"), TipoProveedor, inverso, IDMoneda) ||
        func->ExisteNombrePersona(QStringLiteral("Proveedor"), TipoProveedor, NomProveedor, IDMoneda))
        ui->mmoErrorNombre->setPlainText(
            QStringLiteral(" * Ya existe proveedor con ese NOMBRE, verifique que no se trate del mismo proveedor"));
}

void TfrmAltaProveedores::edtRazonSocialExit() {
    ui->mmoErrorNombre->clear();
    NomProveedor = ui->edtRazonSocial->text().trimmed();
    if (func->ExisteNombrePersona(QStringLiteral("Proveedor"), TipoProveedor, NomProveedor, IDMoneda))
        ui->mmoErrorNombre->setPlainText(QStringLiteral(
            " * Ya existe proveedor con esa Razon Social, verifique que no se trate del mismo proveedor"));
}

void TfrmAltaProveedores::edtRFCFisicaExit() {
    RFCFisica = sinGuiones(ui->edtRFCFisica->text());
    ui->mmoErrorRFC->clear();
    // Only a new supplier is checked; a stored one would be warned about its own RFC.
    if (IDProveedor == 0 && !RFCFisica.isEmpty() &&
        func->ExisteRFCPersona(QStringLiteral("Proveedor"), TipoProveedor, RFCFisica, IDMoneda))
        ui->mmoErrorRFC->setPlainText(
            QStringLiteral(" * Ya existe proveedor con este RFC, verifique que no se trate del mismo proveedor"));
}

void TfrmAltaProveedores::edtRFCMoralExit() {
    RFCMoral = sinGuiones(ui->edtRFCMoral->text());
    ui->mmoErrorRFC->clear();
    // Sends the focus back while the RFC is not 12 characters long. The field has no
    // editingFinished connection, only the Enter action, so this does not hold a user who leaves
    // it with the mouse or Tab.
    if (RFCMoral.size() != 12 && usable(ui->edtRFCMoral)) ui->edtRFCMoral->setFocus();
    // A company's RFC is searched with a leading blank, while the field and RFCMoral hold it
    // without one.
    if (IDProveedor == 0 && !RFCMoral.isEmpty() &&
        func->ExisteRFCPersona(QStringLiteral("Proveedor"), TipoProveedor, QLatin1Char(' ') + RFCMoral, IDMoneda))
        ui->mmoErrorRFC->setPlainText(
            QStringLiteral(" * Ya existe proveedor con este RFC, verifique que no se trate del mismo proveedor"));
}

// --- Loading --------------------------------------------------------------------------

QVariantMap TfrmAltaProveedores::LeeProveedor(const QString &condicion, const QVariantMap &valores) {
    // Reads one supplier of the current company as a map with column names in lower case, or an
    // empty map when there is none. The condition becomes part of the SQL text, so values belong
    // in valores, under names other than "e", which the company id uses.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT * FROM vista_proveedores_datos_completos WHERE idempresa = :e AND ") + condicion);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    q.open();
    QVariantMap fila;
    if (q.eof()) return fila;
    for (const QString &n : q.fieldNames()) fila.insert(n.toLower(), q.field(n).value());
    return fila;
}

// Looks up the typed number within the current company, type and currency. A match is shown for
// modification and any other number starts a new supplier; an empty field does nothing.
void TfrmAltaProveedores::edtNumProveedorKeyPress() {
    const QString t = ui->edtNumProveedor->text().trimmed();
    if (t.isEmpty()) return;
    NumProveedor = qv::ui::enteroDe(ui->edtNumProveedor);
    const QVariantMap fila = LeeProveedor(
        QStringLiteral("idmoneda = :m AND tipoproveedor = :t AND numproveedor = :n"),
        {{QStringLiteral("m"), IDMoneda}, {QStringLiteral("t"), TipoProveedor}, {QStringLiteral("n"), NumProveedor}});
    if (fila.isEmpty()) {
        // A free number: a new supplier is captured under it.
        LimpiarPantalla();
        ui->edtNumProveedor->setText(t);
        // LimpiarPantalla has just enabled the person type, which must stay fixed for a foreign
        // supplier.
        if (esExtranjero()) ui->cbxTipoPersona->setEnabled(false);
        focoProveedor(ui->cbxTipoPersona) || focoProveedor(ui->edtRazonSocial);
        return;
    }
    // The lock can come before the data because MostrarProveedor fills disabled fields as well and
    // does not enable the identity widgets again.
    BloquearIdentidad();
    MostrarProveedor(fila);
    // With the identity open the cursor starts on it; otherwise the address is the first part that
    // can be edited.
    if ((EsActualizacionCatalogo || IdentidadEditable) && usable(ui->cbxTipoPersona))
        ui->cbxTipoPersona->setFocus();
    else
        ui->edtCalle->setFocus();
}

// Loads the supplier the opener asked for by id, whatever its type and currency. If it is not
// found, the user is told and the window turns to a new supplier.
void TfrmAltaProveedores::CargarProveedorPorID() {
    const QVariantMap fila = LeeProveedor(QStringLiteral("idproveedor = :i"), {{QStringLiteral("i"), IDProveedor}});
    if (fila.isEmpty()) {
        qv::ui::message(QStringLiteral("No se encontró al proveedor seleccionado"));
        btnCancelarClick();
        return;
    }
    ui->edtNumProveedor->setText(fila.value(QStringLiteral("numproveedor")).toString());
    NumProveedor = fila.value(QStringLiteral("numproveedor")).toInt();
    LimpiarPantalla();
    MostrarProveedor(fila);
    if (EsActualizacionCatalogo)
        focoProveedor(ui->edtAPaterno) || focoProveedor(ui->edtRazonSocial) || focoProveedor(ui->cbxTipoPersona);
    else
        ui->cbxRegimenCte->setFocus();
}

// Spreads a row from LeeProveedor over widgets and members. Setting combos and boxes by code fires
// none of the connected handlers, so panels, labels, currency and person type are all put right
// here, in an order where later steps read earlier ones.
void TfrmAltaProveedores::MostrarProveedor(const QVariantMap &f) {
    auto s = [&f](const char *c) { return f.value(QString::fromLatin1(c)).toString(); };
    // A flag is read as a number, so a null or absent column counts as false.
    auto b = [&f](const char *c) { return f.value(QString::fromLatin1(c)).toInt() != 0; };
    IDProveedor = f.value(QStringLiteral("idproveedor")).toInt();
    // Id and number are remembered together, to tell the loaded supplier from one whose number was
    // changed later.
    Cargado.carga(IDProveedor, f.value(QStringLiteral("numproveedor")).toLongLong());
    // The supplier's own type, also when the opener gave none: the save looks
    // the supplier up by type and number.
    SeleccionaTexto(ui->cbxTipoProveedor, s("tipoproveedor"));
    TipoProveedor = s("tipoproveedor");
    ui->lblRFCMoral->setVisible(true);
    ui->edtRFCMoral->setVisible(true);
    const bool extranjero = s("tipomoneda") != QStringLiteral("Pesos");
    if (extranjero) {
        // The currency combo is set first because cbxTipoPersonaChange asks esExtranjero, which
        // reads it.
        ui->cbxTipoMoneda->setCurrentIndex(1);
        ui->cbxTipoPersona->setCurrentIndex(1);
        cbxTipoPersonaChange();
        ui->cbxTipoPersona->setEnabled(false);
        ui->lblRFCMoral->setVisible(false);
        ui->edtRFCMoral->setVisible(false);
    } else {
        ui->cbxTipoMoneda->setCurrentIndex(0);
        SeleccionaTexto(ui->cbxTipoPersona, s("tipopersona"));
    }
    TipoMoneda = s("tipomoneda");
    IDMoneda = f.value(QStringLiteral("idmoneda")).toInt();
    // The currency outranks the stored person type: a supplier in dollars stored as "Física" still
    // appears in the legal-name panel.
    const bool fisica = !extranjero && s("tipopersona") == kFisica;
    ui->pnlPersonaFisica->setVisible(fisica);
    ui->pnlPersonaMoral->setVisible(!fisica);
    if (fisica) {
        ui->edtNombres->setText(s("nombre"));
        ui->edtAPaterno->setText(s("paterno"));
        ui->edtAMaterno->setText(s("materno"));
        ui->edtRFCFisica->setText(s("rfc"));
        RFCFisica = s("rfc").trimmed();
    } else {
        ui->edtRazonSocial->setText(s("nomproveedor"));
        // Trimming removes the blank that precedes a stored company RFC, so the field shows the
        // bare 12 characters.
        ui->edtRFCMoral->setText(s("rfc").trimmed());
        RFCMoral = s("rfc").trimmed();
    }
    Paterno = s("paterno");
    Materno = s("materno");
    Nombre = s("nombre");
    NomProveedor = s("nomproveedor");
    ui->chkTieneSucursales->setChecked(b("tienesucursales"));
    ui->chkEsMatriz->setChecked(b("esmatriz"));
    ui->chkEsMatriz->setEnabled(b("tienesucursales"));
    ui->chkEsMedico->setChecked(b("esmedico"));
    TipoPersona = s("tipopersona");
    IDCatRegimenFiscal = f.value(QStringLiteral("idcatregimenfiscal")).toInt();
    CveRegimen = s("cveregimen");
    // The list has to be filled before the stored regime is looked for, because the id list is
    // renewed with it and shares its positions with the combo. An id of 0, or one that is not in
    // the list, leaves the first regime selected.
    LlenaRegimen();
    const int r = cbxIDRegimenCte.indexOf(QString::number(IDCatRegimenFiscal));
    if (IDCatRegimenFiscal > 0 && r >= 0) ui->cbxRegimenCte->setCurrentIndex(r);
    // Money columns hold their raw ten-thousandths.
    auto importe = [&f](const char *c) { return qv::Currency::fromRaw(f.value(QString::fromLatin1(c)).toLongLong()); };
    // A raw 300000 is therefore 30 days. The members keep the full amount and the fields below
    // show it formatted.
    DiasCondPago = importe("diascondpago");
    DiasProntoPago = importe("diasprontopago");
    DescProntoPago = importe("descprontopago");
    ui->edtDiasCondPago->setText(qv::conMascara(DiasCondPago, 0));
    ui->edtDiasProntoPago->setText(qv::conMascara(DiasProntoPago, 0));
    ui->edtDescProntoPago->setText(qv::conMascara(DescProntoPago));
    ui->edtCalle->setText(s("domicilio"));
    ui->edtNumExterior->setText(s("numexterior"));
    ui->edtNumInterior->setText(s("numinterior"));
    ui->edtColonia->setText(s("colonia"));
    ui->edtCodigoPostal->setText(s("codigopostal"));
    ui->edtLocalidad->setText(s("localidad"));
    SeleccionaTexto(ui->cbxEntidadFederativa, s("estado").trimmed());
    SeleccionaTexto(ui->cbxPais, s("pais").trimmed());
    ui->edtTelefono1->setText(s("telefono1"));
    ui->edtTelefono2->setText(s("telefono2"));
    ui->edtTelefono3->setText(s("telefono3"));
    ui->edtEmail->setText(s("email"));
    ui->btnGuardar->setText(QStringLiteral("Modificar"));
}

// --- Modify key, printing, closing --------------------------------------------------------

void TfrmAltaProveedores::btnModificarCPClick() {
    // The permission is withdrawn before asking, so a wrong password or a cancelled box leaves the
    // window without it even if it had been granted earlier.
    EsActualizacionCatalogo = false;
    ui->stxEsModificable->setVisible(false);
    const auto clave = qv::ui::inputBox(QStringLiteral("SE REQUIERE CONTRASEÑA"),
                                        QStringLiteral("Introduzca la contraseña para modificar:"), QString(), true);
    // A cancelled box returns no value, which has to be tested before the text is read; it ends in
    // the same message as a wrong password.
    if (clave && *clave == dbmAdministrativo->ClaveModificar) {
        EsActualizacionCatalogo = true;
        ui->stxEsModificable->setVisible(true);
        DesbloquearIdentidad();
    } else {
        qv::ui::message(QStringLiteral("La clave no es correcta"));
    }
}

void TfrmAltaProveedores::btnImprimirClick() {
    // The supplier list opens over this window, which hides and comes back
    // when the list closes.
    QVariantMap modos{{QStringLiteral("TipoProveedor"), TipoProveedor}};
    qv::shell::VentanasRegistro::abre(
        QStringLiteral("TfrmRepListadoProv"), this,
        dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  LISTADO DE PROVEEDORES"), modos);
}

void TfrmAltaProveedores::btnSalirAltaProveedoresClick() {
    close();
}

void TfrmAltaProveedores::closeEvent(QCloseEvent *event) {
    // The result is delivered while the window is still whole, before the base class goes on with
    // the closing and the window is deleted.
    FormClose();
    QWidget::closeEvent(event);
}

// Hands the supplier to the receiver when the window was opened with an Origen. The flag
// entregado_ is set before anything else, so a second close event does not deliver twice.
void TfrmAltaProveedores::FormClose() {
    if (entregado_ || Origen.trimmed().isEmpty()) return;  // the menu's opener shows the menu again
    entregado_ = true;
    // An explicit receiver comes first; otherwise the parent is used if it implements the
    // interface. The cast gives null for an absent or different parent, and then nothing is
    // delivered.
    ReceptorProveedor *receptor = Receptor ? Receptor : dynamic_cast<ReceptorProveedor *>(parentWidget());
    if (!receptor) return;
    ProveedorDevuelto p;
    p.origen = Origen;
    p.idProveedor = IDProveedor;
    p.modificado = Modificado;
    if (IDProveedor > 0) {
        // The row is read again so that the receiver gets what is stored, not what is left on the
        // screen. Without a supplier, or if the row is gone, only origin, id and the modified flag
        // are filled.
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT * FROM vista_proveedores_datos_completos WHERE idproveedor = :i"));
        q.bind(QStringLiteral("i"), IDProveedor);
        q.open();
        if (!q.eof()) {
            // The keys are in lower case, as in LeeProveedor, so the receiver can look columns up
            // the same way.
            for (const QString &n : q.fieldNames()) p.fila.insert(n.toLower(), q.field(n).value());
            p.numProveedor = q.field(QStringLiteral("numproveedor")).asInteger();
            p.nomProveedor = q.field(QStringLiteral("nomproveedor")).asString();
            p.rfc = q.field(QStringLiteral("rfc")).asString();
            p.idMoneda = q.field(QStringLiteral("idmoneda")).asInteger();
            p.idCuentaAnticipo = q.field(QStringLiteral("idcuentaanticipo")).asInteger();
            p.idCuentaAnticipoDlls = q.field(QStringLiteral("idcuentaanticipodlls")).asInteger();
            p.diasCondPago = q.field(QStringLiteral("diascondpago")).asCurrency();
            IDRFC = func->BuscaRFC(p.rfc);
            p.idRFC = IDRFC;
        }
    }
    receptor->RecibeProveedor(p);
}
