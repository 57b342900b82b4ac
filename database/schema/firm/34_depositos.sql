-- Money that enters a bank account: deposits (collection reports), their deposit vouchers and voucher lines.

-- @doc Deposits (collection reports): one per company, branch, bank account (its ledger subaccount), year, month and number, grouping the vouchers handed to the bank. Written by: stpAltaDepositos (also in a linked company's database) and its get-or-create lookup. Read by: vista_depositos, vista_fichas_deposito, vista_depositos_detalles.
CREATE TABLE depositos (
    iddeposito INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idbancocuenta INTEGER NOT NULL,
    numdeposito INTEGER NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    totaldeposito BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- A deposit is identified by these six values; a second one would split the report's vouchers.
CREATE UNIQUE INDEX depositos_numero ON depositos (idbancocuenta, ejercicio, mes, numdeposito, idempresa, idsucursal);

-- @doc Vouchers put into a deposit (the voucher's membership of its deposit once its save is complete). Written by: stpAltaDepositosDetalles. Read by: deposit totals, conversion of collection reports.
CREATE TABLE "depositos detalles" (
    iddepositodetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    iddeposito INTEGER NOT NULL,
    idficha INTEGER NOT NULL,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idficha)
);
CREATE INDEX depositos_detalles_deposito ON "depositos detalles" (iddeposito);

-- @doc Deposit vouchers ("fichas"): one bank deposit of money into the account, numbered within its deposit, with its total and save step (numlog 3 after the entries, 4 when complete). Written by: stpAltaFichas (also in a linked company's database), stpEliminarFichaError, the total and save-step updates. Read by: vista_fichas_deposito, vista_fichas_detalles, vista_depositos_detalles, statement pick lists.
CREATE TABLE "fichas deposito" (
    idficha INTEGER PRIMARY KEY AUTOINCREMENT,
    iddeposito INTEGER NOT NULL,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numficha INTEGER NOT NULL,
    numfichacomp VARCHAR(23) NOT NULL DEFAULT '',
    fecha TIMESTAMP NOT NULL,
    totalficha BIGINT NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 0,
    comisiongrav BIGINT NOT NULL DEFAULT 0,
    comisionexe BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    eliminado INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    numlog INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- code -157
    UNIQUE (iddeposito, numficha)
);
CREATE INDEX fichas_deposito_empresa ON "fichas deposito" (idempresa, idsucursal, fecha);

-- @doc Lines of a deposit voucher: one per thing collected (invoice, remission, receipt, note, advance, loan, debtor or creditor document, commission, or an amount credited straight to an account), with the payer's bank data; restar marks a line that reduces the voucher. Written by: stpAltaFichasDetalles (also in a linked company's database), stpEliminarFichaDetalle, the commission link update. Read by: vista_fichas_detalles, vista_depositos_detalles, vista_fichas_cheques, voucher balance checks.
CREATE TABLE "fichas deposito detalles" (
    idfichadetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idficha INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    idfacturaregistro INTEGER NOT NULL DEFAULT 0,
    idremision INTEGER NOT NULL DEFAULT 0,
    idremisionregistro INTEGER NOT NULL DEFAULT 0,
    idrecibo INTEGER NOT NULL DEFAULT 0,
    idreciboregistro INTEGER NOT NULL DEFAULT 0,
    idanticipo INTEGER NOT NULL DEFAULT 0,
    idprestamo INTEGER NOT NULL DEFAULT 0,
    iddeudordiverso INTEGER NOT NULL DEFAULT 0,
    iddeudordiversoregistro INTEGER NOT NULL DEFAULT 0,
    idacreedordiverso INTEGER NOT NULL DEFAULT 0,
    idcomision INTEGER NOT NULL DEFAULT 0,
    idnota INTEGER NOT NULL DEFAULT 0,
    idnotaregistro INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    formapago VARCHAR(50) NOT NULL DEFAULT '',
    numcobro INTEGER NOT NULL DEFAULT 0,
    idcobranza INTEGER NOT NULL DEFAULT 0,
    idbanco INTEGER NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idtarjetacredito INTEGER NOT NULL DEFAULT 0,
    descripcion VARCHAR(300) NOT NULL DEFAULT '',
    idbancosatorig INTEGER NOT NULL DEFAULT 0,
    numctaorig VARCHAR(50) NOT NULL DEFAULT '',
    rfc VARCHAR(13) NOT NULL DEFAULT '',
    comisiongrav BIGINT NOT NULL DEFAULT 0,
    comisionexe BIGINT NOT NULL DEFAULT 0,
    ivacomision BIGINT NOT NULL DEFAULT 0,
    restar INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX fichas_deposito_detalles_ficha ON "fichas deposito detalles" (idficha);
CREATE INDEX fichas_deposito_detalles_factura ON "fichas deposito detalles" (idfactura);
CREATE INDEX fichas_deposito_detalles_remision ON "fichas deposito detalles" (idremision);
CREATE INDEX fichas_deposito_detalles_recibo ON "fichas deposito detalles" (idrecibo);
CREATE INDEX fichas_deposito_detalles_cheque ON "fichas deposito detalles" (idcheque);

-- @doc Converted voucher lines of a deposit: the bank vouchers (number, date, amount) into which a collection report was really paid. Written by: the deposit-assignment window (insert and delete), stpAltaConvDep. Read by: the deposit-assignment window, stpAltaConvDep.
CREATE TABLE "fichas cambios" (
    idfichacambio INTEGER PRIMARY KEY AUTOINCREMENT,
    iddeposito INTEGER NOT NULL,
    totaldeposito BIGINT NOT NULL DEFAULT 0,
    numficha INTEGER NOT NULL DEFAULT 0,
    fecha TIMESTAMP,
    importe BIGINT NOT NULL DEFAULT 0,
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX fichas_cambios_deposito ON "fichas cambios" (iddeposito);
