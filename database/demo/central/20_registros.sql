-- Central demo rows: the test stamping provider (the demo stamping service scripts/run starts on port 8787),
-- the postal code and colonia of the demo company,
-- the help registry of the chart-of-accounts window, a few menu entries and a customer that waives
-- retentions.

-- "FEL" is the external stamping program (nothing to reach on this machine); the demo company
-- stamps through the SOAP provider "Facturación Moderna", here the demo stamping service.
INSERT INTO pacs (numpac, nompac, numautpac, userid, userpass, aplicacion, urltimbrado, urltimbradoresp, esprueba, usuario)
VALUES (1, 'FEL', '0000000000', 'DEMO', 'DEMO', 'Quorvanta', 'http://127.0.0.1:8787/timbrado',
    'http://127.0.0.1:8787/respuesta', 1, 'ADMIN');
INSERT INTO pacs (numpac, nompac, numautpac, userid, userpass, aplicacion, urltimbrado, urltimbradoresp, esprueba, usuario)
VALUES (2, 'Facturación Moderna', '0000000000', 'DEMO', 'DEMO', 'Quorvanta', 'http://127.0.0.1:8787/timbrado',
    'http://127.0.0.1:8787/respuesta', 1, 'ADMIN');

INSERT INTO "catcp codigospostales" (numcodpostal, cvecodpostal, cveestado, cvemunicipio, cvelocalidad, estimulofiscal)
VALUES (1, '42501', 'HID', '048', '', 0);
INSERT INTO "catcp colonia" (numcolonia, clavecolonia, clavecodpostal, nomcolonia) VALUES (1, '0001', '42501', 'Centro');

INSERT INTO formas (numforma, nomforma, caption, descripcion, usuario)
VALUES (1, 'frmAltaCuentasContables', 'ALTA DE CATALOGO DE CUENTAS', 'Catálogo de cuentas de la empresa', 'ADMIN');
INSERT INTO "documentos ayuda" (numdocayuda, nomdocayuda, urldocayuda, descripcion, usuario)
VALUES (1, 'CatalogoCuentas.pdf', 'https://ayuda.quorvanta.example/', 'Manual del catálogo de cuentas', 'ADMIN');
INSERT INTO "formas documentos ayuda" (idforma, idformareferencia, iddocayuda, usuario)
SELECT f.idforma, 0, d.iddocayuda, 'ADMIN' FROM formas f, "documentos ayuda" d
WHERE f.nomforma = 'frmAltaCuentasContables' AND d.nomdocayuda = 'CatalogoCuentas.pdf';

INSERT INTO menus (nivel, posicion, idantecesor, nommenu, forma, conmayusculas, usuario) VALUES (0, 1, 0, 'CONTABILIDAD', '', 1, 'ADMIN');
INSERT INTO menus (nivel, posicion, idantecesor, nommenu, forma, conmayusculas, usuario)
SELECT 1, 1, idmenu, 'Actualización del catálogo de cuentas', 'frmAltaCuentasContables', 0, 'ADMIN' FROM menus WHERE nommenu = 'CONTABILIDAD';
INSERT INTO menus (nivel, posicion, idantecesor, nommenu, forma, conmayusculas, usuario) VALUES (0, 2, 0, 'CONFIGURACION', '', 1, 'ADMIN');
INSERT INTO menus (nivel, posicion, idantecesor, nommenu, forma, conmayusculas, usuario)
SELECT 1, 1, idmenu, 'Alta de Menús', 'frmAltaMenus', 0, 'ADMIN' FROM menus WHERE nommenu = 'CONFIGURACION';

INSERT INTO "rfc sin retenciones" (rfc, nombre, sinretiva, sinretisr, usuario)
VALUES ('MCI7306249Y1', 'MUNICIPIO DE CUAUTITLAN IZCALLI', 1, 1, 'ADMIN');

-- The postcodes of the demo freight sender (Monterrey) and receiver (Guadalajara) with a few of their
-- colonias, so a waybill location or a carta porte figure can be captured through the postcode cascade.
INSERT INTO "catcp codigospostales" (numcodpostal, cvecodpostal, cveestado, cvemunicipio, cvelocalidad, estimulofiscal)
VALUES (2, '64000', 'NLE', '039', '', 0);
INSERT INTO "catcp codigospostales" (numcodpostal, cvecodpostal, cveestado, cvemunicipio, cvelocalidad, estimulofiscal)
VALUES (3, '44160', 'JAL', '039', '', 0);
INSERT INTO "catcp colonia" (numcolonia, clavecolonia, clavecodpostal, nomcolonia) VALUES (2, '0001', '64000', 'Monterrey Centro');
INSERT INTO "catcp colonia" (numcolonia, clavecolonia, clavecodpostal, nomcolonia) VALUES (3, '0002', '64000', 'Obispado');
INSERT INTO "catcp colonia" (numcolonia, clavecolonia, clavecodpostal, nomcolonia) VALUES (4, '0001', '44160', 'Americana');
INSERT INTO "catcp colonia" (numcolonia, clavecolonia, clavecodpostal, nomcolonia) VALUES (5, '0002', '44160', 'Lafayette');

-- A few carta porte goods keys (the SAT catalogue file is not shipped): general goods, livestock and acids
-- that may be hazardous.
INSERT INTO "catcp catalogo productos servicios" (numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso)
VALUES (1, '24112700', 'Tarimas', 'pallets', '0');
INSERT INTO "catcp catalogo productos servicios" (numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso)
VALUES (2, '12142104', 'Ácido sulfúrico', 'acido', '1');
INSERT INTO "catcp catalogo productos servicios" (numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso)
VALUES (3, '43211500', 'Computadoras', 'equipo de computo', '0');
INSERT INTO "catcp catalogo productos servicios" (numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso)
VALUES (4, '10101500', 'Animales vivos de granja', 'ganado', '0');
INSERT INTO "catcp catalogo productos servicios" (numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso)
VALUES (5, '12352104', 'Acidos inorganicos', '', '0,1');
INSERT INTO "catcp catalogo productos servicios" (numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso)
VALUES (6, '30111601', 'Cemento', 'cemento gris', '0');
INSERT INTO "catcp catalogo productos servicios" (numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso)
VALUES (7, '50202306', 'Refrescos', 'bebidas', '0');
INSERT INTO "catcp catalogo productos servicios" (numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso)
VALUES (8, '14111500', 'Papel de imprenta y papel de escribir', 'papel', '0');
INSERT INTO "catcp catalogo productos servicios" (numprodserv, claveprodserv, descripcion, palabrasim, matpeligroso)
VALUES (9, '53102700', 'Uniformes', 'prendas de vestir', '0');
