-- @doc Data version of the installation; the newest row is the one in force. Written by: installation. Read by: company entry.
CREATE TABLE versiones (
    idversion INTEGER PRIMARY KEY AUTOINCREMENT,
    version TEXT NOT NULL,
    fecha DATE
);

-- @doc Installation-wide constants (one row): allowed fiscal-year range. Written by: installation. Read by: login state, period checks.
CREATE TABLE constantes (
    idconstante INTEGER PRIMARY KEY AUTOINCREMENT,
    ejerciciomin INTEGER,
    ejerciciomax INTEGER
);
