-- @doc Customer search text: name, " - ", number, a blank and RFC without accents or capitals (sinacentos()), computed by the database from the row, so every write keeps it and the search dialog finds "jose" in "JOSÉ". Read by: the customer search dialog, one query per keystroke over the index below.
ALTER TABLE clientes ADD COLUMN busqueda TEXT GENERATED ALWAYS AS (sinacentos(nomcliente || ' - ' || CAST(numcliente AS TEXT) || ' ' || rfc)) VIRTUAL;
-- The search reads this index alone: currency and state narrow it, the
-- pattern runs over the stored search texts in their order, and the columns
-- the list shows come with them.
CREATE INDEX clientes_busqueda ON clientes (idmoneda, estadoregistro, busqueda, tipocliente, numcliente, nomcliente, rfc, idcliente);
