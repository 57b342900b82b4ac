/*
 * Keeps a quotation's lines in a vector and serves them to the grid as a flat table, with a
 * parallel vector of ticks for the check boxes. Changes to the lines go through ponLineas, which
 * resets the model and sizes the ticks again, so the two vectors stay in step. The ticks also set
 * the row count, which is how an empty quotation still shows a blank row. Code that reads a line
 * must therefore check against cuantas(), not rowCount().
 */
#include "sales/cotizacion/ModeloLineasCotizacion.h"

#include "platform/money/AmountText.h"

#include <algorithm>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {
const Currency CeroLineasCot;
}

// One tick from the start, for the blank row shown before any line exists.
ModeloLineasCotizacion::ModeloLineasCotizacion(QObject *parent) : QAbstractTableModel(parent), marcas_(1, false) {}

// Replaces all the lines and clears every tick. The ticks never drop below one: three lines give
// three ticks, none gives one.
void ModeloLineasCotizacion::ponLineas(std::vector<LineaCotizacion> lineas) {
    beginResetModel();
    lineas_ = std::move(lineas);
    marcas_.assign(std::max<size_t>(1, lineas_.size()), false);
    endResetModel();
}

// Works on a copy and hands it to ponLineas, so adding a line also unticks whatever was ticked.
void ModeloLineasCotizacion::agrega(const LineaCotizacion &l) {
    std::vector<LineaCotizacion> nuevas = lineas_;
    nuevas.push_back(l);
    ponLineas(std::move(nuevas));
}

// Collects the unticked lines and stores them as the new set. With four lines and the first and
// third ticked, two stay and 2 is returned. A tick on the blank row removes nothing, since the
// loop stops at cuantas().
int ModeloLineasCotizacion::quitaMarcadas() {
    std::vector<LineaCotizacion> quedan;
    for (int i = 0; i < cuantas(); ++i)
        if (!marcada(i)) quedan.push_back(lineas_[size_t(i)]);
    const int quitadas = cuantas() - int(quedan.size());
    ponLineas(std::move(quedan));
    return quitadas;
}

// Any change of state drops the ticks, so none set earlier can come back later. The reset makes
// the view ask again for the flags and check boxes.
void ModeloLineasCotizacion::ponMarcable(bool marcable) {
    if (marcable_ == marcable) return;
    beginResetModel();
    marcable_ = marcable;
    marcas_.assign(marcas_.size(), false);
    endResetModel();
}

// Answers false for a row out of range and while ticking is off.
bool ModeloLineasCotizacion::marcada(int fila) const {
    return marcable_ && fila >= 0 && fila < int(marcas_.size()) && marcas_[size_t(fila)];
}

// Switches only which stored price is shown; the lines are not touched. The empty check avoids
// announcing a range that ends at row -1.
void ModeloLineasCotizacion::ponPrecioConIEPS(bool conIEPS) {
    if (precioConIEPS_ == conIEPS) return;
    precioConIEPS_ = conIEPS;
    if (!lineas_.empty())
        emit dataChanged(index(0, int(ColumnaCotizacion::Precio)),
                         index(cuantas() - 1, int(ColumnaCotizacion::Precio)));
}

void ModeloLineasCotizacion::ponSimbolo(const QString &simbolo) {
    simbolo_ = simbolo;
    emit headerDataChanged(Qt::Horizontal, int(ColumnaCotizacion::Total), int(ColumnaCotizacion::Total));
}

QString ModeloLineasCotizacion::titulo(ColumnaCotizacion c) {
    switch (c) {
        case ColumnaCotizacion::Marca: return QString();
        case ColumnaCotizacion::Codigo: return QStringLiteral("Código");
        case ColumnaCotizacion::Redaccion: return QStringLiteral("Redacción");
        case ColumnaCotizacion::Cantidad: return QStringLiteral("Cantidad");
        case ColumnaCotizacion::Precio: return QStringLiteral("Precio");
        case ColumnaCotizacion::Subtotal: return QStringLiteral("Subtotal");
        case ColumnaCotizacion::IEPS: return QStringLiteral("IEPS");
        case ColumnaCotizacion::IVA: return QStringLiteral("IVA");
        case ColumnaCotizacion::RetIVA: return QStringLiteral("Ret. IVA");
        case ColumnaCotizacion::RetISR: return QStringLiteral("Ret. ISR");
        case ColumnaCotizacion::Total: return QStringLiteral("Total");
        case ColumnaCotizacion::Columnas: break;
    }
    return QString();
}

// The blank row lies beyond cuantas(), so it gets empty text here.
QString ModeloLineasCotizacion::texto(int fila, ColumnaCotizacion c) const {
    if (fila < 0 || fila >= cuantas()) return QString();
    const LineaCotizacion &l = lineas_[size_t(fila)];
    switch (c) {
        case ColumnaCotizacion::Marca: return QString();
        case ColumnaCotizacion::Codigo: return l.codigo;
        case ColumnaCotizacion::Redaccion: return l.redaccion;
        case ColumnaCotizacion::Cantidad: return conMascara(l.cantidad);
        case ColumnaCotizacion::Precio: return conMascara(precioConIEPS_ ? l.precioConIEPS : l.precio, 4);
        case ColumnaCotizacion::Subtotal: return conMascara(l.subtotal);
        case ColumnaCotizacion::IEPS: return conMascara(l.ieps);
        case ColumnaCotizacion::IVA: return conMascara(l.iva);
        case ColumnaCotizacion::RetIVA: return conMascara(l.retIVA);
        case ColumnaCotizacion::RetISR: return conMascara(l.retISR);
        case ColumnaCotizacion::Total: return conMascara(l.total);
        case ColumnaCotizacion::Columnas: break;
    }
    return QString();
}

// Counts ticks rather than lines, which gives the blank row. A valid parent has no children, as a
// table model requires.
int ModeloLineasCotizacion::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(marcas_.size());
}

int ModeloLineasCotizacion::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(ColumnaCotizacion::Columnas);
}

QVariant ModeloLineasCotizacion::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    const int fila = index.row();
    const auto c = ColumnaCotizacion(index.column());
    // Answered before the check on the line count, so that the blank row gets its check box too.
    if (c == ColumnaCotizacion::Marca) {
        if (role == Qt::CheckStateRole && marcable_) return marcada(fila) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (fila >= cuantas()) return {};
    const LineaCotizacion &l = lineas_[size_t(fila)];
    switch (role) {
        case Qt::DisplayRole: return texto(fila, c);
        case Qt::TextAlignmentRole:
            // Relies on the order of the enum: everything from Cantidad to Total is a figure. A
            // text column added after Cantidad would be aligned right.
            if (int(c) >= int(ColumnaCotizacion::Cantidad)) return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::ToolTipRole:
            // The rate is offered only when its amount is above zero, so a line without the tax
            // shows no tip.
            if (c == ColumnaCotizacion::IVA && l.iva > CeroLineasCot) return l.porcIVA.toString(2) + QLatin1Char('%');
            if (c == ColumnaCotizacion::RetIVA && l.retIVA > CeroLineasCot)
                return l.retenciones.porcIVA.toString(4) + QLatin1Char('%');
            if (c == ColumnaCotizacion::RetISR && l.retISR > CeroLineasCot)
                return l.retenciones.porcISR.toString(2) + QLatin1Char('%');
            return {};
        default: return {};
    }
}

// Accepts only a tick in the check box column while ticking is on; the lines themselves can't be
// edited through the model.
bool ModeloLineasCotizacion::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !marcable_ ||
        ColumnaCotizacion(index.column()) != ColumnaCotizacion::Marca || index.row() >= int(marcas_.size()))
        return false;
    marcas_[size_t(index.row())] = Qt::CheckState(value.toInt()) == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant ModeloLineasCotizacion::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto c = ColumnaCotizacion(section);
    // With the symbol "$" the caption reads "Total($)"; without a symbol it is the plain title.
    if (c == ColumnaCotizacion::Total && !simbolo_.isEmpty())
        return QStringLiteral("Total(") + simbolo_ + QLatin1Char(')');
    return titulo(c);
}

Qt::ItemFlags ModeloLineasCotizacion::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (ColumnaCotizacion(index.column()) == ColumnaCotizacion::Marca)
        return marcable_ ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace qv::sales
