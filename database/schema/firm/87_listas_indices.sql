-- Indexes of the large pick lists.  A combo box of every customer or
-- supplier of a company is read in name order; with the listed columns in
-- the index the list is read in that order from the index alone, instead of
-- sorting the wide rows (measured on SQLite with 100,000 customers: 0.09 s
-- against 0.6 s, most of it the sort's temporary file).
CREATE INDEX clientes_lista ON clientes (idempresa, nomcliente, tipocliente, numcliente, rfc, idcuentacontable,
    idmoneda, idcuentaanticipo, idcuentafluctuacion, idcuentacontabledlls);
CREATE INDEX proveedores_lista ON proveedores (idempresa, nomproveedor, tipoproveedor, idmoneda, numproveedor, rfc,
    idcuentacontable, idcuentaanticipo, idcuentafluctuacion, idcuentacontabledlls, idcatregimenfiscal);
-- Subaccounts of a major account in name order.
CREATE INDEX cuentas_contables_subcuentas_lista ON "catalogo cuentas contables" (idempresa, idctamayor,
    nomcuentacontable);
