-- SAT catalogues shared by every client firm: the small CFDI catalogues the program reads from the
-- central database, the carta porte place and goods catalogues, the SAT grouping-code list and the
-- base chart of accounts.

-- @doc SAT export keys of the CFDI 4.0 (c_Exportacion). Written by: SAT catalogue load. Read by: vista_cat_exportacion, export-key lists and lookups.
CREATE TABLE "cat exportacion" (
    idcatexportacion INTEGER PRIMARY KEY AUTOINCREMENT,
    numexportacion INTEGER NOT NULL DEFAULT 0,
    cveexportacion VARCHAR(2) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    UNIQUE (cveexportacion)
);

-- @doc SAT tax-object keys of the CFDI 4.0 (c_ObjetoImp). Written by: SAT catalogue load. Read by: vista_cat_objetoimp, tax-object lists and lookups.
CREATE TABLE "cat objetoimp" (
    idcatobjetoimp INTEGER PRIMARY KEY AUTOINCREMENT,
    numobjetoimp INTEGER NOT NULL DEFAULT 0,
    cveobjetoimp VARCHAR(2) NOT NULL,
    nomobjetoimp TEXT NOT NULL DEFAULT '',
    UNIQUE (cveobjetoimp)
);

-- @doc SAT months and two-month periods of the global invoice (c_Meses; numbers above 12 are the two-month periods). Written by: SAT catalogue load. Read by: month lists of the global-invoice capture.
CREATE TABLE "cat meses" (
    idcatmeses INTEGER PRIMARY KEY AUTOINCREMENT,
    nummeses INTEGER NOT NULL DEFAULT 0,
    cvemeses VARCHAR(2) NOT NULL,
    nommeses TEXT NOT NULL DEFAULT '',
    UNIQUE (cvemeses)
);

-- @doc SAT periodicities of the global invoice (c_Periodicidad). Written by: SAT catalogue load. Read by: periodicity list of the global-invoice capture.
CREATE TABLE "cat periodicidad" (
    idcatperiodicidad INTEGER PRIMARY KEY AUTOINCREMENT,
    numperiodicidad INTEGER NOT NULL DEFAULT 0,
    cveperiodicidad VARCHAR(2) NOT NULL,
    nomperiodicidad TEXT NOT NULL DEFAULT '',
    UNIQUE (cveperiodicidad)
);

-- @doc SAT voucher types (c_TipoDeComprobante: I, E, T, N, P). Written by: SAT catalogue load. Read by: voucher-type lookup of the CFDI windows.
CREATE TABLE "cat tipo comprobante" (
    idcattipocomprobante INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipocomprobante INTEGER NOT NULL DEFAULT 0,
    cvetipocomprobante VARCHAR(1) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    UNIQUE (cvetipocomprobante)
);

-- @doc Default SAT keys per document kind (product, unit, payment form and method, currency), e.g. for "Nota" and "Pago". Written by: installation. Read by: default-keys lookup of the note and payment-receipt windows.
CREATE TABLE "cat datos sat" (
    idcatdatossat INTEGER PRIMARY KEY AUTOINCREMENT,
    nomcomprobante VARCHAR(50) NOT NULL,
    claveprodserv VARCHAR(8) NOT NULL DEFAULT '',
    claveunidad VARCHAR(5) NOT NULL DEFAULT '',
    cveformapago VARCHAR(3) NOT NULL DEFAULT '',
    cvemetodopago VARCHAR(3) NOT NULL DEFAULT '',
    cvemoneda VARCHAR(3) NOT NULL DEFAULT '',
    UNIQUE (nomcomprobante)
);
INSERT INTO "cat datos sat" (nomcomprobante, claveprodserv, claveunidad, cveformapago, cvemetodopago, cvemoneda) VALUES ('Nota', '84111506', 'ACT', '', 'PUE', 'MXN');
INSERT INTO "cat datos sat" (nomcomprobante, claveprodserv, claveunidad, cveformapago, cvemetodopago, cvemoneda) VALUES ('Pago', '84111506', 'ACT', '', '', 'XXX');

-- @doc Carta porte goods keys shared by every firm (c_ClaveProdServCP) with the hazardous-material flag. Written by: SAT catalogue load, carta porte catalogue import. Read by: vista_catcp_catprodserv, goods-key filter procedure.
CREATE TABLE "catcp catalogo productos servicios" (
    idcatcpcatprodserv INTEGER PRIMARY KEY AUTOINCREMENT,
    numprodserv INTEGER NOT NULL DEFAULT 0,
    claveprodserv VARCHAR(10) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    palabrasim TEXT NOT NULL DEFAULT '',
    matpeligroso VARCHAR(5) NOT NULL DEFAULT '',
    UNIQUE (claveprodserv)
);

-- @doc Carta porte weight units (c_ClaveUnidadPeso). Written by: SAT catalogue load, carta porte catalogue import. Read by: vista_catcp_claveunidadpeso, weight-unit filter procedure.
CREATE TABLE "catcp clave unidad peso" (
    idcatcpclaveunidadpeso INTEGER PRIMARY KEY AUTOINCREMENT,
    numclaveunidadpeso INTEGER NOT NULL DEFAULT 0,
    claveunidad VARCHAR(5) NOT NULL,
    nomunidad TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    nota TEXT NOT NULL DEFAULT '',
    simbolo VARCHAR(30) NOT NULL DEFAULT '',
    bandera VARCHAR(30) NOT NULL DEFAULT '',
    UNIQUE (claveunidad)
);

-- @doc Postal codes with their state, municipality, locality and border-stimulus flag (c_CodigoPostal). Written by: SAT catalogue load, carta porte catalogue import. Read by: address capture of customers and waybills.
CREATE TABLE "catcp codigospostales" (
    idcatcpcodpostal INTEGER PRIMARY KEY AUTOINCREMENT,
    numcodpostal INTEGER NOT NULL DEFAULT 0,
    cvecodpostal VARCHAR(5) NOT NULL,
    cveestado VARCHAR(3) NOT NULL DEFAULT '',
    cvemunicipio VARCHAR(3) NOT NULL DEFAULT '',
    cvelocalidad VARCHAR(2) NOT NULL DEFAULT '',
    estimulofiscal INTEGER NOT NULL DEFAULT 0,
    UNIQUE (cvecodpostal)
);

-- @doc Colonias of each postal code (c_Colonia). Written by: SAT catalogue load, carta porte catalogue import. Read by: vista_catcp_colonias.
CREATE TABLE "catcp colonia" (
    idcatcpcolonia INTEGER PRIMARY KEY AUTOINCREMENT,
    numcolonia INTEGER NOT NULL DEFAULT 0,
    clavecolonia VARCHAR(4) NOT NULL,
    clavecodpostal VARCHAR(5) NOT NULL,
    nomcolonia TEXT NOT NULL DEFAULT '',
    UNIQUE (clavecodpostal, clavecolonia)
);

-- @doc Carta porte stations by transport key (c_Estaciones). Written by: SAT catalogue load, carta porte catalogue import. Read by: waybill capture.
CREATE TABLE "catcp estaciones" (
    idcatcpestacion INTEGER PRIMARY KEY AUTOINCREMENT,
    numestacion INTEGER NOT NULL DEFAULT 0,
    cvetransporte VARCHAR(2) NOT NULL DEFAULT '',
    cveestacion VARCHAR(20) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    nacionalidad VARCHAR(50) NOT NULL DEFAULT '',
    designadoriata VARCHAR(20) NOT NULL DEFAULT '',
    lineaferrea VARCHAR(50) NOT NULL DEFAULT '',
    UNIQUE (cvetransporte, cveestacion)
);

-- @doc Localities by state (c_Localidad). Written by: SAT catalogue load, carta porte catalogue import. Read by: vista_catcp_localidad.
CREATE TABLE "catcp localidad" (
    idcatcplocalidad INTEGER PRIMARY KEY AUTOINCREMENT,
    numlocalidad INTEGER NOT NULL DEFAULT 0,
    cvelocalidad VARCHAR(2) NOT NULL,
    cveestado VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    UNIQUE (cveestado, cvelocalidad)
);

-- @doc Hazardous materials (c_MaterialPeligroso); the SAT list repeats some keys with other classes. Written by: SAT catalogue load, carta porte catalogue import. Read by: vista_catcp_materialpeligroso, hazardous-material filter procedure.
CREATE TABLE "catcp material peligroso" (
    idcacpmatpeligroso INTEGER PRIMARY KEY AUTOINCREMENT,
    nummatpeligroso INTEGER NOT NULL DEFAULT 0,
    clavematpeligroso VARCHAR(10) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    clasediv VARCHAR(20) NOT NULL DEFAULT '',
    pelsec VARCHAR(20) NOT NULL DEFAULT '',
    nomtecnico TEXT NOT NULL DEFAULT ''
);
CREATE INDEX catcp_material_peligroso_clave ON "catcp material peligroso" (clavematpeligroso);

-- @doc Municipalities by state (c_Municipio). Written by: SAT catalogue load, carta porte catalogue import. Read by: vista_catcp_municipio.
CREATE TABLE "catcp municipio" (
    idcatcpmunicipio INTEGER PRIMARY KEY AUTOINCREMENT,
    nummunicipio INTEGER NOT NULL DEFAULT 0,
    cvemunicipio VARCHAR(3) NOT NULL,
    cveestado VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    UNIQUE (cveestado, cvemunicipio)
);

-- @doc Company keys offered in the company master; some switch menus and layouts ("FLETERA", "TRANSPORTES", "AGENCIA VIAJES"...). Written by: installation. Read by: company-key list of the company master.
CREATE TABLE "claves empresas" (
    idclaveempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    numclaveempresa INTEGER NOT NULL DEFAULT 0,
    nomclaveempresa VARCHAR(20) NOT NULL,
    UNIQUE (nomclaveempresa)
);
INSERT INTO "claves empresas" (numclaveempresa, nomclaveempresa) VALUES (1, 'GENERAL');
INSERT INTO "claves empresas" (numclaveempresa, nomclaveempresa) VALUES (2, 'FLETERA');
INSERT INTO "claves empresas" (numclaveempresa, nomclaveempresa) VALUES (3, 'AUTOTRANSPORTES');
INSERT INTO "claves empresas" (numclaveempresa, nomclaveempresa) VALUES (4, 'TRANSPORTES');
INSERT INTO "claves empresas" (numclaveempresa, nomclaveempresa) VALUES (5, 'TRANSPORTE');
INSERT INTO "claves empresas" (numclaveempresa, nomclaveempresa) VALUES (6, 'AGENCIA VIAJES');
INSERT INTO "claves empresas" (numclaveempresa, nomclaveempresa) VALUES (7, 'ARRENDAMIENTO');
INSERT INTO "claves empresas" (numclaveempresa, nomclaveempresa) VALUES (8, 'REZEVE');
INSERT INTO "claves empresas" (numclaveempresa, nomclaveempresa) VALUES (9, 'RUZUVAZIVI');

-- @doc SAT grouping-code list of the electronic accounting (first-level accounts and their second-level accounts, with title and subtitle). Written by: installation. Read by: SAT lists of the chart windows, the account-to-SAT link procedure, the SAT mapping report.
CREATE TABLE "catalogo cuentas sat" (
    idcuentasat INTEGER PRIMARY KEY AUTOINCREMENT,
    nivel INTEGER NOT NULL DEFAULT 1,
    titulo VARCHAR(50) NOT NULL DEFAULT '',
    subtitulo VARCHAR(50) NOT NULL DEFAULT '',
    codigoagrupador VARCHAR(12) NOT NULL,
    nombrecuenta VARCHAR(200) NOT NULL DEFAULT '',
    esctamayor INTEGER NOT NULL DEFAULT 0,
    idctamayor INTEGER NOT NULL DEFAULT 0,
    UNIQUE (codigoagrupador)
);

-- @doc Base chart of accounts (titles, major accounts, subaccounts) from which each company's chart is filled; every row carries the company and branch it was registered through. Written by: base-catalogue procedures. Read by: vista_catalogo_muestra, base-catalogue windows, catalogue transfer procedure.
CREATE TABLE "catalogo muestra" (
    idcuentacontable INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL DEFAULT 0,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    nivelcuenta INTEGER NOT NULL DEFAULT 1,
    numnivel INTEGER NOT NULL DEFAULT 0,
    posicion INTEGER NOT NULL DEFAULT 0,
    numcuentacontable VARCHAR(50) NOT NULL DEFAULT '',
    nomcuentacontable VARCHAR(200) NOT NULL,
    nomcuentafijo VARCHAR(200) NOT NULL DEFAULT '',
    naturaleza VARCHAR(20) NOT NULL DEFAULT 'Deudora',
    tipocuenta VARCHAR(20) NOT NULL DEFAULT '',
    idantecesor INTEGER NOT NULL DEFAULT 0,
    idctamayor INTEGER NOT NULL DEFAULT 0,
    idctatitulo INTEGER NOT NULL DEFAULT 0,
    esctamayor INTEGER NOT NULL DEFAULT 0,
    esctatitulo INTEGER NOT NULL DEFAULT 0,
    esexenta INTEGER NOT NULL DEFAULT 0,
    estasacero INTEGER NOT NULL DEFAULT 0,
    idcuentasat INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX catalogo_muestra_antecesor ON "catalogo muestra" (idantecesor, posicion);
CREATE UNIQUE INDEX catalogo_muestra_numero_unico
    ON "catalogo muestra" (idantecesor, nivelcuenta, numcuentacontable) WHERE esctatitulo = 0;

-- @doc Module filter flags of the base chart of accounts (filters 1 to 17 of the account-filter window). Written by: base-catalogue filter procedure, filter window. Read by: vista_catalogo_muestra, catalogue transfer procedure.
CREATE TABLE "cuentas muestra filtro" (
    idcuentacontable INTEGER PRIMARY KEY,
    filtroprovbienes INTEGER NOT NULL DEFAULT 0,
    filtroprovservicios INTEGER NOT NULL DEFAULT 0,
    filtroprovextranjeros INTEGER NOT NULL DEFAULT 0,
    filtrocajachica INTEGER NOT NULL DEFAULT 0,
    filtropolizascheque INTEGER NOT NULL DEFAULT 0,
    filtroprogpagos INTEGER NOT NULL DEFAULT 0,
    filtrofacturacion INTEGER NOT NULL DEFAULT 0,
    filtronotacargocte INTEGER NOT NULL DEFAULT 0,
    filtronotacredcte INTEGER NOT NULL DEFAULT 0,
    filtroacreeddiv INTEGER NOT NULL DEFAULT 0,
    filtroactivos INTEGER NOT NULL DEFAULT 0,
    filtronotacargoprov INTEGER NOT NULL DEFAULT 0,
    filtronotacredprov INTEGER NOT NULL DEFAULT 0,
    filtrobancos INTEGER NOT NULL DEFAULT 0,
    filtrogastosflete INTEGER NOT NULL DEFAULT 0,
    filtropolizasdiario INTEGER NOT NULL DEFAULT 0,
    filtrocredinfoemp INTEGER NOT NULL DEFAULT 0
);

-- @doc SAT countries of the notaries complement, by SAT key. Written by: SAT catalogue load. Read by: notaries capture of the invoice window.
CREATE TABLE "paises sat" (
    idpaissat INTEGER PRIMARY KEY AUTOINCREMENT,
    clavesat VARCHAR(3) NOT NULL,
    nompaissat TEXT NOT NULL DEFAULT '',
    UNIQUE (clavesat)
);
