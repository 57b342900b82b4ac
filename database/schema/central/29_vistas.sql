-- Views of the central registries and of the shared catalogues. Firm connections reach them by
-- their plain names (the central database is on their search path), so the catalogue views that
-- read only central tables live here.

-- @doc Links of windows and references to help documents, with names and addresses. Written by: nobody (view). Read by: help lookup of every window with a help button, help-document windows.
CREATE VIEW vista_forma_doc_ayuda AS
SELECT l.idformadocayuda, l.idforma, f.nomforma, l.idformareferencia, COALESCE(r.referencia, '') AS referencia,
       l.iddocayuda, d.nomdocayuda, d.urldocayuda
FROM "formas documentos ayuda" l
JOIN formas f ON f.idforma = l.idforma
JOIN "documentos ayuda" d ON d.iddocayuda = l.iddocayuda
LEFT JOIN "formas referencias" r ON r.idformareferencia = l.idformareferencia;

-- @doc Menu registry entries with the position of their parent. Written by: nobody (view). Read by: menu registry window.
CREATE VIEW vista_menus AS
SELECT m.idmenu, m.nivel, m.posicion, COALESCE(p.posicion, 0) AS posicionantecesor, m.idantecesor, m.nommenu, m.forma,
       m.conmayusculas
FROM menus m
LEFT JOIN menus p ON p.idmenu = m.idantecesor;

-- @doc Stamping providers. Written by: nobody (view). Read by: provider lists and lookups.
CREATE VIEW vista_pacs AS
SELECT p.idpac, p.numpac, p.nompac, p.numautpac, p.userid, p.userpass, p.aplicacion, p.urltimbrado, p.urltimbradoresp, p.esprueba
FROM pacs p;

-- @doc Kinds of program user. Written by: nobody (view). Read by: user-type lookup.
CREATE VIEW vista_tipos_usuario AS
SELECT t.idtipousuario, t.tipousuario FROM "tipos usuario" t;

-- @doc SAT export keys. Written by: nobody (view). Read by: export-key lookup of the CFDI windows.
CREATE VIEW vista_cat_exportacion AS
SELECT e.idcatexportacion, e.numexportacion, e.cveexportacion, e.descripcion FROM "cat exportacion" e;

-- @doc SAT tax-object keys. Written by: nobody (view). Read by: tax-object lookup of the CFDI windows.
CREATE VIEW vista_cat_objetoimp AS
SELECT o.idcatobjetoimp, o.numobjetoimp, o.cveobjetoimp, o.nomobjetoimp FROM "cat objetoimp" o;

-- @doc Colonias by postal code. Written by: nobody (view). Read by: colonia lists and lookups of the address capture.
CREATE VIEW vista_catcp_colonias AS
SELECT c.idcatcpcolonia, c.numcolonia, c.clavecolonia, c.clavecodpostal, c.nomcolonia FROM "catcp colonia" c;

-- @doc Localities by state. Written by: nobody (view). Read by: locality lists and lookups of the address capture.
CREATE VIEW vista_catcp_localidad AS
SELECT l.idcatcplocalidad, l.numlocalidad, l.cvelocalidad, l.cveestado, l.descripcion FROM "catcp localidad" l;

-- @doc Municipalities by state. Written by: nobody (view). Read by: municipality lists of the address capture.
CREATE VIEW vista_catcp_municipio AS
SELECT m.idcatcpmunicipio, m.nummunicipio, m.cvemunicipio, m.cveestado, m.descripcion FROM "catcp municipio" m;

-- @doc Carta porte goods keys. Written by: nobody (view). Read by: the catalogue filter window, goods-key search window.
CREATE VIEW vista_catcp_catprodserv AS
SELECT p.idcatcpcatprodserv, p.numprodserv, p.claveprodserv, p.descripcion, p.palabrasim, p.matpeligroso
FROM "catcp catalogo productos servicios" p;

-- @doc Carta porte weight units. Written by: nobody (view). Read by: the catalogue filter window.
CREATE VIEW vista_catcp_claveunidadpeso AS
SELECT u.idcatcpclaveunidadpeso, u.numclaveunidadpeso, u.claveunidad, u.nomunidad, u.descripcion, u.simbolo
FROM "catcp clave unidad peso" u;

-- @doc Hazardous materials. Written by: nobody (view). Read by: hazardous-material lists of the waybill window, the catalogue filter window.
CREATE VIEW vista_catcp_materialpeligroso AS
SELECT m.idcacpmatpeligroso, m.nummatpeligroso, m.clavematpeligroso, m.descripcion, m.clasediv, m.pelsec, m.nomtecnico
FROM "catcp material peligroso" m;

-- @doc Base chart of accounts with the major account and title of each account and its module filters; same columns as the company chart where the base windows use them. Written by: nobody (view). Read by: base-catalogue windows and lookups, the account-filter window.
CREATE VIEW vista_catalogo_muestra AS
SELECT c.idcuentacontable, c.idempresa, c.idsucursal, c.nivelcuenta, c.numnivel, c.posicion,
       c.numcuentacontable, c.nomcuentacontable, c.nomcuentafijo, c.naturaleza, c.tipocuenta,
       c.idantecesor, c.idctamayor, c.esctamayor, c.esctatitulo, c.esexenta, c.estasacero, c.idcuentasat,
       CASE WHEN c.esctamayor = 1 THEN c.posicion WHEN c.esctatitulo = 1 THEN 0 ELSE COALESCE(m.posicion, 0) END AS posicionctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable WHEN c.esctatitulo = 1 THEN '' ELSE COALESCE(m.numcuentacontable, '') END AS numctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable WHEN c.esctatitulo = 1 THEN '' ELSE COALESCE(m.nomcuentacontable, '') END AS nomctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentafijo WHEN c.esctatitulo = 1 THEN '' ELSE COALESCE(m.nomcuentafijo, '') END AS nomctamayorfijo,
       COALESCE(t.idcuentacontable, 0) AS idctatitulo,
       COALESCE(t.nomcuentacontable, '') AS nomctatitulo,
       COALESCE(t.nomcuentacontable, '') AS nomtitulo,
       COALESCE(t.posicion, 0) AS posicionctatitulo,
       COALESCE(f.filtroprovbienes, 0) AS filtroprovbienes,
       COALESCE(f.filtroprovservicios, 0) AS filtroprovservicios,
       COALESCE(f.filtroprovextranjeros, 0) AS filtroprovextranjeros,
       COALESCE(f.filtrocajachica, 0) AS filtrocajachica,
       COALESCE(f.filtropolizascheque, 0) AS filtropolizascheque,
       COALESCE(f.filtroprogpagos, 0) AS filtroprogpagos,
       COALESCE(f.filtrofacturacion, 0) AS filtrofacturacion,
       COALESCE(f.filtronotacargocte, 0) AS filtronotacargocte,
       COALESCE(f.filtronotacredcte, 0) AS filtronotacredcte,
       COALESCE(f.filtroacreeddiv, 0) AS filtroacreeddiv,
       COALESCE(f.filtroactivos, 0) AS filtroactivos,
       COALESCE(f.filtronotacargoprov, 0) AS filtronotacargoprov,
       COALESCE(f.filtronotacredprov, 0) AS filtronotacredprov,
       COALESCE(f.filtrobancos, 0) AS filtrobancos,
       COALESCE(f.filtrogastosflete, 0) AS filtrogastosflete,
       COALESCE(f.filtropolizasdiario, 0) AS filtropolizasdiario,
       COALESCE(f.filtrocredinfoemp, 0) AS filtrocredinfoemp,
       c.usuario, c.fechacreado
FROM "catalogo muestra" c
LEFT JOIN "catalogo muestra" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0
LEFT JOIN "catalogo muestra" t ON t.idcuentacontable =
          CASE WHEN c.esctatitulo = 1 THEN c.idcuentacontable
               WHEN c.idctatitulo > 0 THEN c.idctatitulo
               WHEN c.esctamayor = 1 THEN c.idantecesor
               ELSE COALESCE(NULLIF(m.idctatitulo, 0), m.idantecesor, 0) END
LEFT JOIN "cuentas muestra filtro" f ON f.idcuentacontable = c.idcuentacontable;
