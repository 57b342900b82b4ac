-- Indexes of the cash-basis tax reads.
-- The first bank-statement line of a deposit slip: the income collected by
-- statement date looks it up for every collection; without the index each
-- lookup read the whole statement (measured with 100,000 collections).
CREATE INDEX IF NOT EXISTS estados_cuenta_detalles_ficha ON "estados cuenta detalles" (idficha);
