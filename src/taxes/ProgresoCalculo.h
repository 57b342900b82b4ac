#pragma once

// The year computations of the tax windows (IVA, ISR, IETU) read a whole
// year of the books: while they read, a progress bar (qv::ui::Progreso)
// moves at each group of reads, and its "Cancelar" stops the run before any
// grid changes.  Only reads are made, so nothing is left half-written.
#include "platform/ui/Espera.h"

#include <QString>

namespace qv::taxes {

// What the window says after "Cancelar".
inline QString calculoCancelado() {
    return QStringLiteral("Se canceló el cálculo; las cifras mostradas no cambiaron.");
}

}  // namespace qv::taxes
