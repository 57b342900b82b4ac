-- Pre-invoices and proformas of the demo company: a series of each, printed with the pre-invoice template
-- into the documents folder "DOC".  Nothing of them is stamped, so they carry no approval numbers.
INSERT INTO "empresas folios" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, serie, fecha, activo, nomarchivorave, fechainicio, fechafinal, version, idpac, nompac,
    numpac, numautpac, userid, userpass, aplicacion, urltimbrado, urltimbradoresp, esprueba, ruta, idregimen,
    tienecancelacion, usuario)
SELECT f.idempresa, f.idsucursal, f.tipocomprobante, t.nomcomprobante, 0, 0, 1, 999999, t.serie, f.fecha, 1,
       'Prefactura', f.fechainicio, f.fechafinal, f.version, f.idpac, f.nompac, f.numpac, f.numautpac, f.userid,
       f.userpass, f.aplicacion, f.urltimbrado, f.urltimbradoresp, f.esprueba, 'DOC', f.idregimen, 0, f.usuario
FROM "empresas folios" f
CROSS JOIN (SELECT 'Prefactura' AS nomcomprobante, 'PF' AS serie, 1 AS orden
            UNION ALL SELECT 'Proforma', 'PRO', 2) t
WHERE f.idempresa = 1 AND f.nomcomprobante = 'Factura CFD'
ORDER BY t.orden;
