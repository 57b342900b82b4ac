-- The general ledger and the journal entries.

-- @doc General ledger: one row per cargo or abono; all rows of one operation share a movement number. Written by: the ledger posting procedure and the delete procedures of documents. Read by: vista_contabilidad, trial balances, statements, tax reports, balance checks.
CREATE TABLE contabilidad (
    idcontabilidad INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    nummovimiento INTEGER NOT NULL,
    tipomovimiento VARCHAR(5) NOT NULL,
    idcuentacontable INTEGER NOT NULL,
    importe BIGINT NOT NULL DEFAULT 0,
    iddocumento INTEGER NOT NULL DEFAULT 0,
    documento VARCHAR(30) NOT NULL DEFAULT '',
    iddocumentoref INTEGER NOT NULL DEFAULT 0,
    documentoref VARCHAR(30) NOT NULL DEFAULT '',
    iddocumentoref2 INTEGER NOT NULL DEFAULT 0,
    documentoref2 VARCHAR(30) NOT NULL DEFAULT '',
    iddocumentodet INTEGER NOT NULL DEFAULT 0,
    documentodet VARCHAR(30) NOT NULL DEFAULT '',
    tipopoliza VARCHAR(30) NOT NULL DEFAULT '',
    numpoliza INTEGER NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    idrfc INTEGER NOT NULL DEFAULT 0,
    descripcion VARCHAR(100) NOT NULL DEFAULT '',
    porciva BIGINT NOT NULL DEFAULT 0,
    esexenta INTEGER NOT NULL DEFAULT 0,
    numdocumento VARCHAR(30) NOT NULL DEFAULT '',
    numdocumentoref VARCHAR(30) NOT NULL DEFAULT '',
    idpoliza INTEGER NOT NULL DEFAULT 0,
    idpolizadet INTEGER NOT NULL DEFAULT 0,
    idpolizadoc INTEGER NOT NULL DEFAULT 0,
    referencia VARCHAR(100) NOT NULL DEFAULT '',
    tipocambio BIGINT NOT NULL DEFAULT 0,
    esquemaant INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- Every index here costs each posting and every bulk load of the ledger, so each one is kept for
-- the queries that read through it and no other index serves.
-- Trial balance and balances by account and period (the trial balances, the year's balances):
-- covering, so the aggregate reads only the index.
CREATE INDEX contabilidad_balanza ON contabilidad (idempresa, ejercicio, idcuentacontable, mes, tipomovimiento, importe);
-- The lines of one operation (rewriting an amount, a period's movement, a loan's supervision).
CREATE INDEX contabilidad_movimiento ON contabilidad (nummovimiento);
-- The lines of a source document (the delete procedures, a petty-cash receipt's lines among its
-- document's), of the document that pays it (cheques, deposit vouchers, notes, receipts, the
-- supervision windows) and of a journal entry (its lines, the exchange-rate adjustment's delete).
CREATE INDEX contabilidad_documento ON contabilidad (iddocumento, documento);
CREATE INDEX contabilidad_documentoref ON contabilidad (iddocumentoref, documentoref);
CREATE INDEX contabilidad_poliza ON contabilidad (idpoliza);
-- The ledger of one account over a date range, "has the account any movement", its balance at a
-- date and its sums over a period read contabilidad_auxiliar (99_polizas.sql), which leads with the
-- account and the date and covers the company, kind and amount: a narrower index on the same
-- leading columns would cost every write and serve no query that one does not.

-- @doc Journal-entry types: the class (tipopoliza, such as "Diario", "Prov" or "Cierre Anual") and the type's name. Written by: installation. Read by: vista_tipo_polizas, journal-entry type lookups, vista_polizas.
-- @choice The types the program looks up by class or by name are installed with every firm database; their ids follow the order of installation.
CREATE TABLE "tipos polizas" (
    idtipopoliza INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipopoliza INTEGER NOT NULL DEFAULT 0,
    nomtipopoliza VARCHAR(50) NOT NULL,
    tipopoliza VARCHAR(30) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipopoliza, nomtipopoliza)
);
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (1, 'Diario', 'Diario');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (2, 'Ingresos', 'Ingresos');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (3, 'Egresos', 'Egresos');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (4, 'Compras', 'Prov');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (5, 'Cheques', 'CH');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (6, 'Transferencias', 'Tran');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (7, 'Tarjetas', 'Tarj.');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (8, 'Saldo Inicial', 'Saldo Inicial');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (9, 'Cierre Anual Impuestos', 'Cierre Anual');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (10, 'Cierre Anual Resultados', 'Cierre Anual');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (11, 'Cierre Mensual IVA', 'Cierre Mes');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (12, 'Seguro Social e Infonavit', 'SS Info');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (13, '2% Sobre Nóminas', '2% S/Nominas');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (14, 'Nómina', 'Nom');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (15, 'Préstamos Bancarios', 'Pres Ban');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (16, 'Devoluciones sobre Ventas', 'Dev. S/Ventas');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (17, 'Devoluciones sobre Compras', 'Dev. S/Compras');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (18, 'Notas de Cargo', 'Nota');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (19, 'Ajuste Tipo de Cambio Proveedores', 'Ajuste TC Prov');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (20, 'Liquidaciones', 'Liq');
INSERT INTO "tipos polizas" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (21, 'Caja Chica', 'Caja');

-- @doc Journal-entry headers; numbers run per company, branch, type, year and month. Written by: journal-entry procedures. Read by: vista_polizas, diary entries, tax and wage entries, supervision windows.
CREATE TABLE polizas (
    idpoliza INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numpoliza INTEGER NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    idtipopoliza INTEGER NOT NULL,
    descripcion VARCHAR(100) NOT NULL DEFAULT '',
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    total BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    idrfc INTEGER NOT NULL DEFAULT 0,
    formapago VARCHAR(30) NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    saldoapagar BIGINT NOT NULL DEFAULT 0,
    idprestamo INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idsucursal, idtipopoliza, ejercicio, mes, numpoliza)
);
CREATE INDEX polizas_periodo ON polizas (idempresa, ejercicio, mes);

-- @doc Documents captured in a journal entry (supplier invoices, expenses, advances...), with their amounts, rates and accounts. Written by: journal-entry document procedures. Read by: vista_polizas_documentos, diary entry window.
CREATE TABLE "polizas documentos" (
    idpolizadoc INTEGER PRIMARY KEY AUTOINCREMENT,
    idpoliza INTEGER NOT NULL,
    tipodocumento VARCHAR(30) NOT NULL DEFAULT '',
    referencia VARCHAR(100) NOT NULL DEFAULT '',
    descripcion VARCHAR(200) NOT NULL DEFAULT '',
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    total BIGINT NOT NULL DEFAULT 0,
    fluctuacion BIGINT NOT NULL DEFAULT 0,
    aplicado BIGINT NOT NULL DEFAULT 0,
    tipomovimiento VARCHAR(5) NOT NULL DEFAULT '',
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretisr BIGINT NOT NULL DEFAULT 0,
    porcentajeieps BIGINT NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idcuentaiva INTEGER NOT NULL DEFAULT 0,
    idrfc INTEGER NOT NULL DEFAULT 0,
    uuid VARCHAR(36) NOT NULL DEFAULT '',
    filtroflete INTEGER NOT NULL DEFAULT 0,
    flete BIGINT NOT NULL DEFAULT 0,
    otros BIGINT NOT NULL DEFAULT 0,
    idcuentaivaflete INTEGER NOT NULL DEFAULT 0,
    idcuentaotrosflete INTEGER NOT NULL DEFAULT 0,
    esanticipo INTEGER NOT NULL DEFAULT 0,
    esdeudor INTEGER NOT NULL DEFAULT 0,
    escapturalib INTEGER NOT NULL DEFAULT 0,
    idproveedor INTEGER NOT NULL DEFAULT 0,
    idfactura INTEGER NOT NULL DEFAULT 0,
    iddeudordiverso INTEGER NOT NULL DEFAULT 0,
    iddocumento INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX polizas_documentos_poliza ON "polizas documentos" (idpoliza);

-- @doc Lines (cargo or abono on one account) of a journal entry. Written by: journal-entry line procedures. Read by: vista_polizas_detalles, diary entry window, wage-tax entries.
CREATE TABLE "polizas detalles" (
    idpolizadet INTEGER PRIMARY KEY AUTOINCREMENT,
    idpoliza INTEGER NOT NULL,
    idcuentacontable INTEGER NOT NULL,
    cargo BIGINT NOT NULL DEFAULT 0,
    abono BIGINT NOT NULL DEFAULT 0,
    idpolizadoc INTEGER NOT NULL DEFAULT 0,
    descripcion VARCHAR(200) NOT NULL DEFAULT '',
    fecha TIMESTAMP,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX polizas_detalles_poliza ON "polizas detalles" (idpoliza);

-- @doc Links a document of a journal entry to the one record it settles (an invoice and its payment row, an advance line, an expense, an entry line). Written by: journal-entry document procedures. Read by: entry deletion, vista_polizas_documentos.
CREATE TABLE "polizas documentos registro" (
    idpolizadocreg INTEGER PRIMARY KEY AUTOINCREMENT,
    idpolizadoc INTEGER NOT NULL,
    idfactura INTEGER NOT NULL DEFAULT 0,
    idfacturareg INTEGER NOT NULL DEFAULT 0,
    idanticipo INTEGER NOT NULL DEFAULT 0,
    idanticipodet INTEGER NOT NULL DEFAULT 0,
    idgasto INTEGER NOT NULL DEFAULT 0,
    iddeudordivreg INTEGER NOT NULL DEFAULT 0,
    idpolizadet INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX polizas_documentos_registro_doc ON "polizas documentos registro" (idpolizadoc);

-- @doc Payments of a journal entry that is paid later (tax and wage entries): one row per payment. Written by: entry payment procedure, entry creation. Read by: vista_polizas_registro, payment window, entry deletion.
CREATE TABLE "polizas registro" (
    idpolizaregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idpoliza INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    tiporegistro VARCHAR(20) NOT NULL DEFAULT '',
    formapago VARCHAR(30) NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    idfichadeposito INTEGER NOT NULL DEFAULT 0,
    idtarjetacredito INTEGER NOT NULL DEFAULT 0,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX polizas_registro_poliza ON "polizas registro" (idpoliza);
CREATE INDEX polizas_registro_cheque ON "polizas registro" (idcheque);

-- @doc Opening-balance header: one per company, branch, fiscal year and month. Written by: opening-balance procedures. Read by: opening-balance window.
CREATE TABLE "saldos iniciales" (
    idsaldoinicial INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idsucursal, ejercicio, mes)
);

-- @doc Opening balance of one account: final cargo and abono, the trial-balance amounts as typed, the date and whether it was posted to the ledger. Written by: opening-balance procedures. Read by: opening-balance window.
CREATE TABLE "saldos iniciales detalles" (
    idsaldoinicialdet INTEGER PRIMARY KEY AUTOINCREMENT,
    idsaldoinicial INTEGER NOT NULL,
    idcuentacontable INTEGER NOT NULL,
    cargo BIGINT NOT NULL DEFAULT 0,
    abono BIGINT NOT NULL DEFAULT 0,
    cargobal BIGINT NOT NULL DEFAULT 0,
    abonobal BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP,
    regcontabilidad INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX saldos_iniciales_detalles_saldo ON "saldos iniciales detalles" (idsaldoinicial, idcuentacontable);

-- @doc Kinds of year balance the tax reports keep ("IVA", "Crédito Fiscal por Exc. Deduc.", the two profit coefficients). Written by: installation. Read by: vista_tipos_saldo, year-balance procedure.
CREATE TABLE "tipos saldo" (
    idtiposaldo INTEGER PRIMARY KEY AUTOINCREMENT,
    tiposaldo VARCHAR(50) NOT NULL,
    nomtiposaldo VARCHAR(50) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tiposaldo)
);
INSERT INTO "tipos saldo" (tiposaldo, nomtiposaldo) VALUES ('IVA', 'Saldo a favor de IVA');
INSERT INTO "tipos saldo" (tiposaldo, nomtiposaldo) VALUES ('Crédito Fiscal por Exc. Deduc.', 'Crédito fiscal IETU por exceso de deducciones');
INSERT INTO "tipos saldo" (tiposaldo, nomtiposaldo) VALUES ('Coeficiente de Utilidad Enero - Febrero', 'Coeficiente de utilidad de enero y febrero');
INSERT INTO "tipos saldo" (tiposaldo, nomtiposaldo) VALUES ('Coeficiente de Utilidad Marzo - Diciembre', 'Coeficiente de utilidad de marzo a diciembre');

-- @doc Balances of a kind per company, branch and fiscal year, stored again whenever a tax report recomputes them. Written by: year-balance procedure. Read by: vista_saldos_ejercicio, tax reports.
CREATE TABLE "saldos ejercicio" (
    idsaldoejercicio INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    ejercicio INTEGER NOT NULL,
    idtiposaldo INTEGER NOT NULL,
    saldo BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idsucursal, ejercicio, idtiposaldo)
);
