#include "database/CatalogosSat.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace qv;

namespace {

// The catalogue setting as a test gives it, put back as it was at the end.
class CarpetaCatalogos {
public:
    explicit CarpetaCatalogos(const QByteArray &valor)
        : habia_(qEnvironmentVariableIsSet(Nombre)), antes_(qgetenv(Nombre)) {
        qputenv(Nombre, valor);
    }
    ~CarpetaCatalogos() {
        if (habia_)
            qputenv(Nombre, antes_);
        else
            qunsetenv(Nombre);
    }

private:
    static constexpr const char *Nombre = "QUORVANTA_SAT_CATALOGS";
    bool habia_;
    QByteArray antes_;
};

// A demo asked for with its SAT catalogues' folder missing is refused
// before anything is made, with the folder named; a blank setting asks for
// a demo without them.
TEST(CatalogosDemo, AMissingCatalogueFolderIsRefusedBeforeTheDemoIsMade) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString faltante = dir.filePath(QStringLiteral("no-existe/sat/catalogs"));
    const QString destino = dir.filePath(QStringLiteral("demo"));
    ASSERT_TRUE(QDir().mkpath(destino));
    {
        CarpetaCatalogos c(faltante.toUtf8());
        try {
            database::DatabaseBuilder::createDemo({destino, {}, {}});
            ADD_FAILURE() << "la demostración se creó sin catálogos";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("No se encontró la carpeta de los catálogos del SAT \"%1\": la "
                                                  "empresa de demostración no se puede crear sin ellos.")
                                       .arg(faltante));
        }
        EXPECT_TRUE(QDir(destino).isEmpty());
    }
    {
        CarpetaCatalogos c(" ");
        EXPECT_TRUE(database::demoSatCatalogsFolder().trimmed().isEmpty());
    }
}

}  // namespace
