#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <QComboBox>
#include <QListWidget>

namespace qv::ui {

// One list of a group of parallel lists: the visible combo box of a choice,
// a hidden list holding the key, id or another column of the same rows, a
// list box, or the drop-down items of a grid cell's editor.  The item at index
// i of every list of a group belongs to the same row, so a window translates a
// choice by reading the same index of the hidden lists.
//
// A list bound to a widget keeps its items in the widget (what the window
// adds by hand is seen too); an unbound list keeps them itself.  Replacing
// the items goes to the widget in one go with its signals blocked, so a list
// of 100,000 entries costs one model insert and no per-item signal.  A combo
// box filled this way shows its items from a ModeloLista (the texts handed
// over whole, no item object per entry) unless its window gave it a model
// of its own.
class Lista {
public:
    // A hidden list, held in memory.
    Lista() = default;
    explicit Lista(QComboBox *combo) : combo_(combo) {}
    explicit Lista(QListWidget *list) : listWidget_(list) {}
    // The drop-down items of a grid cell's editor, owned by the window.
    explicit Lista(QStringList *items) : external_(items) {}

    int count() const;
    bool isEmpty() const { return count() == 0; }
    // The item at an index; the empty text when there is none.
    QString item(int index) const;
    QStringList items() const;
    // The chosen item, -1 when none (a list box or a grid list has none).
    int itemIndex() const;
    void setItemIndex(int index);
    // The chosen item's text, or the empty text.
    QString text() const { return item(itemIndex()); }
    // The index of the first item equal to the text, -1 when none.
    int indexOf(const QString &text) const;

    void clear();
    void add(const QString &item);
    // Replaces every item at once and chooses none.
    void assign(const QStringList &items);
    // Appends items at once.
    void append(const QStringList &items);
    // The same, the items moved into a hidden list instead of copied.
    void append(QStringList &&items);

    QComboBox *combo() const { return combo_; }
    QListWidget *listWidget() const { return listWidget_; }

private:
    QPointer<QComboBox> combo_;
    QPointer<QListWidget> listWidget_;
    QStringList *external_ = nullptr;
    QStringList own_;
    int index_ = -1;

    void appendToCombo(QStringList &&items);
    QStringList &store() { return external_ ? *external_ : own_; }
    const QStringList &store() const { return external_ ? *external_ : own_; }
};

}  // namespace qv::ui
