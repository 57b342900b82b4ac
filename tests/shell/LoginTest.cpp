#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "database/ColumnasNuevas.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/os/PasswordHash.h"
#include "shell/Conexiones.h"
#include "shell/TfrmEntradaDirecta.h"
#include "shell/TfrmEntradaEmpresas.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "shell/TfrmPassword.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "ui_TfrmMenuPublico.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace qv;
using database::DemoData;

namespace {

const QString Incompleta = QStringLiteral("Debe escribir información de registro de sistema completa");
const QString Invalida = QStringLiteral("La información proporcionada es inválida. Por favor intente de nuevo");
const QString SinPermisos = QStringLiteral(
    "El usuario se encuentra en la base de datos, pero no tiene permisos para iniciar una sesión de trabajo");

QString s(const char *t) {
    return QString::fromUtf8(t);
}

class Login : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<ui::ScriptedDialogs>();
        dbm = std::make_unique<TdbmAdministrativo>();
        dbm->EndpointCentral = endpoint();
        dbmAdministrativo = dbm.get();
        f = std::make_unique<Tfunc>();
        func = f.get();
        q = std::make_unique<Tqry>();
        qry = q.get();
        TfrmMenuPublico::LeeUsuarioSistema = [] { return QString(); };
        frm = std::make_unique<TfrmPassword>();
        frmPassword = frm.get();
        frm->show();
        QApplication::setActiveWindow(frm.get());
    }
    void TearDown() override {
        frm.reset();
        frmPassword = nullptr;
        qry = nullptr;
        q.reset();
        func = nullptr;
        f.reset();
        dbmAdministrativo = nullptr;
        dbm.reset();
        dlg.reset();
        DatabaseTest::TearDown();
    }

    // Types the credentials and presses "Conectar" with the mouse, as a user
    // would (so errors travel through the application's error guard).
    void login(const QString &usuario, const QString &password) {
        frm->edtUsuario->setText(usuario);
        frm->edtPassword->setText(password);
        QTest::mouseClick(frm->btnConectar, Qt::LeftButton);
    }
    void login(const DemoData::DemoUser &u) { login(s(u.name), s(u.password)); }

    bool onCentral() {
        return dbm->cnnAdministrativo.connected() && dbm->cnnAdministrativo.database() == "conta_general";
    }

    void addUser(const QString &nombre, const QString &password, const QString &basedatos,
                 const QString &estado = QStringLiteral("Activo")) {
        db::Query q(central(), QStringLiteral("INSERT INTO conta_general.usuarios_contabilidad "
                                              "(idcliente, nomusuario, password, esusuario, idempresa, idsucursal, "
                                              "basedatos, estadoregistro) "
                                              "SELECT MIN(idcliente), :n, :p, 1, 1, 1, :bd, :e "
                                              "FROM conta_general.clientes_contabilidad"));
        q.bind(QStringLiteral("n"), nombre).bind(QStringLiteral("p"), os::PasswordHash::hash(password, 1000));
        q.bind(QStringLiteral("bd"), basedatos).bind(QStringLiteral("e"), estado);
        q.exec();
    }

    std::unique_ptr<ui::ScriptedDialogs> dlg;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
    std::unique_ptr<Tqry> q;
    std::unique_ptr<TfrmPassword> frm;
};

TEST_F(Login, WindowOpensOnTheCentralDatabaseWithEmptyLoginState) {
    EXPECT_TRUE(onCentral());
    EXPECT_EQ(dbm->VersionDatos, QStringLiteral("2"));
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(frm->windowTitle().startsWith(QStringLiteral("Registro de usuarios   Ver ")));
    EXPECT_TRUE(frm->edtPassword->echoMode() == QLineEdit::Password);
    // Nothing written before a login.
    EXPECT_EQ(dbm->IDUsuario, 0);
    EXPECT_EQ(dbm->IDEmpresa, 0);
    EXPECT_TRUE(dbm->ClaveEmpresa.isEmpty());
    EXPECT_TRUE(dbm->ClaveModulo.isEmpty());
    EXPECT_FALSE(dbm->EsAdmon);
    EXPECT_TRUE(dbm->PorcentajeIVA.isZero());
    EXPECT_TRUE(dbm->VersionesFacturaCFD.isEmpty());
    EXPECT_FALSE(dbm->cnnEmpresaLigada.connected());
    EXPECT_TRUE(dlg->shown().isEmpty());
}

// Every refused attempt says why, keeps the window and the central
// connection, and writes nothing into the login state.
TEST_F(Login, RefusedAttemptsShowTheirMessage) {
    struct Case {
        const char *usuario, *password;
        const QString &mensaje;
    } cases[] = {
        {"", "usuario123", Incompleta},
        {"usuario", "", Incompleta},
        {" ", "x", Invalida},                  // blanks pass the first check
        {"nadie", "usuario123", Invalida},     // unknown user
        {"usuario", "contador123", Invalida},  // another user's password
        {"USUARIO", "usuario123", Invalida},   // letter case counts
        {"usuario", "usuario123 ", Invalida},  // no trimming
        {"usuario", "USUARIO123", Invalida},
        {"baja", "baja123", Invalida},  // inactive registration
        {"usuario' OR '1'='1", "x' OR '1'='1", Invalida},
    };
    for (const Case &c : cases) {
        dlg->clear();
        login(s(c.usuario), s(c.password));
        ASSERT_EQ(dlg->shown().size(), 1) << c.usuario;
        EXPECT_EQ(dlg->lastText(), c.mensaje) << c.usuario << " / " << c.password;
        EXPECT_FALSE(frm->CredencialesValidas);
        EXPECT_TRUE(frm->isVisible());
        EXPECT_TRUE(onCentral());
        EXPECT_EQ(dbm->IDUsuario, 0);
        EXPECT_TRUE(dbm->NomUsuario.isEmpty());
    }
}

TEST_F(Login, TwoActiveRowsWithTheSameCredentialsAreRefused) {
    addUser(QStringLiteral("usuario"), QStringLiteral("usuario123"), QStringLiteral("empresa_demo"));
    login(DemoData::Usuario);
    EXPECT_EQ(dlg->texts(), QStringList{SinPermisos});
    EXPECT_TRUE(frm->CredencialesValidas);
    EXPECT_EQ(dbm->IDUsuario, 0);
    EXPECT_TRUE(onCentral());
}

TEST_F(Login, OnlyTheRowWhosePasswordMatchesLogsIn) {
    addUser(QStringLiteral("usuario"), QStringLiteral("otra clave"), QStringLiteral("no_existe"));
    login(DemoData::Usuario);
    EXPECT_EQ(dbm->BaseDatos, QStringLiteral("empresa_demo"));
    EXPECT_EQ(dbm->cnnAdministrativo.database(), QStringLiteral("empresa_demo"));
}

TEST_F(Login, OrdinaryUserLogsInToTheFirmDatabase) {
    // Fields the login writes only for administrators keep their values.
    dbm->IDContador = 99;
    dbm->EsConfigCP = true;
    db::Query flag(central(), QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET esadmonsis = 1, "
                                             "esconfigcp = 0 WHERE nomusuario = 'usuario'"));
    flag.exec();

    login(DemoData::Usuario);

    EXPECT_TRUE(frm->CredencialesValidas);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_FALSE(dbm->EsAdmon);
    EXPECT_FALSE(dbm->EsAdmonSis);  // not read for non-administrators
    EXPECT_EQ(dbm->IDContador, 99);
    EXPECT_TRUE(dbm->EsConfigCP);
    EXPECT_GT(dbm->IDUsuario, 0);
    EXPECT_EQ(dbm->NomUsuario, QStringLiteral("usuario"));
    EXPECT_EQ(dbm->TipoUsuario, QStringLiteral("USUARIO"));
    EXPECT_TRUE(dbm->EsUsuario);
    EXPECT_FALSE(dbm->EsContador);
    EXPECT_FALSE(dbm->EsDirector);
    EXPECT_EQ(dbm->IDEmpresa, 1);
    EXPECT_EQ(dbm->IDSucursal, 1);
    EXPECT_GT(dbm->IDCliente, 0);
    EXPECT_EQ(dbm->IDUsuarioCliente, 3);
    EXPECT_EQ(dbm->IDVendedor, 0);
    EXPECT_EQ(dbm->NomCliente, QStringLiteral("Empresa Demo"));
    EXPECT_EQ(dbm->BaseDatos, QStringLiteral("empresa_demo"));
    EXPECT_EQ(dbm->Responsable, QStringLiteral("Usuario operativo"));
    EXPECT_EQ(dbm->RazonSocial, QStringLiteral("ESCUELA KEMPER URGATE"));  // read by the main menu
    // The login state keeps the stored hash, never the typed password.
    EXPECT_TRUE(os::PasswordHash::isHash(dbm->PasswordUsuario));
    EXPECT_FALSE(dbm->PasswordUsuario.contains(QStringLiteral("usuario123")));

    // The one business connection now points at the firm database.
    EXPECT_EQ(dbm->cnnAdministrativo.database(), QStringLiteral("empresa_demo"));
    db::Query q(dbm->cnnAdministrativo, QStringLiteral("SELECT COUNT(*) AS n FROM \"mes cierres\""));
    q.open();
    EXPECT_EQ(q[QStringLiteral("n")].asInteger(), 0);

    // Straight to the main menu, whose "Salir" goes back to the login.
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join("|").toStdString();
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_TRUE(frmMenuPublico->isVisible());
    // Wide enough for the top menus of its bar, within the screen.
    const int pantalla = frmMenuPublico->screen()->availableGeometry().width();
    EXPECT_GE(frmMenuPublico->width(), qMin(frmMenuPublico->MenuActual()->sizeHint().width(), pantalla));
    EXPECT_EQ(frmMenuPublico->Origen, QStringLiteral("Login"));
    EXPECT_FALSE(frmMenuPublico->EntradaAdmon);
    EXPECT_TRUE(frmMenuPublico->windowTitle().startsWith(QStringLiteral("EMPRESA DEMO  -  MENU PRINCIPAL   Ver ")));
}

// The main menu opens as wide as its bar's top menus need, within the screen:
// a bar of 1,250 px opens an 875 px menu at 1,250 on a 1,366 px screen; a bar
// that fits leaves it; a bar wider than the screen stops at the screen.
TEST(MenuPrincipal, OpensAsWideAsItsTopMenusNeedWithinTheScreen) {
    const struct {
        QSize actual;
        int barra;
        QSize pantalla, esperado;
    } casos[] = {{{875, 511}, 1250, {1366, 740}, {1250, 511}},
                 {{875, 511}, 600, {1366, 740}, {875, 511}},
                 {{875, 511}, 1500, {1366, 740}, {1366, 511}},
                 {{875, 900}, 700, {1366, 740}, {875, 740}}};
    for (const auto &c : casos)
        EXPECT_EQ(TfrmMenuPublico::TamanoParaMenus(c.actual, c.barra, c.pantalla), c.esperado) << c.barra;
}

// "Salir" of a menu the login opened goes back to the login on the central
// database, the password cleared, where another user enters.
TEST_F(Login, SalirOfTheMenuGoesBackToTheLoginWhereAnotherUserEnters) {
    login(DemoData::Usuario);
    ASSERT_NE(frmMenuPublico, nullptr);
    QTest::mouseClick(frmMenuPublico->ui->btnSalir, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMenuPublico, nullptr);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(frm->edtPassword->text().isEmpty());
    EXPECT_TRUE(onCentral());
    login(DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join("|").toStdString();
    EXPECT_TRUE(frmMenuPublico->isVisible());
    EXPECT_EQ(dbm->NomUsuario, QStringLiteral("contador"));
    EXPECT_EQ(dbm->cnnAdministrativo.database(), QStringLiteral("empresa_demo"));
}

// A firm whose stamping passwords are still in clear has them enciphered when
// a user enters it.
TEST_F(Login, EnteringAFirmEnciphersTheStampingPasswordsLeftInClear) {
    db::Query p(firm(), QStringLiteral("UPDATE conta_general.pacs SET userpass = 'Pac#Clara'"));
    p.exec();
    db::Query c(firm(),
                QStringLiteral("UPDATE \"empresas folios\" SET userpass = 'Folio#Clara', passfel = 'FEL#Clara'"));
    ASSERT_GT(c.exec(), 0);
    login(DemoData::Usuario);
    ASSERT_TRUE(frm->CredencialesValidas);
    db::Query q(firm(), QStringLiteral("SELECT userpass AS v FROM conta_general.pacs UNION ALL "
                                       "SELECT userpass FROM \"empresas folios\" UNION ALL "
                                       "SELECT passfel FROM \"empresas folios\""));
    int filas = 0;
    for (q.open(); !q.eof(); q.next(), ++filas) {
        const QString v = q.field(QStringLiteral("v")).asString();
        EXPECT_FALSE(v.contains(QStringLiteral("#Clara"))) << v.toStdString();
        EXPECT_TRUE(Tfunc::ClaveGuardada(v).endsWith(QStringLiteral("#Clara"))) << v.toStdString();
    }
    EXPECT_GE(filas, 3);
}

// A PostgreSQL firm whose dialect functions were installed before they were
// marked parallel safe gets them marked when a user enters it; SQLite
// registers them per connection and has nothing to mark.
TEST_F(Login, EnteringAnOlderFirmMarksItsDialectFunctionsParallelSafe) {
    const bool pg = firm().engine() == db::Engine::PostgreSQL;
    const auto sinMarca = [this] {
        db::Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                                           "p.pronamespace WHERE n.nspname = 'public' AND p.proname IN ('year', "
                                           "'month', 'day', 'numdia', 'muldiv', 'sinacentos') AND p.proparallel "
                                           "<> 's'"));
        q.open();
        return q.field(QStringLiteral("n")).asInteger();
    };
    if (pg) {
        // As an older installation left them: one of each kind unmarked.
        for (const char *f : {"year(date)", "month(timestamp)", "day(text)", "numdia(date)",
                              "muldiv(numeric, numeric, numeric)", "sinacentos(text)"})
            firm().execute(QStringLiteral("ALTER FUNCTION public.%1 PARALLEL UNSAFE").arg(QString::fromLatin1(f)));
        ASSERT_EQ(sinMarca(), 6);
    }
    login(DemoData::Usuario);
    ASSERT_TRUE(frm->CredencialesValidas);
    if (pg) {
        EXPECT_EQ(sinMarca(), 0);
    }
    EXPECT_EQ(database::marcaDialectoParalelo(firm()), 0);  // nothing left to mark
}

TEST_F(Login, AdministratorsKeepTheirOfficeAndFlags) {
    dbm->EsConfigCP = true;  // overwritten from the row for administrators
    login(DemoData::Admin);
    EXPECT_TRUE(dbm->EsAdmon);
    EXPECT_TRUE(dbm->EsAdmonSis);
    EXPECT_FALSE(dbm->EsConfigCP);
    EXPECT_GT(dbm->IDContador, 0);
    EXPECT_EQ(dbm->TipoUsuario, QStringLiteral("ADMINISTRADOR"));
    // The firm grid, which points the connection at the central database.
    ASSERT_NE(frmEntradaEmpresas, nullptr);
    EXPECT_TRUE(frmEntradaEmpresas->isVisible());
    EXPECT_EQ(frmEntradaEmpresas->IDContador, dbm->IDContador);
    EXPECT_TRUE(onCentral());

    // An administrator who is not a system administrator, after a failed
    // attempt that cleared the flag.
    frm->show();
    qv::shell::apuntaACentral(dbm->cnnAdministrativo, dbm->EndpointCentral);
    db::Query q(central(), QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET esadmonsis = 0 "
                                          "WHERE nomusuario = 'admin'"));
    q.exec();
    login(QStringLiteral("admin"), QStringLiteral("mala"));
    EXPECT_FALSE(dbm->EsAdmonSis);
    login(DemoData::Admin);
    EXPECT_TRUE(dbm->EsAdmon);
    EXPECT_FALSE(dbm->EsAdmonSis);
    ASSERT_NE(frmEntradaDirecta, nullptr);
    EXPECT_TRUE(frmEntradaDirecta->isVisible());
}

TEST_F(Login, AccountantGoesToTheMenuLikeAnyOtherUser) {
    login(DemoData::Contador);
    EXPECT_FALSE(dbm->EsAdmon);
    EXPECT_TRUE(dbm->EsContador);
    EXPECT_TRUE(dbm->EsDirector);
    EXPECT_EQ(dbm->IDContador, 0);
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

TEST_F(Login, EnterWalksTheFieldsAndEscCloses) {
    frm->edtUsuario->setFocus();
    QTest::keyClick(frm->edtUsuario, Qt::Key_Return);  // empty user: stays
    EXPECT_TRUE(frm->edtUsuario->hasFocus());
    QTest::keyClicks(frm->edtUsuario, QStringLiteral("usuario"));
    QTest::keyClick(frm->edtUsuario, Qt::Key_Return);
    EXPECT_TRUE(frm->edtPassword->hasFocus());
    QTest::keyClicks(frm->edtPassword, QStringLiteral("  "));
    QTest::keyClick(frm->edtPassword, Qt::Key_Return);  // blank password: nothing
    EXPECT_TRUE(dlg->shown().isEmpty());
    frm->edtPassword->clear();
    QTest::keyClicks(frm->edtPassword, QStringLiteral("usuario123"));
    QTest::keyClick(frm->edtPassword, Qt::Key_Return);
    EXPECT_TRUE(frm->CredencialesValidas);
    EXPECT_EQ(dbm->NomUsuario, QStringLiteral("usuario"));
}

TEST_F(Login, EnterOnAButtonPressesItAndEscClosesTheProgram) {
    frm->btnConectar->setFocus();
    QTest::keyClick(frm->btnConectar, Qt::Key_Return);
    EXPECT_EQ(dlg->texts(), QStringList{Incompleta});
    QTest::keyClick(frm->edtUsuario, Qt::Key_Escape);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_FALSE(dbm->cnnAdministrativo.connected());
}

// A firm database that cannot be opened is reported through the default
// error box; the connection goes back to the central database, so the next
// attempt is checked there again.
TEST_F(Login, UnreachableFirmLeavesTheWindowOnTheCentralDatabase) {
    addUser(QStringLiteral("perdido"), QStringLiteral("clave1"), QStringLiteral("no_existe"));
    login(QStringLiteral("perdido"), QStringLiteral("clave1"));
    ASSERT_EQ(dlg->shown().size(), 1);
    EXPECT_EQ(dlg->shown()[0].icon, ui::Icon::Error);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("no_existe")));
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(onCentral());

    login(DemoData::Usuario);
    EXPECT_EQ(dbm->cnnAdministrativo.database(), QStringLiteral("empresa_demo"))
        << dlg->texts().join("|").toStdString();
}

TEST_F(Login, DatabaseErrorsAreShownAndTheWindowStays) {
    central().execute(QStringLiteral("DROP VIEW conta_general.vista_usuarios_contabilidad"));
    login(DemoData::Usuario);
    ASSERT_EQ(dlg->shown().size(), 1);
    EXPECT_EQ(dlg->shown()[0].icon, ui::Icon::Error);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(dbm->IDUsuario, 0);
}

TEST_F(Login, UnreachableCentralDatabaseStopsTheWindowBeingCreated) {
    QTemporaryDir vacia;
    dbm->EndpointCentral.server = test::onPostgres() ? QStringLiteral("127.0.0.1:1/nada") : vacia.path();
    EXPECT_THROW(TfrmPassword(), db::DbError);
}

TEST(CentralSettings, DefaultsAreTheDocumentedLoginAndTheEmbeddedFolder) {
    const database::Endpoint e = TdbmAdministrativo::LeeEndpointCentral();
    EXPECT_TRUE(e.server.isEmpty());
    EXPECT_EQ(e.user, QStringLiteral("Brivandsa"));
    EXPECT_EQ(e.password, QStringLiteral("KemVusq4817#"));
    qputenv("QUORVANTA_CENTRAL_SERVER", "db.example:5433/conta");
    qputenv("QUORVANTA_CENTRAL_PASSWORD", "otra");
    const database::Endpoint o = TdbmAdministrativo::LeeEndpointCentral();
    qunsetenv("QUORVANTA_CENTRAL_SERVER");
    qunsetenv("QUORVANTA_CENTRAL_PASSWORD");
    EXPECT_EQ(o.server, QStringLiteral("db.example:5433/conta"));
    EXPECT_EQ(o.user, QStringLiteral("Brivandsa"));
    EXPECT_EQ(o.password, QStringLiteral("otra"));
}

TEST(FirmPassword, StoredPasswordsAreDecipheredOnlyToConnect) {
    Tfunc f;
    func = &f;
    EXPECT_EQ(qv::shell::passwordBDParaConectar(f.EncriptaTexto(QStringLiteral("Clave#Firma1"))),
              QStringLiteral("Clave#Firma1"));
    EXPECT_EQ(qv::shell::passwordBDParaConectar(QString()), QString());
    // A password kept in the clear is refused, not used as it stands.
    EXPECT_THROW(qv::shell::passwordBDParaConectar(QStringLiteral("en claro!")), qv::StreamReadError);
    func = nullptr;
}

}  // namespace
