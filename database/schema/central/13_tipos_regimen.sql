-- @doc Tax regime kinds by which company entry finds the client firms of a regime (the firms' idregimen). Written by: installation. Read by: regime lookup of company entry.
-- @choice The firm databases keep their own copy of this list (what the regime list of company entry shows); company entry looks the chosen regime up here, while the business connection points at the central database.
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
