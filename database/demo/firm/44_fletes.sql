-- Demo rows of the freight carrier of company 1, branch 1: two cities, a pick-up and a delivery type,
-- a fraction, a permit holder, a driver and a truck assigned to both, the company's freight settings
-- and a few tariffs.

INSERT INTO ciudades (idempresa, idsucursal, idestado, numciudad, claveciudad, nomciudad, grupo, kms, fecha)
SELECT 1, 1, identidadfederativa, 1, 'MTY', 'Monterrey', 'A', 0, '2024-01-02' FROM "entidades federativas" WHERE nomentidadfederativa = 'Nuevo León';
INSERT INTO ciudades (idempresa, idsucursal, idestado, numciudad, claveciudad, nomciudad, grupo, kms, fecha)
SELECT 1, 1, identidadfederativa, 2, 'GDL', 'Guadalajara', 'B', 7900000, '2024-01-02' FROM "entidades federativas" WHERE nomentidadfederativa = 'Jalisco';

INSERT INTO "tipos recoleccion entrega" (idempresa, idsucursal, tiporecoleccion, numrecoleccion, recoleccion, fecha)
VALUES (1, 1, 'Recolección', 1, 'Domicilio del remitente', '2024-01-02');
INSERT INTO "tipos recoleccion entrega" (idempresa, idsucursal, tiporecoleccion, numrecoleccion, recoleccion, fecha)
VALUES (1, 1, 'Entrega', 1, 'Mismo domicilio', '2024-01-02');

INSERT INTO "fracciones clase" (numfraccion, numclase, clavefraccion, descfraccion) VALUES (1, 1, 'CG', 'Carga general');

INSERT INTO permisionarios (idempresa, idsucursal, numpermisionario, cvepermisionario, tipopersona, rfc, paterno, materno, nombre,
                            nompermisionario, porccomision, fecha)
VALUES (1, 1, 1, 'P01', 'Física', 'PELR750505KT2', 'Pérez', 'Luna', 'Roberto', 'Pérez Luna Roberto', 100000, '2024-01-02');

INSERT INTO choferes (idempresa, idsucursal, numchofer, paterno, materno, nombre, nomchofer, tipopersona, rfc, domicilio,
                      numexterior, colonia, codigopostal, localidad, estado, pais, telefono1)
VALUES (1, 1, 1, 'Martínez', 'López', 'Juan', 'Martínez López Juan', 'Física', 'MALJ800101QW3', 'Av. Constitución', '1200',
        'Centro', 64000, 'Monterrey', 'Nuevo León', 'México', '81 8000 1234');
INSERT INTO "choferes registro" (idchofer, fecharegistro, estadoregistro, tiporegistro)
SELECT idchofer, '2024-01-02', 'Activo', 'Alta' FROM choferes WHERE idempresa = 1 AND idsucursal = 1 AND numchofer = 1;

INSERT INTO camiones (idempresa, idsucursal, tipocamion, numcamion, clavecamion, descripcion, marca, modelo, motor, rfv, placas)
VALUES (1, 1, '', 1, '1', '', 'Kenworth', 'T800', 'Cummins ISX', 'RFV-0001', '12AB3C');
INSERT INTO "camiones registro" (idcamion, fecharegistro, estadoregistro, tiporegistro)
SELECT idcamion, '2024-01-02', 'Activo', 'Alta' FROM camiones WHERE idempresa = 1 AND idsucursal = 1 AND tipocamion = '' AND numcamion = 1;

INSERT INTO "camiones choferes" (idcamion, idpermisionario, idchofer, fecha, esactivo)
SELECT c.idcamion, p.idpermisionario, ch.idchofer, '2024-01-02', 1
FROM camiones c, permisionarios p, choferes ch
WHERE c.idempresa = 1 AND c.idsucursal = 1 AND c.tipocamion = '' AND c.numcamion = 1
  AND p.idempresa = 1 AND p.idsucursal = 1 AND p.numpermisionario = 1
  AND ch.idempresa = 1 AND ch.idsucursal = 1 AND ch.numchofer = 1;
INSERT INTO "camiones choferes registro" (idcamionchofer, fecharegistro, estadoregistro, tiporegistro)
SELECT idcamionchofer, '2024-01-02', 'Activo', 'Alta' FROM "camiones choferes" WHERE esactivo = 1;

INSERT INTO "empresas transportes" (idempresa, origen, remitente, recogeren, fraccion, destino, destinatario, entregaen, maniobras,
                                    tipocobro, permisionario, camion, unimedpeso, modificacuota, modificaflete, modificaseguro,
                                    modificarecoleccion, modificaentrega, modificamaniobras)
VALUES (1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 'Kg', 0, 1, 1, 1, 1, 1);

-- Freight of class 1 to Guadalajara, pick-up and delivery up to 1,000 kg, insurance of 1.2345 % of the declared value.
INSERT INTO "tarifas clase ciudad" (idciudad, numclase, tarifa, fecha)
SELECT idciudad, 1, 15000000, '2024-01-02' FROM ciudades WHERE idempresa = 1 AND claveciudad = 'GDL';
INSERT INTO "tarifas recoleccion entrega" (idrecoleccion, limiteinferior, tarifa, fecha)
SELECT idrecoleccion, 10000000, 3500000, '2024-01-02' FROM "tipos recoleccion entrega" WHERE idempresa = 1 AND idsucursal = 1;
INSERT INTO "tarifas maniobras" (idmaniobra, limiteinferior, tarifa, fecha)
SELECT idmaniobra, 10000000, 2500000, '2024-01-02' FROM maniobras;
INSERT INTO "tarifas seguro" (limiteinferior, tarifa, fecha) VALUES (0, 123450000, '2024-01-02');

-- A sender (a legal person, so its freight bears retained IVA) and a receiver for the waybill, numbered
-- apart from the sales customers (windows that look a customer up by number alone stay unambiguous).
INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, nomcliente, rfc, domicilio, numexterior, colonia,
    codigopostal, localidad, estado, pais, email, tipopersona, tipocliente, fecharegistro, idcatregimen, idcatpais, usuario)
VALUES (1, 0, 301, COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'), 1), 'ACEROS DEL NORTE',
    'ANO0501019A1', 'AV. INDUSTRIAL', '500', 'MONTERREY CENTRO', 64000, 'MONTERREY', 'NUEVO LEÓN', 'MÉXICO', 'envios@example.mx',
    'Moral', 'Remitente', '2024-01-02',
    COALESCE((SELECT idcatregimenfiscal FROM "cat regimenfiscal" WHERE cveregimen = '601'), 0),
    COALESCE((SELECT idcatpais FROM "cat pais" WHERE cvepais = 'MEX'), 0), 'admin');
INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, nomcliente, rfc, domicilio, numexterior, colonia,
    codigopostal, localidad, estado, pais, email, tipopersona, tipocliente, fecharegistro, idcatregimen, idcatpais, usuario)
VALUES (1, 0, 401, COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'), 1), 'LAURA GÓMEZ RÍOS',
    'GORL850303AB1', 'AV. VALLARTA', '1200', 'AMERICANA', 44160, 'GUADALAJARA', 'JALISCO', 'MÉXICO',
    'laura@example.mx', 'Física', 'Destinatario', '2024-01-02',
    COALESCE((SELECT idcatregimenfiscal FROM "cat regimenfiscal" WHERE cveregimen = '612'), 0),
    COALESCE((SELECT idcatpais FROM "cat pais" WHERE cvepais = 'MEX'), 0), 'admin');

-- The nine freight charges, each posted to the "VENTAS" subaccount of its fixed name.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable,
    nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor,
    esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, usuario)
SELECT m.idempresa, m.idsucursal, 2, c.n, c.n, '401.' || CAST(c.n AS TEXT), c.nombre, c.nombre, m.naturaleza,
       m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat,
       m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 'ADMIN'
FROM "catalogo cuentas contables" m
JOIN (SELECT 4 AS n, 'Flete' AS nombre UNION ALL SELECT 5, 'Seguro' UNION ALL SELECT 6, 'Recolección'
      UNION ALL SELECT 7, 'Entrega' UNION ALL SELECT 8, 'Maniobras' UNION ALL SELECT 9, 'Autopistas'
      UNION ALL SELECT 10, 'Libramientos' UNION ALL SELECT 11, 'Transbordadores' UNION ALL SELECT 12, 'Otros') c ON 1 = 1
WHERE m.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' AND m.esctamayor = 1;

-- The sender's and the receiver's subaccounts under "CLIENTES", as the customer procedure names them, so a
-- waybill charged to either posts to its own account.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable,
    nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor,
    esctatitulo, esfiscal, usuario)
SELECT m.idempresa, 0, m.nivelcuenta + 1, m.numnivel + 1, c.numcliente,
       m.numcuentacontable || '-' || CAST(1000 + c.numcliente AS TEXT), c.nomcliente, c.nomcliente, m.naturaleza,
       m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 'admin'
FROM "catalogo cuentas contables" m
JOIN clientes c ON c.idempresa = m.idempresa AND c.numcliente IN (301, 401)
WHERE m.idempresa = 1 AND m.nomcuentafijo = 'CLIENTES' AND m.esctamayor = 1;
UPDATE clientes SET idcuentacontable = COALESCE((SELECT s.idcuentacontable FROM "catalogo cuentas contables" s
        JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
        WHERE s.idempresa = clientes.idempresa AND s.nomcuentafijo = clientes.nomcliente AND m.nomcuentafijo = 'CLIENTES'), 0)
WHERE idempresa = 1 AND numcliente IN (301, 401);

-- The driver, registered as the carrier's carta porte operator.
INSERT INTO "figuras transporte" (idcatcpfiguratransporte, numfigura, rfcfigura, numlicencia, nombrefigura, idcatpais,
    calle, numeroexterior, colonia, localidad, municipio, estado, idcatestado, idpais, codigopostal, cvecolonia,
    cvemunicipio, usuario)
SELECT f.idcacpfiguratransporte, 1, 'MALJ800101QW3', 'LFD0012345', 'Martínez López Juan',
       COALESCE((SELECT idcatpais FROM "cat pais" WHERE cvepais = 'MEX'), 0), 'Av. Constitución', '1200',
       'Monterrey Centro', 'Monterrey', 'Monterrey', 'Nuevo León',
       COALESCE((SELECT MIN(idcatestado) FROM "cat estado" WHERE cveestado = 'NLE' AND cvepais = 'MEX'), 0),
       COALESCE((SELECT idcatpais FROM "cat pais" WHERE cvepais = 'MEX'), 0), '64000', '0001', '039', 'ADMIN'
FROM "catcp figuratransporte" f WHERE f.clavefiguratrans = '01';

-- The carrier's carta porte units: a truck under the federal general-cargo permit, insured for civil
-- liability, and a box semi-trailer.
INSERT INTO "camiones remolques cp" (idempresa, idsucursal, tiporegistro, numcamion, marca, placa, anio, idcatcptipopermiso,
    numpermiso, idcatcpconfigauto, nomaseguradora, numpoliza, usuario)
SELECT 1, 1, 'Camión', 1, 'Kenworth', '12AB3C', 2021,
       COALESCE((SELECT idcatcptipopermiso FROM "catcp tipopermiso" WHERE clavetipopermiso = 'TPAF01'), 0), 'SCT-0001-2024',
       COALESCE((SELECT idcatcpconfigauto FROM "catcp configautotransporte" WHERE cveconfigauto = 'C3'), 0),
       'Seguros Camión', 'POL-CAM-1', 'ADMIN';
INSERT INTO "camiones remolques cp" (idempresa, idsucursal, tiporegistro, numcamion, marca, placa, anio, idcatcpsubtiporem,
    usuario)
SELECT 1, 1, 'Remolque', 1, 'Utility', '45RM7Z', 2020,
       COALESCE((SELECT idcatcpsubtiporem FROM "catcp subtiporem" WHERE cvesubtiporem = 'CTR004'), 0), 'ADMIN';

-- The company's insurers for the carta porte: civil liability and cargo.
INSERT INTO "catcp aseguradoras" (idempresa, tiposeguro, nomseguro, numpoliza, primaseguro, usuario)
VALUES (1, 'Responsabilidad Civil', 'Seguros del Norte', 'RC-2024-001', 0, 'ADMIN'),
       (1, 'Carga', 'Aseguradora Carga Segura', 'CG-2024-777', 0, 'ADMIN');

-- The goods the carrier moves, chosen from the carta porte goods catalogue as the catalogue filter window
-- does (the company row copies the entry's id, key, description and hazardous flag): general goods
-- (computers, cement, soft drinks, paper, uniforms), livestock, and an acid that may be a
-- hazardous material.
INSERT INTO "catcp catalogo productos servicios empresa" (idempresa, idcatcpcatprodserv, claveprodserv, descripcion,
    matpeligroso, usuario)
SELECT 1, p.idcatcpcatprodserv, p.claveprodserv, p.descripcion, p.matpeligroso, 'ADMIN'
FROM conta_general."catcp catalogo productos servicios" p WHERE p.claveprodserv IN ('10101500', '12352104', '14111500', '30111601', '43211500', '50202306', '53102700')
ORDER BY p.claveprodserv;
