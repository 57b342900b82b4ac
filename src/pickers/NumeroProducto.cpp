#include "pickers/NumeroProducto.h"

#include "data/TdbmAdministrativo.h"

namespace qv::sales {

namespace {
const QString Tabla = QStringLiteral("productos");
const QString Columna = QStringLiteral("numproducto");
}  // namespace

db::Numbering::Scope CatalogoProducto::ambito() const {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
            {QStringLiteral("tipoproducto"), tipoProducto},
            {QStringLiteral("tipofactura"), tipoFactura},
            {QStringLiteral("idcliente"), idCliente},
            {QStringLiteral("esfijo"), int(esFijo)},
            {QStringLiteral("idcuentacontable"), idCuentaContable}};
}

qint64 CatalogoProducto::propuesto(db::Connection &c) const {
    return db::Numbering::shown(c, Tabla, Columna, ambito());
}

qint64 CatalogoProducto::toma(db::Connection &c, qint64 mostrado, qint64 tecleado) const {
    if (tecleado > 0 && tecleado != mostrado) return tecleado;
    return db::Numbering::proposed(c, Tabla, Columna, ambito(), mostrado);
}

}  // namespace qv::sales
