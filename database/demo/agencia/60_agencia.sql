-- What the agency's own windows post to and choose from: the purchases account the agency's purchases move
-- ("COMPRAS BOLETOS", a ledger account of results) and two more service suppliers in pesos, an airline and a
-- hotel chain, copies of the demo's service supplier number 2 under their own names.
INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable,
    nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor,
    esctatitulo, usuario)
VALUES (1, 1, 1, 90, 590, '590', 'COMPRAS BOLETOS', 'COMPRAS BOLETOS', 'Deudora', 'Resultados', 0, 0, 0, 1, 0, 'ADMIN');

INSERT INTO proveedores (idempresa, idsucursal, numproveedor, idmoneda, nomproveedor, rfc, tipopersona, tipoproveedor,
    idrfc, idcuentacontable, estadoregistro, usuario)
SELECT idempresa, idsucursal, 3, idmoneda, 'AEROLINEAS DEL NORTE', rfc, tipopersona, tipoproveedor, idrfc,
    idcuentacontable, estadoregistro, usuario
FROM proveedores WHERE idempresa = 1 AND numproveedor = 2 AND tipoproveedor = 'Servicios';
INSERT INTO proveedores (idempresa, idsucursal, numproveedor, idmoneda, nomproveedor, rfc, tipopersona, tipoproveedor,
    idrfc, idcuentacontable, estadoregistro, usuario)
SELECT idempresa, idsucursal, 4, idmoneda, 'HOTELES DEL GOLFO', rfc, tipopersona, tipoproveedor, idrfc,
    idcuentacontable, estadoregistro, usuario
FROM proveedores WHERE idempresa = 1 AND numproveedor = 2 AND tipoproveedor = 'Servicios';
