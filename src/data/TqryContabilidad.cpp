/*
 * Gives the accounting queries of Tqry their SQL text; running them and reading the rows is left
 * to the callers. Values enter through the named :p parameters, so a caller has to supply them
 * before it opens a query. Accounts are told apart by two flags: esctatitulo = 1 is a title,
 * esctamayor = 1 with esctatitulo = 0 a major account, and both at 0 a subaccount. Sums are made
 * in the database and cast to BIGINT, so totals arrive as whole integers. Queries on conta_general
 * read the shared catalogue and take no company or branch.
 */
#include "data/Tqry.h"

// The chart of accounts, the ledger, journal entries, balances, federal tax
// declarations and the nómina register.  Dates are compared on their date
// part ("yyyy-mm-dd"), so a stored time of day never moves a movement to
// another day on either engine.
void Tqry::preparaContabilidad() {
    // The id and the document name are matched together, because iddocumento alone does not say
    // which kind of document it numbers. Lines whose nomcuentafijo is '0' are left out, and so are
    // those where it is NULL, since NULL <> '0' is not true in SQL.
    CuentaIVADoc.setSql(QStringLiteral(R"(SELECT * FROM vista_contabilidad
WHERE iddocumento = :pIDDocumento AND documento = :pNomDocumento AND nomctamayorfijo = :pNomCtaMayorFijo
  AND nomcuentafijo <> '0'
ORDER BY idcontabilidad)"));
    // The id is the whole key: neither company nor branch is checked, so a caller that needs an
    // account of its own company has to compare idempresa itself.
    CtasContablesporID.setSql(
        QStringLiteral("SELECT * FROM vista_cuentas_contables WHERE idcuentacontable = :pIDCuentaContable"));
    // The base catalogue is shared by every firm: it lives in the central
    // database.
    CtasMuestraporID.setSql(QStringLiteral(
        "SELECT * FROM conta_general.vista_catalogo_muestra WHERE idcuentacontable = :pIDCuentaContable"));
    // Balances up to the day before pFechaFinal (callers pass the next day).
    SaldoCuenta.setSql(
        QStringLiteral(R"(SELECT CAST(SUM(cargo) AS BIGINT) AS cargo, CAST(SUM(abono) AS BIGINT) AS abono,
       CAST(SUM(saldo) AS BIGINT) AS saldo
FROM vista_cuentas_saldos
WHERE idcuentacontable = :pIDCuentaContable
  AND substr(CAST(fecha AS TEXT), 1, 10) < substr(CAST(:pFechaFinal AS TEXT), 1, 10))"));
    // Works like SaldoCuenta, but adds up the movements of all accounts under one idctamayor. With
    // pFechaFinal = 2024-02-01, a movement stored as 2024-01-31 23:59 counts and one of 2024-02-01
    // 00:00 does not. An aggregate without GROUP BY returns one row even when nothing matches, and
    // its sums are then NULL, so test the values for NULL, not the query for emptiness.
    SaldoCtaMay.setSql(
        QStringLiteral(R"(SELECT CAST(SUM(cargo) AS BIGINT) AS cargo, CAST(SUM(abono) AS BIGINT) AS abono,
       CAST(SUM(saldo) AS BIGINT) AS saldo
FROM vista_cuentas_saldos
WHERE idctamayor = :pIDCtaMayor
  AND substr(CAST(fecha AS TEXT), 1, 10) < substr(CAST(:pFechaFinal AS TEXT), 1, 10))"));
    // All seven values have to match together. There is no ORDER BY, so if several rows match,
    // their order is up to the engine.
    Nominas.setSql(QStringLiteral(R"(SELECT * FROM nominas
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND ejercicio = :pEjercicio AND mes = :pMes
  AND tiponomina = :pTipoNomina AND numperiodo = :pNumPeriodo AND idperiodotrabajo = :pIDPeriodoTrabajo)"));
    // Selects the entries of one type in one month. The entry number is not part of the filter, so
    // expect several rows, in no fixed order.
    Polizas.setSql(QStringLiteral(R"(SELECT * FROM vista_polizas
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND ejercicio = :pEjercicio AND mes = :pMes
  AND tipopoliza = :pTipoPoliza)"));
    // The lines of a journal entry summed per account.
    PolizasDet.setSql(QStringLiteral(R"(SELECT idpoliza, idempresa, idsucursal, numpoliza, ejercicio, mes, tipopoliza,
       idcuentacontable, numcuentacontable, nomcuentacontable, nomcuentafijo, posicion, naturaleza, idctamayor,
       posicionctamayor, nomctamayor, nomctamayorfijo,
       CAST(SUM(cargo) AS BIGINT) AS cargo, CAST(SUM(abono) AS BIGINT) AS abono
FROM vista_polizas_detalles
WHERE idpoliza = :pIDPoliza
GROUP BY idpoliza, idempresa, idsucursal, numpoliza, ejercicio, mes, tipopoliza, idcuentacontable,
         numcuentacontable, nomcuentacontable, nomcuentafijo, posicion, naturaleza, idctamayor, posicionctamayor,
         nomctamayor, nomctamayorfijo
ORDER BY posicionctamayor, posicion)"));
    // Searches from the other side than CuentaIVADoc: the key is the document a line refers to
    // (iddocumentoref, documentoref), not the one that owns it. Both halves are needed, since the
    // same id can occur under another documentoref.
    Contabilidad.setSql(QStringLiteral(R"(SELECT * FROM vista_contabilidad
WHERE idempresa = :pIDEmpresa AND iddocumentoref = :pIDDocumentoRef AND documentoref = :pDocumentoRef
ORDER BY idcontabilidad)"));
    // The lines referenced to the vouchers of one deposit, per account and
    // movement type.
    ContabilidadDep.setSql(
        QStringLiteral(R"(SELECT conta.idctamayor, conta.posicionctamayor, conta.numctamayor, conta.nomctamayor,
       conta.nomctamayorfijo, conta.esctamayor, conta.idcuentacontable, conta.posicion, conta.numcuentacontable,
       conta.nomcuentacontable, conta.nomcuentafijo, conta.tipomovimiento, conta.naturaleza, f.iddeposito,
       CAST(SUM(conta.importe) AS BIGINT) AS importe, CAST(SUM(conta.cargo) AS BIGINT) AS cargo,
       CAST(SUM(conta.abono) AS BIGINT) AS abono
FROM vista_contabilidad conta
JOIN vista_fichas_deposito f ON f.idficha = conta.iddocumentoref
WHERE conta.documentoref = 'Ficha' AND f.idempresa = :pIDEmpresa AND f.idsucursal = :pIDSucursal
  AND f.iddeposito = :pIDDeposito
GROUP BY conta.idctamayor, conta.posicionctamayor, conta.numctamayor, conta.nomctamayor, conta.nomctamayorfijo,
         conta.esctamayor, conta.idcuentacontable, conta.posicion, conta.numcuentacontable,
         conta.nomcuentacontable, conta.nomcuentafijo, conta.tipomovimiento, conta.naturaleza, f.iddeposito
ORDER BY conta.tipomovimiento DESC, conta.posicionctamayor, conta.posicion)"));
    // The description has to match in full. Year and month are not filtered, so a description used
    // in two months brings back both entries.
    PolizaDesc.setSql(QStringLiteral(R"(SELECT * FROM vista_polizas
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND descripcion = :pDescripcion)"));
    // Takes the major account with the given nomcuentafijo. If several carry it, the ORDER BY
    // makes the lowest id win: of 40 and 75 it returns 40. Without that order LIMIT 1 could pick a
    // different account from one run to the next. No match gives no row.
    CtaMayor.setSql(QStringLiteral(R"(SELECT idcuentacontable FROM vista_cuentas_contables
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND nomcuentafijo = :pNomCuentaFijo
  AND esctamayor = 1 AND esctatitulo = 0
ORDER BY idcuentacontable LIMIT 1)"));
    // The same choice as CtaMayor one level down. pIDCtaMayor is part of the key because a
    // nomcuentafijo may be repeated under different major accounts; without it the lowest id among
    // all of them would be returned.
    SubCuenta.setSql(QStringLiteral(R"(SELECT idcuentacontable FROM vista_cuentas_contables
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND nomcuentafijo = :pNomCuentaFijo
  AND idctamayor = :pIDCtaMayor AND esctamayor = 0 AND esctatitulo = 0
ORDER BY idcuentacontable LIMIT 1)"));
    // Looks for nomcuentacontable, where CtaMayor looks for nomcuentafijo, so the two are not
    // interchangeable. There is no LIMIT: accounts that share the name all come back.
    CtaMayorNom.setSql(QStringLiteral(R"(SELECT * FROM vista_cuentas_contables
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND nomcuentacontable = :pNomCuenta
  AND esctamayor = 1 AND esctatitulo = 0)"));
    // Has the same filter as SubCtasList but no order. Use SubCtasList where the sequence of the
    // accounts matters.
    CuentasContablesSub.setSql(QStringLiteral(R"(SELECT * FROM vista_cuentas_contables
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND idctamayor = :pIDCtaMayor
  AND esctamayor = 0 AND esctatitulo = 0)"));
    // Finds a subaccount by its nomcuentacontable within one major account; the same name under
    // another major account is not returned.
    SubCuentaNom.setSql(QStringLiteral(R"(SELECT * FROM vista_cuentas_contables
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND nomcuentacontable = :pNomCuenta
  AND idctamayor = :pIDCtaMayor AND esctamayor = 0 AND esctatitulo = 0)"));
    // The level sorts before the position, so an account at level 1, position 5 comes ahead of one
    // at level 2, position 1. SubCtasList uses the same order for the firm's own accounts.
    SubCtasMuestra.setSql(QStringLiteral(R"(SELECT * FROM conta_general.vista_catalogo_muestra
WHERE idctamayor = :pIDCtaMayor AND esctamayor = 0 AND esctatitulo = 0
ORDER BY nivelcuenta, posicion)"));
    // idantecesor = 0 means that no account stands above this one, so only the top titles are
    // listed; titles nested below another are left out.
    CtasMuestraTitulo.setSql(QStringLiteral(R"(SELECT * FROM conta_general.vista_catalogo_muestra
WHERE idantecesor = 0 AND esctatitulo = 1 ORDER BY nomcuentacontable)"));
    SubCtasList.setSql(QStringLiteral(R"(SELECT * FROM vista_cuentas_contables
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND idctamayor = :pIDCtaMayor
  AND esctamayor = 0 AND esctatitulo = 0
ORDER BY nivelcuenta, posicion)"));
    // The counterpart of CtasMuestraTitulo for the firm's own chart, hence the added company and
    // branch.
    CtasContaTitulo.setSql(QStringLiteral(R"(SELECT * FROM vista_cuentas_contables
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND idantecesor = 0 AND esctatitulo = 1
ORDER BY nomcuentacontable)"));
    // Only accounts with esfiscal = 1 are listed. A major account without that flag is missing
    // here, although CtaMayorNom still finds it by name.
    CtasMayorList.setSql(QStringLiteral(R"(SELECT * FROM vista_cuentas_contables
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND esfiscal = 1 AND esctamayor = 1 AND esctatitulo = 0
ORDER BY nivelcuenta, posicion)"));
    // A document's own lines (no referenced document) on one major account,
    // summed per subaccount, movement type and RFC; debits first.
    ContabilidadDoc.setSql(
        QStringLiteral(R"(SELECT idctamayor, posicionctamayor, idcuentacontable, posicion, numcuentacontable,
       nomcuentacontable, nomcuentafijo, tipomovimiento, naturaleza, idrfc,
       CAST(SUM(importe) AS BIGINT) AS importe, CAST(SUM(cargo) AS BIGINT) AS cargo,
       CAST(SUM(abono) AS BIGINT) AS abono
FROM vista_contabilidad
WHERE idempresa = :pIDEmpresa AND documento = :pDocumento AND iddocumento IN (:pIDDocumento)
  AND idctamayor = :pIDCtaMayor AND documentoref = '' AND iddocumentoref = 0
GROUP BY idctamayor, posicionctamayor, idcuentacontable, posicion, numcuentacontable, nomcuentacontable,
         nomcuentafijo, tipomovimiento, naturaleza, idrfc
ORDER BY tipomovimiento DESC, posicionctamayor, posicion, idrfc)"));
    // Gives the highest position among the subaccounts of that major account: for 3, 7 and 12 it
    // returns 12. The column is upper-cased before the comparison, so the literal has to stay in
    // capitals. With no subaccounts the single row holds NULL, which a caller has to tell apart
    // from a real position.
    AcreedDivActivosMax.setSql(QStringLiteral(R"(SELECT MAX(posicion) AS posicion FROM vista_cuentas_contables
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND esctamayor = 0
  AND upper(nomctamayorfijo) = 'ACREEDORES DIVERSOS')"));
    ImpuestosporID.setSql(
        QStringLiteral("SELECT * FROM vista_impuestos_datos_principales WHERE idimpuesto = :pIDImpuesto"));
    // Returns one amount per ledger line, not a sum, and reads the contabilidad table directly
    // instead of the view. The branch is not filtered, so lines of every branch of the company are
    // included.
    contaTot.setSql(QStringLiteral(R"(SELECT importe FROM contabilidad
WHERE idempresa = :pIDEmpresa AND idcuentacontable = :pIDCuentaContable AND tipopoliza = :pTipoPoliza
  AND ejercicio = :pEjercicio AND mes = :pMes
ORDER BY idcontabilidad)"));
    // The lines of the federal tax payments with that payment line, and the
    // lines of the cheques that paid them.
    LineaCapConta.setSql(QStringLiteral(R"(SELECT * FROM vista_contabilidad
WHERE (idempresa = :pIDEmpresa AND documento = 'Imp Fed.'
       AND iddocumento IN (SELECT i.idimpuesto FROM vista_impuestos_datos_principales i
                           WHERE i.lineacaptura = :pLineaCaptura))
   OR (documentoref = 'CH'
       AND iddocumentoref IN (SELECT r.idcheque FROM vista_impuestos_registro r
                              WHERE r.idimpuesto IN (SELECT i.idimpuesto FROM vista_impuestos_datos_principales i
                                                     WHERE i.lineacaptura = :pLineaCaptura)))
ORDER BY tipomovimiento DESC, posicionctamayor, nivelcuenta, posicion)"));
    // Leads from an account to the idcuentafluctuacion linked with it, by the account's id alone.
    CuentasFlucID.setSql(
        QStringLiteral(R"(SELECT idcuentacontablefluc, idcuentacontable, nomcuentacontable, idcuentafluctuacion
FROM vista_cuentas_contables_fluctuacion WHERE idcuentacontable = :pIDCuentaContable)"));
}
