-- Views of deposits, deposit vouchers and their lines.

-- @doc Deposits (collection reports) with their bank account and the sum of their vouchers. Written by: deposit procedures. Read by: deposit supervision (vista_depositos by company, branch, year and account), deposit lists.
CREATE VIEW vista_depositos AS
SELECT d.iddeposito, d.idempresa, d.idsucursal, d.idbancocuenta, d.numdeposito, d.ejercicio, d.mes,
       COALESCE((SELECT SUM(f.totalficha) FROM "fichas deposito" f WHERE f.iddeposito = d.iddeposito), 0) AS totaldeposito,
       bc.nombanco, bc.cuentabancaria, cc.nomcuentacontable, d.usuario, d.fechacreado
FROM depositos d
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = d.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idbancocuenta;

-- @doc Deposit vouchers with their deposit, bank account (number, currency, bank name and key) and the account's ledger subaccount. Written by: voucher procedures. Read by: Tqry.FichasporID, Tqry.UltFicha, deposit totals, statement pick lists, loans between companies.
CREATE VIEW vista_fichas_deposito AS
SELECT f.iddeposito, f.idempresa, f.idsucursal, d.idbancocuenta, d.numdeposito, d.ejercicio, d.mes,
       bc.cuentabancaria, m.tipomoneda, bc.nombanco, bc.clave, cc.idcuentacontable, cc.posicion, cc.numcuentacontable,
       cc.nomcuentacontable, cc.nomcuentafijo, cc.naturaleza, COALESCE(bc.esfiscal, cc.esfiscal) AS esfiscal,
       f.idficha, f.numficha, f.numfichacomp, f.fecha, f.totalficha, f.tipocambio, f.comisiongrav, f.comisionexe,
       f.iva, f.eliminado, f.estadoregistro, f.numlog, f.usuario, f.fechacreado
FROM "fichas deposito" f
JOIN depositos d ON d.iddeposito = f.iddeposito
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = d.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN monedas m ON m.idmoneda = bc.idmoneda
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = d.idbancocuenta;

-- @doc Lines of deposit vouchers with their voucher, deposit and bank account, collection type and payer's bank; nomcuentacontable is the bank account's ledger name. Written by: voucher-line procedures. Read by: voucher lookups (Tfunc.BuscaDatosFicha), net paid amount and balance checks, statement pick lists, earlier vouchers of an invoice.
CREATE VIEW vista_fichas_detalles AS
SELECT f.idficha, f.iddeposito, f.numficha, f.numfichacomp, f.fecha, f.totalficha, f.estadoregistro,
       d.ejercicio, month(f.fecha) AS mes, f.idempresa, f.idsucursal, d.idbancocuenta, d.numdeposito,
       cb.nomcuentacontable,
       l.idfichadetalle, l.idfactura, l.idfacturaregistro, l.idremision, l.idremisionregistro, l.idrecibo,
       l.idreciboregistro, l.idanticipo, l.idprestamo, l.iddeudordiverso, l.iddeudordiversoregistro,
       l.idacreedordiverso, l.idcomision, l.idnota, l.idnotaregistro, l.idcuentacontable,
       cl.nomcuentacontable AS nomcuentacontabledet, l.cantidadpagada, l.formapago, l.numcobro, l.idcobranza,
       cob.nomcobranza, cob.tipocobranza, cob.clave AS clavepago, l.idbanco, b.nombanco, b.clave AS clavebanco,
       l.idcheque, l.idtarjetacredito, l.descripcion, l.idbancosatorig, l.numctaorig, l.rfc, l.comisiongrav,
       l.comisionexe, l.ivacomision, l.restar, l.usuario, l.fechacreado
FROM "fichas deposito detalles" l
JOIN "fichas deposito" f ON f.idficha = l.idficha
JOIN depositos d ON d.iddeposito = f.iddeposito
LEFT JOIN "catalogo cuentas contables" cb ON cb.idcuentacontable = d.idbancocuenta
LEFT JOIN "catalogo cuentas contables" cl ON cl.idcuentacontable = l.idcuentacontable
LEFT JOIN cobranzas cob ON cob.idcobranza = l.idcobranza
LEFT JOIN bancos b ON b.idbanco = l.idbanco;

-- @doc Lines of deposit vouchers with the voucher, the deposit, the bank account and the collected document (number, series, amount, balance, customer, payment-complement document). Written by: voucher procedures. Read by: Tqry.DepositosList, Tqry.DepositosTop5, Tqry.ComprasEdoCta, the deposit and collection-report windows.
CREATE VIEW vista_depositos_detalles AS
SELECT d.iddeposito, d.idempresa, d.idsucursal, d.idbancocuenta, d.numdeposito, d.ejercicio, d.mes,
       bc.cuentabancaria, cb.posicion, cb.numcuentacontable, cb.nomcuentacontable, cb.nomcuentafijo,
       COALESCE(bc.esfiscal, cb.esfiscal) AS esfiscal,
       f.idficha, f.numficha, f.numfichacomp, f.fecha, f.totalficha,
       l.idfichadetalle, l.idfactura, l.idfacturaregistro, l.idremision, l.idremisionregistro, l.idrecibo,
       l.idreciboregistro, l.idanticipo, l.idprestamo, l.iddeudordiverso, l.iddeudordiversoregistro,
       l.idacreedordiverso, l.idnota, l.idnotaregistro, l.idcomision, l.idcuentacontable, l.cantidadpagada,
       l.formapago, l.numcobro, l.idcobranza, cob.nomcobranza, cob.clave AS clavecobranza, cob.tipocobranza,
       l.idbanco, b.banco, b.nombanco, b.clave AS clavebanco, l.descripcion, l.restar,
       COALESCE(fa.numfactura, re.numremision, rc.numrecibo, 0) AS numdocumento,
       COALESCE(fa.serie, re.prefijo, rc.prefijo, '') AS seriedocumento,
       COALESCE(fa.totalpagar, re.totalpagar, rc.totalpagar, 0) AS totalpagar,
       COALESCE(fa.saldoapagar, re.saldoapagar, rc.saldoapagar, 0) AS saldoapagar,
       COALESCE(fa.tipopago, re.tipopago, rc.tipopago, '') AS tipopago,
       COALESCE(cl.idcliente, 0) AS idcliente, COALESCE(cl.numcliente, 0) AS numcliente,
       COALESCE(cl.nomcliente, fa.nomcliente, '') AS nomcliente,
       COALESCE(fr.documento, '') AS documentofacreg,
       CASE WHEN upper(fr.documento) = 'COMPLPAGO' THEN fr.iddocumento ELSE 0 END AS idfacturacomplpago,
       COALESCE(cp.serie, '') AS seriecomplpago, COALESCE(cp.numfactura, 0) AS numfacturacomplpago
FROM "fichas deposito detalles" l
JOIN "fichas deposito" f ON f.idficha = l.idficha
JOIN depositos d ON d.iddeposito = f.iddeposito
LEFT JOIN "bancos cuentas" bc ON bc.idcuentacontable = d.idbancocuenta AND bc.idcuentacontable > 0
LEFT JOIN "catalogo cuentas contables" cb ON cb.idcuentacontable = d.idbancocuenta
LEFT JOIN cobranzas cob ON cob.idcobranza = l.idcobranza
LEFT JOIN bancos b ON b.idbanco = l.idbanco
LEFT JOIN facturas fa ON fa.idfactura = l.idfactura AND l.idfactura > 0
LEFT JOIN remisiones re ON re.idremision = l.idremision AND l.idremision > 0
LEFT JOIN recibos rc ON rc.idrecibo = l.idrecibo AND l.idrecibo > 0
LEFT JOIN clientes cl ON cl.idcliente = COALESCE(fa.idcliente, re.idcliente, rc.idcliente)
LEFT JOIN "facturas registro" fr ON fr.idfacturaregistro = l.idfacturaregistro AND l.idfacturaregistro > 0
-- A payment-complement row names its payment record ("facturas complpago"); the complement's series and
-- number are those of the receipt that record belongs to.
LEFT JOIN "facturas complpago" fcp ON fcp.idfacturacomplpago = fr.iddocumento AND upper(fr.documento) = 'COMPLPAGO'
LEFT JOIN facturas cp ON cp.idfactura = fcp.idfactura;

-- @doc Cheques received from customers in deposit vouchers (voucher lines paid by cheque) with the issuing bank. Written by: voucher-line procedures. Read by: the deposited-cheque picker of the bank statement (banco is the issuing bank's id, compared with the statement line's idbanco).
CREATE VIEW vista_fichas_cheques AS
SELECT l.idfichadetalle, l.idficha, f.numficha, f.fecha, f.idempresa, f.idsucursal, d.idbancocuenta, l.numcobro,
       l.idbanco, l.idbanco AS banco, b.nombanco AS nombancocheque, l.cantidadpagada, l.formapago,
       -- The voucher line's description as stpDescFicha words it for a cheque: voucher number, date,
       -- amount, then the cheque's number and the payer's bank when known.
       'Ficha ' || CASE WHEN TRIM(f.numfichacomp) <> '' THEN TRIM(f.numfichacomp) ELSE CAST(f.numficha AS TEXT) END ||
       ' del ' || SUBSTR(CAST(f.fecha AS TEXT), 9, 2) || '/' || SUBSTR(CAST(f.fecha AS TEXT), 6, 2) || '/' || SUBSTR(CAST(f.fecha AS TEXT), 1, 4) || ' por ' ||
       CASE WHEN f.totalficha <= -50 THEN '-' ELSE '' END || CAST((ABS(f.totalficha) + 50) / 10000 AS TEXT) || '.' ||
       CASE WHEN (ABS(f.totalficha) + 50) / 100 % 100 < 10 THEN '0' ELSE '' END || CAST((ABS(f.totalficha) + 50) / 100 % 100 AS TEXT) || ' Cheque' ||
       CASE WHEN l.numcobro > 0 THEN ' No. ' || CAST(l.numcobro AS TEXT) ELSE '' END ||
       CASE WHEN l.idbanco > 0 AND TRIM(COALESCE(b.nombanco, '')) <> '' THEN ' ' || TRIM(b.nombanco) ELSE '' END
           AS descficha
FROM "fichas deposito detalles" l
JOIN "fichas deposito" f ON f.idficha = l.idficha
JOIN depositos d ON d.iddeposito = f.iddeposito
LEFT JOIN bancos b ON b.idbanco = l.idbanco
WHERE upper(l.formapago) = 'CHEQUE';
