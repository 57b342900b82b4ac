// The product/service key search over the whole SAT catalogue (52,514 keys):
// one search as the user runs it, by a word or by a key, the search procedure
// and the found-keys tree filled.  The goal is under 50 ms a search.
//
//   ninja -C build pickers_claves && build/bench/pickers_claves --benchmark_min_time=0.2
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/pickers_claves
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "pickers/TfrmBusquedaClaveProdServ.h"
#include "tests/support/ClavesProdServCompletas.h"
#include "ui_TfrmBusquedaClaveProdServ.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <memory>

using namespace qv;

namespace {

struct Firma : bench::FirmaBench {
    std::unique_ptr<TfrmBusquedaClaveProdServ> dlg;
};

Firma fi;

Firma &firma() {
    if (fi.dlg) return fi;
    procedures::registerAll();
    fi.abre(QStringLiteral("claves"));
    test::cargaClavesProdServCompletas(fi.dbm->cnnAdministrativo);
    fi.dlg = std::make_unique<TfrmBusquedaClaveProdServ>();
    return fi;
}

// One search: the text typed, "Buscar por palabra o clave", the tree read.
// Words found in many keys, in a few and in none; a division's, a class's
// and a single key's digits.
void BM_Busqueda(benchmark::State &state, const char *texto) {
    Firma &f = firma();
    f.dlg->ui->edtClaveProdServ->setText(QString::fromUtf8(texto));
    qsizetype n = 0;
    bench::diezPrimero([&] { f.dlg->btnBuscaClaveClick(); });
    for (auto _ : state) {
        f.dlg->btnBuscaClaveClick();
        n = 0;
        for (QTreeWidgetItemIterator it(f.dlg->ui->trvCatalogoFiltro); *it; ++it) ++n;
    }
    state.counters["renglones"] = double(n);
    bench::metaMs(state, 50);
}
BENCHMARK_CAPTURE(BM_Busqueda, palabra_muchas_servicios, "servicios")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, palabra_computadores, "computadores")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, palabras_camion_plataforma, "camion plataforma")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, palabra_ninguna, "zzzyyx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, clave_division_43, "43")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, clave_clase_432115, "432115")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, clave_43211507, "43211507")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fi.dlg.reset();
    fi.dbm.reset();
    return 0;
}
