// Saving a sales invoice from its window on the demo firm: the master, the
// customer's payment data, the customer cargo, every line with its ledger
// movements and the purchase-order data, in one unit of work (the electronic
// document is not built).  Goals: a 10-line invoice under 50 ms, a 500-line
// one under 1 s.
//
//   cmake --build build --target factura_guardar && build/bench/factura_guardar
// PostgreSQL too:
//   QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/factura_guardar
#include "bench/FacturaBench.h"
#include "bench/Meta.h"
#include "ui_TfrmAltaFacElecV33.h"  // generated beside this program

using namespace qv;

namespace {

bench::FirmaFactura &firma() {
    return bench::firmaFactura([](bench::FirmaFactura &) {
        // The electronic document is not part of this measure.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
    });
}

void BM_GuardarFactura(benchmark::State &state) {
    bench::FirmaFactura &fm = firma();
    fm.captura(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        fm.siguiente();
        state.ResumeTiming();
        if (!fm.w->GuardarFactura()) {
            state.SkipWithError(fm.w->MensajeValidacion.toStdString().c_str());
            break;
        }
    }
    bench::metaMs(state, state.range(0) <= 10 ? 50 : 1000);
}
BENCHMARK(BM_GuardarFactura)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    return bench::principal(argc, argv);
}
