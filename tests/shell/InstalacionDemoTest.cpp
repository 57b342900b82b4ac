/*
 * Builds the demo installation in a throwaway data folder and checks what the first-start routine
 * leaves on disk. A guard object redirects the data folder through an environment variable for the
 * length of a test, so it has to exist before the routine is called. The routine's result tells a
 * build (true) from an installation left alone (false), and a cancelled build surfaces as an
 * exception.
 */
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/os/PasswordHash.h"
#include "platform/ui/Espera.h"
#include "shell/InstalacionDemo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTemporaryDir>

using namespace qv;

namespace {

// Points the embedded engine's default data folder somewhere else for one test.
struct CarpetaDeDatos {
    QTemporaryDir dir;
    // Initialised before the constructor body overwrites the variable, so it holds the outer
    // value.
    QByteArray antes = qgetenv("QUORVANTA_DATA");
    CarpetaDeDatos() { qputenv("QUORVANTA_DATA", dir.path().toLocal8Bit()); }
    ~CarpetaDeDatos() {
        // An unset variable and an empty one both read as empty here, so both end up unset. This
        // body runs before the temporary folder is deleted.
        if (antes.isEmpty())
            qunsetenv("QUORVANTA_DATA");
        else
            qputenv("QUORVANTA_DATA", antes);
    }
};

}  // namespace

TEST(InstalacionDemo, FirstStartBuildsTheDemoInstallationOnce) {
    CarpetaDeDatos datos;
    ASSERT_TRUE(shell::preparaInstalacionDemo({}));
    // Without the Hidden filter the list would omit dot entries and the scratch folder check below
    // would pass vacuously.
    const QStringList archivos =
        QDir(datos.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_TRUE(archivos.contains(QStringLiteral("conta_general.sqlite")));
    EXPECT_TRUE(archivos.contains(QStringLiteral("empresa_demo.sqlite")));
    EXPECT_TRUE(archivos.contains(QStringLiteral("transportes_demo.sqlite")));
    EXPECT_TRUE(archivos.contains(QStringLiteral("agencia_demo.sqlite")));
    for (const QString &f : archivos) EXPECT_FALSE(f.startsWith(u'.')) << f.toStdString();  // no scratch folder left

    // The demo users are there with hashed passwords.
    {
        // The inner scope destroys query and connection before the second start.
        db::Connection c;
        database::DatabaseBuilder::connect(c, {}, QString::fromLatin1(database::DemoFirmDatabase));
        db::Query q(c, QStringLiteral("SELECT password FROM conta_general.vista_usuarios_contabilidad "
                                      "WHERE nomusuario = :n AND estadoregistro = 'Activo'"));
        q.bind(QStringLiteral("n"), database::DemoData::Admin.name);
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_TRUE(os::PasswordHash::verify(QString::fromLatin1(database::DemoData::Admin.password),
                                             q[QStringLiteral("password")].asString()));
    }
    // A second start leaves the installation alone.
    EXPECT_FALSE(shell::preparaInstalacionDemo({}));
}

TEST(InstalacionDemo, AnyOtherServerIsNeverTouched) {
    CarpetaDeDatos datos;
    QTemporaryDir otra;
    // Neither a folder path nor a host with port may trigger a build, in the place named or in the
    // default folder.
    EXPECT_FALSE(shell::preparaInstalacionDemo({otra.path(), {}, {}}));
    EXPECT_FALSE(shell::preparaInstalacionDemo({QStringLiteral("db.example:5432"), {}, {}}));
    EXPECT_TRUE(QDir(datos.dir.path()).isEmpty());
    EXPECT_TRUE(QDir(otra.path()).isEmpty());
}

// Building the demo shows its progress; a cancel once the product keys are
// loading leaves the data folder as it was, so the next start builds it anew.
TEST(InstalacionDemo, CancelWhileBuildingLeavesTheDataFolderEmpty) {
    CarpetaDeDatos datos;
    ui::Progreso::UmbralMs = 0;
    int visto = 0;
    ui::Progreso::AlMostrar = [&](QProgressDialog &d) {
        auto *barra = d.findChild<QProgressBar *>();
        ASSERT_NE(barra, nullptr);
        QObject::connect(barra, &QProgressBar::valueChanged, &d, [&visto, &d](int v) {
            // Keeps the highest value seen: steps of 480 and then 510 cancel at 510 and leave 510.
            visto = std::max(visto, v);
            if (v >= 500) d.cancel();
        });
    };
    EXPECT_THROW(shell::preparaInstalacionDemo({}), ui::Cancelada);
    // EXPECT_THROW lets the test continue even when it fails, so these shared settings are still
    // reset. The hook refers to locals of this test and must not outlive it.
    ui::Progreso::UmbralMs = 500;
    ui::Progreso::AlMostrar = nullptr;
    EXPECT_GE(visto, 500);
    // Hidden entries count too, so a leftover dot folder fails the test.
    EXPECT_TRUE(QDir(datos.dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}
