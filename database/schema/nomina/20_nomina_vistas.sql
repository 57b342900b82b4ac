-- Views of the nómina database, named and shaped as the wage system names them.

-- @doc Nómina database: its copy of the chart of accounts, with the fixed name of each account's major account (an account that is itself a major account names itself). Written by: nobody (view over "catalogo cuentas contables"). Read by: the nómina entry queries, the INFONAVIT accounts window.
CREATE VIEW vista_cuentas_contables AS
SELECT c.idcuentacontable, c.idempresa, c.idsucursal, c.numcuentacontable, c.nomcuentacontable, c.nomcuentafijo,
       c.posicion, c.idantecesor, c.idctamayor, c.esctamayor, c.esctatitulo,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentafijo ELSE COALESCE(m.nomcuentafijo, '') END AS nomctamayorfijo
FROM "catalogo cuentas contables" c
LEFT JOIN "catalogo cuentas contables" m ON m.idcuentacontable = c.idctamayor;

-- @doc Nómina database: employees with their number (empleado) and full name (given names, then surnames). Written by: nobody (view over "nom empleados"). Read by: the nómina entry queries and their reconciliation.
CREATE VIEW vista_empleados_datos_completos AS
SELECT e.idempleado, e.idempresa, e.idsucursal, e.empleado, e.paterno, e.materno, e.nombre,
       trim(e.nombre || ' ' || e.paterno || ' ' || e.materno) AS nombrecompleto, e.rfc, e.curp, e.nss,
       e.fechaingreso, e.fechabaja, e.estadoregistro
FROM "nom empleados" e;

-- @doc Nómina database: pay periods with the name of their kind ("Asimilados" in it marks the assimilated kind), year, month, number and dates. Written by: nobody (view over "nom periodos trabajo"). Read by: the nómina entry queries, the authorised-period import.
CREATE VIEW vista_periodos_trabajo AS
SELECT t.idperiodotrabajo, t.idperiodo, p.nomperiodo, t.idempresa, t.ejercicio, t.mes, t.numeroperiodo, t.fechainicio,
       t.fechafinal, t.fechapago, t.descripcion
FROM "nom periodos trabajo" t
JOIN "nom periodos" p ON p.idperiodo = t.idperiodo;

-- @doc Nómina database: amount of one concept for one employee in one pay period, with the employee's number. Written by: nobody (view over "nom nominas empleados"). Read by: the nómina entry queries, the authorised-period import (net pay, concept 212).
CREATE VIEW vista_nominas_empleados AS
SELECT ne.idnominaempleado, ne.idempresa, ne.idperiodotrabajo, ne.idempleado, COALESCE(e.empleado, 0) AS empleado,
       ne.idconcepto, COALESCE(c.nomconcepto, '') AS nomconcepto, COALESCE(c.tipoconcepto, '') AS tipoconcepto,
       ne.importe
FROM "nom nominas empleados" ne
LEFT JOIN "nom empleados" e ON e.idempleado = ne.idempleado
LEFT JOIN conceptos c ON c.idconcepto = ne.idconcepto;

-- @doc Nómina database: pay periods authorised for payment. Written by: nobody (view over "nom nominas autorizadas"). Read by: the nómina entry queries, the authorised-period import.
CREATE VIEW vista_nominas_autorizadas AS
SELECT a.idnominaautorizada, a.idperiodotrabajo, a.idempresa, a.fechaautorizacion
FROM "nom nominas autorizadas" a;

-- @doc Nómina database: severance settlements with the employee's number and full name, total, dates and the definitive flag. Written by: nobody (view over "nom finiquitos"). Read by: the nómina entry (settlement totals), the authorised-period import.
CREATE VIEW vista_finiquitos AS
SELECT f.finiquitoid, f.idempresa, f.empleadoid, COALESCE(e.empleado, 0) AS empleado,
       COALESCE(trim(e.nombre || ' ' || e.paterno || ' ' || e.materno), '') AS nombrecompleto, f.tipofiniquito,
       f.totalpagar, f.fechafiniquito, f.fechapagocheque, f.esdefinitivo
FROM "nom finiquitos" f
LEFT JOIN "nom empleados" e ON e.idempleado = f.empleadoid;

-- @doc Nómina database: concept amounts of the severance settlements with the settlement's header. Written by: nobody (view over "nom finiquitos detalles"). Read by: the nómina entry (settlement concepts).
CREATE VIEW vista_finiquitos_detalles AS
SELECT d.idfiniquitodetalle, f.finiquitoid, f.idempresa, f.tipofiniquito, f.empleadoid,
       COALESCE(trim(e.nombre || ' ' || e.paterno || ' ' || e.materno), '') AS nombrecompleto, d.conceptoid,
       d.importe, f.esdefinitivo, f.fechapagocheque, f.fechafiniquito
FROM "nom finiquitos detalles" d
JOIN "nom finiquitos" f ON f.finiquitoid = d.finiquitoid
LEFT JOIN "nom empleados" e ON e.idempleado = f.empleadoid;
