-- Views of the payment registers of invoices, receipts and remissions (statements and collection reports).
-- The deposit-slip line of a payment is the first line of its slip for its document: the line of that slip
-- and document with no earlier one beside it.  Written as a join (not a grouped pass over every slip line,
-- nor a scalar look-up per register row) the engines reach the lines by the document's own index, so a
-- read of one customer's payments costs that customer's lines, not the whole firm's history, and a read
-- of the whole firm may still take them in one pass.
-- Days between two dates (diastranscurridos, diasvencidos, diasporvencer) are differences of numdia(), the day
-- number that both engines give for a date.

-- @doc Invoices (customer and supplier) with one row per row of their payment register: the registration row ("Alta") and every collection, payment, note, advance, petty-cash payment or write-off, each with the data of the paying cheque, voucher, note or advance, the invoice's amounts, balance, state and days overdue. Written by: invoice and register procedures. Read by: customer and supplier statements, ageing, sequences, notes and collection reports, payment history of a document.
CREATE VIEW vista_facturas_cobros_pagos AS
SELECT f.idfactura, f.idempresa, f.idsucursal, f.tipofactura, f.tipocomprobante, f.idtipofac, tf.tipofac,
       f.idcliente, f.numcliente, f.nomcliente, f.rfccliente, f.idproveedor, f.numproveedor,
       COALESCE(p.nomproveedor, f.nomproveedor) AS nomproveedor, f.nomproveedor AS nomproveedorprov,
       f.rfcproveedor, COALESCE(p.tipoproveedor, '') AS tipoproveedor, COALESCE(p.idmoneda, 0) AS idmonedaprov,
       f.idvendedor, f.numvendedor, f.nomvendedor, f.tipopago, f.prefijo, f.serie, f.numfactura, f.numfaccomp,
       f.idmoneda, m.tipomoneda, f.tipocambio, f.fluctuacion, f.fechafactura,
       COALESCE(f.fechavenc, f.fechafactura) AS fechavencimiento,
       year(f.fechafactura) AS ejerciciodoc, month(f.fechafactura) AS mesdoc,
       f.importe, f.importedescto, f.subtotal, f.porcentajeiva, f.iva, f.subtotalantret, f.tieneretenciones,
       f.porcentajeretiva, f.porcentajeretisr, f.retiva, f.retisr, f.ieps, f.totalpagar,
       f.cantidadpagada AS cantidadpagadafac, f.saldoapagar AS saldoapagarfac, f.estadoregistro AS estadoregistrofac,
       f.estadofactura, f.idpoliza, f.uuid, f.referencia, COALESCE(fc.ordencompra, '') AS ordencompra,
       COALESCE(sc.clavesucursalcomp, '') AS clavesucursalcomp,
       numdia(CURRENT_DATE) - numdia(COALESCE(f.fechavenc, f.fechafactura)) AS diasvencidos,
       numdia(COALESCE(f.fechavenc, f.fechafactura)) - numdia(CURRENT_DATE) AS diasporvencer,
       fr.idfacturaregistro, fr.fecharegistro, year(fr.fecharegistro) AS ejercicioreg, month(fr.fecharegistro) AS mesreg,
       fr.estadoregistro, fr.tiporegistro, fr.formapago, fr.cantidadpagada, fr.saldoanterior, fr.saldonuevo,
       fr.estadoregistropago, fr.documento, fr.iddocumento, fr.interesesmor, fr.ivainteresesmor, fr.ajustes,
       CASE WHEN upper(fr.documento) = 'COMPLPAGO' THEN fr.iddocumento ELSE 0 END AS idfacturacomplpago,
       COALESCE(cpr.serie, '') AS seriecomplpago, COALESCE(cpr.numfactura, 0) AS numfacturacomplpago,
       fr.idcaja, COALESCE(cj.numcajacomp, '') AS numcajacomp, COALESCE(cj.ejercicio, 0) AS ejerciciocaja,
       COALESCE(cj.mes, 0) AS mescaja,
       fr.idcheque, COALESCE(ch.tipocheque, '') AS tipocheque, COALESCE(tc.clavecheque, '') AS clavecheque,
       COALESCE(t.tipotarjeta, '') AS tipotarjeta, COALESCE(t.numtarjeta, 0) AS numtarjeta,
       COALESCE(ch.numcheque, 0) AS numcheque, COALESCE(ch.mes, 0) AS mescheque,
       COALESCE(ch.numchequecomp, '') AS numchequecomp, COALESCE(bch.nombanco, '') AS nombancocheque,
       COALESCE(cch.nomcuentacontable, '') AS nomcuentabancoch, COALESCE(ch.tipocambio, 0) AS tipocambioch,
       fr.idfichadeposito, COALESCE(dp.numdeposito, 0) AS numdeposito, COALESCE(fi.numficha, 0) AS numficha,
       COALESCE(fi.numfichacomp, '') AS numfichacomp, COALESCE(fl.formapago, '') AS formapagoficha,
       COALESCE(fl.numcobro, 0) AS numcobroficha, COALESCE(cob.clave, '') AS clavepagoficha,
       COALESCE(fl.idbanco, 0) AS banco, COALESCE(bb.nombanco, '') AS nombanco, COALESCE(bb.clave, '') AS clavebanco,
       COALESCE(cfi.nomcuentacontable, '') AS nomcuentabancoficha, COALESCE(fi.tipocambio, 0) AS tipocambioficha,
       fr.idnota, COALESCE(n.tiponota, '') AS tiponota, COALESCE(n.numnota, 0) AS numnota,
       COALESCE(n.tipocambio, 0) AS tipocambionota,
       fr.idanticipo, COALESCE(an.numanticipo, 0) AS numanticipo, COALESCE(an.tipocambio, 0) AS tipocambioanticipo,
       COALESCE(ach.tipocheque, '') AS tipochequeanticipo, COALESCE(ach.mes, 0) AS meschequeanticipo,
       COALESCE(atc.clavecheque, '') AS clavechequeanticipo, COALESCE(ach.numcheque, 0) AS numchequeanticipo,
       COALESCE(at.tipotarjeta, '') AS tipotarjetaanticipo, COALESCE(at.numtarjeta, 0) AS numtarjetaanticipo, COALESCE(afi.numficha, 0) AS numfichaanticipo,
       COALESCE(afi.numfichacomp, '') AS numfichacompanti, COALESCE(bach.nombanco, '') AS nombancoanticipoch,
       COALESCE(cach.nomcuentacontable, '') AS nomcuentabancoantich,
       COALESCE(cafi.nomcuentacontable, '') AS nomcuentabancoantificha, COALESCE(afi.tipocambio, 0) AS tipocambioantficha
FROM facturas f
JOIN "facturas registro" fr ON fr.idfactura = f.idfactura
LEFT JOIN "tipos facturas" tf ON tf.idtipofac = f.idtipofac
LEFT JOIN proveedores p ON p.idproveedor = f.idproveedor AND f.idproveedor > 0
LEFT JOIN monedas m ON m.idmoneda = f.idmoneda
LEFT JOIN "facturas compras" fc ON fc.idfactura = f.idfactura
LEFT JOIN "sucursales compras" sc ON sc.idsucursalcomp = f.idsucursalcomp AND f.idsucursalcomp > 0
LEFT JOIN "caja chica" cj ON cj.idcajachica = fr.idcaja AND fr.idcaja > 0
LEFT JOIN cheques ch ON ch.idcheque = fr.idcheque AND fr.idcheque > 0
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bch ON bch.idcuentacontable = ch.idbancocuenta AND bch.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cch ON cch.idcuentacontable = ch.idbancocuenta
LEFT JOIN "fichas deposito" fi ON fi.idficha = fr.idfichadeposito AND fr.idfichadeposito > 0
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
LEFT JOIN "catalogo cuentas contables" cfi ON cfi.idcuentacontable = dp.idbancocuenta
LEFT JOIN "fichas deposito detalles" fl ON fl.idfactura = fr.idfactura AND fl.idficha = fi.idficha
    AND NOT EXISTS (SELECT 1 FROM "fichas deposito detalles" l2 WHERE l2.idfactura = fl.idfactura
                    AND l2.idficha = fl.idficha AND l2.idfichadetalle < fl.idfichadetalle)
LEFT JOIN cobranzas cob ON cob.idcobranza = fl.idcobranza
LEFT JOIN bancos bb ON bb.idbanco = fl.idbanco
LEFT JOIN notas n ON n.idnota = fr.idnota AND fr.idnota > 0
LEFT JOIN anticipos an ON an.idanticipo = fr.idanticipo AND fr.idanticipo > 0
LEFT JOIN cheques ach ON ach.idcheque = an.idcheque AND an.idcheque > 0
LEFT JOIN "tipos cheque" atc ON atc.tipocheque = ach.tipocheque
LEFT JOIN tarjetas at ON at.idtarjeta = ach.idtarjeta
LEFT JOIN "bancos cuentas" bach ON bach.idcuentacontable = ach.idbancocuenta AND bach.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cach ON cach.idcuentacontable = ach.idbancocuenta
LEFT JOIN "fichas deposito" afi ON afi.idficha = an.idficha AND an.idficha > 0
LEFT JOIN depositos adp ON adp.iddeposito = afi.iddeposito
LEFT JOIN "catalogo cuentas contables" cafi ON cafi.idcuentacontable = adp.idbancocuenta
-- A payment-complement row names its payment record ("facturas complpago"): the complement's series and
-- number are those of the receipt that record belongs to.  These two joins come last: PostgreSQL plans a
-- long join list in parts of a few joins each, and only in the last part may it join the payment records
-- to their receipts first (a few rows, by the receipts' key); written beside the register row it hashed
-- every invoice of the firm instead, even for one customer's statement.
LEFT JOIN "facturas complpago" pc ON pc.idfacturacomplpago = fr.iddocumento AND upper(fr.documento) = 'COMPLPAGO'
LEFT JOIN facturas cpr ON cpr.idfactura = pc.idfactura;

-- @doc Receipts with one row per row of their payment register and the data of the paying voucher, note or advance. Written by: receipt and register procedures. Read by: customer statements, sequences, payment history of a receipt.
CREATE VIEW vista_recibos_cobros_pagos AS
SELECT d.idrecibo, d.idempresa, d.idsucursal, d.tiporecibo, d.idcliente, COALESCE(cl.numcliente, 0) AS numcliente,
       COALESCE(cl.nomcliente, '') AS nomcliente, d.idproveedor, COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor, d.idvendedor, COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor, d.tipopago, d.prefijo, d.numrecibo, d.fecharecibo,
       year(d.fecharecibo) AS ejerciciodoc, month(d.fecharecibo) AS mesdoc, d.idcuentacontable, CAST(0 AS BIGINT) AS ieps, CAST(0 AS BIGINT) AS subtotalantret, CAST(0 AS INTEGER) AS idmoneda, CAST(10000 AS BIGINT) AS tipocambio,
       d.importe, d.importedescto, d.subtotal, d.porcentajeiva, d.iva, d.tieneretenciones, d.porcentajeretiva,
       d.porcentajeretisr, d.retiva, d.retisr, d.totalpagar, d.cantidadpagada AS cantidadpagadarec,
       d.saldoapagar AS saldoapagarrec, d.estadoregistro AS estadoregistrorec, d.estadorecibo,
       numdia(CURRENT_DATE) - numdia(d.fecharecibo) AS diasvencidos,
       numdia(d.fecharecibo) - numdia(CURRENT_DATE) AS diasporvencer,
       rg.idreciboregistro, rg.fecharegistro, year(rg.fecharegistro) AS ejercicioreg, month(rg.fecharegistro) AS mesreg,
       rg.estadoregistro, rg.tiporegistro, rg.formapago, rg.cantidadpagada, rg.saldoanterior, rg.saldonuevo,
       rg.estadoregistropago,
       rg.idcheque, COALESCE(ch.tipocheque, '') AS tipocheque, COALESCE(tc.clavecheque, '') AS clavecheque,
       COALESCE(t.tipotarjeta, '') AS tipotarjeta, COALESCE(t.numtarjeta, 0) AS numtarjeta,
       COALESCE(ch.numcheque, 0) AS numcheque, COALESCE(ch.mes, 0) AS mescheque,
       COALESCE(ch.numchequecomp, '') AS numchequecomp, COALESCE(bch.nombanco, '') AS nombancocheque,
       COALESCE(cch.nomcuentacontable, '') AS nomcuentabancoch, COALESCE(ch.tipocambio, 0) AS tipocambioch,
       rg.idfichadeposito, COALESCE(dp.numdeposito, 0) AS numdeposito, COALESCE(fi.numficha, 0) AS numficha,
       COALESCE(fi.numfichacomp, '') AS numfichacomp, COALESCE(fl.formapago, '') AS formapagoficha,
       COALESCE(fl.numcobro, 0) AS numcobroficha, COALESCE(cob.clave, '') AS clavepagoficha,
       COALESCE(fl.idbanco, 0) AS banco, COALESCE(bb.nombanco, '') AS nombanco, COALESCE(bb.clave, '') AS clavebanco,
       COALESCE(cfi.nomcuentacontable, '') AS nomcuentabancoficha, COALESCE(fi.tipocambio, 0) AS tipocambioficha,
       rg.idnota, COALESCE(n.tiponota, '') AS tiponota, COALESCE(n.numnota, 0) AS numnota,
       COALESCE(n.tipocambio, 0) AS tipocambionota,
       rg.idanticipo, COALESCE(an.numanticipo, 0) AS numanticipo, COALESCE(an.tipocambio, 0) AS tipocambioanticipo,
       COALESCE(ach.tipocheque, '') AS tipochequeanticipo, COALESCE(ach.mes, 0) AS meschequeanticipo,
       COALESCE(atc.clavecheque, '') AS clavechequeanticipo, COALESCE(ach.numcheque, 0) AS numchequeanticipo,
       COALESCE(at.tipotarjeta, '') AS tipotarjetaanticipo, COALESCE(at.numtarjeta, 0) AS numtarjetaanticipo, COALESCE(afi.numficha, 0) AS numfichaanticipo,
       COALESCE(afi.numfichacomp, '') AS numfichacompanti, COALESCE(bach.nombanco, '') AS nombancoanticipoch,
       COALESCE(cach.nomcuentacontable, '') AS nomcuentabancoantich,
       COALESCE(cafi.nomcuentacontable, '') AS nomcuentabancoantificha, COALESCE(afi.tipocambio, 0) AS tipocambioantficha
FROM recibos d
JOIN "recibos registro" rg ON rg.idrecibo = d.idrecibo
LEFT JOIN clientes cl ON cl.idcliente = d.idcliente AND d.idcliente > 0
LEFT JOIN proveedores p ON p.idproveedor = d.idproveedor AND d.idproveedor > 0
LEFT JOIN vendedores v ON v.idvendedor = d.idvendedor AND d.idvendedor > 0
LEFT JOIN cheques ch ON ch.idcheque = rg.idcheque AND rg.idcheque > 0
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bch ON bch.idcuentacontable = ch.idbancocuenta AND bch.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cch ON cch.idcuentacontable = ch.idbancocuenta
LEFT JOIN "fichas deposito" fi ON fi.idficha = rg.idfichadeposito AND rg.idfichadeposito > 0
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
LEFT JOIN "catalogo cuentas contables" cfi ON cfi.idcuentacontable = dp.idbancocuenta
LEFT JOIN "fichas deposito detalles" fl ON fl.idrecibo = rg.idrecibo AND fl.idficha = fi.idficha
    AND NOT EXISTS (SELECT 1 FROM "fichas deposito detalles" l2 WHERE l2.idrecibo = fl.idrecibo
                    AND l2.idficha = fl.idficha AND l2.idfichadetalle < fl.idfichadetalle)
LEFT JOIN cobranzas cob ON cob.idcobranza = fl.idcobranza
LEFT JOIN bancos bb ON bb.idbanco = fl.idbanco
LEFT JOIN notas n ON n.idnota = rg.idnota AND rg.idnota > 0
LEFT JOIN anticipos an ON an.idanticipo = rg.idanticipo AND rg.idanticipo > 0
LEFT JOIN cheques ach ON ach.idcheque = an.idcheque AND an.idcheque > 0
LEFT JOIN "tipos cheque" atc ON atc.tipocheque = ach.tipocheque
LEFT JOIN tarjetas at ON at.idtarjeta = ach.idtarjeta
LEFT JOIN "bancos cuentas" bach ON bach.idcuentacontable = ach.idbancocuenta AND bach.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cach ON cach.idcuentacontable = ach.idbancocuenta
LEFT JOIN "fichas deposito" afi ON afi.idficha = an.idficha AND an.idficha > 0
LEFT JOIN depositos adp ON adp.iddeposito = afi.iddeposito
LEFT JOIN "catalogo cuentas contables" cafi ON cafi.idcuentacontable = adp.idbancocuenta;

-- @doc Remissions with one row per row of their payment register and the data of the paying voucher, note or advance. Written by: remission and register procedures. Read by: customer statements, sequences, payment history of a remission.
CREATE VIEW vista_remisiones_cobros_pagos AS
SELECT d.idremision, d.idempresa, d.idsucursal, d.tiporemision, d.idcliente, COALESCE(cl.numcliente, 0) AS numcliente,
       COALESCE(cl.nomcliente, '') AS nomcliente, d.idproveedor, COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor, d.idvendedor, COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor, d.tipopago, d.prefijo, d.numremision, d.fecharemision,
       year(d.fecharemision) AS ejerciciodoc, month(d.fecharemision) AS mesdoc, CAST(0 AS INTEGER) AS idcuentacontable, d.ieps, d.subtotalantret, d.idmoneda, d.tipocambio,
       d.importe, d.importedescto, d.subtotal, d.porcentajeiva, d.iva, d.tieneretenciones, d.porcentajeretiva,
       d.porcentajeretisr, d.retiva, d.retisr, d.totalpagar, d.cantidadpagada AS cantidadpagadarem,
       d.saldoapagar AS saldoapagarrem, d.estadoregistro AS estadoregistrorem, d.estadoremision,
       numdia(CURRENT_DATE) - numdia(d.fecharemision) AS diasvencidos,
       numdia(d.fecharemision) - numdia(CURRENT_DATE) AS diasporvencer,
       rg.idremisionregistro, rg.fecharegistro, year(rg.fecharegistro) AS ejercicioreg, month(rg.fecharegistro) AS mesreg,
       rg.estadoregistro, rg.tiporegistro, rg.formapago, rg.cantidadpagada, rg.saldoanterior, rg.saldonuevo,
       rg.estadoregistropago,
       rg.idcheque, COALESCE(ch.tipocheque, '') AS tipocheque, COALESCE(tc.clavecheque, '') AS clavecheque,
       COALESCE(t.tipotarjeta, '') AS tipotarjeta, COALESCE(t.numtarjeta, 0) AS numtarjeta,
       COALESCE(ch.numcheque, 0) AS numcheque, COALESCE(ch.mes, 0) AS mescheque,
       COALESCE(ch.numchequecomp, '') AS numchequecomp, COALESCE(bch.nombanco, '') AS nombancocheque,
       COALESCE(cch.nomcuentacontable, '') AS nomcuentabancoch, COALESCE(ch.tipocambio, 0) AS tipocambioch,
       rg.idfichadeposito, COALESCE(dp.numdeposito, 0) AS numdeposito, COALESCE(fi.numficha, 0) AS numficha,
       COALESCE(fi.numfichacomp, '') AS numfichacomp, COALESCE(fl.formapago, '') AS formapagoficha,
       COALESCE(fl.numcobro, 0) AS numcobroficha, COALESCE(cob.clave, '') AS clavepagoficha,
       COALESCE(fl.idbanco, 0) AS banco, COALESCE(bb.nombanco, '') AS nombanco, COALESCE(bb.clave, '') AS clavebanco,
       COALESCE(cfi.nomcuentacontable, '') AS nomcuentabancoficha, COALESCE(fi.tipocambio, 0) AS tipocambioficha,
       rg.idnota, COALESCE(n.tiponota, '') AS tiponota, COALESCE(n.numnota, 0) AS numnota,
       COALESCE(n.tipocambio, 0) AS tipocambionota,
       rg.idanticipo, COALESCE(an.numanticipo, 0) AS numanticipo, COALESCE(an.tipocambio, 0) AS tipocambioanticipo,
       COALESCE(ach.tipocheque, '') AS tipochequeanticipo, COALESCE(ach.mes, 0) AS meschequeanticipo,
       COALESCE(atc.clavecheque, '') AS clavechequeanticipo, COALESCE(ach.numcheque, 0) AS numchequeanticipo,
       COALESCE(at.tipotarjeta, '') AS tipotarjetaanticipo, COALESCE(at.numtarjeta, 0) AS numtarjetaanticipo, COALESCE(afi.numficha, 0) AS numfichaanticipo,
       COALESCE(afi.numfichacomp, '') AS numfichacompanti, COALESCE(bach.nombanco, '') AS nombancoanticipoch,
       COALESCE(cach.nomcuentacontable, '') AS nomcuentabancoantich,
       COALESCE(cafi.nomcuentacontable, '') AS nomcuentabancoantificha, COALESCE(afi.tipocambio, 0) AS tipocambioantficha
FROM remisiones d
JOIN "remisiones registro" rg ON rg.idremision = d.idremision
LEFT JOIN clientes cl ON cl.idcliente = d.idcliente AND d.idcliente > 0
LEFT JOIN proveedores p ON p.idproveedor = d.idproveedor AND d.idproveedor > 0
LEFT JOIN vendedores v ON v.idvendedor = d.idvendedor AND d.idvendedor > 0
LEFT JOIN cheques ch ON ch.idcheque = rg.idcheque AND rg.idcheque > 0
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bch ON bch.idcuentacontable = ch.idbancocuenta AND bch.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cch ON cch.idcuentacontable = ch.idbancocuenta
LEFT JOIN "fichas deposito" fi ON fi.idficha = rg.idfichadeposito AND rg.idfichadeposito > 0
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
LEFT JOIN "catalogo cuentas contables" cfi ON cfi.idcuentacontable = dp.idbancocuenta
LEFT JOIN "fichas deposito detalles" fl ON fl.idremision = rg.idremision AND fl.idficha = fi.idficha
    AND NOT EXISTS (SELECT 1 FROM "fichas deposito detalles" l2 WHERE l2.idremision = fl.idremision
                    AND l2.idficha = fl.idficha AND l2.idfichadetalle < fl.idfichadetalle)
LEFT JOIN cobranzas cob ON cob.idcobranza = fl.idcobranza
LEFT JOIN bancos bb ON bb.idbanco = fl.idbanco
LEFT JOIN notas n ON n.idnota = rg.idnota AND rg.idnota > 0
LEFT JOIN anticipos an ON an.idanticipo = rg.idanticipo AND rg.idanticipo > 0
LEFT JOIN cheques ach ON ach.idcheque = an.idcheque AND an.idcheque > 0
LEFT JOIN "tipos cheque" atc ON atc.tipocheque = ach.tipocheque
LEFT JOIN tarjetas at ON at.idtarjeta = ach.idtarjeta
LEFT JOIN "bancos cuentas" bach ON bach.idcuentacontable = ach.idbancocuenta AND bach.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cach ON cach.idcuentacontable = ach.idbancocuenta
LEFT JOIN "fichas deposito" afi ON afi.idficha = an.idficha AND an.idficha > 0
LEFT JOIN depositos adp ON adp.iddeposito = afi.iddeposito
LEFT JOIN "catalogo cuentas contables" cafi ON cafi.idcuentacontable = adp.idbancocuenta;

-- @doc Invoices that bill remissions, with one row per row of the remission's payment register (the collections of the invoiced remission). Written by: invoice-remission and register procedures. Read by: customer and supplier statements of companies that invoice remissions.
CREATE VIEW vista_facturas_remision_cobros AS
SELECT f.idfactura, f.idempresa, f.idsucursal, f.tipofactura, f.idcliente, f.numcliente, f.nomcliente, f.idproveedor,
       f.numproveedor, f.nomproveedor, f.idvendedor, f.numvendedor, f.nomvendedor, f.tipopago, f.prefijo, f.serie,
       f.numfactura, f.numfaccomp, f.fechafactura, f.idmoneda, f.subtotal, f.porcentajeiva, f.iva, f.tieneretenciones,
       f.porcentajeretiva, f.porcentajeretisr, f.retiva, f.retisr, f.importe, f.importedescto, f.totalpagar,
       re.idremision, re.numremision, re.fecharemision, re.estadoremision,
       re.cantidadpagada AS cantidadpagadafac, re.saldoapagar AS saldoapagarfac, re.estadoregistro AS estadoregistrofac,
       numdia(CURRENT_DATE) - numdia(COALESCE(f.fechavenc, f.fechafactura)) AS diasvencidos,
       numdia(COALESCE(f.fechavenc, f.fechafactura)) - numdia(CURRENT_DATE) AS diasporvencer,
       rg.idremisionregistro, rg.fecharegistro, rg.estadoregistro, rg.tiporegistro, rg.formapago, rg.cantidadpagada,
       rg.estadoregistropago,
       rg.idcheque, COALESCE(ch.tipocheque, '') AS tipocheque, COALESCE(tc.clavecheque, '') AS clavecheque,
       COALESCE(t.tipotarjeta, '') AS tipotarjeta, COALESCE(t.numtarjeta, 0) AS numtarjeta,
       COALESCE(ch.numcheque, 0) AS numcheque, COALESCE(ch.mes, 0) AS mescheque,
       COALESCE(ch.numchequecomp, '') AS numchequecomp, COALESCE(bch.nombanco, '') AS nombancocheque,
       COALESCE(cch.nomcuentacontable, '') AS nomcuentabancoch, COALESCE(ch.tipocambio, 0) AS tipocambioch,
       rg.idfichadeposito, COALESCE(dp.numdeposito, 0) AS numdeposito, COALESCE(fi.numficha, 0) AS numficha,
       COALESCE(fi.numfichacomp, '') AS numfichacomp, COALESCE(fl.formapago, '') AS formapagoficha,
       COALESCE(fl.numcobro, 0) AS numcobroficha, COALESCE(cob.clave, '') AS clavepagoficha,
       COALESCE(fl.idbanco, 0) AS banco, COALESCE(bb.nombanco, '') AS nombanco, COALESCE(bb.clave, '') AS clavebanco,
       COALESCE(cfi.nomcuentacontable, '') AS nomcuentabancoficha, COALESCE(fi.tipocambio, 0) AS tipocambioficha,
       rg.idnota, COALESCE(n.tiponota, '') AS tiponota, COALESCE(n.numnota, 0) AS numnota,
       COALESCE(n.tipocambio, 0) AS tipocambionota,
       rg.idanticipo, COALESCE(an.numanticipo, 0) AS numanticipo, COALESCE(an.tipocambio, 0) AS tipocambioanticipo,
       COALESCE(ach.tipocheque, '') AS tipochequeanticipo, COALESCE(ach.mes, 0) AS meschequeanticipo,
       COALESCE(atc.clavecheque, '') AS clavechequeanticipo, COALESCE(ach.numcheque, 0) AS numchequeanticipo,
       COALESCE(at.tipotarjeta, '') AS tipotarjetaanticipo, COALESCE(at.numtarjeta, 0) AS numtarjetaanticipo, COALESCE(afi.numficha, 0) AS numfichaanticipo,
       COALESCE(afi.numfichacomp, '') AS numfichacompanti, COALESCE(bach.nombanco, '') AS nombancoanticipoch,
       COALESCE(cach.nomcuentacontable, '') AS nomcuentabancoantich,
       COALESCE(cafi.nomcuentacontable, '') AS nomcuentabancoantificha, COALESCE(afi.tipocambio, 0) AS tipocambioantficha
FROM facturas f
JOIN "facturas remision" frm ON frm.idfactura = f.idfactura
JOIN remisiones re ON re.idremision = frm.idremision
JOIN "remisiones registro" rg ON rg.idremision = re.idremision
LEFT JOIN cheques ch ON ch.idcheque = rg.idcheque AND rg.idcheque > 0
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bch ON bch.idcuentacontable = ch.idbancocuenta AND bch.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cch ON cch.idcuentacontable = ch.idbancocuenta
LEFT JOIN "fichas deposito" fi ON fi.idficha = rg.idfichadeposito AND rg.idfichadeposito > 0
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
LEFT JOIN "catalogo cuentas contables" cfi ON cfi.idcuentacontable = dp.idbancocuenta
LEFT JOIN "fichas deposito detalles" fl ON fl.idremision = rg.idremision AND fl.idficha = fi.idficha
    AND NOT EXISTS (SELECT 1 FROM "fichas deposito detalles" l2 WHERE l2.idremision = fl.idremision
                    AND l2.idficha = fl.idficha AND l2.idfichadetalle < fl.idfichadetalle)
LEFT JOIN cobranzas cob ON cob.idcobranza = fl.idcobranza
LEFT JOIN bancos bb ON bb.idbanco = fl.idbanco
LEFT JOIN notas n ON n.idnota = rg.idnota AND rg.idnota > 0
LEFT JOIN anticipos an ON an.idanticipo = rg.idanticipo AND rg.idanticipo > 0
LEFT JOIN cheques ach ON ach.idcheque = an.idcheque AND an.idcheque > 0
LEFT JOIN "tipos cheque" atc ON atc.tipocheque = ach.tipocheque
LEFT JOIN tarjetas at ON at.idtarjeta = ach.idtarjeta
LEFT JOIN "bancos cuentas" bach ON bach.idcuentacontable = ach.idbancocuenta AND bach.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cach ON cach.idcuentacontable = ach.idbancocuenta
LEFT JOIN "fichas deposito" afi ON afi.idficha = an.idficha AND an.idficha > 0
LEFT JOIN depositos adp ON adp.iddeposito = afi.iddeposito
LEFT JOIN "catalogo cuentas contables" cafi ON cafi.idcuentacontable = adp.idbancocuenta;

-- The same register rows without the vouchers' data: a long listing (a statement of tens of thousands of rows)
-- reads its rows here and the references of the rows that name a voucher from the views above, so that the
-- voucher tables are joined only where there is a voucher (neither engine drops all the unused joins of the
-- views above by itself).
-- @doc Invoices with one row per row of their payment register and only the invoice's and the register row's own data (the ids of the paying voucher, no data of it). Written by: invoice and register procedures. Read by: the detailed customer statement.
CREATE VIEW vista_facturas_registro_lista AS
SELECT f.idfactura, f.idempresa, f.idsucursal, f.tipofactura, f.tipocomprobante, f.idcliente, f.numcliente,
       f.nomcliente, f.numvendedor, f.nomvendedor, f.serie, f.numfactura, f.idmoneda, m.tipomoneda, f.tipocambio,
       f.fluctuacion, f.fechafactura, f.totalpagar, f.estadofactura,
       numdia(CURRENT_DATE) - numdia(COALESCE(f.fechavenc, f.fechafactura)) AS diasvencidos,
       fr.idfacturaregistro, fr.fecharegistro, fr.estadoregistro, fr.tiporegistro, fr.formapago, fr.cantidadpagada,
       fr.estadoregistropago, fr.documento, fr.iddocumento, fr.idcheque, fr.idfichadeposito, fr.idnota, fr.idanticipo
FROM facturas f
JOIN "facturas registro" fr ON fr.idfactura = f.idfactura
LEFT JOIN monedas m ON m.idmoneda = f.idmoneda;

-- @doc Receipts with one row per row of their payment register and only the receipt's and the register row's own data, with the customer's and salesman's number and name. Written by: receipt and register procedures. Read by: the detailed customer statement.
CREATE VIEW vista_recibos_registro_lista AS
SELECT d.idrecibo, d.idempresa, d.idsucursal, d.tiporecibo, d.idcliente, COALESCE(cl.numcliente, 0) AS numcliente,
       COALESCE(cl.nomcliente, '') AS nomcliente, COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor, d.numrecibo, d.fecharecibo, d.totalpagar,
       d.estadoregistro AS estadoregistrorec, d.estadorecibo,
       numdia(CURRENT_DATE) - numdia(d.fecharecibo) AS diasvencidos,
       rg.idreciboregistro, rg.fecharegistro, rg.estadoregistro, rg.tiporegistro, rg.formapago, rg.cantidadpagada,
       rg.estadoregistropago, rg.idcheque, rg.idfichadeposito, rg.idnota, rg.idanticipo
FROM recibos d
JOIN "recibos registro" rg ON rg.idrecibo = d.idrecibo
LEFT JOIN clientes cl ON cl.idcliente = d.idcliente AND d.idcliente > 0
LEFT JOIN vendedores v ON v.idvendedor = d.idvendedor AND d.idvendedor > 0;

-- @doc Remissions with one row per row of their payment register and only the remission's and the register row's own data, with the customer's and salesman's number and name. Written by: remission and register procedures. Read by: the detailed customer statement.
CREATE VIEW vista_remisiones_registro_lista AS
SELECT d.idremision, d.idempresa, d.idsucursal, d.tiporemision, d.idcliente, COALESCE(cl.numcliente, 0) AS numcliente,
       COALESCE(cl.nomcliente, '') AS nomcliente, COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor, d.numremision, d.fecharemision, d.totalpagar,
       d.estadoregistro AS estadoregistrorem, d.estadoremision,
       numdia(CURRENT_DATE) - numdia(d.fecharemision) AS diasvencidos,
       rg.idremisionregistro, rg.fecharegistro, rg.estadoregistro, rg.tiporegistro, rg.formapago, rg.cantidadpagada,
       rg.estadoregistropago, rg.idcheque, rg.idfichadeposito, rg.idnota, rg.idanticipo
FROM remisiones d
JOIN "remisiones registro" rg ON rg.idremision = d.idremision
LEFT JOIN clientes cl ON cl.idcliente = d.idcliente AND d.idcliente > 0
LEFT JOIN vendedores v ON v.idvendedor = d.idvendedor AND d.idvendedor > 0;

-- @doc Register rows of fixed-asset purchase invoices (vista_facturas_cobros_pagos of invoices whose lines name an asset) with the asset's number, description and class. Written by: invoice, register and asset procedures. Read by: Tconta.ActivoPag, the fixed assets paid report.
CREATE VIEW vista_activos_cobros_pagos AS
SELECT v.*, a.idactivo, a.numactivo, a.descripcion AS descrip, ca.idclasificacionactivo, ca.numclasificacionactivo,
       ca.nomclasificacionactivo, month(v.fecharegistro) AS mes
FROM vista_facturas_cobros_pagos v
JOIN (SELECT idfactura, MIN(idactivo) AS idactivo FROM "facturas detalles" WHERE idactivo > 0 GROUP BY idfactura) fa
     ON fa.idfactura = v.idfactura
JOIN activos a ON a.idactivo = fa.idactivo
LEFT JOIN "tipos activos" ta ON ta.idtipoactivo = a.idtipoactivo
LEFT JOIN "clasificacion activos" ca ON ca.idclasificacionactivo = ta.idclasificacionactivo;
