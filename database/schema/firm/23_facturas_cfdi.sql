-- CFDI records of an invoice: XML file, stamp data, cancellation requests, related CFDI, the payments
-- complement, the notaries complement with its notary catalogue, and the foreign-trade complement.

-- @doc XML text and file base name of an invoice's CFDI (one per invoice), and the sealed document as it was sent to be stamped. Written by: the invoice XML procedures (store the XML, derive the file name), the stamping road (the sealed document, before its file). Read by: the invoice, payment-receipt and waybill windows before rendering a PDF, the SAT status windows, the stamping road (a sealed document stamped later), the start's list of documents waiting for their stamp.
CREATE TABLE "facturas xml" (
    idfacturaxml INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    nomarchivoxml TEXT NOT NULL DEFAULT '',
    xml TEXT,
    -- The sealed document (invoice, payment receipt, waybill) as its
    -- unstamped file holds it: a later stamp sends this copy, and writes the
    -- file again from it when the file is gone or differs.
    xmlsellado TEXT,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idfactura)
);

-- @doc Stamp data of a stamped CFDI (invoice, payment receipt, waybill): provider, folio settings used, version, UUID, stamp date, the issuer's seal as stamped, the SAT certificate number and seal. Written by: the stamp procedure after stamping. Read by: vista_facturas_datos_principales, printed representation.
-- @choice Kept apart from the invoice row, one row per document and one per UUID, so a document is never stamped twice on record.
CREATE TABLE "facturas timbrado" (
    idfacturatimbrado INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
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
    UNIQUE (idfactura)
);
CREATE UNIQUE INDEX facturas_timbrado_uuid ON "facturas timbrado" (uuid) WHERE uuid <> '';

-- @doc Cancellation requests of a CFDI sent to the stamping provider (one row per attempt) with the provider's answer and, once queried, the SAT status answer. Written by: cancellation-request procedure, SAT status procedure. Read by: vista_facturas_cancelacion, vista_facturas_canceladas, SAT status and mass-cancellation windows.
CREATE TABLE "facturas cancelacion" (
    idfacturacancelacion INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    uuid TEXT NOT NULL DEFAULT '',
    numsolicitud INTEGER NOT NULL DEFAULT 0,
    fechasolicitud TIMESTAMP,
    code TEXT NOT NULL DEFAULT '',
    message TEXT NOT NULL DEFAULT '',
    solicitud INTEGER NOT NULL DEFAULT 1,
    foliosustituto TEXT NOT NULL DEFAULT '',
    consultado INTEGER NOT NULL DEFAULT 0,
    fechaconsulta TIMESTAMP,
    http_code TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    escancelable TEXT NOT NULL DEFAULT '',
    estatuscancelacion TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_cancelacion_factura ON "facturas cancelacion" (idfactura);

-- @doc Related CFDI of a document (its "CfdiRelacionados"): the related invoice and the SAT relation type. Written by: related-CFDI procedure of the invoice and payment-receipt windows. Read by: vista_facturas_cfdi_relacionados.
-- @choice Named after the view that reads it back.
CREATE TABLE "facturas cfdi relacionados" (
    idfacturacfdirel INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    idfacturarel INTEGER NOT NULL,
    idcattiporelacion INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idfactura, idfacturarel, idcattiporelacion)
);
CREATE INDEX facturas_cfdi_rel_relacionada ON "facturas cfdi relacionados" (idfacturarel);

-- @doc Payments of a payment receipt (payments complement 1.0/2.0): date, SAT form and currency, amount, ordering and receiving accounts, payment chain data, the deposit voucher that records the money, and the taxes of the paid parts (several payments). Written by: payment-record procedure of the payment-receipt window. Read by: vista_facturas_complpago, vista_facturas_complpago_datos_completos.
CREATE TABLE "facturas complpago" (
    idfacturacomplpago INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    version TEXT NOT NULL DEFAULT '',
    fechapago TIMESTAMP,
    idcatformapago INTEGER NOT NULL DEFAULT 0,
    idcatmoneda INTEGER NOT NULL DEFAULT 0,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 10000000000,
    monto BIGINT NOT NULL DEFAULT 0,
    numoperacion TEXT NOT NULL DEFAULT '',
    idbancoctaorigen INTEGER NOT NULL DEFAULT 0,
    rfcemisorctaord TEXT NOT NULL DEFAULT '',
    nombancoord TEXT NOT NULL DEFAULT '',
    ctaordenante TEXT NOT NULL DEFAULT '',
    idbancoctaben INTEGER NOT NULL DEFAULT 0,
    rfcemisorctaben TEXT NOT NULL DEFAULT '',
    nombancoben TEXT NOT NULL DEFAULT '',
    ctabeneficiario TEXT NOT NULL DEFAULT '',
    tipocadpago TEXT NOT NULL DEFAULT '',
    certpago TEXT NOT NULL DEFAULT '',
    cadpago TEXT NOT NULL DEFAULT '',
    sellopago TEXT NOT NULL DEFAULT '',
    idficha INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- The taxes of the parts of invoices the payment pays, as the capture of
    -- several payments adds them up (its payments 2.0 "ImpuestosP" and totals).
    -- NULL in a payment saved before they were kept: its reader works them out
    -- from the invoices the payment pays.
    impretiva BIGINT,
    impretisr BIGINT,
    impieps BIGINT,
    basetrasiva16 BIGINT,
    imptrasiva16 BIGINT,
    basetrasiva8 BIGINT,
    imptrasiva8 BIGINT,
    basetrasiva0 BIGINT,
    imptrasiva0 BIGINT,
    basetrasivaexento BIGINT,
    -- The day's exchange rate the invoices in another currency were paid at
    -- (a payment in pesos keeps no rate of its own in tipocambio).
    tipocambiodia BIGINT
);
CREATE INDEX facturas_complpago_factura ON "facturas complpago" (idfactura);

-- @doc Invoices paid by one payment of a payment receipt ("documentos relacionados"): UUID and id of the paid invoice, instalment number, balances and the taxes of the paid part. Written by: related-document procedure of the payment-receipt window. Read by: vista_facturas_complpago_doctorel (next instalment number), vista_facturas_complpago_datos_completos.
CREATE TABLE "facturas complpago doctorel" (
    iddoctorel INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturacomplpago INTEGER NOT NULL,
    idfactura INTEGER NOT NULL,
    iddocumento TEXT NOT NULL DEFAULT '',
    idfacturadr INTEGER NOT NULL DEFAULT 0,
    numparcialidad INTEGER NOT NULL DEFAULT 0,
    impsaldoant BIGINT NOT NULL DEFAULT 0,
    imppagado BIGINT NOT NULL DEFAULT 0,
    impsaldoinsoluto BIGINT NOT NULL DEFAULT 0,
    totalimpret BIGINT NOT NULL DEFAULT 0,
    totalimptras BIGINT NOT NULL DEFAULT 0,
    porciva BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    porcretiva BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    porcretisr BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    porcieps BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    idcatmonedadr INTEGER NOT NULL DEFAULT 0,
    tipocambiodr BIGINT NOT NULL DEFAULT 10000000000,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_complpago_doctorel_pago ON "facturas complpago doctorel" (idfacturacomplpago);
CREATE INDEX facturas_complpago_doctorel_factura ON "facturas complpago doctorel" (idfactura);
CREATE INDEX facturas_complpago_doctorel_dr ON "facturas complpago doctorel" (idfacturadr);

-- @doc Catalogue of notaries public (number, name, CURP, notary office, its SAT state, adscription) used by the notaries complement. Written by: notary procedures (create, modify). Read by: vista_notarios, notary picker and CURP lookup.
CREATE TABLE notarios (
    idnotario INTEGER PRIMARY KEY AUTOINCREMENT,
    numnotario INTEGER NOT NULL DEFAULT 0,
    nomnotario TEXT NOT NULL DEFAULT '',
    curp TEXT NOT NULL DEFAULT '',
    numnotaria INTEGER NOT NULL DEFAULT 0,
    identidadsat INTEGER NOT NULL DEFAULT 0,
    adscripcion TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya se encuentra este número de notario" (0 is what the window sends before the procedure numbers the row).
CREATE UNIQUE INDEX notarios_numero ON notarios (numnotario) WHERE numnotario > 0;
CREATE INDEX notarios_curp ON notarios (curp);

-- @doc Notaries complement of an invoice (one per invoice): version, notary, instrument, signing date, operation amount, subtotal, IVA and the co-ownership flags of sellers and buyers. Written by: notaries-complement procedure of the electronic invoice window. Read by: vista_facturas_notarios, the complement lookup by invoice.
CREATE TABLE "facturas notarios" (
    idfacturanotario INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    version TEXT NOT NULL DEFAULT '1.0',
    idnotario INTEGER NOT NULL DEFAULT 0,
    numinstrumento INTEGER NOT NULL DEFAULT 0,
    fechafirma TIMESTAMP,
    montooperacion BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    coprosocconyugale INTEGER NOT NULL DEFAULT 0,
    coprosocconyugala INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idfactura)
);

-- @doc Properties of a notaries complement: property type, address, municipality, SAT state, country and postal code. Written by: the property procedure of the notaries complement. Read by: vista_facturas_notarios_inmuebles.
CREATE TABLE "facturas notarios inmuebles" (
    idfacturanotarioinmueble INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturanotario INTEGER NOT NULL,
    tipoinmueble TEXT NOT NULL DEFAULT '',
    calle TEXT NOT NULL DEFAULT '',
    numexterior TEXT NOT NULL DEFAULT '',
    numinterior TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    localidad TEXT NOT NULL DEFAULT '',
    referencia TEXT NOT NULL DEFAULT '',
    municipio TEXT NOT NULL DEFAULT '',
    identidadsat INTEGER NOT NULL DEFAULT 0,
    pais TEXT NOT NULL DEFAULT '',
    codigopostal TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_notarios_inmuebles_not ON "facturas notarios inmuebles" (idfacturanotario);

-- @doc Sellers ("enajenantes") of a notaries complement with their share in percent. Written by: the seller procedure of the notaries complement. Read by: the sellers query of the invoice window and printed representation.
CREATE TABLE "facturas notarios enajenantes" (
    idfacturanotarioenajenante INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturanotario INTEGER NOT NULL,
    nombre TEXT NOT NULL DEFAULT '',
    appaterno TEXT NOT NULL DEFAULT '',
    apmaterno TEXT NOT NULL DEFAULT '',
    rfc TEXT NOT NULL DEFAULT '',
    curp TEXT NOT NULL DEFAULT '',
    porcentaje BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_notarios_enaj_not ON "facturas notarios enajenantes" (idfacturanotario);

-- @doc Buyers ("adquirientes") of a notaries complement with their share in percent. Written by: the buyer procedure of the notaries complement. Read by: the buyers query of the invoice window and printed representation.
CREATE TABLE "facturas notarios adquirientes" (
    idfacturanotarioadquiriente INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturanotario INTEGER NOT NULL,
    nombre TEXT NOT NULL DEFAULT '',
    appaterno TEXT NOT NULL DEFAULT '',
    apmaterno TEXT NOT NULL DEFAULT '',
    rfc TEXT NOT NULL DEFAULT '',
    curp TEXT NOT NULL DEFAULT '',
    porcentaje BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_notarios_adq_not ON "facturas notarios adquirientes" (idfacturanotario);

-- @doc Foreign-trade complement of an export invoice (one per invoice): version, SAT keys of transfer reason, operation type, customs document and Incoterm, certificate of origin, exporter number, subdivision, remarks, dollar exchange rate and total, and the parties, with the addresses the CFDI states for the issuer, the receiver and the addressee (street, state and country in the SAT's keys, postal code) and the addressee's name and tax registration number abroad (empty in a complement saved before they were kept). Written by: foreign-trade procedure of the electronic invoice window. Read by: the complement lookup by invoice, the invoice window, the builder of a saved invoice's CFDI.
CREATE TABLE "facturas comext" (
    idfacturacomext INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    version TEXT NOT NULL DEFAULT '',
    idcatmotivotraslado INTEGER NOT NULL DEFAULT 0,
    idcattipooperacion INTEGER NOT NULL DEFAULT 0,
    idcatclavepedimento INTEGER NOT NULL DEFAULT 0,
    certificadoorigen INTEGER NOT NULL DEFAULT 0,
    numcertificado TEXT NOT NULL DEFAULT '',
    numexportador TEXT NOT NULL DEFAULT '',
    idcatincoterm INTEGER NOT NULL DEFAULT 0,
    subdivision INTEGER NOT NULL DEFAULT 0,
    observaciones TEXT NOT NULL DEFAULT '',
    tipocambiousd BIGINT NOT NULL DEFAULT 0,
    totalusd BIGINT NOT NULL DEFAULT 0,
    idemisor INTEGER NOT NULL DEFAULT 0,
    idpropietario INTEGER NOT NULL DEFAULT 0,
    idreceptor INTEGER NOT NULL DEFAULT 0,
    iddestinatario INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    calleemisor TEXT NOT NULL DEFAULT '',
    estadoemisor TEXT NOT NULL DEFAULT '',
    paisemisor TEXT NOT NULL DEFAULT '',
    cpemisor TEXT NOT NULL DEFAULT '',
    callereceptor TEXT NOT NULL DEFAULT '',
    estadoreceptor TEXT NOT NULL DEFAULT '',
    paisreceptor TEXT NOT NULL DEFAULT '',
    cpreceptor TEXT NOT NULL DEFAULT '',
    nomdestinatario TEXT NOT NULL DEFAULT '',
    numregidtrib TEXT NOT NULL DEFAULT '',
    calledestinatario TEXT NOT NULL DEFAULT '',
    estadodestinatario TEXT NOT NULL DEFAULT '',
    paisdestinatario TEXT NOT NULL DEFAULT '',
    cpdestinatario TEXT NOT NULL DEFAULT '',
    numregidtribreceptor TEXT NOT NULL DEFAULT '',
    UNIQUE (idfactura)
);

-- @doc Goods lines of a foreign-trade complement: identification number, tariff fraction, description, customs quantity, unit and values, brand, model, serial number. Written by: foreign-trade goods procedure. Read by: the invoice window.
-- @choice Named after its header table; "Ya se encuentra este no de identificación" is made true by a unique key on the complement and the identification number.
CREATE TABLE "facturas comext detalles" (
    idfacturacomextdet INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturacomext INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    idfacturadetalle INTEGER NOT NULL DEFAULT 0,
    noidentificacion TEXT NOT NULL DEFAULT '',
    fraccionarancelaria TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    cantidadad BIGINT NOT NULL DEFAULT 0,
    idcatunidadad INTEGER NOT NULL DEFAULT 0,
    valorunitarioad BIGINT NOT NULL DEFAULT 0,
    valordolaresad BIGINT NOT NULL DEFAULT 0,
    marca TEXT NOT NULL DEFAULT '',
    modelo TEXT NOT NULL DEFAULT '',
    submodelo TEXT NOT NULL DEFAULT '',
    numeroserie TEXT NOT NULL DEFAULT '',
    tienemasatributos INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idfacturacomext, noidentificacion)
);

-- @doc Specific descriptions of a foreign-trade goods line (its "DescripcionesEspecificas": brand, model, submodel, serial number), one row each in capture order; the goods line keeps the first in its own columns. Written by: stpAltaFacturaComExtDesc. Read by: the invoice window (goods of a saved invoice).
CREATE TABLE "facturas comext descripciones" (
    idfacturacomextdesc INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturacomextdet INTEGER NOT NULL,
    idfacturacomext INTEGER NOT NULL,
    idfactura INTEGER NOT NULL,
    marca TEXT NOT NULL DEFAULT '',
    modelo TEXT NOT NULL DEFAULT '',
    submodelo TEXT NOT NULL DEFAULT '',
    numeroserie TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_comext_descripciones_det ON "facturas comext descripciones" (idfacturacomextdet);
CREATE INDEX facturas_comext_descripciones_factura ON "facturas comext descripciones" (idfactura);
