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
