-- @doc Closed months of each company of the firm database. Written by: month closing. Read by: period checks, month-closing window.
-- @choice Keyed by company: one firm database may hold several companies, and closing a month of one must not close it for the others.
CREATE TABLE "mes cierres" (
    idmescierre INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    cerrado INTEGER,
    fechacierre TIMESTAMP,
    fechamodificado TIMESTAMP,
    usuario TEXT,
    fechacreado TIMESTAMP,
    UNIQUE (idempresa, ejercicio, mes)
);
