-- Views of the nómina area: the nómina documents with their balance, their payment registers and the
-- IMSS and INFONAVIT balances of social-security entries.

-- @doc Nómina documents with the amount paid, the balance to pay and the payment state ("Pagado" once nothing remains, else "Pendiente de pago"). Written by: nobody (view over nominas and its register). Read by: the nómina table component and list filler of the payment window, the nómina entry generation, the employment-subsidy query, the ledger-supervision queries.
CREATE VIEW vista_nominas_datos_principales AS
SELECT n.idnomina, n.idempresa, n.idsucursal, n.ejercicio, n.mes, n.tiponomina, n.numperiodo, n.nomperiodo,
       n.totalpagar, n.fechapago, n.fechapago AS fecha, n.idperiodotrabajo, n.idperiodo,
       COALESCE(p.pagado, 0) AS cantidadpagada, n.totalpagar - COALESCE(p.pagado, 0) AS saldoapagar,
       CASE WHEN n.totalpagar - COALESCE(p.pagado, 0) <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END AS estadoregistro,
       n.usuario, n.fechacreado
FROM nominas n
LEFT JOIN (SELECT r.idnomina, SUM(r.cantidadpagada) AS pagado
           FROM "nominas registro" r
           WHERE upper(r.tiporegistro) = 'ABONO'
           GROUP BY r.idnomina) p ON p.idnomina = n.idnomina;

-- @doc Payment register rows of the nómina documents with the document's period (the paying cheque is joined by the reader). Written by: nobody (view over "nominas registro"). Read by: the ledger-supervision queries of INFONAVIT credits.
CREATE VIEW vista_nominas_registro AS
SELECT r.idnominaregistro, r.idnomina, n.idempresa, n.idsucursal, n.ejercicio, n.mes, n.tiponomina, n.numperiodo,
       n.nomperiodo, n.totalpagar, r.fecharegistro, r.estadoregistro, r.tiporegistro, r.formapago, r.cantidadpagada,
       r.saldoapagar, r.saldoanterior, r.saldonuevo, r.idcheque, r.idfichadeposito, r.idtarjetacredito, r.usuario,
       r.fechacreado
FROM "nominas registro" r
JOIN nominas n ON n.idnomina = r.idnomina;

-- @doc Payment register rows of the nómina documents with the paying cheque's key and composed number. Written by: nobody (view over "nominas registro" and cheques). Read by: the ledger-supervision queries of sundry debtors.
CREATE VIEW vista_nom_reg AS
SELECT r.idnominaregistro, r.idnomina, r.fecharegistro, r.estadoregistro, r.tiporegistro, r.formapago, r.cantidadpagada,
       r.idcheque, COALESCE(ch.tipocheque, '') AS tipocheque, COALESCE(tc.clavecheque, '') AS clavecheque,
       COALESCE(ch.numcheque, 0) AS numcheque, COALESCE(ch.numchequecomp, '') AS numchequecomp,
       ch.fecha AS fechacheque, r.usuario, r.fechacreado
FROM "nominas registro" r
LEFT JOIN cheques ch ON ch.idcheque = r.idcheque
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque;

-- @doc Social-security settlement entries with their IMSS total, the IMSS part paid by cheques (cargos to the "Seguro Social Patron" subaccount posted for the entry) and the IMSS balance to pay. Written by: nobody (view over polizas, the IMSS breakdown and the ledger). Read by: the IMSS balance of a settlement in the payment window.
CREATE VIEW vista_polizas_imss AS
SELECT p.idpoliza, p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.numpoliza, p.descripcion, d.totalimss,
       COALESCE(pg.pagado, 0) AS pagadoimss, d.totalimss - COALESCE(pg.pagado, 0) AS saldoapagarimss
FROM polizas p
JOIN "polizas detalles imss infonavit" d ON d.idpoliza = p.idpoliza
LEFT JOIN (SELECT c.iddocumento, SUM(c.importe) AS pagado
           FROM contabilidad c
           JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
           WHERE c.documento = 'SS Info' AND c.documentoref = 'CH' AND upper(c.tipomovimiento) = 'CARGO'
             AND upper(cc.nomcuentafijo) LIKE 'SEGURO SOCIAL PATR%'
           GROUP BY c.iddocumento) pg ON pg.iddocumento = p.idpoliza;

-- @doc Social-security settlement entries with their INFONAVIT total, the part paid by cheques (cargos to the "Infonavit, RCV y Amortizacion" subaccount posted for the entry) and the INFONAVIT balance to pay. Written by: nobody (view over polizas, the INFONAVIT breakdown and the ledger). Read by: the INFONAVIT balance of a settlement in the payment window.
CREATE VIEW vista_polizas_infonavit AS
SELECT p.idpoliza, p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.numpoliza, p.descripcion, d.totalinfo,
       COALESCE(pg.pagado, 0) AS pagadoinfo, d.totalinfo - COALESCE(pg.pagado, 0) AS saldoapagarinfo
FROM polizas p
JOIN "polizas detalles imss infonavit" d ON d.idpoliza = p.idpoliza
LEFT JOIN (SELECT c.iddocumento, SUM(c.importe) AS pagado
           FROM contabilidad c
           JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
           WHERE c.documento = 'SS Info' AND c.documentoref = 'CH' AND upper(c.tipomovimiento) = 'CARGO'
             AND upper(cc.nomcuentafijo) LIKE 'INFONAVIT%'
           GROUP BY c.iddocumento) pg ON pg.iddocumento = p.idpoliza;
