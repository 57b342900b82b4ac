// Reads planned without JIT: while the guard lives PostgreSQL's session plans
// without it, and the session's own setting comes back afterwards, a unit of
// work rolled back meanwhile included; the guard counts no write.  SQLite has
// nothing to change.
#include "platform/db/NoJit.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

using namespace qv::db;

namespace {

class NoJitTest : public qv::test::DatabaseTest {
protected:
    bool pg() { return firm().engine() == Engine::PostgreSQL; }
    QString jit() {
        Query q(firm(), QStringLiteral("SELECT current_setting('jit')"));
        q.open();
        return q.value(0).toString();
    }
    void ponJit(const char *valor) {
        Query q(firm(), QStringLiteral("SELECT set_config('jit', :v, false)"));
        q.bind(QStringLiteral("v"), QString::fromLatin1(valor));
        q.open();
    }
};

TEST_F(NoJitTest, TheSessionsSettingComesBackAndNoWriteIsCounted) {
    if (!pg()) {
        const quint64 escrituras = firm().writeCount();
        {
            const NoJit sinJit(firm());
            Query q(firm(), QStringLiteral("SELECT 1"));
            q.open();
            EXPECT_EQ(q.value(0).toInt(), 1);
        }
        EXPECT_EQ(firm().writeCount(), escrituras);
        return;
    }
    // A session with JIT on and one with it off already: each keeps its own.
    for (const char *antes : {"on", "off"}) {
        ponJit(antes);
        const quint64 escrituras = firm().writeCount();
        {
            const NoJit sinJit(firm());
            EXPECT_EQ(jit(), QStringLiteral("off")) << antes;
        }
        EXPECT_EQ(jit(), QString::fromLatin1(antes));
        EXPECT_EQ(firm().writeCount(), escrituras) << antes;
    }
    // Inside a unit of work: rolled back while the guard lives, or committed
    // with it; either way the setting is the session's once the guard goes.
    for (const bool confirma : {false, true}) {
        ponJit("on");
        {
            Transaction tr(firm());
            const NoJit sinJit(firm());
            EXPECT_EQ(jit(), QStringLiteral("off"));
            if (confirma) tr.commit();
        }
        EXPECT_EQ(jit(), QStringLiteral("on")) << confirma;
        {
            Transaction tr(firm());
            { const NoJit sinJit(firm()); }
            EXPECT_EQ(jit(), QStringLiteral("on")) << confirma;
            if (confirma) tr.commit();
        }
        EXPECT_EQ(jit(), QStringLiteral("on")) << confirma;
    }
}

}  // namespace
