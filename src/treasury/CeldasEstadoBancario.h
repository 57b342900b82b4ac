#pragma once

// The cells of the statement window's grid as its two source files read and
// write them: amounts formatted "###,###,##0.00", a blank amount read as 0.
#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/ui/Grid.h"

#include <QString>

namespace qv::treasury {

inline const QString &textoSeleccione() {
    static const QString t = QStringLiteral("[Seleccione]");
    return t;
}

inline QString conFormatoEdo(qv::Currency v) {
    return qv::conMascara(v, 2);
}

inline qv::Currency importeCelda(const qv::ui::Grid *g, int col, int fila) {
    const QString t = g->cell(col, fila).trimmed();
    return t.isEmpty() ? qv::Currency() : qv::importeDeTexto(QString(t).remove(u','));
}

inline int enteroCelda(const qv::ui::Grid *g, int col, int fila) {
    return g->cell(col, fila).trimmed().toInt();
}

}  // namespace qv::treasury
