/*
 * Gives the grid model a check box in column 0 of its data rows. The marks live in a vector apart
 * from the cells, indexed by grid row, so data, flags and setData answer for that column while
 * conMarcas is on and leave the rest to ModeloRejilla.
 */
#include "import/ModeloArchivo.h"

QVariant ModeloArchivo::data(const QModelIndex &index, int role) const {
    if (role == Qt::CheckStateRole && conMarcas && index.column() == 0 && index.row() >= filasFijas)
        return marcada(index.row()) ? Qt::Checked : Qt::Unchecked;
    return ModeloRejilla::data(index, role);
}

Qt::ItemFlags ModeloArchivo::flags(const QModelIndex &index) const {
    if (conMarcas && index.column() == 0 && index.row() >= filasFijas)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return ModeloRejilla::flags(index);
}

bool ModeloArchivo::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !conMarcas || index.column() != 0 || index.row() < filasFijas)
        return ModeloRejilla::setData(index, value, role);
    marca(index.row(), value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

void ModeloArchivo::marca(int fila, bool si) {
    if (fila < 0 || fila >= rowCount()) return;
    if (int(marcas_.size()) <= fila) marcas_.resize(size_t(rowCount()), 0);
    marcas_[size_t(fila)] = si ? 1 : 0;
}

int ModeloArchivo::quitaMarcadas() {
    int quitadas = 0;
    // Going from the last row up keeps the rows still to visit at their numbers: with 2 and 3
    // checked, 3 goes first and 2 has not moved. Rows past the end of marcas_ were never marked.
    for (int fila = std::min(int(marcas_.size()), rowCount()) - 1; fila >= filasFijas; --fila) {
        if (!marcas_[size_t(fila)]) continue;
        quitaFila(fila);
        marcas_.erase(marcas_.begin() + fila);
        ++quitadas;
    }
    return quitadas;
}
