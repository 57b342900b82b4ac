// Ledger load rate and the trial balance on one million movements.  The
// load goes through db::BulkInsert, the bulk path of the imports and the SAT
// catalogues (COPY on PostgreSQL), against the bare load of the same rows
// made the same way ("insert_rows_per_s"; "razon" is the bare time over the
// load's): on PostgreSQL one COPY through libpq, on SQLite one prepared
// INSERT; the rows each side wrote are counted outside the timing.  Goals:
// 100,000 rows a second on PostgreSQL, half the bare rate on SQLite.
// The trial balance is the report window's own read (stpGenerarBalanzaComp,
// a month with the movements before it as the opening balance) against the
// hand-written covering aggregate of the same movements (debits and credits
// by year, account and month over the ledger's covering index); goal at most
// one and a half times the aggregate's time, and on PostgreSQL the report
// itself within 100 ms a run (BM_TrialBalanceTime: its time per run).
//
//   scripts/build ledger_bench && build/bench/ledger_bench
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/ledger_bench
// (a server started with scripts/pg-server).  QV_BENCH_ROWS changes the size.
#include "bench/CopiaDesnuda.h"
#include "bench/Filas.h"
#include "bench/InstalacionPg.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <vector>

using namespace qv;
using namespace qv::db;

namespace {

struct Ledger {
    std::unique_ptr<QTemporaryDir> dir;
    database::Endpoint at;
    std::unique_ptr<Connection> conn;
    double loadSeconds = 0;
    double bareSeconds = 0;  // the same rows, bare
    int rows = 0;
    qint64 filas = 0, filasBase = 0;  // rows each load wrote, counted outside its time
    int cargas = 0;                   // loads done: the first is the set-up's own
    int medidas = 0;                  // runs of the load benchmark
};

// One movement of the generated ledger, as the columns of the load list it.
QVariantList movimiento(int i) {
    static const QString cargo = QStringLiteral("Cargo"), abono = QStringLiteral("Abono"), fac = QStringLiteral("Fac"),
                         texto = QStringLiteral("Movimiento");
    const int mov = i / 2;
    const int month = 1 + (mov % 12);
    return {1 + (mov % 2),
            mov,
            i % 2 ? abono : cargo,
            1 + ((mov * 7 + (i % 2) * 13) % 400),
            QVariant::fromValue(Currency::fromRaw(1000000 + (mov % 9973) * 37)),
            mov,
            fac,
            QDate(2020 + (mov % 5), month, 1 + (mov % 28)),
            2020 + (mov % 5),
            month,
            texto};
}

const QStringList &columnas() {
    static const QStringList c = {QStringLiteral("idempresa"),      QStringLiteral("nummovimiento"),
                                  QStringLiteral("tipomovimiento"), QStringLiteral("idcuentacontable"),
                                  QStringLiteral("importe"),        QStringLiteral("iddocumento"),
                                  QStringLiteral("documento"),      QStringLiteral("fecha"),
                                  QStringLiteral("ejercicio"),      QStringLiteral("mes"),
                                  QStringLiteral("descripcion")};
    return c;
}

// The baseline: the same rows, made the same way, into the same table of a
// second firm database (same indexes) in one transaction.  On SQLite one
// bare prepared INSERT of the driver reused row after row, values stored as
// the db layer stores them; on PostgreSQL one bare COPY through libpq
// (bench::copiaDesnuda).  `filas` gets the rows it wrote.  A load after the
// first empties the table first.
double cargaDesnuda(const database::Endpoint &at, int rows, qint64 &filas, bool primera, bool pg) {
    if (primera) database::DatabaseBuilder::createFirm(at, QStringLiteral("bench_desnuda"));
    Connection c;
    database::DatabaseBuilder::connect(c, at, QStringLiteral("bench_desnuda"));
    if (!primera) c.execute(pg ? QStringLiteral("TRUNCATE contabilidad") : QStringLiteral("DELETE FROM contabilidad"));
    const qint64 antes = bench::filasTotales(c);
    QElapsedTimer t;
    t.start();
    Transaction tr(c);
    if (pg) {
        bench::copiaDesnuda(c, QStringLiteral("contabilidad"), columnas(), rows,
                            [](qint64 i) { return movimiento(int(i)); });
        tr.commit();
        const double segundos = t.elapsed() / 1000.0;
        filas = bench::filasTotales(c) - antes;
        return segundos;
    }
    QSqlQuery q(c.handle());
    QStringList marcas;
    for (qsizetype k = 0; k < columnas().size(); ++k) marcas << QStringLiteral("?");
    q.prepare(
        QStringLiteral("INSERT INTO contabilidad (%1) VALUES (%2)").arg(columnas().join(u','), marcas.join(u',')));
    for (int i = 0; i < rows; ++i) {
        QVariantList v = movimiento(i);
        v[4] = QVariant::fromValue(v[4].value<Currency>().raw());
        v[7] = v[7].toDate().toString(QStringLiteral("yyyy-MM-dd"));
        for (qsizetype k = 0; k < v.size(); ++k) q.bindValue(int(k), v[k]);
        q.exec();
    }
    tr.commit();
    const double segundos = t.elapsed() / 1000.0;
    filas = bench::filasTotales(c) - antes;
    return segundos;
}

Ledger ledgers[2];

// The chart the movements name, for the first company: accounts 1 to 400
// (those of movimiento()) as subaccounts of 40 major accounts 401 to 440,
// ten each; the last 16 majors are results accounts.
void catalogo(Connection &c) {
    const QStringList cols = {
        QStringLiteral("idcuentacontable"), QStringLiteral("idempresa"),         QStringLiteral("idsucursal"),
        QStringLiteral("nivelcuenta"),      QStringLiteral("posicion"),          QStringLiteral("numcuentacontable"),
        QStringLiteral("nomcuentacontable"), QStringLiteral("naturaleza"),       QStringLiteral("tipocuenta"),
        QStringLiteral("idctamayor"),       QStringLiteral("esctamayor"),        QStringLiteral("idantecesor")};
    const auto tipo = [](int m) { return m >= 24 ? QStringLiteral("Resultados") : QStringLiteral("Balance"); };
    const auto naturaleza = [](int m) {
        return m < 12 || m >= 32 ? QStringLiteral("Deudora") : QStringLiteral("Acreedora");
    };
    Transaction tr(c);
    BulkInsert ins(c, QStringLiteral("catalogo cuentas contables"), cols);
    for (int m = 0; m < 40; ++m)
        ins.add({401 + m, 1, 1, 1, 100 + m, QString::number(100 + m), QStringLiteral("MAYOR %1").arg(m),
                 naturaleza(m), tipo(m), 0, 1, 0});
    for (int id = 1; id <= 400; ++id) {
        const int m = (id - 1) / 10, s = 1 + (id - 1) % 10;
        ins.add({id, 1, 1, 2, s, QStringLiteral("%1.%2").arg(100 + m).arg(s), QStringLiteral("Subcuenta %1").arg(id),
                 naturaleza(m), tipo(m), 401 + m, 0, 401 + m});
    }
    ins.finish();
    tr.commit();
}

void carga(Ledger &l, bool pg);

Ledger &ledger(bool pg) {
    Ledger &l = ledgers[pg ? 1 : 0];
    if (l.conn) return l;
    if (pg) {
        l.at = bench::instalacionDeCorrida(QStringLiteral("bench"));
    } else {
        l.dir = std::make_unique<QTemporaryDir>();
        l.at = {l.dir->path(), {}, {}};
    }
    database::DatabaseBuilder::createCentral(l.at);
    database::DatabaseBuilder::createFirm(l.at, QStringLiteral("bench"));
    l.conn = std::make_unique<Connection>();
    database::DatabaseBuilder::connect(*l.conn, l.at, QStringLiteral("bench"));
    l.rows = bench::filasBench();
    catalogo(*l.conn);

    carga(l, pg);
    return l;
}

// One load of the ledger through the db layer's bulk path, as an import
// writes its rows (on SQLite the bare load beside it): timed, its rows
// counted outside the time.  A load after the set-up's empties the table
// first, so that every repetition measures a load of its own into an empty
// table.
void carga(Ledger &l, bool pg) {
    const bool primera = l.cargas++ == 0;
    if (!primera)
        l.conn->execute(pg ? QStringLiteral("TRUNCATE contabilidad") : QStringLiteral("DELETE FROM contabilidad"));
    const qint64 antes = bench::filasTotales(*l.conn);
    QElapsedTimer t;
    t.start();
    Transaction tr(*l.conn);
    BulkInsert ins(*l.conn, QStringLiteral("contabilidad"), columnas());
    // As the ledger's bulk posting tells it: the size of the load.
    ins.expect(l.rows);
    for (int i = 0; i < l.rows; ++i) ins.add(movimiento(i));
    ins.finish();
    tr.commit();
    l.loadSeconds = t.elapsed() / 1000.0;
    l.filas = bench::filasTotales(*l.conn) - antes;
    l.bareSeconds = cargaDesnuda(l.at, l.rows, l.filasBase, primera, pg);
    if (pg)
        l.conn->execute(QStringLiteral("ANALYZE contabilidad"));
    else
        l.conn->execute(QStringLiteral("ANALYZE"));
}

void BM_LedgerLoad(benchmark::State &state, bool pg) {
    if (pg && qEnvironmentVariable("QV_TEST_PG").isEmpty()) {
        state.SkipWithError("sin servidor PostgreSQL (QV_TEST_PG)");
        return;
    }
    Ledger &l = ledger(pg);
    // The set-up loaded the ledger once; a repetition loads it again.
    if (++l.medidas > 1) carga(l, pg);
    for (auto _ : state) benchmark::DoNotOptimize(l.rows);
    const double segundosCarga = l.loadSeconds, segundosBase = l.bareSeconds;
    const qint64 filasCarga = l.filas, filasDeBase = l.filasBase;
    if (bench::diezCorridas()) {
        // The ten-run mode's loads, a tenth of the ledger each into the
        // table emptied, then the whole ledger again for the reports after.
        const int parte = std::max(1, l.rows / 10);
        bench::diezPrimero(
            [&] {
                Transaction tr(*l.conn);
                BulkInsert ins(*l.conn, QStringLiteral("contabilidad"), columnas());
                ins.expect(parte);
                for (int i = 0; i < parte; ++i) ins.add(movimiento(i));
                ins.finish();
                tr.commit();
            },
            [&] {
                l.conn->execute(pg ? QStringLiteral("TRUNCATE contabilidad")
                                   : QStringLiteral("DELETE FROM contabilidad"));
            });
        carga(l, pg);
    }
    l.loadSeconds = segundosCarga;
    l.bareSeconds = segundosBase;
    l.filas = filasCarga;
    l.filasBase = filasDeBase;
    state.counters["rows"] = l.rows;
    state.counters["rows_per_s"] = l.rows / l.loadSeconds;
    state.counters["load_s"] = l.loadSeconds;
    state.counters["filas"] = double(l.filas);
    state.counters["insert_rows_per_s"] = l.rows / l.bareSeconds;
    state.counters["razon"] = l.bareSeconds / l.loadSeconds;
    state.counters["filas_base"] = double(l.filasBase);
    // The path imports take: on the server, 100,000 rows a second (the bare
    // COPY's rate beside it); on SQLite, half the rate of bare prepared
    // inserts of the same rows.
    if (pg) bench::meta(state, l.rows / l.loadSeconds, 100000, bench::Sentido::AlMenos);
    if (!pg) bench::meta(state, l.bareSeconds / l.loadSeconds, 0.5, bench::Sentido::AlMenos);
}

constexpr int kEjercicio = 2022;
constexpr int kMes = 6;

// The trial balance of June 2022 as its window reads it; the rows it gave
// (accounts and their majors) and, in `total`, a checksum of the majors'
// opening balances, debits and credits.
int balanza(Connection &c, qint64 &total) {
    StoredProc sp(c, QStringLiteral("stpGenerarBalanzaComp;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), 1)
        .setParam(QStringLiteral("pIDSucursal"), 1)
        .setParam(QStringLiteral("pEjercicio"), kEjercicio)
        .setParam(QStringLiteral("pMes"), kMes)
        .setParam(QStringLiteral("pConSaldoInicial"), false)
        .setParam(QStringLiteral("pConCierreAnual"), true)
        .setParam(QStringLiteral("pSoloMayores"), false);
    sp.execute();
    int filas = 0;
    total = 0;
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        ++filas;
        if (!sp.field(QStringLiteral("esctamayor")).asBoolean()) continue;
        const qint64 d = sp.field(QStringLiteral("saldodeudorant")).asInt64() -
                         sp.field(QStringLiteral("saldoacredant")).asInt64();
        total += d + 3 * sp.field(QStringLiteral("cargoact")).asInt64() +
                 7 * sp.field(QStringLiteral("abonoact")).asInt64();
    }
    sp.close();
    return filas;
}

// The covering aggregate written by hand: the same movements' debits and
// credits by year, account and month (the ledger's covering index holds
// every column it reads), folded as the chart above lays them out into the
// rows a trial balance shows (each account read and its major) and into the
// same checksum (the accounts' opening balances, debits and credits summed
// into their majors).  Gives those rows' count; `grupos` the groups read.
int agregado(Query &q, qint64 &total, int &grupos) {
    q.bind(QStringLiteral("e"), 1).bind(QStringLiteral("y"), kEjercicio).bind(QStringLiteral("m"), kMes);
    grupos = 0;
    total = 0;
    std::vector<char> vista(441, 0);
    int filas = 0;
    for (q.open(); !q.eof(); q.next()) {
        ++grupos;
        const int cuenta = q[QStringLiteral("idcuentacontable")].asInteger();
        if (cuenta >= 1 && cuenta <= 400) {
            for (const int id : {cuenta, 401 + (cuenta - 1) / 10})
                if (!vista[size_t(id)]) {
                    vista[size_t(id)] = 1;
                    ++filas;
                }
        }
        const qint64 cargos = q[QStringLiteral("cargos")].asInt64(), abonos = q[QStringLiteral("abonos")].asInt64();
        if (q[QStringLiteral("ejercicio")].asInteger() < kEjercicio || q[QStringLiteral("mes")].asInteger() < kMes)
            total += cargos - abonos;
        else
            total += 3 * cargos + 7 * abonos;
    }
    q.close();
    return filas;
}

void BM_TrialBalance(benchmark::State &state, bool pg) {
    if (pg && qEnvironmentVariable("QV_TEST_PG").isEmpty()) {
        state.SkipWithError("sin servidor PostgreSQL (QV_TEST_PG)");
        return;
    }
    Ledger &l = ledger(pg);
    static const bool registrados = (procedures::registerAll(), true);
    (void)registrados;
    Query q(*l.conn,
            QStringLiteral("SELECT ejercicio, idcuentacontable, mes, "
                           "SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE 0 END) AS cargos, "
                           "SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE 0 END) AS abonos "
                           "FROM contabilidad WHERE idempresa = :e AND ejercicio <= :y AND (ejercicio < :y OR mes <= :m) "
                           "GROUP BY ejercicio, idcuentacontable, mes"));
    int filas = 0, filasBase = 0, grupos = 0;
    qint64 nuestro = 0, base = 0;
    const auto t = bench::comparaContando(
        state, *l.conn, [&] { filas = balanza(*l.conn, nuestro); },
        [&] { filasBase = agregado(q, base, grupos); });
    if (nuestro != base) state.SkipWithError("las cifras no coinciden con el agregado");
    for (auto _ : state) {
        qint64 total = 0;
        benchmark::DoNotOptimize(balanza(*l.conn, total));
    }
    // The trial balance's rows on each side (the report's, and the accounts
    // and majors the aggregate's groups fold into), and the groups read.
    state.counters["filas"] = filas;
    state.counters["filas_base"] = filasBase;
    state.counters["grupos"] = grupos;
    state.counters["segundos"] = t.first;
    state.counters["consulta_s"] = t.second;
    state.counters["razon"] = t.first / t.second;
    bench::meta(state, t.first / t.second, 1.5, bench::Sentido::CuandoMucho);
}

// The trial balance on the server as a clerk waits for it: each run's time,
// goal 100 ms (the checksum against the aggregate is BM_TrialBalance's).
void BM_TrialBalanceTime(benchmark::State &state, bool) {
    if (qEnvironmentVariable("QV_TEST_PG").isEmpty()) {
        state.SkipWithError("sin servidor PostgreSQL (QV_TEST_PG)");
        return;
    }
    Ledger &l = ledger(true);
    static const bool registrados = (procedures::registerAll(), true);
    (void)registrados;
    int filas = 0;
    bench::diezPrimero([&] {
        qint64 total = 0;
        balanza(*l.conn, total);
    });
    for (auto _ : state) {
        qint64 total = 0;
        filas = balanza(*l.conn, total);
        benchmark::DoNotOptimize(total);
    }
    state.counters["filas"] = filas;
    bench::metaMs(state, 100);
}

BENCHMARK_CAPTURE(BM_LedgerLoad, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrialBalance, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LedgerLoad, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrialBalance, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrialBalanceTime, postgres, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Connections go before the application object does.
    for (Ledger &l : ledgers) l = Ledger();
    return 0;
}
