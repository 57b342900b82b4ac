/*
 * Serves the product list to a Qt table view from rows held in memory. llena reads the whole
 * catalogue with one query and swaps the rows in; escribe later refreshes a single row from
 * another product query, at a position that filaParaNuevo or filaDe supplies. Both go through
 * deConsulta, so both queries must return the columns it names. data turns the rows into text on
 * request, and the check marks live in the same rows.
 */
#include "sales/productos/ModeloProductos.h"

#include "documents/FormatosFactura.h"
#include "platform/db/Query.h"

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

// marcada is left false here, so a caller that refreshes an existing row must carry its mark over,
// as escribe does.
FilaProducto deConsulta(db::Query &q) {
    const auto s = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    FilaProducto f;
    f.idProducto = q.field(QStringLiteral("idproducto")).asInteger();
    f.numProducto = q.field(QStringLiteral("numproducto")).asInteger();
    f.clave = s("claveproducto");
    f.marca = s("marcaproducto");
    f.familia = s("familia");
    f.descripcion = s("descripcion");
    f.unidad = s("unimedproducto");
    f.precio = q.field(QStringLiteral("preciobase")).asCurrency();
    f.ieps = q.field(QStringLiteral("ieps")).asCurrency();
    f.precioIEPS = q.field(QStringLiteral("precioieps")).asCurrency();
    f.idCuenta = q.field(QStringLiteral("idcuentacontable")).asInteger();
    return f;
}

// What the unit sells for: the price with its IEPS as stored, or, for a
// price list that stored none (no IEPS), the base price and the IEPS amount
// per unit.
Currency precioTotal(const FilaProducto &f) {
    // With price 100, IEPS 8 and a stored total of 0 the row shows 108; a stored total of 108 is
    // taken as it is.
    return f.precioIEPS > Currency() ? f.precioIEPS : f.precio + f.ieps;
}

QString importe(Currency c) {
    return conDecimales(c.toDouble(), 2, 4);
}

}  // namespace

int ModeloProductos::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : NumColumnas;
}

QVariant ModeloProductos::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(filas_.size())) return {};
    const FilaProducto &f = filas_[size_t(index.row())];
    if (role == Qt::CheckStateRole && index.column() == ColMarca) return marcaDe(f);
    // The range test relies on ColPrecio, ColIEPS and ColPrecioIEPS staying adjacent in the enum.
    if (role == Qt::TextAlignmentRole && index.column() >= ColPrecio && index.column() <= ColPrecioIEPS)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    // Both numbers must be missing for a row to count as empty; its numeric cells then show blank
    // instead of 0.
    const bool vacia = f.idProducto <= 0 && f.numProducto <= 0;
    switch (index.column()) {
        case ColNumero:
            return vacia ? QString() : QString::number(f.numProducto);
        case ColClave:
            return f.clave;
        case ColMarcaProducto:
            return f.marca;
        case ColFamilia:
            return f.familia;
        case ColDescripcion:
            return f.descripcion;
        case ColUnidad:
            return f.unidad;
        case ColPrecio:
            return vacia ? QString() : importe(f.precio);
        case ColIEPS:
            return vacia ? QString() : importe(f.ieps);
        case ColPrecioIEPS:
            return vacia ? QString() : importe(precioTotal(f));
        case ColIDProducto:
            return f.idProducto > 0 ? QString::number(f.idProducto) : QString();
        case ColIDCuenta:
            return vacia ? QString() : QString::number(f.idCuenta);
        case ColEsExenta:
            return vacia ? QString() : QStringLiteral("0");
        default:
            return {};
    }
}

QVariant ModeloProductos::headerData(int section, Qt::Orientation orientation, int role) const {
    // The titles are matched to the columns by position, so a new entry in Columna needs its title
    // at the same place.
    static const char *const titulos[NumColumnas] = {
        "",       "No.",    "Clave",        "Marca",      "Familia",  "Descripción", "Unidad Medida",
        "Precio", "% IEPS", "Precio Total", "IDProducto", "IDCuenta", "EsExenta"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= NumColumnas)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(titulos[section]);
}

void ModeloProductos::llena(db::Connection &c, int idEmpresa, int idSucursal, const QString &tipoProducto,
                            const QString &tipoFactura, int idCliente) {
    QString sql = QStringLiteral(
        "SELECT idproducto, numproducto, claveproducto, marcaproducto, familia, descripcion, unimedproducto, "
        "preciobase, porcentajeieps, ieps, precioieps, idcuentacontable FROM vista_productos_datos_completos "
        "WHERE idempresa = :empresa AND idsucursal = :sucursal AND tipoproducto = :tipo AND tipofactura = :factura "
        "AND esfijo = 0 AND eliminado = 0");
    // One placeholder serves customer and supplier; it exists in the text only when idCliente is
    // above 0, which is why the bind below repeats the same condition.
    if (idCliente > 0)
        sql += tipoFactura == QLatin1String("Cliente") ? QStringLiteral(" AND idcliente = :persona")
                                                       : QStringLiteral(" AND idproveedor = :persona");
    sql += QStringLiteral(" ORDER BY numproducto");
    db::Query q(c, sql);
    q.bind(QStringLiteral("empresa"), idEmpresa);
    q.bind(QStringLiteral("sucursal"), idSucursal);
    q.bind(QStringLiteral("tipo"), tipoProducto);
    q.bind(QStringLiteral("factura"), tipoFactura);
    if (idCliente > 0) q.bind(QStringLiteral("persona"), idCliente);
    // The rows are gathered apart and swapped in at the end, so a query that throws halfway leaves
    // the list as it was.
    std::vector<FilaProducto> leidas;
    for (q.open(); !q.eof(); q.next()) leidas.push_back(deConsulta(q));
    reemplaza(std::move(leidas));
}

// An index outside the list is ignored. The mark belongs to the list and not to the query, so it
// is copied across before the row is overwritten.
void ModeloProductos::escribe(int i, db::Query &q) {
    if (i < 0 || i >= int(filas_.size())) return;
    FilaProducto f = deConsulta(q);
    f.marcada = filas_[size_t(i)].marcada;
    filas_[size_t(i)] = f;
    emit dataChanged(index(i, 0), index(i, NumColumnas - 1));
}

int ModeloProductos::filaParaNuevo() {
    // A trailing empty row is reused; otherwise, with 10 rows, the new one gets index 10. The row
    // stays blank until escribe fills it.
    if (!filas_.empty() && filas_.back().idProducto <= 0) return int(filas_.size()) - 1;
    const int n = int(filas_.size());
    beginInsertRows({}, n, n);
    filas_.emplace_back();
    endInsertRows();
    return n;
}

int ModeloProductos::filaDe(int idProducto) const {
    // Searching from the end makes the last match win. An idProducto of 0 would match an empty
    // row, so pass a real id.
    for (int i = int(filas_.size()) - 1; i >= 0; --i)
        if (filas_[size_t(i)].idProducto == idProducto) return i;
    return -1;
}

}  // namespace qv::sales
