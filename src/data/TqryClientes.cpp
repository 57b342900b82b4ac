/*
 * Sets the SQL text of the lookups of customers, suppliers, salesmen, tax ids, products and
 * commissions. UltCompraCte takes the newest row of each of three tables, so it gives at most
 * three; a UNION takes its column names from the first SELECT, so remission and receipt ids also
 * come back as idfactura. ProductosCtas picks one record per subaccount by comparing a key: the
 * price id, or the negated product-account id when there is no price. The minus sign keeps the two
 * kinds of id from being confused as long as ids are positive.
 */
#include "data/Tqry.h"

// Customers, suppliers, salesmen, the company's RFC table and products.
// Customers and suppliers exist once per currency, so their lookups by
// number, name and RFC all take the currency.
void Tqry::preparaClientes() {
    // Counting only the peso records counts a customer held in several currencies once.
    ClientesTotReg.setSql(
        QStringLiteral("SELECT COUNT(*) AS numclientes FROM vista_clientes_datos_completos WHERE tipomoneda = 'Pesos' "
                       "AND idempresa = :pIDEmpresa"));
    // The id already stands for one customer in one currency, so no currency is bound.
    ClientesporID.setSql(QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idcliente = :pIDCliente"));
    ProveedoresporID.setSql(
        QStringLiteral("SELECT * FROM vista_proveedores_datos_completos WHERE idproveedor = :pIDProveedor"));
    VendedoresporID.setSql(
        QStringLiteral("SELECT * FROM vista_vendedores_datos_completos WHERE idvendedor = :pIDVendedor"));
    // Besides the currency, the kind of supplier is part of the key: the same number may exist
    // under another kind.
    ProveedoresporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_proveedores_datos_completos
WHERE numproveedor = :pNumProveedor AND idempresa = :pIDEmpresa AND tipoproveedor = :pTipoProveedor
  AND idmoneda = :pIDMoneda)"));
    // Salesmen are looked up per branch and take no currency, unlike customers and suppliers.
    VendedoresporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_vendedores_datos_completos
WHERE numvendedor = :pNumVendedor AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal)"));
    VendedoresporNom.setSql(QStringLiteral(R"(SELECT * FROM vista_vendedores_datos_completos
WHERE nomvendedor = :pNomVendedor AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal)"));
    // Blanks around the stored and the typed tax id do not count.
    RFC.setSql(QStringLiteral("SELECT * FROM rfc WHERE TRIM(rfc) = TRIM(CAST(:pRFC AS TEXT))"));
    // The number is searched across the branches of the company, since no branch is bound.
    ClientesporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_clientes_datos_completos
WHERE numcliente = :pNumCliente AND idempresa = :pIDEmpresa AND idmoneda = :pIDMoneda)"));
    // The column is called numproveedor but holds the count of peso records, not a supplier's
    // number.
    ProveedoresTotReg.setSql(QStringLiteral(
        "SELECT COUNT(*) AS numproveedor FROM vista_proveedores_datos_completos WHERE tipomoneda = 'Pesos' "
        "AND idempresa = :pIDEmpresa"));
    // The newest invoice, remission and receipt of the customer, newest first.
    UltCompraCte.setSql(QStringLiteral(R"(SELECT idfactura, numfactura, fecha, totalpagar FROM (
  SELECT * FROM (SELECT f.idfactura, f.numfactura, f.fechafactura AS fecha, f.totalpagar FROM facturas f
                 WHERE f.idcliente = :pIDCliente AND f.idsucursal = :pIDSucursal ORDER BY f.fechafactura DESC, f.idfactura DESC LIMIT 1) uf
  UNION ALL
  SELECT * FROM (SELECT r.idremision, r.numremision, r.fecharemision, r.totalpagar FROM remisiones r
                 WHERE r.idcliente = :pIDCliente AND r.idsucursal = :pIDSucursal ORDER BY r.fecharemision DESC, r.idremision DESC LIMIT 1) ur
  UNION ALL
  SELECT * FROM (SELECT c.idrecibo, c.numrecibo, c.fecharecibo, c.totalpagar FROM recibos c
                 WHERE c.idcliente = :pIDCliente AND c.idsucursal = :pIDSucursal ORDER BY c.fecharecibo DESC, c.idrecibo DESC LIMIT 1) uc
) compras ORDER BY fecha DESC)"));
    // The tax id is compared as stored, without the trimming done by the RFC query, so the caller
    // must bind it in the same form.
    ProveedoresporRFC.setSql(QStringLiteral(R"(SELECT * FROM vista_proveedores_datos_completos
WHERE rfc = :pRFC AND idempresa = :pIDEmpresa AND tipoproveedor = :pTipoProveedor AND idmoneda = :pIDMoneda)"));
    // All seven values must match. A product belongs to a branch, a kind, an invoice type and a
    // customer, and esfijo separates fixed products from the others, so the number alone would be
    // ambiguous.
    ProductosporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_productos_datos_completos
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND tipoproducto = :pTipoProducto
  AND tipofactura = :pTipoFactura AND idcliente = :pIDCliente AND esfijo = :pEsFijo AND numproducto = :pNumProducto)"));
    // Reads the whole table with no company condition and no fixed order.
    RFCList.setSql(QStringLiteral("SELECT * FROM rfc"));
    ProductosporID.setSql(
        QStringLiteral("SELECT * FROM vista_productos_datos_completos WHERE idproducto = :pIDProducto"));
    // One read for the whole prices grid: every subaccount once, with the
    // product-account whose price is newest (one without price when none has).
    ProductosCtas.setSql(QStringLiteral(R"(SELECT c.idcuentacontable, c.posicion, c.nomcuentacontable, c.nomcuentafijo,
       v.idproductocuenta, v.precio, v.fecha
FROM vista_cuentas_contables c
LEFT JOIN vista_productos_cuentas v ON v.idcuentacontable = c.idcuentacontable
  AND COALESCE(v.idproductocuentaprecio, -v.idproductocuenta) =
      (SELECT COALESCE(w.idproductocuentaprecio, -w.idproductocuenta) FROM vista_productos_cuentas w
       WHERE w.idcuentacontable = c.idcuentacontable
       ORDER BY CASE WHEN w.fecha IS NULL THEN 1 ELSE 0 END, w.fecha DESC, w.idproductocuentaprecio DESC,
                w.idproductocuenta DESC
       LIMIT 1)
WHERE c.idempresa = :pIDEmpresa AND c.idsucursal = :pIDSucursal AND c.idctamayor = :pIDCtaMayor
  AND c.esctamayor = 0 AND c.esctatitulo = 0
ORDER BY c.nivelcuenta, c.posicion)"));
    // The kind of customer is asked for here but not in ClientesporNum or ClientesporNom, so a
    // match by number or name can still fail by tax id.
    ClientesporRFC.setSql(QStringLiteral(R"(SELECT * FROM vista_clientes_datos_completos
WHERE rfc = :pRFC AND idempresa = :pIDEmpresa AND idmoneda = :pIDMoneda AND tipocliente = :pTipoCliente)"));
    ClientesporNom.setSql(QStringLiteral(R"(SELECT * FROM vista_clientes_datos_completos
WHERE nomcliente = :pNomCliente AND idempresa = :pIDEmpresa AND idmoneda = :pIDMoneda)"));
    // Exact comparison of the name, not a search by part of it.
    ProveedoresporNom.setSql(QStringLiteral(R"(SELECT * FROM vista_proveedores_datos_completos
WHERE nomproveedor = :pNomProveedor AND idempresa = :pIDEmpresa AND tipoproveedor = :pTipoProveedor
  AND idmoneda = :pIDMoneda)"));
    // Same key as ProductosporNum with the name in place of the number; a change to one condition
    // usually belongs in both.
    ProductosporNom.setSql(QStringLiteral(R"(SELECT * FROM vista_productos_datos_completos
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND tipoproducto = :pTipoProducto
  AND tipofactura = :pTipoFactura AND nomproducto = :pNomProducto AND idcliente = :pIDCliente AND esfijo = :pEsFijo)"));
    // Reads the clientes table directly and names its few columns, so fields that exist only in
    // the full customer view are not available from this list.
    ClientesList.setSql(
        QStringLiteral(R"(SELECT idcliente, idempresa, idsucursal, numcliente, idmoneda, paterno, materno,
       nombre, nomcliente, rfc
FROM clientes WHERE idempresa = :pIDEmpresa AND idmoneda = :pIDMoneda ORDER BY nomcliente)"));
    // Covers the whole company in one currency, in no fixed order; ProvListporTipoProv is the
    // sorted list of one branch.
    ProveedoresList.setSql(QStringLiteral(R"(SELECT * FROM vista_proveedores_datos_completos
WHERE idempresa = :pIDEmpresa AND tipoproveedor = :pTipoProveedor AND idmoneda = :pIDMoneda)"));
    RFCporID.setSql(QStringLiteral("SELECT * FROM rfc WHERE idrfc = :pIDRFC"));
    // Depends on the exact state text: a commission leaves this list as soon as its estadoregistro
    // holds anything else.
    ComisionesPend.setSql(QStringLiteral(R"(SELECT * FROM vista_comisiones_vendedores
WHERE idvendedor = :pIDVendedor AND estadoregistro = 'Pendiente de pago')"));
    // An invoice's number is the company's: the branch's own commission.
    ComisionesporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_comisiones_vendedores
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND numfactura = :pNumFactura
  AND numcomision = :pNumComision)"));
    // May return several rows for one customer, with no set order.
    ClientesMetPago.setSql(QStringLiteral("SELECT * FROM vista_clientes_metodo_pago WHERE idcliente = :pIDCliente"));
    // No currency is bound, so a supplier held in pesos and in another currency appears once for
    // each record. Callers that need a single record use ProveedoresporNum or ProveedoresporNom.
    ProvListporTipoProv.setSql(QStringLiteral(R"(SELECT * FROM vista_proveedores_datos_completos
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND tipoproveedor = :pTipoProveedor
ORDER BY nomproveedor)"));
}
