#pragma once

// The rows a run writes, counted the same way on both sides of a benchmark:
// the rows of every table of the firm's database before and after, so a
// bare baseline that writes fewer rows than the program (or more) shows in
// bench/run-all's "filas (prog./base)" column instead of hiding in its ratio.
#include "bench/Meta.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace qv::bench {

// Rows of each table of the connection's own database (its schema on
// PostgreSQL; the attached central database is not counted), or of the
// tables of `esquema` (the attached database on SQLite, the schema on
// PostgreSQL) when one is named: one query for them all.
inline QMap<QString, qint64> filasPorTabla(db::Connection &c, const QString &esquema = {}) {
    const bool sqlite = c.engine() == db::Engine::SQLite;
    const auto nombre = [](QString n) { return u'"' + n.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"'; };
    QString sql;
    if (sqlite)
        sql = QStringLiteral("SELECT name FROM %1sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                  .arg(esquema.isEmpty() ? QString() : nombre(esquema) + u'.');
    else
        sql = QStringLiteral(
                  "SELECT table_name FROM information_schema.tables WHERE table_schema = %1 AND "
                  "table_type = 'BASE TABLE'")
                  .arg(esquema.isEmpty() ? QStringLiteral("current_schema()") : QStringLiteral(":e"));
    db::Query t(c, sql);
    if (!sqlite && !esquema.isEmpty()) t.bind(QStringLiteral("e"), esquema);
    QStringList tablas;
    for (t.open(); !t.eof(); t.next()) tablas << t.value(0).toString();
    t.close();
    QMap<QString, qint64> r;
    if (tablas.isEmpty()) return r;
    QStringList cuentas;
    const QString prefijo = esquema.isEmpty() ? QString() : nombre(esquema) + u'.';
    for (const QString &n : tablas) cuentas << QStringLiteral("(SELECT COUNT(*) FROM %1%2)").arg(prefijo, nombre(n));
    db::Query q(c, QStringLiteral("SELECT ") + cuentas.join(QStringLiteral(", ")));
    q.open();
    for (int i = 0; i < tablas.size(); ++i) r.insert(tablas[i], q.value(i).toLongLong());
    return r;
}

// Their sum.
inline qint64 filasTotales(db::Connection &c, const QString &esquema = {}) {
    qint64 n = 0;
    for (qint64 v : filasPorTabla(c, esquema)) n += v;
    return n;
}

// Rows written from here on, new or changed in place, which a count of rows
// does not see when a run only updates one (a numbering's counter row): on
// SQLite the connection's own count of rows its statements inserted,
// updated or deleted; on PostgreSQL every row version of the connection's
// own schema made by a transaction that began after the mark (its xmin past
// the transaction id the mark took), the database being the benchmark's
// alone.  marcaEscrituras() before the run, escritasDesde() after it.
inline qint64 marcaEscrituras(db::Connection &c) {
    db::Query q(c, c.engine() == db::Engine::SQLite ? QStringLiteral("SELECT total_changes() AS n")
                                                    : QStringLiteral("SELECT txid_current() % 4294967296 AS n"));
    q.open();
    return q.value(0).toLongLong();
}
inline qint64 escritasDesde(db::Connection &c, qint64 marca) {
    if (c.engine() == db::Engine::SQLite) return marcaEscrituras(c) - marca;
    db::Query t(c, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                  "current_schema() AND table_type = 'BASE TABLE'"));
    QStringList cuentas;
    for (t.open(); !t.eof(); t.next())
        cuentas << QStringLiteral("(SELECT COUNT(*) FROM \"%1\" WHERE xmin::text::bigint > :m)")
                       .arg(t.value(0).toString().replace(QStringLiteral("\""), QStringLiteral("\"\"")));
    t.close();
    if (cuentas.isEmpty()) return 0;
    db::Query q(c, QStringLiteral("SELECT ") + cuentas.join(QStringLiteral(" + ")) + QStringLiteral(" AS n"));
    q.bind(QStringLiteral("m"), marca);
    q.open();
    return q.value(0).toLongLong();
}

// The tables whose rows changed from `antes` to `despues`, with the change
// ("tabla +3"), to find what one side wrote and the other did not.
inline QStringList cambios(const QMap<QString, qint64> &antes, const QMap<QString, qint64> &despues) {
    QStringList r;
    for (auto it = despues.cbegin(); it != despues.cend(); ++it)
        if (const qint64 d = it.value() - antes.value(it.key()); d != 0)
            r << QStringLiteral("%1 %2%3").arg(it.key(), d > 0 ? QStringLiteral("+") : QString()).arg(d);
    return r;
}

// Runs `f` and gives the rows it added to the connection's database.
inline qint64 filasEscritas(db::Connection &c, const std::function<void()> &f) {
    const qint64 antes = filasTotales(c);
    f();
    return filasTotales(c) - antes;
}

// bench::compara, with the rows each side wrote in its last run (counted
// outside the timed runs) as the counters "filas" and "filas_base".  Each
// side runs `veces` times, alternated, and its smallest time is kept: three
// by default; one where a single run takes seconds and bench/run-all's
// repetitions already give the median.  QV_BENCH_DETALLE=1 prints every
// run's times and the counting's on stderr, to see where a repetition's
// time goes.
inline std::pair<double, double> comparaContando(benchmark::State &state, db::Connection &c,
                                                 const std::function<void()> &nuestro,
                                                 const std::function<void()> &base, int veces = 3) {
    const bool detalle = qEnvironmentVariableIsSet("QV_BENCH_DETALLE");
    double a = 1e9, b = 1e9;
    // The ten-run mode (bench::diezCorridas): ours ten times in a row first.
    if (diezCorridas()) a = diezVeces(nuestro);
    qint64 filas = 0, filasBase = 0;
    for (int i = 0; i < std::max(veces, 1); ++i) {
        double ta = 0, tb = 0;
        const double conteo = segundos([&] {
            filas = filasEscritas(c, [&] { ta = segundos(nuestro); });
            filasBase = filasEscritas(c, [&] { tb = segundos(base); });
        });
        a = std::min(a, ta);
        b = std::min(b, tb);
        if (detalle)
            std::fprintf(stderr, "corrida %d de %d: nuestro %.3f s, base %.3f s, conteo de filas %.3f s\n", i + 1,
                         std::max(veces, 1), ta, tb, conteo - ta - tb);
    }
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    return {a, b};
}

// Runs `lectura` (a bare read of what a benchmark reads, untimed) the first
// time `clave` is met in the program: the server's caches (PostgreSQL's
// shared buffers, the system's page cache under either engine) are then
// warm when the first repetition starts, as they are for the later ones,
// and the same for both sides of it.  Nothing of the program's own is
// kept by it.
inline void calientaServidor(const QString &clave, const std::function<void()> &lectura) {
    static QStringList hechos;
    if (hechos.contains(clave)) return;
    lectura();
    hechos << clave;
}

// One hand-written query read to its end (its result taken whole): a report
// window's baseline.
inline qint64 leeTodo(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.setFetchWhole(true);
    q.open();
    qint64 n = 0;
    for (; !q.eof(); q.next()) n += q.value(0).toLongLong() != 0;
    q.close();
    return n;
}

// Whether a baseline query returns the rows a report procedure gave (`filas`,
// its result rows): the same number, and row by row the same values in
// the same order, column by column by position (dates compared in their
// stored text, whatever type each engine gives them).  Empty when they
// agree; otherwise the first difference, for the benchmark's error row.
inline QString difiereDe(db::MemTable &filas, db::Connection &c, const QString &sql) {
    const auto texto = [](const QVariant &v) {
        if (v.isNull() || !v.isValid()) return QString();
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return v.toString();
    };
    db::Query q(c, sql);
    q.setFetchWhole(true);
    q.open();
    const int columnas = int(filas.columns().size());
    if (q.fieldNames().size() != columnas)
        return QStringLiteral("la consulta base da %1 columnas y el procedimiento %2")
            .arg(q.fieldNames().size())
            .arg(columnas);
    std::size_t n = 0;
    const auto &renglones = filas.rows();
    for (; !q.eof(); q.next(), ++n) {
        if (n >= renglones.size()) return QStringLiteral("la consulta base da más filas que el procedimiento");
        for (int i = 0; i < columnas; ++i)
            if (texto(q.value(i)) != texto(renglones[n][std::size_t(i)]))
                return QStringLiteral("fila %1, columna %2: %3 en la base, %4 en el procedimiento")
                    .arg(n + 1)
                    .arg(filas.columns()[i], texto(q.value(i)), texto(renglones[n][std::size_t(i)]));
    }
    if (n != renglones.size()) return QStringLiteral("la consulta base da menos filas que el procedimiento");
    return {};
}

// A report window's "Ejecutar" against its baseline query: the ratio, the
// baseline's time, the rows of `grid`, and the goal of at most `objetivo`
// times the query.
template <class Ventana, class Rejilla>
void comparaVentana(benchmark::State &state, db::Connection &c, Ventana &w, const QString &base, Rejilla *grid,
                    double objetivo = 2) {
    std::pair<double, double> t;
    for (auto _ : state)
        t = comparaContando(
            state, c, [&] { w.btnEjecutarClick(); }, [&] { leeTodo(c, base); });
    state.counters["razon"] = t.first / t.second;
    // Both sides under their own names and units: the window's run and the query's.
    state.counters["ventana_ms"] = t.first * 1000;
    state.counters["base_ms"] = t.second * 1000;
    state.counters["renglones"] = grid->model()->rowCount();
    meta(state, t.first / t.second, objetivo, Sentido::CuandoMucho);
}

}  // namespace qv::bench
