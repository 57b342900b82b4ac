// A level of a unit of work (a Transaction inside another) sends its
// savepoint on PostgreSQL with its first statement, in that statement's
// wait: a level that sends nothing costs no wait, and undoing it leaves the
// level around as it was; a level that sent something is undone to its own
// savepoint, whatever sent its first statement (a queued write, a read at
// once, a statement run at once, a bulk load), and a refused statement
// inside it leaves the rows of the level around.  SQLite keeps the same rows.
#include "platform/db/BulkInsert.h"
#include "platform/db/DbError.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <functional>
#include <vector>

using namespace qv;
using namespace qv::db;

namespace {

class NivelSinEspera : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE niveles (numero INTEGER NOT NULL UNIQUE)"));
    }
    bool servidor() { return firm().engine() == Engine::PostgreSQL; }

    void encola(int numero) {
        Query q(firm(), QStringLiteral("INSERT INTO niveles (numero) VALUES (:n)"));
        q.bind(QStringLiteral("n"), numero);
        Pipeline envio(firm());
        queue(q);
        envio.finish();
    }
    void ejecuta(int numero) {
        Query q(firm(), QStringLiteral("INSERT INTO niveles (numero) VALUES (:n)"));
        q.bind(QStringLiteral("n"), numero);
        q.exec();
    }
    void carga(int numero) {
        BulkInsert b(firm(), QStringLiteral("niveles"), {QStringLiteral("numero")});
        b.add({numero});
        b.finish();
    }
    qint64 leeAlMomento() {
        Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM niveles"));
        return answerNow(q).integer(0, 0);
    }
    std::vector<int> numeros() {
        Query q(firm(), QStringLiteral("SELECT numero FROM niveles ORDER BY numero"));
        std::vector<int> v;
        for (q.open(); !q.eof(); q.next()) v.push_back(q.field(QStringLiteral("numero")).asInteger());
        return v;
    }
    // The waits `cuerpo` costs on PostgreSQL.
    quint64 esperas(const std::function<void()> &cuerpo) {
        const quint64 antes = firm().waitCount();
        cuerpo();
        return firm().waitCount() - antes;
    }
};

// Row 1 written by the unit, then a level whose body runs; the level kept or
// undone, then the unit committed.  The waits are the body's, the level's
// start included (PostgreSQL; SQLite waits none).
TEST_F(NivelSinEspera, ALevelsSavepointGoesWithItsFirstStatement) {
    constexpr quint64 Cualquiera = ~quint64(0);
    struct Caso {
        const char *nombre;
        std::function<void()> cuerpo;
        quint64 esperas;
        std::vector<int> guardado, deshecho;  // the rows after the level kept, and after it undone
    };
    const Caso casos[] = {
        {"sin sentencias", [] {}, 0, {1}, {1}},
        {"una escritura encolada", [&] { encola(2); }, 1, {1, 2}, {1}},
        {"dos escrituras encoladas", [&] { encola(2), encola(3); }, 2, {1, 2, 3}, {1}},
        {"una lectura al momento", [&] { EXPECT_EQ(leeAlMomento(), 1); }, 1, {1}, {1}},
        // Run at once (its savepoint ahead alone, as before, and its
        // statement prepared the first time) or loaded in bulk: the rows
        // are what is checked.
        {"una escritura al momento", [&] { ejecuta(2); }, Cualquiera, {1, 2}, {1}},
        {"una carga en bloque", [&] { carga(2); }, Cualquiera, {1, 2}, {1}},
    };
    for (const Caso &c : casos) {
        for (const bool guarda : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.nombre << (guarda ? ", guardado" : ", deshecho"));
            firm().execute(QStringLiteral("DELETE FROM niveles"));
            {
                Transaction unidad(firm());
                encola(1);
                {
                    Transaction nivel(firm());
                    const quint64 n = esperas(c.cuerpo);
                    if (servidor() && c.esperas != Cualquiera) {
                        EXPECT_EQ(n, c.esperas);
                    }
                    if (guarda)
                        nivel.commit();
                    else
                        nivel.rollback();
                }
                unidad.commit();
            }
            EXPECT_EQ(numeros(), guarda ? c.guardado : c.deshecho);
        }
    }
}

// Levels one inside the other, and one after another at the same depth
// (the release of the first goes with the second's savepoint): each undone
// to its own savepoint.
TEST_F(NivelSinEspera, NestedAndFollowingLevelsAreUndoneToTheirOwnSavepoints) {
    {
        Transaction unidad(firm());
        encola(1);
        {
            Transaction medio(firm());
            {
                Transaction hondo(firm());
                // Both savepoints and the row in one wait.
                EXPECT_EQ(esperas([&] { encola(2); }), servidor() ? 1u : 0u);
                hondo.rollback();
            }
            encola(3);
            medio.commit();
        }
        {
            Transaction siguiente(firm());
            EXPECT_EQ(esperas([&] { encola(4); }), servidor() ? 1u : 0u);
            siguiente.commit();
        }
        {
            Transaction ultimo(firm());
            encola(5);
            ultimo.rollback();
        }
        unidad.commit();
    }
    EXPECT_EQ(numeros(), (std::vector<int>{1, 3, 4}));
}

// A statement refused inside a level: undoing the level leaves the unit's
// own rows, and the unit commits them.
TEST_F(NivelSinEspera, ARefusalInsideALevelUndoesOnlyThatLevel) {
    for (const bool encolada : {true, false}) {
        SCOPED_TRACE(encolada ? "encolada" : "al momento");
        firm().execute(QStringLiteral("DELETE FROM niveles"));
        {
            Transaction unidad(firm());
            encola(1);
            {
                Transaction nivel(firm());
                // Row 1 is there: the unique key refuses it.
                EXPECT_THROW(encolada ? encola(1) : ejecuta(1), DbError);
                nivel.rollback();
            }
            encola(2);
            unidad.commit();
        }
        EXPECT_EQ(numeros(), (std::vector<int>{1, 2}));
    }
}

}  // namespace
