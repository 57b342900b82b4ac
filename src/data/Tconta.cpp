#include "data/Tconta.h"

#include "data/TdbmAdministrativo.h"
#include "database/procedures/ConsultasImpuestos.h"
#include "database/procedures/IVAFlujo.h"
#include "database/procedures/SoporteIVA.h"

Tconta *conta = nullptr;

Tconta &contaOPropia(std::unique_ptr<Tconta> &propio) {
    if (conta) return *conta;
    if (!propio) propio = std::make_unique<Tconta>();
    return *propio;
}

namespace {

QString dia(const QString &expr) {
    return Tconta::Dia(expr);
}

}  // namespace

// Driver settlements paid by a cheque in the period, or registered in it and
// still unpaid; one row per settlement and paying cheque.  The view has a row
// per line and register row, so the advances are read from the settlement's
// register once: summed over the view they would count once per expense
// line.
QString Tconta::LiquidacionesDeLaVista(const QString &sumas, const QString &condicion) {
    return QStringLiteral(
               R"(SELECT idcajachica, idchofer, numchofer, nomchofer, numcajacomp, ejercicio AS ejerciciocaja,
       mes AS mescaja, cantidadpagadacaja, idchequeacred, fecharegistroacred, nombancoacred, cuentabancariaacred,
       tipochequeacred, clavechequeacred, numchequecompacred, tiporegistro,
       %1,
       CAST(COALESCE((SELECT SUM(a.cantidadpagada) FROM "caja chica registro" a
                      WHERE a.idcajachica = vista_caja_chica_pagos_det.idcajachica
                        AND upper(COALESCE(a.formapago, '')) <> 'ACREED DIV' AND a.estadoregistro <> 'Cancelado'), 0)
            AS BIGINT) AS anticipos,
       CAST(SUM(CASE WHEN upper(COALESCE(formapago, '')) = 'ACREED DIV' THEN COALESCE(cantidadpagadaacred, 0) ELSE 0 END)
            AS BIGINT) AS cantidadpagada
FROM vista_caja_chica_pagos_det
WHERE %2
GROUP BY idcajachica, idchofer, numchofer, nomchofer, numcajacomp, ejercicio, mes, cantidadpagadacaja, idchequeacred,
         fecharegistroacred, nombancoacred, cuentabancariaacred, tipochequeacred, clavechequeacred,
         numchequecompacred, tiporegistro
ORDER BY year(fecharegistroacred), month(fecharegistroacred), tipochequeacred, numchequecompacred, ejercicio, mes)")
        .arg(sumas, condicion);
}

Tconta::Tconta() : cnn_(dbmAdministrativo->cnnAdministrativo), motor_(cnn_.engine()) {
    preparaReportes();
    preparaImpuestos();
}

void Tconta::ajustaMotor() {
    if (cnn_.engine() == motor_) return;
    motor_ = cnn_.engine();
    preparaReportes();
    preparaImpuestos();
}

QString Tconta::Dia(const QString &expresion) {
    return qv::procedures::consultas::dia(expresion);
}

QString Tconta::delEjercicio(const QString &fecha) const {
    return qv::procedures::consultas::delEjercicio(fecha, cnn_.engine());
}

QString Tconta::SaldoPorNaturaleza() {
    return qv::procedures::consultas::saldoPorNaturaleza();
}

QString Tconta::CuentasDeMayor(const QString &idCtaMayor) {
    return qv::procedures::consultas::cuentasDeMayor(idCtaMayor);
}

QString Tconta::MovimientosDe(const QString &cuentas, const QString &condicion, const QString &columnas) {
    return qv::procedures::consultas::movimientosDe(cuentas, condicion, columnas);
}

QString Tconta::TasaCobro(bool segunPago) {
    return qv::procedures::ivaflujo::tasaCobro(segunPago);
}

QString Tconta::Cobrado(const QString &importe, bool segunPago) {
    return qv::procedures::ivaflujo::cobrado(importe, segunPago);
}

QString Tconta::SumasClasificadas(bool sinAnticipos) {
    // Operation types are compared through upper() on both sides, so the
    // letter case stored does not matter on either engine.
    const QString anticipo = QStringLiteral(
        "upper(COALESCE(tipooperacion, '')) IN (upper('Anticipos de Proveedores de Bienes'), "
        "upper('Anticipos de Proveedores de Servicios'))");
    const QString otros = QStringLiteral(
        "upper(COALESCE(tipooperacion, '')) IN (upper('Préstamos a empleados'), upper('Pago a terceros'), "
        "upper('Préstamos a otros'), upper('Depósitos en garantía'), upper('Rentas anticipadas'))");
    const QString cuenta = QStringLiteral("upper(COALESCE(nomctamayorfijodet, ''))");
    const QString gasto = sinAnticipos ? QStringLiteral("NOT (%1) AND ").arg(anticipo) : QString();
    auto suma = [](const QString &condicion, const QString &importe, const QString &alias) {
        return QStringLiteral("CAST(SUM(CASE WHEN %1 THEN COALESCE(%2, 0) ELSE 0 END) AS BIGINT) AS %3")
            .arg(condicion, importe, alias);
    };
    auto grupo = [&](const QString &nombre, const char *alias) {
        return suma(gasto + cuenta + QStringLiteral(" = '") + nombre + u'\'', QStringLiteral("subtotalch"),
                    QString::fromLatin1(alias));
    };
    QStringList c;
    c << QStringLiteral("CAST(SUM(COALESCE(subtotalch, 0)) AS BIGINT) AS subtotal")
      << grupo(QStringLiteral("COSTOS DE VENTA"), "costos")
      << grupo(QStringLiteral("SUELDOS Y SALARIOS GRAVADOS"), "sueldos")
      << grupo(QStringLiteral("SUBSIDIO AL EMPLEO"), "subsidios")
      << grupo(QStringLiteral("IMPUESTOS POR PAGAR"), "impuestos")
      << grupo(QStringLiteral("CREDITOS INFONAVIT EMPLEADOS"), "creditos")
      << grupo(QStringLiteral("APORTACION DE IMSS E INFONAVIT"), "imsseinf")
      // The IEPS of every line is an administrative expense.
      << QStringLiteral(
             "CAST(SUM(CASE WHEN %1%2 = 'GASTOS ADMINISTRATIVOS' "
             "THEN COALESCE(subtotalch, 0) + COALESCE(iepsch, 0) ELSE COALESCE(iepsch, 0) END) AS BIGINT) "
             "AS gastos")
             .arg(gasto, cuenta)
      << suma(gasto + QStringLiteral("upper(COALESCE(tipofac, '')) = 'ACTIVO' AND ") + cuenta +
                  QStringLiteral(" <> 'GASTOS NO DEDUCIBLES'"),
              QStringLiteral("subtotalch"), QStringLiteral("activo"))
      << grupo(QStringLiteral("GASTOS FINANCIEROS"), "gastosfin")
      << grupo(QStringLiteral("OTROS GASTOS"), "otrosgastos")
      << grupo(QStringLiteral("COSTOS OPERATIVOS SIMPLIFICADOS"), "costosimpl")
      << grupo(QStringLiteral("GASTOS NO DEDUCIBLES"), "gastosnodeduc")
      << suma(anticipo, QStringLiteral("subtotalch"), QStringLiteral("anti"))
      << grupo(QStringLiteral("BANCOS"), "traspasos")
      << suma(gasto + cuenta +
                  QStringLiteral(" IN ('PRESTAMOS BANCARIOS CORTO PLAZO', 'PRESTAMOS BANCARIOS LARGO PLAZO')"),
              QStringLiteral("subtotalch"), QStringLiteral("prestamos"))
      << suma(otros, QStringLiteral("subtotalch"), QStringLiteral("otros"))
      << QStringLiteral("CAST(SUM(COALESCE(ivach, 0)) AS BIGINT) AS iva")
      << QStringLiteral("CAST(SUM(COALESCE(ivatot, 0)) AS BIGINT) AS ivatot")
      << QStringLiteral("CAST(SUM(COALESCE(ivaporrec, 0)) AS BIGINT) AS ivaporrec")
      << QStringLiteral("CAST(SUM(COALESCE(retivach, 0)) AS BIGINT) AS retiva")
      << QStringLiteral("CAST(SUM(COALESCE(retisrch, 0)) AS BIGINT) AS retisr")
      << QStringLiteral("CAST(SUM(COALESCE(iepsch, 0)) AS BIGINT) AS ieps")
      << QStringLiteral("CAST(SUM(COALESCE(totalch, 0)) AS BIGINT) AS totalpagar");
    return c.join(QStringLiteral(",\n       "));
}

void Tconta::preparaReportes() {
    // Trial balance: the rows up to the end date; "before" sums the rows
    // dated before pFecha, "current" those of the year and month.
    const QString sumasBalanza =
        QStringLiteral(
            "CAST(SUM(CASE WHEN %1 < %2 THEN cargo ELSE 0 END) AS BIGINT) AS cargoant,\n"
            "       CAST(SUM(CASE WHEN %1 < %2 THEN abono ELSE 0 END) AS BIGINT) AS abonoant,\n"
            "       CAST(SUM(CASE WHEN %1 < %2 THEN saldo ELSE 0 END) AS BIGINT) AS saldoant,\n"
            "       CAST(SUM(CASE WHEN year(fecha) = :pEjercicio AND month(fecha) = :pMes THEN cargo ELSE 0 END) "
            "AS BIGINT) AS cargoact,\n"
            "       CAST(SUM(CASE WHEN year(fecha) = :pEjercicio AND month(fecha) = :pMes THEN abono ELSE 0 END) "
            "AS BIGINT) AS abonoact,\n"
            "       CAST(SUM(CASE WHEN year(fecha) = :pEjercicio AND month(fecha) = :pMes THEN saldo ELSE 0 END) "
            "AS BIGINT) AS saldoact")
            .arg(dia(QStringLiteral("fecha")), dia(QStringLiteral(":pFecha")));
    const QString hastaFin = dia(QStringLiteral("fecha")) + QStringLiteral(" <= ") + dia(QStringLiteral(":pFechaFin"));
    // Without the closing of the year asked for; earlier years' closings stay.
    const QString sinCierre = QStringLiteral(" AND COALESCE(ejerciciocierre, 0) <> :pEjercicio");
    const QString balanza =
        QStringLiteral(R"(SELECT idctamayor, posicionctamayor, nomctamayor, idcuentacontable, posicion,
       nomcuentacontable, esctamayor, naturaleza,
       %1
FROM vista_cuentas_saldos
WHERE %2%3
GROUP BY idctamayor, posicionctamayor, nomctamayor, idcuentacontable, posicion, nomcuentacontable, esctamayor,
         naturaleza
ORDER BY posicionctamayor, esctamayor DESC, posicion)");
    BalanzaComp.setSql(balanza.arg(sumasBalanza, hastaFin, QString()));
    BalanzaCompSinC.setSql(balanza.arg(sumasBalanza, hastaFin, sinCierre));
    const QString balanzaMayor = QStringLiteral(R"(SELECT idctamayor, posicionctamayor, nomctamayor,
       %1
FROM vista_cuentas_saldos
WHERE idctamayor = :pIDCtaMayor AND %2%3
GROUP BY idctamayor, posicionctamayor, nomctamayor
ORDER BY posicionctamayor)");
    BalanzaCompMay.setSql(balanzaMayor.arg(sumasBalanza, hastaFin, QString()));
    BalanzaCompMaySinC.setSql(balanzaMayor.arg(sumasBalanza, hastaFin, sinCierre));

    ChequesPos.setSql(QStringLiteral(R"(SELECT idcheque, numcheque, beneficiario, totalcheque, fecha, fechapos, liberado
FROM vista_cheques_datos_principales
WHERE year(fecha) BETWEEN :pEjercicioIni AND :pEjercicioFin AND month(fecha) BETWEEN :pMesIni AND :pMesFin
  AND idbancocuenta = :pIDBancoCuenta AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND posfechado = 1
ORDER BY numcheque)"));
    // The payment's description comes with its row (one query, no procedure
    // call per payment).
    ConsecChIVA.setSql(QStringLiteral(R"(SELECT g.*, (SELECT p.desccheque FROM vista_cheques_datos_principales p
                  WHERE p.idcheque = g.idcheque) AS desccheque
FROM (SELECT idcheque, fecha, tipocheque, clavecheque, month(fecha) AS mes, numcheque, numtarjeta,
       totalcheque, beneficiario, descripcion,
       CAST(SUM(COALESCE(totalanticipo, 0)) AS BIGINT) AS totalanticipo,
       CAST(SUM(COALESCE(subtotalch, 0) - COALESCE(otrasdeducciones, 0)
                - (COALESCE(otrasdeducciones, 0) - COALESCE(incentivossueldos, 0))) AS BIGINT) AS subtotal,
       CAST(SUM(COALESCE(ivach, 0)) AS BIGINT) AS iva, CAST(SUM(COALESCE(ivatot, 0)) AS BIGINT) AS ivatot,
       CAST(SUM(COALESCE(ivaporrec, 0)) AS BIGINT) AS ivaporrec, CAST(SUM(COALESCE(retivach, 0)) AS BIGINT) AS retiva,
       CAST(SUM(COALESCE(retisrch, 0)) AS BIGINT) AS retisr, CAST(SUM(COALESCE(iepsch, 0)) AS BIGINT) AS ieps,
       CAST(SUM(COALESCE(totalch, 0)) AS BIGINT) AS totalpagar,
       CAST(SUM(COALESCE(cantidadpagadaanti, 0)) AS BIGINT) AS cantidadpagadaantic
FROM vista_cheques_detalle_pago_ctas_2p
WHERE year(fecha) BETWEEN :pEjercicioIni AND :pEjercicioFin AND month(fecha) BETWEEN :pMesIni AND :pMesFin
  AND idbancocuenta = :pIDBancoCuenta AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY idcheque, fecha, tipocheque, clavecheque, numcheque, numtarjeta, totalcheque, beneficiario, descripcion) g
ORDER BY g.tipocheque, g.mes, g.numcheque, g.idcheque)"));
    // The ISR bracket of an income: the newest table of the year in force on
    // the date, highest lower limit below the income.
    ISPTImpuesto.setSql(QStringLiteral(R"(SELECT limiteinferior, cuotafija, porcentaje FROM vista_ispt_impuesto
WHERE tipotabla = :pTipoTabla AND %1 <= %2 AND limiteinferior < :pLimiteInferior AND year(fecha) = :pEjercicio
ORDER BY fecha DESC, limiteinferior DESC LIMIT 1)")
                            .arg(dia(QStringLiteral("fecha")), dia(QStringLiteral(":pFecha"))));
    Ingresos.setSql(
        QStringLiteral(R"(SELECT idcuentacontable, nivelcuenta, idctamayor, posicionctamayor, nomctamayor, posicion,
       nomcuentacontable, naturaleza, nomctamayorfijo, CAST(SUM(%1) AS BIGINT) AS saldo
FROM vista_contabilidad
WHERE idctamayor = :pIDCtaMayor AND year(fecha) = :pEjercicio AND tipopoliza <> 'Cierre Anual'
GROUP BY idcuentacontable, nivelcuenta, idctamayor, posicionctamayor, nomctamayor, posicion, nomcuentacontable,
         naturaleza, nomctamayorfijo
ORDER BY nivelcuenta, posicion)")
            .arg(SaldoPorNaturaleza()));
    IngresosMes.setSql(QStringLiteral(R"(SELECT naturaleza, CAST(SUM(%1) AS BIGINT) AS saldo
FROM vista_contabilidad
WHERE idcuentacontable = :pIDCuentaContable AND year(fecha) = :pEjercicio AND month(fecha) = :pMes
  AND tipopoliza <> 'Cierre Anual'
GROUP BY naturaleza)")
                           .arg(SaldoPorNaturaleza()));
    RepAnalisisActivo.setSql(QStringLiteral(
        R"(SELECT idcuentacontable, posicion, nomcuentacontable, esctamayor, idctamayor, posicionctamayor,
       nomctamayor, tipocheque, tipodocumento,
       CAST(SUM(COALESCE(subtotaldet, 0)) AS BIGINT) AS subtotal, CAST(SUM(COALESCE(iepsdet, 0)) AS BIGINT) AS ieps,
       CAST(SUM(COALESCE(ivatot, 0)) AS BIGINT) AS ivatot, CAST(SUM(COALESCE(ivadet, 0)) AS BIGINT) AS iva,
       CAST(SUM(COALESCE(retivadet, 0)) AS BIGINT) AS retiva, CAST(SUM(COALESCE(retisrdet, 0)) AS BIGINT) AS retisr,
       CAST(SUM(COALESCE(totalpagardet, 0)) AS BIGINT) AS totalpagar
FROM vista_soporte_edo_res_cob_pag
WHERE ejercicio = :pEjercicio AND mes BETWEEN :pMesIni AND :pMesFin AND idempresa = :pIDEmpresa
  AND upper(tiporegistro) = 'ABONO' AND formapago NOT IN ('Nota', 'Ficha')
  AND nomcuentafijo <> 'Gasolina y aceites Exenta' AND tipodocumento = 'Activo'
GROUP BY idcuentacontable, posicion, nomcuentacontable, esctamayor, idctamayor, posicionctamayor, nomctamayor,
         tipocheque, tipodocumento
ORDER BY posicionctamayor, esctamayor, posicion)"));
    RepFoliosFac.setSql(QStringLiteral(
        R"(SELECT idfactura, rfccliente, serie, numfactura, ejercicioaprobacion, numaprobacion, fechafactura,
       totalpagar, iva, estadofactura, tipocomprobante, pedimento, fechapedimento, aduana, idempresa, idsucursal,
       ejercicio, mes, eselectronica, tiporegistro, estadoregistro
FROM vista_reporte_folios
WHERE eselectronica = :pEsElectronica AND ejercicio = :pEjercicio AND mes = :pMes AND idempresa = :pIDEmpresa
  AND idsucursal = :pIDSucursal
ORDER BY serie, numfactura, estadofactura DESC)"));

    // The settlements of the current company and branch paid or registered
    // in the period, given as a range of dates (:pDesde inclusive, :pHasta
    // exclusive).
    const QString simplificados =
        QStringLiteral("upper(COALESCE(nomctamayorfijodet, '')) = 'COSTOS OPERATIVOS SIMPLIFICADOS'");
    const QString prorrateo = QStringLiteral(
        "CASE WHEN totaldet > 0 THEN muldiv(COALESCE(%1, 0), COALESCE(cantidadpagada, 0), totaldet) ELSE 0 END");
    const QString pagadas =
        QStringLiteral(
            "CAST(SUM(CASE WHEN NOT (%1) THEN %2 ELSE 0 END) AS BIGINT) AS gastos,\n"
            "       CAST(SUM(%3) AS BIGINT) AS iva,\n"
            "       CAST(SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS BIGINT) AS costosimpl")
            .arg(simplificados, prorrateo.arg(QStringLiteral("importedet")), prorrateo.arg(QStringLiteral("ivadet")));
    RepLiqChoferesPag.setSql(LiquidacionesDeLaVista(
        pagadas, QStringLiteral("fecharegistroacred >= :pDesde AND fecharegistroacred < :pHasta "
                                "AND tipocaja = 'Liq' AND upper(tiporegistro) = 'ABONO' "
                                "AND idchequeacred > 0 AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal")));
    // The pending ones straight from the tables, with only what the report
    // shows.  A row is a settlement of the company and branch, one spelling
    // of its "Alta" rows of the period and one payment of its sundry-creditor
    // document (a row of none when nothing paid it), as the settlements view
    // groups them: the sums run over the product of its lines, those "Alta"
    // rows and the creditor's payments, so a line counts once per pair of
    // the other two.  The creditor's rows of the register are read through
    // their own index.  Paid by a cheque, a settlement is left out unless
    // nothing of its register is paid; its advances are read once per row.
    // The rows no cheque paid come first on both engines (PostgreSQL puts
    // NULLs last unless told).
    const QString simplificadas =
        QStringLiteral("upper(COALESCE(cm.nomcuentafijo, '')) = 'COSTOS OPERATIVOS SIMPLIFICADOS'");
    RepLiqChoferesPend.setSql(
        QStringLiteral(
            R"(SELECT g.idcajachica, COALESCE(chf.numchofer, 0) AS numchofer, COALESCE(chf.nomchofer, '') AS nomchofer,
       c.numcajacomp, g.gastos, g.iva, g.costosimpl,
       CAST(COALESCE((SELECT SUM(a.cantidadpagada) FROM "caja chica registro" a
                      WHERE a.idcajachica = g.idcajachica AND upper(a.formapago) <> 'ACREED DIV'
                        AND a.estadoregistro <> 'Cancelado'), 0) AS BIGINT) AS anticipos,
       g.idchequeacred
FROM (SELECT r.idcajachica, COALESCE(ch.idcheque, 0) AS idchequeacred, ar.fecharegistro AS fecharegistroacred,
             ch.tipocheque AS tipochequeacred, ch.numchequecomp AS numchequecompacred,
             CAST(SUM(cd.subtotal) - SUM(CASE WHEN %1 THEN cd.subtotal ELSE 0 END) AS BIGINT) AS gastos,
             CAST(SUM(cd.iva) AS BIGINT) AS iva,
             CAST(SUM(CASE WHEN %1 THEN cd.subtotal ELSE 0 END) AS BIGINT) AS costosimpl
      FROM "caja chica registro" r
      JOIN "caja chica" k ON k.idcajachica = r.idcajachica
      JOIN "caja chica detalles" cd ON cd.idcajachica = r.idcajachica
      LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = cd.idcuentacontable
      LEFT JOIN "catalogo cuentas contables" cm ON cm.idcuentacontable = cc.idctamayor
      LEFT JOIN "caja chica registro" ra ON ra.idcajachica = r.idcajachica AND upper(ra.formapago) = 'ACREED DIV'
      LEFT JOIN "acreedores diversos registro" ar ON ar.idacreedordiverso = ra.iddocumento AND ar.idcheque > 0
      LEFT JOIN cheques ch ON ch.idcheque = ar.idcheque
      WHERE r.fecharegistro >= :pDesde AND r.fecharegistro < :pHasta AND upper(r.tiporegistro) = 'ALTA'
        AND k.tipocaja = 'Liq' AND k.idempresa = :pIDEmpresa AND k.idsucursal = :pIDSucursal
      GROUP BY r.idcajachica, r.tiporegistro, COALESCE(ch.idcheque, 0), ar.fecharegistro, ch.tipocheque,
               ch.numchequecomp) g
JOIN "caja chica" c ON c.idcajachica = g.idcajachica
LEFT JOIN choferes chf ON chf.idchofer = c.idchofer AND c.idchofer > 0
WHERE g.idchequeacred <= 0
   OR COALESCE((SELECT SUM(p.cantidadpagada) FROM "caja chica registro" p
                WHERE p.idcajachica = g.idcajachica AND p.tiporegistro = 'Abono'
                  AND p.estadoregistro <> 'Cancelado'), 0) <= 0
ORDER BY year(g.fecharegistroacred) NULLS FIRST, month(g.fecharegistroacred) NULLS FIRST,
         g.tipochequeacred NULLS FIRST, g.numchequecompacred NULLS FIRST, c.ejercicio, c.mes)")
            .arg(simplificadas));

    // Cash-basis support of the payments.  The period goes as a range of
    // dates (:pDesde inclusive, :pHasta exclusive) compared with the stored
    // dates, so each branch of the payment-line view reads only the
    // payments of the period through the date indexes; an applied date is
    // the post date or the payment's date, so a payment applied in the
    // period has one of the two in it.
    const QString sinAnticipos = SumasClasificadas(true);
    RepResSopCH.setSql(
        QStringLiteral(R"(SELECT idbancocuenta, nomcuentabanco, month(fecha) AS mes, tipocheque, clavecheque, idcheque,
       %1
FROM vista_cheques_detalle_pago_ctas_3p
WHERE fecha >= :pDesde AND fecha < :pHasta
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY idbancocuenta, nomcuentabanco, month(fecha), tipocheque, clavecheque, idcheque
ORDER BY mes, idbancocuenta, tipocheque)")
            .arg(sinAnticipos));
    RepSopCHEdoCta.setSql(
        QStringLiteral(R"(SELECT idcheque, idbancocuenta, nomcuentabanco, fecha, fechaedo, tipocheque, clavecheque,
       month(fecha) AS mes, month(fechaedo) AS mesedo, numchequecomp, numtarjeta, numcheque, totalcheque,
       beneficiario, descripcion,
       %1
FROM vista_cheques_detalle_pago_ctas_2p
WHERE fechaedo >= :pDesde AND fechaedo < :pHasta
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY idbancocuenta, nomcuentabanco, idcheque, fecha, fechaedo, tipocheque, clavecheque, numchequecomp,
         numtarjeta, numcheque, totalcheque, beneficiario, descripcion
ORDER BY month(fechaedo), idbancocuenta, tipocheque, numtarjeta, numcheque)")
            .arg(SumasClasificadas(false)));
    RepSoporteCH.setSql(
        QStringLiteral(
            R"(SELECT idcheque, idbancocuenta, nomcuentabanco, fechaaplicado AS fecha, tipocheque, clavecheque,
       month(fechaaplicado) AS mes, numchequecomp, numtarjeta, numcheque, totalcheque, beneficiario, descripcion,
       MIN(v.fecha) AS fechacheque,
       %1
FROM vista_cheques_detalle_pago_ctas_3p v
WHERE ((fecha >= :pDesde AND fecha < :pHasta) OR (fechapos >= :pDesde AND fechapos < :pHasta))
  AND fechaaplicado >= :pDesde AND fechaaplicado < :pHasta
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY idbancocuenta, nomcuentabanco, idcheque, fechaaplicado, tipocheque, clavecheque, numchequecomp,
         numtarjeta, numcheque, totalcheque, beneficiario, descripcion
ORDER BY month(fechaaplicado), idbancocuenta, tipocheque, numtarjeta, numcheque)")
            .arg(sinAnticipos));
    RepSoporteCHReg.setSql(
        QStringLiteral(R"(SELECT idcheque, idbancocuenta, nomcuentabanco, fecha, tipocheque, clavecheque,
       month(fecha) AS mes, numchequecomp, numtarjeta, numcheque, totalcheque, beneficiario, descripcion,
       %1
FROM vista_cheques_detalle_pago_ctas_3p
WHERE fecha >= :pDesde AND fecha < :pHasta
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY idbancocuenta, nomcuentabanco, idcheque, fecha, tipocheque, clavecheque, numchequecomp,
         numtarjeta, numcheque, totalcheque, beneficiario, descripcion
ORDER BY month(fecha), idbancocuenta, tipocheque, numtarjeta, numcheque)")
            .arg(sinAnticipos));
    // The payments registered or applied in the period, one row per payment
    // and class of its lines (the fixed name of the major account, the
    // operation kind and the invoice kind) with the plain sums of the paid
    // amounts: the reader classifies each row once into the expense groups,
    // and splits the payments by either date, in one read of the period.
    // The two dates come as their days in text, read without a date-time
    // conversion per row.
    RepSoporteCHClases.setSql(
        QStringLiteral(R"(SELECT idcheque, idbancocuenta, nomcuentabanco, %1 AS fecha, %2 AS fechaaplicado, tipocheque,
       clavecheque, numchequecomp, numtarjeta, numcheque, totalcheque, beneficiario, nomctamayorfijodet, tipooperacion,
       tipofac,
       CAST(SUM(COALESCE(subtotalch, 0)) AS BIGINT) AS subtotal, CAST(SUM(COALESCE(ivach, 0)) AS BIGINT) AS iva,
       CAST(SUM(COALESCE(ivaporrec, 0)) AS BIGINT) AS ivaporrec,
       CAST(SUM(COALESCE(retivach, 0)) AS BIGINT) AS retiva, CAST(SUM(COALESCE(retisrch, 0)) AS BIGINT) AS retisr,
       CAST(SUM(COALESCE(iepsch, 0)) AS BIGINT) AS ieps, CAST(SUM(COALESCE(totalch, 0)) AS BIGINT) AS totalpagar
FROM vista_cheques_detalle_pago_ctas_3p
WHERE ((fecha >= :pDesde AND fecha < :pHasta) OR (fechapos >= :pDesde AND fechapos < :pHasta))
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY idcheque, idbancocuenta, nomcuentabanco, fecha, fechaaplicado, tipocheque, clavecheque, numchequecomp,
         numtarjeta, numcheque, totalcheque, beneficiario, nomctamayorfijodet, tipooperacion, tipofac)")
            .arg(dia(QStringLiteral("fecha")), dia(QStringLiteral("fechaaplicado"))));
    // Post-dated payments of the months applied outside them.
    RepSoporteCHPos.setSql(
        QStringLiteral(R"(SELECT idcheque, idbancocuenta, nomcuentabanco, fecha, fechaaplicado, tipocheque, clavecheque,
       month(fecha) AS mes, month(fechaaplicado) AS mesap, numchequecomp, numtarjeta, numcheque, totalcheque,
       beneficiario, descripcion,
       %1
FROM vista_cheques_detalle_pago_ctas_3p
WHERE fecha >= :pDesde AND fecha < :pHasta
  AND month(fechaaplicado) NOT BETWEEN :pMesIni AND :pMesFin
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND posfechado = 1
GROUP BY idbancocuenta, nomcuentabanco, idcheque, fecha, fechaaplicado, tipocheque, clavecheque, numchequecomp,
         numtarjeta, numcheque, totalcheque, beneficiario, descripcion
ORDER BY month(fecha), idbancocuenta, tipocheque, numtarjeta, numcheque)")
            .arg(sinAnticipos));

    // Collected share of the customer payments whose deposit reached the bank
    // statement in the months, in pesos; the lines at 0 % count with the
    // taxable income, the exempt income holds only the lines flagged exempt.
    RepSopIVACobEdoCta.setSql(
        QStringLiteral(
            R"(SELECT idficha, formapago, idbancocuentaficha, nomcuentacontableficha, formapagoficha, numcobro,
       clavepagoficha, fecha, fechaedo, month(fecha) AS mes, month(fechaedo) AS mesedo, numfichacomp, idcliente,
       numcliente, nomcliente, idfactura, numfaccomp, fechafactura, estadoregistropago, iva, idnota, numnotacomp,
       tipomoneda, tipocambio,
       CAST(SUM(%1) AS BIGINT) AS gravado, CAST(SUM(%2) AS BIGINT) AS exento,
       CAST(SUM(%3) AS BIGINT) AS retisr, CAST(SUM(%4) AS BIGINT) AS retiva,
       CAST(SUM(%5) AS BIGINT) AS totalpagar, CAST(SUM(%6) AS BIGINT) AS ivacob,
       muldiv(COALESCE(iva, 0), %7, 10000000000) - CAST(SUM(%6) AS BIGINT) AS ivaporcob
FROM vista_facturas_gravado_exento_pagos
WHERE year(fechaedoficha) = :pEjercicio AND month(fechaedoficha) BETWEEN :pMesIni AND :pMesFin
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
  AND upper(trim(tipofactura)) = 'CLIENTE' AND upper(trim(tiporegistro)) = 'ABONO' AND formapago <> 'Nota'
  AND COALESCE(estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto')
GROUP BY idficha, formapago, idbancocuentaficha, nomcuentacontableficha, formapagoficha, numcobro, clavepagoficha,
         fecha, fechaedo, numfichacomp, idcliente, numcliente, nomcliente, idfactura, numfaccomp, fechafactura,
         estadoregistropago, iva, idnota, numnotacomp, tipomoneda, tipocambio
ORDER BY month(fechaedo), month(fecha), formapago, idbancocuentaficha, formapagoficha, numfichacomp, numnotacomp)")
            .arg(Cobrado(QStringLiteral("gravadoiva"), true), Cobrado(QStringLiteral("exentoiva"), true),
                 Cobrado(QStringLiteral("retisr"), true), Cobrado(QStringLiteral("retiva"), true),
                 Cobrado(QStringLiteral("totalpagar"), true), Cobrado(QStringLiteral("iva"), true), TasaCobro(false)));

    // The same collections by their registration, with the credit notes
    // applied (the rows of stpGenerarRepSopIVACobCHGira).
    RepSopIVACobCHGira.setSql(qv::procedures::soporteiva::sqlIVACobradoCHGira());

    SaldoBancoCHPos.setSql(
        QStringLiteral(R"(SELECT naturaleza, CAST(SUM(cargo) AS BIGINT) AS cargo, CAST(SUM(abono) AS BIGINT) AS abono,
       CAST(SUM(%1) AS BIGINT) AS saldo
FROM vista_contabilidad_cheques_pos
WHERE upper(nomctamayorfijo) = 'BANCOS' AND %2 < %3
  AND (COALESCE(posfechado, 0) = 0 OR (posfechado = 1 AND liberado = 1))
GROUP BY naturaleza)")
            .arg(SaldoPorNaturaleza(), dia(QStringLiteral("fecha")), dia(QStringLiteral(":pFecha"))));
}
