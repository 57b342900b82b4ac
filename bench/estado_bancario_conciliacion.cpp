// The bank reconciliation of a year: an account with N payments a year
// (QV_BENCH_PARTIDAS, 24,000 by default) booked in the ledger, all on the
// statements (one in ten cashed the month after, one in a hundred for a
// different amount), inside a ledger of other accounts (QV_BENCH_RELLENO
// rows, 200,000 by default).  The twelve reconciliations generated as the
// window runs them and December's shown, against one hand-written matching
// query over the year plus bare prepared INSERTs of the same detail rows, committed
// once, in the same run (goal: within 1.5x).
//
//   cmake --build build --target estado_bancario_conciliacion && build/bench/estado_bancario_conciliacion
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/estado_bancario_conciliacion
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "database/procedures/Procedures.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

using namespace qv;

namespace {

constexpr int kEjercicio = 2031;

struct Firma : bench::DemoBench {
    int banco = 0, gasto = 0;
    int partidas = 0;
};

Firma fi;

int entorno(const char *nombre, int defecto) {
    const int v = qEnvironmentVariableIntValue(nombre);
    return v > 0 ? v : defecto;
}

// The year's books and statements, written with bare prepared INSERTs.
void siembra(Firma &f) {
    auto &cnn = f.conn();
    db::Query b(cnn, QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1"));
    b.open();
    f.banco = b.field(QStringLiteral("idcuentacontable")).asInteger();
    f.gasto = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    const int idCH = func->IDTipoMovimientoPorFijo(QStringLiteral("CH"));
    f.partidas = entorno("QV_BENCH_PARTIDAS", 24000);
    const int relleno = entorno("QV_BENCH_RELLENO", 200000);
    db::Transaction tr(cnn);
    db::Query conta(cnn, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                        "idcuentacontable, importe, iddocumento, documento, iddocumentoref, "
                                        "documentoref, fecha, ejercicio, mes, referencia) VALUES (1, :n, :t, :c, :i, "
                                        ":d, :doc, :d, :doc, :f, :y, :m, :r)"));
    const auto linea = [&](int mov, const char *tipo, int cuenta, qint64 importe, int doc, const QString &documento,
                           const QDate &dia) {
        conta.bind(QStringLiteral("n"), mov)
            .bind(QStringLiteral("t"), QString::fromLatin1(tipo))
            .bind(QStringLiteral("c"), cuenta)
            .bind(QStringLiteral("i"), importe)
            .bind(QStringLiteral("d"), doc)
            .bind(QStringLiteral("doc"), documento)
            .bind(QStringLiteral("f"), QDateTime(dia, QTime(10, 0)))
            .bind(QStringLiteral("y"), dia.year())
            .bind(QStringLiteral("m"), dia.month())
            .bind(QStringLiteral("r"), QString::number(doc));
        conta.exec();
    };
    const int base = 9000000;
    // The books' other entries: balanced pairs of cents (a cargo and its
    // abono of 1.00 to 90.99 on the expense account), a movement each.
    for (int i = 0; i < relleno; ++i)
        linea(base + i / 2, i % 2 ? "Abono" : "Cargo", f.gasto, 10000 + (i / 2) % 9000 * 100, 0,
              QStringLiteral("Diario"), QDate(kEjercicio, 1 + (i / 2) % 12, 1 + (i / 2) % 28));
    // Statements: opening balance 0, the lines of each month.
    db::Query edo(cnn, QStringLiteral("INSERT INTO \"estados cuenta\" (idbancocuenta, idempresa, idsucursal, "
                                      "ejercicio, mes, saldoanterior, saldoactual) VALUES (:c, 1, 1, :y, :m, :a, :s)"));
    db::Query det(cnn, QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, "
                                      "idtipomovimiento, numero, referencia, cargo, abono, idcheque) VALUES (:e, :f, "
                                      ":t, :n, :r, :c, 0, :ch)"));
    std::vector<std::vector<std::pair<int, qint64>>> cobros(13);  // per month: (payment, amount the bank paid)
    for (int i = 0; i < f.partidas; ++i) {
        const int mes = 1 + i * 12 / f.partidas;
        const QDate dia(kEjercicio, mes, 1 + i % 28);
        const int pago = base + relleno + i;
        const qint64 importe = (100 + i % 900) * 10000;
        linea(pago, "Abono", f.banco, importe, pago, QStringLiteral("CH"), dia);
        linea(pago, "Cargo", f.gasto, importe, pago, QStringLiteral("CH"), dia);
        const int cobro = i % 10 == 0 ? std::min(12, mes + 1) : mes;
        cobros[cobro].push_back({pago, i % 100 == 0 ? importe + 35000 : importe});
    }
    qint64 saldo = 0;
    for (int m = 1; m <= 12; ++m) {
        qint64 cierre = saldo;
        for (const auto &[p, v] : cobros[m]) cierre -= v;
        edo.bind(QStringLiteral("c"), f.banco)
            .bind(QStringLiteral("y"), kEjercicio)
            .bind(QStringLiteral("m"), m)
            .bind(QStringLiteral("a"), saldo)
            .bind(QStringLiteral("s"), cierre);
        edo.exec();
        const int id = func->IDEstadoCuentaPorMes(f.banco, kEjercicio, m);
        int n = 0;
        for (const auto &[p, v] : cobros[m]) {
            det.bind(QStringLiteral("e"), id)
                .bind(QStringLiteral("f"), QDateTime(QDate(kEjercicio, m, 1 + n++ % 28), QTime(0, 0)))
                .bind(QStringLiteral("t"), idCH)
                .bind(QStringLiteral("n"), QString::number(p))
                .bind(QStringLiteral("r"), QStringLiteral("CH"))
                .bind(QStringLiteral("c"), v)
                .bind(QStringLiteral("ch"), p);
            det.exec();
        }
        saldo = cierre;
    }
    tr.commit();
    // Statistics as a firm's database has them, so that both sides are planned for the rows they read.
    cnn.execute(cnn.engine() == db::Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

Firma &firma() {
    if (fi.abierta()) return fi;
    fi.abre(2000, 2040);
    siembra(fi);
    return fi;
}

// December's detail rows as the analytic report reads them.
int muestra(Firma &f) {
    db::Query q(f.conn(), QStringLiteral("SELECT * FROM vista_conciliacion_bancaria_detalles WHERE idbancocuenta = :c "
                                         "AND idempresa = 1 AND idsucursal = 1 AND ejercicio = :y AND mes = 12 "
                                         "ORDER BY conciliacionanterior, ejercicioconcant, mesconcant, fechacreado"));
    q.bind(QStringLiteral("c"), f.banco).bind(QStringLiteral("y"), kEjercicio);
    int n = 0;
    for (q.open(); !q.eof(); q.next()) ++n;
    return n;
}

// Takes the year's reconciliations of the account away, so that a run
// generates every month anew, as the first generation of the year does.
void vaciaAnio(Firma &f) {
    auto &cnn = f.conn();
    db::Query d(cnn, QStringLiteral("DELETE FROM \"conciliacion bancaria detalles\" WHERE idconciliacion IN (SELECT "
                                    "idconciliacion FROM \"conciliacion bancaria\" WHERE idbancocuenta = :c AND "
                                    "ejercicio = :y)"));
    d.bind(QStringLiteral("c"), f.banco).bind(QStringLiteral("y"), kEjercicio);
    d.exec();
    db::Query c(cnn,
                QStringLiteral("DELETE FROM \"conciliacion bancaria\" WHERE idbancocuenta = :c AND ejercicio = :y"));
    c.bind(QStringLiteral("c"), f.banco).bind(QStringLiteral("y"), kEjercicio);
    c.exec();
}

void BM_DoceConciliaciones(benchmark::State &state) {
    Firma &f = firma();
    auto &cnn = f.conn();
    double nuestro = 1e9, base = 1e9;
    qint64 filas = 0, escritas = 0, escritasBase = 0;
    int mostradas = 0;
    bench::diezPrimero(
        [&] {
            for (int m = 1; m <= 12; ++m)
                if (func->GenerarConciliacion(f.banco, kEjercicio, m) <= 0)
                    qFatal("%s", qPrintable(func->MensajeError));
            muestra(f);
        },
        [&] { vaciaAnio(f); });
    for (auto _ : state) {
        vaciaAnio(f);
        escritas = bench::filasEscritas(cnn, [&] {
            nuestro = std::min(nuestro, bench::segundos([&] {
                                   for (int m = 1; m <= 12; ++m)
                                       if (func->GenerarConciliacion(f.banco, kEjercicio, m) <= 0)
                                           qFatal("%s", qPrintable(func->MensajeError));
                                   mostradas = muestra(f);
                               }));
        });
        db::Query c(cnn, QStringLiteral("SELECT COUNT(*) AS n FROM vista_conciliacion_bancaria_detalles "
                                        "WHERE idbancocuenta = :c AND ejercicio = :y"));
        c.bind(QStringLiteral("c"), f.banco).bind(QStringLiteral("y"), kEjercicio);
        c.open();
        filas = c.field(QStringLiteral("n")).asInt64();
        c.close();
        // The baseline (the year's generated reconciliations taken away
        // first, outside the timing): one query matching the year's book
        // items with their statement lines, then the twelve headers and the
        // same number of detail rows written bare in one transaction and
        // committed, as the program's rows are (it commits each month), by
        // the engine's fastest plain method
        // (db::BulkInsert: one prepared INSERT on SQLite, COPY on
        // PostgreSQL).  Each row carries what the program's rows carry
        // (every column some of its rows give a value other than the
        // column's default): the item's book and statement dates, numbers,
        // amounts and difference, its payment, statement and first line,
        // what stays pending, whether it is on either side, whether it is
        // carried and from which month, its movement type and name and the
        // user.  The first pass writes each item in its book month; the rows
        // beyond the items are carried rows of the items in order, a month
        // later each pass.  The next pass takes its rows away again.
        QElapsedTimer reloj;
        reloj.start();
        db::Query q(cnn, QStringLiteral("SELECT g.id, g.neto, CAST(g.fecha AS TEXT), e.banco, "
                                        "CAST(e.fecha AS TEXT), e.linea, e.estado, e.numero, e.fijo, e.nombre, "
                                        "g.mes FROM "
                                        "(SELECT iddocumentoref AS id, SUM(CASE WHEN tipomovimiento = "
                                        "'Cargo' THEN importe ELSE -importe END) AS neto, MIN(fecha) AS "
                                        "fecha, MIN(mes) AS mes FROM contabilidad WHERE idempresa = 1 AND "
                                        "idcuentacontable = :c AND documentoref = 'CH' GROUP BY "
                                        "iddocumentoref) g LEFT JOIN (SELECT d.idcheque, SUM(d.abono - "
                                        "d.cargo) AS banco, MIN(d.fecha) AS fecha, MIN(d.idestadocuentadetalle) "
                                        "AS linea, MAX(d.idestadocuenta) AS estado, MIN(d.numero) AS numero, "
                                        "MIN(t.tipomovimientofijo) AS fijo, MIN(t.tipomovimiento) AS nombre "
                                        "FROM \"estados cuenta detalles\" d JOIN \"estados cuenta\" s ON "
                                        "s.idestadocuenta = d.idestadocuenta LEFT JOIN \"tipos movimiento\" t "
                                        "ON t.idtipomovimiento = d.idtipomovimiento WHERE s.idbancocuenta = :c "
                                        "GROUP BY d.idcheque) e ON e.idcheque = g.id"));
        q.bind(QStringLiteral("c"), f.banco);
        // Read by position, the dates as the database gives their text (written back as they came).
        struct Partida {
            qint64 id, neto, banco, linea, estado;
            QVariant fecha, fechaEdo;
            QString numero, fijo, nombre;
            int mes;
            bool enBanco;
        };
        std::vector<Partida> r;
        const QVariant sinFecha(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        for (q.open(); !q.eof(); q.next()) {
            const bool enBanco = !q.value(5).isNull();
            r.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(3).toLongLong(),
                         q.value(5).toLongLong(), q.value(6).toLongLong(), q.value(2), enBanco ? q.value(4) : sinFecha,
                         q.value(7).toString(), q.value(8).toString(), q.value(9).toString(), q.value(10).toInt(),
                         enBanco});
        }
        q.close();
        qint64 ns = reloj.nsecsElapsed();
        vaciaAnio(f);
        const qint64 antes = bench::filasTotales(cnn);
        reloj.start();
        db::Transaction tr(cnn);
        db::Query cabeza(cnn, QStringLiteral("INSERT INTO \"conciliacion bancaria\" (idbancocuenta, idempresa, "
                                             "idsucursal, ejercicio, mes, saldoestadocuenta, saldocontable, usuario) "
                                             "VALUES (:c, 1, 1, :y, :m, 0, 0, 'bench') RETURNING idconciliacion"));
        std::vector<qint64> meses;
        for (int m = 1; m <= 12; ++m) {
            cabeza.bind(QStringLiteral("c"), f.banco).bind(QStringLiteral("y"), kEjercicio);
            cabeza.bind(QStringLiteral("m"), m);
            cabeza.open();
            meses.push_back(cabeza.field(QStringLiteral("idconciliacion")).asInt64());
            cabeza.close();
        }
        const QStringList columnas{QStringLiteral("idconciliacion"),
                                   QStringLiteral("fechaconta"),
                                   QStringLiteral("referenciaconta"),
                                   QStringLiteral("cantidadconta"),
                                   QStringLiteral("fechaedo"),
                                   QStringLiteral("referenciaedo"),
                                   QStringLiteral("cantidadedo"),
                                   QStringLiteral("diferencia"),
                                   QStringLiteral("idcheque"),
                                   QStringLiteral("idestadocuenta"),
                                   QStringLiteral("idestadocuentadetalle"),
                                   QStringLiteral("retirospordifchnocontabilizados"),
                                   QStringLiteral("abonoscontanoretiradosporbanco"),
                                   QStringLiteral("encontabilidad"),
                                   QStringLiteral("enestadocuenta"),
                                   QStringLiteral("conciliacionanterior"),
                                   QStringLiteral("ejercicioconcant"),
                                   QStringLiteral("mesconcant"),
                                   QStringLiteral("tipomovimiento"),
                                   QStringLiteral("nomtipomovimiento"),
                                   QStringLiteral("usuario")};
        db::BulkInsert ins(cnn, QStringLiteral("conciliacion bancaria detalles"), columnas);
        const QString usuario = QStringLiteral("bench"), ch = QStringLiteral("CH"), cheque = QStringLiteral("Cheque");
        for (qint64 k = 0; k < filas; ++k) {
            const Partida &p = r[std::size_t(k) % r.size()];
            const int pasada = int(k / qint64(r.size()));
            const int mes = std::min(12, p.mes + pasada);
            const bool llevada = mes > p.mes;
            // Money out of the account on both sides: what the bank withdrew
            // more is a withdrawal by cheque difference, less a book abono
            // not withdrawn.
            const qint64 d = p.neto - p.banco;
            ins.add({meses[std::size_t(mes - 1)],
                     p.fecha,
                     QString::number(p.id),
                     -p.neto,
                     p.fechaEdo,
                     p.numero,
                     -p.banco,
                     d,
                     p.id,
                     p.estado,
                     p.linea,
                     d > 0 ? d : 0,
                     d < 0 ? -d : 0,
                     1,
                     p.enBanco ? 1 : 0,
                     llevada ? 1 : 0,
                     llevada ? kEjercicio : 0,
                     llevada ? mes - 1 : 0,
                     p.fijo.isEmpty() ? ch : p.fijo,
                     p.nombre.isEmpty() ? cheque : p.nombre,
                     usuario});
        }
        ins.finish();
        tr.commit();
        ns += reloj.nsecsElapsed();
        escritasBase = bench::filasTotales(cnn) - antes;
        base = std::min(base, ns / 1e9);
    }
    state.counters["filas"] = double(escritas);
    state.counters["filas_base"] = double(escritasBase);
    state.counters["detalles"] = double(filas);
    state.counters["partidas"] = f.partidas;
    state.counters["diciembre"] = mostradas;
    const double razon = nuestro / base;
    state.counters["razon"] = razon;
    state.counters["nuestro_s"] = nuestro;
    state.counters["base_s"] = base;
    bench::meta(state, razon, 1.5, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_DoceConciliaciones)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv, [] { firma(); }, [] { fi.cierra(); });
}
