#pragma once

// A benchmark's goal as counters that bench/run-all reads: "meta" the goal,
// "cumple" 1 when the figure reaches it.  The figure itself is the
// benchmark's own counter (a ratio, a rate or a time).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace qv::bench {

enum class Sentido { AlMenos, CuandoMucho };

inline void meta(benchmark::State &state, double figura, double objetivo, Sentido sentido) {
    state.counters["meta"] = objetivo;
    const bool cumple = sentido == Sentido::AlMenos ? figura >= objetivo : figura <= objetivo;
    state.counters["cumple"] = cumple ? 1 : 0;
}

// A goal on the benchmark's own time per iteration (the median of the
// repetitions when run-all repeats it): "meta_ms", met when the time is at
// most that many milliseconds.
inline void metaMs(benchmark::State &state, double ms) {
    state.counters["meta_ms"] = ms;
}

// Runs a benchmark's body: an error it lets out (a write the database
// refuses, say) becomes the benchmark's error row, reported by bench/run-all
// as a failure, instead of ending the program and every benchmark after it.
inline void sinAbortar(benchmark::State &state, const std::function<void()> &cuerpo) {
    try {
        cuerpo();
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}

// Seconds of one run of `f`.
inline double segundos(const std::function<void()> &f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// Ours against its baseline: the smaller of three runs of each, alternated,
// so both meet the same state of the machine.
inline std::pair<double, double> compara(const std::function<void()> &nuestro, const std::function<void()> &base) {
    double a = 1e9, b = 1e9;
    for (int i = 0; i < 3; ++i) {
        a = std::min(a, segundos(nuestro));
        b = std::min(b, segundos(base));
    }
    return {a, b};
}

// The size of a benchmark's big table: QV_BENCH_ROWS when set (bench/run-all
// sets a smaller one for a trial run), else `defecto`.
inline int filasBench(int defecto = 1000000) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QV_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : defecto;
}

// A PostgreSQL run without a server named by QV_TEST_PG is skipped with
// its reason; true when skipped.
inline bool sinServidor(benchmark::State &state, bool pg) {
    if (!pg || !qEnvironmentVariableIsEmpty("QV_TEST_PG")) return false;
    state.SkipWithError("sin servidor PostgreSQL (QV_TEST_PG)");
    return true;
}

}  // namespace qv::bench
