-- Central registries: windows and help documents, menus, stamping providers, user types, mail
-- providers and the RFCs that waive retentions.

-- @doc Registered windows of the program by component name, caption and description. Written by: window registration procedure. Read by: help-document windows, vista_forma_doc_ayuda.
CREATE TABLE formas (
    idforma INTEGER PRIMARY KEY AUTOINCREMENT,
    numforma INTEGER NOT NULL DEFAULT 0,
    nomforma VARCHAR(100) NOT NULL,
    caption VARCHAR(200) NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nomforma)
);

-- @doc Named variants of a registered window (the cheque window's operation type, the deposit window's collection type). Written by: window-reference procedure. Read by: help-document windows, vista_forma_doc_ayuda.
CREATE TABLE "formas referencias" (
    idformareferencia INTEGER PRIMARY KEY AUTOINCREMENT,
    idforma INTEGER NOT NULL,
    referencia VARCHAR(100) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idforma, referencia)
);

-- @doc Help documents: base address and file name. Written by: help-document procedure. Read by: help-document windows, vista_forma_doc_ayuda.
CREATE TABLE "documentos ayuda" (
    iddocayuda INTEGER PRIMARY KEY AUTOINCREMENT,
    numdocayuda INTEGER NOT NULL DEFAULT 0,
    nomdocayuda VARCHAR(200) NOT NULL,
    urldocayuda VARCHAR(250) NOT NULL DEFAULT '',
    descripcion TEXT NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nomdocayuda)
);

-- @doc Links of a window (and optionally one of its references) to a help document. Written by: help-link procedure. Read by: vista_forma_doc_ayuda (the help button of 33 windows).
-- @choice One link per window and reference; a link without reference has idformareferencia 0 and reads as the empty reference.
CREATE TABLE "formas documentos ayuda" (
    idformadocayuda INTEGER PRIMARY KEY AUTOINCREMENT,
    idforma INTEGER NOT NULL,
    idformareferencia INTEGER NOT NULL DEFAULT 0,
    iddocayuda INTEGER NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idforma, idformareferencia)
);

-- @doc Menu registry: titles in levels under a root, each with the window it shows and an upper-case flag. Written by: menu procedure. Read by: vista_menus (menu registry window).
CREATE TABLE menus (
    idmenu INTEGER PRIMARY KEY AUTOINCREMENT,
    nivel INTEGER NOT NULL DEFAULT 0,
    posicion INTEGER NOT NULL DEFAULT 0,
    idantecesor INTEGER NOT NULL DEFAULT 0,
    nommenu VARCHAR(100) NOT NULL,
    forma VARCHAR(100) NOT NULL DEFAULT '',
    conmayusculas INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX menus_antecesor ON menus (idantecesor, posicion);

-- @doc Stamping providers (PAC) with their account, application, stamping addresses and a test flag; the account's password is enciphered by the program (a row written in clear is enciphered at the next entry to a firm). Written by: installation. Read by: vista_pacs, folio settings, SAT cancellation and UUID registration windows.
CREATE TABLE pacs (
    idpac INTEGER PRIMARY KEY AUTOINCREMENT,
    numpac INTEGER NOT NULL DEFAULT 0,
    nompac VARCHAR(50) NOT NULL,
    numautpac VARCHAR(50) NOT NULL DEFAULT '',
    userid VARCHAR(100) NOT NULL DEFAULT '',
    userpass TEXT NOT NULL DEFAULT '',
    aplicacion VARCHAR(100) NOT NULL DEFAULT '',
    urltimbrado VARCHAR(250) NOT NULL DEFAULT '',
    urltimbradoresp VARCHAR(250) NOT NULL DEFAULT '',
    esprueba INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nompac, esprueba)
);

-- @doc Kinds of program user ("Administrador", "Contador", "Vendedor"...). Written by: installation. Read by: vista_tipos_usuario (user-type lookup of the salesman window).
-- @choice Created only when the users' set-up has not created it already, so either script may own it.
CREATE TABLE IF NOT EXISTS "tipos usuario" (
    idtipousuario INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipousuario INTEGER NOT NULL DEFAULT 0,
    tipousuario VARCHAR(50) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
INSERT INTO "tipos usuario" (numtipousuario, tipousuario) VALUES (1, 'Administrador');
INSERT INTO "tipos usuario" (numtipousuario, tipousuario) VALUES (2, 'Contador');
INSERT INTO "tipos usuario" (numtipousuario, tipousuario) VALUES (3, 'Director');
INSERT INTO "tipos usuario" (numtipousuario, tipousuario) VALUES (4, 'Usuario');
INSERT INTO "tipos usuario" (numtipousuario, tipousuario) VALUES (5, 'Vendedor');

-- @doc Mail providers with their SMTP and POP3 hosts, ports and encryption switches, keyed by name. Written by: installation. Read by: mail-provider lookup of the mail sender.
CREATE TABLE "servidores correo" (
    idservidorcorreo INTEGER PRIMARY KEY AUTOINCREMENT,
    servidorcorreo VARCHAR(50) NOT NULL,
    servidorsmtp VARCHAR(100) NOT NULL DEFAULT '',
    puertosmtp INTEGER NOT NULL DEFAULT 0,
    puertotlssmtp INTEGER NOT NULL DEFAULT 0,
    cifradosslsmtp INTEGER NOT NULL DEFAULT 0,
    cifradotlssmtp INTEGER NOT NULL DEFAULT 0,
    autentificacionsmtp INTEGER NOT NULL DEFAULT 1,
    servidorpop3 VARCHAR(100) NOT NULL DEFAULT '',
    puertopop3 INTEGER NOT NULL DEFAULT 0,
    puertotlspop3 INTEGER NOT NULL DEFAULT 0,
    cifradosslpop3 INTEGER NOT NULL DEFAULT 0,
    cifradotlspop3 INTEGER NOT NULL DEFAULT 0,
    UNIQUE (servidorcorreo)
);
INSERT INTO "servidores correo" (servidorcorreo, servidorsmtp, puertosmtp, puertotlssmtp, cifradosslsmtp, cifradotlssmtp, autentificacionsmtp, servidorpop3, puertopop3, puertotlspop3, cifradosslpop3, cifradotlspop3)
    VALUES ('GMAIL', 'smtp.gmail.com', 465, 587, 1, 1, 1, 'pop.gmail.com', 995, 995, 1, 0);
INSERT INTO "servidores correo" (servidorcorreo, servidorsmtp, puertosmtp, puertotlssmtp, cifradosslsmtp, cifradotlssmtp, autentificacionsmtp, servidorpop3, puertopop3, puertotlspop3, cifradosslpop3, cifradotlspop3)
    VALUES ('OUTLOOK', 'smtp.office365.com', 587, 587, 0, 1, 1, 'outlook.office365.com', 995, 995, 1, 0);
INSERT INTO "servidores correo" (servidorcorreo, servidorsmtp, puertosmtp, puertotlssmtp, cifradosslsmtp, cifradotlssmtp, autentificacionsmtp, servidorpop3, puertopop3, puertotlspop3, cifradosslpop3, cifradotlspop3)
    VALUES ('YAHOO', 'smtp.mail.yahoo.com', 465, 587, 1, 1, 1, 'pop.mail.yahoo.com', 995, 995, 1, 0);

-- @doc RFCs of customers that waive IVA or ISR retentions. Written by: installation. Read by: the retention rules of the invoice, pre-invoice and waybill windows.
CREATE TABLE "rfc sin retenciones" (
    idrfcsinret INTEGER PRIMARY KEY AUTOINCREMENT,
    rfc VARCHAR(13) NOT NULL,
    nombre VARCHAR(200) NOT NULL DEFAULT '',
    sinretiva INTEGER NOT NULL DEFAULT 0,
    sinretisr INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (rfc)
);
