-- Products and services, concept text lines ("Redacción"), their dated prices, the income subaccounts
-- linked to products with their prices, and the units of measure.

-- @doc Products and services a company sells or buys, and the reusable concept text lines ("Redacción", expense texts); per company, branch, product type, invoice type and customer; removed rows stay with eliminado = 1. Written by: product procedures (create, change, delete), product search window (eliminado), description update, SAT key procedures, spreadsheet import. Read by: vista_productos_datos_completos, product lookups and lists, every document window.
CREATE TABLE productos (
    idproducto INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numproducto INTEGER NOT NULL DEFAULT 0,
    claveproducto TEXT NOT NULL DEFAULT '',
    marcaproducto TEXT NOT NULL DEFAULT '',
    nomproducto TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    unimedproducto TEXT NOT NULL DEFAULT '',
    presentacion TEXT NOT NULL DEFAULT '',
    esinventario INTEGER NOT NULL DEFAULT 0,
    esdesgloseiva INTEGER NOT NULL DEFAULT 0,
    tipoproducto TEXT NOT NULL DEFAULT '',
    tipofactura TEXT NOT NULL DEFAULT '',
    familia TEXT NOT NULL DEFAULT '',
    fecharegistro TIMESTAMP,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idcliente INTEGER NOT NULL DEFAULT 0,
    idproveedor INTEGER NOT NULL DEFAULT 0,
    esfijo INTEGER NOT NULL DEFAULT 0,
    eliminado INTEGER NOT NULL DEFAULT 0,
    idcatalogoprodserv INTEGER NOT NULL DEFAULT 0,
    idcatclaveunidad INTEGER NOT NULL DEFAULT 0,
    existencia BIGINT NOT NULL DEFAULT 0,
    costo BIGINT NOT NULL DEFAULT 0,
    fechaultmovimiento TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "El número de producto o redacción ya existe para el cliente": numbers run per company, branch, product type,
-- invoice type, customer and fixed flag (expense texts also per subaccount); number 0 is not a number yet.
CREATE UNIQUE INDEX productos_numero ON productos
    (idempresa, idsucursal, tipoproducto, tipofactura, idcliente, esfijo, idcuentacontable, numproducto)
    WHERE numproducto > 0 AND eliminado = 0;
CREATE INDEX productos_clave ON productos (idempresa, claveproducto);
CREATE INDEX productos_descripcion ON productos (idempresa, descripcion);
CREATE INDEX productos_cuenta ON productos (idcuentacontable);

-- @doc Dated price lists of a product: base price, prices 1 to 10 and the IEPS data, valid from their date; the newest row is the current price. Written by: product price procedure, product change procedure (current price), spreadsheet import. Read by: vista_productos_datos_completos, product lists of the document windows.
-- @choice Kept as a table of its own so that every price change stays on record; the views show the newest row per product.
CREATE TABLE "productos precios" (
    idproductoprecio INTEGER PRIMARY KEY AUTOINCREMENT,
    idproducto INTEGER NOT NULL,
    fecharegistroprecio TIMESTAMP,
    preciobase BIGINT NOT NULL DEFAULT 0,
    precio1 BIGINT NOT NULL DEFAULT 0,
    precio2 BIGINT NOT NULL DEFAULT 0,
    precio3 BIGINT NOT NULL DEFAULT 0,
    precio4 BIGINT NOT NULL DEFAULT 0,
    precio5 BIGINT NOT NULL DEFAULT 0,
    precio6 BIGINT NOT NULL DEFAULT 0,
    precio7 BIGINT NOT NULL DEFAULT 0,
    precio8 BIGINT NOT NULL DEFAULT 0,
    precio9 BIGINT NOT NULL DEFAULT 0,
    precio10 BIGINT NOT NULL DEFAULT 0,
    porcentajeieps BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    precioieps BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX productos_precios_producto ON "productos precios" (idproducto, fecharegistroprecio);

-- @doc Income subaccounts linked to a product (further accounts of a product, and the product-account pair that dated prices hang on). Written by: price window set-up, spreadsheet import. Read by: vista_productos_cuentas, the linked-account lookup of a product.
CREATE TABLE "productos cuentas" (
    idproductocuenta INTEGER PRIMARY KEY AUTOINCREMENT,
    idproducto INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX productos_cuentas_producto ON "productos cuentas" (idproducto);
CREATE INDEX productos_cuentas_cuenta ON "productos cuentas" (idcuentacontable);

-- @doc Price of an income subaccount from a date (one row per product-account and date). Written by: the price procedure of the prices window. Read by: vista_productos_cuentas, price-at-date lookups.
-- @choice Named after the table it hangs on; "Ya se encuentra un precio para esa subcuenta de Ingresos con esa fecha" is made true by a unique key on the pair and the date.
CREATE TABLE "productos cuentas precios" (
    idproductocuentaprecio INTEGER PRIMARY KEY AUTOINCREMENT,
    idproductocuenta INTEGER NOT NULL,
    precio BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idproductocuenta, fecha)
);

-- @doc Units of measure of the firm database (name, description, fixed name). Written by: set-up and demo data. Read by: vista_unidades_medida, unit lists.
CREATE TABLE "unidades medida" (
    idunidadmed INTEGER PRIMARY KEY AUTOINCREMENT,
    nomunidadmed TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    nomfijo TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nomunidadmed)
);

-- @doc Units of measure a company uses (by name). Written by: the company-unit procedures (delete all of a company, add one). Read by: vista_unidades_medida_empresas, the unit list of the document windows.
CREATE TABLE "unidades medida empresas" (
    idunidadmedempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idunidadmed INTEGER NOT NULL DEFAULT 0,
    nomunidadmed TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, nomunidadmed)
);
