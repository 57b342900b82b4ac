-- Petty cash: the subaccount "CAJAS CHICAS" of "ACREEDORES DIVERSOS" that a reimbursement credits
-- until a payment pays it back, and the administrative expenses offered as an expense group of the
-- petty-cash window.  Kept apart from the chart so the ids of the earlier scripts stay as they are;
-- each row is written only when the chart lacks it.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 9, 9, '206.9', 'CAJAS CHICAS', 'CAJAS CHICAS', 'Acreedora', 'Balance', m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'ACREEDORES DIVERSOS'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND upper(s.nomcuentafijo) = 'CAJAS CHICAS')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '206.9');
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN' FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '206.9' AND c.idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT c.idcuentacontable, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0 FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '206.9' AND c.idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable
 WHERE idempresa = 1 AND numcuentacontable = '206.9' AND idcuentacontableregistro = 0;
UPDATE "cuentas contables filtro" SET filtrocajachica = 1 WHERE idcuentacontable = (SELECT idcuentacontable FROM "catalogo cuentas contables" WHERE idempresa = 1 AND esctamayor = 1 AND nomcuentafijo = 'GASTOS ADMINISTRATIVOS');
