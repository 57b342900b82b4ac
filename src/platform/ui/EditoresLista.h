#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

namespace qv::ui {

// The editors of a capture grid: a drop-down list in the cells `lista` gives
// items for (a choice takes effect as the list closes), the plain editor
// elsewhere, and none in a cell `editable` refuses.  A list may also take
// typed text (`escribible`).  `avanzar` is set when Enter closed an editor,
// so the grid moves on once the edit is written (the grid's closeEditor).
class EditoresLista : public QStyledItemDelegate {
public:
    using Editable = std::function<bool(int fila, int col)>;
    using Lista = std::function<std::optional<QStringList>(const QModelIndex &celda)>;
    EditoresLista(QObject *parent, Editable editable, Lista lista, std::function<bool(int col)> escribible = {});

    bool avanzar = false;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Editable editable_;
    Lista lista_;
    std::function<bool(int)> escribible_;
};

// Enter without Ctrl, Alt or Shift.
bool esEnter(QEvent *evento);

}  // namespace qv::ui
