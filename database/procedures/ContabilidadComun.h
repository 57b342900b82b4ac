#pragma once

// Small helpers of the ledger procedures: an INSERT of declared parameters
// into a table's columns, and one-value reads.
#include "platform/db/DbError.h"
#include "platform/db/LecturaPorFilas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/SerialSequence.h"
#include "platform/db/UnitNote.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qv::procedures::conta {

// The text of a name the code writes as a literal (a column's, a
// parameter's), made once per thread and literal and handed out shared: a
// procedure that builds a row of fifty columns at every call converts and
// allocates none of them again.  The text kept is checked against the
// characters it was made from, so a name that is no literal (a buffer used
// again for another name) is never mistaken for the one before.
inline QString nombreLiteral(const char *s) {
    thread_local QHash<const char *, QString> hechos;
    const auto igual = [s](const QString &t) {
        const qsizetype n = t.size();
        for (qsizetype i = 0; i < n; ++i)
            if (s[i] == '\0' || QChar::fromLatin1(s[i]) != t[i]) return false;
        return s[n] == '\0';
    };
    if (const auto it = hechos.constFind(s); it != hechos.cend() && igual(*it)) return *it;
    // A few hundred literals at most: a table that grows past that is made anew.
    if (hechos.size() >= 4096) hechos.clear();
    return hechos.insert(s, QString::fromLatin1(s)).value();
}

// A column and where its value comes from: a declared parameter (its stored
// form) or a fixed value.
struct Valor {
    Valor(const char *c, const char *p) : columna(nombreLiteral(c)), parametro(nombreLiteral(p)) {}
    Valor(const char *c, QVariant v) : columna(nombreLiteral(c)), fijo(std::move(v)) {}
    QString columna;
    QString parametro;
    QVariant fijo;
};

using Fila = std::vector<std::pair<QString, QVariant>>;

// `fila`'s columns joined by commas and their marks :v0, :v1 … likewise,
// for an INSERT's text that its caller words itself.
inline std::pair<QString, QString> columnasYMarcas(const Fila &fila) {
    QStringList cols, marcas;
    for (std::size_t i = 0; i < fila.size(); ++i) {
        cols << fila[i].first;
        marcas << QStringLiteral(":v%1").arg(i);
    }
    return {cols.join(u','), marcas.join(u',')};
}

// The INSERT of one row of `tabla` with `fila`'s columns, their values
// marked :v0, :v1 … in order, then `columnaMas` with the expression
// `valorMas` when given, ON CONFLICT DO NOTHING when `sinChoque`, RETURNING
// `devuelve` (none when empty).  The text is made once per table and column
// list on this thread and found again by comparing the columns themselves,
// without a key built of them: a procedure called for every document of a
// run, on a header of a hundred columns, pays for its values only.
inline QString textoInsercion(const QString &tabla, const Fila &fila, const QString &devuelve, bool sinChoque = false,
                              const QString &columnaMas = {}, const QString &valorMas = {}) {
    struct Hecho {
        QString tabla, devuelve, columnaMas, valorMas;
        bool sinChoque = false;
        std::vector<QString> columnas;
        QString texto;
        bool es(const QString &t, const Fila &f, const QString &d, bool sc, const QString &cm, const QString &vm) const {
            if (columnas.size() != f.size() || sinChoque != sc || tabla != t || devuelve != d || columnaMas != cm ||
                valorMas != vm)
                return false;
            for (std::size_t i = 0; i < columnas.size(); ++i)
                if (columnas[i] != f[i].first) return false;
            return true;
        }
    };
    // A few dozen statements at most: the oldest gives way to a new one.
    constexpr std::size_t MaxHechos = 64;
    thread_local std::vector<Hecho> hechos;
    thread_local std::size_t siguiente = 0;
    for (const Hecho &h : hechos)
        if (h.es(tabla, fila, devuelve, sinChoque, columnaMas, valorMas)) return h.texto;
    Hecho h{tabla, devuelve, columnaMas, valorMas, sinChoque, {}, {}};
    QString cols;
    QStringList marcas;
    h.columnas.reserve(fila.size());
    for (std::size_t i = 0; i < fila.size(); ++i) {
        if (!cols.isEmpty()) cols += u',';
        cols += fila[i].first;
        h.columnas.push_back(fila[i].first);
        marcas << QStringLiteral(":v%1").arg(i);
    }
    if (!columnaMas.isEmpty()) {
        cols += u',' + columnaMas;
        marcas << valorMas;
    }
    // No column to give back: no RETURNING (an SQLite insert whose rowid is
    // read instead, Query::execRowId).
    h.texto = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)%4%5")
                  .arg(tabla, cols, marcas.join(u','), sinChoque ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString(),
                       devuelve.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + devuelve);
    if (hechos.size() < MaxHechos) {
        hechos.push_back(std::move(h));
        return hechos.back().texto;
    }
    Hecho &sitio = hechos[siguiente];
    siguiente = (siguiente + 1) % MaxHechos;
    sitio = std::move(h);
    return sitio.texto;
}

// The INSERT of one row of column values giving back its `id` column;
// `sinChoque` adds ON CONFLICT DO NOTHING (a row a unique key already holds
// is left out, with no refusal).
inline bool insertaUna(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila, bool sinChoque,
                       qint64 &nuevo) {
    const QString sql = textoInsercion(tabla, fila, id, sinChoque);
    nuevo = 0;
    // Read at once, in one wait with what was left queued (db::answerNow).
    return ctx.attempt([&] {
        db::Query q(ctx.conn, sql);
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        const db::Answer dada = db::answerNow(q);
        nuevo = dada.rowCount() == 0 ? 0 : dada.field(id).asInt64();
    });
}

// Inserts one row of column values and gives its id (the table's `id`
// column); a refused row (a unique key, a check) answers 0, refuses the call
// (ProcContext::attempt) and the procedure answers its own code.
inline qint64 insertaFila(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila) {
    qint64 nuevo = 0;
    return insertaUna(ctx, tabla, id, fila, false, nuevo) ? nuevo : 0;
}

// The same for a row whose refusal the procedure then asks about (a
// unique key's or a foreign key's read that picks its code): the refused
// row alone is undone (ProcContext::attemptAndAsk) and the call goes on.
inline qint64 insertaYPregunta(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila) {
    const QString sql = textoInsercion(tabla, fila, id, false);
    qint64 nuevo = 0;
    if (!ctx.attemptAndAsk([&] {
            db::Query q(ctx.conn, sql);
            for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
            const db::Answer dada = db::answerNow(q);
            nuevo = dada.rowCount() == 0 ? 0 : dada.field(id).asInt64();
        }))
        return 0;
    return nuevo;
}

// The same for a row another user's save may have stored meanwhile (a
// month's statement or deposit found or created): its id, 0 when a unique
// key already holds such a row (nothing refused: the caller reads that row),
// -1 when the row is refused otherwise (the call is refused).
inline qint64 insertaSiFalta(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila) {
    qint64 nuevo = 0;
    return insertaUna(ctx, tabla, id, fila, true, nuevo) ? nuevo : -1;
}

// The INSERT of one row whose checks ride on it: the row goes in only when
// `condicion` holds (an SQL condition over marks of its own, bound from
// `marcas`), and with `sinChoque` a row a unique key already holds is left
// out too, with no refusal.  One statement where a read and an insert were
// two: its id; 0 when the row was left out (the caller then asks, check by
// check, which one refused it, as it did before inserting); -1 when the
// database refused the row otherwise (the call is refused).  The condition
// checks rows by their key (one loan and its payments): the statement keeps
// its plan (db::Query::setPlanKept).
inline qint64 insertaSi(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila,
                        const QString &condicion, std::initializer_list<std::pair<const char *, QVariant>> marcas,
                        bool sinChoque) {
    const auto [cols, valores] = columnasYMarcas(fila);
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 WHERE %4%5 RETURNING %6")
                            .arg(tabla, cols, valores, condicion,
                                 sinChoque ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString(), id);
    qint64 nuevo = 0;
    if (!ctx.attempt([&] {
            db::Query q(ctx.conn, sql);
            q.setPlanKept(true);
            for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
            for (const auto &[n, v] : marcas) q.bind(QString::fromLatin1(n), v);
            const db::Answer dada = db::answerNow(q);
            nuevo = dada.rowCount() == 0 ? 0 : dada.field(id).asInt64();
        }))
        return -1;
    return nuevo;
}

// Whether a row the call writes can go without its answer: on PostgreSQL,
// inside its caller's unit of work with no level between (a refusal fails
// the whole unit wherever it surfaces), no reading streaming its rows.
inline bool enColaDeUnidad(db::ProcContext &ctx) {
    return ctx.conn.engine() == db::Engine::PostgreSQL && ctx.inCallersUnit() && !db::lectura::leyendo(ctx.conn);
}

// The rows the open unit queued (encolaFila), by table and id.
using FilasEncoladas = QSet<std::pair<QString, qint64>>;
inline const char claveFilasEncoladas = 0;

// Whether the open unit queued the row `id` of `tabla`: a row of another
// table that only needs that one to be there may be queued after it (the
// unit fails anyway if it is refused).
inline bool encoladaEnUnidad(const db::ProcContext &ctx, const QString &tabla, qint64 id) {
    const FilasEncoladas *hay = db::findUnitNote<FilasEncoladas>(ctx.conn, &claveFilasEncoladas);
    return hay && hay->contains({tabla, id});
}

// The refusal a queued row's condition gives when it does not hold.
constexpr const char *CondicionEnCola = "22012";

// What a queued row (encolaFila) carries besides its values: columns given
// by an SQL expression (over named marks), a condition the row must hold
// (its checks, over marks of its own: the row is refused otherwise, by a
// division by zero), the marks' values, and a refusal whose SQLSTATE is
// `estado` answering `codigoEstado` instead of the call's code (the
// condition's, or a unique key's "23505").
struct Encolada {
    std::vector<std::pair<QString, QString>> extras;
    QString condicion;
    std::vector<std::pair<const char *, QVariant>> marcas;
    const char *estado = CondicionEnCola;
    int codigoEstado = 0;
};

// One row queued in the caller's unit (enColaDeUnidad), its `id` taken
// ahead from the table's own sequence (db::nextReservedId, 64 at a time):
// the call answers that id at once, and the row goes with the unit's next
// wait, where a refusal fails the unit with the wrapper's text of `codigo`
// (ProcContext::leaveForUnit).  0 when the reservation's own wait met an
// earlier queued write's refusal (the call answers its code).
inline qint64 encolaFila(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila, int codigo,
                         const Encolada &mas = {}) {
    qint64 nuevo = 0;
    try {
        nuevo = db::nextReservedId(ctx.conn, tabla, id, 64);
    } catch (const db::DbError &) {
        return 0;
    }
    auto [cols, valores] = columnasYMarcas(fila);
    for (const auto &[columna, expresion] : mas.extras) {
        cols += u',' + columna;
        valores += u',' + expresion;
    }
    cols += u',' + id;
    valores += QStringLiteral(",:idreservado");
    const QString sql =
        QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3%4")
            .arg(tabla, cols, valores,
                 mas.condicion.isEmpty()
                     ? QString()
                     : QStringLiteral(" WHERE 1 / (CASE WHEN %1 THEN 1 ELSE 0 END) = 1").arg(mas.condicion));
    db::Query q(ctx.conn, sql);
    // The checks a condition makes are rows by their key.
    q.setPlanKept(true);
    for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
    for (const auto &[n, v] : mas.marcas) q.bind(QString::fromLatin1(n), v);
    q.bind(QStringLiteral("idreservado"), nuevo);
    db::Pipeline envio(ctx.conn);
    db::queue(q);
    if (FilasEncoladas *encoladas = db::unitNote<FilasEncoladas>(ctx.conn, &claveFilasEncoladas))
        encoladas->insert({tabla, nuevo});
    if (mas.codigoEstado != 0)
        ctx.leaveForUnit(envio, codigo, mas.estado, mas.codigoEstado);
    else
        ctx.leaveForUnit(envio, codigo);
    return nuevo;
}

// One row written inside the caller's unit without waiting for it
// (encolaFila, refused there with `codigo`'s text) or elsewhere at once
// (insertaFila): its id, 0 or less when refused.
inline qint64 escribeFila(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila,
                          int codigo) {
    if (enColaDeUnidad(ctx)) return encolaFila(ctx, tabla, id, fila, codigo);
    return insertaFila(ctx, tabla, id, fila);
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

// A row's columns and the declared parameters their values come from, laid
// out once (a static of the procedure's body): the columns' texts made once,
// the parameters looked up once per declaration (db::declaredParams), so a
// body called for every line of a document pays for its values only.  A
// column with no parameter (nullptr) takes, in order, the values its call
// gives.  The row is the one filaDe() makes of the same pairs.
class ColumnasDeParametros {
public:
    ColumnasDeParametros(std::initializer_list<std::pair<const char *, const char *>> pares) {
        columnas_.reserve(qsizetype(pares.size()));
        for (const auto &[columna, parametro] : pares) {
            columnas_ << QString::fromLatin1(columna);
            dados_.push_back(parametro == nullptr);
            if (parametro) parametros_ << QString::fromLatin1(parametro);
        }
    }

    Fila fila(db::ProcContext &ctx, std::initializer_list<QVariant> dados = {}) const {
        const std::vector<const db::ProcParam *> &declarados = db::declaredParams(ctx.procedure(), parametros_);
        Fila f;
        f.reserve(std::size_t(columnas_.size()));
        auto dado = dados.begin();
        std::size_t p = 0;
        for (qsizetype i = 0; i < columnas_.size(); ++i) {
            if (dados_[std::size_t(i)]) {
                if (dado == dados.end())
                    throw db::DbError(QStringLiteral("Falta el valor de la columna '%1'.").arg(columnas_[i]));
                f.emplace_back(columnas_[i], *dado++);
                continue;
            }
            const db::ProcParam *declarado = declarados[p];
            // Not declared: the same refusal as a read of it by name.
            f.emplace_back(columnas_[i],
                           declarado ? ctx.value(*declarado) : ctx.value(parametros_[qsizetype(p)]));
            ++p;
        }
        return f;
    }

    // The same rows of many calls of `procedimiento` handed over as lists
    // of values in the order of `orden`'s names (a package of calls): where
    // each column's value comes in such a list (-1: the list has none, the
    // column takes a null, as the call's unset parameter), found once for
    // all the lists; a parameter the procedure does not declare refuses, as
    // fila() does.
    std::vector<qsizetype> lugares(const db::ProcedureInfo &procedimiento, const db::NamedOrder &orden) const {
        std::vector<qsizetype> r;
        r.reserve(std::size_t(parametros_.size()));
        for (const QString &p : parametros_) {
            if (!procedimiento.param(p))
                throw db::DbError(QStringLiteral("El procedimiento '%1' no declara el parámetro '%2'.")
                                      .arg(db::normaliseProcedureName(procedimiento.name), p));
            r.push_back(orden.positionOfName(p));
        }
        return r;
    }
    Fila fila(const QVariantList &valores, const std::vector<qsizetype> &lugares) const {
        Fila f;
        f.reserve(std::size_t(columnas_.size()));
        std::size_t p = 0;
        for (qsizetype i = 0; i < columnas_.size(); ++i) {
            if (dados_[std::size_t(i)]) throw db::DbError(QStringLiteral("Falta el valor de la columna '%1'.").arg(columnas_[i]));
            const qsizetype k = lugares[p++];
            f.emplace_back(columnas_[i], k >= 0 && k < valores.size() ? valores[k] : QVariant());
        }
        return f;
    }

private:
    QStringList columnas_, parametros_;
    std::vector<bool> dados_;
};

// The same inserted (insertaFila).
inline qint64 inserta(db::ProcContext &ctx, const QString &tabla, const QString &id,
                      std::initializer_list<Valor> valores) {
    return insertaFila(ctx, tabla, id, filaDe(ctx, valores));
}

// The same inserted so that its refusal can be asked about (insertaYPregunta).
inline qint64 insertaYPregunta(db::ProcContext &ctx, const QString &tabla, const QString &id,
                               std::initializer_list<Valor> valores) {
    return insertaYPregunta(ctx, tabla, id, filaDe(ctx, valores));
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
