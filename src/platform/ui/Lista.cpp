/*
 * Gives one interface over a combo box, a list widget or a plain list of texts. Each call picks
 * the target anew: the combo box if there is one, then the list widget, then the list in memory.
 * The widget pointers turn null when their widget is destroyed, and from then on the object works
 * on its own in-memory list.
 */
#include "platform/ui/Lista.h"

#include "platform/ui/ModeloLista.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <utility>

namespace qv::ui {

int Lista::count() const {
    if (combo_) return combo_->count();
    if (listWidget_) return listWidget_->count();
    return int(store().size());
}

namespace {

// The combo box's list model when it already holds one.
const ModeloLista *modeloDe(const QComboBox *combo) {
    // Null for a combo box with another kind of model; the readers then go through the combo box
    // itself.
    return combo ? qobject_cast<const ModeloLista *>(combo->model()) : nullptr;
}

}  // namespace

QString Lista::item(int index) const {
    // The range check must come first: a list widget gives a null item for a missing row, and its
    // text is read without a test.
    if (index < 0 || index >= count()) return {};
    if (const ModeloLista *m = modeloDe(combo_)) return m->texto(index);
    if (combo_) return combo_->itemText(index);
    if (listWidget_) return listWidget_->item(index)->text();
    return store().at(index);
}

QStringList Lista::items() const {
    if (!combo_ && !listWidget_) return store();
    if (const ModeloLista *m = modeloDe(combo_)) return m->textos();
    QStringList all;
    const int n = count();
    all.reserve(n);
    for (int i = 0; i < n; ++i) all.append(item(i));
    return all;
}

int Lista::itemIndex() const {
    if (combo_) return combo_->currentIndex();
    if (listWidget_) return listWidget_->currentRow();
    // An external list can shrink without this object knowing, so the stored index is checked on
    // reading: index 5 with three items left reads as -1.
    return index_ < count() ? index_ : -1;
}

void Lista::setItemIndex(int index) {
    if (index < -1 || index >= count()) index = -1;
    // Choosing by program is not the user's choice: no change signal.
    if (combo_) {
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(index);
    } else if (listWidget_) {
        const QSignalBlocker block(listWidget_);
        listWidget_->setCurrentRow(index);
    } else {
        index_ = index;
    }
}

int Lista::indexOf(const QString &text) const {
    if (const ModeloLista *m = modeloDe(combo_)) return m->busca(text);
    if (combo_) return combo_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (listWidget_) {
        for (int i = 0; i < listWidget_->count(); ++i)
            if (listWidget_->item(i)->text() == text) return i;
        return -1;
    }
    return int(store().indexOf(text));
}

void Lista::clear() {
    assign({});
}

void Lista::add(const QString &item) {
    append(QStringList{item});
}

// Selection and content change together under blocked signals, so listeners on the widget hear
// neither.
void Lista::assign(const QStringList &items) {
    if (combo_) {
        const QSignalBlocker block(combo_);
        if (ModeloLista *m = ModeloLista::de(combo_)) {
            // Filling the model directly bypasses the combo box's own limit on its number of
            // items, so the list is cut to maxCount here; addItems below applies the limit itself.
            m->ponTextos(QStringList(items.mid(0, combo_->maxCount())));
        } else {
            combo_->clear();
            combo_->addItems(items);
        }
        // A combo box may choose its first item once filled, which would break the promise that
        // nothing is chosen.
        combo_->setCurrentIndex(-1);
    } else if (listWidget_) {
        const QSignalBlocker block(listWidget_);
        listWidget_->clear();
        listWidget_->addItems(items);
    } else {
        // The new items are in place before the old list is passed on.
        sueltaAparte(std::exchange(store(), items));
        index_ = -1;
    }
}

void Lista::append(const QStringList &items) {
    if (items.isEmpty()) return;
    if (combo_) {
        // The copy shares its texts with the caller's list, which stays as it was even if the copy
        // is cut to fit.
        appendToCombo(QStringList(items));
    } else if (listWidget_) {
        const QSignalBlocker block(listWidget_);
        listWidget_->addItems(items);
    } else {
        store().append(items);
    }
}

// Keeps the choice the combo box had. With maxCount 10 and 8 items present, five new texts are cut
// to the first two; a full combo box takes none.
void Lista::appendToCombo(QStringList &&items) {
    const QSignalBlocker block(combo_);
    const int chosen = combo_->currentIndex();
    if (ModeloLista *m = ModeloLista::de(combo_)) {
        const int room = combo_->maxCount() - combo_->count();
        if (room <= 0) return;
        if (items.size() > room) items.resize(room);
        m->agregaTextos(std::move(items));
    } else {
        combo_->addItems(items);
    }
    // A combo box that was empty chooses its first item by itself.
    if (combo_->currentIndex() != chosen) combo_->setCurrentIndex(chosen);
}

void Lista::append(QStringList &&items) {
    if (items.isEmpty()) return;
    if (combo_) {
        appendToCombo(std::move(items));
        return;
    }
    if (listWidget_) {
        append(std::as_const(items));
        return;
    }
    // An empty list takes over the whole buffer; otherwise the texts are added behind those
    // present.
    if (store().isEmpty())
        store() = std::move(items);
    else
        store().append(std::move(items));
}

}  // namespace qv::ui
