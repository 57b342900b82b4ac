-- Nómina (wages): the authorised wage periods registered as payable documents of the company with
-- their payment register and the IMSS and INFONAVIT breakdown of social-security entries.
--
-- The wage system keeps its own database (database/schema/nomina); the nómina link of a company and
-- branch names its server and database.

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
