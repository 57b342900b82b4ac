-- Chart of accounts of each company, its registers, module filters and attached data.

-- @doc Company chart of accounts: titles (level 0), major accounts (level 1) and subaccounts (level 2) in one tree. Written by: account procedures, subaccount get-or-create routines, base-catalogue transfer. Read by: vista_cuentas_contables, every posting routine (by fixed name), reports.
-- @choice The SAT grouping account is kept as its id plus a copy of its code, name, title and first-level account (copied from conta_general."catalogo cuentas sat" by the link procedure), because a firm view cannot join a central table on every engine. idctamayor is 0 for major accounts and titles; the views give a major account itself as its own major account where they order or group by it.
CREATE TABLE "catalogo cuentas contables" (
    idcuentacontable INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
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
    esfiscal INTEGER NOT NULL DEFAULT 1,
    esexenta INTEGER NOT NULL DEFAULT 0,
    estasacero INTEGER NOT NULL DEFAULT 0,
    sinrfc INTEGER NOT NULL DEFAULT 0,
    tienesucursales INTEGER NOT NULL DEFAULT 0,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    idcuentasat INTEGER NOT NULL DEFAULT 0,
    idctamayorsat INTEGER NOT NULL DEFAULT 0,
    codigoagrupadorsat VARCHAR(12) NOT NULL DEFAULT '',
    nombrecuentasat VARCHAR(200) NOT NULL DEFAULT '',
    titulosat VARCHAR(50) NOT NULL DEFAULT '',
    idcuentacontableregistro INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- Lookups by fixed name (major accounts, then subaccounts of a major account), by number and by parent.
CREATE INDEX catalogo_cuentas_fijo ON "catalogo cuentas contables" (idempresa, nomcuentafijo, esctamayor);
CREATE INDEX catalogo_cuentas_mayor ON "catalogo cuentas contables" (idctamayor, nomcuentafijo);
CREATE INDEX catalogo_cuentas_antecesor ON "catalogo cuentas contables" (idantecesor, posicion);
CREATE INDEX catalogo_cuentas_numero ON "catalogo cuentas contables" (idempresa, numcuentacontable);
-- A posting's check of its accounts in its company's chart, one lookup an account (on PostgreSQL
-- read from the index alone).
CREATE INDEX catalogo_cuentas_empresa_id ON "catalogo cuentas contables" (idempresa, idcuentacontable);
-- Two users adding the same major account, or the same subaccount number under one parent, get a refusal.
CREATE UNIQUE INDEX catalogo_cuentas_numero_unico
    ON "catalogo cuentas contables" (idempresa, idsucursal, idantecesor, nivelcuenta, numcuentacontable)
    WHERE esctatitulo = 0;
CREATE UNIQUE INDEX catalogo_cuentas_titulo_unico
    ON "catalogo cuentas contables" (idempresa, idsucursal, nomcuentacontable)
    WHERE esctatitulo = 1;

-- @doc Registration history of each account: one row per registration event (alta, baja, modification, withdrawal); the account row points at its current one. Written by: account procedures. Read by: vista_cuentas_contables.
CREATE TABLE "cuentas contables registro" (
    idcuentacontableregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idcuentacontable INTEGER NOT NULL,
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Alta',
    estadoregistro VARCHAR(20) NOT NULL DEFAULT 'Activo',
    fecharegistro TIMESTAMP,
    fechabaja TIMESTAMP,
    modificada INTEGER NOT NULL DEFAULT 0,
    fechamodificada TIMESTAMP,
    eliminada INTEGER NOT NULL DEFAULT 0,
    fechaeliminada TIMESTAMP,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX cuentas_contables_registro_cuenta ON "cuentas contables registro" (idcuentacontable);

-- @doc Module filter flags of each account of the company chart (filters 1 to 17 of the account-filter window, in that column order). Written by: account creation, account filter procedure, filter window. Read by: vista_cuentas_contables (the account lists of every module).
-- @choice One row per account keyed by the account id; a missing row reads as every flag off.
CREATE TABLE "cuentas contables filtro" (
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
    filtrocredinfoemp INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

-- @doc Person data of subaccounts that stand for a person or firm (sundry debtors, asset suppliers). Written by: account detail procedure. Read by: vista_cuentas_contables, RFC-of-account lookup, creditor windows.
CREATE TABLE "cuentas contables detalles" (
    idcuentacontabledetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idcuentacontable INTEGER NOT NULL,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    paterno VARCHAR(50) NOT NULL DEFAULT '',
    materno VARCHAR(50) NOT NULL DEFAULT '',
    nombre VARCHAR(50) NOT NULL DEFAULT '',
    nomcompleto VARCHAR(150) NOT NULL DEFAULT '',
    numero INTEGER NOT NULL DEFAULT 0,
    tipopersona VARCHAR(50) NOT NULL DEFAULT '',
    idrfc INTEGER NOT NULL DEFAULT 0,
    tienesucursales INTEGER NOT NULL DEFAULT 0,
    esmatriz INTEGER NOT NULL DEFAULT 0,
    domicilio VARCHAR(100) NOT NULL DEFAULT '',
    numexterior VARCHAR(10) NOT NULL DEFAULT '',
    numinterior VARCHAR(10) NOT NULL DEFAULT '',
    colonia VARCHAR(100) NOT NULL DEFAULT '',
    codigopostal INTEGER NOT NULL DEFAULT 0,
    localidad VARCHAR(50) NOT NULL DEFAULT '',
    estado VARCHAR(50) NOT NULL DEFAULT '',
    pais VARCHAR(50) NOT NULL DEFAULT '',
    telefono1 VARCHAR(25) NOT NULL DEFAULT '',
    telefono2 VARCHAR(25) NOT NULL DEFAULT '',
    telefono3 VARCHAR(25) NOT NULL DEFAULT '',
    email VARCHAR(100) NOT NULL DEFAULT '',
    diascondpago BIGINT NOT NULL DEFAULT 0,
    diascondentrega BIGINT NOT NULL DEFAULT 0,
    diasprontopago BIGINT NOT NULL DEFAULT 0,
    descprontopago BIGINT NOT NULL DEFAULT 0,
    esmedico INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idcuentacontable)
);

-- @doc IEPS rate of an expense or sales account: a percentage (26.5 for 26.5 %) or a quota, as the raw count of 10^-10 units (BIGINT), so six decimals and more stay exact. Written by: account IEPS procedure. Read by: vista_cuentas_contables, IEPS checks of the expense windows.
CREATE TABLE "cuentas contables ieps" (
    idcuentacontableieps INTEGER PRIMARY KEY AUTOINCREMENT,
    idcuentacontable INTEGER NOT NULL,
    porcentajeieps BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idcuentacontable)
);

-- @doc Links of subaccounts to the entity they stand for (a supplier, customer, driver or employee). Written by: account entity procedures, subaccount get-or-create routines. Read by: vista_cuentas_entidades.
-- @choice One entity per subaccount and kind; the view spreads the entity id into idproveedor, idcliente, idchofer or idempleado by the kind name.
CREATE TABLE "cuentas contables entidades" (
    idcuentaentidad INTEGER PRIMARY KEY AUTOINCREMENT,
    idcuentacontable INTEGER NOT NULL,
    identidad INTEGER NOT NULL,
    nomentidad VARCHAR(30) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idcuentacontable, nomentidad, identidad)
);
CREATE INDEX cuentas_contables_entidades_entidad ON "cuentas contables entidades" (nomentidad, identidad);

-- @doc Exchange-difference (fluctuation) subaccount that belongs to a foreign-currency account. Written by: fluctuation get-or-create routines. Read by: vista_cuentas_contables_fluctuacion, vista_contabilidad (esfluctuacion).
CREATE TABLE "cuentas contables fluctuacion" (
    idcuentacontablefluc INTEGER PRIMARY KEY AUTOINCREMENT,
    idcuentacontable INTEGER NOT NULL,
    idcuentafluctuacion INTEGER NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idcuentacontable)
);
CREATE INDEX cuentas_contables_fluctuacion_fluc ON "cuentas contables fluctuacion" (idcuentafluctuacion);
