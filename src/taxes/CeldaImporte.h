#pragma once

#include <QString>

class ModeloRejilla;

namespace qv::taxes {

// Stores a typed amount cell of a tax grid (its model's `editado`, which
// takes over storing the cell): the amount shown as an amount, blank when
// emptied; a text that is not an amount is told and refused, the cell
// keeping its value.
bool guardaImporteTecleado(ModeloRejilla *m, int col, int fila, const QString &texto);

}  // namespace qv::taxes
