-- Freight carriers and gas distributors: trucks and gas units, drivers, permit holders, the assignment
-- of drivers and permit holders to trucks, the tariff catalogues (cities, fractions and classes, pick-up
-- and delivery types, handling services, insurance), the company's freight settings, the carta porte
-- figures, trucks and trailers, and the meter-reading settlements of gas units.

-- @doc Trucks of freight carriers (empty truck type) and gas units ("Carburación", "Plataformas", "Camion Repartidor"), numbered per company, branch and type. Written by: stpAltaCamiones, stpModCamiones (truck and gas-unit windows, spreadsheet import). Read by: vista_camiones_datos_completos, vista_camiones_permisionarios_choferes, the truck lookups and lists.
CREATE TABLE camiones (
    idcamion INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    tipocamion TEXT NOT NULL DEFAULT '',
    numcamion INTEGER NOT NULL,
    clavecamion TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    marca TEXT NOT NULL DEFAULT '',
    modelo TEXT NOT NULL DEFAULT '',
    motor TEXT NOT NULL DEFAULT '',
    rfv TEXT NOT NULL DEFAULT '',
    placas TEXT NOT NULL DEFAULT '',
    capacidadmax BIGINT NOT NULL DEFAULT 0,
    limitecarga BIGINT NOT NULL DEFAULT 0,
    lecturainicial BIGINT NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya se encuentra un camión con ese número."
CREATE UNIQUE INDEX camiones_numero ON camiones (idempresa, idsucursal, tipocamion, numcamion);

-- @doc Registration record of a truck or gas unit: registration date, state ("Activo" while in use), kind of record, date of removal. Written by: the truck procedures. Read by: vista_camiones_datos_completos (the newest row of each truck).
CREATE TABLE "camiones registro" (
    idcamionregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idcamion INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    tiporegistro TEXT NOT NULL DEFAULT 'Alta',
    fechabaja TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX camiones_registro_camion ON "camiones registro" (idcamion);

-- @doc Freight drivers of a company and branch, numbered per company and branch, with address and telephones, and the truck set by the last change. Written by: stpAltaChoferes, stpModChoferes (driver window, spreadsheet import). Read by: vista_choferes_datos_completos and through it every freight window.
CREATE TABLE choferes (
    idchofer INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numchofer INTEGER NOT NULL,
    paterno TEXT NOT NULL DEFAULT '',
    materno TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '',
    nomchofer TEXT NOT NULL DEFAULT '',
    tipochofer TEXT NOT NULL DEFAULT '',
    tipopersona TEXT NOT NULL DEFAULT 'Física',
    rfc TEXT NOT NULL DEFAULT '',
    domicilio TEXT NOT NULL DEFAULT '',
    numexterior TEXT NOT NULL DEFAULT '',
    numinterior TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    codigopostal INTEGER NOT NULL DEFAULT 0,
    localidad TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    pais TEXT NOT NULL DEFAULT '',
    telefono1 TEXT NOT NULL DEFAULT '',
    telefono2 TEXT NOT NULL DEFAULT '',
    telefono3 TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    idcamion INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- A driver number is registered once per company and branch (an existing number means a change).
CREATE UNIQUE INDEX choferes_numero ON choferes (idempresa, idsucursal, numchofer);
CREATE INDEX choferes_nombre ON choferes (nomchofer);
CREATE INDEX choferes_rfc ON choferes (idempresa, idsucursal, rfc);

-- @doc Registration record of a driver: registration or last change date, state ("Activo" for drivers in use), kind of record, date of removal. Written by: the driver procedures. Read by: vista_choferes_datos_completos (the newest row of each driver).
CREATE TABLE "choferes registro" (
    idchoferregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idchofer INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    tiporegistro TEXT NOT NULL DEFAULT 'Alta',
    fechabaja TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX choferes_registro_chofer ON "choferes registro" (idchofer);

-- @doc Permit holders (owners of the permits trucks run under) with their commission, numbered per company and branch. Written by: stpAltaPermisionarios (permit-holder window, spreadsheet import). Read by: vista_permisionarios, vista_camiones_permisionarios_choferes, the permit-holder lookups.
CREATE TABLE permisionarios (
    idpermisionario INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numpermisionario INTEGER NOT NULL,
    cvepermisionario TEXT NOT NULL DEFAULT '',
    tipopersona TEXT NOT NULL DEFAULT 'Física',
    rfc TEXT NOT NULL DEFAULT '',
    paterno TEXT NOT NULL DEFAULT '',
    materno TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '',
    nompermisionario TEXT NOT NULL DEFAULT '',
    porccomision BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya se encuentra ese número de permisionario." / "...ese rfc..." / "...esa clave..."
CREATE UNIQUE INDEX permisionarios_numero ON permisionarios (idempresa, idsucursal, numpermisionario);
CREATE UNIQUE INDEX permisionarios_rfc ON permisionarios (idempresa, idsucursal, rfc) WHERE rfc <> '';
CREATE UNIQUE INDEX permisionarios_clave ON permisionarios (idempresa, idsucursal, cvepermisionario) WHERE cvepermisionario <> '';

-- @doc Assignment of a driver, or of a permit holder and a driver, to a truck from a date; a new assignment deactivates the truck's previous one, so a truck has at most one active row. Written by: stpAltaCamionChofer, stpAltaCamionPermisionarioChofer. Read by: vista_camiones_permisionarios_choferes, vista_camiones_datos_completos, vista_choferes_datos_completos, the "truck has another driver" lookup.
CREATE TABLE "camiones choferes" (
    idcamionchofer INTEGER PRIMARY KEY AUTOINCREMENT,
    idcamion INTEGER NOT NULL,
    idpermisionario INTEGER NOT NULL DEFAULT 0,
    idchofer INTEGER NOT NULL DEFAULT 0,
    fecha TIMESTAMP,
    esactivo INTEGER NOT NULL DEFAULT 1,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- Two users assigning the same truck at once cannot leave it with two current assignments.
CREATE UNIQUE INDEX camiones_choferes_activo ON "camiones choferes" (idcamion) WHERE esactivo = 1;
CREATE INDEX camiones_choferes_chofer ON "camiones choferes" (idchofer, esactivo);

-- @doc History of the truck assignments: the start ("Alta") and end ("Baja") of each assignment. Written by: stpAltaCamionChofer, stpAltaCamionPermisionarioChofer. Read by: nobody in the program (audit of assignments).
CREATE TABLE "camiones choferes registro" (
    idcamionchoferregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idcamionchofer INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    tiporegistro TEXT NOT NULL DEFAULT 'Alta',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX camiones_choferes_registro_asignacion ON "camiones choferes registro" (idcamionchofer);

-- @doc Cities a carrier ships from and to, numbered per company and branch, with state, tariff group and kilometres. Written by: stpAltaCiudades, stpModCiudades (city window, waybill window, spreadsheet import). Read by: vista_ciudades, the city lookups and lists, the tariff and freight views.
CREATE TABLE ciudades (
    idciudad INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idestado INTEGER NOT NULL DEFAULT 0,
    numciudad INTEGER NOT NULL,
    claveciudad TEXT NOT NULL DEFAULT '',
    nomciudad TEXT NOT NULL DEFAULT '',
    grupo TEXT NOT NULL DEFAULT '',
    kms BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya se encuentra ese número de ciudad." / "...esa clave..." / "...ese nombre...": keys and names are
-- looked up per company, numbers proposed per company and branch.
CREATE UNIQUE INDEX ciudades_numero ON ciudades (idempresa, idsucursal, numciudad);
CREATE UNIQUE INDEX ciudades_clave ON ciudades (idempresa, claveciudad);
CREATE UNIQUE INDEX ciudades_nombre ON ciudades (idempresa, nomciudad);

-- @doc Tariff fractions of the freight classes, shared by every company of the database. Written by: stpAltaFraccionClase, stpModFracciones (fraction window, spreadsheet import). Read by: the fraction lookups and lists, vista_facturas_transportes.
CREATE TABLE "fracciones clase" (
    idfraccion INTEGER PRIMARY KEY AUTOINCREMENT,
    numfraccion INTEGER NOT NULL,
    numclase INTEGER NOT NULL DEFAULT 0,
    clavefraccion TEXT NOT NULL DEFAULT '',
    descfraccion TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (numfraccion)
);
-- "Ya se encuentra esa clave de fracción." / "Ya se encuentra esa descripción para una fracción."
CREATE UNIQUE INDEX fracciones_clase_clave ON "fracciones clase" (clavefraccion) WHERE clavefraccion <> '';
CREATE UNIQUE INDEX fracciones_clase_descripcion ON "fracciones clase" (descfraccion) WHERE descfraccion <> '';

-- @doc Pick-up ("Recolección") and delivery ("Entrega") types, numbered per kind within company and branch. Written by: stpAltaTiposRecEntrega, stpModTipoRecEntrega (type window, waybill window, spreadsheet import). Read by: vista_tipos_recoleccion_entrega, vista_tarifas_recoleccion_entrega, the pick-up and delivery lookups.
CREATE TABLE "tipos recoleccion entrega" (
    idrecoleccion INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    tiporecoleccion TEXT NOT NULL,
    numrecoleccion INTEGER NOT NULL,
    recoleccion TEXT NOT NULL DEFAULT '',
    fecha TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya se encuentra ese número de recolección o entrega." / "...ese nombre..."
CREATE UNIQUE INDEX tipos_recoleccion_numero ON "tipos recoleccion entrega" (idempresa, idsucursal, tiporecoleccion, numrecoleccion);
CREATE UNIQUE INDEX tipos_recoleccion_nombre ON "tipos recoleccion entrega" (idempresa, idsucursal, tiporecoleccion, recoleccion);

-- @doc Tariffs of a pick-up or delivery type by weight range (only the upper bound is kept, under limiteinferior), valid from a date; rows are only added. Written by: stpAltaTarifaRecEntrega (tariff window, spreadsheet import). Read by: vista_tarifas_recoleccion_entrega, the pick-up and delivery tariff function.
CREATE TABLE "tarifas recoleccion entrega" (
    idtarifarecentrega INTEGER PRIMARY KEY AUTOINCREMENT,
    idrecoleccion INTEGER NOT NULL,
    limiteinferior BIGINT NOT NULL DEFAULT 0,
    tarifa BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX tarifas_recoleccion_tipo ON "tarifas recoleccion entrega" (idrecoleccion, limiteinferior, fecha);

-- @doc Freight tariff of a class to a city, valid from a date; rows are only added and a later date supersedes. Written by: stpAltaTarifaClaseCiudad (class-tariff window, spreadsheet import). Read by: vista_tarifas_clase_ciudad, the class-and-city tariff function.
CREATE TABLE "tarifas clase ciudad" (
    idtarifaclaseciudad INTEGER PRIMARY KEY AUTOINCREMENT,
    idciudad INTEGER NOT NULL,
    numclase INTEGER NOT NULL,
    tarifa BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX tarifas_clase_ciudad_ciudad ON "tarifas clase ciudad" (idciudad, numclase, fecha);

-- @doc Handling services of the waybills ("Carga", "Descarga"...). Written by: installation (the rows below). Read by: vista_maniobras, the handling lookups and lists, the handling tariff function.
CREATE TABLE maniobras (
    idmaniobra INTEGER PRIMARY KEY AUTOINCREMENT,
    nummaniobra INTEGER NOT NULL,
    nommaniobra TEXT NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nummaniobra),
    UNIQUE (nommaniobra)
);
-- The handling services the waybill prices by name.
INSERT INTO maniobras (nummaniobra, nommaniobra) VALUES (1, 'Carga');
INSERT INTO maniobras (nummaniobra, nommaniobra) VALUES (2, 'Descarga');

-- @doc Tariffs of a handling service from a lower limit, valid from a date. Written by: set-up and demo data. Read by: the handling tariff function of the waybill.
CREATE TABLE "tarifas maniobras" (
    idtarifamaniobra INTEGER PRIMARY KEY AUTOINCREMENT,
    idmaniobra INTEGER NOT NULL,
    limiteinferior BIGINT NOT NULL DEFAULT 0,
    tarifa BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX tarifas_maniobras_maniobra ON "tarifas maniobras" (idmaniobra, limiteinferior, fecha);

-- @doc Insurance rates of the declared value from a lower limit, valid from a date. Written by: set-up and demo data. Read by: the insurance tariff function of the waybill.
-- @choice The rate is kept as the raw count of a Rate (ten decimals): the catalogue holds six decimals (0.012345), which ten-thousandths would cut; the program rounds it to four when it reads it.
CREATE TABLE "tarifas seguro" (
    idtarifaseguro INTEGER PRIMARY KEY AUTOINCREMENT,
    limiteinferior BIGINT NOT NULL DEFAULT 0,
    tarifa BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX tarifas_seguro_limite ON "tarifas seguro" (limiteinferior, fecha);

-- @doc Freight settings of a company (one row per company): which waybill items must be chosen, which charges may be changed by hand, and the weight unit. Written by: set-up and demo data. Read by: the waybill window and the non-fiscal carta porte window.
CREATE TABLE "empresas transportes" (
    idempresatrans INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    origen INTEGER NOT NULL DEFAULT 0,
    remitente INTEGER NOT NULL DEFAULT 0,
    recogeren INTEGER NOT NULL DEFAULT 0,
    fraccion INTEGER NOT NULL DEFAULT 0,
    destino INTEGER NOT NULL DEFAULT 0,
    destinatario INTEGER NOT NULL DEFAULT 0,
    entregaen INTEGER NOT NULL DEFAULT 0,
    maniobras INTEGER NOT NULL DEFAULT 0,
    tipocobro INTEGER NOT NULL DEFAULT 0,
    permisionario INTEGER NOT NULL DEFAULT 0,
    camion INTEGER NOT NULL DEFAULT 0,
    unimedpeso TEXT NOT NULL DEFAULT 'Kg',
    modificacuota INTEGER NOT NULL DEFAULT 0,
    modificaflete INTEGER NOT NULL DEFAULT 0,
    modificaseguro INTEGER NOT NULL DEFAULT 0,
    modificarecoleccion INTEGER NOT NULL DEFAULT 0,
    modificaentrega INTEGER NOT NULL DEFAULT 0,
    modificamaniobras INTEGER NOT NULL DEFAULT 0,
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    UNIQUE (idempresa)
);

-- @doc Transport figures of the carta porte (operators above all), numbered within their SAT figure type, with licence, foreign tax id and address by the SAT postal catalogues. Written by: stpAltaFiguraTransporte (figure dialog). Read by: vista_figuras_transporte, the waybill and invoice windows.
-- @choice The SAT keys of the colonia, locality and municipality (cvecolonia, cvelocalidad, cvemunicipio) are kept beside their catalogue ids: the procedure copies them from the central postal catalogues, which the firm's views cannot join.
CREATE TABLE "figuras transporte" (
    idfiguratransporte INTEGER PRIMARY KEY AUTOINCREMENT,
    idcatcpfiguratransporte INTEGER NOT NULL DEFAULT 0,
    numfigura INTEGER NOT NULL,
    rfcfigura TEXT NOT NULL DEFAULT '',
    numlicencia TEXT NOT NULL DEFAULT '',
    nombrefigura TEXT NOT NULL DEFAULT '',
    numregidtribfigura TEXT NOT NULL DEFAULT '',
    idcatpais INTEGER NOT NULL DEFAULT 0,
    calle TEXT NOT NULL DEFAULT '',
    numeroexterior TEXT NOT NULL DEFAULT '',
    numerointerior TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    localidad TEXT NOT NULL DEFAULT '',
    referencia TEXT NOT NULL DEFAULT '',
    municipio TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    idcatestado INTEGER NOT NULL DEFAULT 0,
    idpais INTEGER NOT NULL DEFAULT 0,
    codigopostal TEXT NOT NULL DEFAULT '',
    idcatcpcolonia INTEGER NOT NULL DEFAULT 0,
    idcatcplocalidad INTEGER NOT NULL DEFAULT 0,
    idcatcpmunicipio INTEGER NOT NULL DEFAULT 0,
    cvecolonia TEXT NOT NULL DEFAULT '',
    cvelocalidad TEXT NOT NULL DEFAULT '',
    cvemunicipio TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya existe el número de esa figura [figuras transporte]."
CREATE UNIQUE INDEX figuras_transporte_numero ON "figuras transporte" (idcatcpfiguratransporte, numfigura);

-- @doc Trucks ("Camión") and trailers ("Remolque") declared in the carta porte, numbered per record type over the whole database, with SCT permit, vehicle configuration, plate, model year, insurer and policy. Written by: stpAltaCamionRemCP (truck-and-trailer dialog of the waybill). Read by: the waybill's truck and trailer lists, the truck lookup by id.
CREATE TABLE "camiones remolques cp" (
    idcamionremcp INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    tiporegistro TEXT NOT NULL,
    numcamion INTEGER NOT NULL,
    marca TEXT NOT NULL DEFAULT '',
    placa TEXT NOT NULL DEFAULT '',
    anio INTEGER NOT NULL DEFAULT 0,
    idcatcptipopermiso INTEGER NOT NULL DEFAULT 0,
    numpermiso TEXT NOT NULL DEFAULT '',
    idcatcpconfigauto INTEGER NOT NULL DEFAULT 0,
    nomaseguradora TEXT NOT NULL DEFAULT '',
    numpoliza TEXT NOT NULL DEFAULT '',
    idcatcpsubtiporem INTEGER NOT NULL DEFAULT 0,
    idchofer INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE UNIQUE INDEX camiones_remolques_cp_numero ON "camiones remolques cp" (tiporegistro, numcamion);
-- "Ya está registrado un camión con ese número de placa."
CREATE UNIQUE INDEX camiones_remolques_cp_placa ON "camiones remolques cp" (idempresa, placa) WHERE placa <> '';

-- @doc Meter-reading settlements of gas units, numbered per unit within company and branch, with the dispatcher (a salesman), readings and litres. Written by: stpAltaLiquidacionCamiones (settlement window). Read by: vista_liquidaciones_de_camiones, vista_liquidaciones_de_camiones_registro, the last-settlement lookups.
-- @choice Litres are kept as ten-thousandths like the meter readings they are the difference of.
CREATE TABLE "liquidaciones de camiones" (
    idliquidacion INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    tipoliquidacion TEXT NOT NULL DEFAULT '',
    idcamion INTEGER NOT NULL,
    idvendedor INTEGER NOT NULL DEFAULT 0,
    numliquidacion INTEGER NOT NULL,
    lecturainicial BIGINT NOT NULL DEFAULT 0,
    lecturafinal BIGINT NOT NULL DEFAULT 0,
    litrosvendidos BIGINT NOT NULL DEFAULT 0,
    fecha TIMESTAMP,
    idproducto INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya existe ese número de liquidación para el camión."
CREATE UNIQUE INDEX liquidaciones_camiones_numero ON "liquidaciones de camiones" (idempresa, idsucursal, idcamion, numliquidacion);

-- @doc Remissions attached to a gas-unit settlement with their litres (one row per remission). Written by: stpAltaLiquidacionCamionesReg. Read by: vista_liquidaciones_de_camiones_registro, the settlement window's search for remissions not yet settled.
CREATE TABLE "liquidaciones de camiones registro" (
    idliquidacionregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idliquidacion INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT '',
    tiporegistro TEXT NOT NULL DEFAULT '',
    formapago TEXT NOT NULL DEFAULT '',
    cantidadpagada BIGINT NOT NULL DEFAULT 0,
    idremision INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX liquidaciones_registro_liquidacion ON "liquidaciones de camiones registro" (idliquidacion);
-- A remission is attached to one settlement only.
CREATE UNIQUE INDEX liquidaciones_registro_remision ON "liquidaciones de camiones registro" (idremision) WHERE idremision > 0;
