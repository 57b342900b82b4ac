#pragma once

#include <QList>
#include <QStringList>

namespace qv::ui {
class Grid;
}

namespace qv::documents {

// The line grid of the invoice and the pre-invoice: the view of the lines'
// model (ModeloLineasVenta), showing the check box and what the line states
// (key, wording, quantity, price and its amounts to the total); the fields
// the save reads (ids, rates, units, object of tax) live in the model only.

// The headings of the columns both documents keep, 0 to 41 ("Imp Local" at
// 10); each window appends its own after them.
QStringList titulosDetalleVenta();

// The columns the grid shows: Marca .. Total (ColumnaVenta::IDProducto is
// the first field it does not).
inline constexpr int PrimeraOcultaDetalleVenta = 12;

// Empties the grid and lays it out as the view of its lines' model
// (ModeloLineasVenta::de): one heading row and a blank line, the check-box
// column fixed, the first PrimeraOcultaDetalleVenta columns of `titulos`
// shown with the widths given; the model takes every caption.
void preparaGridDetalleVenta(qv::ui::Grid *g, const QStringList &titulos, const QList<int> &anchos);

// The key and the concept of line `r`, as both documents check them before
// going on: the SAT product or service key (its text and its catalogue id,
// which the line stores and its seal reads back), then the wording and its
// sales subaccount.  The sentences to show ("... Fila: r. "), empty when both
// are in place.
QString validaClaveYRedaccionVenta(const qv::ui::Grid *g, int r);

}  // namespace qv::documents
