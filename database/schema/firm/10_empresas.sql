-- Companies of the firm database, their branches and their settings.

-- @doc Companies kept in this firm database (one row per company) with their settings switches. Written by: company procedures. Read by: company entry, main menu, login state, every window through vista_empresas_datos_completos.
-- @choice A company number and a legal name are unique in the firm database (codes -604 and -600 of the company procedure); percentages, days and amounts are kept as ten-thousandths like every amount.
-- @choice The seal certificate is kept with its full path, as the file dialog gives it, so its column is wider than a bare file name.
CREATE TABLE empresas (
    idempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    numempresa INTEGER NOT NULL,
    claveempresa VARCHAR(20) NOT NULL DEFAULT '',
    razonsocial VARCHAR(100) NOT NULL,
    nombrecorto VARCHAR(50) NOT NULL DEFAULT '',
    rfcempresa VARCHAR(13) NOT NULL DEFAULT '',
    curpempresa VARCHAR(18) NOT NULL DEFAULT '',
    oficinafederalhacienda VARCHAR(3) NOT NULL DEFAULT '',
    regestatal VARCHAR(15) NOT NULL DEFAULT '',
    municipio VARCHAR(3) NOT NULL DEFAULT '',
    expinfonavit VARCHAR(15) NOT NULL DEFAULT '',
    regpatronalimss VARCHAR(11) NOT NULL DEFAULT '',
    representantelegal VARCHAR(200) NOT NULL DEFAULT '',
    rfcrepresentante VARCHAR(13) NOT NULL DEFAULT '',
    calle VARCHAR(50) NOT NULL DEFAULT '',
    numexterior VARCHAR(10) NOT NULL DEFAULT '',
    numinterior VARCHAR(10) NOT NULL DEFAULT '',
    entrecalle1 VARCHAR(50) NOT NULL DEFAULT '',
    entrecalle2 VARCHAR(50) NOT NULL DEFAULT '',
    colonia VARCHAR(50) NOT NULL DEFAULT '',
    codigopostal INTEGER NOT NULL DEFAULT 0,
    localidad VARCHAR(50) NOT NULL DEFAULT '',
    delegacion VARCHAR(50) NOT NULL DEFAULT '',
    referenciadir VARCHAR(100) NOT NULL DEFAULT '',
    estado VARCHAR(50) NOT NULL DEFAULT '',
    pais VARCHAR(50) NOT NULL DEFAULT '',
    telefono1 VARCHAR(25) NOT NULL DEFAULT '',
    telefono2 VARCHAR(25) NOT NULL DEFAULT '',
    telefono3 VARCHAR(25) NOT NULL DEFAULT '',
    email VARCHAR(50) NOT NULL DEFAULT '',
    tipopersona VARCHAR(15) NOT NULL DEFAULT '',
    zonaeconomica VARCHAR(1) NOT NULL DEFAULT 'B',
    idgiro INTEGER NOT NULL DEFAULT 0,
    idsubgiro INTEGER NOT NULL DEFAULT 0,
    descripciongiro VARCHAR(100) NOT NULL DEFAULT '',
    idregimen INTEGER NOT NULL DEFAULT 0,
    seudonimo VARCHAR(50) NOT NULL DEFAULT '',
    fechainicio TIMESTAMP,
    tieneretenciones INTEGER NOT NULL DEFAULT 0,
    porcentajeiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretiva BIGINT NOT NULL DEFAULT 0,
    porcentajeretisr BIGINT NOT NULL DEFAULT 0,
    bdnomina VARCHAR(20) NOT NULL DEFAULT '',
    idempresanomina INTEGER NOT NULL DEFAULT 0,
    tienesucursales INTEGER NOT NULL DEFAULT 0,
    nomreportefac VARCHAR(30) NOT NULL DEFAULT '',
    nomreporterem VARCHAR(30) NOT NULL DEFAULT '',
    nomreporterec VARCHAR(30) NOT NULL DEFAULT '',
    nomreportepolch VARCHAR(30) NOT NULL DEFAULT '',
    nomreppolchgde VARCHAR(30) NOT NULL DEFAULT '',
    numaprobacion INTEGER NOT NULL DEFAULT 0,
    ejercicioaprobacion INTEGER NOT NULL DEFAULT 0,
    folioinicial INTEGER NOT NULL DEFAULT 0,
    foliofinal INTEGER NOT NULL DEFAULT 0,
    nomarchivologo VARCHAR(30) NOT NULL DEFAULT '',
    nomrepfacelec VARCHAR(30) NOT NULL DEFAULT '',
    nomarchivocsd VARCHAR(250) NOT NULL DEFAULT '',
    clavecsd TEXT NOT NULL DEFAULT '',
    serie VARCHAR(10) NOT NULL DEFAULT '',
    servidorcorreo VARCHAR(50) NOT NULL DEFAULT '',
    puertocorreo VARCHAR(10) NOT NULL DEFAULT '',
    correossl INTEGER NOT NULL DEFAULT 0,
    usuariocorreo VARCHAR(50) NOT NULL DEFAULT '',
    passcorreo TEXT NOT NULL DEFAULT '',
    diaspago BIGINT NOT NULL DEFAULT 0,
    porcinteres BIGINT NOT NULL DEFAULT 0,
    tiporecibo VARCHAR(20) NOT NULL DEFAULT '',
    recibocon INTEGER NOT NULL DEFAULT 0,
    orientacionctes VARCHAR(50) NOT NULL DEFAULT '',
    cantidadtolerancia BIGINT NOT NULL DEFAULT 0,
    preguntarsaldarfac INTEGER NOT NULL DEFAULT 0,
    gravaieps INTEGER NOT NULL DEFAULT 0,
    numproveedor VARCHAR(10) NOT NULL DEFAULT '',
    botontraspaso INTEGER NOT NULL DEFAULT 0,
    precioconimpuesto INTEGER NOT NULL DEFAULT 0,
    iepsdesglosado INTEGER NOT NULL DEFAULT 0,
    numcopias INTEGER NOT NULL DEFAULT 1,
    decimalesprecio INTEGER NOT NULL DEFAULT 2,
    actualizainf INTEGER NOT NULL DEFAULT 0,
    ivaalgasto INTEGER NOT NULL DEFAULT 0,
    permitemodificar INTEGER NOT NULL DEFAULT 0,
    preguntarpasscp INTEGER NOT NULL DEFAULT 0,
    pasarejercicioactual INTEGER NOT NULL DEFAULT 0,
    pagosmultiples INTEGER NOT NULL DEFAULT 0,
    cveempresa VARCHAR(20) NOT NULL DEFAULT '',
    esrepsico INTEGER NOT NULL DEFAULT 0,
    transportespreciodet INTEGER NOT NULL DEFAULT 0,
    idcatsociedad INTEGER NOT NULL DEFAULT 0,
    tieneprefacturas INTEGER NOT NULL DEFAULT 0,
    idempresaregistro INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (numempresa),
    UNIQUE (razonsocial)
);
CREATE INDEX empresas_rfc ON empresas (rfcempresa);

-- @doc Registration record of each company (state, kind and dates of registration and removal). Written by: company procedures. Read by: vista_empresas_datos_completos.
CREATE TABLE "empresas registro" (
    idempresaregistro INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    fecharegistro TIMESTAMP,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Alta',
    fechabaja TIMESTAMP,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX empresas_registro_empresa ON "empresas registro" (idempresa);

-- @doc Branches of each company. Written by: branch procedures. Read by: branch window, every query that filters by branch, through vista_sucursales_datos_completos.
-- @choice The registration state of a branch lives in its own row; the view gives it out with idsucursalregistro = idsucursal.
CREATE TABLE sucursales (
    idsucursal INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    numsucursal INTEGER NOT NULL,
    clavesucursal VARCHAR(20) NOT NULL DEFAULT '',
    razonsocial VARCHAR(100) NOT NULL,
    calle VARCHAR(50) NOT NULL DEFAULT '',
    numexterior VARCHAR(10) NOT NULL DEFAULT '',
    numinterior VARCHAR(10) NOT NULL DEFAULT '',
    entrecalle1 VARCHAR(50) NOT NULL DEFAULT '',
    entrecalle2 VARCHAR(50) NOT NULL DEFAULT '',
    colonia VARCHAR(50) NOT NULL DEFAULT '',
    codigopostal INTEGER NOT NULL DEFAULT 0,
    localidad VARCHAR(50) NOT NULL DEFAULT '',
    estado VARCHAR(50) NOT NULL DEFAULT '',
    pais VARCHAR(50) NOT NULL DEFAULT '',
    telefono1 VARCHAR(25) NOT NULL DEFAULT '',
    telefono2 VARCHAR(25) NOT NULL DEFAULT '',
    telefono3 VARCHAR(25) NOT NULL DEFAULT '',
    email VARCHAR(50) NOT NULL DEFAULT '',
    nomreportefac VARCHAR(30) NOT NULL DEFAULT '',
    nomreporterem VARCHAR(30) NOT NULL DEFAULT '',
    nomreporterec VARCHAR(30) NOT NULL DEFAULT '',
    nomarchivorave VARCHAR(50) NOT NULL DEFAULT '',
    fechainicio TIMESTAMP,
    fecharegistro TIMESTAMP,
    estadoregistro VARCHAR(17) NOT NULL DEFAULT 'Activo',
    tiporegistro VARCHAR(20) NOT NULL DEFAULT 'Alta',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, numsucursal),
    UNIQUE (idempresa, razonsocial)
);

-- @doc Per-company configuration values beside the company row (statement layout, RFC-prefixed CFDI file names). Written by: set-up. Read by: main menu (company configuration loader).
CREATE TABLE "empresas configuracion" (
    idempresaconfiguracion INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    numrepedoctactes INTEGER NOT NULL DEFAULT 0,
    nomarchivorfc INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa)
);

-- @doc Folio and stamping settings: one row per company, document kind, series and CFDI version, with range, template, stamping provider, output folder and active flag. Written by: company folio procedures and set-up. Read by: vista_empresas_folios, main menu, every CFDI document window.
-- @choice The row keeps a copy of its stamping provider's registry entry (nompac ... esprueba, copied from conta_general.pacs by idpac when the folio procedures save the row), because a firm view cannot join a central table on every engine. The provider's and the "FEL" passwords (userpass, passfel) are kept enciphered, as the registry keeps them. The output folder, regime and branch of a series are plain columns maintained by set-up.
CREATE TABLE "empresas folios" (
    idempresafolio INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    tipocomprobante VARCHAR(50) NOT NULL DEFAULT '',
    nomcomprobante VARCHAR(50) NOT NULL,
    numaprobacion INTEGER NOT NULL DEFAULT 0,
    ejercicioaprobacion INTEGER NOT NULL DEFAULT 0,
    folioinicial INTEGER NOT NULL DEFAULT 0,
    foliofinal INTEGER NOT NULL DEFAULT 0,
    serie VARCHAR(30) NOT NULL DEFAULT '',
    fecha TIMESTAMP,
    activo INTEGER NOT NULL DEFAULT 1,
    nomarchivorave VARCHAR(100) NOT NULL DEFAULT '',
    nomarchivocbb VARCHAR(30) NOT NULL DEFAULT '',
    fechainicio TIMESTAMP,
    fechafinal TIMESTAMP,
    addenda VARCHAR(50) NOT NULL DEFAULT '',
    version VARCHAR(10) NOT NULL DEFAULT '',
    usuariofel VARCHAR(50) NOT NULL DEFAULT '',
    passfel TEXT NOT NULL DEFAULT '',
    nomcedula VARCHAR(50) NOT NULL DEFAULT '',
    idpac INTEGER NOT NULL DEFAULT 0,
    nompac VARCHAR(50) NOT NULL DEFAULT '',
    numpac INTEGER NOT NULL DEFAULT 0,
    numautpac VARCHAR(50) NOT NULL DEFAULT '',
    userid VARCHAR(100) NOT NULL DEFAULT '',
    userpass TEXT NOT NULL DEFAULT '',
    aplicacion VARCHAR(100) NOT NULL DEFAULT '',
    urltimbrado VARCHAR(250) NOT NULL DEFAULT '',
    urltimbradoresp VARCHAR(250) NOT NULL DEFAULT '',
    esprueba INTEGER NOT NULL DEFAULT 0,
    ruta VARCHAR(250) NOT NULL DEFAULT '',
    idregimen INTEGER NOT NULL DEFAULT 0,
    tienecancelacion INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX empresas_folios_tipo ON "empresas folios" (idempresa, nomcomprobante, activo);

-- @doc Per-branch report template and output folder of a folio record. Written by: set-up. Read by: vista_empresas_folios_sucursales (payment-receipt window).
-- @choice Named after the view that reads it; one row per folio record and branch.
CREATE TABLE "empresas folios sucursales" (
    idempresafoliosucursal INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresafolio INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL,
    nomarchivorave VARCHAR(100) NOT NULL DEFAULT '',
    ruta VARCHAR(250) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresafolio, idsucursal)
);

-- @doc First folio of a series per document kind and company. Written by: set-up. Read by: first-folio lookup of the document windows.
CREATE TABLE "empresas folios iniciales" (
    idempresafolioinicial INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    nomcomprobante VARCHAR(50) NOT NULL,
    serie VARCHAR(30) NOT NULL DEFAULT '',
    folioinicial INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, nomcomprobante, serie)
);

-- @doc Mail account of each company with its subject and body templates; the password is enciphered by the program. Written by: company mail procedure, template update of the invoice and payment windows. Read by: vista_empresas_correo, document windows that mail CFDI.
CREATE TABLE "empresas correo" (
    idempresacorreo INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    nombre VARCHAR(50) NOT NULL DEFAULT '',
    direccioncorreo VARCHAR(50) NOT NULL DEFAULT '',
    correocopia VARCHAR(100) NOT NULL DEFAULT '',
    usuariocorreo VARCHAR(50) NOT NULL DEFAULT '',
    passwordcorreo TEXT NOT NULL DEFAULT '',
    hostsmtp VARCHAR(50) NOT NULL DEFAULT '',
    puertosmtp INTEGER NOT NULL DEFAULT 0,
    hostpop3 VARCHAR(50) NOT NULL DEFAULT '',
    puertopop3 INTEGER NOT NULL DEFAULT 0,
    formatoasunto TEXT NOT NULL DEFAULT '',
    formatomensaje TEXT NOT NULL DEFAULT '',
    ssloptions INTEGER NOT NULL DEFAULT 0,
    mismopassword INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa)
);

-- @doc Addenda kinds a company attaches to its invoices ("PEPSICO", "REVERSE", "COMERCIO EXTERIOR", "DETALLISTA"). Written by: set-up. Read by: vista_empresas_addendas, invoice and customer windows.
CREATE TABLE "empresas addendas" (
    idempresaaddenda INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    tipoaddenda VARCHAR(50) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, tipoaddenda)
);

-- @doc Nómina database of a company and branch: server, database, login and the company and branch that stand for it there. Written by: nómina link procedure. Read by: main menu, nómina link window, nómina entries.
CREATE TABLE "empresas sucursales nominas" (
    idempresasucnomina INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    servidornomina VARCHAR(50) NOT NULL DEFAULT '',
    bdnomina VARCHAR(20) NOT NULL DEFAULT '',
    usuarionomina VARCHAR(50) NOT NULL DEFAULT '',
    passwordnomina TEXT NOT NULL DEFAULT '',
    idempresanomina INTEGER NOT NULL DEFAULT 0,
    idsucursalnomina INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idsucursal)
);

-- @doc Access database of point-of-sale orders of a company (its password enciphered). Written by: Access link procedure. Read by: main menu, Access link window, order import.
CREATE TABLE "empresas conexiones ado" (
    idempresaconnado INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    usuarioado VARCHAR(20) NOT NULL DEFAULT '',
    passwordado TEXT NOT NULL DEFAULT '',
    datasourceado VARCHAR(250) NOT NULL DEFAULT '',
    modeado VARCHAR(30) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa)
);

-- @doc Connections to principal companies held in other databases. Written by: secondary-connection procedure. Read by: secondary company window.
-- @choice Numbers and keys are unique over the whole table (codes -650 and -651), since the window lists every connection whatever company owns it.
CREATE TABLE "empresas conexiones secundarias" (
    idempresaconsec INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numconsec INTEGER NOT NULL,
    claveconsec VARCHAR(50) NOT NULL,
    servidorconsec VARCHAR(100) NOT NULL DEFAULT '',
    bdconsec VARCHAR(100) NOT NULL DEFAULT '',
    usuarioconsec VARCHAR(50) NOT NULL DEFAULT '',
    passwordconsec TEXT NOT NULL DEFAULT '',
    idempresa2 INTEGER NOT NULL DEFAULT 0,
    idsucursal2 INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (numconsec),
    UNIQUE (claveconsec)
);

-- @doc Linked companies of inter-company loans, each with the server, database and login of its books. Written by: linked-company procedure. Read by: linked-company window, loans between companies.
CREATE TABLE "empresas ligadas" (
    idempresaligada INTEGER PRIMARY KEY AUTOINCREMENT,
    numempresa INTEGER NOT NULL DEFAULT 0,
    cveempresa VARCHAR(50) NOT NULL DEFAULT '',
    nomempresa VARCHAR(100) NOT NULL DEFAULT '',
    servidor VARCHAR(100) NOT NULL DEFAULT '',
    basedatos VARCHAR(100) NOT NULL DEFAULT '',
    usuariobd VARCHAR(50) NOT NULL DEFAULT '',
    passwordbd TEXT NOT NULL DEFAULT '',
    idempresa INTEGER NOT NULL DEFAULT 0,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

-- @doc Series, branches and modules each user of the firm database may work with ("Serie", "Sucursal", "Modulo"). Written by: user configuration procedure. Read by: main menu (allowed series), company master users page.
CREATE TABLE "usuarios configuracion" (
    idusuarioconfig INTEGER PRIMARY KEY AUTOINCREMENT,
    idusuario INTEGER NOT NULL,
    nomconfig VARCHAR(30) NOT NULL,
    iddocumento INTEGER NOT NULL DEFAULT 0,
    documento VARCHAR(100) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX usuarios_configuracion_usuario ON "usuarios configuracion" (idusuario, nomconfig);

-- @doc Tax regime kinds offered at company entry (regime first, then company). Written by: installation. Read by: company entry window, regime lookup.
CREATE TABLE "tipos regimen" (
    idregimen INTEGER PRIMARY KEY AUTOINCREMENT,
    numregimen INTEGER NOT NULL DEFAULT 0,
    tiporegimen VARCHAR(50) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tiporegimen)
);
INSERT INTO "tipos regimen" (numregimen, tiporegimen) VALUES (1, 'Persona Moral');
INSERT INTO "tipos regimen" (numregimen, tiporegimen) VALUES (2, 'Persona Física');

-- @doc ISR regimes a company or a series is registered under, each tied to its SAT fiscal-regime key. Written by: installation. Read by: vista_regimen_isr, company master, vista_empresas_datos_completos, vista_empresas_folios.
-- @choice The company's and the series' idregimen point here; cveregimen is the SAT key (c_RegimenFiscal) printed in the CFDI, joined to the SAT catalogue by key.
CREATE TABLE "regimen isr" (
    idregimenisr INTEGER PRIMARY KEY AUTOINCREMENT,
    numregimenisr INTEGER NOT NULL DEFAULT 0,
    nomregimenisr VARCHAR(200) NOT NULL DEFAULT '',
    tiporegimenisr VARCHAR(100) NOT NULL,
    cveregimen VARCHAR(3) NOT NULL DEFAULT '',
    idregimen INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tiporegimenisr)
);
INSERT INTO "regimen isr" (numregimenisr, nomregimenisr, tiporegimenisr, cveregimen, idregimen) VALUES (1, 'General de Ley Personas Morales', 'General de Ley Personas Morales', '601', 1);
INSERT INTO "regimen isr" (numregimenisr, nomregimenisr, tiporegimenisr, cveregimen, idregimen) VALUES (2, 'Personas Morales con Fines no Lucrativos', 'Personas Morales con Fines no Lucrativos', '603', 1);
INSERT INTO "regimen isr" (numregimenisr, nomregimenisr, tiporegimenisr, cveregimen, idregimen) VALUES (3, 'Sueldos y Salarios e Ingresos Asimilados a Salarios', 'Sueldos y Salarios', '605', 2);
INSERT INTO "regimen isr" (numregimenisr, nomregimenisr, tiporegimenisr, cveregimen, idregimen) VALUES (4, 'Arrendamiento', 'Arrendamiento', '606', 2);
INSERT INTO "regimen isr" (numregimenisr, nomregimenisr, tiporegimenisr, cveregimen, idregimen) VALUES (5, 'Personas Físicas con Actividades Empresariales y Profesionales', 'Actividades Empresariales y Profesionales', '612', 2);
INSERT INTO "regimen isr" (numregimenisr, nomregimenisr, tiporegimenisr, cveregimen, idregimen) VALUES (6, 'Régimen de Incorporación Fiscal', 'Incorporación Fiscal', '621', 2);
INSERT INTO "regimen isr" (numregimenisr, nomregimenisr, tiporegimenisr, cveregimen, idregimen) VALUES (7, 'Coordinados', 'Coordinados', '624', 1);
INSERT INTO "regimen isr" (numregimenisr, nomregimenisr, tiporegimenisr, cveregimen, idregimen) VALUES (8, 'Régimen Simplificado de Confianza', 'Simplificado de Confianza', '626', 2);

-- @doc Lines of business of the companies. Written by: installation. Read by: vista_giros, vista_empresas_datos_completos.
CREATE TABLE giros (
    idgiro INTEGER PRIMARY KEY AUTOINCREMENT,
    numgiro INTEGER NOT NULL DEFAULT 0,
    nomgiro VARCHAR(100) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

-- @doc Sub-lines of business under a line of business. Written by: installation. Read by: vista_giros, vista_empresas_datos_completos.
CREATE TABLE subgiros (
    idsubgiro INTEGER PRIMARY KEY AUTOINCREMENT,
    idgiro INTEGER NOT NULL,
    numsubgiro INTEGER NOT NULL DEFAULT 0,
    nomsubgiro VARCHAR(100) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX subgiros_giro ON subgiros (idgiro);
