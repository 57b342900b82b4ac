-- Views of credit and charge notes, remissions and receipts: headers with their parties, printable rows
-- with their lines, lines and payment registers.

-- @doc Note headers with year, month and day, customer, supplier and currency. Written by: nobody (view). Read by: note lists and reports, charge-note lookup of the deposit window, supervision of notes.
CREATE VIEW vista_notas AS
SELECT n.*,
       year(n.fecha) AS ejercicio,
       month(n.fecha) AS mes,
       day(n.fecha) AS dia,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente,
       COALESCE(c.rfc, '') AS rfccliente,
       COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor,
       COALESCE(p.rfc, '') AS rfcproveedor,
       COALESCE(p.tipoproveedor, '') AS tipoproveedor,
       COALESCE(m.tipomoneda, '') AS tipomoneda
FROM notas n
LEFT JOIN clientes c ON c.idcliente = n.idcliente
LEFT JOIN proveedores p ON p.idproveedor = n.idproveedor
LEFT JOIN monedas m ON m.idmoneda = n.idmoneda;

-- @doc Printable note: the header with company, customer and supplier data and the SAT keys and names, repeated on one row per note line with the invoice it applies to. Written by: nobody (view). Read by: note window (lookup by number, printing), note reports.
CREATE VIEW vista_notas_datos_completos AS
SELECT n.*,
       year(n.fecha) AS ejercicio,
       month(n.fecha) AS mes,
       day(n.fecha) AS dia,
       COALESCE(e.razonsocial, '') AS razonsocial,
       COALESCE(e.rfcempresa, '') AS rfcempresa,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente,
       COALESCE(c.rfc, '') AS rfccliente,
       COALESCE(c.domicilio, '') AS domiciliocte,
       COALESCE(c.numexterior, '') AS numextcte,
       COALESCE(c.numinterior, '') AS numintcte,
       COALESCE(c.colonia, '') AS coloniacte,
       COALESCE(c.localidad, '') AS localidadcte,
       COALESCE(c.delegacion, '') AS delegacioncte,
       COALESCE(c.estado, '') AS estadocte,
       COALESCE(c.codigopostal, 0) AS cpcte,
       COALESCE(c.pais, '') AS paiscte,
       COALESCE(c.email, '') AS email,
       COALESCE(rc.cveregimen, '') AS cveregimencte,
       COALESCE(rc.descripcion, '') AS nomregimencte,
       COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor,
       COALESCE(p.rfc, '') AS rfcproveedor,
       COALESCE(p.tipoproveedor, '') AS tipoproveedor,
       COALESCE(m.tipomoneda, '') AS tipomoneda,
       COALESCE(m.simbolo, '') AS simbolo,
       COALESCE(rg.cveregimen, '') AS cveregimen,
       COALESCE(rg.descripcion, '') AS nomregimen,
       COALESCE(u.cveusocfdi, '') AS cveusocfdi,
       COALESCE(u.descripcion, '') AS nomusocfdi,
       COALESCE(fp.cveformapago, '') AS cveformapago,
       COALESCE(fp.descripcion, '') AS nomformapago,
       COALESCE(me.cvemetodopago, '') AS cvemetodopago,
       COALESCE(me.descripcion, '') AS nommetodopago,
       COALESCE(tr.cvetiporelacion, '') AS cvetiporelacion,
       COALESCE(tr.descripcion, '') AS nomtiporelacion,
       CAST(NULL AS TEXT) AS cveexportacion,
       CAST(NULL AS TEXT) AS nomexportacion,
       nd.idnotadetalle, nd.idfactura, nd.idcuentacontable, nd.descripcion, nd.porcentajeiva,
       nd.totalfactura,
       nd.subtotal AS subtotaldet,
       nd.iva AS ivadet,
       nd.totalpagar AS totalpagardet,
       fa.numfactura, fa.numfaccomp,
       fa.serie AS seriefac,
       fa.uuid AS uuidfac,
       COALESCE(sc.clavesucursalcomp, '') AS clavesucursalcomp
FROM notas n
LEFT JOIN empresas e ON e.idempresa = n.idempresa
LEFT JOIN clientes c ON c.idcliente = n.idcliente
LEFT JOIN "cat regimenfiscal" rc ON rc.idcatregimenfiscal = c.idcatregimen
LEFT JOIN proveedores p ON p.idproveedor = n.idproveedor
LEFT JOIN monedas m ON m.idmoneda = n.idmoneda
LEFT JOIN "cat regimenfiscal" rg ON rg.idcatregimenfiscal = n.idcatregimen
LEFT JOIN "cat usocfdi" u ON u.idcatusocfdi = n.idcatusocfdi
LEFT JOIN "cat formapago" fp ON fp.idcatformapago = n.idcatformapago
LEFT JOIN "cat metodopago" me ON me.idcatmetodopago = n.idcatmetodopago
LEFT JOIN "cat tiporelacion" tr ON tr.idcattiporelacion = n.idcattiporelacion
LEFT JOIN "notas detalles" nd ON nd.idnota = n.idnota
LEFT JOIN facturas fa ON fa.idfactura = nd.idfactura
LEFT JOIN "sucursales compras" sc ON sc.idsucursalcomp = fa.idsucursalcomp;

-- @doc Note lines with their note's header data, the invoice they apply to (number, total, UUID, rate), the account and the SAT product and unit keys. Written by: nobody (view). Read by: note window, note reports (dollar notes), supervision of notes.
CREATE VIEW vista_notas_detalles AS
SELECT nd.*,
       n.idempresa, n.idsucursal, n.tiponota, n.tipofactura, n.numnota, n.numnotacomp, n.serie, n.fecha,
       n.idmoneda, n.tipocambio, n.estadonota, n.eselectronica, n.idcliente, n.idproveedor, n.idpoliza,
       year(n.fecha) AS ejercicio,
       month(n.fecha) AS mes,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente,
       COALESCE(c.rfc, '') AS rfccliente,
       COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor,
       COALESCE(p.rfc, '') AS rfcproveedor,
       COALESCE(p.tipoproveedor, '') AS tipoproveedor,
       COALESCE(fa.numfactura, 0) AS numfactura,
       COALESCE(fa.serie, '') AS seriefac,
       COALESCE(fa.numfaccomp, '') AS numfaccomp,
       COALESCE(fa.totalpagar, 0) AS totalpagarfac,
       COALESCE(fa.uuid, '') AS uuidfac,
       COALESCE(fa.tipocambio, 0) AS tipocambiofac,
       COALESCE(cc.numcuentacontable, '') AS numcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(cc.nomcuentafijo, '') AS nomcuentafijo,
       COALESCE(ps.claveprodserv, '') AS claveprodserv,
       COALESCE(ps.descripcion, '') AS descprodserv,
       COALESCE(cu.claveunidad, '') AS claveunidad,
       COALESCE(cu.nomunidad, '') AS nomunidad
FROM "notas detalles" nd
JOIN notas n ON n.idnota = nd.idnota
LEFT JOIN clientes c ON c.idcliente = n.idcliente
LEFT JOIN proveedores p ON p.idproveedor = n.idproveedor
LEFT JOIN facturas fa ON fa.idfactura = nd.idfactura
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = nd.idcuentacontable
LEFT JOIN "cat claveprodserv" ps ON ps.idcatalogoprodserv = nd.idcatprodserv
LEFT JOIN "cat claveunidad" cu ON cu.idcatclaveunidad = nd.idcatclaveunidad;

-- @doc Remission headers with company, branch, customer, supplier, salesman, currency, the folio text, the invoice that bills it, and due-date day counts. Written by: nobody (view). Read by: remission lookups by number and period, deposit window, collections, statements, driver settlements.
CREATE VIEW vista_remisiones_datos_principales AS
SELECT r.*,
       year(r.fecharemision) AS ejercicio,
       month(r.fecharemision) AS mes,
       day(r.fecharemision) AS dia,
       r.fecharemision AS fechadocumento,
       TRIM(r.prefijo) || CAST(r.numremision AS TEXT) AS numremcomp,
       COALESCE(e.razonsocial, '') AS razonsocial,
       COALESCE(e.rfcempresa, '') AS rfcempresa,
       COALESCE(e.porcinteres, 0) AS porcinteres,
       COALESCE(s.numsucursal, 0) AS numsucursal,
       COALESCE(s.razonsocial, '') AS nomsucursal,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente,
       COALESCE(c.rfc, '') AS rfccliente,
       COALESCE(c.domicilio, '') AS domiciliocliente,
       COALESCE(c.numexterior, '') AS numextcliente,
       COALESCE(c.numinterior, '') AS numintcliente,
       COALESCE(c.colonia, '') AS coloniacliente,
       COALESCE(c.codigopostal, 0) AS cpcliente,
       COALESCE(c.localidad, '') AS localidadcliente,
       COALESCE(c.delegacion, '') AS delegacioncte,
       COALESCE(c.estado, '') AS estadocliente,
       COALESCE(c.pais, '') AS paiscliente,
       COALESCE(c.tipocliente, '') AS tipocliente,
       COALESCE(c.tipopersona, '') AS tipopersonacliente,
       COALESCE(c.telefono1, '') AS tel1cte,
       COALESCE(c.telefono2, '') AS tel2cte,
       COALESCE(c.telefono3, '') AS tel3cte,
       COALESCE(c.email, '') AS emailcte,
       COALESCE(c.idcuentacontable, 0) AS idcuentacontablecte,
       COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor,
       COALESCE(p.rfc, '') AS rfcproveedor,
       COALESCE(p.tipoproveedor, '') AS tipoproveedor,
       COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor,
       COALESCE(v.tipocomision, '') AS tipocomision,
       COALESCE(v.porcentajecomision, 0) AS porcentajecomision,
       COALESCE(m.tipomoneda, '') AS tipomoneda,
       COALESCE(m.simbolo, '') AS simbolo,
       fr.idfactura,
       COALESCE(fa.numfactura, 0) AS numfactura,
       COALESCE(fa.estadofactura, '') AS estadofactura,
       r.fecharemision AS fechavencimiento,
       CURRENT_DATE AS fechaactual,
       numdia(CURRENT_DATE) - numdia(r.fecharemision) AS diastranscurridos,
       CASE WHEN numdia(CURRENT_DATE) > numdia(r.fecharemision) + r.diascondpago / 10000
            THEN numdia(CURRENT_DATE) - (numdia(r.fecharemision) + r.diascondpago / 10000) ELSE 0 END AS diasvencidos,
       CASE WHEN numdia(r.fecharemision) + r.diascondpago / 10000 > numdia(CURRENT_DATE)
            THEN numdia(r.fecharemision) + r.diascondpago / 10000 - numdia(CURRENT_DATE) ELSE 0 END AS diasporvencer
FROM remisiones r
LEFT JOIN empresas e ON e.idempresa = r.idempresa
LEFT JOIN sucursales s ON s.idsucursal = r.idsucursal
LEFT JOIN clientes c ON c.idcliente = r.idcliente
LEFT JOIN proveedores p ON p.idproveedor = r.idproveedor
LEFT JOIN vendedores v ON v.idvendedor = r.idvendedor
LEFT JOIN monedas m ON m.idmoneda = r.idmoneda
LEFT JOIN "facturas remision" fr ON fr.idfacturaremision =
    (SELECT MAX(x.idfacturaremision) FROM "facturas remision" x WHERE x.idremision = r.idremision)
LEFT JOIN facturas fa ON fa.idfactura = fr.idfactura;

-- @doc Printable remission: the header of vista_remisiones_datos_principales repeated on one row per line (line amounts with the suffix "det"). Written by: nobody (view). Read by: remission printing and reports.
CREATE VIEW vista_remisiones_datos_completos AS
SELECT h.*,
       CASE month(h.fecharemision) WHEN 1 THEN 'Enero' WHEN 2 THEN 'Febrero' WHEN 3 THEN 'Marzo' WHEN 4 THEN 'Abril' WHEN 5 THEN 'Mayo' WHEN 6 THEN 'Junio' WHEN 7 THEN 'Julio' WHEN 8 THEN 'Agosto' WHEN 9 THEN 'Septiembre' WHEN 10 THEN 'Octubre' WHEN 11 THEN 'Noviembre' WHEN 12 THEN 'Diciembre' ELSE '' END AS nommes,
       CASE month(h.fecharemision) WHEN 1 THEN 'ENE' WHEN 2 THEN 'FEB' WHEN 3 THEN 'MAR' WHEN 4 THEN 'ABR' WHEN 5 THEN 'MAY' WHEN 6 THEN 'JUN' WHEN 7 THEN 'JUL' WHEN 8 THEN 'AGO' WHEN 9 THEN 'SEP' WHEN 10 THEN 'OCT' WHEN 11 THEN 'NOV' WHEN 12 THEN 'DIC' ELSE '' END AS cvemes,
       d.idremisiondetalle, d.idproducto, d.claveproducto, d.numproducto, d.descripcion, d.unimedproducto,
       d.preciounitario, d.cantidad,
       d.importe AS importedet, d.importedescto AS importedesctodet, d.subtotal AS subtotaldet,
       d.porcentajeiva AS porcentajeivadet, d.iva AS ivadet, d.subtotalantret AS subtotalantretdet,
       d.tieneretenciones AS tieneretencionesdet, d.porcentajeretiva AS porcentajeretivadet,
       d.porcentajeretisr AS porcentajeretisrdet, d.retiva AS retivadet, d.retisr AS retisrdet,
       d.porcentajeieps AS porcentajeiepsdet, d.ieps AS iepsdet, d.totalpagar AS totalpagardet,
       d.tipomovimiento,
       d.idcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(pr.tipoproducto, '') AS tipoproducto
FROM vista_remisiones_datos_principales h
LEFT JOIN "remisiones detalles" d ON d.idremision = h.idremision
LEFT JOIN productos pr ON pr.idproducto = d.idproducto
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable;

-- @doc Remission lines with their remission's key data, product type and ledger account. Written by: nobody (view). Read by: remission windows, express sales, driver settlements.
CREATE VIEW vista_remisiones_detalles AS
SELECT d.*,
       r.idempresa, r.idsucursal, r.tiporemision, r.prefijo, r.numremision, r.fecharemision, r.tipopago,
       r.idcliente, r.idvendedor, r.idmoneda, r.tipocambio, r.estadoremision,
       COALESCE(pr.tipoproducto, '') AS tipoproducto,
       COALESCE(cc.posicion, 0) AS posicion,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable
FROM "remisiones detalles" d
JOIN remisiones r ON r.idremision = d.idremision
LEFT JOIN productos pr ON pr.idproducto = d.idproducto
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable;

-- @doc Payment register rows of remissions with the remission's key data, customer and current balance (cantidadpagadarem, saldoapagarrem, estadoregistrorem). Written by: nobody (view). Read by: deposit window (earlier collections), collection reports.
CREATE VIEW vista_remisiones_registro AS
SELECT rr.*,
       year(rr.fecharegistro) AS ejercicio,
       month(rr.fecharegistro) AS mes,
       r.idempresa, r.idsucursal, r.tiporemision, r.prefijo, r.numremision, r.fecharemision, r.idcliente,
       r.idmoneda, r.tipocambio, r.subtotal, r.iva, r.retiva, r.retisr, r.totalpagar, r.estadoremision,
       r.cantidadpagada AS cantidadpagadarem,
       r.saldoapagar AS saldoapagarrem,
       r.estadoregistro AS estadoregistrorem,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente
FROM "remisiones registro" rr
JOIN remisiones r ON r.idremision = rr.idremision
LEFT JOIN clientes c ON c.idcliente = r.idcliente;

-- @doc Receipt headers with company, branch, customer, supplier, salesman (commission type and rate) and due-date day counts. Written by: nobody (view). Read by: receipt windows and lookups, deposit window, customer statements and receipt sequence.
CREATE VIEW vista_recibos_datos_principales AS
SELECT r.*,
       year(r.fecharecibo) AS ejercicio,
       month(r.fecharecibo) AS mes,
       day(r.fecharecibo) AS dia,
       COALESCE(e.numempresa, 0) AS numempresa,
       COALESCE(e.claveempresa, '') AS claveempresa,
       COALESCE(e.razonsocial, '') AS razonsocial,
       COALESCE(e.rfcempresa, '') AS rfcempresa,
       COALESCE(e.porcinteres, 0) AS porcinteres,
       COALESCE(s.numsucursal, 0) AS numsucursal,
       COALESCE(s.razonsocial, '') AS nomsucursal,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente,
       COALESCE(c.rfc, '') AS rfccliente,
       COALESCE(c.domicilio, '') AS domiciliocliente,
       COALESCE(c.numexterior, '') AS numextcliente,
       COALESCE(c.numinterior, '') AS numintcliente,
       COALESCE(c.colonia, '') AS coloniacliente,
       COALESCE(c.codigopostal, 0) AS cpcliente,
       COALESCE(c.localidad, '') AS localidadcliente,
       COALESCE(c.estado, '') AS estadocliente,
       COALESCE(c.pais, '') AS paiscliente,
       COALESCE(c.tipopersona, '') AS tipopersonacliente,
       COALESCE(c.telefono1, '') AS tel1cte,
       COALESCE(c.telefono2, '') AS tel2cte,
       COALESCE(c.telefono3, '') AS tel3cte,
       COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor,
       COALESCE(p.rfc, '') AS rfcproveedor,
       COALESCE(p.tipoproveedor, '') AS tipoproveedor,
       COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor,
       COALESCE(v.tipocomision, '') AS tipocomision,
       COALESCE(v.porcentajecomision, 0) AS porcentajecomision,
       r.fecharecibo AS fechavencimiento,
       CURRENT_DATE AS fechaactual,
       numdia(CURRENT_DATE) - numdia(r.fecharecibo) AS diastranscurridos,
       CASE WHEN numdia(CURRENT_DATE) > numdia(r.fecharecibo) + r.diascondpago / 10000
            THEN numdia(CURRENT_DATE) - (numdia(r.fecharecibo) + r.diascondpago / 10000) ELSE 0 END AS diasvencidos,
       CASE WHEN numdia(r.fecharecibo) + r.diascondpago / 10000 > numdia(CURRENT_DATE)
            THEN numdia(r.fecharecibo) + r.diascondpago / 10000 - numdia(CURRENT_DATE) ELSE 0 END AS diasporvencer
FROM recibos r
LEFT JOIN empresas e ON e.idempresa = r.idempresa
LEFT JOIN sucursales s ON s.idsucursal = r.idsucursal
LEFT JOIN clientes c ON c.idcliente = r.idcliente
LEFT JOIN proveedores p ON p.idproveedor = r.idproveedor
LEFT JOIN vendedores v ON v.idvendedor = r.idvendedor;

-- @doc Printable receipt: the header of vista_recibos_datos_principales repeated on one row per line (line amounts with the suffix "det"), with month names, due-date parts and the customer RFC split for printing. Written by: nobody (view). Read by: receipt printing.
CREATE VIEW vista_recibos_datos_completos AS
SELECT h.*,
       CASE WHEN LENGTH(h.rfccliente) = 13 THEN SUBSTR(h.rfccliente, 1, 4) || '-' || SUBSTR(h.rfccliente, 5, 6) || '-' || SUBSTR(h.rfccliente, 11, 3)
            WHEN LENGTH(h.rfccliente) = 12 THEN SUBSTR(h.rfccliente, 1, 3) || '-' || SUBSTR(h.rfccliente, 4, 6) || '-' || SUBSTR(h.rfccliente, 10, 3)
            ELSE h.rfccliente END AS rfccalc,
       CASE month(h.fecharecibo) WHEN 1 THEN 'ENE' WHEN 2 THEN 'FEB' WHEN 3 THEN 'MAR' WHEN 4 THEN 'ABR' WHEN 5 THEN 'MAY' WHEN 6 THEN 'JUN' WHEN 7 THEN 'JUL' WHEN 8 THEN 'AGO' WHEN 9 THEN 'SEP' WHEN 10 THEN 'OCT' WHEN 11 THEN 'NOV' WHEN 12 THEN 'DIC' ELSE '' END AS cvemes,
       year(h.fechavencimiento) AS ejerciciovenc,
       month(h.fechavencimiento) AS mesvenc,
       day(h.fechavencimiento) AS diavenc,
       CASE month(h.fechavencimiento) WHEN 1 THEN 'ENE' WHEN 2 THEN 'FEB' WHEN 3 THEN 'MAR' WHEN 4 THEN 'ABR' WHEN 5 THEN 'MAY' WHEN 6 THEN 'JUN' WHEN 7 THEN 'JUL' WHEN 8 THEN 'AGO' WHEN 9 THEN 'SEP' WHEN 10 THEN 'OCT' WHEN 11 THEN 'NOV' WHEN 12 THEN 'DIC' ELSE '' END AS cvemesvenc,
       CASE month(h.fechavencimiento) WHEN 1 THEN 'Enero' WHEN 2 THEN 'Febrero' WHEN 3 THEN 'Marzo' WHEN 4 THEN 'Abril' WHEN 5 THEN 'Mayo' WHEN 6 THEN 'Junio' WHEN 7 THEN 'Julio' WHEN 8 THEN 'Agosto' WHEN 9 THEN 'Septiembre' WHEN 10 THEN 'Octubre' WHEN 11 THEN 'Noviembre' WHEN 12 THEN 'Diciembre' ELSE '' END AS nommesvenc,
       d.idrecibodetalle, d.idproducto, d.descripcion, d.preciounitario, d.cantidad,
       d.importe AS importedet, d.importedescto AS importedesctodet, d.subtotal AS subtotaldet,
       d.porcentajeiva AS porcentajeivadet, d.iva AS ivadet, d.subtotalantret AS subtotalantretdet,
       d.tieneretenciones AS tieneretencionesdet, d.porcentajeretiva AS porcentajeretivadet,
       d.porcentajeretisr AS porcentajeretisrdet, d.retiva AS retivadet, d.retisr AS retisrdet,
       d.totalpagar AS totalpagardet, d.tipomovimiento,
       d.fecharegistro AS fecharegistroprod,
       COALESCE(pr.numproducto, 0) AS numproducto,
       COALESCE(pr.tipoproducto, '') AS tipoproducto,
       COALESCE(pr.claveproducto, '') AS claveproducto,
       COALESCE(pr.esfijo, 0) AS esfijo,
       CASE WHEN pr.esfijo = 1 THEN 'Sí' ELSE 'No' END AS esfijostr
FROM vista_recibos_datos_principales h
LEFT JOIN "recibos detalles" d ON d.idrecibo = h.idrecibo
LEFT JOIN productos pr ON pr.idproducto = d.idproducto;

-- @doc Receipt lines with their receipt's key data, customer, salesman and product. Written by: nobody (view). Read by: receipt windows (loading a receipt), receipt reports.
CREATE VIEW vista_recibos_detalles AS
SELECT d.*,
       r.idempresa, r.idsucursal, r.tiporecibo, r.prefijo, r.numrecibo, r.fecharecibo, r.idcliente, r.idvendedor,
       r.estadorecibo, r.totalpagarletra,
       r.totalpagar AS totalpagarrec,
       COALESCE(pr.numproducto, 0) AS numproducto,
       COALESCE(pr.tipoproducto, '') AS tipoproducto,
       COALESCE(pr.claveproducto, '') AS claveproducto,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente,
       COALESCE(c.rfc, '') AS rfccliente,
       COALESCE(c.domicilio, '') AS domiciliocliente,
       COALESCE(c.numexterior, '') AS numextcliente,
       COALESCE(c.numinterior, '') AS numintcliente,
       COALESCE(c.colonia, '') AS coloniacliente,
       COALESCE(c.codigopostal, 0) AS cpcliente,
       COALESCE(c.localidad, '') AS localidadcliente,
       COALESCE(c.estado, '') AS estadocliente,
       COALESCE(c.pais, '') AS paiscliente,
       COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor
FROM "recibos detalles" d
JOIN recibos r ON r.idrecibo = d.idrecibo
LEFT JOIN productos pr ON pr.idproducto = d.idproducto
LEFT JOIN clientes c ON c.idcliente = r.idcliente
LEFT JOIN vendedores v ON v.idvendedor = r.idvendedor;

-- @doc Payment register rows of receipts with the receipt's key data, customer and current balance (cantidadpagadarec, saldoapagarrec, estadoregistrorec). Written by: nobody (view). Read by: deposit window (earlier collections), collection reports.
CREATE VIEW vista_recibos_registro AS
SELECT rr.*,
       year(rr.fecharegistro) AS ejercicio,
       month(rr.fecharegistro) AS mes,
       r.idempresa, r.idsucursal, r.tiporecibo, r.prefijo, r.numrecibo, r.fecharecibo, r.idcliente, r.idproveedor,
       r.subtotal, r.iva, r.retiva, r.retisr, r.totalpagar, r.estadorecibo,
       r.cantidadpagada AS cantidadpagadarec,
       r.saldoapagar AS saldoapagarrec,
       r.estadoregistro AS estadoregistrorec,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente
FROM "recibos registro" rr
JOIN recibos r ON r.idrecibo = rr.idrecibo
LEFT JOIN clientes c ON c.idcliente = r.idcliente;
