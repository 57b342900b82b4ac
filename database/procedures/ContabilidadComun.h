#pragma once

// Small helpers of the ledger procedures: an INSERT of declared parameters
// into a table's columns, and one-value reads.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace qv::procedures::conta {

// A column and where its value comes from: a declared parameter (its stored
// form) or a fixed value.
struct Valor {
    Valor(const char *c, const char *p) : columna(QString::fromLatin1(c)), parametro(QString::fromLatin1(p)) {}
    Valor(const char *c, QVariant v) : columna(QString::fromLatin1(c)), fijo(std::move(v)) {}
    QString columna;
    QString parametro;
    QVariant fijo;
};

// Inserts one row and gives its id (the table's `id` column); inside a
// savepoint, so a refused row answers 0 and the transaction goes on.
inline qint64 inserta(db::ProcContext &ctx, const QString &tabla, const QString &id, std::initializer_list<Valor> valores) {
    QStringList cols, marcas;
    int i = 0;
    for (const Valor &v : valores) {
        cols << v.columna;
        marcas << QStringLiteral(":v%1").arg(i++);
    }
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3) RETURNING %4")
                            .arg(tabla, cols.join(u','), marcas.join(u','), id);
    qint64 nuevo = 0;
    const bool ok = ctx.attempt([&] {
        db::Query q(ctx.conn, sql);
        int j = 0;
        for (const Valor &v : valores)
            q.bind(QStringLiteral("v%1").arg(j++), v.parametro.isEmpty() ? v.fijo : ctx.value(v.parametro));
        q.open();
        nuevo = q.eof() ? 0 : q.field(id).asInt64();
    });
    return ok ? nuevo : 0;
}

// A text for a column that refuses nulls: a null text binds as NULL, so it
// goes as the empty text.
inline QVariant noNulo(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// The first column of the first row, or `vacio` when there is none or it is null.
inline QVariant valor(db::Connection &c, const QString &sql,
                      std::initializer_list<std::pair<const char *, QVariant>> params = {},
                      const QVariant &vacio = {}) {
    db::Query q(c, sql);
    for (const auto &[n, v] : params) q.bind(QString::fromLatin1(n), v);
    q.open();
    if (q.eof()) return vacio;
    const db::Field f = q.field(q.fieldNames().first());
    return f.isNull() ? vacio : f.value();
}

inline int ejecuta(db::Connection &c, const QString &sql,
                   std::initializer_list<std::pair<const char *, QVariant>> params = {}) {
    db::Query q(c, sql);
    for (const auto &[n, v] : params) q.bind(QString::fromLatin1(n), v);
    return q.exec();
}

}  // namespace qv::procedures::conta
