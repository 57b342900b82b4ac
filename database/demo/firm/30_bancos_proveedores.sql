-- Demo rows of treasury and purchases for company 1, branch 1: two collection banks, one bank account in pesos
-- on its own subaccount under "BANCOS" with a debit card, two suppliers (goods and services) on subaccounts of
-- their major accounts, a beneficiary and the fixed-asset classes and types.
-- Accounts are found by their fixed names, so the rows follow whatever ids the chart of accounts took.

INSERT INTO bancos (banco, nombanco, clave, usuario, fechacreado) VALUES (1, 'BANAMEX', 'BANAMEX', 'ADMIN', '2024-01-02');
INSERT INTO bancos (banco, nombanco, clave, usuario, fechacreado) VALUES (2, 'BBVA BANCOMER', 'BBVA', 'ADMIN', '2024-01-02');

-- The bank account sits on the first subaccount of "BANCOS" (created here when the chart has none).
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable,
    nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor,
    esctatitulo, esfiscal, usuario)
SELECT m.idempresa, 1, m.nivelcuenta + 1, 1, 1, m.numcuentacontable || '.1', 'BANCO DEMOSTRACION 0123456789',
       'BANCO DEMOSTRACION 0123456789', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable,
       m.idctatitulo, 0, 0, 1, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.nomcuentafijo = 'BANCOS' AND m.esctamayor = 1
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0);

INSERT INTO "bancos cuentas" (idempresa, idsucursal, idbanco, numbanco, nombanco, clave, numsucursal, nomsucursal,
    idmoneda, cuentabancaria, clabe, saldo, iniciocheques, esfiscal, filtrobancos, idrfc, idtipocuentabanco,
    idbancosat, idcuentacontable, usuario, fechacreado)
VALUES (1, 1, 0, 1, 'BANCO DEMOSTRACION', 'BANCO DEMOSTRACION', 0, '',
    COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'), 1), '0123456789', '012580001234567891',
    500000000, 1, 1, 1, 0, 1, 0,
    COALESCE((SELECT MIN(s.idcuentacontable) FROM "catalogo cuentas contables" s
              JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
              WHERE m.idempresa = 1 AND m.nomcuentafijo = 'BANCOS' AND m.esctamayor = 1 AND s.esctamayor = 0), 0),
    'ADMIN', '2024-01-02');
INSERT INTO "bancos cuentas registro" (idbancocuenta, fecharegistro, tiporegistro, estadoregistro, usuario)
SELECT idbancocuenta, '2024-01-02', 'Alta', 'Activo', 'ADMIN' FROM "bancos cuentas" WHERE idempresa = 1 AND numbanco = 1;
UPDATE "bancos cuentas" SET idbancocuentaregistro =
    (SELECT MAX(r.idbancocuentaregistro) FROM "bancos cuentas registro" r WHERE r.idbancocuenta = "bancos cuentas".idbancocuenta)
WHERE idempresa = 1 AND numbanco = 1;

-- A debit card of the account (cards belong to the account by its ledger subaccount).
INSERT INTO tarjetas (idbancocuenta, tipotarjeta, numtarjeta, activa, usuario, fechacreado)
SELECT idcuentacontable, 'Débito', 4321, 1, 'ADMIN', '2024-01-02' FROM "bancos cuentas" WHERE idempresa = 1 AND numbanco = 1;

INSERT INTO beneficiarios (idempresa, idsucursal, nombeneficiario, fecharegistro, estadoregistro, usuario)
VALUES (1, 1, 'INDISTRIA ILUMINADORA DE ALMACENES', '2024-01-02', 'Activo', 'ADMIN');

INSERT INTO rfc (rfc, nombre, tipopersona, domicilio, numexterior, colonia, codigopostal, localidad, estado, pais,
    esproveedor, escliente, usuario)
VALUES ('IIA040805DZ4', 'INDISTRIA ILUMINADORA DE ALMACENES', 'Moral', 'Av. Industrial', '450', 'Parque Industrial',
    66600, 'Apodaca', 'Nuevo León', 'México', 1, 0, 'ADMIN');
INSERT INTO rfc (rfc, nombre, tipopersona, domicilio, numexterior, colonia, codigopostal, localidad, estado, pais,
    esproveedor, escliente, usuario)
VALUES ('XIQB891116QE4', 'XIMO QUEZADA BERENICE', 'Física', 'Calle Morelos', '12', 'Centro', 64000, 'Monterrey',
    'Nuevo León', 'México', 1, 0, 'ADMIN');

-- Two suppliers, each on a subaccount of the major account of its type, as the supplier procedure opens them:
-- numbered after the major account's last subaccount, with the registration row and the party's data.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable,
    nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor,
    esctatitulo, esfiscal, usuario)
SELECT m.idempresa, 1, m.nivelcuenta + 1, 1,
       COALESCE((SELECT MAX(s.posicion) FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable), 0) + 1,
       m.numcuentacontable || '.' ||
       CAST(COALESCE((SELECT MAX(s.posicion) FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable), 0) + 1 AS VARCHAR(10)),
       'INDISTRIA ILUMINADORA DE ALMACENES', 'INDISTRIA ILUMINADORA DE ALMACENES', m.naturaleza, m.tipocuenta,
       m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.nomcuentafijo = 'PROVEEDORES DE BIENES' AND m.esctamayor = 1;
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable,
    nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor,
    esctatitulo, esfiscal, usuario)
SELECT m.idempresa, 1, m.nivelcuenta + 1, 1,
       COALESCE((SELECT MAX(s.posicion) FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable), 0) + 1,
       m.numcuentacontable || '.' ||
       CAST(COALESCE((SELECT MAX(s.posicion) FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable), 0) + 1 AS VARCHAR(10)),
       'XIMO QUEZADA BERENICE', 'XIMO QUEZADA BERENICE', m.naturaleza, m.tipocuenta,
       m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.nomcuentafijo = 'PROVEEDORES DE SERVICIOS' AND m.esctamayor = 1;

INSERT INTO proveedores (idempresa, idsucursal, numproveedor, idmoneda, paterno, materno, nombre, nomproveedor,
    tienesucursales, esmatriz, rfc, domicilio, numexterior, numinterior, colonia, codigopostal, localidad, estado, pais,
    telefono1, email, tipopersona, tipoproveedor, fecharegistro, tieneretenciones, porcentajeiva, diascondpago,
    idcatregimenfiscal, idrfc, idcuentacontable, estadoregistro, usuario)
VALUES (1, 1, 2, COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'), 1), '', '', '',
    'INDISTRIA ILUMINADORA DE ALMACENES', 0, 1, 'IIA040805DZ4', 'Av. Industrial', '450', '', 'Parque Industrial', 66600,
    'Apodaca', 'Nuevo León', 'México', '81 8300 1000', 'compras@iluminadora.example', 'Moral', 'Bienes', '2024-01-02',
    0, 160000, 300000,
    COALESCE((SELECT idcatregimenfiscal FROM "cat regimenfiscal" WHERE cveregimen = '601'), 0),
    COALESCE((SELECT MAX(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'), 0),
    COALESCE((SELECT MAX(s.idcuentacontable) FROM "catalogo cuentas contables" s
              JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
              WHERE s.idempresa = 1 AND s.nomcuentafijo = 'INDISTRIA ILUMINADORA DE ALMACENES'
                AND m.nomcuentafijo = 'PROVEEDORES DE BIENES'), 0),
    'Activo', 'ADMIN');
INSERT INTO proveedores (idempresa, idsucursal, numproveedor, idmoneda, paterno, materno, nombre, nomproveedor,
    tienesucursales, esmatriz, rfc, domicilio, numexterior, numinterior, colonia, codigopostal, localidad, estado, pais,
    telefono1, email, tipopersona, tipoproveedor, fecharegistro, tieneretenciones, porcentajeiva, porcentajeretiva,
    porcentajeretisr, diascondpago, idcatregimenfiscal, idrfc, idcuentacontable, estadoregistro, usuario)
VALUES (1, 1, 2, COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'), 1), 'Ximo', 'Quezada', 'Berenice',
    'XIMO QUEZADA BERENICE', 0, 1, 'XIQB891116QE4', 'Calle Morelos', '12', '', 'Centro', 64000, 'Monterrey',
    'Nuevo León', 'México', '81 8123 4567', 'berenice@correo.example', 'Física', 'Servicios', '2024-01-02',
    1, 160000, 106667, 100000, 150000,
    COALESCE((SELECT idcatregimenfiscal FROM "cat regimenfiscal" WHERE cveregimen = '612'), 0),
    COALESCE((SELECT MAX(idrfc) FROM rfc WHERE rfc = 'XIQB891116QE4'), 0),
    COALESCE((SELECT MAX(s.idcuentacontable) FROM "catalogo cuentas contables" s
              JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
              WHERE s.idempresa = 1 AND s.nomcuentafijo = 'XIMO QUEZADA BERENICE'
                AND m.nomcuentafijo = 'PROVEEDORES DE SERVICIOS'), 0),
    'Activo', 'ADMIN');

-- Registration rows and party data of the subaccounts opened above.
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-02 00:00:00', 'ADMIN'
FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.esctamayor = 0
  AND (c.idcuentacontable IN (SELECT idcuentacontable FROM proveedores WHERE idempresa = 1)
       OR c.idcuentacontable IN (SELECT idcuentacontable FROM "bancos cuentas" WHERE idempresa = 1))
  AND NOT EXISTS (SELECT 1 FROM "cuentas contables registro" r WHERE r.idcuentacontable = c.idcuentacontable);
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro =
    (SELECT MAX(r.idcuentacontableregistro) FROM "cuentas contables registro" r
     WHERE r.idcuentacontable = "catalogo cuentas contables".idcuentacontable)
WHERE idempresa = 1 AND idcuentacontable IN (SELECT idcuentacontable FROM proveedores WHERE idempresa = 1);
INSERT INTO "cuentas contables detalles" (idcuentacontable, idmoneda, paterno, materno, nombre, nomcompleto, numero,
    tipopersona, idrfc, esmatriz, domicilio, numexterior)
SELECT p.idcuentacontable, p.idmoneda, p.paterno, p.materno, p.nombre, p.nomproveedor, p.numproveedor, p.tipopersona,
       p.idrfc, p.esmatriz, p.domicilio, p.numexterior
FROM proveedores p
WHERE p.idempresa = 1 AND p.idcuentacontable > 0;

-- Fixed-asset classes and the types the asset windows treat specially.
INSERT INTO "clasificacion activos" (numclasificacionactivo, nomclasificacionactivo, tipoclasificacionactivo) VALUES (1, 'Terrenos', 'TERRENOS');
INSERT INTO "clasificacion activos" (numclasificacionactivo, nomclasificacionactivo, tipoclasificacionactivo) VALUES (2, 'Edificios', 'EDIFICIOS');
INSERT INTO "clasificacion activos" (numclasificacionactivo, nomclasificacionactivo, tipoclasificacionactivo) VALUES (3, 'Equipo de transporte', 'EQUIPO DE TRANSPORTE');
INSERT INTO "clasificacion activos" (numclasificacionactivo, nomclasificacionactivo, tipoclasificacionactivo) VALUES (4, 'Mobiliario y equipo de oficina', 'MOBILIARIO Y EQUIPO DE OFICINA');
INSERT INTO "clasificacion activos" (numclasificacionactivo, nomclasificacionactivo, tipoclasificacionactivo) VALUES (5, 'Equipo de cómputo', 'EQUIPO DE COMPUTO');
INSERT INTO "tipos activos" (idclasificacionactivo, numtipoactivo, tipoactivo, nomtipoactivo)
SELECT idclasificacionactivo, 1, 'TERRENOS', 'Terrenos' FROM "clasificacion activos" WHERE tipoclasificacionactivo = 'TERRENOS';
INSERT INTO "tipos activos" (idclasificacionactivo, numtipoactivo, tipoactivo, nomtipoactivo)
SELECT idclasificacionactivo, 1, 'EDIFICIOS', 'Edificios' FROM "clasificacion activos" WHERE tipoclasificacionactivo = 'EDIFICIOS';
INSERT INTO "tipos activos" (idclasificacionactivo, numtipoactivo, tipoactivo, nomtipoactivo)
SELECT idclasificacionactivo, 1, 'AUTOMOVILES', 'Automóviles' FROM "clasificacion activos" WHERE tipoclasificacionactivo = 'EQUIPO DE TRANSPORTE';
INSERT INTO "tipos activos" (idclasificacionactivo, numtipoactivo, tipoactivo, nomtipoactivo)
SELECT idclasificacionactivo, 2, 'EQUIPO DE TRANSPORTE', 'Equipo de transporte' FROM "clasificacion activos" WHERE tipoclasificacionactivo = 'EQUIPO DE TRANSPORTE';
INSERT INTO "tipos activos" (idclasificacionactivo, numtipoactivo, tipoactivo, nomtipoactivo)
SELECT idclasificacionactivo, 1, 'MOBILIARIO Y EQUIPO DE OFICINA', 'Mobiliario y equipo de oficina' FROM "clasificacion activos" WHERE tipoclasificacionactivo = 'MOBILIARIO Y EQUIPO DE OFICINA';
INSERT INTO "tipos activos" (idclasificacionactivo, numtipoactivo, tipoactivo, nomtipoactivo)
SELECT idclasificacionactivo, 1, 'EQUIPO DE COMPUTO', 'Equipo de cómputo' FROM "clasificacion activos" WHERE tipoclasificacionactivo = 'EQUIPO DE COMPUTO';
