#pragma once

#include <QString>

class ModeloRejilla;

namespace qv::sheet {

// The row styles of report grids (qv::ui::colorEstiloFila) on the cells of a
// report grid's model: rows filaInicial..filaFinal and columns
// columnaInicial..columnaFinal take the style's colour, over any earlier
// background; rows outside the model are skipped and the views are told of
// the rows changed.  Always true, as the grid-widget forms are.
bool pintaEstiloRejilla(ModeloRejilla &modelo, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal,
                        const QString &estilo, const QString &tipoFila);
// Takes the background off the same rectangle of cells.
bool limpiaColoresRejilla(ModeloRejilla &modelo, int filaInicial, int filaFinal, int columnaInicial,
                          int columnaFinal);

}  // namespace qv::sheet
