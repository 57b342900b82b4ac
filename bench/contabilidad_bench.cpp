// Ledger posting rate through the wrapper and its procedure, as a ratio to
// bare prepared statements doing the same writes by the plainest fast road of
// each engine; account balance and per-account, per-month sum through Tfunc
// against one hand-written query, on a ledger of one million movements.
//
// The posting's operation takes the movement number inside its unit of work
// (the numbering's counter row made the first time, then updated: one row
// changed in place, its answer waited for, since the lines carry it) and
// writes ten lines.  The bare side writes the same: one prepared UPDATE ...
// RETURNING of a counter row of its own (bench_contador), its answer read,
// then ten prepared INSERTs carrying that number, sent together with the
// commit (PostgreSQL's pipeline mode: the lines and the COMMIT one wait, as
// the program's lines go; SQLite runs each at once).  On PostgreSQL it runs
// in a session of its own, so that its writes leave the program's session
// as a run of saves leaves it.  Each side's rows are
// counted on its second operation outside the timing: new rows ("filas",
// "filas_base") and rows changed in place ("cambiadas", "cambiadas_base"),
// so that a side that skips the counter shows.
//
//   cmake --build build --target contabilidad_bench && build/bench/contabilidad_bench
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/contabilidad_bench
// QV_BENCH_ROWS changes the ledger size (default 1000000).
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace qv;
using namespace qv::db;

namespace {

constexpr int LineasPorOperacion = 10;
constexpr int Cuentas = 400;

// The amount of every line of operation n, in whole cents as a posting is
// (the books refuse an entry with fractions of a cent at its commit).
Currency importeOperacion(int n) {
    return Currency::fromRaw((10000 + qint64(n % 100000)) * 100);
}

struct Libro : bench::FirmaBench {
    std::vector<int> cuentas;
    int filas = 0;
    double cargaSegundos = 0;
    qint64 filasCargadas = 0;     // rows the last load wrote, counted outside its time
    int cargas = 0, medidas = 0;  // loads done (the first the set-up's) and runs of the load benchmark
    // Operations posted so far: a repetition carries on numbering after them.
    int operaciones = 0;
    // The bare side's own session on PostgreSQL (see operacionDirecta).
    std::unique_ptr<Connection> sesionBase;
};

Libro libros[2];

void cargaLibro(Libro &l);

Libro &libro(bool pg) {
    Libro &l = libros[pg ? 1 : 0];
    if (l.dbm) return l;
    procedures::registerAll();
    l.abre(QStringLiteral("bench_conta"), pg);
    l.dbm->NomUsuario = QStringLiteral("bench");
    Connection &c = l.dbm->cnnAdministrativo;

    Transaction tr(c);
    Query cta(c, QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, nomcuentacontable, "
                                "numcuentacontable, naturaleza, esctamayor, posicion) "
                                "VALUES (1, :n, :n, :nat, 1, :p) RETURNING idcuentacontable"));
    for (int i = 0; i < Cuentas; ++i) {
        cta.bind(QStringLiteral("n"), QStringLiteral("BENCH %1").arg(i))
            .bind(QStringLiteral("nat"), i % 3 ? QStringLiteral("Deudora") : QStringLiteral("Acreedora"))
            .bind(QStringLiteral("p"), 9000 + i);
        cta.open();
        l.cuentas.push_back(cta.field(QStringLiteral("idcuentacontable")).asInteger());
        cta.close();
    }
    tr.commit();
    // The bare side's own counter row, there before its first operation (the
    // program's is made by its first one).
    c.execute(QStringLiteral("CREATE TABLE bench_contador (id INTEGER PRIMARY KEY, ultimo BIGINT NOT NULL)"));
    c.execute(QStringLiteral("INSERT INTO bench_contador (id, ultimo) VALUES (1, 49999999)"));
    l.filas = bench::filasBench();
    cargaLibro(l);
    return l;
}

// The ledger's movements by one prepared INSERT per row in one transaction,
// on PostgreSQL queued through the pipeline (the rows' answers read
// together, not one round trip each; SQLite runs each at once).  Its time
// (load_s) is that of the bare load of a million rows by the fastest plain
// road of each engine, the set-up the other benchmarks run on, not a goal of
// its own.  Timed, its rows counted outside the time.  A load after the
// set-up's empties the table first, so that every repetition of the load
// benchmark measures a load of its own into an empty table.
void cargaLibro(Libro &l) {
    Connection &c = l.dbm->cnnAdministrativo;
    if (l.cargas++ > 0) c.execute(QStringLiteral("DELETE FROM contabilidad"));
    const qint64 antes = bench::filasTotales(c);
    QElapsedTimer t;
    t.start();
    Transaction tr(c);
    Pipeline envio(c);
    Query ins(c, QStringLiteral(
                     "INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
                     "iddocumento, documento, fecha, ejercicio, mes, descripcion) "
                     "VALUES (1, :n, :t, :c, :i, :d, 'Fac', :f, :y, :m, 'Movimiento')"));
    for (int i = 0; i < l.filas; ++i) {
        const int mov = 1000000 + i / 2;
        const int mes = 1 + (mov % 12);
        const int anio = 2020 + (mov % 5);
        ins.bind(QStringLiteral("n"), mov)
            .bind(QStringLiteral("t"), i % 2 ? QStringLiteral("Abono") : QStringLiteral("Cargo"))
            .bind(QStringLiteral("c"), l.cuentas[(mov * 7 + (i % 2) * 13) % Cuentas])
            .bind(QStringLiteral("i"), Currency::fromRaw(1000000 + (mov % 9973) * 37))
            .bind(QStringLiteral("d"), mov)
            .bind(QStringLiteral("f"), QDate(anio, mes, 1 + (mov % 28)))
            .bind(QStringLiteral("y"), anio)
            .bind(QStringLiteral("m"), mes);
        queue(ins);
    }
    envio.finish();
    tr.commit();
    l.cargaSegundos = t.elapsed() / 1000.0;
    l.filasCargadas = bench::filasTotales(c) - antes;
    // On PostgreSQL the fresh rows are vacuumed too (outside a transaction,
    // untimed): their hint bits and visibility map set, and nothing left for
    // the server's own vacuum to do beside the reads that follow.
    c.execute(c.engine() == Engine::PostgreSQL ? QStringLiteral("VACUUM (ANALYZE)") : QStringLiteral("ANALYZE"));
}

void usa(Libro &l) {
    dbmAdministrativo = l.dbm.get();
    func = l.f.get();
}

// One operation of ten lines through Tfunc: a unit of work, the movement
// number taken inside it, ten wrapper calls, one commit.
void operacionWrapper(Libro &l, int n) {
    Transaction op(l.dbm->cnnAdministrativo);
    const int mov = func->SiguienteNumMovimiento();
    const QDateTime fecha(QDate(2024, 6, 1 + n % 28), QTime(10, 0));
    for (int i = 0; i < LineasPorOperacion; ++i) {
        const int r = func->AltaContabilidad(1, mov, i % 2 ? QStringLiteral("Abono") : QStringLiteral("Cargo"),
                                             l.cuentas[(n + i) % Cuentas], importeOperacion(n), n,
                                             QStringLiteral("Fac"), 0, QString(), QStringLiteral("Diario"), 1, fecha,
                                             2024, 6, 0, QStringLiteral("Movimiento"), Currency(), false, QString(),
                                             QString(), 0, 0, 0, QString(), Rate(), QString(), 0, QString(), 0);
        if (r <= 0) throw std::runtime_error(func->MensajeError.toStdString());
    }
    op.commit();
}

// The same writes by prepared statements: the next number from the bare
// side's counter row (one statement, its answer read), then the ten lines
// carrying it, sent without waiting for each answer and with the commit.
struct Directa {
    Connection &c;
    Query numero, ins;
    explicit Directa(Connection &conexion)
        : c(conexion),
          numero(c, QStringLiteral("UPDATE bench_contador SET ultimo = ultimo + 1 WHERE id = 1 RETURNING ultimo")),
          ins(c, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                                "importe, iddocumento, documento, fecha, ejercicio, mes, descripcion, usuario) "
                                "VALUES (1, :n, :t, :c, :i, :d, 'Fac', :f, :y, :m, 'Movimiento', 'bench')")) {}
};

void operacionDirecta(Libro &l, Directa &d, int n) {
    Connection &c = d.c;
    Transaction op(c);
    qint64 mov = 0;
    if (c.engine() == Engine::PostgreSQL) {
        // With the unit's BEGIN in the same wait.
        Pipeline envio(c);
        const Answer a = queueAnswer(d.numero);
        envio.finish();
        mov = a.integer(0, 0);
    } else {
        d.numero.open();
        mov = d.numero.value(0).toLongLong();
        d.numero.close();
    }
    if (mov <= 0) throw std::runtime_error("sin número de movimiento");
    Pipeline envio(c);
    const QDateTime fecha(QDate(2024, 6, 1 + n % 28), QTime(10, 0));
    for (int i = 0; i < LineasPorOperacion; ++i) {
        d.ins.bind(QStringLiteral("n"), mov)
            .bind(QStringLiteral("t"), i % 2 ? QStringLiteral("Abono") : QStringLiteral("Cargo"))
            .bind(QStringLiteral("c"), l.cuentas[(n + i) % Cuentas])
            .bind(QStringLiteral("i"), importeOperacion(n))
            .bind(QStringLiteral("d"), n)
            .bind(QStringLiteral("f"), QVariant(fecha))
            .bind(QStringLiteral("y"), 2024)
            .bind(QStringLiteral("m"), 6);
        queue(d.ins);
    }
    // The lines go with the COMMIT, one wait for both.
    envio.leaveForUnit();
    op.commit();
}

void BM_PostingRatio(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Libro &l = libro(pg);
    usa(l);
    Connection &c = l.dbm->cnnAdministrativo;
    // On PostgreSQL the bare side writes in a session of its own: its lines,
    // numbered by the table's sequence, would otherwise drop the ids the
    // program's session reserved ahead for its postings at every operation
    // (a wait for a new block that no save of the program's meets from a
    // baseline).  On SQLite a second connection would instead cost the
    // program's its page cache at every write of the other, and nothing is
    // reserved there: both sides share the one.
    if (pg && !l.sesionBase) {
        l.sesionBase = std::make_unique<Connection>();
        database::DatabaseBuilder::connect(*l.sesionBase, l.at, QStringLiteral("bench"));
    }
    Connection &cb = pg ? *l.sesionBase : c;
    Directa directa(cb);
    qint64 nsWrapper = 0, nsDirecto = 0, filas = 0, filasBase = 0, cambiadas = 0, cambiadasBase = 0;
    bench::diezPrimero([&] { operacionWrapper(l, l.operaciones++); });
    const int primera = l.operaciones;
    int &n = l.operaciones;
    QElapsedTimer t;
    for (auto _ : state) {
        // The second operation of each side is counted too, outside its time (the
        // first may add the numbering's counter row, once for the firm): its new
        // rows, and the rows it wrote that were there before.
        const bool cuenta = n == primera + 1;
        qint64 antes = cuenta ? bench::filasTotales(c) : 0;
        qint64 marca = cuenta ? bench::marcaEscrituras(c) : 0;
        // Alternated so both see the same table size and machine load.
        t.start();
        operacionWrapper(l, n);
        nsWrapper += t.nsecsElapsed();
        if (cuenta) {
            filas = bench::filasTotales(c) - antes;
            cambiadas = bench::escritasDesde(c, marca) - filas;
            antes += filas;
            marca = bench::marcaEscrituras(cb);
        }
        t.start();
        operacionDirecta(l, directa, n);
        nsDirecto += t.nsecsElapsed();
        if (cuenta) {
            filasBase = bench::filasTotales(c) - antes;
            cambiadasBase = bench::escritasDesde(cb, marca) - filasBase;
        }
        ++n;
    }
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    state.counters["cambiadas"] = double(cambiadas);
    state.counters["cambiadas_base"] = double(cambiadasBase);
    const double opsWrapper = (n - primera) / (nsWrapper / 1e9), opsDirecto = (n - primera) / (nsDirecto / 1e9);
    state.counters["wrapper_ops_s"] = opsWrapper;
    state.counters["insert_ops_s"] = opsDirecto;
    state.counters["ratio"] = opsWrapper / opsDirecto;
    // A server round trip per statement costs the wrapper more than SQLite's
    // in-process call, hence the lower goal there.
    bench::meta(state, opsWrapper / opsDirecto, pg ? 0.6 : 0.8, bench::Sentido::AlMenos);
}

void BM_LedgerLoad(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Libro &l = libro(pg);
    // The set-up loaded the ledger once; a repetition loads it again.
    if (++l.medidas > 1) cargaLibro(l);
    for (auto _ : state) benchmark::DoNotOptimize(l.filas);
    state.counters["rows"] = l.filas;
    state.counters["load_s"] = l.cargaSegundos;
    state.counters["filas"] = double(l.filasCargadas);
}

// An account's balance at a date: Tfunc against the hand-written sum.
void BM_Balance(benchmark::State &state, bool pg, bool porTfunc) {
    if (bench::sinServidor(state, pg)) return;
    Libro &l = libro(pg);
    usa(l);
    Query q(l.dbm->cnnAdministrativo,
            QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) AS saldo "
                           "FROM contabilidad WHERE idcuentacontable = :c AND fecha < :f"));
    const QDateTime fecha(QDate(2023, 6, 30), QTime());
    int i = 0;
    for (auto _ : state) {
        const int cta = l.cuentas[(i++ * 37) % Cuentas];
        Currency s;
        if (porTfunc) {
            s = func->SaldoCuentaAFecha(cta, fecha);
        } else {
            q.bind(QStringLiteral("c"), cta).bind(QStringLiteral("f"), fecha.date().addDays(1));
            q.open();
            s = q.field(QStringLiteral("saldo")).asCurrency();
            q.close();
        }
        benchmark::DoNotOptimize(s);
    }
}

// The cargos of one account in one month.
void BM_MonthSum(benchmark::State &state, bool pg, bool porTfunc) {
    if (bench::sinServidor(state, pg)) return;
    Libro &l = libro(pg);
    usa(l);
    Query q(l.dbm->cnnAdministrativo,
            QStringLiteral("SELECT SUM(importe) AS cargo FROM contabilidad WHERE idcuentacontable = :c "
                           "AND ejercicio = :y AND mes = :m AND tipomovimiento = 'Cargo'"));
    int i = 0;
    for (auto _ : state) {
        const int cta = l.cuentas[(i * 37) % Cuentas];
        const int mes = 1 + i % 12;
        ++i;
        Currency s;
        if (porTfunc) {
            s = func->SumaCargoCuentaPeriodo(cta, 2022, 2022, mes, mes);
        } else {
            q.bind(QStringLiteral("c"), cta).bind(QStringLiteral("y"), 2022).bind(QStringLiteral("m"), mes);
            q.open();
            s = q.field(QStringLiteral("cargo")).isNull() ? Currency() : q.field(QStringLiteral("cargo")).asCurrency();
            q.close();
        }
        benchmark::DoNotOptimize(s);
    }
}

BENCHMARK_CAPTURE(BM_LedgerLoad, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PostingRatio, sqlite, false)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Balance, sqlite_tfunc, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Balance, sqlite_sql, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MonthSum, sqlite_tfunc, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MonthSum, sqlite_sql, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LedgerLoad, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PostingRatio, postgres, true)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Balance, postgres_tfunc, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Balance, postgres_sql, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MonthSum, postgres_tfunc, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MonthSum, postgres_sql, true, false)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    func = nullptr;
    dbmAdministrativo = nullptr;
    for (Libro &l : libros) {
        l.sesionBase.reset();
        l = Libro();
    }
    return 0;
}
