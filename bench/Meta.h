#pragma once

// A benchmark's goal as counters that bench/run-all reads: "meta" the goal,
// "cumple" 1 when the figure reaches it.  The figure itself is the
// benchmark's own counter (a ratio, a rate or a time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace qv::bench {

enum class Sentido { AlMenos, CuandoMucho };

// The ten-run mode (QV_BENCH_DIEZ=1, bench/run-all): each report or save
// measured through compara() runs ten times in a row in the same session,
// and the slowest of runs 2-10 against the first is kept for the
// benchmark's row ("diez_peor", at its run "diez_corrida"): a statement
// whose plan the server changes after some runs shows as a later run slower
// than the first.  bench/run-all fails a row whose worst is over twice.
inline bool diezCorridas() {
    return qEnvironmentVariableIntValue("QV_BENCH_DIEZ") == 1;
}

struct Diez {
    double peor = 0;
    int corrida = 0;
    bool medido = false;
};
inline Diez &diez() {
    thread_local Diez d;
    return d;
}

// Ten runs of `f` one after another: the worst later run over the first,
// kept with the worst met so far for this benchmark.  Gives the first run's
// seconds.  `prepara`, when given, runs before each outside the timing (a
// new document to save, the rows an earlier run wrote taken away).
inline double diezVeces(const std::function<void()> &f, const std::function<void()> &prepara = {});

// In the ten-run mode, ten runs of `f` (diezVeces) before a benchmark's own
// timing, for one that times a report or save by itself rather than through
// compara(); nothing otherwise.
inline void diezPrimero(const std::function<void()> &f, const std::function<void()> &prepara = {}) {
    if (diezCorridas()) diezVeces(f, prepara);
}

// A benchmark that is neither a report nor a save (a throughput in memory,
// a load of processes) says so, and the ten-run mode does not ask its runs.
inline void sinDiez(benchmark::State &state) {
    state.counters["diez_no_aplica"] = 1;
}

// Writes the ten-run figures kept since the last benchmark's into its
// counters (meta() does it for every benchmark with a goal).
inline void cuentaDiez(benchmark::State &state) {
    Diez &d = diez();
    if (!d.medido) return;
    state.counters["diez_peor"] = d.peor;
    state.counters["diez_corrida"] = d.corrida;
    d = Diez{};
}

// The goal and the figure it judges: "meta" the goal, "juzgada" the figure,
// "al_menos" 1 when the figure must reach the goal (0: stay under it),
// "cumple" 1 when it does.  bench/run-all prints the judged figure beside
// the goal, whatever other counters the row shows.
inline void meta(benchmark::State &state, double figura, double objetivo, Sentido sentido) {
    state.counters["meta"] = objetivo;
    state.counters["juzgada"] = figura;
    state.counters["al_menos"] = sentido == Sentido::AlMenos ? 1 : 0;
    const bool cumple = sentido == Sentido::AlMenos ? figura >= objetivo : figura <= objetivo;
    state.counters["cumple"] = cumple ? 1 : 0;
    cuentaDiez(state);
}

// A goal on the benchmark's own time per iteration (the median of the
// repetitions when run-all repeats it): "meta_ms", met when the time is at
// most that many milliseconds.
inline void metaMs(benchmark::State &state, double ms) {
    state.counters["meta_ms"] = ms;
    cuentaDiez(state);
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
// In the ten-run mode ours runs ten times first (diezVeces).
inline std::pair<double, double> compara(const std::function<void()> &nuestro, const std::function<void()> &base) {
    double a = 1e9, b = 1e9;
    if (diezCorridas()) a = diezVeces(nuestro);
    for (int i = 0; i < 3; ++i) {
        a = std::min(a, segundos(nuestro));
        b = std::min(b, segundos(base));
    }
    return {a, b};
}

inline double diezVeces(const std::function<void()> &f, const std::function<void()> &prepara) {
    // Before each run the event loop runs once, as it does in the program
    // between a clerk's two saves (what a save leaves to it runs there).
    QCoreApplication::processEvents();
    if (prepara) prepara();
    const double primera = segundos(f);
    Diez &d = diez();
    d.medido = true;
    for (int i = 2; i <= 10; ++i) {
        QCoreApplication::processEvents();
        if (prepara) prepara();
        const double razon = primera > 0 ? segundos(f) / primera : 0;
        if (razon > d.peor) {
            d.peor = razon;
            d.corrida = i;
        }
    }
    return primera;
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
