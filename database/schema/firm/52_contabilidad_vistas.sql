-- Views of the ledger, journal entries, opening and year balances.
-- The major account of a movement posted straight to a major account is that account itself.

-- @doc Ledger lines with the account posted and its major account, split into cargo and abono, and an exchange-difference mark. Written by: nobody (view). Read by: document entry viewers, supervision windows, tax and financial reports, balance checks.
-- @choice The document ids (idcheque, idficha, iddeposito, idfactura, idremision, idcajachica, idnomina, idprestamo, iddeudordiverso, idanticipo, idacreedordiverso, idnota, idimpuesto) are read from the line's document codes ("CH", "Ficha", "Fac", "Rem", "Caja", "Nom", the loan codes, "Deudor Div" and the employee and other loans paid out, "Anti", "Acreed Div" and third-party payments, "Nota", "Imp Fed.") and, for a loan, from its journal entry; 0 when the line has none.
-- @choice esfluctuacion is 1 for lines posted to an account registered as the fluctuation account of another account, or to a subaccount whose fixed name is "Fluctuacion Cambiaria", "Ganancia Cambiaria" or "Perdida Cambiaria".
CREATE VIEW vista_contabilidad AS
SELECT co.idcontabilidad, co.idempresa, co.nummovimiento, co.tipomovimiento, co.idcuentacontable, co.importe,
       co.iddocumento, co.documento, co.iddocumentoref, co.documentoref, co.iddocumentoref2, co.documentoref2,
       co.iddocumentodet, co.documentodet, co.tipopoliza, co.numpoliza, co.fecha, co.ejercicio, co.mes,
       co.idrfc, co.descripcion, co.porciva, co.esexenta, co.numdocumento, co.numdocumentoref,
       co.idpoliza, co.idpolizadet, co.idpolizadoc, co.referencia, co.tipocambio, co.esquemaant,
       co.usuario, co.fechacreado,
       CASE WHEN upper(co.tipomovimiento) = 'CARGO' THEN co.importe ELSE 0 END AS cargo,
       CASE WHEN upper(co.tipomovimiento) = 'ABONO' THEN co.importe ELSE 0 END AS abono,
       c.idsucursal, c.numcuentacontable, c.nomcuentacontable, c.nomcuentafijo, c.nivelcuenta, c.posicion,
       c.naturaleza, c.tipocuenta, c.esctamayor, c.esctatitulo, c.esfiscal, c.idantecesor,
       CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END AS idctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable ELSE COALESCE(m.numcuentacontable, '') END AS numctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END AS nomctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentafijo ELSE COALESCE(m.nomcuentafijo, '') END AS nomctamayorfijo,
       CASE WHEN upper(c.nomcuentafijo) IN ('FLUCTUACION CAMBIARIA', 'GANANCIA CAMBIARIA', 'PERDIDA CAMBIARIA') THEN 1
            WHEN EXISTS (SELECT 1 FROM "cuentas contables fluctuacion" cf WHERE cf.idcuentafluctuacion = co.idcuentacontable) THEN 1
            ELSE 0 END AS esfluctuacion,
       CASE WHEN co.documentoref = 'CH' THEN co.iddocumentoref WHEN co.documento = 'CH' THEN co.iddocumento ELSE 0 END AS idcheque,
       CASE WHEN co.documentoref = 'Ficha' THEN co.iddocumentoref WHEN co.documento = 'Ficha' THEN co.iddocumento
            WHEN co.documentoref2 = 'Ficha' THEN co.iddocumentoref2 ELSE 0 END AS idficha,
       COALESCE(fd.iddeposito, 0) AS iddeposito,
       CASE WHEN co.documento = 'Fac' THEN co.iddocumento WHEN co.documentoref = 'Fac' THEN co.iddocumentoref ELSE 0 END AS idfactura,
       CASE WHEN co.documento = 'Rem' THEN co.iddocumento WHEN co.documentoref = 'Rem' THEN co.iddocumentoref ELSE 0 END AS idremision,
       CASE WHEN co.documento = 'Caja' THEN co.iddocumento WHEN co.documentoref = 'Caja' THEN co.iddocumentoref ELSE 0 END AS idcajachica,
       CASE WHEN co.documento = 'Nom' THEN co.iddocumento ELSE 0 END AS idnomina,
       CASE WHEN p.idprestamo > 0 THEN p.idprestamo
            WHEN upper(co.documento) IN ('PRES BAN', 'PRES EXT', 'PRES OTROS') THEN co.iddocumento
            WHEN co.documentoref = 'Pres Otros' THEN co.iddocumentoref ELSE 0 END AS idprestamo,
       CASE WHEN co.documento IN ('Deudor Div', 'Doc por Cob', 'Pres Per', 'Pres Otros') THEN co.iddocumento
            WHEN co.documentoref IN ('Deudor Div', 'Doc por Cob') THEN co.iddocumentoref ELSE 0 END AS iddeudordiverso,
       CASE WHEN co.documento = 'Anti' THEN co.iddocumento
            WHEN co.documentoref = 'Anti' THEN co.iddocumentoref ELSE 0 END AS idanticipo,
       CASE WHEN co.documento IN ('Acreed Div', 'Pres Ter') THEN co.iddocumento
            WHEN co.documentoref IN ('Acreed Div', 'Pres Ter') THEN co.iddocumentoref ELSE 0 END AS idacreedordiverso,
       CASE WHEN co.documento = 'Nota' THEN co.iddocumento
            WHEN co.documentoref = 'Nota' THEN co.iddocumentoref ELSE 0 END AS idnota,
       CASE WHEN co.documento = 'Imp Fed.' THEN co.iddocumento ELSE 0 END AS idimpuesto
FROM contabilidad co
JOIN "catalogo cuentas contables" c ON c.idcuentacontable = co.idcuentacontable
LEFT JOIN "catalogo cuentas contables" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0
LEFT JOIN polizas p ON p.idpoliza = co.idpoliza AND co.idpoliza > 0
LEFT JOIN "fichas deposito" fd ON fd.idficha =
          CASE WHEN co.documentoref = 'Ficha' THEN co.iddocumentoref WHEN co.documento = 'Ficha' THEN co.iddocumento
               WHEN co.documentoref2 = 'Ficha' THEN co.iddocumentoref2 ELSE 0 END;

-- @doc Ledger movements with their account and major account, for the grouped summaries of documents. Written by: nobody (view). Read by: petty-cash settlement and loan summaries.
CREATE VIEW vista_contabilidad_cuentas AS
SELECT co.idcontabilidad, co.idempresa, co.nummovimiento, co.fecha, co.ejercicio, co.mes, co.tipopoliza,
       co.documento, co.iddocumento, co.documentoref, co.iddocumentoref, co.tipomovimiento, co.importe,
       CASE WHEN upper(co.tipomovimiento) = 'CARGO' THEN co.importe ELSE 0 END AS cargo,
       CASE WHEN upper(co.tipomovimiento) = 'ABONO' THEN co.importe ELSE 0 END AS abono,
       CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END AS idctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable ELSE COALESCE(m.numcuentacontable, '') END AS numctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END AS nomctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentafijo ELSE COALESCE(m.nomcuentafijo, '') END AS nomctamayorfijo,
       c.esctamayor, c.idcuentacontable, c.posicion, c.numcuentacontable, c.nomcuentacontable, c.nomcuentafijo,
       c.naturaleza
FROM contabilidad co
JOIN "catalogo cuentas contables" c ON c.idcuentacontable = co.idcuentacontable
LEFT JOIN "catalogo cuentas contables" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0;

-- @doc One balance row per ledger movement: cargo, abono and the movement's effect on the balance by the account's nature, with account and major account. Written by: nobody (view). Read by: trial balances, account balances at a date, period sums, year-closing computations.
-- @choice ejerciciocierre is the fiscal year of movements that belong to a year closing (journal-entry class or document beginning with "Cierre Anual"), 0 for every other movement.
CREATE VIEW vista_cuentas_saldos AS
SELECT co.idcontabilidad, co.idempresa, c.idsucursal, co.idcuentacontable, c.nivelcuenta, c.posicion,
       c.numcuentacontable, c.nomcuentacontable, c.nomcuentafijo, c.naturaleza, c.tipocuenta, c.esctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END AS idctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable ELSE COALESCE(m.numcuentacontable, '') END AS numctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END AS nomctamayor,
       co.fecha, co.ejercicio, co.mes, co.tipopoliza, co.documento,
       CASE WHEN upper(co.tipomovimiento) = 'CARGO' THEN co.importe ELSE 0 END AS cargo,
       CASE WHEN upper(co.tipomovimiento) = 'ABONO' THEN co.importe ELSE 0 END AS abono,
       CASE WHEN upper(c.naturaleza) = 'ACREEDORA'
            THEN CASE WHEN upper(co.tipomovimiento) = 'ABONO' THEN co.importe ELSE -co.importe END
            ELSE CASE WHEN upper(co.tipomovimiento) = 'CARGO' THEN co.importe ELSE -co.importe END END AS saldo,
       CASE WHEN co.tipopoliza LIKE 'Cierre Anual%' OR co.documento LIKE 'Cierre Anual%' THEN co.ejercicio ELSE 0 END AS ejerciciocierre
FROM contabilidad co
JOIN "catalogo cuentas contables" c ON c.idcuentacontable = co.idcuentacontable
LEFT JOIN "catalogo cuentas contables" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0;

-- @doc Ledger movements with the year and month of the bank statement that holds the paying cheque, for the exchange gain-or-loss accounts. Written by: nobody (view). Read by: exchange gain-or-loss queries of the tax reports.
-- @choice ejercicioedo and mesedo are those of the first statement line of the paying cheque or transfer; a movement without one keeps its own year and month.
CREATE VIEW vista_conta_ganan_perd_cambiaria AS
SELECT v.idcontabilidad, v.idempresa, v.idsucursal, v.idcuentacontable, v.posicion, v.nomcuentacontable,
       v.naturaleza, v.idctamayor, v.posicionctamayor, v.nomctamayor, v.nomctamayorfijo,
       v.fecha, v.ejercicio, v.mes, v.tipopoliza, v.documento, v.iddocumento, v.documentoref, v.iddocumentoref,
       v.tipomovimiento, v.importe, v.cargo, v.abono,
       CASE WHEN upper(v.naturaleza) = 'ACREEDORA' THEN v.abono - v.cargo ELSE v.cargo - v.abono END AS saldo,
       COALESCE((SELECT MIN(ec.ejercicio * 100 + ec.mes) / 100
                 FROM "estados cuenta detalles" ed JOIN "estados cuenta" ec ON ec.idestadocuenta = ed.idestadocuenta
                 WHERE v.documentoref = 'CH' AND ed.idcheque = v.iddocumentoref), v.ejercicio) AS ejercicioedo,
       COALESCE((SELECT MIN(ec.ejercicio * 100 + ec.mes) % 100
                 FROM "estados cuenta detalles" ed JOIN "estados cuenta" ec ON ec.idestadocuenta = ed.idestadocuenta
                 WHERE v.documentoref = 'CH' AND ed.idcheque = v.iddocumentoref), v.mes) AS mesedo
FROM vista_contabilidad v;

-- @doc Journal lines of each year and month with the data of their source document (petty cash, invoice, nómina, remission, note) and paying document (cheque, deposit voucher, note, advance). Written by: nobody (view). Read by: detailed trial balance (cuadre).
CREATE VIEW vista_balanza_detallada AS
SELECT co.idcontabilidad, co.idempresa, co.ejercicio, co.mes, co.fecha, co.tipopoliza, co.nummovimiento,
       co.documentoref, co.iddocumentoref,
       COALESCE(tc.clavecheque, '') AS clavecheque,
       COALESCE(ch.numchequecomp, '') AS numchequecomp,
       COALESCE(ch.beneficiario, '') AS beneficiario,
       COALESCE(fd.numfichacomp, '') AS numfichacomp,
       COALESCE(n.numnota, 0) AS numnota,
       COALESCE(n.tiponota, '') AS tiponota,
       COALESCE(ncl.nomcliente, '') AS nomclientenota,
       COALESCE(npr.nomproveedor, '') AS nomproveedornota,
       COALESCE(an.numanticipo, 0) AS numanticipo,
       COALESCE(an.tipoanticipo, '') AS tipoanticipo,
       COALESCE(acl.nomcliente, '') AS nomclienteanti,
       COALESCE(apr.nomproveedor, '') AS nomproveedoranti,
       co.documento, co.iddocumento,
       COALESCE(cc.numcajacomp, '') AS numcajacomp,
       COALESCE(fa.numfactura, 0) AS numfactura,
       COALESCE(nom.numperiodo, 0) AS numperiodo,
       COALESCE(re.numremision, 0) AS numremision,
       co.numpoliza,
       COALESCE(cpr.nomproveedor, '') AS nomproveedorcaja,
       COALESCE(fa.tipofactura, '') AS tipofactura,
       COALESCE(fa.nomcliente, '') AS nomcliente,
       COALESCE(fa.nomproveedor, '') AS nomproveedor,
       COALESCE(re.tiporemision, '') AS tiporemision,
       COALESCE(rcl.nomcliente, '') AS nomclienterem,
       COALESCE(rpr.nomproveedor, '') AS nomproveedorrem,
       co.descripcion,
       CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END AS idctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END AS nomctamayor,
       c.idcuentacontable, c.posicion, c.nomcuentacontable,
       CASE WHEN upper(co.tipomovimiento) = 'CARGO' THEN co.importe ELSE 0 END AS cargo,
       CASE WHEN upper(co.tipomovimiento) = 'ABONO' THEN co.importe ELSE 0 END AS abono
FROM contabilidad co
JOIN "catalogo cuentas contables" c ON c.idcuentacontable = co.idcuentacontable
LEFT JOIN "catalogo cuentas contables" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0
LEFT JOIN cheques ch ON co.documentoref = 'CH' AND ch.idcheque = co.iddocumentoref
LEFT JOIN "tipos cheque" tc ON tc.tipocheque = ch.tipocheque
LEFT JOIN "fichas deposito" fd ON co.documentoref = 'Ficha' AND fd.idficha = co.iddocumentoref
LEFT JOIN notas n ON (co.documentoref = 'Nota' AND n.idnota = co.iddocumentoref)
                  OR (co.documento = 'Nota' AND co.documentoref = '' AND n.idnota = co.iddocumento)
LEFT JOIN clientes ncl ON ncl.idcliente = n.idcliente
LEFT JOIN proveedores npr ON npr.idproveedor = n.idproveedor
LEFT JOIN anticipos an ON co.documentoref = 'Anti' AND an.idanticipo = co.iddocumentoref
LEFT JOIN clientes acl ON acl.idcliente = an.idcliente
LEFT JOIN proveedores apr ON apr.idproveedor = an.idproveedor
LEFT JOIN "caja chica" cc ON co.documento = 'Caja' AND cc.idcajachica = co.iddocumento
LEFT JOIN proveedores cpr ON cpr.idproveedor = cc.idproveedor
LEFT JOIN facturas fa ON co.documento = 'Fac' AND fa.idfactura = co.iddocumento
LEFT JOIN nominas nom ON co.documento = 'Nom' AND nom.idnomina = co.iddocumento
LEFT JOIN remisiones re ON co.documento = 'Rem' AND re.idremision = co.iddocumento
LEFT JOIN clientes rcl ON rcl.idcliente = re.idcliente
LEFT JOIN proveedores rpr ON rpr.idproveedor = re.idproveedor;

-- @doc Journal-entry headers with their type (number, name, class) and third party. Written by: nobody (view). Read by: diary, purchases, wage-tax and loan entries, tax closing, supervision windows.
CREATE VIEW vista_polizas AS
SELECT p.idpoliza, p.idempresa, p.idsucursal, p.numpoliza, p.ejercicio, p.mes, p.idtipopoliza,
       COALESCE(t.numtipopoliza, 0) AS numtipopoliza,
       COALESCE(t.nomtipopoliza, '') AS nomtipopoliza,
       COALESCE(t.tipopoliza, '') AS tipopoliza,
       p.descripcion, p.subtotal, p.iva, p.total, p.fecha, p.idrfc,
       COALESCE(r.rfc, '') AS rfc,
       COALESCE(r.nombre, '') AS nombre,
       p.formapago, p.cantidadpagada, p.saldoapagar, p.idprestamo, p.estadoregistro,
       p.usuario, p.fechacreado
FROM polizas p
LEFT JOIN "tipos polizas" t ON t.idtipopoliza = p.idtipopoliza
LEFT JOIN rfc r ON r.idrfc = p.idrfc;

-- @doc Journal-entry lines with their account, major account, entry header and document. Written by: nobody (view). Read by: diary entry, wage-tax and loan entries, entry summaries per account.
CREATE VIEW vista_polizas_detalles AS
SELECT d.idpolizadet, d.idpoliza, p.idempresa, p.idsucursal, p.numpoliza, p.ejercicio, p.mes, p.idtipopoliza,
       COALESCE(t.tipopoliza, '') AS tipopoliza, p.idprestamo,
       d.idcuentacontable, c.numcuentacontable, c.nomcuentacontable, c.nomcuentafijo, c.posicion, c.naturaleza,
       CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END AS idctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END AS nomctamayor,
       CASE WHEN c.esctamayor = 1 THEN c.nomcuentafijo ELSE COALESCE(m.nomcuentafijo, '') END AS nomctamayorfijo,
       d.cargo, d.abono, d.fecha, d.descripcion AS descripciondet, d.idpolizadoc,
       COALESCE(pd.tipodocumento, '') AS tipodocumento,
       COALESCE(pd.referencia, '') AS referencia,
       COALESCE(pd.descripcion, '') AS descripciondoc,
       d.usuario, d.fechacreado
FROM "polizas detalles" d
JOIN polizas p ON p.idpoliza = d.idpoliza
LEFT JOIN "tipos polizas" t ON t.idtipopoliza = p.idtipopoliza
LEFT JOIN "catalogo cuentas contables" c ON c.idcuentacontable = d.idcuentacontable
LEFT JOIN "catalogo cuentas contables" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0
LEFT JOIN "polizas documentos" pd ON pd.idpolizadoc = d.idpolizadoc;

-- @doc Documents captured in journal entries with their accounts, third party and entry header. Written by: nobody (view). Read by: diary entry and supplier-returns entry.
CREATE VIEW vista_polizas_documentos AS
SELECT pd.*,
       p.idempresa, p.idsucursal, p.numpoliza, p.ejercicio, p.mes, p.fecha,
       COALESCE(c.posicion, 0) AS posicion,
       COALESCE(c.numcuentacontable, '') AS numcuentacontable,
       COALESCE(c.nomcuentacontable, '') AS nomcuentacontable,
       COALESCE(c.nomcuentafijo, '') AS nomcuentafijo,
       COALESCE(ci.nomcuentacontable, '') AS nomcuentaiva,
       COALESCE(r.rfc, '') AS rfc,
       COALESCE(r.nombre, '') AS nomrfc,
       COALESCE(r.tipopersona, '') AS tipopersona
FROM "polizas documentos" pd
JOIN polizas p ON p.idpoliza = pd.idpoliza
LEFT JOIN "catalogo cuentas contables" c ON c.idcuentacontable = pd.idcuentacontable
LEFT JOIN "catalogo cuentas contables" ci ON ci.idcuentacontable = pd.idcuentaiva
LEFT JOIN rfc r ON r.idrfc = pd.idrfc;

-- @doc Payments registered against journal entries, with the entry's company, period, number and type. Written by: nobody (view). Read by: wage and social-security statements, payment window.
CREATE VIEW vista_polizas_registro AS
SELECT r.idpolizaregistro, r.idpoliza, p.idempresa, p.idsucursal, p.ejercicio, p.mes, p.numpoliza,
       p.idtipopoliza, COALESCE(t.tipopoliza, '') AS tipopoliza, COALESCE(t.nomtipopoliza, '') AS nomtipopoliza,
       p.descripcion, p.total, p.saldoapagar,
       r.fecharegistro, r.tiporegistro, r.formapago, r.cantidadpagada, r.idcheque, r.idfichadeposito,
       r.idtarjetacredito, r.estadoregistro, r.usuario, r.fechacreado
FROM "polizas registro" r
JOIN polizas p ON p.idpoliza = r.idpoliza
LEFT JOIN "tipos polizas" t ON t.idtipopoliza = p.idtipopoliza;

-- @doc Journal-entry types. Written by: nobody (view). Read by: journal-entry type lookups.
CREATE VIEW vista_tipo_polizas AS
SELECT t.idtipopoliza, t.numtipopoliza, t.nomtipopoliza, t.tipopoliza, t.usuario, t.fechacreado
FROM "tipos polizas" t;

-- @doc Kinds of year balance. Written by: nobody (view). Read by: year-balance procedure.
CREATE VIEW vista_tipos_saldo AS
SELECT t.idtiposaldo, t.tiposaldo, t.nomtiposaldo FROM "tipos saldo" t;

-- @doc Year balances of each company and branch with the kind's names. Written by: nobody (view). Read by: tax reports (IVA balance in favour, IETU credit, profit coefficients).
CREATE VIEW vista_saldos_ejercicio AS
SELECT s.idsaldoejercicio, s.idempresa, s.idsucursal, s.idtiposaldo, t.tiposaldo, t.nomtiposaldo, s.ejercicio, s.saldo,
       s.usuario, s.fechacreado
FROM "saldos ejercicio" s
JOIN "tipos saldo" t ON t.idtiposaldo = s.idtiposaldo;
