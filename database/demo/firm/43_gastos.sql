-- Demo rows of the expenses: two non-deductible expense types.

INSERT INTO "tipos gasto nd" (numtipogastond, tipogastond) VALUES (1, 'Multas y recargos');
INSERT INTO "tipos gasto nd" (numtipogastond, tipogastond) VALUES (2, 'Gastos sin comprobante fiscal');
