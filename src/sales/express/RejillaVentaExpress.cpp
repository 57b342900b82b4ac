/*
 * Shows a month of sales as a grid that holds its own text, where row 0 is the titles, column 0
 * carries the check marks and data row n lives at position n - 1 of `renglones_`. Rows loaded from
 * records keep only an index into `leidas_`, and their texts are worked out on demand through the
 * `texto` callback. The first write to such a row copies all its texts, and from then on the copy
 * is what counts. Edits by the user reach the owner through `editada`; writes made by code through
 * the view only repaint.
 */
#include "sales/express/RejillaVentaExpress.h"

#include <QFont>
#include <QHeaderView>

#include <algorithm>

using qv::sales::FilaVentaExpress;

// At least one column is kept because an empty `textos` marks a row not yet written: with no
// columns, a written row could not be told from an untouched one.
ModeloVentaExpress::ModeloVentaExpress(int columnas, QObject *parent)
    : QAbstractTableModel(parent), columnas_(std::max(1, columnas)) {}

int ModeloVentaExpress::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : 1 + int(renglones_.size());
}

int ModeloVentaExpress::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : columnas_;
}

QVariant ModeloVentaExpress::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    const int c = index.column(), f = index.row();
    // Titles and the check column share the fixed look, so a row's own color starts at column 1.
    const bool fija = f == 0 || c == 0;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return celda(c, f);
        case Qt::CheckStateRole:
            if (f == 0 || c != 0) return {};
            return marcada(f) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::BackgroundRole: {
            const QColor k = fija ? colorFijo : color(c, f);
            // An invalid color becomes an empty value, which leaves the view its default
            // background.
            return k.isValid() ? QVariant(k) : QVariant();
        }
        case Qt::FontRole: {
            if (!fija) return {};
            QFont font;
            font.setBold(true);
            return font;
        }
        default:
            return {};
    }
}

Qt::ItemFlags ModeloVentaExpress::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.row() == 0) return Qt::ItemIsEnabled;
    if (index.column() == 0) return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Handles the user's changes: a check mark in column 0, or text in the other columns. The title
// row is refused here and can only be changed through `ponCelda`.
bool ModeloVentaExpress::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || index.row() == 0) return false;
    const int c = index.column(), f = index.row();
    if (role == Qt::CheckStateRole && c == 0) {
        Renglon &r = renglones_[size_t(f - 1)];
        const bool m = value.toInt() == Qt::Checked;
        if (r.marcada != m) {
            r.marcada = m;
            emit dataChanged(index, index, {Qt::CheckStateRole});
        }
        return true;
    }
    if (role != Qt::EditRole || c == 0) return false;
    const QString t = value.toString();
    // Only a change is an edit, as a cell that keeps its text tells nothing.
    if (t == celda(c, f)) return true;
    ponCelda(c, f, t);
    emit dataChanged(index, index);
    // Called last, so the handler already finds the new text in `celda`. Check marks don't come
    // through here.
    if (editada) editada(c, f);
    return true;
}

void ModeloVentaExpress::reinicia(const QStringList &titulos) {
    beginResetModel();
    titulos_ = titulos;
    renglones_.clear();
    leidas_.clear();
    endResetModel();
}

// Replaces all rows but keeps the titles. Each row points at its record by position, so `leidas_`
// must not be reordered or shortened while rows refer to it.
void ModeloVentaExpress::cargaLeidas(QVector<FilaVentaExpress> filas) {
    beginResetModel();
    leidas_ = std::move(filas);
    renglones_.clear();
    renglones_.resize(size_t(leidas_.size()));
    for (int k = 0; k < leidas_.size(); ++k) {
        renglones_[size_t(k)].leida = k;
        renglones_[size_t(k)].color = colorGuardada;
    }
    endResetModel();
}

// Gives the record only while the row is as loaded. Once any cell is written the record may differ
// from what the grid shows, so the result is null, as it is for the title row or a row out of
// range. The pointer is good until the next load or reset.
const FilaVentaExpress *ModeloVentaExpress::leida(int fila) const {
    if (fila < 1 || fila > int(renglones_.size())) return nullptr;
    const Renglon &r = renglones_[size_t(fila - 1)];
    return r.leida >= 0 && r.textos.isEmpty() ? &leidas_[r.leida] : nullptr;
}

// Written texts win over the record; a row with neither reads as empty, and so does a position out
// of range or a column without a title.
QString ModeloVentaExpress::celda(int col, int fila) const {
    if (col < 0 || col >= columnas_ || fila < 0 || fila > int(renglones_.size())) return {};
    if (fila == 0) return titulos_.value(col);
    const Renglon &r = renglones_[size_t(fila - 1)];
    if (!r.textos.isEmpty()) return r.textos[col];
    return r.leida >= 0 && texto ? texto(leidas_[r.leida], col) : QString();
}

// Fills in every column before the first write, since a partly filled list would hide the record's
// other texts. The caller must have checked that `fila` is a data row.
ModeloVentaExpress::Renglon &ModeloVentaExpress::escribible(int fila) {
    Renglon &r = renglones_[size_t(fila - 1)];
    if (r.textos.isEmpty()) {
        r.textos.reserve(columnas_);
        for (int c = 0; c < columnas_; ++c)
            r.textos << (r.leida >= 0 && texto ? texto(leidas_[r.leida], c) : QString());
    }
    return r;
}

// Stores the text without notifying views or calling `editada`; the caller emits `dataChanged`.
void ModeloVentaExpress::ponCelda(int col, int fila, const QString &t) {
    if (col < 0 || col >= columnas_ || fila < 0 || fila > int(renglones_.size())) return;
    if (fila == 0) {
        while (titulos_.size() <= col) titulos_ << QString();
        titulos_[col] = t;
        return;
    }
    escribible(fila).textos[col] = t;
}

int ModeloVentaExpress::agregaFila() {
    // The row count includes the titles, so it is also the new row's number: with 3 data rows it
    // is 4.
    const int f = rowCount();
    beginInsertRows({}, f, f);
    renglones_.emplace_back();
    endInsertRows();
    return f;
}

void ModeloVentaExpress::quitaFila(int fila) {
    if (fila < 1 || fila > int(renglones_.size())) return;
    beginRemoveRows({}, fila, fila);
    // Rows below move up one number, but their record indexes stay right because `leidas_` keeps
    // the removed row's record.
    renglones_.erase(renglones_.begin() + (fila - 1));
    endRemoveRows();
}

// `filas` counts the title row: 5 leaves 4 data rows, and 0 or 1 leaves none. Rows are added or
// dropped at the end.
void ModeloVentaExpress::ponFilas(int filas) {
    const int datos = std::max(0, filas - 1);
    if (datos < int(renglones_.size())) {
        beginRemoveRows({}, datos + 1, int(renglones_.size()));
        renglones_.resize(size_t(datos));
        endRemoveRows();
    } else if (datos > int(renglones_.size())) {
        beginInsertRows({}, int(renglones_.size()) + 1, datos);
        renglones_.resize(size_t(datos));
        endInsertRows();
    }
}

bool ModeloVentaExpress::marcada(int fila) const {
    return fila >= 1 && fila <= int(renglones_.size()) && renglones_[size_t(fila - 1)].marcada;
}

void ModeloVentaExpress::ponColor(int fila, const QColor &k) {
    if (fila < 1 || fila > int(renglones_.size())) return;
    renglones_[size_t(fila - 1)].color = k;
    emit dataChanged(index(fila, 1), index(fila, columnas_ - 1), {Qt::BackgroundRole});
}

QColor ModeloVentaExpress::color(int col, int fila) const {
    if (col < 1 || fila < 1 || fila > int(renglones_.size())) return {};
    return renglones_[size_t(fila - 1)].color;
}

// --- The view ----------------------------------------------------------------------------

RejillaVentaExpress::RejillaVentaExpress(QWidget *parent) : QTableView(parent) {
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void RejillaVentaExpress::ponColumnas(int columnas) {
    modelo_ = new ModeloVentaExpress(columnas, this);
    modelo_->colorFijo = palette().button().color();
    setModel(modelo_);
    // -1 means no width was set, so the column keeps the view's own.
    anchos_.assign(size_t(columnas), -1);
    ocultas_.assign(size_t(columnas), false);
    // Connected after `setModel`, so it runs after the view's own handling of the reset, which
    // would otherwise undo the widths, hidden columns and title height.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { reaplica(); });
}

void RejillaVentaExpress::reaplica() {
    for (int c = 0; c < int(anchos_.size()); ++c) {
        if (anchos_[size_t(c)] >= 0) setColumnWidth(c, anchos_[size_t(c)]);
        setColumnHidden(c, ocultas_[size_t(c)]);
    }
    if (altoTitulos_ > 0) setRowHeight(0, altoTitulos_);
}

void RejillaVentaExpress::setColWidth(int col, int ancho) {
    if (col < 0 || col >= int(anchos_.size())) return;
    anchos_[size_t(col)] = ancho;
    setColumnWidth(col, ancho);
}

void RejillaVentaExpress::setColHidden(int col, bool oculta) {
    if (col < 0 || col >= int(ocultas_.size())) return;
    ocultas_[size_t(col)] = oculta;
    setColumnHidden(col, oculta);
}

void RejillaVentaExpress::setTitleHeight(int alto) {
    altoTitulos_ = alto;
    setRowHeight(0, alto);
}

void RejillaVentaExpress::setCell(int col, int fila, const QString &texto) {
    modelo_->ponCelda(col, fila, texto);
    const QModelIndex i = modelo_->index(fila, col);
    if (i.isValid()) emit modelo_->dataChanged(i, i);
}

// Writes all the texts first and notifies once for the whole row; texts falling past the last
// column are dropped by `ponCelda`.
void RejillaVentaExpress::setRow(int fila, const QStringList &textos, int primeraCol) {
    for (int k = 0; k < textos.size(); ++k) modelo_->ponCelda(primeraCol + k, fila, textos[k]);
    if (fila >= 0 && fila < rowCount())
        emit modelo_->dataChanged(modelo_->index(fila, 0), modelo_->index(fila, modelo_->columnCount() - 1));
}

QStringList RejillaVentaExpress::rowTexts(int fila) const {
    QStringList t;
    for (int c = 0; c < modelo_->columnCount(); ++c) t << modelo_->celda(c, fila);
    return t;
}

// Takes the row first, unlike `setCell`. A position outside the grid leaves the current cell where
// it was.
void RejillaVentaExpress::setCurrentCell(int fila, int col) {
    const QModelIndex i = modelo_->index(fila, col);
    if (i.isValid()) setCurrentIndex(i);
}
