// The sequence behind a serial column as a session names it: learnt in the
// wait of its first use, the server's own name from then on (whatever it is
// called in this installation), asked again by a reopened connection.
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/SerialSequence.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <array>
#include <set>

using namespace qv;
using namespace qv::db;

namespace {

class Secuencias : public qv::test::DatabaseTest {};

TEST_F(Secuencias, ASessionNamesTheSequenceTheServerHasForTheColumn) {
    if (firm().engine() != Engine::PostgreSQL) {
        EXPECT_THROW(serialSequence(firm(), QStringLiteral("facturas"), QStringLiteral("idfactura")), DbError);
        return;
    }
    // A table whose serial column's sequence is not called as the server
    // would call it.
    firm().execute(QStringLiteral("CREATE TABLE \"con numeros\" (id SERIAL PRIMARY KEY, nota TEXT NOT NULL)"));
    firm().execute(QStringLiteral("ALTER SEQUENCE \"con numeros_id_seq\" RENAME TO \"otra numeración\""));
    // Each step: one row written inside a pipeline, its id from the
    // sequence as serialSequence() names it then; what the name holds, and
    // the id the row got.
    struct Paso {
        const char *nota;
        // The sequence renamed first, by another session, while the
        // connection is closed (it opens again after).
        const char *renombra;
        bool conocida;       // the session already knows the name
        const char *nombre;  // what the known name holds
        qint64 id;
    };
    const Paso pasos[] = {
        {"primera", nullptr, false, nullptr, 1},
        {"segunda", nullptr, true, "otra numeración", 2},
        {"tercera", nullptr, true, "otra numeración", 3},
        {"renombrada", "ter'cera", false, nullptr, 4},
        {"tras reabrir", nullptr, true, "ter''cera", 5},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nota);
        if (p.renombra) {
            firm().disconnect();
            Connection otra;
            otra.setServer(firm().server());
            otra.setDatabase(firm().database());
            otra.setUser(firm().user());
            otra.connect();
            otra.execute(QStringLiteral("ALTER SEQUENCE \"otra numeración\" RENAME TO \"%1\"")
                             .arg(QString::fromUtf8(p.renombra)));
            otra.disconnect();
            firm().connect();
        }
        Transaction tr(firm());
        Pipeline envio(firm());
        const QString sucesion = serialSequence(firm(), QStringLiteral("con numeros"), QStringLiteral("id"));
        EXPECT_EQ(sucesion.startsWith(u'\''), p.conocida) << qPrintable(sucesion);
        EXPECT_TRUE(sucesion.endsWith(QStringLiteral("::regclass"))) << qPrintable(sucesion);
        if (p.nombre) {
            EXPECT_TRUE(sucesion.contains(QString::fromUtf8(p.nombre))) << qPrintable(sucesion);
        }
        Query q(firm(), QStringLiteral("INSERT INTO \"con numeros\" (id, nota) VALUES (nextval(%1), :n) RETURNING id")
                            .arg(sucesion));
        q.bind(QStringLiteral("n"), QString::fromLatin1(p.nota));
        const Answer nuevo = queueAnswer(q);
        envio.finish();
        tr.commit();
        EXPECT_EQ(nuevo.field(QStringLiteral("id")).asInt64(), p.id);
    }
    // Asked outside a pipeline, the lookup runs at once and its answer is
    // the name.
    firm().disconnect();
    firm().connect();
    const QString enSeguida = serialSequence(firm(), QStringLiteral("con numeros"), QStringLiteral("id"));
    EXPECT_TRUE(enSeguida.startsWith(u'\'') && enSeguida.contains(QStringLiteral("ter''cera"))) << qPrintable(enSeguida);
    // A name that is not a plain one is never pasted.
    EXPECT_THROW(serialSequence(firm(), QStringLiteral("con numeros\"; DROP"), QStringLiteral("id")), DbError);
    EXPECT_THROW(serialSequence(firm(), QStringLiteral("con numeros"), QStringLiteral("id'")), DbError);
}

// What a statement's text writes rows into, as the reserved ids are told:
// the table however it is written (quoted, qualified, in capitals, after a
// WITH) and the columns it names; the tables whose rows it changes or
// deletes ("~", as the session catalogues are told); a text that only
// mentions a write (in a literal) or writes nothing gives nothing, and an
// upsert's DO UPDATE or a reading's FOR UPDATE names no table.
TEST(TablasEscritas, TheTableAndColumnsOfEachWrite) {
    struct Caso {
        const char *texto;
        QStringList escritas;  // table: columns (table~ rows changed), one entry a write
    };
    const Caso casos[] = {
        {"INSERT INTO contabilidad (idempresa, importe) VALUES (1, 2)", {"contabilidad:idempresa,importe"}},
        {"insert into \"contabilidad\" (\"idContabilidad\",mes) VALUES (:a, :b) RETURNING idcontabilidad",
         {"contabilidad:idContabilidad,mes"}},
        {"WITH v (a) AS (VALUES (1)) INSERT INTO esquema.Contabilidad (A) SELECT a FROM v", {"contabilidad:a"}},
        {"INSERT INTO contabilidad SELECT * FROM otra", {"contabilidad:"}},
        {"COPY \"saldos iniciales\" (id, nota) FROM STDIN", {"saldos iniciales:id,nota"}},
        {"UPDATE contabilidad SET descripcion = 'insert into facturas (x)'", {"contabilidad~"}},
        {"update conta_general.monedas m set x = 1", {"monedas~"}},
        {"DELETE FROM \"tipos movimiento\" WHERE id = 1", {"tipos movimiento~"}},
        {"INSERT INTO t (a) VALUES (1) ON CONFLICT (a) DO UPDATE SET a = 2", {"t:a"}},
        {"SELECT a FROM t WHERE a = 'update x set' FOR UPDATE", {}},
        {"SELECT updated, deleted FROM t", {}},
        {"SELECT 1 AS reinsert_into", {}},
        {"INSERT INTO a (x) VALUES (1); INSERT INTO b VALUES (2)", {"a:x", "b:"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        QStringList halladas;
        for (const TableWrite &w : tablesWrittenBy(QString::fromUtf8(c.texto)))
            halladas << w.table + (w.rows ? u':' : u'~') + w.columns.join(u',');
        EXPECT_EQ(halladas, c.escritas);
    }
}

// A write of the table by its own numbering drops what is left of the
// session's reservation, so the next id comes after the row written; one
// that names the column keeps it; and the block taken after a dropped one
// is sized by what that one gave, so the ids left unused stay few.
TEST_F(Secuencias, AWriteByTheTablesNumberingDropsTheReservation) {
    if (firm().engine() != Engine::PostgreSQL) GTEST_SKIP() << "ids reserved ahead are PostgreSQL's";
    firm().execute(QStringLiteral("CREATE TABLE renglones (id SERIAL PRIMARY KEY, nota TEXT NOT NULL)"));
    const QString tabla = QStringLiteral("renglones"), col = QStringLiteral("id");
    const auto escribe = [&](const QString &sql) {
        Query q(firm(), sql);
        return q.exec();
    };
    const auto scalarOf = [&](const QString &sql) {
        Query q(firm(), sql);
        q.open();
        return q.field(QStringLiteral("n")).asInt64();
    };
    std::vector<qint64> dados;
    for (int i = 0; i < 10; ++i) dados.push_back(nextReservedId(firm(), tabla, col, 256));
    // Naming the id: the reservation stays (the ids go on from the block).
    escribe(QStringLiteral("INSERT INTO renglones (id, nota) VALUES (%1, 'propio')").arg(dados.back()));
    EXPECT_EQ(nextReservedId(firm(), tabla, col, 256), dados.back() + 1);
    // By the table's numbering: the next id comes after that row.
    escribe(QStringLiteral("INSERT INTO renglones (nota) VALUES ('por la tabla')"));
    const qint64 escrito = scalarOf(QStringLiteral("SELECT MAX(id) AS n FROM renglones"));
    const qint64 siguiente = nextReservedId(firm(), tabla, col, 256);
    EXPECT_GT(siguiente, escrito);
    // The block after the dropped one: twice the 11 ids it gave.
    const qint64 despues = scalarOf(QStringLiteral("SELECT nextval(pg_get_serial_sequence('renglones', 'id')) AS n"));
    EXPECT_EQ(despues - siguiente, 22);
}

// A write drops only the reservations of the very table it writes and
// whose column it does not name: not those of a table whose name its own
// begins or ends, nor those of a table it does not write.  Each case: the
// write, then which of the three tables' reservations it dropped (the next
// id of a kept one follows the last one given).
TEST_F(Secuencias, AWriteDropsOnlyTheReservationsOfItsOwnTable) {
    if (firm().engine() != Engine::PostgreSQL) GTEST_SKIP() << "ids reserved ahead are PostgreSQL's";
    const QStringList tablas{QStringLiteral("partidas"), QStringLiteral("partidas_b"), QStringLiteral("partidas b")};
    for (const QString &t : tablas)
        firm().execute(QStringLiteral("CREATE TABLE \"%1\" (id SERIAL PRIMARY KEY, nota TEXT NOT NULL)").arg(t));
    firm().execute(QStringLiteral("CREATE TABLE partida (id SERIAL PRIMARY KEY, nota TEXT NOT NULL)"));
    const struct {
        const char *escritura;
        std::array<bool, 3> suelta;  // dropped: partidas, partidas_b, "partidas b"
    } casos[] = {
        {"INSERT INTO partida (nota) VALUES ('otra tabla')", {false, false, false}},
        {"INSERT INTO partidas_b (id, nota) VALUES (900000, 'nombra el id')", {false, false, false}},
        {"INSERT INTO partidas_b (nota) VALUES ('por la tabla')", {false, true, false}},
        {"INSERT INTO \"partidas b\" (nota) VALUES ('con blanco')", {false, false, true}},
        {"INSERT INTO partidas (nota) VALUES ('por la tabla')", {true, false, false}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escritura);
        std::array<qint64, 3> ultimos{};
        for (std::size_t i = 0; i < ultimos.size(); ++i)
            ultimos[i] = nextReservedId(firm(), tablas[qsizetype(i)], QStringLiteral("id"), 256);
        Query q(firm(), QString::fromUtf8(c.escritura));
        q.exec();
        for (std::size_t i = 0; i < ultimos.size(); ++i) {
            const qint64 siguiente = nextReservedId(firm(), tablas[qsizetype(i)], QStringLiteral("id"), 256);
            EXPECT_EQ(siguiente != ultimos[i] + 1, c.suelta[i]) << tablas[qsizetype(i)].toStdString();
        }
    }
}

// The identities set again to their tables' highest id (as a database being
// built does) drop the session's reservation: the ids it gives afterwards
// come from the sequence as it now stands, none of them twice.
TEST_F(Secuencias, IdentitiesSetAgainDropTheReservation) {
    if (firm().engine() != Engine::PostgreSQL) GTEST_SKIP() << "ids reserved ahead are PostgreSQL's";
    firm().execute(QStringLiteral(
        "CREATE TABLE apuntes (id INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, nota TEXT NOT NULL)"));
    const QString tabla = QStringLiteral("apuntes"), col = QStringLiteral("id");
    std::set<qint64> dados;
    for (int i = 0; i < 10; ++i) {
        const qint64 id = nextReservedId(firm(), tabla, col, 256);
        Query q(firm(), QStringLiteral("INSERT INTO apuntes (id, nota) VALUES (:i, 'antes')"));
        q.bind(QStringLiteral("i"), id);
        q.exec();
        dados.insert(id);
    }
    SchemaRunner::syncIdentities(firm());
    for (int i = 0; i < 300; ++i) {
        const qint64 id = nextReservedId(firm(), tabla, col, 256);
        ASSERT_TRUE(dados.insert(id).second) << "id " << id << " dado dos veces";
    }
}

}  // namespace
