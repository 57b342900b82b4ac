#pragma once

#include <functional>

class QAbstractItemView;

namespace qv::ui {

// The sides of a cell drawn in black, as a report grid prints them: 1 top,
// 2 left, 4 right, 8 bottom.
enum LadoCelda { BordeArriba = 1, BordeIzquierda = 2, BordeDerecha = 4, BordeAbajo = 8 };

// Draws over every cell of the view the sides `bordes(columna, fila)`
// gives, after the view's own painting of it (its editors and styles stay
// as they are).  The view owns what this installs; asked again for the same
// view, the new sides replace the old.  Every grid of the program that rules
// its cells does it through here (the report frame too), so the screen's
// rules and the paper's (ReporteRejilla::bordes) are the same numbers.
void ponBordes(QAbstractItemView *vista, std::function<int(int columna, int fila)> bordes);

}  // namespace qv::ui
