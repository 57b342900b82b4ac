#include "platform/sheet/ModeloRejilla.h"

#include <QFont>

ModeloRejilla::ModeloRejilla(int columnas, QObject *parent) : QAbstractTableModel(parent), columnas_(columnas) {}

int ModeloRejilla::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(filas_.size()); }
int ModeloRejilla::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : columnas_; }

QVariant ModeloRejilla::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(filas_.size())) return {};
    const Fila &f = filas_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() < f.celdas.size() ? f.celdas[index.column()] : QString();
    case Qt::FontRole: {
        if (!f.negrita && !f.subrayada && index.row() >= filasFijas) return {};
        QFont font;
        font.setBold(f.negrita || index.row() < filasFijas);
        font.setUnderline(f.subrayada);
        return font;
    }
    case Qt::BackgroundRole: {
        const QColor c = fondo(index.column(), index.row());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        if (index.row() < filasFijas) return int(Qt::AlignCenter);
        return int(alineacion.value(index.column(), Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QString ModeloRejilla::celda(int col, int fila) const {
    if (fila < 0 || fila >= int(filas_.size())) return {};
    const QStringList &c = filas_[size_t(fila)].celdas;
    return col >= 0 && col < c.size() ? c[col] : QString();
}

void ModeloRejilla::ponCelda(int col, int fila, const QString &texto) {
    if (fila < 0 || col < 0 || col >= columnas_) return;
    while (fila >= int(filas_.size())) agregaFila();
    // A row gets all its cells at its first write: growing it a cell at a
    // time reallocated each row of a long statement several times.
    QStringList &c = filas_[size_t(fila)].celdas;
    if (c.size() <= col) c.resize(columnas_);
    c[col] = texto;
}

int ModeloRejilla::agregaFila() {
    filas_.push_back({});
    return int(filas_.size()) - 1;
}

void ModeloRejilla::recorta(int filas) {
    if (int(filas_.size()) > filas) filas_.resize(size_t(std::max(0, filas)));
}

void ModeloRejilla::quitaFila(int fila) {
    if (fila >= 0 && fila < int(filas_.size())) filas_.erase(filas_.begin() + fila);
}

void ModeloRejilla::ponNegrita(int fila, bool negrita, bool subrayada) {
    if (fila < 0 || fila >= int(filas_.size())) return;
    filas_[size_t(fila)].negrita = negrita;
    filas_[size_t(fila)].subrayada = subrayada;
}
bool ModeloRejilla::esNegrita(int fila) const { return fila >= 0 && fila < int(filas_.size()) && filas_[size_t(fila)].negrita; }
bool ModeloRejilla::esSubrayada(int fila) const {
    return fila >= 0 && fila < int(filas_.size()) && filas_[size_t(fila)].subrayada;
}

void ModeloRejilla::ponFondo(int fila, int desde, int hasta, const QColor &color) {
    if (fila < 0 || fila >= int(filas_.size())) return;
    filas_[size_t(fila)].fondos.append({{desde, hasta}, color});
}

QColor ModeloRejilla::fondo(int col, int fila) const {
    if (fila < 0 || fila >= int(filas_.size())) return {};
    for (const auto &[rango, color] : filas_[size_t(fila)].fondos)
        if (col >= rango.first && col <= rango.second) return color;
    return {};
}
