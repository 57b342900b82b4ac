-- Small catalogues of the firm database: currencies, exchange rates, countries and states, rates,
-- operation titles and kinds, bank movement types.

-- @doc Currencies of the books ("Pesos", "Dólares") with their SAT key and symbol. Written by: installation. Read by: vista_monedas, currency lookups, every document window.
-- @choice Both currencies the program names are installed with every firm database, in this order (ids 1 and 2).
CREATE TABLE monedas (
    idmoneda INTEGER PRIMARY KEY AUTOINCREMENT,
    nummoneda INTEGER NOT NULL DEFAULT 0,
    tipomoneda VARCHAR(20) NOT NULL,
    descripcion VARCHAR(50) NOT NULL DEFAULT '',
    simbolo VARCHAR(5) NOT NULL DEFAULT '',
    clavesat VARCHAR(3) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipomoneda)
);
INSERT INTO monedas (nummoneda, tipomoneda, descripcion, simbolo, clavesat) VALUES (1, 'Pesos', 'Peso Mexicano', '$', 'MXN');
INSERT INTO monedas (nummoneda, tipomoneda, descripcion, simbolo, clavesat) VALUES (2, 'Dólares', 'Dólar americano', 'US$', 'USD');

-- @doc Daily exchange rate of each currency (rate in 10^-10 units, the raw value of an exact rate: 17.512345 is 175123450000). Written by: exchange-rate capture and set-up. Read by: vista_tipos_cambio, rate lookups of the document windows.
CREATE TABLE "tipos cambio" (
    idtipocambio INTEGER PRIMARY KEY AUTOINCREMENT,
    idmoneda INTEGER NOT NULL,
    fecha DATE NOT NULL,
    tipocambio BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idmoneda, fecha)
);

-- @doc Countries offered in addresses, with their ISO number, suffix, abbreviation and nationality. Written by: installation. Read by: vista_paises, country lists and lookups.
CREATE TABLE paises (
    idpais INTEGER PRIMARY KEY AUTOINCREMENT,
    isonum INTEGER NOT NULL DEFAULT 0,
    sufijo VARCHAR(3) NOT NULL DEFAULT '',
    abreviatura VARCHAR(3) NOT NULL DEFAULT '',
    nompais VARCHAR(100) NOT NULL,
    nacionalidad VARCHAR(50) NOT NULL DEFAULT '',
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nompais)
);
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (484, 'MEX', 'MX', 'México', 'Mexicana');
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (840, 'USA', 'US', 'Estados Unidos de América', 'Estadounidense');
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (124, 'CAN', 'CA', 'Canadá', 'Canadiense');
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (724, 'ESP', 'ES', 'España', 'Española');
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (156, 'CHN', 'CN', 'China', 'China');
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (276, 'DEU', 'DE', 'Alemania', 'Alemana');
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (392, 'JPN', 'JP', 'Japón', 'Japonesa');
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (76, 'BRA', 'BR', 'Brasil', 'Brasileña');
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (170, 'COL', 'CO', 'Colombia', 'Colombiana');
INSERT INTO paises (isonum, sufijo, abreviatura, nompais, nacionalidad) VALUES (320, 'GTM', 'GT', 'Guatemala', 'Guatemalteca');

-- @doc Federal states of a country (the 32 Mexican states are installed). Written by: installation. Read by: vista_entidades_federativas, state lists and lookups.
CREATE TABLE "entidades federativas" (
    identidadfederativa INTEGER PRIMARY KEY AUTOINCREMENT,
    numentidadfederativa INTEGER NOT NULL DEFAULT 0,
    nomentidadfederativa VARCHAR(100) NOT NULL,
    clave VARCHAR(2) NOT NULL DEFAULT '',
    idpais INTEGER NOT NULL DEFAULT 1,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idpais, nomentidadfederativa)
);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (1, 'Aguascalientes', 'AS', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (2, 'Baja California', 'BC', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (3, 'Baja California Sur', 'BS', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (4, 'Campeche', 'CC', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (5, 'Coahuila', 'CL', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (6, 'Colima', 'CM', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (7, 'Chiapas', 'CS', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (8, 'Chihuahua', 'CH', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (9, 'Ciudad de México', 'DF', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (10, 'Durango', 'DG', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (11, 'Guanajuato', 'GT', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (12, 'Guerrero', 'GR', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (13, 'Hidalgo', 'HG', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (14, 'Jalisco', 'JC', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (15, 'Estado de México', 'MC', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (16, 'Michoacán', 'MN', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (17, 'Morelos', 'MS', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (18, 'Nayarit', 'NT', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (19, 'Nuevo León', 'NL', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (20, 'Oaxaca', 'OC', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (21, 'Puebla', 'PL', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (22, 'Querétaro', 'QT', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (23, 'Quintana Roo', 'QR', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (24, 'San Luis Potosí', 'SP', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (25, 'Sinaloa', 'SL', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (26, 'Sonora', 'SR', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (27, 'Tabasco', 'TC', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (28, 'Tamaulipas', 'TS', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (29, 'Tlaxcala', 'TL', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (30, 'Veracruz', 'VZ', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (31, 'Yucatán', 'YN', 1);
INSERT INTO "entidades federativas" (numentidadfederativa, nomentidadfederativa, clave, idpais) VALUES (32, 'Zacatecas', 'ZS', 1);

-- @doc States with the two-digit key of the SAT's state catalogue of the notaries complement. Written by: installation. Read by: vista_entidades_sat (notaries capture of the invoice window).
CREATE TABLE "entidades sat" (
    identidadsat INTEGER PRIMARY KEY AUTOINCREMENT,
    clave VARCHAR(3) NOT NULL,
    descripcion VARCHAR(100) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (clave)
);
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('01', 'Aguascalientes');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('02', 'Baja California');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('03', 'Baja California Sur');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('04', 'Campeche');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('05', 'Coahuila');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('06', 'Colima');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('07', 'Chiapas');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('08', 'Chihuahua');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('09', 'Ciudad de México');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('10', 'Durango');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('11', 'Guanajuato');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('12', 'Guerrero');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('13', 'Hidalgo');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('14', 'Jalisco');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('15', 'Estado de México');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('16', 'Michoacán');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('17', 'Morelos');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('18', 'Nayarit');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('19', 'Nuevo León');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('20', 'Oaxaca');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('21', 'Puebla');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('22', 'Querétaro');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('23', 'Quintana Roo');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('24', 'San Luis Potosí');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('25', 'Sinaloa');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('26', 'Sonora');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('27', 'Tabasco');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('28', 'Tamaulipas');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('29', 'Tlaxcala');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('30', 'Veracruz');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('31', 'Yucatán');
INSERT INTO "entidades sat" (clave, descripcion) VALUES ('32', 'Zacatecas');

-- @doc Yearly rates by type ("IVA", "ISR", "IETU"...) in ten-thousandths of a percent point (16 % is 160000); the newest year not after a date is the one in force. Written by: set-up. Read by: vista_porcentajes_anuales, the yearly rate lookup of every document window.
CREATE TABLE "porcentajes anuales" (
    idporcentajeanual INTEGER PRIMARY KEY AUTOINCREMENT,
    ejercicio INTEGER NOT NULL,
    tipoporcentaje VARCHAR(30) NOT NULL,
    porcentaje BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipoporcentaje, ejercicio)
);

-- @doc Rates and per-unit quotas that change within the year (the IEPS of each fuel per litre, the IEPS of sugars), by date, year and month. Written by: set-up. Read by: vista_porcentajes_y_tasas, the rate-by-date and rate-by-month lookups.
CREATE TABLE "porcentajes tasas" (
    idporcentajetasa INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha DATE NOT NULL,
    ejercicio INTEGER NOT NULL,
    mes INTEGER NOT NULL,
    tipoporcentaje VARCHAR(30) NOT NULL,
    porcentaje BIGINT NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipoporcentaje, fecha)
);
CREATE INDEX porcentajes_tasas_mes ON "porcentajes tasas" (tipoporcentaje, ejercicio, mes);

-- @doc Titles under which the payment window groups its operation kinds ("Proveedores", "Proveedores Dlls"...); the shown name and the kept value are the same text. Written by: installation. Read by: vista_titulo_operacion, vista_titulos_tipos_operacion.
CREATE TABLE "titulo operacion" (
    idtituloop INTEGER PRIMARY KEY AUTOINCREMENT,
    numtituloop INTEGER NOT NULL DEFAULT 0,
    nomtituloop VARCHAR(50) NOT NULL,
    tituloop VARCHAR(50) NOT NULL,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (nomtituloop)
);
INSERT INTO "titulo operacion" (numtituloop, nomtituloop, tituloop) VALUES (1, 'Proveedores', 'Proveedores');
INSERT INTO "titulo operacion" (numtituloop, nomtituloop, tituloop) VALUES (2, 'Proveedores Dlls', 'Proveedores Dlls');
INSERT INTO "titulo operacion" (numtituloop, nomtituloop, tituloop) VALUES (3, 'Impuestos', 'Impuestos');
INSERT INTO "titulo operacion" (numtituloop, nomtituloop, tituloop) VALUES (4, 'Nóminas', 'Nóminas');
INSERT INTO "titulo operacion" (numtituloop, nomtituloop, tituloop) VALUES (5, 'Gastos', 'Gastos');
INSERT INTO "titulo operacion" (numtituloop, nomtituloop, tituloop) VALUES (6, 'Préstamos', 'Préstamos');
INSERT INTO "titulo operacion" (numtituloop, nomtituloop, tituloop) VALUES (7, 'Caja Chica', 'Caja Chica');

-- @doc Operation kinds of payments and collections under their title; the kind name is also its stored code (tipooperacion), so both lookups of the program find it. Written by: installation. Read by: vista_tipo_operacion, vista_titulos_tipos_operacion, the payment and deposit windows.
CREATE TABLE "tipo operacion" (
    idtipooperacion INTEGER PRIMARY KEY AUTOINCREMENT,
    idtituloop INTEGER NOT NULL DEFAULT 0,
    numtipooperacion INTEGER NOT NULL DEFAULT 0,
    nomtipooperacion VARCHAR(100) NOT NULL,
    tipooperacion VARCHAR(100) NOT NULL,
    prioridad INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idtituloop, nomtipooperacion)
);
CREATE INDEX tipo_operacion_tipo ON "tipo operacion" (tipooperacion);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (1, 1, 'Proveedores de Bienes', 'Proveedores de Bienes', 1);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (1, 2, 'Proveedores de Servicios', 'Proveedores de Servicios', 2);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (1, 3, 'Anticipos de Proveedores de Bienes', 'Anticipos de Proveedores de Bienes', 3);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (1, 4, 'Anticipos de Proveedores de Servicios', 'Anticipos de Proveedores de Servicios', 4);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (2, 1, 'Proveedores de Bienes', 'Proveedores de Bienes', 1);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (2, 2, 'Proveedores de Servicios', 'Proveedores de Servicios', 2);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (2, 3, 'Anticipos de Proveedores de Bienes', 'Anticipos de Proveedores de Bienes', 3);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (2, 4, 'Anticipos de Proveedores de Servicios', 'Anticipos de Proveedores de Servicios', 4);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (3, 1, 'Impuestos Federales del SAT', 'Impuestos Federales del SAT', 1);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (3, 2, 'Pago 2% S/Nóminas', 'Pago 2% S/Nóminas', 2);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (3, 3, 'Impuestos Estatales', 'Impuestos Estatales', 3);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (4, 1, 'Nóminas Semanales', 'Nóminas Semanales', 1);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (4, 2, 'Nóminas Quincenales', 'Nóminas Quincenales', 2);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (4, 3, 'Seg. Social e Infonavit', 'Seg. Social e Infonavit', 3);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (5, 1, 'Gastos directos', 'Gastos directos', 1);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (5, 2, 'Gastos No Deducibles', 'Gastos No Deducibles', 2);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (5, 3, 'Fletes', 'Fletes', 3);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (6, 1, 'Préstamos a empleados', 'Préstamos a empleados', 1);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (6, 2, 'Préstamos a otros', 'Préstamos a otros', 2);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (6, 3, 'Pago a terceros', 'Pago a terceros', 3);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (6, 4, 'Pago a préstamos bancarios', 'Pago a préstamos bancarios', 4);
-- Deposits, prepaid rents, commissions, customer refunds and transfers between own accounts.
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (6, 5, 'Depósitos en garantía', 'Depósitos en garantía', 5);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (6, 6, 'Rentas anticipadas', 'Rentas anticipadas', 6);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (6, 7, 'Comisiones por pagar', 'Comisiones por pagar', 7);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (6, 8, 'Dev. Al cliente por cobro duplicado', 'Dev. Al cliente por cobro duplicado', 8);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (6, 9, 'Traspaso Cta', 'Traspaso Cta', 9);
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (7, 1, 'Reembolso caja chica', 'Reembolso caja chica', 1);
-- Fixed-asset invoices owed to a sundry creditor are paid beside the petty cash.
INSERT INTO "tipo operacion" (idtituloop, numtipooperacion, nomtipooperacion, tipooperacion, prioridad) VALUES (7, 2, 'Compra de activo fijo', 'Compra de activo fijo', 2);

-- @doc Bank-statement movement types: name listed, description and the fixed code the statement window acts on. Written by: installation. Read by: vista_tipos_movimiento, bank statement capture.
CREATE TABLE "tipos movimiento" (
    idtipomovimiento INTEGER PRIMARY KEY AUTOINCREMENT,
    numtipomovimiento INTEGER NOT NULL DEFAULT 0,
    tipomovimiento VARCHAR(50) NOT NULL,
    nomtipomovimiento VARCHAR(100) NOT NULL DEFAULT '',
    tipomovimientofijo VARCHAR(30) NOT NULL,
    eliminado INTEGER NOT NULL DEFAULT 0,
    usuario VARCHAR(20) NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (tipomovimiento)
);
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (1, 'Depósito', 'Depósito de una ficha', 'DEP.');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (2, 'Cheque', 'Cheque pagado', 'CH');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (3, 'Transferencia', 'Transferencia pagada', 'TRANSF.');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (4, 'Tarjeta de Débito', 'Pago con tarjeta de débito', 'TD');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (5, 'Pago de Impuestos', 'Pago de impuestos con línea de captura', 'PAGO IMPUESTOS');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (6, 'Cheque Devuelto Cliente', 'Cheque de cliente devuelto', 'CHDC');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (7, 'Cheque Devuelto Proveedor', 'Cheque a proveedor devuelto', 'CHDP');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (8, 'Comisión Bancaria', 'Comisión bancaria', 'COM.');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (9, 'IVA', 'IVA de comisión o reembolso', 'IVA');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (10, 'Cancelación Comisión', 'Comisión cancelada', 'CANCELACION COM');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (11, 'Reembolso Comisión', 'Comisión reembolsada', 'REEMB. COM.');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (12, 'Intereses Ganados', 'Intereses ganados', 'INT.GAN');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (13, 'IDE', 'IDE retenido', 'IDE');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (14, 'ISR Bancario', 'ISR retenido por el banco', 'ISR BANCARIO');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (15, 'Traspaso Interbancario Salida', 'Traspaso a otra cuenta propia', 'TRAS INTERB SAL');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (16, 'Traspaso Interbancario Entrada', 'Traspaso desde otra cuenta propia', 'TRAS INTERB ENT');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (17, 'Error Bancario', 'Error bancario', 'ERROR BANCARIO');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (18, 'Pago Préstamo Bancario', 'Pago de préstamo bancario', 'PAGO PB');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (19, 'Intereses Préstamo Bancario', 'Intereses de préstamo bancario', 'INT.PB');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (20, 'Préstamo Bancario', 'Préstamo bancario recibido', 'P. BANC.');
INSERT INTO "tipos movimiento" (numtipomovimiento, tipomovimiento, nomtipomovimiento, tipomovimientofijo) VALUES (21, 'Cargo Diverso', 'Cargo diverso', 'CARGO DIVERSO');
