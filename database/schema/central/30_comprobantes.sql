-- Document kinds, unit synonyms and property types shared by every firm.

-- @doc Document kinds offered in the folio settings ("Factura CFD", "Complemento Pago"...). Written by: installation. Read by: folio settings, document-kind lists.
CREATE TABLE "tipos comprobantes" (
    idtipocomprobante INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipocomprobante INTEGER NOT NULL DEFAULT 0,
    tipocomprobante VARCHAR(50) NOT NULL UNIQUE,
    activo INTEGER NOT NULL DEFAULT 1,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

-- @doc Unit-of-measure synonyms (stored upper-cased and trimmed) and the unit name each stands for. Written by: installation. Read by: unit lookup of imports.
CREATE TABLE "unidades sinonimos" (
    idunidadsinonimo INTEGER PRIMARY KEY AUTOINCREMENT,
    sinonimo VARCHAR(50) NOT NULL UNIQUE,
    nomunidad VARCHAR(50) NOT NULL
);

-- @doc Property types of the notaries complement (SAT key and description). Written by: installation. Read by: invoice window (notaries).
CREATE TABLE "tipo inmuebles" (
    idtipoinmueble INTEGER PRIMARY KEY AUTOINCREMENT,
    clave VARCHAR(5) NOT NULL UNIQUE,
    descripcion VARCHAR(100) NOT NULL
);

INSERT INTO "tipos comprobantes" (numtipocomprobante, tipocomprobante) VALUES
    (1, 'Factura CFD'), (2, 'Complemento Pago'), (3, 'Nota CFD'), (4, 'Complemento Carta Porte'),
    (5, 'Cotizacion'), (6, 'Factura CBB'), (7, 'Recibo CBB'), (8, 'Remision');

INSERT INTO "unidades sinonimos" (sinonimo, nomunidad) VALUES
    ('PZA', 'Pieza'), ('PIEZA', 'Pieza'), ('PZ', 'Pieza'), ('KG', 'Kilogramo'), ('KILO', 'Kilogramo'),
    ('LT', 'Litro'), ('LITRO', 'Litro'), ('SERV', 'Unidad de servicio'), ('SERVICIO', 'Unidad de servicio'),
    ('ACT', 'Actividad'), ('MT', 'Metro'), ('TON', 'Tonelada');

INSERT INTO "tipo inmuebles" (clave, descripcion) VALUES
    ('01', 'Terreno'), ('02', 'Terreno uso habitacional'), ('03', 'Terreno uso comercial'),
    ('04', 'Construcción habitacional'), ('05', 'Construcción de uso comercial'),
    ('06', 'Uso mixto'), ('07', 'Departamento de uso habitacional'), ('08', 'Casa habitación'),
    ('09', 'Local comercial'), ('10', 'Bodega comercial'), ('11', 'Nave industrial'),
    ('12', 'Oficina'), ('13', 'Otro');
