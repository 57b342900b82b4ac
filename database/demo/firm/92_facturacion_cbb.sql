-- Printed documents of the demo company with the tax authority's barcode (CBB): an approved folio range for
-- invoices and one for receipts, each with its validity dates and print template.  They number apart from the
-- electronic series (their own series and the electronic flag off).
INSERT INTO "empresas folios" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, serie, fecha, activo, nomarchivorave, nomarchivocbb, fechainicio, fechafinal, version, ruta,
    idregimen, tienecancelacion, usuario)
VALUES (1, 1, 'ingreso', 'Factura CBB', 0, 2026, 501, 1500, 'FC', '2026-01-01 00:00:00', 1, 'FacturaCBB.rav', 'CBB.png',
    '2026-01-01 00:00:00', '2027-12-31 23:59:59', '', 'FAC',
    (SELECT idregimenisr FROM "regimen isr" WHERE cveregimen = '601'), 0, 'ADMIN');
INSERT INTO "empresas folios" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, serie, fecha, activo, nomarchivorave, nomarchivocbb, fechainicio, fechafinal, version, ruta,
    idregimen, tienecancelacion, usuario)
VALUES (1, 1, 'ingreso', 'Recibo CBB', 0, 2026, 1, 999, 'RH', '2026-01-01 00:00:00', 1, 'ReciboCBB.rav', 'CBB.png',
    '2026-01-01 00:00:00', '2027-12-31 23:59:59', '', 'FAC',
    (SELECT idregimenisr FROM "regimen isr" WHERE cveregimen = '601'), 0, 'ADMIN');
-- The one-point IVA difference of a complementary printed document ("1" under "IVA POR COBRAR"), charged on an
-- invoice issued at the earlier 15 % rate.  Added after the chart so the ids of its rows stay as they are.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario) SELECT 1, 1, 2, 5, 5, '208.5', '1', '1', m.naturaleza, m.tipocuenta, m.idcuentacontable, m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0, 'ADMIN' FROM "catalogo cuentas contables" m WHERE m.idempresa = 1 AND m.numcuentacontable = '208';
INSERT INTO "cuentas contables registro" (idcuentacontable, tiporegistro, estadoregistro, fecharegistro, usuario) SELECT (SELECT idcuentacontable FROM "catalogo cuentas contables" WHERE idempresa = 1 AND numcuentacontable = '208.5'), 'Alta', 'Activo', '2024-01-01 00:00:00', 'ADMIN';
INSERT INTO "cuentas contables filtro" (idcuentacontable, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp) SELECT (SELECT idcuentacontable FROM "catalogo cuentas contables" WHERE idempresa = 1 AND numcuentacontable = '208.5'), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0;
UPDATE "catalogo cuentas contables" SET idcuentacontableregistro = idcuentacontable WHERE idempresa = 1 AND numcuentacontable = '208.5';
