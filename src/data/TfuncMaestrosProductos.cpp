// Products and concept text lines, their prices and SAT keys.
#include "data/Tfunc.h"

#include "data/EnvoltorioProductos.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"

namespace {

// Both price wrappers take this text and the codigosPrecio range, so a refused price reads the
// same whether it was keyed by pIDProducto or by pIDProductoCuenta. A new result code added to the
// array reaches both.
const char *const errorPrecio = "Error desconocido. No se registró el precio nuevo. ";
const stpw::Code codigosPrecio[] = {
    {-176, "No se pudo insertar el nuevo registro del precio. "},
    {-175, "Ya se encuentra un precio para esa subcuenta de Ingresos con esa fecha. "},
};
const char *const errorClave = "Error desconocido. No se registró la clave al producto o servicio. ";

// A wrapper holds the procedure, its parameter names and the texts for its result codes, while the
// values come separately from the method that calls Ejecuta. The two lists match by position: here
// 20 names against 20 values in AltaProductos. Two swapped strings would still compile and land in
// the wrong parameters, so change both lists together.
const stpw::Wrapper wAltaProductos{
    .procedure = "stpAltaProductos;1",
    .params = {"pNumProducto", "pClaveProducto", "pMarcaProducto", "pNomProducto", "pDescripcion", "pUniMedProducto",
               "pPresentacion", "pEsInventario", "pEsDesgloseIVA", "pTipoProducto", "pTipoFactura", "pFamilia",
               "pFechaRegistro", "pIDEmpresa", "pIDSucursal", "pIDCuentaContable", "pIDCliente", "pEsFijo",
               "pUsuario", "pNumeroTomado"},
    .codes = {{-173, "El número de producto o redacción ya existe para el cliente. "}},
    .defaultText = "Error desconocido. No se registró el producto o redacción. ",
};

const stpw::Wrapper wModProductosDet{
    .procedure = "stpModProductosDet;1",
    .params = {"pIDProducto", "pClave", "pMarca", "pFamilia", "pUnidadMed", "pDescripcion", "pPrecio", "pPorcIEPS",
               "pIEPS", "pPrecioIEPS"},
    .codes = {{-101, "Hubo errores en la actualización de los datos. "}},
    .defaultText = "Error desconocido. No se modificó el producto. ",
};

const stpw::Wrapper wAltaProductosPrecios{
    .procedure = "stpAltaProductosPrecios;1",
    .params = {"pIDProducto", "pFechaRegistroPrecio", "pPrecioBase", "pPrecio1", "pPrecio2", "pPrecio3", "pPrecio4",
               "pPrecio5", "pPrecio6", "pPrecio7", "pPrecio8", "pPrecio9", "pPrecio10", "pPorcIEPS", "pIEPS",
               "pPrecioIEPS"},
    .codes = {std::begin(codigosPrecio), std::end(codigosPrecio)},
    .defaultText = errorPrecio,
};

const stpw::Wrapper wAltaProdCtasPrecios{
    .procedure = "stpAltaProdCtasPrecios;1",
    .params = {"pIDProductoCuenta", "pPrecio", "pFecha", "pUsuario"},
    .codes = {std::begin(codigosPrecio), std::end(codigosPrecio)},
    .defaultText = errorPrecio,
};

const stpw::Wrapper wAltaProductoClave{
    .procedure = "stpAltaProductoClave;1",
    .params = {"pIDProducto", "pIDCatalogoProdServ", "pIDCatClaveUnidad"},
    .codes = {{-20, "Debe seleccionar una clave válida. "}},
    .defaultText = errorClave,
};

const stpw::Wrapper wActualizarProductosClaves{
    .procedure = "stpActualizarProductosClaves;1",
    .params = {"pDescripcion", "pClaveProdServ", "pIDEmpresa"},
    .codes = {{-20, "Debe seleccionar una clave válida. "}},
    .defaultText = errorClave,
};

// No codes are listed here, so the default text is the one message this wrapper supplies. The
// component is given as a lambda because the wrapper is built at program start, while the stp
// pointer must not be followed until a call is made.
const stpw::Wrapper wEliminarProductos{
    .procedure = "stpEliminarProductosError;1",
    .params = {"pIDProducto"},
    .defaultText = "Error desconocido. No se eliminó el producto o redacción. ",
    .report = stpw::Report::BelowOne,
    .component = []() -> qv::db::StoredProc & { return stp->EliminarProducto; },
};

}  // namespace

int Tfunc::AltaProductos(const Producto &p) {
    return Ejecuta(wAltaProductos,
                   {p.numProducto, p.claveProducto, p.marcaProducto, p.nomProducto, p.descripcion, p.uniMedProducto,
                    p.presentacion, p.esInventario, p.esDesgloseIVA, p.tipoProducto, p.tipoFactura, p.familia,
                    p.fechaRegistro, p.idEmpresa, p.idSucursal, p.idCuentaContable, p.idCliente, p.esFijo,
                    p.usuario, p.numeroTomado});
}

int Tfunc::ModProductosDet(int idProducto, const QString &clave, const QString &marca, const QString &familia,
                           const QString &unidadMed, const QString &descripcion, qv::Currency precio,
                           qv::Rate porcIEPS, qv::Currency ieps, qv::Currency precioIEPS) {
    return Ejecuta(wModProductosDet,
                   {idProducto, clave, marca, familia, unidadMed, descripcion, precio, porcIEPS, ieps, precioIEPS});
}

// The array carries the base price in p[0] and the numbered prices in p[1] to p[10], so the index
// equals the number in the parameter name: p[3] goes to pPrecio3. The eleven prices travel with
// one date, as a single registration.
int Tfunc::AltaProductosPrecios(int idProducto, const QDateTime &fechaRegistroPrecio,
                                const std::array<qv::Currency, 11> &p, qv::Rate porcIEPS, qv::Currency ieps,
                                qv::Currency precioIEPS) {
    return Ejecuta(wAltaProductosPrecios, {idProducto, fechaRegistroPrecio, p[0], p[1], p[2], p[3], p[4], p[5], p[6],
                                           p[7], p[8], p[9], p[10], porcIEPS, ieps, precioIEPS});
}

int Tfunc::AltaProdCtasPrecios(int idProductoCuenta, qv::Currency precio, const QDateTime &fecha,
                               const QString &usuario) {
    return Ejecuta(wAltaProdCtasPrecios, {idProductoCuenta, precio, fecha, usuario});
}

int Tfunc::AltaProductoClave(int idProducto, int idCatalogoProdServ, int idCatClaveUnidad) {
    return Ejecuta(wAltaProductoClave, {idProducto, idCatalogoProdServ, idCatClaveUnidad});
}

// The product is not identified by id here: the procedure gets the description and the current
// company from the login state, whereas AltaProductoClave works on one idProducto with catalogue
// ids.
int Tfunc::ActualizarProductosClaves(const QString &descripcion, const QString &claveProdServ) {
    return Ejecuta(wActualizarProductosClaves, {descripcion, claveProdServ, dbmAdministrativo->IDEmpresa});
}

int Tfunc::EliminarProductos(int idProducto) {
    return Ejecuta(wEliminarProductos, {idProducto});
}

// A soft delete: the row stays in productos with eliminado set to 1, so documents that point to it
// still find it. EliminarProductos goes through the stored procedure instead.
int Tfunc::MarcaProductoEliminado(int idProducto) {
    return EjecutaSql(QStringLiteral("UPDATE productos SET eliminado = 1 WHERE idproducto = :id"), {{"id", idProducto}});
}

// Uses the shared ProductosMod query, so both parameters are bound on each call and nothing
// remains from the previous product. Unlike the other writes here it returns no result code.
void Tfunc::ActualizaDescripcionProducto(int idProducto, const QString &descripcion) {
    qv::db::Query &q = qry->ProductosMod;
    q.bind(QStringLiteral("pDescripcion"), descripcion);
    q.bind(QStringLiteral("pIDProducto"), idProducto);
    // Run at once, or sent with the others inside a caller's db::Pipeline.
    qv::db::queue(q);
}

// wAltaProductos has internal linkage, so other units reach it through this reference. They depend
// on the same parameter order as AltaProductos, and a change to the list must be carried to them
// too.
const stpw::Wrapper &qv::data::envoltorioAltaProductos() {
    return wAltaProductos;
}
