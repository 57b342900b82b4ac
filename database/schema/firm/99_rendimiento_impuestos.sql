-- Indexes of the cash-basis tax reports: a period's collections and payments
-- are found from the dates they count on (the register row's date, the
-- cheque's date or post date, the bank-statement line's date), so a month
-- reads its own rows and not the whole history.
CREATE INDEX cheques_fecha ON cheques (fecha);
CREATE INDEX cheques_fechapos ON cheques (fechapos);
CREATE INDEX estados_cuenta_detalles_fecha ON "estados cuenta detalles" (fecha);
-- A cheque's register rows with their dates, so a cheque of the period
-- finds whether its rows were registered outside the period without
-- reading them.
CREATE INDEX facturas_registro_cheque_fecha ON "facturas registro" (idcheque, fecharegistro);
-- The same for a deposit slip's register rows: the slips whose first
-- statement line is in the period find their rows registered outside it
-- from the index alone.
CREATE INDEX facturas_registro_ficha_fecha ON "facturas registro" (idfichadeposito, fecharegistro);
-- A period's statement lines of deposit slips and cheques read from the
-- index alone, and whether a slip or a cheque had a line before the period.
CREATE INDEX estados_cuenta_detalles_fecha_docs ON "estados cuenta detalles" (fecha, idficha, idcheque);
CREATE INDEX estados_cuenta_detalles_ficha_fecha ON "estados cuenta detalles" (idficha, fecha);
CREATE INDEX estados_cuenta_detalles_cheque_fecha ON "estados cuenta detalles" (idcheque, fecha);
-- The payments of one form (credit notes, advances) of a year, read from
-- the index alone to find their few rows among the collections.
CREATE INDEX facturas_registro_forma_fecha ON "facturas registro" (formapago, fecharegistro);
-- A year's register rows by their date with what the cash-basis reads take
-- from each (its invoice, kind, state, form, amount, cheque and slip), read
-- from the index alone: a large register is not read row by row in date
-- order to find each row's invoice.
CREATE INDEX facturas_registro_fecha_pago ON "facturas registro" (fecharegistro, idfactura, tiporegistro,
    estadoregistropago, formapago, cantidadpagada, idcheque, idfichadeposito);
