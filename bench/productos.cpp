// The product catalogue under load, on both engines: the catalogue list of
// the products window filled over 100,000 products of the company (each with
// its price row; the list shows the newest), against the bare query reading
// the same rows and fields (goal: at most 2x).  And the document search: one
// remission found by its number among 200,000 of the company, with its lines,
// payment history, truck settlement and invoice, against the plain queries
// reading the same rows, one per part (goal: at most 2x).
//
//   ninja -C build productos && build/bench/productos
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/productos
// A small trial: QV_BENCH_ROWS=2000 scales the catalogue down.
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/Tqry.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "sales/busqueda/BusquedaDocumento.h"
#include "sales/productos/ModeloProductos.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <utility>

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
        state.counters["lista_ms"] = a * 1000;
        state.counters["consulta_ms"] = b * 1000;
    }
    if (filas != productos() || modelo.filas() != filas) state.SkipWithError("la lista no mostró todo el catálogo");
    state.counters["productos"] = double(modelo.filas());
    state.counters["razon"] = razon;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
}

BENCHMARK_CAPTURE(BM_CatalogoProductos, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CatalogoProductos, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- The document search ------------------------------------------------------

int remisiones() {
    return std::min(bench::filasBench(200000), 200000);
}

bench::FirmaBench firmasRemision[2];
std::unique_ptr<Tqry> consultasRemision[2];

// Remissions numbered 1..n of the company's customer 1, each of 1,160.00 in
// two lines with its register's opening row and one payment by a deposit
// voucher, so the lines, the payments and the voucher's lines are read
// through their indexes among those of every remission; the one searched is
// in a truck settlement and billed by an invoice.
void cargaRemisiones(bench::FirmaBench &f) {
    db::Connection &c = f.dbm->cnnAdministrativo;
    db::Transaction tr(c);
    c.execute(QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, idcliente, tiporemision, numremision, "
                             "fecharemision, subtotal, iva, totalpagar, saldoapagar) WITH RECURSIVE n(i) AS "
                             "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT 1, 1, 1, 'Cliente', i, "
                             "'2026-03-05', 1000000, 160000, 1160000, 660000 FROM n")
                  .arg(remisiones()));
    for (const char *l : {"'Cemento', 10000, 500000, 500000, 80000, 580000",
                          "'Varilla', 10000, 500000, 500000, 80000, 580000"})
        c.execute(QStringLiteral("INSERT INTO \"remisiones detalles\" (idremision, descripcion, cantidad, "
                                 "preciounitario, subtotal, iva, totalpagar) SELECT idremision, %1 FROM remisiones")
                      .arg(QString::fromLatin1(l)));
    // Each paid through one deposit voucher whose lines collect them all.
    c.execute(QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, fecha) "
                             "VALUES (1, 1, 1, 1, '2026-03-06')"));
    const QString ficha = QStringLiteral("(SELECT MAX(idficha) FROM \"fichas deposito\")");
    c.execute(QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, idremision, formapago, numcobro, "
                             "cantidadpagada) SELECT %1, idremision, 'Efectivo', 1, 500000 FROM remisiones")
                  .arg(ficha));
    for (const QString &r : {QStringLiteral("'2026-03-05', 'Alta', '', 0, 0"),
                             QStringLiteral("'2026-03-06', 'Abono', 'Ficha', 500000, %1").arg(ficha)})
        c.execute(QStringLiteral("INSERT INTO \"remisiones registro\" (idremision, fecharegistro, tiporegistro, "
                                 "formapago, cantidadpagada, idfichadeposito) SELECT idremision, %1 FROM remisiones")
                      .arg(r));
    const QString id = QStringLiteral("(SELECT idremision FROM remisiones WHERE idempresa = 1 AND numremision = %1)")
                           .arg(remisiones() / 2);
    c.execute(QStringLiteral("INSERT INTO camiones (idempresa, idsucursal, numcamion, tipocamion) VALUES (1, 1, 7, "
                             "'Pipa')"));
    c.execute(QStringLiteral("INSERT INTO \"liquidaciones de camiones\" (idempresa, idsucursal, idcamion, "
                             "numliquidacion, fecha) SELECT 1, 1, idcamion, 12, '2026-03-07' FROM camiones"));
    c.execute(QStringLiteral("INSERT INTO \"liquidaciones de camiones registro\" (idliquidacion, idremision) "
                             "SELECT (SELECT MAX(idliquidacion) FROM \"liquidaciones de camiones\"), %1")
                  .arg(id));
    c.execute(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, numfactura, numfaccomp, "
                             "fechafactura) VALUES (1, 1, 'Cliente', 345, '345', '2026-03-08')"));
    c.execute(QStringLiteral("INSERT INTO \"facturas remision\" (idfactura, idremision) SELECT MAX(idfactura), %1 "
                             "FROM facturas")
                  .arg(id));
    tr.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

bench::FirmaBench &firmaRemisiones(bool pg) {
    const int i = pg ? 1 : 0;
    bench::FirmaBench &f = firmasRemision[i];
    if (!f.dbm) {
        procedures::registerAll();
        f.abre(QStringLiteral("remisiones"), pg);
        consultasRemision[i] = std::make_unique<Tqry>();
        cargaRemisiones(f);
    }
    // The search reads through the program's objects of this firm.
    dbmAdministrativo = f.dbm.get();
    func = f.f.get();
    qry = consultasRemision[i].get();
    return f;
}

// What the search shows of the remission read bare, by one plain query per
// part, each kept prepared across the runs: the header with its customer;
// then its lines in their order, its payments (the opening row left out)
// with the deposit voucher's line that names each, its truck settlement with
// its truck, and the first invoice that bills it.  On SQLite the parts are
// read by the header's id; on PostgreSQL the five go together in one
// pipeline, one wait for all, each part finding the remission by its number
// through the same index the header uses.  Every column read; the rows read
// are given.
class LecturaRemision {
public:
    explicit LecturaRemision(db::Connection &c)
        : conn_(c), pg_(c.engine() == db::Engine::PostgreSQL),
          cabecera_(c, QStringLiteral("SELECT r.idremision, r.numremision, r.fecharemision, r.totalpagar, "
                                      "c.numcliente, c.nomcliente, c.rfc FROM remisiones r LEFT JOIN clientes c ON "
                                      "c.idcliente = r.idcliente WHERE r.idempresa = :e AND r.idsucursal = :s AND "
                                      "r.numremision = :n")),
          lineas_(c, QStringLiteral("SELECT descripcion, cantidad, preciounitario, subtotal, iva, retiva, retisr, "
                                    "totalpagar FROM \"remisiones detalles\" WHERE idremision = %1 ORDER BY "
                                    "idremisiondetalle")
                         .arg(clave())),
          pagos_(c, QStringLiteral("SELECT rg.fecharegistro, rg.formapago, rg.cantidadpagada, fl.formapago, "
                                   "fl.numcobro FROM \"remisiones registro\" rg LEFT JOIN \"fichas deposito "
                                   "detalles\" fl ON fl.idremision = rg.idremision AND fl.idficha = "
                                   "rg.idfichadeposito WHERE rg.idremision = %1 AND rg.tiporegistro <> 'Alta' "
                                   "ORDER BY rg.fecharegistro, rg.idremisionregistro")
                        .arg(clave())),
          liquidacion_(c, QStringLiteral("SELECT lq.numliquidacion, lq.fecha, ca.tipocamion, ca.numcamion FROM "
                                         "\"liquidaciones de camiones registro\" lr JOIN \"liquidaciones de "
                                         "camiones\" lq ON lq.idliquidacion = lr.idliquidacion LEFT JOIN camiones ca "
                                         "ON ca.idcamion = lq.idcamion WHERE lr.idremision = %1 AND lr.idremision > "
                                         "0")
                              .arg(clave())),
          factura_(c, QStringLiteral("SELECT fa.numfactura FROM \"facturas remision\" fr JOIN facturas fa ON "
                                     "fa.idfactura = fr.idfactura WHERE fr.idremision = %1 ORDER BY "
                                     "fr.idfacturaremision LIMIT 1")
                          .arg(clave())) {
        for (db::Query *q : {&cabecera_, &lineas_, &pagos_, &liquidacion_, &factura_}) q->setFetchWhole(true);
    }
    // The rows read of remission `numero`; `id` its id (0 when none).
    int lee(int numero, int &id) {
        const std::pair<db::Query *, int> partes[] = {{&lineas_, 8}, {&pagos_, 5}, {&liquidacion_, 4}, {&factura_, 1}};
        if (pg_) return juntas(numero, id, partes);
        cabecera_.bind(QStringLiteral("e"), 1).bind(QStringLiteral("s"), 1).bind(QStringLiteral("n"), numero);
        int filas = todo(cabecera_, 7);
        id = filas > 0 ? ultimoId_ : 0;
        if (id <= 0) return filas;
        for (const auto &[q, columnas] : partes) {
            q->bind(QStringLiteral("id"), id);
            filas += todo(*q, columnas);
        }
        return filas;
    }

private:
    // How a part names its remission: by the header's id on SQLite, by the
    // remission's number on PostgreSQL (its parts go before the header's
    // answer is back).
    QString clave() const {
        return pg_ ? QStringLiteral("(SELECT idremision FROM remisiones WHERE idempresa = :e AND idsucursal = :s "
                                    "AND numremision = :n)")
                   : QStringLiteral(":id");
    }
    int todo(db::Query &q, int columnas) {
        int n = 0;
        for (q.open(); !q.eof(); q.next(), ++n) {
            if (&q == &cabecera_) ultimoId_ = q.value(0).toInt();
            for (int i = 0; i < columnas; ++i) benchmark::DoNotOptimize(q.value(i));
        }
        q.close();
        return n;
    }
    // The five sent in one pipeline and their answers read after one wait.
    int juntas(int numero, int &id, const std::pair<db::Query *, int> (&partes)[4]) {
        std::pair<db::Answer, int> respuestas[5];
        {
            db::Pipeline envio(conn_);
            cabecera_.bind(QStringLiteral("e"), 1).bind(QStringLiteral("s"), 1).bind(QStringLiteral("n"), numero);
            respuestas[0] = {db::queueAnswer(cabecera_), 7};
            for (int k = 0; k < 4; ++k) {
                db::Query &q = *partes[k].first;
                q.bind(QStringLiteral("e"), 1).bind(QStringLiteral("s"), 1).bind(QStringLiteral("n"), numero);
                respuestas[k + 1] = {db::queueAnswer(q), partes[k].second};
            }
            envio.finish();
        }
        int filas = 0;
        for (const auto &[a, columnas] : respuestas) {
            const int n = a.rowCount();
            for (int r = 0; r < n; ++r)
                for (int i = 0; i < columnas; ++i) benchmark::DoNotOptimize(a.value(r, i));
            filas += n;
        }
        id = respuestas[0].first.rowCount() > 0 ? int(respuestas[0].first.integer(0, 0)) : 0;
        return filas;
    }
    db::Connection &conn_;
    const bool pg_;
    db::Query cabecera_, lineas_, pagos_, liquidacion_, factura_;
    int ultimoId_ = 0;
};

// The rows the search shows: the header, its lines, its payments, its
// settlement and its invoice.
int filasMostradas(const sales::DocumentoBuscado &d) {
    if (!d.ok()) return 0;
    return 1 + int(d.lineas.size()) + int(d.pagos.size()) + (d.liquidacion.isEmpty() ? 0 : 1) +
           (d.factura.isEmpty() ? 0 : 1);
}

void BM_BusquedaRemision(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    bench::FirmaBench &f = firmaRemisiones(pg);
    db::Connection &c = f.dbm->cnnAdministrativo;
    sales::PeticionBusqueda p;
    p.tipo = sales::TipoBusqueda::Remision;
    p.numero = QString::number(remisiones() / 2);
    sales::DocumentoBuscado d;
    LecturaRemision base(c);
    int filasBase = 0, idBase = 0;
    constexpr int Vueltas = 50;
    double razon = 0;
    for (auto _ : state) {
        const auto [a, b] = bench::compara(
            [&] {
                for (int k = 0; k < Vueltas; ++k) d = sales::buscaDocumento(c, 1, 1, p);
            },
            [&] {
                for (int k = 0; k < Vueltas; ++k) filasBase = base.lee(remisiones() / 2, idBase);
            });
        razon = b > 0 ? a / b : 0;
        state.counters["busqueda_ms"] = a * 1000 / Vueltas;
        state.counters["consulta_ms"] = b * 1000 / Vueltas;
    }
    if (!d.ok() || d.lineas.size() != 2 || d.pagos.size() != 1 || d.factura != QLatin1String("345") ||
        d.pagos[0].descripcion != QLatin1String("Efectivo   1") ||
        !d.liquidacion.startsWith(QLatin1String("12  07/03/2026, Pipa: 7")))
        state.SkipWithError("no se encontró la remisión");
    else if (idBase != d.id)
        state.SkipWithError("la consulta base leyó otra remisión");
    state.counters["filas"] = filasMostradas(d);
    state.counters["filas_base"] = filasBase;
    state.counters["remisiones"] = remisiones();
    state.counters["razon"] = razon;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
}

BENCHMARK_CAPTURE(BM_BusquedaRemision, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusquedaRemision, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    func = nullptr;
    dbmAdministrativo = nullptr;
    qry = nullptr;
    for (auto &q : consultasRemision) q.reset();
    for (bench::FirmaBench &f : firmasRemision) f = bench::FirmaBench();
    for (bench::FirmaBench &f : firmas) f = bench::FirmaBench();
    return 0;
}
