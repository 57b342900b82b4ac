// The carta porte goods-key search of the waybill over 50,000 goods keys
// (synthetic: the SAT file is not shipped): a word search as the user runs
// it, the search procedure and the found-keys tree filled, against one
// hand-written query returning the same keys with their level names.  "razon"
// is the dialog's time over the query's; the goal is at most 2.
//
//   ninja -C build guia_claves_cp && build/bench/guia_claves_cp --benchmark_min_time=0.2
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/guia_claves_cp
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "database/procedures/Procedures.h"
#include "freight/TfrmBusquedaClaveProdServCP.h"
#include "platform/db/Query.h"
#include "platform/db/TextoBusqueda.h"
#include "platform/db/Transaction.h"
#include "ui_TfrmBusquedaClaveProdServ.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidgetItemIterator>

#include <memory>

using namespace qv;

namespace {

constexpr int kClaves = 50000;
const char *const kCosas[] = {"tornillo",   "tuerca",     "arandela", "varilla",  "lamina",  "tubo",    "perfil",
                              "cable",      "alambre",    "malla",    "placa",    "barra",   "clavo",   "remache",
                              "resorte",    "valvula",    "bomba",    "motor",    "engrane", "cadena",  "polea",
                              "rodamiento", "filtro",     "manguera", "conector", "bisagra", "candado", "chapa",
                              "perno",      "abrazadera", "brida",    "codo",     "cople",   "niple",   "tapon",
                              "sello",      "empaque"};
const char *const kMateriales[] = {"acero", "cobre", "aluminio", "laton", "plastico", "hierro", "bronce"};
const char *const kUsos[] = {"industrial", "automotriz", "domestico",   "naval", "agricola", "electrico",
                             "hidraulico", "minero",     "ferroviario", "aereo", "medico"};

struct Firma : bench::FirmaBench {
    std::unique_ptr<TfrmBusquedaClaveProdServCP> dlg;
};

Firma fi;

// Keys spread over every division, each described by a thing, a material
// and a use: one word finds about 1,350 keys (the search shows the first
// 1,000), two words about 190.
void cargaClaves(db::Connection &c) {
    db::Transaction tr(c);
    db::Query q(c, QStringLiteral("INSERT INTO conta_general.\"catcp catalogo productos servicios\" "
                                  "(numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso) "
                                  "VALUES (:n, :c, :d, :p, '0')"));
    constexpr int cosas = int(std::size(kCosas)), materiales = int(std::size(kMateriales)),
                  usos = int(std::size(kUsos));
    for (int i = 0; i < kClaves; ++i) {
        q.bind(QStringLiteral("n"), i + 1);
        q.bind(QStringLiteral("c"), QString::number(10000000 + qint64(i) * 1700));
        q.bind(QStringLiteral("d"),
               QStringLiteral("%1 de %2")
                   .arg(QString::fromLatin1(kCosas[i % cosas]), QString::fromLatin1(kMateriales[i % materiales])));
        q.bind(QStringLiteral("p"), QStringLiteral("uso %1").arg(QString::fromLatin1(kUsos[i % usos])));
        q.exec();
    }
    tr.commit();
}

Firma &firma() {
    if (fi.dlg) return fi;
    procedures::registerAll();
    fi.abre(QStringLiteral("clavescp"));
    cargaClaves(fi.dbm->cnnAdministrativo);
    fi.dlg = std::make_unique<TfrmBusquedaClaveProdServCP>();
    return fi;
}

// The dialog: the words typed, "Buscar por palabra o clave", the tree read.
qsizetype dialogo(const char *texto) {
    Firma &f = firma();
    f.dlg->ui->edtClaveProdServ->setText(QString::fromUtf8(texto));
    f.dlg->btnBuscaClaveClick();
    qsizetype n = 0;
    for (QTreeWidgetItemIterator it(f.dlg->ui->trvCatalogoFiltro); *it; ++it) ++n;
    return n;
}

// The same keys (the first 1,000 in key order) with the names of their
// division, group and class (a class the class table lacks named by its own
// key's description, as the tree names it), read by one query written for
// the purpose.
qsizetype consulta(const char *texto) {
    db::Connection &c = firma().dbm->cnnAdministrativo;
    const QStringList palabras = db::textoBusqueda(QString::fromUtf8(texto)).split(u' ', Qt::SkipEmptyParts);
    QStringList donde;
    for (int i = 0; i < palabras.size(); ++i) donde << QStringLiteral("p.busqueda LIKE :w%1").arg(i);
    db::Query q(
        c, QStringLiteral("SELECT p.claveprodserv, p.descripcion, COALESCE(d.nomdivision, '') AS nd, "
                          "COALESCE(g.nomgrupo, '') AS ng, COALESCE(k.nomclase, (SELECT pc.descripcion FROM "
                          "conta_general.\"catcp catalogo productos servicios\" pc WHERE pc.claveprodserv = "
                          "substr(p.claveprodserv, 1, 6) || '00'), '') AS nc "
                          "FROM (SELECT claveprodserv, descripcion FROM conta_general.\"catcp catalogo "
                          "productos servicios\" p WHERE %1 ORDER BY claveprodserv LIMIT 1000) p "
                          "LEFT JOIN (SELECT clavedivision, MIN(nomdivision) AS nomdivision FROM \"cat "
                          "division\" GROUP BY clavedivision) d ON d.clavedivision = substr(p.claveprodserv, 1, 2) "
                          "LEFT JOIN \"cat grupo\" g ON g.clavegrupo = substr(p.claveprodserv, 1, 4) "
                          "LEFT JOIN \"cat clase\" k ON k.claveclase = substr(p.claveprodserv, 1, 6) "
                          "ORDER BY p.claveprodserv")
               .arg(donde.join(QStringLiteral(" AND "))));
    for (int i = 0; i < palabras.size(); ++i)
        q.bind(QStringLiteral("w%1").arg(i), QLatin1Char('%') + palabras[i] + QLatin1Char('%'));
    q.open();
    qsizetype n = 0;
    for (; !q.eof(); q.next()) {
        q.field(QStringLiteral("claveprodserv")).asString();
        q.field(QStringLiteral("descripcion")).asString();
        q.field(QStringLiteral("nd")).asString();
        q.field(QStringLiteral("ng")).asString();
        q.field(QStringLiteral("nc")).asString();
        ++n;
    }
    return n;
}

// Both in turn in each iteration, so the machine's mood weighs on both alike.
void BM_Razon(benchmark::State &state, const char *texto) {
    firma();
    qint64 sola = 0, ventana = 0;
    qsizetype arbol = 0, filas = 0;
    QElapsedTimer reloj;
    bench::diezPrimero([&] { dialogo(texto); });
    for (auto _ : state) {
        reloj.start();
        filas = consulta(texto);
        sola += reloj.nsecsElapsed();
        reloj.start();
        arbol = dialogo(texto);
        ventana += reloj.nsecsElapsed();
    }
    if (filas == 0 || arbol < filas) state.SkipWithError("the search found fewer keys than the query");
    // One more run of each, outside the timing: the rows each wrote.
    state.counters["filas"] = double(bench::filasEscritas(firma().dbm->cnnAdministrativo, [&] { dialogo(texto); }));
    state.counters["filas_base"] =
        double(bench::filasEscritas(firma().dbm->cnnAdministrativo, [&] { consulta(texto); }));
    const double razon = sola > 0 ? double(ventana) / double(sola) : 0;
    state.counters["claves"] = double(filas);
    state.counters["renglones"] = double(arbol);
    // Each side per iteration, in seconds.
    const double vueltas = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ventana_s"] = double(ventana) / 1e9 / vueltas;
    state.counters["consulta_s"] = double(sola) / 1e9 / vueltas;
    state.counters["razon"] = razon;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
}
BENCHMARK_CAPTURE(BM_Razon, palabra_tornillo, "tornillo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Razon, palabras_tornillo_acero, "tornillo acero")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Razon, palabras_valvula_naval, "válvula naval")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fi.dlg.reset();
    fi.dbm.reset();
    return 0;
}
