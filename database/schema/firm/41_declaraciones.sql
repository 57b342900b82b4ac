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
