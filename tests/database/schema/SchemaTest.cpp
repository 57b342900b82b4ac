/*
 * Checks the demo firm database and the central one through the firm connection, taking tables,
 * columns and views from the engine's own catalogue instead of a fixed list. Two helpers hide how
 * SQLite and the other engine describe themselves; the tests that walk both databases loop over
 * their results, gather failures as text and assert once after the loop, so a single run names
 * them together. The last test stands apart: it makes its own installation without the template
 * and times it.
 */
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>
#include <QSet>

using namespace qv;
using namespace qv::db;

namespace {

class Schema : public qv::test::DatabaseTest {
protected:
    // Views of one database as "schema.name" texts the firm connection can open.
    QStringList views(const QString &database) {
        QStringList out;
        if (firm().engine() == Engine::SQLite) {
            // On SQLite the central database answers under the schema name conta_general and has
            // its own sqlite_master there; the firm's is reached unprefixed.
            const QString prefix = database == QLatin1String(CentralDatabase) ? QStringLiteral("conta_general.") : QString();
            Query q(firm(), QStringLiteral("SELECT name FROM %1sqlite_master WHERE type = 'view' ORDER BY name").arg(prefix));
            for (q.open(); !q.eof(); q.next()) out << prefix + q[QStringLiteral("name")].asString();
        } else {
            Query q(firm(), QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = :s "
                                           "ORDER BY table_name"));
            // Here the database's name doubles as the schema name, so it can be bound as a value.
            q.bind(QStringLiteral("s"), database);
            for (q.open(); !q.eof(); q.next()) out << database + u'.' + q[QStringLiteral("table_name")].asString();
        }
        return out;
    }

    struct Column {
        QString table, name, type;
    };
    // The columns of the base tables of one database, with their declared
    // type in upper case ("BIGINT", "DOUBLE PRECISION").
    QList<Column> columns(const QString &database) {
        QList<Column> out;
        if (firm().engine() == Engine::SQLite) {
            const QString prefix = database == QLatin1String(CentralDatabase) ? QStringLiteral("conta_general.") : QString();
            QStringList tables;
            // The % of 'sqlite_%' is followed by a quote and not a digit, so arg() replaces only
            // %1. The filter drops SQLite's internal tables, such as sqlite_sequence.
            Query t(firm(), QStringLiteral("SELECT name FROM %1sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite_%' ORDER BY name").arg(prefix));
            for (t.open(); !t.eof(); t.next()) tables << t[QStringLiteral("name")].asString();
            for (const QString &table : tables) {
                Query c(firm(), QStringLiteral("SELECT name, type FROM pragma_table_info(:t, :s)"));
                c.bind(QStringLiteral("t"), table);
                c.bind(QStringLiteral("s"), prefix.isEmpty() ? QStringLiteral("main") : QStringLiteral("conta_general"));
                for (c.open(); !c.eof(); c.next())
                    out.append({table, c[QStringLiteral("name")].asString(), c[QStringLiteral("type")].asString().toUpper()});
            }
        } else {
            // information_schema.columns lists the columns of views too; the join keeps base
            // tables only, as type = 'table' does on SQLite.
            Query c(firm(), QStringLiteral("SELECT c.table_name, c.column_name, c.data_type FROM information_schema.columns c "
                                           "JOIN information_schema.tables t ON t.table_schema = c.table_schema "
                                           "AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE' "
                                           "WHERE c.table_schema = :s ORDER BY c.table_name, c.ordinal_position"));
            c.bind(QStringLiteral("s"), database);
            for (c.open(); !c.eof(); c.next())
                out.append({c[QStringLiteral("table_name")].asString(), c[QStringLiteral("column_name")].asString(),
                            c[QStringLiteral("data_type")].asString().toUpper()});
        }
        return out;
    }
};

// Money never lives in floating point: no column is floating (a rate, the
// six-decimal insurance tariff too, is a Rate's count); every exchange rate
// and equivalence is a BIGINT of the exact rate's raw count.
TEST_F(Schema, MoneyAndRatesAreIntegers) {
    QStringList fallas;
    int tasas = 0;
    for (const QString &db : {QString::fromLatin1(database::DemoFirmDatabase), QString::fromLatin1(CentralDatabase)}) {
        for (const Column &c : columns(db)) {
            // Matching by substring catches "DOUBLE PRECISION" and a sized "NUMERIC(18,4)" alike;
            // it is case-sensitive and relies on columns() having raised the type to upper case.
            const bool flotante = c.type.contains(QLatin1String("DOUBLE")) || c.type.contains(QLatin1String("REAL")) ||
                                  c.type.contains(QLatin1String("FLOAT")) || c.type.contains(QLatin1String("NUMERIC"));
            if (flotante)
                fallas << QStringLiteral("%1.%2 es %3").arg(c.table, c.name, c.type);
            if (c.name.startsWith(QLatin1String("tipocambio")) || c.name.startsWith(QLatin1String("equivalencia"))) {
                ++tasas;
                // A floating rate column is reported twice, here and above.
                if (c.type != QLatin1String("BIGINT")) fallas << QStringLiteral("%1.%2 es %3").arg(c.table, c.name, c.type);
            }
        }
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u'\n').toStdString();
    // A floor on the rate columns found over both databases: without it, an empty list from
    // columns() would pass with nothing checked.
    EXPECT_GE(tasas, 15);

    // The demo rates are exact rates (10^-10 units), and a peso invoice is at one.
    Query r(firm(), QStringLiteral("SELECT MIN(tipocambio) AS menor, MAX(tipocambio) AS mayor FROM \"tipos cambio\""));
    r.open();
    // In those units 17.893 is stored as 178930000000, so the comparison is exact, with no
    // tolerance.
    EXPECT_EQ(r[QStringLiteral("menor")].asRate(), Rate::fromString(QStringLiteral("17.893")));
    EXPECT_EQ(r[QStringLiteral("mayor")].asRate(), Rate::fromString(QStringLiteral("18.352")));
    Query f(firm(), QStringLiteral("SELECT tipocambio FROM facturas WHERE serie = 'A' AND numfactura = 1"));
    f.open();
    EXPECT_EQ(f[QStringLiteral("tipocambio")].asRate(), Rate(1));
}

// Every view of both databases opens: its tables and columns exist on this engine.
TEST_F(Schema, EveryViewOpens) {
    QStringList failures;
    int count = 0;
    for (const QString &db : {QString::fromLatin1(database::DemoFirmDatabase), QString::fromLatin1(CentralDatabase)}) {
        for (const QString &v : views(db)) {
            ++count;
            // Caught view by view, so one that fails does not hide those after it.
            try {
                Query q(firm(), QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(v));
                q.open();
            } catch (const DbError &e) {
                failures << v + QStringLiteral(": ") + e.text();
            }
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    RecordProperty("views", count);
}

// The demo installation builds from nothing in seconds.
TEST(SchemaBuild, DemoBuildsFromNothing) {
    if (qv::test::onPostgres() && qEnvironmentVariable("QV_TEST_PG").isEmpty()) GTEST_SKIP();
    QElapsedTimer t;
    // Started before the installation is constructed, so the time covers the build, the connection
    // and the query.
    t.start();
    qv::test::DemoInstallation fresh(/*fromTemplate=*/false);
    ASSERT_TRUE(fresh.available());
    auto c = fresh.connect(QString::fromLatin1(database::DemoFirmDatabase));
    // Asked through the firm's connection, this also shows that the central schema is reachable
    // from it.
    Query q(*c, QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.versiones"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("n")].asInteger(), 1);
    RecordProperty("build_ms", int(t.elapsed()));
    EXPECT_LT(t.elapsed(), 60000);
}

}  // namespace
