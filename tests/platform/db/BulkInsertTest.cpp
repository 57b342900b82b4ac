// Rows written in multi-row statements: every value arrives as bound, across
// full blocks and the last short one, and a block the database refuses in
// the middle of a load leaves nothing of the load once its unit of work is
// undone.
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "platform/money/Currency.h"
#include "tests/support/TestDatabase.h"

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

TEST_F(Bulk, EveryRowArrivesAsBoundAcrossFullAndShortBlocks) {
    // Blocks of 7 rows, and the engine's own block (a COPY on PostgreSQL).
    for (const int porBloque : {7, 0}) {
        SCOPED_TRACE(porBloque);
        SchemaRunner::runScript(firm(), QStringLiteral("DELETE FROM cargas"));
        Transaction tr(firm());
        BulkInsert carga(firm(), QStringLiteral("cargas"), columnas, porBloque);
        qint64 suma = 0;
        for (int i = 1; i <= 23; ++i) {
            const Currency importe = Currency::fromRaw(i * 12345);
            suma += importe.raw();
            carga.add({i, QVariant::fromValue(importe), QDate(2024, 1 + i % 12, 1 + i),
                       i % 5 ? QVariant(nota(i)) : QVariant()});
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

}  // namespace
