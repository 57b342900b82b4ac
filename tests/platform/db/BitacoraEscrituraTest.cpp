// SQLite's write-ahead log and its copy into the firm's file: a save's
// commit does not wait for that copy when the program's event loop will run
// it as soon as the save returns to its window; a long write that never
// returns to the loop still keeps the log bounded.
#include "platform/db/Connection.h"
#include "platform/db/SchemaRunner.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace qv;
using namespace qv::db;

namespace {

class BitacoraEscritura : public qv::test::DatabaseTest {
protected:
    qint64 tamano() const { return QFileInfo(Connection::sqliteFile(firm_->server(), firm_->database())).size(); }
    // One statement, one commit, that writes about `paginas` pages of 4 KB.
    void escribe(int paginas) {
        firm().execute(QStringLiteral("INSERT INTO prueba_bitacora (dato) SELECT randomblob(4000) FROM (WITH "
                                      "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "SELECT i FROM n)")
                           .arg(paginas));
    }
};

TEST_F(BitacoraEscritura, LaCopiaVaAlLazoDeEventosYNuncaDejaCrecerSinLimiteLaBitacora) {
    if (firm().engine() != Engine::SQLite) GTEST_SKIP() << "la bitácora de escritura es de SQLite";
    SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE prueba_bitacora (id INTEGER PRIMARY KEY, dato BLOB)"));
    // What the demo's set-up left in the log, copied and the log emptied.
    QCoreApplication::processEvents();
    firm().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const qint64 antes = tamano();

    // 1,200 pages: past SQLite's own mark of 1,000, where its commit copied
    // the log into the file before returning.
    escribe(1200);
    EXPECT_EQ(tamano(), antes) << "el guardado esperó la copia de la bitácora";
    QCoreApplication::processEvents();
    const qint64 copiado = tamano();
    EXPECT_GE(copiado - antes, 1200 * 4000) << "el lazo de eventos no copió la bitácora";

    // 4,500 pages with no return to the loop: the commit copies them itself.
    escribe(4500);
    EXPECT_GE(tamano() - copiado, 4500 * 4000) << "la bitácora creció sin copiarse";
    QCoreApplication::processEvents();
}

}  // namespace
