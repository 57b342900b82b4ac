// Reads planned afresh: while the guard lives PostgreSQL's session plans each
// run for its own values and without JIT (over whole tables when asked), and the session's own settings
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
    // The session's JIT, plan cache, nested-loop and working-memory
    // settings, "jit|mode|nestloop|memory".
    QString ajustes() {
        Query q(firm(), QStringLiteral("SELECT current_setting('jit') || '|' || current_setting('plan_cache_mode') || "
                                       "'|' || current_setting('enable_nestloop') || '|' || "
                                       "current_setting('work_mem')"));
        q.open();
        return q.value(0).toString();
    }
    void pon(const char *jit, const char *cache, const char *nestloop = "on", const char *memoria = "4MB") {
        Query q(firm(), QStringLiteral("SELECT set_config('jit', :j, false), set_config('plan_cache_mode', :c, false), "
                                       "set_config('enable_nestloop', :n, false), set_config('work_mem', :m, false)"));
        q.bind(QStringLiteral("j"), QString::fromLatin1(jit)).bind(QStringLiteral("c"), QString::fromLatin1(cache));
        q.bind(QStringLiteral("n"), QString::fromLatin1(nestloop)).bind(QStringLiteral("m"), QString::fromLatin1(memoria));
        q.open();
    }
};

using Shape = FreshPlan::Shape;

TEST_F(FreshPlanTest, TheSessionsSettingsComeBackAndNoWriteIsCounted) {
    if (!pg()) {
        const quint64 escrituras = firm().writeCount();
        for (const Shape forma : {Shape::AsPlanned, Shape::WholeTables}) {
            const FreshPlan plan(firm(), forma);
            Query q(firm(), QStringLiteral("SELECT 1"));
            q.open();
            EXPECT_EQ(q.value(0).toInt(), 1);
        }
        EXPECT_EQ(firm().writeCount(), escrituras);
        return;
    }
    // What each shape plans with: the joins' settings are the session's own
    // unless the read goes over whole tables.
    const auto fresco = [](Shape forma, const QString &antes) {
        const QStringList a = antes.split(u'|');
        return forma == Shape::WholeTables ? QStringLiteral("off|force_custom_plan|off|64MB")
                                           : QStringLiteral("off|force_custom_plan|%1|%2").arg(a[2], a[3]);
    };
    // Sessions with other settings, and one with these already: each keeps its own.
    struct Sesion {
        const char *jit, *cache, *nestloop, *memoria;
    };
    const Sesion sesiones[] = {{"on", "auto", "on", "4MB"},
                               {"off", "force_generic_plan", "off", "16MB"},
                               {"off", "force_custom_plan", "on", "64MB"}};
    for (const Shape forma : {Shape::AsPlanned, Shape::WholeTables})
        for (const Sesion &s : sesiones) {
            pon(s.jit, s.cache, s.nestloop, s.memoria);
            const QString antes = ajustes();
            const quint64 escrituras = firm().writeCount();
            {
                const FreshPlan plan(firm(), forma);
                EXPECT_EQ(ajustes(), fresco(forma, antes)) << antes.toStdString();
                {
                    // A read inside another one: the outer read's settings come back.
                    const FreshPlan interior(firm(), Shape::WholeTables);
                    EXPECT_EQ(ajustes(), fresco(Shape::WholeTables, antes));
                }
                EXPECT_EQ(ajustes(), fresco(forma, antes)) << antes.toStdString();
            }
            EXPECT_EQ(ajustes(), antes);
            EXPECT_EQ(firm().writeCount(), escrituras) << antes.toStdString();
        }
    // Inside a unit of work: rolled back while the guard lives, or committed
    // with it; either way the settings are the session's once the guard goes.
    pon("on", "auto");
    const QString sesion = ajustes();
    for (const Shape forma : {Shape::AsPlanned, Shape::WholeTables})
        for (const bool confirma : {false, true}) {
            {
                Transaction tr(firm());
                const FreshPlan plan(firm(), forma);
                EXPECT_EQ(ajustes(), fresco(forma, sesion));
                if (confirma) tr.commit();
            }
            EXPECT_EQ(ajustes(), sesion) << confirma;
            {
                Transaction tr(firm());
                { const FreshPlan plan(firm(), forma); }
                EXPECT_EQ(ajustes(), sesion) << confirma;
                if (confirma) tr.commit();
            }
            EXPECT_EQ(ajustes(), sesion) << confirma;
        }
}

}  // namespace
