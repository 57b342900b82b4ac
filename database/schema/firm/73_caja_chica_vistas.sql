-- Views of petty cash and driver settlements.
-- Days between two dates (diastranscurridos, diasvencidos, diasporvencer) are differences of numdia(), the day
-- number that both engines give for a date.

-- @doc Petty-cash documents (petty cash "Caja" and driver settlements "Liq") with company, branch, supplier or driver, the amount paid by their register rows, the balance, the state ("Pendiente de pago", "Pagado", "Cancelado") and the days since their date. Written by: petty-cash procedures. Read by: Tqry.CajaChicaporNum, Tqry.CajaChicaNumMax, Tqry.CajaLiqChoferporNum, the payment window, petty-cash reports.
CREATE VIEW vista_caja_chica AS
SELECT x.*, x.total - x.cantidadpagada AS saldoapagar,
       CASE WHEN x.estadocaja = 'Cancelado' THEN 'Cancelado'
            WHEN x.total - x.cantidadpagada <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END AS estadoregistro
FROM (
SELECT c.idcajachica, c.idempresa, e.razonsocial, e.rfcempresa, c.idsucursal, s.razonsocial AS nomsucursal,
       c.tipocaja, c.numcajachica, c.numcajacomp, c.idproveedor, COALESCE(p.numproveedor, 0) AS numproveedor,
       COALESCE(p.nomproveedor, '') AS nomproveedor, COALESCE(p.tipoproveedor, '') AS tipoproveedor,
       COALESCE(p.tipopersona, ch.tipopersona, '') AS tipopersona, COALESCE(p.rfc, ch.rfc, '') AS rfc,
       p.idcuentacontable, cm.nomcuentacontable AS nomctamayor,
       c.idchofer, COALESCE(ch.numchofer, 0) AS numchofer, COALESCE(ch.nomchofer, '') AS nomchofer,
       c.ejercicio, c.mes, c.fecha, c.importe, c.importedescto, c.subtotal, c.iva, c.subtotalantret, c.retiva,
       c.retisr, c.total, c.ieps, c.nummovimiento, CAST(0 AS INTEGER) AS idfactura,
       numdia(CURRENT_DATE) - numdia(c.fecha) AS diastranscurridos,
       COALESCE((SELECT SUM(r.cantidadpagada) FROM "caja chica registro" r
                  WHERE r.idcajachica = c.idcajachica AND r.tiporegistro = 'Abono'
                    AND r.estadoregistro <> 'Cancelado'), 0) AS cantidadpagada, c.estadoregistro AS estadocaja, c.usuario, c.fechacreado
FROM "caja chica" c
LEFT JOIN empresas e ON e.idempresa = c.idempresa
LEFT JOIN sucursales s ON s.idsucursal = c.idsucursal
LEFT JOIN proveedores p ON p.idproveedor = c.idproveedor AND c.idproveedor > 0
LEFT JOIN choferes ch ON ch.idchofer = c.idchofer AND c.idchofer > 0
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = p.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
) x;

-- @doc Receipts of petty-cash documents with their document, the issuer's RFC and the accounts they post to. Written by: petty-cash line procedures. Read by: Tqry.CajaChicaDet, petty-cash UUID attachment lists, RFC totals.
CREATE VIEW vista_caja_chica_detalles AS
SELECT cd.idcajachicadetalle, cd.idcajachica, c.idempresa, c.idsucursal, c.tipocaja, c.numcajachica, c.numcajacomp,
       c.fecha, c.ejercicio, c.mes, c.idproveedor, c.idchofer,
       cd.numfacturacaja, cd.serie || CAST(cd.numfacturacaja AS VARCHAR(20)) AS numfaccompcaja, cd.descripcion,
       cd.importe, cd.importedescto, cd.subtotal, cd.porcentajeiva, cd.iva, cd.subtotalantret, cd.tieneretenciones,
       cd.porcentajeretiva, cd.porcentajeretisr, cd.retiva, cd.retisr, cd.total, cd.idrfc,
       COALESCE(rf.rfc, '') AS rfc, COALESCE(rf.nombre, '') AS nombre, COALESCE(rf.tipopersona, '') AS tipopersona,
       cd.idcuentacontable, cc.posicion, cc.numcuentacontable, cc.nomcuentacontable, cc.idctamayor,
       cm.numcuentacontable AS numctamayor, cm.nomcuentacontable AS nomctamayor, cm.nomcuentafijo AS nomctamayorfijo,
       cd.idcuentaiva, ci.nomcuentafijo AS nomctafijoiva, cd.idcuentaretiva, cd.idcuentaretisr,
       cd.porcentajeieps, cd.ieps, cd.serie, cd.uuid, cd.esfactura, cd.usuario, cd.fechacreado
FROM "caja chica detalles" cd
JOIN "caja chica" c ON c.idcajachica = cd.idcajachica
LEFT JOIN rfc rf ON rf.idrfc = cd.idrfc
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = cd.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN "catalogo cuentas contables" ci ON ci.idcuentacontable = cd.idcuentaiva;

-- @doc Register rows of petty-cash documents with the sundry-debtor or sundry-creditor document that took a settlement's balance (its account, major account and invoice). Written by: petty-cash register procedures. Read by: the driver-settlement window and printout (advances and deductions).
CREATE VIEW vista_caja_chica_registro AS
SELECT r.idcajachicaregistro, r.idcajachica, c.idempresa, c.idsucursal, c.tipocaja, c.numcajachica, c.idchofer,
       r.fecharegistro, r.estadoregistro, r.tiporegistro, r.formapago, r.cantidadpagada, r.saldoapagar,
       r.saldoanterior, r.saldonuevo, r.idcheque, r.idfichadeposito, r.iddocumento,
       dd.iddeudordiverso, COALESCE(dd.idcuentacontable, 0) AS idcuentadeudor,
       COALESCE(cdd.nomcuentacontable, '') AS nomcuentacontableddiv,
       COALESCE(mdd.nomcuentafijo, '') AS nomctamayorfijoddiv,
       COALESCE(fa.serie, '') AS seriefac, COALESCE(fa.numfactura, 0) AS numfactura,
       ad.idacreedordiverso, COALESCE(ad.idcuentacontable, 0) AS idcuentaacreed,
       COALESCE(cad.nomcuentacontable, '') AS nomcuentacontableadiv,
       COALESCE(mad.nomcuentafijo, '') AS nomctamayorfijoadiv, r.usuario, r.fechacreado
FROM "caja chica registro" r
JOIN "caja chica" c ON c.idcajachica = r.idcajachica
LEFT JOIN "deudores diversos" dd ON upper(r.formapago) = 'DEUDOR DIV' AND dd.iddeudordiverso = r.iddocumento
LEFT JOIN "catalogo cuentas contables" cdd ON cdd.idcuentacontable = dd.idcuentacontable
LEFT JOIN "catalogo cuentas contables" mdd ON mdd.idcuentacontable = cdd.idctamayor
LEFT JOIN facturas fa ON dd.documento = 'Fac' AND fa.idfactura = dd.iddocumento
LEFT JOIN "acreedores diversos" ad ON upper(r.formapago) = 'ACREED DIV' AND ad.idacreedordiverso = r.iddocumento
LEFT JOIN "catalogo cuentas contables" cad ON cad.idcuentacontable = ad.idcuentacontable
LEFT JOIN "catalogo cuentas contables" mad ON mad.idcuentacontable = cad.idctamayor;

-- @doc Register rows of petty-cash documents with the key and composed number of the paying payment. Written by: petty-cash register procedures. Read by: the supporting-statement builders (sundry-debtor families).
CREATE VIEW vista_caja_reg AS
SELECT r.idcajachicaregistro, r.idcajachica, r.fecharegistro, r.estadoregistro, r.tiporegistro, r.formapago,
       r.cantidadpagada, r.idcheque, r.idfichadeposito, r.iddocumento, ch.tipocheque, COALESCE(tc.clavecheque, '') AS clavecheque,
       COALESCE(ch.numchequecomp, '') AS numchequecomp, COALESCE(ch.numcheque, 0) AS numcheque, ch.fecha AS fechacheque
FROM "caja chica registro" r
LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque;

-- @doc Petty-cash documents by receipt line and register row, with the prorating bases (line amount, IVA, document total) and, for a settlement whose balance went to a sundry-creditor document, the payment that paid that document. Written by: nobody (derived). Read by: Tconta.RepLiqChoferesPag, Tconta.RepLiqChoferesPend.
CREATE VIEW vista_caja_chica_pagos_det AS
SELECT c.idcajachica, c.idempresa, c.idsucursal, c.tipocaja, c.idchofer, COALESCE(chf.numchofer, 0) AS numchofer,
       COALESCE(chf.nomchofer, '') AS nomchofer, c.numcajachica, c.numcajacomp, c.ejercicio, c.mes, c.fecha, c.total,
       c.ejercicio AS ejerciciocaja, c.mes AS mescaja,
       COALESCE((SELECT SUM(r.cantidadpagada) FROM "caja chica registro" r
                  WHERE r.idcajachica = c.idcajachica AND r.tiporegistro = 'Abono'
                    AND r.estadoregistro <> 'Cancelado'), 0) AS cantidadpagadacaja,
       cd.idcajachicadetalle, cd.subtotal AS importedet, cd.iva AS ivadet, c.total AS totaldet,
       cm.nomcuentafijo AS nomctamayorfijodet,
       r.idcajachicaregistro, r.fecharegistro, r.tiporegistro, r.formapago, r.cantidadpagada,
       COALESCE(ch.idcheque, 0) AS idchequeacred, ar.fecharegistro AS fecharegistroacred,
       COALESCE(ar.cantidadpagada, 0) AS cantidadpagadaacred, bc.nombanco AS nombancoacred,
       bc.cuentabancaria AS cuentabancariaacred, ch.tipocheque AS tipochequeacred, tc.clavecheque AS clavechequeacred,
       ch.numchequecomp AS numchequecompacred
FROM "caja chica" c
JOIN "caja chica detalles" cd ON cd.idcajachica = c.idcajachica
JOIN "caja chica registro" r ON r.idcajachica = c.idcajachica
LEFT JOIN choferes chf ON chf.idchofer = c.idchofer AND c.idchofer > 0
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = cd.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN "caja chica registro" ra ON ra.idcajachica = c.idcajachica AND upper(ra.formapago) = 'ACREED DIV'
LEFT JOIN "acreedores diversos registro" ar ON ar.idacreedordiverso = ra.iddocumento AND ar.idcheque > 0
LEFT JOIN cheques ch ON ch.idcheque = ar.idcheque
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = ch.idbancocuenta AND bc.idcuentacontable > 0;
