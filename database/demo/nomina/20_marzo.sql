-- Demo month of wages of the school (March 2024): three employees paid by fortnight, both fortnights
-- authorised and stamped, each concept linked to the school's accounts in the chart copy.

INSERT INTO empresas (idempresa, razonsocial, rfc) VALUES (1, 'Escuela de Demostración', 'EKU9003173C9');
INSERT INTO sucursales (idsucursal, idempresa, nomsucursal) VALUES (1, 1, 'Matriz');

INSERT INTO conceptos (idconcepto, numconcepto, nomconcepto, tipoconcepto) VALUES (45, 45, 'ISR', 'Deducción');
INSERT INTO conceptos (idconcepto, numconcepto, nomconcepto, tipoconcepto) VALUES (52, 52, 'IMSS', 'Deducción');

INSERT INTO "nom empleados" (idempleado, idempresa, idsucursal, empleado, paterno, materno, nombre, rfc, fechaingreso) VALUES (1, 1, 1, 1, 'LOPEZ', 'GARCIA', 'MARIA', 'LOGM800101AB1', '2020-01-06');
INSERT INTO "nom empleados" (idempleado, idempresa, idsucursal, empleado, paterno, materno, nombre, rfc, fechaingreso) VALUES (2, 1, 1, 2, 'RAMIREZ', 'SOTO', 'JORGE', 'RASJ850315CD2', '2021-08-16');
INSERT INTO "nom empleados" (idempleado, idempresa, idsucursal, empleado, paterno, materno, nombre, rfc, fechaingreso) VALUES (3, 1, 1, 3, 'HERNANDEZ', 'CRUZ', 'LAURA', 'HECL900720EF3', '2022-02-01');

INSERT INTO "nom periodos trabajo" (idperiodotrabajo, idempresa, idperiodo, ejercicio, mes, numeroperiodo, fechainicio, fechafinal, fechapago, descripcion) VALUES (1, 1, 2, 2024, 3, 5, '2024-03-01', '2024-03-15', '2024-03-15', 'Quincena 5 de 2024');
INSERT INTO "nom periodos trabajo" (idperiodotrabajo, idempresa, idperiodo, ejercicio, mes, numeroperiodo, fechainicio, fechafinal, fechapago, descripcion) VALUES (2, 1, 2, 2024, 3, 6, '2024-03-16', '2024-03-31', '2024-03-29', 'Quincena 6 de 2024');
INSERT INTO "nom nominas autorizadas" (idempresa, idperiodotrabajo, fechaautorizacion) VALUES (1, 1, '2024-03-14');
INSERT INTO "nom nominas autorizadas" (idempresa, idperiodotrabajo, fechaautorizacion) VALUES (1, 2, '2024-03-28');

-- Each fortnight: salary (1), ISR (45), IMSS (52), perceptions (210) and net pay (212).
INSERT INTO "nom nominas empleados" (idempresa, idperiodotrabajo, idempleado, idconcepto, importe)
SELECT 1, p.idperiodotrabajo, e.idempleado, c.idconcepto,
       CASE c.idconcepto WHEN 1 THEN e.sueldo WHEN 210 THEN e.sueldo WHEN 45 THEN e.isr WHEN 52 THEN e.imss
                         ELSE e.sueldo - e.isr - e.imss END
FROM "nom periodos trabajo" p
CROSS JOIN (SELECT 1 AS idempleado, 9000.00 AS sueldo, 1050.50 AS isr, 240.25 AS imss
            UNION ALL SELECT 2, 7500.00, 780.00, 198.10
            UNION ALL SELECT 3, 6000.00, 520.40, 160.00) e
CROSS JOIN conceptos c
WHERE c.idconcepto IN (1, 45, 52, 210, 212);

INSERT INTO t_sattimbrado (i_idempleado, i_idperiodotrabajo, uuid, fechatimbrado)
SELECT e.idempleado, p.idperiodotrabajo, '', p.fechapago FROM "nom empleados" e CROSS JOIN "nom periodos trabajo" p;

-- The links of every employee's concepts: salary to the expense, withholdings and net pay to what is owed.
INSERT INTO enlacecuentas (idcuentacontable, idempleado, idconcepto, tipomovimiento)
SELECT c.idcuentacontable, e.idempleado, l.idconcepto, l.tipomovimiento
FROM "nom empleados" e
CROSS JOIN (SELECT 1 AS idconcepto, '605.1' AS numcuenta, 'cargo' AS tipomovimiento
            UNION ALL SELECT 45, '210.11', 'abono'
            UNION ALL SELECT 52, '210.12', 'abono'
            UNION ALL SELECT 212, '214.2', 'abono') l
JOIN "catalogo cuentas contables" c ON c.idempresa = 1 AND c.numcuentacontable = l.numcuenta;

INSERT INTO "catalogo enlaces" (concepto, numcuenta, nombrecuenta, tipomovimiento) VALUES ('Finiquito totalpagar', '214.2', 'Sueldos quincenales', 'abono');
