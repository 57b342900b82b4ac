-- Invoices: the header row of every customer and supplier invoice (electronic or printed, payment
-- receipts and waybills included), its lines, its payment register, returns, remission links, lease data
-- and the invoice types.

-- @doc Invoice headers of every kind: customer invoices, payment receipts and waybills (tipofactura "Cliente") and supplier invoices ("Proveedor"), with the snapshot of company, branch, customer, supplier and salesman as recorded, amounts, current balance and CFDI data. Written by: invoice master procedures, register procedure (balance, state, current register row), stamping and cancellation procedures, direct updates of uuid, idpoliza and numlog, invoice delete procedure. Read by: vista_facturas_datos_principales, vista_facturas_datos_completos and every invoice view; numbering lookups.
-- @choice cantidadpagada, saldoapagar and estadoregistro hold the invoice's current balance and state and idfacturaregistro its latest register row, kept in step by the register procedure (a voucher deletion moves them back to the row before); estadofactura is "Activo" or "Cancelado"; numfaccomp (series and number as text, the folio the windows show and look up) and fechavenc (date plus days of credit) are filled by the master procedure when the caller gives none, since the views take them as they are.
-- @choice The CFDI data chosen for one electronic invoice are kept with it: a global invoice's period (cveperiodicidadglobal, cvemesesglobal, aniofacglobal; empty and 0 for any other invoice) and the receiver's tax regime key as the invoice states it (cveregimenreceptor, empty for invoices saved before it was kept: the customer's stored regime then), and whether its CFDI 3.3 carries the retail complement (detallista, 1 when it does; 0 for invoices saved before it was kept).
CREATE TABLE facturas (
    idfactura INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    razonsocial TEXT NOT NULL DEFAULT '',
    rfcempresa TEXT NOT NULL DEFAULT '',
    domempresa TEXT NOT NULL DEFAULT '',
    numextempresa TEXT NOT NULL DEFAULT '',
    numintempresa TEXT NOT NULL DEFAULT '',
    delempresa TEXT NOT NULL DEFAULT '',
    colempresa TEXT NOT NULL DEFAULT '',
    cpempresa INTEGER NOT NULL DEFAULT 0,
    localidadempresa TEXT NOT NULL DEFAULT '',
    estadoempresa TEXT NOT NULL DEFAULT '',
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numsucursal INTEGER NOT NULL DEFAULT 0,
    nomsucursal TEXT NOT NULL DEFAULT '',
    domiciliosuc TEXT NOT NULL DEFAULT '',
    coloniasuc TEXT NOT NULL DEFAULT '',
    cpsucursal INTEGER NOT NULL DEFAULT 0,
    localidadsuc TEXT NOT NULL DEFAULT '',
    estadosuc TEXT NOT NULL DEFAULT '',
    idcliente INTEGER NOT NULL DEFAULT 0,
    numcliente INTEGER NOT NULL DEFAULT 0,
    nomcliente TEXT NOT NULL DEFAULT '',
    rfccliente TEXT NOT NULL DEFAULT '',
    domiciliocliente TEXT NOT NULL DEFAULT '',
    coloniacliente TEXT NOT NULL DEFAULT '',
    delegacioncte TEXT NOT NULL DEFAULT '',
    cpcliente INTEGER NOT NULL DEFAULT 0,
    localidadcliente TEXT NOT NULL DEFAULT '',
    estadocliente TEXT NOT NULL DEFAULT '',
    idproveedor INTEGER NOT NULL DEFAULT 0,
    numproveedor INTEGER NOT NULL DEFAULT 0,
    nomproveedor TEXT NOT NULL DEFAULT '',
    rfcproveedor TEXT NOT NULL DEFAULT '',
    domicilioproveedor TEXT NOT NULL DEFAULT '',
    coloniaproveedor TEXT NOT NULL DEFAULT '',
    cpproveedor INTEGER NOT NULL DEFAULT 0,
    localidadproveedor TEXT NOT NULL DEFAULT '',
    estadoproveedor TEXT NOT NULL DEFAULT '',
    idvendedor INTEGER NOT NULL DEFAULT 0,
    numvendedor INTEGER NOT NULL DEFAULT 0,
    nomvendedor TEXT NOT NULL DEFAULT '',
    tipopago TEXT NOT NULL DEFAULT '',
    tipofactura TEXT NOT NULL DEFAULT 'Cliente',
    prefijo TEXT NOT NULL DEFAULT '',
    numfactura BIGINT NOT NULL DEFAULT 0,
    numfaccomp TEXT NOT NULL DEFAULT '',
    folio TEXT NOT NULL DEFAULT '',
    idmoneda INTEGER NOT NULL DEFAULT 0,
    fechafactura TIMESTAMP NOT NULL,
    fechavenc TIMESTAMP,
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
    totimplocal BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    totalpagarletra TEXT NOT NULL DEFAULT '',
    formapago TEXT NOT NULL DEFAULT '',
    estadoregistro TEXT NOT NULL DEFAULT 'Pendiente de pago',
    estadofactura TEXT NOT NULL DEFAULT 'Activo',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    saldoapagar BIGINT NOT NULL DEFAULT 0,
    idfacturaregistro INTEGER NOT NULL DEFAULT 0,
    idmonedapago INTEGER NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 10000000000,
    fluctuacion BIGINT NOT NULL DEFAULT 0,
    clasificacionfac TEXT NOT NULL DEFAULT '',
    ajustecantidad BIGINT NOT NULL DEFAULT 0,
    mermas BIGINT NOT NULL DEFAULT 0,
    fletes BIGINT NOT NULL DEFAULT 0,
    idfacturaoriginal INTEGER NOT NULL DEFAULT 0,
    idtipofac INTEGER NOT NULL DEFAULT 1,
    idrfc INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    version TEXT NOT NULL DEFAULT '',
    serie TEXT NOT NULL DEFAULT '',
    ejercicioaprobacion INTEGER NOT NULL DEFAULT 0,
    numaprobacion INTEGER NOT NULL DEFAULT 0,
    numcertificado TEXT NOT NULL DEFAULT '',
    tipocomprobante TEXT NOT NULL DEFAULT '',
    sello TEXT NOT NULL DEFAULT '',
    certificado TEXT NOT NULL DEFAULT '',
    cadenaoriginal TEXT NOT NULL DEFAULT '',
    eselectronica INTEGER NOT NULL DEFAULT 0,
    formapagofac TEXT NOT NULL DEFAULT '',
    condpago TEXT NOT NULL DEFAULT '',
    motivodescto TEXT NOT NULL DEFAULT '',
    metodopago TEXT NOT NULL DEFAULT '',
    numctapago TEXT NOT NULL DEFAULT '',
    lugarexp TEXT NOT NULL DEFAULT '',
    uuid TEXT NOT NULL DEFAULT '',
    observaciones TEXT NOT NULL DEFAULT '',
    idsucursalcomp INTEGER NOT NULL DEFAULT 0,
    tipoaddenda TEXT NOT NULL DEFAULT '',
    idcatregimen INTEGER NOT NULL DEFAULT 0,
    idcatusocfdi INTEGER NOT NULL DEFAULT 0,
    idcatformapago INTEGER NOT NULL DEFAULT 0,
    idcatmetodopago INTEGER NOT NULL DEFAULT 0,
    confirmacion TEXT NOT NULL DEFAULT '',
    residenciafiscal TEXT NOT NULL DEFAULT '',
    numregidtrib TEXT NOT NULL DEFAULT '',
    tienecfdirel INTEGER NOT NULL DEFAULT 0,
    idcattiporelacion INTEGER NOT NULL DEFAULT 0,
    idprefactura INTEGER NOT NULL DEFAULT 0,
    idcatexportacion INTEGER NOT NULL DEFAULT 0,
    referencia TEXT NOT NULL DEFAULT '',
    cveperiodicidadglobal TEXT NOT NULL DEFAULT '',
    cvemesesglobal TEXT NOT NULL DEFAULT '',
    aniofacglobal INTEGER NOT NULL DEFAULT 0,
    cveregimenreceptor TEXT NOT NULL DEFAULT '',
    detallista INTEGER NOT NULL DEFAULT 0,
    cancelacionsat INTEGER NOT NULL DEFAULT 0,
    fechacancelacion TIMESTAMP,
    idpoliza INTEGER NOT NULL DEFAULT 0,
    numlog INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya existe ese número de factura de clientes": a customer document number is unique per company, electronic
-- flag and series (the numbering scope of the windows: printed and electronic documents run separate sequences).
CREATE UNIQUE INDEX facturas_cliente_numero ON facturas (idempresa, eselectronica, serie, numfactura)
    WHERE tipofactura = 'Cliente' AND numfactura > 0;
-- "Ya existe ese número de factura para ese proveedor": per supplier, series and document kind (invoices and the
-- supplier's debit notes are numbered by the supplier separately).  A sundry creditor's invoice has no supplier:
-- its number is the creditor's own, per creditor subaccount.
CREATE UNIQUE INDEX facturas_proveedor_numero ON facturas (idempresa, idproveedor, serie, tipocomprobante, numfactura)
    WHERE tipofactura = 'Proveedor' AND numfactura > 0 AND idproveedor > 0;
CREATE UNIQUE INDEX facturas_acreedor_numero ON facturas (idempresa, idcuentacontable, serie, tipocomprobante, numfactura)
    WHERE tipofactura = 'Proveedor' AND numfactura > 0 AND idproveedor = 0;
-- One fiscal folio (UUID) per customer document of a company.
CREATE UNIQUE INDEX facturas_cliente_uuid ON facturas (idempresa, uuid) WHERE tipofactura = 'Cliente' AND uuid <> '';
CREATE INDEX facturas_periodo ON facturas (idempresa, tipofactura, fechafactura);
CREATE INDEX facturas_cliente ON facturas (idcliente, estadoregistro);
CREATE INDEX facturas_proveedor ON facturas (idproveedor, estadoregistro);
CREATE INDEX facturas_numfaccomp ON facturas (numfaccomp);
CREATE INDEX facturas_uuid ON facturas (uuid);
-- A document by its fiscal folio in any company, whatever case and blanks the UUID was stored with (the lookup
-- before registering a CFDI compares this expression).
CREATE INDEX facturas_uuid_busqueda ON facturas (upper(trim(uuid)), tipofactura);
CREATE INDEX facturas_prefactura ON facturas (idprefactura);
CREATE INDEX facturas_poliza ON facturas (idpoliza);

-- @doc Concept lines of an invoice (sales and purchase lines alike) with product, SAT keys, quantity, price, discount, per-line taxes and the subaccounts they post to. Written by: invoice line procedures (plain, electronic, imported with posting), invoice delete procedure. Read by: vista_facturas_detalles, vista_facturas_datos_completos, tax summaries per rate, CFDI builders.
-- @choice preciounitario keeps the price at four decimals like every amount; a price given with more (up to the six a CFDI concept's unit value takes) is also kept whole as text in preciounitarioexacto, empty otherwise.
CREATE TABLE "facturas detalles" (
    idfacturadetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    numpartida INTEGER NOT NULL DEFAULT 0,
    idproducto INTEGER NOT NULL DEFAULT 0,
    numproducto INTEGER NOT NULL DEFAULT 0,
    descripcion TEXT NOT NULL DEFAULT '',
    unimedproducto TEXT NOT NULL DEFAULT '',
    preciounitario BIGINT NOT NULL DEFAULT 0,
    preciounitarioexacto TEXT NOT NULL DEFAULT '',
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
    porcretloc BIGINT NOT NULL DEFAULT 0,
    importeretloc BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    tipomovimiento TEXT NOT NULL DEFAULT '',
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idcuentaiva INTEGER NOT NULL DEFAULT 0,
    idcuentaretiva INTEGER NOT NULL DEFAULT 0,
    idcuentaretisr INTEGER NOT NULL DEFAULT 0,
    idactivo INTEGER NOT NULL DEFAULT 0,
    idfacturaorig INTEGER NOT NULL DEFAULT 0,
    idproveedorext INTEGER NOT NULL DEFAULT 0,
    numrecepcion TEXT NOT NULL DEFAULT '',
    idcatprodserv INTEGER NOT NULL DEFAULT 0,
    idcatclaveunidad INTEGER NOT NULL DEFAULT 0,
    idcatobjimp INTEGER NOT NULL DEFAULT 0,
    esexenta INTEGER NOT NULL DEFAULT 0,
    estasacero INTEGER NOT NULL DEFAULT 0,
    fecharegistro TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_detalles_factura ON "facturas detalles" (idfactura);
CREATE INDEX facturas_detalles_producto ON "facturas detalles" (idproducto);
CREATE INDEX facturas_detalles_activo ON "facturas detalles" (idactivo);

-- @doc Payment and charge register of an invoice: one row per movement of its balance (the opening row written with the invoice, then every payment, collection, credit note, advance, petty-cash payment or write-off), with the paying document's id. Written by: invoice master procedure (opening row), register procedure, voucher and cheque delete procedures. Read by: vista_facturas_registro, vista_facturas_gravado_exento_pagos, vista_conta_fac_reg, collection and statement reports.
-- @choice estadoregistropago is the state of the payment itself ("Activo", "Cancelado", "Devuelto"), set when the paying document is cancelled or returned.
CREATE TABLE "facturas registro" (
    idfacturaregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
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
    idtarjetacredito INTEGER NOT NULL DEFAULT 0,
    iddocumento INTEGER NOT NULL DEFAULT 0,
    idcaja INTEGER NOT NULL DEFAULT 0,
    documento TEXT NOT NULL DEFAULT '',
    interesesmor BIGINT NOT NULL DEFAULT 0,
    ivainteresesmor BIGINT NOT NULL DEFAULT 0,
    ajustes BIGINT NOT NULL DEFAULT 0,
    estadoregistropago TEXT NOT NULL DEFAULT 'Activo',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- An invoice's rows by kind, a cheque's or a deposit slip's rows and the
-- rows by date are read through indexes that lead with the same columns
-- (99_rendimiento_cobranza, 99_rendimiento_impuestos): an index of those
-- columns alone would be one more for every register row written, read by
-- nothing the longer ones cannot serve.
CREATE INDEX facturas_registro_nota ON "facturas registro" (idnota);

-- @doc Returns recorded against an invoice (the amounts given back and the invoice that records the return). Written by: invoice master procedures (returns entry). Read by: returns journal entry, statements.
-- @choice Columns chosen for a return: the invoice returned, the document that records it, date and amounts.
CREATE TABLE "facturas devolucion" (
    idfacturadevolucion INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    idfacturaorig INTEGER NOT NULL DEFAULT 0,
    fechadevolucion TIMESTAMP,
    importe BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_devolucion_factura ON "facturas devolucion" (idfactura);

-- @doc Link between an invoice and a remission it bills (flag: the invoice is added to the remission). Written by: invoice-remission procedure of the printed-invoice window. Read by: vista_facturas_remision, remission delete procedure (refuses while linked).
CREATE TABLE "facturas remision" (
    idfacturaremision INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    idremision INTEGER NOT NULL,
    agregafacarem INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idfactura, idremision)
);
CREATE INDEX facturas_remision_remision ON "facturas remision" (idremision);

-- @doc Lease data of an invoice of a leasing company: property-tax account number and location (one per invoice). Written by: lease procedure of the electronic and printed invoice windows. Read by: the lease query of those windows.
CREATE TABLE "facturas arrendamiento" (
    idfacturaarrendamiento INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    numpredial TEXT NOT NULL DEFAULT '',
    ubicacion TEXT NOT NULL DEFAULT '',
    calle TEXT NOT NULL DEFAULT '',
    numext TEXT NOT NULL DEFAULT '',
    numint TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    codigopostal TEXT NOT NULL DEFAULT '',
    localidad TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    pais TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idfactura)
);

-- @doc Invoice types ("Fiscal", "Complementaria", "Recibo", "Nota Cargo"...) that idtipofac of an invoice names. Written by: set-up and demo data. Read by: vista_tipos_facturas, the invoice-type lookup.
CREATE TABLE "tipos facturas" (
    idtipofac INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipofac INTEGER NOT NULL DEFAULT 0,
    tipofac TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipofac)
);
