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

}  // namespace qv::bench
