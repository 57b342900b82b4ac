#pragma once
// Ledger lines collected by a save and posted together: each line with every
// column a single posting (Tfunc::AltaContabilidad) gives it, written in a few
// statements (stpAltaContabilidadMovimientos) instead of one call per line.
#include "data/Tfunc.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace qv::data {

// The single posting's values; the company comes once for all lines and
// each line's idEmpresa and idPolizaDet are not read.
using MovimientoContable = Tfunc::MovimientoContable;

// Posts the lines, each as AltaContabilidad would, under the company given
// and the session's user.  The number of lines posted; or the single
// posting's refusal code (-400 to -406, its text in func->MensajeError),
// nothing written, and the refused line's number (from 1) in
// `lineaRechazada`.  A write the database itself refuses (-404) names its
// line too: the lines are tried one by one to find it, except inside a
// PostgreSQL unit of work, which takes no statement after a refused one.
// 0 there: the line is not known (that unit; a damaged package; a refusal
// an earlier step left queued) and none must be named.
int altaContabilidadMovimientos(int idEmpresa, const std::vector<MovimientoContable> &movimientos,
                                int *lineaRechazada = nullptr);

// Where a refused line is among the `lineas` lines a save handed over: its
// index (from 0), from the refused line's number (from 1) a writer gives;
// none when that number names no line of them (0: not known, or beyond
// them), and then no line must be named to the clerk.
inline std::optional<std::size_t> indiceRechazado(int lineaRechazada, std::size_t lineas) {
    if (lineaRechazada < 1 || std::size_t(lineaRechazada) > lineas) return std::nullopt;
    return std::size_t(lineaRechazada - 1);
}

// The first of `movimientos` the database refuses posted alone (from 1; 0
// when none is), nothing of them left written.
int lineaQueLaBaseRechaza(int idEmpresa, const std::vector<MovimientoContable> &movimientos);

}  // namespace qv::data
