-- A sale the customer withholds IVA on: the school carries its pupils' books and materials to a company
-- customer's premises, and a legal entity that receives a road-freight service withholds 4 % of its price
-- (LIVA art. 1-A, section II, c)).  The concept "Flete de material didáctico" posts to the sales subaccount
-- 401.4 "Flete" (taxed at 16 %), whose fixed name gives the line the 4 % withholding when the customer is a
-- legal entity, such as customer 2 (the municipality).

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
FROM "catalogo cuentas contables" s
JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
WHERE s.idempresa = 1 AND s.nomcuentafijo = 'Flete' AND m.nomcuentafijo = 'VENTAS' AND m.esctamayor = 1;
INSERT INTO "productos precios" (idproducto, fecharegistroprecio, preciobase, usuario)
SELECT idproducto, '2024-01-02', 10000000, 'admin' FROM productos WHERE idempresa = 1 AND claveproducto = 'FLETE';
