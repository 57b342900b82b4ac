-- Views of invoices: the header with every name behind its ids, the complete printable row with its lines,
-- the lines, the taxes per rate, the payment register and the remission links.
--
-- Day counts (diastranscurridos, diasvencidos, diasporvencer) are differences of numdia(), the day number
-- that both engines give for a date.

-- @doc Invoice header (customer and supplier invoices, payment receipts, waybills) with currency, invoice type, the customer's and supplier's master data, stamp data, SAT catalogue keys and names, purchase order, lease data, due date and day counts. Written by: nobody (view). Read by: every invoice window and lookup (by id, number, series, UUID), payment and collection windows, statements, supervision and tax reports.
CREATE VIEW vista_facturas_datos_principales AS
SELECT f.*,
       year(f.fechafactura) AS ejercicio,
       month(f.fechafactura) AS mes,
       day(f.fechafactura) AS dia,
       COALESCE(m.nummoneda, 0) AS nummoneda,
       COALESCE(m.tipomoneda, '') AS tipomoneda,
       COALESCE(m.simbolo, '') AS simbolo,
       COALESCE(mp.tipomoneda, '') AS tipomonedapago,
       COALESCE(mp.simbolo, '') AS simbolomonedapago,
       COALESCE(tf.tipofac, '') AS tipofac,
       COALESCE(e.numempresa, 0) AS numempresa,
       COALESCE(e.claveempresa, '') AS claveempresa,
       COALESCE(e.porcinteres, 0) AS porcinteres,
       COALESCE(c.idmoneda, 0) AS idmonedacte,
       COALESCE(mc.tipomoneda, '') AS tipomonedacte,
       COALESCE(c.idcuentacontable, 0) AS idctacliente,
       COALESCE(c.idcuentacontabledlls, 0) AS idctaclientedlls,
       COALESCE(c.idcuentaanticipo, 0) AS idcuentaanticipo,
       COALESCE(c.idcuentafluctuacion, 0) AS idcuentafluctuacion,
       COALESCE(c.nomcliente, '') AS nomclientecte,
       COALESCE(c.telefono1, '') AS tel1cte,
       COALESCE(c.telefono2, '') AS tel2cte,
       COALESCE(c.telefono3, '') AS tel3cte,
       COALESCE(c.email, '') AS emailcte,
       COALESCE(c.numexterior, '') AS numextcliente,
       COALESCE(c.numinterior, '') AS numintcliente,
       COALESCE(c.pais, '') AS paiscliente,
       COALESCE(c.tipocliente, '') AS tipocliente,
       COALESCE(c.tipopersona, '') AS tipopersonacte,
       f.delegacioncte AS delcliente,
       CASE WHEN f.cpcliente <= 0 THEN ''
            WHEN f.cpcliente < 10000 THEN '0' || CAST(f.cpcliente AS TEXT)
            ELSE CAST(f.cpcliente AS TEXT) END AS cpclientestr,
       COALESCE(rc.cveregimen, '') AS cveregimencte,
       COALESCE(rc.descripcion, '') AS nomregimencte,
       COALESCE(p.idmoneda, 0) AS idmonedaprov,
       COALESCE(mpr.tipomoneda, '') AS tipomonedaprov,
       COALESCE(p.tipoproveedor, '') AS tipoproveedor,
       COALESCE(p.tipopersona, '') AS tipopersonaprov,
       COALESCE(p.nomproveedor, '') AS nomproveedorprov,
       COALESCE(p.idcuentacontable, 0) AS idctaproveedor,
       COALESCE(sc.clavesucursalcomp, '') AS clavesucursalcomp,
       COALESCE(sc.nomsucursalcomp, '') AS nomsucursalcomp,
       COALESCE(t.idfacturatimbrado, 0) AS idfacturatimbrado,
       COALESCE(t.idpac, 0) AS idpac,
       COALESCE(ef.nompac, '') AS nompac,
       COALESCE(ef.numpac, 0) AS numpac,
       COALESCE(t.idempresafolio, 0) AS idempresafolio,
       COALESCE(t.fechatimbrado, '') AS fechatimbrado,
       COALESCE(t.sellocfd, '') AS sellocfd,
       COALESCE(t.nocertificadosat, '') AS nocertificadosat,
       COALESCE(t.nocertificadosat, '') AS nocetificadosat,
       COALESCE(t.sellosat, '') AS sellosat,
       COALESCE(rg.cveregimen, '') AS cveregimen,
       COALESCE(rg.descripcion, '') AS nomregimen,
       COALESCE(u.cveusocfdi, '') AS cveusocfdi,
       COALESCE(u.descripcion, '') AS nomusocfdi,
       COALESCE(fp.cveformapago, '') AS cveformapago,
       COALESCE(fp.descripcion, '') AS nomformapago,
       COALESCE(me.cvemetodopago, '') AS cvemetodopago,
       COALESCE(me.descripcion, '') AS nommetodopago,
       COALESCE(tr.cvetiporelacion, '') AS cvetiporelacion,
       COALESCE(tr.descripcion, '') AS desctiporelacion,
       COALESCE(tr.descripcion, '') AS nomtiporelacion,
       CAST(NULL AS TEXT) AS cveexportacion,
       CAST(NULL AS TEXT) AS nomexportacion,
       COALESCE(fc.ordencompra, '') AS ordencompra,
       COALESCE(fc.numrequisicion, '') AS numrequisicion,
       COALESCE(fc.numproveedorcompra, '') AS numproveedorcompra,
       COALESCE(fc.pedido, 0) AS pedido,
       COALESCE(fc.numtienda, '') AS numtienda,
       COALESCE(fc.numticket, '') AS numticket,
       COALESCE(fc.solicito, '') AS solicito,
       COALESCE(ar.numpredial, '') AS numpredial,
       COALESCE(ar.ubicacion, '') AS ubicacion,
       (SELECT MAX(dv.idfacturadevolucion) FROM "facturas devolucion" dv WHERE dv.idfactura = f.idfactura) AS idfacturadevolucion,
       f.retiva + f.retisr AS retenciones,
       COALESCE(f.fechavenc, f.fechafactura) AS fechavencimiento,
       CURRENT_DATE AS fechaactual,
       numdia(CURRENT_DATE) - numdia(f.fechafactura) AS diastranscurridos,
       CASE WHEN numdia(CURRENT_DATE) > (CASE WHEN f.fechavenc IS NULL THEN numdia(f.fechafactura) + f.diascondpago / 10000 ELSE numdia(f.fechavenc) END)
            THEN numdia(CURRENT_DATE) - (CASE WHEN f.fechavenc IS NULL THEN numdia(f.fechafactura) + f.diascondpago / 10000 ELSE numdia(f.fechavenc) END) ELSE 0 END AS diasvencidos,
       CASE WHEN (CASE WHEN f.fechavenc IS NULL THEN numdia(f.fechafactura) + f.diascondpago / 10000 ELSE numdia(f.fechavenc) END) > numdia(CURRENT_DATE)
            THEN (CASE WHEN f.fechavenc IS NULL THEN numdia(f.fechafactura) + f.diascondpago / 10000 ELSE numdia(f.fechavenc) END) - numdia(CURRENT_DATE) ELSE 0 END AS diasporvencer
FROM facturas f
LEFT JOIN monedas m ON m.idmoneda = f.idmoneda
LEFT JOIN monedas mp ON mp.idmoneda = f.idmonedapago
LEFT JOIN "tipos facturas" tf ON tf.idtipofac = f.idtipofac
LEFT JOIN empresas e ON e.idempresa = f.idempresa
LEFT JOIN clientes c ON c.idcliente = f.idcliente
LEFT JOIN monedas mc ON mc.idmoneda = c.idmoneda
LEFT JOIN "cat regimenfiscal" rc ON rc.idcatregimenfiscal = c.idcatregimen
LEFT JOIN proveedores p ON p.idproveedor = f.idproveedor
LEFT JOIN monedas mpr ON mpr.idmoneda = p.idmoneda
LEFT JOIN "sucursales compras" sc ON sc.idsucursalcomp = f.idsucursalcomp
LEFT JOIN "facturas timbrado" t ON t.idfactura = f.idfactura
LEFT JOIN "empresas folios" ef ON ef.idempresafolio = t.idempresafolio
LEFT JOIN "cat regimenfiscal" rg ON rg.idcatregimenfiscal = f.idcatregimen
LEFT JOIN "cat usocfdi" u ON u.idcatusocfdi = f.idcatusocfdi
LEFT JOIN "cat formapago" fp ON fp.idcatformapago = f.idcatformapago
LEFT JOIN "cat metodopago" me ON me.idcatmetodopago = f.idcatmetodopago
LEFT JOIN "cat tiporelacion" tr ON tr.idcattiporelacion = f.idcattiporelacion
LEFT JOIN "facturas compras" fc ON fc.idfacturacompra =
    (SELECT MAX(x.idfacturacompra) FROM "facturas compras" x WHERE x.idfactura = f.idfactura)
LEFT JOIN "facturas arrendamiento" ar ON ar.idfactura = f.idfactura;

-- @doc Printable invoice: the header of vista_facturas_datos_principales repeated on one row per line (the line's own amounts carry the suffix "det"), with the subtotals per IVA rate, month names and due-date parts. Written by: nobody (view). Read by: printed representations of invoices and payment receipts, printed-invoice window.
CREATE VIEW vista_facturas_datos_completos AS
SELECT h.idfactura, h.idempresa, h.razonsocial, h.rfcempresa, h.domempresa, h.numextempresa, h.numintempresa, h.delempresa, h.colempresa, h.cpempresa, h.localidadempresa, h.estadoempresa, h.idsucursal, h.numsucursal, h.nomsucursal, h.domiciliosuc, h.coloniasuc, h.cpsucursal, h.localidadsuc, h.estadosuc, h.idcliente, h.numcliente, h.nomcliente, h.rfccliente, h.domiciliocliente, h.coloniacliente, h.delegacioncte, h.cpcliente, h.localidadcliente, h.estadocliente, h.idproveedor, h.numproveedor, h.nomproveedor, h.rfcproveedor, h.domicilioproveedor, h.coloniaproveedor, h.cpproveedor, h.localidadproveedor, h.estadoproveedor, h.idvendedor, h.numvendedor, h.nomvendedor, h.tipopago, h.tipofactura, h.prefijo, h.numfactura, h.numfaccomp, h.folio, h.idmoneda, h.fechafactura, h.fechavenc, h.diascondpago, h.diascondentrega, h.diasprontopago, h.descprontopago, h.porcentajeiva, h.tieneretenciones, h.porcentajeretiva, h.porcentajeretisr, h.importe, h.importedescto, h.subtotal, h.iva, h.subtotalantret, h.retiva, h.retisr, h.ieps, h.totimplocal, h.totalpagar, h.totalpagarletra, h.formapago, h.estadoregistro, h.estadofactura, h.cantidadpagada, h.saldoapagar, h.idfacturaregistro, h.idmonedapago, h.tipocambio, h.fluctuacion, h.clasificacionfac, h.ajustecantidad, h.mermas, h.fletes, h.idfacturaoriginal, h.idtipofac, h.idrfc, h.version, h.serie, h.ejercicioaprobacion, h.numaprobacion, h.numcertificado, h.tipocomprobante, h.sello, h.certificado, h.cadenaoriginal, h.eselectronica, h.formapagofac, h.condpago, h.motivodescto, h.metodopago, h.numctapago, h.lugarexp, h.uuid, h.observaciones, h.idsucursalcomp, h.tipoaddenda, h.idcatregimen, h.idcatusocfdi, h.idcatformapago, h.idcatmetodopago, h.confirmacion, h.residenciafiscal, h.numregidtrib, h.tienecfdirel, h.idcattiporelacion, h.idprefactura, h.idcatexportacion, h.referencia, h.cancelacionsat, h.fechacancelacion, h.idpoliza, h.numlog,
       h.idcuentacontable AS idcuentacontablefac,
       h.ejercicio, h.mes, h.dia, h.nummoneda, h.tipomoneda, h.simbolo, h.tipomonedapago, h.simbolomonedapago,
       h.tipofac, h.numempresa, h.claveempresa, h.porcinteres, h.idmonedacte, h.tipomonedacte, h.idctacliente,
       h.idctaclientedlls, h.idcuentaanticipo, h.idcuentafluctuacion, h.nomclientecte, h.tel1cte, h.tel2cte,
       h.tel3cte, h.emailcte, h.numextcliente, h.numintcliente, h.paiscliente, h.tipocliente, h.tipopersonacte,
       h.delcliente, h.cpclientestr, h.cveregimencte, h.nomregimencte, h.idmonedaprov, h.tipomonedaprov,
       h.tipoproveedor, h.tipopersonaprov, h.nomproveedorprov, h.idctaproveedor, h.clavesucursalcomp,
       h.nomsucursalcomp, h.idfacturatimbrado, h.idpac, h.nompac, h.numpac, h.idempresafolio, h.fechatimbrado,
       h.sellocfd, h.nocertificadosat, h.nocetificadosat, h.sellosat, h.cveregimen, h.nomregimen, h.cveusocfdi,
       h.nomusocfdi, h.cveformapago, h.nomformapago, h.cvemetodopago, h.nommetodopago, h.cvetiporelacion,
       h.desctiporelacion, h.nomtiporelacion, h.cveexportacion, h.nomexportacion, h.ordencompra, h.numrequisicion,
       h.numproveedorcompra, h.pedido, h.numtienda, h.numticket, h.solicito, h.numpredial, h.ubicacion,
       h.idfacturadevolucion, h.retenciones, h.fechavencimiento, h.fechaactual, h.diastranscurridos,
       h.diasvencidos, h.diasporvencer,
       CASE WHEN LENGTH(h.rfccliente) = 13 THEN SUBSTR(h.rfccliente, 1, 4) || '-' || SUBSTR(h.rfccliente, 5, 6) || '-' || SUBSTR(h.rfccliente, 11, 3)
            WHEN LENGTH(h.rfccliente) = 12 THEN SUBSTR(h.rfccliente, 1, 3) || '-' || SUBSTR(h.rfccliente, 4, 6) || '-' || SUBSTR(h.rfccliente, 10, 3)
            ELSE h.rfccliente END AS rfcclientecalc,
       CASE WHEN h.dia < 10 THEN '0' || CAST(h.dia AS TEXT) ELSE CAST(h.dia AS TEXT) END AS diastr,
       CASE WHEN h.mes < 10 THEN '0' || CAST(h.mes AS TEXT) ELSE CAST(h.mes AS TEXT) END AS messtr,
       CASE month(h.fechafactura) WHEN 1 THEN 'Enero' WHEN 2 THEN 'Febrero' WHEN 3 THEN 'Marzo' WHEN 4 THEN 'Abril' WHEN 5 THEN 'Mayo' WHEN 6 THEN 'Junio' WHEN 7 THEN 'Julio' WHEN 8 THEN 'Agosto' WHEN 9 THEN 'Septiembre' WHEN 10 THEN 'Octubre' WHEN 11 THEN 'Noviembre' WHEN 12 THEN 'Diciembre' ELSE '' END AS nommes,
       CASE month(h.fechafactura) WHEN 1 THEN 'ENE' WHEN 2 THEN 'FEB' WHEN 3 THEN 'MAR' WHEN 4 THEN 'ABR' WHEN 5 THEN 'MAY' WHEN 6 THEN 'JUN' WHEN 7 THEN 'JUL' WHEN 8 THEN 'AGO' WHEN 9 THEN 'SEP' WHEN 10 THEN 'OCT' WHEN 11 THEN 'NOV' WHEN 12 THEN 'DIC' ELSE '' END AS cvemes,
       day(h.fechavencimiento) AS diavenc,
       month(h.fechavencimiento) AS mesvenc,
       year(h.fechavencimiento) AS ejerciciovenc,
       CASE month(h.fechavencimiento) WHEN 1 THEN 'Enero' WHEN 2 THEN 'Febrero' WHEN 3 THEN 'Marzo' WHEN 4 THEN 'Abril' WHEN 5 THEN 'Mayo' WHEN 6 THEN 'Junio' WHEN 7 THEN 'Julio' WHEN 8 THEN 'Agosto' WHEN 9 THEN 'Septiembre' WHEN 10 THEN 'Octubre' WHEN 11 THEN 'Noviembre' WHEN 12 THEN 'Diciembre' ELSE '' END AS nommesvenc,
       CASE month(h.fechavencimiento) WHEN 1 THEN 'ENE' WHEN 2 THEN 'FEB' WHEN 3 THEN 'MAR' WHEN 4 THEN 'ABR' WHEN 5 THEN 'MAY' WHEN 6 THEN 'JUN' WHEN 7 THEN 'JUL' WHEN 8 THEN 'AGO' WHEN 9 THEN 'SEP' WHEN 10 THEN 'OCT' WHEN 11 THEN 'NOV' WHEN 12 THEN 'DIC' ELSE '' END AS cvemesvenc,
       CAST(NULL AS TIMESTAMP) AS fechaentrega,
       COALESCE(st.subtotal0, 0) AS subtotal0,
       COALESCE(st.subtotal15, 0) AS subtotal15,
       COALESCE(st.subtotal16, 0) AS subtotal16,
       d.idfacturadetalle, d.numpartida, d.idproducto, d.numproducto,
       COALESCE(pr.claveproducto, '') AS claveproducto,
       COALESCE(pr.tipoproducto, '') AS tipoproducto,
       d.descripcion, d.unimedproducto, d.preciounitario, d.cantidad,
       d.importe AS importedet, d.importedescto AS importedesctodet, d.subtotal AS subtotaldet,
       d.porcentajeiva AS porcentajeivadet, d.iva AS ivadet, d.subtotalantret AS subtotalantretdet,
       d.tieneretenciones AS tieneretencionesdet, d.porcentajeretiva AS porcentajeretivadet,
       d.porcentajeretisr AS porcentajeretisrdet, d.retiva AS retivadet, d.retisr AS retisrdet,
       d.porcentajeieps AS porcentajeiepsdet, d.ieps AS iepsdet, d.porcretloc AS porcretlocdet,
       d.importeretloc AS importeretlocdet, d.totalpagar AS totalpagardet,
       d.tipomovimiento, d.idcuentacontable,
       COALESCE(cc.posicion, 0) AS posicion,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       d.idcatprodserv,
       COALESCE(ps.claveprodserv, '') AS claveprodserv,
       COALESCE(ps.descripcion, '') AS nomclaveprodserv,
       d.idcatclaveunidad,
       COALESCE(cu.claveunidad, '') AS claveunidad,
       COALESCE(cu.nomunidad, '') AS nomunidad,
       d.idcatobjimp, d.esexenta, d.estasacero
FROM vista_facturas_datos_principales h
LEFT JOIN "facturas detalles" d ON d.idfactura = h.idfactura
LEFT JOIN productos pr ON pr.idproducto = d.idproducto
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable
LEFT JOIN "cat claveprodserv" ps ON ps.idcatalogoprodserv = d.idcatprodserv
LEFT JOIN "cat claveunidad" cu ON cu.idcatclaveunidad = d.idcatclaveunidad
LEFT JOIN (SELECT idfactura,
                  SUM(CASE WHEN porcentajeiva = 0 THEN subtotal ELSE 0 END) AS subtotal0,
                  SUM(CASE WHEN porcentajeiva = 150000 THEN subtotal ELSE 0 END) AS subtotal15,
                  SUM(CASE WHEN porcentajeiva = 160000 THEN subtotal ELSE 0 END) AS subtotal16
           FROM "facturas detalles" GROUP BY idfactura) st ON st.idfactura = h.idfactura;

-- @doc Invoice lines with their invoice's key data, product, ledger account, external supplier and SAT product, unit and tax-object keys. Written by: nobody (view). Read by: invoice, waybill and supplier-invoice windows (lines of a document), printed representation, tax and purchase reports.
CREATE VIEW vista_facturas_detalles AS
SELECT d.*,
       f.idempresa, f.idsucursal, f.numfactura, f.serie, f.numfaccomp, f.fechafactura, f.fechavenc, f.tipofactura,
       f.tipocomprobante, f.idcliente, f.numcliente, f.nomcliente, f.idproveedor, f.numproveedor, f.nomproveedor,
       f.idmoneda, f.tipocambio, f.fluctuacion, f.referencia, f.uuid, f.saldoapagar, f.estadofactura, f.eselectronica,
       year(f.fechafactura) AS ejercicio,
       month(f.fechafactura) AS mes,
       COALESCE(fc.ordencompra, '') AS ordencompra,
       COALESCE(pr.claveproducto, '') AS claveproducto,
       COALESCE(pr.tipoproducto, '') AS tipoproducto,
       COALESCE(cc.posicion, 0) AS posicion,
       COALESCE(cc.numcuentacontable, '') AS numcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(cc.nomcuentafijo, '') AS nomcuentafijo,
       COALESCE(px.nomproveedor, '') AS nomproveedorext,
       COALESCE(ps.claveprodserv, '') AS claveprodserv,
       COALESCE(ps.descripcion, '') AS nomclaveprodserv,
       COALESCE(cu.claveunidad, '') AS claveunidad,
       COALESCE(cu.nomunidad, '') AS nomunidad,
       COALESCE(cu.simbolo, '') AS simbolo,
       CAST(NULL AS TEXT) AS cveobjetoimp,
       CAST(NULL AS TEXT) AS nomobjetoimp
FROM "facturas detalles" d
JOIN facturas f ON f.idfactura = d.idfactura
LEFT JOIN "facturas compras" fc ON fc.idfacturacompra =
    (SELECT MAX(x.idfacturacompra) FROM "facturas compras" x WHERE x.idfactura = f.idfactura)
LEFT JOIN productos pr ON pr.idproducto = d.idproducto
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable
LEFT JOIN proveedores px ON px.idproveedor = d.idproveedorext
LEFT JOIN "cat claveprodserv" ps ON ps.idcatalogoprodserv = d.idcatprodserv
LEFT JOIN "cat claveunidad" cu ON cu.idcatclaveunidad = d.idcatclaveunidad;

-- @doc Subtotal and IVA of an invoice per IVA rate of its lines. Written by: nobody (view). Read by: subtotal-per-rate lookup, printed representation (subtotals at 0, 10 and 16 %).
CREATE VIEW vista_facturas_detalles_porcentajes AS
SELECT d.idfactura, d.porcentajeiva,
       SUM(d.subtotal) AS subtotal,
       SUM(d.iva) AS iva,
       SUM(d.totalpagar) AS totalpagar
FROM "facturas detalles" d
GROUP BY d.idfactura, d.porcentajeiva;

-- @doc Payment register rows of invoices with the invoice's key data, amounts and current balance (cantidadpagadafac, saldoapagarfac, estadoregistrofac) and the year and month of the movement. Written by: nobody (view). Read by: deposit and payment windows (earlier collections), collection and cash-basis reports, cheque application reports.
CREATE VIEW vista_facturas_registro AS
SELECT r.*,
       year(r.fecharegistro) AS ejercicio,
       month(r.fecharegistro) AS mes,
       f.idempresa, f.idsucursal, f.numfactura, f.serie, f.numfaccomp, f.fechafactura, f.tipofactura,
       f.tipocomprobante, f.idcliente, f.numcliente, f.nomcliente, f.rfccliente, f.idproveedor, f.numproveedor,
       f.nomproveedor, f.rfcproveedor, f.idmoneda, f.tipocambio, f.subtotal, f.porcentajeiva, f.iva, f.retiva,
       f.retisr, f.ieps, f.totalpagar, f.uuid, f.estadofactura, f.idvendedor,
       f.cantidadpagada AS cantidadpagadafac,
       f.saldoapagar AS saldoapagarfac,
       f.estadoregistro AS estadoregistrofac,
       COALESCE(m.tipomoneda, '') AS tipomoneda
FROM "facturas registro" r
JOIN facturas f ON f.idfactura = r.idfactura
LEFT JOIN monedas m ON m.idmoneda = f.idmoneda;

-- @doc Invoice-remission links with the key data of both documents. Written by: nobody (view). Read by: invoice-number-of-a-remission lookup, remission reports.
CREATE VIEW vista_facturas_remision AS
SELECT fr.idfacturaremision, fr.idfactura, fr.idremision, fr.agregafacarem, fr.usuario, fr.fechacreado,
       f.idempresa, f.idsucursal, f.numfactura, f.serie, f.numfaccomp, f.fechafactura, f.tipofactura,
       f.idcliente, f.nomcliente, f.totalpagar, f.estadofactura, f.uuid,
       r.prefijo, r.numremision, r.fecharemision, r.tiporemision,
       r.totalpagar AS totalremision,
       r.estadoremision
FROM "facturas remision" fr
JOIN facturas f ON f.idfactura = fr.idfactura
LEFT JOIN remisiones r ON r.idremision = fr.idremision;

-- @doc Invoice types. Written by: nobody (view). Read by: the invoice-type lookup by name.
CREATE VIEW vista_tipos_facturas AS
SELECT idtipofac, numtipofac, tipofac, descripcion, usuario, fechacreado
FROM "tipos facturas";

-- @doc Printable waybill: the invoice header of vista_facturas_datos_principales with its freight record (sender, addressee, origin and destination, pick-up and delivery, fraction and class, handling, charge type, permit holder, truck, driver, tariffs, weights and charges), repeated on one row per package line. Written by: nobody (view). Read by: waybill report.
CREATE VIEW vista_facturas_datos_compl_trans AS
SELECT h.*,
       ft.idfacturatransporte, ft.idremitente, ft.iddestinatario, ft.idorigen, ft.iddestino, ft.idrecoleccion, ft.identrega, ft.idfraccion, ft.idmaniobra, ft.idtipocobro, ft.idpermisionario, ft.idcamion, ft.idchofer, ft.tarifarec, ft.tarifaent, ft.tarifafrac, ft.peso, ft.pesoest, ft.volumen, ft.valordeclarado, ft.flete, ft.seguro, ft.recoleccion, ft.entrega, ft.maniobrasc, ft.maniobrasd, ft.autopistas, ft.libramientos, ft.transbordadores, ft.otros, ft.descremisiones, ft.reembarco, ft.reembarcar, ft.condujode, ft.condujoa, ft.conducirade, ft.conduciraa,
       ft.observaciones AS observacionestrans,
       COALESCE(re.numcliente, 0) AS numremitente,
       COALESCE(re.nomcliente, '') AS nomremitente,
       COALESCE(re.rfc, '') AS rfcremitente,
       COALESCE(re.domicilio, '') AS domremitente,
       COALESCE(re.numexterior, '') AS numextremitente,
       COALESCE(re.numinterior, '') AS numintremitente,
       COALESCE(re.colonia, '') AS colremitente,
       COALESCE(re.localidad, '') AS localidadremitente,
       COALESCE(re.estado, '') AS estadoremitente,
       COALESCE(re.codigopostal, 0) AS cpremitente,
       COALESCE(re.telefono1, '') AS tel1rem,
       COALESCE(de.numcliente, 0) AS numdestinatario,
       COALESCE(de.nomcliente, '') AS nomdestinatario,
       COALESCE(de.rfc, '') AS rfcdestinatario,
       COALESCE(de.domicilio, '') AS domdestinatario,
       COALESCE(de.numexterior, '') AS numextdestinatario,
       COALESCE(de.numinterior, '') AS numintdestinatario,
       COALESCE(de.colonia, '') AS coldestinatario,
       COALESCE(de.localidad, '') AS localidaddestinatario,
       COALESCE(de.estado, '') AS estadodestinatario,
       COALESCE(de.codigopostal, 0) AS cpdestinatario,
       COALESCE(de.telefono1, '') AS tel1dest,
       COALESCE(co.nomciudad, '') AS nomorigen,
       COALESCE(cd.nomciudad, '') AS nomdestino,
       COALESCE(tr.recoleccion, '') AS nomrecoleccion,
       COALESCE(te.recoleccion, '') AS nomentrega,
       COALESCE(fr.descfraccion, '') AS descfraccion,
       COALESCE(fr.numclase, 0) AS numclase,
       COALESCE(ma.nommaniobra, '') AS nommaniobra,
       COALESCE(tc.nomtipocobro, '') AS nomtipocobro,
       COALESCE(pe.nompermisionario, '') AS nompermisionario,
       COALESCE(ca.numcamion, 0) AS numcamion,
       COALESCE(ca.placas, '') AS placas,
       COALESCE(ch.nomchofer, '') AS nomchofer,
       dt.idfacturadetalletrans, dt.numbulto, dt.clase,
       dt.descripcion AS descripciondet
FROM vista_facturas_datos_principales h
JOIN "facturas transportes" ft ON ft.idfactura = h.idfactura
LEFT JOIN "facturas detalles transportes" dt ON dt.idfactura = h.idfactura
LEFT JOIN clientes re ON re.idcliente = ft.idremitente
LEFT JOIN clientes de ON de.idcliente = ft.iddestinatario
LEFT JOIN ciudades co ON co.idciudad = ft.idorigen
LEFT JOIN ciudades cd ON cd.idciudad = ft.iddestino
LEFT JOIN "tipos recoleccion entrega" tr ON tr.idrecoleccion = ft.idrecoleccion
LEFT JOIN "tipos recoleccion entrega" te ON te.idrecoleccion = ft.identrega
LEFT JOIN "fracciones clase" fr ON fr.idfraccion = ft.idfraccion
LEFT JOIN maniobras ma ON ma.idmaniobra = ft.idmaniobra
LEFT JOIN "tipos cobro" tc ON tc.idtipocobro = ft.idtipocobro
LEFT JOIN permisionarios pe ON pe.idpermisionario = ft.idpermisionario
LEFT JOIN camiones ca ON ca.idcamion = ft.idcamion
LEFT JOIN choferes ch ON ch.idchofer = ft.idchofer;
