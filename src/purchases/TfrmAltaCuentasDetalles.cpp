/*
 * Captures one subaccount under a major account in an application-modal dialog, either as a new
 * registration or as a correction of one found by number. The opener sets the origin, the major
 * account's name and the receiver before showing it; FormShow then resolves the account and
 * currency ids that the lookups and saves depend on. Captura turns the screen into a DatosDeudor,
 * and RegistroDeudor looks up, checks, compares and stores it. IDCuentaContable carries the
 * account loaded or stored last through to FormClose, which hands it to the receiver once.
 */
#include "purchases/TfrmAltaCuentasDetalles.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/ui/AlSalir.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "purchases/ReceptorCuentaDet.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCuentasDetalles.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmAltaCuentasDetalles *frmAltaCuentasDetalles = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCuentasDetalles, frmAltaCuentasDetalles, QV_MODO(Origen), QV_MODO(NomCtaMayor))

namespace {
const char kDeudoresVarios[] = "DEUDORES VARIOS";

// Selects by exact list text. A text that is not in the list leaves the selection as it was, so
// callers loading an account get whatever LimpiarPantalla chose beforehand.
void eligeTextoDeudor(QComboBox *c, const QString &texto) {
    const int i = c->findText(texto);
    if (i >= 0) c->setCurrentIndex(i);
}
}  // namespace

TfrmAltaCuentasDetalles::TfrmAltaCuentasDetalles(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAltaCuentasDetalles>()) {
    ui->setupUi(this);
    // The window destroys itself on close, so an opener cannot read the result from it afterwards;
    // the account goes out through Receptor during closeEvent instead.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    auto *u = ui.get();
    u->cbxTipoPersona->addItems({QStringLiteral("[Seleccione]"), QStringLiteral("Física"), QStringLiteral("Moral")});
    {
        qv::ui::Lista entidades(u->cbxEntidadFederativa), paises(u->cbxPais);
        u->cbxEntidadFederativa->addItem(QStringLiteral("[Seleccione]"));
        u->cbxPais->addItem(QStringLiteral("[Seleccione]"));
        func->LlenaEntidadesFederativas(entidades);
        func->LlenaPaises(paises);
    }
    connect(u->cbxTipoPersona, &QComboBox::currentIndexChanged, this, [this] { cbxTipoPersonaChange(); });
    // clicked fires for the user's own clicks and not for setChecked, so loading an account can
    // set both boxes one after the other without this handler overwriting the second.
    connect(u->chkTieneSucursales, &QCheckBox::clicked, this, [this] { chkTieneSucursalesClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        LimpiarPantalla();
        ProponeNumero();
        ui->edtNumCuenta->setFocus();
    });
    connect(u->btnSalirAltaProveedores, &QPushButton::clicked, this, &QWidget::close);
    qv::ui::onEnter(u->edtNumCuenta, [this] { edtNumCuentaEnter(); });
    qv::ui::alSalir(u->edtNombres, [this] { AvisaNombreRepetido(false); });
    qv::ui::alSalir(u->edtRazonSocial, [this] { AvisaNombreRepetido(true); });
    qv::ui::alSalir(u->edtRFCFisica, [this] { NormalizaRFC(ui->edtRFCFisica, false); });
    qv::ui::alSalir(u->edtRFCMoral, [this] { NormalizaRFC(ui->edtRFCMoral, true); });
    qv::ui::enterClicks(u->btnGuardar);
    // edtNumCuenta is not in this chain because its Enter looks the number up and chooses the next
    // focus itself.
    qv::ui::enterMovesFocus({u->edtAPaterno, u->edtAMaterno, u->edtNombres, u->edtRFCFisica, u->edtRazonSocial,
                             u->edtRFCMoral, u->edtCalle, u->edtNumExterior, u->edtNumInterior, u->edtColonia,
                             u->edtCodigoPostal, u->edtLocalidad, u->cbxEntidadFederativa, u->cbxPais, u->edtTelefono1,
                             u->edtTelefono2, u->edtTelefono3, u->edtEmail});
    LimpiarPantalla();
}

TfrmAltaCuentasDetalles::~TfrmAltaCuentasDetalles() {
    // The field with the focus reports losing it as the window hides in the
    // QWidget destructor: none of this window's exit handlers may run then.
    qv::ui::quitaSalidas(this);
    // The pointer is cleared just when it still refers to this window; one that already points at
    // another instance is left alone.
    if (frmAltaCuentasDetalles == this) frmAltaCuentasDetalles = nullptr;
}

void TfrmAltaCuentasDetalles::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Running FormShow then would replace the number being typed with a new proposal.
    if (!event->spontaneous()) FormShow();
}

// Runs after the opener has set NomCtaMayor, which is why these lookups are not in the
// constructor. An empty name falls back to DEUDORES VARIOS before the title and IDCtaMayor are
// taken from it, and ProponeNumero comes last because it searches under IDCtaMayor.
void TfrmAltaCuentasDetalles::FormShow() {
    if (NomCtaMayor.trimmed().isEmpty()) {
        qv::ui::message(
            QStringLiteral("No hay una cuenta de mayor seleccionada, se dará de alta la subcuenta en DEUDORES VARIOS"));
        NomCtaMayor = QString::fromLatin1(kDeudoresVarios);
    }
    setWindowTitle(QStringLiteral("ALTA DE ") + NomCtaMayor.toUpper());
    IDCtaMayor = func->IDCuentaPorNomFijo(NomCtaMayor);
    IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    if (IDMoneda <= 0) qv::ui::message(QStringLiteral("No está seleccionada el tipo de moneda"));
    ProponeNumero();
}

// Proposes the position after the highest one used under the major account: if the highest is 14
// the edit shows 15. It is a suggestion the clerk may overwrite, and a number already in use leads
// to a correction instead of a new account.
void TfrmAltaCuentasDetalles::ProponeNumero() {
    ui->edtNumCuenta->setText(QString::number(func->MaxPosicionPorAntecesor(IDCtaMayor) + 1));
}

// Resets the details but leaves edtNumCuenta and IDCuentaContable alone: edtNumCuentaEnter clears
// the screen after reading the number and must keep it visible. Callers that want a fresh number
// call ProponeNumero afterwards.
void TfrmAltaCuentasDetalles::LimpiarPantalla() {
    auto *u = ui.get();
    u->cbxTipoPersona->setCurrentIndex(0);
    for (QLineEdit *e :
         {u->edtAPaterno, u->edtAMaterno, u->edtNombres, u->edtRFCFisica, u->edtRazonSocial, u->edtRFCMoral,
          u->edtCalle, u->edtNumExterior, u->edtNumInterior, u->edtColonia, u->edtCodigoPostal, u->edtLocalidad,
          u->edtTelefono1, u->edtTelefono2, u->edtTelefono3, u->edtEmail})
        e->clear();
    u->chkTieneSucursales->setChecked(false);
    u->chkEsMatriz->setChecked(true);
    u->chkEsMatriz->setEnabled(false);
    eligeTextoDeudor(u->cbxEntidadFederativa, QStringLiteral("Nuevo León"));
    eligeTextoDeudor(u->cbxPais, QStringLiteral("México"));
    // Both panels are hidden explicitly because setCurrentIndex(0) emits no change signal when the
    // index is 0 already, as on the first call from the constructor.
    u->pnlPersonaFisica->hide();
    u->pnlPersonaMoral->hide();
}

void TfrmAltaCuentasDetalles::cbxTipoPersonaChange() {
    const QString t = ui->cbxTipoPersona->currentText();
    ui->pnlPersonaFisica->setVisible(t == QLatin1String("Física"));
    ui->pnlPersonaMoral->setVisible(t == QLatin1String("Moral"));
}

void TfrmAltaCuentasDetalles::chkTieneSucursalesClick() {
    const bool tiene = ui->chkTieneSucursales->isChecked();
    ui->chkEsMatriz->setChecked(!tiene);
    ui->chkEsMatriz->setEnabled(tiene);
}

// Looks up the typed number under the current major account and currency. A blank or non-integer
// number changes nothing; an unknown one leaves cleared fields ready for a new registration; a
// known one fills them and makes its account the current one.
void TfrmAltaCuentasDetalles::edtNumCuentaEnter() {
    auto *u = ui.get();
    int numero = 0;
    if (u->edtNumCuenta->text().trimmed().isEmpty() || !qv::ui::enteroDe(u->edtNumCuenta, numero)) return;
    RegistroDeudor::Guardado g;
    const bool existe = RegistroDeudor::Existente(IDCtaMayor, IDMoneda, numero, g);
    LimpiarPantalla();
    if (!existe) {
        u->cbxTipoPersona->setFocus();
        return;
    }
    const Tfunc::CuentaDetalle &c = g.detalle;
    IDCuentaContable = c.idCuentaContable;
    // Selecting the type also fires cbxTipoPersonaChange, which shows the panel holding the fields
    // filled next.
    eligeTextoDeudor(u->cbxTipoPersona, c.tipoPersona);
    if (c.tipoPersona == QLatin1String("Moral")) {
        u->edtRazonSocial->setText(c.nomCompleto);
        u->edtRFCMoral->setText(g.rfc.trimmed());
    } else {
        u->edtAPaterno->setText(c.paterno);
        u->edtAMaterno->setText(c.materno);
        u->edtNombres->setText(c.nombre);
        u->edtRFCFisica->setText(g.rfc.trimmed());
    }
    u->chkTieneSucursales->setChecked(c.tieneSucursales);
    u->chkEsMatriz->setChecked(c.esMatriz);
    u->edtCalle->setText(c.domicilio);
    u->edtNumExterior->setText(c.numExterior);
    u->edtNumInterior->setText(c.numInterior);
    u->edtColonia->setText(c.colonia);
    u->edtCodigoPostal->setText(QString::number(c.codigoPostal));
    u->edtLocalidad->setText(c.localidad);
    eligeTextoDeudor(u->cbxEntidadFederativa, c.estado);
    eligeTextoDeudor(u->cbxPais, c.pais);
    u->edtTelefono1->setText(c.telefono1);
    u->edtTelefono2->setText(c.telefono2);
    u->edtTelefono3->setText(c.telefono3);
    u->edtEmail->setText(c.email);
    u->edtCalle->setFocus();
}

// The full name on leaving the name fields, with a warning (only) when
// the company has an account of that name already.
void TfrmAltaCuentasDetalles::AvisaNombreRepetido(bool moral) {
    // The type is taken from the field being left, not from the combo, because NombreCompleto
    // receives it to build the name. The result is just a message: neither the fields nor the
    // focus change, and saving is not blocked here.
    DatosDeudor d = Captura();
    d.tipoPersona = moral ? QStringLiteral("Moral") : QStringLiteral("Física");
    const QString nombre = RegistroDeudor::NombreCompleto(d);
    if (nombre.trimmed().isEmpty() || !func->ExisteCuentaPorNombre(QString(), nombre)) return;
    qv::ui::message(moral
                        ? QStringLiteral("Ya se encuentra una cuenta con este nombre, verifique que no se trate de "
                                         "la misma")
                        : QStringLiteral("Ya se encuentra un proveedor con este nombre, verifique que no se trate del "
                                         "mismo proveedor"));
}

// The RFC typed without its dashes; a moral person's RFC must keep its 12
// characters (an empty one is let go: the RFC is not required).
void TfrmAltaCuentasDetalles::NormalizaRFC(QLineEdit *e, bool moral) {
    // For example "ABC-010203-XY1" becomes "ABC010203XY1", which has the 12 characters asked of a
    // moral person. Text is written back only when it differs, and another length returns the
    // focus to the field; for a physical person the length is not tested.
    const QString rfc = e->text().trimmed().remove(QLatin1Char('-'));
    if (rfc != e->text()) e->setText(rfc);
    if (moral && !rfc.isEmpty() && rfc.size() != 12) e->setFocus();
}

// Reads the screen without judging it. The account number and postal code are not read here, since
// they need integer parsing that can fail; btnGuardarClick adds them to the copy it gets.
DatosDeudor TfrmAltaCuentasDetalles::Captura() const {
    const auto *u = ui.get();
    DatosDeudor d;
    d.tipoPersona = u->cbxTipoPersona->currentIndex() > 0 ? u->cbxTipoPersona->currentText() : QString();
    d.paterno = u->edtAPaterno->text();
    d.materno = u->edtAMaterno->text();
    d.nombres = u->edtNombres->text();
    d.razonSocial = u->edtRazonSocial->text();
    d.rfc = d.tipoPersona == QLatin1String("Moral") ? u->edtRFCMoral->text() : u->edtRFCFisica->text();
    d.tieneSucursales = u->chkTieneSucursales->isChecked();
    d.esMatriz = u->chkEsMatriz->isChecked();
    d.domicilio = u->edtCalle->text();
    d.numExterior = u->edtNumExterior->text();
    d.numInterior = u->edtNumInterior->text();
    d.colonia = u->edtColonia->text();
    d.localidad = u->edtLocalidad->text();
    // Index 0 counts as no choice and gives an empty text, so the placeholder entry is not stored
    // as a state or country.
    d.estado = u->cbxEntidadFederativa->currentIndex() > 0 ? u->cbxEntidadFederativa->currentText() : QString();
    d.pais = u->cbxPais->currentIndex() > 0 ? u->cbxPais->currentText() : QString();
    d.telefono1 = u->edtTelefono1->text();
    d.telefono2 = u->edtTelefono2->text();
    d.telefono3 = u->edtTelefono3->text();
    d.email = u->edtEmail->text();
    return d;
}

// Numbers are parsed first, so bad text stops before a lookup. An existing number then goes to
// Corrige; otherwise Revisa must accept the data before Guarda stores it. With an origin set,
// success closes the window and so returns the account; without one the screen is made ready for
// the next registration.
void TfrmAltaCuentasDetalles::btnGuardarClick() {
    auto *u = ui.get();
    DatosDeudor d = Captura();
    if (u->edtNumCuenta->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe capturar el número del deudor"));
        u->edtNumCuenta->setFocus();
        return;
    }
    if (!qv::ui::enteroDe(u->edtNumCuenta, d.numero)) return;
    if (!u->edtCodigoPostal->text().trimmed().isEmpty() && !qv::ui::enteroDe(u->edtCodigoPostal, d.codigoPostal))
        return;
    RegistroDeudor::Guardado guardado;
    if (d.numero > 0 && RegistroDeudor::Existente(IDCtaMayor, IDMoneda, d.numero, guardado)) {
        Corrige(guardado, d);
        return;
    }
    const QString aviso = RegistroDeudor::Revisa(d);
    if (!aviso.isEmpty()) {
        qv::ui::message(aviso);
        // The focus follows the first gap in this order: person type, then number, then name. With
        // a type chosen and number 0, for example, it goes to edtNumCuenta.
        if (d.tipoPersona.isEmpty())
            u->cbxTipoPersona->setFocus();
        else if (d.numero > 0)
            (d.tipoPersona == QLatin1String("Moral") ? u->edtRazonSocial : u->edtAPaterno)->setFocus();
        else
            u->edtNumCuenta->setFocus();
        return;
    }
    const int id = registro_.Guarda(IDCtaMayor, IDMoneda, d);
    if (id <= 0) {
        IDCuentaContable = 0;  // nothing of the refused registration is left to hand back
        qv::ui::message(registro_.Mensaje);
        return;
    }
    IDCuentaContable = id;
    if (!Origen.trimmed().isEmpty()) {
        close();
        return;
    }
    LimpiarPantalla();
    ProponeNumero();
}

// A number that has its subaccount: its details corrected, after asking,
// when the screen shows something else.
void TfrmAltaCuentasDetalles::Corrige(const RegistroDeudor::Guardado &g, const DatosDeudor &d) {
    // Set before the checks, so closing hands this account back even when nothing differs or the
    // clerk declines the update.
    IDCuentaContable = g.detalle.idCuentaContable;
    if (d.tipoPersona.isEmpty()) {
        qv::ui::message(QStringLiteral("Seleccione un tipo de contribuyente válido para el proveedor"));
        ui->cbxTipoPersona->setFocus();
        return;
    }
    if (!RegistroDeudor::Difiere(g, d)) return;
    if (!qv::ui::confirm(QStringLiteral("Se actualizará la información ¿Desea continuar?"))) return;
    if (!registro_.Corrige(RegistroDeudor::Corregida(g.detalle, d))) {
        qv::ui::message(registro_.Mensaje);
        return;
    }
    qv::ui::message(QStringLiteral("Se actualizó correctamente la información del proveedor"));
    LimpiarPantalla();
}

void TfrmAltaCuentasDetalles::closeEvent(QCloseEvent *event) {
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmAltaCuentasDetalles::FormClose() {
    // A window can receive more than one close event; the flag lets the first one deliver and the
    // later ones pass. With no receiver, or no account loaded or stored, nothing is sent.
    if (entregado_) return;
    entregado_ = true;
    if (Receptor && IDCuentaContable > 0) Receptor->RecibeCuentaDet({Origen.trimmed(), IDCuentaContable});
}
