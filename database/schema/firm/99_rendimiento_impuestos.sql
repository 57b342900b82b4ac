-- Indexes of the cash-basis tax reports (the register rows by date are
-- indexed with their table): a period's collections and payments
-- are found from the dates they count on (the register row's date, the
-- cheque's date or post date, the bank-statement line's date), so a month
-- reads its own rows and not the whole history.
CREATE INDEX cheques_fecha ON cheques (fecha);
CREATE INDEX cheques_fechapos ON cheques (fechapos);
CREATE INDEX estados_cuenta_detalles_fecha ON "estados cuenta detalles" (fecha);
