-- Views of the company chart of accounts.

-- @doc Company chart of accounts with the major account and title of each account, its module filters, registration, currency, person data, IEPS rate and SAT link. Written by: nobody (view). Read by: every account lookup (by fixed name, number, position), chart windows, account lists of every module, reports.
-- @choice For a major account the major-account columns (posicionctamayor, numctamayor, nomctamayor, nomctamayorfijo) describe the account itself and idctamayor stays 0; for a title they are 0 and empty, so ordering by title, major account and position lists each title before its accounts.
CREATE VIEW vista_cuentas_contables AS
SELECT c.idcuentacontable, c.idempresa, c.idsucursal, c.nivelcuenta, c.numnivel, c.posicion,
       c.numcuentacontable, c.nomcuentacontable, c.nomcuentafijo, c.naturaleza, c.tipocuenta,
       c.idantecesor, c.idctamayor, c.esctamayor, c.esctatitulo, c.esfiscal, c.esexenta, c.estasacero,
       c.sinrfc, c.tienesucursales,
       CASE WHEN c.esctamayor = 1 THEN c.posicion WHEN c.esctatitulo = 1 THEN 0 ELSE COALESCE(m.posicion, 0) END AS posicionctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable WHEN c.esctatitulo = 1 THEN '' ELSE COALESCE(m.numcuentacontable, '') END AS numctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable WHEN c.esctatitulo = 1 THEN '' ELSE COALESCE(m.nomcuentacontable, '') END AS nomctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentafijo WHEN c.esctatitulo = 1 THEN '' ELSE COALESCE(m.nomcuentafijo, '') END AS nomctamayorfijo,
       COALESCE(t.idcuentacontable, 0) AS idctatitulo,
       COALESCE(t.nomcuentacontable, '') AS nomtitulo,
       COALESCE(t.nomcuentacontable, '') AS nomctatitulo,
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
       c.idcuentasat, c.idctamayorsat, c.codigoagrupadorsat, c.nombrecuentasat, c.titulosat,
       c.idcuentacontableregistro,
       COALESCE(r.tiporegistro, 'Alta') AS tiporegistro,
       COALESCE(r.estadoregistro, 'Activo') AS estadoregistro,
       COALESCE(r.fecharegistro, c.fechacreado) AS fecharegistro,
       r.fechabaja AS fechabaja,
       COALESCE(r.modificada, 0) AS modificada,
       r.fechamodificada AS fechamodificada,
       COALESCE(r.eliminada, 0) AS eliminada,
       r.fechaeliminada AS fechaeliminada,
       COALESCE(NULLIF(c.idmoneda, 0), d.idmoneda, 0) AS idmoneda,
       COALESCE(mo.tipomoneda, '') AS tipomoneda,
       COALESCE(mo.descripcion, '') AS descmoneda,
       COALESCE(mo.simbolo, '') AS simbolomoneda,
       COALESCE(d.paterno, '') AS paterno,
       COALESCE(d.materno, '') AS materno,
       COALESCE(d.nombre, '') AS nombre,
       COALESCE(d.nomcompleto, '') AS nomcompleto,
       COALESCE(d.numero, 0) AS numero,
       COALESCE(d.tipopersona, '') AS tipopersona,
       COALESCE(d.idrfc, 0) AS idrfc,
       COALESCE(rfc.rfc, '') AS rfc,
       COALESCE(d.esmatriz, 0) AS esmatriz,
       COALESCE(d.domicilio, '') AS domicilio,
       COALESCE(d.numexterior, '') AS numexterior,
       COALESCE(d.numinterior, '') AS numinterior,
       COALESCE(d.colonia, '') AS colonia,
       COALESCE(d.codigopostal, 0) AS codigopostal,
       COALESCE(d.localidad, '') AS localidad,
       COALESCE(d.estado, '') AS estado,
       COALESCE(d.pais, '') AS pais,
       COALESCE(d.telefono1, '') AS telefono1,
       COALESCE(d.telefono2, '') AS telefono2,
       COALESCE(d.telefono3, '') AS telefono3,
       COALESCE(d.email, '') AS email,
       COALESCE(d.diascondpago, 0) AS diascondpago,
       COALESCE(d.diascondentrega, 0) AS diascondentrega,
       COALESCE(d.diasprontopago, 0) AS diasprontopago,
       COALESCE(d.descprontopago, 0) AS descprontopago,
       COALESCE(d.esmedico, 0) AS esmedico,
       i.porcentajeieps AS porcentajeieps,
       c.usuario, c.fechacreado
FROM "catalogo cuentas contables" c
LEFT JOIN "catalogo cuentas contables" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0
LEFT JOIN "catalogo cuentas contables" t ON t.idcuentacontable =
          CASE WHEN c.esctatitulo = 1 THEN c.idcuentacontable
               WHEN c.idctatitulo > 0 THEN c.idctatitulo
               WHEN c.esctamayor = 1 THEN c.idantecesor
               ELSE COALESCE(NULLIF(m.idctatitulo, 0), m.idantecesor, 0) END
LEFT JOIN "cuentas contables filtro" f ON f.idcuentacontable = c.idcuentacontable
LEFT JOIN "cuentas contables registro" r ON r.idcuentacontableregistro = c.idcuentacontableregistro
LEFT JOIN "cuentas contables detalles" d ON d.idcuentacontable = c.idcuentacontable
LEFT JOIN monedas mo ON mo.idmoneda = COALESCE(NULLIF(c.idmoneda, 0), d.idmoneda, 0)
LEFT JOIN rfc ON rfc.idrfc = d.idrfc
LEFT JOIN "cuentas contables ieps" i ON i.idcuentacontable = c.idcuentacontable;

-- @doc Exchange-difference subaccount of each foreign-currency account, with the names of both. Written by: nobody (view). Read by: fluctuation-account lookup of the sundry-creditor payments.
CREATE VIEW vista_cuentas_contables_fluctuacion AS
SELECT cf.idcuentacontablefluc, cf.idcuentacontable, c.nomcuentacontable, cf.idcuentafluctuacion,
       COALESCE(fl.nomcuentacontable, '') AS nomcuentafluctuacion, c.idempresa, c.idsucursal
FROM "cuentas contables fluctuacion" cf
JOIN "catalogo cuentas contables" c ON c.idcuentacontable = cf.idcuentacontable
LEFT JOIN "catalogo cuentas contables" fl ON fl.idcuentacontable = cf.idcuentafluctuacion;

-- @doc Links of subaccounts to suppliers, customers, drivers and employees, with the subaccount's major account. Written by: nobody (view). Read by: subaccount lookups of suppliers, customers and drivers, Infonavit credit accounts.
CREATE VIEW vista_cuentas_entidades AS
SELECT e.idcuentaentidad, e.idcuentacontable, e.identidad, e.nomentidad,
       CASE WHEN upper(e.nomentidad) = 'PROVEEDOR' THEN e.identidad ELSE 0 END AS idproveedor,
       CASE WHEN upper(e.nomentidad) = 'CLIENTE' THEN e.identidad ELSE 0 END AS idcliente,
       CASE WHEN upper(e.nomentidad) = 'CHOFER' THEN e.identidad ELSE 0 END AS idchofer,
       CASE WHEN upper(e.nomentidad) = 'EMPLEADO' THEN e.identidad ELSE 0 END AS idempleado,
       c.idctamayor, c.idempresa, c.idsucursal, c.posicion, c.numcuentacontable, c.nomcuentacontable, c.nomcuentafijo,
       e.usuario, e.fechacreado
FROM "cuentas contables entidades" e
JOIN "catalogo cuentas contables" c ON c.idcuentacontable = e.idcuentacontable;
