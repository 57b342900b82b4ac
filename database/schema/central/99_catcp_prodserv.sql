-- @doc Search text of a carta porte goods key: its description and similar words without accents or capitals (sinacentos()), computed by the database from the row, so a catalogue load keeps it. Read by: stpBuscarClaveProdServCP (the word search of the goods-key search window), over the index below.
ALTER TABLE "catcp catalogo productos servicios" ADD COLUMN busqueda TEXT GENERATED ALWAYS AS (sinacentos(descripcion || ' ' || palabrasim)) VIRTUAL;
-- The word search reads this index alone (search text and key) across the
-- whole catalogue, then fetches only the keys it found.
CREATE INDEX catcp_prodserv_busqueda ON "catcp catalogo productos servicios" (busqueda, claveprodserv);
