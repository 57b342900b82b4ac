// Writes queued in a Pipeline: they store exactly what the same statements
// run one by one store, a query in between sees them, and a refused one
// refuses its procedure and the unit of work around it, with the server's
// text, leaving nothing behind, on both engines.
#include "platform/db/LecturaPorFilas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/StatementText.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "tests/platform/db/TablaColumnas.h"
#include "tests/support/TestDatabase.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace qv;
using namespace qv::db;

namespace {

class Pipelined : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE envios (lado INTEGER NOT NULL, numero INTEGER "
                                                       "NOT NULL, importe BIGINT, cuota DOUBLE PRECISION, fecha TEXT, "
                                                       "nota TEXT, UNIQUE (lado, numero))"));
    }
    static constexpr const char *Insercion =
        "INSERT INTO envios (lado, numero, importe, cuota, fecha, nota) VALUES (:lado, :numero, :importe, :cuota, "
        ":fecha, :nota)";
    // One side's rows as text, in order.
    QStringList rows(int lado) {
        Query q(firm(), QStringLiteral("SELECT numero, importe, cuota, fecha, nota FROM envios WHERE lado = :l ORDER "
                                       "BY numero"));
        q.bind(QStringLiteral("l"), lado);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            const auto texto = [&](const char *c) {
                const Field f = q[QString::fromLatin1(c)];
                return f.isNull() ? QStringLiteral("<null>") : f.asString();
            };
            out << QStringList{texto("numero"), texto("importe"), QString::number(q[QStringLiteral("cuota")].asFloat()),
                               texto("fecha"), texto("nota")}
                       .join(u'|');
        }
        return out;
    }
    int count() {
        Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM envios"));
        q.open();
        return q[QStringLiteral("n")].asInteger();
    }
    // Binds row `i` of `lado` (a null amount and note now and then, texts
    // with quotes, question marks and accents).
    static void bindRow(Query &q, int lado, int i) {
        q.bind(QStringLiteral("lado"), lado);
        q.bind(QStringLiteral("numero"), i);
        q.bind(QStringLiteral("importe"), i % 4 ? QVariant::fromValue(Currency::fromRaw(i * 123457)) : QVariant());
        q.bind(QStringLiteral("cuota"), i / 3.0);
        q.bind(QStringLiteral("fecha"), QDate(2025, 1 + i % 12, 1 + i % 28));
        q.bind(QStringLiteral("nota"), i % 5 ? QVariant(QStringLiteral("'¿%1?' \\ \"año\"\t$1").arg(i)) : QVariant());
    }
};

TEST_F(Pipelined, QueuedWritesStoreWhatTheSameWritesRunOneByOneStore) {
    // More rows than one batch of answers, so the pipeline also syncs midway.
    constexpr int Filas = 450;
    {
        Transaction tr(firm());
        Query q(firm(), QString::fromLatin1(Insercion));
        for (int i = 1; i <= Filas; ++i) {
            bindRow(q, 1, i);
            q.exec();
        }
        tr.commit();
    }
    {
        Transaction tr(firm());
        Pipeline envio(firm());
        Query q(firm(), QString::fromLatin1(Insercion));
        for (int i = 1; i <= Filas; ++i) {
            bindRow(q, 2, i);
            queue(q);
            if (i == 300) {
                // Sent and not answered yet (on SQLite each ran at once).
                if (qv::test::onPostgres()) {
                    EXPECT_GT(queuedStatements(firm()), 0);
                } else {
                    EXPECT_EQ(queuedStatements(firm()), 0);
                }
                // A reading in between sees every write queued before it.
                Query n(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM envios WHERE lado = 2"));
                n.open();
                EXPECT_EQ(n[QStringLiteral("n")].asInteger(), 300);
            }
        }
        envio.finish();
        EXPECT_EQ(queuedStatements(firm()), 0);
        tr.commit();
    }
    const QStringList unoPorUno = rows(1);
    ASSERT_EQ(unoPorUno.size(), Filas);
    EXPECT_EQ(rows(2), unoPorUno);
}

// A listing read to its end just before (none of its rows left, or none at
// all) leaves nothing between the writes and the pipeline: they are sent
// without waiting on PostgreSQL, and store what they store one by one.
TEST_F(Pipelined, AListingReadToItsEndLeavesTheWritesPipelined) {
    {
        Transaction tr(firm());
        Query q(firm(), QString::fromLatin1(Insercion));
        for (int i = 1; i <= 3; ++i) {
            bindRow(q, 1, i);
            q.exec();
        }
        tr.commit();
    }
    const struct {
        const char *caso;
        const char *lectura;
    } casos[] = {
        {"sin filas", "SELECT numero FROM envios WHERE lado = 99"},
        {"leida hasta el final", "SELECT numero FROM envios WHERE lado = 1 ORDER BY numero"},
        {"insercion que devuelve", "INSERT INTO envios (lado, numero) VALUES (3, 1) RETURNING numero"},
    };
    int lado = 10;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ++lado;
        Transaction tr(firm());
        {
            Query l(firm(), QString::fromLatin1(c.lectura));
            int filas = 0;
            for (l.open(); !l.eof(); l.next()) ++filas;
            EXPECT_LE(filas, 3);
        }
        Pipeline envio(firm());
        Query q(firm(), QString::fromLatin1(Insercion));
        std::vector<Answer> respuestas;
        Query ins(firm(), QString::fromLatin1(Insercion) + QStringLiteral(" RETURNING numero"));
        for (int i = 1; i <= 3; ++i) {
            bindRow(ins, lado, i);
            respuestas.push_back(queueAnswer(ins));
            EXPECT_EQ(queuedStatements(firm()) > 0, qv::test::onPostgres()) << i;
        }
        envio.finish();
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(respuestas[std::size_t(i - 1)].field(QStringLiteral("numero")).asInteger(), i);
        tr.commit();
    }
    EXPECT_EQ(rows(11), rows(12));
    EXPECT_EQ(rows(12).size(), 3);
}

// A listing still streaming its rows keeps the connection: the writes run at
// once, and reading on from the listing is refused (strict), never a
// silently shorter listing.
TEST_F(Pipelined, AListingStillStreamingKeepsTheWritesRunningAtOnce) {
    {
        Transaction tr(firm());
        Query q(firm(), QString::fromLatin1(Insercion));
        for (int i = 1; i <= 5; ++i) {
            bindRow(q, 1, i);
            q.exec();
        }
        tr.commit();
    }
    const bool antes = qv::db::lectura::estricta();
    qv::db::lectura::ponEstricta(true);
    struct Restaura {
        bool valor;
        ~Restaura() { qv::db::lectura::ponEstricta(valor); }
    } restaura{antes};
    Transaction tr(firm());
    Query l(firm(), QStringLiteral("SELECT numero FROM envios WHERE lado = 1 ORDER BY numero"));
    l.open();
    ASSERT_FALSE(l.eof());
    {
        Pipeline envio(firm());
        Query q(firm(), QString::fromLatin1(Insercion));
        bindRow(q, 2, 1);
        queue(q);
        EXPECT_EQ(queuedStatements(firm()), 0);
        envio.finish();
    }
    if (qv::test::onPostgres()) {
        EXPECT_THROW(
            {
                for (; !l.eof(); l.next()) {
                }
            },
            DbError);
    } else {
        int filas = 0;
        for (; !l.eof(); l.next()) ++filas;
        EXPECT_EQ(filas, 5);
    }
    l.close();
    tr.commit();
    EXPECT_EQ(rows(2).size(), 1);
}

// A refused queued write: finish() throws the server's text (on SQLite the
// write itself throws, run at once), and the unit around it keeps nothing;
// left without finish(), the unit's commit throws with that text instead.
TEST_F(Pipelined, ARefusedQueuedWriteFailsTheUnitAndLeavesNothing) {
    for (const bool termina : {true, false}) {
        SCOPED_TRACE(termina ? "finish" : "sin finish");
        QString texto;
        qint64 rechazada = -1;
        try {
            Transaction unidad(firm());
            Query q(firm(), QString::fromLatin1(Insercion));
            {
                Pipeline envio(firm());
                for (const int i : {1, 2, 2, 3}) {  // the second 2 repeats a key
                    bindRow(q, 1, i);
                    queue(q);
                }
                if (termina) {
                    try {
                        envio.finish();
                    } catch (const DbError &) {
                        rechazada = envio.refusedStatement();
                        throw;
                    }
                }
            }
            unidad.commit();
        } catch (const DbError &e) {
            texto = e.text();
        }
        // Which statement the server refused (on SQLite the queuing threw).
        EXPECT_EQ(rechazada, termina && qv::test::onPostgres() ? 2 : -1);
        EXPECT_TRUE(texto.contains(QLatin1String("uniq"), Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_EQ(firm().transactionDepth(), 0);
        EXPECT_EQ(queuedStatements(firm()), 0);
        EXPECT_EQ(count(), 0);
    }
}

// A statement whose preparation went in a batch the server refused before
// it (the server skipped the preparation with the rest) is prepared again
// when the same Query queues it next, line after line as a save does: its
// rows are stored, and the refused unit left none.
TEST_F(Pipelined, AStatementWhosePreparationWasSkippedIsPreparedAgain) {
    Query q(firm(), QString::fromLatin1(Insercion));
    bindRow(q, 3, 1);
    q.exec();
    // The same row by another text: refused by the key.
    Query otra(firm(), QString::fromLatin1(Insercion) + QStringLiteral(" "));
    // One unit queuing rows of side 3 by the one Query, after the other
    // text's row when given; its error text (empty: committed).
    const auto unidad = [&](bool rechazo, std::initializer_list<int> numeros) {
        try {
            Transaction tr(firm());
            Pipeline envio(firm());
            if (rechazo) {
                bindRow(otra, 3, 1);
                queue(otra);
            }
            for (const int i : numeros) {
                bindRow(q, 3, i);
                queue(q);
            }
            envio.finish();
            tr.commit();
        } catch (const DbError &e) {
            return e.text();
        }
        return QString();
    };
    // The refusal first, then the Query's first queued rows (its
    // preparation among them, on PostgreSQL).
    EXPECT_TRUE(unidad(true, {7, 8}).contains(QLatin1String("uniq"), Qt::CaseInsensitive));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(unidad(false, {2, 3}), QString());
    EXPECT_EQ(unidad(false, {4, 5, 6}), QString());
    EXPECT_EQ(rows(3).size(), 6);
}

// A Pipeline opened while an earlier stretch's statements still wait in the
// same batch numbers its statements from its own first one: the refusal of
// one of the earlier stretch's is none of its own (-1), and the earlier
// stretch's Pipeline finds it at its place.  Each case: the stretch whose
// statement the server refuses (0 the earlier, 1 the later) and which of its
// statements.
TEST_F(Pipelined, ALaterPipelineNumbersOnlyItsOwnStatements) {
    const struct {
        const char *caso;
        int tramo, rechazada;
    } casos[] = {{"the earlier stretch's first", 0, 0},
                 {"the earlier stretch's last", 0, 2},
                 {"the later stretch's first", 1, 0},
                 {"the later stretch's second", 1, 1}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        qint64 antes = -2, despues = -2;
        bool refused = false;
        try {
            Transaction unidad(firm());
            Query q(firm(), QString::fromLatin1(Insercion));
            // A row already there: queuing it again is refused by the key.
            bindRow(q, 9, 1);
            q.exec();
            std::optional<Pipeline> primero(std::in_place, firm());
            for (int i = 0; i < 3; ++i) {
                bindRow(q, 9, k.tramo == 0 && i == k.rechazada ? 1 : 10 + i);
                queue(q);
            }
            Pipeline segundo(firm());
            for (int i = 0; i < 3; ++i) {
                bindRow(q, 9, k.tramo == 1 && i == k.rechazada ? 1 : 20 + i);
                queue(q);
            }
            try {
                segundo.finish();
            } catch (const DbError &) {
                refused = true;
                antes = primero->refusedStatement();
                despues = segundo.refusedStatement();
                throw;
            }
            unidad.commit();
        } catch (const DbError &) {
            refused = true;
        }
        EXPECT_TRUE(refused);
        EXPECT_EQ(count(), 0);
        EXPECT_EQ(firm().transactionDepth(), 0);
        if (!qv::test::onPostgres()) continue;  // run at once there: the queuing threw
        EXPECT_EQ(antes, k.tramo == 0 ? k.rechazada : 3 + k.rechazada);
        EXPECT_EQ(despues, k.tramo == 0 ? -1 : k.rechazada);
    }
}

// A procedure whose body queues its rows: inside a unit, a refused row
// refuses the call (it throws with the server's text) and the unit's commit
// rolls everything back; called on its own, its own transaction keeps
// nothing; with no refusal, every row is there.
TEST_F(Pipelined, AProcedureThatQueuesRefusesAsOneThatRunsEachWrite) {
    using K = ParamKind;
    ScopedProcedureRegistry procs;
    procs.add(QStringLiteral("stpPruebaEnvio"), {{"pDesde", K::Integer}, {"pRepite", K::Boolean}},
              [](ProcContext &ctx) {
                  Pipeline envio(ctx.conn);
                  Query q(ctx.conn, QString::fromLatin1(Insercion));
                  const int desde = ctx.integer(QStringLiteral("pDesde"));
                  for (int i = desde; i < desde + 5; ++i) {
                      bindRow(q, 1, ctx.boolean(QStringLiteral("pRepite")) && i == desde + 3 ? desde : i);
                      queue(q);
                  }
                  envio.finish();
                  return 5;
              });
    const auto call = [&](int desde, bool repite) {
        StoredProc sp(firm(), QStringLiteral("stpPruebaEnvio"));
        sp.setParam(QStringLiteral("pDesde"), desde);
        sp.setParam(QStringLiteral("pRepite"), repite);
        sp.execute();
        return sp.returnValue();
    };
    EXPECT_THROW(call(1, true), DbError);
    EXPECT_EQ(count(), 0);
    {
        QString enCommit;
        Transaction unidad(firm());
        EXPECT_EQ(call(1, false), 5);
        EXPECT_THROW(call(10, true), DbError);
        try {
            unidad.commit();
        } catch (const DbError &e) {
            enCommit = e.text();
        }
        EXPECT_FALSE(enCommit.isEmpty());
    }
    EXPECT_EQ(count(), 0);
    {
        Transaction unidad(firm());
        EXPECT_EQ(call(1, false), 5);
        EXPECT_EQ(call(10, false), 5);
        unidad.commit();
    }
    EXPECT_EQ(count(), 10);
}

// Statements whose rows the save reads: each queued one's answer is there
// once the answers arrived (at once on SQLite), row by row as the same
// statement run alone gives it, whatever comes between; past a refusal the
// statements have no answer.
TEST_F(Pipelined, QueuedAnswersAreReadOnceTheAnswersArrive) {
    constexpr int Filas = 450;  // more than one batch: the answers of the first arrive midway
    Transaction tr(firm());
    Pipeline envio(firm());
    Query ins(firm(), QString::fromLatin1(Insercion) + QStringLiteral(" RETURNING numero, importe, nota"));
    Query lock(firm(), QStringLiteral("UPDATE envios SET importe = importe + 1 WHERE lado = 1 AND numero <= :n "
                                      "RETURNING numero, importe"));
    Query cuenta(firm(), QStringLiteral("SELECT COUNT(*) AS n, SUM(numero) AS s FROM envios WHERE lado = 1"));
    std::vector<Answer> insertadas;
    for (int i = 1; i <= Filas; ++i) {
        bindRow(ins, 1, i);
        insertadas.push_back(queueAnswer(ins));
    }
    lock.bind(QStringLiteral("n"), 3);
    const Answer bloqueo = queueAnswer(lock);
    const Answer totales = queueAnswer(cuenta);
    // A range read among the others: its answers in their places.
    Query tramo(firm(), QStringLiteral("SELECT COUNT(*) AS n, MIN(numero) AS d FROM envios WHERE lado = 1 AND "
                                       "numero BETWEEN :d AND :h"));
    std::vector<Answer> tramos;
    for (int d = 1; d <= 7; ++d) {
        tramo.bind(QStringLiteral("d"), d * 10).bind(QStringLiteral("h"), d * 10 + d);
        tramos.push_back(queueAnswer(tramo));
        bindRow(ins, 2, d);
        insertadas.push_back(queueAnswer(ins));
    }
    EXPECT_EQ(bloqueo.answered(), !qv::test::onPostgres());
    EXPECT_TRUE(insertadas.front().answered());
    envio.finish();
    for (int i = 1; i <= Filas; ++i) {
        SCOPED_TRACE(i);
        const Answer &a = insertadas[std::size_t(i - 1)];
        ASSERT_TRUE(a.answered());
        ASSERT_EQ(a.rows().rowCount(), 1);
        EXPECT_EQ(a.field(QStringLiteral("numero")).asInteger(), i);
        EXPECT_EQ(a.field(QStringLiteral("importe")).isNull(), i % 4 == 0);
        if (i % 4) {
            EXPECT_EQ(a.field(QStringLiteral("importe")).asInt64(), qint64(i) * 123457);
        }
        if (i % 5) {
            EXPECT_EQ(a.field(QStringLiteral("nota")).asString(), QStringLiteral("'¿%1?' \\ \"año\"\t$1").arg(i));
        }
    }
    // The lock saw the queued inserts and answers each row it took, as
    // changed (row 4 is null, so only 1 to 3 change).
    ASSERT_EQ(bloqueo.rows().rowCount(), 3);
    QStringList tomadas;
    for (int f = 0; f < 3; ++f)
        tomadas << QStringLiteral("%1:%2")
                       .arg(bloqueo.rows().fieldAt(f, QStringLiteral("numero")).asInteger())
                       .arg(bloqueo.rows().fieldAt(f, QStringLiteral("importe")).asInt64());
    tomadas.sort();
    EXPECT_EQ(tomadas,
              (QStringList{QStringLiteral("1:123458"), QStringLiteral("2:246915"), QStringLiteral("3:370372")}));
    EXPECT_EQ(totales.field(QStringLiteral("n")).asInteger(), Filas);
    EXPECT_EQ(totales.field(QStringLiteral("s")).asInt64(), qint64(Filas) * (Filas + 1) / 2);
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        ASSERT_TRUE(tramos[std::size_t(d - 1)].answered());
        EXPECT_EQ(tramos[std::size_t(d - 1)].field(QStringLiteral("n")).asInteger(), d + 1);
        EXPECT_EQ(tramos[std::size_t(d - 1)].field(QStringLiteral("d")).asInteger(), d * 10);
        EXPECT_EQ(insertadas[std::size_t(Filas + d - 1)].field(QStringLiteral("numero")).asInteger(), d);
    }
    tr.commit();
    EXPECT_EQ(count(), Filas + 7);

    // A refused statement: what came before it has its answer, it and what
    // follows have none, and the unit keeps nothing.
    const int antes = count();
    try {
        Transaction unidad(firm());
        Pipeline otro(firm());
        std::vector<Answer> r;
        for (const int i : {1001, 1002, 1002, 1003}) {
            bindRow(ins, 1, i);
            r.push_back(queueAnswer(ins));
        }
        otro.finish();
        unidad.commit();
        ADD_FAILURE() << "the repeated key was not refused";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("uniq"), Qt::CaseInsensitive)) << e.text().toStdString();
    }
    EXPECT_EQ(firm().transactionDepth(), 0);
    EXPECT_EQ(count(), antes);
    {
        Transaction unidad(firm());
        Pipeline otro(firm());
        std::vector<Answer> r;
        for (const int i : {2001, 2002, 2002, 2003}) {
            bindRow(ins, 2, i);
            try {
                r.push_back(queueAnswer(ins));
            } catch (const DbError &) {
                r.emplace_back();  // SQLite refuses as it runs
            }
        }
        if (qv::test::onPostgres()) {
            EXPECT_THROW(otro.finish(), DbError);
        } else {
            otro.finish();
        }
        ASSERT_EQ(r.size(), 4u);
        EXPECT_TRUE(r[0].answered());
        EXPECT_EQ(r[1].field(QStringLiteral("numero")).asInteger(), 2002);
        EXPECT_FALSE(r[2].answered());
        EXPECT_EQ(r[3].answered(), !qv::test::onPostgres());
    }
    EXPECT_EQ(count(), antes);
}

// An answer read by position gives what its rows hold, value by value:
// integers of each width, amounts, doubles, flags, texts fixed and variable,
// empty and accented, repeated from the row before or not, days and moments
// as the statement gives them, numbers in text and NULLs, a row past the end
// as NULL; in text or binary form; whether the answer came
// whole, row by row (after a listing read to its end) or its rows were made
// first.
TEST_F(Pipelined, AnAnswerReadByPositionGivesWhatItsRowsHold) {
    creaTablaColumnas(firm(), "(4, 0, 7, '  42 ', 'x y', 2.5, '2030-01-01', '2030-01-01 00:00:00')");
    const QString sql = QStringLiteral(
        "SELECT id, grande, corto, variable, fijo, doble, dia, momento, CAST(dia AS TEXT) AS diatexto, "
        "-id AS menos, CAST(SUM(grande) OVER () AS BIGINT) AS suma, SUM(corto) OVER () AS total, "
        "CASE WHEN id > 2 THEN 1 ELSE 0 END AS bandera, id > 2 AS logico, NULL AS nada, "
        "COALESCE(variable, 'sin') AS relleno, CAST(id * 10 AS TEXT) AS cifra, "
        "CASE WHEN id > 2 THEN 'alto' ELSE 'bajo' END AS nivel, CAST(fijo AS VARCHAR(6)) AS corto6 "
        "FROM columnas ORDER BY id");
    // In binary form every column but the days and moments.
    const QString sqlBinario = QString(sql).replace(QStringLiteral("dia, momento, "), QString());
    const struct {
        const char *caso;
        bool trasListado;  // the answer comes row by row
        bool filasAntes;   // rows() made before reading by position
        AnswerForm forma = AnswerForm::Text;
    } casos[] = {{"whole", false, false},
                 {"row by row", true, false},
                 {"rows made first", false, true},
                 {"whole, binary", false, false, AnswerForm::Binary},
                 {"row by row, binary", true, false, AnswerForm::Binary},
                 {"rows made first, binary", false, true, AnswerForm::Binary}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Transaction tr(firm());
        if (c.trasListado) {
            Query l(firm(), QStringLiteral("SELECT id FROM columnas ORDER BY id"));
            int leidas = 0;
            for (l.open(); !l.eof(); l.next()) ++leidas;
            EXPECT_EQ(leidas, 4);
        }
        Pipeline envio(firm());
        Query q(firm(), c.forma == AnswerForm::Binary ? sqlBinario : sql);
        // Three answers of the same statement: the first comes row by row
        // after the listing, the last, in text form, gives the rows the
        // others are read against.
        std::vector<Answer> a;
        for (int i = 0; i < 3; ++i) a.push_back(queueAnswer(q, i < 2 ? c.forma : AnswerForm::Text));
        envio.finish();
        const MemTable &hechas = a[2].rows();
        ASSERT_EQ(hechas.rowCount(), 4);
        const QStringList &nombres = hechas.columns();
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const Answer &r = a[std::size_t(k)];
            if (c.filasAntes) r.rows();
            EXPECT_EQ(r.rowCount(), 4);
            for (int i = 0; i < int(nombres.size()); ++i) EXPECT_EQ(r.column(nombres[i].toUpper()), i);
            EXPECT_EQ(r.column(QStringLiteral("ninguna")), -1);
            for (int fila = 0; fila <= 4; ++fila) {
                for (int i = 0; i < int(nombres.size()); ++i) {
                    SCOPED_TRACE(QStringLiteral("row %1, %2").arg(fila).arg(nombres[i]).toStdString());
                    const Field campo = hechas.fieldAt(fila, nombres[i]);
                    EXPECT_EQ(r.isNull(fila, i), campo.isNull());
                    EXPECT_EQ(r.text(fila, i), campo.asString());
                    EXPECT_EQ(r.text(fila, i).isNull(), campo.asString().isNull());
                    EXPECT_EQ(r.value(fila, i), campo.value());
                    EXPECT_EQ(r.value(fila, i).typeId(), campo.value().typeId());
                    std::optional<qint64> esperado;
                    try {
                        esperado = campo.asInt64();
                    } catch (const ConversionError &) {
                    }
                    if (esperado)
                        EXPECT_EQ(r.integer(fila, i), *esperado);
                    else
                        EXPECT_THROW(r.integer(fila, i), ConversionError);
                }
            }
            EXPECT_THROW(r.text(0, int(nombres.size())), DbError);
            EXPECT_THROW(r.integer(0, -1), DbError);
        }
        EXPECT_EQ(a[1].field(QStringLiteral("VARIABLE")).asString(), QStringLiteral("Ñandú"));
        EXPECT_THROW(a[1].field(QStringLiteral("ninguna")), DbError);
        tr.commit();
    }
    // A column the binary form is not read in is refused when read, never
    // misread; its other columns read as ever.  SQLite has one form.
    Transaction tr(firm());
    Pipeline envio(firm());
    Query q(firm(), QStringLiteral("SELECT id, dia FROM columnas ORDER BY id"));
    const Answer a = queueAnswer(q, AnswerForm::Binary);
    envio.finish();
    EXPECT_EQ(a.integer(0, 0), 1);
    if (firm().engine() == Engine::PostgreSQL) {
        EXPECT_THROW(a.value(0, 1), DbError);
        EXPECT_THROW(a.text(0, 1), DbError);
        EXPECT_THROW(a.integer(0, 1), DbError);
        EXPECT_THROW(a.rows(), DbError);
        EXPECT_TRUE(a.isNull(2, 1));
    } else {
        EXPECT_EQ(a.text(0, 1), QStringLiteral("2024-02-29"));
    }
    tr.commit();
}

}  // namespace

namespace {

// A wide statement as a supplier invoice's header is: many marks, a few of
// them used twice, bound by name in the spellings callers use (the text's
// own, another case, a leading colon, spaces around).
class Ancha : public qv::test::DatabaseTest {
protected:
    static constexpr int Columnas = 120;
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        QStringList cols;
        for (int i = 0; i < Columnas; ++i) cols << QStringLiteral("c%1 BIGINT").arg(i);
        SchemaRunner::runScript(
            firm(), QStringLiteral("CREATE TABLE ancha (lado INTEGER NOT NULL, %1, suma BIGINT)").arg(cols.join(u',')));
    }
    static QString texto() {
        QStringList cols, marcas;
        for (int i = 0; i < Columnas; ++i) {
            cols << QStringLiteral("c%1").arg(i);
            marcas << QStringLiteral(":Valor%1").arg(i);
        }
        // :valor0 and :valor119 again: one parameter each, however many marks.
        return QStringLiteral(
                   "INSERT INTO ancha (lado, %1, suma) VALUES (:lado, %2, CAST(:VALOR0 AS BIGINT) + CAST(:valor%3 AS "
                   "BIGINT))")
            .arg(cols.join(u','), marcas.join(u','))
            .arg(Columnas - 1);
    }
    static void enlaza(Query &q, int lado) {
        q.bind(QStringLiteral("lado"), lado);
        for (int i = 0; i < Columnas; ++i) {
            const QString nombre = i % 3 == 0   ? QStringLiteral("valor%1").arg(i)
                                   : i % 3 == 1 ? QStringLiteral(":VALOR%1").arg(i)
                                                : QStringLiteral(" Valor%1 ").arg(i);
            q.bind(nombre, qint64(lado) * 1000 + i);
        }
    }
    QStringList fila(int lado) {
        QStringList cols;
        for (int i = 0; i < Columnas; ++i) cols << QStringLiteral("c%1").arg(i);
        Query q(firm(), QStringLiteral("SELECT %1, suma FROM ancha WHERE lado = :l").arg(cols.join(u',')));
        q.bind(QStringLiteral("l"), lado);
        q.open();
        QStringList out;
        if (q.eof()) return out;
        for (int i = 0; i <= Columnas; ++i) out << q.value(i).toString();
        return out;
    }
};

TEST_F(Ancha, EachNameBindsItsOwnPlaceQueuedOrRunAtOnce) {
    Query q(firm(), texto());
    ASSERT_EQ(q.paramNames().size(), Columnas + 1);
    for (int i = 0; i < Columnas; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.paramIndex(QStringLiteral("valor%1").arg(i)), i + 1);
        EXPECT_EQ(q.paramIndex(QStringLiteral(" :VALOR%1").arg(i)), i + 1);
    }
    EXPECT_EQ(q.paramIndex(QStringLiteral("valor%1").arg(Columnas)), -1);
    EXPECT_FALSE(q.hasParam(QStringLiteral("c1")));
    EXPECT_THROW(q.bind(QStringLiteral("valor%1").arg(Columnas), 1), DbError);
    {
        Transaction tr(firm());
        enlaza(q, 1);
        q.exec();
        Pipeline envio(firm());
        enlaza(q, 2);
        queue(q);
        envio.finish();
        tr.commit();
    }
    for (int lado : {1, 2}) {
        SCOPED_TRACE(lado);
        const QStringList f = fila(lado);
        ASSERT_EQ(f.size(), Columnas + 1);
        for (int i = 0; i < Columnas; ++i) EXPECT_EQ(f[i], QString::number(lado * 1000 + i)) << i;
        EXPECT_EQ(f[Columnas], QString::number(2 * lado * 1000 + Columnas - 1));
    }
    EXPECT_EQ(q.boundValue(QStringLiteral("VALOR5")).toLongLong(), 2005);
    EXPECT_EQ(q.boundValueAt(6).toLongLong(), 2005);
}

// Whatever way a value is bound (its own overload, a QVariant by name or by
// place), the statement holds its stored form, of the same type and null
// alike, over whatever the place held from an earlier run: nothing, a value
// of the same kind, one of another kind, a null of the same kind.
TEST(Binding, EveryWayOfBindingHoldsTheStoredForm) {
    using Liga = std::function<void(Query &)>;
    const QString v = QStringLiteral("v");
    const QVariant nuloLargo(QMetaType::fromType<qlonglong>());
    const struct {
        const char *como;
        Liga propia;  // its own overload (or the QVariant one when none)
        QVariant dado;
        QVariant guardado;
    } casos[] = {
        {"importe", [&](Query &q) { q.bind(v, Currency::fromRaw(-20979000)); },
         QVariant::fromValue(Currency::fromRaw(-20979000)), QVariant::fromValue(qlonglong(-20979000))},
        {"tipo de cambio", [&](Query &q) { q.bind(v, Rate::fromRaw(106666667000LL)); },
         QVariant::fromValue(Rate::fromRaw(106666667000LL)), QVariant::fromValue(qlonglong(106666667000LL))},
        {"verdadero", [&](Query &q) { q.bind(v, true); }, QVariant(true), QVariant(1)},
        {"falso", [&](Query &q) { q.bind(v, false); }, QVariant(false), QVariant(0)},
        {"entero", [&](Query &q) { q.bind(v, -7); }, QVariant(-7), QVariant(-7)},
        {"entero largo", [&](Query &q) { q.bind(v, qint64(1) << 40); }, QVariant::fromValue(qint64(1) << 40),
         QVariant::fromValue(qlonglong(1) << 40)},
        {"long", [&](Query &q) { q.bind(v, QVariant::fromValue(long(123))); }, QVariant::fromValue(long(123)),
         QVariant::fromValue(qlonglong(123))},
        {"texto", [&](Query &q) { q.bind(v, QStringLiteral("Día")); }, QVariant(QStringLiteral("Día")),
         QVariant(QStringLiteral("Día"))},
        {"texto nulo", [&](Query &q) { q.bind(v, QString()); }, QVariant(QString()), QVariant(QString())},
        {"texto vacío", [&](Query &q) { q.bind(v, QStringLiteral("")); }, QVariant(QStringLiteral("")),
         QVariant(QStringLiteral(""))},
        {"texto de C", [&](Query &q) { q.bind(v, "ñu"); }, QVariant(QStringLiteral("ñu")),
         QVariant(QStringLiteral("ñu"))},
        {"fecha", [&](Query &q) { q.bind(v, QDate(2026, 6, 30)); }, QVariant(QDate(2026, 6, 30)),
         QVariant(QStringLiteral("2026-06-30"))},
        {"doble", [&](Query &q) { q.bind(v, -0.0); }, QVariant(-0.0), QVariant(-0.0)},
        {"nulo largo", [&](Query &q) { q.bind(v, nuloLargo); }, nuloLargo, nuloLargo},
        {"nulo entero", [&](Query &q) { q.bind(v, QVariant(QMetaType::fromType<int>())); },
         QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<int>())},
        {"sin valor", [&](Query &q) { q.bind(v, QVariant()); }, QVariant(), QVariant()},
    };
    const auto igual = [](const QVariant &a, const QVariant &b) {
        if (a.metaType() != b.metaType() || a.isNull() != b.isNull()) return false;
        if (a.typeId() == QMetaType::QString)
            return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
        if (a.typeId() == QMetaType::Double)
            return std::signbit(a.toDouble()) == std::signbit(b.toDouble()) && a.toDouble() == b.toDouble();
        return a == b;
    };
    const QVariant antes[] = {QVariant(),    QVariant::fromValue(qlonglong(5)), QVariant(5),
                              QVariant(2.5), QVariant(QStringLiteral("otro")),  nuloLargo};
    Connection ninguna;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        for (const QVariant &previo : antes) {
            SCOPED_TRACE(previo.typeName() ? previo.typeName() : "nada");
            const std::function<void(Query &)> formas[] = {c.propia, [&](Query &q) { q.bind(v, c.dado); },
                                                           [&](Query &q) { q.bindAt(0, c.dado); }};
            for (const auto &liga : formas) {
                Query q(ninguna, QStringLiteral("SELECT :v"));
                if (previo.isValid()) q.bind(v, previo);
                liga(q);
                EXPECT_TRUE(igual(q.boundValue(v), c.guardado))
                    << q.boundValue(v).typeName() << " " << q.boundValue(v).toString().toStdString();
            }
        }
    }
}

// Each kind a statement binds goes to the server as the text of its stored
// form, appended after what the buffer already holds; null (a null text,
// byte array, date or time too) appends nothing.  A statement's values
// written together (ServerTexts, what the pipeline sends) give each the
// same text, NULL for the same ones, whatever came before them in the
// buffer and however long.
TEST(ServerText, EachKindAppendsTheTextOfItsStoredForm) {
    const QString larga = QString(3000, u'x') + QStringLiteral("ñ");
    const struct {
        QVariant valor;
        QByteArray texto;
    } casos[] = {
        {QVariant(-42), "-42"},
        {QVariant::fromValue(qint64(-9223372036854775807LL - 1)), "-9223372036854775808"},
        {QVariant::fromValue(long(1234567890123L)), "1234567890123"},
        {QVariant::fromValue(quint64(18446744073709551615ULL)), "18446744073709551615"},
        {QVariant(true), "1"},
        {QVariant(false), "0"},
        {QVariant::fromValue(Currency::fromRaw(-20979000)), "-20979000"},
        {QVariant::fromValue(Rate::fromRaw(106666667000LL)), "106666667000"},
        {QVariant(QStringLiteral("Arrendamiento 'Día' ñ")), QStringLiteral("Arrendamiento 'Día' ñ").toUtf8()},
        {QVariant(QStringLiteral("")), ""},
        {QVariant(0.1), "0.1"},
        {QVariant(QDate(2026, 6, 30)), "2026-06-30"},
        {QVariant(QByteArray("\x01\xff")), "\\x01ff"},
        {QVariant(QStringLiteral("ñandú")), QStringLiteral("ñandú").toUtf8()},
        {QVariant(QStringLiteral("año")), QStringLiteral("año").toUtf8()},
        {QVariant(larga), larga.toUtf8()},
        {QVariant::fromValue(std::numeric_limits<int>::min()), "-2147483648"},
        {QVariant(QDateTime(QDate(2024, 6, 1), QTime(10, 0))), "2024-06-01 10:00:00"},
    };
    for (const auto &c : casos) {
        QByteArray buffer("previo|");
        EXPECT_TRUE(appendServerText(c.valor, buffer)) << c.valor.typeName();
        EXPECT_EQ(buffer, "previo|" + c.texto) << c.valor.typeName();
        QByteArray solo;
        EXPECT_TRUE(serverText(c.valor, solo));
        EXPECT_EQ(solo, c.texto) << c.valor.typeName();
    }
    QByteArray buffer("previo|");
    EXPECT_FALSE(appendServerText(QVariant(), buffer));
    EXPECT_FALSE(appendServerText(QVariant(QMetaType::fromType<int>()), buffer));
    // What a bound statement stores as NULL though its variant is not null.
    for (const QVariant &nulo : {QVariant(QString()), QVariant(QByteArray()), QVariant(QDate()), QVariant(QTime()),
                                 QVariant(QDateTime()), QVariant(QDate(2026, 2, 30))})
        EXPECT_FALSE(appendServerText(nulo, buffer)) << nulo.typeName();
    EXPECT_EQ(buffer, "previo|");

    // Together: every case between two nulls of each kind, twice over (the
    // second time the buffer's room is the first's).
    const QVariant nulos[] = {QVariant(),         QVariant(QMetaType::fromType<int>()),
                              QVariant(QString()), QVariant(QByteArray()),
                              QVariant(QDate()),   QVariant(QTime()),
                              QVariant(QDateTime()), QVariant(QDate(2026, 2, 30)),
                              QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<Currency>())};
    std::vector<QVariant> juntos;
    std::vector<std::optional<QByteArray>> esperado;
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const auto &c : casos) {
            const QVariant &nulo = nulos[juntos.size() % std::size(nulos)];
            juntos.push_back(nulo);
            esperado.push_back(std::nullopt);
            juntos.push_back(c.valor);
            esperado.push_back(c.texto);
        }
    ServerTexts textos;
    for (const std::size_t cuantos : {juntos.size(), juntos.size() / 2}) {
        textos.fill(juntos.data(), qsizetype(cuantos));
        for (std::size_t i = 0; i < cuantos; ++i) {
            SCOPED_TRACE(i);
            const char *texto = textos.params()[i];
            ASSERT_EQ(texto == nullptr, !esperado[i].has_value()) << juntos[i].typeName();
            if (texto) {
                EXPECT_EQ(QByteArray(texto), *esperado[i]) << juntos[i].typeName();
            }
        }
    }
}

}  // namespace
