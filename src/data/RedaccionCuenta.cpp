/*
 * Registers catalogue concepts as products and settles the numbers they carry. AltaRedaccion fills
 * the product record for the other two registering functions: RedaccionDeCuenta reuses or creates
 * an account's concept, while AltaRedaccionDelCliente first settles a number. The two preview
 * functions and that save number over the same table, column and CatalogoDelCliente scope, so
 * changing one of them alone would make the number shown and the number stored disagree.
 */
#include "data/RedaccionCuenta.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"

int AltaRedaccion(int numero, const QString &descripcion, int idCuenta, int idCliente, const QString &tipoProducto,
                  const QString &tipoFactura, const QDateTime &fecha) {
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
    // Company and branch come from the login, the source CatalogoDelCliente also takes its scope
    // from; a concept stored under another branch would not count in its numbering.
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.idCuentaContable = idCuenta;
    p.idCliente = idCliente;
    p.usuario = dbmAdministrativo->NomUsuario;
    return func->AltaProductos(p);
}

int RedaccionDeCuenta(int idCuenta, int posicion, const QString &nomCuenta, const QString &tipoProducto,
                      const QString &tipoFactura) {
    // Without an account there is nothing to look up or register, so this 0 comes back without a
    // new text in MensajeError.
    if (idCuenta <= 0) return 0;
    const int id = func->IDProductoPorNumDesc(tipoProducto, tipoFactura, nomCuenta, posicion);
    if (id > 0) return id;
    // The date follows func->Reloj when one is set, while the time of day is always this
    // machine's.
    return AltaRedaccion(posicion, nomCuenta, idCuenta, 0, tipoProducto, tipoFactura,
                         QDateTime(func->Reloj ? func->Reloj() : QDate::currentDate(), QTime::currentTime()));
}

qv::db::Numbering::Scope CatalogoDelCliente(const QString &tipoProducto, const QString &tipoFactura, int idCliente) {
    // The customer's catalogue as the lines look its concepts up (by code,
    // whatever their subaccount): its numbers never repeat within it.
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
            {QStringLiteral("tipoproducto"), tipoProducto},
            {QStringLiteral("tipofactura"), tipoFactura},
            {QStringLiteral("idcliente"), idCliente},
            {QStringLiteral("esfijo"), 0}};
}

// Unlike CatalogoDelCliente, which fixes esfijo at 0 and leaves the account out, this scope counts
// each subaccount apart: number 7 used under account 12 is still free under account 15.
qv::db::Numbering::Scope CatalogoDeCuenta(const QString &tipoProducto, const QString &tipoFactura, int idCliente,
                                          int idCuentaContable, bool esFijo) {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
            {QStringLiteral("tipoproducto"), tipoProducto},
            {QStringLiteral("tipofactura"), tipoFactura},
            {QStringLiteral("idcliente"), idCliente},
            {QStringLiteral("esfijo"), int(esFijo)},
            {QStringLiteral("idcuentacontable"), idCuentaContable}};
}

qint64 NumeroRedaccionMostrado(const QString &tipoProducto, const QString &tipoFactura, int idCliente) {
    return qv::db::Numbering::shown(func->Conexion(), QStringLiteral("productos"), QStringLiteral("numproducto"),
                                    CatalogoDelCliente(tipoProducto, tipoFactura, idCliente));
}

std::vector<qint64> NumerosRedaccionAlGuardar(const std::vector<qint64> &propuestos, const QString &tipoProducto,
                                              const QString &tipoFactura, int idCliente) {
    // The whole list goes in one call because each number depends on those before it: two
    // proposals of 7 cannot both keep it.
    return qv::db::Numbering::shownFor(func->Conexion(), QStringLiteral("productos"), QStringLiteral("numproducto"),
                                       CatalogoDelCliente(tipoProducto, tipoFactura, idCliente), propuestos);
}

int AltaRedaccionDelCliente(qint64 propuesto, qint64 &numero, const QString &descripcion, int idCuenta, int idCliente,
                            const QString &tipoProducto, const QString &tipoFactura, const QDateTime &fecha) {
    // numero is set before the registration, so it holds the chosen number even when the result is
    // 0 or less; only a result above 0 means it was stored.
    numero = qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("productos"), QStringLiteral("numproducto"),
                                         CatalogoDelCliente(tipoProducto, tipoFactura, idCliente), propuesto);
    return AltaRedaccion(int(numero), descripcion, idCuenta, idCliente, tipoProducto, tipoFactura, fecha);
}
