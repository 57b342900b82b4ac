-- Keys, numbering views and the posting accounts of the petty-cash, expense,
-- tax and declaration writes.

-- Lists of the numbers taken; the procedures number the tables themselves, on
-- the same counters the windows propose from.
-- @doc Petty-cash document numbers by company, kind, period and driver. Written by: nobody (view). Read by: nobody (stpAltaCajaChica and stpAltaCajaLiq number "caja chica" itself).
-- @choice A petty-cash document sent with number 0 takes the next number of its scope (company, year and month
-- for "Caja"; company and driver for "Liq"); a number already used in that scope is refused with -224.
-- @choice A new petty-cash document writes its opening register row ("Alta", "Pendiente de pago", balance equal
-- to its total); only "Abono" rows pay it, so the balance of vista_caja_chica starts at the total.
-- @choice The ledger lines of a petty-cash document are those with documento 'Caja' and its id, plus those that
-- name it as reference document (documentoref 'Caja': the settlement balance carried to a creditor document);
-- the lines of one receipt are those with documentodet 'Caja' and the receipt line's id.
-- @choice The reimbursement line of a petty-cash document is its "Abono" on the subaccount with fixed name
-- "CAJAS CHICAS" under the major account "ACREEDORES DIVERSOS"; a change of date moves every line of the document
-- to the new date, year and month, a change of number rewrites their journal number and description
-- ("Caja: " month " - " number), and "TOTAL" and "TOTALES" set the reimbursement line to the new total.
-- @choice Removing one receipt line removes its ledger lines, writes the header's totals again from the remaining
-- lines and sets the reimbursement line to what the remaining receipt lines of the movement net (cargos less
-- their other abonos), so the movement keeps balancing.
-- @choice Deleting a petty-cash document also removes what its save applied: the sundry-debtor payment rows that
-- name it (formapago 'Caja'), and the sundry-creditor document that took a settlement's balance (documento 'Caja')
-- with its rows, unless a cheque paid that document (-239).
-- @choice An expense without a paying cheque is accepted only when it names its own document (pTipoDocumento not
-- blank, the diary's "Deudor Div"); otherwise -1.
CREATE VIEW numeros_caja_chica AS SELECT idempresa, tipocaja, ejercicio, mes, idchofer, numcajachica FROM "caja chica";
-- @doc Non-deductible expense type numbers. Written by: nobody (view). Read by: nobody (stpAltaTipoGastoND numbers "tipos gasto nd" itself).
CREATE VIEW numeros_tipos_gasto_nd AS SELECT numtipogastond FROM "tipos gasto nd";

-- The lines of one receipt of a petty-cash document (its removal) are found
-- through contabilidad_documento (the document's own few lines, then the
-- receipt among them): no index of their own.
CREATE INDEX caja_impuestos_deudores_registro_doc ON "deudores diversos registro" (iddocumento, formapago);
-- One tax record per company, branch, type, period and declaration.
CREATE UNIQUE INDEX caja_impuestos_impuesto_periodo ON impuestos (idempresa, idsucursal, idtipoimpuesto, ejercicio, mes,
    tipodeclaracion, numdeclaracion);
CREATE INDEX caja_impuestos_declaraciones_mes ON declaraciones (iddeclaracioncatalogo, idempresa, idsucursal, ejercicio,
    mes, tipodeclaracion);

-- @doc Ledger accounts a tax payment is posted to, by tax type: the subaccount with fixed name nomcuentafijo under the major account with fixed name nomctamayorfijo, in the order given (orden); parte is 'Impuesto' for the tax itself, 'Actualizacion' and 'Recargos' for its accessories (tipoimpuesto '*': every type). Written by: installation (the rows below). Read by: stpAltaImpuestoConta.
-- @choice A tax of the same company, branch, type, year, month, declaration type and number is one record:
-- recording it again rewrites it (while it has no payments, -184), so a failed save sent again never doubles it.
-- @choice A tax payment row above the tax's balance is refused with -187; a tax with no balance left with -186.
-- @choice The tax payment is posted under the caller's movement, journal type and number as cargos only (the
-- paying window posts the bank's abono): the amount paid is split over the tax, its updating and its surcharges in
-- the proportion they hold in the total of contributions (cents rounded, the remainder to the tax), each cargo
-- marked documento 'Imp Fed.' with the tax's id and documentoref 'CH' with the cheque's id, described as
-- "<tax type> <year> <month>", with the capture line as document number.
-- @choice The account of each part comes from "impuestos cuentas" below: the tax's own account by its type, the
-- updating on "Actualizaciones de impuestos" of "GASTOS FINANCIEROS" and the surcharges on "Recargos" of "GASTOS
-- FINANCIEROS" (or, missing, on the updating account). A type with several accounts (the retained IVA paid)
-- spreads the tax over them up to the credit balance each holds at the payment date, in their order, the rest on
-- the first; a type with no account in the company's chart is refused with -189.
-- @choice A tax declared in zeros (amount paid 0) posts nothing and answers 1; deleting a tax removes its own
-- ledger lines (documento 'Imp Fed.') and payment rows, and is refused while a cheque paid it (-249).
-- @choice A declaration sent with id 0 for a kind, company, branch, year, month and declaration type already saved
-- updates that one; changing the payment date, operation number or amount of an authorised declaration needs the
-- accountant's key (pAutorizaCP), else -16. A declaration line is one per position of the grid: writing a position
-- again rewrites it.
CREATE TABLE "impuestos cuentas" (
    idimpuestocuenta INTEGER PRIMARY KEY AUTOINCREMENT,
    tipoimpuesto TEXT NOT NULL,
    parte TEXT NOT NULL DEFAULT 'Impuesto',
    orden INTEGER NOT NULL DEFAULT 1,
    nomctamayorfijo TEXT NOT NULL,
    nomcuentafijo TEXT NOT NULL,
    UNIQUE (tipoimpuesto, parte, orden)
);
-- @choice Provisional ISR, IVA, IETU and IDE payments are advances of the year's tax ("ANTICIPOS DE IMPUESTOS");
-- retained wage tax (salaries and assimilated) clears "ISPT", retained ISR and IVA clear their retention
-- subaccounts of "IMPUESTOS POR PAGAR".
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('ISR', 'Impuesto', 1, 'ANTICIPOS DE IMPUESTOS', 'Anticipos ISR');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('IVA', 'Impuesto', 1, 'ANTICIPOS DE IMPUESTOS', 'Anticipos IVA');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('IETU', 'Impuesto', 1, 'ANTICIPOS DE IMPUESTOS', 'Anticipos IETU');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('IDE', 'Impuesto', 1, 'ANTICIPOS DE IMPUESTOS', 'Anticipos IDE');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('Ret. Sal', 'Impuesto', 1, 'IMPUESTOS POR PAGAR', 'ISPT');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('ISR ASIMILADOS A SALARIOS', 'Impuesto', 1, 'IMPUESTOS POR PAGAR', 'ISPT');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('Ret. ISR (10%) Honorarios', 'Impuesto', 1, 'IMPUESTOS POR PAGAR', 'Retenciones ISR 10% Honorarios');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('Ret. ISR (10%) Arrendamiento', 'Impuesto', 1, 'IMPUESTOS POR PAGAR', 'Retenciones ISR 10% Arrendamiento');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('IVA con otras Retenciones Pagadas', 'Impuesto', 1, 'IMPUESTOS POR PAGAR', 'Retenciones IVA 10% Honorarios');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('IVA con otras Retenciones Pagadas', 'Impuesto', 2, 'IMPUESTOS POR PAGAR', 'Retenciones IVA 10% Arrendamiento');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('IVA con otras Retenciones Pagadas', 'Impuesto', 3, 'IMPUESTOS POR PAGAR', 'Retenciones IVA 4% Fletes');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('IVA con otras Retenciones Pagadas', 'Impuesto', 4, 'IMPUESTOS POR PAGAR', 'Retenciones IVA 11%');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('IVA con otras Retenciones Pagadas', 'Impuesto', 5, 'IMPUESTOS POR PAGAR', 'Retenciones IVA 16% Giro');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('*', 'Actualizacion', 1, 'GASTOS FINANCIEROS', 'Actualizaciones de impuestos');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('*', 'Recargos', 1, 'GASTOS FINANCIEROS', 'Recargos');
INSERT INTO "impuestos cuentas" (tipoimpuesto, parte, orden, nomctamayorfijo, nomcuentafijo) VALUES ('*', 'Recargos', 2, 'GASTOS FINANCIEROS', 'Actualizaciones de impuestos');

