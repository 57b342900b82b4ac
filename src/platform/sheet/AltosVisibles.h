#pragma once

class QTableView;

namespace qv::sheet {

// Fits the height of each row of `g` to its texts as the row comes into
// view: the rows in view now, the others when the grid is scrolled or grows
// (each row once), until its model is rebuilt or rows come or go.  A row
// gets the height QTableView::resizeRowsToContents would give it, without
// measuring the thousands of rows of a long report nobody has looked at.
void ajustaAltosVisibles(QTableView *g);

}  // namespace qv::sheet
