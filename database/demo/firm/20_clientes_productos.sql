-- Demo rows of sales for company 1, branch 1: invoice types, units of measure, payment terms, one salesman,
-- three customers in pesos (the general public, a legal entity and an individual, with their subaccounts
-- under "CLIENTES" and their CFDI payment data), their RFC register rows, two products with prices,
-- and the school's own concepts.
-- Catalogue ids are found by their SAT keys and accounts by their fixed names, so the rows follow whatever
-- ids those catalogues took (0 where a catalogue row is missing).

INSERT INTO "tipos facturas" (numtipofac, tipofac, descripcion, usuario) VALUES (1, 'Fiscal', 'Factura fiscal', 'admin');
INSERT INTO "tipos facturas" (numtipofac, tipofac, descripcion, usuario) VALUES (2, 'Complementaria', 'Factura complementaria', 'admin');
INSERT INTO "tipos facturas" (numtipofac, tipofac, descripcion, usuario) VALUES (3, 'Recibo', 'Recibo de honorarios o arrendamiento', 'admin');
INSERT INTO "tipos facturas" (numtipofac, tipofac, descripcion, usuario) VALUES (4, 'Nota Cargo', 'Nota de cargo', 'admin');

INSERT INTO "unidades medida" (nomunidadmed, descripcion, nomfijo, usuario) VALUES ('Pieza', 'Pieza', 'PIEZA', 'admin');
INSERT INTO "unidades medida" (nomunidadmed, descripcion, nomfijo, usuario) VALUES ('Servicio', 'Unidad de servicio', 'SERVICIO', 'admin');
INSERT INTO "unidades medida" (nomunidadmed, descripcion, nomfijo, usuario) VALUES ('Kilogramo', 'Kilogramo', 'KILOGRAMO', 'admin');
INSERT INTO "unidades medida" (nomunidadmed, descripcion, nomfijo, usuario) VALUES ('No aplica', 'No aplica', 'NO APLICA', 'admin');
INSERT INTO "unidades medida empresas" (idempresa, idunidadmed, nomunidadmed, usuario)
SELECT 1, idunidadmed, nomunidadmed, 'admin' FROM "unidades medida" WHERE nomunidadmed IN ('Pieza', 'Servicio', 'No aplica');

INSERT INTO "condiciones de pago" (idempresa, idsucursal, numcondpago, condicionpago, usuario)
VALUES (1, 1, 1, 'Contado', 'admin');
INSERT INTO "condiciones de pago" (idempresa, idsucursal, numcondpago, condicionpago, usuario)
VALUES (1, 1, 2, 'Crédito a 30 días', 'admin');

INSERT INTO vendedores (idempresa, idsucursal, numvendedor, tipocomision, porcentajecomision, paterno, materno, nombre,
    nomvendedor, tipopersona, rfc, domicilio, numexterior, colonia, codigopostal, localidad, estado, pais,
    fecharegistro, usuario)
VALUES (1, 1, 1, 'Venta cobrada', 30000, 'RAMIREZ', 'SOTO', 'LAURA', 'LAURA RAMIREZ SOTO', 'Física', 'RASL850312AB1',
    'AV. JUAREZ', '120', 'CENTRO', 86000, 'VILLAHERMOSA', 'TABASCO', 'MÉXICO', '2024-01-02', 'admin');

-- Customers: number 1 is the general public (its documents take the name and address of the RFC register row);
-- it carries the company's own postal code, the place of issue of its global invoices.
INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, nomcliente, rfc, domicilio, colonia, codigopostal,
    localidad, estado, pais, tipopersona, tipocliente, fecharegistro, idcatregimen, idcatpais, usuario)
VALUES (1, 0, 1, COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'), 1), 'PUBLICO EN GENERAL',
    'XAXX010101000', '', '', 42501, 'PACHUCA DE SOTO', 'HIDALGO', 'MÉXICO', 'Moral', 'Cliente', '2024-01-02',
    COALESCE((SELECT idcatregimenfiscal FROM "cat regimenfiscal" WHERE cveregimen = '616'), 0),
    COALESCE((SELECT idcatpais FROM "cat pais" WHERE cvepais = 'MEX'), 0), 'admin');
INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, paterno, nomcliente, rfc, domicilio, numexterior,
    colonia, codigopostal, localidad, delegacion, estado, pais, telefono1, email, tipopersona, tipocliente,
    diascondpago, limitecredito, fecharegistro, idcatregimen, idcatpais, usuario)
VALUES (1, 0, 2, COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'), 1),
    'MUNICIPIO DE CUAUTITLAN IZCALLI', 'MUNICIPIO DE CUAUTITLAN IZCALLI', 'MCI7306249Y1', 'PRIMERO DE MAYO', '100',
    'CENTRO URBANO', 54700, 'CUAUTITLAN IZCALLI', 'CUAUTITLAN IZCALLI', 'MÉXICO', 'MÉXICO', '5558649900',
    'tesoreria@example.mx', 'Moral', 'Cliente', 300000, 500000000, '2024-01-02',
    COALESCE((SELECT idcatregimenfiscal FROM "cat regimenfiscal" WHERE cveregimen = '603'), 0),
    COALESCE((SELECT idcatpais FROM "cat pais" WHERE cvepais = 'MEX'), 0), 'admin');
INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, paterno, materno, nombre, nomcliente, rfc, domicilio,
    numexterior, colonia, codigopostal, localidad, delegacion, estado, pais, email, tipopersona, tipocliente,
    fecharegistro, idcatregimen, idcatpais, usuario)
VALUES (1, 0, 3, COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'), 1), 'CORTÉS', 'SOTO', 'CARLOS',
    'CARLOS CORTÉS SOTO', 'COSC8001137NA', 'HIDALGO', '25', 'CENTRO', 52000, 'LERMA', 'LERMA', 'MÉXICO', 'MÉXICO',
    'carlos@example.mx', 'Física', 'Cliente', '2024-01-02',
    COALESCE((SELECT idcatregimenfiscal FROM "cat regimenfiscal" WHERE cveregimen = '612'), 0),
    COALESCE((SELECT idcatpais FROM "cat pais" WHERE cvepais = 'MEX'), 0), 'admin');

-- Each customer's subaccount under "CLIENTES", named after the customer as the customer procedure names it.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable,
    nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor,
    esctatitulo, esfiscal, usuario)
SELECT m.idempresa, 0, m.nivelcuenta + 1, m.numnivel + 1, c.numcliente,
       m.numcuentacontable || '-' || CAST(1000 + c.numcliente AS TEXT), c.nomcliente, c.nomcliente, m.naturaleza,
       m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 'admin'
FROM "catalogo cuentas contables" m
JOIN clientes c ON c.idempresa = m.idempresa
WHERE m.idempresa = 1 AND m.nomcuentafijo = 'CLIENTES' AND m.esctamayor = 1;
UPDATE clientes SET idcuentacontable = COALESCE((SELECT s.idcuentacontable FROM "catalogo cuentas contables" s
        JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
        WHERE s.idempresa = clientes.idempresa AND s.nomcuentafijo = clientes.nomcliente AND m.nomcuentafijo = 'CLIENTES'), 0)
WHERE idempresa = 1;

-- The RFC register rows of the customers.
INSERT INTO rfc (rfc, nombre, tipopersona, domicilio, numexterior, colonia, codigopostal, localidad, estado, pais,
    escliente, usuario)
SELECT rfc, nomcliente, tipopersona, domicilio, numexterior, colonia, codigopostal, localidad, estado, pais, 1, 'admin'
FROM clientes WHERE idempresa = 1;
UPDATE clientes SET idrfc = COALESCE((SELECT MIN(r.idrfc) FROM rfc r WHERE r.rfc = clientes.rfc), 0) WHERE idempresa = 1;

INSERT INTO "clientes metodo pago" (idcliente, metodopago, numctapago, idcatusocfdi, idcatformapago, idcatmetodopago,
    condpago, usuario)
SELECT c.idcliente, 'PUE', '',
       COALESCE((SELECT idcatusocfdi FROM "cat usocfdi" WHERE cveusocfdi = CASE WHEN c.numcliente = 1 THEN 'S01' WHEN c.numcliente = 2 THEN 'G03' ELSE 'G01' END), 0),
       COALESCE((SELECT idcatformapago FROM "cat formapago" WHERE cveformapago = CASE WHEN c.numcliente = 2 THEN '03' ELSE '01' END), 0),
       COALESCE((SELECT idcatmetodopago FROM "cat metodopago" WHERE cvemetodopago = 'PUE'), 0),
       '', 'admin'
FROM clientes c WHERE c.idempresa = 1;

INSERT INTO "clientes vendedores" (idcliente, idvendedor, activo, usuario)
SELECT c.idcliente, v.idvendedor, 1, 'admin'
FROM clientes c JOIN vendedores v ON v.idempresa = c.idempresa AND v.numvendedor = 1
WHERE c.idempresa = 1 AND c.numcliente = 2;

-- Products: a good and a service of every customer, on the first subaccount under "VENTAS" when there is one.
INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, marcaproducto, nomproducto, descripcion,
    unimedproducto, presentacion, esinventario, esdesgloseiva, tipoproducto, tipofactura, familia, fecharegistro,
    idcuentacontable, idcliente, idcatalogoprodserv, idcatclaveunidad, usuario)
VALUES (1, 1, 1, 'GAMEPAD007', 'TETRIS', 'Control de juego', 'Control de juego portátil', 'Pieza', 'Caja', 1, 1,
    'Bienes', 'Cliente', 'Accesorios', '2024-01-02',
    COALESCE((SELECT MIN(s.idcuentacontable) FROM "catalogo cuentas contables" s
              JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
              WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' AND s.esctamayor = 0), 0),
    0,
    COALESCE((SELECT idcatalogoprodserv FROM "cat claveprodserv" WHERE claveprodserv = '52161557'), 0),
    COALESCE((SELECT idcatclaveunidad FROM "cat claveunidad" WHERE claveunidad = 'H87'), 0), 'admin');
INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, nomproducto, descripcion, unimedproducto,
    presentacion, tipoproducto, tipofactura, fecharegistro, idcuentacontable, idcliente, idcatalogoprodserv,
    idcatclaveunidad, usuario)
VALUES (1, 1, 1, 'ASESORIA', 'Asesoría', 'Asesoría administrativa mensual', 'Servicio', 'No Aplica', 'Servicios',
    'Cliente', '2024-01-02',
    COALESCE((SELECT MIN(s.idcuentacontable) FROM "catalogo cuentas contables" s
              JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
              WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' AND s.esctamayor = 0), 0),
    0,
    COALESCE((SELECT idcatalogoprodserv FROM "cat claveprodserv" WHERE claveprodserv = '80101500'), 0),
    COALESCE((SELECT idcatclaveunidad FROM "cat claveunidad" WHERE claveunidad = 'E48'), 0), 'admin');

INSERT INTO "productos precios" (idproducto, fecharegistroprecio, preciobase, precio1, usuario)
SELECT idproducto, '2024-01-02', 9560400, 9000000, 'admin' FROM productos WHERE idempresa = 1 AND claveproducto = 'GAMEPAD007';
INSERT INTO "productos precios" (idproducto, fecharegistroprecio, preciobase, usuario)
SELECT idproducto, '2024-01-02', 50000000, 'admin' FROM productos WHERE idempresa = 1 AND claveproducto = 'ASESORIA';

-- The school's own concepts, offered to every customer: tuition and enrolment (services) and the school uniform
-- (a good).  The uniform's SAT key is added when the catalogue loaded before these rows lacks it.
INSERT INTO "cat claveprodserv" (claveprodserv, descripcion, incluyeiva, incluyeieps, usuario)
SELECT '53102705', 'Uniformes de colegio', 'Sí', 'Opcional', 'ADMIN'
WHERE NOT EXISTS (SELECT 1 FROM "cat claveprodserv" WHERE claveprodserv = '53102705');
INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, nomproducto, descripcion, unimedproducto,
    presentacion, esinventario, tipoproducto, tipofactura, familia, fecharegistro, idcuentacontable, idcliente,
    idcatalogoprodserv, idcatclaveunidad, usuario)
SELECT 1, 1, c.numproducto, c.clave, c.nombre, c.descripcion, c.unidad, c.presentacion, c.inventario, c.tipo,
    'Cliente', 'Escolar', '2024-01-02',
    COALESCE((SELECT MIN(s.idcuentacontable) FROM "catalogo cuentas contables" s
              JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
              WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' AND s.esctamayor = 0), 0),
    0,
    COALESCE((SELECT idcatalogoprodserv FROM "cat claveprodserv" WHERE claveprodserv = c.prodserv), 0),
    COALESCE((SELECT idcatclaveunidad FROM "cat claveunidad" WHERE claveunidad = c.claveunidad), 0), 'admin'
FROM (SELECT 2 AS numproducto, 'COLEG-PRIM' AS clave, 'Colegiatura primaria' AS nombre,
             'Colegiatura mensual de educación primaria' AS descripcion, 'Servicio' AS unidad,
             'No Aplica' AS presentacion, 0 AS inventario, 'Servicios' AS tipo, '86121501' AS prodserv,
             'E48' AS claveunidad
      UNION ALL SELECT 3, 'COLEG-SEC', 'Colegiatura secundaria', 'Colegiatura mensual de educación secundaria',
             'Servicio', 'No Aplica', 0, 'Servicios', '86121502', 'E48'
      UNION ALL SELECT 4, 'INSCRIPCION', 'Inscripción', 'Inscripción al ciclo escolar', 'Servicio', 'No Aplica', 0,
             'Servicios', '86121500', 'E48'
      UNION ALL SELECT 2, 'UNIFORME', 'Uniforme escolar', 'Uniforme escolar de diario', 'Pieza', 'Pieza', 1,
             'Bienes', '53102705', 'H87') c;
INSERT INTO "productos precios" (idproducto, fecharegistroprecio, preciobase, usuario)
SELECT idproducto, '2024-01-02',
       CASE claveproducto WHEN 'INSCRIPCION' THEN 20000000 WHEN 'UNIFORME' THEN 6500000 ELSE 35000000 END, 'admin'
FROM productos WHERE idempresa = 1 AND familia = 'Escolar';
