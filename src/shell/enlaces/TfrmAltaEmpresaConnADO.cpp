#include "shell/enlaces/TfrmAltaEmpresaConnADO.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/access/AccessDatabase.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/enlaces/ProbarConexion.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaEmpresaConnADO.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmAltaEmpresaConnADO *frmAltaEmpresaConnADO = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaEmpresaConnADO, frmAltaEmpresaConnADO)

TfrmAltaEmpresaConnADO::TfrmAltaEmpresaConnADO(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaEmpresaConnADO>()) {
    ui->setupUi(this);
    ui->cbxModeADO->clear();
    dlgExplorar = [this] {
        return qv::ui::openFileName(QStringLiteral("Base de datos de Access"), QString(),
                                    QStringLiteral("Access (*.mdb *.accdb);;Todos (*)"));
    };
    connect(ui->btnBuscar, &QPushButton::clicked, this, &TfrmAltaEmpresaConnADO::btnBuscarClick);
    connect(ui->btnProbarCnn, &QPushButton::clicked, this, &TfrmAltaEmpresaConnADO::btnProbarCnnClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaEmpresaConnADO::btnGuardarClick);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmAltaEmpresaConnADO::btnLimpiarClick);
    connect(ui->btnSalirAltaClientes, &QPushButton::clicked, this, &TfrmAltaEmpresaConnADO::btnSalirAltaClientesClick);
    // Enter moves on: user (when typed) to password, password to "Buscar...", mode to "Probar conexion".
    qv::ui::onEnter(ui->edtUsuarioADO, [this] {
        if (!ui->edtUsuarioADO->text().trimmed().isEmpty()) ui->edtPasswordADO->setFocus();
    });
    qv::ui::onEnter(ui->edtPasswordADO, [this] { ui->btnBuscar->setFocus(); });
    qv::ui::onEnter(ui->cbxModeADO, [this] { ui->btnProbarCnn->setFocus(); });
    for (QPushButton *b : {ui->btnBuscar, ui->btnProbarCnn, ui->btnGuardar, ui->btnLimpiar, ui->btnSalirAltaClientes})
        qv::ui::enterClicks(b);
}

TfrmAltaEmpresaConnADO::~TfrmAltaEmpresaConnADO() = default;

void TfrmAltaEmpresaConnADO::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaEmpresaConnADO::FormShow() {
    ui->edtEmpresa->setText(dbmAdministrativo->RazonSocial.toUpper());
    ui->edtSucursal->setText(dbmAdministrativo->NomSucursal.toUpper());
    ui->lblEstado->hide();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT usuarioado, passwordado, datasourceado, modeado "
                                   "FROM \"empresas conexiones ado\" WHERE idempresa = :e"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) {
        ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    } else {
        ui->edtUsuarioADO->setText(q.field(QStringLiteral("usuarioado")).asString());
        ui->edtPasswordADO->setText(func->PasswordConexion(q.field(QStringLiteral("passwordado")).asString()));
        ui->edtDataSourceADO->setText(q.field(QStringLiteral("datasourceado")).asString());
        btnProbarCnnClick();
        ui->btnGuardar->setText(QStringLiteral("&Modificar"));
    }
    q.close();
    if (ui->edtUsuarioADO->isEnabled() && ui->edtUsuarioADO->isVisible()) ui->edtUsuarioADO->setFocus();
}

void TfrmAltaEmpresaConnADO::btnBuscarClick() {
    const QString archivo = dlgExplorar ? dlgExplorar() : QString();
    if (!archivo.isEmpty()) ui->edtDataSourceADO->setText(archivo);
}

QString TfrmAltaEmpresaConnADO::modo() const {
    return ui->cbxModeADO->currentIndex() > 0 ? ui->cbxModeADO->currentText() : QString();
}

void TfrmAltaEmpresaConnADO::desconecta() { cnnIxmel_.reset(); }

// The file is the connection: libmdb ignores Jet's user-level security, so
// the user and password are kept for the point-of-sale program but do not
// take part in opening the file.
bool TfrmAltaEmpresaConnADO::conecta(bool mostrarError) {
    desconecta();
    try {
        cnnIxmel_ = std::make_unique<qv::access::AccessDatabase>(ui->edtDataSourceADO->text());
        cnnIxmel_->tableNames();
    } catch (const qv::access::AccessError &e) {
        cnnIxmel_.reset();
        if (mostrarError) qv::ui::message(e.text());
    }
    return conectado();
}

void TfrmAltaEmpresaConnADO::habilita(bool on) {
    for (QWidget *w : std::initializer_list<QWidget *>{ui->btnProbarCnn, ui->edtUsuarioADO, ui->edtPasswordADO,
                                                       ui->btnBuscar, ui->cbxModeADO})
        w->setEnabled(on);
}

void TfrmAltaEmpresaConnADO::btnProbarCnnClick() {
    const bool on = conecta(true);
    qv::shell::muestraEstadoConexion(ui->lblEstado, on);
    if (on) habilita(false);
}

void TfrmAltaEmpresaConnADO::btnGuardarClick() {
    if (ui->btnGuardar->text() == QLatin1String("&Modificar") &&
        !qv::ui::confirm(QStringLiteral("¿Desea modificar la información de la conexión de bd de Access?")))
        return;
    if (!conecta(false)) {
        qv::ui::message(QStringLiteral("No se pudo realizar la conexión con la BD de Access, verifique la información"));
        for (QWidget *w : std::initializer_list<QWidget *>{ui->btnProbarCnn, ui->edtUsuarioADO, ui->edtPasswordADO,
                                                           ui->btnBuscar})
            w->setEnabled(true);
        desconecta();
        return;
    }
    const QString usuario = ui->edtUsuarioADO->text(), password = ui->edtPasswordADO->text(),
                  archivo = ui->edtDataSourceADO->text(), mode = modo();
    const int r = func->AltaEmpresasConnADO(dbmAdministrativo->IDEmpresa, usuario, password, archivo, mode);
    if (r > 0) {
        desconecta();
        dbmAdministrativo->UsuarioADO = usuario;
        // The login state keeps it as the table does: enciphered.
        dbmAdministrativo->PasswordADO = func->EncriptaTexto(password);
        dbmAdministrativo->DataSourceADO = archivo;
        dbmAdministrativo->ModeADO = mode;
        qv::ui::message(QStringLiteral("Se registró exitosamente la configuración de la empresa-conexion seleccionada"));
        btnLimpiarClick();
    } else {
        qv::ui::message(func->MensajeError);
        desconecta();
    }
}

void TfrmAltaEmpresaConnADO::btnLimpiarClick() {
    ui->edtUsuarioADO->clear();
    ui->edtPasswordADO->clear();
    ui->edtDataSourceADO->clear();
    if (ui->cbxModeADO->count() > 0) ui->cbxModeADO->setCurrentIndex(0);
    habilita(true);
    qv::shell::muestraEstadoConexion(ui->lblEstado, false);
    ui->lblEstado->hide();
    desconecta();
}

void TfrmAltaEmpresaConnADO::btnSalirAltaClientesClick() { close(); }

void TfrmAltaEmpresaConnADO::closeEvent(QCloseEvent *event) {
    desconecta();
    QWidget::closeEvent(event);
}
