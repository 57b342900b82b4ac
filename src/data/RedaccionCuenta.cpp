#include "data/RedaccionCuenta.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

#include <QDateTime>

int RedaccionDeCuenta(int idCuenta, int posicion, const QString &nomCuenta, const QString &tipoProducto,
                      const QString &tipoFactura) {
    if (idCuenta <= 0) return 0;
    int id = func->IDProductoPorNumDesc(tipoProducto, tipoFactura, nomCuenta, posicion);
    if (id > 0) return id;
    Tfunc::Producto p;
    p.numProducto = posicion;
    p.claveProducto = QString::number(posicion);
    p.marcaProducto = QStringLiteral("Redacción");
    p.nomProducto = QStringLiteral("Redacción");
    p.descripcion = nomCuenta;
    p.uniMedProducto = QStringLiteral("No aplica");
    p.presentacion = QStringLiteral("No Aplica");
    p.tipoProducto = tipoProducto;
    p.tipoFactura = tipoFactura;
    p.fechaRegistro = QDateTime(func->Reloj ? func->Reloj() : QDate::currentDate(), QTime::currentTime());
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.idCuentaContable = idCuenta;
    p.usuario = dbmAdministrativo->NomUsuario;
    id = func->AltaProductos(p);
    return id;
}
