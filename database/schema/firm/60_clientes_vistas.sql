-- Views of customers, salesmen, products and units of measure.

-- @doc Customer row with its currency, registration record, SAT catalogue keys and names, postal code as text and its ledger subaccount under the major account of customers. Written by: nobody (view). Read by: customer window and search dialog, every sales window, customer lookups by id, number, name and RFC, statements.
CREATE VIEW vista_clientes_datos_completos AS
SELECT c.*,
       c.idcliente AS idclienteregistro,
       c.idcatregimen AS idregimen,
       COALESCE(m.nummoneda, 0) AS nummoneda,
       COALESCE(m.tipomoneda, '') AS tipomoneda,
       CASE WHEN c.codigopostal <= 0 THEN ''
            WHEN c.codigopostal < 10000 THEN '0' || CAST(c.codigopostal AS TEXT)
            ELSE CAST(c.codigopostal AS TEXT) END AS codigopostalstr,
       COALESCE(est.cveestado, '') AS cveestado,
       COALESCE(est.nomestado, '') AS nomestado,
       COALESCE(pa.cvepais, '') AS cvepais,
       COALESCE(pa.descripcion, '') AS nompais,
       CAST(NULL AS TEXT) AS clavecolonia,
       CAST(NULL AS TEXT) AS nomcolonia,
       CAST(NULL AS TEXT) AS cvelocalidad,
       CAST(NULL AS TEXT) AS nomlocalidad,
       CAST(NULL AS TEXT) AS cvemunicipio,
       CAST(NULL AS TEXT) AS nommunicipio,
       COALESCE(rf.cveregimen, '') AS cveregimen,
       COALESCE(rf.descripcion, '') AS nomregimen,
       COALESCE(sm.cvesociedad, '') AS cvesociedad,
       COALESCE(sm.nomsociedad, '') AS nomsociedad,
       COALESCE(cc.posicion, 0) AS posicion,
       COALESCE(cc.numcuentacontable, '') AS numcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(cc.nomcuentafijo, '') AS nomcuentafijo,
       COALESCE(cc.naturaleza, '') AS naturaleza,
       COALESCE(cc.tipocuenta, '') AS tipocuenta,
       COALESCE(cc.esctamayor, 0) AS esctamayor,
       COALESCE(cc.idctamayor, 0) AS idctamayor,
       COALESCE(my.numcuentacontable, '') AS numctamayor,
       COALESCE(my.nomcuentacontable, '') AS nomctamayor
FROM clientes c
LEFT JOIN monedas m ON m.idmoneda = c.idmoneda
LEFT JOIN "cat estado" est ON est.idcatestado = c.idcatestado
LEFT JOIN "cat pais" pa ON pa.idcatpais = c.idcatpais
LEFT JOIN "cat regimenfiscal" rf ON rf.idcatregimenfiscal = c.idcatregimen
LEFT JOIN "cat sociedad mercantil" sm ON sm.idcatsociedadmerc = c.idcatsociedad
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
LEFT JOIN "catalogo cuentas contables" my ON my.idcuentacontable = cc.idctamayor;

-- @doc A customer's default CFDI payment data with the keys and names of the SAT CFDI use, payment form and payment method. Written by: nobody (view). Read by: customer window, invoice, waybill, pre-invoice and sales-registration windows.
CREATE VIEW vista_clientes_metodo_pago AS
SELECT mp.idclientemetodopago, mp.idcliente, mp.metodopago, mp.numctapago,
       mp.idcatusocfdi,
       COALESCE(u.cveusocfdi, '') AS cveusocfdi,
       COALESCE(u.descripcion, '') AS nomusocfdi,
       mp.idcatformapago,
       COALESCE(fp.cveformapago, '') AS cveformapago,
       COALESCE(fp.descripcion, '') AS nomformapago,
       mp.idcatmetodopago,
       COALESCE(me.cvemetodopago, '') AS cvemetodopago,
       COALESCE(me.descripcion, '') AS nommetodopago,
       mp.condpago, mp.usuario, mp.fechacreado
FROM "clientes metodo pago" mp
LEFT JOIN "cat usocfdi" u ON u.idcatusocfdi = mp.idcatusocfdi
LEFT JOIN "cat formapago" fp ON fp.idcatformapago = mp.idcatformapago
LEFT JOIN "cat metodopago" me ON me.idcatmetodopago = mp.idcatmetodopago;

-- @doc A customer's carta porte locations with the SAT keys of state and country and the keys of colonia, locality and municipality. Written by: nobody (view). Read by: customer-location window, location lists of the waybill window.
CREATE VIEW vista_clientes_ubicaciones AS
SELECT u.*,
       COALESCE(est.cveestado, '') AS cveestado,
       COALESCE(est.nomestado, '') AS nomestado,
       COALESCE(pa.cvepais, '') AS cvepais,
       COALESCE(pa.descripcion, '') AS nompais,
       u.colonia AS cvecolonia,
       u.localidad AS cvelocalidad,
       u.municipio AS cvemunicipio
FROM "clientes ubicaciones" u
LEFT JOIN "cat estado" est ON est.idcatestado = u.idcatestado
LEFT JOIN "cat pais" pa ON pa.idcatpais = u.idcatpais;

-- @doc Salesman row with its registration record, the truck it drives and its ledger subaccount under the major account of commissions payable. Written by: nobody (view). Read by: salesman window and search, login (salesman users), invoice snapshot, receipts, commissions, driver settlements.
CREATE VIEW vista_vendedores_datos_completos AS
SELECT v.*,
       v.idvendedor AS idvendedorregistro,
       COALESCE(ca.tipocamion, '') AS tipocamion,
       COALESCE(ca.numcamion, 0) AS numcamion,
       COALESCE(ca.clavecamion, '') AS clavecamion,
       COALESCE(ca.descripcion, '') AS desccamion,
       COALESCE(cc.posicion, 0) AS posicion,
       COALESCE(cc.numcuentacontable, '') AS numcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(cc.nomcuentafijo, '') AS nomcuentafijo,
       COALESCE(cc.naturaleza, '') AS naturaleza,
       COALESCE(cc.idctamayor, 0) AS idctamayor,
       COALESCE(my.numcuentacontable, '') AS numctamayor,
       COALESCE(my.nomcuentacontable, '') AS nomctamayor
FROM vendedores v
LEFT JOIN camiones ca ON ca.idcamion = v.idcamion
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = v.idcuentacontable
LEFT JOIN "catalogo cuentas contables" my ON my.idcuentacontable = cc.idctamayor;

-- @doc Product row with its current price list (newest dated price), SAT product/service and unit keys with their names, its income subaccount and its customer. Written by: nobody (view). Read by: product windows and lookups, product lists of every document window, next product number.
CREATE VIEW vista_productos_datos_completos AS
SELECT p.*,
       p.esdesgloseiva AS esdesglose,
       pp.idproductoprecio,
       pp.fecharegistroprecio,
       COALESCE(pp.preciobase, 0) AS preciobase,
       COALESCE(pp.precio1, 0) AS precio1,
       COALESCE(pp.precio2, 0) AS precio2,
       COALESCE(pp.precio3, 0) AS precio3,
       COALESCE(pp.precio4, 0) AS precio4,
       COALESCE(pp.precio5, 0) AS precio5,
       COALESCE(pp.precio6, 0) AS precio6,
       COALESCE(pp.precio7, 0) AS precio7,
       COALESCE(pp.precio8, 0) AS precio8,
       COALESCE(pp.precio9, 0) AS precio9,
       COALESCE(pp.precio10, 0) AS precio10,
       COALESCE(pp.porcentajeieps, 0) AS porcentajeieps,
       COALESCE(pp.ieps, 0) AS ieps,
       COALESCE(pp.precioieps, 0) AS precioieps,
       COALESCE(ps.claveprodserv, '') AS claveprodserv,
       COALESCE(ps.descripcion, '') AS descprodserv,
       COALESCE(cu.claveunidad, '') AS claveunidad,
       COALESCE(cu.nomunidad, '') AS nomunidad,
       COALESCE(cc.numcuentacontable, '') AS numcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(cc.nomcuentafijo, '') AS nomcuentafijo,
       COALESCE(c.numcliente, 0) AS numcliente,
       COALESCE(c.nomcliente, '') AS nomcliente
FROM productos p
LEFT JOIN "productos precios" pp ON pp.idproductoprecio =
    (SELECT MAX(x.idproductoprecio) FROM "productos precios" x WHERE x.idproducto = p.idproducto)
LEFT JOIN "cat claveprodserv" ps ON ps.idcatalogoprodserv = p.idcatalogoprodserv
LEFT JOIN "cat claveunidad" cu ON cu.idcatclaveunidad = p.idcatclaveunidad
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = p.idcuentacontable
LEFT JOIN clientes c ON c.idcliente = p.idcliente;

-- @doc Income subaccounts linked to products with their dated prices (one row per price, or one row without price for a link that has none). Written by: nobody (view). Read by: prices window, price-at-date lookups of an account.
CREATE VIEW vista_productos_cuentas AS
SELECT pc.idproductocuenta, pc.idproducto, pc.idcuentacontable,
       COALESCE(cc.numcuentacontable, '') AS numcuentacontable,
       COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(cc.nomcuentafijo, '') AS nomcuentafijo,
       COALESCE(p.numproducto, 0) AS numproducto,
       COALESCE(p.claveproducto, '') AS claveproducto,
       COALESCE(p.descripcion, '') AS descripcion,
       COALESCE(p.tipoproducto, '') AS tipoproducto,
       COALESCE(p.idempresa, cc.idempresa) AS idempresa,
       pr.idproductocuentaprecio,
       pr.precio,
       pr.fecha,
       pc.usuario, pc.fechacreado
FROM "productos cuentas" pc
LEFT JOIN "productos cuentas precios" pr ON pr.idproductocuenta = pc.idproductocuenta
LEFT JOIN productos p ON p.idproducto = pc.idproducto
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = pc.idcuentacontable;

-- @doc Units of measure of the firm database. Written by: nobody (view). Read by: unit lists.
CREATE VIEW vista_unidades_medida AS
SELECT idunidadmed, nomunidadmed, descripcion, nomfijo, usuario, fechacreado
FROM "unidades medida";

-- @doc Units of measure a company uses, with the description of the unit when it is in the firm's list. Written by: nobody (view). Read by: company set-up, the unit list of the document windows.
CREATE VIEW vista_unidades_medida_empresas AS
SELECT ue.idunidadmedempresa, ue.idempresa, ue.idunidadmed, ue.nomunidadmed,
       COALESCE(um.descripcion, '') AS descripcion,
       COALESCE(um.nomfijo, '') AS nomfijo
FROM "unidades medida empresas" ue
LEFT JOIN "unidades medida" um ON um.idunidadmed = ue.idunidadmed;
