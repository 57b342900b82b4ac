#include "platform/db/WholeTablesPlan.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDebug>

namespace qv::db {

namespace {

// set_config through a SELECT: a read, so the session counts no write.
// Gives each setting with the value the session had.
std::vector<std::pair<QString, QString>> ponPlan(Connection &c, const std::vector<std::pair<QString, QString>> &valores) {
    QStringList columnas;
    for (size_t i = 0; i < valores.size(); ++i)
        columnas << QStringLiteral("current_setting(:n%1) AS a%1, set_config(:n%1, :v%1, false) AS c%1").arg(i);
    Query q(c, QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")));
    for (size_t i = 0; i < valores.size(); ++i)
        q.bind(QStringLiteral("n%1").arg(i), valores[i].first).bind(QStringLiteral("v%1").arg(i), valores[i].second);
    q.open();
    std::vector<std::pair<QString, QString>> antes;
    for (size_t i = 0; i < valores.size(); ++i) antes.emplace_back(valores[i].first, q.value(int(2 * i)).toString());
    return antes;
}

}  // namespace

WholeTablesPlan::WholeTablesPlan(Connection &c, bool overWholeTables) {
    if (c.engine() != Engine::PostgreSQL || !overWholeTables) return;
    before_ = ponPlan(c, {{QStringLiteral("enable_nestloop"), QStringLiteral("off")},
                          {QStringLiteral("work_mem"), QStringLiteral("64MB")}});
    conn_ = &c;
}

WholeTablesPlan::~WholeTablesPlan() {
    if (!conn_ || !conn_->connected()) return;
    try {
        ponPlan(*conn_, before_);
    } catch (const DbError &e) {
        // Inside a transaction the database has refused: its rollback takes
        // the change back.  Said, not hidden.
        qWarning().noquote() << e.text();
    } catch (const std::exception &e) {
        qWarning() << e.what();
    }
}

}  // namespace qv::db
