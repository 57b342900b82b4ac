// Reads over whole tables: while the guard lives PostgreSQL's session plans
// its joins without nested loops and with more working memory, and the
// session's own settings come back afterwards, a unit of work rolled back
// meanwhile included; the guard counts no write.  SQLite, or a read not over
// whole tables, has nothing to change.
#include "platform/db/WholeTablesPlan.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

using namespace qv::db;

namespace {

class WholeTablesPlanTest : public qv::test::DatabaseTest {
protected:
    bool pg() { return firm().engine() == Engine::PostgreSQL; }
    // The session's nested-loop and working-memory settings, "nestloop|memory".
    QString ajustes() {
        Query q(firm(), QStringLiteral("SELECT current_setting('enable_nestloop') || '|' || current_setting('work_mem')"));
        q.open();
        return q.value(0).toString();
    }
    void pon(const char *nestloop, const char *memoria) {
        Query q(firm(), QStringLiteral("SELECT set_config('enable_nestloop', :n, false), set_config('work_mem', :m, false)"));
        q.bind(QStringLiteral("n"), QString::fromLatin1(nestloop)).bind(QStringLiteral("m"), QString::fromLatin1(memoria));
        q.open();
    }
};

TEST_F(WholeTablesPlanTest, TheSessionsSettingsComeBackAndNoWriteIsCounted) {
    if (!pg()) {
        const quint64 escrituras = firm().writeCount();
        for (const bool entera : {false, true}) {
            const WholeTablesPlan plan(firm(), entera);
            Query q(firm(), QStringLiteral("SELECT 1"));
            q.open();
            EXPECT_EQ(q.value(0).toInt(), 1);
        }
        EXPECT_EQ(firm().writeCount(), escrituras);
        return;
    }
    // Sessions with other settings, and one with these already: each keeps its own.
    const std::pair<const char *, const char *> sesiones[] = {{"on", "4MB"}, {"off", "16MB"}, {"on", "64MB"}};
    for (const bool entera : {false, true})
        for (const auto &[nestloop, memoria] : sesiones) {
            pon(nestloop, memoria);
            const QString antes = ajustes();
            const QString durante = entera ? QStringLiteral("off|64MB") : antes;
            const quint64 escrituras = firm().writeCount();
            {
                const WholeTablesPlan plan(firm(), entera);
                EXPECT_EQ(ajustes(), durante) << antes.toStdString();
                {
                    // A read inside another one: the outer read's settings come back.
                    const WholeTablesPlan interior(firm());
                    EXPECT_EQ(ajustes(), QStringLiteral("off|64MB"));
                }
                EXPECT_EQ(ajustes(), durante) << antes.toStdString();
            }
            EXPECT_EQ(ajustes(), antes);
            EXPECT_EQ(firm().writeCount(), escrituras) << antes.toStdString();
        }
    // Inside a unit of work: rolled back while the guard lives, or committed
    // with it; either way the settings are the session's once the guard goes.
    pon("on", "4MB");
    const QString sesion = ajustes();
    for (const bool confirma : {false, true}) {
        {
            Transaction tr(firm());
            const WholeTablesPlan plan(firm());
            EXPECT_EQ(ajustes(), QStringLiteral("off|64MB"));
            if (confirma) tr.commit();
        }
        EXPECT_EQ(ajustes(), sesion) << confirma;
        {
            Transaction tr(firm());
            { const WholeTablesPlan plan(firm()); }
            EXPECT_EQ(ajustes(), sesion) << confirma;
            if (confirma) tr.commit();
        }
        EXPECT_EQ(ajustes(), sesion) << confirma;
    }
}

}  // namespace
