-- Indexes of the party masters' checks on a new customer and its subaccount.

-- A party's subaccount is refused when its position or its name is taken
-- under the major account: without these each new customer, supplier or
-- salesman read every subaccount of the major, so an import of 50,000
-- customers grew with the square of its size.
CREATE INDEX catalogo_cuentas_mayor_posicion ON "catalogo cuentas contables" (idctamayor, posicion);
CREATE INDEX catalogo_cuentas_mayor_nombre ON "catalogo cuentas contables" (idctamayor, upper(trim(nomcuentacontable)));
-- A major account by its fixed name in capitals (the customers', the
-- suppliers'...), read on every new party: the company's major accounts
-- only, not its every subaccount.
CREATE INDEX catalogo_cuentas_mayor_fijo ON "catalogo cuentas contables" (idempresa, esctamayor, upper(nomcuentafijo));

-- The customer master's "same RFC" check (by RFC, company, currency and
-- type) reads the customers of that RFC only, not every customer of the
-- company and currency.
CREATE INDEX clientes_rfc_empresa ON clientes (rfc, idempresa, idmoneda, tipocliente);
