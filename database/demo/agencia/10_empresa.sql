-- The third demo firm, a travel agency (its own database, company 1, branch 1): "AGENCIA VIAJES" as its key opens
-- the agency's purchase, payment and purchase-report windows.  It seals with the same SAT test certificate as the
-- school (the SAT's test pair EKU9003173C9, valid to 2027), so its legal name is the one the SAT registers for that
-- RFC.  The first firm's shared scripts (chart, customers, rates, banks, suppliers, taxes) run between these
-- scripts in the order of their names; the enciphered password of the seal key comes from 19_csd.sql.

INSERT INTO giros (numgiro, nomgiro, usuario) VALUES (1, 'Turismo', 'ADMIN');
INSERT INTO subgiros (idgiro, numsubgiro, nomsubgiro, usuario) VALUES (1, 1, 'Agencias de viajes', 'ADMIN');

INSERT INTO empresas (numempresa, claveempresa, razonsocial, nombrecorto, rfcempresa, curpempresa, calle, numexterior,
    numinterior, colonia, codigopostal, localidad, delegacion, estado, pais, telefono1, email, tipopersona, zonaeconomica,
    idgiro, idsubgiro, descripciongiro, idregimen, fechainicio, porcentajeiva, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, nomarchivocsd, serie, diaspago, tiporecibo, orientacionctes, numcopias, decimalesprecio,
    pagosmultiples, cveempresa, idempresaregistro, usuario)
VALUES (1, 'AGENCIA VIAJES', 'ESCUELA KEMPER URGATE', 'VIAJES DEMO', 'EKU9003173C9', '', 'AV. CONSTITUCIÓN', '1450', '',
    'CENTRO', 64000, 'MONTERREY', 'MONTERREY', 'NUEVO LEÓN', 'México', '8180005678', 'reservaciones@viajesdemo.mx',
    'Moral', 'B', 1, 1, 'Agencias de viajes',
    (SELECT idregimenisr FROM "regimen isr" WHERE cveregimen = '601'),
    '2020-01-01 00:00:00', 160000, 0, 0, 1, 999999, 'EKU9003173C9.cer', 'V', 300000, 'Cliente', 'NPM', 1, 2,
    1, 'AGD', 1, 'ADMIN');

INSERT INTO "empresas registro" (idempresa, fecharegistro, estadoregistro, tiporegistro, usuario)
VALUES (1, '2020-01-01 00:00:00', 'Activo', 'Alta', 'ADMIN');

UPDATE empresas SET nomreportepolch = 'PolizaCheque', nomreppolchgde = 'PolizaChequeGrande' WHERE numempresa = 1;

INSERT INTO "empresas configuracion" (idempresa, numrepedoctactes, nomarchivorfc, usuario) VALUES (1, 1, 1, 'ADMIN');

INSERT INTO sucursales (idempresa, numsucursal, clavesucursal, razonsocial, calle, numexterior, colonia, codigopostal,
    localidad, estado, pais, telefono1, email, fechainicio, fecharegistro, usuario)
VALUES (1, 1, 'MATRIZ', 'MATRIZ MONTERREY', 'AV. CONSTITUCIÓN', '1450', 'CENTRO', 64000, 'MONTERREY', 'NUEVO LEÓN',
    'México', '8180005678', 'reservaciones@viajesdemo.mx', '2020-01-01 00:00:00', '2020-01-01 00:00:00', 'ADMIN');

-- Folio and stamping settings, stamped by the demo provider: the invoices of the agency's services (series "V")
-- and their payment receipts (series "VP").  Documents go to the folder "FAC" of the user's data folder; the
-- series keep the agency's files apart from the other firms'.
INSERT INTO "empresas folios" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, serie, fecha, activo, nomarchivorave, fechainicio, fechafinal, version, idpac, nompac,
    numpac, numautpac, userid, userpass, aplicacion, urltimbrado, urltimbradoresp, esprueba, ruta, idregimen,
    tienecancelacion, usuario)
SELECT 1, 1, t.tipocomprobante, t.nomcomprobante, 0, 0, 1, 999999, t.serie, '2024-01-01 00:00:00', 1, '',
       '2024-01-01 00:00:00', '2030-12-31 00:00:00', '4.0', p.idpac, p.nompac, p.numpac, p.numautpac, p.userid,
       p.userpass, p.aplicacion, p.urltimbrado, p.urltimbradoresp, p.esprueba, 'FAC',
       (SELECT idregimenisr FROM "regimen isr" WHERE cveregimen = '601'), 1, 'ADMIN'
FROM conta_general.pacs p
CROSS JOIN (SELECT 'ingreso' AS tipocomprobante, 'Factura CFD' AS nomcomprobante, 'V' AS serie, 1 AS orden
            UNION ALL SELECT 'pago', 'Complemento Pago', 'VP', 2) t
WHERE p.nompac = 'Facturación Moderna' AND p.esprueba = 1
ORDER BY t.orden;

-- Quotations (series "VC") and paper delivery notes (no CFDI, series "VR"), printed through their templates; nothing
-- is stamped.
INSERT INTO "empresas folios" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, serie, fecha, activo, nomarchivorave, fechainicio, fechafinal, version, ruta, idregimen,
    tienecancelacion, usuario)
SELECT 1, 1, 'ingreso', t.nomcomprobante, 0, 0, 1, 999999, t.serie, '2024-01-01 00:00:00', 1, t.plantilla,
    '2024-01-01 00:00:00', '2030-12-31 00:00:00', '4.0', 'FAC',
    (SELECT idregimenisr FROM "regimen isr" WHERE cveregimen = '601'), 0, 'ADMIN'
FROM (SELECT 'Cotizacion' AS nomcomprobante, 'VC' AS serie, 'Cotizacion.rav' AS plantilla, 1 AS orden
      UNION ALL SELECT 'Remision', 'VR', 'Remision.rav', 2) t
ORDER BY t.orden;

