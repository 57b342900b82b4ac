#pragma once

class QTableView;
class QWidget;

namespace qv::sheet {

// Widens the columns of every grid of `ventana` (cell grids and report
// grids) so that each heading, in the header or in their fixed rows, shows whole in the font it
// is drawn with: the widths a window gives its columns are the least they
// get.  A heading merged over several columns widens the last of them.  Done
// now, again when the window shows and whenever a grid's model is rebuilt.
void anchoDeEncabezados(QWidget *ventana);

// Widens the columns of `g` so that the texts of its rows from `desde` up to
// `hasta` (not included) show whole; a text merged over several columns
// widens the last of them.  For the headings a sheet writes in its body.
void anchoDeFilas(QTableView *g, int desde, int hasta);

}  // namespace qv::sheet
