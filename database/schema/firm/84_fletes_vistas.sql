-- Views of the freight catalogues: trucks and gas units, drivers, permit holders and their assignments,
-- cities, pick-up and delivery types, tariffs, handling services, carta porte figures and the
-- meter-reading settlements of gas units.

-- @doc Trucks and gas units with their current registration record and their driver: for a freight truck the driver of its active assignment, for a gas unit its dispatcher (the salesman tied to the unit, else the assigned driver). Written by: nobody (view over camiones). Read by: truck lookups and lists, the truck and gas-unit windows, the unit search, the settlement window, the waybill and load-report windows.
CREATE VIEW vista_camiones_datos_completos AS
SELECT c.idcamion, c.idempresa, c.idsucursal, c.numcamion, c.tipocamion, c.clavecamion, c.descripcion, c.marca,
       c.modelo, c.motor, c.rfv, c.placas, c.capacidadmax, c.limitecarga, c.lecturainicial,
       COALESCE(r.idcamionregistro, 0) AS idcamionregistro, r.fecharegistro,
       COALESCE(r.estadoregistro, 'Activo') AS estadoregistro, COALESCE(r.tiporegistro, 'Alta') AS tiporegistro,
       r.fechabaja,
       CASE WHEN c.tipocamion = '' OR v.idvendedor IS NULL THEN COALESCE(a.idchofer, 0) ELSE v.idvendedor END AS idchofer,
       CASE WHEN c.tipocamion = '' OR v.idvendedor IS NULL THEN COALESCE(ch.numchofer, 0) ELSE v.numvendedor END AS numchofer,
       CASE WHEN c.tipocamion = '' OR v.idvendedor IS NULL THEN COALESCE(ch.nomchofer, '') ELSE v.nomvendedor END AS nomchofer,
       COALESCE(a.idpermisionario, 0) AS idpermisionario, c.usuario, c.fechacreado
FROM camiones c
LEFT JOIN "camiones registro" r
       ON r.idcamionregistro = (SELECT MAX(r2.idcamionregistro) FROM "camiones registro" r2 WHERE r2.idcamion = c.idcamion)
LEFT JOIN "camiones choferes" a ON a.idcamion = c.idcamion AND a.esactivo = 1
LEFT JOIN choferes ch ON ch.idchofer = a.idchofer
LEFT JOIN vendedores v
       ON v.idvendedor = (SELECT MIN(v2.idvendedor) FROM vendedores v2 WHERE v2.idcamion = c.idcamion);

-- @doc Trucks with each assignment to a permit holder and a driver (activo 1 for the current one); a truck never assigned shows once with activo 0. Written by: nobody (view over camiones and "camiones choferes"). Read by: the freight-truck window (list of trucks, lookup by number).
CREATE VIEW vista_camiones_permisionarios_choferes AS
SELECT c.idcamion, c.idempresa, c.idsucursal, c.tipocamion, c.numcamion, c.clavecamion, c.placas, c.motor, c.marca,
       c.rfv, c.modelo, COALESCE(a.idcamionchofer, 0) AS idcamionchofer, a.fecha,
       COALESCE(a.idchofer, 0) AS idchofer, COALESCE(ch.numchofer, 0) AS numchofer,
       COALESCE(ch.nomchofer, '') AS nomchofer, COALESCE(a.idpermisionario, 0) AS idpermisionario,
       COALESCE(p.numpermisionario, 0) AS numpermisionario, COALESCE(p.cvepermisionario, '') AS cvepermisionario,
       COALESCE(p.nompermisionario, '') AS nompermisionario, COALESCE(a.esactivo, 0) AS activo
FROM camiones c
LEFT JOIN "camiones choferes" a ON a.idcamion = c.idcamion
LEFT JOIN choferes ch ON ch.idchofer = a.idchofer
LEFT JOIN permisionarios p ON p.idpermisionario = a.idpermisionario;

-- @doc Drivers with their current registration record, the truck they drive (active assignment, else the one set by the last change) and their subaccounts under "DOCUMENTOS POR COBRAR", "DEUDORES DIVERSOS" and "ACREEDORES DIVERSOS". Written by: nobody (view over choferes). Read by: driver lookups and lists, the driver, truck, waybill-collection, settlement, waybill and load-report windows.
CREATE VIEW vista_choferes_datos_completos AS
SELECT ch.idchofer, ch.idempresa, ch.idsucursal, ch.numchofer, ch.paterno, ch.materno, ch.nombre, ch.nomchofer,
       ch.tipochofer, ch.tipopersona, ch.rfc, ch.domicilio, ch.numexterior, ch.numinterior, ch.colonia,
       ch.codigopostal, ch.localidad, ch.estado, ch.pais, ch.telefono1, ch.telefono2, ch.telefono3, ch.email,
       COALESCE(r.idchoferregistro, 0) AS idchoferregistro, r.fecharegistro,
       COALESCE(r.estadoregistro, 'Activo') AS estadoregistro, COALESCE(r.tiporegistro, 'Alta') AS tiporegistro,
       r.fechabaja, COALESCE(cm.idcamion, 0) AS idcamion, COALESCE(cm.tipocamion, '') AS tipocamion,
       COALESCE(cm.numcamion, 0) AS numcamion, COALESCE(cm.clavecamion, '') AS clavecamion,
       COALESCE(cm.descripcion, '') AS descripcion,
       COALESCE((SELECT MIN(e.idcuentacontable)
                 FROM "cuentas contables entidades" e
                 JOIN "catalogo cuentas contables" s ON s.idcuentacontable = e.idcuentacontable
                 JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
                 WHERE upper(e.nomentidad) = 'CHOFER' AND e.identidad = ch.idchofer
                   AND upper(m.nomcuentafijo) = 'DOCUMENTOS POR COBRAR'), 0) AS idcuentadocporcob,
       COALESCE((SELECT MIN(e.idcuentacontable)
                 FROM "cuentas contables entidades" e
                 JOIN "catalogo cuentas contables" s ON s.idcuentacontable = e.idcuentacontable
                 JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
                 WHERE upper(e.nomentidad) = 'CHOFER' AND e.identidad = ch.idchofer
                   AND upper(m.nomcuentafijo) = 'DEUDORES DIVERSOS'), 0) AS idcuentadeudordiv,
       COALESCE((SELECT MIN(e.idcuentacontable)
                 FROM "cuentas contables entidades" e
                 JOIN "catalogo cuentas contables" s ON s.idcuentacontable = e.idcuentacontable
                 JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
                 WHERE upper(e.nomentidad) = 'CHOFER' AND e.identidad = ch.idchofer
                   AND upper(m.nomcuentafijo) = 'ACREEDORES DIVERSOS'), 0) AS idcuentaacreddiv,
       ch.usuario, ch.fechacreado
FROM choferes ch
LEFT JOIN "choferes registro" r
       ON r.idchoferregistro = (SELECT MAX(r2.idchoferregistro) FROM "choferes registro" r2 WHERE r2.idchofer = ch.idchofer)
LEFT JOIN "camiones choferes" a
       ON a.idcamionchofer = (SELECT MAX(a2.idcamionchofer) FROM "camiones choferes" a2
                              WHERE a2.idchofer = ch.idchofer AND a2.esactivo = 1)
LEFT JOIN camiones cm ON cm.idcamion = COALESCE(a.idcamion, ch.idcamion);

-- @doc Permit holders with their key, full name, RFC, commission and state. Written by: nobody (view over permisionarios). Read by: permit-holder lookups and lists, the truck, permit-holder and load-report windows.
CREATE VIEW vista_permisionarios AS
SELECT p.idpermisionario, p.idempresa, p.idsucursal, p.numpermisionario, p.cvepermisionario, p.tipopersona, p.rfc,
       p.paterno, p.materno, p.nombre, p.nompermisionario, p.porccomision, p.fecha, p.estadoregistro, p.usuario,
       p.fechacreado
FROM permisionarios p;

-- @doc Cities of the freight catalogue with their federal state (number, name, key), group and kilometres. Written by: nobody (view over ciudades). Read by: city lookups and lists, the city and tariff windows, the waybill, non-fiscal carta porte and load-report windows.
CREATE VIEW vista_ciudades AS
SELECT c.idciudad, c.idempresa, c.idsucursal, c.numciudad, c.claveciudad, c.nomciudad, c.idestado,
       COALESCE(e.numentidadfederativa, 0) AS numestado, COALESCE(e.nomentidadfederativa, '') AS nomestado,
       COALESCE(e.clave, '') AS claveestado, c.grupo, c.kms, c.fecha, c.usuario, c.fechacreado
FROM ciudades c
LEFT JOIN "entidades federativas" e ON e.identidadfederativa = c.idestado;

-- @doc Pick-up and delivery types. Written by: nobody (view over "tipos recoleccion entrega"). Read by: pick-up and delivery lookups and lists, the type and tariff windows, the waybill.
CREATE VIEW vista_tipos_recoleccion_entrega AS
SELECT t.idrecoleccion, t.idempresa, t.idsucursal, t.tiporecoleccion, t.numrecoleccion, t.recoleccion, t.fecha,
       t.usuario, t.fechacreado
FROM "tipos recoleccion entrega" t;

-- @doc Tariffs of the pick-up and delivery types by weight bound and validity date, with the type's kind, number and name. Written by: nobody (view over "tarifas recoleccion entrega"). Read by: the pick-up and delivery tariff window.
CREATE VIEW vista_tarifas_recoleccion_entrega AS
SELECT f.idtarifarecentrega, f.idrecoleccion, t.idempresa, t.idsucursal, t.tiporecoleccion, t.numrecoleccion,
       t.recoleccion, f.limiteinferior, f.tarifa, f.fecha, f.usuario, f.fechacreado
FROM "tarifas recoleccion entrega" f
JOIN "tipos recoleccion entrega" t ON t.idrecoleccion = f.idrecoleccion;

-- @doc Freight tariffs per class and city by validity date, with the city's number, key and name. Written by: nobody (view over "tarifas clase ciudad"). Read by: the class-and-city tariff window.
CREATE VIEW vista_tarifas_clase_ciudad AS
SELECT f.idtarifaclaseciudad, f.idciudad, c.idempresa, c.idsucursal, c.numciudad, c.claveciudad, c.nomciudad,
       f.numclase, f.tarifa, f.fecha, f.usuario, f.fechacreado
FROM "tarifas clase ciudad" f
JOIN ciudades c ON c.idciudad = f.idciudad;

-- @doc Handling services. Written by: nobody (view over maniobras). Read by: handling lookups and lists, the waybill.
CREATE VIEW vista_maniobras AS
SELECT m.idmaniobra, m.nummaniobra, m.nommaniobra, m.usuario, m.fechacreado
FROM maniobras m;

-- @doc Transport figures with their SAT figure type (key and name), country and the SAT keys and names of colonia, locality, municipality and state. Written by: nobody (view over "figuras transporte"). Read by: the figure search and registration dialogs, the waybill and invoice windows (operator by number).
-- @choice The postal catalogues of colonias, localities and municipalities live in the central database, which a view of the firm database cannot join on SQLite: their keys are the ones stored with the figure and their names those of the figure's address.
CREATE VIEW vista_figuras_transporte AS
SELECT f.idfiguratransporte, f.idcatcpfiguratransporte, COALESCE(ft.clavefiguratrans, '') AS cvefigura,
       COALESCE(ft.descripcion, '') AS tipofigura, f.numfigura, f.rfcfigura, f.numlicencia, f.nombrefigura,
       f.numregidtribfigura, f.idcatpais, COALESCE(pa.cvepais, '') AS cvepais, COALESCE(pa.descripcion, '') AS nompais,
       f.calle, f.numeroexterior, f.numerointerior, f.colonia, f.localidad, f.referencia, f.municipio, f.estado,
       f.idcatestado, f.idpais, f.codigopostal, f.idcatcpcolonia, f.idcatcplocalidad, f.idcatcpmunicipio,
       f.cvecolonia, f.colonia AS nomcolonia, f.cvelocalidad, f.localidad AS nomlocalidad,
       f.cvemunicipio, f.municipio AS nommunicipio, COALESCE(es.cveestado, '') AS cveestado,
       COALESCE(es.nomestado, f.estado) AS nomestado, f.usuario, f.fechacreado
FROM "figuras transporte" f
LEFT JOIN "catcp figuratransporte" ft ON ft.idcacpfiguratransporte = f.idcatcpfiguratransporte
LEFT JOIN "cat pais" pa ON pa.idcatpais = f.idcatpais
LEFT JOIN "cat estado" es ON es.idcatestado = f.idcatestado;

-- @doc Meter-reading settlements of gas units with the unit, the dispatcher (salesman), the litres sold, the litres covered by attached remissions and the litres still to cover. Written by: nobody (view over "liquidaciones de camiones"). Read by: the settlement window (settlement by unit and number), the last-settlement and final-reading lookups.
CREATE VIEW vista_liquidaciones_de_camiones AS
SELECT l.idliquidacion, l.idempresa, l.idsucursal, l.tipoliquidacion, l.idcamion, COALESCE(c.numcamion, 0) AS numcamion,
       COALESCE(c.tipocamion, '') AS tipocamion, COALESCE(c.clavecamion, '') AS clavecamion,
       COALESCE(c.descripcion, '') AS descripcion, l.idvendedor, COALESCE(v.numvendedor, 0) AS numvendedor,
       COALESCE(v.nomvendedor, '') AS nomvendedor, l.numliquidacion, l.lecturainicial, l.lecturafinal, l.fecha,
       CASE WHEN l.litrosvendidos <> 0 THEN l.litrosvendidos ELSE l.lecturafinal - l.lecturainicial END AS litrosvendidos,
       COALESCE(rg.litros, 0) AS litrosremisionados,
       CASE WHEN l.litrosvendidos <> 0 THEN l.litrosvendidos ELSE l.lecturafinal - l.lecturainicial END
           - COALESCE(rg.litros, 0) AS litrosporremisionar,
       l.estadoregistro, l.idproducto, l.idcuentacontable, l.usuario, l.fechacreado
FROM "liquidaciones de camiones" l
LEFT JOIN camiones c ON c.idcamion = l.idcamion
LEFT JOIN vendedores v ON v.idvendedor = l.idvendedor
LEFT JOIN (SELECT r.idliquidacion, SUM(r.cantidadpagada) AS litros
           FROM "liquidaciones de camiones registro" r
           GROUP BY r.idliquidacion) rg ON rg.idliquidacion = l.idliquidacion;

-- @doc Remissions attached to gas-unit settlements with the settlement, its unit and dispatcher and the remission's number and date. Written by: nobody (view over "liquidaciones de camiones registro"). Read by: the settlement registers by id, the settlement text of a remission in the document search.
CREATE VIEW vista_liquidaciones_de_camiones_registro AS
SELECT r.idliquidacionregistro, r.idliquidacion, l.idempresa, l.idsucursal, l.tipoliquidacion, l.idcamion,
       COALESCE(c.numcamion, 0) AS numcamion, COALESCE(c.tipocamion, '') AS tipocamion,
       COALESCE(c.clavecamion, '') AS clavecamion, COALESCE(c.descripcion, '') AS descripcion, l.idvendedor,
       COALESCE(v.numvendedor, 0) AS numvendedor, COALESCE(v.nomvendedor, '') AS nomvendedor, l.numliquidacion,
       l.fecha AS fechaliquidacion, l.lecturainicial, l.lecturafinal, l.litrosvendidos, l.estadoregistro AS estadoliquidacion,
       r.fecharegistro, r.estadoregistro, r.tiporegistro, r.formapago, r.cantidadpagada, r.idremision,
       rm.numremision, rm.fecharemision, r.usuario, r.fechacreado
FROM "liquidaciones de camiones registro" r
JOIN "liquidaciones de camiones" l ON l.idliquidacion = r.idliquidacion
LEFT JOIN camiones c ON c.idcamion = l.idcamion
LEFT JOIN vendedores v ON v.idvendedor = l.idvendedor
LEFT JOIN remisiones rm ON rm.idremision = r.idremision;
