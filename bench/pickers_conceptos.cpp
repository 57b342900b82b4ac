// The concept picker listing one customer's 100,000 concepts: the dialog's
// load (its one query read into the list model the view shows) against the
// bare query alone, read to the end, in the same run.
// Goal: the picker's load within 2x of its bare query ("veces_consulta" < 2;
// "primera_veces" is the same ratio for the first load of a fresh dialog).
//
//   ninja -C build pickers_conceptos && build/bench/pickers_conceptos --benchmark_min_time=0.2s
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/pickers_conceptos
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "database/DatabaseBuilder.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "ui_TfrmBusquedaProductos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

using namespace qv;

namespace {

constexpr int kConceptos = 100000;
constexpr int kCliente = 2;

struct Firma : bench::FirmaBench {
    std::unique_ptr<Tqry> q;
    std::unique_ptr<TfrmBusquedaProductos> dlg;
    qint64 primeraConsulta = 0, primeraCarga = 0;
};

Firma fi;

qint64 consultaSola(Firma &f);

Firma &firma() {
    if (fi.dlg) return fi;
    fi.abre(QStringLiteral("conceptos"));
    fi.q = std::make_unique<Tqry>();
    qry = fi.q.get();

    auto &cnn = fi.dbm->cnnAdministrativo;
    db::Transaction t(cnn);
    db::Query ins(cnn, QStringLiteral("INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, "
                                      "nomproducto, descripcion, tipoproducto, tipofactura, fecharegistro, "
                                      "idcuentacontable, idcliente, usuario) VALUES (1, 1, :n, :n, 'Redacción', "
                                      ":d, 'Servicios', 'Cliente', '2026-01-02', 0, :c, 'bench')"));
    for (int i = 1; i <= kConceptos; ++i) {
        ins.bind(QStringLiteral("n"), i);
        ins.bind(QStringLiteral("d"),
                 QStringLiteral("Servicio de mantenimiento %1 del equipo %2").arg(i * 7919 % kConceptos).arg(i % 97));
        ins.bind(QStringLiteral("c"), kCliente);
        ins.exec();
    }
    t.commit();
    cnn.execute(QStringLiteral("ANALYZE"));
    fi.dlg = std::make_unique<TfrmBusquedaProductos>();
    fi.dlg->TipoProducto = QStringLiteral("Servicios");
    fi.dlg->TipoFactura = QStringLiteral("Cliente");
    fi.dlg->CatalogoConceptos = QStringLiteral("CLIENTES");
    fi.dlg->IDCliente = kCliente;
    fi.dlg->SoloDelCliente = true;
    // The first load of a fresh dialog, against the first run of the bare
    // query: the figure a user meets when opening the picker.
    QElapsedTimer reloj;
    reloj.start();
    consultaSola(fi);
    fi.primeraConsulta = reloj.nsecsElapsed();
    reloj.start();
    fi.dlg->CargarConceptos();
    fi.primeraCarga = reloj.nsecsElapsed();
    return fi;
}

// The customer's list as the picker asks for it, read to the end.
qint64 consultaSola(Firma &f) {
    db::Query q(f.dbm->cnnAdministrativo,
                QStringLiteral("SELECT idproducto, numproducto AS codigo, descripcion, claveprodserv, claveunidad "
                               "FROM vista_productos_datos_completos WHERE idempresa = :empresa "
                               "AND idsucursal = :sucursal AND tipofactura = :tipofactura AND esfijo = 0 "
                               "AND eliminado = 0 AND tipoproducto = :tipoproducto AND idcliente = :cliente "
                               "ORDER BY descripcion"));
    q.bind(QStringLiteral("empresa"), 1);
    q.bind(QStringLiteral("sucursal"), 1);
    q.bind(QStringLiteral("tipofactura"), QStringLiteral("Cliente"));
    q.bind(QStringLiteral("tipoproducto"), QStringLiteral("Servicios"));
    q.bind(QStringLiteral("cliente"), kCliente);
    q.setFetchWhole(true);
    qint64 n = 0;
    for (q.open(); !q.eof(); q.next()) {
        for (int c = 0; c < 5; ++c) benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_ConsultaSola(benchmark::State &state) {
    Firma &f = firma();
    qint64 n = 0;
    for (auto _ : state) n = consultaSola(f);
    state.counters["filas_leidas"] = double(n);
}
BENCHMARK(BM_ConsultaSola)->Unit(benchmark::kMillisecond);

// The picker's load; each iteration also times the bare query (outside the
// measured time) so the ratio comes from the same run.
void BM_SelectorConceptos(benchmark::State &state) {
    Firma &f = firma();
    qint64 consulta = 0, selector = 0;
    QElapsedTimer reloj;
    bench::diezPrimero([&] { f.dlg->CargarConceptos(); });
    for (auto _ : state) {
        state.PauseTiming();
        reloj.start();
        consultaSola(f);
        consulta += reloj.nsecsElapsed();
        state.ResumeTiming();
        reloj.start();
        f.dlg->CargarConceptos();
        selector += reloj.nsecsElapsed();
    }
    if (f.dlg->Filas() != kConceptos) state.SkipWithError("the picker did not list every concept");
    state.counters["filas_leidas"] = double(f.dlg->Filas());
    // One more run of each, outside the timing: the rows each wrote.
    state.counters["filas"] = double(bench::filasEscritas(f.dbm->cnnAdministrativo, [&] { f.dlg->CargarConceptos(); }));
    state.counters["filas_base"] = double(bench::filasEscritas(f.dbm->cnnAdministrativo, [&] { consultaSola(f); }));
    const double veces = consulta > 0 ? double(selector) / double(consulta) : 0;
    const double vueltas = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ventana_s"] = double(selector) / 1e9 / vueltas;
    state.counters["consulta_s"] = double(consulta) / 1e9 / vueltas;
    state.counters["veces_consulta"] = veces;
    bench::meta(state, veces, 2, bench::Sentido::CuandoMucho);
    state.counters["primera_veces"] = double(f.primeraCarga) / double(f.primeraConsulta);
}
BENCHMARK(BM_SelectorConceptos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fi.dlg.reset();
    fi.q.reset();
    fi.f.reset();
    fi.dbm.reset();
    return 0;
}
