-- Indexes of the large pick lists.  A combo box of every customer or
-- supplier of a company is read in name order; with the listed columns in
-- the index the list is read in that order from the index alone, instead of
-- sorting the wide rows (measured on SQLite with 100,000 customers: 0.09 s
-- against 0.6 s, most of it the sort's temporary file).  The customer's id
-- closes the list: SQLite keeps it in every index by itself, PostgreSQL
-- reads the list from the index alone only with it (100,000 customers:
-- 0.06-0.13 s against 0.36-0.41 s for a sort spilling 8.8 MB to disk).
CREATE INDEX clientes_lista_orden ON clientes (idempresa, nomcliente, tipocliente, numcliente, rfc,
    idcuentacontable, idmoneda, idcuentaanticipo, idcuentafluctuacion, idcuentacontabledlls, idcliente);
CREATE INDEX proveedores_lista ON proveedores (idempresa, nomproveedor, tipoproveedor, idmoneda, numproveedor, rfc,
    idcuentacontable, idcuentaanticipo, idcuentafluctuacion, idcuentacontabledlls, idcatregimenfiscal);
-- Subaccounts of a major account in name order.
CREATE INDEX cuentas_contables_subcuentas_lista ON "catalogo cuentas contables" (idempresa, idctamayor,
    nomcuentacontable);
