/*
 * Holds the per-rate tax statements of an invoice and assigns the SQL of the invoice and note
 * queries. The two tax statements are free functions in qv::data, so code outside Tqry can run
 * exactly the same text; preparaFacturas puts them into TasasIVAFac and TasasIEPSFac. A change to
 * either function therefore reaches all its users at once.
 */
#include "data/TasasFactura.h"
#include "data/Tqry.h"

// Customer and supplier invoices (told apart by tipofactura), their lines and
// taxes per rate, the notary, leasing and payment-complement data attached to
// them, and credit and charge notes.  Year and month ranges are compared
// separately: years from the first to the last, months from the first to the
// last (11 to 2 selects nothing).

// The IVA's base ("subtotal") is the lines' subtotal with the IEPS charged on
// them (LIVA arts. 12, 18); the IEPS's base is the subtotal alone.
QString qv::data::sqlTasasIVAFactura() {
    // Two lines at one rate, with subtotal 1000 and ieps 80, and subtotal 500 and ieps NULL, give
    // a base of 1580. Without COALESCE the second line's sum would be NULL and SUM would skip it,
    // leaving 1080. Zero-rated and exempt lines both have rate 0, so grouping by the two flags
    // keeps them in separate rows. A line at 0 with neither flag set is left out.
    return QStringLiteral(R"(SELECT porcentajeiva, CAST(SUM(iva) AS BIGINT) AS iva,
       CAST(SUM(subtotal + COALESCE(ieps, 0)) AS BIGINT) AS subtotal, estasacero, esexenta
FROM "facturas detalles"
WHERE idfactura = :pIDFactura
  AND (porcentajeiva > 0 OR (porcentajeiva = 0 AND (estasacero = 1 OR esexenta = 1)))
GROUP BY porcentajeiva, estasacero, esexenta
ORDER BY porcentajeiva, estasacero, esexenta)");
}
QString qv::data::sqlTasasIEPSFactura() {
    // ieps > 0 removes lines without IEPS from the base as well as from the tax: 1000 with ieps 80
    // plus 500 with ieps 0 gives a base of 1000, not 1500. An invoice without IEPS returns no
    // rows.
    return QStringLiteral(R"(SELECT porcentajeieps, CAST(SUM(ieps) AS BIGINT) AS ieps,
       CAST(SUM(subtotal) AS BIGINT) AS subtotal
FROM "facturas detalles" WHERE idfactura = :pIDFactura AND ieps > 0
GROUP BY porcentajeieps ORDER BY porcentajeieps)");
}

void Tqry::preparaFacturas() {
    // Series and the electronic flag belong to the key, as an electronic and a printed invoice may
    // carry the same number.
    FacturasCteNum.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_datos_principales
WHERE numfactura = :pNumFactura AND eselectronica = :pEsElectronica AND serie = :pSerie AND tipofactura = 'Cliente'
  AND idempresa = :pIDEmpresa)"));
    FacturasDet.setSql(QStringLiteral(
        "SELECT * FROM vista_facturas_detalles WHERE idfactura = :pIDFactura ORDER BY idfacturadetalle"));
    // tipocomprobante is trimmed and upper-cased first, so ' Ingreso' matches. Other types, and
    // rows where it is NULL, are excluded.
    FacturasCte.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_datos_principales
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND year(fechafactura) BETWEEN :pEjercicioIni AND :pEjercicioFin
  AND month(fechafactura) BETWEEN :pMesIni AND :pMesFin
  AND tipofactura = 'Cliente' AND idmonedacte = :pIDMonedaCte AND clasificacionfac = :pTipoProducto
  AND UPPER(TRIM(tipocomprobante)) = 'INGRESO')"));
    // tipofactura is not checked: the id may bring back a customer or a supplier invoice, and the
    // caller has to look at that column if it matters.
    FacturasporID.setSql(
        QStringLiteral("SELECT * FROM vista_facturas_datos_principales WHERE idfactura = :pIDFactura"));
    NotasDet.setSql(
        QStringLiteral("SELECT * FROM vista_notas_detalles WHERE idnota = :pIDNota ORDER BY idnotadetalle"));
    FacturasReg.setSql(QStringLiteral(
        "SELECT * FROM vista_facturas_registro WHERE idfactura = :pIDFactura ORDER BY idfacturaregistro"));
    FacturasCompl.setSql(QStringLiteral("SELECT * FROM vista_facturas_datos_completos WHERE idfactura = :pIDFactura"));
    TasasIVAFac.setSql(qv::data::sqlTasasIVAFactura());
    TasasIEPSFac.setSql(qv::data::sqlTasasIEPSFactura());
    // Differs from the invoice version: no IEPS is added to the base, and lines at rate 0 are
    // kept, as one row that does not separate zero-rated from exempt.
    TasasIVANota.setSql(QStringLiteral(R"(SELECT porcentajeiva, CAST(SUM(iva) AS BIGINT) AS iva,
       CAST(SUM(subtotal) AS BIGINT) AS subtotal
FROM "notas detalles" WHERE idnota = :pIDNota
GROUP BY porcentajeiva ORDER BY porcentajeiva)"));
    // Does not look at eselectronica, so one number can return both an electronic and a printed
    // invoice. FacCteNumCElec adds that condition.
    FacCteNumComp.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_datos_principales
WHERE tipofactura = 'Cliente' AND numfaccomp = :pNumFactura AND idempresa = :pIDEmpresa)"));
    // The table name contains spaces and has to stay in double quotes; the raw string lets them
    // stand unescaped.
    FacArrendamiento.setSql(QStringLiteral(
        R"(SELECT idfactura, numpredial, ubicacion FROM "facturas arrendamiento" WHERE idfactura = :pIDFactura)"));
    FacCteNumCElec.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_datos_principales
WHERE tipofactura = 'Cliente' AND numfaccomp = :pNumFactura AND eselectronica = :pEsElectronica
  AND idempresa = :pIDEmpresa)"));
    // tiponota is part of the key, so notes of different types may share a series and number
    // without being confused.
    NotaCteNum.setSql(QStringLiteral(R"(SELECT * FROM vista_notas_datos_completos
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND tiponota = :pTipoNota AND serie = :pSerie
  AND numnota = :pNumNota AND eselectronica = :pEsElectronica)"));
    NotaCompl.setSql(QStringLiteral("SELECT * FROM vista_notas_datos_completos WHERE idnota = :pIDNota"));
    // Takes the id of one line, where FacturasDet takes the invoice's id and returns all its
    // lines.
    FacDetalle.setSql(QStringLiteral("SELECT * FROM vista_facturas_detalles WHERE idfacturadetalle = :pIDFacturaDet"));
    // The notary queries are keyed by idfacturanotario, not by idfactura; passing an invoice id
    // would select unrelated rows or none.
    FacNotariosInm.setSql(
        QStringLiteral("SELECT * FROM vista_facturas_notarios_inmuebles WHERE idfacturanotario = :pIDFacturaNotario"));
    FacNotariosEnaj.setSql(
        QStringLiteral(R"(SELECT * FROM "facturas notarios enajenantes" WHERE idfacturanotario = :pIDFacturaNotario)"));
    FacNotariosAdq.setSql(QStringLiteral(
        R"(SELECT * FROM "facturas notarios adquirientes" WHERE idfacturanotario = :pIDFacturaNotario)"));
    FacNotarios.setSql(
        QStringLiteral("SELECT * FROM vista_facturas_notarios WHERE idfacturanotario = :pIDFacturaNotario"));
    // The period is tested on the stored ejercicio and mes columns, not computed from a date as in
    // FacturasCte.
    Notas.setSql(QStringLiteral(R"(SELECT * FROM vista_notas
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND ejercicio BETWEEN :pEjercicioIni AND :pEjercicioFin AND mes BETWEEN :pMesIni AND :pMesFin
  AND tiponota = :pTipoNota AND tipofactura = :pTipoFactura)"));
    FacComplPago.setSql(
        QStringLiteral("SELECT * FROM vista_facturas_complpago_datos_completos WHERE idfactura = :pIDFactura"));
}
