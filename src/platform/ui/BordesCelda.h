#pragma once

#include <functional>

class QAbstractItemView;

namespace qv::ui {

// The sides of a cell drawn in black, as a report grid prints them: 1 top,
// 2 left, 4 right, 8 bottom.
enum LadoCelda { BordeArriba = 1, BordeIzquierda = 2, BordeDerecha = 4, BordeAbajo = 8 };

// Draws over every cell of the view the sides `bordes(columna, fila)`
// gives, after the view's own painting of it (its editors and styles stay
// as they are).  The view owns what this installs.
void ponBordes(QAbstractItemView *vista, std::function<int(int columna, int fila)> bordes);

}  // namespace qv::ui
