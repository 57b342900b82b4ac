-- A sale the customer withholds IVA on: the school carries its pupils' books and materials to a company
-- customer's premises, and a legal entity that receives a road-freight service withholds 4 % of its price
-- (LIVA art. 1-A, section II, c)).  The sales subaccount 401.4 "Fletes y acarreos" carries IVA at 16 %, and its
-- fixed name ("Transportes de Fletes") gives the line the 4 % withholding; the concept "Flete de material
-- didáctico" posts to it.  Customer 2 (the municipality) is the legal-entity customer that withholds.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable,
    nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor,
    esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat,
    idcuentacontableregistro, usuario)
SELECT 1, 1, v.nivelcuenta + 1, 4, 4, '401.4', 'Fletes y acarreos', 'Transportes de Fletes', 'Acreedora', 'Resultados',
       v.idcuentacontable, v.idcuentacontable, v.idctatitulo, 0, 0, 1, 0, e.idcuentasat, e.idctamayorsat,
       e.codigoagrupadorsat, e.nombrecuentasat, e.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" v
JOIN "catalogo cuentas contables" e ON e.idempresa = v.idempresa AND e.numcuentacontable = '402'
WHERE v.idempresa = 1 AND v.numcuentacontable = '401' AND v.esctamayor = 1;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable
WHERE idempresa = 1 AND numcuentacontable = '401.4';
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN'
FROM "catalogo cuentas contables" WHERE idempresa = 1 AND numcuentacontable = '401.4';
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros,
    filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte,
    filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete,
    filtropolizasdiario, filtrocredinfoemp)
SELECT idcuentacontable, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
FROM "catalogo cuentas contables" WHERE idempresa = 1 AND numcuentacontable = '401.4';

-- The freight's SAT key (road freight, regional and national), added when the catalogue loaded before lacks it.
INSERT INTO "cat claveprodserv" (claveprodserv, descripcion, incluyeiva, incluyeieps, usuario)
SELECT '78101802', 'Servicios transporte de carga por carretera (en camión) a nivel regional y nacional', 'Sí',
       'No', 'ADMIN'
WHERE NOT EXISTS (SELECT 1 FROM "cat claveprodserv" WHERE claveprodserv = '78101802');

INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, nomproducto, descripcion, unimedproducto,
    presentacion, esinventario, tipoproducto, tipofactura, familia, fecharegistro, idcuentacontable, idcliente,
    idcatalogoprodserv, idcatclaveunidad, usuario)
SELECT 1, 1, 5, 'FLETE', 'Flete', 'Flete de material didáctico', 'Servicio', 'No Aplica', 0, 'Servicios', 'Cliente',
       'Escolar', '2024-01-02', s.idcuentacontable, 0,
       COALESCE((SELECT idcatalogoprodserv FROM "cat claveprodserv" WHERE claveprodserv = '78101802'), 0),
       COALESCE((SELECT idcatclaveunidad FROM "cat claveunidad" WHERE claveunidad = 'E48'), 0), 'admin'
FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '401.4';
INSERT INTO "productos precios" (idproducto, fecharegistroprecio, preciobase, usuario)
SELECT idproducto, '2024-01-02', 10000000, 'admin' FROM productos WHERE idempresa = 1 AND claveproducto = 'FLETE';
