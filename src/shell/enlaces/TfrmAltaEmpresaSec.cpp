/*
 * Edits the stored connections to a second company's database, one row of "empresas conexiones
 * secundarias" at a time. Choosing a row loads its fields and at once opens cnnEmpresa2 with them,
 * because the list of companies is read from that other database. idEmpresaConex_ ties the steps
 * together: above 0 it names the row being edited, 0 stands for a new one, and btnGuardarClick
 * passes it on with the fields. Saving opens the connection again with the fields as they are
 * then, before anything is stored; clearing the form or closing the window disconnects it.
 */
#include "shell/enlaces/TfrmAltaEmpresaSec.h"

#include "data/TdbmAdminEmpresa2.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/enlaces/ProbarConexion.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaEmpresaSec.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmAltaEmpresaSec *frmAltaEmpresaSec = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaEmpresaSec, frmAltaEmpresaSec)

namespace {

// Creates the data module on first use and leaves it in the global pointer, so later calls reach
// the same cnnEmpresa2.
TdbmAdminEmpresa2 &empresa2() {
    if (!dbmAdminEmpresa2) dbmAdminEmpresa2 = new TdbmAdminEmpresa2;
    return *dbmAdminEmpresa2;
}

}  // namespace

TfrmAltaEmpresaSec::TfrmAltaEmpresaSec(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaEmpresaSec>()) {
    ui->setupUi(this);
    // activated fires only when the user picks an entry, not on setCurrentIndex. Code that moves
    // the index must therefore call cbxConexionesChange itself, as FormShow does, and
    // btnLimpiarClick can set -1 without starting a load.
    connect(ui->cbxConexiones, &QComboBox::activated, this, &TfrmAltaEmpresaSec::cbxConexionesChange);
    connect(ui->btnProbarCnn, &QPushButton::clicked, this, &TfrmAltaEmpresaSec::btnProbarCnnClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaEmpresaSec::btnGuardarClick);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmAltaEmpresaSec::btnLimpiarClick);
    connect(ui->btnSalirAltaClientes, &QPushButton::clicked, this, &TfrmAltaEmpresaSec::btnSalirAltaClientesClick);
    qv::ui::enterMovesFocus({ui->edtNumConexion, ui->edtClaveConexion, ui->edtUsuario, ui->edtPassword,
                             ui->edtServidor, ui->edtBaseDatos});
    for (QPushButton *b : {ui->btnProbarCnn, ui->btnGuardar, ui->btnLimpiar, ui->btnSalirAltaClientes})
        qv::ui::enterClicks(b);
}

// Defined here, where the Ui class is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TfrmAltaEmpresaSec::~TfrmAltaEmpresaSec() = default;

void TfrmAltaEmpresaSec::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Reloading on those would throw away what the user has typed.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaEmpresaSec::llenaConexiones() {
    ui->cbxConexiones->clear();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idempresaconsec, numconsec, claveconsec FROM "
                                   "\"empresas conexiones secundarias\" ORDER BY numconsec"));
    // Each entry reads number, space, key, with the row id as its data: numconsec 3 and
    // claveconsec NORTE give "3 NORTE".
    for (q.open(); !q.eof(); q.next())
        ui->cbxConexiones->addItem(
            q.field(QStringLiteral("numconsec")).asString() + u' ' + q.field(QStringLiteral("claveconsec")).asString(),
            int(q.field(QStringLiteral("idempresaconsec")).asInt64()));
}

void TfrmAltaEmpresaSec::FormShow() {
    ui->lblEstado->hide();
    llenaConexiones();
    ui->cbxConexiones->setCurrentIndex(ui->cbxConexiones->count() > 0 ? 0 : -1);
    // Loads the first connection, or with an empty table (index -1) clears the fields and leaves
    // the id at 0.
    cbxConexionesChange();
}

void TfrmAltaEmpresaSec::cbxConexionesChange() {
    const int indice = ui->cbxConexiones->currentIndex();
    idEmpresaConex_ = indice >= 0 ? ui->cbxConexiones->currentData().toInt() : 0;
    if (idEmpresaConex_ <= 0) {
        for (QLineEdit *e : {ui->edtNumConexion, ui->edtClaveConexion, ui->edtUsuario, ui->edtPassword,
                             ui->edtServidor, ui->edtBaseDatos})
            e->clear();
        return;
    }
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT numconsec, claveconsec, servidorconsec, bdconsec, usuarioconsec, "
                                   "passwordconsec, idempresa2 FROM \"empresas conexiones secundarias\" "
                                   "WHERE idempresaconsec = :i"));
    q.bind(QStringLiteral("i"), idEmpresaConex_);
    q.open();
    if (q.eof()) return;
    ui->edtNumConexion->setText(q.field(QStringLiteral("numconsec")).asString());
    ui->edtClaveConexion->setText(q.field(QStringLiteral("claveconsec")).asString());
    ui->edtUsuario->setText(q.field(QStringLiteral("usuarioconsec")).asString());
    // The stored password goes through PasswordConexion before it reaches the field; saving and
    // connecting take the field's text as it stands.
    ui->edtPassword->setText(func->PasswordConexion(q.field(QStringLiteral("passwordconsec")).asString()));
    ui->edtServidor->setText(q.field(QStringLiteral("servidorconsec")).asString());
    ui->edtBaseDatos->setText(q.field(QStringLiteral("bdconsec")).asString());
    const int idEmpresa2 = int(q.field(QStringLiteral("idempresa2")).asInt64());
    q.close();
    // The test has to run before the stored company can be chosen, since it is what fills
    // cbxEmpresas from the other database.
    btnProbarCnnClick();
    const int i = ui->cbxEmpresas->findData(idEmpresa2);
    // Id 0 is the data of the "[Seleccione]" entry, so only a positive id counts as a stored
    // company. One no longer in the list gives i = -1 and the selection is left alone.
    if (idEmpresa2 > 0 && i >= 0) ui->cbxEmpresas->setCurrentIndex(i);
}

// Connects with the text now in the fields, not with the stored row, so an edit made after a test
// takes effect at the next call. The test lets the connection error be shown; the save passes
// false and gives its own message.
bool TfrmAltaEmpresaSec::conecta(bool mostrarError) {
    return qv::shell::conectaServidor(empresa2().cnnEmpresa2, ui->edtServidor->text(), ui->edtBaseDatos->text(),
                                      ui->edtUsuario->text(), ui->edtPassword->text(), mostrarError);
}

void TfrmAltaEmpresaSec::btnProbarCnnClick() {
    const bool on = conecta(true);
    qv::shell::muestraEstadoConexion(ui->lblEstado, on);
    if (!on) return;
    ui->cbxEmpresas->clear();
    // The placeholder holds index 0 with data 0, which is why btnGuardarClick accepts only an
    // index above 0.
    ui->cbxEmpresas->addItem(QStringLiteral("[Seleccione]"), 0);
    qv::db::Query q(empresa2().cnnEmpresa2,
                    QStringLiteral("SELECT idempresa, razonsocial FROM empresas ORDER BY razonsocial"));
    for (q.open(); !q.eof(); q.next())
        ui->cbxEmpresas->addItem(q.field(QStringLiteral("razonsocial")).asString(),
                                 int(q.field(QStringLiteral("idempresa")).asInt64()));
    ui->cbxEmpresas->setCurrentIndex(0);
}

void TfrmAltaEmpresaSec::btnGuardarClick() {
    // Taken before the connection attempt, whose failure branch empties the list. Without a
    // successful test the list is empty, its index is -1 and the id becomes 0, so the save stops
    // at the company check below.
    const int idEmpresa2 = ui->cbxEmpresas->currentIndex() > 0 ? ui->cbxEmpresas->currentData().toInt() : 0;
    qv::db::Connection &c = empresa2().cnnEmpresa2;
    if (!conecta(false)) {
        qv::ui::message(
            QStringLiteral("No se pudo realizar la conexión con el servidor de la empresa 2, verifique la información"));
        for (QWidget *w : std::initializer_list<QWidget *>{ui->edtUsuario, ui->edtPassword, ui->edtServidor,
                                                           ui->edtBaseDatos, ui->btnProbarCnn})
            w->setEnabled(true);
        ui->cbxEmpresas->clear();
        ui->edtUsuario->setFocus();
        c.disconnect();
        return;
    }
    const int numero = qv::ui::enteroDe(ui->edtNumConexion);
    // The checks run in the order company, number, key, and the first that fails ends the save.
    // These returns keep the fields and the company list, so the user can correct one value and
    // save again.
    if (idEmpresa2 <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada la empresa 2"));
        ui->cbxEmpresas->setFocus();
        return;
    }
    if (numero <= 0) {
        qv::ui::message(QStringLiteral("Debe capturar un número para identificar la conexión"));
        ui->edtNumConexion->setFocus();
        return;
    }
    if (ui->edtClaveConexion->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe capturar una clave de conexión"));
        ui->edtClaveConexion->setFocus();
        return;
    }
    const int r = func->AltaEmpresasConSecun(idEmpresaConex_, numero, ui->edtClaveConexion->text(),
                                             ui->edtServidor->text(), ui->edtBaseDatos->text(),
                                             ui->edtUsuario->text(), ui->edtPassword->text(), idEmpresa2, 0);
    // A positive result is the id of the stored record. Otherwise the reason is in
    // func->MensajeError, and the fields stay filled for another try.
    if (r > 0) {
        idEmpresaConex_ = r;
        c.disconnect();
        qv::ui::message(QStringLiteral("Se registró exitosamente la configuración de la empresa 2 seleccionada"));
        btnLimpiarClick();
        llenaConexiones();
        // Adding the first item to an empty QComboBox selects it. Without this reset the list
        // would show a connection while the fields are empty and the id is 0.
        ui->cbxConexiones->setCurrentIndex(-1);
    } else {
        qv::ui::message(func->MensajeError);
        c.disconnect();
    }
}

// Clearing also forgets the chosen connection: the next save is a new one
// instead of silently overwriting the record that was shown before.
void TfrmAltaEmpresaSec::btnLimpiarClick() {
    for (QLineEdit *e : {ui->edtNumConexion, ui->edtClaveConexion, ui->edtUsuario, ui->edtPassword, ui->edtServidor,
                         ui->edtBaseDatos})
        e->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->edtUsuario, ui->edtPassword, ui->edtServidor,
                                                       ui->edtBaseDatos, ui->btnProbarCnn})
        w->setEnabled(true);
    idEmpresaConex_ = 0;
    ui->cbxConexiones->setCurrentIndex(-1);
    qv::shell::muestraEstadoConexion(ui->lblEstado, false);
    // Hidden after the reset, so no test result stands beside the emptied fields.
    ui->lblEstado->hide();
    empresa2().cnnEmpresa2.disconnect();
    ui->cbxEmpresas->clear();
}

void TfrmAltaEmpresaSec::btnSalirAltaClientesClick() { close(); }

void TfrmAltaEmpresaSec::closeEvent(QCloseEvent *event) {
    // Reads the global pointer instead of calling empresa2(), which would create the module just
    // to disconnect it.
    if (dbmAdminEmpresa2) dbmAdminEmpresa2->cnnEmpresa2.disconnect();
    QWidget::closeEvent(event);
}
