-- Users of the installation: accounting offices, their client firms and the
-- users who log in, with the database each user works on.

-- @doc Accounting offices (accountants) that keep the books of client firms, with the keys asked before the accountant's menus and before changing closed data. Written by: installation. Read by: company entry.
-- @choice clavemodulo and clavemodificar hold salted hashes (pbkdf2-sha256$...) or NULL when no key is asked.
CREATE TABLE contadores (
    idcontador INTEGER PRIMARY KEY AUTOINCREMENT,
    nomcontador TEXT NOT NULL,
    clavemodulo TEXT,
    clavemodificar TEXT,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo'
);

-- @doc Client firms of an accounting office: one firm database each. Written by: installation. Read by: login, company entry.
CREATE TABLE clientes_contabilidad (
    idcliente INTEGER PRIMARY KEY AUTOINCREMENT,
    idcontador INTEGER NOT NULL REFERENCES contadores (idcontador),
    nomcliente TEXT NOT NULL,
    idregimen INTEGER NOT NULL DEFAULT 0,
    tipopersona TEXT NOT NULL DEFAULT ''
);
CREATE INDEX clientes_contabilidad_nombre ON clientes_contabilidad (nomcliente);

-- @doc Users who log in, one row per login, with their role flags and the firm database (server, database, database login) they work on. Written by: installation. Read by: login, company entry.
-- @choice password holds a salted PBKDF2-HMAC-SHA256 hash (pbkdf2-sha256$iterations$salt$hash), checked by the program; passwordbd holds the database password through the stored-password cipher (empty for the embedded engine).
-- @choice A blank servidor means the server of the central database; a blank usuariobd means the central login.
CREATE TABLE usuarios_contabilidad (
    idusuario INTEGER PRIMARY KEY AUTOINCREMENT,
    idcliente INTEGER NOT NULL REFERENCES clientes_contabilidad (idcliente),
    idusuariocliente INTEGER NOT NULL DEFAULT 0,
    nomusuario TEXT NOT NULL,
    password TEXT NOT NULL,
    tipousuario TEXT NOT NULL DEFAULT '',
    esadmon INTEGER NOT NULL DEFAULT 0,
    esadmonsis INTEGER NOT NULL DEFAULT 0,
    escontador INTEGER NOT NULL DEFAULT 0,
    esdirector INTEGER NOT NULL DEFAULT 0,
    esusuario INTEGER NOT NULL DEFAULT 0,
    esconfigcp INTEGER NOT NULL DEFAULT 0,
    idempresa INTEGER NOT NULL DEFAULT 0,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    idvendedor INTEGER NOT NULL DEFAULT 0,
    servidor TEXT NOT NULL DEFAULT '',
    basedatos TEXT NOT NULL,
    usuariobd TEXT NOT NULL DEFAULT '',
    passwordbd TEXT NOT NULL DEFAULT '',
    responsable TEXT NOT NULL DEFAULT '',
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    fecharegistro TIMESTAMP
);
CREATE INDEX usuarios_contabilidad_nombre ON usuarios_contabilidad (nomusuario, estadoregistro);
CREATE INDEX usuarios_contabilidad_cliente ON usuarios_contabilidad (idcliente, escontador);

-- @doc One row per user login with its client firm and accountant: what the login and the company entry read. Written by: (view). Read by: login, company entry.
CREATE VIEW vista_usuarios_contabilidad AS
SELECT u.idusuario, u.nomusuario, u.password, u.estadoregistro,
       u.esadmon, u.esadmonsis, u.escontador, u.esdirector, u.esusuario, u.esconfigcp, u.tipousuario,
       u.idcliente, c.nomcliente, u.idusuariocliente, c.idcontador, c.idregimen, c.tipopersona,
       u.idempresa, u.idsucursal, u.idvendedor,
       u.servidor, u.basedatos, u.usuariobd, u.passwordbd, u.responsable
  FROM usuarios_contabilidad u
  JOIN clientes_contabilidad c ON c.idcliente = u.idcliente;
