#pragma once

#include <QColor>
#include <QString>

namespace qv::ui {

class Grid;

// The row styles of report grids.  Style and row kind are compared
// upper-cased and trimmed.  "CLASSIC" (the only style) gives yellow to
// "TITULOS", light blue to "SUBTITULO", "SUBTITULO1".."SUBTITULO3",
// "SUBTOTALES1" and "SUBTOTALES2", light orange to "TOTAL FINAL", and yellow
// to any other kind; any other style gives yellow.
QColor colorEstiloFila(const QString &estilo, const QString &tipoFila);

// Colours every cell of rows filaInicial..filaFinal and columns
// columnaInicial..columnaFinal with colorEstiloFila(estilo, tipoFila).  An
// empty range (last below first) changes nothing; cells outside the grid are
// skipped.  Always true.
bool pintaEstiloGrid(Grid &grid, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal,
                     const QString &estilo, const QString &tipoFila);

// Takes the colour off the same rectangle of cells.  Always true.
bool limpiaColoresGrid(Grid &grid, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal);

}  // namespace qv::ui
