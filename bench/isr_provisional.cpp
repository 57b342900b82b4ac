// A year of provisional ISR for each person type (individual, REPSICO
// company, other company) over a ledger of one million movements, with
// 100,000 customer invoices collected by deposit slip and 100,000 supplier
// invoices paid by cheque in the year, every one of them on a bank
// statement.  Each person type's read of both bases is measured against
// hand-written aggregate queries giving the same monthly sums (income
// collected on both bases, deductions paid; for companies the invoiced
// income, the other income accounts and the ISR withheld on the statement
// basis) in the same run; the sums are checked equal.  The "_tiempo" rows
// judge a year of both bases by its own time instead (within three seconds).
//
//   cmake --build build --target isr_provisional && QT_QPA_PLATFORM=offscreen build/bench/isr_provisional
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres ... (a server of scripts/pg-server).
// QV_BENCH_ROWS changes the ledger's size (collections and payments keep a tenth of it each).
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/LibroISR.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/CalculoISR.h"
#include "database/procedures/LecturaISR.h"
#include "database/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

using namespace qv;
using namespace qv::db;
namespace isr = qv::taxes::isr;

namespace {

using namespace qv::bench::libroisr;

struct Corrida {
    isr::Figuras edo, cheque;
    isr::FigurasMoral moralEdo, moralCheque;
    int consultas = 0;
};

isr::Peticion peticion(const LibroISR &l, bool edoCta) {
    isr::Peticion p;
    p.conn = &dbmAdministrativo->cnnAdministrativo;
    p.idEmpresa = 1;
    p.idSucursal = 1;
    p.ejercicio = kAnio;
    p.edoCta = edoCta;
    p.cuentas = l.cuentas;
    return p;
}

enum class Persona { Fisica, Repsico, Moral };

// A year of one person type on both bases: the reads and the rows.
Corrida corre(const LibroISR &l, Persona tipo) {
    Corrida r;
    QStringList notas;
    isr::Comunes comunes;
    const std::vector<isr::Tarifa> tarifas = isr::leeTarifas(dbmAdministrativo->cnnAdministrativo, kAnio);
    for (bool edo : {true, false}) {
        isr::Hoja h;
        if (tipo == Persona::Moral) {
            isr::FigurasMoral &f = edo ? r.moralEdo : r.moralCheque;
            f = isr::leeFigurasMoral(peticion(l, edo), notas, &comunes);
            r.consultas += isr::consultasLeidas();
            if (edo) {
                isr::ingresosMoralEdoCta(h, f.facturado, f.rendimientos, f.otros, f.devoluciones);
                isr::calculaMoralEdoCta(h, {2000, 2000}, 300000);
            } else {
                isr::ingresosMoral(h, f.facturado, f.rendimientos, f.otros);
                isr::calculaMoral(h, {2000, 2000}, 300000);
            }
            continue;
        }
        isr::Figuras &f = edo ? r.edo : r.cheque;
        f = isr::leeFiguras(peticion(l, edo), notas, &comunes);
        r.consultas += isr::consultasLeidas();
        isr::baseGravable(h, f);
        if (tipo == Persona::Fisica)
            isr::calculaFisica(h, f, tarifas, kAnio);
        else
            isr::calculaRepsico(h);
    }
    return r;
}

bool iguales(const isr::Mensual &a, const isr::Meses &b) {
    for (int m = 1; m <= 12; ++m)
        if (a.v[size_t(m)] != b[size_t(m)]) return false;
    return true;
}

// tiempo: the row judges the reads' own time (a year of both bases within
// three seconds at this size, the hand-written queries' time beside it)
// instead of their ratio to them (at most 2).
void BM_ISRAnual(benchmark::State &state, bool pg, Persona tipo, bool tiempo = false) {
    if (sinServidor(state, pg)) return;
    LibroISR &l = libro(pg);
    const bool moral = tipo == Persona::Moral;
    Corrida r;
    Manual m;
    double nuestra = 0, manual = 0;
    for (auto _ : state)
        std::tie(nuestra, manual) = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo, [&] { r = corre(l, tipo); },
            [&] { m = consultaManual(l, moral); });
    const bool mismas = moral ? iguales(r.moralCheque.facturado, m.facturado) &&
                                    iguales(r.moralEdo.facturado, m.facturado) &&
                                    iguales(r.moralEdo.rendimientos, m.rendimientos) &&
                                    iguales(r.moralEdo.otros, m.otros) && iguales(r.moralEdo.isrRetenido, m.retIsrEdo)
                              : iguales(r.edo.gravado, m.gravadoEdo) && iguales(r.edo.exento, m.exentoEdo) &&
                                    iguales(r.cheque.gravado, m.gravadoReg) && iguales(r.cheque.exento, m.exentoReg) &&
                                    iguales(r.cheque.gastos, m.pagado);
    if (!mismas) state.SkipWithError("las sumas mensuales no coinciden con las consultas manuales");
    qint64 total = 0;
    for (int k = 1; k <= 12; ++k) total += moral ? m.facturado[size_t(k)] : m.gravadoEdo[size_t(k)];
    state.counters["documentos"] = 2.0 * l.documentos;
    state.counters["consultas"] = r.consultas;
    state.counters["total_pesos"] = double(total) / 10000.0;
    state.counters["isr_s"] = nuestra;
    state.counters["consulta_manual_s"] = manual;
    if (tiempo) {
        bench::meta(state, nuestra, 3.0, bench::Sentido::CuandoMucho);
        return;
    }
    state.counters["razon"] = nuestra / manual;
    bench::meta(state, nuestra / manual, 2.0, bench::Sentido::CuandoMucho);
}

BENCHMARK_CAPTURE(BM_ISRAnual, sqlite_fisica, false, Persona::Fisica)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRAnual, sqlite_repsico, false, Persona::Repsico)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRAnual, sqlite_moral, false, Persona::Moral)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRAnual, postgres_fisica, true, Persona::Fisica)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRAnual, postgres_repsico, true, Persona::Repsico)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRAnual, postgres_moral, true, Persona::Moral)->Unit(benchmark::kMillisecond)->Iterations(1);
// A year of each person type within three seconds.
BENCHMARK_CAPTURE(BM_ISRAnual, sqlite_fisica_tiempo, false, Persona::Fisica, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRAnual, sqlite_moral_tiempo, false, Persona::Moral, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRAnual, postgres_fisica_tiempo, true, Persona::Fisica, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRAnual, postgres_moral_tiempo, true, Persona::Moral, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QApplication app(argc, argv);
    procedures::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The firms' connections go before the application does.
    for (LibroISR &l : libros) {
        l.conta.reset();
        l.f.reset();
        l.dbm.reset();
    }
    return 0;
}
