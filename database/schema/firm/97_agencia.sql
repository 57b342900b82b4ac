-- Travel-agency purchases: keys and the accounts their postings move.

-- @choice A purchase sent with number 0 takes the next number of its series (numbering helper); a number already
-- @choice used in the series is refused with -270 (the folio is unique per series in the whole database).
-- @choice Linking a document again to its own purchase answers its existing line; a document of another purchase
-- @choice is refused with -101 ("compras_detalles_documento" keeps one purchase per document).
-- @choice The purchase posting (stpAltaComprasConta, under the window's movement number): for each supplier invoice
-- @choice linked to the purchase (or only the one given): Cargo "COMPRAS BOLETOS" its subtotal, Cargo "IVA POR
-- @choice RECUPERAR" its IVA, Abono "IMPUESTOS POR PAGAR" its retained IVA and ISR, Abono the supplier's account
-- @choice (proveedores.idcuentacontable, else the invoice's) subtotal + IVA - retentions.  Lines: documento
-- @choice 'Compra' / iddocumento the purchase, documentoref 'Factura' / the invoice; entry type 'Prov'.
-- @choice The sale-document posting (stpAltaComprasContaRecFac, a new movement number): Cargo the customer's
-- @choice subaccount under "DEUDORES DIVERSOS" (or "DEUDORES VARIOS"; opened and linked as entity "Cliente" when
-- @choice missing) the document's total, Abono "COMPRAS BOLETOS" the total less IVA, Abono "IVA POR COBRAR" the IVA.
-- @choice Lines: documento 'Compra' / the purchase the document is linked to, documentoref 'Factura' or 'Recibo'.
-- @choice The payment posting (stpAltaComprasContaPago, a new movement number): Cargo each paid supplier invoice
-- @choice of a purchase to the supplier's account for the amount paid by the cheque, Cargo "COMPRAS BOLETOS" for
-- @choice what the cheque paid besides (advances, other invoices), Abono the cheque's bank account its total.
-- @choice Lines: documento 'CH' / the cheque (deleting the cheque deletes them), documentoref 'Compra'.
-- @choice Each account named by its fixed name (nomcuentafijo) is the first posting subaccount under that major
-- @choice account of the company, or the major account itself when it has none.
-- @choice Deleting a purchase deletes its links and its 'Compra' lines; the linked documents stay (each is deleted
-- @choice through its own window).  Deleting one link deletes the lines posted for that document of the purchase.

-- The purchase lines of a document, read by the postings that start from the document.
CREATE INDEX compras_detalles_tipo_documento ON "compras detalles" (iddocumento, tipodocumento);
