-- A school's months of 2026 for company 1, branch 1, January and February: the tuition of each month, invoiced to
-- the general public in one global invoice and exempt from IVA (LIVA art. 15 fr. XII), the uniforms sold at 16 %,
-- both collected by transfer in their month, and the classroom lighting bought from the goods supplier at 16 %,
-- paid by transfer, plus the month's journal entry.  With exempt and taxed acts in one month, the IVA paid is
-- creditable only in the proportion of taxed to all acts (LIVA art. 5 fr. V):
--   January:  taxed 8,000, exempt 40,000: 8,000 / 48,000 = 0.1667; IVA paid 1,920 x 8,000 / 48,000 = 320.00
--   February: taxed 2,000, exempt 40,000: 2,000 / 42,000 = 0.0476; IVA paid   800 x 2,000 / 42,000 =  38.10
-- The dates are written as texts a CASE types as timestamps (its last branch), as PostgreSQL asks.
-- Customer invoices carry series "COL" (colegiaturas), apart from series "A" of the invoice window.
-- The IVA window lists the months up to the last one posted, so each month carries its entry.

INSERT INTO facturas (idempresa, razonsocial, rfcempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente,
    tipopago, tipofactura, numfactura, numfaccomp, serie, idmoneda, fechafactura, fechavenc, porcentajeiva, importe,
    subtotal, iva, subtotalantret, totalpagar, estadoregistro, estadofactura, cantidadpagada, saldoapagar,
    idmonedapago, tipocambio, clasificacionfac, idrfc, version, tipocomprobante, eselectronica, formapagofac,
    metodopago, lugarexp, observaciones, usuario)
SELECT e.idempresa, e.razonsocial, e.rfcempresa, 1, c.idcliente, c.numcliente, c.nomcliente, c.rfc,
       'PUE', 'Cliente', v.num, 'COL' || v.num, 'COL', c.idmoneda,
       CASE WHEN v.num IN (1, 2) THEN '2026-01-30 12:00:00' WHEN v.num IN (3, 4) THEN '2026-02-27 12:00:00' ELSE CURRENT_TIMESTAMP END,
       CASE WHEN v.num IN (1, 2) THEN '2026-01-30 12:00:00' WHEN v.num IN (3, 4) THEN '2026-02-27 12:00:00' ELSE CURRENT_TIMESTAMP END, v.porc, v.subtotal, v.subtotal, v.iva,
       v.subtotal, v.subtotal + v.iva, 'Pagada', 'Activo', v.subtotal + v.iva, 0, c.idmoneda, 10000000000,
       v.clase, c.idrfc, '4.0', 'ingreso', 1, 'Transferencia', 'PUE', '42501', v.obs, 'admin'
FROM empresas e
JOIN clientes c ON c.idempresa = e.idempresa AND c.numcliente = 1
CROSS JOIN (SELECT 1 AS num, '2026-01-30 12:00:00' AS fecha, 0 AS porc, 400000000 AS subtotal, 0 AS iva,
                   'Servicios' AS clase, 'Colegiaturas de enero' AS obs
            UNION ALL SELECT 2, '2026-01-30 12:00:00', 160000, 80000000, 12800000, 'Bienes', 'Uniformes de enero'
            UNION ALL SELECT 3, '2026-02-27 12:00:00', 0, 400000000, 0, 'Servicios', 'Colegiaturas de febrero'
            UNION ALL SELECT 4, '2026-02-27 12:00:00', 160000, 20000000, 3200000, 'Bienes', 'Uniformes de febrero') v
WHERE e.idempresa = 1;

-- One line each: tuition exempt (rate 0 with the exempt flag) on "Colegiaturas", uniforms at 16 % on their account.
INSERT INTO "facturas detalles" (idfactura, numpartida, numproducto, descripcion, unimedproducto, preciounitario,
    cantidad, importe, importedescto, subtotal, porcentajeiva, iva, subtotalantret, totalpagar, esexenta,
    tipomovimiento, idcuentacontable, fecharegistro, usuario)
SELECT f.idfactura, 1, 0, f.observaciones, 'Servicio', f.subtotal, 10000, f.subtotal, 0, f.subtotal, f.porcentajeiva,
       f.iva, f.subtotal, f.totalpagar, CASE WHEN f.porcentajeiva = 0 THEN 1 ELSE 0 END, 'Salida',
       (SELECT idcuentacontable FROM "catalogo cuentas contables"
        WHERE idempresa = 1 AND esctamayor = 0 AND numcuentacontable = CASE WHEN f.porcentajeiva = 0 THEN '401.1' ELSE '401.3' END),
       f.fechafactura, 'admin'
FROM facturas f WHERE f.idempresa = 1 AND f.tipofactura = 'Cliente' AND f.serie = 'COL';

-- The lighting of the classrooms, bought from the goods supplier and not tied to either kind of act.
INSERT INTO facturas (idempresa, razonsocial, rfcempresa, idsucursal, idproveedor, numproveedor, nomproveedor,
    rfcproveedor, tipopago, tipofactura, numfactura, numfaccomp, serie, idmoneda, fechafactura, fechavenc,
    porcentajeiva, importe, subtotal, iva, subtotalantret, totalpagar, estadoregistro, estadofactura, cantidadpagada,
    saldoapagar, idmonedapago, tipocambio, clasificacionfac, idrfc, version, tipocomprobante, eselectronica,
    observaciones, usuario)
SELECT e.idempresa, e.razonsocial, e.rfcempresa, 1, p.idproveedor, p.numproveedor, p.nomproveedor, p.rfc,
       'PUE', 'Proveedor', v.num, 'L' || v.num, '', p.idmoneda,
       CASE v.num WHEN 261 THEN '2026-01-15 10:00:00' WHEN 262 THEN '2026-02-13 10:00:00' ELSE CURRENT_TIMESTAMP END,
       CASE v.num WHEN 261 THEN '2026-01-15 10:00:00' WHEN 262 THEN '2026-02-13 10:00:00' ELSE CURRENT_TIMESTAMP END, 160000, v.subtotal, v.subtotal,
       v.iva, v.subtotal, v.subtotal + v.iva, 'Pagada', 'Activo', v.subtotal + v.iva, 0, p.idmoneda, 10000000000,
       'Bienes', p.idrfc, '4.0', 'ingreso', 1, 'Luminarias para aulas', 'admin'
FROM empresas e
JOIN proveedores p ON p.idempresa = e.idempresa AND p.nomproveedor = 'INDISTRIA ILUMINADORA DE ALMACENES'
CROSS JOIN (SELECT 261 AS num, '2026-01-15 10:00:00' AS fecha, 120000000 AS subtotal, 19200000 AS iva
            UNION ALL SELECT 262, '2026-02-13 10:00:00', 50000000, 8000000) v
WHERE e.idempresa = 1;
INSERT INTO "facturas detalles" (idfactura, numpartida, numproducto, descripcion, unimedproducto, preciounitario,
    cantidad, importe, importedescto, subtotal, porcentajeiva, iva, subtotalantret, totalpagar, esexenta,
    tipomovimiento, idcuentacontable, fecharegistro, usuario)
SELECT f.idfactura, 1, 0, f.observaciones, 'Pieza', f.subtotal, 10000, f.subtotal, 0, f.subtotal, 160000, f.iva,
       f.subtotal, f.totalpagar, 0, 'Entrada',
       (SELECT idcuentacontable FROM "catalogo cuentas contables" WHERE idempresa = 1 AND esctamayor = 0
                                                                     AND numcuentacontable = '601.7'),
       f.fechafactura, 'admin'
FROM facturas f JOIN proveedores p ON p.idproveedor = f.idproveedor
WHERE f.idempresa = 1 AND f.tipofactura = 'Proveedor' AND p.nomproveedor = 'INDISTRIA ILUMINADORA DE ALMACENES'
  AND f.numfactura IN (261, 262);

-- The register of each: its opening row and its payment by transfer in full (customers on the invoice's day,
-- the lighting five days after its invoice); the invoice points at its payment.
INSERT INTO "facturas registro" (idfactura, fecharegistro, estadoregistro, tiporegistro, formapago, cantidadpagada,
    saldoapagar, saldoanterior, saldonuevo, usuario)
SELECT idfactura, fechafactura, 'Pendiente de pago', 'Alta', '', 0, totalpagar, totalpagar, totalpagar, 'admin'
FROM facturas WHERE idempresa = 1 AND ((tipofactura = 'Cliente' AND serie = 'COL')
                                       OR (tipofactura = 'Proveedor' AND numfactura IN (261, 262)));
INSERT INTO "facturas registro" (idfactura, fecharegistro, estadoregistro, tiporegistro, formapago, cantidadpagada,
    saldoapagar, saldoanterior, saldonuevo, estadoregistropago, usuario)
SELECT idfactura, CASE WHEN tipofactura = 'Cliente' THEN fechafactura
                       WHEN numfactura = 261 THEN '2026-01-20 10:00:00' ELSE '2026-02-18 10:00:00' END,
       'Pagada', 'Abono', 'Transferencia', totalpagar, 0, totalpagar, 0, 'Activo', 'admin'
FROM facturas WHERE idempresa = 1 AND ((tipofactura = 'Cliente' AND serie = 'COL')
                                       OR (tipofactura = 'Proveedor' AND numfactura IN (261, 262)));
UPDATE facturas SET idfacturaregistro =
    (SELECT MAX(r.idfacturaregistro) FROM "facturas registro" r WHERE r.idfactura = facturas.idfactura)
WHERE idempresa = 1 AND ((tipofactura = 'Cliente' AND serie = 'COL')
                         OR (tipofactura = 'Proveedor' AND numfactura IN (261, 262)));

-- The journal entry of each month: the collections into the bank, tuition, uniforms and the IVA collected; the
-- lighting paid from the bank with its IVA.
INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, iddocumento, documento,
    tipopoliza, numpoliza, fecha, ejercicio, mes, descripcion, usuario)
SELECT 1, v.mov, v.tipo, c.idcuentacontable, v.importe, v.mov, 'Pol', 'Diario', v.mov,
       CASE v.mes WHEN 1 THEN '2026-01-31 18:00:00' WHEN 2 THEN '2026-02-28 18:00:00' ELSE CURRENT_TIMESTAMP END, 2026, v.mes, v.descr,
       'admin'
FROM (SELECT 1 AS mov, 1 AS mes, '2026-01-31 18:00:00' AS fecha, 'Cargo' AS tipo, '102.1' AS cuenta,
             492800000 AS importe, 'Cobros de enero' AS descr
      UNION ALL SELECT 1, 1, '2026-01-31 18:00:00', 'Abono', '401.1', 400000000, 'Colegiaturas de enero'
      UNION ALL SELECT 1, 1, '2026-01-31 18:00:00', 'Abono', '401.3', 80000000, 'Uniformes de enero'
      UNION ALL SELECT 1, 1, '2026-01-31 18:00:00', 'Abono', '208.4', 12800000, 'IVA cobrado de enero'
      UNION ALL SELECT 1, 1, '2026-01-31 18:00:00', 'Cargo', '601.7', 120000000, 'Luminarias para aulas'
      UNION ALL SELECT 1, 1, '2026-01-31 18:00:00', 'Cargo', '112.4', 19200000, 'IVA pagado de enero'
      UNION ALL SELECT 1, 1, '2026-01-31 18:00:00', 'Abono', '102.1', 139200000, 'Pago de luminarias'
      UNION ALL SELECT 2, 2, '2026-02-28 18:00:00', 'Cargo', '102.1', 423200000, 'Cobros de febrero'
      UNION ALL SELECT 2, 2, '2026-02-28 18:00:00', 'Abono', '401.1', 400000000, 'Colegiaturas de febrero'
      UNION ALL SELECT 2, 2, '2026-02-28 18:00:00', 'Abono', '401.3', 20000000, 'Uniformes de febrero'
      UNION ALL SELECT 2, 2, '2026-02-28 18:00:00', 'Abono', '208.4', 3200000, 'IVA cobrado de febrero'
      UNION ALL SELECT 2, 2, '2026-02-28 18:00:00', 'Cargo', '601.7', 50000000, 'Luminarias para aulas'
      UNION ALL SELECT 2, 2, '2026-02-28 18:00:00', 'Cargo', '112.4', 8000000, 'IVA pagado de febrero'
      UNION ALL SELECT 2, 2, '2026-02-28 18:00:00', 'Abono', '102.1', 58000000, 'Pago de luminarias') v
JOIN "catalogo cuentas contables" c ON c.idempresa = 1 AND c.esctamayor = 0 AND c.numcuentacontable = v.cuenta;
