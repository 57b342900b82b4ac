-- Keys of the complement, carta porte and freight records beyond those of their tables.

-- An invoice is paid at most once by one payment of a receipt.
CREATE UNIQUE INDEX facturas_complpago_doctorel_unico ON "facturas complpago doctorel" (idfacturacomplpago, idfacturadr)
    WHERE idfacturadr > 0;
-- The complement records of an invoice, found by the invoice when it is deleted.
CREATE INDEX facturas_comext_detalles_factura ON "facturas comext detalles" (idfactura);
CREATE INDEX facturas_cp_mercancias_factura ON "facturas carta porte mercancias" (idfactura);
CREATE INDEX facturas_cp_ubicaciones_factura ON "facturas carta porte ubicaciones" (idfactura);
CREATE INDEX facturas_cp_figura_factura ON "facturas carta porte figuratransporte" (idfactura);
-- A figure of the catalogue is found by its RFC within its type when it is saved again.
CREATE INDEX figuras_transporte_rfc ON "figuras transporte" (idcatcpfiguratransporte, rfcfigura);

-- The insurer's premium exactly as given (six decimals), beside the amount column that keeps it rounded to four.
ALTER TABLE "catcp aseguradoras" ADD COLUMN primaseguroexacta VARCHAR(30) NOT NULL DEFAULT '';
