-- Credit and charge notes, remissions (delivery notes) and receipts, each with its lines and, for the
-- documents that carry a balance, its payment register.

-- @doc Credit ("Crédito") and charge ("Cargo") notes of customers and suppliers, printed or electronic (CFDI egreso), with amounts, CFDI data, state and, for charge notes, the balance collected on deposits. Written by: note procedures (create, store UUID, cancel, delete), XML note import, spreadsheet import. Read by: vista_notas, vista_notas_datos_completos, note lookups by number, statements and supervision.
-- @choice cantidadpagada, saldoapagar and estadoregistro hold the balance of a charge note collected on deposit vouchers; estadonota is "Activo" or "Cancelado"; numnotacomp (series and number as text) is filled by the note procedure.
CREATE TABLE notas (
    idnota INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idcliente INTEGER NOT NULL DEFAULT 0,
    idproveedor INTEGER NOT NULL DEFAULT 0,
    numnota INTEGER NOT NULL DEFAULT 0,
    numnotacomp TEXT NOT NULL DEFAULT '',
    tiponota TEXT NOT NULL DEFAULT '',
    tipofactura TEXT NOT NULL DEFAULT '',
    fecha TIMESTAMP NOT NULL,
    totalfacturas BIGINT NOT NULL DEFAULT 0,
    porcentaje BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    porcentajeretiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretisr BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    totalpagarletra TEXT NOT NULL DEFAULT '',
    idmoneda INTEGER NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 10000000000,
    fluctuacion BIGINT NOT NULL DEFAULT 0,
    idrfc INTEGER NOT NULL DEFAULT 0,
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
    idpoliza INTEGER NOT NULL DEFAULT 0,
    metodopago TEXT NOT NULL DEFAULT '',
    numctapago TEXT NOT NULL DEFAULT '',
    idcatregimen INTEGER NOT NULL DEFAULT 0,
    idcatusocfdi INTEGER NOT NULL DEFAULT 0,
    idcatformapago INTEGER NOT NULL DEFAULT 0,
    idcatmetodopago INTEGER NOT NULL DEFAULT 0,
    confirmacion TEXT NOT NULL DEFAULT '',
    residenciafiscal TEXT NOT NULL DEFAULT '',
    numregidtrib TEXT NOT NULL DEFAULT '',
    tienecfdirel INTEGER NOT NULL DEFAULT 0,
    idcattiporelacion INTEGER NOT NULL DEFAULT 0,
    idcatexportacion INTEGER NOT NULL DEFAULT 0,
    uuid TEXT NOT NULL DEFAULT '',
    estadonota TEXT NOT NULL DEFAULT 'Activo',
    fechacancelacion TIMESTAMP,
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    saldoapagar BIGINT NOT NULL DEFAULT 0,
    estadoregistro TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya existe ese número para ese tipo de nota": a customer note number is unique per company, electronic flag,
-- note type and series (the numbering scope of the note windows).
CREATE UNIQUE INDEX notas_cliente_numero ON notas (idempresa, eselectronica, tiponota, serie, numnota)
    WHERE tipofactura = 'Cliente' AND numnota > 0;
-- A supplier's notes carry the supplier's numbers.
CREATE UNIQUE INDEX notas_proveedor_numero ON notas (idempresa, idproveedor, tiponota, serie, numnota)
    WHERE tipofactura = 'Proveedor' AND numnota > 0;
CREATE UNIQUE INDEX notas_cliente_uuid ON notas (idempresa, uuid) WHERE tipofactura = 'Cliente' AND uuid <> '';
CREATE INDEX notas_periodo ON notas (idempresa, idsucursal, tipofactura, tiponota, fecha);
CREATE INDEX notas_cliente ON notas (idcliente);
CREATE INDEX notas_proveedor ON notas (idproveedor);
-- A note by its fiscal folio in any company, whatever case and blanks the UUID was stored with.
CREATE INDEX notas_uuid_busqueda ON notas (upper(trim(uuid)), tipofactura);
CREATE INDEX notas_poliza ON notas (idpoliza);

-- @doc Collection register of a customer charge note: one row per amount collected, with the balance before and after and the paying document (deposit voucher, cheque, advance). Written by: note register procedure (deposit window). Rows go with the voucher or voucher line that wrote them. Read by: the voucher and line delete procedures, the note balance.
-- @choice The note keeps its balance on notas (cantidadpagada, saldoapagar, estadoregistro), worked out again from these rows after every change.
CREATE TABLE "notas registro" (
    idnotaregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idnota INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT '',
    tiporegistro TEXT NOT NULL DEFAULT '',
    formapago TEXT NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    saldoanterior BIGINT NOT NULL DEFAULT 0,
    saldonuevo BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idfichadeposito INTEGER NOT NULL DEFAULT 0,
    idanticipo INTEGER NOT NULL DEFAULT 0,
    iddocumento INTEGER NOT NULL DEFAULT 0,
    idcaja INTEGER NOT NULL DEFAULT 0,
    documento TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX notas_registro_nota ON "notas registro" (idnota, idnotaregistro);
CREATE INDEX notas_registro_ficha ON "notas registro" (idfichadeposito);

-- @doc Lines of a note: one per invoice it applies to, with the account, amounts, taxes, product and SAT keys. Written by: note line procedure. Read by: vista_notas_detalles, tax summaries of a note.
CREATE TABLE "notas detalles" (
    idnotadetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idnota INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    totalfactura BIGINT NOT NULL DEFAULT 0,
    porcentaje BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    descripcion TEXT NOT NULL DEFAULT '',
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    idproducto INTEGER NOT NULL DEFAULT 0,
    claveproducto TEXT NOT NULL DEFAULT '',
    cantidad BIGINT NOT NULL DEFAULT 0,
    preciounitario BIGINT NOT NULL DEFAULT 0,
    porcentajeretiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretisr BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    unidadmedida TEXT NOT NULL DEFAULT '',
    idcatprodserv INTEGER NOT NULL DEFAULT 0,
    idcatclaveunidad INTEGER NOT NULL DEFAULT 0,
    esexenta INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX notas_detalles_nota ON "notas detalles" (idnota);
CREATE INDEX notas_detalles_factura ON "notas detalles" (idfactura);

-- @doc XML text and file base name of an electronic note (one per note), and the sealed note as it was sent to be stamped. Written by: note XML procedure, the stamping road (the sealed document, before its file). Read by: the note window (stored XML; the sealed document a later stamp sends), the start's list of documents waiting for their stamp.
CREATE TABLE "notas xml" (
    idnotaxml INTEGER PRIMARY KEY AUTOINCREMENT,
    idnota INTEGER NOT NULL,
    nomarchivoxml TEXT NOT NULL DEFAULT '',
    xml TEXT,
    -- The sealed note as its unstamped file holds it (see "facturas xml").
    xmlsellado TEXT,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idnota)
);

-- @doc Stamp data of a stamped electronic note: provider, folio settings used, version, UUID, stamp date, the issuer's seal as stamped, the SAT certificate number and seal. Written by: the note stamp procedure after stamping. Read by: the note window (a note shown again knows its stamp), the SAT status windows.
-- @choice As for invoices: kept apart from the note row, one row per note and one per UUID, so a note is never stamped twice on record.
CREATE TABLE "notas timbrado" (
    idnotatimbrado INTEGER PRIMARY KEY AUTOINCREMENT,
    idnota INTEGER NOT NULL,
    idpac INTEGER NOT NULL DEFAULT 0,
    idempresafolio INTEGER NOT NULL DEFAULT 0,
    version TEXT NOT NULL DEFAULT '',
    uuid TEXT NOT NULL DEFAULT '',
    fechatimbrado TEXT NOT NULL DEFAULT '',
    sellocfd TEXT NOT NULL DEFAULT '',
    nocertificadosat TEXT NOT NULL DEFAULT '',
    sellosat TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idnota)
);
CREATE UNIQUE INDEX notas_timbrado_uuid ON "notas timbrado" (uuid) WHERE uuid <> '';

-- @doc Cancellation requests of an electronic note sent to the stamping provider (one row per attempt) with the provider's answer. Written by: the note cancellation-request procedure. Read by: the note window's cancellation, which finishes in the books a note whose cancellation the provider accepted before without asking it again.
CREATE TABLE "notas cancelacion" (
    idnotacancelacion INTEGER PRIMARY KEY AUTOINCREMENT,
    idnota INTEGER NOT NULL,
    uuid TEXT NOT NULL DEFAULT '',
    numsolicitud INTEGER NOT NULL DEFAULT 0,
    fechasolicitud TIMESTAMP,
    code TEXT NOT NULL DEFAULT '',
    message TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX notas_cancelacion_nota ON "notas cancelacion" (idnota);
CREATE INDEX notas_cancelacion_uuid ON "notas cancelacion" (uuid);

-- @doc Remission notes ("notas de remisión") of older installations with their current balance and latest register row, which a deposit-voucher deletion moves back. Written by: deposit-voucher delete procedure. Read by: the same procedure.
-- @choice Only the delete procedure of deposit vouchers names this table; it keeps the minimum a remission note needs: owner, customer, number, date, total, balance and the latest register row.
CREATE TABLE "notas remision" (
    idnotaremision INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idcliente INTEGER NOT NULL DEFAULT 0,
    numnotaremision INTEGER NOT NULL DEFAULT 0,
    fecha TIMESTAMP,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    saldoapagar BIGINT NOT NULL DEFAULT 0,
    estadoregistro TEXT NOT NULL DEFAULT '',
    idnotaremisionregistro INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

-- @doc Remissions (delivery notes) of customers and suppliers: parties, number and prefix, currency, date, terms, rates, amounts, printed payment data, purchase-order references, current balance and state. Written by: remission procedures (create, delete), register procedure (balance), deposit-voucher delete procedure. Read by: vista_remisiones_datos_principales, vista_remisiones_datos_completos, remission lookups, collections, driver settlements.
-- @choice cantidadpagada, saldoapagar and estadoregistro hold the current balance and idremisionregistro the latest register row, as for invoices; estadoremision is "Activo" or "Cancelado".
CREATE TABLE remisiones (
    idremision INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idcliente INTEGER NOT NULL DEFAULT 0,
    idproveedor INTEGER NOT NULL DEFAULT 0,
    idvendedor INTEGER NOT NULL DEFAULT 0,
    tipopago TEXT NOT NULL DEFAULT '',
    tiporemision TEXT NOT NULL DEFAULT 'Cliente',
    prefijo TEXT NOT NULL DEFAULT '',
    numremision INTEGER NOT NULL DEFAULT 0,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    fecharemision TIMESTAMP NOT NULL,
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
    clasificacionrem TEXT NOT NULL DEFAULT '',
    formapago TEXT NOT NULL DEFAULT '',
    estadoregistro TEXT NOT NULL DEFAULT 'Pendiente de pago',
    estadoremision TEXT NOT NULL DEFAULT 'Activo',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    saldoapagar BIGINT NOT NULL DEFAULT 0,
    idremisionregistro INTEGER NOT NULL DEFAULT 0,
    idrfc INTEGER NOT NULL DEFAULT 0,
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
    idpoliza INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya existe ese número de remisión de clientes": per company and prefix (series); "... para ese proveedor" per supplier.
CREATE UNIQUE INDEX remisiones_cliente_numero ON remisiones (idempresa, prefijo, numremision)
    WHERE tiporemision = 'Cliente' AND numremision > 0;
CREATE UNIQUE INDEX remisiones_proveedor_numero ON remisiones (idempresa, idproveedor, prefijo, numremision)
    WHERE tiporemision = 'Proveedor' AND numremision > 0;
CREATE INDEX remisiones_periodo ON remisiones (idempresa, idsucursal, fecharemision);
-- The document search finds a remission by its number alone.
CREATE INDEX remisiones_numero ON remisiones (idempresa, numremision);
CREATE INDEX remisiones_cliente ON remisiones (idcliente);
CREATE INDEX remisiones_vendedor ON remisiones (idvendedor, fecharemision);

-- @doc Lines of a remission: product, key, number and unit, description, unit price, quantity, amounts, taxes, movement type, ledger account and optional links. Written by: remission line procedure. Read by: vista_remisiones_detalles, vista_remisiones_datos_completos, vista_conta_rem_reg, driver settlements.
CREATE TABLE "remisiones detalles" (
    idremisiondetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idremision INTEGER NOT NULL,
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
CREATE INDEX remisiones_detalles_remision ON "remisiones detalles" (idremision);

-- @doc Payment register of a remission: one row per movement of its balance with the paying document (cheque, deposit voucher, note, advance). Written by: remission register procedure (deposit window), deposit-voucher delete procedure. Read by: vista_remisiones_registro, vista_conta_rem_reg, collections.
CREATE TABLE "remisiones registro" (
    idremisionregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idremision INTEGER NOT NULL,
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
    estadoregistropago TEXT NOT NULL DEFAULT 'Activo',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX remisiones_registro_remision ON "remisiones registro" (idremision, tiporegistro);
CREATE INDEX remisiones_registro_ficha ON "remisiones registro" (idfichadeposito);

-- @doc Receipts (non-fiscal sales documents) of customers or suppliers: parties, type, prefix and number, date, terms, rates, amounts, state and current balance. Written by: receipt procedures (create, cancel, delete), receipt register procedure. Read by: vista_recibos_datos_principales, vista_recibos_datos_completos, receipt lookups, collections, statements.
-- @choice cantidadpagada, saldoapagar and estadoregistro hold the current balance and idreciboregistro the latest register row; estadorecibo is "Activo" or "Cancelado".
CREATE TABLE recibos (
    idrecibo INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idcliente INTEGER NOT NULL DEFAULT 0,
    idproveedor INTEGER NOT NULL DEFAULT 0,
    idvendedor INTEGER NOT NULL DEFAULT 0,
    tipopago TEXT NOT NULL DEFAULT '',
    tiporecibo TEXT NOT NULL DEFAULT 'Cliente',
    prefijo TEXT NOT NULL DEFAULT '',
    numrecibo INTEGER NOT NULL DEFAULT 0,
    fecharecibo TIMESTAMP NOT NULL,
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
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    totalpagarletra TEXT NOT NULL DEFAULT '',
    formapago TEXT NOT NULL DEFAULT '',
    estadoregistro TEXT NOT NULL DEFAULT 'Pendiente de pago',
    estadorecibo TEXT NOT NULL DEFAULT 'Activo',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    saldoapagar BIGINT NOT NULL DEFAULT 0,
    idreciboregistro INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    tipocliente TEXT NOT NULL DEFAULT '',
    eliminado INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya existe ese número de recibo de clientes" / "... para ese proveedor".
CREATE UNIQUE INDEX recibos_cliente_numero ON recibos (idempresa, prefijo, numrecibo)
    WHERE tiporecibo = 'Cliente' AND numrecibo > 0;
CREATE UNIQUE INDEX recibos_proveedor_numero ON recibos (idempresa, idproveedor, prefijo, numrecibo)
    WHERE tiporecibo = 'Proveedor' AND numrecibo > 0;
CREATE INDEX recibos_periodo ON recibos (idempresa, idsucursal, fecharecibo);
CREATE INDEX recibos_cliente ON recibos (idcliente);

-- @doc Lines of a receipt: product, description, unit price, quantity, amounts, taxes, movement type. Written by: receipt line procedure. Read by: vista_recibos_detalles, vista_recibos_datos_completos.
CREATE TABLE "recibos detalles" (
    idrecibodetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idrecibo INTEGER NOT NULL,
    idproducto INTEGER NOT NULL DEFAULT 0,
    descripcion TEXT NOT NULL DEFAULT '',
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
    totalpagar BIGINT NOT NULL DEFAULT 0,
    tipomovimiento TEXT NOT NULL DEFAULT '',
    fecharegistro TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX recibos_detalles_recibo ON "recibos detalles" (idrecibo);

-- @doc Payment register of a receipt: one row per movement of its balance with the paying document. Written by: receipt register procedure (deposit window), deposit-voucher delete procedure. Read by: vista_recibos_registro, collections.
CREATE TABLE "recibos registro" (
    idreciboregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idrecibo INTEGER NOT NULL,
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
    estadoregistropago TEXT NOT NULL DEFAULT 'Activo',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX recibos_registro_recibo ON "recibos registro" (idrecibo, tiporegistro);
CREATE INDEX recibos_registro_ficha ON "recibos registro" (idfichadeposito);
