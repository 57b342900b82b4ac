-- Demo rows of the expenses: two non-deductible expense types.

INSERT INTO "tipos gasto nd" (numtipogastond, tipogastond) VALUES (1, 'Multas y recargos');
INSERT INTO "tipos gasto nd" (numtipogastond, tipogastond) VALUES (2, 'Gastos sin comprobante fiscal');

-- The expense accounts a payment may post to: the administrative, financial and non-deductible
-- expenses with their subaccounts are offered to the payment window; freight is paid against the
-- administrative expenses (their "Fletes y acarreos") and the non-deductible ones.
UPDATE "cuentas contables filtro" SET filtropolizascheque = 1
WHERE idcuentacontable IN (SELECT idcuentacontable FROM "catalogo cuentas contables"
                           WHERE idempresa = 1 AND (numcuentacontable LIKE '601%' OR numcuentacontable LIKE '602%'
                                                    OR numcuentacontable LIKE '603%'));
UPDATE "cuentas contables filtro" SET filtrogastosflete = 1
WHERE idcuentacontable IN (SELECT idcuentacontable FROM "catalogo cuentas contables"
                           WHERE idempresa = 1 AND numcuentacontable IN ('601', '601.5', '603', '603.1'));
