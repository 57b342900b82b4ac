-- Keys of the master records and catalogues that their procedures rely on, so that two users saving
-- at once get a refusal instead of two rows.

-- "Ya existe un vendedor con esa clave": a salesman's login name is his own within the firm database.
CREATE UNIQUE INDEX vendedores_nomusuario ON vendedores (upper(nomusuario)) WHERE nomusuario <> '';

-- A customer is served by one salesman at a time.
CREATE UNIQUE INDEX clientes_vendedores_activo ON "clientes vendedores" (idcliente) WHERE activo = 1;

-- "Ya se encuentra un precio ... con esa fecha": one price list of a product per date.
CREATE UNIQUE INDEX productos_precios_fecha ON "productos precios" (idproducto, fecharegistroprecio);

-- A bank account of a customer is recorded once.
CREATE INDEX clientes_ctabanco_cuenta ON "clientes ctabanco" (idcliente, cuentabanco);

-- The RFC register is searched by the trimmed, upper-cased tax id.
CREATE INDEX rfc_clave ON rfc (upper(trim(rfc)));
