-- Small tables of the tax area: depreciation rates of the asset types and the working tables that the
-- spreadsheet import fills for queries run outside the program.

-- @doc Depreciation of each fixed-asset type: the yearly rate and the deduction limit of its cost (for cars). Written by: set-up and demo data. Read by: vista_porcentajes_activos, the asset purchase and depreciation windows.
CREATE TABLE "porcentajes activos" (
    idporcentajeactivo INTEGER PRIMARY KEY AUTOINCREMENT,
    idtipoactivo INTEGER NOT NULL,
    porcentaje BIGINT NOT NULL DEFAULT 0,
    limitedepreciacion BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idtipoactivo)
);

-- @doc Working table: rows of a supplier-invoice workbook ("Tab Prov 1" of the import), loaded as they stand. Written by: the spreadsheet import, one INSERT per row. Read by: queries run outside the program.
-- @choice The column razonsocil keeps the spelling the import writes.
CREATE TABLE "a tabla1" (
    ida_tabla1 INTEGER PRIMARY KEY AUTOINCREMENT,
    razonsocil TEXT,
    sucursal TEXT,
    tipo TEXT,
    clave TEXT,
    cliente TEXT,
    nombre TEXT,
    rfc TEXT,
    estatus TEXT,
    fecha TIMESTAMP,
    subtotal BIGINT,
    iva BIGINT,
    total BIGINT,
    uuid TEXT
);

-- @doc Working table: rows of a CFDI receiver workbook ("Tab Prov 2" of the import), loaded as they stand. Written by: the spreadsheet import, one INSERT per row. Read by: queries run outside the program.
CREATE TABLE "a tabla2" (
    ida_tabla2 INTEGER PRIMARY KEY AUTOINCREMENT,
    uuid TEXT,
    rfcreceptor TEXT,
    nombrereceptor TEXT,
    fecha TIMESTAMP,
    monto BIGINT
);
