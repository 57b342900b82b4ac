-- The demo bank's RFC: the bank statement, the reconciliation and its clean-up read it from the bank account.
INSERT INTO rfc (rfc, nombre, tipopersona, domicilio, numexterior, colonia, codigopostal, localidad, estado, pais,
    esproveedor, escliente, usuario)
VALUES ('BDE900101QA1', 'BANCO DEMOSTRACION', 'Moral', 'Av. Constitución', '100', 'Centro', 64000, 'Monterrey',
    'Nuevo León', 'México', 0, 0, 'ADMIN');
UPDATE "bancos cuentas"
SET idrfc = (SELECT MAX(idrfc) FROM rfc WHERE rfc = 'BDE900101QA1')
WHERE idempresa = 1 AND nombanco = 'BANCO DEMOSTRACION' AND idrfc = 0;
