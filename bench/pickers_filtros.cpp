// The company's filter of the SAT catalogues loading its largest list: the
// whole tariff-fraction catalogue (11,519 fractions of c_FraccionArancelaria
// of foreign trade 2.0) with the company's 2,000 fractions ticked in it, and the company's list
// beside it.  Goal: within 2x of the two bare list queries it runs (the
// company's list and the whole catalogue, read to the end), measured in the
// same run; "razon" is the window's time over the bare queries' time.
//
//   ninja -C build pickers_filtros && build/bench/pickers_filtros --benchmark_min_time=0.2s
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/pickers_filtros
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/CatalogosSat.h"
#include "database/DatabaseBuilder.h"
#include "pickers/TfrmFiltrosCatalogos.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace qv;

namespace {

const QString kCatalogo = QStringLiteral("Fracción Arancelaria");

struct Firma : bench::FirmaBench {
    std::unique_ptr<TfrmFiltrosCatalogos> ventana;
    int fracciones = 0;
};

Firma fi;

// The whole tariff-fraction catalogue as the SAT catalogue load fills it, in
// place of the demo's few.
int cargaFracciones(db::Connection &cnn) {
    db::Connection central;
    database::DatabaseBuilder::connect(central, fi.at, QString::fromLatin1(db::CentralDatabase));
    cnn.execute(QStringLiteral("DELETE FROM \"cat fraccionarancelaria empresa\""));
    cnn.execute(QStringLiteral("DELETE FROM \"cat fraccionarancelaria\""));
    database::loadSatCatalogs(central, cnn, database::satCatalogsFolder(), {},
                              database::SatCatalogs::AllButProductKeys);
    db::Query todas(cnn, QStringLiteral("SELECT cvefraccion FROM \"cat fraccionarancelaria\" ORDER BY cvefraccion"));
    QStringList claves;
    for (todas.open(); !todas.eof(); todas.next()) claves << todas.value(0).toString();
    todas.close();
    if (claves.isEmpty()) {
        std::fprintf(stderr, "Sin fracciones arancelarias en %s\n", qPrintable(database::satCatalogsFolder()));
        std::exit(1);
    }
    // Every fifth fraction is the company's: 2,000 of them.
    db::Transaction t(cnn);
    db::Query emp(cnn, QStringLiteral("INSERT INTO \"cat fraccionarancelaria empresa\" (idempresa, cvefraccion, "
                                      "usuario) VALUES (1, :c, 'BENCH')"));
    for (int i = 0, k = 0; i < claves.size() && k < 2000; i += 5, ++k) {
        emp.bind(QStringLiteral("c"), claves[i]);
        emp.exec();
    }
    t.commit();
    cnn.execute(QStringLiteral("ANALYZE"));
    return int(claves.size());
}

Firma &firma() {
    if (fi.ventana) return fi;
    fi.abre(QStringLiteral("filtros"));
    fi.fracciones = cargaFracciones(fi.dbm->cnnAdministrativo);
    fi.ventana = std::make_unique<TfrmFiltrosCatalogos>();
    fi.ventana->CatalogoSAT = kCatalogo;
    return fi;
}

// The two queries of a load, bare: each read to the end, values as text.
qint64 consultasSolas() {
    auto &cnn = fi.dbm->cnnAdministrativo;
    const TfrmFiltrosCatalogos::Catalogo *c = TfrmFiltrosCatalogos::BuscaCatalogo(kCatalogo);
    qint64 n = 0;
    const auto lee = [&](const char *vista, const QString &condicion) {
        db::Query q(cnn, QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %5")
                             .arg(QLatin1String(c->clave), QLatin1String(c->descripcion), QLatin1String(vista),
                                  condicion, QLatin1String(c->orden)));
        if (!condicion.isEmpty()) q.bind(QStringLiteral("e"), 1);
        q.setFetchWhole(true);
        for (q.open(); !q.eof(); q.next()) {
            benchmark::DoNotOptimize(q.value(0).toString());
            benchmark::DoNotOptimize(q.value(1).toString());
            ++n;
        }
    };
    lee(c->vistaEmpresa, QStringLiteral(" WHERE idempresa = :e"));
    lee(c->vista, QString());
    return n;
}

// The window's load ("Actualizar"): both trees filled, the company's
// fractions ticked in the whole catalogue.
void cargaVentana() {
    fi.ventana->btnActualizarClick();
}

void BM_ConsultasSolas(benchmark::State &state) {
    firma();
    qint64 n = 0;
    for (auto _ : state) n = consultasSolas();
    state.counters["filas_leidas"] = double(n);
}
BENCHMARK(BM_ConsultasSolas)->Unit(benchmark::kMillisecond);

void BM_VentanaFiltro(benchmark::State &state) {
    Firma &f = firma();
    for (auto _ : state) cargaVentana();
    state.counters["catalogo"] = double(f.ventana->Completo.rowCount());
    state.counters["empresa"] = double(f.ventana->Empresa.rowCount());
    state.counters["marcadas"] = double(f.ventana->Completo.marcadas().size());
}
BENCHMARK(BM_VentanaFiltro)->Unit(benchmark::kMillisecond);

// Both in turn in each iteration, so the machine's mood weighs on both alike.
void BM_Razon(benchmark::State &state) {
    firma();
    qint64 solas = 0, ventana = 0;
    QElapsedTimer reloj;
    bench::diezPrimero([] { cargaVentana(); });
    for (auto _ : state) {
        reloj.start();
        consultasSolas();
        solas += reloj.nsecsElapsed();
        reloj.start();
        cargaVentana();
        ventana += reloj.nsecsElapsed();
    }
    // One more run of each, outside the timing: the rows each wrote.
    state.counters["filas"] = double(bench::filasEscritas(firma().dbm->cnnAdministrativo, [] { cargaVentana(); }));
    state.counters["filas_base"] =
        double(bench::filasEscritas(firma().dbm->cnnAdministrativo, [] { consultasSolas(); }));
    const double razon = solas > 0 ? double(ventana) / double(solas) : 0;
    // Each side per iteration, in seconds.
    const double vueltas = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ventana_s"] = double(ventana) / 1e9 / vueltas;
    state.counters["consulta_s"] = double(solas) / 1e9 / vueltas;
    state.counters["razon"] = razon;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_Razon)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fi.ventana.reset();
    fi.f.reset();
    fi.dbm.reset();
    return 0;
}
