// The spreadsheet import under load, on both engines:
//  - the SAT's whole product and service list (52,514 keys and their
//    descriptions, less the 207 whose description an earlier key already
//    has) through "Catálogo de Productos y Servicios" (the entry's checks
//    over the run, the rows in blocks);
//  - 95,000 generated postal codes through "CATCP CodigosPostales" into the
//    central catalogue (in blocks);
//  - 50,000 generated customers through "Clientes" (through the customer
//    master's checks and its block save: RFC record, customer, ledger
//    subaccount with its register and entity rows; the procedure's checks a
//    few reads per block of 5,000 customers, the rows table by table, by
//    COPY on PostgreSQL);
//  each against the bare writes of the same rows into the same tables in one
//  transaction by the plain method of the engine: prepared INSERTs on SQLite,
//  COPY on PostgreSQL (goal: at least 0.5 of their rate; "filas" and
//  "filas_base" are the rows each side wrote, counted in the tables);
//  - a workbook of 100,000 rows loaded into the window's file grid ("Enviar
//    a Grid"), against reading it with the workbook reader alone (goal: at
//    most 1.5 times as long).
// "razon" is the bare side's time over ours for the runs (a rate ratio) and
// our time over the reader's for the grid.
//
//   ninja -C build importacion && build/bench/importacion
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/importacion
// A small trial: QV_BENCH_ROWS=5000 scales them down.
#include "bench/CopiaDesnuda.h"
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "database/CatalogosSat.h"
#include "database/procedures/Procedures.h"
#include "import/ImportacionArchivos.h"
#include "import/ModeloArchivo.h"
#include "import/TfrmAltaArchivos.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/sheet/LectorLibro.h"
#include "ui_TfrmAltaArchivos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <memory>

using namespace qv;

namespace {

struct Firma : bench::FirmaBench {};
Firma firmas[2];

Firma &firma(bool pg) {
    Firma &f = firmas[pg ? 1 : 0];
    if (f.dbm) return f;
    procedures::registerAll();
    f.abre(QStringLiteral("importacion"), pg);
    f.dbm->NomUsuario = QStringLiteral("bench");
    return f;
}

void instala(Firma &f) {
    dbmAdministrativo = f.dbm.get();
    func = f.f.get();
}

// The SAT list as the file grid holds it: key and description from column 1.
const QList<QStringList> &clavesSat() {
    static QList<QStringList> filas;
    if (!filas.isEmpty()) return filas;
    sheet::HojaLeida hoja;
    QString error;
    if (!sheet::LectorLibro::leeHojaActiva(database::satCatalogsFolder() + QStringLiteral("/full/c_ClaveProdServ.csv"),
                                           hoja, error))
        return filas;
    // The catalogue repeats 190 descriptions (207 rows), which the catalogue
    // entry refuses and which end the type's run: each description's first
    // key only.
    QSet<QString> vistas;
    const int n = std::min(hoja.rowCount() - 1, bench::filasBench(hoja.rowCount() - 1));
    for (int r = 1; r <= hoja.rowCount() - 1 && filas.size() < n; ++r) {
        const QString d = hoja.celda(r, 1).trimmed().toUpper();
        if (vistas.contains(d)) continue;
        vistas.insert(d);
        filas << QStringList{hoja.celda(r, 0), hoja.celda(r, 1)};
    }
    return filas;
}

QList<QStringList> codigosPostales() {
    QList<QStringList> filas;
    const int n = bench::filasBench(95000);
    for (int i = 0; i < n; ++i)
        filas << QStringList{QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("AGU"),
                             QStringLiteral("%1").arg(i % 11 + 1, 3, 10, QLatin1Char('0')),
                             QStringLiteral("%1").arg(i % 7 + 1, 2, 10, QLatin1Char('0')), QString::number(i % 2)};
    return filas;
}

importacion::ArchivoLeido leido(const QList<QStringList> &filas) {
    importacion::ArchivoLeido a;
    a.filas = int(filas.size());
    a.columnas = int(filas.isEmpty() ? 0 : filas.front().size());
    a.celda = [&filas](int col, int fila) {
        return col >= 1 && col <= filas[fila - 1].size() ? filas[fila - 1][col - 1] : QString();
    };
    return a;
}

// One import run of a type over the rows; the records it wrote.
int importa(Firma &f, const QString &tipo, const QList<QStringList> &filas) {
    importacion::EstadoAltaArchivos estado;
    estado.TipoArchivo = tipo;
    estado.IDMoneda = f.f->IDMonedaPorTipo(estado.TipoMoneda);
    importacion::Importacion imp(*f.f, f.dbm->cnnAdministrativo, estado);
    importacion::ErroresImportacion errores;
    imp.Ejecuta(leido(filas), errores);
    return imp.Registradas;
}

// The rows of every table of the firm's database and of the central one
// (where the postal codes go): what a run wrote, counted alike on both
// sides, so a side writing a row the other does not shows as a difference.
qint64 filasTodas(db::Connection &c) {
    return bench::filasTotales(c) + bench::filasTotales(c, QStringLiteral("conta_general"));
}

qint64 cuenta(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.field(QStringLiteral("n")).asInt64();
}

// A table a run writes, with its rows: the columns as read (less the ones
// the database computes) and every row's values.
struct Tabla {
    QString nombre, id;
    QStringList columnas;
    std::vector<QVariantList> filas;
};

// A table's name for a statement ("schema.table": the central catalogue
// read through the firm's connection).
QString nombreSql(const QString &tabla) {
    const qsizetype punto = tabla.indexOf(u'.');
    return punto < 0 ? u'"' + tabla + u'"' : tabla.left(punto) + QStringLiteral(".\"") + tabla.mid(punto + 1) + u'"';
}

// The bare side: the rows in one transaction, by prepared INSERTs on SQLite
// and by one bare COPY per table through libpq on PostgreSQL.
void escribeBase(db::Connection &c, bool pg, const std::vector<Tabla> &tablas) {
    db::Transaction tr(c);
    for (const Tabla &t : tablas) {
        if (pg) {
            bench::copiaDesnuda(c, nombreSql(t.nombre), t.columnas, t.filas);
            continue;
        }
        QStringList marcas;
        for (const QString &col : t.columnas) marcas << u':' + col;
        db::Query q(
            c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(nombreSql(t.nombre), t.columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (const QVariantList &v : t.filas) {
            for (int k = 0; k < v.size(); ++k) q.bindAt(k, v[k]);
            q.exec();
        }
    }
    tr.commit();
}

// The counters of a write benchmark: rows of each side, times, their ratio
// and the goal; a failure when a side did not write what it should.
void informa(benchmark::State &state, bool completas, qint64 filas, qint64 filasBase, double a, double b) {
    if (!completas) state.SkipWithError("un lado no escribió todas las filas");
    const double razon = a > 0 ? b / a : 0;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    state.counters["nuestro_s"] = a;
    state.counters["base_s"] = b;
    state.counters["razon"] = razon;
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}

void corre(benchmark::State &state, bool pg, const QString &tipo, const QString &tabla, const QStringList &columnas,
           const QList<QStringList> &filas, const std::function<QVariantList(const QStringList &, int)> &valores) {
    if (bench::sinServidor(state, pg)) return;
    if (filas.isEmpty()) {
        state.SkipWithError("sin filas que importar");
        return;
    }
    Firma &f = firma(pg);
    instala(f);
    db::Connection &c = f.dbm->cnnAdministrativo;
    const auto vacia = [&] { c.execute(QStringLiteral("DELETE FROM ") + nombreSql(tabla)); };
    std::vector<Tabla> base{{tabla, {}, columnas, {}}};
    for (int r = 0; r < filas.size(); ++r) base[0].filas.push_back(valores(filas[r], r + 1));
    int nuestras = 0;
    qint64 escritas = 0, baseEscritas = 0;
    double a = 0, b = 0;
    // One run of each side per repetition, each from the table emptied:
    // bench/run-all's repetitions give the median.
    for (auto _ : state) {
        vacia();
        qint64 previas = filasTodas(c);
        a = bench::segundos([&] { nuestras = importa(f, tipo, filas); });
        escritas = filasTodas(c) - previas;
        vacia();
        previas = filasTodas(c);
        b = bench::segundos([&] { escribeBase(c, pg, base); });
        baseEscritas = filasTodas(c) - previas;
    }
    // The ten-run mode's imports after the timed ones, each into the table
    // emptied as theirs was.
    bench::diezPrimero([&] { importa(f, tipo, filas); }, vacia);
    informa(state, nuestras == filas.size() && escritas == baseEscritas && baseEscritas == filas.size(), escritas,
            baseEscritas, a, b);
}

void BM_CatalogoProdServ(benchmark::State &state, bool pg) {
    corre(state, pg, QStringLiteral("Catálogo de Productos y Servicios"), QStringLiteral("cat claveprodserv"),
          {QStringLiteral("claveprodserv"), QStringLiteral("descripcion"), QStringLiteral("usuario")}, clavesSat(),
          [](const QStringList &f, int) {
              return QVariantList{f[0], f[1], QStringLiteral("bench")};
          });
}

void BM_CodigosPostales(benchmark::State &state, bool pg) {
    static const QList<QStringList> filas = codigosPostales();
    corre(state, pg, QStringLiteral("CATCP CodigosPostales"), QStringLiteral("conta_general.catcp codigospostales"),
          {QStringLiteral("numcodpostal"), QStringLiteral("cvecodpostal"), QStringLiteral("cveestado"),
           QStringLiteral("cvemunicipio"), QStringLiteral("cvelocalidad"), QStringLiteral("estimulofiscal")},
          filas, [](const QStringList &f, int n) { return QVariantList{n, f[0], f[1], f[2], f[3], f[4].toInt()}; });
}

// Customers of the general layout, each with an RFC, a name and an address
// of its own.
QList<QStringList> clientes(int cuantos) {
    QList<QStringList> filas;
    const int n = bench::filasBench(cuantos);
    for (int i = 0; i < n; ++i) {
        // "Q" and three letters, then the birth date's day: 52,728 RFC.
        const int k = i % 17576, dia = i / 17576 + 1;
        QString rfc = QStringLiteral("Q");
        for (int d = 676; d >= 1; d /= 26) rfc += QChar(u'A' + (k / d) % 26);
        rfc += QStringLiteral("8001%1AB1").arg(dia, 2, 10, QLatin1Char('0'));
        filas << QStringList{QStringLiteral("Cliente"),
                             QString::number(1000 + i),
                             rfc,
                             QStringLiteral("Física"),
                             QStringLiteral("PEREZ"),
                             QStringLiteral("LOPEZ"),
                             QStringLiteral("CLIENTE %1").arg(i),
                             QString(),
                             QStringLiteral("REFORMA %1").arg(i % 500),
                             QStringLiteral("CENTRO"),
                             QString::number(i % 300),
                             QString(),
                             QStringLiteral("CUAUHTEMOC"),
                             QString(),
                             QStringLiteral("CDMX"),
                             QStringLiteral("06600"),
                             QStringLiteral("5555555555"),
                             QStringLiteral("cliente%1@ejemplo.mx").arg(i),
                             QStringLiteral("CMX"),
                             QStringLiteral("MEX"),
                             QString(),
                             QString(),
                             QString(),
                             QStringLiteral("612")};
    }
    return filas;
}

// What a customer's record writes, by table and id column.
const std::pair<const char *, const char *> kTablasCliente[] = {
    {"rfc", "idrfc"},
    {"clientes", "idcliente"},
    {"catalogo cuentas contables", "idcuentacontable"},
    {"cuentas contables registro", "idcuentacontableregistro"},
    {"cuentas contables entidades", "idcuentaentidad"},
};

void clientesBench(benchmark::State &state, bool pg);

void BM_Clientes(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    try {
        clientesBench(state, pg);
    } catch (const db::DbError &e) {
        // The runner reads the text after the benchmark returns.
        static std::string texto;
        texto = e.text().toStdString();
        state.SkipWithError(texto.c_str());
    }
}

void clientesBench(benchmark::State &state, bool pg) {
    static const QList<QStringList> filas = clientes(50000);
    Firma &f = firma(pg);
    instala(f);
    db::Connection &c = f.dbm->cnnAdministrativo;
    // The customers' major account the subaccounts go under.
    if (cuenta(c, QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                                 "esctamayor = 1 AND nomcuentafijo = 'CLIENTES'")) == 0)
        c.execute(
            QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                           "posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, "
                           "tipocuenta, esctamayor, esfiscal) VALUES (1, 1, 1, 105, '105', 'CLIENTES', "
                           "'CLIENTES', 'Deudora', 'Balance', 1, 1)"));
    // Each table's last id before the runs: the rows above it are the run's.
    std::vector<qint64> antes;
    for (const auto &[t, id] : kTablasCliente)
        antes.push_back(cuenta(
            c,
            QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS n FROM \"%2\"").arg(QLatin1String(id), QLatin1String(t))));
    const auto donde = [&](std::size_t k) {
        return QStringLiteral(" FROM \"%1\" WHERE %2 > %3")
            .arg(QLatin1String(kTablasCliente[k].first), QLatin1String(kTablasCliente[k].second))
            .arg(antes[k]);
    };
    const auto vacia = [&] {
        for (std::size_t k = 0; k < antes.size(); ++k) c.execute(QStringLiteral("DELETE") + donde(k));
    };
    // The rows of the first run, as the bare side writes them again.
    std::vector<Tabla> base;
    const auto leeBase = [&] {
        for (std::size_t k = 0; k < antes.size(); ++k) {
            Tabla t{
                QString::fromLatin1(kTablasCliente[k].first), QString::fromLatin1(kTablasCliente[k].second), {}, {}};
            db::Query q(c, QStringLiteral("SELECT *") + donde(k));
            q.open();
            // The search text is the database's own (a generated column).
            std::vector<int> indices;
            const QStringList nombres = q.fieldNames();
            for (int j = 0; j < nombres.size(); ++j)
                if (nombres[j] != u"busqueda") {
                    t.columnas << nombres[j];
                    indices.push_back(j);
                }
            for (; !q.eof(); q.next()) {
                QVariantList v;
                v.reserve(qsizetype(indices.size()));
                for (int j : indices) v << q.value(j);
                t.filas.push_back(std::move(v));
            }
            base.push_back(std::move(t));
        }
    };
    int registrados = 0;
    qint64 nuestras = 0, baseEscritas = 0;
    double a = 0, b = 0;
    // One run of each side per repetition: bench/run-all's repetitions give
    // the median.
    for (auto _ : state) {
        vacia();
        qint64 previas = filasTodas(c);
        a = bench::segundos([&] { registrados = importa(f, QStringLiteral("Clientes"), filas); });
        nuestras = filasTodas(c) - previas;
        if (base.empty()) leeBase();
        vacia();
        previas = filasTodas(c);
        b = bench::segundos([&] { escribeBase(c, pg, base); });
        baseEscritas = filasTodas(c) - previas;
    }
    // The ten-run mode's imports after the timed ones, each into the
    // catalogues as theirs found them.
    bench::diezPrimero([&] { importa(f, QStringLiteral("Clientes"), filas); }, vacia);
    vacia();
    state.counters["clientes"] = registrados;
    informa(state, registrados == filas.size() && nuestras == baseEscritas && nuestras >= 5 * qint64(filas.size()),
            nuestras, baseEscritas, a, b);
}

// A workbook of 100,000 rows of five columns, written once.
QString libroGrande(QTemporaryDir &dir) {
    const int n = bench::filasBench(100000);
    QStandardItemModel m(n, 5);
    m.setHorizontalHeaderLabels({"CLAVE", "DESCRIPCION", "UNIDAD", "PRECIO", "NOTA"});
    for (int r = 0; r < n; ++r) {
        m.setItem(r, 0, new QStandardItem(QStringLiteral("P-%1").arg(r)));
        m.setItem(r, 1, new QStandardItem(QStringLiteral("Producto número %1 del libro grande").arg(r)));
        m.setItem(r, 2, new QStandardItem(QStringLiteral("Pieza")));
        m.setItem(r, 3, new QStandardItem(QString::number(r % 1000 + 0.5)));
        m.setItem(r, 4, new QStandardItem(r % 3 ? QString() : QStringLiteral("nota")));
    }
    const QString ruta = dir.filePath(QStringLiteral("grande.xlsx"));
    sheet::exportarExcel(ruta, m);
    return ruta;
}

void BM_RejillaArchivo(benchmark::State &state) {
    QTemporaryDir dir;
    const QString ruta = libroGrande(dir);
    TfrmAltaArchivos w;
    w.ui->edtArchivo->setText(ruta);
    int filas = 0, leidas = 0;
    double razon = 0, rejilla = 0, lectura = 0;
    for (auto _ : state) {
        const auto [a, b] = bench::compara(
            [&] {
                w.btnGuardarenGridClick();
                filas = w.Archivo()->rowCount() - 1;
            },
            [&] {
                sheet::HojaLeida hoja;
                QString error;
                sheet::LectorLibro::leeHojaActiva(ruta, hoja, error);
                leidas = hoja.rowCount() - 1;
            });
        rejilla = a;
        lectura = b;
        razon = b > 0 ? a / b : 0;
    }
    if (filas != bench::filasBench(100000) || leidas != filas)
        state.SkipWithError("la rejilla no tiene todas las filas");
    state.counters["filas"] = filas;
    // The window's load of the sheet into its grid, and the bare reading of
    // the same sheet.
    state.counters["rejilla_s"] = rejilla;
    state.counters["base_s"] = lectura;
    state.counters["razon"] = razon;
    bench::meta(state, razon, 1.5, bench::Sentido::CuandoMucho);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CatalogoProdServ, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodigosPostales, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CatalogoProdServ, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodigosPostales, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clientes, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clientes, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RejillaArchivo)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    func = nullptr;
    dbmAdministrativo = nullptr;
    for (Firma &f : firmas) {
        f.f.reset();
        f.dbm.reset();
    }
    return 0;
}
