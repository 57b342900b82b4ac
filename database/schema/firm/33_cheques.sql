-- Payments that leave a bank account: cheques, transfers and debit-card payments, with their lines and registers.

-- @doc Payment headers: one row per cheque, transfer, debit-card payment or statement payment ("EDO CTA") of a bank account (idbancocuenta is the account's ledger subaccount). Written by: stpAltaCheques (also in a linked company's database), stpCancelarCheques, stpDevolucionCheque, stpEliminarChequeError, stpAltaChequeConcepto, the total and save-step updates. Read by: vista_cheques_datos_principales and the other payment views, numbering queries.
CREATE TABLE cheques (
    idcheque INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idbancocuenta INTEGER NOT NULL,
    tipocheque VARCHAR(50) NOT NULL,
    idtarjeta INTEGER NOT NULL DEFAULT 0,
    numcheque INTEGER NOT NULL,
    numchequecomp VARCHAR(23) NOT NULL DEFAULT '',
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    fecha TIMESTAMP NOT NULL,
    totalcheque BIGINT NOT NULL DEFAULT 0,
    beneficiario VARCHAR(500) NOT NULL DEFAULT '',
    descripcion VARCHAR(300) NOT NULL DEFAULT '',
    concepto VARCHAR(1000) NOT NULL DEFAULT '',
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    iddeposito INTEGER NOT NULL DEFAULT 0,
    posfechado INTEGER NOT NULL DEFAULT 0,
    fechapos TIMESTAMP,
    liberado INTEGER NOT NULL DEFAULT 0,
    lineacaptura VARCHAR(100) NOT NULL DEFAULT '',
    idbancosatdest INTEGER NOT NULL DEFAULT 0,
    numctadest VARCHAR(50) NOT NULL DEFAULT '',
    rfc VARCHAR(13) NOT NULL DEFAULT '',
    tipocambio BIGINT NOT NULL DEFAULT 0,
    idchequeregistro INTEGER NOT NULL DEFAULT 0,
    numlog INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- Cheques are numbered per bank account (code -161); transfers, card and statement payments restart every month.
CREATE UNIQUE INDEX cheques_numero ON cheques (idbancocuenta, numcheque) WHERE tipocheque = 'Cheque';
CREATE UNIQUE INDEX cheques_numero_mes ON cheques (idbancocuenta, tipocheque, ejercicio, mes, numcheque) WHERE tipocheque <> 'Cheque';
CREATE INDEX cheques_cuenta_fecha ON cheques (idbancocuenta, fecha);
CREATE INDEX cheques_empresa_periodo ON cheques (idempresa, ejercicio, mes);
CREATE INDEX cheques_lineacaptura ON cheques (lineacaptura);

-- @doc Registration rows of a payment: its creation ("Alta"), cancellation ("Cancelación") and return ("Devolución"), with state and dates. Written by: stpAltaCheques, stpCancelarCheques, stpDevolucionCheque. Read by: payment views (fecharegistro, tiporegistro, fechabaja), statement lines (idchequeregistro).
CREATE TABLE "cheques registro" (
    idchequeregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idcheque INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Alta',
    tipomovimiento VARCHAR(30) NOT NULL DEFAULT '',
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    fechabaja TIMESTAMP,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX cheques_registro_cheque ON "cheques registro" (idcheque);

-- @doc Detail lines of a payment: what each part of it pays (a supplier invoice, expense, petty cash, loan, tax, nómina, journal entry, creditor or debtor document, advance or commission, with the register row it created) or the account it charges directly. Written by: stpAltaChequesDetalles (also in a linked company's database), payment deletion. Read by: vista_cheques_detalles, vista_cheques_detalles_extra, vista_cheques_datos_completos, the IVA and cash-basis views.
CREATE TABLE "cheques detalles" (
    idchequedetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idcheque INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    idfacturaregistro INTEGER NOT NULL DEFAULT 0,
    idgasto INTEGER NOT NULL DEFAULT 0,
    idgastoregistro INTEGER NOT NULL DEFAULT 0,
    idcajachica INTEGER NOT NULL DEFAULT 0,
    idcajachicaregistro INTEGER NOT NULL DEFAULT 0,
    idprestamo INTEGER NOT NULL DEFAULT 0,
    idprestamoregistro INTEGER NOT NULL DEFAULT 0,
    idimpuesto INTEGER NOT NULL DEFAULT 0,
    idimpuestoregistro INTEGER NOT NULL DEFAULT 0,
    idnomina INTEGER NOT NULL DEFAULT 0,
    idnominaregistro INTEGER NOT NULL DEFAULT 0,
    idpoliza INTEGER NOT NULL DEFAULT 0,
    idpolizaregistro INTEGER NOT NULL DEFAULT 0,
    idacreedordiverso INTEGER NOT NULL DEFAULT 0,
    idacreedordiversoregistro INTEGER NOT NULL DEFAULT 0,
    iddeudordiverso INTEGER NOT NULL DEFAULT 0,
    idanticipo INTEGER NOT NULL DEFAULT 0,
    idcomision INTEGER NOT NULL DEFAULT 0,
    idcomisionregistro INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    idtipooperacion INTEGER NOT NULL DEFAULT 0,
    idficha INTEGER NOT NULL DEFAULT 0,
    referencia VARCHAR(100) NOT NULL DEFAULT '',
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX cheques_detalles_cheque ON "cheques detalles" (idcheque);
CREATE INDEX cheques_detalles_factura ON "cheques detalles" (idfactura);
CREATE INDEX cheques_detalles_cajachica ON "cheques detalles" (idcajachica);
CREATE INDEX cheques_detalles_prestamo ON "cheques detalles" (idprestamo);
CREATE INDEX cheques_detalles_gasto ON "cheques detalles" (idgasto);

-- @doc Free accounting lines of a payment (cargo or abono to an account with a description), as the financed-asset payment captures them. Written by: stpAltaChequePoliza. Read by: the financed fixed-asset payment window.
CREATE TABLE "cheques polizas" (
    idchequepoliza INTEGER PRIMARY KEY AUTOINCREMENT,
    idcheque INTEGER NOT NULL,
    idcuentacontable INTEGER NOT NULL,
    cargo BIGINT NOT NULL DEFAULT 0,
    abono BIGINT NOT NULL DEFAULT 0,
    descripcion VARCHAR(300) NOT NULL DEFAULT '',
    fecha TIMESTAMP,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX cheques_polizas_cheque ON "cheques polizas" (idcheque);

-- @doc How a payment of a financed fixed asset splits between capital, interest, commissions, late charges, IVA and other charges. Written by: stpAltaChequeFinActivo. Read by: the financed fixed-asset payment window.
CREATE TABLE "cheques fin activo" (
    idchequefinactivo INTEGER PRIMARY KEY AUTOINCREMENT,
    idcheque INTEGER NOT NULL,
    idfactura INTEGER NOT NULL,
    valoractivo BIGINT NOT NULL DEFAULT 0,
    capitalfin BIGINT NOT NULL DEFAULT 0,
    anticipos BIGINT NOT NULL DEFAULT 0,
    capital BIGINT NOT NULL DEFAULT 0,
    intereses BIGINT NOT NULL DEFAULT 0,
    comisiones BIGINT NOT NULL DEFAULT 0,
    moras BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    otros BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX cheques_fin_activo_cheque ON "cheques fin activo" (idcheque);
CREATE INDEX cheques_fin_activo_factura ON "cheques fin activo" (idfactura);
