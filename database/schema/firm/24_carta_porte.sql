-- The carta porte complement of an invoice or waybill as stored by the document windows: one header per
-- invoice and its locations, goods, motor-transport data and transport figures. One set of records serves
-- the 2.0, 3.0 and 3.1 complements.

-- @doc Carta porte header of an invoice (one per invoice): version, international transport, country, transport key, total distance, weights, number of goods, IdCCP. Written by: carta porte header procedure of the waybill and electronic invoice windows. Read by: vista_facturas_carta_porte, the complement lookup by invoice, the waybill report.
CREATE TABLE "facturas carta porte" (
    idfacturacartaporte INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    version TEXT NOT NULL DEFAULT '',
    transpinternac INTEGER NOT NULL DEFAULT 0,
    entsalmerc TEXT NOT NULL DEFAULT '',
    idcatpaisorigdest INTEGER NOT NULL DEFAULT 0,
    idcvetransporte INTEGER NOT NULL DEFAULT 0,
    totaldistreckm BIGINT NOT NULL DEFAULT 0,
    pesobrutototal BIGINT NOT NULL DEFAULT 0,
    idcatcpclaveunidadpeso INTEGER NOT NULL DEFAULT 0,
    pesonetototal BIGINT NOT NULL DEFAULT 0,
    numtotalmerc INTEGER NOT NULL DEFAULT 0,
    cargoportasa BIGINT NOT NULL DEFAULT 0,
    -- Six-decimal values of the SAT kept exactly as text; the amount column beside holds them rounded to four.
    cargoportasaexacto VARCHAR(30) NOT NULL DEFAULT '',
    idautotransporte INTEGER NOT NULL DEFAULT 0,
    idccp TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- "Ya está capturada la carta porte para esta factura": one carta porte per invoice.
    UNIQUE (idfactura)
);

-- @doc Locations of a carta porte (origin and destination), numbered within their type, with sender or addressee, date and time, distance and address. Written by: carta porte location procedure. Read by: vista_facturas_carta_porte_ubicaciones, the next-location-number lookup.
CREATE TABLE "facturas carta porte ubicaciones" (
    idfacturacpubicacion INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturacartaporte INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    tipoubicacion TEXT NOT NULL DEFAULT '',
    numubicacion INTEGER NOT NULL DEFAULT 0,
    idubicacion TEXT NOT NULL DEFAULT '',
    idrfcremdest INTEGER NOT NULL DEFAULT 0,
    rfcremdest TEXT NOT NULL DEFAULT '',
    nomremdest TEXT NOT NULL DEFAULT '',
    numregidtribremdest TEXT NOT NULL DEFAULT '',
    idcatpaisremdest INTEGER NOT NULL DEFAULT 0,
    idestacion INTEGER NOT NULL DEFAULT 0,
    navtrafico TEXT NOT NULL DEFAULT '',
    fechahorasalidallegada TIMESTAMP,
    idtipoestacion INTEGER NOT NULL DEFAULT 0,
    distreckm BIGINT NOT NULL DEFAULT 0,
    calle TEXT NOT NULL DEFAULT '',
    numeroexterior TEXT NOT NULL DEFAULT '',
    numerointerior TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    localidad TEXT NOT NULL DEFAULT '',
    referencia TEXT NOT NULL DEFAULT '',
    municipio TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    idpais INTEGER NOT NULL DEFAULT 0,
    idcatestado INTEGER NOT NULL DEFAULT 0,
    idcatcpcolonia INTEGER NOT NULL DEFAULT 0,
    idcatcplocalidad INTEGER NOT NULL DEFAULT 0,
    idcatcpmunicipio INTEGER NOT NULL DEFAULT 0,
    codigopostal TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- The municipality's SAT key as the clerk chose it, and the locality's
    -- name beside its key (in localidad): a 3.3 invoice's carta porte states
    -- the key, else the name the catalogues key.
    clavemunicipio TEXT NOT NULL DEFAULT '',
    nombrelocalidad TEXT NOT NULL DEFAULT ''
);
-- A location number appears once per type in one carta porte ("Ya está capturada la carta porte de ubicaciones ...").
CREATE UNIQUE INDEX facturas_cp_ubicaciones_numero ON "facturas carta porte ubicaciones"
    (idfacturacartaporte, tipoubicacion, numubicacion) WHERE numubicacion > 0;
CREATE INDEX facturas_cp_ubicaciones_tipo ON "facturas carta porte ubicaciones" (tipoubicacion, numubicacion);

-- @doc Goods of a carta porte: SAT goods key and description, quantity and unit, dimensions, hazardous material, packaging, weights, value and currency, tariff fraction, pieces, material type. Written by: carta porte goods procedure. Read by: vista_facturas_carta_porte_mercancias.
CREATE TABLE "facturas carta porte mercancias" (
    idfacturacpmercancia INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturacartaporte INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    idcatcpcatprodserv INTEGER NOT NULL DEFAULT 0,
    cvebienestransp TEXT NOT NULL DEFAULT '',
    nombienestransp TEXT NOT NULL DEFAULT '',
    idcatcveprodstcc INTEGER NOT NULL DEFAULT 0,
    cantidad BIGINT NOT NULL DEFAULT 0,
    cantidadexacta VARCHAR(30) NOT NULL DEFAULT '',
    idcatclaveunidad INTEGER NOT NULL DEFAULT 0,
    cveunidad TEXT NOT NULL DEFAULT '',
    -- The unit as the goods line names it (the complement's Unidad), beside its SAT key.
    unidad TEXT NOT NULL DEFAULT '',
    dimensiones TEXT NOT NULL DEFAULT '',
    materialpeligroso INTEGER NOT NULL DEFAULT 0,
    idcatcpmatpeligroso INTEGER NOT NULL DEFAULT 0,
    cvematpelig TEXT NOT NULL DEFAULT '',
    idcatcptipoembalaje INTEGER NOT NULL DEFAULT 0,
    pesoenkg BIGINT NOT NULL DEFAULT 0,
    valormercancia BIGINT NOT NULL DEFAULT 0,
    valormercanciaexacto VARCHAR(30) NOT NULL DEFAULT '',
    idcatmoneda INTEGER NOT NULL DEFAULT 0,
    idcatcomextfracaran INTEGER NOT NULL DEFAULT 0,
    idfacturacomext INTEGER NOT NULL DEFAULT 0,
    idcatcpclaveunidadpeso INTEGER NOT NULL DEFAULT 0,
    pesobruto BIGINT NOT NULL DEFAULT 0,
    pesoneto BIGINT NOT NULL DEFAULT 0,
    pesotara BIGINT NOT NULL DEFAULT 0,
    numpiezas INTEGER NOT NULL DEFAULT 0,
    idcatcptipomateria INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_cp_mercancias_cp ON "facturas carta porte mercancias" (idfacturacartaporte);

-- @doc Motor-transport data of a carta porte (one per carta porte): SCT permit, vehicle configuration, plate and model year, insurers and policies, trailers, gross vehicle weight. Written by: carta porte motor-transport procedure. Read by: vista_facturas_carta_porte_autotransporte.
CREATE TABLE "facturas carta porte autotransportes" (
    idfacturacpautotransporte INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturacartaporte INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    tipotransporte TEXT NOT NULL DEFAULT '',
    idcatcptipopermiso INTEGER NOT NULL DEFAULT 0,
    numpermisosct TEXT NOT NULL DEFAULT '',
    idcatcpconfigauto INTEGER NOT NULL DEFAULT 0,
    placavm TEXT NOT NULL DEFAULT '',
    aniomodelovm INTEGER NOT NULL DEFAULT 0,
    nomsegrespcivil TEXT NOT NULL DEFAULT '',
    polsegrespcivil TEXT NOT NULL DEFAULT '',
    nomsegmedambiente TEXT NOT NULL DEFAULT '',
    polsegmedambiente TEXT NOT NULL DEFAULT '',
    nomsegcarga TEXT NOT NULL DEFAULT '',
    polsegcarga TEXT NOT NULL DEFAULT '',
    primaseguro BIGINT NOT NULL DEFAULT 0,
    primaseguroexacta VARCHAR(30) NOT NULL DEFAULT '',
    idcatcpsubtiporem INTEGER NOT NULL DEFAULT 0,
    placarem TEXT NOT NULL DEFAULT '',
    idcatcpsubtiporem2 INTEGER NOT NULL DEFAULT 0,
    placarem2 TEXT NOT NULL DEFAULT '',
    pesobrutovehicular BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- "Ya está capturada la carta porte de autotransporte para esta factura".
    UNIQUE (idfacturacartaporte)
);

-- @doc Transport figures of a carta porte (the operator and the other SAT figure types): figure of the catalogue, type, RFC, licence, name, foreign tax id and address. Written by: carta porte figure procedure. Read by: vista_facturas_carta_porte_figura.
CREATE TABLE "facturas carta porte figuratransporte" (
    idfacturacpfigura INTEGER PRIMARY KEY AUTOINCREMENT,
    idfacturacartaporte INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    idfiguratransporte INTEGER NOT NULL DEFAULT 0,
    idcatcpfiguratransporte INTEGER NOT NULL DEFAULT 0,
    rfcfigura TEXT NOT NULL DEFAULT '',
    numlicencia TEXT NOT NULL DEFAULT '',
    nombrefigura TEXT NOT NULL DEFAULT '',
    numregidtribfigura TEXT NOT NULL DEFAULT '',
    idcatpais INTEGER NOT NULL DEFAULT 0,
    calle TEXT NOT NULL DEFAULT '',
    numeroexterior TEXT NOT NULL DEFAULT '',
    numerointerior TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    localidad TEXT NOT NULL DEFAULT '',
    referencia TEXT NOT NULL DEFAULT '',
    municipio TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    idpais INTEGER NOT NULL DEFAULT 0,
    idcatestado INTEGER NOT NULL DEFAULT 0,
    codigopostal TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX facturas_cp_figura_cp ON "facturas carta porte figuratransporte" (idfacturacartaporte);
