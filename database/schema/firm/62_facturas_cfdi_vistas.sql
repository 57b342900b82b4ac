-- Views of the CFDI records of invoices: cancellation requests, related CFDI, the payments complement and
-- the notaries complement.

-- @doc Cancellation requests of invoices with the provider's and the SAT's answers, the days since the request and the invoice's key data and state. Written by: nobody (view). Read by: SAT status window of pending cancellations.
CREATE VIEW vista_facturas_cancelacion AS
SELECT fc.idfacturacancelacion, fc.idfactura, fc.uuid, fc.numsolicitud, fc.fechasolicitud, fc.code, fc.message,
       fc.solicitud, fc.foliosustituto, fc.consultado, fc.fechaconsulta, fc.http_code, fc.estado, fc.escancelable,
       fc.estatuscancelacion, fc.usuario, fc.fechacreado,
       numdia(CURRENT_DATE) - numdia(fc.fechasolicitud) AS diastranscurridos,
       f.idempresa, f.idsucursal, f.serie, f.numfactura, f.numfaccomp, f.rfcempresa, f.rfccliente, f.idcliente,
       f.numcliente, f.nomcliente, f.fechafactura, f.totalpagar, f.estadofactura, f.tipofactura, f.tipocomprobante
FROM "facturas cancelacion" fc
JOIN facturas f ON f.idfactura = fc.idfactura;

-- @doc Customer invoices with their latest cancellation request (state at the SAT, substitute folio, request flag, queried flag). Written by: nobody (view). Read by: the window that registers UUID and SAT cancellation of cancelled invoices, mass cancellation.
CREATE VIEW vista_facturas_canceladas AS
SELECT f.idfactura, f.idempresa, f.idsucursal, f.serie, f.numfactura, f.numfaccomp, f.uuid, f.idcliente, f.numcliente,
       f.nomcliente, f.rfccliente, f.totalpagar, f.fechafactura, f.estadofactura, f.tipofactura, f.tipocomprobante,
       f.cancelacionsat, f.fechacancelacion,
       COALESCE(m.tipomoneda, '') AS tipomoneda,
       COALESCE(m.simbolo, '') AS simbolo,
       fc.idfacturacancelacion,
       COALESCE(fc.estado, '') AS estado,
       COALESCE(fc.foliosustituto, '') AS foliosustituto,
       COALESCE(fc.solicitud, 0) AS solicitud,
       COALESCE(fc.consultado, 0) AS consultado,
       fc.fechasolicitud
FROM facturas f
LEFT JOIN monedas m ON m.idmoneda = f.idmoneda
LEFT JOIN "facturas cancelacion" fc ON fc.idfacturacancelacion =
    (SELECT MAX(x.idfacturacancelacion) FROM "facturas cancelacion" x WHERE x.idfactura = f.idfactura);

-- @doc Related CFDI of a document with the SAT relation type and the related document's series, number, UUID, date, total, customer and state. Written by: nobody (view). Read by: invoice, payment-receipt and waybill windows (related-CFDI grid), related-folio lookup.
CREATE VIEW vista_facturas_cfdi_relacionados AS
SELECT rel.idfacturacfdirel, rel.idfactura, rel.idfacturarel, rel.idcattiporelacion,
       COALESCE(tr.cvetiporelacion, '') AS cvetiporelacion,
       COALESCE(tr.descripcion, '') AS nomtiporelacion,
       f.serie, f.numfactura, f.numfaccomp, f.uuid, f.fechafactura, f.totalpagar, f.rfccliente, f.nomcliente,
       f.estadofactura, f.tipocomprobante
FROM "facturas cfdi relacionados" rel
JOIN facturas f ON f.idfactura = rel.idfacturarel
LEFT JOIN "cat tiporelacion" tr ON tr.idcattiporelacion = rel.idcattiporelacion;

-- @doc Payments of payment receipts with the SAT keys and names of payment form and currency and the book currency. Written by: nobody (view). Read by: payment-receipt window (loading a saved receipt).
CREATE VIEW vista_facturas_complpago AS
SELECT p.*,
       COALESCE(fp.cveformapago, '') AS cveformapago,
       COALESCE(fp.descripcion, '') AS nomformapago,
       COALESCE(cm.cvemoneda, '') AS cvemoneda,
       COALESCE(cm.descripcion, '') AS nommoneda,
       COALESCE(m.tipomoneda, '') AS tipomoneda
FROM "facturas complpago" p
LEFT JOIN "cat formapago" fp ON fp.idcatformapago = p.idcatformapago
LEFT JOIN "cat moneda" cm ON cm.idcatmoneda = p.idcatmoneda
LEFT JOIN monedas m ON m.idmoneda = p.idmoneda;

-- @doc Invoices paid by payment receipts: the related-document rows with the paid invoice's series, number, currency, rate, payment method and total, and the state of the receipt (estadofactura) and of the paid invoice (estadofacturadr). Written by: nobody (view). Read by: payment-receipt window, next instalment number of an invoice.
CREATE VIEW vista_facturas_complpago_doctorel AS
SELECT dr.*,
       dv.serie, dv.numfactura, dv.numfaccomp, dv.uuid, dv.fechafactura, dv.totalpagar, dv.tipocambio,
       COALESCE(m.tipomoneda, '') AS tipomoneda,
       COALESCE(me.cvemetodopago, '') AS cvemetodopago,
       dv.estadofactura AS estadofacturadr,
       COALESCE(rc.estadofactura, '') AS estadofactura
FROM "facturas complpago doctorel" dr
LEFT JOIN facturas dv ON dv.idfactura = dr.idfacturadr
LEFT JOIN facturas rc ON rc.idfactura = dr.idfactura
LEFT JOIN monedas m ON m.idmoneda = dv.idmoneda
LEFT JOIN "cat metodopago" me ON me.idcatmetodopago = dv.idcatmetodopago;

-- @doc Payment receipts with each payment and each invoice it pays (one row per paid invoice): the receipt's folio, state and UUID, the payment's date, amount, currency, form and accounts, and the paid invoice's series, number, UUID, folio, instalment and balances. Written by: nobody (view). Read by: printed payment receipt, payment-receipt report.
CREATE VIEW vista_facturas_complpago_datos_completos AS
SELECT f.idfactura, f.idempresa, f.idsucursal, f.serie, f.numfactura, f.numfaccomp,
       CASE WHEN f.numfaccomp <> '' THEN f.numfaccomp ELSE TRIM(f.serie) || CAST(f.numfactura AS TEXT) END AS folio,
       f.estadofactura, f.fechafactura, f.uuid, f.idcliente, f.numcliente, f.nomcliente, f.rfccliente,
       p.idfacturacomplpago, p.fechapago, p.monto, p.tipocambio, p.numoperacion, p.ctabeneficiario, p.rfcemisorctaben,
       p.nombancoben, p.ctaordenante, p.rfcemisorctaord, p.nombancoord, p.idcatformapago, p.idcatmoneda,
       COALESCE(cm.cvemoneda, '') AS moneda,
       COALESCE(fp.cveformapago, '') AS cveformapago,
       COALESCE(fp.descripcion, '') AS nomformapago,
       dr.iddoctorel, dr.idfacturadr, dr.iddocumento, dr.numparcialidad, dr.impsaldoant, dr.imppagado,
       dr.impsaldoinsoluto,
       dv.serie AS seriedr,
       dv.numfactura AS numfacturadr,
       COALESCE(dv.uuid, dr.iddocumento) AS uuiddr,
       CASE WHEN dv.numfaccomp <> '' THEN dv.numfaccomp ELSE TRIM(dv.serie) || CAST(dv.numfactura AS TEXT) END AS foliodr
FROM facturas f
JOIN "facturas complpago" p ON p.idfactura = f.idfactura
LEFT JOIN "facturas complpago doctorel" dr ON dr.idfacturacomplpago = p.idfacturacomplpago
LEFT JOIN facturas dv ON dv.idfactura = dr.idfacturadr
LEFT JOIN "cat moneda" cm ON cm.idcatmoneda = p.idcatmoneda
LEFT JOIN "cat formapago" fp ON fp.idcatformapago = p.idcatformapago;

-- @doc Notaries of the catalogue with the SAT key and name of the state of their office. Written by: nobody (view). Read by: notary picker and CURP lookup of the electronic invoice window.
CREATE VIEW vista_notarios AS
SELECT n.*,
       COALESCE(es.clave, '') AS clave,
       COALESCE(es.descripcion, '') AS descripcion
FROM notarios n
LEFT JOIN "entidades sat" es ON es.identidadsat = n.identidadsat;

-- @doc Notaries complement of an invoice with the notary's data, the SAT key and name of the notary office's state and the co-ownership flags as "Si"/"No". Written by: nobody (view). Read by: electronic invoice window (loading a saved complement), printed representation.
CREATE VIEW vista_facturas_notarios AS
SELECT fn.*,
       COALESCE(n.numnotario, 0) AS numnotario,
       COALESCE(n.nomnotario, '') AS nomnotario,
       COALESCE(n.curp, '') AS curp,
       COALESCE(n.numnotaria, 0) AS numnotaria,
       COALESCE(n.identidadsat, 0) AS identidadsat,
       COALESCE(n.adscripcion, '') AS adscripcion,
       COALESCE(es.clave, '') AS clave,
       COALESCE(es.descripcion, '') AS descripcion,
       CASE WHEN fn.coprosocconyugale = 1 THEN 'Si' ELSE 'No' END AS escopropiedadenaj,
       CASE WHEN fn.coprosocconyugala = 1 THEN 'Si' ELSE 'No' END AS escopropiedadadq,
       f.serie, f.numfactura, f.numfaccomp, f.eselectronica
FROM "facturas notarios" fn
LEFT JOIN facturas f ON f.idfactura = fn.idfactura
LEFT JOIN notarios n ON n.idnotario = fn.idnotario
LEFT JOIN "entidades sat" es ON es.identidadsat = n.identidadsat;

-- @doc Properties of a notaries complement with the SAT key and name of their state. Written by: nobody (view). Read by: electronic invoice window, printed representation.
-- @choice The description of the property type lives in the central catalogue, which a firm view cannot join on every engine; the window fills it from its own list, so desctipoinmueble is left empty here.
CREATE VIEW vista_facturas_notarios_inmuebles AS
SELECT i.*,
       CAST(NULL AS TEXT) AS desctipoinmueble,
       COALESCE(es.clave, '') AS clave,
       COALESCE(es.descripcion, '') AS descripcion
FROM "facturas notarios inmuebles" i
LEFT JOIN "entidades sat" es ON es.identidadsat = i.identidadsat;
