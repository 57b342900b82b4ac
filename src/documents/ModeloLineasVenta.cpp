#include "documents/ModeloLineasVenta.h"

#include "documents/FormatosFactura.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Grid.h"

namespace qv::sales {

ModeloLineasVenta::ModeloLineasVenta(qv::ui::Grid *grid) : QAbstractTableModel(grid), grid_(grid) {
    conectaGrid();
}

ModeloLineasVenta *ModeloLineasVenta::de(qv::ui::Grid *grid) {
    if (!grid) return nullptr;
    if (auto *m = grid->findChild<ModeloLineasVenta *>(QString(), Qt::FindDirectChildrenOnly)) return m;
    return new ModeloLineasVenta(grid);
}

const ModeloLineasVenta *ModeloLineasVenta::de(const qv::ui::Grid *grid) {
    return de(const_cast<qv::ui::Grid *>(grid));
}

void ModeloLineasVenta::conectaGrid() {
    // The grid's rows and columns come and go as the window lays it out and
    // adds lines: the model follows them whole; a changed cell is that
    // line's field changed.
    const QAbstractItemModel *g = grid_->model();
    const auto antes = [this] { beginResetModel(); };
    const auto despues = [this] { endResetModel(); };
    connect(g, &QAbstractItemModel::modelAboutToBeReset, this, antes);
    connect(g, &QAbstractItemModel::modelReset, this, despues);
    connect(g, &QAbstractItemModel::rowsAboutToBeInserted, this, antes);
    connect(g, &QAbstractItemModel::rowsInserted, this, despues);
    connect(g, &QAbstractItemModel::rowsAboutToBeRemoved, this, antes);
    connect(g, &QAbstractItemModel::rowsRemoved, this, despues);
    connect(g, &QAbstractItemModel::columnsAboutToBeInserted, this, antes);
    connect(g, &QAbstractItemModel::columnsInserted, this, despues);
    connect(g, &QAbstractItemModel::columnsAboutToBeRemoved, this, antes);
    connect(g, &QAbstractItemModel::columnsRemoved, this, despues);
    connect(g, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &a, const QModelIndex &b, const QList<int> &roles) {
                const int primera = std::max(a.row() - 1, 0), ultimaFila = b.row() - 1;
                if (ultimaFila < primera) return;
                emit dataChanged(index(primera, a.column()), index(ultimaFila, b.column()), roles);
            });
}

int ModeloLineasVenta::rowCount(const QModelIndex &parent) const {
    if (parent.isValid() || !grid_) return 0;
    return std::max(grid_->rowCount() - 1, 0);
}

int ModeloLineasVenta::columnCount(const QModelIndex &parent) const {
    if (parent.isValid() || !grid_) return 0;
    return grid_->colCount();
}

QVariant ModeloLineasVenta::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !grid_) return {};
    const int fila = index.row() + 1;
    if (role == Qt::DisplayRole || role == Qt::EditRole) return grid_->cell(index.column(), fila);
    if (role == Qt::CheckStateRole && grid_->hasCheckBox(index.column(), fila))
        return grid_->isChecked(index.column(), fila) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool ModeloLineasVenta::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || !grid_) return false;
    const int fila = index.row() + 1;
    if (role == Qt::CheckStateRole) {
        if (!grid_->hasCheckBox(index.column(), fila)) return false;
        grid_->setChecked(index.column(), fila, value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole && role != Qt::DisplayRole) return false;
    grid_->setCell(index.column(), fila, value.toString());
    return true;
}

QVariant ModeloLineasVenta::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !grid_) return {};
    return grid_->cell(section, 0);
}

Qt::ItemFlags ModeloLineasVenta::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    if (index.column() == int(ColumnaVenta::Marca)) f |= Qt::ItemIsUserCheckable;
    return f;
}

int ModeloLineasVenta::ultima() const {
    return grid_ ? grid_->rowCount() - 1 : 0;
}

QString ModeloLineasVenta::texto(int fila, ColumnaVenta c) const {
    return grid_ ? grid_->cell(columnaGrid(c), fila) : QString();
}

QString ModeloLineasVenta::propia(int fila, int k) const {
    return grid_ ? grid_->cell(columnaPropia(k), fila) : QString();
}

void ModeloLineasVenta::pon(int fila, ColumnaVenta c, const QString &texto) {
    if (grid_) grid_->setCell(columnaGrid(c), fila, texto);
}

void ModeloLineasVenta::ponPropia(int fila, int k, const QString &texto) {
    if (grid_) grid_->setCell(columnaPropia(k), fila, texto);
}

void ModeloLineasVenta::ponTitulo(ColumnaVenta c, const QString &titulo) {
    if (!grid_) return;
    grid_->setCell(columnaGrid(c), 0, titulo);
    emit headerDataChanged(Qt::Horizontal, columnaGrid(c), columnaGrid(c));
}

Currency ModeloLineasVenta::importe(int fila, ColumnaVenta c) const {
    return importeDe(texto(fila, c));
}

Currency ModeloLineasVenta::importeCampo(int fila, ColumnaVenta c) const {
    return qv::ui::importeDe(grid_.data(), columnaGrid(c), fila);
}

int ModeloLineasVenta::entero(int fila, ColumnaVenta c) const {
    return int(importe(fila, c).raw() / Currency::Scale);
}

bool ModeloLineasVenta::bandera(int fila, ColumnaVenta c) const {
    const QString t = texto(fila, c).trimmed();
    return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

bool ModeloLineasVenta::vacia(int fila) const {
    using C = ColumnaVenta;
    return texto(fila, C::ClaveProdServ).trimmed().isEmpty() && texto(fila, C::Redaccion).trimmed().isEmpty() &&
           texto(fila, C::Total).trimmed().isEmpty();
}

bool ModeloLineasVenta::sinLineas() const {
    if (!grid_ || grid_->rowCount() != 2) return false;
    for (int c = int(ColumnaVenta::ClaveProdServ); c < grid_->colCount(); ++c)
        if (!grid_->cell(c, 1).trimmed().isEmpty()) return false;
    return true;
}

int ModeloLineasVenta::nuevaLinea() {
    if (!grid_) return 0;
    return sinLineas() ? 1 : grid_->addRow();
}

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
    d.descripcion = texto(fila, C::Redaccion);
    // The price whole: the line keeps it beyond the four decimals of its
    // amounts when it has more.
    d.precioUnitario = precioDe(texto(fila, C::Precio)).toDouble();
    d.uniMedProducto = texto(fila, C::UnidadMedida).trimmed();
    d.numRecepcion = texto(fila, C::NumRecepcion).trimmed();
    return d;
}

}  // namespace qv::sales
