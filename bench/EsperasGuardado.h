#pragma once

// The round trips one save costs: the times its connections sent the
// server something and waited for the answer (db::Connection::waitCount),
// the smallest over a few saves, each a new document.  A row of its own
// ("esperas por guardado"): on PostgreSQL judged against `objetivo` (at
// most); SQLite, with no server between, waits none and prints 0 unjudged.
#include "bench/Meta.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace qv::bench {

inline quint64 esperasDe(const std::vector<db::Connection *> &bases) {
    quint64 n = 0;
    for (const db::Connection *c : bases) n += c->waitCount();
    return n;
}

inline void esperasPorGuardado(benchmark::State &state, const std::vector<db::Connection *> &bases,
                               const std::function<void()> &guardar, const std::function<void()> &prepara,
                               double objetivo) {
    sinDiez(state);
    const auto antes = [&] {
        if (prepara) prepara();
    };
    // The first save makes what a scope's first number makes, and fills
    // the session's caches: the rows measure the clerk's next saves.
    antes();
    guardar();
    quint64 menor = std::numeric_limits<quint64>::max();
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            antes();
            const quint64 a = esperasDe(bases);
            guardar();
            menor = std::min(menor, esperasDe(bases) - a);
        }
    }
    state.counters["esperas_por_guardado"] = double(menor);
    if (bases.front()->engine() == db::Engine::PostgreSQL) meta(state, double(menor), objetivo, Sentido::CuandoMucho);
}

}  // namespace qv::bench
