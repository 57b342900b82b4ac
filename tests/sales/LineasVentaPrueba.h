#pragma once

// A sales line's fields read and written by name in the tests, through the
// line grid's model (qv::documents::ModeloLineasVenta), never by column number.
#include "documents/ModeloLineasVenta.h"
#include "platform/ui/Grid.h"

namespace qv::test {

using CV = qv::documents::ColumnaVenta;

// Field `c` of line `fila` (1 the first) of a sales line grid.
inline QString campoLinea(const qv::ui::Grid *g, int fila, CV c) {
    return qv::documents::ModeloLineasVenta::de(g)->texto(fila, c);
}
inline void ponCampoLinea(qv::ui::Grid *g, int fila, CV c, const QString &texto) {
    qv::documents::ModeloLineasVenta::de(g)->pon(fila, c, texto);
}

// Every field of line `fila`, in the model's order (the window's own
// columns last): a line kept aside to be put back whole.
inline QStringList camposLinea(const qv::ui::Grid *g, int fila) {
    const qv::documents::ModeloLineasVenta *m = qv::documents::ModeloLineasVenta::de(g);
    QStringList t;
    for (int c = 0; c < m->columnCount(); ++c) t << m->texto(fila, CV(c));
    return t;
}
// Line `fila` given field by field in the model's order, from field `desde`
// on (a line as the capture writes it, or one put back whole).
inline void ponCamposLinea(qv::ui::Grid *g, int fila, const QStringList &campos, int desde = 0) {
    qv::documents::ModeloLineasVenta *m = qv::documents::ModeloLineasVenta::de(g);
    for (int i = 0; i < campos.size(); ++i) m->pon(fila, CV(desde + i), campos[i]);
}

}  // namespace qv::test
