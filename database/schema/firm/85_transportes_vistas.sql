-- Views of the freight records: waybill invoices with their freight data and collections, the freight
-- records of remissions (non-fiscal carta porte) and the load reports.
--
-- Postal codes are also given as five-character texts with leading zeros (cp...str), built as the
-- last five characters of '00000' followed by the number.

-- @doc Waybill invoices: the invoice master joined with its freight record, the paying customer, sender and addressee (with addresses, telephones and subaccounts), origin and destination cities, pick-up and delivery, fraction and class, handling, charge type, permit holder, truck, driver and the CFDI keys. Written by: nobody (view over facturas and "facturas transportes"). Read by: the waybill window (loading a saved waybill), the printed representation, the customer's waybills, the waybill register, the load-report and insurance reports.
CREATE VIEW vista_facturas_transportes AS
SELECT f.idfactura, ft.idfacturatransporte, f.idempresa, f.idsucursal, f.razonsocial, f.rfcempresa, f.numsucursal,
       f.nomsucursal, f.tipofactura, f.tipopago, f.prefijo, f.serie, f.numfactura, f.numfaccomp, f.folio,
       f.fechafactura, f.fechavenc, f.eselectronica, f.version, f.uuid, f.estadofactura, f.estadoregistro,
       f.idmoneda, COALESCE(mo.tipomoneda, '') AS tipomoneda, f.tipocambio, f.idvendedor, f.numvendedor, f.nomvendedor,
       f.diascondpago, f.diascondentrega, f.diasprontopago, f.descprontopago, f.porcentajeiva, f.tieneretenciones,
       f.porcentajeretiva, f.porcentajeretisr, f.importe, f.importedescto, f.subtotal, f.iva, f.subtotalantret,
       f.retiva, f.retisr, f.ieps, f.totalpagar, f.totalpagarletra, f.cantidadpagada, f.saldoapagar, f.formapago,
       f.condpago, f.metodopago, f.formapagofac, f.lugarexp, f.observaciones AS observacionesfac, f.tienecfdirel,
       COALESCE(rg.cveregimen, '') AS cveregimen, COALESCE(uc.cveusocfdi, '') AS cveusocfdi,
       COALESCE(fp.cveformapago, '') AS cveformapago, COALESCE(mp.cvemetodopago, '') AS cvemetodopago,
       COALESCE(ef.nompac, '') AS nompac,
       f.idcliente, f.numcliente, f.nomcliente, f.rfccliente, f.domiciliocliente, COALESCE(cl.numexterior, '') AS numextcliente,
       COALESCE(cl.numinterior, '') AS numintcliente, f.coloniacliente, f.localidadcliente, f.delegacioncte,
       f.cpcliente, f.estadocliente, COALESCE(cl.pais, '') AS paiscliente, COALESCE(cl.email, '') AS emailcte,
       COALESCE(cl.idcuentacontable, 0) AS idctacliente,
       ft.idremitente, COALESCE(re.numcliente, 0) AS numremitente, COALESCE(re.nomcliente, '') AS nomremitente,
       COALESCE(re.rfc, '') AS rfcremitente, COALESCE(re.domicilio, '') AS domremitente,
       COALESCE(re.numexterior, '') AS numextremitente, COALESCE(re.numinterior, '') AS numintremitente,
       COALESCE(re.colonia, '') AS colremitente, COALESCE(re.localidad, '') AS localidadremitente,
       COALESCE(re.delegacion, '') AS delremitente, COALESCE(re.estado, '') AS estadoremitente,
       COALESCE(re.pais, '') AS paisremitente, COALESCE(re.codigopostal, 0) AS cpremitente,
       substr('00000' || CAST(COALESCE(re.codigopostal, 0) AS TEXT),
              length(CAST(COALESCE(re.codigopostal, 0) AS TEXT)) + 1, 5) AS cpremitentestr,
       COALESCE(re.telefono1, '') AS tel1rem, COALESCE(re.telefono2, '') AS tel2rem,
       COALESCE(re.telefono3, '') AS tel3rem, COALESCE(re.email, '') AS emailrem,
       COALESCE(re.idcuentacontable, 0) AS idcuentaremitente,
       ft.iddestinatario, COALESCE(de.numcliente, 0) AS numdestinatario, COALESCE(de.nomcliente, '') AS nomdestinatario,
       COALESCE(de.rfc, '') AS rfcdestinatario, COALESCE(de.domicilio, '') AS domdestinatario,
       COALESCE(de.numexterior, '') AS numextdestinatario, COALESCE(de.numinterior, '') AS numintdestinatario,
       COALESCE(de.colonia, '') AS coldestinatario, COALESCE(de.localidad, '') AS localidaddestinatario,
       COALESCE(de.delegacion, '') AS deldestinatario, COALESCE(de.estado, '') AS estadodestinatario,
       COALESCE(de.pais, '') AS paisdestinatario, COALESCE(de.codigopostal, 0) AS cpdestinatario,
       substr('00000' || CAST(COALESCE(de.codigopostal, 0) AS TEXT),
              length(CAST(COALESCE(de.codigopostal, 0) AS TEXT)) + 1, 5) AS cpdestinatariostr,
       COALESCE(de.telefono1, '') AS tel1dest, COALESCE(de.telefono2, '') AS tel2dest,
       COALESCE(de.telefono3, '') AS tel3dest, COALESCE(de.email, '') AS emaildest,
       COALESCE(de.idcuentacontable, 0) AS idcuentadestinatario, COALESCE(de.idcuentacontable, 0) AS idcuentadestinarario,
       ft.idorigen, COALESCE(co.numciudad, 0) AS numorigen, COALESCE(co.claveciudad, '') AS claveorigen,
       COALESCE(co.nomciudad, '') AS nomorigen,
       ft.iddestino, COALESCE(cd.numciudad, 0) AS numdestino, COALESCE(cd.claveciudad, '') AS clavedestino,
       COALESCE(cd.nomciudad, '') AS nomdestino,
       ft.idrecoleccion, COALESCE(tr.numrecoleccion, 0) AS numrecoleccion, COALESCE(tr.recoleccion, '') AS nomrecoleccion,
       ft.identrega, COALESCE(te.numrecoleccion, 0) AS numentrega, COALESCE(te.recoleccion, '') AS nomentrega,
       ft.idfraccion, COALESCE(fr.numfraccion, 0) AS numfraccion, COALESCE(fr.clavefraccion, '') AS clavefraccion,
       COALESCE(fr.descfraccion, '') AS descfraccion, COALESCE(fr.numclase, 0) AS numclase,
       ft.idmaniobra, COALESCE(ma.nummaniobra, 0) AS nummaniobra, COALESCE(ma.nommaniobra, '') AS nommaniobra,
       ft.idtipocobro, COALESCE(tc.numtipocobro, 0) AS numtipocobro, COALESCE(tc.nomtipocobro, '') AS nomtipocobro,
       COALESCE(tc.nomtipocobrofijo, '') AS nomtipocobrofijo,
       ft.idpermisionario, COALESCE(pe.numpermisionario, 0) AS numpermisionario,
       COALESCE(pe.cvepermisionario, '') AS cvepermisionario, COALESCE(pe.nompermisionario, '') AS nompermisionario,
       ft.idcamion, COALESCE(ca.numcamion, 0) AS numcamion, COALESCE(ca.placas, '') AS placas,
       ft.idchofer, COALESCE(ch.numchofer, 0) AS numchofer, COALESCE(ch.nomchofer, '') AS nomchofer,
       ft.tarifarec, ft.tarifaent, ft.tarifafrac AS tarfiafrac, ft.tarifafrac AS cuotaconv, ft.peso, ft.pesoest,
       ft.volumen, ft.valordeclarado, ft.flete, ft.seguro, ft.recoleccion, ft.entrega, ft.maniobrasc, ft.maniobrasd,
       ft.maniobrasc + ft.maniobrasd AS maniobras, ft.autopistas, ft.libramientos, ft.transbordadores, ft.otros,
       ft.observaciones, ft.descremisiones, ft.reembarco, ft.reembarcar, ft.condujode, ft.condujoa, ft.conducirade,
       ft.conduciraa, ft.usuario, ft.fechacreado
FROM "facturas transportes" ft
JOIN facturas f ON f.idfactura = ft.idfactura
LEFT JOIN monedas mo ON mo.idmoneda = f.idmoneda
LEFT JOIN "cat regimenfiscal" rg ON rg.idcatregimenfiscal = f.idcatregimen
LEFT JOIN "cat usocfdi" uc ON uc.idcatusocfdi = f.idcatusocfdi
LEFT JOIN "cat formapago" fp ON fp.idcatformapago = f.idcatformapago
LEFT JOIN "cat metodopago" mp ON mp.idcatmetodopago = f.idcatmetodopago
LEFT JOIN "facturas timbrado" ti
       ON ti.idfacturatimbrado = (SELECT MAX(t2.idfacturatimbrado) FROM "facturas timbrado" t2 WHERE t2.idfactura = f.idfactura)
LEFT JOIN "empresas folios" ef ON ef.idempresafolio = ti.idempresafolio
LEFT JOIN clientes cl ON cl.idcliente = f.idcliente
LEFT JOIN clientes re ON re.idcliente = ft.idremitente
LEFT JOIN clientes de ON de.idcliente = ft.iddestinatario
LEFT JOIN ciudades co ON co.idciudad = ft.idorigen
LEFT JOIN ciudades cd ON cd.idciudad = ft.iddestino
LEFT JOIN "tipos recoleccion entrega" tr ON tr.idrecoleccion = ft.idrecoleccion
LEFT JOIN "tipos recoleccion entrega" te ON te.idrecoleccion = ft.identrega
LEFT JOIN "fracciones clase" fr ON fr.idfraccion = ft.idfraccion
LEFT JOIN maniobras ma ON ma.idmaniobra = ft.idmaniobra
LEFT JOIN "tipos cobro" tc ON tc.idtipocobro = ft.idtipocobro
LEFT JOIN permisionarios pe ON pe.idpermisionario = ft.idpermisionario
LEFT JOIN camiones ca ON ca.idcamion = ft.idcamion
LEFT JOIN choferes ch ON ch.idchofer = ft.idchofer;

-- @doc Collection records of the waybill invoices: one row per payment-register row (a waybill without payments gives one row with empty payment data), with the waybill's amounts, sender and charge type and the paying cheque or card, deposit voucher, note or advance. Written by: nobody (view over facturas, "facturas transportes" and "facturas registro"). Read by: the freight paid and on return report.
CREATE VIEW vista_facturas_transportes_cobros AS
SELECT f.idfactura, f.idempresa, f.idsucursal, f.idcliente, f.numcliente, f.nomcliente, f.tipopago, f.prefijo,
       f.serie, f.numfactura, f.numfaccomp, f.fechafactura, f.eselectronica, ft.idremitente,
       COALESCE(re.numcliente, 0) AS numremitente, COALESCE(re.nomcliente, '') AS nomremitente,
       ft.iddestinatario, COALESCE(de.numcliente, 0) AS numdestinatario, COALESCE(de.nomcliente, '') AS nomdestinatario,
       ft.idtipocobro, COALESCE(tc.nomtipocobro, '') AS nomtipocobro, f.subtotal, f.porcentajeiva, f.iva,
       f.tieneretenciones, f.porcentajeretiva, f.porcentajeretisr, f.retiva, f.retisr, f.importe, f.importedescto,
       f.totalpagar, f.cantidadpagada AS cantidadpagadafac, f.saldoapagar AS saldoapagarfac, f.estadofactura,
       COALESCE(r.idfacturaregistro, 0) AS idfacturaregistro, r.fecharegistro,
       COALESCE(r.estadoregistro, f.estadoregistro) AS estadoregistro, COALESCE(r.tiporegistro, '') AS tiporegistro,
       COALESCE(r.formapago, '') AS formapago, COALESCE(r.cantidadpagada, 0) AS cantidadpagada,
       COALESCE(r.idcheque, 0) AS idcheque, COALESCE(ch.tipocheque, '') AS tipocheque,
       COALESCE(tch.clavecheque, '') AS clavecheque, COALESCE(tj.tipotarjeta, '') AS tipotarjeta,
       COALESCE(tj.numtarjeta, 0) AS numtarjeta, COALESCE(ch.numcheque, 0) AS numcheque,
       COALESCE(ch.mes, 0) AS mescheque, COALESCE(bch.nombanco, '') AS nombancocheque,
       COALESCE(r.idfichadeposito, 0) AS idfichadeposito, COALESCE(dp.numdeposito, 0) AS numdeposito,
       COALESCE(fi.numficha, 0) AS numficha, COALESCE(fd.formapago, '') AS formapagoficha,
       COALESCE(fd.numcobro, 0) AS numcobroficha, COALESCE(bk.banco, 0) AS banco, COALESCE(bk.nombanco, '') AS nombanco,
       COALESCE(bk.clave, '') AS clavebanco, COALESCE(r.idnota, 0) AS idnota, COALESCE(nt.tiponota, '') AS tiponota,
       COALESCE(nt.numnota, 0) AS numnota, COALESCE(r.idanticipo, 0) AS idanticipo,
       COALESCE(an.numanticipo, 0) AS numanticipo, COALESCE(cha.tipocheque, '') AS tipochequeanticipo,
       COALESCE(cha.mes, 0) AS meschequeanticipo, COALESCE(tcha.clavecheque, '') AS clavechequeanticipo,
       COALESCE(cha.numcheque, 0) AS numchequeanticipo, COALESCE(tja.tipotarjeta, '') AS tipotarjetaanticipo,
       COALESCE(tja.numtarjeta, 0) AS numtarjetaanticipo, COALESCE(fia.numficha, 0) AS numfichaanticipo,
       COALESCE(bcha.nombanco, '') AS nombancoanticipoch
FROM "facturas transportes" ft
JOIN facturas f ON f.idfactura = ft.idfactura
LEFT JOIN clientes re ON re.idcliente = ft.idremitente
LEFT JOIN clientes de ON de.idcliente = ft.iddestinatario
LEFT JOIN "tipos cobro" tc ON tc.idtipocobro = ft.idtipocobro
LEFT JOIN "facturas registro" r ON r.idfactura = f.idfactura
LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0
LEFT JOIN "tipos cheque" tch ON tch.tipocheque = ch.tipocheque
LEFT JOIN tarjetas tj ON tj.idtarjeta = ch.idtarjeta
LEFT JOIN "bancos cuentas" bch ON bch.idcuentacontable = ch.idbancocuenta AND bch.idcuentacontable > 0
LEFT JOIN "fichas deposito" fi ON fi.idficha = r.idfichadeposito AND r.idfichadeposito > 0
LEFT JOIN depositos dp ON dp.iddeposito = fi.iddeposito
LEFT JOIN "fichas deposito detalles" fd
       ON fd.idfichadetalle = (SELECT MIN(x.idfichadetalle) FROM "fichas deposito detalles" x
                               WHERE x.idficha = r.idfichadeposito AND x.idfacturaregistro = r.idfacturaregistro)
LEFT JOIN bancos bk ON bk.idbanco = fd.idbanco
LEFT JOIN notas nt ON nt.idnota = r.idnota AND r.idnota > 0
LEFT JOIN anticipos an ON an.idanticipo = r.idanticipo AND r.idanticipo > 0
LEFT JOIN cheques cha ON cha.idcheque = an.idcheque AND an.idcheque > 0
LEFT JOIN "tipos cheque" tcha ON tcha.tipocheque = cha.tipocheque
LEFT JOIN tarjetas tja ON tja.idtarjeta = cha.idtarjeta
LEFT JOIN "bancos cuentas" bcha ON bcha.idcuentacontable = cha.idbancocuenta AND bcha.idcuentacontable > 0
LEFT JOIN "fichas deposito" fia ON fia.idficha = an.idficha AND an.idficha > 0;

-- @doc Freight records of documents other than invoices (by document kind and id; a remission's under idremision), with sender and addressee addresses, cities, pick-up and delivery, charge type and the charges. Written by: nobody (view over transportes). Read by: the non-fiscal carta porte window (loading a saved waybill).
CREATE VIEW vista_transportes AS
SELECT t.idtransporte, t.documento, t.iddocumento,
       CASE WHEN upper(t.documento) IN ('REMISION', 'REMISIÓN') THEN t.iddocumento ELSE 0 END AS idremision,
       t.idremitente, COALESCE(re.numcliente, 0) AS numrem, COALESCE(re.nomcliente, '') AS nomrem,
       COALESCE(re.rfc, '') AS rfcrem, COALESCE(re.domicilio, '') AS callerem, COALESCE(re.numexterior, '') AS numextrem,
       COALESCE(re.numinterior, '') AS numintrem, COALESCE(re.colonia, '') AS colrem,
       COALESCE(re.codigopostal, 0) AS cprem, COALESCE(re.localidad, '') AS localidadrem,
       COALESCE(re.delegacion, '') AS delegacionrem, COALESCE(re.estado, '') AS estadorem, COALESCE(re.pais, '') AS paisrem,
       COALESCE(re.telefono1, '') AS tel1rem, COALESCE(re.telefono2, '') AS tel2rem, COALESCE(re.telefono3, '') AS tel3rem,
       COALESCE(re.email, '') AS emailrem, COALESCE(re.tipopersona, '') AS tipopersonarem,
       COALESCE(re.idcuentacontable, 0) AS idcuentarem,
       substr('00000' || CAST(COALESCE(re.codigopostal, 0) AS TEXT),
              length(CAST(COALESCE(re.codigopostal, 0) AS TEXT)) + 1, 5) AS cpremstr,
       t.iddestinatario, COALESCE(de.numcliente, 0) AS numdest, COALESCE(de.nomcliente, '') AS nomdest,
       COALESCE(de.rfc, '') AS rfcdest, COALESCE(de.domicilio, '') AS calledest,
       COALESCE(de.numexterior, '') AS numextdest, COALESCE(de.numinterior, '') AS numintdest,
       COALESCE(de.colonia, '') AS coldest, COALESCE(de.codigopostal, 0) AS cpdest,
       COALESCE(de.localidad, '') AS localidaddest, COALESCE(de.delegacion, '') AS delegaciondest,
       COALESCE(de.estado, '') AS estadodest, COALESCE(de.pais, '') AS paisdest,
       COALESCE(de.telefono1, '') AS tel1dest, COALESCE(de.telefono2, '') AS tel2dest,
       COALESCE(de.telefono3, '') AS tel3dest, COALESCE(de.email, '') AS emaildest,
       COALESCE(de.tipopersona, '') AS tipopersonadest, COALESCE(de.idcuentacontable, 0) AS idcuentadest,
       substr('00000' || CAST(COALESCE(de.codigopostal, 0) AS TEXT),
              length(CAST(COALESCE(de.codigopostal, 0) AS TEXT)) + 1, 5) AS cpdeststr,
       t.idorigen, COALESCE(co.claveciudad, '') AS cveorigen, COALESCE(co.nomciudad, '') AS nomorigen,
       t.iddestino, COALESCE(cd.claveciudad, '') AS cvedestino, COALESCE(cd.nomciudad, '') AS nomdestino,
       t.idrecoleccion, COALESCE(tr.recoleccion, '') AS nomrecoleccion,
       t.identrega, COALESCE(te.recoleccion, '') AS nomentrega,
       t.idfraccion, t.idmaniobra, t.idtipocobro, COALESCE(tc.nomtipocobro, '') AS nomtipocobro,
       COALESCE(tc.nomtipocobrofijo, '') AS nomtipocobrofijo, t.idpermisionario, t.idcamion, t.idchofer,
       t.tarifarec, t.tarifaent, t.tarifafrac AS cuotaconv, t.tarifafrac AS tarfiafrac, t.peso, t.pesoest, t.volumen,
       t.valordeclarado AS valordec, t.valordeclarado, t.flete, t.seguro, t.recoleccion, t.entrega, t.maniobrasc,
       t.maniobrasd, t.autopistas, t.libramientos, t.transbordadores, t.otros, t.observaciones, t.descremisiones,
       t.reembarco, t.reembarcar, t.condujode, t.condujoa, t.conducirade, t.conduciraa, t.usuario, t.fechacreado
FROM transportes t
LEFT JOIN clientes re ON re.idcliente = t.idremitente
LEFT JOIN clientes de ON de.idcliente = t.iddestinatario
LEFT JOIN ciudades co ON co.idciudad = t.idorigen
LEFT JOIN ciudades cd ON cd.idciudad = t.iddestino
LEFT JOIN "tipos recoleccion entrega" tr ON tr.idrecoleccion = t.idrecoleccion
LEFT JOIN "tipos recoleccion entrega" te ON te.idrecoleccion = t.identrega
LEFT JOIN "tipos cobro" tc ON tc.idtipocobro = t.idtipocobro;

-- @doc Remissions with their freight record (non-fiscal carta porte): the remission's number, customer and totals with every column of vista_transportes. Written by: nobody (view over remisiones and vista_transportes). Read by: the printed non-fiscal carta porte (all columns handed to the report).
CREATE VIEW vista_transportes_remision AS
SELECT v.idtransporte, r.idremision, r.idempresa, r.idsucursal, r.prefijo, r.numremision, r.fecharemision, r.idcliente,
       r.subtotal, r.iva, r.retiva, r.retisr, r.totalpagar, r.subtotalantret, r.condpago, r.lugarexp,
       v.idremitente, v.numrem, v.nomrem, v.rfcrem, v.callerem, v.numextrem, v.numintrem, v.colrem, v.localidadrem,
       v.delegacionrem, v.estadorem, v.paisrem, v.cprem, v.tel1rem, v.tel2rem, v.tel3rem, v.emailrem, v.tipopersonarem,
       v.idcuentarem, v.cpremstr, v.iddestinatario, v.numdest, v.nomdest, v.rfcdest, v.calledest, v.numextdest,
       v.numintdest, v.coldest, v.localidaddest, v.delegaciondest, v.estadodest, v.paisdest, v.cpdest, v.tel1dest,
       v.tel2dest, v.tel3dest, v.emaildest, v.tipopersonadest, v.cpdeststr, v.idorigen, v.cveorigen, v.nomorigen,
       v.iddestino, v.cvedestino, v.nomdestino, v.idrecoleccion, v.nomrecoleccion, v.identrega, v.nomentrega,
       v.idfraccion, v.idmaniobra, v.idtipocobro, v.nomtipocobro, v.nomtipocobrofijo, v.idpermisionario, v.idcamion,
       v.idchofer, v.tarifarec, v.tarifaent, v.cuotaconv, v.peso, v.pesoest, v.volumen, v.valordec, v.flete, v.seguro,
       v.recoleccion, v.entrega, v.maniobrasc, v.maniobrasd, v.autopistas, v.libramientos, v.transbordadores, v.otros,
       v.observaciones, v.descremisiones, v.reembarco, v.reembarcar, v.condujode, v.condujoa, v.conducirade,
       v.conduciraa
FROM vista_transportes v
JOIN remisiones r ON r.idremision = v.idremision;

-- @doc Load reports with their permit holder, truck, driver and origin and destination cities. Written by: nobody (view over "informe carga"). Read by: the waybills handed to drivers (report by number).
CREATE VIEW vista_informe_carga AS
SELECT i.idinformecarga, i.idempresa, i.idsucursal, i.numinforme, i.fecha, i.idpermisionario,
       COALESCE(pe.numpermisionario, 0) AS numpermisionario, COALESCE(pe.cvepermisionario, '') AS cvepermisionario,
       COALESCE(pe.nompermisionario, '') AS nompermisionario, i.idcamion, COALESCE(ca.numcamion, 0) AS numcamion,
       COALESCE(ca.placas, '') AS placas, i.idchofer, COALESCE(ch.numchofer, 0) AS numchofer,
       COALESCE(ch.nomchofer, '') AS nomchofer, i.idorigen, COALESCE(co.numciudad, 0) AS numorigen,
       COALESCE(co.claveciudad, '') AS cveorigen, COALESCE(co.nomciudad, '') AS nomorigen, i.iddestino,
       COALESCE(cd.numciudad, 0) AS numdestino, COALESCE(cd.claveciudad, '') AS cvedestino,
       COALESCE(cd.nomciudad, '') AS nomdestino, i.usuario, i.fechacreado
FROM "informe carga" i
LEFT JOIN permisionarios pe ON pe.idpermisionario = i.idpermisionario
LEFT JOIN camiones ca ON ca.idcamion = i.idcamion
LEFT JOIN choferes ch ON ch.idchofer = i.idchofer
LEFT JOIN ciudades co ON co.idciudad = i.idorigen
LEFT JOIN ciudades cd ON cd.idciudad = i.iddestino;

-- @doc Waybills of the load reports: one row per waybill with the report's header (company, permit holder, truck, driver, route) repeated, the waybill's sender, addressee, route, charge type, charges and the amounts by charge type (por cobrar, al regreso, pagado). Written by: nobody (view over "informe carga detalles"). Read by: the load-report window (stored report by number), its printed template, the waybill window (load report of a waybill).
CREATE VIEW vista_informe_carga_detalles AS
SELECT i.idinformecarga, i.idempresa, em.numempresa, em.claveempresa, em.razonsocial, em.calle, em.numexterior,
       em.numinterior, em.colonia, em.codigopostal, em.localidad, em.estado, em.pais, em.telefono1, em.telefono2,
       em.telefono3, em.rfcempresa, i.idsucursal, i.idpermisionario, i.numpermisionario, i.cvepermisionario,
       i.nompermisionario, i.idcamion, i.numcamion, i.placas, i.idchofer, i.numchofer, i.nomchofer, i.numinforme,
       i.fecha, i.idorigen, i.cveorigen, i.nomorigen, i.iddestino, i.cvedestino, i.nomdestino,
       d.idinformecargadetalle, d.idfactura, f.numfactura, f.numfaccomp, f.fechafactura, f.subtotal, f.iva, f.totalpagar,
       f.retiva, f.estadofactura, ft.idremitente, COALESCE(re.numcliente, 0) AS numremitente,
       COALESCE(re.nomcliente, '') AS nomremitente, COALESCE(re.rfc, '') AS rfcremitente, ft.iddestinatario,
       COALESCE(de.numcliente, 0) AS numdestinatario, COALESCE(de.nomcliente, '') AS nomdestinatario,
       COALESCE(de.rfc, '') AS rfcdestinatario, ft.idorigen AS idorigenguia, COALESCE(cog.numciudad, 0) AS numorigenguia,
       COALESCE(cog.claveciudad, '') AS cveorigenguia, ft.iddestino AS iddestinoguia,
       COALESCE(cdg.numciudad, 0) AS numdestinoguia, COALESCE(cdg.claveciudad, '') AS cvedestinoguia,
       COALESCE(cdg.nomciudad, '') AS nomdestinoguia, COALESCE(tc.nomtipocobro, '') AS nomtipocobro,
       COALESCE(ft.valordeclarado, 0) AS valordeclarado, COALESCE(ft.flete, 0) AS flete, COALESCE(ft.seguro, 0) AS seguro,
       COALESCE(ft.recoleccion, 0) AS recoleccion, COALESCE(ft.entrega, 0) AS entrega,
       COALESCE(ft.maniobrasc, 0) AS maniobrasc, COALESCE(ft.maniobrasd, 0) AS maniobrasd,
       COALESCE(ft.autopistas, 0) AS autopistas, COALESCE(ft.libramientos, 0) AS libramientos,
       COALESCE(ft.transbordadores, 0) AS transbordadores, COALESCE(ft.otros, 0) AS otros,
       CASE WHEN upper(tc.nomtipocobro) = 'POR COBRAR' THEN f.totalpagar ELSE 0 END AS porcobrar,
       CASE WHEN upper(tc.nomtipocobro) = 'AL REGRESO' THEN f.totalpagar ELSE 0 END AS alregreso,
       CASE WHEN upper(tc.nomtipocobro) = 'PAGADO' THEN f.totalpagar ELSE 0 END AS pagado,
       d.usuario, d.fechacreado
FROM "informe carga detalles" d
JOIN vista_informe_carga i ON i.idinformecarga = d.idinformecarga
LEFT JOIN empresas em ON em.idempresa = i.idempresa
LEFT JOIN facturas f ON f.idfactura = d.idfactura
LEFT JOIN "facturas transportes" ft ON ft.idfactura = d.idfactura
LEFT JOIN clientes re ON re.idcliente = ft.idremitente
LEFT JOIN clientes de ON de.idcliente = ft.iddestinatario
LEFT JOIN ciudades cog ON cog.idciudad = ft.idorigen
LEFT JOIN ciudades cdg ON cdg.idciudad = ft.iddestino
LEFT JOIN "tipos cobro" tc ON tc.idtipocobro = ft.idtipocobro;
