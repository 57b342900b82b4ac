/*
 * Supplies the cell editors of a grid, and the test for a plain Enter. createEditor asks the
 * callbacks about the cell and builds a combo box or the base class's editor; setEditorData and
 * setModelData then tell the two apart by the editor's type.
 */
#include "platform/ui/EditoresLista.h"

#include <QComboBox>
#include <QKeyEvent>

namespace qv::ui {

bool esEnter(QEvent *e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    // The keypad modifier is left out of the test because the keypad's Enter carries it.
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

EditoresLista::EditoresLista(QObject *parent, Editable editable, Lista lista, std::function<bool(int)> escribible)
    : QStyledItemDelegate(parent),
      editable_(std::move(editable)),
      lista_(std::move(lista)),
      escribible_(std::move(escribible)) {}

QWidget *EditoresLista::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const {
    if (editable_ && !editable_(index.row(), index.column())) return nullptr;
    // Only nullopt leads to the plain editor; an empty list still makes a combo box, with no
    // items.
    const std::optional<QStringList> items = lista_ ? lista_(index) : std::nullopt;
    if (!items) return QStyledItemDelegate::createEditor(parent, option, index);
    auto *c = new QComboBox(parent);
    c->addItems(*items);
    c->setEditable(escribible_ && escribible_(index.column()));
    // activated comes from the user's choice and not from setCurrentIndex, so filling the editor
    // doesn't commit it. The commit goes first, while the editor is still open to be read.
    connect(c, &QComboBox::activated, this, [this, c] {
        emit const_cast<EditoresLista *>(this)->commitData(c);
        emit const_cast<EditoresLista *>(this)->closeEditor(c);
    });
    return c;
}

void EditoresLista::setEditorData(QWidget *editor, const QModelIndex &index) const {
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        // A cell text missing from the list is kept as typed text in an editable list; a fixed
        // list stays on its current item.
        const int i = c->findText(index.data().toString());
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(index.data().toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void EditoresLista::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, c->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool EditoresLista::eventFilter(QObject *objeto, QEvent *evento) {
    // Set before the base class handles the key, which leads to the editor closing. Nothing in
    // this class sets it back to false.
    if (esEnter(evento)) avanzar = true;
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

}  // namespace qv::ui
