-- Views of loans and fixed assets.

-- @doc Loans with their lender or bank subaccount and loan subaccount, the capital amortised by their payments and the capital balance. Written by: loan procedures. Read by: open-loan lists of the payment and deposit windows, bank-loan supervision and report.
CREATE VIEW vista_prestamos_datos_principales AS
SELECT x.*, x.importeprestamo - x.amortizacioncapital AS saldoapagar
FROM (
SELECT p.idprestamo, p.idempresa, p.idsucursal, p.numprestamo, p.tipoprestamo, p.tipodocumento, p.idcuentacontable,
       cc.nomcuentacontable, p.idcuentaprestamo, cp.nomcuentacontable AS nomcuentapres, p.fecha, p.tipoplazo,
       p.tipointeres, p.porcentajeinteres, p.cantidadpagos, p.importeprestamo, p.totalpagar, p.fechavencimiento,
       p.porcentajeiva, p.idprestamoant, p.idficha, p.activo, p.estadoregistro, COALESCE((SELECT SUM(r.amortcapital) FROM "prestamos registro" r
                  WHERE r.idprestamo = p.idprestamo AND r.estadoregistro <> 'Cancelado'), 0) AS amortizacioncapital,
       p.usuario, p.fechacreado
FROM prestamos p
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = p.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cp ON cp.idcuentacontable = p.idcuentaprestamo
) x;

-- @doc Payments of loans with the loan and the cheque, transfer, card or statement payment that paid them. Written by: loan payment procedures. Read by: the bank loans report.
CREATE VIEW vista_prestamos_registro_cheques AS
SELECT p.idprestamo, p.idempresa, p.idsucursal, p.numprestamo, p.fecha, p.importeprestamo, p.totalpagar,
       p.idcuentacontable, cc.nomcuentacontable, p.idcuentaprestamo, cp.nomcuentacontable AS nomcuentapres,
       p.idficha, r.idprestamoregistro, r.numpago, r.fecharegistro, r.amortcapital AS amortizacioncapital,
       r.interes, r.ivaint, r.cantidadpagada, r.idcheque, ch.idbancocuenta, bc.nombanco, bc.cuentabancaria,
       bc.nombanco || ' - ' || bc.cuentabancaria AS nomcuentabancocve, ch.tipocheque, ch.numchequecomp,
       ch.fecha AS fechach
FROM "prestamos registro" r
JOIN prestamos p ON p.idprestamo = r.idprestamo
JOIN cheques ch ON ch.idcheque = r.idcheque
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = ch.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = p.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cp ON cp.idcuentacontable = p.idcuentaprestamo;

-- @doc Loan payments with their interest, late charges and other charges and the IVA of each, the payment form and the dates of the register row and of the paying cheque on the bank statement. Written by: loan payment procedures. Read by: the IVA payment windows (IVA of loan charges paid by cheque).
CREATE VIEW vista_prestamos_detalles_ctas AS
SELECT r.idprestamoregistro, r.idprestamo, p.idempresa, p.idsucursal, p.idcuentacontable, p.idcuentaprestamo,
       cp.nomcuentacontable AS nomcuentapres, r.numpago, r.fecharegistro, r.estadoregistro, r.tiporegistro,
       r.formapago, r.amortcapital, r.interes, r.ivaint, r.moratorios, r.ivamoratorios, r.otros, r.ivaotros,
       r.cantidadpagada, r.porcentajeiva, r.idcheque, r.idfichadeposito,
       (SELECT MIN(ed.fecha) FROM "estados cuenta detalles" ed WHERE ed.idcheque = r.idcheque AND r.idcheque > 0) AS fechaedo
FROM "prestamos registro" r
JOIN prestamos p ON p.idprestamo = r.idprestamo
LEFT JOIN "catalogo cuentas contables" cp ON cp.idcuentacontable = p.idcuentaprestamo;

-- @doc Movements of loans between companies with the transfer (its bank account, bank, type, number and amount) of a withdrawal and the deposit voucher (its bank account and total) of a repayment. Written by: stpAltaPresEntreEmp. Read by: the loans-between-companies window (consultation).
CREATE VIEW vista_prestamos_entre_empresas AS
SELECT pe.idpresentreemp, pe.idempresa, pe.idsucursal, pe.idempresaligada, pe.tipomov, pe.numpoliza, pe.fecha,
       year(pe.fecha) AS ejercicio, month(pe.fecha) AS mes,
       pe.idcheque, ch.idbancocuenta AS idbancocuentach, bch.nombanco AS nombancoch,
       bch.cuentabancaria AS cuentabancariach, ch.tipocheque, ch.numcheque, ch.totalcheque,
       pe.idficha, dp.idbancocuenta AS idbancocuentaficha, fi.totalficha,
       pe.iddeudordiv, pe.iddeudordivreg, pe.idfichaempliga, pe.idchequeempliga, pe.idacreedordivempliga,
       pe.idacreedordivregempliga, pe.usuario, pe.fechacreado
FROM "prestamos entre empresas" pe
LEFT JOIN cheques ch ON ch.idcheque = pe.idcheque AND pe.idcheque > 0
LEFT JOIN "bancos cuentas" bch ON bch.idcuentacontable = ch.idbancocuenta AND bch.idcuentacontable > 0
LEFT JOIN "fichas deposito" fi ON fi.idficha = pe.idficha AND pe.idficha > 0
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito;

-- @doc Fixed-asset types with their class. Written by: set-up. Read by: asset class lists, Tfunc.IDTipoActivo, Tfunc.IDClasificacionActivoPorNombre.
CREATE VIEW vista_tipos_activos AS
SELECT ca.idclasificacionactivo, ca.numclasificacionactivo, ca.nomclasificacionactivo, ca.tipoclasificacionactivo,
       ta.idtipoactivo, ta.numtipoactivo, ta.tipoactivo, ta.nomtipoactivo
FROM "tipos activos" ta
JOIN "clasificacion activos" ca ON ca.idclasificacionactivo = ta.idclasificacionactivo;

-- @doc Fixed assets with type and class, property data, the creditor, the purchase invoice (amounts, paid, balance) and the asset's ledger account and major account. Written by: asset and invoice procedures. Read by: the asset purchase, financed-asset payment and payment windows, the asset relation report.
CREATE VIEW vista_activos AS
SELECT a.idactivo, f.idempresa, f.idsucursal, a.idtipoactivo, ta.tipoactivo, ta.nomtipoactivo,
       ca.idclasificacionactivo, ca.numclasificacionactivo, ca.nomclasificacionactivo, ca.tipoclasificacionactivo,
       a.numactivo, a.tipouso, a.modelo, a.marca, a.ejercicio, a.serie, a.descripcion, a.descripcion AS descrip,
       a.fechautilizacion, a.idacreedor, ac.nomcuentacontable AS nomacreedor, a.idbancocuenta, a.estadoregistro,
       f.idfactura, f.numfactura, f.numfaccomp, f.fechafactura, f.subtotal, f.iva, f.subtotalantret,
       f.tieneretenciones, f.retiva, f.retisr, f.totalpagar, f.totalpagarletra, f.cantidadpagada, f.saldoapagar,
       f.idrfc, f.idmoneda, a.idcuentacontable, cc.posicion, cc.numcuentacontable, cc.nomcuentacontable,
       cc.nomcuentafijo, cc.idctamayor, cm.posicion AS posicionctamayor, cm.numcuentacontable AS numctamayor,
       cm.nomcuentacontable AS nomctamayor, cm.nomcuentafijo AS nomctamayorfijo,
       ad.calle, ad.numexterior, ad.numinterior, ad.colonia, ad.codigopostal, ad.localidad, ad.estado, ad.pais,
       ad.terrenomts2, ad.construccionmts2, ad.numregistro, ad.numlibro, ad.numfolio, ad.numescritura,
       ad.fechaseccpropiedad, ad.numnotaria, ad.valorcomercial
FROM activos a
LEFT JOIN "tipos activos" ta ON ta.idtipoactivo = a.idtipoactivo
LEFT JOIN "clasificacion activos" ca ON ca.idclasificacionactivo = ta.idclasificacionactivo
LEFT JOIN "activos detalle" ad ON ad.idactivo = a.idactivo
LEFT JOIN facturas f ON f.idfactura =
    (SELECT MIN(fd.idfactura) FROM "facturas detalles" fd WHERE fd.idactivo = a.idactivo)
LEFT JOIN "catalogo cuentas contables" ac ON ac.idcuentacontable = a.idacreedor
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = a.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor;

-- @doc Depreciation of each fixed asset per calculation month, with the asset's description, class, company and purchase date. Written by: stpGenerarPolDepActivos. Read by: the depreciation control report.
CREATE VIEW vista_activos_depreciaciones AS
SELECT d.idactivodepreciacion, d.idactivo, a.numactivo, a.descripcion AS descrip, f.idempresa, f.idsucursal,
       ta.idclasificacionactivo, a.idtipoactivo, f.fechafactura, d.ejercicio, d.mes, d.fechacalculo,
       d.fechaadquisicion, d.fechainiciodep, d.moic, d.porcentajedep, d.montodepanualc, d.montodepmensualc,
       d.mesestotalesdep, d.mesesdepejercicio, d.mesesusodicejant, d.depejercicioc, d.depacumdicejantc,
       d.depacumfechacalc, d.nummovimiento
FROM "activos depreciaciones" d
JOIN activos a ON a.idactivo = d.idactivo
LEFT JOIN "tipos activos" ta ON ta.idtipoactivo = a.idtipoactivo
LEFT JOIN facturas f ON f.idfactura =
    (SELECT MIN(fd.idfactura) FROM "facturas detalles" fd WHERE fd.idactivo = a.idactivo);
