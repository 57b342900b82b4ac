-- Views of suppliers, agency purchases, advances, sundry creditors and debtors and salesmen's commissions.

-- @doc Suppliers with currency, SAT tax regime, ledger subaccount and its major account. Written by: supplier procedures. Read by: Tqry.Proveedores* queries, Ttbl.Proveedores, supplier lists and lookups.
CREATE VIEW vista_proveedores_datos_completos AS
SELECT p.idproveedor, p.idempresa, p.idsucursal, p.numproveedor, p.idmoneda, m.nummoneda, m.tipomoneda, m.simbolo,
       p.paterno, p.materno, p.nombre, p.nomproveedor, p.tienesucursales, p.esmatriz, p.rfc, p.domicilio,
       p.numexterior, p.numinterior, p.colonia, p.codigopostal, p.localidad, p.estado, p.pais, p.telefono1,
       p.telefono2, p.telefono3, p.email, p.tipopersona, p.tipoproveedor, p.fecharegistro, p.tieneretenciones,
       p.porcentajeiva, p.porcentajeretiva, p.porcentajeretisr, p.diascondpago, p.diascondentrega, p.diasprontopago,
       p.descprontopago, p.esmedico, p.idcatregimenfiscal, rg.cveregimen AS cveregimen,
       rg.descripcion AS nomregimen, p.idrfc, p.estadoregistro,
       p.idcuentacontable, cc.posicion, cc.numcuentacontable, cc.nomcuentacontable, cc.idctamayor,
       cm.numcuentacontable AS numctamayor, cm.nomcuentacontable AS nomctamayor, cm.nomcuentafijo AS nomctamayorfijo,
       p.idcuentaanticipo, p.idcuentafluctuacion, p.idcuentaflucanticipo, p.idcuentacontabledlls,
       p.idcuentaanticipodlls, p.usuario, p.fechacreado
FROM proveedores p
LEFT JOIN monedas m ON m.idmoneda = p.idmoneda
LEFT JOIN "cat regimenfiscal" rg ON rg.idcatregimenfiscal = p.idcatregimenfiscal
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = p.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor;

-- @doc Travel-agency purchases with one row per line of each invoice linked to them: the purchase, its customer and supplier, and the invoice's date, supplier, account and line amounts. Written by: agency purchase procedures. Read by: Tqry.ComprasporNum, Tqry.ComprasRep, the purchase-number lookup.
CREATE VIEW vista_compras_facturas AS
SELECT co.idcompra, co.idempresa, co.idsucursal, co.serie, co.numcompra, co.idcliente,
       COALESCE(cl.numcliente, 0) AS numcliente, COALESCE(cl.nomcliente, '') AS nomcliente,
       COALESCE(cl.rfc, '') AS rfc, co.importe, co.importedescto, co.subtotal, co.iva, co.subtotalantret, co.retiva,
       co.retisr, co.totalpagar, co.totalpagarletra, co.porcentajeiva, co.porcentajeretiva, co.porcentajeretisr,
       co.idmoneda, co.tipocambio, co.fluctuacion, co.idproveedor, COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor,
       f.idfactura, f.tipofactura, f.serie AS seriefac, f.numfactura, f.numfaccomp, f.fechafactura,
       f.idproveedor AS idproveedorfac, f.numproveedor AS numproveedorfac, f.nomproveedor AS nomproveedorprov, f.totalpagar AS totalpagarfac,
       f.saldoapagar AS saldoapagarfac, fd.idfacturadetalle, COALESCE(fd.idcuentacontable, f.idcuentacontable) AS idcuentacontable,
       cc.nomcuentacontable, fd.idcuentaiva, COALESCE(fd.porcentajeiva, f.porcentajeiva) AS porcentajeivadet,
       COALESCE(fd.subtotal, f.subtotal) AS subtotaldet, COALESCE(fd.iva, f.iva) AS ivadet,
       COALESCE(fd.totalpagar, f.totalpagar) AS totalpagardet
FROM compras co
JOIN "compras detalles" cd ON cd.idcompra = co.idcompra AND cd.tipodocumento = 'Factura'
JOIN facturas f ON f.idfactura = cd.iddocumento
LEFT JOIN "facturas detalles" fd ON fd.idfactura = f.idfactura
LEFT JOIN clientes cl ON cl.idcliente = co.idcliente
LEFT JOIN proveedores p ON p.idproveedor = co.idproveedor
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = COALESCE(fd.idcuentacontable, f.idcuentacontable);

-- @doc Invoices of travel-agency purchases, one row per invoice with its supplier, amount and balance. Written by: agency purchase procedures. Read by: Tqry.ComprasPendPago (the agency-payment window).
CREATE VIEW vista_compras_facturas_principales AS
SELECT co.idcompra, co.idempresa, co.idsucursal, co.serie, co.numcompra, co.idcliente, f.idfactura, f.tipofactura,
       f.idproveedor, f.numproveedor, f.nomproveedor AS nomproveedorprov, f.fechafactura, f.serie AS seriefac,
       f.numfactura, f.numfaccomp, f.totalpagar AS totalpagarfac, f.saldoapagar, f.estadoregistro, f.estadofactura,
       f.idmoneda
FROM compras co
JOIN "compras detalles" cd ON cd.idcompra = co.idcompra AND cd.tipodocumento = 'Factura'
JOIN facturas f ON f.idfactura = cd.iddocumento;

-- @doc Advances received from customers and paid to suppliers, with the party, currency, paying cheque or receiving voucher, the balance still to apply and its state ("Pendiente de aplicar", "Aplicado", "Cancelado"). Written by: advance procedures. Read by: Tqry.AnticiposporProv, advance lists and balances, guarantee deposits, advance supervision and reports.
CREATE VIEW vista_anticipos AS
SELECT x.*, x.totalanticipo - x.aplicado AS saldoporaplicar,
       CASE WHEN x.estadoregistro = 'Cancelado' THEN 'Cancelado'
            WHEN x.totalanticipo - x.aplicado <= 0 THEN 'Aplicado' ELSE 'Pendiente de aplicar' END AS estadoanticipo
FROM (
SELECT a.idanticipo, a.idempresa, a.idsucursal, a.tipoanticipo, a.idcliente, COALESCE(cl.numcliente, 0) AS numcliente,
       COALESCE(cl.nomcliente, '') AS nomcliente, a.idproveedor, COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor, COALESCE(p.tipoproveedor, '') AS tipoproveedor,
       COALESCE(p.tipopersona, cl.tipopersona, '') AS tipopersona, COALESCE(p.rfc, cl.rfc, '') AS rfc,
       COALESCE(p.idcuentacontable, cl.idcuentacontable, 0) AS idcuentaparte,
       a.numanticipo, a.fechaanticipo, year(a.fechaanticipo) AS ejercicio, month(a.fechaanticipo) AS mes,
       a.totalanticipo, a.tipocambio, a.fluctuacion, a.idmoneda, m.tipomoneda, m.simbolo,
       a.idcheque, ch.tipocheque, tc.clavecheque, ch.numcheque, ch.numchequecomp, ch.fecha AS fechacheque,
       a.idficha, fi.numficha, fi.numfichacomp, a.tipodocumento, a.idcuentacontable, COALESCE((SELECT SUM(ad.cantidadpagada) FROM "anticipos detalles" ad
                  WHERE ad.idanticipo = a.idanticipo AND ad.estadoregistro <> 'Cancelado'), 0) AS aplicado,
       a.estadoregistro, a.usuario, a.fechacreado
FROM anticipos a
LEFT JOIN clientes cl ON cl.idcliente = a.idcliente AND a.idcliente > 0
LEFT JOIN proveedores p ON p.idproveedor = a.idproveedor AND a.idproveedor > 0
LEFT JOIN monedas m ON m.idmoneda = a.idmoneda
LEFT JOIN cheques ch ON ch.idcheque = a.idcheque AND a.idcheque > 0
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN "fichas deposito" fi ON fi.idficha = a.idficha AND a.idficha > 0
) x;

-- @doc Advances with one row per application to an invoice, remission, receipt or voucher (none when an advance has no application yet): the advance, its party, paying cheque or voucher and bank, and the applied document's amounts, rates and balance. Written by: advance and application procedures. Read by: Tqry.AnticiposDet, Tconta.AnticiposProv, advance supervision and reports.
CREATE VIEW vista_anticipos_detalles AS
SELECT a.idanticipo, a.idempresa, a.idsucursal, a.tipoanticipo, a.idcliente, COALESCE(cl.numcliente, 0) AS numcliente,
       COALESCE(cl.nomcliente, '') AS nomcliente, a.idproveedor, COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor, COALESCE(p.tipoproveedor, '') AS tipoproveedor,
       a.numanticipo, a.fechaanticipo, a.totalanticipo, a.idmoneda, m.tipomoneda, a.tipocambio, a.fluctuacion,
       a.tipodocumento AS tipodocumentoanticipo, a.idcuentacontable,
       a.totalanticipo - COALESCE((SELECT SUM(ad.cantidadpagada) FROM "anticipos detalles" ad
                  WHERE ad.idanticipo = a.idanticipo AND ad.estadoregistro <> 'Cancelado'), 0) AS saldoporaplicar,
       a.idcheque, ch.fecha AS fechacheque, ch.numchequecomp, ch.tipocheque, tc.clavecheque, ch.mes AS mescheque,
       ch.numcheque, COALESCE(t.numtarjeta, 0) AS numtarjeta, bch.nombanco AS nombancoch,
       bch.cuentabancaria AS cuentabancariach,
       a.idficha, fi.numfichacomp, bfi.nombanco AS nombancoficha, bfi.cuentabancaria AS cuentabancariaficha,
       ad.idanticipodetalle, ad.cantidadpagada, ad.tipodocumento, ad.iddocumento, ad.fecharegistro AS fecharegistroantidet,
       ad.idfactura, f.serie AS seriefac, f.numfactura, f.numfaccomp, f.fechafactura, f.idmoneda AS idmonedafac,
       mf.tipomoneda AS tipomonedafac, f.subtotal AS subtotalfac, f.iva AS ivafac, f.retiva AS retivafac,
       f.retisr AS retisrfac, f.totalpagar AS totalpagarfac, f.tipocambio AS tipocambiofac,
       f.fluctuacion AS fluctuacionfac, f.cantidadpagada AS cantidadpagadafac, f.saldoapagar AS saldoapagarfac,
       ad.idremision, r.numremision, r.fecharemision, r.subtotal AS subtotalrem, r.iva AS ivarem,
       r.retiva AS retivarem, r.retisr AS retisrrem, r.totalpagar AS totalpagarrem, r.tipocambio AS tipocambiorem,
       r.fluctuacion AS fluctuacionrem, r.cantidadpagada AS cantidadpagadarem, r.saldoapagar AS saldoapagarrem,
       ad.idrecibo, rc.numrecibo, rc.fecharecibo, rc.subtotal AS subtotalrec, rc.iva AS ivarec,
       rc.retiva AS retivarec, rc.retisr AS retisrrec, rc.totalpagar AS totalpagarrec,
       CAST(10000000000 AS BIGINT) AS tipocambiorec, CAST(0 AS BIGINT) AS fluctuacionrec,
       rc.cantidadpagada AS cantidadpagadarec, rc.saldoapagar AS saldoapagarrec
FROM anticipos a
LEFT JOIN "anticipos detalles" ad ON ad.idanticipo = a.idanticipo AND ad.estadoregistro <> 'Cancelado'
LEFT JOIN clientes cl ON cl.idcliente = a.idcliente AND a.idcliente > 0
LEFT JOIN proveedores p ON p.idproveedor = a.idproveedor AND a.idproveedor > 0
LEFT JOIN monedas m ON m.idmoneda = a.idmoneda
LEFT JOIN cheques ch ON ch.idcheque = a.idcheque AND a.idcheque > 0
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bch ON bch.idcuentacontable = ch.idbancocuenta AND bch.idcuentacontable > 0
LEFT JOIN "fichas deposito" fi ON fi.idficha = a.idficha AND a.idficha > 0
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
LEFT JOIN "bancos cuentas" bfi ON bfi.idcuentacontable = dp.idbancocuenta AND bfi.idcuentacontable > 0
LEFT JOIN facturas f ON f.idfactura = ad.idfactura AND ad.idfactura > 0
LEFT JOIN monedas mf ON mf.idmoneda = f.idmoneda
LEFT JOIN remisiones r ON r.idremision = ad.idremision AND ad.idremision > 0
LEFT JOIN recibos rc ON rc.idrecibo = ad.idrecibo AND ad.idrecibo > 0;

-- @doc Ledger movements with the advance, invoice and payment they concern (0 when none) and the account and major account: the movements of an advance account read as its statement. Written by: nobody (derived from the ledger). Read by: the advance-account statement (filtered by major account).
CREATE VIEW vista_contabilidad_anticipos AS
SELECT c.idcontabilidad, c.idempresa, c.nummovimiento, c.tipomovimiento,
       CASE WHEN upper(c.tipomovimiento) = 'CARGO' THEN c.importe ELSE 0 END AS cargo,
       CASE WHEN upper(c.tipomovimiento) = 'ABONO' THEN c.importe ELSE 0 END AS abono,
       c.importe, cc.idctamayor, cm.nomcuentacontable AS nomctamayor, c.idcuentacontable, cc.posicion,
       cc.nomcuentacontable, c.iddocumento, c.documento, c.iddocumentoref, c.documentoref, c.tipopoliza, c.numpoliza,
       a.fechaanticipo, f.fechafactura, c.fecha, c.ejercicio, c.mes, c.descripcion,
       COALESCE(ch.idcheque, 0) AS idcheque, COALESCE(a.idanticipo, 0) AS idanticipo,
       COALESCE(f.idfactura, 0) AS idfactura, COALESCE(tc.clavecheque, '') AS clavecheque,
       COALESCE(ch.numchequecomp, '') AS numchequecomp
FROM contabilidad c
JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN anticipos a ON a.idanticipo = CASE WHEN c.documentoref = 'Anti' THEN c.iddocumentoref
                                            WHEN c.documento = 'Anti' THEN c.iddocumento ELSE -1 END
LEFT JOIN facturas f ON c.documento = 'Fac' AND f.idfactura = c.iddocumento
LEFT JOIN cheques ch ON ch.idcheque = CASE WHEN c.documentoref = 'CH' THEN c.iddocumentoref
                                          WHEN c.documento = 'CH' THEN c.iddocumento ELSE a.idcheque END
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque;

-- @doc Sundry-creditor documents with account, RFC, amount paid, balance and state, and the deposit voucher and bank account through which the money came in. Written by: sundry-creditor procedures. Read by: Tqry.AcreedDivNumMax, loans between companies (open loans of a linked company), payable statements.
CREATE VIEW vista_acreedores_diversos AS
SELECT x.*, x.totalpagar - x.cantidadpagada AS saldoapagar,
       CASE WHEN x.estadodocumento = 'Cancelado' THEN 'Cancelado'
            WHEN x.totalpagar - x.cantidadpagada <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END AS estadoregistro
FROM (
SELECT a.idacreedordiverso, a.idempresa, a.idsucursal, a.idcuentacontable, cc.posicion, cc.numcuentacontable,
       cc.nomcuentacontable, cc.nomcuentafijo, cc.idctamayor, cm.nomcuentacontable AS nomctamayor,
       cm.nomcuentafijo AS nomctamayorfijo, a.idrfc, COALESCE(rf.rfc, '') AS rfc,
       COALESCE(rf.tipopersona, '') AS tipopersona, a.numdocumento, a.ejercicio, a.mes, a.fecha, a.totalpagar,
       COALESCE((SELECT SUM(r.cantidadpagada) FROM "acreedores diversos registro" r
                  WHERE r.idacreedordiverso = a.idacreedordiverso AND r.estadoregistro <> 'Cancelado'), 0) AS cantidadpagada, a.estadoregistro AS estadodocumento,
       a.idficha, COALESCE(dp.idbancocuenta, 0) AS idbancocuenta, cb.nomcuentacontable AS nomcuentacontablebanco,
       COALESCE(fi.estadoregistro, 'Activo') AS estadoficha, a.documento, a.iddocumento, a.idmoneda, m.tipomoneda,
       a.tipocambio, a.fluctuacion, a.idcuentafluctuacion, a.usuario, a.fechacreado
FROM "acreedores diversos" a
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = a.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN rfc rf ON rf.idrfc = a.idrfc
LEFT JOIN monedas m ON m.idmoneda = a.idmoneda
LEFT JOIN "fichas deposito" fi ON fi.idficha = a.idficha AND a.idficha > 0
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
LEFT JOIN "catalogo cuentas contables" cb ON cb.idcuentacontable = dp.idbancocuenta
) x;

-- @doc Sundry-creditor documents as vista_acreedores_diversos plus the payment data of the voucher line that collected them and the petty-cash document or driver settlement they come from. Written by: sundry-creditor procedures. Read by: the payment window (payments to third parties), Ttbl.AcreedoresDiv.
CREATE VIEW vista_acreedores_caja_liq AS
SELECT x.*, x.totalpagar - x.cantidadpagada AS saldoapagar,
       CASE WHEN x.estadodocumento = 'Cancelado' THEN 'Cancelado'
            WHEN x.totalpagar - x.cantidadpagada <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END AS estadoregistro
FROM (
SELECT a.idacreedordiverso, a.idempresa, a.idsucursal, a.idcuentacontable, cc.posicion, cc.numcuentacontable,
       cc.nomcuentacontable, cc.nomcuentafijo, cc.idctamayor, cm.nomcuentacontable AS nomctamayor,
       cm.nomcuentafijo AS nomctamayorfijo, a.idrfc, COALESCE(rf.rfc, '') AS rfc,
       COALESCE(rf.tipopersona, '') AS tipopersona, a.numdocumento, a.ejercicio, a.mes, a.fecha, a.totalpagar,
       COALESCE((SELECT SUM(r.cantidadpagada) FROM "acreedores diversos registro" r
                  WHERE r.idacreedordiverso = a.idacreedordiverso AND r.estadoregistro <> 'Cancelado'), 0) AS cantidadpagada, a.estadoregistro AS estadodocumento,
       a.idficha, COALESCE(dp.idbancocuenta, 0) AS idbancocuenta, cb.nomcuentacontable AS nomcuentacontablebanco,
       COALESCE(fi.estadoregistro, 'Activo') AS estadoficha, a.documento, a.iddocumento, a.idmoneda, m.tipomoneda,
       a.tipocambio, a.fluctuacion, a.idcuentafluctuacion, a.usuario, a.fechacreado,
       COALESCE(fl.formapago, '') AS formapago, COALESCE(fl.numcobro, 0) AS numcobro, COALESCE(fl.idbanco, 0) AS idbanco,
       COALESCE(b.nombanco, '') AS nombanco, COALESCE(b.clave, '') AS clavebanco,
       COALESCE(cj.idcajachica, 0) AS idcaja, COALESCE(cj.idchofer, 0) AS idchofer, COALESCE(cj.tipocaja, '') AS tipocaja,
       COALESCE(cj.numcajachica, 0) AS numcajachica, COALESCE(cj.numcajacomp, '') AS numcajacomp
FROM "acreedores diversos" a
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = a.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN rfc rf ON rf.idrfc = a.idrfc
LEFT JOIN monedas m ON m.idmoneda = a.idmoneda
LEFT JOIN "fichas deposito" fi ON fi.idficha = a.idficha AND a.idficha > 0
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
LEFT JOIN "catalogo cuentas contables" cb ON cb.idcuentacontable = dp.idbancocuenta
LEFT JOIN "fichas deposito detalles" fl ON fl.idfichadetalle =
    (SELECT MIN(l2.idfichadetalle) FROM "fichas deposito detalles" l2
     WHERE l2.idficha = a.idficha AND l2.idacreedordiverso = a.idacreedordiverso AND a.idficha > 0)
LEFT JOIN bancos b ON b.idbanco = fl.idbanco
LEFT JOIN "caja chica" cj ON a.documento = 'Caja' AND cj.idcajachica = a.iddocumento
) x;

-- @doc Sundry-debtor documents ("Deudor Div", "Doc por Cob") with account, major account, RFC, amount paid back, balance and state. Written by: sundry-debtor procedures. Read by: Ttbl.DeudoresDiv, Tqry.DeudorDivNumMax, debtor lists, deposit, payment and petty-cash windows.
CREATE VIEW vista_deudores_diversos AS
SELECT x.*, x.totalpagar - x.cantidadpagada AS saldoapagar,
       CASE WHEN x.estadodocumento = 'Cancelado' THEN 'Cancelado'
            WHEN x.totalpagar - x.cantidadpagada <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END AS estadoregistro
FROM (
SELECT d.iddeudordiverso, d.idempresa, d.idsucursal, d.idcuentacontable, cc.posicion, cc.numcuentacontable,
       cc.nomcuentacontable, cc.nomcuentafijo, cc.idctamayor, cm.nomcuentacontable AS nomctamayor,
       cm.nomcuentafijo AS nomctamayorfijo, d.idrfc, COALESCE(rf.rfc, '') AS rfc,
       COALESCE(rf.tipopersona, '') AS tipopersona, d.seriedoc, d.numdocumento, d.ejercicio, d.mes, d.fecha,
       d.totalpagar, COALESCE((SELECT SUM(r.cantidadpagada) FROM "deudores diversos registro" r
                  WHERE r.iddeudordiverso = d.iddeudordiverso AND r.estadoregistro <> 'Cancelado'), 0) AS cantidadpagada,
       d.estado AS estadodocumento, d.estado, d.tipodeudor, d.documento, d.iddocumento,
       CASE WHEN d.documento = 'Fac' THEN d.iddocumento ELSE 0 END AS idfactura, d.idcheque, d.usuario, d.fechacreado
FROM "deudores diversos" d
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN rfc rf ON rf.idrfc = d.idrfc
) x;

-- @doc Documents receivable on a sundry-debtor subaccount: sundry-debtor documents and the receipts charged to it, with their balance. Written by: sundry-debtor and receipt procedures. Read by: the deposit window's debtor collections.
CREATE VIEW vista_deudores_div_rec AS
SELECT 'Deudor Div' AS tipodocumento, x.iddeudordiverso AS iddocumento, x.idempresa, x.idsucursal, x.idcuentacontable,
       x.fecha, x.numdocumento, x.totalpagar, x.totalpagar - x.cantidadpagada AS saldoapagar
FROM (
SELECT d.iddeudordiverso, d.idempresa, d.idsucursal, d.idcuentacontable, d.fecha, d.numdocumento, d.totalpagar,
       COALESCE((SELECT SUM(r.cantidadpagada) FROM "deudores diversos registro" r
                  WHERE r.iddeudordiverso = d.iddeudordiverso AND r.estadoregistro <> 'Cancelado'), 0) AS cantidadpagada
FROM "deudores diversos" d
WHERE d.estado <> 'Cancelado'
) x
UNION ALL
SELECT 'Recibo' AS tipodocumento, rc.idrecibo AS iddocumento, rc.idempresa, rc.idsucursal, rc.idcuentacontable,
       rc.fecharecibo AS fecha, rc.numrecibo AS numdocumento, rc.totalpagar, rc.saldoapagar
FROM recibos rc
WHERE rc.idcuentacontable > 0 AND rc.estadorecibo <> 'Cancelado';

-- @doc Sundry-debtor documents tied to an invoice (waybills handed to a driver for collection) with the invoice's series, number, date and customer. Written by: sundry-debtor procedures. Read by: the report of waybills handed for collection.
CREATE VIEW vista_deudores_facturas AS
SELECT x.*, x.totalpagar - x.cantidadpagada AS saldoapagar,
       CASE WHEN x.estadodocumento = 'Cancelado' THEN 'Cancelado'
            WHEN x.totalpagar - x.cantidadpagada <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END AS estadoregistro
FROM (
SELECT d.iddeudordiverso, d.idempresa, d.idsucursal, d.idcuentacontable, cc.posicion, cc.numcuentacontable,
       cc.nomcuentacontable, cc.nomcuentafijo, cc.idctamayor, cm.nomcuentacontable AS nomctamayor,
       cm.nomcuentafijo AS nomctamayorfijo, d.idrfc, COALESCE(rf.rfc, '') AS rfc,
       COALESCE(rf.tipopersona, '') AS tipopersona, d.seriedoc, d.numdocumento, d.ejercicio, d.mes, d.fecha,
       d.totalpagar, COALESCE((SELECT SUM(r.cantidadpagada) FROM "deudores diversos registro" r
                  WHERE r.iddeudordiverso = d.iddeudordiverso AND r.estadoregistro <> 'Cancelado'), 0) AS cantidadpagada,
       d.estado AS estadodocumento, d.estado, d.tipodeudor, d.documento, d.iddocumento,
       CASE WHEN d.documento = 'Fac' THEN d.iddocumento ELSE 0 END AS idfactura, d.idcheque, d.usuario, d.fechacreado,
       f.serie AS seriefac, f.numfactura, f.fechafactura, f.nomcliente AS nomclientecte, f.totalpagar AS totalpagarfac
FROM "deudores diversos" d
JOIN facturas f ON d.documento = 'Fac' AND f.idfactura = d.iddocumento
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN rfc rf ON rf.idrfc = d.idrfc
) x;

-- @doc Salesmen's commissions with the salesman, the invoice and collection they come from, the amount paid, balance and state ("Pendiente de pago", "Pagado"). Written by: commission procedures. Read by: Tqry.ComisionesPend, Tqry.ComisionesporNum (the payment window).
CREATE VIEW vista_comisiones_vendedores AS
SELECT x.*, x.totalpagar - x.cantidadpagada AS saldoapagar,
       CASE WHEN x.estadodocumento = 'Cancelado' THEN 'Cancelado'
            WHEN x.totalpagar - x.cantidadpagada <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END AS estadoregistro
FROM (
SELECT co.idcomision, co.idempresa, co.idsucursal, co.idvendedor, COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor, COALESCE(v.rfc, '') AS rfc, co.idfactura, f.serie, f.numfactura, f.fechafactura,
       f.totalpagar AS totalpagarfac, co.idfacturaregistro, COALESCE(fr.fecharegistro, co.fecharegistro) AS fecharegistrofac,
       co.idficha, co.numcomision, co.fecharegistro, co.tipocomision, co.porcentajecomision, co.importecobrado,
       co.subtotal, co.porciva, co.iva, co.retiva, co.retisr, co.totalcomision, co.totalcomision AS totalpagar,
       COALESCE((SELECT SUM(r.cantidadpagada) FROM "comisiones registro" r
                  WHERE r.idcomision = co.idcomision AND r.estadoregistro <> 'Cancelado'), 0) AS cantidadpagada,
       co.estadoregistro AS estadodocumento, co.idmoneda, m.tipomoneda, co.tipocambio, co.idrfc, co.idcuentacontable,
       co.nummovimiento, co.usuario, co.fechacreado
FROM comisiones co
LEFT JOIN vendedores v ON v.idvendedor = co.idvendedor
LEFT JOIN facturas f ON f.idfactura = co.idfactura
LEFT JOIN "facturas registro" fr ON fr.idfacturaregistro = co.idfacturaregistro AND co.idfacturaregistro > 0
LEFT JOIN monedas m ON m.idmoneda = co.idmoneda
) x;

-- @doc Journal entries of the balance write-offs: one per day with write-offs, numbered within its month. Written by: nobody (derived from depuracion saldos). Read by: the write-off window's entry list and lookup.
CREATE VIEW vista_depuracion_saldos_numpoliza AS
SELECT DISTINCT year(d.fecha) AS ejercicio, month(d.fecha) AS mes, day(d.fecha) AS dia,
       (SELECT COUNT(DISTINCT day(d2.fecha)) FROM "depuracion saldos" d2
        WHERE year(d2.fecha) = year(d.fecha) AND month(d2.fecha) = month(d.fecha)
          AND day(d2.fecha) <= day(d.fecha)) AS numpoliza
FROM "depuracion saldos" d;
