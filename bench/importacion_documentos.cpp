// The document imports under load, on both engines: 10,000 sales invoices
// of three rows each through "Facturas (Ventas)" (each invoice its master,
// purchase order, three lines and its entry under one movement number,
// through the invoicing save, a savepoint per invoice in the run's
// transaction), against bare prepared INSERTs of the same rows (master, its
// register row, three lines, seven movements) into the same tables in one
// transaction.  Goal: at least 0.5 of their rate.  "razon" is the bare
// side's time over ours.
//
// And 20,000 deposit rows through "Depósitos" (two other-income rows of one
// ficha, bank account and month per voucher: 10,000 vouchers through the
// deposit window's save, each its voucher, lines, collection report entry
// and movements under one number) against bare prepared INSERTs of exactly
// the rows ours wrote, read back from every table that grew.  Both sides run
// inside a transaction the benchmark opens and rolls back, so each round
// starts from the same books; "filas" and "filas_base" are the rows each
// side wrote, counted in the tables.  BM_DepositosConfirmados runs the same
// rows once with the run's own commits (a batch of vouchers each), as a
// user runs them, and goes last.
//
//   ninja -C build importacion_documentos && build/bench/importacion_documentos
// PostgreSQL: QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/importacion_documentos
// A small trial: QV_BENCH_ROWS=200 scales the invoices (and the deposit
// rows) down.
#include "bench/DemoBench.h"
#include "bench/Meta.h"
#include "import/ImportacionArchivos.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>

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

int importa(bench::DemoBench &f, const QList<QStringList> &filas,
            const QString &tipo = QStringLiteral("Facturas (Ventas)"), int columnas = 24) {
    importacion::EstadoAltaArchivos estado;
    estado.TipoArchivo = tipo;
    importacion::Importacion imp(*f.f, f.dbm->cnnAdministrativo, estado);
    importacion::ErroresImportacion errores;
    importacion::ArchivoLeido a;
    a.filas = int(filas.size());
    a.columnas = columnas;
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

// Every table of the firm's database with its row count and the highest
// value of its first column (the id in this schema).
struct Conteo {
    QString tabla;
    qint64 filas = 0;
    QVariant ultimo;
};
std::vector<Conteo> cuenta(db::Connection &c) {
    QStringList tablas;
    {
        db::Query q(c, c.engine() == db::Engine::SQLite
                           ? QStringLiteral("SELECT name AS t FROM main.sqlite_master WHERE type = 'table' AND name "
                                            "NOT LIKE 'sqlite_%'")
                           : QStringLiteral("SELECT table_name AS t FROM information_schema.tables WHERE "
                                            "table_schema = current_schema() AND table_type = 'BASE TABLE'"));
        for (q.open(); !q.eof(); q.next()) tablas << q.field(QStringLiteral("t")).asString();
    }
    tablas.sort();
    std::vector<Conteo> r;
    for (const QString &t : tablas) {
        db::Query primera(c, QStringLiteral("SELECT * FROM \"%1\" WHERE 1 = 0").arg(t));
        primera.open();
        const QString id = primera.fieldNames().value(0);
        primera.close();
        db::Query q(c, QStringLiteral("SELECT COUNT(*) AS n, MAX(\"%2\") AS u FROM \"%1\"").arg(t, id));
        q.open();
        r.push_back({t, q.field(QStringLiteral("n")).asInt64(), q.value(1)});
    }
    return r;
}
qint64 filasDe(const std::vector<Conteo> &v) {
    qint64 n = 0;
    for (const Conteo &x : v) n += x.filas;
    return n;
}

// The rows a run added to one table, every column as read.
struct Filas {
    QString tabla;
    QStringList columnas;
    std::vector<QVariantList> valores;
};

// Reads back what a run added: the rows above each grown table's last id
// (every row of a table the run created, such as a counters table).
std::vector<Filas> nuevas(db::Connection &c, const std::vector<Conteo> &antes, const std::vector<Conteo> &despues) {
    QHash<QString, const Conteo *> previas;
    for (const Conteo &x : antes) previas.insert(x.tabla, &x);
    std::vector<Filas> r;
    for (const Conteo &d : despues) {
        const Conteo *a = previas.value(d.tabla, nullptr);
        if (a && d.filas == a->filas) continue;
        Filas t{d.tabla, {}, {}};
        db::Query primera(c, QStringLiteral("SELECT * FROM \"%1\" WHERE 1 = 0").arg(t.tabla));
        primera.open();
        const QString id = primera.fieldNames().value(0);
        primera.close();
        const bool todas = !a || a->ultimo.isNull();
        db::Query q(c, QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" > :u OR :todas = 1 ORDER BY \"%2\"")
                           .arg(t.tabla, id));
        q.bind(QStringLiteral("u"), todas ? QVariant(qint64(0)) : a->ultimo);
        q.bind(QStringLiteral("todas"), todas ? 1 : 0);
        q.open();
        t.columnas = q.fieldNames();
        for (; !q.eof(); q.next()) {
            QVariantList v;
            for (int j = 0; j < t.columnas.size(); ++j) v << q.value(j);
            t.valores.push_back(std::move(v));
        }
        if (qint64(t.valores.size()) != d.filas - (a ? a->filas : 0))
            fprintf(stderr, "%s: %lld filas nuevas, %lld leídas\n", qPrintable(t.tabla),
                    (long long)(d.filas - (a ? a->filas : 0)), (long long)t.valores.size());
        r.push_back(std::move(t));
    }
    return r;
}

// The bare side: the same rows by prepared INSERTs, one statement per
// table, in one transaction.
void escribe(db::Connection &c, const std::vector<Filas> &tablas) {
    db::Transaction tr(c);
    for (const Filas &t : tablas) {
        QStringList columnas, marcas;
        for (int j = 0; j < t.columnas.size(); ++j) {
            columnas << u'"' + t.columnas[j] + u'"';
            marcas << QStringLiteral(":v%1").arg(j);
        }
        db::Query q(c, QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                           .arg(t.tabla, columnas.join(u','), marcas.join(u',')));
        for (const QVariantList &v : t.valores) {
            for (int j = 0; j < v.size(); ++j) q.bindAt(j, v[j]);
            q.exec();
        }
    }
    tr.commit();
}

// Two other-income rows per ficha, fichas numbered from 1, on the demo's
// peso bank account.
QList<QStringList> depositos(int filas, const QString &banco) {
    QList<QStringList> r;
    for (int i = 0; i < filas; ++i)
        r << QStringList{banco,
                         QStringLiteral("10/06/2024"),
                         QString::number(100 + i % 7),
                         QString::number(1 + i / 2),
                         QStringLiteral("EFECTIVO"),
                         QString(),
                         QString(),
                         QString(),
                         QString(),
                         QString(),
                         QString()};
    return r;
}

void BM_Depositos(benchmark::State &state) {
    bench::DemoBench &f = laDemo();
    db::Connection &c = f.conn();
    const int n = 2 * std::max(1, bench::filasBench(20000) / 2);
    QString banco;
    {
        db::Query q(c, QStringLiteral("SELECT cc.nomcuentacontable AS n FROM \"bancos cuentas\" b JOIN \"catalogo "
                                      "cuentas contables\" cc ON cc.idcuentacontable = b.idcuentacontable WHERE "
                                      "b.idempresa = 1 AND b.numbanco <> 9 ORDER BY b.idbancocuenta"));
        q.open();
        banco = q.eof() ? QString() : q.field(QStringLiteral("n")).asString();
    }
    const QList<QStringList> filas = depositos(n, banco);
    // The numbering's counters table made once, outside the rounds (a
    // movement number taken and kept): a round rolled back would take it
    // away again, and the bare side would find no table to write to.
    {
        db::Transaction tr(c);
        f.f->SiguienteNumMovimiento();
        tr.commit();
    }
    int fichas = 0;
    qint64 nuestras = 0, deBase = 0;
    double a = 1e9, b = 1e9;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            std::vector<Filas> escritas;
            {
                // Rolled back: the next round finds the same books.
                db::Transaction ronda(c);
                const std::vector<Conteo> antes = cuenta(c);
                a = std::min(a, bench::segundos([&] {
                    fichas = importa(f, filas, QStringLiteral("Depósitos"), 11);
                }));
                const std::vector<Conteo> despues = cuenta(c);
                nuestras = filasDe(despues) - filasDe(antes);
                escritas = nuevas(c, antes, despues);
            }
            if (fichas != n / 2) {
                state.SkipWithError(
                    QStringLiteral("se guardaron %1 de %2 fichas").arg(fichas).arg(n / 2).toStdString().c_str());
                return;
            }
            {
                db::Transaction ronda(c);
                const std::vector<Conteo> antes = cuenta(c);
                b = std::min(b, bench::segundos([&] { escribe(c, escritas); }));
                deBase = filasDe(cuenta(c)) - filasDe(antes);
            }
        }
    }
    if (nuestras != deBase || nuestras < 3 * qint64(n / 2)) {
        fprintf(stderr, "filas %lld, filas_base %lld, fichas %d\n", (long long)nuestras, (long long)deBase, fichas);
        state.SkipWithError("un lado no escribió todas las filas");
    }
    state.counters["filas_deposito"] = double(n);
    state.counters["fichas"] = double(fichas);
    state.counters["filas"] = double(nuestras);
    state.counters["filas_base"] = double(deBase);
    state.counters["filas_deposito_s"] = n / a;
    state.counters["base_filas_deposito_s"] = n / b;
    state.counters["razon"] = b / a;
    bench::meta(state, b / a, 0.5, bench::Sentido::AlMenos);
}

// The same deposit rows imported as a user runs them: outside any
// transaction of the benchmark, so the run's own commits are real ones (a
// round rolled back keeps every version of the rows each ficha updates, a
// counter and the month's report, until its end).  The books stay changed,
// so this case runs once and last; the bare side writes the same rows
// after taking the imported ones away, in a transaction rolled back.
void BM_DepositosConfirmados(benchmark::State &state) {
    bench::DemoBench &f = laDemo();
    db::Connection &c = f.conn();
    const int n = 2 * std::max(1, bench::filasBench(20000) / 2);
    QString banco;
    {
        db::Query q(c, QStringLiteral("SELECT cc.nomcuentacontable AS n FROM \"bancos cuentas\" b JOIN \"catalogo "
                                      "cuentas contables\" cc ON cc.idcuentacontable = b.idcuentacontable WHERE "
                                      "b.idempresa = 1 AND b.numbanco <> 9 ORDER BY b.idbancocuenta"));
        q.open();
        banco = q.eof() ? QString() : q.field(QStringLiteral("n")).asString();
    }
    const QList<QStringList> filas = depositos(n, banco);
    {
        db::Transaction tr(c);
        f.f->SiguienteNumMovimiento();
        tr.commit();
    }
    int fichas = 0;
    qint64 nuestras = 0, deBase = 0;
    double a = 0, b = 0;
    for (auto _ : state) {
        const std::vector<Conteo> antes = cuenta(c);
        a = bench::segundos([&] { fichas = importa(f, filas, QStringLiteral("Depósitos"), 11); });
        const std::vector<Conteo> despues = cuenta(c);
        nuestras = filasDe(despues) - filasDe(antes);
        const std::vector<Filas> escritas = nuevas(c, antes, despues);
        if (fichas != n / 2) {
            state.SkipWithError(
                QStringLiteral("se guardaron %1 de %2 fichas").arg(fichas).arg(n / 2).toStdString().c_str());
            return;
        }
        QHash<QString, const Conteo *> previas;
        for (const Conteo &x : antes) previas.insert(x.tabla, &x);
        db::Transaction ronda(c);
        for (const Filas &t : escritas) {
            const Conteo *p = previas.value(t.tabla, nullptr);
            const QString id = t.columnas.value(0);
            db::Query q(c, QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" > :u OR :todas = 1").arg(t.tabla, id));
            const bool todas = !p || p->ultimo.isNull();
            q.bind(QStringLiteral("u"), todas ? QVariant(qint64(0)) : p->ultimo);
            q.bind(QStringLiteral("todas"), todas ? 1 : 0);
            q.exec();
        }
        const qint64 sinEllas = filasDe(cuenta(c));
        b = bench::segundos([&] { escribe(c, escritas); });
        deBase = filasDe(cuenta(c)) - sinEllas;
    }
    if (nuestras != deBase || nuestras < 3 * qint64(n / 2)) {
        fprintf(stderr, "filas %lld, filas_base %lld, fichas %d\n", (long long)nuestras, (long long)deBase, fichas);
        state.SkipWithError("un lado no escribió todas las filas");
    }
    state.counters["filas_deposito"] = double(n);
    state.counters["fichas"] = double(fichas);
    state.counters["filas"] = double(nuestras);
    state.counters["filas_base"] = double(deBase);
    state.counters["filas_deposito_s"] = n / a;
    state.counters["base_filas_deposito_s"] = n / b;
    state.counters["razon"] = b / a;
    bench::meta(state, b / a, 0.5, bench::Sentido::AlMenos);
}

}  // namespace

BENCHMARK(BM_FacturasVentas)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Depositos)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DepositosConfirmados)->Iterations(1)->Unit(benchmark::kSecond);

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
