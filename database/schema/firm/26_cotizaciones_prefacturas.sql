-- Quotations with their lines and register rows, and pre-invoices (and proformas) with their lines.

-- @doc Quotations of customers and suppliers: parties, type, series and number, currency, date, terms, rates, amounts, printed payment data, purchase-order references, state. Written by: quotation procedures (create, delete). Read by: vista_cotizaciones_datos_principales, vista_cotizaciones_datos_completos, quotation window and report.
CREATE TABLE cotizaciones (
    idcotizacion INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    -- The invoice made from the quotation (0: none), which keeps it from
    -- being deleted.
    idfactura INTEGER NOT NULL DEFAULT 0,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idcliente INTEGER NOT NULL DEFAULT 0,
    idproveedor INTEGER NOT NULL DEFAULT 0,
    idvendedor INTEGER NOT NULL DEFAULT 0,
    tipopago TEXT NOT NULL DEFAULT '',
    tipocotizacion TEXT NOT NULL DEFAULT 'Cliente',
    serie TEXT NOT NULL DEFAULT '',
    numcotizacion INTEGER NOT NULL DEFAULT 0,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    fechacotizacion TIMESTAMP NOT NULL,
    diascondpago BIGINT NOT NULL DEFAULT 0,
    diascondentrega BIGINT NOT NULL DEFAULT 0,
    diasprontopago BIGINT NOT NULL DEFAULT 0,
    descprontopago BIGINT NOT NULL DEFAULT 0,
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    tieneretenciones INTEGER NOT NULL DEFAULT 0,
    porcentajeretiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretisr BIGINT NOT NULL DEFAULT 0,
    importe BIGINT NOT NULL DEFAULT 0,
    importedescto BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    subtotalantret BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    totalpagarletra TEXT NOT NULL DEFAULT '',
    tipocambio BIGINT NOT NULL DEFAULT 10000000000,
    fluctuacion BIGINT NOT NULL DEFAULT 0,
    clasificacioncot TEXT NOT NULL DEFAULT '',
    idcotizacionregistro INTEGER NOT NULL DEFAULT 0,
    eliminado INTEGER NOT NULL DEFAULT 0,
    estadocotizacion TEXT NOT NULL DEFAULT 'Activo',
    idrfc INTEGER NOT NULL DEFAULT 0,
    formapago TEXT NOT NULL DEFAULT '',
    condpago TEXT NOT NULL DEFAULT '',
    metodopago TEXT NOT NULL DEFAULT '',
    numctapago TEXT NOT NULL DEFAULT '',
    lugarexp TEXT NOT NULL DEFAULT '',
    observaciones TEXT NOT NULL DEFAULT '',
    ordencompra TEXT NOT NULL DEFAULT '',
    numrequisicion TEXT NOT NULL DEFAULT '',
    numproveedorcompra TEXT NOT NULL DEFAULT '',
    pedido INTEGER NOT NULL DEFAULT 0,
    motivodescto TEXT NOT NULL DEFAULT '',
    numpredial TEXT NOT NULL DEFAULT '',
    ubicacion TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya existe ese número de cotización de clientes": per company and series; "... para ese proveedor" per supplier.
CREATE UNIQUE INDEX cotizaciones_cliente_numero ON cotizaciones (idempresa, serie, numcotizacion)
    WHERE tipocotizacion = 'Cliente' AND numcotizacion > 0;
CREATE UNIQUE INDEX cotizaciones_proveedor_numero ON cotizaciones (idempresa, idproveedor, serie, numcotizacion)
    WHERE tipocotizacion = 'Proveedor' AND numcotizacion > 0;
CREATE INDEX cotizaciones_periodo ON cotizaciones (idempresa, idsucursal, fechacotizacion);

-- @doc Lines of a quotation (the remission line's fields). Written by: quotation line procedure. Read by: vista_cotizaciones_detalles, vista_cotizaciones_datos_completos.
CREATE TABLE "cotizaciones detalles" (
    idcotizaciondetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idcotizacion INTEGER NOT NULL,
    idproducto INTEGER NOT NULL DEFAULT 0,
    claveproducto TEXT NOT NULL DEFAULT '',
    numproducto INTEGER NOT NULL DEFAULT 0,
    descripcion TEXT NOT NULL DEFAULT '',
    unimedproducto TEXT NOT NULL DEFAULT '',
    preciounitario BIGINT NOT NULL DEFAULT 0,
    cantidad BIGINT NOT NULL DEFAULT 0,
    importe BIGINT NOT NULL DEFAULT 0,
    importedescto BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    subtotalantret BIGINT NOT NULL DEFAULT 0,
    tieneretenciones INTEGER NOT NULL DEFAULT 0,
    porcentajeretiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretisr BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    porcentajeieps BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    tipomovimiento TEXT NOT NULL DEFAULT '',
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    fecharegistro TIMESTAMP,
    idactivo INTEGER NOT NULL DEFAULT 0,
    idfacturaoriginal INTEGER NOT NULL DEFAULT 0,
    idcuentaiva INTEGER NOT NULL DEFAULT 0,
    idcuentaretiva INTEGER NOT NULL DEFAULT 0,
    idcuentaretisr INTEGER NOT NULL DEFAULT 0,
    idproveedorext INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX cotizaciones_detalles_cotizacion ON "cotizaciones detalles" (idcotizacion);

-- @doc Register rows of a quotation (the remission register's fields). Written by: quotation procedures. Read by: quotation delete procedure.
CREATE TABLE "cotizaciones registro" (
    idcotizacionregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idcotizacion INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT '',
    tiporegistro TEXT NOT NULL DEFAULT '',
    formapago TEXT NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    saldoapagar BIGINT NOT NULL DEFAULT 0,
    saldoanterior BIGINT NOT NULL DEFAULT 0,
    saldonuevo BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idfichadeposito INTEGER NOT NULL DEFAULT 0,
    idnota INTEGER NOT NULL DEFAULT 0,
    idanticipo INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX cotizaciones_registro_cotizacion ON "cotizaciones registro" (idcotizacion);

-- @doc Pre-invoices and proformas: type, customer, salesman, CFDI 4.0 data (series, folio, number, SAT keys), dates, amounts, approval. Written by: pre-invoice procedures (create, rewrite, delete), save-step marker. Read by: vista_prefacturas, vista_prefacturas_completo, pre-invoice window, electronic invoice window (source document).
CREATE TABLE prefacturas (
    idprefactura INTEGER PRIMARY KEY AUTOINCREMENT,
    tipoprefactura TEXT NOT NULL DEFAULT 'Prefactura',
    idempresa INTEGER NOT NULL,
    idcliente INTEGER NOT NULL DEFAULT 0,
    idvendedor INTEGER NOT NULL DEFAULT 0,
    version TEXT NOT NULL DEFAULT '',
    serie TEXT NOT NULL DEFAULT '',
    folio TEXT NOT NULL DEFAULT '',
    numprefactura INTEGER NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    fechavenc TIMESTAMP,
    idcatformapago INTEGER NOT NULL DEFAULT 0,
    condicionesdepago TEXT NOT NULL DEFAULT '',
    subtotal BIGINT NOT NULL DEFAULT 0,
    descuento BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    totimplocal BIGINT NOT NULL DEFAULT 0,
    idcatmoneda INTEGER NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 10000000000,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    idcattipocomprobante INTEGER NOT NULL DEFAULT 0,
    idcatexportacion INTEGER NOT NULL DEFAULT 0,
    idcatmetodopago INTEGER NOT NULL DEFAULT 0,
    lugarexp TEXT NOT NULL DEFAULT '',
    idcatusocfdi INTEGER NOT NULL DEFAULT 0,
    totalpagarletra TEXT NOT NULL DEFAULT '',
    ordencompra TEXT NOT NULL DEFAULT '',
    observaciones TEXT NOT NULL DEFAULT '',
    aprobada INTEGER NOT NULL DEFAULT 0,
    referencia TEXT NOT NULL DEFAULT '',
    numlog INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya se encuentra un documento con ese folio": a folio is used once per company and document type.
CREATE UNIQUE INDEX prefacturas_folio ON prefacturas (idempresa, tipoprefactura, folio) WHERE folio <> '';
CREATE INDEX prefacturas_numero ON prefacturas (tipoprefactura, serie, numprefactura);
CREATE INDEX prefacturas_cliente ON prefacturas (idcliente);

-- @doc Lines of a pre-invoice: product, key, description, price, quantity, amounts, taxes with their rates, SAT keys, exempt and zero-rate flags, sales subaccount. Written by: pre-invoice line procedures (add, delete all). Read by: vista_prefacturas_detalles, vista_prefacturas_completo.
-- @choice Named like the other line tables ("... detalles").
CREATE TABLE "prefacturas detalles" (
    idprefacturadetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idprefactura INTEGER NOT NULL,
    idproducto INTEGER NOT NULL DEFAULT 0,
    claveproducto TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    preciounitario BIGINT NOT NULL DEFAULT 0,
    cantidad BIGINT NOT NULL DEFAULT 0,
    importe BIGINT NOT NULL DEFAULT 0,
    importedescto BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    subtotalantret BIGINT NOT NULL DEFAULT 0,
    porcentajeretiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretisr BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    porcentajeieps BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    porcretloc BIGINT NOT NULL DEFAULT 0,
    importeretloc BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    idcatprodserv INTEGER NOT NULL DEFAULT 0,
    idcatclaveunidad INTEGER NOT NULL DEFAULT 0,
    idcatobjimp INTEGER NOT NULL DEFAULT 0,
    esexenta INTEGER NOT NULL DEFAULT 0,
    estasacero INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX prefacturas_detalles_prefactura ON "prefacturas detalles" (idprefactura);
