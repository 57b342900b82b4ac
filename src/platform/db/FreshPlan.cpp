#include "platform/db/FreshPlan.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDebug>

#include <tuple>
#include <utility>

namespace qv::db {

namespace {

// set_config through a SELECT: a read, so the session counts no write.
// Gives the settings the session had.
std::pair<QString, QString> ponPlan(Connection &c, const QString &jit, const QString &cache) {
    Query q(c,
            QStringLiteral("SELECT current_setting('jit') AS jit, current_setting('plan_cache_mode') AS cache, "
                           "set_config('jit', :jit, false) AS j, set_config('plan_cache_mode', :cache, false) AS c"));
    q.bind(QStringLiteral("jit"), jit).bind(QStringLiteral("cache"), cache);
    q.open();
    return {q.value(0).toString(), q.value(1).toString()};
}

}  // namespace

FreshPlan::FreshPlan(Connection &c) {
    if (c.engine() != Engine::PostgreSQL) return;
    std::tie(jit_, cache_) = ponPlan(c, QStringLiteral("off"), QStringLiteral("force_custom_plan"));
    conn_ = &c;
}

FreshPlan::~FreshPlan() {
    if (!conn_ || !conn_->connected()) return;
    try {
        ponPlan(*conn_, jit_, cache_);
    } catch (const DbError &e) {
        // Inside a transaction the database has refused: its rollback takes
        // the change back.  Said, not hidden.
        qWarning().noquote() << e.text();
    } catch (const std::exception &e) {
        qWarning() << e.what();
    }
}

}  // namespace qv::db
