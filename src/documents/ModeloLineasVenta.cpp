/*
 * Stores the text of every sales line and keeps its first Visibles columns in step with a grid, in
 * both directions. Writes by the program go through ponCampo, which stores, notifies and then
 * fills the cell; changes made in the grid return through its model's signals to the row and cell
 * handlers. The flag escribiendo_ keeps the first path from feeding the second. Amounts, ids and
 * flags are parsed from the stored text on each read, and linea and detalle build whole records
 * from them. ponTitulos has to run before any column the grid lacks can hold a value, because
 * accesses beyond titulos_ are ignored.
 */
#include "documents/ModeloLineasVenta.h"

#include "documents/FormatosFactura.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Grid.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace qv::documents {

// Takes over whatever the grid already shows, row 0 as captions and the others as lines, and only
// then listens for changes. Being a child of the grid ties the model's life to it and lets de()
// find it again.
ModeloLineasVenta::ModeloLineasVenta(qv::ui::Grid *grid) : QAbstractTableModel(grid), grid_(grid) {
    for (int c = 0; c < grid->colCount(); ++c) titulos_ << grid->cell(c, 0);
    for (int r = 1; r < grid->rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < grid->colCount(); ++c) l << grid->cell(c, r);
        lineas_ << l;
    }
    conectaGrid();
}

ModeloLineasVenta *ModeloLineasVenta::de(qv::ui::Grid *grid) {
    if (!grid) return nullptr;
    // Returning the existing child matters: a second model would start without the hidden fields,
    // which the grid does not hold. Only direct children are searched, so a model belonging to a
    // nested widget is not picked up.
    if (auto *m = grid->findChild<ModeloLineasVenta *>(QString(), Qt::FindDirectChildrenOnly)) return m;
    return new ModeloLineasVenta(grid);
}

// The cast is needed because even a read-only caller may be the first one, and then the model is
// created and attached to the grid.
const ModeloLineasVenta *ModeloLineasVenta::de(const qv::ui::Grid *grid) {
    return de(const_cast<qv::ui::Grid *>(grid));
}

void ModeloLineasVenta::conectaGrid() {
    // The grid is the view: its rows come and go as the window adds and
    // deletes lines, and the person types into the cells it shows.
    const QAbstractItemModel *g = grid_->model();
    connect(g, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int desde, int hasta) { filasInsertadas(desde, hasta); });
    connect(g, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int desde, int hasta) { filasQuitadas(desde, hasta); });
    connect(g, &QAbstractItemModel::modelReset, this, [this] { gridVaciado(); });
    connect(g, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        celdasCambiadas(a.row(), b.row(), a.column(), b.column());
    });
}

void ModeloLineasVenta::filasInsertadas(int desde, int hasta) {
    // Grid row r is line r, model row r - 1; the heading row is no line.
    const int primera = std::max(desde, 1) - 1, ultimaFila = hasta - 1;
    if (ultimaFila < primera) return;
    beginInsertRows({}, primera, ultimaFila);
    for (int r = primera; r <= ultimaFila; ++r) {
        QStringList l;
        // Visible fields are read from the new row in case it arrives with text; hidden ones have
        // no cell to come from and start blank. Each list still gets titulos_.size() fields, which
        // campo relies on when it indexes without a further check.
        for (int c = 0; c < titulos_.size(); ++c) l << (c < Visibles ? grid_->cell(c, r + 1) : QString());
        lineas_.insert(r, l);
    }
    endInsertRows();
}

void ModeloLineasVenta::filasQuitadas(int desde, int hasta) {
    const int primera = std::max(desde, 1) - 1;
    const int ultimaFila = std::min<int>(hasta - 1, int(lineas_.size()) - 1);
    if (ultimaFila < primera) return;
    beginRemoveRows({}, primera, ultimaFila);
    lineas_.remove(primera, ultimaFila - primera + 1);
    endRemoveRows();
}

void ModeloLineasVenta::gridVaciado() {
    // The grid emptied whole (its cells cleared): every line's fields go
    // with them; the lines stay, blank.
    beginResetModel();
    // Clearing the texts instead of the lists keeps the number of fields per line; the captions
    // are not touched.
    for (QStringList &l : lineas_)
        for (QString &t : l) t.clear();
    endResetModel();
}

void ModeloLineasVenta::celdasCambiadas(int filaDesde, int filaHasta, int colDesde, int colHasta) {
    // While the model itself is writing a cell, the grid's signal is only an echo of what is
    // already stored.
    if (escribiendo_ || !grid_) return;
    // Columns from Visibles on belong to the model alone, so a change signalled over a wide range
    // must not overwrite them with grid text.
    const int hastaCol = std::min<int>({colHasta, Visibles - 1, int(titulos_.size()) - 1});
    for (int r = std::max(filaDesde, 0); r <= filaHasta; ++r)
        for (int c = std::max(colDesde, 0); c <= hastaCol; ++c) {
            const QString t = grid_->cell(c, r);
            if (r == 0) {
                if (titulos_[c] != t) {
                    titulos_[c] = t;
                    emit headerDataChanged(Qt::Horizontal, c, c);
                }
            } else if (r - 1 < lineas_.size() && lineas_[r - 1][c] != t) {
                // Reached only when the text differs, so a repaint or a change of check box alone
                // sends no dataChanged for the field.
                lineas_[r - 1][c] = t;
                emit dataChanged(index(r - 1, c), index(r - 1, c));
            }
        }
}

// Resizes every line to the new caption count: added columns are blank, and columns cut from the
// end lose their text for good. The grid's headings are written after the reset, under
// escribiendo_, so they do not come back as edits.
void ModeloLineasVenta::ponTitulos(const QStringList &titulos) {
    beginResetModel();
    titulos_ = titulos;
    for (QStringList &l : lineas_) {
        while (l.size() < titulos_.size()) l << QString();
        while (l.size() > titulos_.size()) l.removeLast();
    }
    endResetModel();
    if (!grid_) return;
    const QScopedValueRollback<bool> propio(escribiendo_, true);
    for (int c = 0; c < Visibles && c < titulos_.size(); ++c) grid_->setCell(c, 0, titulos_[c]);
}

// Anything outside the captions and lines reads as an empty string, so callers may ask for a line
// that does not exist.
QString ModeloLineasVenta::campo(int fila, int columna) const {
    if (columna < 0 || columna >= titulos_.size()) return {};
    if (fila == 0) return titulos_[columna];
    if (fila < 1 || fila > lineas_.size()) return {};
    return lineas_[fila - 1][columna];
}

void ModeloLineasVenta::ponCampo(int fila, int columna, const QString &texto) {
    if (columna < 0 || columna >= titulos_.size()) return;
    if (fila == 0) {
        titulos_[columna] = texto;
        emit headerDataChanged(Qt::Horizontal, columna, columna);
    } else {
        if (fila < 1 || fila > lineas_.size()) return;
        lineas_[fila - 1][columna] = texto;
        emit dataChanged(index(fila - 1, columna), index(fila - 1, columna));
    }
    if (grid_ && columna < Visibles) {
        const QScopedValueRollback<bool> propio(escribiendo_, true);
        grid_->setCell(columna, fila, texto);
    }
}

int ModeloLineasVenta::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(lineas_.size());
}

int ModeloLineasVenta::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(titulos_.size());
}

QVariant ModeloLineasVenta::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    const int fila = index.row() + 1;
    if (role == Qt::DisplayRole || role == Qt::EditRole) return campo(fila, index.column());
    if (role == Qt::CheckStateRole && grid_ && grid_->hasCheckBox(index.column(), fila))
        return grid_->isChecked(index.column(), fila) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool ModeloLineasVenta::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid()) return false;
    const int fila = index.row() + 1;
    if (role == Qt::CheckStateRole) {
        if (!grid_ || !grid_->hasCheckBox(index.column(), fila)) return false;
        grid_->setChecked(index.column(), fila, value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole && role != Qt::DisplayRole) return false;
    ponCampo(fila, index.column(), value.toString());
    return true;
}

QVariant ModeloLineasVenta::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return titulos_.value(section);
}

Qt::ItemFlags ModeloLineasVenta::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    if (index.column() == int(ColumnaVenta::Marca)) f |= Qt::ItemIsUserCheckable;
    return f;
}

int ModeloLineasVenta::ultima() const {
    return int(lineas_.size());
}

QString ModeloLineasVenta::texto(int fila, ColumnaVenta c) const {
    return campo(fila, columna(c));
}

QString ModeloLineasVenta::propia(int fila, int k) const {
    return campo(fila, columnaPropia(k));
}

void ModeloLineasVenta::pon(int fila, ColumnaVenta c, const QString &texto) {
    ponCampo(fila, columna(c), texto);
}

void ModeloLineasVenta::ponPropia(int fila, int k, const QString &texto) {
    ponCampo(fila, columnaPropia(k), texto);
}

void ModeloLineasVenta::ponTitulo(ColumnaVenta c, const QString &titulo) {
    ponCampo(0, columna(c), titulo);
}

// Hidden fields are blanked too, ids and rates included. Fields already empty are skipped, which
// spares a signal and a cell write for each.
void ModeloLineasVenta::vaciaLinea(int fila) {
    if (fila < 1 || fila > lineas_.size()) return;
    for (int c = 0; c < titulos_.size(); ++c)
        if (!lineas_[fila - 1][c].isEmpty()) ponCampo(fila, c, QString());
}

void ModeloLineasVenta::soloLineaEnBlanco() {
    if (!grid_) return;
    // Two rows are the heading and one line. This comes before the blanking because the grid's row
    // signals are what bring lineas_ to that single line.
    if (grid_->rowCount() != 2) grid_->setRowCount(2);
    vaciaLinea(1);
}

Currency ModeloLineasVenta::importe(int fila, ColumnaVenta c) const {
    return importeDe(texto(fila, c));
}

Currency ModeloLineasVenta::importeCampo(int fila, ColumnaVenta c) const {
    return qv::ui::importeDeCelda(texto(fila, c), grid_.data(), columna(c), fila);
}

// Cuts the decimals instead of rounding: "12.75" gives 12. A blank field gives 0, and a text that
// is not a number throws as in importe.
int ModeloLineasVenta::entero(int fila, ColumnaVenta c) const {
    return int(importe(fila, c).raw() / Currency::Scale);
}

// The test is on the text, not on a number: "-1", "1" and "True" are set, while blank, " 0 " and
// "FALSE" are not.
bool ModeloLineasVenta::bandera(int fila, ColumnaVenta c) const {
    const QString t = texto(fila, c).trimmed();
    return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

// Looks at three fields only, so a line with just a quantity still counts as empty; sinLineas is
// stricter.
bool ModeloLineasVenta::vacia(int fila) const {
    using C = ColumnaVenta;
    return texto(fila, C::ClaveProdServ).trimmed().isEmpty() && texto(fila, C::Redaccion).trimmed().isEmpty() &&
           texto(fila, C::Total).trimmed().isEmpty();
}

bool ModeloLineasVenta::sinLineas() const {
    if (lineas_.size() != 1) return false;
    // Starts after Marca and runs through the hidden and the window's own columns, so a leftover
    // id alone is enough to make the row count as a line.
    for (int c = int(ColumnaVenta::ClaveProdServ); c < titulos_.size(); ++c)
        if (!lineas_[0][c].trimmed().isEmpty()) return false;
    return true;
}

int ModeloLineasVenta::nuevaLinea() {
    if (!grid_) return 0;
    return sinLineas() ? 1 : grid_->addRow();
}

// Fields passed through monto are rounded to four decimals; the others are taken as parsed. The
// tax comes from IEPSPlano, not from the IEPS column the person sees, and one unreadable amount
// throws before any line is returned.
LineaDocumento ModeloLineasVenta::linea(int fila) const {
    using C = ColumnaVenta;
    const auto monto = [&](C c) { return importe(fila, c).rounded(4); };
    LineaDocumento l;
    l.claveProdServ = texto(fila, C::ClaveProdServ).trimmed();
    l.noIdentificacion = texto(fila, C::Codigo).trimmed();
    l.cantidad = monto(C::Cantidad);
    l.claveUnidad = texto(fila, C::ClaveUnidad).trimmed();
    l.unidad = texto(fila, C::UnidadMedida).trimmed();
    l.descripcion = texto(fila, C::Redaccion).trimmed();
    l.valorUnitario = precioDe(texto(fila, C::Precio));
    l.importe = importe(fila, C::Importe);
    l.descuento = importe(fila, C::Descuento);
    l.objetoImp = texto(fila, C::CveObjImpuesto).trimmed();
    l.base = monto(C::Subtotal);
    l.iva = monto(C::IVA);
    l.ieps = monto(C::IEPSPlano);
    l.retIVA = monto(C::RetIVA);
    l.retISR = monto(C::RetISR);
    l.impLocal = importe(fila, C::ImporteRetLocal);
    l.total = importe(fila, C::Total);
    l.porcIVA = importe(fila, C::PorcIVA);
    l.porcRetIVA = importe(fila, C::PorcRetIVA);
    l.porcRetISR = importe(fila, C::PorcRetISR);
    l.porcIEPS = importe(fila, C::PorcIEPS);
    l.porcRetLocal = importe(fila, C::PorcRetLocal);
    l.exenta = bandera(fila, C::EsExenta);
    l.tasaCero = bandera(fila, C::EsTasaCero);
    return l;
}

Tfunc::FacturaDetalle ModeloLineasVenta::detalle(int fila) const {
    using C = ColumnaVenta;
    Tfunc::FacturaDetalle d;
    d.idProducto = entero(fila, C::IDProducto);
    // The same field that linea passes on as text is read here as a whole number, so it must be
    // numeric or blank for the save.
    d.numProducto = entero(fila, C::Codigo);
    d.idCuentaContable = entero(fila, C::IDCuentaContable);
    d.idCuentaIVA = entero(fila, C::IDCtaIVA);
    d.idCatProdServ = entero(fila, C::IDCatProdServ);
    d.idCatClaveUnidad = entero(fila, C::IDCatClaveUnidad);
    d.idCatObjImp = entero(fila, C::IDObjImpuesto);
    d.cantidad = importe(fila, C::Cantidad);
    d.subtotal = importe(fila, C::Subtotal);
    d.iva = importe(fila, C::IVA);
    d.retIVA = importe(fila, C::RetIVA);
    d.retISR = importe(fila, C::RetISR);
    d.totalPagar = importe(fila, C::Total);
    d.porcentajeIVA = importe(fila, C::PorcIVA);
    d.porcentajeRetIVA = importe(fila, C::PorcRetIVA);
    d.porcentajeRetISR = importe(fila, C::PorcRetISR);
    d.porcentajeIEPS = importe(fila, C::PorcIEPS);
    d.ieps = importe(fila, C::IEPSPlano);
    d.importeDescto = importe(fila, C::Descuento);
    d.importe = importe(fila, C::Importe);
    d.porcRetLoc = importe(fila, C::PorcRetLocal);
    d.importeRetLoc = importe(fila, C::ImporteRetLocal);
    d.tieneRetenciones = bandera(fila, C::TieneRetencion);
    d.esExenta = bandera(fila, C::EsExenta);
    d.esTasaCero = bandera(fila, C::EsTasaCero);
    // Kept as typed, outer spaces included, whereas linea trims the wording.
    d.descripcion = texto(fila, C::Redaccion);
    // The price whole: the line keeps it beyond the four decimals of its
    // amounts when it has more.
    d.precioUnitario = precioExactoDe(texto(fila, C::Precio));
    d.uniMedProducto = texto(fila, C::UnidadMedida).trimmed();
    d.numRecepcion = texto(fila, C::NumRecepcion).trimmed();
    return d;
}

}  // namespace qv::documents
