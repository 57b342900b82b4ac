// Reads planned afresh: while the guard lives PostgreSQL's session plans each
// run for its own values and without JIT, and the session's own settings
// come back afterwards, a unit of work rolled back meanwhile included; the
// guard counts no write.  SQLite has nothing to change.
#include "platform/db/FreshPlan.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

using namespace qv::db;

namespace {

class FreshPlanTest : public qv::test::DatabaseTest {
protected:
    bool pg() { return firm().engine() == Engine::PostgreSQL; }
    // The session's JIT and plan cache settings, "jit|mode".
    QString ajustes() {
        Query q(firm(), QStringLiteral("SELECT current_setting('jit') || '|' || current_setting('plan_cache_mode')"));
        q.open();
        return q.value(0).toString();
    }
    void pon(const char *jit, const char *cache) {
        Query q(firm(),
                QStringLiteral("SELECT set_config('jit', :j, false), set_config('plan_cache_mode', :c, false)"));
        q.bind(QStringLiteral("j"), QString::fromLatin1(jit)).bind(QStringLiteral("c"), QString::fromLatin1(cache));
        q.open();
    }
};

TEST_F(FreshPlanTest, TheSessionsSettingsComeBackAndNoWriteIsCounted) {
    if (!pg()) {
        const quint64 escrituras = firm().writeCount();
        {
            const FreshPlan plan(firm());
            Query q(firm(), QStringLiteral("SELECT 1"));
            q.open();
            EXPECT_EQ(q.value(0).toInt(), 1);
        }
        EXPECT_EQ(firm().writeCount(), escrituras);
        return;
    }
    const QString fresco = QStringLiteral("off|force_custom_plan");
    // Sessions with other settings, and one with these already: each keeps its own.
    const std::pair<const char *, const char *> sesiones[] = {
        {"on", "auto"}, {"off", "force_generic_plan"}, {"off", "force_custom_plan"}};
    for (const auto &[jit, cache] : sesiones) {
        pon(jit, cache);
        const QString antes = ajustes();
        const quint64 escrituras = firm().writeCount();
        {
            const FreshPlan plan(firm());
            EXPECT_EQ(ajustes(), fresco) << antes.toStdString();
        }
        EXPECT_EQ(ajustes(), antes);
        EXPECT_EQ(firm().writeCount(), escrituras) << antes.toStdString();
    }
    // Inside a unit of work: rolled back while the guard lives, or committed
    // with it; either way the settings are the session's once the guard goes.
    pon("on", "auto");
    const QString sesion = ajustes();
    for (const bool confirma : {false, true}) {
        {
            Transaction tr(firm());
            const FreshPlan plan(firm());
            EXPECT_EQ(ajustes(), fresco);
            if (confirma) tr.commit();
        }
        EXPECT_EQ(ajustes(), sesion) << confirma;
        {
            Transaction tr(firm());
            { const FreshPlan plan(firm()); }
            EXPECT_EQ(ajustes(), sesion) << confirma;
            if (confirma) tr.commit();
        }
        EXPECT_EQ(ajustes(), sesion) << confirma;
    }
}

}  // namespace
