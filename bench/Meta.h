#pragma once

// A benchmark's goal as counters that bench/run-all reads: "meta" the goal,
// "cumple" 1 when the figure reaches it.  The figure itself is the
// benchmark's own counter (a ratio, a rate or a time).
#include <benchmark/benchmark.h>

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

}  // namespace qv::bench
