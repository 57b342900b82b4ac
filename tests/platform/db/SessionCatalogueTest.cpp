// A catalogue read once per session: later lookups read nothing; a write of
// one of its tables by any road, a level rolled back after such a write and
// a new session each make the next lookup read it again; a write of another
// table does not.
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/SessionCatalogue.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <functional>

using namespace qv;
using namespace qv::db;

namespace {

// Each test gets two fresh tables, one the catalogue reads and one it does not. nombres() looks
// the catalogue up and escribe() changes a table without telling it. Names and the count of
// readings are checked together, since right names alone would hide a needless reading.
class CatalogoSesion : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the script would still run for a skipped test.
        if (IsSkipped()) return;
        SchemaRunner::runScript(
            firm(), QStringLiteral("CREATE TABLE \"clases prueba\" (id INTEGER PRIMARY KEY, nombre TEXT NOT NULL);"
                                   "CREATE TABLE \"otra tabla\" (id INTEGER PRIMARY KEY, nombre TEXT NOT NULL);"
                                   "INSERT INTO \"clases prueba\" (id, nombre) VALUES (1, 'Diario');"
                                   "INSERT INTO \"clases prueba\" (id, nombre) VALUES (2, 'Egresos')"));
    }
    // Each call is one lookup, and only readings() tells whether it went to the database. The name
    // is taken by position, so nombre must stay the second column of the catalogue's query.
    QStringList nombres(SessionCatalogue &c) {
        QStringList r;
        const auto filas = c.rows(firm());
        for (const auto &f : filas->rows()) r << f[1].toString();
        return r;
    }
    void escribe(const QString &sql) {
        Query q(firm(), sql);
        q.exec();
    }
};

TEST_F(CatalogoSesion, UnaLecturaPorSesionHastaQueSeEscribe) {
    // One catalogue serves all the steps, so its count of readings adds up over them. The table is
    // listed by its bare name, though the SQL has to quote it for its blank.
    SessionCatalogue clases(QStringLiteral("SELECT id, nombre FROM \"clases prueba\" ORDER BY id"),
                            {QStringLiteral("clases prueba")});
    struct Paso {
        const char *nota;
        std::function<void()> antes;
        QStringList nombres;
        int lecturas;  // the catalogue's readings after the lookup
    };
    // The steps run in order on the same rows: each expects the names and the running total left
    // by those before it, so a step added or moved shifts the figures after it.
    const Paso pasos[] = {
        {"primera consulta", [] {}, {"Diario", "Egresos"}, 1},
        {"segunda consulta: nada se lee", [] {}, {"Diario", "Egresos"}, 1},
        {"otra tabla escrita",
         [&] { escribe(QStringLiteral("INSERT INTO \"otra tabla\" (id, nombre) VALUES (1, 'x')")); },
         {"Diario", "Egresos"},
         1},
        {"fila agregada",
         [&] { escribe(QStringLiteral("INSERT INTO \"clases prueba\" (id, nombre) VALUES (3, 'Ingresos')")); },
         {"Diario", "Egresos", "Ingresos"},
         2},
        {"fila cambiada",
         [&] { escribe(QStringLiteral("UPDATE \"clases prueba\" SET nombre = 'Cheques' WHERE id = 2")); },
         {"Diario", "Cheques", "Ingresos"},
         3},
        {"fila borrada",
         [&] { escribe(QStringLiteral("DELETE FROM \"clases prueba\" WHERE id = 1")); },
         {"Cheques", "Ingresos"},
         4},
        {"escrita por Connection::execute",
         [&] { firm().execute(QStringLiteral("INSERT INTO \"clases prueba\" (id, nombre) VALUES (4, 'Pres Ban')")); },
         {"Cheques", "Ingresos", "Pres Ban"},
         5},
        {"escrita en cola",
         [&] {
             // finish() comes before the step's lookup, so the queued row must be among the names
             // by then.
             Pipeline envio(firm());
             Query q(firm(), QStringLiteral("INSERT INTO \"clases prueba\" (id, nombre) VALUES (:i, :n)"));
             q.bind(QStringLiteral("i"), 5).bind(QStringLiteral("n"), QStringLiteral("Tran"));
             queue(q);
             envio.finish();
         },
         {"Cheques", "Ingresos", "Pres Ban", "Tran"},
         6},
        // Read back inside the unit that wrote it, then undone: the row read
        // is not kept.
        {"escrita y deshecha",
         [&] {
             // This step costs two readings: the seventh inside the transaction, where the four
             // standing names and the new one make 5, and the eighth after the rollback, which
             // brings the names back to four.
             Transaction t(firm());
             escribe(QStringLiteral("INSERT INTO \"clases prueba\" (id, nombre) VALUES (6, 'Deshecha')"));
             EXPECT_EQ(nombres(clases).size(), 5);
             t.rollback();
         },
         {"Cheques", "Ingresos", "Pres Ban", "Tran"},
         8},
        {"sesión nueva",
         [&] {
             // The rows are the same before and after, so only the count, going from 8 to 9, shows
             // that the new session read them again.
             firm().disconnect();
             firm().connect();
         },
         {"Cheques", "Ingresos", "Pres Ban", "Tran"},
         9},
        {"y otra vez nada", [] {}, {"Cheques", "Ingresos", "Pres Ban", "Tran"}, 9},
        // An insert whose id is read as its rowid (SQLite) is a write too.
        {"escrita leyendo su id",
         [&] {
             Query q(firm(), QStringLiteral("INSERT INTO \"clases prueba\" (id, nombre) VALUES (7, 'Rowid')"));
             if (firm().engine() == Engine::SQLite)
                 EXPECT_EQ(q.execRowId(), 7);
             else
                 q.exec();
         },
         {"Cheques", "Ingresos", "Pres Ban", "Tran", "Rowid"},
         10},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nota);
        p.antes();
        // The lookup has to come before the count is checked, as it is what may raise it.
        EXPECT_EQ(nombres(clases), p.nombres);
        EXPECT_EQ(clases.readings(), p.lecturas);
    }
}

}  // namespace
