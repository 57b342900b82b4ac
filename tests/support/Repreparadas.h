#pragma once

// The engine's statements a step runs on SQLite, and how many of their runs
// the engine had to prepare again first (SQLite does so at the run after a
// value is bound to a statement whose plan it chose by looking at the value
// that was bound: a partial key's condition matched against a bound value).

#include "platform/db/Connection.h"

#include <QSqlDriver>
#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <map>

namespace qv::test {

struct Preparaciones {
    int corridas = 0, repreparadas = 0;
    QStringList textos;  // of the runs prepared again
};

// Runs `paso` with `anota` hearing each statement SQLite starts on `c`
// (sqlite3_trace_v2's statement event, `ctx` handed back), the hook taken
// off again whatever `paso` does.
inline void conTraza(db::Connection &c, int (*anota)(unsigned, void *, void *, void *), void *ctx,
                     const std::function<void()> &paso) {
    const QVariant v = c.driver()->handle();
    sqlite3 *h = *static_cast<sqlite3 *const *>(v.data());
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, anota, ctx);
    try {
        paso();
    } catch (...) {
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
}

// The statements a step sends, as the engine prepared them.
inline QStringList enviadas(db::Connection &c, const std::function<void()> &paso) {
    QStringList textos;
    conTraza(
        c,
        [](unsigned, void *ctx, void *p, void *) -> int {
            static_cast<QStringList *>(ctx)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))));
            return 0;
        },
        &textos, paso);
    return textos;
}

inline Preparaciones preparacionesDe(db::Connection &c, const std::function<void()> &paso) {
    struct Estado {
        Preparaciones p;
        std::map<sqlite3_stmt *, int> vistas;
    } e;
    const auto anota = [](unsigned, void *ctx, void *p, void *) -> int {
        auto &e = *static_cast<Estado *>(ctx);
        auto *st = static_cast<sqlite3_stmt *>(p);
        const int n = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
        ++e.p.corridas;
        if (const auto it = e.vistas.find(st); it != e.vistas.end() && n > it->second) {
            ++e.p.repreparadas;
            e.p.textos << QString::fromUtf8(sqlite3_sql(st));
        }
        e.vistas[st] = n;
        return 0;
    };
    conTraza(c, anota, &e, paso);
    return e.p;
}

// Of `textos`, those that name one of `tablas`.
inline QStringList queNombran(const QStringList &textos, std::initializer_list<const char *> tablas) {
    QStringList propias;
    for (const QString &t : textos)
        for (const char *tabla : tablas)
            if (t.contains(QString::fromLatin1(tabla))) {
                propias << t;
                break;
            }
    return propias;
}

}  // namespace qv::test
