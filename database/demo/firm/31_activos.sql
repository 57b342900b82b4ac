-- Yearly depreciation rates of the demo firm's fixed-asset types: the SAT's
-- maximum rates for each kind of asset (land is not depreciated), and the
-- deduction limit of a car's cost.
INSERT INTO "porcentajes activos" (idtipoactivo, porcentaje, limitedepreciacion, fecha, usuario)
SELECT ta.idtipoactivo,
       CASE ta.tipoactivo WHEN 'TERRENOS' THEN 0
                          WHEN 'EDIFICIOS' THEN 50000
                          WHEN 'AUTOMOVILES' THEN 250000
                          WHEN 'EQUIPO DE TRANSPORTE' THEN 250000
                          WHEN 'MOBILIARIO Y EQUIPO DE OFICINA' THEN 100000
                          WHEN 'EQUIPO DE COMPUTO' THEN 300000
                          ELSE 0 END,
       CASE ta.tipoactivo WHEN 'AUTOMOVILES' THEN 1750000000 ELSE 0 END,
       '2024-01-01', 'ADMIN'
FROM "tipos activos" ta;
