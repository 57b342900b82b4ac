#pragma once

// A sales line's fields read and written by name in the tests, through the
// line grid's model (qv::sales::ModeloLineasVenta), never by column number.
#include "documents/ModeloLineasVenta.h"
#include "platform/ui/Grid.h"

namespace qv::test {

using CV = qv::sales::ColumnaVenta;

// Field `c` of line `fila` (1 the first) of a sales line grid.
inline QString campoLinea(const qv::ui::Grid *g, int fila, CV c) {
    return qv::sales::ModeloLineasVenta::de(g)->texto(fila, c);
}
inline void ponCampoLinea(qv::ui::Grid *g, int fila, CV c, const QString &texto) {
    qv::sales::ModeloLineasVenta::de(g)->pon(fila, c, texto);
}

}  // namespace qv::test
