// Next numbers taken inside the write that uses them: scoped, exact after
// rows written by other means, and never shared by writers running at once
// (threads with their own connections, and separate processes).
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "tests/support/Simultaneos.h"
#include "tests/support/Repreparadas.h"
#include "tests/support/TestDatabase.h"

#include <functional>
#include <optional>

using namespace qv;
using namespace qv::db;

namespace {

const char *const ChildVariable = "QV_NUMERACION_HIJO";

// The table a number guards: unique within company and series.
const char *const TableSql =
    "CREATE TABLE numerados (id INTEGER PRIMARY KEY AUTOINCREMENT, idempresa INTEGER NOT NULL, "
    "serie TEXT NOT NULL, numero BIGINT NOT NULL, quien TEXT, UNIQUE (idempresa, serie, numero))";

// One allocation and its row, in one write transaction.
qint64 allocate(Connection &c, int empresa, const QString &serie, const QString &quien) {
    Transaction tr(c);
    const qint64 n = Numbering::next(c, QStringLiteral("numerados"), QStringLiteral("numero"),
                                     {{QStringLiteral("serie"), serie}, {QStringLiteral("idempresa"), empresa}});
    Query q(c, QStringLiteral("INSERT INTO numerados (idempresa, serie, numero, quien) VALUES (:e, :s, :n, :q)"));
    q.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("s"), serie);
    q.bind(QStringLiteral("n"), QVariant::fromValue(n)).bind(QStringLiteral("q"), quien);
    q.exec();
    tr.commit();
    return n;
}

class Numbers : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(), QString::fromLatin1(TableSql));
    }
    // Rows, distinct numbers and the highest number of a series.
    std::tuple<int, int, qint64> summary(const QString &serie) {
        Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT numero) AS d, MAX(numero) AS m "
                                       "FROM numerados WHERE idempresa = 1 AND serie = :s"));
        q.bind(QStringLiteral("s"), serie);
        q.open();
        return {q[QStringLiteral("n")].asInteger(), q[QStringLiteral("d")].asInteger(),
                q[QStringLiteral("m")].asInt64()};
    }
};

TEST_F(Numbers, ScopedFollowsStoredRowsAndGivesBackRolledBackNumbers) {
    EXPECT_EQ(allocate(firm(), 1, QStringLiteral("A"), {}), 1);
    EXPECT_EQ(allocate(firm(), 1, QStringLiteral("A"), {}), 2);
    // Another series or company has its own sequence.
    EXPECT_EQ(allocate(firm(), 1, QStringLiteral("B"), {}), 1);
    EXPECT_EQ(allocate(firm(), 2, QStringLiteral("A"), {}), 1);
    // A row written by other means (an import) moves the sequence on.
    firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'A', 40)"));
    EXPECT_EQ(allocate(firm(), 1, QStringLiteral("A"), {}), 41);
    // A write that rolls back gives its number back.
    {
        Transaction tr(firm());
        EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"),
                                  {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("A")}}),
                  42);
    }
    EXPECT_EQ(allocate(firm(), 1, QStringLiteral("A"), {}), 42);
    // A series that starts at its initial folio.
    {
        Transaction tr(firm());
        EXPECT_EQ(
            Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"),
                            {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("F")}}, 500),
            500);
    }
    // Reserved outside a write: kept, the next caller gets the one after.
    const Numbering::Scope c = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("R")}};
    EXPECT_EQ(Numbering::reserve(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), c), 1);
    EXPECT_EQ(Numbering::reserve(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), c), 2);

    // A table whose name holds a blank, as many of the firm's do.
    {
        firm().execute(QStringLiteral("CREATE TABLE \"mes numerados\" (id INTEGER PRIMARY KEY, folio BIGINT)"));
        firm().execute(QStringLiteral("INSERT INTO \"mes numerados\" (id, folio) VALUES (1, 7)"));
        Transaction tr(firm());
        EXPECT_EQ(Numbering::next(firm(), QStringLiteral("mes numerados"), QStringLiteral("folio")), 8);
    }

    // Misuse: no transaction, a name that is not a plain name, no such table.
    EXPECT_THROW(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero")), DbError);
    Transaction tr(firm());
    EXPECT_THROW(Numbering::next(firm(), QStringLiteral("numerados; DROP TABLE numerados"), QStringLiteral("numero")),
                 DbError);
    EXPECT_THROW(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"),
                                 {{QStringLiteral("serie = serie OR 1"), 1}}),
                 DbError);
}

// A proposed number: kept while free (a gap, or one beyond the last), else
// the next; below the first folio it is the next.
TEST_F(Numbers, ProposedNumberKeptWhileFree) {
    for (int n : {1, 2, 5})
        firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'Q', %1)").arg(n));
    const Numbering::Scope q = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("Q")}};
    const struct {
        qint64 wanted, first, expected;
    } casos[] = {{2, 1, 6}, {3, 1, 3}, {0, 1, 6}, {9, 1, 9}, {5, 1, 6}, {3, 10, 10}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.wanted);
        Transaction tr(firm());  // rolled back: each case starts from the same rows
        EXPECT_EQ(
            Numbering::proposed(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), q, c.wanted, c.first),
            c.expected);
    }
}

// The counter row a proposal makes on a scope that had none is the one the
// next numbers go on from, and a proposal on a scope that has one locks it
// as it stands.  Rows 1, 2 and 5 typed by other means; no counter yet.
TEST_F(Numbers, AProposalMakesTheCounterRowOrTakesItAsItStands) {
    for (int n : {1, 2, 5})
        firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'R', %1)").arg(n));
    const Numbering::Scope r = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("R")}};
    const auto propone = [&](qint64 wanted) {
        Transaction tr(firm());
        const qint64 n = Numbering::proposed(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), r, wanted);
        tr.commit();
        return n;
    };
    const auto siguiente = [&] {
        Transaction tr(firm());
        const qint64 n = Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), r);
        tr.commit();
        return n;
    };
    // No counter: the larger of 0 and the highest row, 5, plus 1 = 6 is the
    // one wanted; the counter is made and left at 6.
    EXPECT_EQ(propone(6), 6);
    // max(counter 6, highest 5) + 1 = 7.
    EXPECT_EQ(siguiente(), 7);
    // 6 is below the next (8) and no row holds it: given, the counter stays at 7.
    EXPECT_EQ(propone(6), 6);
    // Nothing wanted: max(7, 5) + 1 = 8.
    EXPECT_EQ(propone(0), 8);
}

// A proposal given a free number below the next on a scope with no counter
// row still leaves the row, at 0 (it holds nothing handed out), and the next
// numbers go on from the table's highest.  Rows 1, 2 and 5; no counter yet.
TEST_F(Numbers, AFreeProposalOnAFreshScopeLeavesItsCounterAtZero) {
    for (int n : {1, 2, 5})
        firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'G', %1)").arg(n));
    const Numbering::Scope g = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("G")}};
    const auto ultimos = [&] {
        Query q(firm(), QStringLiteral("SELECT ultimo FROM qv_numeradores WHERE tabla = 'numerados' AND "
                                       "columna = 'numero' AND ambito LIKE '%serie=G%'"));
        QList<qint64> r;
        for (q.open(); !q.eof(); q.next()) r << q.field(QStringLiteral("ultimo")).asInt64();
        return r;
    };
    {
        Transaction tr(firm());
        // 3: below the next (max(0, 5) + 1 = 6) and no row holds it.
        EXPECT_EQ(Numbering::proposed(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), g, 3), 3);
        tr.commit();
    }
    EXPECT_EQ(ultimos(), QList<qint64>{0});
    Transaction tr(firm());
    EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), g), 6);
}

// A block of numbers for a save of many records: the first of them, the
// counter left at the last, as that many calls of next() would leave it; on
// a fresh scope, after stored rows and at a series' first folio.
TEST_F(Numbers, ABlockFollowsAsThatManyNextNumbersWould) {
    for (int n : {1, 2, 5})
        firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'K', %1)").arg(n));
    const struct {
        const char *serie;
        qint64 cuantos, primero, esperado;
    } casos[] = {{"K", 3, 1, 6}, {"L", 4, 1, 1}, {"M", 2, 100, 100}, {"K", 0, 1, 6}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.serie);
        const Numbering::Scope q = {{QStringLiteral("idempresa"), 1},
                                    {QStringLiteral("serie"), QString::fromLatin1(c.serie)}};
        Transaction tr(firm());  // rolled back: each case starts from the same rows
        EXPECT_EQ(Numbering::nextBlock(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), c.cuantos, q,
                                       c.primero),
                  c.esperado);
        EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), q, c.primero),
                  c.esperado + std::max<qint64>(c.cuantos, 1));
    }
}

// The next numbers of many scopes taken together: each what next() would
// give it at that point (a scope with stored rows, a fresh one, one listed
// twice), the counters left as those calls would leave them, and nothing
// taken outside a transaction.
TEST_F(Numbers, ManyScopesTakeTheirNumbersAsNextWould) {
    for (int n : {1, 2, 5})
        firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'P', %1)").arg(n));
    const auto alcance = [](const char *serie) {
        return Numbering::Scope{{QStringLiteral("serie"), QString::fromLatin1(serie)},
                                {QStringLiteral("idempresa"), 1}};
    };
    EXPECT_THROW(Numbering::nextEach(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), {alcance("P")}),
                 DbError);
    Transaction tr(firm());
    EXPECT_EQ(Numbering::nextEach(firm(), QStringLiteral("numerados"), QStringLiteral("numero"),
                                  {alcance("P"), alcance("Q"), alcance("P")}),
              (std::vector<qint64>{6, 1, 7}));
    EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), alcance("P")), 8);
    EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), alcance("Q")), 2);
    EXPECT_TRUE(Numbering::nextEach(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), {}).empty());
}

// A number sent on the pipeline with the writes after it: the same number
// next() would give, there once the answers are in (at once on SQLite); on
// PostgreSQL one sent after a refused statement is never answered, and
// reading it throws.  Outside a transaction it is refused.
TEST_F(Numbers, QueuedNumberIsNextsOnceAnswered) {
    for (int n : {1, 2, 5})
        firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'C', %1)").arg(n));
    const Numbering::Scope c = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("C")}};
    const auto enCola = [&] {
        return Numbering::queueNext(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), c);
    };
    EXPECT_THROW(enCola(), DbError);
    const bool pg = firm().engine() == Engine::PostgreSQL;
    {
        Transaction tr(firm());
        Pipeline envio(firm());
        const Numbering::Queued n = enCola();
        Query alta(firm(), QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'C', 50)"));
        queue(alta);
        EXPECT_EQ(n.answered(), !pg);
        envio.finish();
        ASSERT_TRUE(n.answered());
        EXPECT_EQ(n.value(), 6);
        EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), c), 51);
        tr.commit();
    }
    {
        // Three in one statement: 52, 53 and 54 (the first given), the
        // counter left at 54, so the next is 55.
        Transaction tr(firm());
        Pipeline envio(firm());
        const Numbering::Queued b =
            Numbering::queueBlock(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), 3, c);
        envio.finish();
        ASSERT_TRUE(b.answered());
        EXPECT_EQ(b.value(), 52);
        EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), c), 55);
    }
    if (!pg) return;
    Transaction tr(firm());
    EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), c), 52);
    Pipeline envio(firm());
    Query rechazada(firm(), QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'C', 50)"));
    queue(rechazada);
    const Numbering::Queued n = enCola();
    EXPECT_THROW(envio.finish(), DbError);
    EXPECT_FALSE(n.answered());
    EXPECT_THROW(n.value(), DbError);
}

// A next number queued in a caller's pipeline: the number next() would give
// once the answers are in, taken with the folio proposed in the same
// pipeline, the counters left as next() leaves them; nothing is taken
// outside a transaction.
TEST_F(Numbers, AQueuedNumberAndAProposedOneShareOneWait) {
    for (int n : {1, 2, 5})
        firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'R', %1)").arg(n));
    const Numbering::Scope r = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("R")}};
    const Numbering::Scope s = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("S")}};
    EXPECT_THROW(Numbering::queueNext(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), r), DbError);
    Transaction tr(firm());
    std::optional<Numbering::Queued> siguiente;
    qint64 propuesto = 0;
    {
        Pipeline juntos(firm());
        propuesto = Numbering::proposed(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), s, 4);
        siguiente = Numbering::queueNext(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), r);
        juntos.finish();
    }
    ASSERT_TRUE(siguiente && siguiente->answered());
    EXPECT_EQ(siguiente->value(), 6);
    EXPECT_EQ(propuesto, 4);
    EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), r), 7);
    EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), s), 5);
}

// A number taken ahead: the next() of its table, column, scope and first
// that follows gives it, answered in the wait it went with (none of its
// own on PostgreSQL), and the one after goes on from it; another scope, or
// another first, takes its own; a level undone takes its number with it;
// outside a transaction nothing is taken.  Stored 1, 2 and 5 in series 'A':
// the next is 6, then 7; series 'B', empty, from a first of 10 starts at 10.
TEST_F(Numbers, ANumberTakenAheadIsTheNextOneOfItsScope) {
    for (int n : {1, 2, 5})
        firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'A', %1)").arg(n));
    const QString t = QStringLiteral("numerados"), c = QStringLiteral("numero");
    const Numbering::Scope a = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("A")}};
    const Numbering::Scope b = {{QStringLiteral("serie"), QStringLiteral("B")}, {QStringLiteral("idempresa"), 1}};
    EXPECT_THROW(Numbering::takeAhead(firm(), t, c, a), DbError);
    {
        Transaction tr(firm());
        {
            Pipeline juntos(firm());
            Numbering::takeAhead(firm(), t, c, a);
            Numbering::takeAhead(firm(), t, c, b, 10);
            juntos.finish();
        }
        // The scope listed in another order names the same counter.
        const Numbering::Scope a2 = {{QStringLiteral("serie"), QStringLiteral("A")}, {QStringLiteral("idempresa"), 1}};
        const quint64 antes = firm().waitCount();
        EXPECT_EQ(Numbering::next(firm(), t, c, a2), 6);
        EXPECT_EQ(firm().waitCount(), antes);
        EXPECT_EQ(Numbering::next(firm(), t, c, a), 7);
        // Series 'B' asked with a first of 1 takes a number of its own, one
        // after the 10 taken ahead (the scope keeps one counter); asked with
        // the first of 10, the number taken ahead; then on from the counter.
        EXPECT_EQ(Numbering::next(firm(), t, c, b), 11);
        EXPECT_EQ(Numbering::next(firm(), t, c, b, 10), 10);
        EXPECT_EQ(Numbering::next(firm(), t, c, b, 10), 12);
        {
            // Taken inside a level that is undone: gone with it, the
            // counter back where the level found it.
            Transaction nivel(firm());
            Pipeline juntos(firm());
            Numbering::takeAhead(firm(), t, c, a);
            juntos.finish();
            nivel.rollback();
        }
        EXPECT_EQ(Numbering::next(firm(), t, c, a), 8);
        tr.commit();
    }
    // The unit that took them is over: a new one takes its own.
    Transaction tr(firm());
    EXPECT_EQ(Numbering::next(firm(), t, c, a), 9);
}

// The number a window shows: what next() would give, read without taking
// it (a fresh table, then after stored rows and a number handed out and
// committed beyond them), and outside any transaction.
TEST_F(Numbers, ShownNumberTakesNothing) {
    const Numbering::Scope q = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("V")}};
    auto shown = [&](qint64 first = 1) {
        return Numbering::shown(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), q, first);
    };
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(shown(100), 100);
    EXPECT_EQ(shown(), 1) << "showing a number does not take it";
    firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'V', 4)"));
    EXPECT_EQ(shown(), 5);
    {
        Transaction tr(firm());
        EXPECT_EQ(Numbering::next(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), q), 5);
        EXPECT_EQ(shown(), 6) << "inside the unit that took it";
    }
    EXPECT_EQ(shown(), 5) << "a number given back is shown again";
    EXPECT_EQ(Numbering::reserve(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), q), 5);
    EXPECT_EQ(shown(), 6) << "a number handed out is not shown again";
    // Once the session knows the counters are there, their row is read in
    // the same wait as the table's highest.
    EXPECT_EQ(Numbering::reserve(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), q), 6);
    EXPECT_EQ(shown(), 7);
    EXPECT_EQ(shown(100), 100);
    EXPECT_EQ(firm().transactionDepth(), 0);
}

// The numbers a save would get for the proposals of its records, read
// before it: the same proposed() gives them in turn, each record written
// before the next is asked for (stored rows 1, 2 and 5, a number handed out
// up to 7, at the first folio and past it).
TEST_F(Numbers, ShownForGivesWhatTheSaveWouldInTurn) {
    for (int n : {1, 2, 5})
        firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'S', %1)").arg(n));
    const Numbering::Scope q = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("S")}};
    firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'S', 7)"));
    EXPECT_EQ(Numbering::reserve(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), q), 8);
    firm().execute(QStringLiteral("DELETE FROM numerados WHERE numero = 7"));
    const struct {
        std::vector<qint64> wanted;
        qint64 first;
        std::vector<qint64> expected;
    } casos[] = {
        {{}, 1, {}},
        {{0, 0}, 1, {9, 10}},
        {{3, 3}, 1, {3, 9}},
        {{2, 0, 3}, 1, {9, 10, 3}},
        {{7, 5, 12, 0, 11}, 1, {7, 9, 12, 13, 11}},
        {{3, 0}, 20, {20, 21}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::PrintToString(c.wanted));
        const std::vector<qint64> shown =
            Numbering::shownFor(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), q, c.wanted, c.first);
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(firm().transactionDepth(), 0);
        Transaction tr(firm());  // rolled back: each case starts from the same rows
        std::vector<qint64> saved;
        for (qint64 w : c.wanted) {
            saved.push_back(
                Numbering::proposed(firm(), QStringLiteral("numerados"), QStringLiteral("numero"), q, w, c.first));
            firm().execute(QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'S', %1)")
                               .arg(saved.back()));
        }
        EXPECT_EQ(saved, shown);
    }
}

// Calls one after another that name another table, another scope, the
// same columns in another order, a fixed part where the last had a bound one
// (or another fixed text): each numbers its own rows, counters and values,
// whatever the calls before it laid out; a name that is not a plain name is
// refused after a good one of the same shape; a reopened connection goes on
// from the committed counters.
TEST_F(Numbers, EachTableAndScopeNumbersItsOwnRows) {
    SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE otros_numerados (id INTEGER PRIMARY KEY "
                                                   "AUTOINCREMENT, idempresa INTEGER NOT NULL, serie TEXT NOT NULL, "
                                                   "numero BIGINT NOT NULL)"));
    for (const char *fila : {"numerados VALUES (1, 1, 'A', 1, NULL)", "numerados VALUES (2, 1, 'A', 3, NULL)",
                             "numerados VALUES (3, 1, 'B', 7, NULL)", "numerados VALUES (4, 2, 'A', 20, NULL)",
                             "otros_numerados VALUES (1, 1, 'A', 50)"})
        firm().execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(fila));
    const QString t = QStringLiteral("numerados"), otra = QStringLiteral("otros_numerados"),
                  c = QStringLiteral("numero");
    const QString e = QStringLiteral("idempresa"), s = QStringLiteral("serie");
    const QVariant fijaA = Numbering::Fixed("A"), fijaB = Numbering::Fixed("B");
    using Pide = std::function<qint64()>;
    const struct {
        const char *como;
        Pide pide;
        qint64 esperado;
    } pasos[] = {
        {"A fija",
         [&] {
             return Numbering::next(firm(), t, c, {{e, 1}, {s, fijaA}});
         },
         4},
        {"B fija tras A fija",
         [&] {
             return Numbering::next(firm(), t, c, {{e, 1}, {s, fijaB}});
         },
         8},
        {"B ligada: la fila de B fija",
         [&] {
             return Numbering::next(firm(), t, c, {{e, 1}, {s, QStringLiteral("B")}});
         },
         9},
        {"A ligada",
         [&] {
             return Numbering::next(firm(), t, c, {{e, 1}, {s, QStringLiteral("A")}});
         },
         5},
        {"otra empresa, en otro orden",
         [&] {
             return Numbering::next(firm(), t, c, {{s, QStringLiteral("A")}, {e, 2}});
         },
         21},
        {"otra tabla, la misma forma",
         [&] {
             return Numbering::next(firm(), otra, c, {{e, 1}, {s, fijaA}});
         },
         51},
        {"otra tabla, ligada",
         [&] {
             return Numbering::next(firm(), otra, c, {{e, 1}, {s, QStringLiteral("A")}});
         },
         52},
        {"la empresa entera",
         [&] {
             return Numbering::next(firm(), t, c, {{e, 1}});
         },
         8},
        {"la tabla entera", [&] { return Numbering::next(firm(), t, c); }, 21},
        {"A fija otra vez",
         [&] {
             return Numbering::next(firm(), t, c, {{e, 1}, {s, fijaA}});
         },
         6},
        {"mostrado de B fija",
         [&] {
             return Numbering::shown(firm(), t, c, {{e, 1}, {s, fijaB}});
         },
         10},
        {"propuesto libre de A fija",
         [&] {
             return Numbering::proposed(firm(), t, c, {{e, 1}, {s, fijaA}}, 2);
         },
         2},
        {"propuesto tomado de B ligada",
         [&] {
             return Numbering::proposed(firm(), t, c, {{e, 1}, {s, QStringLiteral("B")}}, 7);
         },
         10},
        {"en cola, otra tabla",
         [&] {
             Pipeline envio(firm());
             const Numbering::Queued n = Numbering::queueNext(firm(), otra, c, {{e, 1}, {s, fijaA}});
             envio.finish();
             return n.value();
         },
         53},
        {"varios ámbitos",
         [&] {
             const std::vector<qint64> n =
                 Numbering::nextEach(firm(), t, c, {{{e, 1}, {s, fijaB}}, {{e, 1}, {s, QStringLiteral("A")}}});
             return n.size() == 2 && n[0] == 11 ? n[1] : -1;
         },
         7},
    };
    {
        Transaction tr(firm());
        for (const auto &paso : pasos) {
            SCOPED_TRACE(paso.como);
            EXPECT_EQ(paso.pide(), paso.esperado);
        }
        // The checks of names stand after a good call of the same shape.
        EXPECT_THROW(Numbering::next(firm(), t, QStringLiteral("numero; DROP TABLE numerados"), {{e, 1}, {s, fijaA}}),
                     DbError);
        EXPECT_THROW(Numbering::next(firm(), t, c, {{e, 1}, {QStringLiteral("serie OR 1"), fijaA}}), DbError);
        EXPECT_THROW(Numbering::next(firm(), t, c, {{e, 1}, {s, Numbering::Fixed("A' OR 'x")}}), DbError);
        tr.commit();
    }
    firm().disconnect();
    firm().connect();
    Transaction tr(firm());
    EXPECT_EQ(Numbering::next(firm(), t, c, {{e, 1}, {s, fijaA}}), 8);
    EXPECT_EQ(Numbering::next(firm(), t, c, {{e, 1}, {s, QStringLiteral("B")}}), 12);
    EXPECT_EQ(Numbering::next(firm(), otra, c, {{e, 1}, {s, fijaA}}), 54);
}

// A key that holds only the items not deleted: the highest is read among the
// rows it holds, through its index, never by walking the table.
TEST_F(Numbers, AKeyOfLiveItemsIsReadThroughItsIndex) {
    SchemaRunner::runScript(
        firm(), QStringLiteral("CREATE TABLE articulos (id INTEGER PRIMARY KEY AUTOINCREMENT, idempresa INTEGER NOT "
                               "NULL, tipo TEXT NOT NULL, numero BIGINT NOT NULL, baja INTEGER NOT NULL DEFAULT 0);\n"
                               "CREATE UNIQUE INDEX articulos_numero ON articulos (idempresa, tipo, numero) "
                               "WHERE numero > 0 AND baja = 0;"));
    // Company 1, type S: live 1, 2 and 5; 9 deleted (its number held by no
    // row of the key); number 0 is no number.  Company 2 holds 30.
    for (const char *fila : {"(1, 'S', 1, 0)", "(1, 'S', 2, 0)", "(1, 'S', 5, 0)", "(1, 'S', 9, 1)", "(1, 'S', 0, 0)",
                             "(2, 'S', 30, 0)"})
        firm().execute(QStringLiteral("INSERT INTO articulos (idempresa, tipo, numero, baja) VALUES ") +
                       QString::fromLatin1(fila));
    const QString t = QStringLiteral("articulos"), c = QStringLiteral("numero");
    const Numbering::Scope ambito = {{QStringLiteral("tipo"), QStringLiteral("S")}, {QStringLiteral("idempresa"), 1}};
    // Shown: the highest the key holds, 5, plus one = 6 (the deleted 9 does not count).
    EXPECT_EQ(Numbering::shown(firm(), t, c, ambito), 6);
    const auto siguiente = [&] {
        Transaction tr(firm());
        if (firm().engine() == Engine::PostgreSQL) {
            // Only an index the read can use keeps it off a walk of the table.
            firm().execute(QStringLiteral("SET LOCAL enable_seqscan = off"));
        }
        // The session's walks of the table so far (those not yet reported
        // included): the read's own are the difference.
        const auto recorridos = [&]() -> qint64 {
            if (firm().engine() != Engine::PostgreSQL) return 0;
            Query q(firm(), QStringLiteral("SELECT COALESCE(seq_scan, 0) AS n FROM pg_stat_xact_user_tables "
                                           "WHERE relid = to_regclass(:t)"));
            q.bind(QStringLiteral("t"), t);
            q.open();
            return q.eof() ? 0 : q.field(QStringLiteral("n")).asInt64();
        };
        const qint64 antes = recorridos();
        const qint64 n = Numbering::next(firm(), t, c, ambito);
        const qint64 propios = recorridos() - antes;
        tr.commit();
        return std::pair{n, propios};
    };
    if (firm().engine() == Engine::SQLite) {
        qint64 n = 0;
        const QStringList textos = qv::test::enviadas(firm(), [&] { n = siguiente().first; });
        // Next: max(counter none, highest held 5) + 1 = 6.
        EXPECT_EQ(n, 6);
        int lecturas = 0;
        for (const QString &texto : textos) {
            if (!texto.contains(QStringLiteral("\"articulos\""))) continue;
            ++lecturas;
            Query plan(firm(), QStringLiteral("EXPLAIN QUERY PLAN ") + texto);
            QStringList pasos;
            for (plan.open(); !plan.eof(); plan.next()) pasos << plan.field(QStringLiteral("detail")).asString();
            const QString todo = pasos.join(QStringLiteral(" | "));
            EXPECT_TRUE(todo.contains(QStringLiteral("INDEX articulos_numero"))) << texto.toStdString() << "\n"
                                                                                  << todo.toStdString();
            EXPECT_FALSE(todo.contains(QStringLiteral("SCAN articulos"))) << todo.toStdString();
        }
        EXPECT_EQ(lecturas, 1);
    } else {
        const auto [n, recorridos] = siguiente();
        EXPECT_EQ(n, 6);
        EXPECT_EQ(recorridos, 0);
    }
    // The counter holds 6: the next is 7, and a shown number past it is 7 + 1 = 8.
    EXPECT_EQ(siguiente().first, 7);
    EXPECT_EQ(Numbering::shown(firm(), t, c, ambito), 8);
}

// A table first found in the central database, then made under the same
// name in the firm's own: a reopened connection numbers the firm's rows
// with a counter beside them, the central one left where it was.
TEST_F(Numbers, AReopenedConnectionLooksForTheTableAgain) {
    central().execute(
        QStringLiteral("CREATE TABLE conta_general.casa_numerada (id INTEGER PRIMARY KEY, numero BIGINT NOT NULL)"));
    central().execute(QStringLiteral("INSERT INTO conta_general.casa_numerada (id, numero) VALUES (1, 50)"));
    EXPECT_EQ(Numbering::reserve(firm(), QStringLiteral("casa_numerada"), QStringLiteral("numero")), 51);
    firm().execute(QStringLiteral("CREATE TABLE casa_numerada (id INTEGER PRIMARY KEY, numero BIGINT NOT NULL)"));
    firm().execute(QStringLiteral("INSERT INTO casa_numerada (id, numero) VALUES (1, 7)"));
    firm().disconnect();
    firm().connect();
    EXPECT_EQ(Numbering::reserve(firm(), QStringLiteral("casa_numerada"), QStringLiteral("numero")), 8);
    EXPECT_EQ(Numbering::reserve(firm(), QStringLiteral("casa_numerada"), QStringLiteral("numero")), 9);
    Query central(firm(), QStringLiteral("SELECT ultimo FROM conta_general.qv_numeradores WHERE tabla = "
                                         "'casa_numerada'"));
    central.open();
    ASSERT_FALSE(central.eof());
    EXPECT_EQ(central.field(QStringLiteral("ultimo")).asInt64(), 51);
}

// Connections proposing the same number at once: the first keeps it, the
// others wait and get the next ones.
TEST_F(Numbers, SameProposalAtOnceGivesDistinctNumbers) {
    constexpr int Threads = 4, Each = 10;
    const QStringList failures = test::enHilos(endpoint(), Threads, [](Connection &c, int) {
        for (int i = 0; i < Each; ++i) {
            Transaction tr(c);
            const qint64 n = Numbering::proposed(
                c, QStringLiteral("numerados"), QStringLiteral("numero"),
                {{QStringLiteral("idempresa"), 1}, {QStringLiteral("serie"), QStringLiteral("S")}}, 1);
            Query ins(c, QStringLiteral("INSERT INTO numerados (idempresa, serie, numero) VALUES (1, 'S', :n)"));
            ins.bind(QStringLiteral("n"), QVariant::fromValue(n));
            ins.exec();
            tr.commit();
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral(" | ")).toStdString();
    const auto [n, distinct, max] = summary(QStringLiteral("S"));
    EXPECT_EQ(n, Threads * Each);
    EXPECT_EQ(distinct, Threads * Each);
    EXPECT_EQ(max, Threads * Each);
}

// Eight connections at once, each in its own thread, never share a number.
TEST_F(Numbers, ConcurrentConnectionsNeverShareANumber) {
    constexpr int Threads = 8;
    constexpr int Each = 25;
    const QStringList failures = test::enHilos(endpoint(), Threads, [](Connection &c, int t) {
        for (int i = 0; i < Each; ++i) allocate(c, 1, QStringLiteral("H"), QStringLiteral("hilo%1").arg(t));
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral(" | ")).toStdString();
    const auto [n, distinct, max] = summary(QStringLiteral("H"));
    EXPECT_EQ(n, Threads * Each);
    EXPECT_EQ(distinct, Threads * Each);
    EXPECT_EQ(max, Threads * Each);
}

// The child half of the next test: allocates numbers in the database its
// parent names, then exits.  Skipped in a normal run.
TEST(NumberingChild, Allocates) {
    const QStringList target = qEnvironmentVariable(ChildVariable).split(u'\n');
    if (target.size() < 5) GTEST_SKIP() << "solo como proceso hijo";
    database::Endpoint at{target[0], target[1], target[2]};
    Connection c;
    database::DatabaseBuilder::connect(c, at, target[3]);
    for (int i = 0; i < 50; ++i) allocate(c, 1, QStringLiteral("P"), target[4]);
}

// Two processes at once (this test binary run twice) never share a number.
TEST_F(Numbers, ConcurrentProcessesNeverShareANumber) {
    const QStringList failures = test::enProcesos(
        2, QStringLiteral("NumberingChild.Allocates"), ChildVariable,
        [&](int p) { return test::destinoHijo(endpoint(), {QStringLiteral("proceso%1").arg(p)}); }, 120000);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral(" | ")).toStdString();
    const auto [n, distinct, max] = summary(QStringLiteral("P"));
    EXPECT_EQ(n, 100);
    EXPECT_EQ(distinct, 100);
    EXPECT_EQ(max, 100);
    // Both really ran at once: each wrote some of the numbers.
    Query q(firm(), QStringLiteral("SELECT COUNT(DISTINCT quien) AS n FROM numerados WHERE serie = 'P'"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("n")].asInteger(), 2);
}

}  // namespace

namespace {

// A key that holds one type's numbers only (WHERE tipo = 'Cliente'), the
// type among its columns or left out of them.  A scope whose type is bound
// as that very text is read with the key's text written in (SQLite keeps
// its plan from one call to the next); any other type stays bound, and its
// highest is read among its own rows, which the key does not hold.
TEST_F(Numbers, AKeysTypeIsWrittenInAndAnyOtherStaysBound) {
    struct Caso {
        const char *tabla, *llave;
    };
    const Caso casos[] = {
        {"docs_fuera", "CREATE UNIQUE INDEX docs_fuera_numero ON docs_fuera (idempresa, numero) "
                       "WHERE tipo = 'Cliente'"},
        {"docs_dentro", "CREATE UNIQUE INDEX docs_dentro_numero ON docs_dentro (idempresa, tipo, numero) "
                        "WHERE tipo = 'Cliente' AND numero > 0"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tabla);
        const QString t = QString::fromLatin1(caso.tabla), c = QStringLiteral("numero");
        SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                       "idempresa INTEGER NOT NULL, tipo TEXT NOT NULL, numero BIGINT "
                                                       "NOT NULL);\n%2;")
                                            .arg(t, QString::fromLatin1(caso.llave)));
        const auto fila = [&](int empresa, const char *tipo, int numero) {
            firm().execute(QStringLiteral("INSERT INTO %1 (idempresa, tipo, numero) VALUES (%2, '%3', %4)")
                               .arg(t)
                               .arg(empresa)
                               .arg(QString::fromLatin1(tipo))
                               .arg(numero));
        };
        // Company 1: customers 3 and 8, suppliers 4 and 11; company 2: customer 40.
        fila(1, "Cliente", 3);
        fila(1, "Cliente", 8);
        fila(1, "Proveedor", 4);
        fila(1, "Proveedor", 11);
        fila(2, "Cliente", 40);
        const auto ambito = [](int empresa, const QVariant &tipo) {
            return Numbering::Scope{{QStringLiteral("idempresa"), empresa}, {QStringLiteral("tipo"), tipo}};
        };
        const QVariant cliente = QStringLiteral("Cliente"), proveedor = QStringLiteral("Proveedor");
        const auto siguiente = [&](const Numbering::Scope &s) {
            Transaction tr(firm());
            const qint64 n = Numbering::next(firm(), t, c, s);
            tr.commit();
            return n;
        };
        // The numbering's statements name the table quoted (the catalogue's
        // reads name it as a value).
        const QByteArray citada = '"' + QByteArray(caso.tabla) + '"';
        QStringList textos;
        const auto anota = [&](const Numbering::Scope &s) {
            qint64 n = 0;
            if (firm().engine() == Engine::SQLite)
                textos = qv::test::enviadas(firm(), [&] { n = siguiente(s); });
            else
                n = siguiente(s);
            return n;
        };
        // Customers: max(no counter, highest 8) + 1 = 9; the type is the key's text, written in.
        EXPECT_EQ(anota(ambito(1, cliente)), 9);
        if (firm().engine() == Engine::SQLite) {
            const QStringList propias = test::queNombran(textos, {citada.constData()});
            ASSERT_FALSE(propias.isEmpty());
            for (const QString &texto : propias) EXPECT_TRUE(texto.contains(QStringLiteral("tipo = 'Cliente'"))) << texto.toStdString();
        }
        // Suppliers: max(no counter, highest 11) + 1 = 12 (the key's
        // condition would hide both of their rows); the type stays bound.
        EXPECT_EQ(anota(ambito(1, proveedor)), 12);
        if (firm().engine() == Engine::SQLite)
            for (const QString &texto : test::queNombran(textos, {citada.constData()})) {
                EXPECT_FALSE(texto.contains(QStringLiteral("Proveedor"))) << texto.toStdString();
                EXPECT_FALSE(texto.contains(QStringLiteral("'Cliente'"))) << texto.toStdString();
            }
        // Three more customers: 10, 11 and 12, none of the reads prepared
        // again on SQLite (each run is the statement kept from the one before).
        qint64 a = 0, b = 0, d = 0;
        const test::Preparaciones p = firm().engine() == Engine::SQLite
                                          ? test::preparacionesDe(firm(),
                                                                  [&] {
                                                                      a = siguiente(ambito(1, cliente));
                                                                      b = siguiente(ambito(1, cliente));
                                                                      d = siguiente(ambito(1, cliente));
                                                                  })
                                          : test::Preparaciones{};
        if (firm().engine() != Engine::SQLite) {
            a = siguiente(ambito(1, cliente));
            b = siguiente(ambito(1, cliente));
            d = siguiente(ambito(1, cliente));
        } else {
            EXPECT_GT(p.corridas, 0);
            const QStringList propias = test::queNombran(p.textos, {citada.constData(), "qv_numeradores"});
            EXPECT_TRUE(propias.isEmpty()) << propias.join(u'\n').toStdString();
        }
        EXPECT_EQ(a, 10);
        EXPECT_EQ(b, 11);
        EXPECT_EQ(d, 12);
        // The same counter as the text written in by the caller: 12 + 1 = 13.
        EXPECT_EQ(siguiente(ambito(1, QVariant(Numbering::Fixed("Cliente")))), 13);
        // Suppliers go on from their counter: 12 + 1 = 13, then 14.
        EXPECT_EQ(siguiente(ambito(1, proveedor)), 13);
        EXPECT_EQ(siguiente(ambito(1, proveedor)), 14);
        // Company 2's customers: max(no counter, 40) + 1 = 41.
        EXPECT_EQ(siguiente(ambito(2, cliente)), 41);
        // Rows written by other means: supplier 30 and customer 50 of company 1.
        fila(1, "Proveedor", 30);
        fila(1, "Cliente", 50);
        // Shown: suppliers max(counter 14, 30) + 1 = 31; customers max(13, 50) + 1 = 51.
        EXPECT_EQ(Numbering::shown(firm(), t, c, ambito(1, proveedor)), 31);
        EXPECT_EQ(Numbering::shown(firm(), t, c, ambito(1, cliente)), 51);
        EXPECT_EQ(siguiente(ambito(1, proveedor)), 31);
        EXPECT_EQ(siguiente(ambito(1, cliente)), 51);
        // Another type of company 1 with no rows: 1.
        EXPECT_EQ(siguiente(ambito(1, QStringLiteral("Cliente2"))), 1);
        // Rows of the scope holding a number: customer 8 and supplier 11
        // are stored, neither under the other's type.
        const auto ocupados = [&](const QVariant &tipo, qint64 numero) {
            return Numbering::queueHeld(firm(), t, c, ambito(1, tipo), numero).field(QStringLiteral("n")).asInt64();
        };
        EXPECT_EQ(ocupados(cliente, 8), 1);
        EXPECT_EQ(ocupados(proveedor, 8), 0);
        EXPECT_EQ(ocupados(proveedor, 11), 1);
        EXPECT_EQ(ocupados(cliente, 11), 0);
    }
}


// A key that holds every type's numbers but one's (WHERE tipo <> 'Cheque'),
// beside another that holds that one type's alone (WHERE tipo = 'Cheque'),
// as the cheques' two keys do.  A scope whose type the first key holds is
// read with its type written in (bound, SQLite would match it against the
// second key's text and prepare the read again at every run) and through
// the first key's condition; the type it leaves out stays bound and is read
// among its own rows; a type that is no plain text stays bound.
TEST_F(Numbers, ATypeAKeyHoldsAmongOthersIsWrittenIn) {
    const QString t = QStringLiteral("pagos_mes"), c = QStringLiteral("numero");
    SchemaRunner::runScript(
        firm(), QStringLiteral("CREATE TABLE pagos_mes (id INTEGER PRIMARY KEY AUTOINCREMENT, idempresa INTEGER NOT NULL, "
                               "tipo TEXT NOT NULL, mes INTEGER NOT NULL, numero BIGINT NOT NULL);\n"
                               "CREATE UNIQUE INDEX pagos_mes_cheque ON pagos_mes (idempresa, numero) WHERE tipo = 'Cheque';\n"
                               "CREATE UNIQUE INDEX pagos_mes_otros ON pagos_mes (idempresa, tipo, mes, numero) "
                               "WHERE tipo <> 'Cheque';"));
    const auto fila = [&](const char *tipo, int mes, int numero) {
        firm().execute(QStringLiteral("INSERT INTO pagos_mes (idempresa, tipo, mes, numero) VALUES (1, '%1', %2, %3)")
                           .arg(QString::fromLatin1(tipo))
                           .arg(mes)
                           .arg(numero));
    };
    // Company 1: transfers 5 (March) and 8 (April), cheque 9 and deposit 7 (March).
    fila("Transferencia", 3, 5);
    fila("Transferencia", 4, 8);
    fila("Cheque", 3, 9);
    fila("Deposito", 3, 7);
    const auto ambito = [](const QVariant &tipo, int mes) {
        return Numbering::Scope{{QStringLiteral("idempresa"), 1}, {QStringLiteral("tipo"), tipo}, {QStringLiteral("mes"), mes}};
    };
    const auto siguiente = [&](const Numbering::Scope &s) {
        Transaction tr(firm());
        const qint64 n = Numbering::next(firm(), t, c, s);
        tr.commit();
        return n;
    };
    const bool sqlite = firm().engine() == Engine::SQLite;
    QStringList textos;
    const auto anota = [&](const Numbering::Scope &s) {
        qint64 n = 0;
        if (sqlite)
            textos = test::queNombran(qv::test::enviadas(firm(), [&] { n = siguiente(s); }), {"\"pagos_mes\""});
        else
            n = siguiente(s);
        return n;
    };
    const QVariant transferencia = QStringLiteral("Transferencia");
    // March's transfers: max(no counter, 5) + 1 = 6, the type written in
    // and the read through the key's condition.
    EXPECT_EQ(anota(ambito(transferencia, 3)), 6);
    if (sqlite) {
        ASSERT_FALSE(textos.isEmpty());
        for (const QString &texto : textos) {
            EXPECT_TRUE(texto.contains(QStringLiteral("tipo = 'Transferencia'"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("tipo <> 'Cheque'"))) << texto.toStdString();
        }
    }
    // Three more: 7, 8 and 9, none of the reads prepared again on SQLite.
    qint64 a = 0, b = 0, d = 0;
    const auto tres = [&] {
        a = siguiente(ambito(transferencia, 3));
        b = siguiente(ambito(transferencia, 3));
        d = siguiente(ambito(transferencia, 3));
    };
    if (sqlite) {
        const test::Preparaciones p = test::preparacionesDe(firm(), tres);
        EXPECT_GT(p.corridas, 0);
        const QStringList propias = test::queNombran(p.textos, {"\"pagos_mes\"", "qv_numeradores"});
        EXPECT_TRUE(propias.isEmpty()) << propias.join(u'\n').toStdString();
    } else {
        tres();
    }
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(d, 9);
    // The same counter as the text written in by the caller: 9 + 1 = 10.
    EXPECT_EQ(siguiente(ambito(QVariant(Numbering::Fixed("Transferencia")), 3)), 10);
    // April's transfers go on from their own highest: 8 + 1 = 9.
    EXPECT_EQ(Numbering::shown(firm(), t, c, ambito(transferencia, 4)), 9);
    // March's deposits: 7 + 1 = 8, written in too.
    EXPECT_EQ(anota(ambito(QStringLiteral("Deposito"), 3)), 8);
    if (sqlite) {
        for (const QString &texto : textos) EXPECT_TRUE(texto.contains(QStringLiteral("tipo = 'Deposito'"))) << texto.toStdString();
    }
    // March's cheques, which the key leaves out: 9 + 1 = 10 (its condition
    // would hide the cheque of March); the type stays bound.
    EXPECT_EQ(anota(ambito(QStringLiteral("Cheque"), 3)), 10);
    if (sqlite) {
        for (const QString &texto : textos) EXPECT_FALSE(texto.contains(QStringLiteral("'Cheque'"))) << texto.toStdString();
    }
    // A type that is no plain text stays bound: no rows of it, 1.
    EXPECT_EQ(anota(ambito(QStringLiteral("Pago 'SAT'"), 3)), 1);
    if (sqlite) {
        for (const QString &texto : textos) EXPECT_FALSE(texto.contains(QStringLiteral("SAT"))) << texto.toStdString();
    }
}

}  // namespace
