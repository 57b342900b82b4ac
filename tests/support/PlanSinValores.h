#pragma once

// The plan PostgreSQL keeps for a statement the session prepared, as it
// would run with no values to plan for: EXPLAIN of the statement under a
// generic plan (its marks given as NULL), the session's own rule set back
// after.  For the tests that show a kept plan stays on its index.
#include "platform/db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace qv::test {

inline QString planSinValores(db::Connection &c, const QString &nombre, qint64 marcas) {
    c.execute(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    QStringList nulos;
    for (qint64 i = 0; i < marcas; ++i) nulos << QStringLiteral("NULL");
    QString texto;
    {
        // EXPLAIN cannot be prepared: sent as it stands.
        QSqlQuery plan(c.handle());
        if (plan.exec(QStringLiteral("EXPLAIN EXECUTE %1%2")
                          .arg(nombre, nulos.isEmpty() ? QString() : u'(' + nulos.join(u',') + u')'))) {
            while (plan.next()) texto += plan.value(0).toString() + u'\n';
        } else {
            ADD_FAILURE() << plan.lastError().text().toStdString();
        }
    }
    c.execute(QStringLiteral("RESET plan_cache_mode"));
    return texto;
}

}  // namespace qv::test
