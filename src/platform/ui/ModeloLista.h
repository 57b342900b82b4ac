#pragma once

#include <QAbstractListModel>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <vector>

class QComboBox;

namespace qv::ui {

// A long list's texts let go of away from the window: a list of 100,000
// entries replaced by the next fill is freed on a thread of its own, so
// neither the fill nor the window showing it waits for the free.  A short
// one is freed at once.  The texts may still be shared with others (they
// keep their copies).
void sueltaAparte(QStringList &&textos);

// While one lives on a thread, the long lists that thread hands to
// sueltaAparte wait, and go to the background free together once the last
// one ends: a fill that replaces its lists lets the old ones go after the new
// ones are handed over, so the free never runs beside the fill's own
// allocations (both would take the same heap's lock for every text).
class SueltaAlTerminar {
public:
    SueltaAlTerminar();
    ~SueltaAlTerminar();
    SueltaAlTerminar(const SueltaAlTerminar &) = delete;
    SueltaAlTerminar &operator=(const SueltaAlTerminar &) = delete;
};

// The items of a combo box filled from a list (qv::ui::Lista): one text per
// row, the list read from the database handed over whole (moved, not copied
// into one item object per entry), so a list of 100,000 customers costs one
// insert of the model.  What a window does by hand through the combo box
// (addItem with a value, setItemText, removeItem, clear, findText, findData,
// a sort) works as with the combo box's own model: a row's other data (a
// value, an icon, a tip) is kept beside its text, only for the rows that
// have some.
class ModeloLista : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ModeloLista(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    // By text, ascending or descending, rows of equal text in their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const QStringList &textos() const { return textos_; }
    // The text of a row; the empty text when there is none.
    QString texto(int fila) const;
    // The first row whose text is exactly that one, -1 when none.
    int busca(const QString &texto) const;

    // Every row replaced by these texts, in one reset.
    void ponTextos(QStringList &&textos);
    // Rows added at the end, in one insert.
    void agregaTextos(QStringList &&textos);

    // The model of a combo box filled from a list: the one it holds, or,
    // while it still shows its own default model, a new one put in its place
    // with the items it held (texts and data), the chosen entry and the
    // completer kept.  A combo box given another model by its window keeps
    // it: nullptr.
    static ModeloLista *de(QComboBox *combo);

private:
    QStringList textos_;
    // A row's roles other than its text; empty while no row has any.
    std::vector<QMap<int, QVariant>> otros_;

    bool valida(const QModelIndex &index) const;
    void conOtros();
};

}  // namespace qv::ui
