-- Keys and indexes of the treasury writes: the lookups that the deletion of a
-- payment or voucher makes to roll each paid document back, and the keys that
-- keep numbers and links single.

-- A register row of a document is rolled back by the payment, voucher or
-- advance that wrote it, and against the document's other rows by id.
CREATE INDEX tesoreria_facturas_registro_doc ON "facturas registro" (idfactura, idfacturaregistro);
CREATE INDEX tesoreria_facturas_registro_anticipo ON "facturas registro" (idanticipo);
CREATE INDEX tesoreria_remisiones_registro_doc ON "remisiones registro" (idremision, idremisionregistro);
CREATE INDEX tesoreria_remisiones_registro_cheque ON "remisiones registro" (idcheque);
CREATE INDEX tesoreria_recibos_registro_doc ON "recibos registro" (idrecibo, idreciboregistro);
CREATE INDEX tesoreria_recibos_registro_cheque ON "recibos registro" (idcheque);

-- A voucher with a payment complement is not deleted; the statement adds the
-- complements' vouchers of its period.
CREATE INDEX tesoreria_facturas_complpago_ficha ON "facturas complpago" (idficha);
-- Transfers between own accounts: the voucher a payment line lands in.
CREATE INDEX tesoreria_cheques_detalles_ficha ON "cheques detalles" (idficha);
CREATE INDEX tesoreria_fichas_detalles_anticipo ON "fichas deposito detalles" (idanticipo);
CREATE INDEX tesoreria_fichas_detalles_prestamo ON "fichas deposito detalles" (idprestamo);
-- One collection row per voucher line of a customer advance.
CREATE UNIQUE INDEX tesoreria_anticipo_clientes_linea ON "anticipo clientes" (idfichadetalle) WHERE idfichadetalle > 0;
CREATE INDEX tesoreria_acreedores_registro_cheque ON "acreedores diversos registro" (idcheque);
CREATE INDEX tesoreria_depuracion_saldos_doc ON "facturas registro" (iddocumento, tiporegistro);
-- The statement's own lines are looked up by movement when a duplicate is refused (code -336).
CREATE INDEX tesoreria_estados_cuenta_detalles_mov ON "estados cuenta detalles" (idestadocuenta, idtipomovimiento, fecha);

