-- Suppliers, travel-agency purchases and the purchase data that hangs off invoices.

-- @doc Supplier master (one row per supplier of a company, of type "Bienes" or "Servicios" and one currency) with its ledger subaccounts. Written by: supplier procedures (new, change, starter suppliers), spreadsheet import. Read by: vista_proveedores_datos_completos, supplier search and lookups, payment and purchase windows, statements.
CREATE TABLE proveedores (
    idproveedor INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numproveedor INTEGER NOT NULL,
    idmoneda INTEGER NOT NULL,
    paterno VARCHAR(50) NOT NULL DEFAULT '',
    materno VARCHAR(50) NOT NULL DEFAULT '',
    nombre VARCHAR(50) NOT NULL DEFAULT '',
    nomproveedor VARCHAR(200) NOT NULL,
    tienesucursales INTEGER NOT NULL DEFAULT 0,
    esmatriz INTEGER NOT NULL DEFAULT 0,
    rfc VARCHAR(14) NOT NULL DEFAULT '',
    domicilio VARCHAR(100) NOT NULL DEFAULT '',
    numexterior VARCHAR(10) NOT NULL DEFAULT '',
    numinterior VARCHAR(10) NOT NULL DEFAULT '',
    colonia VARCHAR(50) NOT NULL DEFAULT '',
    codigopostal INTEGER NOT NULL DEFAULT 0,
    localidad VARCHAR(50) NOT NULL DEFAULT '',
    estado VARCHAR(50) NOT NULL DEFAULT '',
    pais VARCHAR(50) NOT NULL DEFAULT '',
    telefono1 VARCHAR(25) NOT NULL DEFAULT '',
    telefono2 VARCHAR(25) NOT NULL DEFAULT '',
    telefono3 VARCHAR(25) NOT NULL DEFAULT '',
    email VARCHAR(100) NOT NULL DEFAULT '',
    tipopersona VARCHAR(50) NOT NULL DEFAULT '',
    tipoproveedor VARCHAR(50) NOT NULL,
    fecharegistro TIMESTAMP,
    tieneretenciones INTEGER NOT NULL DEFAULT 0,
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretisr BIGINT NOT NULL DEFAULT 0,
    diascondpago BIGINT NOT NULL DEFAULT 0,
    diascondentrega BIGINT NOT NULL DEFAULT 0,
    diasprontopago BIGINT NOT NULL DEFAULT 0,
    descprontopago BIGINT NOT NULL DEFAULT 0,
    esmedico INTEGER NOT NULL DEFAULT 0,
    idcatregimenfiscal INTEGER NOT NULL DEFAULT 0,
    idrfc INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idcuentaanticipo INTEGER NOT NULL DEFAULT 0,
    idcuentafluctuacion INTEGER NOT NULL DEFAULT 0,
    idcuentaflucanticipo INTEGER NOT NULL DEFAULT 0,
    idcuentacontabledlls INTEGER NOT NULL DEFAULT 0,
    idcuentaanticipodlls INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- A supplier is found by its number together with its type and currency (code -120).
CREATE UNIQUE INDEX proveedores_numero ON proveedores (idempresa, tipoproveedor, idmoneda, numproveedor);
CREATE INDEX proveedores_rfc ON proveedores (rfc);
CREATE INDEX proveedores_nombre ON proveedores (idempresa, nomproveedor);
CREATE INDEX proveedores_cuenta ON proveedores (idcuentacontable);

-- @doc Branches of a travel agency's purchases (the supplier's selling branch named in imported purchases). Written by: set-up and spreadsheet import. Read by: purchase-branch lookup by key and name, invoice views (clavesucursalcomp).
-- @choice Kept for the whole database (no company column): the lookup that finds a branch has no company filter.
CREATE TABLE "sucursales compras" (
    idsucursalcomp INTEGER PRIMARY KEY AUTOINCREMENT,
    clavesucursalcomp VARCHAR(50) NOT NULL DEFAULT '',
    nomsucursalcomp VARCHAR(100) NOT NULL DEFAULT '',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX sucursales_compras_clave ON "sucursales compras" (clavesucursalcomp, nomsucursalcomp);
CREATE INDEX sucursales_compras_nombre ON "sucursales compras" (nomsucursalcomp);

-- @doc Travel-agency purchase header: a series and folio that groups the supplier invoices bought for one customer, with its totals. Written by: agency purchase procedures (stpAltaCompras, stpEliminarCompra). Read by: vista_compras_facturas, vista_compras_facturas_principales, agency purchase and payment windows.
-- @choice The folio is unique per series across the database, as the purchase lookup by number has no company filter (code -270).
CREATE TABLE compras (
    idcompra INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    serie VARCHAR(10) NOT NULL DEFAULT '',
    numcompra INTEGER NOT NULL,
    idproveedor INTEGER NOT NULL DEFAULT 0,
    idcliente INTEGER NOT NULL DEFAULT 0,
    importe BIGINT NOT NULL DEFAULT 0,
    importedescto BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    subtotalantret BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    totalpagarletra VARCHAR(300) NOT NULL DEFAULT '',
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretisr BIGINT NOT NULL DEFAULT 0,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 0,
    fluctuacion BIGINT NOT NULL DEFAULT 0,
    nummovimiento INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (serie, numcompra)
);
CREATE INDEX compras_empresa ON compras (idempresa, idsucursal);
CREATE INDEX compras_proveedor ON compras (idproveedor);

-- @doc Documents of a travel-agency purchase: one row per supplier invoice, receipt or quotation linked to it ("Factura", "Recibo", "Cotizacion"). Written by: stpAltaComprasDet, stpEliminarCompraDet, stpEliminarCompra. Read by: vista_compras_facturas, vista_compras_facturas_principales.
CREATE TABLE "compras detalles" (
    idcompradetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idcompra INTEGER NOT NULL,
    tipodocumento VARCHAR(20) NOT NULL,
    iddocumento INTEGER NOT NULL,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- A document belongs to at most one purchase (code -101).
CREATE UNIQUE INDEX compras_detalles_documento ON "compras detalles" (tipodocumento, iddocumento);
CREATE INDEX compras_detalles_compra ON "compras detalles" (idcompra);

-- @doc The customer's purchase-order data of a sales invoice (order, requisition, supplier number, order number, store, ticket, who ordered). Written by: stpAltaFacturaCompra. Read by: order lookup by number (pedido), invoice views (ordencompra).
CREATE TABLE "facturas compras" (
    idfacturacompra INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    ordencompra VARCHAR(30) NOT NULL DEFAULT '',
    numrequisicion VARCHAR(30) NOT NULL DEFAULT '',
    numproveedorcompra VARCHAR(10) NOT NULL DEFAULT '',
    pedido INTEGER NOT NULL DEFAULT 0,
    numtienda VARCHAR(10) NOT NULL DEFAULT '',
    numticket VARCHAR(20) NOT NULL DEFAULT '',
    solicito VARCHAR(150) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE UNIQUE INDEX facturas_compras_factura ON "facturas compras" (idfactura);
CREATE INDEX facturas_compras_pedido ON "facturas compras" (pedido);

-- @doc Rows of an outside sales file loaded for comparison with the system's documents (file reconciliation report). Written by: stpAltaArchivosComp. Read by: the file reconciliation report.
-- @choice Named "archivos comp" after its procedure; the columns are the procedure's parameters.
CREATE TABLE "archivos comp" (
    idarchivocomp INTEGER PRIMARY KEY AUTOINCREMENT,
    tipoarchivo VARCHAR(30) NOT NULL DEFAULT '',
    numfactura VARCHAR(30) NOT NULL DEFAULT '',
    numnota VARCHAR(30) NOT NULL DEFAULT '',
    sucursal VARCHAR(100) NOT NULL DEFAULT '',
    fecha TIMESTAMP,
    nomcompleto VARCHAR(200) NOT NULL DEFAULT '',
    rfc VARCHAR(14) NOT NULL DEFAULT '',
    importe BIGINT NOT NULL DEFAULT 0,
    tipoperiodo VARCHAR(30) NOT NULL DEFAULT '',
    ejercicio INTEGER NOT NULL DEFAULT 0,
    mesini INTEGER NOT NULL DEFAULT 0,
    mesfin INTEGER NOT NULL DEFAULT 0,
    fecharep TIMESTAMP,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX archivos_comp_periodo ON "archivos comp" (tipoarchivo, ejercicio, mesini, mesfin);

-- A supplier's CFDI is registered once per company, whatever the case and blanks its UUID was captured with
-- (the purchase windows look it up before saving; this refuses the second of two users saving it at once).
CREATE UNIQUE INDEX facturas_proveedor_uuid ON facturas (idempresa, upper(trim(uuid)))
    WHERE tipofactura = 'Proveedor' AND trim(uuid) <> '';
