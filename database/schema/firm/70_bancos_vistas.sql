-- Views of banks, bank accounts, treasury catalogues, bank statements and the reconciliation.

-- @doc Collection banks (vista_bancos). Written by: stpAltaBancosCobros. Read by: Ttbl.Bancos, bank lookups by name.
CREATE VIEW vista_bancos AS
SELECT idbanco, banco, nombanco, clave, usuario, fechacreado
FROM bancos;

-- @doc Bank accounts with their registration state, currency, ledger subaccount and major account, and the bank's RFC; idcuentacontable is the id the other treasury tables carry as idbancocuenta. Written by: bank-account procedures. Read by: Tqry.BancosNomCta, Tqry.BancosID, Tqry.BancosCtasporNum, bank-account list fillers.
CREATE VIEW vista_bancos_cuentas AS
SELECT bc.idbancocuenta, bc.idempresa, bc.idsucursal, bc.idbanco, bc.numbanco, bc.nombanco, bc.clave,
       bc.cuentabancaria, bc.clabe, bc.idmoneda, m.tipomoneda, m.descripcion, m.simbolo,
       r.idbancocuentaregistro, r.fecharegistro, r.tiporegistro,
       COALESCE(r.estadoregistro, 'Activo') AS estadoregistro, r.fechabaja,
       bc.saldo, bc.iniciocheques, bc.numsucursal, bc.nomsucursal,
       bc.idcuentacontable, cc.nivelcuenta, cc.numnivel, cc.posicion, cc.numcuentacontable, cc.nomcuentacontable,
       cc.nomcuentafijo, cc.naturaleza, cc.tipocuenta, cc.idantecesor, cc.esctamayor, cc.idctamayor,
       cm.numcuentacontable AS numctamayor, cm.nomcuentacontable AS nomctamayor, cm.nomcuentafijo AS nomctamayorfijo,
       bc.esfiscal, bc.idrfc, rf.rfc AS rfc, rf.nombre AS nombre,
       bc.idcuentafluctuacion, bc.filtrobancos, bc.idtipocuentabanco, t.tipocuentabanco, bc.idbancosat,
       bc.nombanco || ' - ' || bc.cuentabancaria AS nomcuentabancocve, bc.usuario, bc.fechacreado
FROM "bancos cuentas" bc
LEFT JOIN "bancos cuentas registro" r ON r.idbancocuentaregistro =
    (SELECT MAX(r2.idbancocuentaregistro) FROM "bancos cuentas registro" r2 WHERE r2.idbancocuenta = bc.idbancocuenta)
LEFT JOIN monedas m ON m.idmoneda = bc.idmoneda
LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = bc.idcuentacontable
LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
LEFT JOIN rfc rf ON rf.idrfc = bc.idrfc
LEFT JOIN "tipo cuentas banco" t ON t.idtipocuentabanco = bc.idtipocuentabanco;

-- @doc Kinds of bank account. Written by: schema script. Read by: Tfunc.LlenaTiposCuentaBanco.
CREATE VIEW vista_tipo_cuentas_banco AS
SELECT idtipocuentabanco, tipocuentabanco, usuario, fechacreado
FROM "tipo cuentas banco";

-- @doc Payment types and their keys. Written by: schema script. Read by: Ttbl.TiposCheque, payment-type lists, key lookup by type.
CREATE VIEW vista_tipos_cheque AS
SELECT idtipocheque, numtipocheque, tipocheque, clavecheque, usuario, fechacreado
FROM "tipos cheque";

-- @doc Collection types of deposit-voucher lines. Written by: schema script. Read by: Tqry.Cobranzas, Tqry.CobranzasTipo.
CREATE VIEW vista_cobranzas AS
SELECT idcobranza, cobranza, nomcobranza, tipocobranza, clave, otrosingresos, eliminado, usuario, fechacreado
FROM cobranzas;

-- @doc Payment forms of collections. Written by: schema script. Read by: Tfunc.LlenaCobros, the deposit grids.
CREATE VIEW vista_cobros AS
SELECT idcobro, cobro, nomcobro, tipocobro, usuario, fechacreado
FROM cobros;

-- @doc Payment methods (key and name). Written by: schema script. Read by: Tqry.MetodosPago.
CREATE VIEW vista_metodos_pago AS
SELECT idmetodopago, nummetodo, metodopago, clavemetodo, usuario, fechacreado
FROM "metodos pago";

-- @doc Freight charge types (who pays). Written by: schema script. Read by: the waybill window, charge-type lists and lookups.
CREATE VIEW vista_tipos_cobro AS
SELECT idtipocobro, numtipocobro, nomtipocobro, nomtipocobrofijo, usuario, fechacreado
FROM "tipos cobro";

-- @doc Beneficiary names per company and branch. Written by: stpAltaBeneficiarios. Read by: Tfunc.LlenaBeneficiarios, Tfunc.ExisteBeneficiario.
CREATE VIEW vista_beneficiarios AS
SELECT idbeneficiario, idempresa, idsucursal, nombeneficiario, fecharegistro, estadoregistro, usuario, fechacreado
FROM beneficiarios;

-- @doc Lines of captured bank statements with the statement's account, period and opening balance and the movement type's names and fixed code. Written by: statement procedures. Read by: the bank-statement window, unreconciled pick lists, cheque supervision.
CREATE VIEW vista_estados_cuenta_detalles AS
SELECT d.idestadocuentadetalle, d.idestadocuenta, e.idbancocuenta, e.idempresa, e.idsucursal, e.ejercicio, e.mes,
       e.saldoanterior, e.saldoactual, d.fecha, d.idtipomovimiento,
       tm.tipomovimiento AS tipomovimiento, tm.nomtipomovimiento AS nomtipomovimiento,
       tm.tipomovimientofijo AS tipomovimientofijo,
       d.numero, d.referencia, d.cargo, d.abono, d.saldoactual AS saldoactualdet,
       d.idcheque, d.idficha, d.idcliente, d.idproveedor, d.idprestamo, d.idacreedordiverso, d.idimpuesto,
       d.idbancocuenta AS idbancoctadet, d.idchequeregistro, d.idbanco, d.usuario, d.fechacreado
FROM "estados cuenta detalles" d
JOIN "estados cuenta" e ON e.idestadocuenta = d.idestadocuenta
LEFT JOIN "tipos movimiento" tm ON tm.idtipomovimiento = d.idtipomovimiento;

-- @doc Detail rows of bank reconciliations with the reconciliation's account, company, branch and period. Written by: stpGenerarConciliacion. Read by: the reconciliation window and its analytic report, the reconciliation clean-up window.
CREATE VIEW vista_conciliacion_bancaria_detalles AS
SELECT d.idconciliaciondetalle, d.idconciliacion, c.idbancocuenta, c.idempresa, c.idsucursal, c.ejercicio, c.mes,
       d.fechaconta, d.referenciaconta, d.cantidadconta, d.fechaedo, d.referenciaedo, d.cantidadedo, d.diferencia,
       d.idcheque, d.idficha, d.idestadocuenta, d.idestadocuentadetalle,
       d.chtransitonocob, d.retiroschequesnocontabilizados, d.retirosotrosnocontabilizados,
       d.retirospordifchnocontabilizados, d.abonoscontanoretiradosporbanco, d.depentransito, d.otrosdepnocontabilizados,
       d.encontabilidad, d.enestadocuenta, d.conciliacionanterior, d.ejercicioconcant, d.mesconcant,
       d.tipomovimiento, d.nomtipomovimiento, d.beneficiario, d.concepto, d.usuario, d.fechacreado
FROM "conciliacion bancaria detalles" d
JOIN "conciliacion bancaria" c ON c.idconciliacion = d.idconciliacion;

-- @doc Journal entries of the reconciliation clean-ups: one per day with clean-ups, numbered within its month. Written by: nobody (derived from depuracion conciliacion). Read by: the clean-up entries page.
CREATE VIEW vista_depuracion_concilia_numpoliza AS
SELECT DISTINCT year(d.fecha) AS ejercicio, month(d.fecha) AS mes, day(d.fecha) AS dia,
       (SELECT COUNT(DISTINCT day(d2.fecha)) FROM "depuracion conciliacion" d2
        WHERE year(d2.fecha) = year(d.fecha) AND month(d2.fecha) = month(d.fecha)
          AND day(d2.fecha) <= day(d.fecha)) AS numpoliza
FROM "depuracion conciliacion" d;
