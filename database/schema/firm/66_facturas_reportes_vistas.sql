-- Report views over invoices and remissions: taxable and exempt amounts, collections with their deposit
-- vouchers, the monthly folio report and the ledger lines of collected documents.

-- @doc Invoice headers with their taxable (lines with IVA above 0) and exempt (lines at IVA 0) subtotals and the SAT payment-method key. Written by: nobody (view). Read by: cash-basis IVA and income reports, daily sales comparison.
-- @choice "gravado" sums the subtotals of the lines whose IVA rate is above 0 and "exento" those at rate 0 (exempt and zero-rate alike), which is what the cash-basis reports split.
CREATE VIEW vista_facturas_gravado_exento AS
SELECT f.*,
       COALESCE(ge.gravado, 0) AS gravado,
       COALESCE(ge.exento, 0) AS exento,
       COALESCE(ge.gravadoiva, 0) AS gravadoiva,
       COALESCE(ge.exentoiva, 0) AS exentoiva,
       COALESCE(me.cvemetodopago, '') AS cvemetodopago,
       COALESCE(fc.ordencompra, '') AS ordencompra,
       year(f.fechafactura) AS ejercicio,
       month(f.fechafactura) AS mes
FROM facturas f
LEFT JOIN (SELECT idfactura,
                  SUM(CASE WHEN porcentajeiva > 0 THEN subtotal ELSE 0 END) AS gravado,
                  SUM(CASE WHEN porcentajeiva > 0 THEN 0 ELSE subtotal END) AS exento,
                  SUM(CASE WHEN COALESCE(esexenta, 0) = 1 THEN 0 ELSE subtotal END) AS gravadoiva,
                  SUM(CASE WHEN COALESCE(esexenta, 0) = 1 THEN subtotal ELSE 0 END) AS exentoiva
           FROM "facturas detalles" GROUP BY idfactura) ge ON ge.idfactura = f.idfactura
LEFT JOIN "cat metodopago" me ON me.idcatmetodopago = f.idcatmetodopago
LEFT JOIN "facturas compras" fc ON fc.idfacturacompra =
    (SELECT MAX(x.idfacturacompra) FROM "facturas compras" x WHERE x.idfactura = f.idfactura);

-- @doc One row per payment register row of an invoice, with the invoice's taxable and exempt amounts (gravado and exento by rate, the lines at 0 % among the exempt; gravadoiva and exentoiva by the exempt flag, the lines at 0 % among the taxable), taxes, total, currency and rate, and the paying deposit voucher (number, payment form and key, collection number, bank account, its currency and ledger name, statement date) or note. Written by: nobody (view). Read by: cash-basis support reports (collected IVA per voucher, income per statement month, returns, advances).
CREATE VIEW vista_facturas_gravado_exento_pagos AS
SELECT r.idfacturaregistro, r.fecharegistro,
       r.fecharegistro AS fecha,
       year(r.fecharegistro) AS ejercicio,
       month(r.fecharegistro) AS mes,
       r.tiporegistro, r.formapago, r.cantidadpagada, r.estadoregistro, r.estadoregistropago,
       r.idfichadeposito AS idficha, r.idnota, r.idanticipo, r.idcheque,
       f.idfactura, f.idempresa, f.idsucursal, f.tipofactura, f.tipocomprobante, f.serie, f.numfactura, f.numfaccomp,
       f.fechafactura, f.idcliente, f.numcliente, f.nomcliente, f.rfccliente, f.idproveedor, f.nomproveedor,
       f.idmoneda, f.tipocambio, f.subtotal, f.iva, f.retiva, f.retisr, f.ieps, f.totalpagar, f.estadofactura,
       COALESCE(m.tipomoneda, '') AS tipomoneda,
       COALESCE(ge.gravado, 0) AS gravado,
       COALESCE(ge.exento, 0) AS exento,
       COALESCE(ge.gravadoiva, 0) AS gravadoiva,
       COALESCE(ge.exentoiva, 0) AS exentoiva,
       COALESCE(n.numnotacomp, '') AS numnotacomp,
       COALESCE(fi.numfichacomp, '') AS numfichacomp,
       fi.fecha AS fechaficha,
       COALESCE(fd.formapago, '') AS formapagoficha,
       COALESCE(fd.numcobro, 0) AS numcobro,
       COALESCE(cb.clave, '') AS clavepagoficha,
       COALESCE(dp.idbancocuenta, 0) AS idbancocuentaficha,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontableficha,
       COALESCE(mb.tipomoneda, '') AS tipomonedapago,
       COALESCE(fi.tipocambio, 0) AS tipocambiopago,
       ef.fecha AS fechaedoficha,
       ef.fecha AS fechaedo
FROM "facturas registro" r
JOIN facturas f ON f.idfactura = r.idfactura
LEFT JOIN (SELECT idficha, MIN(fecha) AS fecha FROM "estados cuenta detalles" WHERE idficha > 0 GROUP BY idficha) ef
       ON ef.idficha = r.idfichadeposito AND r.idfichadeposito > 0
LEFT JOIN monedas m ON m.idmoneda = f.idmoneda
LEFT JOIN (SELECT idfactura,
                  SUM(CASE WHEN porcentajeiva > 0 THEN subtotal ELSE 0 END) AS gravado,
                  SUM(CASE WHEN porcentajeiva > 0 THEN 0 ELSE subtotal END) AS exento,
                  SUM(CASE WHEN COALESCE(esexenta, 0) = 1 THEN 0 ELSE subtotal END) AS gravadoiva,
                  SUM(CASE WHEN COALESCE(esexenta, 0) = 1 THEN subtotal ELSE 0 END) AS exentoiva
           FROM "facturas detalles" GROUP BY idfactura) ge ON ge.idfactura = f.idfactura
LEFT JOIN notas n ON n.idnota = r.idnota
LEFT JOIN "fichas deposito" fi ON fi.idficha = r.idfichadeposito
LEFT JOIN "fichas deposito detalles" fd ON fd.idfichadetalle =
    (SELECT MIN(x.idfichadetalle) FROM "fichas deposito detalles" x
     WHERE x.idficha = r.idfichadeposito AND x.idfacturaregistro = r.idfacturaregistro)
LEFT JOIN cobranzas cb ON cb.idcobranza = fd.idcobranza
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = dp.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN monedas mb ON mb.idmoneda = bc.idmoneda
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = bc.idcuentacontable;

-- @doc Monthly report of folios of customer documents: every document once as issued ("1") in the month of its date and, when cancelled, once more as cancelled ("0") in the month of its cancellation, with the approval data and the one-character comprobante type. Written by: nobody (view). Read by: folio report window, cash-basis support.
CREATE VIEW vista_reporte_folios AS
SELECT f.idfactura, f.idempresa, f.idsucursal, f.rfccliente, f.serie, f.numfactura, f.ejercicioaprobacion,
       f.numaprobacion, f.fechafactura, f.totalpagar, f.iva, f.eselectronica, f.uuid,
       '1' AS estadofactura,
       UPPER(SUBSTR(f.tipocomprobante, 1, 1)) AS tipocomprobante,
       '' AS pedimento, '' AS fechapedimento, '' AS aduana,
       year(f.fechafactura) AS ejercicio,
       month(f.fechafactura) AS mes,
       'Alta' AS tiporegistro,
       f.estadoregistro
FROM facturas f
WHERE f.tipofactura = 'Cliente'
UNION ALL
SELECT f.idfactura, f.idempresa, f.idsucursal, f.rfccliente, f.serie, f.numfactura, f.ejercicioaprobacion,
       f.numaprobacion, f.fechafactura, f.totalpagar, f.iva, f.eselectronica, f.uuid,
       '0' AS estadofactura,
       UPPER(SUBSTR(f.tipocomprobante, 1, 1)) AS tipocomprobante,
       '' AS pedimento, '' AS fechapedimento, '' AS aduana,
       year(COALESCE(f.fechacancelacion, f.fechafactura)) AS ejercicio,
       month(COALESCE(f.fechacancelacion, f.fechafactura)) AS mes,
       'Cancelacion' AS tiporegistro,
       f.estadoregistro
FROM facturas f
WHERE f.tipofactura = 'Cliente' AND f.estadofactura = 'Cancelado';

-- @doc Ledger lines posted for invoices (document "Fac") joined with every register row of the invoice, with the account and the registration's year, month, type, payment form and amount. Written by: nobody (view). Read by: collected income per account (cash basis).
CREATE VIEW vista_conta_fac_reg AS
SELECT c.idcontabilidad, c.idempresa, c.nummovimiento, c.tipomovimiento, c.idcuentacontable, c.importe,
       c.documento, c.iddocumento, c.documentoref, c.iddocumentoref, c.tipopoliza, c.numpoliza, c.idpoliza,
       c.fecha,
       c.ejercicio AS ejerciciocont,
       c.mes AS mescont,
       COALESCE(cc.numcuentacontable, '') AS numcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(cc.nomcuentafijo, '') AS nomcuentafijo,
       COALESCE(cc.naturaleza, '') AS naturaleza,
       COALESCE(cc.posicion, 0) AS posicion,
       COALESCE(cc.idctamayor, 0) AS idctamayor,
       f.idfactura, f.idsucursal, f.tipofactura, f.numfactura, f.serie, f.numfaccomp, f.fechafactura, f.totalpagar,
       f.estadofactura,
       r.idfacturaregistro, r.fecharegistro,
       year(r.fecharegistro) AS ejercicio,
       month(r.fecharegistro) AS mes,
       r.tiporegistro, r.formapago, r.cantidadpagada, r.estadoregistro, r.estadoregistropago
FROM contabilidad c
JOIN facturas f ON f.idfactura = c.iddocumento
JOIN "facturas registro" r ON r.idfactura = f.idfactura
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
WHERE c.documento = 'Fac';

-- @doc Ledger lines posted for remissions (document "Rem") joined with every register row of the remission, with the account and the registration's year, month, type, payment form and amount. Written by: nobody (view). Read by: collected income per account (cash basis).
CREATE VIEW vista_conta_rem_reg AS
SELECT c.idcontabilidad, c.idempresa, c.nummovimiento, c.tipomovimiento, c.idcuentacontable, c.importe,
       c.documento, c.iddocumento, c.documentoref, c.iddocumentoref, c.tipopoliza, c.numpoliza, c.idpoliza,
       c.fecha,
       c.ejercicio AS ejerciciocont,
       c.mes AS mescont,
       COALESCE(cc.numcuentacontable, '') AS numcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(cc.nomcuentafijo, '') AS nomcuentafijo,
       COALESCE(cc.naturaleza, '') AS naturaleza,
       COALESCE(cc.posicion, 0) AS posicion,
       COALESCE(cc.idctamayor, 0) AS idctamayor,
       rm.idremision, rm.idsucursal, rm.tiporemision, rm.prefijo, rm.numremision, rm.fecharemision, rm.totalpagar,
       rm.estadoremision,
       r.idremisionregistro, r.fecharegistro,
       year(r.fecharegistro) AS ejercicio,
       month(r.fecharegistro) AS mes,
       r.tiporegistro, r.formapago, r.cantidadpagada, r.estadoregistro, r.estadoregistropago
FROM contabilidad c
JOIN remisiones rm ON rm.idremision = c.iddocumento
JOIN "remisiones registro" r ON r.idremision = rm.idremision
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
WHERE c.documento = 'Rem';
