// The product catalogue under load, on both engines: the catalogue list of
// the products window filled over 100,000 products of the company (each with
// its price row; the list shows the newest), against the bare query reading
// the same rows and fields (goal: at most 2x).
//
//   ninja -C build productos && build/bench/productos
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/productos
// A small trial: QV_BENCH_ROWS=2000 scales the catalogue down.
#include "bench/FirmaBench.h"
#include "bench/Meta.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "sales/productos/ModeloProductos.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

using namespace qv;

namespace {

int productos() {
    return std::min(bench::filasBench(100000), 100000);
}

bench::FirmaBench firmas[2];

// Services numbered 1..n of the general catalogue, each with one price.
void carga(bench::FirmaBench &f) {
    db::Connection &c = f.dbm->cnnAdministrativo;
    db::Transaction tr(c);
    db::Query p(c, QStringLiteral("INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, "
                                  "marcaproducto, nomproducto, descripcion, unimedproducto, tipoproducto, "
                                  "tipofactura, familia) VALUES (1, 1, :n, :c, 'Marca', 'Redacción', :d, "
                                  "'Servicio', 'Servicios', 'Cliente', 'Familia')"));
    for (int i = 1; i <= productos(); ++i) {
        p.bind(QStringLiteral("n"), i)
            .bind(QStringLiteral("c"), QStringLiteral("P%1").arg(i))
            .bind(QStringLiteral("d"), QStringLiteral("Servicio número %1 del catálogo").arg(i));
        p.exec();
    }
    c.execute(
        QStringLiteral("INSERT INTO \"productos precios\" (idproducto, fecharegistroprecio, preciobase, "
                       "ieps, precioieps) SELECT idproducto, '2026-01-02', 1000000 + idproducto, 0, "
                       "1000000 + idproducto FROM productos WHERE idempresa = 1"));
    tr.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

bench::FirmaBench &firma(bool pg) {
    bench::FirmaBench &f = firmas[pg ? 1 : 0];
    if (f.dbm) return f;
    procedures::registerAll();
    f.abre(QStringLiteral("productos"), pg);
    carga(f);
    return f;
}

// The same rows by the bare query, each field the list shows read.
qsizetype consulta(db::Connection &c) {
    db::Query q(
        c, QStringLiteral("SELECT idproducto, numproducto, claveproducto, marcaproducto, familia, descripcion, "
                          "unimedproducto, preciobase, porcentajeieps, ieps, precioieps, idcuentacontable FROM "
                          "vista_productos_datos_completos WHERE idempresa = :empresa AND idsucursal = :sucursal AND "
                          "tipoproducto = :tipo AND tipofactura = :factura AND esfijo = 0 AND eliminado = 0 "
                          "ORDER BY numproducto"));
    q.bind(QStringLiteral("empresa"), 1).bind(QStringLiteral("sucursal"), 1);
    q.bind(QStringLiteral("tipo"), QStringLiteral("Servicios"))
        .bind(QStringLiteral("factura"), QStringLiteral("Cliente"));
    qsizetype n = 0;
    for (q.open(); !q.eof(); q.next()) {
        for (const char *c : {"idproducto", "numproducto", "idcuentacontable"})
            benchmark::DoNotOptimize(q.field(QString::fromLatin1(c)).asInteger());
        for (const char *c : {"claveproducto", "marcaproducto", "familia", "descripcion", "unimedproducto"})
            benchmark::DoNotOptimize(q.field(QString::fromLatin1(c)).asString());
        for (const char *c : {"preciobase", "ieps", "precioieps"})
            benchmark::DoNotOptimize(q.field(QString::fromLatin1(c)).asCurrency());
        ++n;
    }
    return n;
}

void BM_CatalogoProductos(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    bench::FirmaBench &f = firma(pg);
    db::Connection &c = f.dbm->cnnAdministrativo;
    sales::ModeloProductos modelo;
    qsizetype filas = 0;
    double razon = 0;
    for (auto _ : state) {
        const auto [a, b] =
            bench::compara([&] { modelo.llena(c, 1, 1, QStringLiteral("Servicios"), QStringLiteral("Cliente"), 0); },
                           [&] { filas = consulta(c); });
        razon = b > 0 ? a / b : 0;
        state.counters["ms_lista"] = a * 1000;
        state.counters["ms_consulta"] = b * 1000;
    }
    if (filas != productos() || modelo.filas() != filas) state.SkipWithError("la lista no mostró todo el catálogo");
    state.counters["productos"] = double(modelo.filas());
    state.counters["razon"] = razon;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
}

BENCHMARK_CAPTURE(BM_CatalogoProductos, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CatalogoProductos, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    func = nullptr;
    dbmAdministrativo = nullptr;
    for (bench::FirmaBench &f : firmas) f = bench::FirmaBench();
    return 0;
}
