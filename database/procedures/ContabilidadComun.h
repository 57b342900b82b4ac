#pragma once

// Small helpers of the ledger procedures: an INSERT of declared parameters
// into a table's columns, and one-value reads.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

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

using Fila = std::vector<std::pair<QString, QVariant>>;

// ":v0,:v1,...": the places of `n` values bound by position, made once for
// each count (a header of a hundred columns is written many times a save).
inline const QString &marcasPosicionales(std::size_t n) {
    thread_local std::vector<QString> hechas;
    if (hechas.size() <= n) hechas.resize(n + 1);
    QString &m = hechas[n];
    if (m.isEmpty())
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0) m += u',';
            m += QStringLiteral(":v") + QString::number(i);
        }
    return m;
}

// The INSERT of a row of column values bound by position, `extra` after the
// values (a conflict clause), giving back the column `id`.
inline QString textoInsercion(const QString &tabla, const Fila &fila, const QString &id,
                              const QString &extra = QString()) {
    QString cols;
    for (std::size_t i = 0; i < fila.size(); ++i) {
        if (i > 0) cols += u',';
        cols += fila[i].first;
    }
    return QStringLiteral("INSERT INTO \"") + tabla + QStringLiteral("\" (") + cols + QStringLiteral(") VALUES (") +
           marcasPosicionales(fila.size()) + u')' + extra + QStringLiteral(" RETURNING ") + id;
}

// The INSERT of one row of column values giving back its `id` column;
// `sinChoque` adds ON CONFLICT DO NOTHING (a row a unique key already holds
// is left out, with no refusal).
inline bool insertaUna(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila, bool sinChoque,
                       qint64 &nuevo) {
    const QString sql =
        textoInsercion(tabla, fila, id, sinChoque ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString());
    nuevo = 0;
    return ctx.attempt([&] {
        db::Query q(ctx.conn, sql);
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        q.open();
        nuevo = q.eof() ? 0 : q.field(id).asInt64();
    });
}

// Inserts one row of column values and gives its id (the table's `id`
// column); a refused row (a unique key, a check) answers 0, refuses the call
// (ProcContext::attempt) and the procedure answers its own code.
inline qint64 insertaFila(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila) {
    qint64 nuevo = 0;
    return insertaUna(ctx, tabla, id, fila, false, nuevo) ? nuevo : 0;
}

// The same for a row another user's save may have stored meanwhile (a
// month's statement or deposit found or created): its id, 0 when a unique
// key already holds such a row (nothing refused: the caller reads that row),
// -1 when the row is refused otherwise (the call is refused).
inline qint64 insertaSiFalta(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila) {
    qint64 nuevo = 0;
    return insertaUna(ctx, tabla, id, fila, true, nuevo) ? nuevo : -1;
}

// A row of values named by column: a declared parameter's stored value or a
// fixed one.
inline Fila filaDe(db::ProcContext &ctx, std::initializer_list<Valor> valores) {
    Fila fila;
    fila.reserve(valores.size());
    for (const Valor &v : valores)
        fila.emplace_back(v.columna, v.parametro.isEmpty() ? v.fijo : ctx.value(v.parametro));
    return fila;
}

// The same inserted (insertaFila).
inline qint64 inserta(db::ProcContext &ctx, const QString &tabla, const QString &id,
                      std::initializer_list<Valor> valores) {
    return insertaFila(ctx, tabla, id, filaDe(ctx, valores));
}

// A text for a column that refuses nulls: a null text binds as NULL, so it
// goes as the empty text.
inline QVariant noNulo(const QString &s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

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

// A count or id read as a whole number, 0 when there is none.
inline qint64 cuenta(db::Connection &c, const QString &sql,
                     std::initializer_list<std::pair<const char *, QVariant>> params = {}) {
    return valor(c, sql, params, 0).toLongLong();
}

// True when the company has closed that month ("mes cierres"): nothing more
// may be written into it.  The same rule as the windows' period check.
inline bool mesCerrado(db::Connection &c, const QVariant &idEmpresa, qint64 ejercicio, qint64 mes) {
    return cuenta(c,
                  QStringLiteral("SELECT COUNT(*) FROM \"mes cierres\" WHERE idempresa = :e AND ejercicio = :y "
                                 "AND mes = :m AND cerrado = 1"),
                  {{"e", idEmpresa}, {"y", ejercicio}, {"m", mes}}) > 0;
}

}  // namespace qv::procedures::conta
