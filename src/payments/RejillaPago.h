#pragma once

#include "platform/money/Currency.h"

#include <QStyledItemDelegate>
#include <functional>
#include <initializer_list>
#include <set>

namespace qv::ui {
class Grid;
}

namespace qv::payments {

// A cell read as an amount for live totals: blank and unreadable text as 0
// (the save reads the same cells strictly first).
qv::Currency celdaTolerante(const qv::ui::Grid *g, int columna, int fila);

// The editor of the panels' document grids: only the given columns of data
// rows are typed; once a value is in the grid it is shown with its mask and
// `hecho` runs for its row (letters refused with the focus on the cell).
class EditorImportePago : public QStyledItemDelegate {
public:
    EditorImportePago(qv::ui::Grid *grid, QWidget *panel, std::initializer_list<int> columnas,
                      std::function<void(int fila)> hecho);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    qv::ui::Grid *grid_;
    QWidget *panel_;
    std::set<int> columnas_;
    std::function<void(int)> hecho_;
};

// Removes the rows whose check box (column 0) is ticked; the last data row
// is emptied instead, so one blank row with its check box always stays.
void quitaFilasMarcadas(qv::ui::Grid *g, int columnas);

}  // namespace qv::payments

namespace qv::payments {
class MarcoPago;
// Moves the focus to the window's "Guardar" when it is visible and enabled
// and nothing is left to apply.
void enfocaGuardarSiSaldado(QWidget *panel, MarcoPago &marco);
}  // namespace qv::payments
