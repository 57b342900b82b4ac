-- Bimonthly social-security settlements shared by every firm.

-- @doc Number of the bimonthly social-security settlement (1 to 6) each month of the year belongs to. Written by: installation. Read by: the employees' Infonavit credit statement of the supporting statements.
CREATE TABLE liqbimestral (
    idliqbimestral INTEGER PRIMARY KEY AUTOINCREMENT,
    mes INTEGER NOT NULL,
    numliqbim INTEGER NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (mes)
);
