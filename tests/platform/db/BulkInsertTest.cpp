// Rows written in multi-row statements: every value arrives as bound, across
// full blocks and the last short one, and a block the database refuses in
// the middle of a load leaves nothing of the load once its unit of work is
// undone.
#include "database/DatabaseBuilder.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Bytes.h"

#include <limits>
#include <memory>
#include <utility>
#include <vector>

using namespace qv;
using namespace qv::db;

namespace {

class Bulk : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE cargas (numero INTEGER NOT NULL UNIQUE, "
                                                       "importe BIGINT NOT NULL, fecha TEXT, nota TEXT)"));
    }
    const QStringList columnas{QStringLiteral("numero"), QStringLiteral("importe"), QStringLiteral("fecha"),
                               QStringLiteral("nota")};
    // Rows, sum of amounts, rows without a note.
    std::tuple<int, qint64, int> resumen() {
        Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(importe), 0) AS s, "
                                       "SUM(CASE WHEN nota IS NULL THEN 1 ELSE 0 END) AS sinnota FROM cargas"));
        q.open();
        return {q[QStringLiteral("n")].asInteger(), q[QStringLiteral("s")].asInt64(),
                q[QStringLiteral("sinnota")].asInteger()};
    }
};

// A text with every character the server's bulk form escapes.
QString nota(int i) {
    return QStringLiteral("nota 'de' %1\t\\N \\x\n\r\"fin\"").arg(i);
}

// Rows given whole or value by value, texts as QString or already in UTF-8
// (a row of the wrong size refused, and nothing of it written), arrive alike.
TEST_F(Bulk, EveryRowArrivesAsBoundAcrossFullAndShortBlocks) {
    // Blocks of 7 rows, and the engine's own block (a COPY on PostgreSQL).
    for (const int porBloque : {7, 0}) {
        for (const int modo : {0, 1, 2}) {
            const bool porValor = modo > 0;
            SCOPED_TRACE(testing::Message() << porBloque
                                            << (modo == 2  ? " UTF-8 texts"
                                                : porValor ? " value by value"
                                                           : " whole rows"));
            SchemaRunner::runScript(firm(), QStringLiteral("DELETE FROM cargas"));
            Transaction tr(firm());
            BulkInsert carga(firm(), QStringLiteral("cargas"), columnas, porBloque);
            qint64 suma = 0;
            for (int i = 1; i <= 23; ++i) {
                const Currency importe = Currency::fromRaw(i * 12345);
                suma += importe.raw();
                const QVariant texto = i % 5 ? QVariant(nota(i)) : QVariant();
                if (!porValor) {
                    carga.add({i, QVariant::fromValue(importe), QDate(2024, 1 + i % 12, 1 + i), texto});
                    continue;
                }
                if (i == 9) {
                    carga.put(qint64(900));
                    carga.put(QStringLiteral("de menos"));
                    EXPECT_THROW(carga.endRow(), DbError);
                }
                carga.put(qint64(i));
                carga.put(importe.raw());
                carga.put(QVariant(QDate(2024, 1 + i % 12, 1 + i)));
                if (i % 5 && modo == 2)
                    carga.putUtf8(nota(i).toUtf8());
                else if (i % 5)
                    carga.put(nota(i));
                else
                    carga.put(texto);
                carga.endRow();
            }
            if (porBloque) {
                EXPECT_EQ(carga.written(), 21);
            }  // three full blocks; two rows still held
            carga.finish();
            EXPECT_EQ(carga.written(), 23);
            tr.commit();
            EXPECT_EQ(resumen(), std::make_tuple(23, suma, 4));
            Query q(firm(), QStringLiteral("SELECT fecha, nota FROM cargas WHERE numero = 22"));
            q.open();
            EXPECT_EQ(q[QStringLiteral("fecha")].asString(), QStringLiteral("2024-11-23"));
            EXPECT_EQ(q[QStringLiteral("nota")].asString(), nota(22));
        }
    }
}

TEST_F(Bulk, ARefusedBlockInTheMiddleLeavesNothingOfTheLoad) {
    // Blocks of 5 rows, and the engine's own block: its first block is
    // written whole before the second repeats a number.
    for (const int porBloque : {5, 0}) {
        SCOPED_TRACE(porBloque);
        {
            Transaction tr(firm());
            BulkInsert carga(firm(), QStringLiteral("cargas"), columnas, porBloque);
            int i = 1;
            for (; carga.written() == 0; ++i) carga.add({i, qint64(100), QVariant(), QVariant()});
            const int primeras = i - 1;
            // A read in between meets every row added so far (on PostgreSQL
            // it ends the open COPY first; the next rows open another).
            EXPECT_EQ(std::get<0>(resumen()), primeras);
            EXPECT_THROW(
                {
                    for (int j = 0; j < primeras; ++j)
                        carga.add({j == 3 ? 2 : i + j, qint64(100), QVariant(), QVariant()});
                    carga.finish();
                },
                DbError);
            EXPECT_EQ(carga.written(), primeras);
            EXPECT_THROW(carga.add({1, qint64(1)}), DbError);  // a row of the wrong width
        }
        EXPECT_EQ(resumen(), std::make_tuple(0, qint64(0), 0));
    }
    // The connection goes on working after the refusal.
    Transaction tr(firm());
    BulkInsert carga(firm(), QStringLiteral("cargas"), columnas);
    carga.add({1, qint64(5), QVariant(), QStringLiteral("x")});
    carga.finish();
    tr.commit();
    EXPECT_EQ(resumen(), std::make_tuple(1, qint64(5), 0));
}

// A load left without finish() (an error on the way out of it): its
// transaction's commit rolls back and throws, so no part of it stays; rows
// finished before it in the same transaction go with it.
TEST_F(Bulk, ALoadLeftUnfinishedSpoilsItsCommit) {
    for (const int porBloque : {5, 0}) {
        SCOPED_TRACE(porBloque);
        Transaction tr(firm());
        {
            BulkInsert hecha(firm(), QStringLiteral("cargas"), columnas, porBloque);
            hecha.add({1, qint64(7), QVariant(), QVariant()});
            hecha.finish();
        }
        {
            BulkInsert carga(firm(), QStringLiteral("cargas"), columnas, porBloque);
            for (int i = 2; carga.written() < 20 || i < (porBloque ? 40 : 40000); ++i)
                carga.add({i, qint64(1), QVariant(), QStringLiteral("fila")});
        }
        try {
            tr.commit();
            ADD_FAILURE() << "la transacción de una carga sin terminar se confirmó";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("quedó sin terminar"))) << e.text().toStdString();
        }
        EXPECT_EQ(resumen(), std::make_tuple(0, qint64(0), 0));
    }
}

// A value the column refuses: the server's or engine's message, and nothing
// of the load kept; values of the common types arrive in their stored forms.
TEST_F(Bulk, StoredFormsArriveAndABadValueIsRefused) {
    SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE formas (n INTEGER, g BIGINT, b INTEGER, d TEXT, "
                                                   "t TEXT, s TEXT, x DOUBLE PRECISION)"));
    const QStringList cols{QStringLiteral("n"), QStringLiteral("g"), QStringLiteral("b"), QStringLiteral("d"),
                           QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("x")};
    {
        Transaction tr(firm());
        BulkInsert carga(firm(), QStringLiteral("formas"), cols);
        carga.add({-42, QVariant::fromValue(Currency::fromRaw(-1234567890123LL)), true, QDate(987, 3, 4),
                   QDateTime(QDate(2024, 12, 31), QTime(23, 5, 9)),
                   QStringLiteral("Ñandú ü € 😀 \\ fin"), 0.25});
        carga.add({QVariant(), qint64(0), false, QDate(2024, 2, 29), QVariant(), QString(), QVariant()});
        carga.finish();
        tr.commit();
    }
    Query q(firm(), QStringLiteral("SELECT n, g, b, d, t, s, x FROM formas ORDER BY g"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("n")].asInteger(), -42);
    EXPECT_EQ(q[QStringLiteral("g")].asInt64(), -1234567890123LL);
    EXPECT_EQ(q[QStringLiteral("b")].asInteger(), 1);
    EXPECT_EQ(q[QStringLiteral("d")].asString(), QDate(987, 3, 4).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(q[QStringLiteral("t")].asString(), QStringLiteral("2024-12-31 23:05:09"));
    EXPECT_EQ(q[QStringLiteral("s")].asString(), QStringLiteral("Ñandú ü € 😀 \\ fin"));
    EXPECT_DOUBLE_EQ(q[QStringLiteral("x")].asFloat(), 0.25);
    q.next();
    EXPECT_TRUE(q[QStringLiteral("n")].isNull());
    EXPECT_EQ(q[QStringLiteral("b")].asInteger(), 0);
    EXPECT_EQ(q[QStringLiteral("d")].asString(), QStringLiteral("2024-02-29"));
    EXPECT_TRUE(q[QStringLiteral("t")].isNull());
    q.close();

    Transaction tr(firm());
    BulkInsert carga(firm(), QStringLiteral("cargas"), columnas);
    carga.add({1, qint64(1), QVariant(), QVariant()});
    carga.add({QVariant(), qint64(1), QVariant(), QVariant()});  // the number may not be NULL
    EXPECT_THROW(carga.finish(), DbError);
    tr.rollback();
    EXPECT_EQ(resumen(), std::make_tuple(0, qint64(0), 0));
}

// Each value as the load stores it, told by its kind and its bytes (on
// SQLite a column of no declared type keeps the kind a value is given as).
QStringList valoresGuardados(Connection &c) {
    const bool pg = c.engine() == Engine::PostgreSQL;
    Query q(c, pg ? QStringLiteral("SELECT k, COALESCE(t, '<NULL>') AS t, COALESCE(CAST(n AS TEXT), '<NULL>') AS n, "
                                   "COALESCE(CAST(x AS TEXT), '<NULL>') AS x, COALESCE(encode(b, 'hex'), '<NULL>') "
                                   "AS b FROM valores ORDER BY k")
                  : QStringLiteral("SELECT k, typeof(t) || ':' || hex(t) AS t, typeof(n) || ':' || hex(n) AS n, "
                                   "typeof(x) || ':' || hex(x) AS x, typeof(b) || ':' || hex(b) AS b FROM valores "
                                   "ORDER BY k"));
    QStringList l;
    for (q.open(); !q.eof(); q.next())
        l << QString::number(q[QStringLiteral("k")].asInteger() % 1000) + u'|' + q[QStringLiteral("t")].asString() +
                 u'|' + q[QStringLiteral("n")].asString() + u'|' + q[QStringLiteral("x")].asString() + u'|' +
                 q[QStringLiteral("b")].asString();
    return l;
}

// Every value a load writes, given in a whole row, value by value, as a
// number or a text of its own, or in UTF-8, is stored as a statement that
// binds it stores it: the same kind and the same bytes (texts with accents,
// emoji and a lone surrogate, empty and null ones, every kind of number,
// dates and times, bytes, typed nulls), each row's beside the same values
// of the row before, with rows of the wrong size and a row left unended
// between them; and as the same statement queued in a Pipeline stores it.
TEST_F(Bulk, EachValueIsStoredAsABoundStatementStoresIt) {
    const bool pg = firm().engine() == Engine::PostgreSQL;
    firm().execute(pg ? QStringLiteral("CREATE TABLE valores (k INTEGER, t TEXT, n BIGINT, x DOUBLE PRECISION, b BYTEA)")
                      : QStringLiteral("CREATE TABLE valores (k INTEGER, t, n, x, b)"));
    enum Columna { T, N, X, B };
    struct Caso {
        Columna columna;
        QVariant valor;
    };
    std::vector<Caso> casos = {
        {T, QStringLiteral("Cargo")},
        {T, QStringLiteral("Abono")},  // as long as the one before
        {T, QStringLiteral("")},
        {T, QString()},
        {T, QStringLiteral("Ñandú ü € 😀 \\ fin")},
        {T, QStringLiteral("中文 «comillas» \"dobles\" 'simples'")},
        {T, QStringLiteral("a\tb\nc\r\\N")},
        {T, QString(QChar(0xD83D)) + QStringLiteral("x")},
        {T, QStringLiteral("a") + QChar(0xDE00)},
        {T, QDate(2024, 2, 29)},
        {T, QDate(987, 3, 4)},
        {T, QDate()},
        {T, QDateTime(QDate(2024, 12, 31), QTime(23, 5, 9))},
        {T, QDateTime()},
        {T, QTime(7, 8, 9, 10)},
        {T, QTime()},
        {T, QVariant()},
        {T, QVariant(QMetaType::fromType<QString>())},
        {N, 0},
        {N, -42},
        {N, std::numeric_limits<int>::max()},
        {N, std::numeric_limits<qint64>::max()},
        {N, std::numeric_limits<qint64>::min()},
        {N, 4000000000u},
        {N, qulonglong(123456789012ULL)},
        {N, true},
        {N, false},
        {N, QVariant::fromValue(Currency::fromRaw(-1234567890123LL))},
        {N, QVariant::fromValue(Rate::fromString(QStringLiteral("17.1234567891")))},
        {N, QVariant(QMetaType::fromType<int>())},
        {X, 0.25},
        {X, -1.5e300},
        {B, qv::test::bytes("\x00\x01\xff")},
        {B, QByteArray("")},
        {B, QByteArray()},
    };
    const QStringList cols{QStringLiteral("k"), QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("x"),
                           QStringLiteral("b")};
    const auto fila = [](int k, Columna c, const QVariant &v) {
        QVariantList f{k, QVariant(), QVariant(), QVariant(), QVariant()};
        f[1 + c] = v;
        return f;
    };
    // As bound statements store them.
    {
        Transaction tr(firm());
        Query q(firm(), QStringLiteral("INSERT INTO valores (k, t, n, x, b) VALUES (:k, :t, :n, :x, :b)"));
        for (std::size_t i = 0; i < casos.size(); ++i) {
            const QVariantList f = fila(int(i), casos[i].columna, casos[i].valor);
            for (int j = 0; j < f.size(); ++j) q.bindAt(j, f[j]);
            q.exec();
        }
        tr.commit();
    }
    const QStringList esperados = valoresGuardados(firm());
    ASSERT_EQ(esperados.size(), qsizetype(casos.size()));
    // Queued in a Pipeline (sent without waiting on PostgreSQL, their values
    // as the server's texts), alike.
    {
        firm().execute(QStringLiteral("DELETE FROM valores"));
        Transaction tr(firm());
        Pipeline envio(firm());
        Query q(firm(), QStringLiteral("INSERT INTO valores (k, t, n, x, b) VALUES (:k, :t, :n, :x, :b)"));
        for (std::size_t i = 0; i < casos.size(); ++i) {
            const QVariantList f = fila(int(i), casos[i].columna, casos[i].valor);
            for (int j = 0; j < f.size(); ++j) q.bindAt(j, f[j]);
            queue(q);
        }
        envio.finish();
        tr.commit();
        EXPECT_EQ(valoresGuardados(firm()).join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
    }
    enum Modo { Filas, PorValor, Tipados, Utf8 };
    constexpr std::size_t Vueltas = 7;
    for (const int porBloque : {0, 4}) {
        for (const Modo modo : {Filas, PorValor, Tipados, Utf8}) {
            SCOPED_TRACE(testing::Message() << "bloque " << porBloque << " modo " << int(modo));
            firm().execute(QStringLiteral("DELETE FROM valores"));
            Transaction tr(firm());
            BulkInsert carga(firm(), QStringLiteral("valores"), cols, porBloque);
            // Seven rounds of the cases: full blocks of the engine's own
            // size (200 rows of five values) and a short one.
            for (std::size_t j = 0; j < Vueltas * casos.size(); ++j) {
                const std::size_t i = j % casos.size();
                const QVariantList f =
                    fila(1000 * int(1 + j / casos.size()) + int(i), casos[i].columna, casos[i].valor);
                if (modo == Filas) {
                    carga.add(f);
                    continue;
                }
                if (j % 7 == 3) {
                    // A row of the wrong size leaves nothing of its own.
                    carga.put(qint64(999));
                    carga.put(QStringLiteral("de menos"));
                    EXPECT_THROW(carga.endRow(), DbError);
                }
                for (const QVariant &v : f) {
                    const int tipo = v.typeId();
                    if (modo == Tipados && tipo == QMetaType::LongLong)
                        carga.put(qint64(v.toLongLong()));
                    else if (modo == Tipados && tipo == QMetaType::QString)
                        carga.put(*static_cast<const QString *>(v.constData()));
                    else if (modo == Utf8 && tipo == QMetaType::QString && !v.toString().isNull() &&
                             !v.toString().contains(QChar(0xD83D)) && !v.toString().contains(QChar(0xDE00)))
                        carga.putUtf8(v.toString().toUtf8());
                    else
                        carga.put(v);
                }
                carga.endRow();
            }
            // A row begun and never ended is not written.
            carga.put(qint64(998));
            carga.finish();
            EXPECT_EQ(carga.written(), qint64(Vueltas * casos.size()));
            tr.commit();
            QStringList todos;
            for (std::size_t v = 0; v < Vueltas; ++v) todos << esperados;
            EXPECT_EQ(valoresGuardados(firm()).join(u'\n').toStdString(), todos.join(u'\n').toStdString());
        }
    }
}

// The table's indexes, name and statement (on SQLite the key's own index,
// which has no statement, by name alone), in name order.
QStringList indices(Connection &c) {
    Query q(c, c.engine() == Engine::PostgreSQL
                   ? QStringLiteral("SELECT indexname AS n, indexdef AS d FROM pg_indexes WHERE schemaname = "
                                    "current_schema() AND tablename = 'cargas' ORDER BY indexname")
                   : QStringLiteral("SELECT name AS n, COALESCE(sql, '') AS d FROM sqlite_master WHERE type = "
                                    "'index' AND tbl_name = 'cargas' ORDER BY name"));
    QStringList l;
    for (q.open(); !q.eof(); q.next())
        l << q[QStringLiteral("n")].asString() + u'|' + q[QStringLiteral("d")].asString();
    return l;
}

// A load larger than the table it goes into builds the table's indexes
// after its rows, in its own transaction: committed, the table has the rows
// and the same indexes; refused by the key (a unique constraint), refused
// when an index is built (a unique index of its own), or left without
// finish(), the table keeps its rows and its indexes as they were.
// A load no larger than the table, outside a transaction, or (on
// PostgreSQL) while another session uses the table, keeps them.
TEST_F(Bulk, ALoadLargerThanItsTableBuildsItsIndexesAfterItsRowsOrLeavesThemAsTheyWere) {
    SchemaRunner::runScript(firm(), QStringLiteral("CREATE INDEX cargas_importe ON cargas (importe, fecha);\n"
                                                   "CREATE INDEX cargas_nota ON cargas (upper(nota));\n"
                                                   "CREATE UNIQUE INDEX cargas_fecha ON cargas (fecha) WHERE fecha "
                                                   "IS NOT NULL"));
    {
        Transaction tr(firm());
        BulkInsert previas(firm(), QStringLiteral("cargas"), columnas);
        for (int i = 1; i <= 3; ++i) previas.add({-i, qint64(10), QVariant(), QStringLiteral("previa")});
        previas.finish();
        tr.commit();
    }
    const QStringList antes = indices(firm());
    ASSERT_EQ(antes.size(), 4) << antes.join(u'\n').toStdString();  // the key's and the three
    // While the rows come: on SQLite the key's own index (a unique
    // constraint of the table's definition), on PostgreSQL none.
    QStringList mientras;
    for (const QString &i : antes)
        if (firm().engine() == Engine::SQLite && i.startsWith(QStringLiteral("sqlite_autoindex_"))) mientras << i;
    const int filas = int(BulkInsert::MinimumDeferredRows);
    enum Final { Confirmada, LlaveRepetida, IndiceUnico, SinTerminar };
    for (const Final caso : {LlaveRepetida, IndiceUnico, SinTerminar, Confirmada}) {
        SCOPED_TRACE(int(caso));
        try {
            Transaction tr(firm());
            auto carga = std::make_unique<BulkInsert>(firm(), QStringLiteral("cargas"), columnas);
            ASSERT_TRUE(carga->expect(filas));
            EXPECT_EQ(indices(firm()), mientras);
            for (int i = 1; i <= filas; ++i) {
                const int numero = caso == LlaveRepetida && i == filas ? 1 : i;
                const int dia = caso == IndiceUnico && i == filas ? 7 : i;
                carga->add({numero, qint64(i), QStringLiteral("f%1").arg(dia), QStringLiteral("nota %1").arg(i)});
            }
            if (caso != SinTerminar) carga->finish();
            carga.reset();
            tr.commit();
            EXPECT_EQ(caso, Confirmada);
        } catch (const DbError &) {
            EXPECT_NE(caso, Confirmada);
        }
        EXPECT_EQ(indices(firm()), antes);
        if (caso == Confirmada)
            EXPECT_EQ(resumen(), std::make_tuple(filas + 3, qint64(filas) * (filas + 1) / 2 + 30, 0));
        else
            EXPECT_EQ(resumen(), std::make_tuple(3, qint64(30), 0));
    }
    // The table now holds more rows than the next load brings, and a load
    // outside a transaction has no rollback to give the indexes back.
    {
        Transaction tr(firm());
        BulkInsert carga(firm(), QStringLiteral("cargas"), columnas);
        EXPECT_FALSE(carga.expect(filas));
        EXPECT_EQ(indices(firm()), antes);
    }
    firm().execute(QStringLiteral("DELETE FROM cargas"));
    if (firm().engine() == Engine::PostgreSQL) {
        // Another session reading the table: the load keeps its indexes
        // rather than wait for that session's end.
        auto otra = install_->connect(QString::fromLatin1(database::DemoFirmDatabase));
        Transaction lectura(*otra);
        Query leida(*otra, QStringLiteral("SELECT COUNT(*) AS n FROM cargas"));
        leida.open();
        Transaction tr(firm());
        BulkInsert carga(firm(), QStringLiteral("cargas"), columnas);
        EXPECT_FALSE(carga.expect(filas));
        EXPECT_EQ(indices(firm()), antes);
    }
    BulkInsert suelta(firm(), QStringLiteral("cargas"), columnas);
    EXPECT_FALSE(suelta.expect(filas));
    EXPECT_EQ(indices(firm()), antes);
}

}  // namespace
