/*
 * Signs a user in and decides which window comes next. The constructor points the shared
 * connection of dbmAdministrativo at the central database; btnConectar then looks up the typed
 * name there, verifies the password, copies the matching row into dbmAdministrativo and re-points
 * the same connection at the firm's database. The order matters, because the second connection is
 * set up from the copied row. The window that follows is a child of this one, which is hidden
 * rather than closed, since closing it disconnects and ends the program.
 */
#include "shell/TfrmPassword.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/MemTable.h"
#include "platform/os/PasswordHash.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/Conexiones.h"
#include "shell/TfrmEntradaDirecta.h"
#include "shell/TfrmEntradaEmpresas.h"
#include "shell/menu/TfrmMenuPublico.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

TfrmPassword *frmPassword = nullptr;

namespace {

const QString Caption = QStringLiteral("Registro de usuarios");

QLabel *etiqueta(const QString &texto, QWidget *parent) {
    auto *l = new QLabel(texto, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(15);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(p);
    return l;
}

}  // namespace

// dbmAdministrativo has to exist before this window is built, because the constructor ends in
// FormCreate, which dereferences it.
TfrmPassword::TfrmPassword(QWidget *parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(Caption);
    setFixedSize(275, 163);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xCF, 0xDE, 0xF3));
    setPalette(pal);

    lblUsuario = etiqueta(QStringLiteral("Usuario"), this);
    edtUsuario = new QLineEdit(this);
    lblPassword = etiqueta(QStringLiteral("Contraseña"), this);
    edtPassword = new QLineEdit(this);
    edtPassword->setEchoMode(QLineEdit::Password);
    btnConectar = new QPushButton(QStringLiteral("&Conectar"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnConectar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnConectar);
    botones->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblUsuario);
    layout->addWidget(edtUsuario);
    layout->addWidget(lblPassword);
    layout->addWidget(edtPassword);
    layout->addStretch();
    layout->addLayout(botones);
    setTabOrder(edtUsuario, edtPassword);
    setTabOrder(edtPassword, btnConectar);
    setTabOrder(btnConectar, btnCancelar);

    connect(btnConectar, &QPushButton::clicked, this, &TfrmPassword::btnConectarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmPassword::btnCancelarClick);
    // Enter walks through the form: a filled user name moves the focus to the password, and a
    // filled password clicks btnConectar.
    qv::ui::onEnter(edtUsuario, [this] { edtUsuarioKeyPress(); });
    qv::ui::onEnter(edtPassword, [this] { edtPasswordKeyPress(); });
    qv::ui::enterClicks(btnConectar);
    qv::ui::enterClicks(btnCancelar);
    // Esc presses "Cancelar".
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, btnCancelar, &QPushButton::click);

    // Centres the window in the part of the screen that taskbars leave free. With a free area of
    // 1920 x 1040 at the origin, its centre is (959, 519) and that of the 275 x 163 window is
    // (137, 81), so the window goes to (822, 438).
    if (QScreen *s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    FormCreate();
}

void TfrmPassword::FormCreate() {
    // (The warning beep of the original platform has no counterpart here.)
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    qv::shell::apuntaACentral(dbm.cnnAdministrativo, dbm.EndpointCentral);
    dbm.VersionDatos = QStringLiteral("2");
}

void TfrmPassword::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; skipping them leaves the focus where the user had it.
    if (!event->spontaneous()) FormShow();
}

// The title is rebuilt from the constant on every call, so repeated shows do not pile up version
// texts. Without func it is Caption followed by two spaces.
void TfrmPassword::FormShow() {
    setWindowTitle(Caption + QStringLiteral("  ") + (func ? func->TextoVersion() : QString()));
    edtUsuario->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

// Reached through closeEvent, be it from btnCancelar, Esc or the window's own close button. quit()
// ends the event loop even if other windows are still open.
void TfrmPassword::FormClose() {
    if (dbmAdministrativo) dbmAdministrativo->cnnAdministrativo.disconnect();
    QCoreApplication::quit();
}

void TfrmPassword::edtUsuarioKeyPress() {
    if (!edtUsuario->text().trimmed().isEmpty()) edtPassword->setFocus();
}

// The test here trims, while btnConectarClick looks at the raw text: a password of three spaces
// does nothing on Enter but goes on to the lookup when the button is pressed.
void TfrmPassword::edtPasswordKeyPress() {
    if (!edtPassword->text().trimmed().isEmpty()) btnConectar->click();
}

void TfrmPassword::btnCancelarClick() {
    close();
}

void TfrmPassword::btnConectarClick() {
    using qv::os::PasswordHash;
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    const QString usuario = edtUsuario->text();
    const QString password = edtPassword->text();
    if (usuario.isEmpty() || password.isEmpty()) {
        qv::ui::message(QStringLiteral("Debe escribir información de registro de sistema completa"));
        return;
    }

    // The active rows of the name; the password is checked here against each
    // row's salted hash, and the name compared again exactly (letter case
    // included), whatever collation the server applies.
    qv::db::Query &qry = dbm.qryBuscaUsuario;
    qry.close();
    // The connection may have been closed and opened again on the same
    // database since the last attempt: prepare the statement anew.
    qry.setSql(qry.sql());
    qry.bind(QStringLiteral("pNomUsuario"), usuario);
    qry.open();
    qv::db::MemTable filas;
    qry.fetchAll(filas);
    // verificadas counts the rows whose name matches exactly, coincidencias those whose password
    // matches too, and fila keeps the first of the latter. If "Ana" is typed, the rows are "Ana",
    // "ana", "Ana" and only the last has the right password, they end as verificadas 2,
    // coincidencias 1, fila 2.
    int coincidencias = 0, fila = -1, verificadas = 0;
    for (int i = 0; i < filas.rowCount(); ++i) {
        if (filas.fieldAt(i, QStringLiteral("nomusuario")).asString() != usuario) continue;
        ++verificadas;
        if (!PasswordHash::verify(password, filas.fieldAt(i, QStringLiteral("password")).asString())) continue;
        if (coincidencias++ == 0) fila = i;
    }
    // An unknown name costs as much as a known one.
    if (verificadas == 0) PasswordHash::verify(password, QString());

    CredencialesValidas = coincidencias > 0;
    // Cleared on each attempt because CopiaUsuario writes this flag only for administrators, and
    // AbreSiguienteVentana tests it first: a value left by an earlier attempt would open the wrong
    // window.
    dbm.EsAdmonSis = false;
    if (!CredencialesValidas) {
        qry.close();
        qv::ui::message(QStringLiteral("La información proporcionada es inválida. Por favor intente de nuevo"));
        return;
    }
    // Two active rows with the same name and password leave no way to tell which user is meant, so
    // the login is refused, although CredencialesValidas stays true.
    if (coincidencias > 1) {
        qry.close();
        qv::ui::message(QStringLiteral(
            "El usuario se encuentra en la base de datos, pero no tiene permisos para iniciar una sesión de trabajo"));
        return;
    }
    CopiaUsuario(filas, fila);

    // The rows are already held in filas, so the query can be closed before its connection is
    // pointed elsewhere.
    qry.close();
    try {
        qv::shell::apuntaAEmpresa(dbm.cnnAdministrativo, dbm);
    } catch (...) {
        // Back at the central database, so that the next attempt asks the
        // central server again instead of the firm's.
        try {
            qv::shell::apuntaACentral(dbm.cnnAdministrativo, dbm.EndpointCentral);
        } catch (...) {
        }
        // Passes on the failure of apuntaAEmpresa; one from the way back is swallowed above so
        // that it cannot replace the first. AbreSiguienteVentana is not reached and this window
        // stays open for another try.
        throw;
    }
    AbreSiguienteVentana();
}

// fila must be a valid row of filas; the caller guarantees it by returning first unless exactly
// one row matched. The login state is overwritten here even if the firm's database then cannot be
// reached.
void TfrmPassword::CopiaUsuario(const qv::db::MemTable &filas, int fila) {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    auto campo = [&](const char *nombre) { return filas.fieldAt(fila, QString::fromLatin1(nombre)); };
    dbm.EsAdmon = campo("esadmon").asBoolean();
    const bool admon = dbm.EsAdmon;
    // A row marked esadmonsis but not esadmon does not count as a system administrator: the flag
    // keeps the false set by btnConectarClick.
    if (admon) dbm.EsAdmonSis = campo("esadmonsis").asBoolean();
    dbm.IDUsuario = campo("idusuario").asInteger();
    dbm.NomUsuario = campo("nomusuario").asString();
    dbm.PasswordUsuario = campo("password").asString();
    dbm.UsuarioBD = campo("usuariobd").asString();
    dbm.PasswordBD = campo("passwordbd").asString();
    dbm.TipoUsuario = campo("tipousuario").asString();
    dbm.Servidor = campo("servidor").asString();
    dbm.BaseDatos = campo("basedatos").asString();
    dbm.Responsable = campo("responsable").asString();
    dbm.NomCliente = campo("nomcliente").asString();
    dbm.EsContador = campo("escontador").asBoolean();
    dbm.EsUsuario = campo("esusuario").asBoolean();
    dbm.EsDirector = campo("esdirector").asBoolean();
    if (admon) dbm.EsConfigCP = campo("esconfigcp").asBoolean();
    dbm.IDEmpresa = campo("idempresa").asInteger();
    dbm.IDSucursal = campo("idsucursal").asInteger();
    dbm.IDCliente = campo("idcliente").asInteger();
    dbm.IDUsuarioCliente = campo("idusuariocliente").asInteger();
    dbm.IDVendedor = campo("idvendedor").asInteger();
    if (admon) dbm.IDContador = campo("idcontador").asInteger();
}

void TfrmPassword::AbreSiguienteVentana() {
    // System administrators go on to the grid of client firms, other
    // administrators to the regime and company choice, everybody else
    // (salesmen included) straight to the main menu.
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    // Has to be tested before EsAdmon: a system administrator has both flags set and would
    // otherwise end in the second branch.
    if (dbm.EsAdmonSis) {
        hide();
        auto *entrada = new TfrmEntradaEmpresas(this);
        frmEntradaEmpresas = entrada;
        entrada->IDContador = dbm.IDContador;
        entrada->show();
    } else if (dbm.EsAdmon) {
        hide();
        auto *entrada = new TfrmEntradaDirecta(this);
        frmEntradaDirecta = entrada;
        entrada->IDContador = dbm.IDContador;
        entrada->show();
    } else {
        auto *menu = new TfrmMenuPublico(this);
        frmMenuPublico = menu;
        menu->setWindowTitle(dbm.NomCliente.toUpper() + QStringLiteral("  -  MENU PRINCIPAL") + QStringLiteral("  ") +
                             (func ? func->TextoVersion() : QString()));
        menu->EntradaAdmon = false;
        hide();
        // Set before show(), so that the value is in place when the menu's show event runs.
        menu->Origen = QStringLiteral("Login");
        menu->show();
    }
}
