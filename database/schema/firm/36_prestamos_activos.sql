-- Loans (bank loans, credit lines, loans received by deposit, loans between linked companies) and fixed assets.

-- @doc Loan headers: bank loans and credit lines ("Bancario", document "Inicial" for the opening record) and loans received through a deposit voucher, with their terms and totals. Written by: stpAltaPrestamo, the total update of the bank-loan window. Read by: vista_prestamos_datos_principales, vista_prestamos_registro_cheques, loan windows and supervision.
CREATE TABLE prestamos (
    idprestamo INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    tipoprestamo VARCHAR(30) NOT NULL DEFAULT '',
    tipodocumento VARCHAR(30) NOT NULL DEFAULT '',
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idcuentaprestamo INTEGER NOT NULL DEFAULT 0,
    numprestamo INTEGER NOT NULL,
    fecha TIMESTAMP NOT NULL,
    tipoplazo VARCHAR(30) NOT NULL DEFAULT '',
    tipointeres VARCHAR(30) NOT NULL DEFAULT '',
    porcentajeinteres BIGINT NOT NULL DEFAULT 0,
    cantidadpagos INTEGER NOT NULL DEFAULT 0,
    importeprestamo BIGINT NOT NULL DEFAULT 0,
    totalpagar BIGINT NOT NULL DEFAULT 0,
    fechavencimiento TIMESTAMP,
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    idprestamoant INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    activo INTEGER NOT NULL DEFAULT 1,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- A loan is found by its lender's (or bank's) subaccount and its loan subaccount; its number is unique among them (code -320).
CREATE UNIQUE INDEX prestamos_numero ON prestamos (idempresa, idcuentacontable, idcuentaprestamo, numprestamo);
CREATE INDEX prestamos_cuenta_prestamo ON prestamos (idcuentaprestamo);
CREATE INDEX prestamos_ficha ON prestamos (idficha);

-- @doc Payments of a loan: capital amortised, interest, late interest and other charges with their IVA, and the cheque or voucher that paid them. Written by: stpAltaPrestamoRegistro (payment and bank-loan windows), payment and voucher deletion. Read by: vista_prestamos_datos_principales (amortised capital and balance), vista_prestamos_registro_cheques, vista_prestamos_detalles_ctas, next payment number.
CREATE TABLE "prestamos registro" (
    idprestamoregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idprestamo INTEGER NOT NULL,
    numpago INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT '',
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Abono',
    formapago VARCHAR(30) NOT NULL DEFAULT '',
    amortcapital BIGINT NOT NULL DEFAULT 0,
    interes BIGINT NOT NULL DEFAULT 0,
    ivaint BIGINT NOT NULL DEFAULT 0,
    moratorios BIGINT NOT NULL DEFAULT 0,
    ivamoratorios BIGINT NOT NULL DEFAULT 0,
    otros BIGINT NOT NULL DEFAULT 0,
    ivaotros BIGINT NOT NULL DEFAULT 0,
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idfichadeposito INTEGER NOT NULL DEFAULT 0,
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- code -326
    UNIQUE (idprestamo, numpago)
);
CREATE INDEX prestamos_registro_cheque ON "prestamos registro" (idcheque);
CREATE INDEX prestamos_registro_ficha ON "prestamos registro" (idfichadeposito);

-- @doc Monthly statements of a bank credit line: credit limit, dates, opening balance, capital, interest, commissions, IVA, credit used, purchases and the nine capital portions, with the journal entry, voucher and cheque of the month. Written by: stpAltaPrestamoDet, stpEliminarPrestamoDetalle. Read by: the bank-loan payment window and supervision, credit-limit lookup.
CREATE TABLE "prestamos detalles" (
    idprestamodetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idprestamo INTEGER NOT NULL,
    numpoliza INTEGER NOT NULL DEFAULT 0,
    limitecredito BIGINT NOT NULL DEFAULT 0,
    fechalimite TIMESTAMP,
    fechacorte TIMESTAMP,
    prestamoinicial BIGINT NOT NULL DEFAULT 0,
    capital BIGINT NOT NULL DEFAULT 0,
    intereses BIGINT NOT NULL DEFAULT 0,
    comisiones BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    credutilizado BIGINT NOT NULL DEFAULT 0,
    mascomisiones BIGINT NOT NULL DEFAULT 0,
    compras BIGINT NOT NULL DEFAULT 0,
    idpoliza INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    capital1 BIGINT NOT NULL DEFAULT 0,
    capital2 BIGINT NOT NULL DEFAULT 0,
    capital3 BIGINT NOT NULL DEFAULT 0,
    capital4 BIGINT NOT NULL DEFAULT 0,
    capital5 BIGINT NOT NULL DEFAULT 0,
    capital6 BIGINT NOT NULL DEFAULT 0,
    capital7 BIGINT NOT NULL DEFAULT 0,
    capital8 BIGINT NOT NULL DEFAULT 0,
    capital9 BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- One statement per journal entry of a loan and month (code -320).
CREATE UNIQUE INDEX prestamos_detalles_poliza ON "prestamos detalles" (idprestamo, ejercicio, mes, numpoliza);
CREATE INDEX prestamos_detalles_idpoliza ON "prestamos detalles" (idpoliza);

-- @doc Movements of loans between the company and a linked company: a withdrawal ("Retiro", the loan given) or a repayment ("Depósito"), tying together the payment, voucher and sundry debtor or creditor documents written in both companies. Written by: stpAltaPresEntreEmp, stpEliminarPresEntreEmp. Read by: vista_prestamos_entre_empresas, the loans-between-companies window.
CREATE TABLE "prestamos entre empresas" (
    idpresentreemp INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idempresaligada INTEGER NOT NULL,
    tipomov VARCHAR(20) NOT NULL,
    numpoliza INTEGER NOT NULL,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    iddeudordiv INTEGER NOT NULL DEFAULT 0,
    iddeudordivreg INTEGER NOT NULL DEFAULT 0,
    idfichaempliga INTEGER NOT NULL DEFAULT 0,
    idchequeempliga INTEGER NOT NULL DEFAULT 0,
    idacreedordivempliga INTEGER NOT NULL DEFAULT 0,
    idacreedordivregempliga INTEGER NOT NULL DEFAULT 0,
    -- 'Alta' or 'Baja' while the linked company's books (another database)
    -- have not confirmed their half of the operation; empty once both hold it.
    pendiente VARCHAR(10) NOT NULL DEFAULT '',
    fecha TIMESTAMP NOT NULL,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- Withdrawals and repayments share one numbering per company (code -320).
CREATE UNIQUE INDEX prestamos_entre_empresas_poliza ON "prestamos entre empresas" (idempresa, numpoliza);
CREATE INDEX prestamos_entre_empresas_acreedor ON "prestamos entre empresas" (idacreedordivempliga, idempresaligada, tipomov);

-- @doc Fixed-asset classes (land, buildings, transport equipment...), named by the fixed name of their major account. Written by: set-up and demo data. Read by: vista_tipos_activos, asset reports and depreciation.
CREATE TABLE "clasificacion activos" (
    idclasificacionactivo INTEGER PRIMARY KEY AUTOINCREMENT,
    numclasificacionactivo INTEGER NOT NULL,
    nomclasificacionactivo VARCHAR(100) NOT NULL,
    tipoclasificacionactivo VARCHAR(100) NOT NULL,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipoclasificacionactivo)
);

-- @doc Fixed-asset types within a class (the fixed name of the type's subaccount, such as "AUTOMOVILES"); their depreciation rate and deduction limit are kept in "porcentajes activos". Written by: set-up and demo data. Read by: vista_tipos_activos, asset purchase, depreciation run.
CREATE TABLE "tipos activos" (
    idtipoactivo INTEGER PRIMARY KEY AUTOINCREMENT,
    idclasificacionactivo INTEGER NOT NULL,
    numtipoactivo INTEGER NOT NULL DEFAULT 0,
    tipoactivo VARCHAR(100) NOT NULL,
    nomtipoactivo VARCHAR(100) NOT NULL DEFAULT '',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idclasificacionactivo, tipoactivo)
);

-- @doc Fixed assets: one row per asset bought, with its type, number, descriptive data, ledger account and creditor; its invoice is the supplier invoice whose line names it. Written by: stpAltaActivos, stpModActivos, invoice deletion. Read by: vista_activos, vista_activos_cobros_pagos, vista_activos_depreciaciones, next asset number.
CREATE TABLE activos (
    idactivo INTEGER PRIMARY KEY AUTOINCREMENT,
    idtipoactivo INTEGER NOT NULL,
    numactivo INTEGER NOT NULL,
    tipouso VARCHAR(50) NOT NULL DEFAULT '',
    modelo VARCHAR(200) NOT NULL DEFAULT '',
    marca VARCHAR(200) NOT NULL DEFAULT '',
    ejercicio INTEGER NOT NULL DEFAULT 0,
    serie VARCHAR(200) NOT NULL DEFAULT '',
    descripcion VARCHAR(1000) NOT NULL DEFAULT '',
    idactivodetalle INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idacreedor INTEGER NOT NULL DEFAULT 0,
    idbancocuenta INTEGER NOT NULL DEFAULT 0,
    fechautilizacion TIMESTAMP,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- the number is proposed over the whole table (code -303)
    UNIQUE (numactivo)
);
CREATE INDEX activos_tipo ON activos (idtipoactivo);
CREATE INDEX activos_acreedor ON activos (idacreedor);

-- @doc Property data of a fixed asset (address, land and built areas, property-register data, notary, commercial value). Written by: stpAltaActivos, stpModActivos. Read by: the asset purchase window, vista_activos.
CREATE TABLE "activos detalle" (
    idactivodetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idactivo INTEGER NOT NULL,
    calle VARCHAR(50) NOT NULL DEFAULT '',
    numexterior VARCHAR(25) NOT NULL DEFAULT '',
    numinterior VARCHAR(25) NOT NULL DEFAULT '',
    colonia VARCHAR(50) NOT NULL DEFAULT '',
    codigopostal INTEGER NOT NULL DEFAULT 0,
    localidad VARCHAR(50) NOT NULL DEFAULT '',
    estado VARCHAR(50) NOT NULL DEFAULT '',
    pais VARCHAR(50) NOT NULL DEFAULT '',
    terrenomts2 BIGINT NOT NULL DEFAULT 0,
    construccionmts2 BIGINT NOT NULL DEFAULT 0,
    numregistro INTEGER NOT NULL DEFAULT 0,
    numlibro INTEGER NOT NULL DEFAULT 0,
    numfolio INTEGER NOT NULL DEFAULT 0,
    numescritura INTEGER NOT NULL DEFAULT 0,
    fechaseccpropiedad DATE,
    numnotaria INTEGER NOT NULL DEFAULT 0,
    valorcomercial BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idactivo)
);

-- @doc Depreciation of each fixed asset per calculation month: cost, rate, months counted and the year's, accumulated and monthly depreciation. Written by: stpGenerarPolDepActivos (depreciation run). Read by: vista_activos_depreciaciones.
-- @choice One row per asset and calculation date (fechacalculo); the money columns keep the names the depreciation report reads, with their "c" suffix.
CREATE TABLE "activos depreciaciones" (
    idactivodepreciacion INTEGER PRIMARY KEY AUTOINCREMENT,
    idactivo INTEGER NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    fechacalculo DATE NOT NULL,
    fechaadquisicion DATE,
    fechainiciodep DATE,
    moic BIGINT NOT NULL DEFAULT 0,
    porcentajedep BIGINT NOT NULL DEFAULT 0,
    montodepanualc BIGINT NOT NULL DEFAULT 0,
    montodepmensualc BIGINT NOT NULL DEFAULT 0,
    mesestotalesdep INTEGER NOT NULL DEFAULT 0,
    mesesdepejercicio INTEGER NOT NULL DEFAULT 0,
    mesesusodicejant INTEGER NOT NULL DEFAULT 0,
    depejercicioc BIGINT NOT NULL DEFAULT 0,
    depacumdicejantc BIGINT NOT NULL DEFAULT 0,
    depacumfechacalc BIGINT NOT NULL DEFAULT 0,
    nummovimiento INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idactivo, fechacalculo)
);
CREATE INDEX activos_depreciaciones_periodo ON "activos depreciaciones" (ejercicio, mes);
