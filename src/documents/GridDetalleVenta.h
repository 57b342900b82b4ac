#pragma once

#include <QList>
#include <QStringList>

namespace qv::ui {
class Grid;
}

namespace qv::sales {

// The line grid of the invoice and the pre-invoice: the check box, what the
// line states (key, wording, quantity, price and its amounts to the total),
// then the hidden columns the save reads (ids, rates, units, object of tax).

// The headings of the columns both documents keep, 0 to 41 ("Imp Local" at
// 10); each window appends its own after them.
QStringList titulosDetalleVenta();

// First hidden column: everything after "Total" (ColumnaVenta::IDProducto).
inline constexpr int PrimeraOcultaDetalleVenta = 12;

// Empties the grid and lays it out: one heading row and a blank line, the
// check-box column fixed, the widths given (the first columns) and the
// columns from PrimeraOcultaDetalleVenta hidden; its lines' model
// (ModeloLineasVenta::de) goes with it.
void preparaGridDetalleVenta(qv::ui::Grid *g, const QStringList &titulos, const QList<int> &anchos);

// The key and the concept of line `r`, as both documents check them before
// going on: the SAT product or service key (its text and its catalogue id,
// which the line stores and its seal reads back), then the wording and its
// sales subaccount.  The sentences to show ("... Fila: r. "), empty when both
// are in place.
QString validaClaveYRedaccionVenta(const qv::ui::Grid *g, int r);

}  // namespace qv::sales
