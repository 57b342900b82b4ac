// Products and concept text lines, their dated prices, the prices of income
// subaccounts, their SAT keys and their deletion.
#include "database/procedures/MaestrosComun.h"

#include "platform/db/Pipeline.h"
#include "platform/money/Currency.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using namespace maestros;
// Compiled in one unit with the complement procedures, whose comp::existe is
// declared in this same scope: declared here too, the two stay overloads.
using maestros::existe;

int altaProductos(db::ProcContext &ctx) {
    Fila fila = filaDeParametros(
        ctx, {"pNumProducto", "pClaveProducto", "pMarcaProducto", "pNomProducto", "pDescripcion", "pUniMedProducto",
              "pPresentacion", "pEsInventario", "pEsDesgloseIVA", "pTipoProducto", "pTipoFactura", "pFamilia",
              "pFechaRegistro", "pIDEmpresa", "pIDSucursal", "pIDCuentaContable", "pIDCliente", "pEsFijo",
              "pUsuario"});
    // The key that makes a number unique: company, branch, product and
    // invoice types, customer, fixed flag and income subaccount.
    const std::vector<std::pair<QString, QVariant>> ambito = {
        {QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
        {QStringLiteral("idsucursal"), ctx.value(QStringLiteral("pIDSucursal"))},
        {QStringLiteral("tipoproducto"), ctx.value(QStringLiteral("pTipoProducto"))},
        {QStringLiteral("tipofactura"), ctx.value(QStringLiteral("pTipoFactura"))},
        {QStringLiteral("idcliente"), ctx.value(QStringLiteral("pIDCliente"))},
        {QStringLiteral("esfijo"), ctx.value(QStringLiteral("pEsFijo"))},
        {QStringLiteral("idcuentacontable"), ctx.value(QStringLiteral("pIDCuentaContable"))}};
    qint64 numero = ctx.int64(QStringLiteral("pNumProducto"));
    if (numero <= 0) {
        // A number just taken is above every number of its scope, deleted
        // products included: no other product can hold it.
        numero = ctx.nextNumber(QStringLiteral("productos"), QStringLiteral("numproducto"), ambito);
        fila[0].second = numero;
    } else if (!ctx.value(QStringLiteral("pNumeroTomado")).toBool()) {
        // A number given: refused when another product of the scope holds
        // it (one the caller took from the counter in its own unit of work
        // cannot be held, as above).
        QStringList cond;
        for (const auto &[c, v] : ambito) cond << c + QStringLiteral(" = :") + c;
        db::Query q(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM productos WHERE %1 AND numproducto = :numero "
                                             "AND eliminado = 0")
                                  .arg(cond.join(QStringLiteral(" AND "))));
        for (const auto &[c, v] : ambito) q.bind(c, v);
        q.bind(QStringLiteral("numero"), numero);
        q.open();
        if (q.field(QStringLiteral("n")).asInt64() > 0) return -173;
        q.close();
    }
    // The last write of the call: a refusal needs no savepoint of its own,
    // the answer -173 rolls the whole call back (a line of a long invoice
    // makes one product).
    // Its text made once (conta::textoInsercion), its values by position;
    // on SQLite the new id is the row's rowid, read without RETURNING.
    const bool sqlite = ctx.conn.engine() == db::Engine::SQLite;
    qint64 id = 0;
    try {
        db::Query q(ctx.conn, conta::textoInsercion(QStringLiteral("productos"), fila,
                                                    sqlite ? QString() : QStringLiteral("idproducto")));
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        if (sqlite) {
            id = q.execRowId();
        } else {
            q.open();
            id = q.eof() ? 0 : q.field(QStringLiteral("idproducto")).asInt64();
        }
    } catch (const db::DbError &) {
        id = 0;
    }
    return id > 0 ? int(id) : -173;
}

// Key, description and the current price data: the newest price row takes
// the new price (a product without prices gets its first row).
int modProductosDet(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDProducto"));
    int n = 0;
    bool ok = ctx.attempt([&] {
        n = ejecuta(ctx.conn,
                    QStringLiteral("UPDATE productos SET claveproducto = :c, marcaproducto = :m, familia = :f, "
                                   "unimedproducto = :u, descripcion = :d WHERE idproducto = :i AND eliminado = 0"),
                    {{"c", ctx.value(QStringLiteral("pClave"))},
                     {"m", ctx.value(QStringLiteral("pMarca"))},
                     {"f", ctx.value(QStringLiteral("pFamilia"))},
                     {"u", ctx.value(QStringLiteral("pUnidadMed"))},
                     {"d", ctx.value(QStringLiteral("pDescripcion"))},
                     {"i", id}});
    });
    if (!ok || n != 1) return -101;
    const qint64 ultimo =
        valor(ctx.conn,
              QStringLiteral("SELECT idproductoprecio FROM \"productos precios\" WHERE idproducto = :i "
                             "ORDER BY fecharegistroprecio DESC, idproductoprecio DESC"),
              {{"i", id}}, 0)
            .toLongLong();
    const qint64 precio = ctx.currency(QStringLiteral("pPrecio")).raw();
    const qint64 porcIeps = ctx.rate(QStringLiteral("pPorcIEPS")).raw();
    const qint64 ieps = ctx.currency(QStringLiteral("pIEPS")).raw();
    const qint64 precioIeps = ctx.currency(QStringLiteral("pPrecioIEPS")).raw();
    ok = ctx.attempt([&] {
        if (ultimo > 0)
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"productos precios\" SET preciobase = :p, porcentajeieps = :pi, ieps = :ie, "
                                   "precioieps = :pp WHERE idproductoprecio = :r"),
                    {{"p", precio},
                     {"pi", porcIeps},
                     {"ie", ieps},
                     {"pp", precioIeps},
                     {"r", ultimo}});
        else
            ejecuta(ctx.conn,
                    QStringLiteral("INSERT INTO \"productos precios\" (idproducto, fecharegistroprecio, preciobase, "
                                   "porcentajeieps, ieps, precioieps) VALUES (:i, :f, :p, :pi, :ie, :pp)"),
                    {{"i", id},
                     {"f", ahora()},
                     {"p", precio},
                     {"pi", porcIeps},
                     {"ie", ieps},
                     {"pp", precioIeps}});
    });
    return ok ? 1 : -101;
}

int altaProductosPrecios(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDProducto"));
    if (!existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM productos WHERE idproducto = :i"), {{"i", id}}))
        return -176;
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"productos precios\" WHERE idproducto = :i "
                              "AND fecharegistroprecio = :f"),
               {{"i", id}, {"f", ctx.value(QStringLiteral("pFechaRegistroPrecio"))}}))
        return -175;
    Fila fila = filaDeParametros(ctx, {"pIDProducto", "pFechaRegistroPrecio", "pPrecioBase", "pPrecio1", "pPrecio2",
                                       "pPrecio3", "pPrecio4", "pPrecio5", "pPrecio6", "pPrecio7", "pPrecio8",
                                       "pPrecio9", "pPrecio10", "pPorcIEPS", "pIEPS", "pPrecioIEPS"},
                                 {{"pPorcIEPS", "porcentajeieps"}});
    const qint64 r = insertaFila(ctx, QStringLiteral("productos precios"), QStringLiteral("idproductoprecio"), fila);
    return r > 0 ? int(r) : -175;
}

int altaProdCtasPrecios(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDProductoCuenta"));
    if (!existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"productos cuentas\" WHERE idproductocuenta = :i"),
                {{"i", id}}))
        return -176;
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"productos cuentas precios\" WHERE idproductocuenta = :i "
                              "AND fecha = :f"),
               {{"i", id}, {"f", ctx.value(QStringLiteral("pFecha"))}}))
        return -175;
    const qint64 r =
        insertaFila(ctx, QStringLiteral("productos cuentas precios"), QStringLiteral("idproductocuentaprecio"),
                    {{QStringLiteral("idproductocuenta"), id},
                     {QStringLiteral("precio"), qint64(ctx.currency(QStringLiteral("pPrecio")).raw())},
                     {QStringLiteral("fecha"), ctx.value(QStringLiteral("pFecha"))},
                     {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}});
    return r > 0 ? int(r) : -175;
}

bool claveValida(db::Connection &c, const char *tabla, const char *columna, const QVariant &id) {
    return id.toLongLong() > 0 &&
           existe(c, QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE %2 = :i")
                         .arg(QString::fromLatin1(tabla), QString::fromLatin1(columna)),
                  {{"i", id}});
}

// The product takes its SAT key and unit only when both are in their
// catalogues: the update checks them itself, so a save whose keys are good
// (nearly every one) asks one statement.  Nothing written, the keys are
// looked at to tell a key that is not there (-20) from a product that is
// not (0).
int altaProductoClave(db::ProcContext &ctx) {
    const QVariant prodServ = ctx.value(QStringLiteral("pIDCatalogoProdServ"));
    const QVariant unidad = ctx.value(QStringLiteral("pIDCatClaveUnidad"));
    if (prodServ.toLongLong() <= 0 || unidad.toLongLong() <= 0) return -20;
    db::Query q(ctx.conn, QStringLiteral("UPDATE productos SET idcatalogoprodserv = :p, idcatclaveunidad = :u "
                                         "WHERE idproducto = :i AND EXISTS (SELECT 1 FROM \"cat claveprodserv\" "
                                         "WHERE idcatalogoprodserv = :p) AND EXISTS (SELECT 1 FROM "
                                         "\"cat claveunidad\" WHERE idcatclaveunidad = :u) RETURNING idproducto"));
    q.bind(QStringLiteral("p"), prodServ).bind(QStringLiteral("u"), unidad);
    q.bind(QStringLiteral("i"), ctx.value(QStringLiteral("pIDProducto")));
    // Sent on the pipeline: what the caller left queued before it (a
    // document's previous line) is answered in the same wait.
    db::Pipeline envio(ctx.conn);
    const db::Answer cambiado = db::queueAnswer(q);
    envio.finish();
    if (cambiado.rowCount() == 1) return 1;
    if (!claveValida(ctx.conn, "cat claveprodserv", "idcatalogoprodserv", prodServ) ||
        !claveValida(ctx.conn, "cat claveunidad", "idcatclaveunidad", unidad))
        return -20;
    return 0;
}

// Every product whose trimmed description is the text takes the SAT key.
int actualizarProductosClaves(db::ProcContext &ctx) {
    const qint64 prodServ =
        valor(ctx.conn,
              QStringLiteral("SELECT MIN(idcatalogoprodserv) AS id FROM \"cat claveprodserv\" WHERE claveprodserv = :c"),
              {{"c", ctx.text(QStringLiteral("pClaveProdServ")).trimmed()}}, 0)
            .toLongLong();
    if (prodServ <= 0) return -20;
    // Only the company's own products: another company of the same firm
    // database may describe a different thing with the same words.
    const int n = ejecuta(ctx.conn,
                          QStringLiteral("UPDATE productos SET idcatalogoprodserv = :p "
                                         "WHERE trim(descripcion) = :d AND idempresa = :e"),
                          {{"p", prodServ},
                           {"d", ctx.text(QStringLiteral("pDescripcion")).trimmed()},
                           {"e", ctx.value(QStringLiteral("pIDEmpresa"))}});
    return n > 0 ? n : 0;
}

// A product that a document line names stays: deleting it would take the
// line's description and keys with it.
int eliminarProductos(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDProducto"));
    for (const char *tabla : {"facturas detalles", "notas detalles", "remisiones detalles", "recibos detalles",
                              "cotizaciones detalles", "prefacturas detalles", "liquidaciones de camiones"})
        if (existe(ctx.conn,
                   QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE idproducto = :i").arg(QString::fromLatin1(tabla)),
                   {{"i", id}}))
            return -1;
    ejecuta(ctx.conn,
            QStringLiteral("DELETE FROM \"productos cuentas precios\" WHERE idproductocuenta IN "
                           "(SELECT idproductocuenta FROM \"productos cuentas\" WHERE idproducto = :i)"),
            {{"i", id}});
    ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"productos cuentas\" WHERE idproducto = :i"), {{"i", id}});
    ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"productos precios\" WHERE idproducto = :i"), {{"i", id}});
    return ejecuta(ctx.conn, QStringLiteral("DELETE FROM productos WHERE idproducto = :i"), {{"i", id}}) == 1 ? 1 : 0;
}

}  // namespace

void registraMaestrosProductos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaProductos;1"),
          {{"pNumProducto", K::Integer},   {"pClaveProducto", K::Text},   {"pMarcaProducto", K::Text},
           {"pNomProducto", K::Text},      {"pDescripcion", K::Text},     {"pUniMedProducto", K::Text},
           {"pPresentacion", K::Text},     {"pEsInventario", K::Boolean}, {"pEsDesgloseIVA", K::Boolean},
           {"pTipoProducto", K::Text},     {"pTipoFactura", K::Text},     {"pFamilia", K::Text},
           {"pFechaRegistro", K::DateTime}, {"pIDEmpresa", K::Integer},   {"pIDSucursal", K::Integer},
           {"pIDCuentaContable", K::Integer}, {"pIDCliente", K::Integer}, {"pEsFijo", K::Boolean},
           {"pUsuario", K::Text},           {"pNumeroTomado", K::Boolean}},
          altaProductos);
    r.add(QStringLiteral("stpModProductosDet;1"),
          {{"pIDProducto", K::Integer}, {"pClave", K::Text}, {"pMarca", K::Text}, {"pFamilia", K::Text},
           {"pUnidadMed", K::Text}, {"pDescripcion", K::Text}, {"pPrecio", K::Currency}, {"pPorcIEPS", K::Rate},
           {"pIEPS", K::Currency}, {"pPrecioIEPS", K::Currency}},
          modProductosDet);
    r.add(QStringLiteral("stpAltaProductosPrecios;1"),
          {{"pIDProducto", K::Integer}, {"pFechaRegistroPrecio", K::DateTime}, {"pPrecioBase", K::Currency},
           {"pPrecio1", K::Currency},  {"pPrecio2", K::Currency}, {"pPrecio3", K::Currency}, {"pPrecio4", K::Currency},
           {"pPrecio5", K::Currency},  {"pPrecio6", K::Currency}, {"pPrecio7", K::Currency}, {"pPrecio8", K::Currency},
           {"pPrecio9", K::Currency},  {"pPrecio10", K::Currency}, {"pPorcIEPS", K::Rate}, {"pIEPS", K::Currency},
           {"pPrecioIEPS", K::Currency}},
          altaProductosPrecios);
    r.add(QStringLiteral("stpAltaProdCtasPrecios;1"),
          {{"pIDProductoCuenta", K::Integer}, {"pPrecio", K::Currency}, {"pFecha", K::DateTime}, {"pUsuario", K::Text}},
          altaProdCtasPrecios);
    r.add(QStringLiteral("stpAltaProductoClave;1"),
          {{"pIDProducto", K::Integer}, {"pIDCatalogoProdServ", K::Integer}, {"pIDCatClaveUnidad", K::Integer}},
          altaProductoClave);
    r.add(QStringLiteral("stpActualizarProductosClaves;1"),
          {{"pDescripcion", K::Text}, {"pClaveProdServ", K::Text}, {"pIDEmpresa", K::Integer}},
          actualizarProductosClaves);
    r.add(QStringLiteral("stpEliminarProductosError;1"), {{"pIDProducto", K::Int64}}, eliminarProductos);
}

}  // namespace qv::procedures
