-- Views of the expenses paid by cheque and their receipt lines.

-- @doc Expenses paid by a cheque with their period and the paying cheque (type, key, numbers, date, bank account, beneficiary). Written by: nobody (view over gastos). Read by: the expense table component.
CREATE VIEW vista_gastos AS
SELECT g.idgasto, g.idempresa, g.idsucursal, g.numgasto, g.fecha, year(g.fecha) AS ejercicio, month(g.fecha) AS mes,
       g.importe, g.importedescto, g.subtotal, g.iva, g.subtotalantret, g.retiva, g.retisr, g.total, g.ieps,
       g.tipodocumento, g.iddocumento, g.idcheque, COALESCE(ch.tipocheque, '') AS tipocheque,
       COALESCE(tc.clavecheque, '') AS clavecheque, COALESCE(ch.numcheque, 0) AS numcheque,
       COALESCE(ch.numchequecomp, '') AS numchequecomp, ch.fecha AS fechacheque,
       COALESCE(ch.totalcheque, 0) AS totalcheque, COALESCE(ch.beneficiario, '') AS beneficiario,
       COALESCE(ch.idbancocuenta, 0) AS idbancocuenta, COALESCE(bc.nombanco, '') AS nombanco, g.usuario, g.fechacreado
FROM gastos g
LEFT JOIN cheques ch ON ch.idcheque = g.idcheque
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = ch.idbancocuenta AND bc.idcuentacontable > 0;

-- @doc Receipt lines of the expenses with the expense's company, period and document, the issuer's RFC and name, the composed receipt number, the non-deductible type, the paying cheque and, for an expense of a sundry-debtor document, that document's cheque. Written by: nobody (view over "gastos detalles"). Read by: the DIOT operation-type lookup, the UUID attachment window (expenses of a period).
CREATE VIEW vista_gastos_detalles AS
SELECT gd.idgastodetalle, gd.idgasto, g.idempresa, g.idsucursal, g.numgasto, g.fecha, year(g.fecha) AS ejercicio,
       month(g.fecha) AS mes, g.tipodocumento, g.iddocumento, g.idcheque, gd.numfacturagasto, gd.serie,
       trim(gd.serie) || CAST(gd.numfacturagasto AS TEXT) AS numfaccompgasto, gd.descripcion, gd.importe,
       gd.importedescto, gd.subtotal, gd.porcentajeiva, gd.iva, gd.subtotalantret, gd.tieneretenciones,
       gd.porcentajeretiva, gd.porcentajeretisr, gd.retiva, gd.retisr, gd.total, gd.idrfc, COALESCE(rf.rfc, '') AS rfc,
       COALESCE(rf.nombre, '') AS nomrfc, gd.idcuentacontable, gd.idcuentaiva, gd.idcuentaretiva, gd.idcuentaretisr,
       gd.porcieps, gd.ieps, gd.uuid, gd.idtipogastond, COALESCE(t.tipogastond, '') AS tipogastond,
       COALESCE(tc.clavecheque, '') AS clavecheque, COALESCE(ch.numchequecomp, '') AS numchequecomp,
       COALESCE(tcd.clavecheque, '') AS clavechddiv, COALESCE(chd.numchequecomp, '') AS numchequecompddiv,
       gd.usuario, gd.fechacreado
FROM "gastos detalles" gd
JOIN gastos g ON g.idgasto = gd.idgasto
LEFT JOIN rfc rf ON rf.idrfc = gd.idrfc
LEFT JOIN "tipos gasto nd" t ON t.idtipogastond = gd.idtipogastond
LEFT JOIN cheques ch ON ch.idcheque = g.idcheque
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN "deudores diversos" dd ON dd.iddeudordiverso = g.iddocumento AND g.tipodocumento = 'Deudor Div'
LEFT JOIN cheques chd ON chd.idcheque = dd.idcheque
LEFT JOIN "tipos cheque" tcd ON tcd.tipocheque = chd.tipocheque;

-- @doc Expense lines paid by cheques with their non-deductible type and the payment's operation type ("Gastos No Deducibles" for the non-deductible ones): the paying cheque's type, key, number, bank account and date. Written by: nobody (view over "gastos detalles", gastos and cheques). Read by: the non-deductible expenses summary.
CREATE VIEW vista_cheques_gastosnd AS
SELECT g.idcheque, g.idgasto, gd.idgastodetalle, g.idempresa, g.idsucursal, ch.idbancocuenta,
       COALESCE(bc.nombanco, '') AS nombancoch, ch.tipocheque, COALESCE(tc.clavecheque, '') AS clavecheque,
       ch.numcheque, ch.numchequecomp, ch.fecha, ch.totalcheque, ch.beneficiario, gd.total AS totalpagar,
       trim(gd.serie) || CAST(gd.numfacturagasto AS TEXT) AS numfaccompgasto, gd.descripcion, gd.subtotal, gd.iva,
       gd.idtipogastond, COALESCE(t.tipogastond, '') AS tipogastond,
       COALESCE((SELECT MIN(o.tipooperacion)
                 FROM "cheques detalles" cd
                 JOIN "tipo operacion" o ON o.idtipooperacion = cd.idtipooperacion
                 WHERE cd.idcheque = g.idcheque AND cd.idgasto = g.idgasto),
                CASE WHEN gd.idtipogastond > 0 THEN 'Gastos No Deducibles' ELSE '' END) AS tipooperacion
FROM "gastos detalles" gd
JOIN gastos g ON g.idgasto = gd.idgasto
JOIN cheques ch ON ch.idcheque = g.idcheque
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = ch.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN "tipos gasto nd" t ON t.idtipogastond = gd.idtipogastond;
