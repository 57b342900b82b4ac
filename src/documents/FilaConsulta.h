#pragma once

#include "platform/db/Query.h"
#include "platform/money/Currency.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// A query's current row kept by field name, as the sales windows take a
// customer's data from it after the query is closed.
namespace qv::documents {

inline QVariantMap filaDe(const qv::db::Query &q) {
    QVariantMap m;
    for (const QString &n : q.fieldNames()) m.insert(n, q.field(n).value());
    return m;
}
// The column as text; empty when missing or null.
inline QString textoDe(const QVariantMap &m, const char *c) {
    const QVariant v = m.value(QString::fromLatin1(c));
    return v.isNull() ? QString() : v.toString();
}
// The column as a whole number; 0 when missing or null.
inline int enteroDe(const QVariantMap &m, const char *c) {
    return m.value(QString::fromLatin1(c)).toInt();
}

// The field of the query's current row: empty text or zero when
// the query has no such column or it is null.
inline QString textoCampo(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asString() : QString();
}
inline int enteroCampo(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asInteger() : 0;
}
inline qv::Currency importeCampo(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asCurrency() : qv::Currency();
}

}  // namespace qv::documents
