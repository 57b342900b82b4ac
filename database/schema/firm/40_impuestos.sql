-- Federal taxes: tax types, the taxes declared and paid per period with their payment register,
-- the ISR tariff tables, the IVA credit-balance calculation and the captured income adjustments.

-- @doc Tax types ("ISR", "IVA", "Ret. Sal", "Operaciones con Terceros"...) with the windows each one shows in. Written by: installation (the rows below). Read by: vista_tipos_impuesto, vista_tipos_impuesto_pagos, tax-payment, cheque and tax-status windows.
CREATE TABLE "tipos impuesto" (
    idtipoimpuesto INTEGER PRIMARY KEY AUTOINCREMENT,
    clasificacionimp TEXT NOT NULL DEFAULT '',
    numtipoimpuesto INTEGER NOT NULL DEFAULT 0,
    nomimpuesto TEXT NOT NULL DEFAULT '',
    tipoimpuesto TEXT NOT NULL,
    esfederalsat INTEGER NOT NULL DEFAULT 0,
    encapturaimpuestos INTEGER NOT NULL DEFAULT 0,
    enpolizascheque INTEGER NOT NULL DEFAULT 0,
    enestadocuenta INTEGER NOT NULL DEFAULT 0,
    enstatusdeimp INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipoimpuesto)
);
-- The tax types the windows name.
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (1, 'Federal', 'Impuesto sobre la renta', 'ISR', 1, 1, 1, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (2, 'Federal', 'Impuesto al valor agregado', 'IVA', 1, 1, 1, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (3, 'Federal', 'Retenciones de ISR por salarios', 'Ret. Sal', 1, 1, 1, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (4, 'Federal', 'ISR de asimilados a salarios', 'ISR ASIMILADOS A SALARIOS', 1, 1, 1, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (5, 'Federal', 'Retenciones de ISR por honorarios', 'Ret. ISR (10%) Honorarios', 1, 1, 1, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (6, 'Federal', 'Retenciones de ISR por arrendamiento', 'Ret. ISR (10%) Arrendamiento', 1, 1, 1, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (7, 'Federal', 'Retenciones de IVA pagadas', 'IVA con otras Retenciones Pagadas', 1, 1, 1, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (8, 'Federal', 'Impuesto empresarial a tasa única', 'IETU', 1, 1, 1, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (9, 'Federal', 'Impuesto a los depósitos en efectivo', 'IDE', 1, 0, 1, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (10, 'Federal', 'ISR retenido por los bancos', 'Ret. ISR Bancos', 0, 0, 0, 1, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (11, 'Informativa', 'Subsidio al empleo', 'Subsidio al empleo', 0, 0, 0, 0, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (12, 'Informativa', 'Declaración de operaciones con terceros', 'Operaciones con Terceros', 0, 0, 0, 0, 1);
INSERT INTO "tipos impuesto" (numtipoimpuesto, clasificacionimp, nomimpuesto, tipoimpuesto, esfederalsat, encapturaimpuestos, enpolizascheque, enestadocuenta, enstatusdeimp) VALUES (13, 'Informativa', 'Listado de conceptos de IETU', 'Listado Conceptos IETU', 0, 0, 0, 0, 0);

-- @doc Federal taxes of one period (one row per tax type, year, month and declaration) with their determination, declaration and payment data. Written by: tax procedures (stpAltaImpuesto, the payment register and its posting, stpEliminarImpuestoError). Read by: vista_impuestos_datos_principales and through it the tax-payment, referenced-payment, cheque, bank-statement and tax-report windows.
-- @choice The operation date and number of the declaration (pFechaPago, pNumOperacion) are kept as fechaop and numoperacion, the previous payment's date (pFechaPagoAnt) as fechaopant. cantidadpagada and fechapago keep only what the registration itself was given; the payments recorded in "impuestos registro" are added by the view (amount paid, date of the last payment, balance and state), so the register procedure never rewrites this row.
CREATE TABLE impuestos (
    idimpuesto INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idtipoimpuesto INTEGER NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    tipodeclaracion TEXT NOT NULL DEFAULT '',
    numdeclaracion INTEGER NOT NULL DEFAULT 0,
    fechaop TIMESTAMP,
    numoperacion TEXT NOT NULL DEFAULT '',
    idbanco INTEGER NOT NULL DEFAULT 0,
    totalimpuesto BIGINT NOT NULL DEFAULT 0,
    actualizacion BIGINT NOT NULL DEFAULT 0,
    recargos BIGINT NOT NULL DEFAULT 0,
    totalcontribuciones BIGINT NOT NULL DEFAULT 0,
    diastranscurridos INTEGER NOT NULL DEFAULT 0,
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    formapago TEXT NOT NULL DEFAULT '',
    impuesto BIGINT NOT NULL DEFAULT 0,
    ivaafavor BIGINT NOT NULL DEFAULT 0,
    ivaacargo BIGINT NOT NULL DEFAULT 0,
    pagoant BIGINT NOT NULL DEFAULT 0,
    fechaopant TIMESTAMP,
    numoperacionant TEXT NOT NULL DEFAULT '',
    impacargo BIGINT NOT NULL DEFAULT 0,
    total BIGINT NOT NULL DEFAULT 0,
    subsidio BIGINT NOT NULL DEFAULT 0,
    compensacionisr BIGINT NOT NULL DEFAULT 0,
    compensacionide BIGINT NOT NULL DEFAULT 0,
    activopagsis BIGINT NOT NULL DEFAULT 0,
    ivaacredsis BIGINT NOT NULL DEFAULT 0,
    activopagdec BIGINT NOT NULL DEFAULT 0,
    ivaacreddec BIGINT NOT NULL DEFAULT 0,
    lineacaptura TEXT NOT NULL DEFAULT '',
    iddeclaracion INTEGER NOT NULL DEFAULT 0,
    fechapago TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX impuestos_periodo ON impuestos (idempresa, idsucursal, ejercicio, mes);
CREATE INDEX impuestos_tipo ON impuestos (idtipoimpuesto, ejercicio, mes);
CREATE INDEX impuestos_lineacaptura ON impuestos (lineacaptura);

-- @doc Payment register of a tax: one row per payment (cheque, transfer, voucher or card). Written by: stpAltaImpuestoRegistro. Read by: vista_impuestos_registro, the paying-cheque lookup of a tax, tax deletion.
CREATE TABLE "impuestos registro" (
    idimpuestoregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idimpuesto INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT '',
    tiporegistro TEXT NOT NULL DEFAULT '',
    formapago TEXT NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idfichadeposito INTEGER NOT NULL DEFAULT 0,
    idtarjetacredito INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX impuestos_registro_impuesto ON "impuestos registro" (idimpuesto);
CREATE INDEX impuestos_registro_cheque ON "impuestos registro" (idcheque);

-- @doc ISR tariff tables (monthly and annual brackets) valid from a date: lower limit, fixed fee and rate over the excess. Written by: set-up and demo data. Read by: vista_ispt_impuesto, the individuals' provisional ISR and the wage-tax computations.
-- @choice Limits, fixed fee and rate are kept as ten-thousandths like every amount (a rate of 10.88 % is 108800), so the bracket search binds the income as a Currency value.
CREATE TABLE ispt (
    idispt INTEGER PRIMARY KEY AUTOINCREMENT,
    tipotabla TEXT NOT NULL,
    fecha TIMESTAMP NOT NULL,
    limiteinferior BIGINT NOT NULL DEFAULT 0,
    limitesuperior BIGINT NOT NULL DEFAULT 0,
    cuotafija BIGINT NOT NULL DEFAULT 0,
    porcentaje BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipotabla, fecha, limiteinferior)
);

-- @doc Employment-subsidy (credit) tables valid from a date: lower limit of income and the credit. Written by: set-up and demo data. Read by: vista_ispt_credito, the individuals' provisional ISR.
CREATE TABLE "ispt credito" (
    idisptcredito INTEGER PRIMARY KEY AUTOINCREMENT,
    tipotabla TEXT NOT NULL,
    fecha TIMESTAMP NOT NULL,
    limiteinferior BIGINT NOT NULL DEFAULT 0,
    limitesuperior BIGINT NOT NULL DEFAULT 0,
    credito BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipotabla, fecha, limiteinferior)
);

-- @doc Monthly IVA calculation of a company and branch (one row per year, month and basis: bank statement or cheques drawn) with the IVA payable and the credit balance it leaves. Written by: stpGenerarCalculoAplicacionIVA. Read by: vista_reportes_iva_detalles, the IVA credit-balance report and the referenced payments.
CREATE TABLE "calculo iva" (
    idcalculoiva INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    esedocta INTEGER NOT NULL DEFAULT 0,
    ivaacargo BIGINT NOT NULL DEFAULT 0,
    saldoafavor BIGINT NOT NULL DEFAULT 0,
    decimales INTEGER NOT NULL DEFAULT 2,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idsucursal, ejercicio, mes, esedocta)
);

-- @doc Applications of an earlier month's IVA credit balance to a month's calculation (one row per application). Written by: stpGenerarCalculoAplicacionIVA. Read by: vista_reportes_iva_detalles.
CREATE TABLE "calculo iva detalles" (
    idcalculoivadetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idcalculoiva INTEGER NOT NULL,
    idcalculoivaref INTEGER NOT NULL DEFAULT 0,
    cantidadaplicada BIGINT NOT NULL DEFAULT 0,
    montosaldooriginal BIGINT NOT NULL DEFAULT 0,
    remanhistorico BIGINT NOT NULL DEFAULT 0,
    saldoremanporaplicar BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX calculo_iva_detalles_calculo ON "calculo iva detalles" (idcalculoiva);

-- @doc Captured adjustments of the income of a month for the tax computations: more income ('Mas Ing') or less income ('Menos Ing'). Written by: the income capture of the tax reports. Read by: the ISR and IETU computations.
CREATE TABLE "ingresos capturables" (
    idingresocapturable INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL DEFAULT 0,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    tipoingreso TEXT NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    importe BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX ingresos_capturables_periodo ON "ingresos capturables" (ejercicio, tipoingreso, mes);
