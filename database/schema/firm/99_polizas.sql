-- The subsidiary ledger of one account over a period: the listing reads the
-- date range of one account with the columns it shows, all from the index.
CREATE INDEX contabilidad_auxiliar ON contabilidad (idcuentacontable, fecha, idempresa, tipomovimiento, importe, mes,
                                                    numpoliza, tipopoliza, descripcion);
