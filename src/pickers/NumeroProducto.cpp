/*
 * Numbers new products within a catalogue and stores them with price and keys. A window shows
 * propuesto; the save passes that number and the typed one to toma, puts the result in a record
 * and registers it. Both number calls must use the same ambito, or the number shown would come
 * from another series.
 */
#include "pickers/NumeroProducto.h"

#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"

#include <array>

namespace qv::sales {

namespace {
const QString Tabla = QStringLiteral("productos");
const QString Columna = QStringLiteral("numproducto");
}  // namespace

db::Numbering::Scope CatalogoProducto::ambito() const {
    return CatalogoDeCuenta(tipoProducto, tipoFactura, idCliente, idCuentaContable, esFijo);
}

qint64 CatalogoProducto::propuesto(db::Connection &c) const {
    return db::Numbering::shown(c, Tabla, Columna, ambito());
}

qint64 CatalogoProducto::toma(db::Connection &c, qint64 mostrado, qint64 tecleado) const {
    // With 15 shown, typing 20 returns 20; typing 15, or nothing (0), leaves the choice to the
    // numbering.
    if (tecleado > 0 && tecleado != mostrado) return tecleado;
    return db::Numbering::proposed(c, Tabla, Columna, ambito(), mostrado);
}

Tfunc::Producto CatalogoProducto::producto(int numero, const QString &descripcion, const QDateTime &fecha) const {
    Tfunc::Producto p;
    p.numProducto = numero;
    p.claveProducto = QString::number(numero);
    p.marcaProducto = QStringLiteral("Redacción");
    p.nomProducto = QStringLiteral("Redacción");
    p.descripcion = descripcion;
    p.uniMedProducto = QStringLiteral("No aplica");
    p.presentacion = QStringLiteral("No Aplica");
    p.tipoProducto = tipoProducto;
    p.tipoFactura = tipoFactura;
    p.fechaRegistro = fecha;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.idCuentaContable = idCuentaContable;
    p.idCliente = idCliente;
    p.esFijo = esFijo;
    p.usuario = dbmAdministrativo->NomUsuario;
    return p;
}

// The product goes first because price and keys need its id. A later refusal returns 0 without
// undoing the product, so the caller has to roll back its unit of work.
int altaProductoConPrecio(const Tfunc::Producto &p, const PrecioNuevo &precio, bool conClaves, int idCatProdServ,
                          int idCatClaveUnidad) {
    const int id = func->AltaProductos(p);
    if (id <= 0) return 0;
    if (precio.precio > Currency()) {
        // Only the first of the eleven prices is given; the rest stay at zero.
        std::array<Currency, 11> precios{};
        precios[0] = precio.precio;
        if (func->AltaProductosPrecios(id, p.fechaRegistro, precios, precio.tasaIEPS, precio.ieps, precio.precioIEPS) <=
            0)
            return 0;
    }
    if (conClaves && func->AltaProductoClave(id, idCatProdServ, idCatClaveUnidad) <= 0) return 0;
    return id;
}

// The division leaves no remainder: the smallest percentage, 0.0001 (raw 1), becomes 1 * 1000000 /
// 100 = 10000.
Rate tasaDePorcentaje(Currency porcentaje) {
    if (porcentaje <= Currency()) return Rate();
    // A percentage of four decimals is a whole count of the rate's 10^-10
    // once divided by 100: 8.0000 (80000) is 0.08 (800000000).
    return Rate::fromRaw(porcentaje.raw() * (Rate::Scale / Currency::Scale) / 100);
}

QString etiquetaIEPS(Rate tasa) {
    // Multiplying the raw value by 100 turns the fraction back into a percentage: 800000000 (0.08)
    // becomes 80000000000 (8).
    return QStringLiteral("(") + Rate::fromRaw(tasa.raw() * 100).toShortString() + QStringLiteral("%) IEPS");
}

}  // namespace qv::sales
