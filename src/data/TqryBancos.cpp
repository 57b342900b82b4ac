/*
 * Sets the SQL text of the treasury queries that callers later bind and open by name. Cheques,
 * transfers and card payments share one view and one numcheque column, so tipocheque tells them
 * apart wherever a number is looked up or the highest one is read. ChequesContaporID joins two
 * grouped halves, marked 'Mayor' and 'Subcuenta', whose columns must stay in the same order and
 * number for the UNION ALL. It is also the one query here set to be fetched whole, because
 * ChequesContaporIDtotalchequeletra and ChequesContaporIDdesccheque refuse to work otherwise.
 */
#include "data/Tqry.h"

// Treasury: bank accounts, cheques, transfers and card payments with their
// next numbers, deposits and their vouchers, collection kinds, petty cash,
// advances and sundry creditors.
void Tqry::preparaBancos() {
    // Only active accounts are offered; BancosCtasporNum has no such condition and can also return
    // an inactive one.
    BancosList.setSql(QStringLiteral(R"(SELECT * FROM vista_bancos_cuentas
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND estadoregistro = 'Activo')"));
    // pClave is compared with nombanco, so the caller binds the bank's name there, together with
    // the account number.
    BancosNomCta.setSql(QStringLiteral(R"(SELECT * FROM vista_bancos_cuentas
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND nombanco = :pClave
  AND cuentabancaria = :pCuentaBancaria AND estadoregistro = 'Activo')"));
    // Cheques are numbered over the life of the account; transfers, card
    // payments and statement entries per month and year of their date.
    ChequesNumMax.setSql(QStringLiteral(R"(SELECT MAX(numcheque) AS numcheque FROM vista_cheques_datos_principales
WHERE idbancocuenta = :pIDBancoCuenta AND tipocheque = 'Cheque')"));
    // The bank account is found by its ledger account, not by its own id.
    BancosID.setSql(QStringLiteral("SELECT * FROM vista_bancos_cuentas WHERE idcuentacontable = :pIDBancoCuenta"));
    // Same lines as DepositosFichas but with no ORDER BY, so the row order must not be relied on.
    DepositosList.setSql(QStringLiteral(R"(SELECT * FROM vista_depositos_detalles
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND ejercicio = :pEjercicio
  AND numdeposito = :pNumDeposito AND idbancocuenta = :pIDBancoCuenta AND mes = :pMes)"));
    // Does not look at eliminado, so a collection kind marked as deleted is still found here,
    // while Cobranzas leaves it out.
    CobranzasTipo.setSql(QStringLiteral("SELECT * FROM vista_cobranzas WHERE tipocobranza = :pTipoCobranza"));
    BancoCve.setSql(QStringLiteral("SELECT * FROM vista_bancos WHERE nombanco = :pNomBanco"));
    // A deposit number does not stand alone: company, branch, year, month and bank account
    // complete the key. This reads the deposit's own record, and DepositosFichas takes the same
    // six parameters to read its lines.
    Depositos.setSql(QStringLiteral(R"(SELECT * FROM depositos
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND ejercicio = :pEjercicio
  AND numdeposito = :pNumDeposito AND idbancocuenta = :pIDBancoCuenta AND mes = :pMes)"));
    // Sorted by numficha so that the lines come out in slip order.
    DepositosFichas.setSql(QStringLiteral(R"(SELECT * FROM vista_depositos_detalles
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND ejercicio = :pEjercicio
  AND numdeposito = :pNumDeposito AND idbancocuenta = :pIDBancoCuenta AND mes = :pMes
ORDER BY numficha)"));
    // The company and branch's newest deposit slip.
    UltFicha.setSql(QStringLiteral(R"(SELECT * FROM vista_fichas_deposito
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal ORDER BY idficha DESC LIMIT 1)"));
    // The bank number is looked up within one company and branch, whatever the state of the
    // account.
    BancosCtasporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_bancos_cuentas
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND numbanco = :pNumBanco)"));
    // The driver and the kind of box are part of the key, so the same number can exist for several
    // drivers in one month. All six values are compared with =, which in SQL never matches NULL: a
    // parameter bound to NULL finds nothing.
    CajaChicaporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_caja_chica
WHERE idempresa = :pIDEmpresa AND numcajachica = :pNumCajaChica AND ejercicio = :pEjercicio AND mes = :pMes
  AND tipocaja = :pTipoCaja AND idchofer = :pIDChofer)"));
    // Needs only the idcajachica read through CajaChicaporNum; ordering by the line's own id keeps
    // the sequence stable between reads.
    CajaChicaDet.setSql(QStringLiteral(
        "SELECT * FROM vista_caja_chica_detalles WHERE idcajachica = :pIDCajaChica ORDER BY idcajachicadetalle"));
    // The month and year conditions make the numbering start again each month. With transfers 1, 2
    // and 3 dated March 2024 it gives 3 for that month, and NULL for April until one is stored;
    // the caller must treat that NULL as no number yet.
    TranNumMax.setSql(QStringLiteral(R"(SELECT MAX(numcheque) AS numcheque FROM vista_cheques_datos_principales
WHERE idbancocuenta = :pIDBancoCuenta AND tipocheque = 'Transferencia'
  AND month(fecha) = :pMes AND year(fecha) = :pEjercicio)"));
    // Years and months are two separate conditions, not one span of dates. Years 2023 to 2024 with
    // months 1 to 3 give the first quarter of both years, and a first month greater than the last
    // gives no rows.
    Cheques.setSql(QStringLiteral(R"(SELECT * FROM vista_cheques_datos_principales
WHERE idbancocuenta = :pIDBancoCuenta AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND tipocheque = :pTipoCheque
  AND year(fecha) BETWEEN :pEjercicioIni AND :pEjercicioFin AND month(fecha) BETWEEN :pMesIni AND :pMesFin)"));
    // The kind is fixed because a transfer or card payment of the same account may carry the same
    // numcheque.
    ChequeNum.setSql(QStringLiteral(R"(SELECT * FROM vista_cheques_datos_principales
WHERE idbancocuenta = :pIDBancoCuenta AND numcheque = :pNumCheque AND tipocheque = 'Cheque')"));
    // Same monthly numbering as TranNumMax, counted apart for debit card payments. The literal
    // must equal the stored tipocheque exactly, accent included, or the result is NULL as if no
    // payment existed.
    TarjetaNumMax.setSql(QStringLiteral(R"(SELECT MAX(numcheque) AS numcheque FROM vista_cheques_datos_principales
WHERE idbancocuenta = :pIDBancoCuenta AND tipocheque = 'Tarjeta de Débito'
  AND month(fecha) = :pMes AND year(fecha) = :pEjercicio)"));
    // Finds the payment by id alone, whatever its kind, so a transfer or card payment is returned
    // too.
    ChequesporID.setSql(QStringLiteral("SELECT * FROM vista_cheques_datos_principales WHERE idcheque = :pIDCheque"));
    // Fixed to supplier advances and not limited by date or currency; AnticiposDet takes the kind,
    // month and currency as parameters.
    AnticiposporProv.setSql(
        QStringLiteral("SELECT * FROM vista_anticipos WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal "
                       "AND idproveedor = :pIDProveedor AND tipoanticipo = 'Proveedor'"));
    // The view holds rows for major accounts and for subaccounts, and esctamayor is not filtered
    // here. Whoever adds up amounts must take one of the two kinds, or the same money counts
    // twice. Ordering by kind and number keeps the rows of one payment together.
    ChequesConta.setSql(QStringLiteral(R"(SELECT * FROM vista_cheques_contabilidad
WHERE ejercicio = :pEjercicio AND mes = :pMes AND idbancocuenta = :pIDBancoCuenta AND idempresa = :pIDEmpresa
  AND tipocheque = :pTipoCheque
ORDER BY ejercicio, mes, tipocheque, numcheque, numtarjeta)"));
    // Year and month are taken from the advance's own date. The currency is required, so amounts
    // of different currencies are not mixed in one result.
    AnticiposDet.setSql(QStringLiteral(R"(SELECT * FROM vista_anticipos_detalles
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND tipoanticipo = :pTipoAnticipo
  AND year(fechaanticipo) = :pEjercicio AND month(fechaanticipo) = :pMes
  AND idmoneda = :pIDMoneda AND tipoproveedor = :pTipoProveedor)"));
    // The cheque voucher: the entry of the cheque summed once per major
    // account and once per subaccount, debits before credits.  The view
    // already gives one row per major account and one per subaccount
    // (esctamayor): each half reads its own, so no amount is counted twice.
    ChequesContaporID.setSql(
        QStringLiteral(R"(SELECT idcheque, idempresa, idsucursal, idbancocuenta, tipocheque, clavecheque,
       numtarjeta, numcheque, numchequecomp, mes, ejercicio, fecha, totalcheque, beneficiario, descripcion,
       concepto, estadoregistro, claveempresa, razonsocial, rfcempresa, nombanco, cuentabancaria, tipomoneda,
       tipomovimiento, idctamayor, posicionctamayor, CAST(posicionctamayor AS TEXT) AS posicionmaystr,
       '' AS posicionstr, 0 AS posicion, idctamayor AS idcuentacontable, numctamayor AS numcuentacontable,
       nomctamayor AS nomcuentacontable, 'Mayor' AS tipocuenta,
       CAST(SUM(importe) AS BIGINT) AS importe, CAST(SUM(cargo) AS BIGINT) AS cargo,
       CAST(SUM(abono) AS BIGINT) AS abono
FROM vista_cheques_contabilidad
WHERE idcheque = :pIDCheque AND esctamayor = 1
GROUP BY idcheque, idempresa, idsucursal, idbancocuenta, tipocheque, clavecheque, numtarjeta, numcheque,
         numchequecomp, mes, ejercicio, fecha, totalcheque, beneficiario, descripcion, concepto, estadoregistro,
         claveempresa, razonsocial, rfcempresa, nombanco, cuentabancaria, tipomoneda, tipomovimiento, idctamayor,
         posicionctamayor, numctamayor, nomctamayor
UNION ALL
SELECT idcheque, idempresa, idsucursal, idbancocuenta, tipocheque, clavecheque,
       numtarjeta, numcheque, numchequecomp, mes, ejercicio, fecha, totalcheque, beneficiario, descripcion,
       concepto, estadoregistro, claveempresa, razonsocial, rfcempresa, nombanco, cuentabancaria, tipomoneda,
       tipomovimiento, idctamayor, posicionctamayor, CAST(posicionctamayor AS TEXT),
       CAST(posicion AS TEXT), posicion, idcuentacontable, numcuentacontable, nomcuentacontable, 'Subcuenta',
       CAST(SUM(importe) AS BIGINT), CAST(SUM(cargo) AS BIGINT), CAST(SUM(abono) AS BIGINT)
FROM vista_cheques_contabilidad
WHERE idcheque = :pIDCheque AND esctamayor = 0
GROUP BY idcheque, idempresa, idsucursal, idbancocuenta, tipocheque, clavecheque, numtarjeta, numcheque,
         numchequecomp, mes, ejercicio, fecha, totalcheque, beneficiario, descripcion, concepto, estadoregistro,
         claveempresa, razonsocial, rfcempresa, nombanco, cuentabancaria, tipomoneda, tipomovimiento, idctamayor,
         posicionctamayor, posicion, idcuentacontable, numcuentacontable, nomcuentacontable
ORDER BY tipomovimiento DESC, posicionctamayor, posicion)"));
    // Its calculated fields (the amount in words, the description) run
    // statements of their own on this connection: the rows held whole.
    ChequesContaporID.setFetchWhole(true);
    // Sample rows of the purchase-payment report: the company and branch's
    // five newest cheques.
    ComprasPagosRep.setSql(QStringLiteral(R"(SELECT * FROM vista_cheques_datos_completos
WHERE idcheque IN (SELECT idcheque FROM cheques WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
                   ORDER BY fecha DESC, idcheque DESC LIMIT 5)
ORDER BY fecha, idcheque)"));
    ChequesCompporID.setSql(QStringLiteral(
        "SELECT * FROM vista_cheques_datos_completos WHERE idcheque IN (:pIDCheque) ORDER BY fecha, idcheque"));
    // Kinds marked as deleted are left out, and pOtrosIngresos selects one of the two groups by
    // the value of its flag.
    Cobranzas.setSql(QStringLiteral(R"(SELECT * FROM vista_cobranzas
WHERE otrosingresos = :pOtrosIngresos AND eliminado = 0 ORDER BY cobranza)"));
    // Looks up one slip by its id, with no company or branch condition; UltFicha is the lookup
    // limited to those.
    FichasporID.setSql(QStringLiteral("SELECT * FROM vista_fichas_deposito WHERE idficha = :pIDFicha"));
}
