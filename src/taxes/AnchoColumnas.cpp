/*
 * Widens the visible columns of a table view until the text of their shown cells fits, without
 * ever narrowing one.
 */
#include "taxes/AnchoColumnas.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace qv::taxes {

void AnchoSuficiente(QTableView *grid) {
    const QAbstractItemModel *m = grid->model();
    if (!m) return;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        int ancho = grid->columnWidth(c);
        for (int f = 0; f < m->rowCount(); ++f) {
            // A cell that spans several columns has more room than this one, so its text must not
            // set the width.
            if (grid->isRowHidden(f) || grid->columnSpan(f, c) > 1) continue;
            const QModelIndex i = m->index(f, c);
            if (i.data().toString().trimmed().isEmpty()) continue;
            ancho = qMax(ancho, grid->sizeHintForIndex(i).width());
        }
        if (ancho > grid->columnWidth(c)) grid->setColumnWidth(c, ancho);
    }
}

}  // namespace qv::taxes
