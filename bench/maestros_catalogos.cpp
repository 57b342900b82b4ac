// Loading a shared carta porte catalogue of 50,000 rows through
// Tfunc::InsertaCatCPColonia in one transaction, as a ratio to bare prepared
// INSERTs of the same rows in one transaction, in the same run.
//
//   cmake --build build --target maestros_catalogos && build/bench/maestros_catalogos
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/maestros_catalogos
#include "bench/FirmaBench.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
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
    Query ins(c,
              QStringLiteral("INSERT INTO conta_general.\"catcp colonia\" (numcolonia, clavecolonia, clavecodpostal, "
                             "nomcolonia) VALUES (:n, :c, :p, :nom)"));
    qint64 nsTfunc = 0, nsDirecto = 0;
    int cargas = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        // Alternated, each on an empty table, so both see the same conditions.
        vacia(c);
        t.start();
        {
            Transaction carga(c);
            for (int i = 0; i < Filas; ++i)
                func->InsertaCatCPColonia(i + 1, QStringLiteral("B%1").arg(i % 1000, 3, 10, QLatin1Char('0')),
                                          codigo(cargas, i / 1000), QStringLiteral("Colonia %1").arg(i));
            carga.commit();
        }
        nsTfunc += t.nsecsElapsed();
        vacia(c);
        t.start();
        {
            Transaction carga(c);
            for (int i = 0; i < Filas; ++i) {
                ins.bind(QStringLiteral("n"), i + 1)
                    .bind(QStringLiteral("c"), QStringLiteral("B%1").arg(i % 1000, 3, 10, QLatin1Char('0')))
                    .bind(QStringLiteral("p"), codigo(cargas, i / 1000))
                    .bind(QStringLiteral("nom"), QStringLiteral("Colonia %1").arg(i));
                ins.exec();
            }
            carga.commit();
        }
        nsDirecto += t.nsecsElapsed();
        ++cargas;
    }
    vacia(c);
    const double filasTfunc = double(Filas) * cargas / (nsTfunc / 1e9);
    const double filasDirecto = double(Filas) * cargas / (nsDirecto / 1e9);
    state.counters["tfunc_rows_s"] = filasTfunc;
    state.counters["insert_rows_s"] = filasDirecto;
    state.counters["ratio"] = filasTfunc / filasDirecto;
}

}  // namespace

BENCHMARK_CAPTURE(BM_CargaCatalogo, sqlite, false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CargaCatalogo, postgres, true)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    func = nullptr;
    dbmAdministrativo = nullptr;
    for (Base &b : bases) b = Base();
    return 0;
}
