-- Banks, bank accounts and their cards, the treasury catalogues, bank statements and the reconciliation.
-- Throughout the treasury tables a bank account is identified by its ledger subaccount under "BANCOS":
-- columns named idbancocuenta hold the idcuentacontable of the account's row in "bancos cuentas".

-- @doc Collection banks: the banks that issue the cheques and transfers customers pay with (not divided by company). Written by: stpAltaBancosCobros. Read by: vista_bancos, deposit capture (payer's bank), spreadsheet import.
CREATE TABLE bancos (
    idbanco INTEGER PRIMARY KEY AUTOINCREMENT,
    banco INTEGER NOT NULL,
    nombanco VARCHAR(100) NOT NULL,
    clave VARCHAR(50) NOT NULL DEFAULT '',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- codes -85 (number) and -86 (name)
    UNIQUE (banco),
    UNIQUE (nombanco)
);

-- @doc Bank accounts of a company and branch, each with its ledger subaccount under "BANCOS" (idcuentacontable, the id every other table uses for the account). Written by: stpAltaBancos, stpModBancos, the opening-balance update. Read by: vista_bancos_cuentas and every treasury view.
CREATE TABLE "bancos cuentas" (
    idbancocuenta INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idbanco INTEGER NOT NULL DEFAULT 0,
    numbanco INTEGER NOT NULL,
    nombanco VARCHAR(100) NOT NULL,
    clave VARCHAR(50) NOT NULL DEFAULT '',
    numsucursal INTEGER NOT NULL DEFAULT 0,
    nomsucursal VARCHAR(50) NOT NULL DEFAULT '',
    idmoneda INTEGER NOT NULL,
    cuentabancaria VARCHAR(50) NOT NULL DEFAULT '',
    clabe VARCHAR(50) NOT NULL DEFAULT '',
    descripcion VARCHAR(50) NOT NULL DEFAULT '',
    saldo BIGINT NOT NULL DEFAULT 0,
    iniciocheques INTEGER NOT NULL DEFAULT 1,
    esfiscal INTEGER NOT NULL DEFAULT 1,
    filtrobancos INTEGER NOT NULL DEFAULT 1,
    idrfc INTEGER NOT NULL DEFAULT 0,
    idtipocuentabanco INTEGER NOT NULL DEFAULT 0,
    idbancosat INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idcuentafluctuacion INTEGER NOT NULL DEFAULT 0,
    idbancocuentaregistro INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- The account's consecutive number within the company and branch.
CREATE UNIQUE INDEX bancos_cuentas_numero ON "bancos cuentas" (idempresa, idsucursal, numbanco);
-- One account per bank, bank branch and currency (code -103).
CREATE UNIQUE INDEX bancos_cuentas_banco ON "bancos cuentas" (idempresa, idsucursal, nombanco, numsucursal, idmoneda);
-- The ledger subaccount is the account's identity elsewhere.
CREATE UNIQUE INDEX bancos_cuentas_subcuenta ON "bancos cuentas" (idcuentacontable) WHERE idcuentacontable > 0;
CREATE INDEX bancos_cuentas_nombre ON "bancos cuentas" (idempresa, idsucursal, nombanco, cuentabancaria);

-- @doc Registration record of each bank account (state "Activo" or otherwise, dates of registration and removal). Written by: stpAltaBancos. Read by: vista_bancos_cuentas (estadoregistro).
CREATE TABLE "bancos cuentas registro" (
    idbancocuentaregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idbancocuenta INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Alta',
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    fechabaja TIMESTAMP,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX bancos_cuentas_registro_cuenta ON "bancos cuentas registro" (idbancocuenta);

-- @doc Cards of a bank account (debit cards that pay "Tarjeta de Débito" payments). Written by: stpAltaTarjetas (bank set-up window). Read by: Ttbl.Tarjetas, payment views (tipotarjeta, numtarjeta).
CREATE TABLE tarjetas (
    idtarjeta INTEGER PRIMARY KEY AUTOINCREMENT,
    idbancocuenta INTEGER NOT NULL,
    tipotarjeta VARCHAR(20) NOT NULL DEFAULT 'Débito',
    numtarjeta INTEGER NOT NULL,
    activa INTEGER NOT NULL DEFAULT 1,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- code -243
    UNIQUE (idbancocuenta, numtarjeta)
);

-- @doc Payment types of the payment documents ("Cheque", "Transferencia", "Tarjeta de Débito", "EDO CTA", "CDO") with their keys. Written by: this script. Read by: vista_tipos_cheque, payment-type lists, payment numbering.
CREATE TABLE "tipos cheque" (
    idtipocheque INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipocheque INTEGER NOT NULL,
    tipocheque VARCHAR(50) NOT NULL,
    clavecheque VARCHAR(50) NOT NULL DEFAULT '',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipocheque)
);
-- The windows compare these names and keys, so every firm database starts with them.
INSERT INTO "tipos cheque" (numtipocheque, tipocheque, clavecheque) VALUES (1, 'Cheque', 'CH');
INSERT INTO "tipos cheque" (numtipocheque, tipocheque, clavecheque) VALUES (2, 'Transferencia', 'TRAN');
INSERT INTO "tipos cheque" (numtipocheque, tipocheque, clavecheque) VALUES (3, 'Tarjeta de Débito', 'TARJETA');
INSERT INTO "tipos cheque" (numtipocheque, tipocheque, clavecheque) VALUES (4, 'EDO CTA', 'EDO CTA');
INSERT INTO "tipos cheque" (numtipocheque, tipocheque, clavecheque) VALUES (5, 'CDO', 'CDO');

-- @doc Kinds of bank account (cheques, investment...). Written by: this script. Read by: vista_tipo_cuentas_banco, the bank-account window.
CREATE TABLE "tipo cuentas banco" (
    idtipocuentabanco INTEGER PRIMARY KEY AUTOINCREMENT,
    tipocuentabanco VARCHAR(50) NOT NULL,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipocuentabanco)
);
INSERT INTO "tipo cuentas banco" (tipocuentabanco) VALUES ('Cheques');
INSERT INTO "tipo cuentas banco" (tipocuentabanco) VALUES ('Inversión');
INSERT INTO "tipo cuentas banco" (tipocuentabanco) VALUES ('Ahorro');
INSERT INTO "tipo cuentas banco" (tipocuentabanco) VALUES ('Nómina');

-- @doc Collection types of a deposit voucher line ("Facturas", "Remisiones", "Traspaso Cta." and the "Otros depósitos" sub-types) with the short code of what they collect. Written by: this script. Read by: vista_cobranzas, deposit capture and savers, bank statement.
CREATE TABLE cobranzas (
    idcobranza INTEGER PRIMARY KEY AUTOINCREMENT,
    cobranza INTEGER NOT NULL,
    nomcobranza VARCHAR(100) NOT NULL,
    tipocobranza VARCHAR(100) NOT NULL,
    clave VARCHAR(20) NOT NULL DEFAULT '',
    otrosingresos INTEGER NOT NULL DEFAULT 0,
    eliminado INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipocobranza)
);
-- The deposit window compares these exact spellings.
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (1, 'Facturas', 'Facturas', 'Fac', 0);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (2, 'Notas de cargo', 'Notas de cargo', 'NCar', 0);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (3, 'Facturas por Factoraje M.N.', 'Facturas por Factoraje M.N.', 'Fac', 0);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (4, 'Facturas por Factoraje Dlls', 'Facturas por Factoraje Dlls', 'Fac', 0);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (5, 'Recibos', 'Recibos', 'Rec', 0);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (6, 'Remisiones', 'Remisiones', 'Rem', 0);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (7, 'Traspaso Cta.', 'Traspaso Cta.', 'Tras', 0);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (8, 'Anticipo de clientes', 'Anticipo de clientes', 'Anti', 0);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (9, 'Otros depósitos', 'Otros depósitos', 'Otros', 0);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (10, 'Aportación de un socio', 'Aportación de un socio', 'Socio', 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (11, 'Pagos de trabajadores(infonavit)', 'Pagos de trabajadores(infonavit)', 'Infonavit', 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (12, 'Pagos de trabajadores(préstamos)', 'Pagos de trabajadores(préstamos)', 'Pres Trab', 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (13, 'Pagos de otros', 'Pagos de otros', 'Pres Otros', 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (14, 'Préstamos bancarios', 'Préstamos bancarios', 'Pres Ban', 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (15, 'Préstamos externos', 'Préstamos externos', 'Pres Ext', 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (16, 'Dev. del Prov. Pago Indebido', 'Dev. del Prov. Pago Indebido', 'Dev Prov', 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (17, 'Dev. Depósitos en Garantía', 'Dev. Depósitos en Garantía', 'Dep Gar', 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (18, 'Otros ingresos', 'Otros ingresos', 'Otros Ing', 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos) VALUES (19, 'Gastos No Deducibles', 'Gastos No Deducibles', 'GND', 1);
-- Reached only from bank-statement lines (by their movement code), not listed in the deposit window.
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos, eliminado) VALUES (20, 'Intereses Ganados', 'Intereses Ganados', 'Int Gan', 1, 1);
INSERT INTO cobranzas (cobranza, nomcobranza, tipocobranza, clave, otrosingresos, eliminado) VALUES (21, 'Reembolso comisiones', 'Reembolso comisiones', 'Reem Com', 1, 1);

-- @doc Payment forms of a collection ("Efectivo", "Cheque", "Transferencia"...). Written by: this script. Read by: vista_cobros, the payment-form lists of the deposit and payment-receipt windows.
-- @choice tipocobro holds the SAT payment-form key (c_FormaPago) of each form.
CREATE TABLE cobros (
    idcobro INTEGER PRIMARY KEY AUTOINCREMENT,
    cobro INTEGER NOT NULL,
    nomcobro VARCHAR(50) NOT NULL,
    tipocobro VARCHAR(50) NOT NULL DEFAULT '',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nomcobro)
);
INSERT INTO cobros (cobro, nomcobro, tipocobro) VALUES (1, 'Efectivo', '01');
INSERT INTO cobros (cobro, nomcobro, tipocobro) VALUES (2, 'Cheque', '02');
INSERT INTO cobros (cobro, nomcobro, tipocobro) VALUES (3, 'Transferencia', '03');
INSERT INTO cobros (cobro, nomcobro, tipocobro) VALUES (4, 'Tarjeta de crédito', '04');
INSERT INTO cobros (cobro, nomcobro, tipocobro) VALUES (5, 'Tarjeta de débito', '28');

-- @doc Payment methods of older invoices (key and name, as the SAT payment-form catalogue names them). Written by: this script. Read by: vista_metodos_pago, payment-method lists.
CREATE TABLE "metodos pago" (
    idmetodopago INTEGER PRIMARY KEY AUTOINCREMENT,
    nummetodo INTEGER NOT NULL,
    metodopago VARCHAR(100) NOT NULL,
    clavemetodo VARCHAR(10) NOT NULL DEFAULT '',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (clavemetodo)
);
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (1, '01', 'Efectivo');
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (2, '02', 'Cheque nominativo');
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (3, '03', 'Transferencia electrónica de fondos');
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (4, '04', 'Tarjeta de crédito');
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (5, '05', 'Monedero electrónico');
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (6, '06', 'Dinero electrónico');
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (7, '08', 'Vales de despensa');
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (8, '28', 'Tarjeta de débito');
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (9, '29', 'Tarjeta de servicios');
INSERT INTO "metodos pago" (nummetodo, clavemetodo, metodopago) VALUES (10, '99', 'Por definir');

-- @doc Freight charge types: who pays the waybill (the fixed name "REM" for the sender, "DES" for the recipient). Written by: this script. Read by: vista_tipos_cobro, the waybill window and imports.
CREATE TABLE "tipos cobro" (
    idtipocobro INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipocobro INTEGER NOT NULL,
    nomtipocobro VARCHAR(50) NOT NULL,
    nomtipocobrofijo VARCHAR(50) NOT NULL DEFAULT '',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (numtipocobro)
);
INSERT INTO "tipos cobro" (numtipocobro, nomtipocobro, nomtipocobrofijo) VALUES (1, 'Pagado', 'REM');
INSERT INTO "tipos cobro" (numtipocobro, nomtipocobro, nomtipocobrofijo) VALUES (2, 'Por cobrar', 'DES');

-- @doc Beneficiary names offered in the payment window, per company and branch. Written by: stpAltaBeneficiarios. Read by: vista_beneficiarios.
CREATE TABLE beneficiarios (
    idbeneficiario INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    nombeneficiario VARCHAR(500) NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idsucursal, nombeneficiario)
);

-- @doc Bank accounts from which a customer pays (ordering bank and account of payment receipts). Written by: stpAltaClientesCtaBanco. Read by: the customer-account lists of the payment-receipt window.
CREATE TABLE "clientes ctabanco" (
    idclientectabanco INTEGER PRIMARY KEY AUTOINCREMENT,
    idcliente INTEGER NOT NULL,
    numctabanco INTEGER NOT NULL,
    rfcctabanco VARCHAR(13) NOT NULL DEFAULT '',
    nombancoext VARCHAR(300) NOT NULL DEFAULT '',
    nombancoord VARCHAR(300) NOT NULL DEFAULT '',
    cuentabanco VARCHAR(50) NOT NULL DEFAULT '',
    clabe VARCHAR(50) NOT NULL DEFAULT '',
    idbancosat INTEGER NOT NULL DEFAULT 0,
    activo INTEGER NOT NULL DEFAULT 1,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idcliente, numctabanco)
);

-- @doc Captured monthly bank statements: one per bank account, year and month of a company and branch, with opening and closing balances. Written by: stpAltaEstadoCuenta (get-or-create), balance updates of the statement window. Read by: vista_estados_cuenta_detalles, reconciliation, statement lookups.
CREATE TABLE "estados cuenta" (
    idestadocuenta INTEGER PRIMARY KEY AUTOINCREMENT,
    idbancocuenta INTEGER NOT NULL,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    saldoanterior BIGINT NOT NULL DEFAULT 0,
    saldoactual BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- Callers rely on getting the existing statement of the month back; two users asking at once must not create two.
CREATE UNIQUE INDEX estados_cuenta_periodo ON "estados cuenta" (idbancocuenta, ejercicio, mes, idempresa, idsucursal);

-- @doc Lines of a captured bank statement, each linked to the payment, voucher, tax, party, loan or creditor document it stands for. Written by: stpAltaEstadoCuentaDetalles, stpEliminarEstadoCtaDetalle, the link updates of the statement window, stpAgregaComplPagoaEdoCta. Read by: vista_estados_cuenta_detalles, pick lists of unreconciled payments and vouchers.
CREATE TABLE "estados cuenta detalles" (
    idestadocuentadetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idestadocuenta INTEGER NOT NULL,
    fecha TIMESTAMP NOT NULL,
    idtipomovimiento INTEGER NOT NULL DEFAULT 0,
    numero VARCHAR(50) NOT NULL DEFAULT '',
    referencia VARCHAR(200) NOT NULL DEFAULT '',
    cargo BIGINT NOT NULL DEFAULT 0,
    abono BIGINT NOT NULL DEFAULT 0,
    saldoactual BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    idcliente INTEGER NOT NULL DEFAULT 0,
    idproveedor INTEGER NOT NULL DEFAULT 0,
    idprestamo INTEGER NOT NULL DEFAULT 0,
    idacreedordiverso INTEGER NOT NULL DEFAULT 0,
    idimpuesto INTEGER NOT NULL DEFAULT 0,
    idbancocuenta INTEGER NOT NULL DEFAULT 0,
    idchequeregistro INTEGER NOT NULL DEFAULT 0,
    idbanco INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX estados_cuenta_detalles_estado ON "estados cuenta detalles" (idestadocuenta, fecha);
CREATE INDEX estados_cuenta_detalles_cheque ON "estados cuenta detalles" (idcheque);
CREATE INDEX estados_cuenta_detalles_ficha ON "estados cuenta detalles" (idficha);

-- @doc Bank reconciliation of one bank account and month. Written by: stpGenerarConciliacion. Read by: reconciliation lookups (idconciliacion), vista_conciliacion_bancaria_detalles.
CREATE TABLE "conciliacion bancaria" (
    idconciliacion INTEGER PRIMARY KEY AUTOINCREMENT,
    idbancocuenta INTEGER NOT NULL,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    idestadocuenta INTEGER NOT NULL DEFAULT 0,
    saldoestadocuenta BIGINT NOT NULL DEFAULT 0,
    saldocontable BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE UNIQUE INDEX conciliacion_bancaria_periodo ON "conciliacion bancaria" (idbancocuenta, ejercicio, mes, idempresa, idsucursal);

-- @doc Detail of a bank reconciliation: one row per book or statement movement taking part, with the matched amounts, the difference and the pending-item column it falls in. Written by: stpGenerarConciliacion, stpActualizarConciliaCHFicha. Read by: vista_conciliacion_bancaria_detalles.
CREATE TABLE "conciliacion bancaria detalles" (
    idconciliaciondetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idconciliacion INTEGER NOT NULL,
    fechaconta TIMESTAMP,
    referenciaconta VARCHAR(100) NOT NULL DEFAULT '',
    cantidadconta BIGINT NOT NULL DEFAULT 0,
    fechaedo TIMESTAMP,
    referenciaedo VARCHAR(200) NOT NULL DEFAULT '',
    cantidadedo BIGINT NOT NULL DEFAULT 0,
    diferencia BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    idestadocuenta INTEGER NOT NULL DEFAULT 0,
    idestadocuentadetalle INTEGER NOT NULL DEFAULT 0,
    chtransitonocob BIGINT NOT NULL DEFAULT 0,
    retiroschequesnocontabilizados BIGINT NOT NULL DEFAULT 0,
    retirosotrosnocontabilizados BIGINT NOT NULL DEFAULT 0,
    retirospordifchnocontabilizados BIGINT NOT NULL DEFAULT 0,
    abonoscontanoretiradosporbanco BIGINT NOT NULL DEFAULT 0,
    depentransito BIGINT NOT NULL DEFAULT 0,
    otrosdepnocontabilizados BIGINT NOT NULL DEFAULT 0,
    encontabilidad INTEGER NOT NULL DEFAULT 0,
    enestadocuenta INTEGER NOT NULL DEFAULT 0,
    conciliacionanterior INTEGER NOT NULL DEFAULT 0,
    ejercicioconcant INTEGER NOT NULL DEFAULT 0,
    mesconcant INTEGER NOT NULL DEFAULT 0,
    tipomovimiento VARCHAR(30) NOT NULL DEFAULT '',
    nomtipomovimiento VARCHAR(100) NOT NULL DEFAULT '',
    beneficiario VARCHAR(500) NOT NULL DEFAULT '',
    concepto VARCHAR(500) NOT NULL DEFAULT '',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX conciliacion_bancaria_detalles_conc ON "conciliacion bancaria detalles" (idconciliacion);

-- @doc Clean-ups of reconciliation differences: for a payment or voucher whose book amount differs from the statement, the two amounts, the difference and the account that absorbs it. Written by: stpAltaDepuraConcilia, stpEliminarDepuraConcilia. Read by: vista_depuracion_concilia_numpoliza, the clean-up window (by date).
CREATE TABLE "depuracion conciliacion" (
    iddepuraconcilia INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha TIMESTAMP NOT NULL,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    idestadocuenta INTEGER NOT NULL DEFAULT 0,
    cantconta BIGINT NOT NULL DEFAULT 0,
    cantedocta BIGINT NOT NULL DEFAULT 0,
    dif BIGINT NOT NULL DEFAULT 0,
    idcuentadepuracion INTEGER NOT NULL DEFAULT 0,
    idcuentabanco INTEGER NOT NULL DEFAULT 0,
    idchequedetalle INTEGER NOT NULL DEFAULT 0,
    idfichadetalle INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- One clean-up per payment (code -410) and per voucher (code -411).
CREATE UNIQUE INDEX depuracion_conciliacion_cheque ON "depuracion conciliacion" (idcheque) WHERE idcheque > 0;
CREATE UNIQUE INDEX depuracion_conciliacion_ficha ON "depuracion conciliacion" (idficha) WHERE idficha > 0;
CREATE INDEX depuracion_conciliacion_fecha ON "depuracion conciliacion" (fecha);
