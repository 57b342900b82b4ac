#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>

using namespace qv;
using namespace qv::db;

namespace {

class Schema : public qv::test::DatabaseTest {
protected:
    // Views of one database as "schema.name" texts the firm connection can open.
    QStringList views(const QString &database) {
        QStringList out;
        if (firm().engine() == Engine::SQLite) {
            const QString prefix = database == QLatin1String(CentralDatabase) ? QStringLiteral("conta_general.") : QString();
            Query q(firm(), QStringLiteral("SELECT name FROM %1sqlite_master WHERE type = 'view' ORDER BY name").arg(prefix));
            for (q.open(); !q.eof(); q.next()) out << prefix + q[QStringLiteral("name")].asString();
        } else {
            Query q(firm(), QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = :s "
                                           "ORDER BY table_name"));
            q.bind(QStringLiteral("s"), database);
            for (q.open(); !q.eof(); q.next()) out << database + u'.' + q[QStringLiteral("table_name")].asString();
        }
        return out;
    }
};

// Every view of both databases opens: its tables and columns exist on this engine.
TEST_F(Schema, EveryViewOpens) {
    QStringList failures;
    int count = 0;
    for (const QString &db : {QString::fromLatin1(database::DemoFirmDatabase), QString::fromLatin1(CentralDatabase)}) {
        for (const QString &v : views(db)) {
            ++count;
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
    t.start();
    qv::test::DemoInstallation fresh(/*fromTemplate=*/false);
    ASSERT_TRUE(fresh.available());
    auto c = fresh.connect(QString::fromLatin1(database::DemoFirmDatabase));
    Query q(*c, QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.versiones"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("n")].asInteger(), 1);
    RecordProperty("build_ms", int(t.elapsed()));
    EXPECT_LT(t.elapsed(), 60000);
}

}  // namespace
