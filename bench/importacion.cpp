// The spreadsheet import under load, on both engines:
//  - the SAT's whole product and service list (52,514 keys and their
//    descriptions, less the 207 whose description an earlier key already
//    has) through "Catálogo de Productos y Servicios", one
//    procedure call and one savepoint per row in the run's transaction,
//    against bare prepared INSERTs of the same rows into the same table in
//    one transaction (goal: at least 0.5 of their rate);
//  - 95,000 generated postal codes through "CATCP CodigosPostales" into the
//    central catalogue, against bare prepared INSERTs likewise (goal: at
//    least 0.5 of their rate);
//  - a workbook of 100,000 rows loaded into the window's file grid ("Enviar
//    a Grid"), against reading it with the workbook reader alone (goal: at
//    most 1.5 times as long).
// "razon" is the bare side's time over ours for the two runs (a rate ratio)
// and our time over the reader's for the grid.  The 50,000-customer workbook
// the issue names is not measured here yet.
//
//   ninja -C build importacion && build/bench/importacion
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/importacion
// A small trial: QV_BENCH_ROWS=5000 scales the three down.
#include "bench/FirmaBench.h"
#include "bench/Meta.h"
#include "database/CatalogosSat.h"
#include "database/procedures/Procedures.h"
#include "import/ImportacionArchivos.h"
#include "import/ModeloArchivo.h"
#include "import/TfrmAltaArchivos.h"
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
    importacion::Importacion imp(*f.f, f.dbm->cnnAdministrativo, estado);
    importacion::ErroresImportacion errores;
    imp.Ejecuta(leido(filas), errores);
    return imp.Registradas;
}

qint64 cuenta(db::Connection &c, const QString &tabla) {
    db::Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tabla));
    q.open();
    return q.field(QStringLiteral("n")).asInt64();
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
    const auto vacia = [&] { c.execute(QStringLiteral("DELETE FROM ") + tabla); };
    QStringList marcas;
    for (const QString &col : columnas) marcas << u':' + col;
    int nuestras = 0;
    qint64 base = 0;
    double razon = 0;
    for (auto _ : state) {
        double a = 1e9, b = 1e9;
        for (int i = 0; i < 3; ++i) {
            vacia();
            a = std::min(a, bench::segundos([&] { nuestras = importa(f, tipo, filas); }));
            vacia();
            b = std::min(b, bench::segundos([&] {
                             db::Transaction tr(c);
                             db::Query q(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(tabla, columnas.join(QStringLiteral(", ")),
                                                     marcas.join(QStringLiteral(", "))));
                             for (int r = 0; r < filas.size(); ++r) {
                                 const QVariantList v = valores(filas[r], r + 1);
                                 for (int k = 0; k < v.size(); ++k) q.bindAt(k, v[k]);
                                 q.exec();
                             }
                             tr.commit();
                         }));
            base = cuenta(c, tabla);
        }
        razon = a > 0 ? b / a : 0;
    }
    if (nuestras != filas.size() || base != filas.size()) state.SkipWithError("un lado no escribió todas las filas");
    state.counters["filas"] = double(nuestras);
    state.counters["razon"] = razon;
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}

void BM_CatalogoProdServ(benchmark::State &state, bool pg) {
    corre(state, pg, QStringLiteral("Catálogo de Productos y Servicios"), QStringLiteral("\"cat claveprodserv\""),
          {QStringLiteral("claveprodserv"), QStringLiteral("descripcion"), QStringLiteral("usuario")}, clavesSat(),
          [](const QStringList &f, int) {
              return QVariantList{f[0], f[1], QStringLiteral("bench")};
          });
}

void BM_CodigosPostales(benchmark::State &state, bool pg) {
    static const QList<QStringList> filas = codigosPostales();
    corre(state, pg, QStringLiteral("CATCP CodigosPostales"), QStringLiteral("conta_general.\"catcp codigospostales\""),
          {QStringLiteral("numcodpostal"), QStringLiteral("cvecodpostal"), QStringLiteral("cveestado"),
           QStringLiteral("cvemunicipio"), QStringLiteral("cvelocalidad"), QStringLiteral("estimulofiscal")},
          filas, [](const QStringList &f, int n) { return QVariantList{n, f[0], f[1], f[2], f[3], f[4].toInt()}; });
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
    double razon = 0;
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
        razon = b > 0 ? a / b : 0;
    }
    if (filas != bench::filasBench(100000) || leidas != filas)
        state.SkipWithError("la rejilla no tiene todas las filas");
    state.counters["filas"] = filas;
    state.counters["razon"] = razon;
    bench::meta(state, razon, 1.5, bench::Sentido::CuandoMucho);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CatalogoProdServ, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodigosPostales, sqlite, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CatalogoProdServ, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodigosPostales, postgres, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RejillaArchivo)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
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
