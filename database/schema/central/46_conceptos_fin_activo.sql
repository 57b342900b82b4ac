-- Concepts of the bank charges of a financed fixed asset, shared by every firm.

-- @doc Concepts of the bank charges of a financed fixed asset (name and whether the bank line is a cargo or an abono), in list order. Written by: installation. Read by: the concept list of the financed fixed-asset payment window.
CREATE TABLE "conceptos fin activo" (
    idconceptofinactivo INTEGER PRIMARY KEY AUTOINCREMENT,
    numconceptofinactivo INTEGER NOT NULL,
    nomconceptofinactivo TEXT NOT NULL,
    tipomovimiento TEXT NOT NULL,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (numconceptofinactivo),
    UNIQUE (nomconceptofinactivo)
);
-- The descriptions the window's breakdown sums the bank lines by; every one is a charge of the bank.
INSERT INTO "conceptos fin activo" (numconceptofinactivo, nomconceptofinactivo, tipomovimiento) VALUES (1, 'Anticipos', 'Cargo');
INSERT INTO "conceptos fin activo" (numconceptofinactivo, nomconceptofinactivo, tipomovimiento) VALUES (2, 'Capital', 'Cargo');
INSERT INTO "conceptos fin activo" (numconceptofinactivo, nomconceptofinactivo, tipomovimiento) VALUES (3, 'Intereses', 'Cargo');
INSERT INTO "conceptos fin activo" (numconceptofinactivo, nomconceptofinactivo, tipomovimiento) VALUES (4, 'Comisiones', 'Cargo');
INSERT INTO "conceptos fin activo" (numconceptofinactivo, nomconceptofinactivo, tipomovimiento) VALUES (5, 'Moras', 'Cargo');
INSERT INTO "conceptos fin activo" (numconceptofinactivo, nomconceptofinactivo, tipomovimiento) VALUES (6, 'IVA', 'Cargo');
INSERT INTO "conceptos fin activo" (numconceptofinactivo, nomconceptofinactivo, tipomovimiento) VALUES (7, 'Otros', 'Cargo');
INSERT INTO "conceptos fin activo" (numconceptofinactivo, nomconceptofinactivo, tipomovimiento) VALUES (8, 'Cargo Global sin Desglose', 'Cargo');
