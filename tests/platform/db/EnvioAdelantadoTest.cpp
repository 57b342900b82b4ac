// What a connection has queued, sent ahead (db::sendAhead): on PostgreSQL
// the server runs it before the connection waits (another session sees
// the rows it committed), the answers are read at the next wait in the
// order sent, a statement queued afterwards goes after them, a refusal
// among them refuses the unit there, and a unit's commit after them keeps
// every row.  SQLite runs each statement at once and keeps the same rows.
#include "database/DatabaseBuilder.h"
#include "platform/db/DbError.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QThread>

#include <memory>

using namespace qv;
using namespace qv::db;

namespace {

class EnvioAdelantado : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE adelantos (numero INTEGER NOT NULL UNIQUE)"));
    }
    bool servidor() { return firm().engine() == Engine::PostgreSQL; }
    void encola(int numero) {
        Query q(firm(), QStringLiteral("INSERT INTO adelantos (numero) VALUES (:n)"));
        q.bind(QStringLiteral("n"), numero);
        queue(q);
    }
    Answer cuenta() {
        Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM adelantos"));
        return queueAnswer(q);
    }
    qint64 filas(Connection &c) {
        Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM adelantos"));
        q.open();
        return q.field(QStringLiteral("n")).asInt64();
    }
};

// Sent ahead inside a unit: nothing is waited for until the next wait,
// which reads those answers and then the ones queued after, in order.
TEST_F(EnvioAdelantado, TheAnswersAreReadAtTheNextWaitInTheOrderSent) {
    Answer antes, despues;
    {
        Transaction unidad(firm());
        {
            Pipeline envio(firm());
            encola(1);
            encola(2);
            antes = cuenta();
            envio.leaveForUnit();
        }
        const quint64 esperas = firm().waitCount();
        sendAhead(firm());
        EXPECT_EQ(firm().waitCount(), esperas) << "sent, not waited for";
        EXPECT_EQ(antes.answered(), !servidor());
        {
            Pipeline envio(firm());
            encola(3);
            despues = cuenta();
            envio.finish();
        }
        EXPECT_EQ(firm().waitCount() - esperas, servidor() ? 2u : 0u) << "the answers sent ahead, then the later ones";
        unidad.commit();
    }
    ASSERT_TRUE(antes.answered());
    ASSERT_TRUE(despues.answered());
    EXPECT_EQ(antes.integer(0, 0), 2);
    EXPECT_EQ(despues.integer(0, 0), 3);
    EXPECT_EQ(filas(firm()), 3);
}

// A refused statement sent ahead refuses the unit at the next wait (here
// its commit), and nothing of the unit stays.
TEST_F(EnvioAdelantado, ARefusalSentAheadRefusesTheUnit) {
    firm().execute(QStringLiteral("INSERT INTO adelantos (numero) VALUES (1)"));
    QString texto;
    try {
        Transaction unidad(firm());
        {
            Pipeline envio(firm());
            encola(2);
            encola(1);  // row 1 is there: the unique key refuses it
            envio.leaveForUnit();
        }
        sendAhead(firm());
        unidad.commit();
    } catch (const DbError &e) {
        texto = e.text();
    }
    EXPECT_TRUE(texto.contains(QLatin1String("uniq"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_EQ(firm().transactionDepth(), 0);
    EXPECT_EQ(filas(firm()), 1);
}

// Outside a unit each statement commits as the server runs it: another
// session finds the rows before this connection waits for their answers.
TEST_F(EnvioAdelantado, TheServerRunsWhatWasSentBeforeTheWait) {
    if (!servidor()) GTEST_SKIP() << "SQLite runs each statement at once.";
    const std::unique_ptr<Connection> otra = install_->connect(QString::fromLatin1(database::DemoFirmDatabase));
    Pipeline envio(firm());
    encola(1);
    encola(2);
    sendAhead(firm());
    const quint64 esperas = firm().waitCount();
    qint64 vistas = 0;
    for (QDeadlineTimer limite(10000); !limite.hasExpired() && (vistas = filas(*otra)) < 2;) QThread::msleep(5);
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(firm().waitCount(), esperas);
    envio.finish();
    EXPECT_EQ(filas(firm()), 2);
}

}  // namespace
