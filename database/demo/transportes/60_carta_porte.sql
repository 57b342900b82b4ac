-- What the carrier offers in its waybills' carta porte, as the company window registers it: the weight unit,
-- the SCT permit of its trucks, the truck's configuration with its plates and model year and the box
-- semi-trailer.  The freight service's SAT key replaces the school's keys among the company's keys.
INSERT INTO "catcp clave unidad peso empresa" (idempresa, idcatcpclaveunidadpeso, claveunidad, nomunidad, usuario)
SELECT 1, idcatcpclaveunidadpeso, claveunidad, nomunidad, 'ADMIN'
FROM conta_general."catcp clave unidad peso" WHERE claveunidad = 'KGM';
INSERT INTO "catcp tipopermiso empresa" (idempresa, idcatcptipopermiso, numpermiso, usuario)
SELECT 1, idcatcptipopermiso, 'SCT-0001-2024', 'ADMIN' FROM "catcp tipopermiso" WHERE clavetipopermiso = 'TPAF01';
INSERT INTO "catcp configautotransporte empresa" (idempresa, idcatcpconfigauto, placavm, aniomodelovm, usuario)
SELECT 1, idcatcpconfigauto, '12AB3C', 2021, 'ADMIN' FROM "catcp configautotransporte" WHERE cveconfigauto = 'C3';
INSERT INTO "catcp subtiporem empresa" (idempresa, idcatcpsubtiporem, placarem, usuario)
SELECT 1, idcatcpsubtiporem, '45RM7Z', 'ADMIN' FROM "catcp subtiporem" WHERE cvesubtiporem = 'CTR004';

INSERT INTO "cat claveprodserv" (claveprodserv, descripcion, incluyeiva, incluyeieps, usuario)
VALUES ('78101802', 'Servicios transporte de carga por carretera (en camión) a nivel regional y nacional', 'Sí',
    'Opcional', 'ADMIN');
DELETE FROM "cat claveprodserv empresa" WHERE idempresa = 1 AND claveprodserv LIKE '8612%';
INSERT INTO "cat claveprodserv empresa" (idempresa, claveprodserv, usuario) VALUES (1, '78101802', 'ADMIN');
