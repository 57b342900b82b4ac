-- The sale prices of the school's sales subaccounts (the prices window): every subaccount under "VENTAS" has its
-- product-account record, not tied to a product (the demo's products keep their own subaccount), and the
-- subaccounts a demo product sells under start 2026 at that product's price.
INSERT INTO "productos cuentas" (idproducto, idcuentacontable, usuario)
SELECT 0, s.idcuentacontable, 'ADMIN'
FROM "catalogo cuentas contables" s
JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' AND s.esctamayor = 0 AND s.esctatitulo = 0
ORDER BY s.posicion;

INSERT INTO "productos cuentas precios" (idproductocuenta, precio, fecha, usuario)
SELECT pc.idproductocuenta, MAX(pp.preciobase), '2026-01-01 00:00:00', 'ADMIN'
FROM "productos cuentas" pc
JOIN productos p ON p.idcuentacontable = pc.idcuentacontable AND p.idempresa = 1
JOIN "productos precios" pp ON pp.idproducto = p.idproducto
WHERE pc.idproducto = 0
GROUP BY pc.idproductocuenta;
