-- Views of the provisional-payment declarations.
--
-- rownumber numbers the declarations of one kind, company, branch, year, month and declaration type:
-- 1 is the authorised one filed last (the newest payment date, then the newest record), so a month
-- filed twice with the same type shows once, while its normal and complementary declarations both
-- carry 1.

-- @doc Declaration kinds with their fixed names. Written by: nobody (view over "declaraciones catalogo"). Read by: the catalogue-id lookup by fixed name.
CREATE VIEW vista_declaraciones_catalogo AS
SELECT c.iddeclaracioncatalogo, c.numdeclaracion, c.nomdeclaracion, c.nomdeclaracionfijo, c.tipoimpuesto,
       c.periodicidad, c.activo, c.usuario, c.fechacreado
FROM "declaraciones catalogo" c;

-- @doc Format of each declaration kind: its concepts in grid order with their fixed names and types. Written by: nobody (view over "declaraciones formato"). Read by: the referenced-payment grid layout, the determination windows.
CREATE VIEW vista_declaraciones_formato AS
SELECT f.iddeclaracionformato, c.iddeclaracioncatalogo, c.nomdeclaracion, c.nomdeclaracionfijo, f.orden,
       k.idconcepto, k.nomconcepto, k.nomconceptofijo, k.tipoconcepto
FROM "declaraciones formato" f
JOIN "declaraciones catalogo" c ON c.iddeclaracioncatalogo = f.iddeclaracioncatalogo
JOIN "declaraciones conceptos" k ON k.idconcepto = f.idconcepto;

-- @doc Declarations with their kind and rownumber (1 for the month's authorised declaration of each type filed last). Written by: nobody (view over declaraciones). Read by: the referenced-payment grid layout (one column per authorised declaration of the year).
CREATE VIEW vista_declaraciones AS
SELECT d.iddeclaracion, d.iddeclaracioncatalogo, c.nomdeclaracion, c.nomdeclaracionfijo, d.idempresa, d.idsucursal,
       d.ejercicio, d.mes, d.tipodeclaracion, d.cantidadapagar, d.fechapago, d.numoperacion, d.fechapagoant,
       d.numoperacionant, d.cantidadapagarant, d.autorizado, d.autorizacp, d.lineacaptura,
       ROW_NUMBER() OVER (PARTITION BY d.idempresa, d.idsucursal, d.iddeclaracioncatalogo, d.ejercicio, d.mes,
                                       d.tipodeclaracion
                          ORDER BY d.autorizado DESC, COALESCE(d.fechapago, '1900-01-01') DESC,
                                   d.iddeclaracion DESC) AS rownumber,
       d.usuario, d.fechacreado
FROM declaraciones d
JOIN "declaraciones catalogo" c ON c.iddeclaracioncatalogo = d.iddeclaracioncatalogo;

-- @doc Concept lines of the declarations with the declaration's header, kind, rownumber and the concept's fixed name and type. Written by: nobody (view over "declaraciones detalles"). Read by: the ISR, IETU and IVA determination windows (saved months), the IVA credit-balance report (declared charge and credit).
CREATE VIEW vista_declaraciones_detalles AS
SELECT v.iddeclaracion, v.iddeclaracioncatalogo, v.nomdeclaracion, v.nomdeclaracionfijo, v.idempresa, v.idsucursal,
       v.ejercicio, v.mes, v.tipodeclaracion, v.cantidadapagar, v.fechapago, v.numoperacion, v.autorizado,
       v.lineacaptura, v.rownumber, dd.iddeclaraciondetalle, dd.orden, dd.idconcepto,
       COALESCE(k.nomconcepto, dd.nomconcepto) AS nomconcepto, COALESCE(k.nomconceptofijo, '') AS nomconceptofijo,
       COALESCE(k.tipoconcepto, '') AS tipoconcepto, dd.importe, dd.usuario, dd.fechacreado
FROM "declaraciones detalles" dd
JOIN vista_declaraciones v ON v.iddeclaracion = dd.iddeclaracion
LEFT JOIN "declaraciones conceptos" k ON k.idconcepto = dd.idconcepto;
