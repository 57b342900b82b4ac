-- Data version of the installation: the newest row is the one in force.
CREATE TABLE versiones (
    idversion INTEGER PRIMARY KEY AUTOINCREMENT,
    version TEXT NOT NULL,
    fecha DATE
);

-- Installation-wide constants (one row).
CREATE TABLE constantes (
    idconstante INTEGER PRIMARY KEY AUTOINCREMENT,
    ejerciciomin INTEGER,
    ejerciciomax INTEGER
);
