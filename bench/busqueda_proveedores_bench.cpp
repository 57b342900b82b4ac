// Opening the supplier search over 100,000 suppliers of one type and currency
// and finding one by name and by RFC: the dialog fills its two lists (the
// company's active suppliers of the type and currency, one query) and loads
// the supplier chosen.  Goal: within 2x of the bare work it rests on, measured
// in the same run: one hand-written query over the same index reading the same
// rows into two lists, and the one-row look-ups of the choices.  "razon" is the dialog's time
// over the bare queries' time.
//
//   cmake --build build --target busqueda_proveedores_bench && build/bench/busqueda_proveedores_bench
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/busqueda_proveedores_bench
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "ui_TfrmBusquedaProveedores.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

using namespace qv;

namespace {

constexpr int kProveedores = 100000;
const char *const kGiros[] = {"ABARROTES", "FERRETERIA", "PAPELERIA", "MADERERIA", "TRANSPORTES", "REFACCIONES"};
const QString kBuscado = QStringLiteral("MADERERIA DEL NORTE 54321");
const QString kRFCBuscado = QStringLiteral(" AAA054321XX0");

struct Firma : bench::FirmaBench {
    int pesos = 0;
};

Firma fi;

Firma &firma() {
    if (fi.dbm) return fi;
    fi.abre(QStringLiteral("busquedaprov"));
    auto &cnn = fi.dbm->cnnAdministrativo;
    fi.pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    db::Transaction t(cnn);
    db::Query ins(cnn, QStringLiteral("INSERT INTO proveedores (idempresa, idsucursal, numproveedor, idmoneda, "
                                      "nomproveedor, rfc, tipopersona, tipoproveedor) VALUES (1, 1, :n, :m, :nom, "
                                      ":rfc, 'Moral', 'Bienes')"));
    for (int i = 1; i <= kProveedores; ++i) {
        ins.bind(QStringLiteral("n"), 1000 + i);
        ins.bind(QStringLiteral("m"), fi.pesos);
        ins.bind(QStringLiteral("nom"), QStringLiteral("%1 DEL NORTE %2")
                                            .arg(QString::fromLatin1(kGiros[i % 6]))
                                            .arg(i * 7919 % kProveedores, 5, 10, QChar(u'0')));
        ins.bind(QStringLiteral("rfc"), QStringLiteral(" AAA%1XX0").arg(i, 6, 10, QChar(u'0')));
        ins.exec();
    }
    t.commit();
    cnn.execute(QStringLiteral("ANALYZE"));
    return fi;
}

// The bare work: the list query read to the end into the two lists of names
// and RFCs any list of them holds, then the chosen supplier's row by name and
// by RFC.
qint64 consultasSolas() {
    auto &cnn = fi.dbm->cnnAdministrativo;
    qint64 n = 0;
    QStringList nombres, rfcs;
    db::Query q(cnn, QStringLiteral("SELECT nomproveedor, rfc FROM proveedores WHERE idempresa = :e AND idmoneda = :m "
                                    "AND estadoregistro = 'Activo' AND tipoproveedor = :t ORDER BY nomproveedor"));
    q.bind(QStringLiteral("e"), 1)
        .bind(QStringLiteral("m"), fi.pesos)
        .bind(QStringLiteral("t"), QStringLiteral("Bienes"));
    for (q.open(); !q.eof(); q.next()) {
        nombres << q.field(QStringLiteral("nomproveedor")).asString();
        rfcs << q.field(QStringLiteral("rfc")).asString();
        ++n;
    }
    for (const auto &[col, valor] :
         {std::pair{QStringLiteral("nomproveedor"), kBuscado}, std::pair{QStringLiteral("rfc"), kRFCBuscado}}) {
        db::Query uno(cnn, QStringLiteral("SELECT * FROM vista_proveedores_datos_completos WHERE idempresa = 1 AND "
                                          "%1 = :v LIMIT 1")
                               .arg(col));
        uno.bind(QStringLiteral("v"), valor);
        uno.open();
        benchmark::DoNotOptimize(uno.field(QStringLiteral("idproveedor")).asInteger());
    }
    return n;
}

// The dialog: shown (its lists filled), a supplier chosen by name, then the
// RFC mode and one chosen by RFC.
int dialogo() {
    TfrmBusquedaProveedores d;
    d.TipoProveedor = QStringLiteral("Bienes");
    d.IDMoneda = fi.pesos;
    d.FormShow();
    d.ui->cbxNomProveedor->setCurrentIndex(d.ui->cbxNomProveedor->findText(kBuscado));
    const int porNombre = d.IDProveedor;
    d.ui->rbRFC->setChecked(true);
    d.rgpBusquedaProveedorClick();
    d.ui->cbxRFCProveedor->setCurrentIndex(d.ui->cbxRFCProveedor->findText(kRFCBuscado));
    return porNombre > 0 && d.IDProveedor > 0 ? d.ui->cbxNomProveedor->count() : -1;
}

void BM_ConsultasSolas(benchmark::State &state) {
    firma();
    qint64 n = 0;
    for (auto _ : state) n = consultasSolas();
    state.counters["filas_leidas"] = double(n);
}
BENCHMARK(BM_ConsultasSolas)->Unit(benchmark::kMillisecond);

void BM_Dialogo(benchmark::State &state) {
    firma();
    int n = 0;
    for (auto _ : state) n = dialogo();
    if (n < kProveedores) state.SkipWithError("the dialog did not list and find the suppliers");
    state.counters["lista"] = double(n);
}
BENCHMARK(BM_Dialogo)->Unit(benchmark::kMillisecond);

// Both in turn in each iteration, so the machine's mood weighs on both alike.
void BM_Razon(benchmark::State &state) {
    firma();
    qint64 solas = 0, ventana = 0;
    QElapsedTimer reloj;
    bench::diezPrimero([] { dialogo(); });
    for (auto _ : state) {
        reloj.start();
        consultasSolas();
        solas += reloj.nsecsElapsed();
        reloj.start();
        dialogo();
        ventana += reloj.nsecsElapsed();
    }
    // One more run of each, outside the timing: the rows each wrote.
    state.counters["filas"] = double(bench::filasEscritas(firma().dbm->cnnAdministrativo, [] { dialogo(); }));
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
    // The firm's connection goes before the application does, on either
    // engine: Qt's SQL drivers are gone by the time globals are destroyed.
    fi.f.reset();
    fi.dbm.reset();
    return 0;
}
