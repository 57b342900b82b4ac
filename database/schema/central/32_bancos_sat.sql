-- Shared treasury catalogues of the installation: SAT banks and loan concepts.

-- @doc SAT catalogue of banks (c_Banco): key, short name and legal name. Written by: this script (SAT public catalogue). Read by: the SAT-bank lists of the bank-account, deposit, payment and payment-receipt windows.
CREATE TABLE "bancos sat" (
    idbancosat INTEGER PRIMARY KEY AUTOINCREMENT,
    clave VARCHAR(10) NOT NULL,
    nombrecorto VARCHAR(100) NOT NULL,
    razonsocial VARCHAR(300) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (clave)
);
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('002', 'BANAMEX', 'Banco Nacional de México, S.A., Institución de Banca Múltiple, Grupo Financiero Banamex');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('006', 'BANCOMEXT', 'Banco Nacional de Comercio Exterior, Sociedad Nacional de Crédito, Institución de Banca de Desarrollo');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('009', 'BANOBRAS', 'Banco Nacional de Obras y Servicios Públicos, Sociedad Nacional de Crédito, Institución de Banca de Desarrollo');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('012', 'BBVA BANCOMER', 'BBVA Bancomer, S.A., Institución de Banca Múltiple, Grupo Financiero BBVA Bancomer');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('014', 'SANTANDER', 'Banco Santander (México), S.A., Institución de Banca Múltiple, Grupo Financiero Santander');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('019', 'BANJERCITO', 'Banco Nacional del Ejército, Fuerza Aérea y Armada, Sociedad Nacional de Crédito, Institución de Banca de Desarrollo');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('021', 'HSBC', 'HSBC México, S.A., institución De Banca Múltiple, Grupo Financiero HSBC');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('030', 'BAJIO', 'Banco del Bajío, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('032', 'IXE', 'IXE Banco, S.A., Institución de Banca Múltiple, IXE Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('036', 'INBURSA', 'Banco Inbursa, S.A., Institución de Banca Múltiple, Grupo Financiero Inbursa');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('037', 'INTERACCIONES', 'Banco Interacciones, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('042', 'MIFEL', 'Banca Mifel, S.A., Institución de Banca Múltiple, Grupo Financiero Mifel');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('044', 'SCOTIABANK', 'Scotiabank Inverlat, S.A.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('058', 'BANREGIO', 'Banco Regional de Monterrey, S.A., Institución de Banca Múltiple, Banregio Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('059', 'INVEX', 'Banco Invex, S.A., Institución de Banca Múltiple, Invex Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('060', 'BANSI', 'Bansi, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('062', 'AFIRME', 'Banca Afirme, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('072', 'BANORTE/IXE', 'Banco Mercantil del Norte, S.A., Institución de Banca Múltiple, Grupo Financiero Banorte');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('102', 'THE ROYAL BANK', 'The Royal Bank of Scotland México, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('103', 'AMERICAN EXPRESS', 'American Express Bank (México), S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('106', 'BAMSA', 'Bank of America México, S.A., Institución de Banca Múltiple, Grupo Financiero Bank of America');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('108', 'TOKYO', 'Bank of Tokyo-Mitsubishi UFJ (México), S.A.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('110', 'JP MORGAN', 'Banco J.P. Morgan, S.A., Institución de Banca Múltiple, J.P. Morgan Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('112', 'BMONEX', 'Banco Monex, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('113', 'VE POR MAS', 'Banco Ve Por Mas, S.A. Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('116', 'ING', 'ING Bank (México), S.A., Institución de Banca Múltiple, ING Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('124', 'DEUTSCHE', 'Deutsche Bank México, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('126', 'CREDIT SUISSE', 'Banco Credit Suisse (México), S.A. Institución de Banca Múltiple, Grupo Financiero Credit Suisse (México)');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('127', 'AZTECA', 'Banco Azteca, S.A. Institución de Banca Múltiple.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('128', 'AUTOFIN', 'Banco Autofin México, S.A. Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('129', 'BARCLAYS', 'Barclays Bank México, S.A., Institución de Banca Múltiple, Grupo Financiero Barclays México');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('130', 'COMPARTAMOS', 'Banco Compartamos, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('131', 'BANCO FAMSA', 'Banco Ahorro Famsa, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('132', 'BMULTIVA', 'Banco Multiva, S.A., Institución de Banca Múltiple, Multivalores Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('133', 'ACTINVER', 'Banco Actinver, S.A. Institución de Banca Múltiple, Grupo Financiero Actinver');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('134', 'WAL-MART', 'Banco Wal-Mart de México Adelante, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('135', 'NAFIN', 'Nacional Financiera, Sociedad Nacional de Crédito, Institución de Banca de Desarrollo');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('136', 'INTERCAM BANCO', 'Intercam Banco, S.A., Institución de Banca Múltiple, Intercam Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('137', 'BANCOPPEL', 'BanCoppel, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('138', 'ABC CAPITAL', 'ABC Capital, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('139', 'UBS BANK', 'UBS Bank México, S.A., Institución de Banca Múltiple, UBS Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('140', 'CONSUBANCO', 'Consubanco, S.A. Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('141', 'VOLKSWAGEN', 'Volkswagen Bank, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('143', 'CIBANCO', 'CIBanco, S.A.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('145', 'BBASE', 'Banco Base, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('147', 'BANKAOOL', 'Bankaool, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('148', 'PAGATODO', 'Banco PagaTodo, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('149', 'FORJADORES', 'Banco Forjadores, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('150', 'INMOBILIARIO', 'Banco Inmobiliario Mexicano, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('151', 'DONDÉ', 'Fundación Dondé Banco, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('152', 'BANCREA', 'Banco Bancrea, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('153', 'PROGRESO', 'Banco Progreso Chihuahua, S.A.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('154', 'BANCO FINTERRA', 'Banco Finterra, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('155', 'ICBC', 'Industrial and Commercial Bank of China México, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('156', 'SABADELL', 'Banco Sabadell, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('157', 'SHINHAN', 'Banco Shinhan de México, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('158', 'MIZUHO BANK', 'Mizuho Bank México, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('159', 'BANK OF CHINA', 'Bank of China México, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('160', 'BANCO S3', 'Banco S3 México, S.A., Institución de Banca Múltiple');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('166', 'BANSEFI', 'Banco del Ahorro Nacional y Servicios Financieros, Sociedad Nacional de Crédito, Institución de Banca de Desarrollo');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('168', 'HIPOTECARIA FEDERAL', 'Sociedad Hipotecaria Federal, Sociedad Nacional de Crédito, Institución de Banca de Desarrollo');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('600', 'MONEXCB', 'Monex Casa de Bolsa, S.A. de C.V. Monex Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('601', 'GBM', 'GBM Grupo Bursátil Mexicano, S.A. de C.V. Casa de Bolsa');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('602', 'MASARI', 'Masari Casa de Bolsa, S.A.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('605', 'VALUE', 'Value, S.A. de C.V. Casa de Bolsa');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('606', 'ESTRUCTURADORES', 'Estructuradores del Mercado de Valores Casa de Bolsa, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('607', 'TIBER', 'Casa de Cambio Tiber, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('608', 'VECTOR', 'Vector Casa de Bolsa, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('610', 'B&B', 'B y B, Casa de Cambio, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('614', 'ACCIVAL', 'Acciones y Valores Banamex, S.A. de C.V., Casa de Bolsa');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('615', 'MERRILL LYNCH', 'Merrill Lynch México, S.A. de C.V. Casa de Bolsa');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('616', 'FINAMEX', 'Casa de Bolsa Finamex, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('617', 'VALMEX', 'Valores Mexicanos Casa de Bolsa, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('618', 'UNICA', 'Unica Casa de Cambio, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('619', 'MAPFRE', 'MAPFRE Tepeyac, S.A.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('620', 'PROFUTURO', 'Profuturo G.N.P., S.A. de C.V., Afore');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('621', 'CB ACTINVER', 'Actinver Casa de Bolsa, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('622', 'OACTIN', 'OPERADORA ACTINVER, S.A. DE C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('623', 'SKANDIA', 'Skandia Vida, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('626', 'CBDEUTSCHE', 'Deutsche Securities, S.A. de C.V. CASA DE BOLSA');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('627', 'ZURICH', 'Zurich Compañía de Seguros, S.A.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('628', 'ZURICHVI', 'Zurich Vida, Compañía de Seguros, S.A.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('629', 'SU CASITA', 'Hipotecaria Su Casita, S.A. de C.V. SOFOM ENR');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('630', 'CB INTERCAM', 'Intercam Casa de Bolsa, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('631', 'CI BOLSA', 'CI Casa de Bolsa, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('632', 'BULLTICK CB', 'Bulltick Casa de Bolsa, S.A., de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('633', 'STERLING', 'Sterling Casa de Cambio, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('634', 'FINCOMUN', 'Fincomún, Servicios Financieros Comunitarios, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('636', 'HDI SEGUROS', 'HDI Seguros, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('637', 'ORDER', 'Order Express Casa de Cambio, S.A. de C.V');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('638', 'AKALA', 'Akala, S.A. de C.V., Sociedad Financiera Popular');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('640', 'CB JPMORGAN', 'J.P. Morgan Casa de Bolsa, S.A. de C.V. J.P. Morgan Grupo Financiero');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('642', 'REFORMA', 'Operadora de Recursos Reforma, S.A. de C.V., S.F.P.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('646', 'STP', 'Sistema de Transferencias y Pagos STP, S.A. de C.V.SOFOM ENR');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('647', 'TELECOMM', 'Telecomunicaciones de México');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('648', 'EVERCORE', 'Evercore Casa de Bolsa, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('649', 'SKANDIA', 'Skandia Operadora de Fondos, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('651', 'SEGMTY', 'Seguros Monterrey New York Life, S.A de C.V');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('652', 'ASEA', 'Solución Asea, S.A. de C.V., Sociedad Financiera Popular');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('653', 'KUSPIT', 'Kuspit Casa de Bolsa, S.A. de C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('655', 'SOFIEXPRESS', 'J.P. SOFIEXPRESS, S.A. de C.V., S.F.P.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('656', 'UNAGRA', 'UNAGRA, S.A. de C.V., S.F.P.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('659', 'OPCIONES EMPRESARIALES DEL NOROESTE', 'OPCIONES EMPRESARIALES DEL NORESTE, S.A. DE C.V., S.F.P.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('670', 'LIBERTAD', 'Libertad Servicios Financieros, S.A. De C.V.');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('901', 'CLS', 'Cls Bank International');
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('902', 'INDEVAL', 'SD. Indeval, S.A. de C.V.');
-- Preselected by the deposit and payment-receipt windows for any form other than cash.
INSERT INTO "bancos sat" (clave, nombrecorto, razonsocial) VALUES ('999', 'BANCO NO IDENTIFICADO', 'Banco no identificado');

-- @doc Concepts of bank-loan movements (name and whether they are a cargo or an abono), shared by every firm. Written by: stpAltaConceptoPres (loan concept dialog). Read by: the loan-concept lists of the bank-loan payment window.
CREATE TABLE "conceptos prestamo" (
    idconceptopres INTEGER PRIMARY KEY AUTOINCREMENT,
    numconceptopres INTEGER NOT NULL,
    nomconceptopres VARCHAR(100) NOT NULL,
    nomconceptofijopres VARCHAR(100) NOT NULL DEFAULT '',
    tipomovimiento VARCHAR(10) NOT NULL,
    usuario VARCHAR(30) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    -- code -221
    UNIQUE (nomconceptopres)
);
INSERT INTO "conceptos prestamo" (numconceptopres, nomconceptopres, nomconceptofijopres, tipomovimiento) VALUES (1, 'Pago', 'Pago', 'Abono');
INSERT INTO "conceptos prestamo" (numconceptopres, nomconceptopres, nomconceptofijopres, tipomovimiento) VALUES (2, 'Intereses', 'Intereses', 'Cargo');
INSERT INTO "conceptos prestamo" (numconceptopres, nomconceptopres, nomconceptofijopres, tipomovimiento) VALUES (3, 'Comisiones', 'Comisiones', 'Cargo');
INSERT INTO "conceptos prestamo" (numconceptopres, nomconceptopres, nomconceptofijopres, tipomovimiento) VALUES (4, 'IVA', 'IVA', 'Cargo');
INSERT INTO "conceptos prestamo" (numconceptopres, nomconceptopres, nomconceptofijopres, tipomovimiento) VALUES (5, 'Disposición', 'Disposición', 'Cargo');
