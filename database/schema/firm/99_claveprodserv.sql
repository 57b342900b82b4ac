-- @doc Search text of a SAT product and service key: its description and similar words without accents or capitals (sinacentos()), computed by the database from the row, so a catalogue load keeps it and "camion" finds "Camión". Read by: stpBuscarClaveProdServ (the word search of the key search window), over the index below.
ALTER TABLE "cat claveprodserv" ADD COLUMN busqueda TEXT GENERATED ALWAYS AS (sinacentos(descripcion || ' ' || similares)) VIRTUAL;
-- The word search reads this index alone (search text and key) across the
-- whole catalogue, then fetches only the keys it found.
CREATE INDEX cat_claveprodserv_busqueda ON "cat claveprodserv" (busqueda, claveprodserv);
-- A new catalogue entry (stpAltaCatalogoProdServ) is refused when its
-- description is taken, compared in capitals: without this index each entry
-- of a catalogue load read the whole catalogue.
CREATE INDEX cat_claveprodserv_descripcion ON "cat claveprodserv" (upper(descripcion));
