-- Dollars: a dollar account of the demo bank on its own subaccount of "BANCOS", and a supplier of goods billed
-- in dollars on a subaccount of "PROVEEDORES DE BIENES DOLARES", so the dollar cases (payments, deposits,
-- exchange differences) can be tried on the demo.
-- Kept apart from the chart so the ids of the rows the earlier scripts insert stay as they are.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 9, 9, '102.9', 'BANCO DEMOSTRACION DOLARES 9876543210', 'BANCO DEMOSTRACION DOLARES 9876543210', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m WHERE m.idempresa = 1 AND m.numcuentacontable = '102';
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 1, 1, '204.1', 'TECNOLOGIA Y SUMINISTROS DEL NORTE', 'TECNOLOGIA Y SUMINISTROS DEL NORTE', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m WHERE m.idempresa = 1 AND m.numcuentacontable = '204';
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT idcuentacontable, 'Alta', 'Activo', '2024-01-02 00:00:00', 'ADMIN' FROM "catalogo cuentas contables"
WHERE idempresa = 1 AND numcuentacontable IN ('102.9', '204.1') AND idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT idcuentacontable, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0 FROM "catalogo cuentas contables"
WHERE idempresa = 1 AND numcuentacontable IN ('102.9', '204.1') AND idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro =
    (SELECT MAX(r.idcuentacontableregistro) FROM "cuentas contables registro" r
     WHERE r.idcuentacontable = "catalogo cuentas contables".idcuentacontable)
WHERE idempresa = 1 AND numcuentacontable IN ('102.9', '204.1') AND idcuentacontableregistro = 0;

INSERT INTO "bancos cuentas" (idempresa, idsucursal, idbanco, numbanco, nombanco, clave, numsucursal, nomsucursal,
    idmoneda, cuentabancaria, clabe, saldo, iniciocheques, esfiscal, filtrobancos, idrfc, idtipocuentabanco,
    idbancosat, idcuentacontable, usuario, fechacreado)
VALUES (1, 1, 0, 9, 'BANCO DEMOSTRACION DOLARES', 'BANCO DEMOSTRACION DOLARES', 0, '',
    COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'), 2), '9876543210', '012580009876543219',
    0, 1, 1, 1, COALESCE((SELECT MAX(idrfc) FROM rfc WHERE rfc = 'BDE900101QA1'), 0), 1, 0,
    COALESCE((SELECT idcuentacontable FROM "catalogo cuentas contables" WHERE idempresa = 1 AND numcuentacontable = '102.9'), 0),
    'ADMIN', '2024-01-02');
INSERT INTO "bancos cuentas registro" (idbancocuenta, fecharegistro, tiporegistro, estadoregistro, usuario)
SELECT idbancocuenta, '2024-01-02', 'Alta', 'Activo', 'ADMIN' FROM "bancos cuentas" WHERE idempresa = 1 AND numbanco = 9;
UPDATE "bancos cuentas" SET idbancocuentaregistro =
    (SELECT MAX(r.idbancocuentaregistro) FROM "bancos cuentas registro" r WHERE r.idbancocuenta = "bancos cuentas".idbancocuenta)
WHERE idempresa = 1 AND numbanco = 9;

INSERT INTO rfc (rfc, nombre, tipopersona, domicilio, numexterior, colonia, codigopostal, localidad, estado, pais,
    esproveedor, escliente, usuario)
VALUES ('TSN150312AB1', 'TECNOLOGIA Y SUMINISTROS DEL NORTE', 'Moral', 'Av. Lázaro Cárdenas', '2400', 'Valle Oriente',
    66269, 'San Pedro Garza García', 'Nuevo León', 'México', 1, 0, 'ADMIN');
INSERT INTO proveedores (idempresa, idsucursal, numproveedor, idmoneda, paterno, materno, nombre, nomproveedor,
    tienesucursales, esmatriz, rfc, domicilio, numexterior, numinterior, colonia, codigopostal, localidad, estado, pais,
    telefono1, email, tipopersona, tipoproveedor, fecharegistro, tieneretenciones, porcentajeiva, diascondpago,
    idcatregimenfiscal, idrfc, idcuentacontable, estadoregistro, usuario)
VALUES (1, 1, 3, COALESCE((SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'), 2), '', '', '',
    'TECNOLOGIA Y SUMINISTROS DEL NORTE', 0, 1, 'TSN150312AB1', 'Av. Lázaro Cárdenas', '2400', '', 'Valle Oriente',
    66269, 'San Pedro Garza García', 'Nuevo León', 'México', '81 8400 2000', 'ventas@suministros.example', 'Moral',
    'Bienes', '2024-01-02', 0, 160000, 300000,
    COALESCE((SELECT idcatregimenfiscal FROM "cat regimenfiscal" WHERE cveregimen = '601'), 0),
    COALESCE((SELECT MAX(idrfc) FROM rfc WHERE rfc = 'TSN150312AB1'), 0),
    COALESCE((SELECT idcuentacontable FROM "catalogo cuentas contables" WHERE idempresa = 1 AND numcuentacontable = '204.1'), 0),
    'Activo', 'ADMIN');
INSERT INTO "cuentas contables detalles" (idcuentacontable, idmoneda, paterno, materno, nombre, nomcompleto, numero,
    tipopersona, idrfc, esmatriz, domicilio, numexterior)
SELECT p.idcuentacontable, p.idmoneda, p.paterno, p.materno, p.nombre, p.nomproveedor, p.numproveedor, p.tipopersona,
       p.idrfc, p.esmatriz, p.domicilio, p.numexterior
FROM proveedores p WHERE p.idempresa = 1 AND p.numproveedor = 3;
