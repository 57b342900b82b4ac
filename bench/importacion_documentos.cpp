// The document imports under load, on both engines: 10,000 sales invoices
// of three rows each through "Facturas (Ventas)" (each invoice its master,
// purchase order, three lines and its entry under one movement number,
// through the invoicing save, a savepoint per invoice in the run's
// transaction), and 20,000 deposit rows through "Depósitos" (two
// other-income rows of one ficha, bank account and month per voucher:
// 10,000 vouchers through the deposit window's save, each its voucher,
// lines, collection report entry and movements under one number).  Each
// against bare prepared INSERTs of exactly the rows ours wrote, read back
// from every table that grew, one statement per table in one transaction.
// Goal: at least 0.5 of their rate.  "razon" is the bare side's time over
// ours; "filas" and "filas_base" are the rows each side wrote, counted in
// the tables.
//
// The invoices and BM_DepositosConfirmados run as a user runs them, outside
// any transaction of the benchmark, so the run's own commits are real ones
// (a batch of documents each on PostgreSQL); the bare side writes the same
// rows after taking the imported ones away, in a transaction rolled back.
// BM_Depositos runs inside a transaction the benchmark opens and rolls
// back, so each round starts from the same books (a round rolled back keeps
// every version of the rows each ficha updates, a counter and the month's
// report, until its end).  The deposits confirmed leave the books changed:
// that case runs once and last.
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
#include <functional>
#include <optional>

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

// One side against the other: the best time of each and the rows each
// wrote in its last round.
struct Comparacion {
    double nuestro = 1e9, base = 1e9;
    qint64 filas = 0, filasBase = 0;
};

// The bare side of a round: `escritas` written again by prepared INSERTs in
// a transaction rolled back, after the rows above each table's last id
// before the round (`antes`) are taken away when `quita` (a run that
// committed them).
void escribeBase(db::Connection &c, const std::vector<Conteo> &antes, const std::vector<Filas> &escritas, bool quita,
                 Comparacion &r) {
    QHash<QString, const Conteo *> previas;
    for (const Conteo &x : antes) previas.insert(x.tabla, &x);
    db::Transaction ronda(c);
    if (quita)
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
    r.base = std::min(r.base, bench::segundos([&] { escribe(c, escritas); }));
    r.filasBase = filasDe(cuenta(c)) - sinEllas;
}

// One round: ours (`corre`) and the bare INSERTs of the rows it wrote.
// Confirmed (`confirmada`): ours runs outside any transaction and its
// rows stay; otherwise inside one rolled back with the round.
void ronda(db::Connection &c, bool confirmada, const std::function<void()> &corre, Comparacion &r) {
    std::vector<Conteo> antes;
    std::vector<Filas> escritas;
    {
        std::optional<db::Transaction> deshecha;
        if (!confirmada) deshecha.emplace(c);
        antes = cuenta(c);
        r.nuestro = std::min(r.nuestro, bench::segundos(corre));
        const std::vector<Conteo> despues = cuenta(c);
        r.filas = filasDe(despues) - filasDe(antes);
        escritas = nuevas(c, antes, despues);
    }
    escribeBase(c, antes, escritas, confirmada, r);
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
    bench::DemoBench &f = laDemo();
    db::Connection &c = f.conn();
    const int n = bench::filasBench(10000);
    int nuestras = 0;
    Comparacion r;
    qint64 ronda_ = 0;
    for (auto _ : state) {
        // Two rounds, each its own numbers; the best of each side.
        for (int k = 0; k < 2; ++k, ++ronda_) {
            const QList<QStringList> filas = ventas(n, 100000 + ronda_ * 100000);
            ronda(c, true, [&] { nuestras = importa(f, filas); }, r);
            if (nuestras != n) {
                state.SkipWithError(
                    QStringLiteral("se importaron %1 de %2 facturas").arg(nuestras).arg(n).toStdString().c_str());
                return;
            }
        }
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
// peso bank account: the rows, and the numbering's counters table made
// once, outside the rounds (a movement number taken and kept: a round
// rolled back would take it away again, and the bare side would find no
// table to write to).
QList<QStringList> depositos(bench::DemoBench &f, int filas) {
    db::Connection &c = f.conn();
    QString banco;
    {
        db::Query q(c, QStringLiteral("SELECT cc.nomcuentacontable AS n FROM \"bancos cuentas\" b JOIN \"catalogo "
                                      "cuentas contables\" cc ON cc.idcuentacontable = b.idcuentacontable WHERE "
                                      "b.idempresa = 1 AND b.numbanco <> 9 ORDER BY b.idbancocuenta"));
        q.open();
        banco = q.eof() ? QString() : q.field(QStringLiteral("n")).asString();
    }
    {
        db::Transaction tr(c);
        f.f->SiguienteNumMovimiento();
        tr.commit();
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

// The deposit rows imported, `rondas` rounds, rolled back or confirmed.
void comparaDepositos(benchmark::State &state, bool confirmada, int rondas) {
    bench::DemoBench &f = laDemo();
    db::Connection &c = f.conn();
    const int n = 2 * std::max(1, bench::filasBench(20000) / 2);
    const QList<QStringList> filas = depositos(f, n);
    int fichas = 0;
    Comparacion r;
    for (auto _ : state) {
        for (int k = 0; k < rondas; ++k) {
            ronda(c, confirmada, [&] { fichas = importa(f, filas, QStringLiteral("Depósitos"), 11); }, r);
            if (fichas != n / 2) {
                state.SkipWithError(
                    QStringLiteral("se guardaron %1 de %2 fichas").arg(fichas).arg(n / 2).toStdString().c_str());
                return;
            }
        }
    }
    // Each ficha its voucher, its line and its two movements at least.
    if (!mismasFilas(state, r, 3 * qint64(n / 2))) return;
    state.counters["filas_deposito"] = double(n);
    state.counters["fichas"] = double(fichas);
    state.counters["filas_deposito_s"] = n / r.nuestro;
    state.counters["base_filas_deposito_s"] = n / r.base;
    state.counters["razon"] = r.base / r.nuestro;
    bench::meta(state, r.base / r.nuestro, 0.5, bench::Sentido::AlMenos);
}

void BM_Depositos(benchmark::State &state) {
    comparaDepositos(state, false, 2);
}

// The same deposit rows as a user runs them, the run's own commits real
// ones; the books stay changed, so this case runs once and last.
void BM_DepositosConfirmados(benchmark::State &state) {
    comparaDepositos(state, true, 1);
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
