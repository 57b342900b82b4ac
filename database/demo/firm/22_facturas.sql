-- Demo rows of invoicing for company 1, branch 1: one electronic CFDI 4.0 invoice (series "A", number 1, not yet
-- stamped) to customer 2, with the snapshot of company, branch, customer and salesman as the invoice master
-- records it, two lines (a good at 16 % and a service at 16 %), its opening register row and its purchase order.

INSERT INTO facturas (idempresa, razonsocial, rfcempresa, domempresa, numextempresa, numintempresa, colempresa,
    cpempresa, localidadempresa, estadoempresa,
    idsucursal, numsucursal, nomsucursal, domiciliosuc, coloniasuc, cpsucursal, localidadsuc, estadosuc,
    idcliente, numcliente, nomcliente, rfccliente, domiciliocliente, coloniacliente, delegacioncte, cpcliente,
    localidadcliente, estadocliente,
    idvendedor, numvendedor, nomvendedor,
    tipopago, tipofactura, numfactura, numfaccomp, idmoneda, fechafactura, fechavenc, diascondpago, porcentajeiva,
    importe, importedescto, subtotal, iva, subtotalantret, retiva, retisr, ieps, totalpagar, totalpagarletra,
    estadoregistro, estadofactura, cantidadpagada, saldoapagar, idmonedapago, tipocambio, clasificacionfac,
    idtipofac, idrfc, version, serie, tipocomprobante, eselectronica, formapagofac, condpago, metodopago, lugarexp,
    observaciones, idcatregimen, idcatusocfdi, idcatformapago, idcatmetodopago, idcatexportacion, referencia, numlog,
    usuario)
SELECT e.idempresa, e.razonsocial, e.rfcempresa, e.calle, e.numexterior, e.numinterior, e.colonia,
       e.codigopostal, e.localidad, e.estado,
       COALESCE(s.idsucursal, 1), COALESCE(s.numsucursal, 0), COALESCE(s.razonsocial, ''), COALESCE(s.calle, ''),
       COALESCE(s.colonia, ''), COALESCE(s.codigopostal, 0), COALESCE(s.localidad, ''), COALESCE(s.estado, ''),
       c.idcliente, c.numcliente, c.nomcliente, c.rfc, c.domicilio, c.colonia, c.delegacion, c.codigopostal,
       c.localidad, c.estado,
       COALESCE(v.idvendedor, 0), COALESCE(v.numvendedor, 0), COALESCE(v.nomvendedor, ''),
       'PPD', 'Cliente', 1, 'A1', c.idmoneda, '2024-03-15 10:30:00', '2024-04-14 10:30:00', 300000, 160000,
       88241600, 0, 88241600, 14118700, 102360300, 0, 0, 0, 102360300,
       'DIEZ MIL TRESCIENTOS SESENTA PESOS 03/100 M.N.',
       'Pendiente de pago', 'Activo', 0, 102360300, c.idmoneda, 10000000000, 'Bienes',
       COALESCE((SELECT idtipofac FROM "tipos facturas" WHERE tipofac = 'Fiscal'), 1), c.idrfc, '4.0', 'A', 'ingreso', 1,
       'Por definir', 'Crédito a 30 días', 'PPD', '42501', 'Factura de demostración',
       COALESCE((SELECT idcatregimenfiscal FROM "cat regimenfiscal" WHERE cveregimen = '601'), 0),
       COALESCE((SELECT idcatusocfdi FROM "cat usocfdi" WHERE cveusocfdi = 'G03'), 0),
       COALESCE((SELECT idcatformapago FROM "cat formapago" WHERE cveformapago = '99'), 0),
       COALESCE((SELECT idcatmetodopago FROM "cat metodopago" WHERE cvemetodopago = 'PPD'), 0),
       0, 'OC-2024-001', 4, 'admin'
FROM empresas e
JOIN clientes c ON c.idempresa = e.idempresa AND c.numcliente = 2
LEFT JOIN sucursales s ON s.idempresa = e.idempresa AND s.idsucursal = 1
LEFT JOIN vendedores v ON v.idempresa = e.idempresa AND v.numvendedor = 1
WHERE e.idempresa = 1;

-- The lines: 4 pieces at 956.04 and one month of service at 5,000.00, both with IVA at 16 %.
INSERT INTO "facturas detalles" (idfactura, numpartida, idproducto, numproducto, descripcion, unimedproducto,
    preciounitario, cantidad, importe, importedescto, subtotal, porcentajeiva, iva, subtotalantret, totalpagar,
    tipomovimiento, idcuentacontable, idcatprodserv, idcatclaveunidad, fecharegistro, usuario)
SELECT f.idfactura, 1, p.idproducto, p.numproducto, p.descripcion, p.unimedproducto,
       9560400, 40000, 38241600, 0, 38241600, 160000, 6118700, 44360300, 44360300,
       'Salida', p.idcuentacontable, p.idcatalogoprodserv, p.idcatclaveunidad, '2024-03-15 10:30:00', 'admin'
FROM facturas f
JOIN productos p ON p.idempresa = f.idempresa AND p.claveproducto = 'GAMEPAD007'
WHERE f.idempresa = 1 AND f.tipofactura = 'Cliente' AND f.serie = 'A' AND f.numfactura = 1;
INSERT INTO "facturas detalles" (idfactura, numpartida, idproducto, numproducto, descripcion, unimedproducto,
    preciounitario, cantidad, importe, importedescto, subtotal, porcentajeiva, iva, subtotalantret, totalpagar,
    tipomovimiento, idcuentacontable, idcatprodserv, idcatclaveunidad, fecharegistro, usuario)
SELECT f.idfactura, 2, p.idproducto, p.numproducto, p.descripcion, p.unimedproducto,
       50000000, 10000, 50000000, 0, 50000000, 160000, 8000000, 58000000, 58000000,
       'Salida', p.idcuentacontable, p.idcatalogoprodserv, p.idcatclaveunidad, '2024-03-15 10:30:00', 'admin'
FROM facturas f
JOIN productos p ON p.idempresa = f.idempresa AND p.claveproducto = 'ASESORIA'
WHERE f.idempresa = 1 AND f.tipofactura = 'Cliente' AND f.serie = 'A' AND f.numfactura = 1;

-- The opening row of its payment register, which the invoice points at as its current one.
INSERT INTO "facturas registro" (idfactura, fecharegistro, estadoregistro, tiporegistro, formapago, cantidadpagada,
    saldoapagar, saldoanterior, saldonuevo, usuario)
SELECT idfactura, fechafactura, 'Pendiente de pago', 'Alta', '', 0, totalpagar, totalpagar, totalpagar, 'admin'
FROM facturas WHERE idempresa = 1 AND tipofactura = 'Cliente' AND serie = 'A' AND numfactura = 1;
UPDATE facturas SET idfacturaregistro =
    (SELECT MAX(r.idfacturaregistro) FROM "facturas registro" r WHERE r.idfactura = facturas.idfactura)
WHERE idempresa = 1 AND tipofactura = 'Cliente' AND serie = 'A' AND numfactura = 1;

INSERT INTO "facturas compras" (idfactura, ordencompra, numrequisicion, numproveedorcompra, pedido, numtienda,
    numticket, solicito)
SELECT idfactura, 'OC-2024-001', 'REQ-77', '4512', 1001, '', '', 'DIRECCIÓN DE ADMINISTRACIÓN'
FROM facturas WHERE idempresa = 1 AND tipofactura = 'Cliente' AND serie = 'A' AND numfactura = 1;
