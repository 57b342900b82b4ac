// Loading a shared carta porte catalogue of 50,000 rows through
// Tfunc::InsertaCatCPColonia in one transaction, as a ratio to the bare load
// of the same rows in one transaction in the same run, by the fastest plain
// method of the engine (one INSERT prepared once and run per row on SQLite,
// COPY on PostgreSQL: db::BulkInsert).  The rows each side wrote to the
// central catalogues are counted outside the timing.
//
//   cmake --build build --target maestros_catalogos && build/bench/maestros_catalogos
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/maestros_catalogos
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace qv;
using namespace qv::db;

namespace {

constexpr int Filas = 50000;

struct Base : bench::FirmaBench {};
Base bases[2];

Base &base(bool pg) {
    Base &b = bases[pg ? 1 : 0];
    if (b.dbm) return b;
    procedures::registerAll();
    b.abre(QStringLiteral("bench_maestros"), pg);
    b.dbm->NomUsuario = QStringLiteral("bench");
    return b;
}

// The rows of one load: a colonia per postal code of its own range.
QString codigo(int serie, int i) {
    return QStringLiteral("%1").arg(serie * Filas + i, 7, 10, QLatin1Char('0')).right(5);
}

void vacia(Connection &c) {
    c.execute(QStringLiteral("DELETE FROM conta_general.\"catcp colonia\" WHERE clavecolonia LIKE 'B%'"));
}

void BM_CargaCatalogo(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Base &b = base(pg);
    dbmAdministrativo = b.dbm.get();
    func = b.f.get();
    Connection &c = b.dbm->cnnAdministrativo;
    const QString central = QString::fromLatin1(CentralDatabase);
    qint64 nsTfunc = 0, nsDirecto = 0, filas = 0, filasBase = 0;
    int cargas = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        // Alternated, each on an empty table, so both see the same conditions.
        vacia(c);
        qint64 antes = bench::filasTotales(c, central);
        t.start();
        {
            Transaction carga(c);
            for (int i = 0; i < Filas; ++i)
                func->InsertaCatCPColonia(i + 1, QStringLiteral("B%1").arg(i % 1000, 3, 10, QLatin1Char('0')),
                                          codigo(cargas, i / 1000), QStringLiteral("Colonia %1").arg(i));
            carga.commit();
        }
        nsTfunc += t.nsecsElapsed();
        filas = bench::filasTotales(c, central) - antes;
        vacia(c);
        antes = bench::filasTotales(c, central);
        t.start();
        {
            Transaction carga(c);
            BulkInsert ins(c, central + QStringLiteral(".catcp colonia"),
                           {QStringLiteral("numcolonia"), QStringLiteral("clavecolonia"),
                            QStringLiteral("clavecodpostal"), QStringLiteral("nomcolonia")});
            for (int i = 0; i < Filas; ++i)
                ins.add({i + 1, QStringLiteral("B%1").arg(i % 1000, 3, 10, QLatin1Char('0')), codigo(cargas, i / 1000),
                         QStringLiteral("Colonia %1").arg(i)});
            ins.finish();
            carga.commit();
        }
        nsDirecto += t.nsecsElapsed();
        filasBase = bench::filasTotales(c, central) - antes;
        ++cargas;
    }
    vacia(c);
    const double filasTfunc = double(Filas) * cargas / (nsTfunc / 1e9);
    const double filasDirecto = double(Filas) * cargas / (nsDirecto / 1e9);
    state.counters["tfunc_rows_s"] = filasTfunc;
    state.counters["insert_rows_s"] = filasDirecto;
    state.counters["ratio"] = filasTfunc / filasDirecto;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CargaCatalogo, sqlite, false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CargaCatalogo, postgres, true)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    func = nullptr;
    dbmAdministrativo = nullptr;
    for (Base &b : bases) b = Base();
    return 0;
}
