// Lookups of products (goods and services) by id, key, name, number,
// description and ledger account, and what a concept line needs of one.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncBusquedas.h"

namespace {

// One statement serves the lookups that start from a product id, and each reads from it just the
// columns it needs. Dropping or renaming a column here therefore breaks a method further down, not
// this constant. The id is the sole condition: neither the company of the session nor esfijo
// narrows it, unlike the searches by name, key or account.
const char *const sqlProductoPorID = R"(SELECT idproducto, descripcion, nomproducto, claveproducto, claveprodserv,
       claveunidad, idcuentacontable, porcentajeieps
FROM vista_productos_datos_completos WHERE idproducto = :id)";

}  // namespace

void Tfunc::DescProductoPorID(int idProducto, QString &descripcion) {
    // Emptied before the query, so that an unknown id cannot leave the caller with the text of an
    // earlier product. The caller cannot tell an unknown id from a product whose description is
    // blank.
    descripcion.clear();
    LecturaBusqueda l(consulta(sqlProductoPorID));
    l.bind("id", idProducto);
    if (l.abre("idproducto")) descripcion = l.texto("descripcion");
}

void Tfunc::NomProductoPorID(int idProducto, QString &nomProducto) {
    nomProducto.clear();
    LecturaBusqueda l(consulta(sqlProductoPorID));
    l.bind("id", idProducto);
    if (l.abre("idproducto")) nomProducto = l.texto("nomproducto");
}

void Tfunc::ClaveProductoPorID(int idProducto, QString &claveProducto) {
    claveProducto.clear();
    LecturaBusqueda l(consulta(sqlProductoPorID));
    l.bind("id", idProducto);
    if (l.abre("idproducto")) claveProducto = l.texto("claveproducto");
}

// The three texts come from one read of one row, so they belong together: either all are of this
// product or, when the id is not found, all are empty.
void Tfunc::ClavesSATProductoPorID(int idProducto, QString &claveProdServ, QString &claveUnidad, QString &descripcion) {
    claveProdServ.clear();
    claveUnidad.clear();
    descripcion.clear();
    LecturaBusqueda l(consulta(sqlProductoPorID));
    l.bind("id", idProducto);
    if (!l.abre("idproducto")) return;
    claveProdServ = l.texto("claveprodserv");
    claveUnidad = l.texto("claveunidad");
    descripcion = l.texto("descripcion");
}

int Tfunc::IDCuentaProducto(int idProducto) {
    LecturaBusqueda l(consulta(sqlProductoPorID));
    l.bind("id", idProducto);
    // 0 stands for "no account" and covers an unknown product too, so callers have to test for it
    // before using the result as an account id.
    return l.abre("idproducto") ? l.entero("idcuentacontable") : 0;
}

int Tfunc::IDCuentaLigadaProducto(int idProducto) {
    // Records of product 0 are the sale prices of a subaccount, tied to no
    // product: no product has them as its linked subaccount.
    if (idProducto <= 0) return 0;
    // A product may have several records here; the one with the lowest idproductocuenta decides,
    // which keeps the answer the same from call to call.
    LecturaBusqueda l(consulta(R"(SELECT idcuentacontable FROM "productos cuentas" WHERE idproducto = :id
ORDER BY idproductocuenta LIMIT 1)"));
    l.bind("id", idProducto);
    return l.abre("idcuentacontable") ? l.entero("idcuentacontable") : 0;
}

// The narrowest of these searches: company and branch of the session, both types, client and the
// exact name must all agree. When several products still match, the lowest idproducto is returned,
// and 0 when none does.
int Tfunc::IDProductoPorNombre(const QString &tipoProducto, const QString &tipoFactura, const QString &nomProducto,
                               int idCliente) {
    const TdbmAdministrativo &s = sesionBusqueda();
    LecturaBusqueda l(consulta(R"(SELECT idproducto FROM vista_productos_datos_completos
WHERE idempresa = :idempresa AND idsucursal = :idsucursal AND tipoproducto = :tipoproducto
  AND tipofactura = :tipofactura AND nomproducto = :nombre AND idcliente = :idcliente AND esfijo = 0
ORDER BY idproducto LIMIT 1)"));
    l.bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal).bind("tipoproducto", tipoProducto);
    l.bind("tipofactura", tipoFactura).bind("nombre", nomProducto).bind("idcliente", idCliente);
    return l.abre("idproducto") ? l.entero("idproducto") : 0;
}

int Tfunc::IDProductoPorClave(const QString &tipoProducto, const QString &tipoFactura, const QString &claveProducto,
                              int idCliente) {
    // No branch condition here, unlike IDProductoPorNombre: a key is looked for across all
    // branches of the company, though still for the one client given.
    LecturaBusqueda l(consulta(R"(SELECT idproducto FROM vista_productos_datos_completos
WHERE idempresa = :idempresa AND tipoproducto = :tipoproducto AND tipofactura = :tipofactura
  AND idcliente = :idcliente AND claveproducto = :clave AND esfijo = 0
ORDER BY idproducto LIMIT 1)"));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("tipoproducto", tipoProducto);
    l.bind("tipofactura", tipoFactura).bind("idcliente", idCliente).bind("clave", claveProducto);
    return l.abre("idproducto") ? l.entero("idproducto") : 0;
}

// Works in two passes and reports through cantidad how many products the deciding pass found. With
// one product of the key it returns that id and cantidad 1, whatever its description. With three
// of the key, the description decides: one match gives its id and 1, two matches give 0 and 2, no
// match gives 0 and 0. The unnamed parameters take no part in the search.
int Tfunc::IDProductoPorClaveDesc(const QString &tipoProducto, const QString &tipoFactura, const QString &claveProducto,
                                  const QString &, const QString &, const QString &, const QString &descripcion,
                                  int &cantidad) {
    // The price import tells products of one key apart by their description
    // only when the key alone is ambiguous.
    cantidad = 0;
    const int idEmpresa = sesionBusqueda().IDEmpresa;
    int primero = 0;
    {
        // First pass, by key alone and for every client. The enclosing block ends this reader
        // before the second pass creates its own.
        LecturaBusqueda l(consulta(R"(SELECT idproducto FROM vista_productos_datos_completos
WHERE idempresa = :idempresa AND tipoproducto = :tipoproducto AND tipofactura = :tipofactura
  AND claveproducto = :clave AND esfijo = 0
ORDER BY idproducto)"));
        l.bind("idempresa", idEmpresa).bind("tipoproducto", tipoProducto).bind("tipofactura", tipoFactura);
        l.bind("clave", claveProducto);
        l.abreFilas();
        // Taken before the counting loop, which leaves the reader past the last row. The rows come
        // in idproducto order, so this is the lowest id.
        if (!l->eof()) primero = l.entero("idproducto");
        for (; !l->eof(); l->next()) ++cantidad;
    }
    // Zero or one product needs no second pass; with zero, primero is still 0.
    if (cantidad < 2) return primero;

    // Counted afresh, since the caller is to get the number of products that match key and
    // description, not the number found by key.
    cantidad = 0;
    int unico = 0;
    LecturaBusqueda l(consulta(R"(SELECT idproducto FROM vista_productos_datos_completos
WHERE idempresa = :idempresa AND tipoproducto = :tipoproducto AND tipofactura = :tipofactura
  AND claveproducto = :clave AND esfijo = 0 AND TRIM(descripcion) = :descripcion
ORDER BY idproducto)"));
    l.bind("idempresa", idEmpresa).bind("tipoproducto", tipoProducto).bind("tipofactura", tipoFactura);
    // The description is trimmed on both sides of the comparison, so padding around it does not
    // separate two equal texts.
    l.bind("clave", claveProducto).bind("descripcion", descripcion.trimmed());
    l.abreFilas();
    for (; !l->eof(); l->next()) {
        if (cantidad == 0) unico = l.entero("idproducto");
        ++cantidad;
    }
    // Two products alike in key and description give 0 instead of the first one; cantidad then
    // tells the caller this is an ambiguity and not an absence.
    return cantidad == 1 ? unico : 0;
}

// Several products may share one ledger account; the lowest idproducto is taken. Neither branch
// nor client narrows the search.
int Tfunc::IDProductoPorCuenta(const QString &tipoProducto, const QString &tipoFactura, int idCuenta) {
    LecturaBusqueda l(consulta(R"(SELECT idproducto FROM vista_productos_datos_completos
WHERE idempresa = :idempresa AND tipoproducto = :tipoproducto AND tipofactura = :tipofactura
  AND idcuentacontable = :idcuenta AND esfijo = 0
ORDER BY idproducto LIMIT 1)"));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("tipoproducto", tipoProducto);
    l.bind("tipofactura", tipoFactura).bind("idcuenta", idCuenta);
    return l.abre("idproducto") ? l.entero("idproducto") : 0;
}

// Number and description must both agree. The description is compared as received, without the
// trimming that IDProductoPorClaveDesc applies.
int Tfunc::IDProductoPorNumDesc(const QString &tipoProducto, const QString &tipoFactura, const QString &descripcion,
                                int numProducto) {
    LecturaBusqueda l(consulta(R"(SELECT idproducto FROM vista_productos_datos_completos
WHERE idempresa = :idempresa AND tipoproducto = :tipoproducto AND tipofactura = :tipofactura
  AND numproducto = :num AND descripcion = :descripcion AND esfijo = 0
ORDER BY idproducto LIMIT 1)"));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("tipoproducto", tipoProducto);
    l.bind("tipofactura", tipoFactura).bind("num", numProducto).bind("descripcion", descripcion);
    return l.abre("idproducto") ? l.entero("idproducto") : 0;
}

int Tfunc::BuscaProductoPorClave(const QString &claveProducto, int &idCuenta, QString &nomCuenta,
                                 qv::Currency &precioBase,
                                 int &idProdServ, QString &claveProdServ, QString &descProdServ, int &idUnidad,
                                 QString &claveUnidad, QString &nomUnidad) {
    // Every output is reset before the search, so a result of 0 comes with zero ids, a default
    // amount and empty texts, and nothing of a previous product remains.
    idCuenta = idProdServ = idUnidad = 0;
    precioBase = qv::Currency();
    nomCuenta.clear();
    claveProdServ.clear();
    descProdServ.clear();
    claveUnidad.clear();
    nomUnidad.clear();
    // The company's own product of that key: another company's names an
    // account of its own chart.
    LecturaBusqueda l(consulta(R"(SELECT idproducto, idcuentacontable, nomcuentacontable, preciobase,
       idcatalogoprodserv, claveprodserv, descprodserv, idcatclaveunidad, claveunidad, nomunidad
FROM vista_productos_datos_completos WHERE claveproducto = :clave AND idempresa = :idempresa
ORDER BY idproducto LIMIT 1)"));
    // Key and company are the whole condition: product type, invoice type, client and esfijo are
    // not looked at, so this can find a product that IDProductoPorClave passes over.
    l.bind("clave", claveProducto).bind("idempresa", sesionBusqueda().IDEmpresa);
    if (!l.abre("idproducto")) return 0;
    idCuenta = l.entero("idcuentacontable");
    nomCuenta = l.texto("nomcuentacontable");
    precioBase = l.importe("preciobase");
    idProdServ = l.entero("idcatalogoprodserv");
    claveProdServ = l.texto("claveprodserv");
    descProdServ = l.texto("descprodserv");
    idUnidad = l.entero("idcatclaveunidad");
    claveUnidad = l.texto("claveunidad");
    nomUnidad = l.texto("nomunidad");
    return l.entero("idproducto");
}
