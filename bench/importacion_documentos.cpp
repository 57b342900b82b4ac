// The document imports under load, on both engines: 10,000 sales invoices
// of three rows each through "Facturas (Ventas)", one in ten in dollars at
// its exchange rate (each invoice its master,
// purchase order, three lines and its entry under one movement number,
// written in blocks of the run's transaction as the invoicing save writes
// each), and 20,000 deposit rows through "Depósitos" (two
// other-income rows of one ficha, bank account and month per voucher:
// 10,000 vouchers in blocks, with the rows the deposit window's save writes,
// each its voucher, lines, report entry and movements under one number).  Each
// against bare prepared INSERTs of exactly the rows ours wrote, read back
// from every table that grew, one statement per table in one transaction
// (pipelined on PostgreSQL).  Goal: at least 0.5 of their rate.  "razon" is
// the bare side's time over ours; "filas" and "filas_base" are the rows each
// side wrote, counted in the tables.
//
// Every repetition is one run of each side on firms of its own: two fresh
// copies of the demo template, one the import writes to and one the bare
// side writes the same rows to, so a repetition never meets the documents
// of the one before (which the import, as it must, would skip).  Both cases
// run as a user runs them, outside any transaction of the benchmark, so the
// run's own commits are real ones (a batch of documents each).  The deposits
// are not measured inside one transaction of the benchmark's as well: over
// the whole run it keeps every version of the rows each voucher updates (the
// movement counter, the month's collection report), which the import's own
// batches do not, and on PostgreSQL its rate falls with the run's length
// (loaded machine: 726 rows/s at 2,000 rows, 150 at 20,000, where the
// committed run keeps about 700): that figure measured the transaction, not
// the save, and took most of the benchmark's time.  A third case collects
// 10,000 of those sales invoices (prepared on both firms before timing) by
// 5,000 vouchers of two rows; its bare side also moves the invoices'
// balances the program moved (the invoices made printed ones, the kind the
// deposit layout names).
//
//   ninja -C build importacion_documentos && build/bench/importacion_documentos
// PostgreSQL: QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/importacion_documentos
// A small trial: QV_BENCH_ROWS=200 scales the invoices (and the deposit
// rows) down.
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "import/ImportacionArchivos.h"
#include "platform/db/Pipeline.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>

#include <cstdio>
#include <functional>

using namespace qv;

namespace {

// A repetition's two firms, each a fresh copy of the demo template with the
// same preparation run on it: the program's (its globals installed last) and
// the bare side's, so that no repetition finds another's documents and the
// bare side writes into the books ours started from.  Taken down at the
// repetition's end in the opposite order, while the application exists.
struct Firmas {
    bench::DemoBench base, nuestra;
    explicit Firmas(const std::function<void(bench::DemoBench &)> &prepara) {
        base.abre();
        prepara(base);
        nuestra.abre();
        prepara(nuestra);
    }
    ~Firmas() {
        nuestra.cierra();
        base.cierra();
    }
    Firmas(const Firmas &) = delete;
    Firmas &operator=(const Firmas &) = delete;
};

// A movement number taken and kept on a fresh firm: the numbering's counters
// table is made then, outside the timed run (a run that made it would leave
// the bare side's firm without the table to write its rows to).
void preparaNumeros(bench::DemoBench &f) {
    db::Transaction tr(f.conn());
    f.f->SiguienteNumMovimiento();
    tr.commit();
}

// Three rows of each invoice "B<n>" of the demo customer 2, in pesos; with
// `dolaresCada` one invoice in that many in dollars at 17.5 of the same
// customer, found by its RFC (the first of them makes its dollar accounts).
QList<QStringList> ventas(int facturas, qint64 primero, int dolaresCada = 0) {
    QList<QStringList> filas;
    for (int i = 0; i < facturas; ++i)
        for (int r = 1; r <= 3; ++r) {
            const bool dolares = dolaresCada > 0 && i % dolaresCada == dolaresCada - 1;
            const QString st = QString::number(100 * r), iva = QString::number(16 * r),
                          total = QString::number(116 * r);
            filas << QStringList{QStringLiteral("B"),
                                 QStringLiteral("B%1").arg(primero + i),
                                 dolares ? QString() : QStringLiteral("2"),
                                 QStringLiteral("CLIENTE"),
                                 dolares ? QStringLiteral("MCI7306249Y1") : QString(),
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
                                 dolares ? QStringLiteral("USD") : QString(),
                                 dolares ? QStringLiteral("17.5") : QString()};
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
        db::Query q(
            c, QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" > :u OR :todas = 1 ORDER BY \"%2\"").arg(t.tabla, id));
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
// table, in one transaction; on PostgreSQL sent through the pipeline (each
// statement prepared once on the server, the rows' answers read together),
// not one round trip per row.
// `saldos`: the invoices the run moved (cantidadpagada, saldoapagar,
// estadoregistro, idfacturaregistro, idfactura), moved the same way after
// the INSERTs, one prepared UPDATE a row in the same pipeline.
void escribe(db::Connection &c, const std::vector<Filas> &tablas, const std::vector<QVariantList> &saldos = {}) {
    db::Transaction tr(c);
    db::Pipeline envio(c);
    for (const Filas &t : tablas) {
        QStringList columnas, marcas;
        for (int j = 0; j < t.columnas.size(); ++j) {
            columnas << u'"' + t.columnas[j] + u'"';
            marcas << QStringLiteral(":v%1").arg(j);
        }
        db::Query q(
            c,
            QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(t.tabla, columnas.join(u','), marcas.join(u',')));
        for (const QVariantList &v : t.valores) {
            for (int j = 0; j < v.size(); ++j) q.bindAt(j, v[j]);
            db::queue(q);
        }
    }
    if (!saldos.empty()) {
        db::Query q(c, QStringLiteral("UPDATE facturas SET cantidadpagada = :v0, saldoapagar = :v1, estadoregistro = "
                                      ":v2, idfacturaregistro = :v3 WHERE idfactura = :v4"));
        for (const QVariantList &v : saldos) {
            for (int j = 0; j < v.size(); ++j) q.bindAt(j, v[j]);
            db::queue(q);
        }
    }
    envio.finish();
    tr.commit();
}

// One side against the other: the time of each and the rows each wrote.
struct Comparacion {
    double nuestro = 0, base = 0;
    qint64 filas = 0, filasBase = 0;
};

// One round: ours (`corre`) on the program's firm, then the bare INSERTs of
// the rows it wrote (read back from every table that grew) on the bare
// side's firm.
void ronda(Firmas &firmas, const std::function<void()> &corre, Comparacion &r) {
    db::Connection &c = firmas.nuestra.conn();
    const std::vector<Conteo> antes = cuenta(c);
    r.nuestro = bench::segundos(corre);
    const std::vector<Conteo> despues = cuenta(c);
    r.filas = filasDe(despues) - filasDe(antes);
    const std::vector<Filas> escritas = nuevas(c, antes, despues);
    db::Connection &cb = firmas.base.conn();
    const qint64 previas = bench::filasTotales(cb);
    r.base = bench::segundos([&] { escribe(cb, escritas); });
    r.filasBase = bench::filasTotales(cb) - previas;
}

// The rows agree and are at least `minimo`; else the benchmark's error.
bool mismasFilas(benchmark::State &state, const Comparacion &r, qint64 minimo) {
    state.counters["filas"] = double(r.filas);
    state.counters["filas_base"] = double(r.filasBase);
    if (r.filas == r.filasBase && r.filas >= minimo) return true;
    fprintf(stderr, "filas %lld, filas_base %lld, mínimo %lld\n", (long long)r.filas, (long long)r.filasBase,
            (long long)minimo);
    state.SkipWithError("un lado no escribió todas las filas");
    return false;
}

void BM_FacturasVentas(benchmark::State &state) {
    Firmas firmas(preparaNumeros);
    bench::DemoBench &f = firmas.nuestra;
    const int n = bench::filasBench(10000);
    const QList<QStringList> filas = ventas(n, 100000, 10);
    int nuestras = 0;
    Comparacion r;
    for (auto _ : state) {
        ronda(
            firmas, [&] { nuestras = importa(f, filas); }, r);
        if (nuestras != n) {
            state.SkipWithError(
                QStringLiteral("se importaron %1 de %2 facturas").arg(nuestras).arg(n).toStdString().c_str());
            return;
        }
    }
    // The ten-run mode's imports after the timed one, so that they leave its
    // figure as it is: each of a tenth as many invoices, numbered after the
    // earlier ones' (an invoice already in the books is passed over).
    {
        const int parte = std::max(1, n / 10);
        qint64 primero = 100000 + n;
        QList<QStringList> otras;
        bench::diezPrimero(
            [&] {
                const int hechas = importa(f, otras);
                if (hechas != parte) qFatal("se importaron %d de %d facturas", hechas, parte);
            },
            [&] {
                otras = ventas(parte, primero, 10);
                primero += parte;
            });
    }
    // Each invoice its master, register row, three lines and seven
    // movements at least.
    if (!mismasFilas(state, r, 12 * qint64(n))) return;
    state.counters["facturas"] = double(nuestras);
    state.counters["facturas_s"] = n / r.nuestro;
    state.counters["base_facturas_s"] = n / r.base;
    state.counters["razon"] = r.base / r.nuestro;
    bench::meta(state, r.base / r.nuestro, 0.5, bench::Sentido::AlMenos);
}

// Two other-income rows per ficha, fichas numbered from 1, on the demo's
// peso bank account.
QList<QStringList> depositos(bench::DemoBench &f, int filas) {
    QString banco;
    {
        db::Query q(f.conn(), QStringLiteral("SELECT cc.nomcuentacontable AS n FROM \"bancos cuentas\" b JOIN "
                                             "\"catalogo cuentas contables\" cc ON cc.idcuentacontable = "
                                             "b.idcuentacontable WHERE b.idempresa = 1 AND b.numbanco <> 9 ORDER BY "
                                             "b.idbancocuenta"));
        q.open();
        banco = q.eof() ? QString() : q.field(QStringLiteral("n")).asString();
    }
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

// The deposit rows imported once, as a user runs them (the run's own
// commits real ones).
void BM_DepositosConfirmados(benchmark::State &state) {
    Firmas firmas(preparaNumeros);
    bench::DemoBench &f = firmas.nuestra;
    const int n = 2 * std::max(1, bench::filasBench(20000) / 2);
    const QList<QStringList> filas = depositos(f, n);
    int fichas = 0;
    Comparacion r;
    for (auto _ : state) {
        ronda(
            firmas, [&] { fichas = importa(f, filas, QStringLiteral("Depósitos"), 11); }, r);
        if (fichas != n / 2) {
            state.SkipWithError(
                QStringLiteral("se guardaron %1 de %2 fichas").arg(fichas).arg(n / 2).toStdString().c_str());
            return;
        }
    }
    // The ten-run mode's imports after the timed one, so that they leave its
    // figure as it is: each of a tenth as many rows, its fichas numbered
    // after the earlier ones' (a ficha's number is the deposit's own).
    {
        const int parte = 2 * std::max(1, n / 20);
        int siguiente = n / 2;
        QList<QStringList> otras;
        bench::diezPrimero(
            [&] {
                const int hechas = importa(f, otras, QStringLiteral("Depósitos"), 11);
                if (hechas != parte / 2) qFatal("se guardaron %d de %d fichas", hechas, parte / 2);
            },
            [&] {
                otras = depositos(f, parte);
                for (int i = 0; i < parte; ++i) otras[i][3] = QString::number(1 + siguiente + i / 2);
                siguiente += parte / 2;
            });
    }
    // Each ficha its voucher, its line and its two movements at least.
    if (!mismasFilas(state, r, 3 * qint64(n / 2))) return;
    state.counters["filas_deposito"] = double(n);
    state.counters["fichas"] = double(fichas);
    state.counters["lineas_deposito_s"] = n / r.nuestro;
    state.counters["base_lineas_deposito_s"] = n / r.base;
    state.counters["razon"] = r.base / r.nuestro;
    bench::meta(state, r.base / r.nuestro, 0.5, bench::Sentido::AlMenos);
}

// Two rows per ficha, each collecting the whole of one invoice "B<n>" of
// the sales rows above (the first `facturas` of them, two per ficha, fichas
// numbered from 1), on the demo's peso bank account.
QList<QStringList> cobros(bench::DemoBench &f, int facturas, qint64 primera) {
    QList<QStringList> r = depositos(f, facturas);
    for (int i = 0; i < facturas; ++i) {
        r[i][2] = QStringLiteral("696");
        r[i][7] = QStringLiteral("B");
        r[i][8] = QString::number(primera + i);
    }
    return r;
}

// The invoices a run collected, as the run left them (for escribe).
std::vector<QVariantList> saldos(db::Connection &c, const QVariant &ultimoRegistro) {
    std::vector<QVariantList> r;
    db::Query q(c, QStringLiteral("SELECT cantidadpagada, saldoapagar, estadoregistro, idfacturaregistro, idfactura "
                                  "FROM facturas WHERE idfactura IN (SELECT idfactura FROM \"facturas registro\" "
                                  "WHERE idfacturaregistro > :u) ORDER BY idfactura"));
    q.bind(QStringLiteral("u"), ultimoRegistro.isNull() ? QVariant(qint64(0)) : ultimoRegistro);
    for (q.open(); !q.eof(); q.next()) r.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    return r;
}

// The deposit rows collecting invoices imported once, as a user runs them.
// The bare side inserts the same rows and moves the same invoices' balances.
// QV_BENCH_FICHA_POR_FICHA=1 runs each ficha through its own save instead
// (the import before it wrote these in blocks).
void BM_DepositosCobranza(benchmark::State &state) {
    const int n = 2 * std::max(1, bench::filasBench(10000) / 2);
    const qint64 primera = 100000;
    // The invoices to collect, numbered from `desde`: printed ones (the
    // deposit layout names those; an electronic one is not found by its
    // number there), in the statistics the checks are planned on.
    const auto siembra = [n](bench::DemoBench &f, qint64 desde) {
        if (importa(f, ventas(n, desde)) != n) fprintf(stderr, "no se prepararon las %d facturas\n", n);
        db::Transaction tr(f.conn());
        f.conn().execute(QStringLiteral("UPDATE facturas SET eselectronica = 0 WHERE serie = 'B'"));
        tr.commit();
        f.conn().execute(QStringLiteral("ANALYZE"));
    };
    Firmas firmas([&](bench::DemoBench &f) {
        preparaNumeros(f);
        siembra(f, primera);
    });
    bench::DemoBench &f = firmas.nuestra;
    const QList<QStringList> filas = cobros(f, n, primera);
    const bool porFicha = qEnvironmentVariableIntValue("QV_BENCH_FICHA_POR_FICHA") == 1;
    int fichas = 0;
    // The deposit rows imported once, as a user runs them.
    const auto cobra = [&](const QList<QStringList> &deposito) {
        importacion::EstadoAltaArchivos estado;
        estado.TipoArchivo = QStringLiteral("Depósitos");
        importacion::Importacion imp(*f.f, f.dbm->cnnAdministrativo, estado);
        imp.DocumentosEnBloque = !porFicha;
        importacion::ErroresImportacion errores;
        importacion::ArchivoLeido a;
        a.filas = int(deposito.size());
        a.columnas = 11;
        a.celda = [&deposito](int col, int fila) {
            return col >= 1 && col <= deposito[fila - 1].size() ? deposito[fila - 1][col - 1] : QString();
        };
        imp.Ejecuta(a, errores);
        fichas = imp.Registradas;
        if (!errores.filas.isEmpty()) fprintf(stderr, "%s\n", qPrintable(errores.filas.front().join(u'|')));
    };
    Comparacion r;
    for (auto _ : state) {
        db::Connection &c = f.conn();
        const std::vector<Conteo> antes = cuenta(c);
        QVariant ultimoRegistro;
        for (const Conteo &x : antes)
            if (x.tabla == u"facturas registro") ultimoRegistro = x.ultimo;
        r.nuestro = bench::segundos([&] { cobra(filas); });
        const std::vector<Conteo> despues = cuenta(c);
        r.filas = filasDe(despues) - filasDe(antes);
        const std::vector<Filas> escritas = nuevas(c, antes, despues);
        const std::vector<QVariantList> movidos = saldos(c, ultimoRegistro);
        db::Connection &cb = firmas.base.conn();
        const qint64 previas = bench::filasTotales(cb);
        r.base = bench::segundos([&] { escribe(cb, escritas, movidos); });
        r.filasBase = bench::filasTotales(cb) - previas;
        if (fichas != n / 2) {
            state.SkipWithError(
                QStringLiteral("se guardaron %1 de %2 fichas").arg(fichas).arg(n / 2).toStdString().c_str());
            return;
        }
        state.counters["cobradas"] = double(movidos.size());
    }
    // Each ficha its voucher, two lines, two register rows, its link and
    // its bank's cargo with each invoice's abono at least.
    if (!mismasFilas(state, r, 9 * qint64(n / 2))) return;
    state.counters["filas_deposito"] = double(n);
    state.counters["fichas"] = double(fichas);
    // The ten-run mode's runs after the timed one, so that they leave its
    // figure as it is: each collects invoices of its own, seeded untimed
    // before it (a collected invoice has nothing left to collect).
    {
        qint64 desde = primera;
        QList<QStringList> deposito;
        bench::diezPrimero(
            [&] {
                cobra(deposito);
                if (fichas != n / 2) qFatal("se guardaron %d de %d fichas", fichas, n / 2);
            },
            [&] {
                desde += n;
                siembra(f, desde);
                deposito = cobros(f, n, desde);
                // Fichas numbered after the earlier runs' (a ficha's number is the deposit's own).
                for (int i = 0; i < n; ++i) deposito[i][3] = QString::number(1 + (desde - primera + i) / 2);
            });
    }
    state.counters["lineas_cobro_s"] = n / r.nuestro;
    state.counters["base_lineas_cobro_s"] = n / r.base;
    state.counters["razon"] = r.base / r.nuestro;
    bench::meta(state, r.base / r.nuestro, 0.5, bench::Sentido::AlMenos);
}

}  // namespace

BENCHMARK(BM_FacturasVentas)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DepositosConfirmados)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DepositosCobranza)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
