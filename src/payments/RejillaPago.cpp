/*
 * Helpers for the payment window's grids: reading and editing amounts, removing checked rows and
 * moving the focus once the balance is used up. Row 0 is the heading and column 0 holds the check
 * mark, so data starts at row 1.
 */
#include "payments/RejillaPago.h"

#include "payments/PanelPago.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Grid.h"

namespace qv::payments {

qv::Currency celdaTolerante(const qv::ui::Grid *g, int columna, int fila) {
    // Must stay a named local: it has to live until the read in the return is done.
    qv::LecturaTolerante tolerante;
    return qv::ui::importeDe(g, columna, fila);
}

EditorImportePago::EditorImportePago(qv::ui::Grid *grid, QWidget *panel, std::initializer_list<int> columnas,
                                     std::function<void(int)> hecho)
    : QStyledItemDelegate(grid), grid_(grid), panel_(panel), columnas_(columnas), hecho_(std::move(hecho)) {}

QWidget *EditorImportePago::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const {
    // Returning no editor keeps the heading and the unlisted columns read-only.
    if (index.row() < 1 || !columnas_.count(index.column())) return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void EditorImportePago::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
    // The typed text must reach the cell first, as the amount is read back from there, and hecho_
    // runs once it is reformatted.
    QStyledItemDelegate::setModelData(editor, model, index);
    qv::ui::Grid *g = grid_;
    const int fila = index.row(), columna = index.column();
    qv::ui::capturaNumerica(panel_, [this, g, fila, columna] {
        g->setCell(columna, fila, qv::conMascara(qv::ui::importeDe(g, columna, fila)));
        if (hecho_) hecho_(fila);
    });
}

void quitaFilasMarcadas(qv::ui::Grid *g, int columnas) {
    // Goes upwards so that a removal does not shift rows still to be visited.
    for (int r = g->rowCount() - 1; r >= 1; --r) {
        if (!g->isChecked(0, r)) continue;
        if (g->rowCount() > 2) {
            g->removeRowAt(r);
        } else {
            // The last data row is blanked instead, keeping one row to type in.
            g->setRow(1, QStringList(columnas - 1, QString()), 1);
            g->setChecked(0, 1, false);
        }
    }
}

}  // namespace qv::payments

namespace qv::payments {

void enfocaGuardarSiSaldado(QWidget *panel, MarcoPago &marco) {
    if (!marco.SaldoPorAplicar().isZero()) return;
    if (auto *guardar = panel->window()->findChild<QWidget *>(QStringLiteral("btnGuardar"));
        guardar && guardar->isVisible() && guardar->isEnabled())
        guardar->setFocus();
}

}  // namespace qv::payments
