#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace qv::sales {

// What the sales lists with a check column share (the product catalogue,
// the period's notes): rows of `Fila` (which has `bool marcada`), column 0
// the check box a user ticks to mark a row, every cell selectable and only
// the check editable, and at least one (empty) row always, as the grids they
// replace always had.  The derived list gives its columns, texts and
// filling.
template <class Fila>
class ModeloMarcable : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(filas_.size()); }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override {
        if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
        marca(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
        return f;
    }

    int filas() const { return int(filas_.size()); }
    const Fila &fila(int i) const { return filas_[size_t(i)]; }
    void marca(int i, bool marcada) {
        if (i < 0 || i >= int(filas_.size()) || filas_[size_t(i)].marcada == marcada) return;
        filas_[size_t(i)].marcada = marcada;
        emit this->dataChanged(this->index(i, 0), this->index(i, 0), {Qt::CheckStateRole});
    }
    // Removes the marked rows, keeping one empty row at least.
    void quitaMarcadas() {
        std::vector<Fila> quedan;
        for (const Fila &f : filas_)
            if (!f.marcada) quedan.push_back(f);
        reemplaza(std::move(quedan));
    }

protected:
    // Every row at once (one empty row when none).
    void reemplaza(std::vector<Fila> filas) {
        if (filas.empty()) filas.emplace_back();
        this->beginResetModel();
        filas_ = std::move(filas);
        this->endResetModel();
    }
    // The check column's state, for data().
    static QVariant marcaDe(const Fila &f) { return f.marcada ? Qt::Checked : Qt::Unchecked; }

    std::vector<Fila> filas_{1};
};

}  // namespace qv::sales
