-- The nómina database: the separate wage system's database that the nómina entry reads (employees,
-- pay periods, concept amounts, authorisations, stamped receipts, settlements, the account links of
-- every employee's concept) and the INFONAVIT accounts window writes (subaccounts and links).  Its
-- chart of accounts is a copy kept in the firm's own chart tables, made before these scripts run, so
-- the chart procedures of the firm run here unchanged.

-- @doc Nómina database: companies of the wage system. Written by: the wage system, demo data. Read by: the nómina link window (by name), the nómina entry (the company of the link).
CREATE TABLE empresas (
    idempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    razonsocial TEXT NOT NULL DEFAULT '',
    rfc TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

-- @doc Nómina database: branches of the wage system's companies. Written by: the wage system, demo data. Read by: the nómina link window (by name).
CREATE TABLE sucursales (
    idsucursal INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL DEFAULT 0,
    nomsucursal TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

-- @doc Nómina database: wage concepts (1 salary, 177 INFONAVIT credit, 210 and 212 net pay among them), with "Percepción" marking perceptions. Written by: the wage system, demo data. Read by: the nómina entry queries, the INFONAVIT employee-accounts window.
-- @choice Named as the wage system names it, because the nómina entry queries read it by this name.
CREATE TABLE conceptos (
    idconcepto INTEGER PRIMARY KEY AUTOINCREMENT,
    numconcepto INTEGER NOT NULL DEFAULT 0,
    nomconcepto TEXT NOT NULL,
    tipoconcepto TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX conceptos_nombre ON conceptos (nomconcepto);

-- @doc Nómina database: employees of the wage system, numbered per company. Written by: the wage system, demo data. Read by: vista_empleados_datos_completos.
-- @choice Kept apart from any accounting table under a "nom" prefix: only the view names are shared with the wage system.
CREATE TABLE "nom empleados" (
    idempleado INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    empleado INTEGER NOT NULL DEFAULT 0,
    paterno TEXT NOT NULL DEFAULT '',
    materno TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '',
    rfc TEXT NOT NULL DEFAULT '',
    curp TEXT NOT NULL DEFAULT '',
    nss TEXT NOT NULL DEFAULT '',
    fechaingreso TIMESTAMP,
    fechabaja TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, empleado)
);

-- @doc Nómina database: kinds of pay period ("Semana", "Quincena", "Semana Asimilados"...); a name containing "Asimilados" marks the assimilated-to-wages kind. Written by: the wage system, demo data. Read by: vista_periodos_trabajo.
CREATE TABLE "nom periodos" (
    idperiodo INTEGER PRIMARY KEY AUTOINCREMENT,
    nomperiodo TEXT NOT NULL,
    diasperiodo INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nomperiodo)
);

-- @doc Nómina database: pay periods of a company (a kind, a number within the year, the month it belongs to, its dates). Written by: the wage system, demo data. Read by: vista_periodos_trabajo.
CREATE TABLE "nom periodos trabajo" (
    idperiodotrabajo INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idperiodo INTEGER NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    numeroperiodo INTEGER NOT NULL DEFAULT 0,
    fechainicio TIMESTAMP,
    fechafinal TIMESTAMP,
    fechapago TIMESTAMP,
    descripcion TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idperiodo, ejercicio, numeroperiodo)
);
CREATE INDEX nom_periodos_trabajo_mes ON "nom periodos trabajo" (ejercicio, mes);

-- @doc Nómina database: amount of one wage concept for one employee in one pay period. Written by: the wage system, demo data. Read by: vista_nominas_empleados.
CREATE TABLE "nom nominas empleados" (
    idnominaempleado INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idperiodotrabajo INTEGER NOT NULL,
    idempleado INTEGER NOT NULL,
    idconcepto INTEGER NOT NULL,
    importe DOUBLE PRECISION NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idperiodotrabajo, idempleado, idconcepto)
);
CREATE INDEX nom_nominas_empleados_empresa ON "nom nominas empleados" (idempresa, idperiodotrabajo);

-- @doc Nómina database: pay periods of a company authorised for payment. Written by: the wage system, demo data. Read by: vista_nominas_autorizadas.
CREATE TABLE "nom nominas autorizadas" (
    idnominaautorizada INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idperiodotrabajo INTEGER NOT NULL,
    fechaautorizacion TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idperiodotrabajo)
);

-- @doc Nómina database: severance settlements ("finiquitos") of employees; only definitive ones are posted, by the month their cheque is paid. Written by: the wage system, demo data. Read by: vista_finiquitos, vista_finiquitos_detalles.
CREATE TABLE "nom finiquitos" (
    finiquitoid INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    empleadoid INTEGER NOT NULL,
    tipofiniquito TEXT NOT NULL DEFAULT '',
    fechafiniquito TIMESTAMP,
    fechapagocheque TIMESTAMP,
    totalpagar DOUBLE PRECISION NOT NULL DEFAULT 0,
    esdefinitivo INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX nom_finiquitos_empresa ON "nom finiquitos" (idempresa, fechapagocheque);

-- @doc Nómina database: concept amounts of a severance settlement. Written by: the wage system, demo data. Read by: vista_finiquitos_detalles.
CREATE TABLE "nom finiquitos detalles" (
    idfiniquitodetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    finiquitoid INTEGER NOT NULL,
    conceptoid INTEGER NOT NULL,
    importe DOUBLE PRECISION NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (finiquitoid, conceptoid)
);

-- @doc Nómina database: stamped wage receipts, one per employee and pay period. Written by: the wage system's stamping. Read by: the nómina entry of stamped receipts only.
-- @choice Named as the wage system names it (t_SATTimbrado), because the entry queries join it by this name.
CREATE TABLE t_sattimbrado (
    i_idtimbrado INTEGER PRIMARY KEY AUTOINCREMENT,
    i_idempleado INTEGER NOT NULL,
    i_idperiodotrabajo INTEGER NOT NULL,
    uuid TEXT NOT NULL DEFAULT '',
    fechatimbrado TIMESTAMP,
    UNIQUE (i_idempleado, i_idperiodotrabajo)
);

-- @doc Nómina database: stamped severance settlements. Written by: the wage system's stamping. Read by: the nómina entry of stamped receipts only.
-- @choice Named as the wage system names it (TimbradoFiniquito), because the entry queries join it by this name.
CREATE TABLE timbradofiniquito (
    idtimbradofiniquito INTEGER PRIMARY KEY AUTOINCREMENT,
    finiquitoid INTEGER NOT NULL,
    uuid TEXT NOT NULL DEFAULT '',
    fechatimbrado TIMESTAMP,
    UNIQUE (finiquitoid)
);

-- @doc Account of each employee's wage concept, for the nómina journal entry ("cargo" or "abono"). Written by: nómina link procedures. Read by: the nómina entry queries.
CREATE TABLE enlacecuentas (
    idenlacecuenta INTEGER PRIMARY KEY AUTOINCREMENT,
    idcuentacontable INTEGER NOT NULL,
    idempleado INTEGER NOT NULL DEFAULT 0,
    idconcepto INTEGER NOT NULL DEFAULT 0,
    tipomovimiento VARCHAR(10) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX enlacecuentas_empleado ON enlacecuentas (idempleado, idconcepto);

-- @doc Fixed account links of the nómina entry by concept (for example "Finiquito totalpagar"), by account number and name. Written by: set-up. Read by: the nómina entry queries.
CREATE TABLE "catalogo enlaces" (
    idcatalogoenlace INTEGER PRIMARY KEY AUTOINCREMENT,
    concepto VARCHAR(100) NOT NULL,
    numcuenta VARCHAR(50) NOT NULL DEFAULT '',
    nombrecuenta VARCHAR(200) NOT NULL DEFAULT '',
    tipomovimiento VARCHAR(10) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
