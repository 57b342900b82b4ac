-- SAT catalogues of the CFDI that the firm database keeps, and each company's narrowed list of them.
-- The catalogues that the SAT publishes are loaded by the installation from the SAT files; the small
-- fixed ones are installed here. Shared carta porte catalogues live in the central database.

-- @doc SAT CFDI uses (c_UsoCFDI) with the person types and receiver regimes they apply to. Written by: SAT catalogue load. Read by: vista_cat_usocfdi, vista_cat_usocfdi_empresa.
CREATE TABLE "cat usocfdi" (
    idcatusocfdi INTEGER PRIMARY KEY AUTOINCREMENT,
    numusocfdi INTEGER NOT NULL DEFAULT 0,
    cveusocfdi VARCHAR(5) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    aplicafisica INTEGER NOT NULL DEFAULT 0,
    aplicamoral INTEGER NOT NULL DEFAULT 0,
    regimenesreceptor TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cveusocfdi)
);

-- @doc SAT payment forms (c_FormaPago); bancarizado marks the forms paid through a bank. Written by: SAT catalogue load. Read by: vista_cat_formapago, vista_cat_formapago_empresa.
CREATE TABLE "cat formapago" (
    idcatformapago INTEGER PRIMARY KEY AUTOINCREMENT,
    numformapago INTEGER NOT NULL DEFAULT 0,
    cveformapago VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    bancarizado INTEGER NOT NULL DEFAULT 0,
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cveformapago)
);

-- @doc SAT payment methods (c_MetodoPago); encfdi and encomppago mark the methods offered in invoices and in payment receipts. Written by: SAT catalogue load. Read by: vista_cat_metodopago, vista_cat_metodopago_empresa.
CREATE TABLE "cat metodopago" (
    idcatmetodopago INTEGER PRIMARY KEY AUTOINCREMENT,
    nummetodopago INTEGER NOT NULL DEFAULT 0,
    cvemetodopago VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    encfdi INTEGER NOT NULL DEFAULT 1,
    encomppago INTEGER NOT NULL DEFAULT 0,
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cvemetodopago)
);

-- @doc SAT units of measure (c_ClaveUnidad); tags holds words by which a unit is found from a free unit name. Written by: SAT catalogue load. Read by: vista_cat_claveunidad, vista_cat_claveunidad_empresa, vista_catcp_claveunidad_empresa.
CREATE TABLE "cat claveunidad" (
    idcatclaveunidad INTEGER PRIMARY KEY AUTOINCREMENT,
    numclaveunidad INTEGER NOT NULL DEFAULT 0,
    claveunidad VARCHAR(5) NOT NULL,
    nomunidad TEXT NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    nota TEXT NOT NULL DEFAULT '',
    simbolo VARCHAR(30) NOT NULL DEFAULT '',
    tags TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (claveunidad)
);

-- @doc Divisions of the SAT product and service catalogue, by type (product or service). Written by: SAT catalogue load, catalogue entry procedures of the spreadsheet import. Read by: vista_cat_division.
CREATE TABLE "cat division" (
    idcatdivision INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo VARCHAR(20) NOT NULL DEFAULT '',
    clavedivision VARCHAR(2) NOT NULL,
    nomdivision TEXT NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipo, clavedivision)
);

-- @doc Groups of the SAT product and service catalogue (first four digits of the key). Written by: SAT catalogue load, catalogue entry procedures of the spreadsheet import. Read by: vista_cat_grupo.
CREATE TABLE "cat grupo" (
    idcatgrupo INTEGER PRIMARY KEY AUTOINCREMENT,
    clavegrupo VARCHAR(4) NOT NULL,
    nomgrupo TEXT NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (clavegrupo)
);

-- @doc Classes of the SAT product and service catalogue (first six digits of the key). Written by: SAT catalogue load, catalogue entry procedures of the spreadsheet import. Read by: vista_cat_clase.
CREATE TABLE "cat clase" (
    idcatclase INTEGER PRIMARY KEY AUTOINCREMENT,
    claveclase VARCHAR(6) NOT NULL,
    nomclase TEXT NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (claveclase)
);

-- @doc SAT product and service keys (c_ClaveProdServ). Written by: SAT catalogue load, catalogue entry procedures of the spreadsheet import. Read by: vista_cat_claveprodserv, vista_cat_claveprodserv_empresa, product windows.
CREATE TABLE "cat claveprodserv" (
    idcatalogoprodserv INTEGER PRIMARY KEY AUTOINCREMENT,
    claveprodserv VARCHAR(8) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    incluyeiva VARCHAR(20) NOT NULL DEFAULT '',
    incluyeieps VARCHAR(20) NOT NULL DEFAULT '',
    similares TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (claveprodserv)
);

-- @doc SAT relation types between CFDI (c_TipoRelacion). Written by: SAT catalogue load. Read by: vista_cat_tiporelacion, vista_cat_tiporelacion_empresa.
CREATE TABLE "cat tiporelacion" (
    idcattiporelacion INTEGER PRIMARY KEY AUTOINCREMENT,
    numtiporelacion INTEGER NOT NULL DEFAULT 0,
    cvetiporelacion VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cvetiporelacion)
);

-- @doc SAT currencies (c_Moneda); tipomoneda names the currency of the books it stands for ("Pesos", "Dólares"), empty for the others. Written by: SAT catalogue load. Read by: vista_cat_moneda, vista_cat_moneda_empresa, currency lookups.
CREATE TABLE "cat moneda" (
    idcatmoneda INTEGER PRIMARY KEY AUTOINCREMENT,
    nummoneda INTEGER NOT NULL DEFAULT 0,
    cvemoneda VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    decimales INTEGER NOT NULL DEFAULT 2,
    tipomoneda VARCHAR(20) NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cvemoneda)
);

-- @doc Tariff fractions of foreign trade with the key of their customs unit. Written by: SAT catalogue load, catalogue entry procedures of the spreadsheet import. Read by: vista_cat_fraccionarancelaria, vista_cat_fraccionarancelaria_empresa.
CREATE TABLE "cat fraccionarancelaria" (
    idcatfraccion INTEGER PRIMARY KEY AUTOINCREMENT,
    cvefraccion VARCHAR(10) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    cveunidadad VARCHAR(2) NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (cvefraccion)
);

-- @doc Customs units of foreign trade. Written by: SAT catalogue load. Read by: vista_cat_unidadaduana, vista_cat_unidadaduana_empresa.
CREATE TABLE "cat unidadaduana" (
    idcatunidadad INTEGER PRIMARY KEY AUTOINCREMENT,
    numunidadad INTEGER NOT NULL DEFAULT 0,
    cveunidadad VARCHAR(2) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cveunidadad)
);

-- @doc Customs declaration keys of foreign trade. Written by: SAT catalogue load. Read by: vista_cat_clavepedimento.
CREATE TABLE "cat clavepedimento" (
    idcatclavepedimento INTEGER PRIMARY KEY AUTOINCREMENT,
    numclavepedimento INTEGER NOT NULL DEFAULT 0,
    cveclavepedimento VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    UNIQUE (cveclavepedimento)
);

-- @doc Incoterms of foreign trade. Written by: SAT catalogue load. Read by: vista_cat_incoterm.
CREATE TABLE "cat incoterm" (
    idcatincoterm INTEGER PRIMARY KEY AUTOINCREMENT,
    numincoterm INTEGER NOT NULL DEFAULT 0,
    cveincoterm VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cveincoterm)
);

-- @doc Transfer motives of foreign trade. Written by: SAT catalogue load. Read by: vista_cat_motivotraslado.
CREATE TABLE "cat motivotraslado" (
    idcatmotivotraslado INTEGER PRIMARY KEY AUTOINCREMENT,
    nummotivotraslado INTEGER NOT NULL DEFAULT 0,
    cvemotivotraslado VARCHAR(2) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    UNIQUE (cvemotivotraslado)
);

-- @doc Operation types of foreign trade. Written by: SAT catalogue load. Read by: vista_cat_tipooperacion.
CREATE TABLE "cat tipooperacion" (
    idcattipooperacion INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipooperacion INTEGER NOT NULL DEFAULT 0,
    cvetipooperacion VARCHAR(2) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    UNIQUE (cvetipooperacion)
);

-- @doc SAT fiscal regimes (c_RegimenFiscal); tipopersona is "Física", "Moral" or empty when the regime applies to both. Written by: SAT catalogue load. Read by: vista_cat_regimenfiscal, company and customer windows, vista_empresas_datos_completos.
CREATE TABLE "cat regimenfiscal" (
    idcatregimenfiscal INTEGER PRIMARY KEY AUTOINCREMENT,
    numregimen INTEGER NOT NULL DEFAULT 0,
    cveregimen VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    tipopersona VARCHAR(10) NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cveregimen)
);

-- @doc SAT countries (c_Pais). Written by: SAT catalogue load. Read by: vista_cat_pais.
CREATE TABLE "cat pais" (
    idcatpais INTEGER PRIMARY KEY AUTOINCREMENT,
    cvepais VARCHAR(3) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    patroncodigopostal TEXT NOT NULL DEFAULT '',
    patronidtributaria TEXT NOT NULL DEFAULT '',
    UNIQUE (cvepais)
);

-- @doc SAT states by country (c_Estado). Written by: SAT catalogue load. Read by: vista_cat_estado.
CREATE TABLE "cat estado" (
    idcatestado INTEGER PRIMARY KEY AUTOINCREMENT,
    cveestado VARCHAR(3) NOT NULL,
    cvepais VARCHAR(3) NOT NULL,
    nomestado TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cvepais, cveestado)
);

-- @doc SAT cancellation motives of a CFDI (c_MotivoCancelacion). Written by: installation. Read by: vista_cat_motivo_cancelacion, cancellation windows.
CREATE TABLE "cat motivo cancelacion" (
    idcatmotivocancel INTEGER PRIMARY KEY AUTOINCREMENT,
    nummotivocancel INTEGER NOT NULL DEFAULT 0,
    cvemotivocancel VARCHAR(2) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    UNIQUE (cvemotivocancel)
);
INSERT INTO "cat motivo cancelacion" (nummotivocancel, cvemotivocancel, descripcion) VALUES (1, '01', 'Comprobante emitido con errores con relación');
INSERT INTO "cat motivo cancelacion" (nummotivocancel, cvemotivocancel, descripcion) VALUES (2, '02', 'Comprobante emitido con errores sin relación');
INSERT INTO "cat motivo cancelacion" (nummotivocancel, cvemotivocancel, descripcion) VALUES (3, '03', 'No se llevó a cabo la operación');
INSERT INTO "cat motivo cancelacion" (nummotivocancel, cvemotivocancel, descripcion) VALUES (4, '04', 'Operación nominativa relacionada en una factura global');

-- @doc Kinds of mercantile company (S.A., S.A. de C.V., S.C....) that a company or customer is registered as. Written by: installation. Read by: vista_cat_sociedad_mercantil, company and customer windows.
CREATE TABLE "cat sociedad mercantil" (
    idcatsociedadmerc INTEGER PRIMARY KEY AUTOINCREMENT,
    numsociedad INTEGER NOT NULL DEFAULT 0,
    cvesociedad VARCHAR(20) NOT NULL,
    nomsociedad VARCHAR(100) NOT NULL DEFAULT '',
    UNIQUE (cvesociedad)
);

INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (1, 'S.A.', 'Sociedad Anónima');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (2, 'S.A. de C.V.', 'Sociedad Anónima de Capital Variable');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (3, 'S. de R.L.', 'Sociedad de Responsabilidad Limitada');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (4, 'S. de R.L. de C.V.', 'Sociedad de Responsabilidad Limitada de Capital Variable');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (5, 'S.A.P.I. de C.V.', 'Sociedad Anónima Promotora de Inversión de Capital Variable');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (6, 'S.A.S.', 'Sociedad por Acciones Simplificada');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (7, 'S.C.', 'Sociedad Civil');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (8, 'A.C.', 'Asociación Civil');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (9, 'S.C. de R.L.', 'Sociedad Cooperativa de Responsabilidad Limitada');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (10, 'S. en C.', 'Sociedad en Comandita Simple');
INSERT INTO "cat sociedad mercantil" (numsociedad, cvesociedad, nomsociedad) VALUES (11, 'S. en N.C.', 'Sociedad en Nombre Colectivo');

-- @doc Carta porte STCC goods keys (rail transport). Written by: SAT catalogue load. Read by: vista_catcp_claveprodstcc, vista_catcp_claveprodstcc_empresa.
CREATE TABLE "catcp claveprodstcc" (
    idcatcpclaveprodstcc INTEGER PRIMARY KEY AUTOINCREMENT,
    clavestcc VARCHAR(10) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (clavestcc)
);

-- @doc Carta porte vehicle configurations (c_ConfigAutotransporte) with axles, tyres and trailer rule. Written by: SAT catalogue load. Read by: vista_catcp_configautotransporte, vista_catcp_configautotransporte_empresa.
CREATE TABLE "catcp configautotransporte" (
    idcatcpconfigauto INTEGER PRIMARY KEY AUTOINCREMENT,
    cveconfigauto VARCHAR(10) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    numejes INTEGER NOT NULL DEFAULT 0,
    numllantas INTEGER NOT NULL DEFAULT 0,
    remolque VARCHAR(10) NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cveconfigauto)
);

-- @doc Carta porte transport keys (c_CveTransporte: road, sea, air, rail). Written by: SAT catalogue load. Read by: vista_catcp_cvetransporte.
CREATE TABLE "catcp cvetransporte" (
    idcvetransporte INTEGER PRIMARY KEY AUTOINCREMENT,
    numcvetransporte INTEGER NOT NULL DEFAULT 0,
    cvetransporte VARCHAR(2) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    UNIQUE (cvetransporte)
);

-- @doc Carta porte transport figures (c_FiguraTransporte). Written by: SAT catalogue load. Read by: vista_catcp_figuratransporte.
CREATE TABLE "catcp figuratransporte" (
    idcacpfiguratransporte INTEGER PRIMARY KEY AUTOINCREMENT,
    clavefiguratrans VARCHAR(2) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (clavefiguratrans)
);

-- @doc Carta porte trailer subtypes (c_SubTipoRem). Written by: SAT catalogue load. Read by: vista_catcp_subtiporem, vista_catcp_subtiporem_empresa.
CREATE TABLE "catcp subtiporem" (
    idcatcpsubtiporem INTEGER PRIMARY KEY AUTOINCREMENT,
    cvesubtiporem VARCHAR(10) NOT NULL,
    nomremolque TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (cvesubtiporem)
);

-- @doc Carta porte packaging types (c_TipoEmbalaje). Written by: SAT catalogue load. Read by: vista_catcp_tipoembalaje.
CREATE TABLE "catcp tipoembalaje" (
    idcacptipoembalaje INTEGER PRIMARY KEY AUTOINCREMENT,
    clavetipoemb VARCHAR(5) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (clavetipoemb)
);

-- @doc Carta porte kinds of matter (c_TipoMateria). Written by: SAT catalogue load. Read by: vista_catcp_tipomateria.
CREATE TABLE "catcp tipomateria" (
    idcacptipomateria INTEGER PRIMARY KEY AUTOINCREMENT,
    clavetipomateria VARCHAR(2) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (clavetipomateria)
);

-- @doc Carta porte SCT permit types (c_TipoPermiso) with their transport key. Written by: SAT catalogue load. Read by: vista_catcp_tipopermiso, vista_catcp_tipopermiso_empresa.
CREATE TABLE "catcp tipopermiso" (
    idcatcptipopermiso INTEGER PRIMARY KEY AUTOINCREMENT,
    clavetipopermiso VARCHAR(10) NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    clavetransporte VARCHAR(10) NOT NULL DEFAULT '',
    vigenciadesde DATE,
    vigenciahasta DATE,
    UNIQUE (clavetipopermiso)
);

-- Each company's narrowed list of a catalogue: one row per company and catalogue entry.

-- @doc CFDI uses a company offers. Written by: the per-company catalogue filter procedures. Read by: vista_cat_usocfdi_empresa.
-- @choice Filter rows name the catalogue entry by its SAT key, as the filter procedures receive it; the views join the catalogue by key, so a filter survives a reload of the catalogue.
CREATE TABLE "cat usocfdi empresa" (
    idcatusocfdiempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    cveusocfdi VARCHAR(5) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, cveusocfdi)
);

-- @doc Payment forms a company offers. Written by: the per-company catalogue filter procedures. Read by: vista_cat_formapago_empresa.
CREATE TABLE "cat formapago empresa" (
    idcatformapagoempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    cveformapago VARCHAR(3) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, cveformapago)
);

-- @doc Payment methods a company offers. Written by: the per-company catalogue filter procedures. Read by: vista_cat_metodopago_empresa.
CREATE TABLE "cat metodopago empresa" (
    idcatmetodopagoempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    cvemetodopago VARCHAR(3) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, cvemetodopago)
);

-- @doc SAT units of measure a company offers in its invoices. Written by: the per-company catalogue filter procedures. Read by: vista_cat_claveunidad_empresa.
CREATE TABLE "cat claveunidad empresa" (
    idcatclaveunidadempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    claveunidad VARCHAR(5) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, claveunidad)
);

-- @doc SAT product and service keys a company offers. Written by: the per-company catalogue filter procedures. Read by: vista_cat_claveprodserv_empresa.
CREATE TABLE "cat claveprodserv empresa" (
    idcatclaveprodservempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    claveprodserv VARCHAR(8) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, claveprodserv)
);

-- @doc CFDI relation types a company offers. Written by: the per-company catalogue filter procedures. Read by: vista_cat_tiporelacion_empresa.
CREATE TABLE "cat tiporelacion empresa" (
    idcattiporelacionempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    cvetiporelacion VARCHAR(3) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, cvetiporelacion)
);

-- @doc SAT currencies a company offers. Written by: the per-company catalogue filter procedures. Read by: vista_cat_moneda_empresa.
CREATE TABLE "cat moneda empresa" (
    idcatmonedaempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    cvemoneda VARCHAR(3) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, cvemoneda)
);

-- @doc Tariff fractions a company offers. Written by: the per-company catalogue filter procedures. Read by: vista_cat_fraccionarancelaria_empresa.
CREATE TABLE "cat fraccionarancelaria empresa" (
    idcatfraccionarancelariaempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    cvefraccion VARCHAR(10) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, cvefraccion)
);

-- @doc Customs units a company offers. Written by: the per-company catalogue filter procedures. Read by: vista_cat_unidadaduana_empresa.
CREATE TABLE "cat unidadaduana empresa" (
    idcatunidadaduanaempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    cveunidadad VARCHAR(2) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, cveunidadad)
);

-- @doc SAT units of measure a company offers in its waybills. Written by: the per-company catalogue filter procedures. Read by: vista_catcp_claveunidad_empresa.
CREATE TABLE "catcp claveunidad empresa" (
    idcatcpclaveunidadempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    claveunidad VARCHAR(5) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, claveunidad)
);

-- @doc STCC goods keys a company offers. Written by: the per-company catalogue filter procedures. Read by: vista_catcp_claveprodstcc_empresa.
CREATE TABLE "catcp claveprodstcc empresa" (
    idcatcpclaveprodstccempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    clavestcc VARCHAR(10) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, clavestcc)
);

-- @doc Vehicle configurations a company uses, with the plate and model year it keeps for each. Written by: the per-company catalogue filter procedures. Read by: vista_catcp_configautotransporte_empresa, waybill window.
CREATE TABLE "catcp configautotransporte empresa" (
    idcatcpconfigautotransporteempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idcatcpconfigauto INTEGER NOT NULL,
    placavm VARCHAR(20) NOT NULL DEFAULT '',
    aniomodelovm INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idcatcpconfigauto)
);

-- @doc Trailer subtypes a company uses, with the trailer plate it keeps for each. Written by: the per-company catalogue filter procedures. Read by: vista_catcp_subtiporem_empresa, waybill window.
CREATE TABLE "catcp subtiporem empresa" (
    idcatcpsubtiporemempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idcatcpsubtiporem INTEGER NOT NULL,
    placarem VARCHAR(20) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idcatcpsubtiporem)
);

-- @doc SCT permit types a company uses, with its permit number for each. Written by: the per-company catalogue filter procedures. Read by: vista_catcp_tipopermiso_empresa, waybill window.
CREATE TABLE "catcp tipopermiso empresa" (
    idcatcptipopermisoempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idcatcptipopermiso INTEGER NOT NULL,
    numpermiso VARCHAR(50) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idcatcptipopermiso)
);

-- @doc Weight units of the central carta porte catalogue a company uses, with the entry's key and name. Written by: the per-company catalogue filter procedures. Read by: vista_catcp_claveunidadpeso_empresa.
-- @choice The central catalogue lives in conta_general and a firm view cannot join it on every engine, so the filter procedure copies the entry's id, key and name into the row.
CREATE TABLE "catcp clave unidad peso empresa" (
    idcatcpclaveunidadpesoempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idcatcpclaveunidadpeso INTEGER NOT NULL,
    claveunidad VARCHAR(5) NOT NULL DEFAULT '',
    nomunidad TEXT NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idcatcpclaveunidadpeso)
);

-- @doc Carta porte goods keys of the central catalogue a company uses, with the entry's key, description and hazardous-material flag. Written by: the per-company catalogue filter procedures. Read by: vista_catcp_catprodserv_empresa.
-- @choice As for weight units: the filter procedure copies id, key, description and flag of the central entry.
CREATE TABLE "catcp catalogo productos servicios empresa" (
    idcatcpcatalogoproductosserviciosempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idcatcpcatprodserv INTEGER NOT NULL,
    claveprodserv VARCHAR(10) NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    matpeligroso VARCHAR(5) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idcatcpcatprodserv)
);

-- @doc Hazardous materials of the central catalogue a company uses, with the entry's key and description. Written by: the per-company catalogue filter procedures. Read by: vista_catcp_materialpeligroso_empresa.
-- @choice As for weight units: the filter procedure copies id, key and description of the central entry.
CREATE TABLE "catcp material peligroso empresa" (
    idcatcpmaterialpeligrosoempresa INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idcacpmatpeligroso INTEGER NOT NULL,
    clavematpeligroso VARCHAR(10) NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idcacpmatpeligroso)
);

-- @doc Insurers of each company by insurance type ("Responsabilidad Civil", "Medio ambiente", "Carga") with the policy number and premium printed in the carta porte. Written by: the insurer procedure of the waybill and invoice windows. Read by: waybill and invoice windows.
-- @choice One insurer per company and type; registering a type again replaces its row.
CREATE TABLE "catcp aseguradoras" (
    idcatcpaseguradora INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    tiposeguro VARCHAR(50) NOT NULL,
    nomseguro VARCHAR(100) NOT NULL DEFAULT '',
    numpoliza VARCHAR(50) NOT NULL DEFAULT '',
    primaseguro BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, tiposeguro)
);
