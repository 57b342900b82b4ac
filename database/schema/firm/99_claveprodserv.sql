-- @doc Search text of a SAT product and service key: its description and similar words without accents or capitals (sinacentos()), so "camion" finds "Camión": on SQLite computed by the database from the row; on PostgreSQL written by the catalogue load (the same text) and filled by the database from the row on every other write. Read by: stpBuscarClaveProdServ (the word search of the key search window), over the index below on SQLite.
ALTER TABLE "cat claveprodserv" ADD COLUMN busqueda TEXT GENERATED ALWAYS AS (sinacentos(descripcion || ' ' || similares)) VIRTUAL;
-- SQLite's word search reads this index alone (search text and key) across
-- the whole catalogue, then fetches only the keys it found.  On PostgreSQL the
-- column is a plain one, written by the catalogue load and otherwise filled by
-- the database, and this index is not kept (database/BusquedaClaves.h).
CREATE INDEX cat_claveprodserv_busqueda ON "cat claveprodserv" (busqueda, claveprodserv);
-- A new catalogue entry (stpAltaCatalogoProdServ) is refused when its
-- description is taken, compared in capitals: without this index each entry
-- of a catalogue load read the whole catalogue.
CREATE INDEX cat_claveprodserv_descripcion ON "cat claveprodserv" (upper(descripcion));
