-- Petty cash: reimbursements ("Caja"), driver expense settlements ("Liq"), their receipts and payment rows.

-- @doc Petty-cash documents: a reimbursement of petty cash ("Caja", numbered per company, year and month) or a driver's expense settlement ("Liq", numbered per company and driver), with its totals. Written by: stpAltaCajaChica, stpAltaCajaLiq, stpModCajaChica, stpEliminarCajaChicaError. Read by: vista_caja_chica and the other petty-cash views, payment window, reports.
CREATE TABLE "caja chica" (
    idcajachica INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    tipocaja VARCHAR(30) NOT NULL DEFAULT 'Caja',
    numcajachica INTEGER NOT NULL,
    numcajacomp VARCHAR(23) NOT NULL DEFAULT '',
    idproveedor INTEGER NOT NULL DEFAULT 0,
    idchofer INTEGER NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    importe BIGINT NOT NULL DEFAULT 0,
    importedescto BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    subtotalantret BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    total BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    nummovimiento INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- A repeated number is refused (codes -224 and -32): per month for petty cash, per driver for settlements.
CREATE UNIQUE INDEX caja_chica_numero ON "caja chica" (idempresa, ejercicio, mes, numcajachica) WHERE tipocaja = 'Caja';
CREATE UNIQUE INDEX caja_chica_numero_liq ON "caja chica" (idempresa, idchofer, numcajachica) WHERE tipocaja = 'Liq';
CREATE INDEX caja_chica_periodo ON "caja chica" (idempresa, idsucursal, ejercicio, mes);

-- @doc Receipts of a petty-cash document: one per supplier invoice or ticket paid from petty cash, with its taxes, accounts and CFDI UUID. Written by: stpAltaCajaChicaDetalle, stpEliminarCajaChicaDet, the UUID update. Read by: vista_caja_chica_detalles, UUID lookups, petty-cash reports.
CREATE TABLE "caja chica detalles" (
    idcajachicadetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idcajachica INTEGER NOT NULL,
    numfacturacaja INTEGER NOT NULL DEFAULT 0,
    descripcion VARCHAR(300) NOT NULL DEFAULT '',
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
    total BIGINT NOT NULL DEFAULT 0,
    idrfc INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idcuentaiva INTEGER NOT NULL DEFAULT 0,
    idcuentaretiva INTEGER NOT NULL DEFAULT 0,
    idcuentaretisr INTEGER NOT NULL DEFAULT 0,
    porcentajeieps BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    serie VARCHAR(25) NOT NULL DEFAULT '',
    uuid VARCHAR(50) NOT NULL DEFAULT '',
    esfactura INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX caja_chica_detalles_caja ON "caja chica detalles" (idcajachica);
CREATE INDEX caja_chica_detalles_rfc ON "caja chica detalles" (idrfc);
CREATE INDEX caja_chica_detalles_uuid ON "caja chica detalles" (uuid);

-- @doc Register rows of a petty-cash document: its creation ("Alta") and each payment or balance carried ("Abono" by cheque, or to a sundry-debtor or sundry-creditor document), with balances before and after. Written by: stpAltaCajaChica, stpAltaCajaLiq, stpAltaCajaChicaRegistro, payment deletion. Read by: vista_caja_chica (amount paid, balance, state), vista_caja_chica_registro, vista_caja_reg, vista_caja_chica_pagos_det.
CREATE TABLE "caja chica registro" (
    idcajachicaregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idcajachica INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT '',
    tiporegistro VARCHAR(20) NOT NULL DEFAULT '',
    formapago VARCHAR(30) NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    saldoapagar BIGINT NOT NULL DEFAULT 0,
    saldoanterior BIGINT NOT NULL DEFAULT 0,
    saldonuevo BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idfichadeposito INTEGER NOT NULL DEFAULT 0,
    idtarjetacredito INTEGER NOT NULL DEFAULT 0,
    iddocumento INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX caja_chica_registro_caja ON "caja chica registro" (idcajachica);
CREATE INDEX caja_chica_registro_cheque ON "caja chica registro" (idcheque);
-- The rows that hand a settlement's balance to a sundry-creditor document, with the document: the pending
-- settlements report looks up each settlement's creditor payments through them.
CREATE INDEX caja_chica_registro_acreedor ON "caja chica registro" (idcajachica, iddocumento)
    WHERE upper(formapago) = 'ACREED DIV';
