-- Views of quotations and pre-invoices.

-- @doc Quotation headers with company, branch, customer (address and account), supplier, salesman and currency. Written by: nobody (view). Read by: quotation window (lookup by number and series).
CREATE VIEW vista_cotizaciones_datos_principales AS
SELECT q.*,
       year(q.fechacotizacion) AS ejercicio,
       month(q.fechacotizacion) AS mes,
       day(q.fechacotizacion) AS dia,
       COALESCE(e.razonsocial, '') AS razonsocial,
       COALESCE(e.rfcempresa, '') AS rfcempresa,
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
       COALESCE(c.delegacion, '') AS delegacioncte,
       COALESCE(c.telefono1, '') AS tel1cte,
       COALESCE(c.email, '') AS emailcte,
       COALESCE(c.idcuentacontable, 0) AS idcuentacontablecte,
       COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor,
       COALESCE(p.rfc, '') AS rfcproveedor,
       COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor,
       COALESCE(m.tipomoneda, '') AS tipomoneda,
       COALESCE(m.simbolo, '') AS simbolo
FROM cotizaciones q
LEFT JOIN empresas e ON e.idempresa = q.idempresa
LEFT JOIN sucursales s ON s.idsucursal = q.idsucursal
LEFT JOIN clientes c ON c.idcliente = q.idcliente
LEFT JOIN proveedores p ON p.idproveedor = q.idproveedor
LEFT JOIN vendedores v ON v.idvendedor = q.idvendedor
LEFT JOIN monedas m ON m.idmoneda = q.idmoneda;

-- @doc Printable quotation: the header of vista_cotizaciones_datos_principales with the company's address and regime, repeated on one row per line (line amounts with the suffix "det"). Written by: nobody (view). Read by: quotation report.
CREATE VIEW vista_cotizaciones_datos_completos AS
SELECT h.*,
       COALESCE(e.curpempresa, '') AS curpempresa,
       COALESCE(e.calle, '') AS calleemp,
       COALESCE(e.numexterior, '') AS numextemp,
       COALESCE(e.numinterior, '') AS numintemp,
       COALESCE(e.colonia, '') AS coloniaemp,
       COALESCE(e.codigopostal, 0) AS codigopostalemp,
       COALESCE(e.localidad, '') AS localidademp,
       COALESCE(e.estado, '') AS estadoemp,
       COALESCE(e.telefono1, '') AS telefonoemp,
       COALESCE(e.email, '') AS emailemp,
       COALESCE(e.nomregimen, '') AS nomregimenemp,
       CASE month(h.fechacotizacion) WHEN 1 THEN 'Enero' WHEN 2 THEN 'Febrero' WHEN 3 THEN 'Marzo' WHEN 4 THEN 'Abril' WHEN 5 THEN 'Mayo' WHEN 6 THEN 'Junio' WHEN 7 THEN 'Julio' WHEN 8 THEN 'Agosto' WHEN 9 THEN 'Septiembre' WHEN 10 THEN 'Octubre' WHEN 11 THEN 'Noviembre' WHEN 12 THEN 'Diciembre' ELSE '' END AS nommes,
       d.idcotizaciondetalle, d.idproducto, d.claveproducto, d.numproducto, d.descripcion, d.unimedproducto,
       d.preciounitario, d.cantidad,
       d.importe AS importedet, d.importedescto AS importedesctodet, d.subtotal AS subtotaldet,
       d.porcentajeiva AS porcentajeivadet, d.iva AS ivadet, d.subtotalantret AS subtotalantretdet,
       d.tieneretenciones AS tieneretencionesdet, d.porcentajeretiva AS porcentajeretivadet,
       d.porcentajeretisr AS porcentajeretisrdet, d.retiva AS retivadet, d.retisr AS retisrdet,
       d.porcentajeieps AS porcentajeiepsdet, d.ieps AS iepsdet, d.totalpagar AS totalpagardet,
       d.tipomovimiento, d.idcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable
FROM vista_cotizaciones_datos_principales h
LEFT JOIN vista_empresas_datos_completos e ON e.idempresa = h.idempresa
LEFT JOIN "cotizaciones detalles" d ON d.idcotizacion = h.idcotizacion
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable;

-- @doc Quotation lines with their quotation's payment type and date, product and ledger account. Written by: nobody (view). Read by: quotation window.
CREATE VIEW vista_cotizaciones_detalles AS
SELECT d.*,
       q.idempresa, q.idsucursal, q.tipocotizacion, q.serie, q.numcotizacion, q.tipopago, q.fechacotizacion,
       COALESCE(pr.tipoproducto, '') AS tipoproducto,
       COALESCE(cc.posicion, 0) AS posicion,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable
FROM "cotizaciones detalles" d
JOIN cotizaciones q ON q.idcotizacion = d.idcotizacion
LEFT JOIN productos pr ON pr.idproducto = d.idproducto
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable;

-- @doc Pre-invoice headers with the customer's data (address, e-mail, person type, regime, account) and the salesman. Written by: nobody (view). Read by: pre-invoice window (lookup by folio), electronic invoice window (source pre-invoice).
CREATE VIEW vista_prefacturas AS
SELECT pf.*,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente,
       COALESCE(c.rfc, '') AS rfccte,
       COALESCE(c.domicilio, '') AS callecte,
       COALESCE(c.numexterior, '') AS numexteriorcte,
       COALESCE(c.numinterior, '') AS numinteriorcte,
       COALESCE(c.colonia, '') AS coloniacte,
       COALESCE(c.codigopostal, 0) AS codigopostalcte,
       COALESCE(c.localidad, '') AS localidadcte,
       COALESCE(c.delegacion, '') AS delegacioncte,
       COALESCE(c.estado, '') AS estadocte,
       COALESCE(c.pais, '') AS paiscte,
       COALESCE(c.email, '') AS emailcte,
       COALESCE(c.tipopersona, '') AS tipopersonacte,
       COALESCE(c.idcatregimen, 0) AS idregimencte,
       COALESCE(rc.cveregimen, '') AS cveregimencte,
       COALESCE(rc.descripcion, '') AS nomregimencte,
       COALESCE(c.idcuentacontable, 0) AS idcuentacontablecte,
       COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor
FROM prefacturas pf
LEFT JOIN clientes c ON c.idcliente = pf.idcliente
LEFT JOIN "cat regimenfiscal" rc ON rc.idcatregimenfiscal = c.idcatregimen
LEFT JOIN vendedores v ON v.idvendedor = pf.idvendedor;

-- @doc Printable pre-invoice: header with company, customer, salesman and SAT keys and names, repeated on one row per line with the line's amounts, taxes and SAT keys. Written by: nobody (view). Read by: pre-invoice window (printing to PDF).
CREATE VIEW vista_prefacturas_completo AS
SELECT h.idprefactura, h.tipoprefactura, h.idempresa,
       COALESCE(e.razonsocial, '') AS razonsocial,
       COALESCE(e.rfcempresa, '') AS rfcempresa,
       COALESCE(e.calle, '') AS calleemp,
       COALESCE(e.numexterior, '') AS numextemp,
       COALESCE(e.numinterior, '') AS numintemp,
       COALESCE(e.colonia, '') AS coloniaemp,
       COALESCE(e.codigopostal, 0) AS codigopostalemp,
       COALESCE(e.localidad, '') AS localidademp,
       COALESCE(e.estado, '') AS estadoemp,
       COALESCE(e.pais, '') AS paisemp,
       COALESCE(e.idcatregimenfiscal, 0) AS idcatregimenfiscalemp,
       COALESCE(e.cveregimen, '') AS cveregimenemp,
       COALESCE(e.nomregimen, '') AS nomregimenemp,
       h.idcliente, h.numcliente, h.nomcliente, h.rfccte, h.callecte, h.numexteriorcte, h.numinteriorcte,
       h.coloniacte, h.codigopostalcte, h.localidadcte, h.delegacioncte, h.estadocte, h.paiscte, h.emailcte,
       h.tipopersonacte, h.idregimencte, h.cveregimencte, h.nomregimencte, h.idcuentacontablecte,
       h.idvendedor, h.numvendedor, h.nomvendedor,
       h.version, h.serie, h.folio, h.numprefactura, h.fecha, h.fechavenc,
       h.idcatformapago,
       COALESCE(fp.cveformapago, '') AS cveformapago,
       COALESCE(fp.descripcion, '') AS nomformapago,
       h.condicionesdepago, h.subtotal, h.descuento,
       h.idcatmoneda,
       COALESCE(cm.cvemoneda, '') AS cvemoneda,
       COALESCE(cm.descripcion, '') AS nommoneda,
       h.tipocambio, h.totalpagar,
       h.idcattipocomprobante,
       CAST(NULL AS TEXT) AS cvetipocomprobante,
       CAST(NULL AS TEXT) AS tipocomprobante,
       h.idcatexportacion,
       CAST(NULL AS TEXT) AS cveexportacion,
       CAST(NULL AS TEXT) AS nomexportacion,
       h.idcatmetodopago,
       COALESCE(me.cvemetodopago, '') AS cvemetodopago,
       COALESCE(me.descripcion, '') AS nommetodopago,
       h.lugarexp,
       h.idcatusocfdi,
       COALESCE(u.cveusocfdi, '') AS cveusocfdi,
       COALESCE(u.descripcion, '') AS nomusocfdi,
       h.totalpagarletra, h.ordencompra, h.observaciones, h.aprobada, h.referencia, h.totimplocal,
       h.iva AS ivafac, h.retiva AS retivafac, h.retisr AS retisrfac, h.ieps AS iepsfac,
       d.idprefacturadetalle, d.idproducto, d.claveproducto, d.descripcion, d.preciounitario, d.cantidad,
       d.importe, d.importedescto,
       d.subtotal AS subtotaldet,
       d.porcentajeiva, d.iva, d.subtotalantret, d.porcentajeretiva, d.porcentajeretisr, d.retiva, d.retisr,
       d.porcentajeieps, d.ieps, d.porcretloc, d.importeretloc,
       d.totalpagar AS totaldet,
       d.idcatprodserv,
       COALESCE(ps.claveprodserv, '') AS claveprodserv,
       COALESCE(ps.descripcion, '') AS nomcveprodserv,
       d.idcatclaveunidad,
       COALESCE(cu.claveunidad, '') AS claveunidad,
       COALESCE(cu.nomunidad, '') AS nomunidad,
       d.idcatobjimp,
       CAST(NULL AS TEXT) AS cveobjetoimp,
       CAST(NULL AS TEXT) AS nomobjetoimp,
       d.esexenta, d.estasacero,
       d.idcuentacontable AS idcuentacontablevta
FROM vista_prefacturas h
LEFT JOIN vista_empresas_datos_completos e ON e.idempresa = h.idempresa
LEFT JOIN "cat formapago" fp ON fp.idcatformapago = h.idcatformapago
LEFT JOIN "cat moneda" cm ON cm.idcatmoneda = h.idcatmoneda
LEFT JOIN "cat metodopago" me ON me.idcatmetodopago = h.idcatmetodopago
LEFT JOIN "cat usocfdi" u ON u.idcatusocfdi = h.idcatusocfdi
LEFT JOIN "prefacturas detalles" d ON d.idprefactura = h.idprefactura
LEFT JOIN "cat claveprodserv" ps ON ps.idcatalogoprodserv = d.idcatprodserv
LEFT JOIN "cat claveunidad" cu ON cu.idcatclaveunidad = d.idcatclaveunidad;

-- @doc Pre-invoice lines with the SAT product, unit and tax-object keys. Written by: nobody (view). Read by: pre-invoice window (loading a stored pre-invoice).
CREATE VIEW vista_prefacturas_detalles AS
SELECT d.*,
       COALESCE(ps.claveprodserv, '') AS claveprodserv,
       COALESCE(ps.descripcion, '') AS nomcveprodserv,
       COALESCE(cu.claveunidad, '') AS claveunidad,
       COALESCE(cu.nomunidad, '') AS nomunidad,
       CAST(NULL AS TEXT) AS cveobjetoimp,
       CAST(NULL AS TEXT) AS nomobjetoimp
FROM "prefacturas detalles" d
LEFT JOIN "cat claveprodserv" ps ON ps.idcatalogoprodserv = d.idcatprodserv
LEFT JOIN "cat claveunidad" cu ON cu.idcatclaveunidad = d.idcatclaveunidad;
