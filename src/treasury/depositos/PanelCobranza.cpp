/*
 * Sizes, marks and labels the grids of the panels that call it, so that an empty one keeps a data
 * row.
 */
#include "treasury/depositos/PanelCobranza.h"

#include "platform/ui/Grid.h"

#include <algorithm>

namespace qv::depositos {
void dimensionaRejilla(qv::ui::Grid *g, std::size_t filas) {
    // Header plus at least one row: 0 or 1 filas give 2, 3 give 4.
    g->setRowCount(1 + int(std::max<std::size_t>(filas, 1)));
    if (filas == 0)
        for (int c = 1; c < g->columnCount(); ++c) g->setCell(c, 1, QString());
}

void marcasRejilla(qv::ui::Grid *g) {
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->hasCheckBox(0, r)) g->addCheckBox(0, r);
}

QString textoBandera(const std::optional<bool> &b) {
    return b ? QString::fromLatin1(*b ? "-1" : "0") : QString();
}

}  // namespace qv::depositos
