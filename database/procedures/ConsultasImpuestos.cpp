#include "database/procedures/ConsultasImpuestos.h"

#include "database/procedures/IVAFlujo.h"

#include <QStringList>

namespace qv::procedures::consultas {

QString dia(const QString &expresion) {
    // Stored date-times keep their time of day, and a text date compares with
    // a date-time differently on each engine: compare the days as text.
    return QStringLiteral("substr(CAST(%1 AS TEXT), 1, 10)").arg(expresion);
}

QString delEjercicio(const QString &fecha, db::Engine motor) {
    if (motor == qv::db::Engine::PostgreSQL)
        return QStringLiteral("%1 >= make_date(:pEjercicio, 1, 1) AND %1 < make_date(:pEjercicio + 1, 1, 1)")
            .arg(fecha);
    return QStringLiteral("year(%1) = :pEjercicio").arg(fecha);
}

QString saldoPorNaturaleza() {
    return QStringLiteral(
        "CASE WHEN upper(naturaleza) = 'DEUDORA' THEN cargo - abono "
        "WHEN upper(naturaleza) = 'ACREEDORA' THEN abono - cargo ELSE 0 END");
}

QString cuentasDeMayor(const QString &idCtaMayor) {
    return QStringLiteral(
               "SELECT cm.idcuentacontable FROM \"catalogo cuentas contables\" cm "
               "WHERE CASE WHEN cm.esctamayor = 1 THEN cm.idcuentacontable ELSE cm.idctamayor END = %1")
        .arg(idCtaMayor);
}

QString movimientosDe(const QString &cuentas, const QString &condicion, const QString &columnas) {
    return movimientosEn(QStringLiteral("co.idcuentacontable IN (%1)").arg(cuentas), condicion, columnas);
}

QString movimientosEn(const QString &enCuentas, const QString &condicion, const QString &columnas) {
    return QStringLiteral(R"((SELECT co.fecha, co.ejercicio, co.mes, co.tipopoliza, co.documento, co.iddocumento,
             co.documentoref, co.iddocumentoref, co.importe, c.naturaleza,
             CASE WHEN upper(co.tipomovimiento) = 'CARGO' THEN co.importe ELSE 0 END AS cargo,
             CASE WHEN upper(co.tipomovimiento) = 'ABONO' THEN co.importe ELSE 0 END AS abono%3
      FROM contabilidad co
      JOIN "catalogo cuentas contables" c ON c.idcuentacontable = co.idcuentacontable
      WHERE %1 AND %2))")
        .arg(enCuentas, condicion, columnas.isEmpty() ? QString() : QStringLiteral(",\n             ") + columnas);
}

QString cuentasDeMayorEn() {
    return QStringLiteral(
        "SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
        "WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal "
        "AND ((esctamayor = 1 AND idcuentacontable = :pIDCtaMayor) "
        "OR (esctamayor <> 1 AND idctamayor = :pIDCtaMayor)) "
        "ORDER BY idcuentacontable");
}

QString enCuentas(db::Engine motor, qsizetype cuantas) {
    if (motor == db::Engine::PostgreSQL)
        return QStringLiteral("co.idcuentacontable = ANY(CAST(:pCuentas AS integer[]))");
    QStringList marcas;
    for (qsizetype k = 0; k < cuantas; ++k) marcas << QStringLiteral(":pCuenta%1").arg(k);
    return QStringLiteral("co.idcuentacontable IN (%1)").arg(marcas.join(QStringLiteral(", ")));
}

void bindCuentas(db::Query &q, const std::vector<int> &cuentas) {
    if (q.connection().engine() == db::Engine::PostgreSQL) {
        QStringList ids;
        for (int id : cuentas) ids << QString::number(id);
        q.bind(QStringLiteral("pCuentas"), QStringLiteral("{%1}").arg(ids.join(u',')));
        return;
    }
    for (size_t k = 0; k < cuentas.size(); ++k) q.bind(QStringLiteral("pCuenta%1").arg(k), cuentas[k]);
}

QString ingresosMayor(const QString &enCuentas) {
    // Income is what is credited less what is charged back, whatever nature
    // each subaccount was given: a return kept on a debit subaccount lowers
    // the income, never adds to it.
    return QStringLiteral(R"(SELECT mes, naturaleza, CAST(SUM(abono - cargo) AS BIGINT) AS saldo
FROM %1 m
WHERE tipopoliza <> 'Cierre Anual'
GROUP BY mes, naturaleza
ORDER BY mes)")
        .arg(movimientosEn(enCuentas, QStringLiteral("co.fecha >= :pDesde AND co.fecha < :pHasta")));
}

QString ingresosFacturados(const QString &enCuentas) {
    // The invoice or remission is joined on its key (one row at most each),
    // not tested per line: PostgreSQL cannot turn an OR of two EXISTS into
    // joins, and tests each line by an index probe of its own.  Each line
    // counts by its side: a cancelled invoice's reversal (a charge under the
    // invoice's own document) takes its income back out (LISR art. 14: the
    // nominal income is what was invoiced and not cancelled).
    return QStringLiteral(R"(SELECT co.ejercicio, co.mes,
       CAST(SUM(CASE upper(co.tipomovimiento) WHEN 'ABONO' THEN co.importe WHEN 'CARGO' THEN -co.importe ELSE 0 END)
            AS BIGINT)
         AS importereal
FROM contabilidad co
LEFT JOIN facturas f ON co.documento = 'Fac' AND f.idfactura = co.iddocumento
LEFT JOIN remisiones r ON co.documento = 'Rem' AND r.idremision = co.iddocumento
WHERE %1 AND co.fecha >= :pDesde AND co.fecha < :pHasta
  AND co.documentoref = '' AND co.iddocumentoref = 0 AND co.tipopoliza <> 'Cierre Anual'
  AND (f.idfactura IS NOT NULL OR r.idremision IS NOT NULL)
GROUP BY co.ejercicio, co.mes
ORDER BY co.ejercicio, co.mes)")
        .arg(enCuentas);
}

QString desdeEjercicio(db::Engine motor) {
    return motor == db::Engine::PostgreSQL ? QStringLiteral("make_date(:pEjercicio, 1, 1)")
                                           : QStringLiteral("(:pEjercicio || '-01-01')");
}

QString hastaEjercicio(db::Engine motor) {
    return motor == db::Engine::PostgreSQL ? QStringLiteral("make_date(:pEjercicio + 1, 1, 1)")
                                           : QStringLiteral("((:pEjercicio + 1) || '-01-01')");
}

QString cobrosDeClientes(const QString &desde, const QString &donde, const QString &fecha, db::Engine motor,
                         bool conPago) {
    // The rate to pesos: the invoice's own when it is in pesos (the
    // catalogue's "Pesos"), its rate when paid in pesos, else the deposit
    // slip's; the slip's bank account is looked up only for an invoice in
    // another currency.
    const QString pesos =
        QStringLiteral("f.idmoneda IN (SELECT idmoneda FROM monedas WHERE upper(trim(tipomoneda)) = 'PESOS')");
    const QString tasa = QStringLiteral(
                             "CASE WHEN %1 THEN 10000000000 "
                             "WHEN COALESCE((SELECT upper(trim(mb.tipomoneda)) FROM \"fichas deposito\" fi "
                             "JOIN depositos dp ON dp.iddeposito = fi.iddeposito "
                             "JOIN \"bancos cuentas\" bc ON bc.idcuentacontable = dp.idbancocuenta AND bc.idcuentacontable > 0 "
                             "JOIN monedas mb ON mb.idmoneda = bc.idmoneda WHERE fi.idficha = r.idfichadeposito), '') "
                             "= 'PESOS' THEN COALESCE(f.tipocambio, 0) "
                             "ELSE COALESCE((SELECT fi.tipocambio FROM \"fichas deposito\" fi "
                             "WHERE fi.idficha = r.idfichadeposito), 0) END")
                             .arg(pesos);
    // The payment's own columns only when asked: each one is worked out for
    // every row.
    const QString delPago =
        conPago ? QStringLiteral(
                      "r.fecharegistro AS fr, r.formapago, COALESCE(r.estadoregistropago, '') AS estado, "
                      "CASE WHEN %1 THEN 10000000000 ELSE COALESCE(f.tipocambio, 0) END AS tasafac, ")
                      .arg(pesos)
                : QString();
    const QString esCliente = ivaflujo::esTexto(QStringLiteral("f.tipofactura"), {"CLIENTE"}, {"Cliente", "Proveedor"});
    const QString esAbono = ivaflujo::esTexto(QStringLiteral("r.tiporegistro"), {"ABONO"}, {"Abono", "Cargo"});
    if (motor != db::Engine::PostgreSQL) {
        // SQLite: each row's invoice lines summed by two lookups of the
        // lines' index (an invoice without lines sums 0, as the view does).
        // Grouped per row instead, SQLite sorted every joined line with all
        // the row's columns before summing: about a fifth more for a year's
        // 100,000 collections.  The register rows lead the join (CROSS JOIN,
        // as in pagosCon).  The LIMIT keeps SQLite from merging this step
        // into the reader's grouping, which would work each sum out again
        // at every use.
        return QStringLiteral(R"((SELECT %3 AS fecha, %5r.cantidadpagada AS cp, f.totalpagar AS tp, %4 AS tasa,
             COALESCE((SELECT SUM(CASE WHEN d.porcentajeiva > 0 THEN d.subtotal ELSE 0 END)
                       FROM "facturas detalles" d WHERE d.idfactura = f.idfactura), 0) AS gravado,
             COALESCE((SELECT SUM(CASE WHEN d.porcentajeiva > 0 THEN 0 ELSE d.subtotal END)
                       FROM "facturas detalles" d WHERE d.idfactura = f.idfactura), 0) AS exento,
             f.retisr, f.retiva, f.totalpagar, f.iva
      FROM %1
      CROSS JOIN facturas f
      WHERE f.idfactura = r.idfactura AND f.idempresa = :pIDEmpresa AND f.idsucursal = :pIDSucursal AND %2
        AND %6 AND %7
      LIMIT -1))")
            .arg(desde, donde, fecha, tasa, delPago, esCliente, esAbono);
    }
    // PostgreSQL: each row's invoice lines joined and summed once per row
    // (hashed), the row's own date a grouping key.
    const QString claves = fecha == QLatin1String("r.fecharegistro")
                               ? QStringLiteral("r.idfacturaregistro, f.idfactura")
                               : fecha + QStringLiteral(", r.idfacturaregistro, f.idfactura");
    return QStringLiteral(R"((SELECT %3 AS fecha, %5r.cantidadpagada AS cp, f.totalpagar AS tp, %4 AS tasa,
             COALESCE(SUM(CASE WHEN d.porcentajeiva > 0 THEN d.subtotal ELSE 0 END), 0) AS gravado,
             COALESCE(SUM(CASE WHEN d.porcentajeiva > 0 THEN 0 ELSE d.subtotal END), 0) AS exento,
             f.retisr, f.retiva, f.totalpagar, f.iva
      FROM %1
      CROSS JOIN facturas f
      LEFT JOIN "facturas detalles" d ON d.idfactura = f.idfactura
      WHERE f.idfactura = r.idfactura AND f.idempresa = :pIDEmpresa AND f.idsucursal = :pIDSucursal AND %2
        AND %6 AND %7
      GROUP BY %8))")
        .arg(desde, donde, fecha, tasa, delPago, esCliente, esAbono, claves);
}

namespace {

SqlImpuestos construye(db::Engine motor) {
    SqlImpuestos s;
    // A paid share of an amount, in integers, rounded per row half away from zero.
    auto proporcion = [](const QString &importe, const QString &pagado, const QString &total) {
        return QStringLiteral("CASE WHEN %3 > 0 THEN muldiv(COALESCE(%1, 0), COALESCE(%2, 0), %3) ELSE 0 END")
            .arg(importe, pagado, total);
    };
    // Customer payments of vista_facturas_gravado_exento_pagos that count as
    // collected.
    const QString cobrosCliente = QStringLiteral(
        "idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND upper(trim(tipofactura)) = 'CLIENTE' "
        "AND upper(trim(tiporegistro)) = 'ABONO'");
    const QString vigentes = QStringLiteral(" AND COALESCE(estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto')");
    auto cobrado = [](const QString &columna, bool segunPago) {
        return QStringLiteral("CAST(SUM(%2) AS BIGINT) AS %1").arg(columna, ivaflujo::cobrado(columna, segunPago));
    };
    auto cobrados = [&](bool segunPago) {
        QStringList c;
        for (const char *columna : {"gravado", "exento", "retisr", "retiva", "totalpagar", "iva"})
            c << cobrado(QString::fromLatin1(columna), segunPago);
        return c.join(QStringLiteral(",\n       "));
    };
    // The payments of one form (a credit note, an advance) with the columns of
    // vista_facturas_gravado_exento_pagos the reads above sum, from the
    // tables: the form's few rows are found by the register's form index
    // instead of building the view's per-invoice and per-slip groupings over
    // every invoice line and statement line.  The register rows lead the
    // join (CROSS JOIN keeps SQLite from reading every invoice of the company
    // for its register rows; PostgreSQL plans it as any join).
    auto pagosCon = [](const QString &forma) {
        return QStringLiteral(R"((SELECT r.fecharegistro, r.tiporegistro, r.formapago, r.cantidadpagada,
             r.estadoregistropago, f.idempresa, f.idsucursal, f.tipofactura, f.tipocambio, f.iva, f.retiva,
             f.retisr, f.totalpagar, COALESCE(m.tipomoneda, '') AS tipomoneda,
             COALESCE((SELECT SUM(CASE WHEN d.porcentajeiva > 0 THEN d.subtotal ELSE 0 END)
                       FROM "facturas detalles" d WHERE d.idfactura = f.idfactura), 0) AS gravado,
             COALESCE((SELECT SUM(CASE WHEN d.porcentajeiva > 0 THEN 0 ELSE d.subtotal END)
                       FROM "facturas detalles" d WHERE d.idfactura = f.idfactura), 0) AS exento,
             CASE WHEN r.idfichadeposito > 0 THEN (SELECT MIN(e.fecha) FROM "estados cuenta detalles" e
                                                   WHERE e.idficha = r.idfichadeposito) END AS fechaedoficha
      FROM "facturas registro" r
      CROSS JOIN facturas f
      LEFT JOIN monedas m ON m.idmoneda = f.idmoneda
      WHERE f.idfactura = r.idfactura AND r.formapago = '%1') v)")
            .arg(forma);
    };

    const QString desdeAnio = desdeEjercicio(motor), hastaAnio = hastaEjercicio(motor);
    // A year's first statement lines on PostgreSQL in the form its planner
    // can price (ivaflujo::Primeras).
    const ivaflujo::Primeras primerasDelAnio = motor == db::Engine::PostgreSQL ? ivaflujo::Primeras::DeCadaDocumento
                                                                              : ivaflujo::Primeras::DelPeriodo;
    // Income collected in the year, by month: the customer payments of the
    // year (no credit note, no advance, neither cancelled nor returned) with
    // the shares of their invoices' amounts as
    // vista_facturas_gravado_exento_pagos and ivaflujo::cobrado give them,
    // read from the tables (cobrosDeClientes).  `desde` gives the register
    // rows "r" (and the source they are found from), `donde` the period's
    // test, `fecha` the date the row counts on.
    auto ingresosDel = [motor](const QString &desde, const QString &donde, const QString &fecha) {
        QStringList partes;
        for (const char *c : {"gravado", "exento", "retisr", "retiva", "totalpagar", "iva"})
            partes << QStringLiteral("CAST(SUM(%1) AS BIGINT) AS %2")
                          .arg(ivaflujo::cobradoConTasa(QStringLiteral("x.") + QLatin1String(c), QStringLiteral("x.cp"),
                                                        QStringLiteral("x.tp"), QStringLiteral("x.tasa")),
                               QLatin1String(c));
        return QStringLiteral(R"(SELECT month(x.fecha) AS mes,
       %2
FROM %1 x
GROUP BY month(x.fecha)
ORDER BY mes)")
            .arg(cobrosDeClientes(desde,
                                  donde + QStringLiteral(" AND r.formapago NOT IN ('Nota', 'Anticipo') AND "
                                                         "COALESCE(r.estadoregistropago, '') NOT IN "
                                                         "('Cancelado', 'Devuelto')"),
                                  fecha, motor),
                 partes.join(QStringLiteral(",\n       ")));
    };

    s.ActivoPag = (QStringLiteral(R"(SELECT month(fecharegistro) AS mes, CAST(SUM(%1) AS BIGINT) AS importereal
FROM vista_activos_cobros_pagos
WHERE COALESCE(estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto') AND upper(trim(tiporegistro)) = 'ABONO'
  AND year(fecharegistro) = :pEjercicio AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY month(fecharegistro)
ORDER BY mes)")
                       .arg(proporcion(QStringLiteral("subtotal"), QStringLiteral("cantidadpagada"),
                                       QStringLiteral("totalpagar"))));
    s.AnticipoCte = (QStringLiteral(
        R"(SELECT mes, CAST(SUM(COALESCE(totalanticipo, 0) + COALESCE(fluctuacion, 0)) AS BIGINT) AS importereal
FROM vista_anticipos
WHERE ejercicio = :pEjercicio AND tipoanticipo = 'Cliente' AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY mes
ORDER BY mes)"));
    // Advances: the taxed share at the invoice's rate, whatever the payment's
    // currency.
    s.AnticipoCteEdoCta =
        (QStringLiteral(
             R"(SELECT month(fechaedoficha) AS mes, CAST(SUM(%1) AS BIGINT) AS importereal
FROM %4
WHERE %5 AND %2%3
GROUP BY month(fechaedoficha)
ORDER BY mes)")
             .arg(ivaflujo::cobrado(QStringLiteral("gravado"), false), cobrosCliente, vigentes,
                  pagosCon(QStringLiteral("Anticipo")), delEjercicio(QStringLiteral("fechaedoficha"), motor)));
    s.AnticiposProv = (QStringLiteral(R"(SELECT month(fechafactura) AS mes,
       CAST(SUM(CASE WHEN upper(trim(tipomoneda)) = 'PESOS' THEN COALESCE(cantidadpagada, 0)
                     ELSE muldiv(COALESCE(cantidadpagada, 0), COALESCE(tipocambio, 0), 10000000000)
                END) AS BIGINT) AS importereal
FROM vista_anticipos_detalles
WHERE year(fechafactura) = :pEjercicio AND tipoanticipo = 'Proveedor' AND idempresa = :pIDEmpresa
  AND idsucursal = :pIDSucursal
GROUP BY month(fechafactura)
ORDER BY mes)"));
    // The paid share of the invoice subtotal in pesos.
    s.AnticiposProvEdoCta = (QStringLiteral(R"(SELECT month(fechafactura) AS mes,
       CAST(SUM(CASE WHEN totalpagarfac > 0 THEN
                CASE WHEN upper(trim(tipomoneda)) = 'PESOS'
                     THEN muldiv(COALESCE(subtotalfac, 0), COALESCE(cantidadpagada, 0), totalpagarfac)
                     WHEN upper(trim(tipomonedafac)) = 'PESOS'
                     THEN muldiv(muldiv(COALESCE(cantidadpagada, 0), COALESCE(tipocambio, 0), 10000000000),
                                 COALESCE(subtotalfac, 0), totalpagarfac)
                     ELSE muldiv(muldiv(COALESCE(subtotalfac, 0), COALESCE(cantidadpagada, 0), totalpagarfac),
                                 COALESCE(tipocambiofac, 0), 10000000000) END
                ELSE 0 END) AS BIGINT) AS importereal
FROM vista_anticipos_detalles
WHERE year(fechafactura) = :pEjercicio AND tipoanticipo = 'Proveedor' AND idempresa = :pIDEmpresa
  AND idsucursal = :pIDSucursal
GROUP BY month(fechafactura)
ORDER BY mes)"));
    // The statement basis's deductions and credits by the month of the
    // cheque's first statement line, advances to suppliers left out.  Each
    // line's major account and asset flag are worked out once: the lines are
    // summed per month, account and flag first, and the few groups are then
    // spread over the columns.  On PostgreSQL the year's cheques come from
    // their first lines up to the year's end (one pass over the cheques'
    // statement lines by their index) instead of the first line of every
    // cheque ever shown grouped and then tested by its year.
    const QString grupoEdo = QStringLiteral("CAST(SUM(CASE WHEN k = '%1' THEN s ELSE 0 END) AS BIGINT) AS %2");
    const bool chequesPg = motor == db::Engine::PostgreSQL;
    s.ChequesEdoCtaSinAnti =
        (QStringLiteral(R"(SELECT mes, %1, %2, %3,
       CAST(SUM(CASE WHEN k = 'GASTOS ADMINISTRATIVOS' THEN s + ieps ELSE ieps END) AS BIGINT) AS gastos,
       CAST(SUM(CASE WHEN activo = 1 AND k <> 'GASTOS NO DEDUCIBLES' THEN s ELSE 0 END) AS BIGINT) AS activo,
       %4, %5
FROM (SELECT month(%6) AS mes, upper(COALESCE(nomctamayorfijodet, '')) AS k,
             CASE WHEN upper(COALESCE(tipofac, '')) = 'ACTIVO' THEN 1 ELSE 0 END AS activo,
             SUM(COALESCE(subtotalch, 0)) AS s, SUM(COALESCE(iepsch, 0)) AS ieps
      FROM %7
      WHERE %8 AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
        AND upper(COALESCE(tipooperacion, '')) NOT IN (upper('Anticipos de Proveedores de Bienes'),
                                                       upper('Anticipos de Proveedores de Servicios'))
      GROUP BY month(%6), upper(COALESCE(nomctamayorfijodet, '')),
               CASE WHEN upper(COALESCE(tipofac, '')) = 'ACTIVO' THEN 1 ELSE 0 END) g
GROUP BY mes
ORDER BY mes)")
             .arg(grupoEdo.arg(QStringLiteral("COSTOS DE VENTA"), QStringLiteral("costos")),
                  grupoEdo.arg(QStringLiteral("SUELDOS Y SALARIOS GRAVADOS"), QStringLiteral("sueldos")),
                  grupoEdo.arg(QStringLiteral("APORTACION DE IMSS E INFONAVIT"), QStringLiteral("imsseinf")),
                  grupoEdo.arg(QStringLiteral("GASTOS FINANCIEROS"), QStringLiteral("gastosfin")),
                  grupoEdo.arg(QStringLiteral("OTROS GASTOS"), QStringLiteral("otrosgastos")))
             .arg(chequesPg ? QStringLiteral("pe.fecha") : QStringLiteral("fechaedo"),
                  chequesPg ? QStringLiteral("(%1) pe JOIN vista_cheques_detalle_pago_ctas_3p v ON v.idcheque = pe.id")
                                  .arg(ivaflujo::primeraLinea("idcheque", desdeAnio, hastaAnio, primerasDelAnio))
                            : QStringLiteral("vista_cheques_detalle_pago_ctas_2p"),
                  chequesPg ? QStringLiteral("1 = 1") : QStringLiteral("year(fechaedo) = :pEjercicio")));
    s.DeducPag = (QStringLiteral(
        R"(SELECT mes, CAST(SUM(COALESCE(importereal, 0) - COALESCE(devoluciones, 0)) AS BIGINT) AS importereal
FROM vista_deducciones_pagadas
WHERE ejercicio = :pEjercicio AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY mes ORDER BY mes)"));
    // The accumulated depreciation of the month: the movements of the
    // company's and branch's own "DEP ACUM" accounts (the chart's branch).
    s.DepContablesXMes = (QStringLiteral(
        R"(SELECT month(fecha) AS mes, CAST(SUM(cargo) AS BIGINT) AS cargo, CAST(SUM(abono) AS BIGINT) AS abono
FROM vista_contabilidad
WHERE upper(nomctamayorfijo) LIKE 'DEP ACUM%' AND year(fecha) = :pEjercicio AND month(fecha) = :pMes
  AND tipopoliza <> 'Cierre Anual' AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY month(fecha)
ORDER BY mes)"));
    // Returns and discounts: payments with a credit note, at the invoice's rate.
    s.DevolucionesVta = (QStringLiteral(R"(SELECT month(fecharegistro) AS mes,
       %1
FROM %3
WHERE %4 AND %2
  AND COALESCE(estadoregistropago, '') <> 'Cancelado'
GROUP BY month(fecharegistro)
ORDER BY mes)")
                             .arg(cobrados(false), cobrosCliente, pagosCon(QStringLiteral("Nota")),
                                  delEjercicio(QStringLiteral("fecharegistro"), motor)));
    // Exchange gain or loss of a major account by the movement's period, or
    // on the statement basis by the period of the first statement line of
    // the paying cheque (a movement without one keeps its own period), as
    // vista_conta_ganan_perd_cambiaria dates them.
    const QString mayorGanPer = cuentasDeMayor(QStringLiteral(":pIDCtaGanPerdCambiaria"));
    const QString ganPer = QStringLiteral(R"(SELECT %1 AS mes, CAST(SUM(%2) AS BIGINT) AS saldo
FROM %4 m
WHERE %3 = :pEjercicio
GROUP BY %1
ORDER BY mes)");
    s.GanPerCambCHGira = (ganPer.arg(QStringLiteral("mes"), saldoPorNaturaleza(), QStringLiteral("ejercicio"),
                                     movimientosDe(mayorGanPer, QStringLiteral("co.ejercicio = :pEjercicio"))));
    // The period of each paying cheque's first statement line, for the
    // cheques of the accounts' movements only, found once and joined (not
    // looked up again for every movement).
    const QString primerEdo = QStringLiteral(R"((SELECT ed.idcheque, MIN(ec.ejercicio * 100 + ec.mes) AS periodo
      FROM "estados cuenta detalles" ed
      JOIN "estados cuenta" ec ON ec.idestadocuenta = ed.idestadocuenta
      WHERE ed.idcheque IN (SELECT co.iddocumentoref FROM contabilidad co
                            WHERE co.documentoref = 'CH' AND co.idcuentacontable IN (%1))
      GROUP BY ed.idcheque))")
                                  .arg(mayorGanPer);
    s.GanPerCambEdoCta =
        (QStringLiteral(R"(SELECT COALESCE(pe.periodo % 100, m.mes) AS mes, CAST(SUM(%1) AS BIGINT) AS saldo
FROM %2 m
LEFT JOIN %3 pe ON m.documentoref = 'CH' AND pe.idcheque = m.iddocumentoref
WHERE COALESCE(pe.periodo / 100, m.ejercicio) = :pEjercicio
GROUP BY COALESCE(pe.periodo % 100, m.mes)
ORDER BY mes)")
             .arg(saldoPorNaturaleza(), movimientosDe(mayorGanPer, QStringLiteral("1 = 1")), primerEdo));
    // The movements of a major account in a year, from the first day of the
    // year (pDesde) to the first of the next (pHasta).
    const QString deMayor =
        QStringLiteral("co.idcuentacontable IN (%1)").arg(cuentasDeMayor(QStringLiteral(":pIDCtaMayor")));
    s.IngresosMayMes = ingresosMayor(deMayor);
    // The invoiced income: the own ledger lines of the year's invoices and
    // remissions.
    s.IngresosFacMes = ingresosFacturados(deMayor);
    s.ISPTCredito = (QStringLiteral(R"(SELECT limiteinferior, credito FROM vista_ispt_credito
WHERE tipotabla = :pTipoTabla AND %1 <= %2 AND limiteinferior < :pLimiteInferior AND year(fecha) = :pEjercicio
ORDER BY fecha DESC, limiteinferior DESC LIMIT 1)")
                         .arg(dia(QStringLiteral("fecha")), dia(QStringLiteral(":pFecha"))));
    s.IVARecMes = (QStringLiteral(R"(SELECT naturaleza, CAST(SUM(%1) AS BIGINT) AS importereal
FROM vista_contabilidad
WHERE idctamayor = :pIDCtaMayor AND year(fecha) = :pEjercicio AND month(fecha) = :pMes
  AND documentoref IN ('CH', 'Anti')
GROUP BY naturaleza)")
                       .arg(saldoPorNaturaleza()));
    // What the company's and branch's cheques paid to a major account (or
    // to one account in a month), by the year of their first statement line.
    s.ImporteEdoCta = (QStringLiteral(
        R"(SELECT idcuentacontabledet, posiciondet, nomcuentacontabledet, idctamayor, posicionctamayor, nomctamayor,
       nomctamayorfijodet, CAST(SUM(subtotalch) AS BIGINT) AS subtotalch
FROM vista_cheques_detalle_pago_ctas_2p
WHERE idctamayor = :pIDCtaMayor AND year(fechaedo) = :pEjercicio AND idempresa = :pIDEmpresa
  AND idsucursal = :pIDSucursal
GROUP BY idcuentacontabledet, posiciondet, nomcuentacontabledet, idctamayor, posicionctamayor, nomctamayor,
         nomctamayorfijodet
ORDER BY posiciondet)"));
    s.ImporteEdoCtaporCta = (QStringLiteral(
        R"(SELECT idcuentacontabledet, posiciondet, nomcuentacontabledet, idctamayor, posicionctamayor, nomctamayor,
       nomctamayorfijodet, month(fechaedo) AS mes, CAST(SUM(subtotalch) AS BIGINT) AS subtotalch
FROM vista_cheques_detalle_pago_ctas_2p
WHERE idcuentacontabledet = :pIDCuentaContable AND year(fechaedo) = :pEjercicio AND month(fechaedo) = :pMes
  AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY idcuentacontabledet, posiciondet, nomcuentacontabledet, idctamayor, posicionctamayor, nomctamayor,
         nomctamayorfijodet, month(fechaedo)
ORDER BY posiciondet, mes)"));
    // Collected income of one account: the paid share of the own ledger lines
    // of customer remissions and invoices, by the registration's period (as
    // vista_conta_rem_reg and vista_conta_fac_reg join them), read from the
    // account's ledger lines outwards.
    const QString cuentaCobro = QStringLiteral(
        "c.idempresa, year(r.fecharegistro) AS ejercicio, month(r.fecharegistro) AS mes, %1 AS documento, "
        "c.idcuentacontable, COALESCE(cc.numcuentacontable, '') AS numcuentacontable, "
        "COALESCE(cc.nomcuentacontable, '') AS nomcuentacontable, COALESCE(cc.nomcuentafijo, '') AS nomcuentafijo, "
        "COALESCE(cc.naturaleza, '') AS naturaleza, COALESCE(cc.posicion, 0) AS posicion, "
        "COALESCE(cc.idctamayor, 0) AS idctamayor");
    s.IngCobCtas =
        (QStringLiteral(
             R"(SELECT idempresa, ejercicio, mes, documento, idcuentacontable, numcuentacontable, nomcuentacontable,
       nomcuentafijo, naturaleza, posicion, idctamayor, CAST(SUM(importereal) AS BIGINT) AS importereal
FROM (SELECT %3, %1 AS importereal
      FROM contabilidad c
      JOIN remisiones rm ON rm.idremision = c.iddocumento
      JOIN "remisiones registro" r ON r.idremision = rm.idremision
      LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
      WHERE c.idcuentacontable = :pIDCuentaContable AND c.documento = 'Rem' AND c.documentoref = '' AND %5
        AND (rm.tiporemision = 'Cliente' OR upper(trim(rm.tiporemision)) = 'CLIENTE')
        AND (r.tiporegistro = 'Abono' OR upper(trim(r.tiporegistro)) = 'ABONO')
      UNION ALL
      SELECT %4, %2
      FROM contabilidad c
      JOIN facturas f ON f.idfactura = c.iddocumento
      JOIN "facturas registro" r ON r.idfactura = f.idfactura
      LEFT JOIN "catalogo cuentas contables" cc ON cc.idcuentacontable = c.idcuentacontable
      WHERE c.idcuentacontable = :pIDCuentaContable AND c.documento = 'Fac' AND c.documentoref = '' AND %5
        AND (f.tipofactura = 'Cliente' OR upper(trim(f.tipofactura)) = 'CLIENTE') AND r.formapago <> 'Nota'
        AND (r.tiporegistro = 'Abono' OR upper(trim(r.tiporegistro)) = 'ABONO')) cobros
GROUP BY idempresa, ejercicio, mes, documento, idcuentacontable, numcuentacontable, nomcuentacontable,
         nomcuentafijo, naturaleza, posicion, idctamayor
ORDER BY ejercicio, mes, documento)")
             .arg(proporcion(QStringLiteral("c.importe"), QStringLiteral("r.cantidadpagada"),
                             QStringLiteral("rm.totalpagar")),
                  proporcion(QStringLiteral("c.importe"), QStringLiteral("r.cantidadpagada"),
                             QStringLiteral("f.totalpagar")),
                  cuentaCobro.arg(QStringLiteral("'Rem'")), cuentaCobro.arg(QStringLiteral("'Fac'")),
                  delEjercicio(QStringLiteral("r.fecharegistro"), motor)));
    // Income collected by the month of the deposit slip's first statement
    // line (the slips whose first line is in the year) or by the payment's
    // registration.
    s.IngresoEdoCta = ingresosDel(QStringLiteral("(%1) s JOIN \"facturas registro\" r ON r.idfichadeposito = s.id")
                                      .arg(ivaflujo::primeraLinea("idficha", desdeAnio, hastaAnio, primerasDelAnio)),
                                  QStringLiteral("1 = 1"), QStringLiteral("s.fecha"));
    s.IngresosCHGirado =
        ingresosDel(QStringLiteral("\"facturas registro\" r"),
                    QStringLiteral("r.fecharegistro >= %1 AND r.fecharegistro < %2").arg(desdeAnio, hastaAnio),
                    QStringLiteral("r.fecharegistro"));
    // Exempt income (lines flagged exempt, whatever their rate) and the
    // taxable income at one rate (0 % included, exempt lines never) of the
    // company and branch.
    s.IngresosCobExe = (QStringLiteral(R"(SELECT mes, CAST(SUM(importereal) AS BIGINT) AS importereal
FROM vista_ingresos_cobrados_porc
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND ejercicio = :pEjercicio AND mes = :pMes
  AND esexenta = 1
GROUP BY mes)"));
    s.IngresosCobGravPorc = (QStringLiteral(
        R"(SELECT mes, CAST(SUM(COALESCE(importereal, 0) - COALESCE(devolucion, 0)) AS BIGINT) AS importereal
FROM vista_ingresos_cobrados_porc_dev
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND ejercicio = :pEjercicio AND mes = :pMes
  AND porcentajeiva = :pPorcIVA AND esexenta = 0
GROUP BY mes)"));
    s.IngresosCobMes = (QStringLiteral(R"(SELECT mes, CAST(SUM(importereal) AS BIGINT) AS importereal
FROM vista_ingresos_cobrados
WHERE ejercicio = :pEjercicio AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY mes ORDER BY mes)"));
    s.MasIng = (QStringLiteral(R"(SELECT ejercicio, mes, importe FROM "ingresos capturables"
WHERE ejercicio = :pEjercicio AND tipoingreso = 'Mas Ing' AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
ORDER BY ejercicio, mes)"));
    s.MenosIng = (QStringLiteral(R"(SELECT ejercicio, mes, importe FROM "ingresos capturables"
WHERE ejercicio = :pEjercicio AND tipoingreso = 'Menos Ing' AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
ORDER BY ejercicio, mes)"));
    s.MercPag = (QStringLiteral(
        R"(SELECT mes, CAST(SUM(COALESCE(importereal, 0) - COALESCE(devoluciones, 0)) AS BIGINT) AS importereal
FROM vista_mercancias_pagadas
WHERE ejercicio = :pEjercicio AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY mes ORDER BY mes)"));
    // Goods (MercPag) and other deductions (DeducPag) paid: the rows of both
    // views read in one pass, each row's net paid share (a credit note
    // subtracts) summed under its group; hayc and hayg count the rows, so a
    // month either view has no row for stays unmarked.  The supplier
    // payments are read from the tables as vista_soporte_pagos_facturas
    // gives them (one row per invoice line and payment, the paid share of the
    // line's subtotal in pesos), the year's register rows found by their
    // date, the company's and branch's alone (and so the cheque expenses).
    // Each text test answers the usual spellings first, so a row of the
    // usual spelling is decided without converting its text, and the
    // planner takes the test for the ordinary filter it is.
    // A payment by cheque counts on the date the IVA and the return of
    // operations date it (ivaflujo::fechaCuentaPago: the cheque's date, a
    // post-dated cheque's post date), so the rows are the year's register
    // rows that count in the year, and the rows registered outside it paid
    // by a cheque that counts in it (found from the cheques' dates).
    const QString fechaPago = ivaflujo::fechaCuentaPago();
    const QString pagosProveedor = QStringLiteral(R"(SELECT month(%3) AS mes,
             CASE f.clasificacionfac WHEN 'Bienes' THEN 1 WHEN 'Servicios' THEN 0 WHEN '' THEN 0
                  ELSE CASE WHEN upper(f.clasificacionfac) = 'BIENES' THEN 1 ELSE 0 END END AS bienes,
             CASE r.formapago WHEN 'Nota' THEN -1 WHEN 'Cheque' THEN 1 WHEN 'Transferencia' THEN 1
                  ELSE CASE WHEN upper(trim(r.formapago)) = 'NOTA' THEN -1 ELSE 1 END END AS signo,
             COALESCE(CASE WHEN f.totalpagar = 0 THEN 0
                           WHEN mo.tipomoneda IS NULL OR mo.tipomoneda = 'Pesos' OR upper(mo.tipomoneda) = 'PESOS' THEN
                                CASE WHEN r.cantidadpagada = f.totalpagar THEN COALESCE(d.subtotal, f.subtotal)
                                     ELSE muldiv(COALESCE(d.subtotal, f.subtotal), r.cantidadpagada, f.totalpagar) END
                           ELSE muldiv(muldiv(COALESCE(d.subtotal, f.subtotal), r.cantidadpagada, f.totalpagar),
                                       f.tipocambio, 10000000000) END, 0) AS subtotalpag
      FROM "facturas registro" r
      LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0
      JOIN facturas f ON f.idfactura = r.idfactura
      LEFT JOIN "facturas detalles" d ON d.idfactura = f.idfactura
      LEFT JOIN monedas mo ON mo.idmoneda = f.idmoneda
      LEFT JOIN "tipos facturas" tf ON tf.idtipofac = f.idtipofac
      WHERE %1 AND %2 AND f.idempresa = :pIDEmpresa AND f.idsucursal = :pIDSucursal
        AND (CASE r.tiporegistro WHEN 'Abono' THEN TRUE WHEN 'Cargo' THEN FALSE
                  ELSE upper(trim(r.tiporegistro)) = 'ABONO' END)
        AND r.estadoregistropago NOT IN ('Cancelado', 'Devuelto')
        AND (CASE f.tipofactura WHEN 'Proveedor' THEN TRUE WHEN 'Cliente' THEN FALSE
                  ELSE upper(f.tipofactura) = 'PROVEEDOR' END)
        AND (tf.tipofac IS NULL OR upper(tf.tipofac) <> 'ACTIVO'))")
                                       .arg(QStringLiteral("%1"), delEjercicio(fechaPago, motor), fechaPago);
    const QString registradoEnElAnio = delEjercicio(QStringLiteral("r.fecharegistro"), motor);
    const QString chequesDelAnio =
        QStringLiteral("r.idcheque IN (SELECT cy.idcheque FROM cheques cy WHERE %1 OR (cy.posfechado = 1 AND %2)) "
                       "AND NOT (%3)")
            .arg(delEjercicio(QStringLiteral("cy.fecha"), motor), delEjercicio(QStringLiteral("cy.fechapos"), motor),
                 registradoEnElAnio);
    // An expense paid by a post-dated cheque counts on the cheque's post
    // date, as the invoices paid by one above; otherwise on its own date.
    const QString fechaGasto =
        QStringLiteral("CASE WHEN cg.posfechado = 1 AND cg.fechapos IS NOT NULL THEN cg.fechapos ELSE g.fecha END");
    s.MercDeducPag = (QStringLiteral(R"(SELECT mes,
       CAST(SUM(CASE WHEN bienes = 1 THEN signo * subtotalpag ELSE 0 END) AS BIGINT) AS costos, SUM(bienes) AS hayc,
       CAST(SUM(CASE WHEN bienes = 0 THEN signo * subtotalpag ELSE 0 END) AS BIGINT) AS gastos, SUM(1 - bienes) AS hayg
FROM (%1
      UNION ALL
      %2
      UNION ALL
      SELECT month(%4), 0, 1, COALESCE(gd.subtotal, 0)
      FROM gastos g
      LEFT JOIN cheques cg ON cg.idcheque = g.idcheque
      JOIN "gastos detalles" gd ON gd.idgasto = g.idgasto
      WHERE g.idcheque > 0 AND gd.idtipogastond = 0 AND %3 AND g.idempresa = :pIDEmpresa
        AND g.idsucursal = :pIDSucursal) x
GROUP BY mes
ORDER BY mes)")
                          .arg(QString(pagosProveedor).replace(QLatin1String("%1"), registradoEnElAnio),
                               QString(pagosProveedor).replace(QLatin1String("%1"), chequesDelAnio),
                               delEjercicio(fechaGasto, motor), fechaGasto));
    s.PagosProvISRPagMes = (QStringLiteral(R"(SELECT ejercicio, mes,
       CAST(SUM(CASE WHEN tipoimpuesto IN ('ISR', 'Ret. ISR Bancos') THEN COALESCE(cantidadpagada, 0) ELSE 0 END)
            AS BIGINT) AS importe
FROM vista_impuestos_datos_principales
WHERE ejercicio = :pEjercicio AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal
GROUP BY ejercicio, mes
ORDER BY ejercicio, mes)"));
    s.PagosProvPag = (QStringLiteral(R"(SELECT ejercicio, mes, idtipoimpuesto, tipoimpuesto,
       CAST(SUM(totalimpuesto) AS BIGINT) AS totalimpuesto, CAST(SUM(actualizacion) AS BIGINT) AS actualizacion,
       CAST(SUM(recargos) AS BIGINT) AS recargos, CAST(SUM(totalcontribuciones) AS BIGINT) AS totalcontribuciones,
       CAST(SUM(cantidadpagada) AS BIGINT) AS cantidadpagada, CAST(SUM(saldoapagar) AS BIGINT) AS saldoapagar,
       CAST(SUM(%1) AS BIGINT) AS cantidadpagadareal
FROM vista_impuestos_datos_principales
WHERE tipoimpuesto = :pTipoImpuesto AND ejercicio = :pEjercicio AND idempresa = :pIDEmpresa
  AND idsucursal = :pIDSucursal
GROUP BY ejercicio, mes, idtipoimpuesto, tipoimpuesto
ORDER BY ejercicio, mes, idtipoimpuesto, tipoimpuesto)")
                          .arg(proporcion(QStringLiteral("totalimpuesto"), QStringLiteral("cantidadpagada"),
                                          QStringLiteral("totalcontribuciones"))));
    s.SSInfoPagXMes = (QStringLiteral(R"(SELECT mes, CAST(SUM(importereal) AS BIGINT) AS importereal
FROM vista_ssinfo_pagados
WHERE idctamayor = :pIDCtaMayor AND ejercicio = :pEjercicio AND mes = :pMes
GROUP BY mes)"));
    s.SubsidioNomMes = (QStringLiteral(R"(SELECT CAST(SUM(conta.importe) AS BIGINT) AS importe
FROM vista_contabilidad conta
JOIN vista_nominas_datos_principales nom ON conta.iddocumento = nom.idnomina
WHERE conta.documento = 'Nom' AND conta.iddocumentoref = 0 AND conta.documentoref = ''
  AND nom.ejercicio = :pEjercicio AND nom.mes = :pMes AND nom.idempresa = :pIDEmpresa
  AND nom.idsucursal = :pIDSucursal AND conta.idcuentacontable = :pIDCuentaContable)"));
    s.SueldosPagXMes = (QStringLiteral(R"(SELECT mes, CAST(SUM(importereal) AS BIGINT) AS importereal
FROM vista_sueldos_pagados
WHERE idctamayor = :pIDCtaMayor AND ejercicio = :pEjercicio AND mes = :pMes
GROUP BY mes)"));
    return s;
}

}  // namespace

const SqlImpuestos &impuestos(db::Engine motor) {
    static const SqlImpuestos sqlite = construye(db::Engine::SQLite);
    static const SqlImpuestos postgres = construye(db::Engine::PostgreSQL);
    return motor == db::Engine::PostgreSQL ? postgres : sqlite;
}

}  // namespace qv::procedures::consultas
