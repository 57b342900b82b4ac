-- Customers (sales customers, freight senders and receivers), their CFDI payment data, carta porte
-- locations and salesmen; the salesmen themselves, the RFC register and the payment terms catalogue.

-- @doc Customers of every company: sales customers ("Cliente") and the senders and receivers of freight waybills ("Remitente", "Destinatario"); one row per company, type, currency and number. Written by: customer procedures (create, modify, starter customers), spreadsheet import. Read by: vista_clientes_datos_completos, customer search dialog, every sales window, statements.
-- @choice The registration record (state, kind, removal date) lives in the customer row itself; the views give it out with idclienteregistro = idcliente.
CREATE TABLE clientes (
    idcliente INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numcliente INTEGER NOT NULL DEFAULT 0,
    idmoneda INTEGER NOT NULL DEFAULT 0,
    paterno TEXT NOT NULL DEFAULT '',
    materno TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '',
    nomcliente TEXT NOT NULL DEFAULT '',
    tienesucursales INTEGER NOT NULL DEFAULT 0,
    esmatriz INTEGER NOT NULL DEFAULT 0,
    rfc TEXT NOT NULL DEFAULT '',
    idrfc INTEGER NOT NULL DEFAULT 0,
    domicilio TEXT NOT NULL DEFAULT '',
    numexterior TEXT NOT NULL DEFAULT '',
    numinterior TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    codigopostal INTEGER NOT NULL DEFAULT 0,
    localidad TEXT NOT NULL DEFAULT '',
    delegacion TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    pais TEXT NOT NULL DEFAULT '',
    telefono1 TEXT NOT NULL DEFAULT '',
    telefono2 TEXT NOT NULL DEFAULT '',
    telefono3 TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    tipopersona TEXT NOT NULL DEFAULT '',
    tipocliente TEXT NOT NULL DEFAULT 'Cliente',
    diascondpago BIGINT NOT NULL DEFAULT 0,
    diascondentrega BIGINT NOT NULL DEFAULT 0,
    diasprontopago BIGINT NOT NULL DEFAULT 0,
    descprontopago BIGINT NOT NULL DEFAULT 0,
    limitecredito BIGINT NOT NULL DEFAULT 0,
    fecharegistro TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    tiporegistro TEXT NOT NULL DEFAULT 'Alta',
    fechabaja TIMESTAMP,
    numprovasignado TEXT NOT NULL DEFAULT '',
    tipoaddenda TEXT NOT NULL DEFAULT '',
    esautoconsumo INTEGER NOT NULL DEFAULT 0,
    idcatestado INTEGER NOT NULL DEFAULT 0,
    idcatpais INTEGER NOT NULL DEFAULT 0,
    numregidtrib TEXT NOT NULL DEFAULT '',
    idcatcpcolonia INTEGER NOT NULL DEFAULT 0,
    idcatcplocalidad INTEGER NOT NULL DEFAULT 0,
    idcatcpmunicipio INTEGER NOT NULL DEFAULT 0,
    idcatregimen INTEGER NOT NULL DEFAULT 0,
    idcatsociedad INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    idcuentaanticipo INTEGER NOT NULL DEFAULT 0,
    idcuentafluctuacion INTEGER NOT NULL DEFAULT 0,
    idcuentafluctanticipo INTEGER NOT NULL DEFAULT 0,
    idcuentacontabledlls INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- A customer is found by number together with its type and currency: two users racing for one number get a
-- refusal. Number 0 is what some imports send before the procedure numbers the row, so it is left out.
CREATE UNIQUE INDEX clientes_numero ON clientes (idempresa, tipocliente, idmoneda, numcliente) WHERE numcliente > 0;
CREATE INDEX clientes_empresa ON clientes (idempresa, idmoneda, nomcliente);
CREATE INDEX clientes_rfc ON clientes (rfc);
CREATE INDEX clientes_cuenta ON clientes (idcuentacontable);

-- @doc Default CFDI payment data of a customer (one row per customer): payment method and account as text, CFDI use, payment form and method, payment conditions. Written by: customer window, invoice and waybill windows through their procedure. Read by: vista_clientes_metodo_pago, invoice, waybill and pre-invoice windows.
CREATE TABLE "clientes metodo pago" (
    idclientemetodopago INTEGER PRIMARY KEY AUTOINCREMENT,
    idcliente INTEGER NOT NULL,
    metodopago TEXT NOT NULL DEFAULT '',
    numctapago TEXT NOT NULL DEFAULT '',
    idcatusocfdi INTEGER NOT NULL DEFAULT 0,
    idcatformapago INTEGER NOT NULL DEFAULT 0,
    idcatmetodopago INTEGER NOT NULL DEFAULT 0,
    condpago TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idcliente)
);

-- @doc Carta porte pick-up and delivery locations of a customer, numbered per customer and location type ("Origen", "Destino"). Written by: customer-location window through its procedure. Read by: vista_clientes_ubicaciones, waybill window.
CREATE TABLE "clientes ubicaciones" (
    idclienteubicacion INTEGER PRIMARY KEY AUTOINCREMENT,
    idcliente INTEGER NOT NULL,
    tipoubicacion TEXT NOT NULL DEFAULT '',
    numubicacion INTEGER NOT NULL DEFAULT 0,
    calle TEXT NOT NULL DEFAULT '',
    numeroexterior TEXT NOT NULL DEFAULT '',
    numerointerior TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    localidad TEXT NOT NULL DEFAULT '',
    referencia TEXT NOT NULL DEFAULT '',
    municipio TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    codigopostal TEXT NOT NULL DEFAULT '',
    idcatestado INTEGER NOT NULL DEFAULT 0,
    idcatcpcolonia INTEGER NOT NULL DEFAULT 0,
    idcatcplocalidad INTEGER NOT NULL DEFAULT 0,
    idcatcpmunicipio INTEGER NOT NULL DEFAULT 0,
    idcatpais INTEGER NOT NULL DEFAULT 0,
    idpais INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE UNIQUE INDEX clientes_ubicaciones_numero ON "clientes ubicaciones" (idcliente, tipoubicacion, numubicacion) WHERE numubicacion > 0;

-- @doc Salesmen of each company and branch, with their commission, their own login name and password, and the truck they drive. Written by: salesman procedures (create, modify), spreadsheet import. Read by: vista_vendedores_datos_completos, salesman search, invoice snapshot, commissions, receipts.
-- @choice The registration record (state, kind, removal date) lives in the salesman row; the view gives it out with idvendedorregistro = idvendedor.
CREATE TABLE vendedores (
    idvendedor INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numvendedor INTEGER NOT NULL DEFAULT 0,
    tipocomision TEXT NOT NULL DEFAULT 'Ninguna',
    porcentajecomision BIGINT NOT NULL DEFAULT 0,
    paterno TEXT NOT NULL DEFAULT '',
    materno TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '',
    nomvendedor TEXT NOT NULL DEFAULT '',
    tipopersona TEXT NOT NULL DEFAULT '',
    rfc TEXT NOT NULL DEFAULT '',
    idrfc INTEGER NOT NULL DEFAULT 0,
    domicilio TEXT NOT NULL DEFAULT '',
    numexterior TEXT NOT NULL DEFAULT '',
    numinterior TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    codigopostal INTEGER NOT NULL DEFAULT 0,
    localidad TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    pais TEXT NOT NULL DEFAULT '',
    tienesucursales INTEGER NOT NULL DEFAULT 0,
    esmatriz INTEGER NOT NULL DEFAULT 0,
    nomusuario TEXT NOT NULL DEFAULT '',
    password TEXT NOT NULL DEFAULT '',
    idcamion INTEGER NOT NULL DEFAULT 0,
    idcuentacontable INTEGER NOT NULL DEFAULT 0,
    fecharegistro TIMESTAMP,
    estadoregistro TEXT NOT NULL DEFAULT 'Activo',
    tiporegistro TEXT NOT NULL DEFAULT 'Alta',
    fechabaja TIMESTAMP,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
-- "Ya existe un vendedor con ese número" / "... con ese nombre": numbers and names are unique per company and branch.
CREATE UNIQUE INDEX vendedores_numero ON vendedores (idempresa, idsucursal, numvendedor);
CREATE UNIQUE INDEX vendedores_nombre ON vendedores (idempresa, idsucursal, nomvendedor);
CREATE INDEX vendedores_camion ON vendedores (idcamion);

-- @doc Salesmen assigned to a customer (active flag). Written by: customer-salesman procedure, spreadsheet import. Read by: the salesman-of-a-customer lookup.
CREATE TABLE "clientes vendedores" (
    idclientevendedor INTEGER PRIMARY KEY AUTOINCREMENT,
    idcliente INTEGER NOT NULL,
    idvendedor INTEGER NOT NULL DEFAULT 0,
    activo INTEGER NOT NULL DEFAULT 1,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX clientes_vendedores_cliente ON "clientes vendedores" (idcliente, activo);

-- @doc RFC register of the firm database: one row per counterpart tax id (customers, suppliers, others), whose idrfc ledger lines and documents carry. Written by: RFC procedures (create, correct, create from a customer or supplier). Read by: RFC lookups (trimmed comparison), RFC dialog, invoice snapshot of the customer numbered 1.
CREATE TABLE rfc (
    idrfc INTEGER PRIMARY KEY AUTOINCREMENT,
    rfc TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '',
    tipopersona TEXT NOT NULL DEFAULT '',
    domicilio TEXT NOT NULL DEFAULT '',
    numexterior TEXT NOT NULL DEFAULT '',
    numinterior TEXT NOT NULL DEFAULT '',
    colonia TEXT NOT NULL DEFAULT '',
    codigopostal INTEGER NOT NULL DEFAULT 0,
    localidad TEXT NOT NULL DEFAULT '',
    estado TEXT NOT NULL DEFAULT '',
    pais TEXT NOT NULL DEFAULT '',
    esproveedor INTEGER NOT NULL DEFAULT 0,
    escliente INTEGER NOT NULL DEFAULT 0,
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX rfc_rfc ON rfc (rfc);
CREATE INDEX rfc_nombre ON rfc (nombre);

-- @doc Payment terms texts of a company and branch, numbered. Written by: set-up and demo data. Read by: the payment-terms list of the invoice and pre-invoice windows.
CREATE TABLE "condiciones de pago" (
    idcondpago INTEGER PRIMARY KEY AUTOINCREMENT,
    idempresa INTEGER NOT NULL,
    idsucursal INTEGER NOT NULL DEFAULT 0,
    numcondpago INTEGER NOT NULL DEFAULT 0,
    condicionpago TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    fechacreado TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (idempresa, idsucursal, numcondpago)
);
