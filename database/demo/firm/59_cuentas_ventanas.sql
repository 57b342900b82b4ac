-- What the newer windows post to and the demo chart lacked: the taxed sales subaccounts of the advisory
-- service and of the accessories (apart from the IVA-exempt tuition), the subaccounts the monthly 3 % state
-- wage-tax entry finds by their fixed name "2% S/Nominas" (the tax payable and its expense) with the
-- updating of late taxes, and the employer's social-security and housing-fund expenses the settlement of
-- those contributions posts to.  Kept apart from the chart so the ids of the earlier scripts stay as they
-- are; each row is written only when the chart lacks it.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 13, 13, '401.13', 'Asesorías', 'Asesorías', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'VENTAS'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND s.nomcuentafijo = 'Asesorías')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '401.13');
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN' FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '401.13' AND c.idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT c.idcuentacontable, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '401.13' AND c.idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable WHERE idempresa = 1 AND numcuentacontable = '401.13' AND idcuentacontableregistro = 0;
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 14, 14, '401.14', 'Venta de accesorios', 'Venta de accesorios', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'VENTAS'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND s.nomcuentafijo = 'Venta de accesorios')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '401.14');
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN' FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '401.14' AND c.idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT c.idcuentacontable, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '401.14' AND c.idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable WHERE idempresa = 1 AND numcuentacontable = '401.14' AND idcuentacontableregistro = 0;
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 14, 14, '210.14', '3% S/Nóminas por pagar', '2% S/Nominas', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'IMPUESTOS POR PAGAR'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND s.nomcuentafijo = '2% S/Nominas')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '210.14');
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN' FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '210.14' AND c.idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT c.idcuentacontable, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0 FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '210.14' AND c.idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable WHERE idempresa = 1 AND numcuentacontable = '210.14' AND idcuentacontableregistro = 0;
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 12, 12, '601.12', '3% S/Nóminas', '2% S/Nominas', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'GASTOS ADMINISTRATIVOS'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND s.nomcuentafijo = '2% S/Nominas')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '601.12');
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN' FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '601.12' AND c.idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT c.idcuentacontable, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0 FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '601.12' AND c.idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable WHERE idempresa = 1 AND numcuentacontable = '601.12' AND idcuentacontableregistro = 0;
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 13, 13, '601.13', 'Actualizaciones de impuestos', 'Actualizaciones de impuestos', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'GASTOS ADMINISTRATIVOS'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND s.nomcuentafijo = 'Actualizaciones de impuestos')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '601.13');
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN' FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '601.13' AND c.idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT c.idcuentacontable, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0 FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '601.13' AND c.idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable WHERE idempresa = 1 AND numcuentacontable = '601.13' AND idcuentacontableregistro = 0;
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 3, 3, '606.3', 'IMSS patronal', 'IMSS patronal', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'APORTACION DE IMSS E INFONAVIT'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND s.nomcuentafijo = 'IMSS patronal')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '606.3');
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN' FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '606.3' AND c.idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT c.idcuentacontable, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0 FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '606.3' AND c.idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable WHERE idempresa = 1 AND numcuentacontable = '606.3' AND idcuentacontableregistro = 0;
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
SELECT 1, 1, 2, 4, 4, '606.4', 'Infonavit y RCV', 'Infonavit y RCV', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN'
FROM "catalogo cuentas contables" m
WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = 'APORTACION DE IMSS E INFONAVIT'
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND s.nomcuentafijo = 'Infonavit y RCV')
  AND NOT EXISTS (SELECT 1 FROM "catalogo cuentas contables" s WHERE s.idempresa = 1 AND s.numcuentacontable = '606.4');
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario)
SELECT c.idcuentacontable, 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN' FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '606.4' AND c.idcuentacontableregistro = 0;
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp)
SELECT c.idcuentacontable, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0 FROM "catalogo cuentas contables" c
WHERE c.idempresa = 1 AND c.numcuentacontable = '606.4' AND c.idcuentacontableregistro = 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable WHERE idempresa = 1 AND numcuentacontable = '606.4' AND idcuentacontableregistro = 0;

-- Each of the school's concepts posts to its own income subaccount: the advisory service and the game
-- controller bear IVA, so neither goes to the exempt tuition.
UPDATE productos SET idcuentacontable = COALESCE((SELECT c.idcuentacontable FROM "catalogo cuentas contables" c
        WHERE c.idempresa = productos.idempresa AND c.numcuentacontable =
            CASE productos.claveproducto WHEN 'ASESORIA' THEN '401.13' WHEN 'GAMEPAD007' THEN '401.14'
                 WHEN 'UNIFORME' THEN '401.3' WHEN 'INSCRIPCION' THEN '401.2' ELSE '401.1' END), productos.idcuentacontable)
WHERE idempresa = 1 AND claveproducto IN ('ASESORIA', 'GAMEPAD007', 'UNIFORME', 'INSCRIPCION', 'COLEG-PRIM', 'COLEG-SEC');
