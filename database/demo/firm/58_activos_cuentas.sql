-- Fixed assets: the asset classes of the chart flagged for the asset windows, and under each class one
-- subaccount per asset type named by the type's fixed name, so the purchase window finds the type
-- register's depreciation rate for what it buys.  Kept apart from the chart so the ids of the earlier
-- scripts stay as they are; each row is written only when the chart lacks it.
UPDATE "cuentas contables filtro" SET filtroactivos = 1 WHERE idcuentacontable IN (SELECT idcuentacontable FROM "catalogo cuentas contables" WHERE idempresa = 1 AND esctamayor = 1 AND nomcuentafijo IN ('TERRENOS', 'EDIFICIOS', 'EQUIPO DE TRANSPORTE', 'MOBILIARIO Y EQUIPO DE OFICINA', 'EQUIPO DE COMPUTO'));
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 1, 1, '120.1', 'Terrenos', 'TERRENOS', 'Deudora', 'Balance', m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'TERRENOS'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND upper(s.nomcuentafijo) = 'TERRENOS')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '120.1');
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 1, 1, '121.1', 'Edificios', 'EDIFICIOS', 'Deudora', 'Balance', m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'EDIFICIOS'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND upper(s.nomcuentafijo) = 'EDIFICIOS')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '121.1');
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 1, 1, '122.1', 'Automóviles', 'AUTOMOVILES', 'Deudora', 'Balance', m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'EQUIPO DE TRANSPORTE'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND upper(s.nomcuentafijo) = 'AUTOMOVILES')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '122.1');
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 2, 2, '122.2', 'Equipo de transporte', 'EQUIPO DE TRANSPORTE', 'Deudora', 'Balance', m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'EQUIPO DE TRANSPORTE'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND upper(s.nomcuentafijo) = 'EQUIPO DE TRANSPORTE')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '122.2');
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 2, 2, '123.2', 'Mobiliario y equipo de oficina', 'MOBILIARIO Y EQUIPO DE OFICINA', 'Deudora', 'Balance', m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'MOBILIARIO Y EQUIPO DE OFICINA'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND upper(s.nomcuentafijo) = 'MOBILIARIO Y EQUIPO DE OFICINA')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '123.2');
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 2, 2, '124.2', 'Equipo de cómputo', 'EQUIPO DE COMPUTO', 'Deudora', 'Balance', m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'EQUIPO DE COMPUTO'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND upper(s.nomcuentafijo) = 'EQUIPO DE COMPUTO')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '124.2');
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN' FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable IN ('120.1', '121.1', '122.1', '122.2', '123.2', '124.2') AND c.idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT c.idcuentacontable, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0 FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable IN ('120.1', '121.1', '122.1', '122.2', '123.2', '124.2') AND c.idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable
 WHERE idempresa = 1 AND numcuentacontable IN ('120.1', '121.1', '122.1', '122.2', '123.2', '124.2') AND idcuentacontableregistro = 0;
