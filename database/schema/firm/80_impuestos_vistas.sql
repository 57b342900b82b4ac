-- Views of the tax area: tax types, taxes with their state and balance, payment registers, ISR tables,
-- the IVA credit-balance calculation and the depreciation rates of asset types.

-- @doc Tax types with the switches of the windows they appear in. Written by: nobody (view over "tipos impuesto"). Read by: the tax-type table component, tax-type lookups, tax-payment and cheque windows.
CREATE VIEW vista_tipos_impuesto AS
SELECT t.idtipoimpuesto, t.clasificacionimp, t.numtipoimpuesto, t.nomimpuesto, t.tipoimpuesto,
       t.esfederalsat, t.encapturaimpuestos, t.enpolizascheque, t.enestadocuenta, t.enstatusdeimp,
       t.usuario, t.fechacreado
FROM "tipos impuesto" t;

-- @doc Tax types offered in the tax-payment capture. Written by: nobody (view over "tipos impuesto"). Read by: the tax-payment type table component.
CREATE VIEW vista_tipos_impuesto_pagos AS
SELECT t.idtipoimpuesto, t.numtipoimpuesto, t.nomimpuesto, t.tipoimpuesto
FROM "tipos impuesto" t
WHERE t.encapturaimpuestos = 1;

-- @doc Taxes of each period with their type, bank, amount paid (registration plus payment register), date of the last payment, balance to pay and payment state ("Pagado" once nothing remains, else "Pendiente de pago"). Written by: nobody (view over impuestos). Read by: tax lookups (last payment, charge of the month, paying cheque), the referenced-payment, tax-capture, tax-status, cheque and bank-statement windows, the provisional-payment reports.
CREATE VIEW vista_impuestos_datos_principales AS
SELECT i.idimpuesto, i.idempresa, i.idsucursal, i.idtipoimpuesto, t.numtipoimpuesto, t.nomimpuesto, t.tipoimpuesto,
       t.clasificacionimp, i.ejercicio, i.mes, i.tipodeclaracion, i.numdeclaracion, i.fechaop, i.numoperacion,
       i.idbanco, COALESCE(b.nombanco, '') AS nombanco, i.totalimpuesto, i.actualizacion, i.recargos,
       i.totalcontribuciones, i.diastranscurridos, i.cantidadpagada + COALESCE(p.pagado, 0) AS cantidadpagada,
       i.totalcontribuciones - i.cantidadpagada - COALESCE(p.pagado, 0) AS saldoapagar,
       CASE WHEN i.estadoregistro = 'Cancelado' THEN i.estadoregistro
            WHEN i.totalcontribuciones - i.cantidadpagada - COALESCE(p.pagado, 0) <= 0 THEN 'Pagado'
            ELSE 'Pendiente de pago' END AS estadoregistro,
       i.formapago, i.impuesto, i.ivaafavor, i.ivaacargo, i.pagoant, i.fechaopant, i.numoperacionant, i.impacargo,
       i.total, i.subsidio, i.compensacionisr, i.compensacionide, i.activopagsis, i.ivaacredsis, i.activopagdec,
       i.ivaacreddec, i.lineacaptura, i.iddeclaracion, COALESCE(p.fechapago, i.fechapago) AS fechapago, i.usuario,
       i.fechacreado
FROM impuestos i
JOIN "tipos impuesto" t ON t.idtipoimpuesto = i.idtipoimpuesto
LEFT JOIN bancos b ON b.idbanco = i.idbanco
LEFT JOIN (SELECT r.idimpuesto, SUM(r.cantidadpagada) AS pagado, MAX(r.fecharegistro) AS fechapago
           FROM "impuestos registro" r
           WHERE upper(trim(r.tiporegistro)) = 'ABONO'
           GROUP BY r.idimpuesto) p ON p.idimpuesto = i.idimpuesto;

-- @doc Payment register rows of the taxes with the tax's period, type and capture line and the paying cheque. Written by: nobody (view over "impuestos registro"). Read by: the posted entry of a capture line, tax supervision.
CREATE VIEW vista_impuestos_registro AS
SELECT r.idimpuestoregistro, r.idimpuesto, i.idempresa, i.idsucursal, i.idtipoimpuesto, t.tipoimpuesto, i.ejercicio,
       i.mes, i.tipodeclaracion, i.lineacaptura, i.totalcontribuciones, r.fecharegistro, r.estadoregistro,
       r.tiporegistro, r.formapago, r.cantidadpagada, r.idcheque, COALESCE(ch.numcheque, 0) AS numcheque,
       COALESCE(ch.numchequecomp, '') AS numchequecomp, ch.fecha AS fechacheque, r.idfichadeposito,
       r.idtarjetacredito, r.usuario, r.fechacreado
FROM "impuestos registro" r
JOIN impuestos i ON i.idimpuesto = r.idimpuesto
JOIN "tipos impuesto" t ON t.idtipoimpuesto = i.idtipoimpuesto
LEFT JOIN cheques ch ON ch.idcheque = r.idcheque;

-- @doc Provisional tax payments of each period (one row per tax) with the amounts of the determination and the amount paid. Written by: nobody (view over vista_impuestos_datos_principales). Read by: the provisional-payment table component.
CREATE VIEW vista_pagos_provisionales AS
SELECT v.idimpuesto, v.idempresa, v.idsucursal, v.ejercicio, v.mes, v.idtipoimpuesto, v.tipoimpuesto,
       v.tipodeclaracion, v.totalimpuesto, v.actualizacion, v.recargos, v.totalcontribuciones, v.cantidadpagada
FROM vista_impuestos_datos_principales v;

-- @doc ISR tariff brackets by table type and validity date. Written by: nobody (view over ispt). Read by: the ISR bracket query of the individuals' provisional ISR and the wage-tax computations.
CREATE VIEW vista_ispt_impuesto AS
SELECT s.idispt, s.tipotabla, s.fecha, s.limiteinferior, s.limitesuperior, s.cuotafija, s.porcentaje
FROM ispt s;

-- @doc Employment-subsidy brackets by table type and validity date. Written by: nobody (view over "ispt credito"). Read by: the ISR credit query of the individuals' provisional ISR.
CREATE VIEW vista_ispt_credito AS
SELECT s.idisptcredito, s.tipotabla, s.fecha, s.limiteinferior, s.limitesuperior, s.credito
FROM "ispt credito" s;

-- @doc IVA credit-balance calculation: one row per month's calculation without application (idcalculoivadetalle 0) or per application of an earlier month's balance, with the month it came from. Written by: nobody (view over "calculo iva" and its details). Read by: the IVA credit-balance report, the referenced payments (IVA applied in a month).
CREATE VIEW vista_reportes_iva_detalles AS
SELECT c.idcalculoiva, c.idempresa, c.idsucursal, c.ejercicio, c.mes, c.esedocta, c.ivaacargo, c.saldoafavor,
       COALESCE(d.idcalculoivadetalle, 0) AS idcalculoivadetalle, COALESCE(d.cantidadaplicada, 0) AS cantidadaplicada,
       COALESCE(d.montosaldooriginal, 0) AS montosaldooriginal, COALESCE(d.remanhistorico, 0) AS remanhistorico,
       COALESCE(d.saldoremanporaplicar, 0) AS saldoremanporaplicar, COALESCE(d.idcalculoivaref, 0) AS idcalculoivaref,
       COALESCE(r.ejercicio, 0) AS ejercicioref, COALESCE(r.mes, 0) AS mesref
FROM "calculo iva" c
LEFT JOIN "calculo iva detalles" d ON d.idcalculoiva = c.idcalculoiva
LEFT JOIN "calculo iva" r ON r.idcalculoiva = d.idcalculoivaref;

-- @doc Depreciation rate and deduction limit of each fixed-asset type. Written by: nobody (view over "porcentajes activos"). Read by: the asset-type deduction-limit lookup.
CREATE VIEW vista_porcentajes_activos AS
SELECT p.idporcentajeactivo, p.idtipoactivo, p.porcentaje, p.limitedepreciacion, p.fecha, p.usuario, p.fechacreado
FROM "porcentajes activos" p;
