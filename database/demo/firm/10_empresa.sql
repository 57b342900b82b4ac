-- Demo company 1 of the firm database: ESCUELA KEMPER URGATE (the holder of the SAT test seal
-- certificate EKU9003173C9), its branch 1, its registration, configuration and the folio and
-- stamping settings of its invoices, payment receipts and credit notes (CFDI 4.0, series "A").
-- The enciphered password of its seal key (clavecsd) is set in 19_csd.sql.

INSERT INTO giros (numgiro, nomgiro, usuario) VALUES (1, 'Servicios educativos', 'ADMIN');
INSERT INTO subgiros (idgiro, numsubgiro, nomsubgiro, usuario) VALUES (1, 1, 'Escuelas de educación básica', 'ADMIN');

INSERT INTO empresas (numempresa, claveempresa, razonsocial, nombrecorto, rfcempresa, curpempresa, calle, numexterior,
    numinterior, colonia, codigopostal, localidad, delegacion, estado, pais, telefono1, email, tipopersona, zonaeconomica,
    idgiro, idsubgiro, descripciongiro, idregimen, fechainicio, porcentajeiva, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, nomarchivocsd, serie, diaspago, tiporecibo, orientacionctes, numcopias, decimalesprecio,
    pagosmultiples, cveempresa, idempresaregistro, usuario)
VALUES (1, 'GENERAL', 'ESCUELA KEMPER URGATE', 'KEMPER URGATE', 'EKU9003173C9', '', 'AV. JUÁREZ', '100', '',
    'CENTRO', 42501, 'PACHUCA DE SOTO', 'PACHUCA DE SOTO', 'HIDALGO', 'México', '7711234567', 'contacto@kemperurgate.edu.mx',
    'Moral', 'B', 1, 1, 'Escuela de educación básica',
    (SELECT idregimenisr FROM "regimen isr" WHERE cveregimen = '601'),
    '2020-01-01 00:00:00', 160000, 0, 0, 1, 999999, 'EKU9003173C9.cer', 'A', 300000, 'Cliente', 'NPM', 1, 2,
    1, 'EKU', 1, 'ADMIN');

INSERT INTO "empresas registro" (idempresa, fecharegistro, estadoregistro, tiporegistro, usuario)
VALUES (1, '2020-01-01 00:00:00', 'Activo', 'Alta', 'ADMIN');

-- The payment vouchers: the small template up to 8 account rows, the large one from 9.
UPDATE empresas SET nomreportepolch = 'PolizaCheque', nomreppolchgde = 'PolizaChequeGrande' WHERE numempresa = 1;

INSERT INTO "empresas configuracion" (idempresa, numrepedoctactes, nomarchivorfc, usuario) VALUES (1, 1, 1, 'ADMIN');

INSERT INTO sucursales (idempresa, numsucursal, clavesucursal, razonsocial, calle, numexterior, colonia, codigopostal,
    localidad, estado, pais, telefono1, email, fechainicio, fecharegistro, usuario)
VALUES (1, 1, 'MATRIZ', 'MATRIZ PACHUCA', 'AV. JUÁREZ', '100', 'CENTRO', 42501, 'PACHUCA DE SOTO', 'HIDALGO', 'México',
    '7711234567', 'contacto@kemperurgate.edu.mx', '2020-01-01 00:00:00', '2020-01-01 00:00:00', 'ADMIN');

-- Folio and stamping settings: one series "A" per document kind, stamped by the demo provider
-- (a copy of its registry entry in conta_general.pacs).  Documents go to the folder "FAC" of the
-- user's data folder.
INSERT INTO "empresas folios" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, serie, fecha, activo, nomarchivorave, fechainicio, fechafinal, version, idpac, nompac,
    numpac, numautpac, userid, userpass, aplicacion, urltimbrado, urltimbradoresp, esprueba, ruta, idregimen,
    tienecancelacion, usuario)
SELECT 1, 1, t.tipocomprobante, t.nomcomprobante, 0, 0, 1, 999999, 'A', '2024-01-01 00:00:00', 1, '',
       '2024-01-01 00:00:00', '2030-12-31 00:00:00', '4.0', p.idpac, p.nompac, p.numpac, p.numautpac, p.userid,
       p.userpass, p.aplicacion, p.urltimbrado, p.urltimbradoresp, p.esprueba, 'FAC',
       (SELECT idregimenisr FROM "regimen isr" WHERE cveregimen = '601'), 1, 'ADMIN'
FROM conta_general.pacs p
CROSS JOIN (SELECT 'ingreso' AS tipocomprobante, 'Factura CFD' AS nomcomprobante, 1 AS orden
            UNION ALL SELECT 'pago', 'Complemento Pago', 2
            UNION ALL SELECT 'egreso', 'Nota CFD', 3) t
WHERE p.nompac = 'Facturación Moderna' AND p.esprueba = 1
ORDER BY t.orden;

-- Quotations: series "A" printed through the quotation template; nothing is stamped.
INSERT INTO "empresas folios" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, serie, fecha, activo, nomarchivorave, fechainicio, fechafinal, version, ruta, idregimen,
    tienecancelacion, usuario)
VALUES (1, 1, 'ingreso', 'Cotizacion', 0, 0, 1, 999999, 'A', '2024-01-01 00:00:00', 1, 'Cotizacion.rav',
    '2024-01-01 00:00:00', '2030-12-31 00:00:00', '4.0', 'FAC',
    (SELECT idregimenisr FROM "regimen isr" WHERE cveregimen = '601'), 0, 'ADMIN');

-- Paper waybills (no CFDI): series "R" printed through the remission template; nothing is stamped.
INSERT INTO "empresas folios" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, serie, fecha, activo, nomarchivorave, fechainicio, fechafinal, version, ruta, idregimen,
    tienecancelacion, usuario)
VALUES (1, 1, 'ingreso', 'Remision', 0, 0, 1, 999999, 'R', '2024-01-01 00:00:00', 1, 'Remision.rav',
    '2024-01-01 00:00:00', '2030-12-31 00:00:00', '4.0', 'FAC',
    (SELECT idregimenisr FROM "regimen isr" WHERE cveregimen = '601'), 0, 'ADMIN');
