-- Credit and charge notes of the demo company: the credit-note series carries approval numbers (the
-- note window refuses to save without them) and the note's printed template; charge notes get a series of
-- their own, a copy of it with the charge note's template.
UPDATE "empresas folios" SET numaprobacion = 1, ejercicioaprobacion = 2024, nomarchivorave = 'NotaCredito40'
WHERE idempresa = 1 AND nomcomprobante = 'Nota CFD';
INSERT INTO "empresas folios" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, ejercicioaprobacion,
    folioinicial, foliofinal, serie, fecha, activo, nomarchivorave, fechainicio, fechafinal, version, idpac, nompac,
    numpac, numautpac, userid, userpass, aplicacion, urltimbrado, urltimbradoresp, esprueba, ruta, idregimen,
    tienecancelacion, usuario)
SELECT idempresa, idsucursal, tipocomprobante, 'Nota Cargo CFD', numaprobacion, ejercicioaprobacion, folioinicial,
       foliofinal, 'NC', fecha, activo, 'NotaCargo40', fechainicio, fechafinal, version, idpac, nompac, numpac,
       numautpac, userid, userpass, aplicacion, urltimbrado, urltimbradoresp, esprueba, ruta, idregimen,
       tienecancelacion, usuario
FROM "empresas folios" WHERE idempresa = 1 AND nomcomprobante = 'Nota CFD';
