-- Advances, sundry creditors and debtors, balance write-offs and salesmen's commissions.
-- Balances and states of these documents are not stored: the views add up the payment rows.

-- @doc Advances received from customers ("Cliente") or paid to suppliers ("Proveedor"), including guarantee deposits ("Dep Gar"). Written by: stpAltaAnticipo (payment, deposit and agency-payment windows), voucher and payment deletes. Read by: vista_anticipos, vista_anticipos_detalles, vista_contabilidad_anticipos, advance lists and balances.
CREATE TABLE anticipos (
    idanticipo INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    tipoanticipo VARCHAR(20) NOT NULL,
    idcliente INTEGER NOT NULL DEFAULT 0,
    idproveedor INTEGER NOT NULL DEFAULT 0,
    numanticipo INTEGER NOT NULL,
    fechaanticipo TIMESTAMP NOT NULL,
    totalanticipo BIGINT NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 0,
    fluctuacion BIGINT NOT NULL DEFAULT 0,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    tipodocumento VARCHAR(20) NOT NULL DEFAULT 'Anticipo',
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- The next number is taken per company and advance type; a repeated number is refused (code -270).
CREATE UNIQUE INDEX anticipos_numero ON anticipos (idempresa, tipoanticipo, numanticipo);
CREATE INDEX anticipos_proveedor ON anticipos (idproveedor, tipoanticipo);
CREATE INDEX anticipos_cliente ON anticipos (idcliente, tipoanticipo);
CREATE INDEX anticipos_cheque ON anticipos (idcheque);
CREATE INDEX anticipos_ficha ON anticipos (idficha);

-- @doc Applications of an advance to an invoice, remission, receipt or deposit voucher, with the payment register row each one created. Written by: stpAltaAnticipoDetalle, stpEliminarAnticipoDetalle. Read by: vista_anticipos (balance to apply), vista_anticipos_detalles, advance reports.
CREATE TABLE "anticipos detalles" (
    idanticipodetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idanticipo INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    idfacturaregistro INTEGER NOT NULL DEFAULT 0,
    idremision INTEGER NOT NULL DEFAULT 0,
    idremisionregistro INTEGER NOT NULL DEFAULT 0,
    idrecibo INTEGER NOT NULL DEFAULT 0,
    idreciboregistro INTEGER NOT NULL DEFAULT 0,
    tipodocumento VARCHAR(20) NOT NULL DEFAULT '',
    iddocumento INTEGER NOT NULL DEFAULT 0,
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    fecharegistro TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX anticipos_detalles_anticipo ON "anticipos detalles" (idanticipo);
CREATE INDEX anticipos_detalles_factura ON "anticipos detalles" (idfactura);
CREATE INDEX anticipos_detalles_remision ON "anticipos detalles" (idremision);
CREATE INDEX anticipos_detalles_recibo ON "anticipos detalles" (idrecibo);

-- @doc Collection register of customer advances: the deposit-voucher line through which each customer advance came in. Written by: stpAltaAnticipo and the voucher-line procedure for advances; voucher deletion rolls it back. Read by: voucher deletion, deposit supervision.
-- @choice One row per voucher line that collects a customer advance, keyed by idanticipoclieregistro, so a voucher's deletion can find the advance it created.
CREATE TABLE "anticipo clientes" (
    idanticipoclieregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idanticipo INTEGER NOT NULL,
    idcliente INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    idfichadetalle INTEGER NOT NULL DEFAULT 0,
    fecharegistro TIMESTAMP,
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Alta',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX anticipo_clientes_anticipo ON "anticipo clientes" (idanticipo);
CREATE INDEX anticipo_clientes_ficha ON "anticipo clientes" (idficha);

-- @doc Sundry-creditor documents ("Acreedores diversos"): money the company owes to someone who is no supplier (loans received, petty cash and driver settlements owed, nómina items). Written by: stpAltaAcreedoresDiversos (also in a linked company's database), stpEliminarAcredoresDivError. Read by: vista_acreedores_diversos, vista_acreedores_caja_liq, payment and deposit windows, loans between companies.
CREATE TABLE "acreedores diversos" (
    idacreedordiverso INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idrfc INTEGER NOT NULL DEFAULT 0,
    numdocumento INTEGER NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    fecha TIMESTAMP NOT NULL,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    documento VARCHAR(30) NOT NULL DEFAULT '',
    iddocumento INTEGER NOT NULL DEFAULT 0,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 0,
    fluctuacion BIGINT NOT NULL DEFAULT 0,
    idcuentafluctuacion INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- Numbered per company (the next number is the company's highest plus one); a repeated number is refused (code -251).
CREATE UNIQUE INDEX acreedores_diversos_numero ON "acreedores diversos" (idempresa, numdocumento);
CREATE INDEX acreedores_diversos_cuenta ON "acreedores diversos" (idcuentacontable);
CREATE INDEX acreedores_diversos_ficha ON "acreedores diversos" (idficha);
CREATE INDEX acreedores_diversos_documento ON "acreedores diversos" (iddocumento, documento);

-- @doc Payment rows of a sundry-creditor document ("Abono" by cheque, petty cash, voucher...). Written by: stpAltaAcreedoresDiversosRegistro (also in a linked company's database), payment deletion. Read by: vista_acreedores_diversos, vista_acreedores_caja_liq (amount paid and balance).
CREATE TABLE "acreedores diversos registro" (
    idacreedordiversoregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idacreedordiverso INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Abono',
    formapago VARCHAR(30) NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idfichadeposito INTEGER NOT NULL DEFAULT 0,
    idtarjetacredito INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX acreedores_diversos_registro_doc ON "acreedores diversos registro" (idacreedordiverso);
CREATE INDEX acreedores_diversos_registro_cheque ON "acreedores diversos registro" (idcheque);
CREATE INDEX acreedores_diversos_registro_ficha ON "acreedores diversos registro" (idfichadeposito);

-- @doc Sundry-debtor documents ("Deudores diversos"): money owed to the company (loans paid out, petty cash charged to an employee, "Doc por Cob" waybill invoices handed to a driver). Written by: stpAltaDeudoresDiversos, stpEliminarDeudoresDivError. Read by: vista_deudores_diversos, vista_deudores_div_rec, vista_deudores_facturas, deposit, payment and petty-cash windows.
CREATE TABLE "deudores diversos" (
    iddeudordiverso INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idrfc INTEGER NOT NULL DEFAULT 0,
    seriedoc VARCHAR(25) NOT NULL DEFAULT '',
    numdocumento INTEGER NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    fecha TIMESTAMP NOT NULL,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    estado VARCHAR(17) NOT NULL DEFAULT 'Activo',
    tipodeudor VARCHAR(20) NOT NULL DEFAULT 'Deudor Div',
    documento VARCHAR(30) NOT NULL DEFAULT '',
    iddocumento INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- Numbered per company and debtor type; "Doc por Cob" documents take the invoice's series and number (code -258).
CREATE UNIQUE INDEX deudores_diversos_numero ON "deudores diversos" (idempresa, tipodeudor, seriedoc, numdocumento);
CREATE INDEX deudores_diversos_cuenta ON "deudores diversos" (idcuentacontable);
CREATE INDEX deudores_diversos_cheque ON "deudores diversos" (idcheque);
CREATE INDEX deudores_diversos_documento ON "deudores diversos" (iddocumento, documento);

-- @doc Payment rows of a sundry-debtor document (voucher, petty cash, journal entry or linked company's deposit paying it back). Written by: stpAltaDeudoresDiversosRegistro, voucher and payment deletion. Read by: vista_deudores_diversos and the other debtor views (amount paid and balance).
CREATE TABLE "deudores diversos registro" (
    iddeudordiversoregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    iddeudordiverso INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Abono',
    formapago VARCHAR(30) NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idfichadeposito INTEGER NOT NULL DEFAULT 0,
    idtarjetacredito INTEGER NOT NULL DEFAULT 0,
    iddocumento INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX deudores_diversos_registro_doc ON "deudores diversos registro" (iddeudordiverso);
CREATE INDEX deudores_diversos_registro_ficha ON "deudores diversos registro" (idfichadeposito);
CREATE INDEX deudores_diversos_registro_cheque ON "deudores diversos registro" (idcheque);

-- @doc Write-offs of the residual balance of an invoice against a clean-up account. Written by: stpAltaDepuraSaldos, stpEliminarDepuraSaldos. Read by: vista_depuracion_saldos_numpoliza, the write-off window's entry query.
CREATE TABLE "depuracion saldos" (
    iddepuracionsaldos INTEGER PRIMARY KEY AUTOINCREMENT,
    idfactura INTEGER NOT NULL,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    idcuentadepuracion INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX depuracion_saldos_factura ON "depuracion saldos" (idfactura);
CREATE INDEX depuracion_saldos_fecha ON "depuracion saldos" (fecha);

-- @doc Salesmen's commissions earned on the collection of an invoice (one per collection of an invoice that has a salesman), with their tax breakdown. Written by: stpAltaComisionesConta (deposit and printed-invoice windows). Read by: vista_comisiones_vendedores, the payment window's commission panel.
CREATE TABLE comisiones (
    idcomision INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idvendedor INTEGER NOT NULL,
    idfactura INTEGER NOT NULL,
    idfacturaregistro INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    numcomision INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    tipocomision VARCHAR(30) NOT NULL DEFAULT '',
    porcentajecomision BIGINT NOT NULL DEFAULT 0,
    importecobrado BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    porciva BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    totalcomision BIGINT NOT NULL DEFAULT 0,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    tipocambio BIGINT NOT NULL DEFAULT 0,
    idrfc INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    nummovimiento INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- The payment window finds a commission by its invoice number and commission number.
CREATE UNIQUE INDEX comisiones_numero ON comisiones (idfactura, numcomision);
CREATE INDEX comisiones_vendedor ON comisiones (idvendedor);
CREATE INDEX comisiones_ficha ON comisiones (idficha);

-- @doc Payments of a salesman's commission. Written by: stpAltaComisionRegistro (payment window), payment deletion. Read by: vista_comisiones_vendedores (amount paid, balance and state).
CREATE TABLE "comisiones registro" (
    idcomisionregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idcomision INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT '',
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Abono',
    formapago VARCHAR(30) NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idfichadeposito INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX comisiones_registro_comision ON "comisiones registro" (idcomision);
CREATE INDEX comisiones_registro_cheque ON "comisiones registro" (idcheque);
