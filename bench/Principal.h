#pragma once

// The main() of a benchmark over a firm it prepares: the names listed before
// anything else when they are all that is asked (bench/Listado.h); otherwise
// offscreen Qt, the stored procedures registered, `prepara` run once before
// the benchmarks (a database error ends the program with its text and status
// 1) and `cierra` after them, before Qt's SQL globals go.
#include "bench/Listado.h"
#include "database/procedures/Procedures.h"
#include "platform/db/DbError.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <functional>

namespace qv::bench {

inline int principal(int argc, char **argv, const std::function<void()> &prepara, const std::function<void()> &cierra) {
    if (respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    qv::procedures::registerAll();
    try {
        prepara();
    } catch (const qv::db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cierra();
    return 0;
}

}  // namespace qv::bench
