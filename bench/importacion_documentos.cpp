// The document imports under load, on both engines: 10,000 sales invoices
// of three rows each through "Facturas (Ventas)" (each invoice its master,
// purchase order, three lines and its entry under one movement number,
// through the invoicing save, a savepoint per invoice in the run's
// transaction), against bare prepared INSERTs of the same rows (master, its
// register row, three lines, seven movements) into the same tables in one
// transaction.  Goal: at least 0.5 of their rate.  "razon" is the bare
// side's time over ours.  The 20,000 deposit rows the issue also names are
// not measured here yet.
//
//   ninja -C build importacion_documentos && build/bench/importacion_documentos
// PostgreSQL: QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/importacion_documentos
// A small trial: QV_BENCH_ROWS=200 scales the invoices down.
#include "bench/DemoBench.h"
#include "bench/Meta.h"
#include "import/ImportacionArchivos.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

using namespace qv;

namespace {

// Made on first use and taken down in main() while the application still
// exists.
std::unique_ptr<bench::DemoBench> demo;
bench::DemoBench &laDemo() {
    if (!demo) {
        demo = std::make_unique<bench::DemoBench>();
        demo->abre();
    }
    return *demo;
}

qint64 uno(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
}

// Three rows of each invoice "B<n>" of the demo customer 2, in pesos.
QList<QStringList> ventas(int facturas, qint64 primero) {
    QList<QStringList> filas;
    for (int i = 0; i < facturas; ++i)
        for (int r = 1; r <= 3; ++r) {
            const QString st = QString::number(100 * r), iva = QString::number(16 * r),
                          total = QString::number(116 * r);
            filas << QStringList{QStringLiteral("B"),
                                 QStringLiteral("B%1").arg(primero + i),
                                 QStringLiteral("2"),
                                 QStringLiteral("CLIENTE"),
                                 QString(),
                                 QString(),
                                 QStringLiteral("10/06/2024"),
                                 QString(),
                                 st,
                                 iva,
                                 total,
                                 QString(),
                                 QString(),
                                 QStringLiteral("PUE"),
                                 QStringLiteral("Contado"),
                                 QStringLiteral("03"),
                                 QStringLiteral("1"),
                                 QStringLiteral("Colegiaturas"),
                                 QStringLiteral("Colegiatura"),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString()};
        }
    return filas;
}

int importa(bench::DemoBench &f, const QList<QStringList> &filas) {
    importacion::EstadoAltaArchivos estado;
    estado.TipoArchivo = QStringLiteral("Facturas (Ventas)");
    importacion::Importacion imp(*f.f, f.dbm->cnnAdministrativo, estado);
    importacion::ErroresImportacion errores;
    importacion::ArchivoLeido a;
    a.filas = int(filas.size());
    a.columnas = 24;
    a.celda = [&filas](int col, int fila) {
        return col >= 1 && col <= filas[fila - 1].size() ? filas[fila - 1][col - 1] : QString();
    };
    const auto fin = imp.Ejecuta(a, errores);
    if (imp.Registradas == 0)
        fprintf(stderr, "fin %d, %d filas de error, %s\n", int(fin), int(errores.filas.size()),
                qPrintable(estado.TextoErrores + imp.Aviso));
    if (!errores.filas.isEmpty()) fprintf(stderr, "%s\n", qPrintable(errores.filas.front().join(u'|')));
    return imp.Registradas;
}

// The same invoices as bare prepared INSERTs in one transaction.
void base(db::Connection &c, int facturas, qint64 primero, int idCliente, int idCuentaCliente, int idVenta, int idIVA) {
    db::Transaction tr(c);
    db::Query maestro(c, QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idcliente, tipofactura, "
                                        "numfactura, serie, fechafactura, subtotal, iva, totalpagar, clasificacionfac, "
                                        "tipocomprobante, eselectronica, usuario) VALUES (1, 1, :c, 'Cliente', :n, "
                                        "'Z', :f, :st, :iv, :t, 'Servicios', 'ingreso', 1, 'bench') RETURNING "
                                        "idfactura"));
    db::Query registro(c, QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                         "tiporegistro, cantidadpagada, saldoapagar, saldoanterior, saldonuevo, "
                                         "usuario) VALUES (:id, :f, 'Pendiente de pago', 'Alta', 0, :t, :t, :t, "
                                         "'bench')"));
    db::Query detalle(c, QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, cantidad, importe, subtotal, "
                                        "iva, totalpagar, idcuentacontable) VALUES (:id, 10000, :st, :st, :iv, :t, "
                                        ":c)"));
    db::Query movimiento(c, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                           "idcuentacontable, importe, iddocumento, documento, fecha, ejercicio, mes) "
                                           "VALUES (1, :m, :tm, :c, :i, :id, 'FacBase', :f, 2024, 6)"));
    const QDate fecha(2024, 6, 10);
    const auto pesos = [](int n) { return Currency(n); };
    const auto mueve = [&](qint64 m, const char *tipo, int cuenta, Currency importe, qint64 id) {
        movimiento.bind(QStringLiteral("m"), m)
            .bind(QStringLiteral("tm"), QString::fromLatin1(tipo))
            .bind(QStringLiteral("c"), cuenta)
            .bind(QStringLiteral("i"), importe)
            .bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("f"), fecha);
        movimiento.exec();
    };
    for (int i = 0; i < facturas; ++i) {
        maestro.bind(QStringLiteral("c"), idCliente)
            .bind(QStringLiteral("n"), primero + i)
            .bind(QStringLiteral("f"), fecha)
            .bind(QStringLiteral("st"), pesos(600))
            .bind(QStringLiteral("iv"), pesos(96))
            .bind(QStringLiteral("t"), pesos(696));
        maestro.open();
        const qint64 id = maestro.field(QStringLiteral("idfactura")).asInt64();
        maestro.close();
        registro.bind(QStringLiteral("id"), id).bind(QStringLiteral("f"), fecha).bind(QStringLiteral("t"), pesos(696));
        registro.exec();
        const qint64 m = 9000000 + primero + i;
        mueve(m, "Cargo", idCuentaCliente, pesos(696), id);
        for (int r = 1; r <= 3; ++r) {
            detalle.bind(QStringLiteral("id"), id)
                .bind(QStringLiteral("st"), pesos(100 * r))
                .bind(QStringLiteral("iv"), pesos(16 * r))
                .bind(QStringLiteral("t"), pesos(116 * r))
                .bind(QStringLiteral("c"), idVenta);
            detalle.exec();
            mueve(m, "Abono", idVenta, pesos(100 * r), id);
            mueve(m, "Abono", idIVA, pesos(16 * r), id);
        }
    }
    tr.commit();
}

void BM_FacturasVentas(benchmark::State &state) {
    bench::DemoBench &f = laDemo();
    db::Connection &c = f.conn();
    const int n = bench::filasBench(10000);
    const int idCliente = int(uno(c, QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND "
                                                    "numcliente = 2")));
    const int idCuenta = int(uno(c, QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idempresa = 1 AND "
                                                   "numcliente = 2")));
    const int idVenta = int(uno(c, QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                                  "WHERE idempresa = 1 AND numcuentacontable = '401.1'")));
    const int idIVA = int(uno(c, QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                                "idempresa = 1 AND numcuentacontable = '208.1'")));
    int nuestras = 0;
    double a = 1e9, b = 1e9;
    qint64 ronda = 0;
    for (auto _ : state) {
        // Two runs of each, alternated, each its own numbers; the best of each.
        for (int k = 0; k < 2; ++k, ++ronda) {
            const qint64 primero = 100000 + ronda * 100000;
            const QList<QStringList> filas = ventas(n, primero);
            a = std::min(a, bench::segundos([&] { nuestras = importa(f, filas); }));
            if (nuestras != n) {
                state.SkipWithError(
                    QStringLiteral("se importaron %1 de %2 facturas").arg(nuestras).arg(n).toStdString().c_str());
                return;
            }
            b = std::min(b, bench::segundos([&] { base(c, n, primero, idCliente, idCuenta, idVenta, idIVA); }));
        }
    }
    state.counters["facturas"] = double(nuestras);
    state.counters["facturas_s"] = n / a;
    state.counters["base_facturas_s"] = n / b;
    state.counters["razon"] = b / a;
    bench::meta(state, b / a, 0.5, bench::Sentido::AlMenos);
}

}  // namespace

BENCHMARK(BM_FacturasVentas)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (demo) demo->cierra();
    demo.reset();
    return 0;
}
