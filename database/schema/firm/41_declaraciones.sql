-- Provisional-payment declarations: the catalogue of declaration kinds, their formats (concept rows of
-- the determination grids), the declarations of each month and their concept lines.

-- @doc Declaration kinds, each with a fixed name the windows look it up by ("PAGO REFERENCIADO ISR", "PAGO REFERENCIADO IVA"...). Written by: installation (the rows below). Read by: vista_declaraciones_catalogo, vista_declaraciones, vista_declaraciones_formato, the declaration windows.
CREATE TABLE "declaraciones catalogo" (
    iddeclaracioncatalogo INTEGER PRIMARY KEY AUTOINCREMENT,
    numdeclaracion INTEGER NOT NULL DEFAULT 0,
    nomdeclaracion TEXT NOT NULL DEFAULT '',
    nomdeclaracionfijo TEXT NOT NULL,
    tipoimpuesto TEXT NOT NULL DEFAULT '',
    periodicidad TEXT NOT NULL DEFAULT 'Mensual',
    activo INTEGER NOT NULL DEFAULT 1,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nomdeclaracionfijo)
);
-- The declaration kinds the determination and referenced-payment windows look up by fixed name.
INSERT INTO "declaraciones catalogo" (numdeclaracion, nomdeclaracion, nomdeclaracionfijo, tipoimpuesto) VALUES (1, 'Pago referenciado de ISR de personas morales', 'PAGO REFERENCIADO ISR', 'ISR');
INSERT INTO "declaraciones catalogo" (numdeclaracion, nomdeclaracion, nomdeclaracionfijo, tipoimpuesto) VALUES (2, 'Pago referenciado de ISR de personas físicas', 'PAGO REFERENCIADO ISR P FISICA', 'ISR');
INSERT INTO "declaraciones catalogo" (numdeclaracion, nomdeclaracion, nomdeclaracionfijo, tipoimpuesto) VALUES (3, 'Pago referenciado de IETU', 'PAGO REFERENCIADO IETU', 'IETU');
INSERT INTO "declaraciones catalogo" (numdeclaracion, nomdeclaracion, nomdeclaracionfijo, tipoimpuesto) VALUES (4, 'Pago referenciado de IVA', 'PAGO REFERENCIADO IVA', 'IVA');

-- @doc Concepts of the declaration formats: the rows of the determination grids, with a fixed name the windows address them by and a type ("TITULO" for heading rows). Written by: set-up and demo data. Read by: vista_declaraciones_formato, vista_declaraciones_detalles.
-- @choice The concept ids are fixed across installations (the windows name some by id, such as 173 and 236), so the set-up inserts them with explicit ids.
CREATE TABLE "declaraciones conceptos" (
    idconcepto INTEGER PRIMARY KEY AUTOINCREMENT,
    nomconcepto TEXT NOT NULL,
    nomconceptofijo TEXT NOT NULL DEFAULT '',
    tipoconcepto TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

-- @doc Format of a declaration kind: which concepts its grid shows and in what order. Written by: set-up and demo data. Read by: vista_declaraciones_formato, vista_declaraciones_detalles.
CREATE TABLE "declaraciones formato" (
    iddeclaracionformato INTEGER PRIMARY KEY AUTOINCREMENT,
    iddeclaracioncatalogo INTEGER NOT NULL,
    idconcepto INTEGER NOT NULL,
    orden INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (iddeclaracioncatalogo, orden)
);

-- @doc Provisional-payment declaration of one kind, company, branch, year and month (normal or complementary) with its payment data and the previous payment. Written by: stpAltaDeclaraciones (new with id 0, else updated under its id). Read by: vista_declaraciones, vista_declaraciones_detalles, the ISR, IETU and IVA determination windows, the next-month-to-declare lookup.
CREATE TABLE declaraciones (
    iddeclaracion INTEGER PRIMARY KEY AUTOINCREMENT,
    iddeclaracioncatalogo INTEGER NOT NULL,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    tipodeclaracion TEXT NOT NULL DEFAULT '',
    cantidadapagar BIGINT NOT NULL DEFAULT 0,
    fechapago TIMESTAMP,
    numoperacion TEXT NOT NULL DEFAULT '',
    fechapagoant TIMESTAMP,
    numoperacionant TEXT NOT NULL DEFAULT '',
    cantidadapagarant BIGINT NOT NULL DEFAULT 0,
    autorizado INTEGER NOT NULL DEFAULT 0,
    autorizacp INTEGER NOT NULL DEFAULT 0,
    lineacaptura TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX declaraciones_periodo ON declaraciones (iddeclaracioncatalogo, ejercicio, mes);
CREATE INDEX declaraciones_empresa ON declaraciones (idempresa, idsucursal, ejercicio, mes);

-- @doc Concept lines of a declaration: one row per concept row of the month's column, at its position in the grid. Written by: stpAltaDeclaracionesDet. Read by: vista_declaraciones_detalles, the determination windows and the IVA credit-balance report.
CREATE TABLE "declaraciones detalles" (
    iddeclaraciondetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    iddeclaracion INTEGER NOT NULL,
    orden INTEGER NOT NULL DEFAULT 0,
    nomconcepto TEXT NOT NULL DEFAULT '',
    idconcepto INTEGER NOT NULL DEFAULT 0,
    importe BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (iddeclaracion, orden)
);

-- The formats of the provisional-payment declarations: one concept per row of the determination grid,
-- at the row the grid addresses it by (orden).  Each concept has a fixed name of its own kind and row.
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('SUMA DE INGS NOMINALES DE MESES ANT. DEL EJ.', 'ISR PM 07', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 7 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 07' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('INGRESOS NOMINALES DEL MES QUE DECLARA', 'ISR PM 08', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 8 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 08' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('TOTAL DE INGRESOS NOMINALES', 'ISR PM 09', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 9 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 09' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('COEFICIENTE DE UTILIDAD', 'ISR PM 10', 'COEFICIENTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 10 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 10' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('UTILIDAD FISCAL PARA PAGO PROVISIONAL', 'ISR PM 11', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 11 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 11' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('INVENTARIO ACUMULABLE', 'ISR PM 12', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 12 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 12' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ANT.Y RENDIMIENTOS DISTRIB.EN EL PERIODO', 'ISR PM 13', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 13 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 13' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PERD.FISCALES DE EJ.ANTS PEND.DE APLICAR', 'ISR PM 14', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 14 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 14' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('EST.FISCAL POR DEDUCC.INMEDIATA', 'ISR PM 15', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 15 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 15' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ESTIMULO FISCAL POR PTU', 'ISR PM 16', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 16 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 16' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DEDUCC.ADIC. DEL FOMENTO AL PRIMER EMPLEO', 'ISR PM 17', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 17 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 17' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('BASE GRAVABLE DEL PAGO PROVISIONAL', 'ISR PM 18', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 18 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 18' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ISR CAUSADO', 'ISR PM 19', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 19 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 19' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('REDUCCIONES', 'ISR PM 20', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 20 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 20' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO DEL PERIODO', 'ISR PM 21', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 21 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 21' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PAGOS PROV.EFECT.CON ANTERIORIDAD', 'ISR PM 22', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 22 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 22' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO RETENIDO', 'ISR PM 23', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 23 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 23' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTRAS CANT.A CARGO DEL CONTRIB.', 'ISR PM 24', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 24 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 24' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTRAS CANT.A FAVOR DEL CONTRIB.', 'ISR PM 25', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 25 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 25' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DIFERENCIA A CARGO', 'ISR PM 26', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 26 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 26' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IEPS ACRED.DE ALCOHOL,ALCOHOL DESNATUR.DE PROD.DISTINTOS DE BEBIDAS ALCOHOLICAS.', 'ISR PM 27', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 27 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 27' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO CORRESPTE A LA PART.CONSOLIDABLE', 'ISR PM 28', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 28 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 28' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PORCENTAJE DE PARTICIPACION CONSOLIDABLE', 'ISR PM 29', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 29 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 29' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO A CARGO', 'ISR PM 30', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 30 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 30' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DETALLE DEL PAGO', 'ISR PM 31', 'TITULO');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 31 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 31' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('A CARGO', 'ISR PM 32', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 32 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 32' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('FACTOR', 'ISR PM 33', 'COEFICIENTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 33 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 33' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PARTE ACTUALIZ.', 'ISR PM 34', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 34 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 34' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('%', 'ISR PM 35', 'PORCENTAJE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 35 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 35' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('MESES', 'ISR PM 36', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 36 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 36' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('RECARGOS', 'ISR PM 37', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 37 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 37' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('TOTAL DE CONTRIBUCIONES', 'ISR PM 38', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 38 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 38' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('SUBSIDIO PARA EL EMPLEO', 'ISR PM 39', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 39 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 39' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('I D E  ACREDITABLE', 'ISR PM 40', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 40 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 40' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('COMPENSACIONES', 'ISR PM 41', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 41 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 41' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CRED.IEPS DIESEL SECT. PRIM.Y MINERO', 'ISR PM 42', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 42 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 42' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DIESEL AUTOM.PARA TRANSPORTE', 'ISR PM 43', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 43 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 43' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('USO DE INFRAEST.CARRET. DE CUOTA', 'ISR PM 44', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 44 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 44' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTROS ESTIMULOS', 'ISR PM 45', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 45 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 45' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CERTIFICADOS TESOFE', 'ISR PM 46', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 46 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 46' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DIESEL MARINO', 'ISR PM 47', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 47 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 47' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('TOTAL DE APLICACIONES', 'ISR PM 48', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 48 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 48' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CANTIDAD A PAGAR', 'ISR PM 49', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 49 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'ISR PM 49' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('LINEA DE CAPTURA', 'LINEA CAPTURA', 'TITULO');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 50 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR' AND k.nomconceptofijo = 'LINEA CAPTURA' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('INGRESOS DE MESES ANTERIORES', 'ISR PF 07', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 7 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 07' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('INGRESOS DEL MES', 'ISR PF 08', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 8 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 08' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('INGRESOS DEL PERIODO', 'ISR PF 09', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 9 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 09' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('INGRESOS EXENTOS', 'ISR PF 10', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 10 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 10' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DEDUCC. DE MESES ANTERIORES', 'ISR PF 11', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 11 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 11' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DEDUCC. DEL MES', 'ISR PF 12', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 12 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 12' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTRAS DEDUCCIONES', 'ISR PF 13', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 13 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 13' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DEDUCC. AUTORIZADAS', 'ISR PF 14', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 14 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 14' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DEDUCCION DE INVERSIONES', 'ISR PF 15', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 15 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 15' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PERDIDAS FISCALES', 'ISR PF 16', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 16 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 16' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTRAS REDUCCIONES DE LA BASE', 'ISR PF 17', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 17 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 17' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('BASE GRAV.DEL PAGO PROV.', 'ISR PF 18', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 18 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 18' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ISR CAUSADO', 'ISR PF 19', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 19 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 19' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('LIMITE INFERIOR', 'ISR PF 20', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 20 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 20' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('EXCEDENTE DEL LIMITE INFERIOR', 'ISR PF 21', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 21 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 21' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('% SOBRE EXCEDENTE DEL LIMITE INFERIOR', 'ISR PF 22', 'PORCENTAJE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 22 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 22' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO MARGINAL', 'ISR PF 23', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 23 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 23' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CUOTA FIJA', 'ISR PF 24', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 24 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 24' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO CAUSADO', 'ISR PF 25', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 25 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 25' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('REDUCCIONES', 'ISR PF 26', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 26 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 26' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO DEL PERIODO', 'ISR PF 27', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 27 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 27' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PAGOS PROV.EFECT.CON ANTERIORIDAD', 'ISR PF 28', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 28 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 28' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO RETENIDO', 'ISR PF 29', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 29 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 29' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTRAS CANT.A CARGO DEL CONTRIB.', 'ISR PF 30', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 30 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 30' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTRAS CANT.A FAVOR DEL CONTRIB.', 'ISR PF 31', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 31 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 31' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DIFERENCIA A CARGO', 'ISR PF 32', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 32 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 32' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('REDUCCION DE LA DIFERENCIA', 'ISR PF 33', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 33 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 33' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO A CARGO', 'ISR PF 34', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 34 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 34' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DETALLE DEL PAGO', 'ISR PF 35', 'TITULO');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 35 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 35' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('A CARGO', 'ISR PF 36', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 36 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 36' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('FACTOR', 'ISR PF 37', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 37 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 37' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PARTE ACTUALIZ.', 'ISR PF 38', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 38 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 38' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('% RECARGOS', 'ISR PF 39', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 39 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 39' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('RECARGOS', 'ISR PF 40', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 40 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 40' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('TOTAL DE CONTRIBUCIONES', 'ISR PF 41', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 41 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 41' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('SUBSIDIO PARA EL EMPLEO', 'ISR PF 42', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 42 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 42' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('I D E  ACREDITABLE', 'ISR PF 43', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 43 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 43' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('COMPENSACIONES', 'ISR PF 44', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 44 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 44' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CRED.IEPS DIESEL SECT. PRIM.Y MINERO', 'ISR PF 45', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 45 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 45' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DIESEL AUTOM.PARA TRANSPORTE', 'ISR PF 46', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 46 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 46' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('USO DE INFRAEST.CARRET. DE CUOTA', 'ISR PF 47', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 47 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 47' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTROS ESTIMULOS', 'ISR PF 48', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 48 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 48' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CERTIFICADOS TESOFE', 'ISR PF 49', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 49 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 49' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DIESEL MARINO', 'ISR PF 50', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 50 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 50' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('TOTAL DE APLICACIONES', 'ISR PF 51', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 51 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 51' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CANTIDAD A PAGAR', 'ISR PF 52', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 52 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'ISR PF 52' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('LINEA DE CAPTURA', 'LINEA CAPTURA', 'TITULO');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 53 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO ISR P FISICA' AND k.nomconceptofijo = 'LINEA CAPTURA' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('SUMA DE ING.PERCIB.DE MESES ANT.DEL EJ.', 'IETU 06', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 6 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 06' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('INGRESOS PERCIB.DEL PERIODO', 'IETU 07', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 7 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 07' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('TOTAL DE INGRESOS PERCIBIDOS', 'IETU 08', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 8 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 08' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ING.POR LOS QUE NO SE PAG.EL IMPTO (EXCENTOS)', 'IETU 09', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 9 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 09' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('SUMA DE DED.AUTORIZADAS MESES ANTERIORES', 'IETU 10', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 10 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 10' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DEDUCCIONES AUTORIZADAS', 'IETU 11', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 11 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 11' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('TOTAL DEDUCCIONES DEL PERIODO', 'IETU 12', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 12 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 12' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('BASE GRAV.DEL PAGO PROVISIONAL', 'IETU 13', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 13 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 13' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPTO CAUSADO DEL PERIODO QUE SE DECLARA', 'IETU 14', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 14 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 14' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CRED.FISCAL POR DED.MAYORES A LOS INGS', 'IETU 15', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 15 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 15' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ACRED.DE SUELDOS Y SAL.GRAV.DEL PERIODO', 'IETU 16', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 16 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 16' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ACRED.IMSS E INF.DEL PERIODO QUE DECLARA', 'IETU 17', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 17 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 17' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CRED.FISC.X INVER.(1998 A 2007)DEL PERIOD.QUE DECL.', 'IETU 18', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 18 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 18' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CRED.FISC.DE INVENTARI.DEL PERIODO QUE DECL.', 'IETU 19', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 19 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 19' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CRED.FISC.DE DED.INM/PERD.FISC.DEL PERIOD.QUE DECL', 'IETU 20', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 20 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 20' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CRED.FISC.S/PERD.FISC.(REG.SIMPL) PERIOD.QUE DECL', 'IETU 21', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 21 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 21' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CRED.FISC.X ENAJ.A PLAZOS DEL PERIODO QUE DECL.', 'IETU 22', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 22 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 22' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ACRED.DE PAGOS PROV.DEL ISR ENTER.A OFNAS AUT. DEL PERIODO QUE DECLARA', 'IETU 23', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 23 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 23' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ACRED.DE PAGOS PROV.DEL ISR ENTREG.A LA CONTROL.DEL PERIODO QUE DECL.', 'IETU 24', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 24 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 24' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ACRED.DEL ISR RETENIDO DEL PERIODO QUE DECL.', 'IETU 25', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 25 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 25' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO A CARGO(1a DIFERENCIA)', 'IETU 26', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 26 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 26' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ACRED.PARA EMPRESAS MAQ.DEL PERIODO QUE DECL.', 'IETU 27', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 27 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 27' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PAGOS PROV.DE IETU EFECT.EN EL PERIODO ANT.', 'IETU 28', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 28 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 28' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTRAS CANT.A CARGO DEL CONTRIB.DEL PERIODO QUE DECL.', 'IETU 29', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 29 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 29' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('OTRAS CANT.A FAVOR DEL CONTRIB.DEL PERIODO QUE DECL.', 'IETU 30', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 30 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 30' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('IMPUESTO A CARGO', 'IETU 31', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 31 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 31' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DATOS INFORMATIVOS', 'IETU 32', 'TITULO');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 32 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 32' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PARTE PROP.DEL IETU POR LAS ACTIV.DE MAQUILA', 'IETU 33', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 33 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 33' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PARTE PROP.DEL ISR PROP.X LAS ACT.DE MAQUILA', 'IETU 34', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 34 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 34' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CONTRAPREST.QUE EFECTIVAMENTE SE COBREN EN EL PERIOD.QUE DECL.POR LAS ENAJ.A PLAZO', 'IETU 35', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 35 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 35' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('PARTE PROP.DEL ISR ACRED. VS IETU DEL PERIODO QUE DECLARA', 'IETU 36', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 36 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 36' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('UT.FISC.PARA PAGOS PROV.EN LAS ACTIV.DE MAQ.', 'IETU 37', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 37 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 37' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('MONTO TOT.DE PAGOS DE SUELDOS Y SAL.GRAV.DEL PERIODO QUE DECL.', 'IETU 38', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 38 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 38' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('MONTO TOT.DE APORT.DE SEG.SOCIAL PATRONALES DEL PERIODO QUE DECLARA', 'IETU 39', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 39 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 39' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('MONTO TOT.DE LOS PAGOS PROV.DEL ISR ENTER.A LAS OFNAS AUT.DEL PERIODO QUE DECLARA', 'IETU 40', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 40 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 40' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('MONTO TOT.DE LOS PAGOS PROV.DEL ISR ENTER.A LAS OFNAS AUT. DEL PERIODO QUE DECLARA', 'IETU 41', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 41 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 41' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('MONTO TOT.DEL ISR RET.DEL PERIODO QUE DECLARA', 'IETU 42', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 42 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 42' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('DETALLE DEL PAGO', 'IETU 43', 'TITULO');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 43 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 43' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('A CARGO', 'IETU 44', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 44 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 44' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('FACTOR', 'IETU 45', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 45 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 45' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('ACTUALIZ.', 'IETU 46', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 46 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 46' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('%', 'IETU 47', 'PORCENTAJE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 47 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 47' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('RECARGOS', 'IETU 48', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 48 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 48' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('TOTAL DE CONTRIBUCIONES', 'IETU 49', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 49 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 49' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('COMPENSACIONES', 'IETU 50', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 50 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 50' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('TOTAL DE APLICACIONES', 'IETU 51', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 51 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 51' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('CANTIDAD A PAGAR', 'IETU 52', 'IMPORTE');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 52 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'IETU 52' GROUP BY c.iddeclaracioncatalogo;
INSERT INTO "declaraciones conceptos" (nomconcepto, nomconceptofijo, tipoconcepto) VALUES ('LINEA DE CAPTURA', 'LINEA CAPTURA', 'TITULO');
INSERT INTO "declaraciones formato" (iddeclaracioncatalogo, idconcepto, orden) SELECT c.iddeclaracioncatalogo, MAX(k.idconcepto), 53 FROM "declaraciones catalogo" c, "declaraciones conceptos" k WHERE c.nomdeclaracionfijo = 'PAGO REFERENCIADO IETU' AND k.nomconceptofijo = 'LINEA CAPTURA' GROUP BY c.iddeclaracioncatalogo;
