#pragma once

// A save against the bare statements that write the same rows: the rows one
// save added to the firm's tables are read back after it (untimed), taken
// out again, and written anew by one prepared INSERT per table run once per
// row, in one commit, with the values the save gave them (its ids and
// numbers included), nothing read, numbered or checked before.  Both sides
// are counted (filas, filas_base) and their times kept under guardado_s and
// insert_s, the ratio the bare statements' time over the save's.
//
// A table's rows are told by its first column (its serial key): those above
// the highest the table held before the save.  A table whose column is named
// as another's key (a document's lines, its register rows) is emptied of the
// new rows before that one and written after it.
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qv::bench {

struct FilasDeTabla {
    QString tabla, clave;
    QStringList columnas;
    std::vector<QVariantList> filas;
};

// The columns of each table of the connection's own database, in order,
// and the tables whose first column (their key) is an integer.
inline QMap<QString, QStringList> columnasPorTabla(db::Connection &c, QSet<QString> *conClaveEntera = nullptr) {
    QMap<QString, QStringList> r;
    const auto entera = [&](const QString &t, const QString &tipo) {
        if (conClaveEntera && r[t].size() == 1 && tipo.contains(QStringLiteral("int"), Qt::CaseInsensitive))
            conClaveEntera->insert(t);
    };
    if (c.engine() == db::Engine::SQLite) {
        const QStringList tablas = filasPorTabla(c).keys();
        for (const QString &t : tablas) {
            db::Query q(c, QStringLiteral("SELECT name, type FROM pragma_table_info(:t) ORDER BY cid"));
            q.bind(QStringLiteral("t"), t);
            for (q.open(); !q.eof(); q.next()) {
                r[t] << q.value(0).toString();
                entera(t, q.value(1).toString());
            }
        }
        return r;
    }
    db::Query q(c, QStringLiteral("SELECT c.table_name, c.column_name, c.data_type FROM information_schema.columns c "
                                  "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND "
                                  "t.table_name = c.table_name AND t.table_type = 'BASE TABLE' "
                                  "WHERE c.table_schema = current_schema() ORDER BY c.table_name, c.ordinal_position"));
    for (q.open(); !q.eof(); q.next()) {
        r[q.value(0).toString()] << q.value(1).toString();
        entera(q.value(0).toString(), q.value(2).toString());
    }
    return r;
}

inline QString entreComillas(QString n) {
    return u'"' + n.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

class MismasFilas {
public:
    explicit MismasFilas(db::Connection &c) : c_(c), columnas_(columnasPorTabla(c, &enteras_)) {}

    // Before the save: each table's count and highest key.
    void marca() {
        antes_ = filasPorTabla(c_);
        conoce(antes_);
        maximos_.clear();
        QStringList partes;
        QStringList tablas;
        for (const QString &t : antes_.keys())
            if (enteras_.contains(t)) tablas << t;
        for (const QString &t : tablas)
            partes << QStringLiteral("(SELECT COALESCE(MAX(%1), 0) FROM %2)")
                          .arg(entreComillas(columnas_.value(t).value(0)), entreComillas(t));
        db::Query q(c_, QStringLiteral("SELECT ") + partes.join(QStringLiteral(", ")));
        q.open();
        for (int i = 0; i < tablas.size(); ++i) maximos_.insert(tablas[i], q.value(i).toLongLong());
    }

    // After the save: its new rows read back, in the order they can be
    // written again (a table before those that name its key).
    qint64 lee() {
        const QMap<QString, qint64> despues = filasPorTabla(c_);
        // A table the save made (a counters table on first use) held nothing before.
        conoce(despues);
        leidas_.clear();
        qint64 n = 0;
        for (auto it = despues.cbegin(); it != despues.cend(); ++it) {
            if (it.value() <= antes_.value(it.key())) continue;
            if (!enteras_.contains(it.key())) {
                // A table keyed by its texts (the numbering's counters, a
                // row the first save of a scope makes): not written again,
                // counted apart.
                sinCopiar_ += it.value() - antes_.value(it.key());
                continue;
            }
            FilasDeTabla f{it.key(), columnas_.value(it.key()).value(0), columnas_.value(it.key()), {}};
            QStringList cols;
            for (const QString &col : f.columnas) cols << entreComillas(col);
            db::Query q(c_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 > :m ORDER BY %3")
                                .arg(cols.join(QStringLiteral(", ")), entreComillas(f.tabla), entreComillas(f.clave)));
            q.bind(QStringLiteral("m"), maximos_.value(f.tabla));
            for (q.open(); !q.eof(); q.next()) {
                QVariantList fila;
                for (int i = 0; i < f.columnas.size(); ++i) fila << q.value(i);
                f.filas.push_back(std::move(fila));
            }
            n += qint64(f.filas.size());
            leidas_.push_back(std::move(f));
        }
        // A table that names another's key goes after it: each turn takes
        // the tables that name no key of those still left.
        std::vector<FilasDeTabla> orden, resto = std::move(leidas_);
        while (!resto.empty()) {
            std::vector<char> espera;
            for (const FilasDeTabla &f : resto)
                espera.push_back(std::any_of(resto.cbegin(), resto.cend(), [&f](const FilasDeTabla &o) {
                    return o.tabla != f.tabla && f.columnas.contains(o.clave);
                }));
            std::vector<FilasDeTabla> quedan;
            for (std::size_t i = 0; i < resto.size(); ++i) (espera[i] ? quedan : orden).push_back(std::move(resto[i]));
            if (quedan.size() == resto.size()) {  // names in a circle: as read
                for (FilasDeTabla &f : quedan) orden.push_back(std::move(f));
                quedan.clear();
            }
            resto = std::move(quedan);
        }
        leidas_ = std::move(orden);
        return n;
    }

    // The rows read taken out again (those that name a key first).
    void quita() {
        db::Transaction tr(c_);
        for (auto it = leidas_.crbegin(); it != leidas_.crend(); ++it) {
            db::Query q(c_, QStringLiteral("DELETE FROM %1 WHERE %2 > :m").arg(entreComillas(it->tabla), entreComillas(it->clave)));
            q.bind(QStringLiteral("m"), maximos_.value(it->tabla));
            q.exec();
        }
        tr.commit();
    }

    // The bare statements: one INSERT per table, run per row, one commit.
    void escribe() {
        db::Transaction tr(c_);
        for (const FilasDeTabla &f : leidas_) {
            QStringList cols, marcas;
            for (int i = 0; i < f.columnas.size(); ++i) {
                cols << entreComillas(f.columnas[i]);
                marcas << QStringLiteral(":c%1").arg(i);
            }
            db::Query q(c_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(entreComillas(f.tabla), cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
            for (const QVariantList &fila : f.filas) {
                for (int i = 0; i < fila.size(); ++i) q.bindAt(i, fila[i]);
                q.exec();
            }
        }
        tr.commit();
    }

    const std::vector<FilasDeTabla> &leidas() const { return leidas_; }
    // Rows of tables keyed by texts the saves added, never written again.
    qint64 sinCopiar() const { return sinCopiar_; }
    // The rows of the tables read that `f` added.
    qint64 escritasEnLeidas(const std::function<void()> &f) {
        const QMap<QString, qint64> antes = filasPorTabla(c_);
        f();
        const QMap<QString, qint64> despues = filasPorTabla(c_);
        qint64 n = 0;
        for (const FilasDeTabla &t : leidas_) n += despues.value(t.tabla) - antes.value(t.tabla);
        return n;
    }

private:
    // The columns of tables made since they were last read.
    void conoce(const QMap<QString, qint64> &tablas) {
        for (auto it = tablas.cbegin(); it != tablas.cend(); ++it)
            if (columnas_.value(it.key()).isEmpty()) {
                columnas_ = columnasPorTabla(c_, &enteras_);
                return;
            }
    }

    db::Connection &c_;
    QSet<QString> enteras_;  // before columnas_: both filled at once
    QMap<QString, QStringList> columnas_;
    QMap<QString, qint64> antes_, maximos_;
    std::vector<FilasDeTabla> leidas_;
    qint64 sinCopiar_ = 0;
};

// `guardar` (one save, a new document each call) against the bare
// statements writing its rows in each of the databases it writes (a loan
// between companies writes both books): the smaller of three runs of each,
// alternated.  Sets guardado_s, insert_s, filas, filas_base, the rows of
// tables keyed by texts not written again (filas_sin_copiar) and razon (bare
// over ours), judged against `objetivo` (at least).  `prepara`, when given,
// runs before each save outside the timing (what the window reads before
// its "Guardar": the number it shows, its preview).  In the ten-run mode the
// save runs ten times in a row first.
inline void contraSentenciasDesnudas(benchmark::State &state, const std::vector<db::Connection *> &bases,
                                     const std::function<void()> &guardar, const std::function<void()> &prepara = {},
                                     double objetivo = 0.5) {
    std::vector<std::unique_ptr<MismasFilas>> m;
    for (db::Connection *c : bases) m.push_back(std::make_unique<MismasFilas>(*c));
    double a = 1e9, b = 1e9;
    const auto antes = [&] {
        if (prepara) prepara();
    };
    // A first save outside the timing: what a scope's first number makes
    // (its counter row) is made, the caches warm.
    antes();
    guardar();
    if (diezCorridas())
        a = diezVeces([&] {
            antes();
            guardar();
        });
    qint64 filas = 0, filasBase = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            antes();
            for (auto &x : m) x->marca();
            a = std::min(a, segundos(guardar));
            filas = filasBase = 0;
            for (auto &x : m) {
                filas += x->lee();
                x->quita();
            }
            if (filas == 0) throw std::runtime_error("el guardado no escribió filas");
            double t = 0;
            for (auto &x : m) filasBase += x->escritasEnLeidas([&] { t += segundos([&] { x->escribe(); }); });
            b = std::min(b, t);
        }
    }
    qint64 sinCopiar = 0;
    for (auto &x : m) sinCopiar += x->sinCopiar();
    state.counters["guardado_s"] = a;
    state.counters["insert_s"] = b;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    state.counters["filas_sin_copiar"] = double(sinCopiar);
    const double razon = a > 0 ? b / a : 0;
    state.counters["razon"] = razon;
    meta(state, razon, objetivo, Sentido::AlMenos);
}

inline void contraSentenciasDesnudas(benchmark::State &state, db::Connection &c, const std::function<void()> &guardar,
                                     const std::function<void()> &prepara = {}, double objetivo = 0.5) {
    contraSentenciasDesnudas(state, std::vector<db::Connection *>{&c}, guardar, prepara, objetivo);
}

}  // namespace qv::bench
