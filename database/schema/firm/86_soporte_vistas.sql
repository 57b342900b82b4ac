-- Cash-basis views of the tax computations and their support reports: the share of each document that
-- was collected or paid in a month, in pesos.
--
-- The share of a payment is its amount over the document's total; a document in another currency is
-- taken at the document's exchange rate. Amounts are ten-thousandths and rates 10^-10 units; every
-- share is computed in integers with muldiv() (exact product, rounded half away from zero), first the
-- paid share of the amount, then that share at the rate, so both engines give the same totals.
-- Only payment rows of type "Abono" whose payment was neither cancelled nor returned count.

-- @doc Support rows of invoice payments: one row per invoice line (the invoice header itself when it has no lines) and payment-register row ("Abono", payment not cancelled or returned) with the period of the payment, the paying form and cheque, the line's account and IVA rate, the line's amounts, the invoice total (totalfac), the rate to pesos (tasa, 10^-10 units) and the paid share of each amount in pesos (...pag). Written by: nobody (view over facturas, their lines and their payment register). Read by: the cash-basis views below.
-- @choice A helper view of its own, so the collected and paid views share one definition of the paid share.
CREATE VIEW vista_soporte_pagos_facturas AS
-- A share in pesos needs no rate and a whole payment no division: both
-- products would give the amount itself, so only the other rows compute them.
SELECT s.*,
       CASE WHEN s.totalfac = 0 THEN 0 WHEN s.tasa = 10000000000 THEN CASE WHEN s.cantidadpagada = s.totalfac THEN s.subtotal ELSE muldiv(s.subtotal, s.cantidadpagada, s.totalfac) END ELSE muldiv(muldiv(s.subtotal, s.cantidadpagada, s.totalfac), s.tasa, 10000000000) END AS subtotalpag,
       CASE WHEN s.totalfac = 0 THEN 0 WHEN s.tasa = 10000000000 THEN CASE WHEN s.cantidadpagada = s.totalfac THEN s.iva ELSE muldiv(s.iva, s.cantidadpagada, s.totalfac) END ELSE muldiv(muldiv(s.iva, s.cantidadpagada, s.totalfac), s.tasa, 10000000000) END AS ivapag,
       CASE WHEN s.totalfac = 0 THEN 0 WHEN s.tasa = 10000000000 THEN CASE WHEN s.cantidadpagada = s.totalfac THEN s.subtotalantret ELSE muldiv(s.subtotalantret, s.cantidadpagada, s.totalfac) END ELSE muldiv(muldiv(s.subtotalantret, s.cantidadpagada, s.totalfac), s.tasa, 10000000000) END AS subtotalantretpag,
       CASE WHEN s.totalfac = 0 THEN 0 WHEN s.tasa = 10000000000 THEN CASE WHEN s.cantidadpagada = s.totalfac THEN s.retiva ELSE muldiv(s.retiva, s.cantidadpagada, s.totalfac) END ELSE muldiv(muldiv(s.retiva, s.cantidadpagada, s.totalfac), s.tasa, 10000000000) END AS retivapag,
       CASE WHEN s.totalfac = 0 THEN 0 WHEN s.tasa = 10000000000 THEN CASE WHEN s.cantidadpagada = s.totalfac THEN s.retisr ELSE muldiv(s.retisr, s.cantidadpagada, s.totalfac) END ELSE muldiv(muldiv(s.retisr, s.cantidadpagada, s.totalfac), s.tasa, 10000000000) END AS retisrpag,
       CASE WHEN s.totalfac = 0 THEN 0 WHEN s.tasa = 10000000000 THEN CASE WHEN s.cantidadpagada = s.totalfac THEN s.ieps ELSE muldiv(s.ieps, s.cantidadpagada, s.totalfac) END ELSE muldiv(muldiv(s.ieps, s.cantidadpagada, s.totalfac), s.tasa, 10000000000) END AS iepspag,
       CASE WHEN s.totalfac = 0 THEN 0 WHEN s.tasa = 10000000000 THEN CASE WHEN s.cantidadpagada = s.totalfac THEN s.totalpagar ELSE muldiv(s.totalpagar, s.cantidadpagada, s.totalfac) END ELSE muldiv(muldiv(s.totalpagar, s.cantidadpagada, s.totalfac), s.tasa, 10000000000) END AS totalpagarpag
FROM (SELECT f.idempresa, f.idsucursal, f.idfactura, f.tipofactura, f.clasificacionfac, COALESCE(tf.tipofac, '') AS tipofac,
             f.idproveedor, f.idcliente, f.idmoneda, COALESCE(mo.tipomoneda, '') AS tipomoneda, f.estadofactura,
             r.idfacturaregistro, r.fecharegistro, year(r.fecharegistro) AS ejercicio, month(r.fecharegistro) AS mes,
             r.tiporegistro, r.formapago, r.cantidadpagada, r.idcheque, r.idfichadeposito, r.idnota,
             COALESCE(d.idfacturadetalle, 0) AS idfacturadetalle, COALESCE(d.idcuentacontable, f.idcuentacontable) AS idcuentacontable,
             COALESCE(d.porcentajeiva, f.porcentajeiva) AS porcentajeiva, COALESCE(d.esexenta, 0) AS esexenta,
             COALESCE(d.idproveedorext, 0) AS idproveedorext,
             COALESCE(d.subtotal, f.subtotal) AS subtotal, COALESCE(d.iva, f.iva) AS iva,
             COALESCE(d.subtotalantret, f.subtotalantret) AS subtotalantret, COALESCE(d.retiva, f.retiva) AS retiva,
             COALESCE(d.retisr, f.retisr) AS retisr, COALESCE(d.ieps, f.ieps) AS ieps,
             COALESCE(d.totalpagar, f.totalpagar) AS totalpagar,
             f.totalpagar AS totalfac,
             CASE WHEN mo.tipomoneda IS NULL OR upper(mo.tipomoneda) = 'PESOS' THEN 10000000000 ELSE f.tipocambio END
                 AS tasa
      FROM facturas f
      JOIN "facturas registro" r ON r.idfactura = f.idfactura
      LEFT JOIN "facturas detalles" d ON d.idfactura = f.idfactura
      LEFT JOIN monedas mo ON mo.idmoneda = f.idmoneda
      LEFT JOIN "tipos facturas" tf ON tf.idtipofac = f.idtipofac
      WHERE upper(trim(r.tiporegistro)) = 'ABONO' AND r.estadoregistropago NOT IN ('Cancelado', 'Devuelto')) s;

-- @doc Income collected per payment in pesos: the collected share of the subtotal of customer invoices (payments other than credit notes) and of customer remissions. Written by: nobody (view over the invoice and remission payments). Read by: the monthly collected income of the ISR and IETU computations.
CREATE VIEW vista_ingresos_cobrados AS
SELECT p.idempresa, p.idsucursal, p.ejercicio, p.mes, 'Fac' AS documento, p.idfactura AS iddocumento,
       p.idfacturaregistro AS idregistro, SUM(p.subtotalpag) AS importereal
FROM vista_soporte_pagos_facturas p
WHERE upper(p.tipofactura) = 'CLIENTE' AND upper(trim(p.formapago)) <> 'NOTA'
GROUP BY p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.idfactura, p.idfacturaregistro
UNION ALL
SELECT m.idempresa, m.idsucursal, year(r.fecharegistro), month(r.fecharegistro), 'Rem', m.idremision,
       r.idremisionregistro,
       CASE WHEN m.totalpagar = 0 THEN 0
            ELSE muldiv(muldiv(m.subtotal, r.cantidadpagada, m.totalpagar),
                        CASE WHEN mo.tipomoneda IS NULL OR upper(mo.tipomoneda) = 'PESOS' THEN 10000000000
                             ELSE m.tipocambio END, 10000000000) END
FROM remisiones m
JOIN "remisiones registro" r ON r.idremision = m.idremision
LEFT JOIN monedas mo ON mo.idmoneda = m.idmoneda
WHERE upper(m.tiporemision) = 'CLIENTE' AND upper(trim(r.tiporegistro)) = 'ABONO'
  AND upper(trim(r.formapago)) <> 'NOTA' AND r.estadoregistropago NOT IN ('Cancelado', 'Devuelto');

-- @doc Income collected per payment, IVA rate and exempt flag in pesos (customer invoice lines, payments other than credit notes). Written by: nobody (view over vista_soporte_pagos_facturas). Read by: the exempt income of the IVA computation.
CREATE VIEW vista_ingresos_cobrados_porc AS
SELECT p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.porcentajeiva, p.esexenta, p.idfactura, p.idfacturaregistro,
       SUM(p.subtotalpag) AS importereal,
       SUM(p.ivapag) AS iva
FROM vista_soporte_pagos_facturas p
WHERE upper(p.tipofactura) = 'CLIENTE' AND upper(trim(p.formapago)) <> 'NOTA'
GROUP BY p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.porcentajeiva, p.esexenta, p.idfactura, p.idfacturaregistro;

-- @doc Income collected per payment, IVA rate and exempt flag in pesos with the returns applied by credit notes (devolucion). Written by: nobody (view over vista_soporte_pagos_facturas). Read by: the taxed income by rate of the IVA computation.
CREATE VIEW vista_ingresos_cobrados_porc_dev AS
SELECT p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.porcentajeiva, p.esexenta, p.idfactura, p.idfacturaregistro,
       SUM(CASE WHEN upper(trim(p.formapago)) <> 'NOTA' THEN p.subtotalpag ELSE 0 END)
           AS importereal,
       SUM(CASE WHEN upper(trim(p.formapago)) = 'NOTA' THEN p.subtotalpag ELSE 0 END)
           AS devolucion
FROM vista_soporte_pagos_facturas p
WHERE upper(p.tipofactura) = 'CLIENTE'
GROUP BY p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.porcentajeiva, p.esexenta, p.idfactura, p.idfacturaregistro;

-- @doc Deductions paid in pesos: the paid share of supplier invoices of services (not goods, not fixed assets) with the returns by credit notes (devoluciones), and the deductible expense lines paid by cheques. Written by: nobody (view over the supplier invoice payments and the cheque expenses). Read by: the monthly deductions of the ISR and IETU computations.
CREATE VIEW vista_deducciones_pagadas AS
SELECT p.idempresa, p.idsucursal, p.ejercicio, p.mes, 'Fac' AS documento, p.idfactura AS iddocumento,
       SUM(CASE WHEN upper(trim(p.formapago)) <> 'NOTA' THEN p.subtotalpag ELSE 0 END)
           AS importereal,
       SUM(CASE WHEN upper(trim(p.formapago)) = 'NOTA' THEN p.subtotalpag ELSE 0 END)
           AS devoluciones
FROM vista_soporte_pagos_facturas p
WHERE upper(p.tipofactura) = 'PROVEEDOR' AND upper(p.clasificacionfac) <> 'BIENES' AND upper(p.tipofac) <> 'ACTIVO'
GROUP BY p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.idfactura
UNION ALL
SELECT g.idempresa, g.idsucursal, year(g.fecha), month(g.fecha), 'Gasto', g.idgasto, SUM(gd.subtotal), 0
FROM gastos g
JOIN "gastos detalles" gd ON gd.idgasto = g.idgasto
WHERE g.idcheque > 0 AND gd.idtipogastond = 0
GROUP BY g.idempresa, g.idsucursal, year(g.fecha), month(g.fecha), g.idgasto;

-- @doc Goods paid in pesos: the paid share of supplier invoices of goods with the returns by credit notes (devoluciones). Written by: nobody (view over vista_soporte_pagos_facturas). Read by: the monthly purchases of goods of the ISR and IETU computations.
CREATE VIEW vista_mercancias_pagadas AS
SELECT p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.idfactura,
       SUM(CASE WHEN upper(trim(p.formapago)) <> 'NOTA' THEN p.subtotalpag ELSE 0 END)
           AS importereal,
       SUM(CASE WHEN upper(trim(p.formapago)) = 'NOTA' THEN p.subtotalpag ELSE 0 END)
           AS devoluciones
FROM vista_soporte_pagos_facturas p
WHERE upper(p.tipofactura) = 'PROVEEDOR' AND upper(p.clasificacionfac) = 'BIENES' AND upper(p.tipofac) <> 'ACTIVO'
GROUP BY p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.idfactura;

-- @doc Wages paid: the cargo lines of each nómina document's own entry, in the share that each payment of the document paid, by account and month of the payment. Written by: nobody (view over the nómina payments and the ledger). Read by: the salary credits report and the ISR computation (salaries paid per major account and month).
CREATE VIEW vista_sueldos_pagados AS
SELECT n.idempresa, n.idsucursal, n.idnomina, r.idnominaregistro, year(r.fecharegistro) AS ejercicio,
       month(r.fecharegistro) AS mes, cc.idcuentacontable,
       CASE WHEN cc.esctamayor = 1 THEN cc.idcuentacontable ELSE cc.idctamayor END AS idctamayor,
       COALESCE(my.posicion, cc.posicion) AS posicionctamayor,
       COALESCE(my.nomcuentacontable, cc.nomcuentacontable) AS nomctamayor, cc.nivelcuenta, cc.posicion,
       cc.numcuentacontable, cc.nomcuentacontable,
       CASE WHEN n.totalpagar = 0 THEN 0
            ELSE muldiv(c.importe, r.cantidadpagada, n.totalpagar) END
           AS importereal
-- The payments lead the join (CROSS JOIN keeps SQLite to that order): the
-- ledger lines of a nómina are found by their document, not by a pass over
-- the whole ledger.
FROM "nominas registro" r
CROSS JOIN nominas n
CROSS JOIN contabilidad c
JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
LEFT JOIN "catalogo cuentas contables" my ON my.idcuentacontable = cc.idctamayor AND cc.esctamayor = 0
WHERE n.idnomina = r.idnomina
  AND c.documento = 'Nom' AND c.iddocumento = n.idnomina AND c.documentoref = '' AND upper(c.tipomovimiento) = 'CARGO'
  AND upper(trim(r.tiporegistro)) = 'ABONO';

-- @doc Social-security contributions paid: the cargo lines of each social-security settlement entry, in the share that each payment of the entry paid, by account and month of the payment. Written by: nobody (view over the entry payments and lines). Read by: the salary and social-security credits report and the ISR computation.
CREATE VIEW vista_ssinfo_pagados AS
SELECT p.idempresa, p.idsucursal, p.idpoliza, r.idpolizaregistro, year(r.fecharegistro) AS ejercicio,
       month(r.fecharegistro) AS mes, cc.idcuentacontable,
       CASE WHEN cc.esctamayor = 1 THEN cc.idcuentacontable ELSE cc.idctamayor END AS idctamayor,
       COALESCE(my.posicion, cc.posicion) AS posicionctamayor,
       COALESCE(my.nomcuentacontable, cc.nomcuentacontable) AS nomctamayor, cc.nivelcuenta, cc.posicion,
       cc.numcuentacontable, cc.nomcuentacontable,
       CASE WHEN p.total = 0 THEN 0
            ELSE muldiv(d.cargo, r.cantidadpagada, p.total) END
           AS importereal
FROM "polizas registro" r
JOIN polizas p ON p.idpoliza = r.idpoliza
JOIN "polizas detalles imss infonavit" s ON s.idpoliza = p.idpoliza
JOIN "polizas detalles" d ON d.idpoliza = p.idpoliza AND d.cargo <> 0
JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable
LEFT JOIN "catalogo cuentas contables" my ON my.idcuentacontable = cc.idctamayor AND cc.esctamayor = 0
WHERE upper(trim(r.tiporegistro)) = 'ABONO';

-- @doc Support of the cash-flow income statement: one row per supplier invoice line and payment with the payment's period, record type and form, the invoice type (tipodocumento, 'Activo' for assets), the paying cheque's type, the line's account and major account and the paid share of each amount (...det); ivatot is the line's whole IVA. Written by: nobody (view over vista_soporte_pagos_facturas). Read by: the income-statement support summaries and the fixed-asset analysis.
CREATE VIEW vista_soporte_edo_res_cob_pag AS
SELECT p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.idfactura, p.idfacturaregistro, p.idfacturadetalle,
       p.tiporegistro, p.formapago, p.tipofac AS tipodocumento, p.clasificacionfac, p.idcheque,
       COALESCE(ch.tipocheque, '') AS tipocheque, cc.idcuentacontable, cc.posicion, cc.nivelcuenta,
       cc.numcuentacontable, cc.nomcuentacontable, cc.nomcuentafijo, cc.esctamayor,
       CASE WHEN cc.esctamayor = 1 THEN cc.idcuentacontable ELSE cc.idctamayor END AS idctamayor,
       COALESCE(my.posicion, cc.posicion) AS posicionctamayor,
       COALESCE(my.nomcuentacontable, cc.nomcuentacontable) AS nomctamayor,
       COALESCE(my.nomcuentafijo, cc.nomcuentafijo) AS nomctamayorfijo,
       p.subtotalpag AS subtotaldet, p.iva AS ivatot,
       p.ivapag AS ivadet,
       p.subtotalantretpag AS subtotalantretdet,
       p.retivapag AS retivadet, p.retisrpag AS retisrdet,
       p.iepspag AS iepsdet,
       p.totalpagarpag AS totalpagardet
FROM vista_soporte_pagos_facturas p
JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = p.idcuentacontable
LEFT JOIN "catalogo cuentas contables" my ON my.idcuentacontable = cc.idctamayor AND cc.esctamayor = 0
LEFT JOIN cheques ch ON ch.idcheque = p.idcheque AND p.idcheque > 0
WHERE upper(p.tipofactura) = 'PROVEEDOR';

-- @doc Operations with foreign suppliers paid by cheque: the paid IVA of supplier invoice lines of a foreign supplier (idproveedorext) or of a supplier whose currency is not pesos, with the invoice's and the supplier's currency, the payment's period and the cheque's bank-statement date. Written by: nobody (view over vista_soporte_pagos_facturas). Read by: the IVA recomputation of the IVA determination (IVA of operations with foreign suppliers).
CREATE VIEW vista_op_ter_ext AS
SELECT p.idempresa, p.idsucursal, p.idfactura, p.idfacturaregistro, p.idfacturadetalle, p.idproveedor,
       p.idproveedorext, p.tipomoneda, COALESCE(mp.tipomoneda, '') AS tipomonedaprov, p.ejercicio, p.mes,
       p.fecharegistro, p.idcheque,
       (SELECT MIN(e.fecha) FROM "estados cuenta detalles" e WHERE e.idcheque = p.idcheque) AS fechaedo,
       p.subtotalpag AS subtotal, p.ivapag AS iva
FROM vista_soporte_pagos_facturas p
LEFT JOIN proveedores pr ON pr.idproveedor = p.idproveedor
LEFT JOIN monedas mp ON mp.idmoneda = pr.idmoneda
WHERE upper(p.tipofactura) = 'PROVEEDOR' AND p.idcheque > 0;
