// The freight catalogues under load, on both engines:
//  - the gas-unit search filled over 20,000 units of one kind, against the
//    bare query returning the same rows (goal: at most 2x);
//  - the pick-up tariff the waybill reads per charge (Tfnc.TarifaRecEntrega,
//    at a date and weight) over 100,000 tariff rows, against one hand-written
//    query on the tariff index (goal: at most 2x, and under 5 ms a read).
//
//   ninja -C build catalogos_fletes && build/bench/catalogos_fletes
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/catalogos_fletes
// A small trial: QV_BENCH_ROWS=2000 scales both tables down.
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/Tfnc.h"
#include "database/procedures/Procedures.h"
#include "freight/TfrmBusquedaCamiones.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "ui_TfrmBusquedaCamiones.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include <memory>

using namespace qv;

namespace {

const QString kTipo = QStringLiteral("Carburación");

int unidades() {
    return std::min(bench::filasBench(20000), 20000);
}
int tarifas() {
    return std::min(bench::filasBench(100000), 100000);
}

struct Firma : bench::FirmaBench {
    std::unique_ptr<Tfnc> fn;
    int idRecoleccion = 0;
};
Firma firmas[2];

// Units numbered 1..n of one gas kind, each with its registration row (the
// search's view shows the newest one); tariffs of 50 pick-up types, each with
// a ladder of weight ranges at monthly dates.
void carga(Firma &f) {
    db::Connection &c = f.dbm->cnnAdministrativo;
    db::Transaction tr(c);
    db::Query u(c, QStringLiteral("INSERT INTO camiones (idempresa, idsucursal, tipocamion, numcamion, descripcion) "
                                  "VALUES (1, 1, :t, :n, :d)"));
    for (int i = 1; i <= unidades(); ++i) {
        u.bind(QStringLiteral("t"), kTipo)
            .bind(QStringLiteral("n"), i)
            .bind(QStringLiteral("d"), QStringLiteral("Unidad de carburación %1").arg(i));
        u.exec();
    }
    c.execute(
        QStringLiteral("INSERT INTO \"camiones registro\" (idcamion, fecharegistro, estadoregistro, "
                       "tiporegistro) SELECT idcamion, '2024-01-02', 'Activo', 'Alta' FROM camiones WHERE "
                       "tipocamion = 'Carburación'"));
    db::Query tipo(
        c, QStringLiteral("INSERT INTO \"tipos recoleccion entrega\" (idempresa, idsucursal, "
                          "tiporecoleccion, numrecoleccion, recoleccion) VALUES (1, 1, 'Recolección', :n, :r)"));
    for (int t = 0; t < 50; ++t) {
        tipo.bind(QStringLiteral("n"), 1000 + t).bind(QStringLiteral("r"), QStringLiteral("Zona %1").arg(t));
        tipo.exec();
    }
    db::Query id(c, QStringLiteral("SELECT MIN(idrecoleccion) FROM \"tipos recoleccion entrega\" WHERE recoleccion "
                                   "LIKE 'Zona %'"));
    id.open();
    const int primero = id.value(0).toInt();
    id.close();
    f.idRecoleccion = primero + 25;
    db::Query t(c, QStringLiteral("INSERT INTO \"tarifas recoleccion entrega\" (idrecoleccion, limiteinferior, "
                                  "tarifa, fecha) VALUES (:r, :l, :t, :f)"));
    const int porTipo = tarifas() / 50;
    for (int k = 0; k < 50; ++k)
        for (int i = 0; i < porTipo; ++i) {
            // 40 ranges of 500 kg at each date, one date a month back from mid 2024.
            const int rango = i % 40, mes = i / 40;
            t.bind(QStringLiteral("r"), primero + k)
                .bind(QStringLiteral("l"), Currency(500 * (rango + 1)))
                .bind(QStringLiteral("t"), Currency(100 + rango))
                .bind(QStringLiteral("f"), QDate(2024, 6, 1).addMonths(-mes));
            t.exec();
        }
    tr.commit();
}

Firma &firma(bool pg) {
    Firma &f = firmas[pg ? 1 : 0];
    if (f.dbm) return f;
    procedures::registerAll();
    f.abre(QStringLiteral("fletes"), pg);
    f.dbm->NomUsuario = QStringLiteral("bench");
    f.fn = std::make_unique<Tfnc>();
    carga(f);
    return f;
}

void instala(Firma &f) {
    dbmAdministrativo = f.dbm.get();
    func = f.f.get();
    fnc = f.fn.get();
}

// The search's fill as it shows: its one query read into the list's model
// (the window is created before the clock starts).
double busqueda(qsizetype &filas) {
    TfrmBusquedaCamiones w;
    w.TipoUnidad = kTipo;
    const double s = bench::segundos([&] { w.FormShow(); });
    filas = w.ui->grdCamiones->model()->rowCount();
    return s;
}

// The same rows by the bare query, each field read.
qsizetype consultaUnidades(db::Connection &c) {
    db::Query q(c, QStringLiteral("SELECT idcamion, numcamion, descripcion FROM vista_camiones_datos_completos WHERE "
                                  "idempresa = 1 AND idsucursal = 1 AND tipocamion = :t ORDER BY numcamion"));
    q.bind(QStringLiteral("t"), kTipo);
    qsizetype n = 0;
    for (q.open(); !q.eof(); q.next()) {
        q.field(QStringLiteral("numcamion")).asString();
        q.field(QStringLiteral("descripcion")).asString();
        q.field(QStringLiteral("idcamion")).asString();
        ++n;
    }
    return n;
}

void BM_BusquedaUnidades(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Firma &f = firma(pg);
    instala(f);
    qsizetype lista = 0, filas = 0;
    double razon = 0, a = 1e9, b = 1e9;
    {
        // The ten-run mode's searches, each in a window of its own, as the
        // clerk opens it.
        std::unique_ptr<TfrmBusquedaCamiones> w;
        bench::diezPrimero([&] { w->FormShow(); },
                           [&] {
                               w = std::make_unique<TfrmBusquedaCamiones>();
                               w->TipoUnidad = kTipo;
                           });
    }
    for (auto _ : state) {
        // The smaller of three runs of each, alternated.
        for (int i = 0; i < 3; ++i) {
            a = std::min(a, busqueda(lista));
            b = std::min(b, bench::segundos([&] { filas = consultaUnidades(f.dbm->cnnAdministrativo); }));
        }
        razon = b > 0 ? a / b : 0;
    }
    if (filas != unidades() || lista != filas) state.SkipWithError("la búsqueda no mostró todas las unidades");
    state.counters["unidades"] = double(lista);
    state.counters["busqueda_s"] = a;
    state.counters["consulta_s"] = b;
    state.counters["razon"] = razon;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
}

constexpr int kLecturas = 200;

// Reads at spread dates and weights, as the waybill prices its charges.
Currency lecturaTfnc(const Firma &f, int i) {
    db::Query &q = fnc->TarifaRecEntrega;
    q.close();
    q.bind(QStringLiteral("pTipoRecEntrega"), QStringLiteral("Recolección"));
    q.bind(QStringLiteral("pIDRecEntrega"), f.idRecoleccion);
    q.bind(QStringLiteral("pFecha"), QDate(2024, 6, 15).addDays(-(i % 60) * 7));
    q.bind(QStringLiteral("pLimInferior"), QVariant::fromValue(Currency(250 + 97 * (i % 200))));
    q.open();
    const Currency t = Tfnc::Tarifa(q);
    q.close();
    return t;
}

// The hand-written read: the lowest range reaching the weight, newest date
// on or before the day, straight on the tariff index.
Currency lecturaDirecta(db::Query &q, const Firma &f, int i) {
    q.bind(QStringLiteral("r"), f.idRecoleccion);
    q.bind(QStringLiteral("f"), QDate(2024, 6, 15).addDays(-(i % 60) * 7).addDays(1));
    q.bind(QStringLiteral("l"), Currency(250 + 97 * (i % 200)));
    q.open();
    const Currency t = q.eof() ? Currency() : q.field(QStringLiteral("tarifa")).asCurrency();
    q.close();
    return t;
}

void BM_TarifaRecoleccion(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Firma &f = firma(pg);
    instala(f);
    db::Query directa(f.dbm->cnnAdministrativo,
                      QStringLiteral("SELECT tarifa FROM \"tarifas recoleccion entrega\" WHERE idrecoleccion = :r AND "
                                     "limiteinferior >= :l AND fecha < :f ORDER BY limiteinferior, fecha DESC, "
                                     "idtarifarecentrega DESC LIMIT 1"));
    double razon = 0, msLectura = 0, nuestro = 0, directo = 0;
    int distintas = 0;
    for (auto _ : state) {
        const auto [a, b] = bench::compara(
            [&] {
                for (int i = 0; i < kLecturas; ++i) benchmark::DoNotOptimize(lecturaTfnc(f, i));
            },
            [&] {
                for (int i = 0; i < kLecturas; ++i) benchmark::DoNotOptimize(lecturaDirecta(directa, f, i));
            });
        razon = b > 0 ? a / b : 0;
        msLectura = a * 1000 / kLecturas;
        nuestro = a;
        directo = b;
    }
    // Both reads give the same tariff.
    for (int i = 0; i < kLecturas; ++i)
        if (lecturaTfnc(f, i) != lecturaDirecta(directa, f, i)) ++distintas;
    if (distintas > 0) state.SkipWithError("la lectura del programa y la consulta directa difieren");
    state.counters["ms_lectura"] = msLectura;
    state.counters["lecturas_s"] = nuestro;
    state.counters["consulta_s"] = directo;
    state.counters["razon"] = razon;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
    // A read over 5 ms misses whatever its ratio: a failure row that says
    // its time.
    if (msLectura > 5)
        state.SkipWithError(QStringLiteral("la lectura tardó %1 ms (meta: 5 ms)").arg(msLectura, 0, 'f', 2).toStdString().c_str());
}

}  // namespace

// Each engine's firm in turn: both share the program's one business connection.
BENCHMARK_CAPTURE(BM_BusquedaUnidades, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TarifaRecoleccion, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusquedaUnidades, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TarifaRecoleccion, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fnc = nullptr;
    func = nullptr;
    dbmAdministrativo = nullptr;
    for (Firma &f : firmas) f = Firma();
    return 0;
}
