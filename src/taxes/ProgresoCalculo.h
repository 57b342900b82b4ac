#pragma once

// The year computations of the tax windows (IVA, ISR, IETU) read a whole
// year of the books: while they read, a progress bar (qv::ui::Progreso)
// moves at each group of reads, and its "Cancelar" stops the run before any
// grid changes.  Only reads are made, so nothing is left half-written.
#include "database/procedures/AvanceCalculo.h"
#include "platform/ui/Espera.h"

#include <QString>

#include <algorithm>
#include <functional>

namespace qv::taxes {

// What the window says after "Cancelar".
inline QString calculoCancelado() {
    return QStringLiteral("Se canceló el cálculo; las cifras mostradas no cambiaron.");
}

// Runs `calculo` with the steps the computation tells (AvanceCalculo)
// moving `progreso` from `desde` to `hasta` of `total`.  A "Cancelar" met in
// a step comes back as Cancelada, even from inside a stored procedure's
// call (which gives what its body throws as its own failure).
inline void conAvance(qv::ui::Progreso &progreso, qint64 desde, qint64 hasta, qint64 total,
                      const std::function<void()> &calculo) {
    bool cancelada = false;
    const qv::procedures::AvanceCalculo avance([&](qint64 hecho, qint64 pasos) {
        if (pasos <= 0) return;
        try {
            progreso.avanza(desde + (hasta - desde) * std::clamp<qint64>(hecho, 0, pasos) / pasos, total);
        } catch (const qv::ui::Cancelada &) {
            cancelada = true;
            throw;
        }
    });
    try {
        calculo();
    } catch (...) {
        if (cancelada) throw qv::ui::Cancelada();
        throw;
    }
}

}  // namespace qv::taxes
