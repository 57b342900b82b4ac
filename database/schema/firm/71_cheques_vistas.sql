-- Views of payments: headers, lines, their ledger and their breakdown by paid account.

-- @doc Payment headers (cheques, transfers, debit-card and statement payments) with their key, card, bank account, currency and registration row. Written by: payment procedures. Read by: every payment window, list and report (Tqry.Cheques, Tqry.ChequesporID, numbering queries).
CREATE VIEW vista_cheques_datos_principales AS
SELECT ch.idcheque, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.tipocheque, tc.clavecheque, ch.idtarjeta,
       t.tipotarjeta, COALESCE(t.numtarjeta, 0) AS numtarjeta, ch.numcheque, ch.numchequecomp, ch.mes, ch.ejercicio,
       ch.fecha, ch.totalcheque, ch.beneficiario, ch.descripcion,
       ch.estadoregistro, ch.lineacaptura, ch.posfechado, ch.fechapos, ch.liberado, ch.iddeposito,
       ch.idbancosatdest, ch.numctadest, ch.rfc, ch.tipocambio, ch.concepto, ch.numlog,
       bc.cuentabancaria, bc.nombanco, bc.nombanco || ' - ' || bc.cuentabancaria AS nomcuentabancocve,
       bc.idmoneda, m.tipomoneda, m.simbolo, cb.nomcuentacontable,
       r.idchequeregistro, r.fecharegistro, r.tiporegistro, r.fechabaja, ch.usuario, ch.fechacreado,
       -- The payment's one-line description, worded as stpDescCheque words it, so that lists read it with
       -- their rows: kind, number (the complementary one when given), date, amount and payee.
       TRIM(ch.tipocheque) || ' ' ||
       CASE WHEN TRIM(ch.numchequecomp) <> '' THEN TRIM(ch.numchequecomp) ELSE CAST(ch.numcheque AS TEXT) END ||
       ' del ' || SUBSTR(CAST(ch.fecha AS TEXT), 9, 2) || '/' || SUBSTR(CAST(ch.fecha AS TEXT), 6, 2) || '/' || SUBSTR(CAST(ch.fecha AS TEXT), 1, 4) || ' por ' ||
       CASE WHEN ch.totalcheque <= -50 THEN '-' ELSE '' END || CAST((ABS(ch.totalcheque) + 50) / 10000 AS TEXT) || '.' ||
       CASE WHEN (ABS(ch.totalcheque) + 50) / 100 % 100 < 10 THEN '0' ELSE '' END || CAST((ABS(ch.totalcheque) + 50) / 100 % 100 AS TEXT) ||
       CASE WHEN TRIM(ch.beneficiario) <> '' THEN ' a ' || TRIM(ch.beneficiario) ELSE '' END AS desccheque
FROM cheques ch
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = ch.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN monedas m ON m.idmoneda = bc.idmoneda
LEFT JOIN "catalogo cuentas contables" cb ON cb.idcuentacontable = ch.idbancocuenta
LEFT JOIN "cheques registro" r ON r.idchequeregistro =
    (SELECT MIN(r2.idchequeregistro) FROM "cheques registro" r2 WHERE r2.idcheque = ch.idcheque);

-- @doc Detail lines of payments with their payment, account and operation type (number, name, title, kind and priority). Written by: stpAltaChequesDetalles. Read by: payment deletion checks, document search, statements by operation.
CREATE VIEW vista_cheques_detalles AS
SELECT d.idchequedetalle, d.idcheque, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.tipocheque, ch.numcheque,
       ch.fecha, ch.estadoregistro,
       d.idfactura, d.idfacturaregistro, d.idgasto, d.idgastoregistro, d.idcajachica, d.idcajachicaregistro,
       d.idprestamo, d.idprestamoregistro, d.idimpuesto, d.idimpuestoregistro, d.idnomina, d.idnominaregistro,
       d.idpoliza, d.idpolizaregistro, d.idacreedordiverso, d.idacreedordiversoregistro, d.iddeudordiverso,
       d.idanticipo, d.idcomision, d.idcomisionregistro, d.idcuentacontable, cc.posicion, cc.numcuentacontable,
       cc.nomcuentacontable, cc.nomcuentafijo, cc.idctamayor, cm.nomcuentacontable AS nomctamayor,
       cm.nomcuentafijo AS nomctamayorfijo, d.cantidadpagada, d.idtipooperacion, o.numtipooperacion,
       o.tipooperacion, o.nomtipooperacion, ti.nomtituloop AS titulooperacion, o.prioridad, d.idficha, d.referencia,
       d.usuario, d.fechacreado
FROM "cheques detalles" d
JOIN cheques ch ON ch.idcheque = d.idcheque
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN "tipo operacion" o ON o.idtipooperacion = d.idtipooperacion
LEFT JOIN "titulo operacion" ti ON ti.idtituloop = o.idtituloop;

-- @doc Detail lines of payments with the operation kind and the fixed name of the major account they charge. Written by: stpAltaChequesDetalles. Read by: Tfunc.BuscaDatosCheque (direct expenses on BANCOS), the financed-asset payment window.
CREATE VIEW vista_cheques_detalles_extra AS
SELECT d.idchequedetalle, d.idcheque, d.idfactura, d.idgasto, d.idcajachica, d.idprestamo, d.idanticipo,
       d.idcuentacontable, d.cantidadpagada, d.referencia, d.idtipooperacion, o.tipooperacion, o.nomtipooperacion,
       cc.nomcuentacontable, cc.nomcuentafijo, cm.idcuentacontable AS idctamayor, cm.nomcuentacontable AS nomctamayor,
       cm.nomcuentafijo AS nomctamayorfijo
FROM "cheques detalles" d
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN "tipo operacion" o ON o.idtipooperacion = d.idtipooperacion;

-- @doc Payments with one row per detail line: header, bank account, line amount, reference, operation kind, account and the document paid. Written by: payment procedures. Read by: Tqry.ComprasPagosRep, Tqry.ChequesCompporID (agency payments).
CREATE VIEW vista_cheques_datos_completos AS
SELECT ch.idcheque, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.tipocheque, tc.clavecheque, ch.idtarjeta,
       t.tipotarjeta, COALESCE(t.numtarjeta, 0) AS numtarjeta, ch.numcheque, ch.numchequecomp, ch.mes, ch.ejercicio,
       ch.fecha, ch.totalcheque, ch.beneficiario, ch.descripcion,
       ch.estadoregistro, ch.lineacaptura, ch.posfechado, ch.fechapos, ch.liberado, ch.rfc, ch.tipocambio, ch.concepto,
       bc.cuentabancaria, bc.nombanco, bc.idmoneda, m.tipomoneda,
       d.idchequedetalle, d.idfactura, d.idfacturaregistro, d.idgasto, d.idcajachica, d.idprestamo, d.idimpuesto,
       d.idnomina, d.idpoliza, d.idacreedordiverso, d.iddeudordiverso, d.idanticipo, d.idcomision, d.idficha,
       d.idcuentacontable, cc.numcuentacontable, cc.nomcuentacontable, cc.nomcuentafijo,
       d.cantidadpagada, d.referencia, d.idtipooperacion, o.tipooperacion, o.nomtipooperacion,
       f.serie AS seriefac, f.numfactura, f.numfaccomp, f.fechafactura, f.totalpagar AS totalpagarfac,
       f.idproveedor, f.nomproveedor, ch.usuario, ch.fechacreado
FROM cheques ch
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = ch.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN monedas m ON m.idmoneda = bc.idmoneda
LEFT JOIN "cheques detalles" d ON d.idcheque = ch.idcheque
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable
LEFT JOIN "tipo operacion" o ON o.idtipooperacion = d.idtipooperacion
LEFT JOIN facturas f ON f.idfactura = d.idfactura AND d.idfactura > 0;

-- @doc Payment lines of a bank account with the customer of the agency purchase they pay (0 and empty when none). Written by: payment procedures. Read by: Tqry.ComprasEdoCta.
CREATE VIEW vista_cheques_datos_compras AS
SELECT ch.idcheque, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.tipocheque, ch.numcheque, ch.numchequecomp,
       ch.ejercicio, ch.mes, ch.fecha, ch.beneficiario, ch.totalcheque, d.idchequedetalle, d.idfactura, d.referencia,
       d.cantidadpagada, COALESCE(co.idcompra, 0) AS idcompra, COALESCE(co.numcompra, 0) AS numcompra,
       COALESCE(cl.idcliente, 0) AS idcliente, COALESCE(cl.numcliente, 0) AS numcliente,
       COALESCE(cl.nomcliente, '') AS nomcliente
FROM cheques ch
JOIN "cheques detalles" d ON d.idcheque = ch.idcheque
LEFT JOIN "compras detalles" cd ON cd.tipodocumento = 'Factura' AND cd.iddocumento = d.idfactura AND d.idfactura > 0
LEFT JOIN compras co ON co.idcompra = cd.idcompra
LEFT JOIN clientes cl ON cl.idcliente = co.idcliente;

-- @doc Ledger of each payment for its printed voucher and supervision: payment, company and bank data with one row per major account (esctamayor 1) and one per subaccount of its movements, with summed importe, cargo and abono. Written by: nobody (derived from the ledger). Read by: Tqry.ChequesContaporID, Tqry.ChequesConta, cheque supervision.
CREATE VIEW vista_cheques_contabilidad AS
SELECT x.idcheque, x.idempresa, x.idsucursal, x.idbancocuenta, x.tipocheque, x.clavecheque, x.idtarjeta, x.tipotarjeta,
       x.numtarjeta, x.numcheque, x.numchequecomp, x.mes, x.ejercicio, x.fecha, x.totalcheque, x.beneficiario,
       x.descripcion, x.concepto, x.estadoregistro, x.claveempresa, x.razonsocial, x.rfcempresa, x.nombanco,
       x.cuentabancaria, x.tipomoneda, x.idctamayor, x.posicionctamayor, x.numctamayor, x.nomctamayor,
       x.nomctamayorfijo, x.idcuentacontable, x.nivelcuenta, x.posicion, x.numcuentacontable, x.nomcuentacontable,
       x.nomcuentafijo, x.esctamayor, x.tipomovimiento, x.naturaleza, x.importe, x.cargo, x.abono
FROM (
SELECT ch.idcheque, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.tipocheque, tc.clavecheque, ch.idtarjeta,
       t.tipotarjeta, COALESCE(t.numtarjeta, 0) AS numtarjeta, ch.numcheque, ch.numchequecomp, ch.mes, ch.ejercicio,
       ch.fecha, ch.totalcheque, ch.beneficiario, ch.descripcion,
       ch.concepto, ch.estadoregistro,
       e.claveempresa, e.razonsocial, e.rfcempresa, bc.nombanco, bc.cuentabancaria, m.tipomoneda,
       cm.idcuentacontable AS idctamayor, cm.posicion AS posicionctamayor, cm.numcuentacontable AS numctamayor,
       cm.nomcuentacontable AS nomctamayor, cm.nomcuentafijo AS nomctamayorfijo,
       cm.idcuentacontable, cm.nivelcuenta, cm.posicion, cm.numcuentacontable, cm.nomcuentacontable,
       cm.nomcuentafijo, 1 AS esctamayor, c.tipomovimiento, cm.naturaleza,
       CAST(SUM(c.importe) AS BIGINT) AS importe,
       CAST(SUM(CASE WHEN upper(c.tipomovimiento) = 'CARGO' THEN c.importe ELSE 0 END) AS BIGINT) AS cargo,
       CAST(SUM(CASE WHEN upper(c.tipomovimiento) = 'ABONO' THEN c.importe ELSE 0 END) AS BIGINT) AS abono
FROM cheques ch
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = ch.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN monedas m ON m.idmoneda = bc.idmoneda
LEFT JOIN empresas e ON e.idempresa = ch.idempresa
JOIN contabilidad c ON ((c.documentoref = 'CH' AND c.iddocumentoref = ch.idcheque) OR (c.documento = 'CH' AND c.iddocumento = ch.idcheque))
JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
GROUP BY ch.idcheque, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.tipocheque, tc.clavecheque, ch.idtarjeta,
         t.tipotarjeta, t.numtarjeta, ch.numcheque, ch.numchequecomp, ch.mes, ch.ejercicio, ch.fecha, ch.totalcheque,
         ch.beneficiario, ch.descripcion, ch.concepto, ch.estadoregistro, e.claveempresa, e.razonsocial, e.rfcempresa,
         bc.nombanco, bc.cuentabancaria, m.tipomoneda, cm.idcuentacontable, cm.posicion, cm.numcuentacontable,
         cm.nomcuentacontable, cm.nomcuentafijo, cm.idcuentacontable, cm.nivelcuenta, cm.posicion,
         cm.numcuentacontable, cm.nomcuentacontable, cm.nomcuentafijo, c.tipomovimiento, cm.naturaleza
UNION ALL
SELECT ch.idcheque, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.tipocheque, tc.clavecheque, ch.idtarjeta,
       t.tipotarjeta, COALESCE(t.numtarjeta, 0) AS numtarjeta, ch.numcheque, ch.numchequecomp, ch.mes, ch.ejercicio,
       ch.fecha, ch.totalcheque, ch.beneficiario, ch.descripcion,
       ch.concepto, ch.estadoregistro,
       e.claveempresa, e.razonsocial, e.rfcempresa, bc.nombanco, bc.cuentabancaria, m.tipomoneda,
       cm.idcuentacontable AS idctamayor, cm.posicion AS posicionctamayor, cm.numcuentacontable AS numctamayor,
       cm.nomcuentacontable AS nomctamayor, cm.nomcuentafijo AS nomctamayorfijo,
       cc.idcuentacontable, cc.nivelcuenta, cc.posicion, cc.numcuentacontable, cc.nomcuentacontable,
       cc.nomcuentafijo, 0 AS esctamayor, c.tipomovimiento, cc.naturaleza,
       CAST(SUM(c.importe) AS BIGINT) AS importe,
       CAST(SUM(CASE WHEN upper(c.tipomovimiento) = 'CARGO' THEN c.importe ELSE 0 END) AS BIGINT) AS cargo,
       CAST(SUM(CASE WHEN upper(c.tipomovimiento) = 'ABONO' THEN c.importe ELSE 0 END) AS BIGINT) AS abono
FROM cheques ch
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = ch.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN monedas m ON m.idmoneda = bc.idmoneda
LEFT JOIN empresas e ON e.idempresa = ch.idempresa
JOIN contabilidad c ON ((c.documentoref = 'CH' AND c.iddocumentoref = ch.idcheque) OR (c.documento = 'CH' AND c.iddocumento = ch.idcheque))
JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
GROUP BY ch.idcheque, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.tipocheque, tc.clavecheque, ch.idtarjeta,
         t.tipotarjeta, t.numtarjeta, ch.numcheque, ch.numchequecomp, ch.mes, ch.ejercicio, ch.fecha, ch.totalcheque,
         ch.beneficiario, ch.descripcion, ch.concepto, ch.estadoregistro, e.claveempresa, e.razonsocial, e.rfcempresa,
         bc.nombanco, bc.cuentabancaria, m.tipomoneda, cm.idcuentacontable, cm.posicion, cm.numcuentacontable,
         cm.nomcuentacontable, cm.nomcuentafijo, cc.idcuentacontable, cc.nivelcuenta, cc.posicion,
         cc.numcuentacontable, cc.nomcuentacontable, cc.nomcuentafijo, c.tipomovimiento, cc.naturaleza
) x;

-- @doc Ledger movements with the payment behind them and its post-dated and released flags (0 when the movement is no payment's), and the account's nature and major-account fixed name. Written by: nobody (derived from the ledger). Read by: Tconta.SaldoBancoCHPos.
CREATE VIEW vista_contabilidad_cheques_pos AS
SELECT c.idcontabilidad, c.idempresa, c.nummovimiento, c.tipomovimiento, c.idcuentacontable, cc.numcuentacontable,
       cc.nomcuentacontable, cc.naturaleza, cc.idctamayor, cm.nomcuentacontable AS nomctamayor,
       cm.nomcuentafijo AS nomctamayorfijo, c.importe,
       CASE WHEN upper(c.tipomovimiento) = 'CARGO' THEN c.importe ELSE 0 END AS cargo,
       CASE WHEN upper(c.tipomovimiento) = 'ABONO' THEN c.importe ELSE 0 END AS abono,
       c.fecha, c.ejercicio, c.mes, c.documento, c.iddocumento, c.documentoref, c.iddocumentoref,
       COALESCE(ch.idcheque, 0) AS idcheque, COALESCE(ch.posfechado, 0) AS posfechado,
       COALESCE(ch.liberado, 0) AS liberado, ch.fechapos
FROM contabilidad c
JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN cheques ch ON ((c.documentoref = 'CH' AND c.iddocumentoref = ch.idcheque) OR (c.documento = 'CH' AND c.iddocumento = ch.idcheque));

-- @doc Payment lines spread over the accounts of what they pay (the invoice, expense or petty-cash lines, or the line's own account), with the paid share of subtotal, IVA, retentions, IEPS and total, the payment's dates (issued, post date, applied) and the operation kind. Written by: nobody (derived from payments and their documents). Read by: Tconta.RepSoporteCH, Tconta.RepSoporteCHPos, Tconta.RepSoporteCHReg, Tconta.RepResSopCH, and vista_cheques_detalle_pago_ctas_2p.
-- @choice Each branch joins its lines' payment itself, so a filter on the payment's company, branch or dates reaches every branch and a period reads its own payments through the date indexes, not every line of the history. Written by: nobody (derived from payments and their documents). Read by: Tconta.ConsecChIVA, Tconta.RepSopCHEdoCta, Tconta.ChequesEdoCtaSinAnti, Tconta.ImporteEdoCta, cash-basis and IVA reports.
CREATE VIEW vista_cheques_detalle_pago_ctas_3p AS
SELECT x.idcheque, x.idchequedetalle, x.idempresa, x.idsucursal, x.idbancocuenta,
       cb.nomcuentacontable AS nomcuentabanco, x.fecha, month(x.fecha) AS mes, x.fechaaplicado, x.fechapos,
       x.posfechado, x.tipocheque, tc.clavecheque, x.numchequecomp, COALESCE(t.numtarjeta, 0) AS numtarjeta,
       x.numcheque, x.totalcheque, x.beneficiario, x.descripcion, x.estadoregistro,
       x.idtipooperacion, o.tipooperacion, o.nomtipooperacion, COALESCE(x.tipofac, '') AS tipofac, x.idfactura,
       x.idcuentacontabledet, cd.posicion AS posiciondet, cd.numcuentacontable AS numcuentacontabledet,
       cd.nomcuentacontable AS nomcuentacontabledet, cd.nomcuentafijo AS nomcuentafijodet,
       cm.idcuentacontable AS idctamayor, cm.posicion AS posicionctamayor, cm.nomcuentacontable AS nomctamayor,
       cm.nomcuentafijo AS nomctamayorfijodet,
       x.subtotalch, x.ivach, x.ivach AS ivatot, CASE WHEN x.idfactura > 0 THEN x.ivach ELSE 0 END AS ivaporrec,
       x.retivach, x.retisrch, x.iepsch, x.totalch,
       COALESCE(a.totalanticipo, 0) AS totalanticipo,
       CASE WHEN x.idanticipo > 0 THEN x.totalch ELSE 0 END AS cantidadpagadaanti,
       CAST(0 AS BIGINT) AS otrasdeducciones, CAST(0 AS BIGINT) AS incentivossueldos
FROM (
    SELECT d.idcheque, d.idchequedetalle, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.fecha, ch.posfechado, ch.fechapos,
           CASE WHEN ch.posfechado = 1 AND ch.fechapos IS NOT NULL THEN ch.fechapos ELSE ch.fecha END AS fechaaplicado,
           ch.tipocheque, ch.numchequecomp, ch.idtarjeta, ch.numcheque, ch.totalcheque, ch.beneficiario,
           ch.descripcion, ch.estadoregistro,
           d.idtipooperacion, d.idfactura, d.idanticipo, tf.tipofac AS tipofac,
           fd.idcuentacontable AS idcuentacontabledet,
           (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN fd.subtotal ELSE muldiv(fd.subtotal, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS subtotalch, (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN fd.iva ELSE muldiv(fd.iva, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS ivach,
           (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN fd.retiva ELSE muldiv(fd.retiva, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS retivach, (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN fd.retisr ELSE muldiv(fd.retisr, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS retisrch,
           (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN fd.ieps ELSE muldiv(fd.ieps, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS iepsch, (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN fd.totalpagar ELSE muldiv(fd.totalpagar, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS totalch
    FROM cheques ch
    JOIN "cheques detalles" d ON d.idcheque = ch.idcheque
    JOIN facturas f ON f.idfactura = d.idfactura
    LEFT JOIN "tipos facturas" tf ON tf.idtipofac = f.idtipofac
    JOIN "facturas detalles" fd ON fd.idfactura = f.idfactura
    WHERE d.idfactura > 0
    UNION ALL
    SELECT d.idcheque, d.idchequedetalle, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.fecha, ch.posfechado, ch.fechapos,
           CASE WHEN ch.posfechado = 1 AND ch.fechapos IS NOT NULL THEN ch.fechapos ELSE ch.fecha END AS fechaaplicado,
           ch.tipocheque, ch.numchequecomp, ch.idtarjeta, ch.numcheque, ch.totalcheque, ch.beneficiario,
           ch.descripcion, ch.estadoregistro,
           d.idtipooperacion, d.idfactura, d.idanticipo, tf.tipofac AS tipofac,
           d.idcuentacontable AS idcuentacontabledet,
           (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN f.subtotal ELSE muldiv(f.subtotal, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS subtotalch, (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN f.iva ELSE muldiv(f.iva, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS ivach,
           (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN f.retiva ELSE muldiv(f.retiva, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS retivach, (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN f.retisr ELSE muldiv(f.retisr, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS retisrch,
           (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN f.ieps ELSE muldiv(f.ieps, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS iepsch, (CASE WHEN f.totalpagar > 0 THEN CASE WHEN d.cantidadpagada = f.totalpagar THEN f.totalpagar ELSE muldiv(f.totalpagar, d.cantidadpagada, f.totalpagar) END ELSE 0 END) AS totalch
    FROM cheques ch
    JOIN "cheques detalles" d ON d.idcheque = ch.idcheque
    JOIN facturas f ON f.idfactura = d.idfactura
    LEFT JOIN "tipos facturas" tf ON tf.idtipofac = f.idtipofac
    -- An invoice without lines is told from the payment line itself, so the
    -- lines of invoices that have them skip their payment and invoice here.
    WHERE d.idfactura > 0 AND NOT EXISTS (SELECT 1 FROM "facturas detalles" fd WHERE fd.idfactura = d.idfactura)
    UNION ALL
    SELECT d.idcheque, d.idchequedetalle, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.fecha, ch.posfechado, ch.fechapos,
           CASE WHEN ch.posfechado = 1 AND ch.fechapos IS NOT NULL THEN ch.fechapos ELSE ch.fecha END AS fechaaplicado,
           ch.tipocheque, ch.numchequecomp, ch.idtarjeta, ch.numcheque, ch.totalcheque, ch.beneficiario,
           ch.descripcion, ch.estadoregistro,
           d.idtipooperacion, d.idfactura, d.idanticipo, 'Gasto' AS tipofac,
           gd.idcuentacontable AS idcuentacontabledet,
           (CASE WHEN g.total > 0 THEN CASE WHEN d.cantidadpagada = g.total THEN gd.subtotal ELSE muldiv(gd.subtotal, d.cantidadpagada, g.total) END ELSE 0 END) AS subtotalch, (CASE WHEN g.total > 0 THEN CASE WHEN d.cantidadpagada = g.total THEN gd.iva ELSE muldiv(gd.iva, d.cantidadpagada, g.total) END ELSE 0 END) AS ivach,
           (CASE WHEN g.total > 0 THEN CASE WHEN d.cantidadpagada = g.total THEN gd.retiva ELSE muldiv(gd.retiva, d.cantidadpagada, g.total) END ELSE 0 END) AS retivach, (CASE WHEN g.total > 0 THEN CASE WHEN d.cantidadpagada = g.total THEN gd.retisr ELSE muldiv(gd.retisr, d.cantidadpagada, g.total) END ELSE 0 END) AS retisrch,
           (CASE WHEN g.total > 0 THEN CASE WHEN d.cantidadpagada = g.total THEN gd.ieps ELSE muldiv(gd.ieps, d.cantidadpagada, g.total) END ELSE 0 END) AS iepsch, (CASE WHEN g.total > 0 THEN CASE WHEN d.cantidadpagada = g.total THEN gd.total ELSE muldiv(gd.total, d.cantidadpagada, g.total) END ELSE 0 END) AS totalch
    FROM cheques ch
    JOIN "cheques detalles" d ON d.idcheque = ch.idcheque
    JOIN gastos g ON g.idgasto = d.idgasto
    JOIN "gastos detalles" gd ON gd.idgasto = g.idgasto
    WHERE d.idfactura = 0 AND d.idgasto > 0
    UNION ALL
    SELECT d.idcheque, d.idchequedetalle, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.fecha, ch.posfechado, ch.fechapos,
           CASE WHEN ch.posfechado = 1 AND ch.fechapos IS NOT NULL THEN ch.fechapos ELSE ch.fecha END AS fechaaplicado,
           ch.tipocheque, ch.numchequecomp, ch.idtarjeta, ch.numcheque, ch.totalcheque, ch.beneficiario,
           ch.descripcion, ch.estadoregistro,
           d.idtipooperacion, d.idfactura, d.idanticipo, 'Caja' AS tipofac,
           cd.idcuentacontable AS idcuentacontabledet,
           (CASE WHEN cj.total > 0 THEN CASE WHEN d.cantidadpagada = cj.total THEN cd.subtotal ELSE muldiv(cd.subtotal, d.cantidadpagada, cj.total) END ELSE 0 END) AS subtotalch, (CASE WHEN cj.total > 0 THEN CASE WHEN d.cantidadpagada = cj.total THEN cd.iva ELSE muldiv(cd.iva, d.cantidadpagada, cj.total) END ELSE 0 END) AS ivach,
           (CASE WHEN cj.total > 0 THEN CASE WHEN d.cantidadpagada = cj.total THEN cd.retiva ELSE muldiv(cd.retiva, d.cantidadpagada, cj.total) END ELSE 0 END) AS retivach, (CASE WHEN cj.total > 0 THEN CASE WHEN d.cantidadpagada = cj.total THEN cd.retisr ELSE muldiv(cd.retisr, d.cantidadpagada, cj.total) END ELSE 0 END) AS retisrch,
           (CASE WHEN cj.total > 0 THEN CASE WHEN d.cantidadpagada = cj.total THEN cd.ieps ELSE muldiv(cd.ieps, d.cantidadpagada, cj.total) END ELSE 0 END) AS iepsch, (CASE WHEN cj.total > 0 THEN CASE WHEN d.cantidadpagada = cj.total THEN cd.total ELSE muldiv(cd.total, d.cantidadpagada, cj.total) END ELSE 0 END) AS totalch
    FROM cheques ch
    JOIN "cheques detalles" d ON d.idcheque = ch.idcheque
    JOIN "caja chica" cj ON cj.idcajachica = d.idcajachica
    JOIN "caja chica detalles" cd ON cd.idcajachica = cj.idcajachica
    WHERE d.idfactura = 0 AND d.idgasto = 0 AND d.idcajachica > 0
    UNION ALL
    SELECT d.idcheque, d.idchequedetalle, ch.idempresa, ch.idsucursal, ch.idbancocuenta, ch.fecha, ch.posfechado, ch.fechapos,
           CASE WHEN ch.posfechado = 1 AND ch.fechapos IS NOT NULL THEN ch.fechapos ELSE ch.fecha END AS fechaaplicado,
           ch.tipocheque, ch.numchequecomp, ch.idtarjeta, ch.numcheque, ch.totalcheque, ch.beneficiario,
           ch.descripcion, ch.estadoregistro,
           d.idtipooperacion, d.idfactura, d.idanticipo, '' AS tipofac,
           d.idcuentacontable AS idcuentacontabledet, d.cantidadpagada AS subtotalch, CAST(0 AS BIGINT) AS ivach,
           CAST(0 AS BIGINT) AS retivach, CAST(0 AS BIGINT) AS retisrch, CAST(0 AS BIGINT) AS iepsch,
           d.cantidadpagada AS totalch
    FROM cheques ch
    JOIN "cheques detalles" d ON d.idcheque = ch.idcheque
    WHERE d.idfactura = 0 AND NOT EXISTS (SELECT 1 FROM gastos g JOIN "gastos detalles" gd ON gd.idgasto = g.idgasto
                                          WHERE g.idgasto = d.idgasto)
      AND NOT EXISTS (SELECT 1 FROM "caja chica detalles" cd WHERE cd.idcajachica = d.idcajachica AND d.idcajachica > 0)
) x
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = x.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = x.idtarjeta
LEFT JOIN "catalogo cuentas contables" cb ON cb.idcuentacontable = x.idbancocuenta
LEFT JOIN "tipo operacion" o ON o.idtipooperacion = x.idtipooperacion
LEFT JOIN "catalogo cuentas contables" cd ON cd.idcuentacontable = x.idcuentacontabledet
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cd.idctamayor
LEFT JOIN anticipos a ON a.idanticipo = x.idanticipo AND x.idanticipo > 0;

-- @doc The payment lines of vista_cheques_detalle_pago_ctas_3p with the date of the first bank-statement line of their payment (fechaedo). Written by: nobody (derived). Read by: Tconta.ConsecChIVA, Tconta.RepSopCHEdoCta, Tconta.ChequesEdoCtaSinAnti, Tconta.ImporteEdoCta, cash-basis and IVA reports.
-- @choice The statement date lives only here: the listings by payment, applied or registration date read vista_cheques_detalle_pago_ctas_3p and never group the statement lines.
CREATE VIEW vista_cheques_detalle_pago_ctas_2p AS
SELECT v.*, ec.fecha AS fechaedo
FROM vista_cheques_detalle_pago_ctas_3p v
LEFT JOIN (SELECT idcheque, MIN(fecha) AS fecha FROM "estados cuenta detalles" WHERE idcheque > 0 GROUP BY idcheque) ec
       ON ec.idcheque = v.idcheque;
