/*
 * Assigns the SQL for looking up documents, listing them by period and reading their lines.
 * Customer and supplier documents can share a view, so a literal 'Cliente' or 'Proveedor' in the
 * filter keeps them apart. Period lists test year and month as two separate ranges. Queries for
 * lines and register entries take the id of the header, so the header has to be found first.
 */
#include "data/Tqry.h"

// Remissions, receipts, quotations and pre-invoices, supplier invoices by
// supplier, number, id or UUID, and the purchases of travel agencies.
void Tqry::preparaDocumentos() {
    // The status is compared as literal text, so a change to the stored wording 'Pendiente de
    // pago' would leave this list empty.
    FacturasProvPend.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_datos_principales
WHERE idproveedor = :pIDProveedor AND tipofactura = 'Proveedor' AND estadoregistro = 'Pendiente de pago'
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal)"));
    // The supplier is part of the key because two suppliers can use the same invoice number. The
    // branch is not, so an invoice entered at another branch of the company is found too.
    FacturasProvNum.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_datos_principales
WHERE idproveedor = :pIDProveedor AND numfactura = :pNumFactura AND tipofactura = 'Proveedor'
  AND idempresa = :pIDEmpresa)"));
    // Only the stored uuid is trimmed and upper-cased; pUUID is compared as given. The caller
    // therefore passes it already trimmed and in capitals: a stored ' ab12 ' matches 'AB12'. If
    // several invoices hold the same UUID, the lowest idfactura comes first.
    FacturasProvporUUID.setSql(QStringLiteral(R"(SELECT idfactura, fechafactura, serie, numfactura, subtotal, iva,
       porcentajeiva, totalpagar, saldoapagar, idmoneda, tipocambio, tipomoneda, idproveedor, estadoregistro
FROM vista_facturas_datos_principales
WHERE upper(trim(uuid)) = :pUUID AND tipofactura = 'Proveedor' AND idempresa = :pIDEmpresa
ORDER BY idfactura)"));
    // The series is kept in the prefijo column here, although the parameter is called pSerie as in
    // the other lookups.
    RemisionesCteNum.setSql(QStringLiteral(R"(SELECT * FROM vista_remisiones_datos_principales
WHERE numremision = :pNumRemision AND tiporemision = 'Cliente' AND prefijo = :pSerie AND idempresa = :pIDEmpresa)"));
    RemisionesDet.setSql(QStringLiteral(
        "SELECT * FROM vista_remisiones_detalles WHERE idremision = :pIDRemision ORDER BY idremisiondetalle"));
    // Receipts are found by number and company alone; unlike remissions and quotations, no series
    // takes part.
    RecibosCteNum.setSql(QStringLiteral(
        "SELECT * FROM vista_recibos_datos_principales WHERE numrecibo = :pNumRecibo AND tiporecibo = 'Cliente' "
        "AND idempresa = :pIDEmpresa"));
    RecibosDet.setSql(
        QStringLiteral("SELECT * FROM vista_recibos_detalles WHERE idrecibo = :pIDRecibo ORDER BY idrecibodetalle"));
    // The newest documents of the company's branch.
    UltRecibo.setSql(
        QStringLiteral("SELECT * FROM vista_recibos_datos_principales WHERE idempresa = :pIDEmpresa "
                       "AND idsucursal = :pIDSucursal ORDER BY idrecibo DESC LIMIT 1"));
    // Newest means the highest idremision, not the latest date: if remission 11 is dated January
    // and remission 10 March, 11 is returned. tiporemision is not filtered. A branch without
    // remissions gives no row.
    UltRemision.setSql(
        QStringLiteral("SELECT * FROM vista_remisiones_datos_principales WHERE idempresa = :pIDEmpresa "
                       "AND idsucursal = :pIDSucursal ORDER BY idremision DESC LIMIT 1"));
    // Years 2023 to 2024 with months 1 to 3 select January to March of both years, and nothing
    // from April to December 2023. The currency is compared with idmonedaprov, a different column
    // from the idmoneda that FacturasProvporUUID returns.
    FacturasProv.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_datos_principales
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND year(fechafactura) BETWEEN :pEjercicioIni AND :pEjercicioFin
  AND month(fechafactura) BETWEEN :pMesIni AND :pMesFin
  AND tipofactura = 'Proveedor' AND tipoproveedor = :pTipoProveedor AND idmonedaprov = :pIDMoneda)"));
    // For a single month, pass the same value as first and last year and the same value as first
    // and last month; BETWEEN includes both ends.
    RecibosCte.setSql(QStringLiteral(R"(SELECT * FROM vista_recibos_datos_principales
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND year(fecharecibo) BETWEEN :pEjercicioIni AND :pEjercicioFin
  AND month(fecharecibo) BETWEEN :pMesIni AND :pMesFin
  AND tiporecibo = 'Cliente')"));
    // Follows the period rule of RecibosCte, applied to fecharemision.
    RemisionesCte.setSql(QStringLiteral(R"(SELECT * FROM vista_remisiones_datos_principales
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND year(fecharemision) BETWEEN :pEjercicioIni AND :pEjercicioFin
  AND month(fecharemision) BETWEEN :pMesIni AND :pMesFin
  AND tiporemision = 'Cliente')"));
    RemisionesReg.setSql(QStringLiteral(
        "SELECT * FROM vista_remisiones_registro WHERE idremision = :pIDRemision ORDER BY idremisionregistro"));
    // Sample rows of the purchase report: the company and branch's five
    // highest, shown ascending.
    ComprasRep.setSql(QStringLiteral(R"(SELECT * FROM (
  SELECT * FROM vista_compras_facturas
  WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND tipofactura = 'Proveedor'
  ORDER BY serie DESC, numcompra DESC, idfactura DESC LIMIT 5) ultimas
ORDER BY serie, numcompra, idfactura)"));
    // A supplier serves every branch of its company: the branch's own.
    ComprasPendPago.setSql(QStringLiteral(R"(SELECT * FROM vista_compras_facturas_principales
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND idproveedor = :pIDProveedor
  AND tipofactura = 'Proveedor')"));
    // Purchase numbers run over the whole database, so a number alone could
    // name another company's purchase: the company is part of the lookup.
    ComprasporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_compras_facturas
WHERE numcompra = :pNumCompra AND idempresa = :pIDEmpresa AND tipofactura = 'Proveedor' ORDER BY idfactura)"));
    // Compares pNumFactura with numfaccomp, not with numfactura as FacturasProvNum does. The
    // company is not checked; the supplier alone narrows the search.
    FacturasProvNumComp.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_datos_principales
WHERE idproveedor = :pIDProveedor AND numfaccomp = :pNumFactura AND tipofactura = 'Proveedor')"));
    CotizacionesCompl.setSql(
        QStringLiteral("SELECT * FROM vista_cotizaciones_datos_completos WHERE idcotizacion = :pIDCotizacion"));
    // Number and series identify a quotation together, within the company; the branch is not
    // checked.
    CotizacionesCteNum.setSql(QStringLiteral(R"(SELECT * FROM vista_cotizaciones_datos_principales
WHERE idempresa = :pIDEmpresa AND numcotizacion = :pNumCotizacion AND serie = :pSerie
  AND tipocotizacion = 'Cliente')"));
    CotizacionesDet.setSql(QStringLiteral(
        "SELECT * FROM vista_cotizaciones_detalles WHERE idcotizacion = :pIDCotizacion ORDER BY idcotizaciondetalle"));
    RecibosReg.setSql(
        QStringLiteral("SELECT * FROM vista_recibos_registro WHERE idrecibo = :pIDRecibo ORDER BY idreciboregistro"));
    // The supplier has to match as well as the id, so the id of another supplier's invoice gives
    // no row instead of that invoice.
    FacturasProvID.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_datos_principales
WHERE idproveedor = :pIDProveedor AND idfactura = :pIDFactura AND tipofactura = 'Proveedor')"));
    PrefacturaporID.setSql(
        QStringLiteral("SELECT * FROM vista_prefacturas_completo WHERE idprefactura = :pIDPrefactura"));
}
