-- Expenses paid by a cheque ("gasto del cheque") with their receipt lines, and the catalogue of
-- non-deductible expense types.

-- @doc Expenses paid by one cheque, transfer or card payment (one header per payment), or tied to a sundry-debtor document ("Deudor Div"). Written by: stpAltaGastos (payment, bank-statement, diary journal-entry and financed-asset windows). Read by: vista_gastos, vista_gastos_detalles, vista_cheques_gastosnd.
CREATE TABLE gastos (
    idgasto INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numgasto INTEGER NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    importe BIGINT NOT NULL DEFAULT 0,
    importedescto BIGINT NOT NULL DEFAULT 0,
    subtotal BIGINT NOT NULL DEFAULT 0,
    iva BIGINT NOT NULL DEFAULT 0,
    subtotalantret BIGINT NOT NULL DEFAULT 0,
    retiva BIGINT NOT NULL DEFAULT 0,
    retisr BIGINT NOT NULL DEFAULT 0,
    total BIGINT NOT NULL DEFAULT 0,
    idcheque INTEGER NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    tipodocumento TEXT NOT NULL DEFAULT '',
    iddocumento INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- One expense per payment ("Ya se encuentra registrado el gasto de este cheque").
CREATE UNIQUE INDEX gastos_cheque ON gastos (idcheque) WHERE idcheque > 0;
CREATE INDEX gastos_periodo ON gastos (idempresa, idsucursal, fecha);
CREATE INDEX gastos_documento ON gastos (tipodocumento, iddocumento);

-- @doc Receipt lines of an expense: one supplier invoice or ticket with its amounts, taxes, accounts, CFDI UUID and non-deductible expense type. Written by: stpAltaGastosDetalle, the UUID attachment statement. Read by: vista_gastos_detalles, vista_cheques_gastosnd, the DIOT operation-type lookup, the document lookup by UUID.
CREATE TABLE "gastos detalles" (
    idgastodetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    idgasto INTEGER NOT NULL,
    numfacturagasto INTEGER NOT NULL DEFAULT 0,
    descripcion TEXT NOT NULL DEFAULT '',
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
    porcieps BIGINT NOT NULL DEFAULT 0,
    ieps BIGINT NOT NULL DEFAULT 0,
    serie TEXT NOT NULL DEFAULT '',
    uuid TEXT NOT NULL DEFAULT '',
    idtipogastond INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX gastos_detalles_gasto ON "gastos detalles" (idgasto);
CREATE INDEX gastos_detalles_rfc ON "gastos detalles" (idrfc);
-- A CFDI is registered once as an expense receipt ("Ya se encuentra registrada una factura con el mismo UUID"),
-- whatever the case and blanks it was captured with.
CREATE UNIQUE INDEX gastos_detalles_uuid ON "gastos detalles" (upper(trim(uuid))) WHERE trim(uuid) <> '';

-- @doc Non-deductible expense types, numbered in order of registration. Written by: stpAltaTipoGastoND (the payment window's "Agregar Tipo Gasto"). Read by: the payment window's type list, vista_cheques_gastosnd, vista_gastos_detalles.
CREATE TABLE "tipos gasto nd" (
    idtipogastond INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipogastond INTEGER NOT NULL DEFAULT 0,
    tipogastond TEXT NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipogastond),
    UNIQUE (numtipogastond)
);
