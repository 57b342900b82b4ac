-- @doc Closed months of the firm database. Written by: month closing. Read by: period checks.
CREATE TABLE "mes cierres" (
    idmescierre INTEGER PRIMARY KEY AUTOINCREMENT,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    cerrado INTEGER,
    usuario TEXT,
    fechacreado TIMESTAMP,
    UNIQUE (ejercicio, mes)
);
