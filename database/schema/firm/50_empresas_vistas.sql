-- Views of companies, branches and their settings.

-- @doc Company settings row with the names behind its ids (regime, line of business, company kind) and its registration. Written by: nobody (view). Read by: main menu (login state), company master, every CFDI window and printed document.
CREATE VIEW vista_empresas_datos_completos AS
SELECT e.*,
       e.nomreportepolch AS nomreppolcheque,
       COALESCE(g.numgiro, 0) AS numgiro,
       COALESCE(g.nomgiro, '') AS nomgiro,
       COALESCE(sg.numsubgiro, 0) AS numsubgiro,
       COALESCE(sg.nomsubgiro, '') AS nomsubgiro,
       COALESCE(r.numregimenisr, 0) AS numregimen,
       COALESCE(r.tiporegimenisr, '') AS tiporegimen,
       COALESCE(r.nomregimenisr, '') AS regimen,
       COALESCE(r.cveregimen, '') AS cveregimen,
       COALESCE(rf.descripcion, '') AS nomregimen,
       COALESCE(rf.tipopersona, '') AS tipopersonaregimen,
       COALESCE(rf.idcatregimenfiscal, 0) AS idcatregimenfiscal,
       COALESCE(sm.cvesociedad, '') AS cvesociedad,
       COALESCE(sm.nomsociedad, '') AS nomsociedad,
       er.fecharegistro AS fecharegistro,
       COALESCE(er.estadoregistro, 'Activo') AS estadoregistro,
       COALESCE(er.tiporegistro, 'Alta') AS tiporegistro,
       er.fechabaja AS fechabaja
FROM empresas e
LEFT JOIN giros g ON g.idgiro = e.idgiro
LEFT JOIN subgiros sg ON sg.idsubgiro = e.idsubgiro
LEFT JOIN "regimen isr" r ON r.idregimenisr = e.idregimen
LEFT JOIN "cat regimenfiscal" rf ON rf.cveregimen = r.cveregimen
LEFT JOIN "cat sociedad mercantil" sm ON sm.idcatsociedadmerc = e.idcatsociedad
LEFT JOIN "empresas registro" er ON er.idempresaregistro = e.idempresaregistro;

-- @doc Branch row with its registration and the name of its company. Written by: nobody (view). Read by: branch window and search, main menu, payment-receipt window.
CREATE VIEW vista_sucursales_datos_completos AS
SELECT s.*,
       s.idsucursal AS idsucursalregistro,
       COALESCE(e.razonsocial, '') AS nomempresa,
       COALESCE(e.numempresa, 0) AS numempresa
FROM sucursales s
LEFT JOIN empresas e ON e.idempresa = s.idempresa;

-- @doc Folio and stamping settings with the company key, the series' ISR regime and SAT regime key and the company's mail templates. Written by: nobody (view). Read by: company master folio page, main menu, every CFDI document window, SAT query and cancellation windows.
CREATE VIEW vista_empresas_folios AS
SELECT f.*,
       COALESCE(e.claveempresa, '') AS claveempresa,
       COALESCE(r.tiporegimenisr, '') AS tiporegimenisr,
       COALESCE(rf.idcatregimenfiscal, 0) AS idcatregimenfiscal,
       COALESCE(r.cveregimen, '') AS cveregimen,
       COALESCE(rf.descripcion, '') AS descripcion,
       COALESCE(c.formatoasunto, '') AS formatoasunto,
       COALESCE(c.formatomensaje, '') AS formatomensaje
FROM "empresas folios" f
LEFT JOIN empresas e ON e.idempresa = f.idempresa
LEFT JOIN "regimen isr" r ON r.idregimenisr = f.idregimen
LEFT JOIN "cat regimenfiscal" rf ON rf.cveregimen = r.cveregimen
LEFT JOIN "empresas correo" c ON c.idempresa = f.idempresa;

-- @doc Per-branch template and output folder of a folio record, with the branch's key and address. Written by: nobody (view). Read by: payment-receipt window.
CREATE VIEW vista_empresas_folios_sucursales AS
SELECT fs.idempresafoliosucursal, fs.idempresafolio, f.idempresa, fs.idsucursal, fs.nomarchivorave, fs.ruta,
       s.numsucursal, s.clavesucursal, s.razonsocial, s.calle, s.numexterior, s.numinterior, s.colonia,
       s.codigopostal, s.localidad, s.estado, s.pais
FROM "empresas folios sucursales" fs
JOIN "empresas folios" f ON f.idempresafolio = fs.idempresafolio
JOIN sucursales s ON s.idsucursal = fs.idsucursal;

-- @doc Mail account of each company. Written by: nobody (view). Read by: company master, mail dialog, CFDI windows that send mail.
CREATE VIEW vista_empresas_correo AS
SELECT c.* FROM "empresas correo" c;

-- @doc Addenda kinds of each company. Written by: nobody (view). Read by: invoice and customer windows.
CREATE VIEW vista_empresas_addendas AS
SELECT a.* FROM "empresas addendas" a;

-- @doc Lines of business with their sub-lines (one row per sub-line, or the line alone). Written by: nobody (view). Read by: table component Giros.
CREATE VIEW vista_giros AS
SELECT g.idgiro, g.numgiro, g.nomgiro,
       COALESCE(sg.idsubgiro, 0) AS idsubgiro,
       COALESCE(sg.numsubgiro, 0) AS numsubgiro,
       COALESCE(sg.nomsubgiro, '') AS nomsubgiro
FROM giros g
LEFT JOIN subgiros sg ON sg.idgiro = g.idgiro;

-- @doc ISR regimes with their SAT fiscal-regime key and description. Written by: nobody (view). Read by: ISR-regime list of the company master.
CREATE VIEW vista_regimen_isr AS
SELECT r.idregimenisr, r.numregimenisr, r.nomregimenisr, r.tiporegimenisr, r.cveregimen, r.idregimen,
       COALESCE(rf.idcatregimenfiscal, 0) AS idcatregimenfiscal,
       COALESCE(rf.descripcion, '') AS descripcion,
       r.usuario, r.fechacreado
FROM "regimen isr" r
LEFT JOIN "cat regimenfiscal" rf ON rf.cveregimen = r.cveregimen;
