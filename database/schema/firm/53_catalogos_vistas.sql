-- Views of currencies, exchange rates, countries and states, rates and operation catalogues.

-- @doc Currencies of the books. Written by: nobody (view). Read by: currency lookups and lists.
CREATE VIEW vista_monedas AS
SELECT m.idmoneda, m.nummoneda, m.tipomoneda, m.descripcion, m.simbolo, m.clavesat, m.usuario, m.fechacreado
FROM monedas m;

-- @doc Daily exchange rates with their currency. Written by: nobody (view). Read by: rate-of-the-day and rate-of-the-month lookups.
CREATE VIEW vista_tipos_cambio AS
SELECT tc.idtipocambio, tc.fecha, tc.idmoneda, tc.tipocambio, m.nummoneda, m.tipomoneda, m.descripcion, m.simbolo,
       tc.usuario, tc.fechacreado
FROM "tipos cambio" tc
JOIN monedas m ON m.idmoneda = tc.idmoneda;

-- @doc Countries. Written by: nobody (view). Read by: country lists, suffix and nationality lookups.
CREATE VIEW vista_paises AS
SELECT p.idpais, p.isonum, p.sufijo, p.abreviatura, p.nompais, p.nacionalidad FROM paises p;

-- @doc Federal states with their country. Written by: nobody (view). Read by: state lists and lookups.
CREATE VIEW vista_entidades_federativas AS
SELECT e.identidadfederativa, e.numentidadfederativa, e.nomentidadfederativa, e.clave, e.idpais,
       p.isonum, p.sufijo, p.abreviatura, p.nompais
FROM "entidades federativas" e
LEFT JOIN paises p ON p.idpais = e.idpais;

-- @doc States by their SAT two-digit key. Written by: nobody (view). Read by: notaries capture of the invoice window.
CREATE VIEW vista_entidades_sat AS
SELECT e.identidadsat, e.clave, e.descripcion FROM "entidades sat" e;

-- @doc Yearly rates by type. Written by: nobody (view). Read by: the yearly rate lookup (IVA, ISR, IETU) of every window.
CREATE VIEW vista_porcentajes_anuales AS
SELECT p.idporcentajeanual, p.ejercicio, p.tipoporcentaje, p.porcentaje, p.usuario, p.fechacreado
FROM "porcentajes anuales" p;

-- @doc Rates and quotas by date, year and month. Written by: nobody (view). Read by: the rate-by-date and rate-by-month lookups (fuel and sugar IEPS).
CREATE VIEW vista_porcentajes_y_tasas AS
SELECT p.idporcentajetasa, p.fecha, p.ejercicio, p.mes, p.tipoporcentaje, p.porcentaje, p.usuario, p.fechacreado
FROM "porcentajes tasas" p;

-- @doc Operation titles of payments. Written by: nobody (view). Read by: the title list and lookup of the payment window.
CREATE VIEW vista_titulo_operacion AS
SELECT t.idtituloop, t.numtituloop, t.nomtituloop, t.tituloop, t.usuario, t.fechacreado FROM "titulo operacion" t;

-- @doc Operation kinds with the kept value of their title. Written by: nobody (view). Read by: operation-kind lookups of the payment, deposit, loan and import windows.
CREATE VIEW vista_tipo_operacion AS
SELECT o.idtipooperacion, COALESCE(t.tituloop, '') AS titulo, o.nomtipooperacion, o.numtipooperacion, o.tipooperacion,
       o.prioridad, o.usuario, o.fechacreado
FROM "tipo operacion" o
LEFT JOIN "titulo operacion" t ON t.idtituloop = o.idtituloop;

-- @doc Operation kinds under each title. Written by: nobody (view). Read by: the kind list of the payment window.
CREATE VIEW vista_titulos_tipos_operacion AS
SELECT t.idtituloop, t.numtituloop, t.nomtituloop, t.tituloop,
       o.idtipooperacion, o.numtipooperacion, o.nomtipooperacion, o.tipooperacion, o.prioridad,
       o.usuario, o.fechacreado
FROM "titulo operacion" t
JOIN "tipo operacion" o ON o.idtituloop = t.idtituloop;

-- @doc Bank-statement movement types. Written by: nobody (view). Read by: the statement window's type list and the fixed-code lookup.
CREATE VIEW vista_tipos_movimiento AS
SELECT m.idtipomovimiento, m.numtipomovimiento, m.tipomovimiento, m.nomtipomovimiento, m.tipomovimientofijo, m.eliminado,
       m.usuario, m.fechacreado
FROM "tipos movimiento" m;
