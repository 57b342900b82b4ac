#pragma once

#include "platform/money/Currency.h"
#include "sales/ModeloMarcable.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace qv::db {
class Connection;
class Query;
}  // namespace qv::db

namespace qv::sales {

// One product of the catalogue as the list shows it.
struct FilaProducto {
    bool marcada = false;
    int idProducto = 0;  // 0: the empty row
    int numProducto = 0;
    QString clave, marca, familia, descripcion, unidad;
    Currency precio, ieps, precioIEPS;
    int idCuenta = 0;
};

// The product catalogue of the company and branch as a list over one query:
// a check column to mark products for deletion, the product's data and the
// hidden ids.  At least one (empty) row stays, as the catalogue grid always
// had.
class ModeloProductos : public ModeloMarcable<FilaProducto> {
public:
    enum Columna {
        ColMarca = 0,
        ColNumero,
        ColClave,
        ColMarcaProducto,
        ColFamilia,
        ColDescripcion,
        ColUnidad,
        ColPrecio,
        ColIEPS,
        ColPrecioIEPS,
        ColIDProducto,
        ColIDCuenta,
        ColEsExenta,
        NumColumnas
    };
    using ModeloMarcable::ModeloMarcable;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The catalogue read whole: products not fixed and not deleted of the
    // company, branch, product and invoice types (and of the customer when
    // above 0), in number order.
    void llena(db::Connection &c, int idEmpresa, int idSucursal, const QString &tipoProducto,
               const QString &tipoFactura, int idCliente);
    // Writes a product into the row (from a product query's current row).
    void escribe(int i, db::Query &q);
    // The row for a product just added: the last row when it is empty,
    // else a new one.
    int filaParaNuevo();
    // The last row that holds the product; -1 when none.
    int filaDe(int idProducto) const;
};

}  // namespace qv::sales
