// A statement whose rows are read at once (db::answerNow, db::queueAnswer
// outside a Pipeline) goes on PostgreSQL in one wait with what the unit left
// queued and with its BEGIN not sent yet: it sees what they wrote, a refusal
// among them throws their own text and leaves the unit to roll back, and
// inside a caller's Pipeline its rows are there when it returns.
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <functional>

using namespace qv;
using namespace qv::db;

namespace {

class LecturaConPendientes : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE pendientes (numero INTEGER NOT NULL UNIQUE)"));
        firm().execute(QStringLiteral("INSERT INTO pendientes (numero) VALUES (1)"));
    }

    // Row `numero` queued and left for the unit's next wait.
    void encola(int numero) {
        Query q(firm(), QStringLiteral("INSERT INTO pendientes (numero) VALUES (:n)"));
        q.bind(QStringLiteral("n"), numero);
        Pipeline envio(firm());
        queue(q);
        envio.leaveForUnit();
    }

    // The rows of the table, read at once.
    qint64 cuenta() {
        Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM pendientes"));
        const Answer a = answerNow(q);
        EXPECT_TRUE(a.answered());
        return a.integer(0, 0);
    }

    int filas() {
        Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM pendientes"));
        q.open();
        return q.field(QStringLiteral("n")).asInteger();
    }

    bool servidor() { return firm().engine() == Engine::PostgreSQL; }
};

TEST_F(LecturaConPendientes, AReadAtOnceGoesWithWhatTheUnitLeftQueued) {
    struct Caso {
        const char *nombre;
        std::function<qint64()> cuerpo;  // inside an open unit; what the read gave
        qint64 leidas;                   // rows the read counts
        quint64 esperas;                 // waits of the body on PostgreSQL
    };
    const Caso casos[] = {
        // BEGIN and the read in one batch (they were two waits).
        {"con el BEGIN pendiente", [&] { return cuenta(); }, 1, 1},
        // BEGIN, row 2 and the read in one batch: 1 + 1 = 2 rows.
        {"tras una escritura encolada",
         [&] {
             encola(2);
             return cuenta();
         },
         2, 1},
        // Two rows queued, then the read: 1 + 2 = 3 rows, one wait.
        {"tras dos escrituras encoladas",
         [&] {
             encola(2);
             encola(3);
             return cuenta();
         },
         3, 1},
        // Inside a caller's Pipeline the read is answered before it returns.
        {"dentro de un Pipeline del llamador",
         [&] {
             Pipeline envio(firm());
             Query q(firm(), QStringLiteral("INSERT INTO pendientes (numero) VALUES (4)"));
             queue(q);
             const qint64 n = cuenta();
             envio.finish();
             return n;
         },
         2, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        firm().execute(QStringLiteral("DELETE FROM pendientes WHERE numero > 1"));
        Transaction unidad(firm());
        const quint64 antes = firm().waitCount();
        EXPECT_EQ(c.cuerpo(), c.leidas);
        EXPECT_EQ(firm().waitCount() - antes, servidor() ? c.esperas : 0u);
        unidad.commit();
        EXPECT_EQ(filas(), c.leidas);
    }
}

TEST_F(LecturaConPendientes, AQueuedRefusalMetByTheReadIsThrownWithItsOwnText) {
    QString texto;
    bool encolada = false;
    {
        Transaction unidad(firm());
        try {
            encola(1);  // row 1 is there: the unique key refuses it
            encolada = true;
            cuenta();
        } catch (const DbError &e) {
            texto = e.text();
        }
    }
    // PostgreSQL met the refusal in the read's wait; SQLite where it was written.
    EXPECT_EQ(encolada, servidor());
    EXPECT_TRUE(texto.contains(QStringLiteral("pendientes"))) << texto.toStdString();
    // Nothing of the unit stays, and the session goes on.
    EXPECT_EQ(filas(), 1);
}

}  // namespace
