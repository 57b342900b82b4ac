// Filling a customer combo box and its eight hidden lists from 10,000 and
// 100,000 customers: one query, the rows gathered, each list handed its
// items in one go.  The goal is under 0.5 s for 100,000 entries, with the
// filler's query alone beside it as its baseline.
//
//   cmake --build build --target listas_bench && build/bench/listas_bench
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/listas_bench
#include "bench/InstalacionPg.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/Memoria.h"
#include "platform/ui/Lista.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace qv;

namespace {

// Company 2 keeps 10,000 customers and company 3 100,000, in one firm.
struct Firma {
    std::unique_ptr<QTemporaryDir> dir;
    database::Endpoint at;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
};

Firma fi;

Firma &firma() {
    if (fi.f) return fi;
    const bool pg = !qEnvironmentVariableIsEmpty("QV_TEST_PG");
    if (pg) {
        fi.at = bench::instalacionDeCorrida(QStringLiteral("listas"));
    } else {
        fi.dir = std::make_unique<QTemporaryDir>();
        fi.at = {fi.dir->path(), {}, {}};
    }
    database::DatabaseBuilder::createCentral(fi.at);
    database::DatabaseBuilder::createFirm(fi.at, QStringLiteral("bench"));
    fi.dbm = std::make_unique<TdbmAdministrativo>();
    dbmAdministrativo = fi.dbm.get();
    database::DatabaseBuilder::connect(fi.dbm->cnnAdministrativo, fi.at, QStringLiteral("bench"));
    fi.dbm->IDSucursal = 1;
    fi.f = std::make_unique<Tfunc>();
    func = fi.f.get();

    auto &cnn = fi.dbm->cnnAdministrativo;
    db::Transaction t(cnn);
    db::Query ins(cnn, QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, nomcliente, rfc, "
                                      "tipocliente, idmoneda) VALUES (:e, 1, :n, :nom, :rfc, 'Cliente', 1)"));
    for (const auto &[empresa, total] : {std::pair{2, 10000}, std::pair{3, 100000}}) {
        for (int i = 1; i <= total; ++i) {
            ins.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("n"), i);
            ins.bind(QStringLiteral("nom"),
                     QStringLiteral("CLIENTE %1 DE PRUEBA SA DE CV").arg((i * 7919) % total, 6, 10, QChar(u'0')));
            ins.bind(QStringLiteral("rfc"), QStringLiteral("AAA%1XX0").arg(i, 6, 10, QChar(u'0')));
            ins.exec();
        }
    }
    t.commit();
    cnn.execute(QStringLiteral("ANALYZE"));
    return fi;
}

// The query alone, every column read as the filler reads it.
void consultaSola(Firma &fi, int empresa) {
    const QStringList columnas{QStringLiteral("idcliente"),           QStringLiteral("numcliente"),
                               QStringLiteral("nomcliente"),          QStringLiteral("rfc"),
                               QStringLiteral("idcuentacontable"),    QStringLiteral("tipomoneda"),
                               QStringLiteral("idcuentaanticipo"),    QStringLiteral("idcuentafluctuacion"),
                               QStringLiteral("idcuentacontabledlls")};
    db::Query q(fi.dbm->cnnAdministrativo, QStringLiteral("SELECT %1 FROM vista_clientes_datos_completos WHERE "
                                                          "idempresa = :e ORDER BY nomcliente")
                                               .arg(columnas.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("e"), empresa);
    q.open();
    qsizetype n = 0;
    for (; !q.eof(); q.next())
        for (const QString &c : columnas) n += q.field(c).asString().size();
    benchmark::DoNotOptimize(n);
}

// The whole filler: query, rows, one combo box and eight hidden lists.
void BM_LlenaClientes(benchmark::State &state) {
    Firma &fi = firma();
    fi.dbm->IDEmpresa = state.range(0) == 10000 ? 2 : 3;
    QComboBox combo;
    ui::Lista display(&combo), numero, rfc, id, cuenta, moneda, anticipo, fluctuacion, dlls;
    QElapsedTimer reloj;
    reloj.start();
    for (auto _ : state) {
        fi.f->LlenaClientes(QStringLiteral("TODOS"), display, numero, rfc, id, cuenta, moneda, anticipo, fluctuacion,
                            dlls);
        benchmark::DoNotOptimize(combo.count());
    }
    if (combo.count() != state.range(0) + 1) state.SkipWithError("the combo box does not hold every customer");
    state.counters["entradas"] = double(combo.count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (state.range(0) == 100000) {
        const double segundos = reloj.nsecsElapsed() / 1e9 / double(state.iterations());
        state.counters["segundos"] = segundos;
        // Its baseline: the filler's query alone, read to the end.
        double consulta = 1e9;
        for (int i = 0; i < 3; ++i) consulta = std::min(consulta, bench::segundos([&] { consultaSola(fi, 3); }));
        state.counters["consulta_s"] = consulta;
        bench::meta(state, segundos, 0.5, bench::Sentido::CuandoMucho);
    }
}
BENCHMARK(BM_LlenaClientes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same filler with every list hidden: the query and the lists alone.
void BM_LlenaClientesSinCombo(benchmark::State &state) {
    Firma &fi = firma();
    fi.dbm->IDEmpresa = state.range(0) == 10000 ? 2 : 3;
    ui::Lista display, numero, rfc, id, cuenta, moneda, anticipo, fluctuacion, dlls;
    for (auto _ : state) {
        fi.f->LlenaClientes(QStringLiteral("TODOS"), display, numero, rfc, id, cuenta, moneda, anticipo, fluctuacion,
                            dlls);
        benchmark::DoNotOptimize(display.count());
    }
    state.counters["entradas"] = double(display.count());
}
BENCHMARK(BM_LlenaClientesSinCombo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ConsultaSola(benchmark::State &state) {
    Firma &fi = firma();
    const int empresa = state.range(0) == 10000 ? 2 : 3;
    for (auto _ : state) consultaSola(fi, empresa);
}
BENCHMARK(BM_ConsultaSola)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The widget part alone: a combo box handed its items in one go.
void BM_ComboEnUnPaso(benchmark::State &state) {
    QStringList items;
    for (int i = 0; i < state.range(0); ++i) items.append(QStringLiteral("CLIENTE %1 DE PRUEBA SA DE CV - %1").arg(i));
    QComboBox combo;
    ui::Lista lista(&combo);
    for (auto _ : state) {
        lista.assign(items);
        lista.setItemIndex(0);
    }
    state.counters["entradas"] = double(combo.count());
}
BENCHMARK(BM_ComboEnUnPaso)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::os::ajustaMemoria();  // as the program does at start-up
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The library and the connection go before the application does.
    func = nullptr;
    dbmAdministrativo = nullptr;
    fi.f.reset();
    fi.dbm.reset();
    return 0;
}
