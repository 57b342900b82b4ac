// Showing a chart of 5,000 accounts (50 titles, 950 major accounts, 4,000
// subaccounts) in the chart windows' tree: one query, one model filled in one
// pass, handed to a tree view with the titles open.  The goal is under half a
// second on SQLite; the figures are the read, the model and the whole.
//
//   cmake --build build --target cuentas_arbol && QT_QPA_PLATFORM=offscreen build/bench/cuentas_arbol
#include "accounting/cuentas/ArbolCuentas.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <QElapsedTimer>

#include <algorithm>

using namespace qv;
using namespace qv::db;

namespace {

// The plain product gives 50 × 19 × 4 = 3,800 subaccounts; the other 200 come from the four extra
// that catalogo() adds to one major account per title.
constexpr int Titulos = 50, MayoresPorTitulo = 19, SubPorMayor = 4;

// Members are destroyed in reverse order, so the connection in dbm goes before the temporary
// directory that holds its database.
struct Catalogo {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TdbmAdministrativo> dbm;
    int total = 0;
};

// Global so that the three benchmarks share one database and main can release its connection at a
// chosen moment.
Catalogo cat;

// Builds the database on the first call and returns the same one afterwards; a non-null dbm marks
// it as built. Each benchmark calls it ahead of its timed loop, which keeps the building out of
// the figures.
Catalogo &catalogo() {
    Catalogo &c = cat;
    if (c.dbm) return c;
    procedures::registerAll();
    c.dir = std::make_unique<QTemporaryDir>();
    const database::Endpoint at{c.dir->path(), {}, {}};
    database::DatabaseBuilder::createCentral(at);
    database::DatabaseBuilder::createFirm(at, QStringLiteral("bench"));
    c.dbm = std::make_unique<TdbmAdministrativo>();
    database::DatabaseBuilder::connect(c.dbm->cnnAdministrativo, at, QStringLiteral("bench"));
    Connection &cn = c.dbm->cnnAdministrativo;
    // One transaction around the 5,000 inserts; in autocommit SQLite would commit each one
    // separately.
    Transaction tr(cn);
    // Prepared once and bound again for each account. The idempresa written here, 2, has to match
    // the one the benchmarks read.
    Query ins(cn,
              QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                             "posicion, numcuentacontable, nomcuentacontable, idantecesor, idctamayor, idctatitulo, "
                             "esctamayor, esctatitulo) VALUES (2, 1, :nivel, :pos, :num, :nom, :ant, :may, :tit, "
                             ":esmay, :estit) RETURNING idcuentacontable"));
    // Inserts one account and returns its new id, which the caller hands to the children as
    // parent. The level sets both flags: 0 is a title, 1 a major account, and 2 leaves both false.
    auto alta = [&](int nivel, int pos, const QString &num, const QString &nom, int ant, int may, int tit) {
        ins.bind(QStringLiteral("nivel"), nivel).bind(QStringLiteral("pos"), pos).bind(QStringLiteral("num"), num);
        ins.bind(QStringLiteral("nom"), nom).bind(QStringLiteral("ant"), ant).bind(QStringLiteral("may"), may);
        ins.bind(QStringLiteral("tit"), tit).bind(QStringLiteral("esmay"), nivel == 1);
        ins.bind(QStringLiteral("estit"), nivel == 0);
        // Opened like a query because RETURNING yields a row; it is closed again before the next
        // account binds new values.
        ins.open();
        const int id = ins.field(QStringLiteral("idcuentacontable")).asInteger();
        ins.close();
        ++c.total;
        return id;
    };
    int numMayor = 1000;
    for (int t = 0; t < Titulos; ++t) {
        const int tit = alta(0, t + 1, QStringLiteral(""), QStringLiteral("TITULO %1").arg(t + 1), 0, 0, 0);
        for (int m = 0; m < MayoresPorTitulo; ++m) {
            ++numMayor;
            const QString num = QString::number(numMayor);
            // Numbers run on across titles: the first title has 1001 to 1019, the second starts at
            // 1020 and the last ends at 1950. The major-account id stays 0 because this row is
            // itself the major.
            const int may = alta(1, numMayor, num, QStringLiteral("CUENTA DE MAYOR %1").arg(numMayor), tit, 0, tit);
            // The first major account of each title has eight: 5,000 accounts in all.
            const int subs = SubPorMayor + (m % 19 == 0 ? 4 : 0);
            // Under 1001 this gives 1001.1 to 1001.8, under 1002 only 1002.1 to 1002.4. Parent and
            // major account are the same id here.
            for (int s = 1; s <= subs; ++s)
                alta(2, s, num + QStringLiteral(".") + QString::number(s), QStringLiteral("Subcuenta %1").arg(s), may,
                     may, tit);
        }
    }
    tr.commit();
    return c;
}

void BM_LeeCatalogo(benchmark::State &state) {
    Catalogo &c = catalogo();
    for (auto _ : state) benchmark::DoNotOptimize(ArbolCuentas::LeeEmpresa(c.dbm->cnnAdministrativo, 2));
    state.counters["cuentas"] = c.total;
}
BENCHMARK(BM_LeeCatalogo)->Unit(benchmark::kMillisecond);

void BM_LlenaModelo(benchmark::State &state) {
    Catalogo &c = catalogo();
    // Read once outside the loop, so only the filling is timed. The model is reused, so after the
    // first iteration Llena receives one that was already filled.
    const auto filas = ArbolCuentas::LeeEmpresa(c.dbm->cnnAdministrativo, 2);
    QStandardItemModel modelo;
    for (auto _ : state) ArbolCuentas::Llena(modelo, filas);
    state.counters["cuentas"] = double(filas.size());
}
BENCHMARK(BM_LlenaModelo)->Unit(benchmark::kMillisecond);

// What the chart window does on opening and on "Actualizar".
void BM_ArbolCompleto(benchmark::State &state) {
    Catalogo &c = catalogo();
    QStandardItemModel modelo;
    QTreeView arbol;
    arbol.setModel(&modelo);
    arbol.resize(400, 600);
    // A hidden view gets no paint events, so without this processEvents would leave the drawing
    // out of the measure.
    arbol.show();
    QElapsedTimer reloj;
    // Nanoseconds added up over the iterations: 600,000,000 over 3 iterations is reported as 200
    // ms.
    qint64 ventana = 0;
    // Runs the same steps as the loop beforehand, without adding to ventana.
    bench::diezPrimero([&] {
        ArbolCuentas::Llena(modelo, ArbolCuentas::LeeEmpresa(c.dbm->cnnAdministrativo, 2));
        ArbolCuentas::AbreTitulos(arbol);
        QApplication::processEvents();
    });
    for (auto _ : state) {
        reloj.start();
        ArbolCuentas::Llena(modelo, ArbolCuentas::LeeEmpresa(c.dbm->cnnAdministrativo, 2));
        ArbolCuentas::AbreTitulos(arbol);
        // Qt defers layout and painting to the event loop; handling the events here brings that
        // work inside the measured time.
        QApplication::processEvents();
        ventana += reloj.nsecsElapsed();
    }
    state.counters["cuentas"] = c.total;
    // The window's own time per run, beside its baseline.
    state.counters["ventana_ms"] = double(ventana) / 1e6 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // Its baseline: the tree's query alone, read to the end.
    double consulta = 1e9;
    // Keeps the fastest of three runs, in seconds; the huge starting value makes the first run
    // replace it. Preparing the statement is part of each run.
    for (int i = 0; i < 3; ++i)
        consulta = std::min(consulta, bench::segundos([&] {
                                // Descending esctamayor puts a major account ahead of its own
                                // subaccounts, which follow by posicion.
                                db::Query q(c.dbm->cnnAdministrativo,
                                            QStringLiteral("SELECT idcuentacontable, nivelcuenta, numcuentacontable, "
                                                           "nomcuentacontable FROM vista_cuentas_contables WHERE "
                                                           "esfiscal = 1 AND idempresa = 2 ORDER BY posicionctatitulo, "
                                                           "posicionctamayor, esctamayor DESC, posicion"));
                                for (q.open(); !q.eof(); q.next())
                                    for (int k = 0; k < 4; ++k) benchmark::DoNotOptimize(q.value(k));
                            }));
    state.counters["consulta_ms"] = consulta * 1000;
    bench::metaMs(state, 500);
}
BENCHMARK(BM_ArbolCompleto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // Answered before the application exists, so a listing creates neither widgets nor database.
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connection goes before the application does: Qt's SQL drivers are
    // gone by the time globals are destroyed.
    cat.dbm.reset();
    return 0;
}
