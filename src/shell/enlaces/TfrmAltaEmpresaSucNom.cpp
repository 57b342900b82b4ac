/*
 * Loads, tests and stores the nómina connection of the session's company and branch. FormShow
 * looks for their row, fills the fields from it and runs the test, which opens cnnNominas and
 * reads the company and branch lists through it. A successful test locks the connection fields, so
 * the lists keep matching the server they came from; clearing the form or a failed reconnection on
 * save unlocks them. Saving reconnects, stores the row and only then copies the same values into
 * dbmAdministrativo, so the settings in memory change only after a successful store.
 */
#include "shell/enlaces/TfrmAltaEmpresaSucNom.h"

#include "data/TdbmAdminNominas.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/enlaces/ProbarConexion.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaEmpresaSucNom.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmAltaEmpresaSucNom *frmAltaEmpresaSucNom = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaEmpresaSucNom, frmAltaEmpresaSucNom)

namespace {

TdbmAdminNominas &nominas() { return TdbmAdminNominas::instancia(); }

// Fills a list with "[Seleccione]" and one entry per row, its id as the item's data.
void llenaLista(QComboBox *lista, const QString &sql, const QString &id, const QString &nombre) {
    lista->clear();
    lista->addItem(QStringLiteral("[Seleccione]"), 0);
    // The rows come through cnnNominas, so the connection must already be open; btnProbarCnnClick
    // calls this only after conecta succeeds.
    qv::db::Query q(nominas().cnnNominas, sql);
    for (q.open(); !q.eof(); q.next())
        lista->addItem(q.field(nombre).asString(), int(q.field(id).asInt64()));
    lista->setCurrentIndex(0);
}

// Selects the entry that carries the id. Id 0 would match the "[Seleccione]" entry, and an id
// missing from the list gives -1, which would leave the list blank; in both cases the current
// selection is kept.
void eligePorId(QComboBox *lista, int id) {
    const int i = lista->findData(id);
    if (id > 0 && i >= 0) lista->setCurrentIndex(i);
}

}  // namespace

TfrmAltaEmpresaSucNom::TfrmAltaEmpresaSucNom(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaEmpresaSucNom>()) {
    ui->setupUi(this);
    connect(ui->btnProbarCnn, &QPushButton::clicked, this, &TfrmAltaEmpresaSucNom::btnProbarCnnClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaEmpresaSucNom::btnGuardarClick);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmAltaEmpresaSucNom::btnLimpiarClick);
    connect(ui->btnSalirAltaClientes, &QPushButton::clicked, this, &TfrmAltaEmpresaSucNom::btnSalirAltaClientesClick);
    qv::ui::enterMovesFocus({ui->edtUsuario, ui->edtPassword, ui->edtServidorNom, ui->edtBaseDatos});
    qv::ui::onEnter(ui->cbxEmpresas, [this] { ui->cbxSucursales->setFocus(); });
    qv::ui::onEnter(ui->cbxSucursales, [this] { ui->btnGuardar->setFocus(); });
    for (QPushButton *b : {ui->btnProbarCnn, ui->btnGuardar, ui->btnLimpiar, ui->btnSalirAltaClientes})
        qv::ui::enterClicks(b);
}

// The Ui class is complete only in this file, and unique_ptr needs the full type to destroy it.
TfrmAltaEmpresaSucNom::~TfrmAltaEmpresaSucNom() = default;

// Both getters give 0 in two cases: the placeholder is chosen (its data is 0), or the list is
// empty and currentData() is an invalid QVariant, which toInt() turns into 0. The save therefore
// needs just one test, below 1.
int TfrmAltaEmpresaSucNom::idEmpresaNomina() const { return ui->cbxEmpresas->currentData().toInt(); }
int TfrmAltaEmpresaSucNom::idSucursalNomina() const { return ui->cbxSucursales->currentData().toInt(); }

void TfrmAltaEmpresaSucNom::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Restoring a minimized window also sends a show event, marked spontaneous; reloading then
    // would overwrite unsaved edits with the stored row.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaEmpresaSucNom::FormShow() {
    ui->edtEmpresa->setText(dbmAdministrativo->RazonSocial.toUpper());
    ui->edtSucursal->setText(dbmAdministrativo->NomSucursal.toUpper());
    ui->lblEstado->hide();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT servidornomina, bdnomina, usuarionomina, passwordnomina, idempresanomina, "
                                   "idsucursalnomina FROM \"empresas sucursales nominas\" "
                                   "WHERE idempresa = :e AND idsucursal = :s"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    if (q.eof()) {
        // The caption also serves as state: btnGuardarClick compares it with "&Modificar" to
        // decide whether to ask for confirmation. Changing the text, even the ampersand, means
        // changing that comparison as well.
        ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    } else {
        ui->edtUsuario->setText(q.field(QStringLiteral("usuarionomina")).asString());
        ui->edtPassword->setText(func->PasswordConexion(q.field(QStringLiteral("passwordnomina")).asString()));
        ui->edtServidorNom->setText(q.field(QStringLiteral("servidornomina")).asString());
        ui->edtBaseDatos->setText(q.field(QStringLiteral("bdnomina")).asString());
        const int empresa = int(q.field(QStringLiteral("idempresanomina")).asInt64());
        const int sucursal = int(q.field(QStringLiteral("idsucursalnomina")).asInt64());
        // Must come before the two selections below, because it empties and refills both lists. If
        // the connection fails the lists stay empty and eligePorId finds nothing to select.
        btnProbarCnnClick();
        // The stored company and branch stay chosen, so saving again keeps them.
        eligePorId(ui->cbxEmpresas, empresa);
        eligePorId(ui->cbxSucursales, sucursal);
        ui->btnGuardar->setText(QStringLiteral("&Modificar"));
    }
    q.close();
    // After a successful test the field is disabled and cannot take the focus, so it is set only
    // when the user can type there.
    if (ui->edtUsuario->isEnabled() && ui->edtUsuario->isVisible()) ui->edtUsuario->setFocus();
}

// The server text passes through servidorNominas for connecting only; the save stores the text as
// typed in the field. With mostrarError false the caller reports the failure itself.
bool TfrmAltaEmpresaSucNom::conecta(bool mostrarError) {
    return qv::shell::conectaServidor(
        nominas().cnnNominas, TdbmAdminNominas::servidorNominas(ui->edtServidorNom->text()), ui->edtBaseDatos->text(),
        ui->edtUsuario->text(), ui->edtPassword->text(), mostrarError);
}

void TfrmAltaEmpresaSucNom::habilita(bool on) {
    for (QWidget *w : std::initializer_list<QWidget *>{ui->btnProbarCnn, ui->edtUsuario, ui->edtPassword,
                                                       ui->edtServidorNom, ui->edtBaseDatos})
        w->setEnabled(on);
}

void TfrmAltaEmpresaSucNom::btnProbarCnnClick() {
    // Emptied before the attempt, so a failed test cannot leave companies or branches of an
    // earlier server to choose from.
    ui->cbxEmpresas->clear();
    ui->cbxSucursales->clear();
    const bool on = conecta(true);
    qv::shell::muestraEstadoConexion(ui->lblEstado, on);
    if (!on) return;
    llenaLista(ui->cbxEmpresas, QStringLiteral("SELECT idempresa, razonsocial FROM empresas ORDER BY razonsocial"),
               QStringLiteral("idempresa"), QStringLiteral("razonsocial"));
    llenaLista(ui->cbxSucursales,
               QStringLiteral("SELECT idsucursal, nomsucursal FROM sucursales ORDER BY nomsucursal"),
               QStringLiteral("idsucursal"), QStringLiteral("nomsucursal"));
    // From here the login can be changed only after btnLimpiarClick, or after a save that fails to
    // connect.
    habilita(false);
}

void TfrmAltaEmpresaSucNom::btnGuardarClick() {
    if (ui->btnGuardar->text() == QLatin1String("&Modificar") &&
        !qv::ui::confirm(QStringLiteral("¿Desea modificar la información del servidor de nóminas?")))
        return;
    // Read before the connection attempt, since its failure branch empties both lists.
    const int empresa = idEmpresaNomina(), sucursal = idSucursalNomina();
    qv::db::Connection &c = nominas().cnnNominas;
    if (!conecta(false)) {
        qv::ui::message(QStringLiteral("No se pudo realizar la conexión con el servidor de Nóminas, verifique la información"));
        habilita(true);
        ui->cbxEmpresas->clear();
        ui->cbxSucursales->clear();
        ui->edtUsuario->setFocus();
        c.disconnect();
        return;
    }
    // Both checks run before the return, so two missing choices give two messages. The focus goes
    // to the first gap: with company 0 and branch 0 it stays on cbxEmpresas, with company 4 and
    // branch 0 it goes to cbxSucursales.
    if (empresa < 1) {
        qv::ui::message(QStringLiteral("No está seleccionada la empresa"));
        ui->cbxEmpresas->setFocus();
    }
    if (sucursal < 1) {
        qv::ui::message(QStringLiteral("No está seleccionada la sucursal"));
        if (empresa >= 1) ui->cbxSucursales->setFocus();
    }
    if (empresa < 1 || sucursal < 1) return;
    const QString servidor = ui->edtServidorNom->text(), bd = ui->edtBaseDatos->text(),
                  usuario = ui->edtUsuario->text(), password = ui->edtPassword->text();
    const int r = func->AltaEmpresasSucNominas(dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, servidor,
                                               bd, usuario, password, empresa, sucursal,
                                               dbmAdministrativo->NomUsuario);
    // Above 0 means stored. Any other result leaves the fields and dbmAdministrativo as they were
    // and shows func->MensajeError.
    if (r > 0) {
        c.disconnect();
        dbmAdministrativo->ServidorNomina = servidor;
        dbmAdministrativo->BDNomina = bd;
        dbmAdministrativo->UsuarioNomina = usuario;
        // Kept as the table keeps it: enciphered (deciphered when connecting).
        dbmAdministrativo->PasswordNomina = func->EncriptaTexto(password);
        dbmAdministrativo->IDEmpresaNomina = empresa;
        dbmAdministrativo->IDSucursalNomina = sucursal;
        qv::ui::message(QStringLiteral("Se registró exitosamente la configuración de la empresa-sucursal seleccionada"));
        // Comes after the values have been copied, as it empties the fields and both lists and
        // unlocks the login.
        btnLimpiarClick();
    } else {
        qv::ui::message(func->MensajeError);
        c.disconnect();
    }
}

void TfrmAltaEmpresaSucNom::btnLimpiarClick() {
    for (QLineEdit *e : {ui->edtUsuario, ui->edtPassword, ui->edtServidorNom, ui->edtBaseDatos}) e->clear();
    // Undoes the lock set by a successful test; without it a new login could not be typed.
    habilita(true);
    qv::shell::muestraEstadoConexion(ui->lblEstado, false);
    ui->lblEstado->hide();
    nominas().cnnNominas.disconnect();
    ui->cbxEmpresas->clear();
    ui->cbxSucursales->clear();
}

void TfrmAltaEmpresaSucNom::btnSalirAltaClientesClick() { close(); }

void TfrmAltaEmpresaSucNom::closeEvent(QCloseEvent *event) {
    // Goes through the global pointer, so a data module that does not exist is simply skipped.
    if (dbmAdminNominas) dbmAdminNominas->cnnNominas.disconnect();
    QWidget::closeEvent(event);
}
