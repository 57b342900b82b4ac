/*
 * Keeps catalogue entries in a vector whose position is the row number, and shows them as
 * checkable text. A click arrives through setData and ends in marca, the same path code uses to
 * tick a row, so views are notified in one place.
 */
#include "pickers/ListaMarcable.h"

namespace qv::sales {

int ListaMarcable::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(entradas_.size());
}

QVariant ListaMarcable::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(entradas_.size())) return {};
    const EntradaCatalogo &e = entradas_[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return e.clave + QStringLiteral(" - ") + e.descripcion;
        case Qt::CheckStateRole:
            return e.marcada ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
    }
}

bool ListaMarcable::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= int(entradas_.size())) return false;
    // Only a full check ticks the row; a partial one counts as unticked.
    marca(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ListaMarcable::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

void ListaMarcable::asigna(std::vector<EntradaCatalogo> entradas) {
    // The swap has to happen inside the reset, since views drop their old indexes and reread the
    // row count.
    beginResetModel();
    entradas_ = std::move(entradas);
    endResetModel();
}

void ListaMarcable::marca(int fila, bool marcada) {
    // Rows out of range are ignored, and an unchanged state emits no signal.
    if (fila < 0 || fila >= int(entradas_.size()) || entradas_[size_t(fila)].marcada == marcada) return;
    entradas_[size_t(fila)].marcada = marcada;
    const QModelIndex i = index(fila);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

std::vector<EntradaCatalogo> ListaMarcable::marcadas() const {
    std::vector<EntradaCatalogo> r;
    for (const EntradaCatalogo &e : entradas_)
        if (e.marcada) r.push_back(e);
    return r;
}

// Compares exactly, case included, and returns the first match.
int ListaMarcable::fila(const QString &clave) const {
    for (size_t i = 0; i < entradas_.size(); ++i)
        if (entradas_[i].clave == clave) return int(i);
    return -1;
}

}  // namespace qv::sales
