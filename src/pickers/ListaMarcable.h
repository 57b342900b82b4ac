#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace qv::sales {

// One entry of a SAT catalogue as the check lists show it.
struct EntradaCatalogo {
    QString clave;
    QString descripcion;
    bool marcada = false;
};

// A flat check list of catalogue entries for a tree or list view: each row
// shows "key - description" with a check box the user ticks by clicking it
// (or with the space bar).  Key and description are kept apart, so an entry
// is never cut again from its text (a key holding "-" stays whole).  The rows
// are replaced in one go, so a catalogue of tens of thousands of entries
// costs one model reset and no per-item widget.
class ListaMarcable : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void asigna(std::vector<EntradaCatalogo> entradas);
    void limpia() { asigna({}); }
    const std::vector<EntradaCatalogo> &entradas() const { return entradas_; }
    // Ticks or unticks one row, as a click on its box does.
    void marca(int fila, bool marcada);
    // The ticked rows, first to last.
    std::vector<EntradaCatalogo> marcadas() const;
    // The row whose key is `clave`, -1 when none.
    int fila(const QString &clave) const;

private:
    std::vector<EntradaCatalogo> entradas_;
};

}  // namespace qv::sales
