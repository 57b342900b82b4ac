-- Views of the SAT catalogues kept in the firm database and of each company's narrowed lists.
-- The shared carta porte catalogues and their views live in the central database.

-- @doc SAT CFDI uses. Written by: nobody (view). Read by: CFDI-use lookups and the catalogue filter window.
CREATE VIEW vista_cat_usocfdi AS
SELECT u.idcatusocfdi, u.numusocfdi, u.cveusocfdi, u.descripcion, u.aplicafisica, u.aplicamoral, u.regimenesreceptor
FROM "cat usocfdi" u;

-- @doc CFDI uses each company offers. Written by: nobody (view). Read by: CFDI-use lists of the document windows.
CREATE VIEW vista_cat_usocfdi_empresa AS
SELECT f.idempresa, u.idcatusocfdi, u.numusocfdi, u.cveusocfdi, u.descripcion, u.aplicafisica, u.aplicamoral
FROM "cat usocfdi empresa" f
JOIN "cat usocfdi" u ON u.cveusocfdi = f.cveusocfdi;

-- @doc SAT payment forms. Written by: nobody (view). Read by: payment-form lookups and the catalogue filter window.
CREATE VIEW vista_cat_formapago AS
SELECT p.idcatformapago, p.numformapago, p.cveformapago, p.descripcion, p.bancarizado
FROM "cat formapago" p;

-- @doc Payment forms each company offers. Written by: nobody (view). Read by: payment-form lists of the document windows.
CREATE VIEW vista_cat_formapago_empresa AS
SELECT f.idempresa, p.idcatformapago, p.numformapago, p.cveformapago, p.descripcion, p.bancarizado
FROM "cat formapago empresa" f
JOIN "cat formapago" p ON p.cveformapago = f.cveformapago;

-- @doc SAT payment methods. Written by: nobody (view). Read by: payment-method lookups and the catalogue filter window.
CREATE VIEW vista_cat_metodopago AS
SELECT p.idcatmetodopago, p.nummetodopago, p.cvemetodopago, p.descripcion, p.encfdi, p.encomppago
FROM "cat metodopago" p;

-- @doc Payment methods each company offers, with the invoice and payment-receipt marks. Written by: nobody (view). Read by: payment-method lists of the document windows.
CREATE VIEW vista_cat_metodopago_empresa AS
SELECT f.idempresa, p.idcatmetodopago, p.nummetodopago, p.cvemetodopago, p.descripcion, p.encfdi, p.encomppago
FROM "cat metodopago empresa" f
JOIN "cat metodopago" p ON p.cvemetodopago = f.cvemetodopago;

-- @doc SAT units of measure with their search tags. Written by: nobody (view). Read by: unit lookups (by key, name or tag) and the catalogue filter window.
CREATE VIEW vista_cat_claveunidad AS
SELECT u.idcatclaveunidad, u.numclaveunidad, u.claveunidad, u.nomunidad, u.descripcion, u.simbolo, u.tags
FROM "cat claveunidad" u;

-- @doc SAT units each company offers in its invoices. Written by: nobody (view). Read by: unit lists of the document windows.
CREATE VIEW vista_cat_claveunidad_empresa AS
SELECT f.idempresa, u.idcatclaveunidad, u.numclaveunidad, u.claveunidad, u.nomunidad, u.descripcion, u.simbolo
FROM "cat claveunidad empresa" f
JOIN "cat claveunidad" u ON u.claveunidad = f.claveunidad;

-- @doc SAT units each company offers in its waybills. Written by: nobody (view). Read by: unit lists of the waybill window.
CREATE VIEW vista_catcp_claveunidad_empresa AS
SELECT f.idempresa, u.idcatclaveunidad, u.numclaveunidad, u.claveunidad, u.nomunidad, u.descripcion, u.simbolo
FROM "catcp claveunidad empresa" f
JOIN "cat claveunidad" u ON u.claveunidad = f.claveunidad;

-- @doc SAT product and service keys. Written by: nobody (view). Read by: product-key lookups, product key search and the catalogue filter window.
CREATE VIEW vista_cat_claveprodserv AS
SELECT p.idcatalogoprodserv, p.claveprodserv, p.descripcion, p.incluyeiva, p.incluyeieps, p.similares
FROM "cat claveprodserv" p;

-- @doc SAT product and service keys each company offers. Written by: nobody (view). Read by: product-key lists of the document windows.
CREATE VIEW vista_cat_claveprodserv_empresa AS
SELECT f.idempresa, p.idcatalogoprodserv, p.claveprodserv, p.descripcion, p.incluyeiva, p.incluyeieps
FROM "cat claveprodserv empresa" f
JOIN "cat claveprodserv" p ON p.claveprodserv = f.claveprodserv;

-- @doc Divisions of the product and service catalogue. Written by: nobody (view). Read by: product key search window.
CREATE VIEW vista_cat_division AS
SELECT d.idcatdivision, d.tipo, d.clavedivision, d.nomdivision FROM "cat division" d;

-- @doc Groups of the product and service catalogue. Written by: nobody (view). Read by: product key search window.
CREATE VIEW vista_cat_grupo AS
SELECT g.idcatgrupo, g.clavegrupo, g.nomgrupo FROM "cat grupo" g;

-- @doc Classes of the product and service catalogue. Written by: nobody (view). Read by: product key search window.
CREATE VIEW vista_cat_clase AS
SELECT c.idcatclase, c.claveclase, c.nomclase FROM "cat clase" c;

-- @doc SAT relation types. Written by: nobody (view). Read by: relation-type lookups and the catalogue filter window.
CREATE VIEW vista_cat_tiporelacion AS
SELECT t.idcattiporelacion, t.numtiporelacion, t.cvetiporelacion, t.descripcion FROM "cat tiporelacion" t;

-- @doc Relation types each company offers. Written by: nobody (view). Read by: relation-type lists of the document windows.
CREATE VIEW vista_cat_tiporelacion_empresa AS
SELECT f.idempresa, t.idcattiporelacion, t.numtiporelacion, t.cvetiporelacion, t.descripcion
FROM "cat tiporelacion empresa" f
JOIN "cat tiporelacion" t ON t.cvetiporelacion = f.cvetiporelacion;

-- @doc SAT currencies with the currency of the books each stands for. Written by: nobody (view). Read by: currency-key lookups and the catalogue filter window.
CREATE VIEW vista_cat_moneda AS
SELECT m.idcatmoneda, m.nummoneda, m.cvemoneda, m.descripcion, m.decimales, m.tipomoneda FROM "cat moneda" m;

-- @doc SAT currencies each company offers. Written by: nobody (view). Read by: currency lists of the document windows.
CREATE VIEW vista_cat_moneda_empresa AS
SELECT f.idempresa, m.idcatmoneda, m.nummoneda, m.cvemoneda, m.descripcion, m.decimales, m.tipomoneda
FROM "cat moneda empresa" f
JOIN "cat moneda" m ON m.cvemoneda = f.cvemoneda;

-- @doc Tariff fractions. Written by: nobody (view). Read by: the catalogue filter window.
CREATE VIEW vista_cat_fraccionarancelaria AS
SELECT a.idcatfraccion, a.cvefraccion, a.descripcion, a.cveunidadad FROM "cat fraccionarancelaria" a;

-- @doc Tariff fractions each company offers. Written by: nobody (view). Read by: foreign-trade capture of the invoice window.
CREATE VIEW vista_cat_fraccionarancelaria_empresa AS
SELECT f.idempresa, a.idcatfraccion, a.cvefraccion, a.descripcion, a.cveunidadad
FROM "cat fraccionarancelaria empresa" f
JOIN "cat fraccionarancelaria" a ON a.cvefraccion = f.cvefraccion;

-- @doc Customs units. Written by: nobody (view). Read by: the catalogue filter window.
CREATE VIEW vista_cat_unidadaduana AS
SELECT u.idcatunidadad, u.numunidadad, u.cveunidadad, u.descripcion FROM "cat unidadaduana" u;

-- @doc Customs units each company offers. Written by: nobody (view). Read by: foreign-trade capture of the invoice window.
CREATE VIEW vista_cat_unidadaduana_empresa AS
SELECT f.idempresa, u.idcatunidadad, u.numunidadad, u.cveunidadad, u.descripcion
FROM "cat unidadaduana empresa" f
JOIN "cat unidadaduana" u ON u.cveunidadad = f.cveunidadad;

-- @doc Customs declaration keys. Written by: nobody (view). Read by: foreign-trade capture.
CREATE VIEW vista_cat_clavepedimento AS
SELECT c.idcatclavepedimento, c.numclavepedimento, c.cveclavepedimento, c.descripcion FROM "cat clavepedimento" c;

-- @doc Incoterms. Written by: nobody (view). Read by: foreign-trade capture.
CREATE VIEW vista_cat_incoterm AS
SELECT i.idcatincoterm, i.numincoterm, i.cveincoterm, i.descripcion FROM "cat incoterm" i;

-- @doc Transfer motives of foreign trade. Written by: nobody (view). Read by: foreign-trade capture.
CREATE VIEW vista_cat_motivotraslado AS
SELECT m.idcatmotivotraslado, m.nummotivotraslado, m.cvemotivotraslado, m.descripcion FROM "cat motivotraslado" m;

-- @doc Foreign-trade operation types. Written by: nobody (view). Read by: foreign-trade capture.
CREATE VIEW vista_cat_tipooperacion AS
SELECT t.idcattipooperacion, t.numtipooperacion, t.cvetipooperacion, t.descripcion FROM "cat tipooperacion" t;

-- @doc SAT fiscal regimes with the person type they apply to. Written by: nobody (view). Read by: regime lookups and lists of the company, customer and supplier windows.
CREATE VIEW vista_cat_regimenfiscal AS
SELECT r.idcatregimenfiscal, r.numregimen, r.cveregimen, r.descripcion, r.tipopersona FROM "cat regimenfiscal" r;

-- @doc SAT countries. Written by: nobody (view). Read by: country lookups and lists of the CFDI windows.
CREATE VIEW vista_cat_pais AS
SELECT p.idcatpais, p.cvepais, p.descripcion FROM "cat pais" p;

-- @doc SAT states by country. Written by: nobody (view). Read by: state lookups and lists of the CFDI windows.
CREATE VIEW vista_cat_estado AS
SELECT e.idcatestado, e.cveestado, e.cvepais, e.nomestado FROM "cat estado" e;

-- @doc SAT cancellation motives. Written by: nobody (view). Read by: cancellation windows.
CREATE VIEW vista_cat_motivo_cancelacion AS
SELECT m.idcatmotivocancel, m.nummotivocancel, m.cvemotivocancel, m.descripcion FROM "cat motivo cancelacion" m;

-- @doc Kinds of mercantile company. Written by: nobody (view). Read by: company and customer windows.
CREATE VIEW vista_cat_sociedad_mercantil AS
SELECT s.idcatsociedadmerc, s.numsociedad, s.cvesociedad, s.nomsociedad FROM "cat sociedad mercantil" s;

-- @doc Carta porte STCC goods keys. Written by: nobody (view). Read by: the catalogue filter window.
CREATE VIEW vista_catcp_claveprodstcc AS
SELECT s.idcatcpclaveprodstcc, s.clavestcc, s.descripcion FROM "catcp claveprodstcc" s;

-- @doc STCC goods keys each company uses. Written by: nobody (view). Read by: waybill window.
CREATE VIEW vista_catcp_claveprodstcc_empresa AS
SELECT f.idempresa, s.idcatcpclaveprodstcc, s.clavestcc, s.descripcion
FROM "catcp claveprodstcc empresa" f
JOIN "catcp claveprodstcc" s ON s.clavestcc = f.clavestcc;

-- @doc Carta porte vehicle configurations. Written by: nobody (view). Read by: the catalogue filter window.
CREATE VIEW vista_catcp_configautotransporte AS
SELECT c.idcatcpconfigauto, c.cveconfigauto, c.descripcion, c.numejes, c.numllantas, c.remolque FROM "catcp configautotransporte" c;

-- @doc Vehicle configurations each company uses with its plate and model year. Written by: nobody (view). Read by: waybill window and truck catalogue.
CREATE VIEW vista_catcp_configautotransporte_empresa AS
SELECT f.idempresa, c.idcatcpconfigauto, c.cveconfigauto, c.descripcion, c.numejes, c.numllantas, c.remolque, f.placavm, f.aniomodelovm
FROM "catcp configautotransporte empresa" f
JOIN "catcp configautotransporte" c ON c.idcatcpconfigauto = f.idcatcpconfigauto;

-- @doc Carta porte transport keys. Written by: nobody (view). Read by: waybill window.
CREATE VIEW vista_catcp_cvetransporte AS
SELECT t.idcvetransporte, t.numcvetransporte, t.cvetransporte, t.descripcion FROM "catcp cvetransporte" t;

-- @doc Carta porte transport figures. Written by: nobody (view). Read by: waybill window.
CREATE VIEW vista_catcp_figuratransporte AS
SELECT t.idcacpfiguratransporte, t.clavefiguratrans, t.descripcion FROM "catcp figuratransporte" t;

-- @doc Carta porte trailer subtypes. Written by: nobody (view). Read by: the catalogue filter window.
CREATE VIEW vista_catcp_subtiporem AS
SELECT s.idcatcpsubtiporem, s.cvesubtiporem, s.nomremolque FROM "catcp subtiporem" s;

-- @doc Trailer subtypes each company uses with its trailer plate. Written by: nobody (view). Read by: waybill window.
CREATE VIEW vista_catcp_subtiporem_empresa AS
SELECT f.idempresa, s.idcatcpsubtiporem, s.cvesubtiporem, s.nomremolque, f.placarem
FROM "catcp subtiporem empresa" f
JOIN "catcp subtiporem" s ON s.idcatcpsubtiporem = f.idcatcpsubtiporem;

-- @doc Carta porte packaging types. Written by: nobody (view). Read by: waybill window.
CREATE VIEW vista_catcp_tipoembalaje AS
SELECT t.idcacptipoembalaje, t.clavetipoemb, t.descripcion FROM "catcp tipoembalaje" t;

-- @doc Carta porte kinds of matter. Written by: nobody (view). Read by: waybill window.
CREATE VIEW vista_catcp_tipomateria AS
SELECT t.idcacptipomateria, t.clavetipomateria, t.descripcion FROM "catcp tipomateria" t;

-- @doc Carta porte SCT permit types. Written by: nobody (view). Read by: the catalogue filter window.
CREATE VIEW vista_catcp_tipopermiso AS
SELECT t.idcatcptipopermiso, t.clavetipopermiso, t.descripcion, t.clavetransporte FROM "catcp tipopermiso" t;

-- @doc SCT permit types each company uses with its permit number. Written by: nobody (view). Read by: waybill window.
CREATE VIEW vista_catcp_tipopermiso_empresa AS
SELECT f.idempresa, t.idcatcptipopermiso, t.clavetipopermiso, t.descripcion, t.clavetransporte, f.numpermiso
FROM "catcp tipopermiso empresa" f
JOIN "catcp tipopermiso" t ON t.idcatcptipopermiso = f.idcatcptipopermiso;

-- @doc Weight units each company uses (copied from the central catalogue). Written by: nobody (view). Read by: waybill window.
CREATE VIEW vista_catcp_claveunidadpeso_empresa AS
SELECT f.idempresa, f.idcatcpclaveunidadpeso, f.claveunidad, f.nomunidad FROM "catcp clave unidad peso empresa" f;

-- @doc Carta porte goods keys each company uses (copied from the central catalogue) with the hazardous-material flag. Written by: nobody (view). Read by: waybill window.
CREATE VIEW vista_catcp_catprodserv_empresa AS
SELECT f.idempresa, f.idcatcpcatprodserv, f.claveprodserv, f.descripcion, f.matpeligroso FROM "catcp catalogo productos servicios empresa" f;

-- @doc Hazardous materials each company uses (copied from the central catalogue). Written by: nobody (view). Read by: the catalogue filter window.
CREATE VIEW vista_catcp_materialpeligroso_empresa AS
SELECT f.idempresa, f.idcacpmatpeligroso, f.clavematpeligroso, f.descripcion FROM "catcp material peligroso empresa" f;
