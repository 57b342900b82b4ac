#include "platform/db/NoJit.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDebug>

namespace qv::db {

namespace {

// set_config through a SELECT: a read, so the session counts no write.
QString ponJit(Connection &c, const QString &valor) {
    Query q(c, QStringLiteral("SELECT current_setting('jit') AS antes, set_config('jit', :v, false) AS ahora"));
    q.bind(QStringLiteral("v"), valor);
    q.open();
    return q.value(0).toString();
}

}  // namespace

NoJit::NoJit(Connection &c) {
    if (c.engine() != Engine::PostgreSQL) return;
    antes_ = ponJit(c, QStringLiteral("off"));
    conn_ = &c;
}

NoJit::~NoJit() {
    if (!conn_ || antes_ == QLatin1String("off") || !conn_->connected()) return;
    try {
        ponJit(*conn_, antes_);
    } catch (const DbError &e) {
        // Inside a transaction the database has refused: its rollback takes
        // the change back.  Said, not hidden.
        qWarning().noquote() << e.text();
    } catch (const std::exception &e) {
        qWarning() << e.what();
    }
}

}  // namespace qv::db
