#include "database/DatabaseBuilder.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/DataPath.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace qv;

QString binaryDir() {
    return qEnvironmentVariable("QV_BINARY_DIR");
}
QString sourceDir() {
    return qEnvironmentVariable("QV_SOURCE_DIR");
}

struct Salida {
    int codigo = -1;
    QString out, err;
};

Salida ejecuta(const QString &programa, const QStringList &args, const QProcessEnvironment &env,
               const QString &carpeta) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(carpeta);
    p.start(programa, args);
    Salida s;
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        s.err = QStringLiteral("no terminó: ") + p.errorString();
        return s;
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    s.err = QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}

// A program of the build tree (this test) reads its data from the sources
// and their data folder; a name found nowhere gives nothing.
TEST(DataPath, DesdeElArbolDeCompilacion) {
    EXPECT_EQ(os::dataPath(QStringLiteral("CMakeLists.txt")),
              QDir::cleanPath(sourceDir() + QStringLiteral("/CMakeLists.txt")));
    EXPECT_EQ(os::dataPath(QStringLiteral("sat/catalogs")),
              QDir::cleanPath(sourceDir() + QStringLiteral("/data/sat/catalogs")));
    EXPECT_TRUE(os::dataPath(QStringLiteral("no/existe.qvr")).isEmpty());
    // The installed layout comes first.
    EXPECT_EQ(os::dataFolders().value(0),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvanta")));
}

// The SAT's unit catalogue holds thousands of keys; the demo scripts alone
// write only a handful.
qint64 cuentaEnLaDemo(const database::Endpoint &demo, const QString &vista) {
    db::Connection firm;
    database::DatabaseBuilder::connect(firm, demo, QString::fromLatin1(database::DemoFirmDatabase));
    db::Query q(firm, QStringLiteral("SELECT COUNT(*) AS n FROM ") + vista);
    q.open();
    return q.field(QStringLiteral("n")).asInteger();
}
qint64 unidadesDelSat(const database::Endpoint &demo) {
    return cuentaEnLaDemo(demo, QStringLiteral("vista_cat_claveunidad"));
}
// The whole product and service list: every key of the SAT, the demo's own among them.
qint64 clavesProdServ(const database::Endpoint &demo) {
    return cuentaEnLaDemo(demo, QStringLiteral("\"cat claveprodserv\""));
}

// One installation for the whole binary: cmake --install into a scratch
// prefix outside the build and source trees.
class Instalacion : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefijo_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvanta-install-XXXXXX"));
        ASSERT_TRUE(prefijo_->isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DESTDIR"));
        instalacion_ = ejecuta(QStringLiteral(QV_CMAKE_COMMAND),
                               {QStringLiteral("--install"), binaryDir(), QStringLiteral("--prefix"), prefijo_->path()},
                               env, prefijo_->path());
    }
    static void TearDownTestSuite() { prefijo_.reset(); }

    void SetUp() override {
        ASSERT_EQ(instalacion_.codigo, 0) << instalacion_.out.toStdString() << instalacion_.err.toStdString();
    }

    static QString prefijo() { return prefijo_->path(); }
    static QString programa() { return prefijo() + QStringLiteral("/" QV_INSTALL_BINDIR "/quorvanta"); }
    static QString servicioTimbrado() { return programa() + QStringLiteral("-pac-demo"); }
    static QString datos() { return prefijo() + QStringLiteral("/" QV_INSTALL_DATADIR); }

    // The environment of a user with no settings of their own: only the
    // install folder can supply the data.
    static QProcessEnvironment entorno(const QString &carpetaDatos) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &k : env.keys())
            if (k.startsWith(QLatin1String("QUORVANTA_")) || k.startsWith(QLatin1String("QV_"))) env.remove(k);
        env.insert(QStringLiteral("QUORVANTA_SETTINGS"), QStringLiteral("/nonexistent/quorvanta-test.conf"));
        env.insert(QStringLiteral("QUORVANTA_DATA"), carpetaDatos);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    static inline std::unique_ptr<QTemporaryDir> prefijo_;
    static inline Salida instalacion_;
};

// The program and its data, nothing of the tests, libraries or headers.
TEST_F(Instalacion, InstalaSoloElProgramaYSusDatos) {
    QStringList ajenos;
    QDirIterator it(prefijo(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f != programa() && f != servicioTimbrado() && !f.startsWith(datos() + QLatin1Char('/'))) ajenos << f;
    }
    EXPECT_TRUE(ajenos.isEmpty()) << ajenos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo(programa()).isExecutable());
    EXPECT_TRUE(QFileInfo(servicioTimbrado()).isExecutable());

    // The SAT catalogues as the text files of the sources, and the schemas.
    for (const char *f : {"/sat/catalogs/csv/cfdi40/c_UsoCFDI.csv", "/sat/catalogs/csv/cce20/cce_20_incoterms.csv",
                          "/sat/catalogs/csv/ccp31/ccp_31_estaciones.csv", "/sat/catalogs/full/c_ClaveProdServ.csv",
                          "/sat/xsd/cfdi40-with-complements.xsd", "/sat/xsd/sitio_internet/cfd/4/cfdv40.xsd"})
        EXPECT_TRUE(QFileInfo::exists(datos() + QLatin1String(f))) << f;
    // Every report template of the sources, whichever were added.
    const QString reportes = sourceDir() + QStringLiteral("/reports");
    QDirIterator r(reportes, QDir::Files, QDirIterator::Subdirectories);
    while (r.hasNext()) {
        const QString f = r.next();
        EXPECT_TRUE(QFileInfo::exists(datos() + QStringLiteral("/reports/") + QDir(reportes).relativeFilePath(f)))
            << f.toStdString();
    }
}

// The runs without windows need no display.
TEST_F(Instalacion, VersionYAyudaSinPantalla) {
    QTemporaryDir carpeta;
    QProcessEnvironment env = entorno(carpeta.path());
    for (const char *k : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(k));
    Salida s = ejecuta(programa(), {QStringLiteral("--version")}, env, carpeta.path());
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral(QV_VERSION))) << s.out.toStdString();
    s = ejecuta(programa(), {QStringLiteral("--help")}, env, carpeta.path());
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("--crear-demo"))) << s.out.toStdString();
}

// Started from the install folder with the sources out of reach (an installed
// program never looks at them), it creates the demo databases, with the SAT
// catalogues it carries, and ends; a second run finds them and leaves them.
TEST_F(Instalacion, CreaLaDemoDesdeLaInstalacion) {
    if (test::onPostgres()) GTEST_SKIP() << "la base incrustada se prueba con SQLite";
    QTemporaryDir carpeta;
    const QString datosUsuario = carpeta.path() + QStringLiteral("/datos");
    const QProcessEnvironment env = entorno(datosUsuario);

    Salida s = ejecuta(programa(), {QStringLiteral("--crear-demo")}, env, carpeta.path());
    ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("creadas"))) << s.out.toStdString();
    const database::Endpoint demo{datosUsuario, {}, {}};
    EXPECT_TRUE(database::DatabaseBuilder::demoExists(demo));
    // With the demo company's seal certificate and key, from the install.
    for (const char *f : {"/Cert/EKU9003173C9.cer", "/Cert/EKU9003173C9.key"})
        EXPECT_TRUE(QFileInfo::exists(datosUsuario + QLatin1String(f))) << f;

    s = ejecuta(programa(), {QStringLiteral("--crear-demo")}, env, carpeta.path());
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("ya existen"))) << s.out.toStdString();

    EXPECT_GT(unidadesDelSat(demo), 1000);
    EXPECT_EQ(clavesProdServ(demo), 52514);
}

// An error ends the run with a Spanish text on standard error and no window.
TEST_F(Instalacion, CrearDemoInformaElError) {
    if (test::onPostgres()) GTEST_SKIP() << "la base incrustada se prueba con SQLite";
    QTemporaryDir carpeta;
    QFile bloqueo(carpeta.path() + QStringLiteral("/archivo"));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    // The data folder would have to live under a plain file.
    const Salida s = ejecuta(programa(), {QStringLiteral("--crear-demo")},
                             entorno(bloqueo.fileName() + QStringLiteral("/datos")), carpeta.path());
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("carpeta de datos"))) << s.err.toStdString();
}

// On a PostgreSQL central server the installed program creates the demo
// installation there, and a second run leaves it.
TEST_F(Instalacion, CreaLaDemoEnElServidor) {
    const QString servidor = qEnvironmentVariable("QV_TEST_PG");
    if (!test::onPostgres() || servidor.isEmpty()) GTEST_SKIP() << "sin servidor PostgreSQL de prueba";
    const QString usuario = qEnvironmentVariableIsEmpty("QV_TEST_PG_USER") ? QStringLiteral("postgres")
                                                                           : qEnvironmentVariable("QV_TEST_PG_USER");
    const QString base = QStringLiteral("qvi_%1").arg(QCoreApplication::applicationPid());
    const database::Endpoint demo{servidor + u'/' + base, usuario, {}};
    auto administra = [&](const QString &sql) {
        db::Connection c;
        c.setServer(servidor + QStringLiteral("/postgres"));
        c.setUser(usuario);
        c.setDatabase(QStringLiteral("public"));
        c.connect();
        c.execute(sql);
    };
    administra(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));

    QTemporaryDir carpeta;
    QProcessEnvironment env = entorno(carpeta.path() + QStringLiteral("/datos"));
    env.insert(QStringLiteral("QUORVANTA_CENTRAL_SERVER"), demo.server);
    env.insert(QStringLiteral("QUORVANTA_CENTRAL_USER"), usuario);
    env.insert(QStringLiteral("QUORVANTA_CENTRAL_PASSWORD"), QString());
    Salida s = ejecuta(programa(), {QStringLiteral("--crear-demo")}, env, carpeta.path());
    EXPECT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("creadas"))) << s.out.toStdString();
    EXPECT_TRUE(database::DatabaseBuilder::demoExists(demo));
    s = ejecuta(programa(), {QStringLiteral("--crear-demo")}, env, carpeta.path());
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("ya existen"))) << s.out.toStdString();
    // Nothing on the embedded engine's side.
    EXPECT_FALSE(QFileInfo::exists(carpeta.path() + QStringLiteral("/datos")));
    EXPECT_GT(unidadesDelSat(demo), 1000);
    EXPECT_EQ(clavesProdServ(demo), 52514);

    administra(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
}

}  // namespace
