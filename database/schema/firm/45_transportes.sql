-- Freight records of documents: the freight record and package lines of a waybill invoice, the
-- freight record and package lines of another document (the non-fiscal carta porte of a remission),
-- and the load reports that list the waybills a truck carries on one trip.

-- @doc Freight record of a waybill invoice (one per invoice): sender, addressee, route, pick-up and delivery, fraction, handling, charge type, permit holder, truck, driver, tariffs, weights, declared value, the nine charges and the re-shipment notes. Written by: stpAltaFacturaTrans (waybill window, freight-invoice import), stpAltaGuia (waybill import). Read by: vista_facturas_transportes, vista_facturas_transportes_cobros, vista_informe_carga_detalles, the freight-record lookup of an invoice.
-- @choice The fraction tariff (pTarifaFrac) is kept as tarifafrac; the views give it under the names the windows read (tarfiafrac, cuotaconv).
CREATE TABLE "facturas transportes" (
    idfacturatransporte INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    idremitente INTEGER NOT NULL DEFAULT 0,
    iddestinatario INTEGER NOT NULL DEFAULT 0,
    idorigen INTEGER NOT NULL DEFAULT 0,
    iddestino INTEGER NOT NULL DEFAULT 0,
    idrecoleccion INTEGER NOT NULL DEFAULT 0,
    identrega INTEGER NOT NULL DEFAULT 0,
    idfraccion INTEGER NOT NULL DEFAULT 0,
    idmaniobra INTEGER NOT NULL DEFAULT 0,
    idtipocobro INTEGER NOT NULL DEFAULT 0,
    idpermisionario INTEGER NOT NULL DEFAULT 0,
    idcamion INTEGER NOT NULL DEFAULT 0,
    idchofer INTEGER NOT NULL DEFAULT 0,
    tarifarec BIGINT NOT NULL DEFAULT 0,
    tarifaent BIGINT NOT NULL DEFAULT 0,
    tarifafrac BIGINT NOT NULL DEFAULT 0,
    peso BIGINT NOT NULL DEFAULT 0,
    pesoest BIGINT NOT NULL DEFAULT 0,
    volumen BIGINT NOT NULL DEFAULT 0,
    valordeclarado BIGINT NOT NULL DEFAULT 0,
    flete BIGINT NOT NULL DEFAULT 0,
    seguro BIGINT NOT NULL DEFAULT 0,
    recoleccion BIGINT NOT NULL DEFAULT 0,
    entrega BIGINT NOT NULL DEFAULT 0,
    maniobrasc BIGINT NOT NULL DEFAULT 0,
    maniobrasd BIGINT NOT NULL DEFAULT 0,
    autopistas BIGINT NOT NULL DEFAULT 0,
    libramientos BIGINT NOT NULL DEFAULT 0,
    transbordadores BIGINT NOT NULL DEFAULT 0,
    otros BIGINT NOT NULL DEFAULT 0,
    observaciones TEXT NOT NULL DEFAULT '',
    descremisiones TEXT NOT NULL DEFAULT '',
    reembarco TEXT NOT NULL DEFAULT '',
    reembarcar TEXT NOT NULL DEFAULT '',
    condujode TEXT NOT NULL DEFAULT '',
    condujoa TEXT NOT NULL DEFAULT '',
    conducirade TEXT NOT NULL DEFAULT '',
    conduciraa TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idfactura)
);
CREATE INDEX facturas_transportes_remitente ON "facturas transportes" (idremitente);
CREATE INDEX facturas_transportes_destinatario ON "facturas transportes" (iddestinatario);

-- @doc Package lines of a waybill invoice: package number, class and description. Written by: stpAltaFacturaTransDet (waybill window). Read by: the waybill window and its printed representation (in the order of the id).
CREATE TABLE "facturas detalles transportes" (
    idfacturadetalletrans INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    numbulto TEXT NOT NULL DEFAULT '',
    clase TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_detalles_transportes_factura ON "facturas detalles transportes" (idfactura);

-- @doc Freight record of a document other than an invoice (documento "Remision" for the non-fiscal carta porte), one per document, with the same data as a waybill's. Written by: stpAltaTransportes (non-fiscal carta porte window). Read by: vista_transportes, vista_transportes_remision.
CREATE TABLE transportes (
    idtransporte INTEGER PRIMARY KEY AUTOINCREMENT,
    documento TEXT NOT NULL,
    iddocumento INTEGER NOT NULL,
    idremitente INTEGER NOT NULL DEFAULT 0,
    iddestinatario INTEGER NOT NULL DEFAULT 0,
    idorigen INTEGER NOT NULL DEFAULT 0,
    iddestino INTEGER NOT NULL DEFAULT 0,
    idrecoleccion INTEGER NOT NULL DEFAULT 0,
    identrega INTEGER NOT NULL DEFAULT 0,
    idfraccion INTEGER NOT NULL DEFAULT 0,
    idmaniobra INTEGER NOT NULL DEFAULT 0,
    idtipocobro INTEGER NOT NULL DEFAULT 0,
    idpermisionario INTEGER NOT NULL DEFAULT 0,
    idcamion INTEGER NOT NULL DEFAULT 0,
    idchofer INTEGER NOT NULL DEFAULT 0,
    tarifarec BIGINT NOT NULL DEFAULT 0,
    tarifaent BIGINT NOT NULL DEFAULT 0,
    tarifafrac BIGINT NOT NULL DEFAULT 0,
    peso BIGINT NOT NULL DEFAULT 0,
    pesoest BIGINT NOT NULL DEFAULT 0,
    volumen BIGINT NOT NULL DEFAULT 0,
    valordeclarado BIGINT NOT NULL DEFAULT 0,
    flete BIGINT NOT NULL DEFAULT 0,
    seguro BIGINT NOT NULL DEFAULT 0,
    recoleccion BIGINT NOT NULL DEFAULT 0,
    entrega BIGINT NOT NULL DEFAULT 0,
    maniobrasc BIGINT NOT NULL DEFAULT 0,
    maniobrasd BIGINT NOT NULL DEFAULT 0,
    autopistas BIGINT NOT NULL DEFAULT 0,
    libramientos BIGINT NOT NULL DEFAULT 0,
    transbordadores BIGINT NOT NULL DEFAULT 0,
    otros BIGINT NOT NULL DEFAULT 0,
    observaciones TEXT NOT NULL DEFAULT '',
    descremisiones TEXT NOT NULL DEFAULT '',
    reembarco TEXT NOT NULL DEFAULT '',
    reembarcar TEXT NOT NULL DEFAULT '',
    condujode TEXT NOT NULL DEFAULT '',
    condujoa TEXT NOT NULL DEFAULT '',
    conducirade TEXT NOT NULL DEFAULT '',
    conduciraa TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya está capturada esa Carta porte."
CREATE UNIQUE INDEX transportes_documento ON transportes (documento, iddocumento);

-- @doc Package lines of a freight record of transportes, with weight, volume and estimated weight. Written by: stpAltaTransporteDet (non-fiscal carta porte window). Read by: the non-fiscal carta porte window and its printed representation.
CREATE TABLE "transportes detalles" (
    idtransportedetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idtransporte INTEGER NOT NULL,
    numbulto TEXT NOT NULL DEFAULT '',
    clase TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    peso BIGINT NOT NULL DEFAULT 0,
    volumen BIGINT NOT NULL DEFAULT 0,
    pesoest BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX transportes_detalles_transporte ON "transportes detalles" (idtransporte);

-- @doc Load reports: one trip of a truck with its permit holder, driver, origin and destination; report numbers run over the whole database. Written by: stpAltaInformeCarga (load-report window, spreadsheet import). Read by: vista_informe_carga, vista_informe_carga_detalles, the report-number lookups and lists.
CREATE TABLE "informe carga" (
    idinformecarga INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idpermisionario INTEGER NOT NULL DEFAULT 0,
    idcamion INTEGER NOT NULL DEFAULT 0,
    idchofer INTEGER NOT NULL DEFAULT 0,
    numinforme INTEGER NOT NULL,
    idorigen INTEGER NOT NULL DEFAULT 0,
    iddestino INTEGER NOT NULL DEFAULT 0,
    fecha TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- Report numbers are looked up without company, so one number names one report ("Ya se encuentra ese número de informe").
CREATE UNIQUE INDEX informe_carga_numero ON "informe carga" (numinforme);
CREATE INDEX informe_carga_empresa ON "informe carga" (idempresa, idsucursal, numinforme);

-- @doc Waybill invoices loaded in a load report (one row per waybill). Written by: stpAltaInformeCargaDetalle, the delete of a report's lines before they are written again. Read by: vista_informe_carga_detalles, the load-report window, the waybills handed to drivers.
CREATE TABLE "informe carga detalles" (
    idinformecargadetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idinformecarga INTEGER NOT NULL,
    idfactura INTEGER NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX informe_carga_detalles_informe ON "informe carga detalles" (idinformecarga);
-- A waybill travels on one load report only: the window leaves out waybills already on another report.
CREATE UNIQUE INDEX informe_carga_detalles_factura ON "informe carga detalles" (idfactura);
