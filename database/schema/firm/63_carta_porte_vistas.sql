-- Views of the stored carta porte complement of invoices and waybills, with the SAT keys and names behind
-- the catalogue ids (per-company catalogue copies where the SAT catalogue is kept per company).

-- @doc Carta porte header of an invoice with the international-transport flag as text, the country, the transport key and the weight unit with their SAT keys and names. Written by: nobody (view). Read by: waybill and invoice windows (loading, printing), waybill report.
CREATE VIEW vista_facturas_carta_porte AS
SELECT h.*,
       CASE WHEN h.transpinternac = 1 THEN 'Sí' ELSE 'No' END AS estranspinter,
       COALESCE(pa.cvepais, '') AS cvepais,
       COALESCE(pa.descripcion, '') AS nompais,
       COALESCE(ct.cvetransporte, '') AS cvetransporte,
       COALESCE(ct.descripcion, '') AS nomcvetransporte,
       CAST(NULL AS INTEGER) AS numclaveunidadpeso,
       COALESCE(up.claveunidad, '') AS claveunidad,
       COALESCE(up.nomunidad, '') AS nomunidad,
       f.idempresa, f.idsucursal, f.serie, f.numfactura
FROM "facturas carta porte" h
LEFT JOIN facturas f ON f.idfactura = h.idfactura
LEFT JOIN "cat pais" pa ON pa.idcatpais = h.idcatpaisorigdest
LEFT JOIN "catcp cvetransporte" ct ON ct.idcvetransporte = h.idcvetransporte
LEFT JOIN "catcp clave unidad peso empresa" up ON up.idcatcpclaveunidadpeso = h.idcatcpclaveunidadpeso
    AND up.idempresa = f.idempresa;

-- @doc Locations of a stored carta porte with the SAT keys and names of country and state. Written by: nobody (view). Read by: waybill window and report, the carta porte location query.
CREATE VIEW vista_facturas_carta_porte_ubicaciones AS
SELECT u.*,
       COALESCE(pa.cvepais, '') AS cvepais,
       COALESCE(pa.descripcion, '') AS nompais,
       COALESCE(est.cveestado, '') AS cveestado,
       COALESCE(est.nomestado, '') AS nomestado,
       u.colonia AS cvecolonia,
       u.localidad AS cvelocalidad,
       u.municipio AS cvemunicipio,
       CAST(NULL AS TEXT) AS nomcolonia,
       CAST(NULL AS TEXT) AS nomlocalidad,
       CAST(NULL AS TEXT) AS nommunicipio
FROM "facturas carta porte ubicaciones" u
LEFT JOIN "cat pais" pa ON pa.idcatpais = u.idpais
LEFT JOIN "cat estado" est ON est.idcatestado = u.idcatestado;

-- @doc Goods of a stored carta porte with hazardous flag as text and the SAT keys and names of unit, hazardous material, packaging, currency, weight unit and material type. Written by: nobody (view). Read by: waybill and invoice windows (loading, printing), waybill report.
CREATE VIEW vista_facturas_carta_porte_mercancias AS
SELECT m.*,
       m.cvebienestransp AS cvebienestranp,
       m.nombienestransp AS nombienestranp,
       COALESCE(cu.nomunidad, '') AS nomunidad,
       CASE WHEN m.materialpeligroso = 1 THEN 'Sí' ELSE 'No' END AS esmatpeligroso,
       COALESCE(mp.descripcion, '') AS nommatpeligroso,
       COALESCE(te.clavetipoemb, '') AS cvetipoembalaje,
       COALESCE(te.descripcion, '') AS tipoembalaje,
       COALESCE(cm.cvemoneda, '') AS cvemoneda,
       COALESCE(cm.tipomoneda, '') AS tipomoneda,
       COALESCE(up.claveunidad, '') AS claveunidadpeso,
       COALESCE(up.nomunidad, '') AS nomunidadpeso,
       COALESCE(tm.clavetipomateria, '') AS clavetipomateria,
       COALESCE(tm.descripcion, '') AS nomtipomateria,
       COALESCE(tm.clavetipomateria, '') AS cvetipomateria,
       COALESCE(tm.descripcion, '') AS tipomateria
FROM "facturas carta porte mercancias" m
LEFT JOIN facturas f ON f.idfactura = m.idfactura
LEFT JOIN "cat claveunidad" cu ON cu.idcatclaveunidad = m.idcatclaveunidad
LEFT JOIN "catcp material peligroso empresa" mp ON mp.idcacpmatpeligroso = m.idcatcpmatpeligroso
    AND mp.idempresa = f.idempresa
LEFT JOIN "catcp tipoembalaje" te ON te.idcacptipoembalaje = m.idcatcptipoembalaje
LEFT JOIN "cat moneda" cm ON cm.idcatmoneda = m.idcatmoneda
LEFT JOIN "catcp clave unidad peso empresa" up ON up.idcatcpclaveunidadpeso = m.idcatcpclaveunidadpeso
    AND up.idempresa = f.idempresa
LEFT JOIN "catcp tipomateria" tm ON tm.idcacptipomateria = m.idcatcptipomateria;

-- @doc Motor-transport data of a stored carta porte with the SAT keys and names of permit type, vehicle configuration and trailer subtype. Written by: nobody (view). Read by: waybill window and report.
CREATE VIEW vista_facturas_carta_porte_autotransporte AS
SELECT a.*,
       COALESCE(tp.clavetipopermiso, '') AS cvetipopermiso,
       COALESCE(tp.descripcion, '') AS nomtipopermiso,
       COALESCE(ca.cveconfigauto, '') AS cveconfigauto,
       COALESCE(ca.descripcion, '') AS nomconfigauto,
       COALESCE(sr.cvesubtiporem, '') AS cvesubtiporem,
       COALESCE(sr.nomremolque, '') AS nomremolque
FROM "facturas carta porte autotransportes" a
LEFT JOIN "catcp tipopermiso" tp ON tp.idcatcptipopermiso = a.idcatcptipopermiso
LEFT JOIN "catcp configautotransporte" ca ON ca.idcatcpconfigauto = a.idcatcpconfigauto
LEFT JOIN "catcp subtiporem" sr ON sr.idcatcpsubtiporem = a.idcatcpsubtiporem;

-- @doc Transport figures of a stored carta porte with the SAT key and name of the figure type and of the country and state. Written by: nobody (view). Read by: waybill window and report.
CREATE VIEW vista_facturas_carta_porte_figura AS
SELECT fg.*,
       COALESCE(ft.clavefiguratrans, '') AS cvefigura,
       COALESCE(ft.descripcion, '') AS nomfigura,
       COALESCE(pa.cvepais, '') AS cvepais,
       COALESCE(pa.descripcion, '') AS nompais,
       COALESCE(est.cveestado, '') AS cveestado,
       COALESCE(est.nomestado, '') AS nomestado,
       CAST(NULL AS TEXT) AS nomcolonia,
       CAST(NULL AS TEXT) AS nomlocalidad,
       CAST(NULL AS TEXT) AS nommunicipio
FROM "facturas carta porte figuratransporte" fg
LEFT JOIN "catcp figuratransporte" ft ON ft.idcacpfiguratransporte = fg.idcatcpfiguratransporte
LEFT JOIN "cat pais" pa ON pa.idcatpais = fg.idcatpais
LEFT JOIN "cat estado" est ON est.idcatestado = fg.idcatestado;
