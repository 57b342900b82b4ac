// Finding a customer among 100,000 in the customer search dialog as the user
// types: every keystroke runs the dialog's one query over the search index
// (name, number and RFC without accents or capitals) and takes the matches
// the list under the edit shows.  The goal is under 100 ms per keystroke.
//
//   cmake --build build --target busqueda_clientes_bench && build/bench/busqueda_clientes_bench
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/busqueda_clientes_bench
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "ui_TfrmBusquedaClientes.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

using namespace qv;

namespace {

const char *const kNombres[] = {"JOSÉ", "MARÍA", "ÁLVARO", "LUCÍA", "PEDRO", "ANA", "RAÚL", "SOFÍA"};
const char *const kApellidos[] = {"PÉREZ", "LÓPEZ", "MUÑOZ", "GARCÍA", "HERNÁNDEZ", "RAMÍREZ", "NÚÑEZ", "SÁNCHEZ"};

struct Firma : bench::FirmaBench {
    std::unique_ptr<TfrmBusquedaClientes> dlg;
};

Firma fi;

Firma &firma() {
    if (fi.dlg) return fi;
    fi.abre(QStringLiteral("busqueda"));

    auto &cnn = fi.dbm->cnnAdministrativo;
    db::Transaction t(cnn);
    db::Query ins(cnn, QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, nomcliente, rfc, "
                                      "tipocliente, idmoneda) VALUES (1, 1, :n, :nom, :rfc, 'Cliente', 1)"));
    for (int i = 1; i <= 100000; ++i) {
        ins.bind(QStringLiteral("n"), i);
        ins.bind(QStringLiteral("nom"),
                 QStringLiteral("%1 %2 %3 %4")
                     .arg(QString::fromUtf8(kNombres[i % 8]), QString::fromUtf8(kApellidos[(i / 8) % 8]),
                          QString::fromUtf8(kApellidos[(i / 64) % 8]))
                     .arg(i * 7919 % 100000));
        ins.bind(QStringLiteral("rfc"), QStringLiteral("AAA%1XX0").arg(i, 6, 10, QChar(u'0')));
        ins.exec();
    }
    t.commit();
    cnn.execute(QStringLiteral("ANALYZE"));
    fi.dlg = std::make_unique<TfrmBusquedaClientes>();
    fi.dlg->IDMoneda = 1;
    return fi;
}

// One keystroke: the query for the text typed so far and the matches read.
// Texts that match many customers (the list stops at its limit), a few and
// none (the whole index is read).
void BM_Tecleo(benchmark::State &state, const char *texto) {
    Firma &f = firma();
    const QString t = QString::fromUtf8(texto);
    qsizetype n = 0;
    bench::diezPrimero([&] { benchmark::DoNotOptimize(f.dlg->Coincidencias(f.dlg->ui->cbxNomCliente, t)); });
    for (auto _ : state) {
        const QStringList l = f.dlg->Coincidencias(f.dlg->ui->cbxNomCliente, t);
        n = l.size();
        benchmark::DoNotOptimize(l);
    }
    state.counters["coincidencias"] = double(n);
    bench::metaMs(state, 100);
}
BENCHMARK_CAPTURE(BM_Tecleo, muchas_jose, "jose")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tecleo, pocas_nunez_perez_4, "núñez pérez 4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tecleo, una_rfc, "aaa012345")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tecleo, ninguna, "zzzz")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The firm's connection goes before the application does, on either
    // engine: Qt's SQL drivers are gone by the time globals are destroyed.
    fi.dlg.reset();
    fi.f.reset();
    fi.dbm.reset();
    return 0;
}
