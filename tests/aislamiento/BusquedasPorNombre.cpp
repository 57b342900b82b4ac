// The lookups of a record by its name, RFC or key the isolation test runs,
// each with a value company 1 (branch 1) holds in the demo firm, read from
// the firm itself.
#include "tests/aislamiento/Lectores.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

namespace qv::test {

namespace {

// The first value of a query on the firm database, as text.
QString de(const char *sql) {
    db::Query q(dbmAdministrativo->cnnAdministrativo, QString::fromUtf8(sql));
    q.open();
    // Only the first column of the first row is read, so each query's ORDER BY decides which
    // record is used. No row gives an empty QString rather than an error, and toInt() on that
    // gives 0, so the lookup still runs, with blank text or id 0.
    return q.eof() ? QString() : q.value(0).toString();
}

// The readers join numbers with char16_t separators. Converting to QString first makes + join
// text; a bare int + u' ' would add the character's code to the number.
QString n(int v) {
    return QString::number(v);
}

// The rfc <> '' test drops blank and NULL values. A copy that replica makes for company 1's other
// branch has an id 2000000 above its original (2 becomes 2000002), so the ascending order still
// puts the original first without a branch filter.
const char *const RFCCliente = "SELECT rfc FROM clientes WHERE idempresa = 1 AND rfc <> '' ORDER BY idcliente";
// The RFC of the first sundry debtor's subaccount.
const char *const RFCDeudor =
    "SELECT rfc FROM vista_cuentas_contables WHERE idempresa = 1 AND idsucursal = 1 "
    "AND nomctamayorfijo = 'DEUDORES VARIOS' AND rfc <> '' ORDER BY idcuentacontable";
const char *const NomCliente = "SELECT nomcliente FROM clientes WHERE idempresa = 1 ORDER BY idcliente";
const char *const RFCProveedor = "SELECT rfc FROM proveedores WHERE idempresa = 1 AND rfc <> '' ORDER BY idproveedor";
const char *const NomProveedor = "SELECT nomproveedor FROM proveedores WHERE idempresa = 1 ORDER BY idproveedor";
// Shares its WHERE and ORDER BY with NomProveedor and MonedaProveedor, so the three values
// describe one supplier. Change the filter in all of them together.
const char *const TipoProveedor = "SELECT tipoproveedor FROM proveedores WHERE idempresa = 1 ORDER BY idproveedor";
const char *const MonedaProveedor = "SELECT idmoneda FROM proveedores WHERE idempresa = 1 ORDER BY idproveedor";
// The first product of company 1 branch 1 with a key, its kind, side and
// customer.
#define PRODUCTO                                                                                    \
    "FROM productos WHERE idempresa = 1 AND idsucursal = 1 AND claveproducto <> '' AND esfijo = 0 " \
    "ORDER BY idproducto"
// Adjacent literals are joined, giving "SELECT claveproducto FROM productos WHERE ...", so the
// space before the closing quote is needed. The six queries built on PRODUCTO share one filter and
// order, and so read the same product.
const char *const ClaveProducto = "SELECT claveproducto " PRODUCTO;
const char *const NomProducto = "SELECT nomproducto " PRODUCTO;
const char *const DescProducto = "SELECT descripcion " PRODUCTO;
const char *const TipoProducto = "SELECT tipoproducto " PRODUCTO;
const char *const LadoProducto = "SELECT tipofactura " PRODUCTO;
// A NULL customer reads as empty text, which the readers' toInt() turns into 0.
const char *const ClienteProducto = "SELECT idcliente " PRODUCTO;
#undef PRODUCTO
const char *const NomCuenta =
    "SELECT nomcuentacontable FROM vista_cuentas_contables WHERE idempresa = 1 "
    "AND idsucursal = 1 AND esctamayor = 1 AND esctatitulo = 0 ORDER BY idcuentacontable";
// Must keep the same WHERE and ORDER BY as NomFiltro: the lookup takes the parent account's id and
// the subaccount's name, and both have to come from one row.
const char *const MayorFiltro =
    "SELECT idctamayor FROM vista_cuentas_contables WHERE idempresa = 1 "
    "AND idsucursal = 1 AND filtroprovbienes = 1 ORDER BY idcuentacontable";
const char *const NomFiltro =
    "SELECT nomcuentacontable FROM vista_cuentas_contables WHERE idempresa = 1 "
    "AND idsucursal = 1 AND filtroprovbienes = 1 ORDER BY idcuentacontable";

// Paired with NomSubcuenta in the same way; idctamayor > 0 leaves out accounts with a zero or NULL
// parent.
const char *const MayorSubcuenta =
    "SELECT idctamayor FROM vista_cuentas_contables "
    "WHERE idempresa = 1 AND idsucursal = 1 AND idctamayor > 0 ORDER BY idcuentacontable";
const char *const NomSubcuenta =
    "SELECT nomcuentacontable FROM vista_cuentas_contables "
    "WHERE idempresa = 1 AND idsucursal = 1 AND idctamayor > 0 ORDER BY idcuentacontable";

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Building it runs no query: the lambdas capture nothing and reach func and
// dbmAdministrativo when they are called, so both must be ready by then.
const QList<Lector> &busquedasPorNombre() {
    static const QList<Lector> lista = {
        {"BuscaClientePorRFC",
         [] {
             // Starting from zero keeps the text defined if the lookup sets nothing: "0 0 0 " with
             // an empty name. idRFC is passed to the call but left out of the text.
             int id = 0, numero = 0, cuenta = 0, idRFC = 0;
             QString nombre;
             // A statement of its own, so the text below is put together after the lookup has run.
             func->BuscaClientePorRFC(de(RFCCliente), id, numero, cuenta, idRFC, nombre);
             return n(id) + u' ' + n(numero) + u' ' + n(cuenta) + u' ' + nombre;
         }},
        {"IDClientePorRFC",
         [] {
             int cuenta = 0;
             return n(func->IDClientePorRFC(de(RFCCliente), cuenta)) + u'/' + n(cuenta);
         }},
        {"IDClientePorNombre",
         [] {
             int cuenta = 0;
             return n(func->IDClientePorNombre(de(NomCliente), cuenta)) + u'/' + n(cuenta);
         }},
        {"BuscaProveedorPorRFC",
         [] {
             int id = 0, numero = 0, cuenta = 0, idRFC = 0;
             QString nombre;
             func->BuscaProveedorPorRFC(de(RFCProveedor), de(TipoProveedor), id, numero, cuenta, idRFC, nombre);
             return n(id) + u' ' + n(numero) + u' ' + n(cuenta) + u' ' + nombre;
         }},
        {"IDProveedorPorRFC",
         [] {
             int cuenta = 0;
             // replica gives supplier 3 a copy in company 2 with id 1000003 and the same RFC, so
             // the id in the text tells which company's row was found.
             return n(func->IDProveedorPorRFC(de(RFCProveedor), de(MonedaProveedor).toInt(), de(TipoProveedor),
                                              cuenta)) +
                    u'/' + n(cuenta);
         }},
        {"IDProveedorPorNombre",
         [] {
             int cuenta = 0;
             return n(func->IDProveedorPorNombre(de(NomProveedor), de(MonedaProveedor).toInt(), de(TipoProveedor),
                                                 cuenta)) +
                    u'/' + n(cuenta);
         }},
        {"IDProductoPorNombre",
         [] {
             return n(func->IDProductoPorNombre(de(TipoProducto), de(LadoProducto), de(NomProducto),
                                                de(ClienteProducto).toInt()));
         }},
        {"IDProductoPorClave",
         [] {
             // A product's copy in company 2 keeps its key, kind and side, so those three alone do
             // not tell the two companies' products apart.
             return n(func->IDProductoPorClave(de(TipoProducto), de(LadoProducto), de(ClaveProducto),
                                               de(ClienteProducto).toInt()));
         }},
        {"IDProductoPorClaveDesc",
         [] {
             int cantidad = 0;
             // Read once, because the same description fills four arguments of the call.
             const QString texto = de(DescProducto);
             return n(func->IDProductoPorClaveDesc(de(TipoProducto), de(LadoProducto), de(ClaveProducto), texto, texto,
                                                   texto, texto, cantidad)) +
                    u'/' + n(cantidad);
         }},
        {"BuscaProductoPorClave",
         [] {
             // The text carries the returned id, the account and its name, and the ids prodServ
             // and unidad. The price and the remaining texts are received but not reported, so a
             // difference in them alone does not show.
             int cuenta = 0, prodServ = 0, unidad = 0;
             qv::Currency precio;
             QString nomCuenta, claveProdServ, descProdServ, claveUnidad, nomUnidad;
             return n(func->BuscaProductoPorClave(de(ClaveProducto), cuenta, nomCuenta, precio, prodServ, claveProdServ,
                                                  descProdServ, unidad, claveUnidad, nomUnidad)) +
                    u' ' + n(cuenta) + u' ' + nomCuenta + u' ' + n(prodServ) + u' ' + n(unidad);
         }},
        {"ExisteCuentaPorNombre",
         [] { return n(func->ExisteCuentaPorNombre(QStringLiteral("Cliente"), de(NomCuenta)) ? 1 : 0); }},
        {"ExisteCuentaPorRFC",
         [] { return n(func->ExisteCuentaPorRFC(QStringLiteral("Deudor"), de(RFCDeudor)) ? 1 : 0); }},
        {"IDCuentaPorNombre", [] { return n(func->IDCuentaPorNombre(de(NomCuenta))); }},
        {"IDSubCuentaPorNombre",
         [] { return n(func->IDSubCuentaPorNombre(de(MayorSubcuenta).toInt(), de(NomSubcuenta))); }},
        {"IDSubCuentaFiltroPorNombre",
         [] {
             // The column named here must be the one MayorFiltro and NomFiltro test in their
             // WHERE, or the subaccount asked for may not pass the filter.
             return n(func->IDSubCuentaFiltroPorNombre(de(MayorFiltro).toInt(), QStringLiteral("filtroprovbienes"),
                                                       de(NomFiltro)));
         }},
        {"IDCuentaBancoPorNomCve",
         [] {
             return n(func->IDCuentaBancoPorNomCve(
                 de("SELECT nomcuentabancocve FROM vista_bancos_cuentas WHERE idempresa = 1 AND idsucursal = 1 "
                    "ORDER BY idbancocuenta")));
         }},
        {"IDChoferPorNombre",
         [] {
             return n(func->IDChoferPorNombre(
                 de("SELECT nomchofer FROM vista_choferes_datos_completos WHERE idempresa = 1 ORDER BY idchofer")));
         }},
        {"IDPermisionarioPorNombre",
         [] {
             return n(func->IDPermisionarioPorNombre(
                 de("SELECT nompermisionario FROM vista_permisionarios WHERE idempresa = 1 ORDER BY idpermisionario")));
         }},
        {"IDPermisionarioPorClave",
         [] {
             // Same view, filter and order as the query in IDPermisionarioPorNombre, so both
             // readers look for the same record, one by name and one by key.
             return n(func->IDPermisionarioPorClave(
                 de("SELECT cvepermisionario FROM vista_permisionarios WHERE idempresa = 1 ORDER BY idpermisionario")));
         }},
        {"IDCiudadPorClave",
         [] {
             return n(func->IDCiudadPorClave(
                 de("SELECT claveciudad FROM vista_ciudades WHERE idempresa = 1 ORDER BY idciudad")));
         }},
    };
    return lista;
}

}  // namespace qv::test
