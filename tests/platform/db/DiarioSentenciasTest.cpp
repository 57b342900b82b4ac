// A statement that may stop halfway, refused inside a block's savepoint of a
// large unit of work: it leaves none of its own rows and every row the block
// wrote before it; the block undone leaves the unit as it was before the
// block.  The block rewrites every page stored before it, so its
// savepoint's journal is far larger than any one statement's.
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <functional>

using namespace qv;
using namespace qv::db;

namespace {

class DiarioSentencias : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(),
                                QStringLiteral("CREATE TABLE renglones (id INTEGER PRIMARY KEY, clave TEXT NOT NULL "
                                               "UNIQUE, texto TEXT NOT NULL, importe BIGINT NOT NULL);"
                                               "CREATE INDEX renglones_texto ON renglones (texto, importe)"));
        // Rows already stored: the block rewrites their pages.
        Transaction t(firm());
        agrega(0, 3000, QStringLiteral("antes"));
        t.commit();
    }
    void agrega(int desde, int hasta, const QString &texto) {
        Query q(firm(), QStringLiteral("INSERT INTO renglones (id, clave, texto, importe) VALUES (:i, :c, :t, :m)"));
        for (int i = desde; i < hasta; ++i) {
            q.bind(QStringLiteral("i"), i).bind(QStringLiteral("c"), QStringLiteral("k%1").arg(i));
            q.bind(QStringLiteral("t"), texto + QString::number(i % 97).repeated(20));
            q.bind(QStringLiteral("m"), qint64(i));
            q.exec();
        }
    }
    // Every row, in order of id, as one text each.
    QStringList filas() {
        Query q(firm(), QStringLiteral("SELECT id, clave, texto, importe FROM renglones ORDER BY id"));
        QStringList r;
        for (q.open(); !q.eof(); q.next())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.value(0).toLongLong())
                     .arg(q.value(1).toString(), q.value(2).toString())
                     .arg(q.value(3).toLongLong());
        return r;
    }
    int tempStore() {
        Query q(firm(), QStringLiteral("PRAGMA temp_store"));
        q.open();
        return q.value(0).toInt();
    }
};

TEST_F(DiarioSentencias, AStatementRefusedHalfwayInABlockLeavesNothingOfItsOwnAndTheBlockUndoneNothingOfIt) {
    struct Caso {
        const char *nombre;
        const char *sql;  // refused at one of its rows by the unique key
    };
    const Caso casos[] = {
        {"insert de un select",
         "INSERT INTO renglones (id, clave, texto, importe) SELECT id + 100000, CASE WHEN id = 2500 THEN 'k5' ELSE "
         "'n' || id END, texto, importe FROM renglones WHERE id BETWEEN 2000 AND 2999"},
        {"varias filas de valores",
         "INSERT INTO renglones (id, clave, texto, importe) VALUES (200001, 'v1', 'a', 1), (200002, 'v2', 'b', 2), "
         "(200003, 'k7', 'c', 3), (200004, 'v4', 'd', 4)"},
        {"update de muchas filas",
         "UPDATE renglones SET clave = CASE WHEN id = 1500 THEN 'k3' ELSE clave || 'x' END, importe = importe + 1 "
         "WHERE id IN (SELECT id FROM renglones WHERE id BETWEEN 1000 AND 1999)"},
    };
    const bool sqlite = firm().engine() == Engine::SQLite;
    const QStringList inicio = filas();
    ASSERT_EQ(inicio.size(), 3000);
    for (const Caso &c : casos) {
        for (const bool guardaBloque : {false, true}) {
            // On PostgreSQL a refused statement aborts what is open: only
            // the block's undo goes on from there.
            if (guardaBloque && !sqlite) continue;
            SCOPED_TRACE(std::string(c.nombre) + (guardaBloque ? ", bloque guardado" : ", bloque deshecho"));
            QStringList antesDelBloque, delBloque;
            {
                Transaction unidad(firm());
                if (sqlite) {
                    EXPECT_EQ(tempStore(), 2);
                }
                agrega(3000, 3500, QStringLiteral("unidad"));
                antesDelBloque = filas();
                {
                    Transaction bloque(firm());
                    // The block rewrites every row stored before, then adds its own.
                    Query(firm(), QStringLiteral("UPDATE renglones SET importe = importe * 2, texto = texto || 'b'"))
                        .exec();
                    agrega(4000, 6000, QStringLiteral("bloque"));
                    delBloque = filas();
                    EXPECT_THROW(Query(firm(), QString::fromLatin1(c.sql)).exec(), DbError);
                    if (guardaBloque) {
                        EXPECT_EQ(filas(), delBloque);
                        bloque.commit();
                    } else {
                        bloque.rollback();
                    }
                }
                EXPECT_EQ(filas(), guardaBloque ? delBloque : antesDelBloque);
                unidad.rollback();
            }
            EXPECT_EQ(filas(), inicio);
            if (sqlite) {
                EXPECT_EQ(tempStore(), 2);
            }
        }
    }
}

// A session holding a temporary table keeps it across its units of work,
// in memory.
TEST_F(DiarioSentencias, ATemporaryTableOfTheSessionOutlivesItsUnits) {
    firm().execute(QStringLiteral("CREATE TEMP TABLE apartados (id INTEGER)"));
    firm().execute(QStringLiteral("INSERT INTO apartados (id) VALUES (7)"));
    for (int i = 0; i < 2; ++i) {
        Transaction unidad(firm());
        agrega(10000 + i, 10001 + i, QStringLiteral("u"));
        unidad.commit();
    }
    Query q(firm(), QStringLiteral("SELECT COUNT(*) FROM apartados WHERE id = 7"));
    q.open();
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(filas().size(), 3002);
}

}  // namespace
