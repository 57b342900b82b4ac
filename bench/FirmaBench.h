#pragma once

// The demo firm a window benchmark works on: on the PostgreSQL server that
// QV_TEST_PG names (database qv_<nombre>_<pid>), otherwise on SQLite in a
// temporary folder (the PostgreSQL one dropped when the program ends), with company 1 and branch 1 logged in and the login state
// and business library installed as the program's globals.
#include "bench/InstalacionPg.h"
#include "bench/Listado.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/DbError.h"
#include "platform/os/Memoria.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace qv::bench {

struct FirmaBench {
    std::unique_ptr<QTemporaryDir> dir;
    database::Endpoint at;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;

    void abre(const QString &nombre) { abre(nombre, !qEnvironmentVariableIsEmpty("QV_TEST_PG")); }

    // The same on the engine a benchmark that measures both names.
    void abre(const QString &nombre, bool pg) {
        if (pg) {
            at = instalacionDeCorrida(nombre);
        } else {
            dir = std::make_unique<QTemporaryDir>();
            // QV_BENCH_CONSERVAR=1 keeps the firm's files for a look at its plans.
            dir->setAutoRemove(qEnvironmentVariableIsEmpty("QV_BENCH_CONSERVAR"));
            at = {dir->path(), {}, {}};
            if (!dir->autoRemove()) fprintf(stderr, "firma en %s\n", qPrintable(dir->path()));
        }
        database::DatabaseBuilder::createCentral(at);
        database::DatabaseBuilder::createFirm(at, QStringLiteral("bench"));
        dbm = std::make_unique<TdbmAdministrativo>();
        dbmAdministrativo = dbm.get();
        database::DatabaseBuilder::connect(dbm->cnnAdministrativo, at, QStringLiteral("bench"));
        dbm->IDEmpresa = 1;
        dbm->IDSucursal = 1;
        f = std::make_unique<Tfunc>();
        func = f.get();
    }
};

// The main() of a benchmark over a firm that `firma` builds into `fi`: the names listed before anything else when
// they are all that is asked (bench/Listado.h); otherwise offscreen Qt with the program's memory settings, the firm
// built before the benchmarks with the time it took, a database error ending the program with its text and status
// 1, and the firm closed while the application (and its SQL drivers) is still there.
inline int principalFirma(int argc, char **argv, FirmaBench &fi, const std::function<void()> &firma) {
    if (respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::os::ajustaMemoria();  // as the program does at start-up
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        QElapsedTimer reloj;
        reloj.start();
        firma();
        std::fprintf(stderr, "preparación de la firma: %lld ms\n", reloj.elapsed());
    } catch (const qv::db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    func = nullptr;
    fi.f.reset();
    dbmAdministrativo = nullptr;
    fi.dbm.reset();
    return 0;
}

}  // namespace qv::bench
