-- Nómina (wages): the authorised wage periods registered as payable documents of the company with
-- their payment register, the IMSS and INFONAVIT breakdown of social-security entries, and the
-- objects of the nómina database that the wage entries read.
--
-- The wage system keeps its own database; the nómina link of a company and branch names its server
-- and database. The tables below marked "nómina database" hold that database's objects in the firm
-- database itself, so a firm whose wages are kept here points its nómina link at its own database
-- (the demo firm does). The views the accounting side reads carry the names of the wage system.

-- @doc Authorised wage periods registered as payable documents (one per company, branch, year, month, nómina type, period number and nómina period id). Written by: stpAltaNominas (the nómina import) and the import's total update. Read by: vista_nominas_datos_principales, the nómina lookup of the import, the payment window.
CREATE TABLE nominas (
    idnomina INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    tiponomina TEXT NOT NULL DEFAULT '',
    numperiodo INTEGER NOT NULL DEFAULT 0,
    nomperiodo TEXT NOT NULL DEFAULT '',
    totalpagar BIGINT NOT NULL DEFAULT 0,
    fechapago TIMESTAMP,
    idperiodotrabajo INTEGER NOT NULL DEFAULT 0,
    idperiodo INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- A period registered twice is refused ("Ya está agregado ese periodo de nómina en el sistema").
CREATE UNIQUE INDEX nominas_periodo ON nominas (idempresa, idsucursal, ejercicio, mes, tiponomina, numperiodo, idperiodotrabajo);
CREATE INDEX nominas_periodotrabajo ON nominas (idempresa, idsucursal, idperiodotrabajo);

-- @doc Payment register of a nómina document: one row per payment with the balances before and after. Written by: stpAltaNominaRegistro (payment window). Read by: vista_nominas_datos_principales (amount paid and balance), vista_nominas_registro, vista_nom_reg.
CREATE TABLE "nominas registro" (
    idnominaregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idnomina INTEGER NOT NULL,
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
    idtarjetacredito INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX nominas_registro_nomina ON "nominas registro" (idnomina);
CREATE INDEX nominas_registro_cheque ON "nominas registro" (idcheque);

-- @doc IMSS and INFONAVIT breakdown of a social-security settlement entry (one row per journal entry). Written by: stpAltaPolizaDetalleImssInfo (social-security liquidation capture). Read by: the capture window, vista_polizas_imss, vista_polizas_infonavit.
CREATE TABLE "polizas detalles imss infonavit" (
    idpolizaimssinfo INTEGER PRIMARY KEY AUTOINCREMENT,
    idpoliza INTEGER NOT NULL,
    imsspat BIGINT NOT NULL DEFAULT 0,
    imsstrab BIGINT NOT NULL DEFAULT 0,
    actimss BIGINT NOT NULL DEFAULT 0,
    recimss BIGINT NOT NULL DEFAULT 0,
    gastosimss BIGINT NOT NULL DEFAULT 0,
    multasimss BIGINT NOT NULL DEFAULT 0,
    totalimss BIGINT NOT NULL DEFAULT 0,
    retiro BIGINT NOT NULL DEFAULT 0,
    cesantiapat BIGINT NOT NULL DEFAULT 0,
    cesantiatrab BIGINT NOT NULL DEFAULT 0,
    aportacionpat BIGINT NOT NULL DEFAULT 0,
    amortizacion BIGINT NOT NULL DEFAULT 0,
    actinfo BIGINT NOT NULL DEFAULT 0,
    recinfo BIGINT NOT NULL DEFAULT 0,
    gastosinfo BIGINT NOT NULL DEFAULT 0,
    multasinfo BIGINT NOT NULL DEFAULT 0,
    totalinfo BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idpoliza)
);

-- Objects of the nómina database.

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
    importe BIGINT NOT NULL DEFAULT 0,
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
    totalpagar BIGINT NOT NULL DEFAULT 0,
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
    importe BIGINT NOT NULL DEFAULT 0,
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
