/*
 * Builds the SQL that reads authorised payroll lines and employee settlements, for period lists,
 * accounting entries and checks of account links. The text helpers extend one shared FROM and
 * WHERE fragment, and the constructor joins their results into finished queries, so a change to
 * the fragment reaches nearly all of them. Year, month and company arrive as named parameters.
 * instancia() creates the shared object on demand, and conectaNominas() points its connection at
 * the payroll database named in dbmAdministrativo.
 */
#include "data/TdbmAdminNominas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

TdbmAdminNominas *dbmAdminNominas = nullptr;

namespace {

// The authorised lines of a year, month and nómina company.
// The month's pay periods come first (CROSS JOIN keeps that order on SQLite;
// the server plans it as the inner join it is): each period's lines are read
// by their period, not every month the company has paid.
const char *const LineasAutorizadas = R"(
FROM vista_periodos_trabajo pt
CROSS JOIN vista_nominas_empleados ne
JOIN vista_nominas_autorizadas na ON ne.idperiodotrabajo = na.idperiodotrabajo AND na.idempresa = ne.idempresa
JOIN vista_empleados_datos_completos vedc ON vedc.idempleado = ne.idempleado
WHERE pt.ejercicio = :pEjercicio AND pt.mes = :pMes AND ne.idperiodotrabajo = pt.idperiodotrabajo
  AND ne.idempresa = :pIDEmpresa)";

// The authorised lines with the account each one's concept links to.
QString lineasEnlazadas() {
    // The joins go in front of the line break and WHERE, so the fragment must keep exactly one
    // WHERE at the start of a line; without it the aliases ec and vcc would be missing. The inner
    // joins drop lines whose employee and concept have no link, and repeat a line once per link:
    // 1000 linked as cargo to one account and abono to another counts 1000 on each side.
    // fromLatin1 reads byte by byte, so the fragment has to stay plain ASCII.
    return QString::fromLatin1(LineasAutorizadas)
        .replace(QStringLiteral("\nWHERE"),
                 QStringLiteral("\nJOIN enlacecuentas ec ON ec.idempleado = ne.idempleado AND ec.idconcepto = "
                                "ne.idconcepto\nJOIN vista_cuentas_contables vcc ON vcc.idcuentacontable = "
                                "ec.idcuentacontable\nWHERE"));
}

// Yields a condition to append to an open WHERE, hence the leading AND. With false it reads " AND
// pt.nomperiodo NOT LIKE '%Asimilados%'". The percent signs of the pattern survive arg() because
// no digit follows them.
QString deTipo(bool asimilados, const char *columna = "pt.nomperiodo") {
    return QStringLiteral(" AND %1 %2LIKE '%Asimilados%'")
        .arg(QLatin1String(columna), asimilados ? QString() : QStringLiteral("NOT "));
}

// Part of an entry movement query: the month's authorised lines of a kind
// (stamped receipts only when asked) on the accounts their concepts link to.
QString movimientosNomina(bool asimilados, bool timbradas) {
    // The ten columns must keep the order and number of those in movimientosFiniquitos, which is
    // attached by UNION ALL, and fechapago must stay ninth for OrdenMovimientos. The stamp is
    // tested with EXISTS rather than a join, so an amount is never multiplied by the number of
    // stamp rows.
    return QStringLiteral(
               R"(SELECT vcc.idcuentacontable, vcc.numcuentacontable, vcc.nomcuentacontable, pt.idperiodotrabajo,
       pt.descripcion, vcc.nomctamayorfijo,
       SUM(CASE WHEN lower(ec.tipomovimiento) = 'cargo' THEN ne.importe ELSE 0 END) AS cargo,
       SUM(CASE WHEN lower(ec.tipomovimiento) = 'abono' THEN ne.importe ELSE 0 END) AS abono, pt.fechapago,
       0 AS esfiniquito)") +
           lineasEnlazadas() + deTipo(asimilados) +
           (timbradas ? QStringLiteral(" AND EXISTS (SELECT 1 FROM t_sattimbrado ts WHERE ts.i_idempleado = "
                                       "ne.idempleado AND ts.i_idperiodotrabajo = ne.idperiodotrabajo)")
                      : QString()) +
           QStringLiteral(R"(
GROUP BY vcc.idcuentacontable, vcc.numcuentacontable, vcc.nomcuentacontable, vcc.nomctamayorfijo,
         pt.idperiodotrabajo, pt.descripcion, pt.fechapago)");
}

// The settlements' parts: concept amounts on their linked accounts, and the
// net amount on the account of the fixed link "Finiquito totalpagar".
QString movimientosFiniquitos(bool timbradas) {
    // Appended to both parts below, which works because each ends inside its WHERE and calls its
    // settlement view f.
    const QString timbrado =
        timbradas ? QStringLiteral(" AND f.finiquitoid IN (SELECT tf.finiquitoid FROM timbradofiniquito tf)")
                  : QString();
    // Opens with UNION ALL, so it can only follow another SELECT of ten columns. The cheque's date
    // decides the month, while the settlement's own date is what comes back as fechapago. The
    // settlement id travels in idperiodotrabajo, where it could equal a real period's id;
    // esfiniquito = 1 tells them apart. The net amount's row has account id 0, since its number
    // and name come from the fixed link: a total of 5000 with an abono link gives cargo 0 and
    // abono 5000.
    return QStringLiteral(R"(
UNION ALL
SELECT vcc.idcuentacontable, vcc.numcuentacontable, vcc.nomcuentacontable, f.finiquitoid AS idperiodotrabajo,
       'Finiquito ' || f.tipofiniquito || ' ' || f.nombrecompleto AS descripcion, vcc.nomctamayorfijo,
       SUM(CASE WHEN lower(ec.tipomovimiento) = 'cargo' THEN f.importe ELSE 0 END) AS cargo,
       SUM(CASE WHEN lower(ec.tipomovimiento) = 'abono' THEN f.importe ELSE 0 END) AS abono,
       f.fechafiniquito AS fechapago, 1 AS esfiniquito
FROM vista_finiquitos_detalles f
JOIN enlacecuentas ec ON ec.idempleado = f.empleadoid AND ec.idconcepto = f.conceptoid
JOIN vista_empleados_datos_completos vedc ON vedc.idempleado = f.empleadoid
JOIN vista_cuentas_contables vcc ON vcc.idcuentacontable = ec.idcuentacontable
WHERE f.idempresa = :pIDEmpresa AND f.esdefinitivo = 1
  AND year(f.fechapagocheque) = :pEjercicio AND month(f.fechapagocheque) = :pMes)") +
           timbrado + QStringLiteral(R"(
GROUP BY vcc.idcuentacontable, vcc.numcuentacontable, vcc.nomcuentacontable, vcc.nomctamayorfijo,
         f.finiquitoid, f.tipofiniquito, f.nombrecompleto, f.fechafiniquito
UNION ALL
SELECT 0 AS idcuentacontable, ce.numcuenta AS numcuentacontable, ce.nombrecuenta AS nomcuentacontable,
       f.finiquitoid AS idperiodotrabajo, 'Finiquito ' || f.tipofiniquito || ' ' || f.nombrecompleto AS descripcion,
       '' AS nomctamayorfijo,
       CASE WHEN lower(ce.tipomovimiento) = 'cargo' THEN f.totalpagar ELSE 0 END AS cargo,
       CASE WHEN lower(ce.tipomovimiento) = 'abono' THEN f.totalpagar ELSE 0 END AS abono,
       f.fechafiniquito AS fechapago, 1 AS esfiniquito
FROM vista_finiquitos f
JOIN "catalogo enlaces" ce ON ce.concepto = 'Finiquito totalpagar'
WHERE f.idempresa = :pIDEmpresa AND f.esdefinitivo = 1
  AND year(f.fechapagocheque) = :pEjercicio AND month(f.fechapagocheque) = :pMes)") +
           timbrado;
}

// By account (id, number, name) and payment date, by position: a name would
// be ambiguous beside the joined tables of one part.
const char *const OrdenMovimientos = "\nORDER BY 1, 2, 3, 9";

// The month's authorised lines of both kinds summed per period, linked
// account, side and stamped flag first (the lines' own keys: a receipt is
// stamped when the wage system holds its stamp, one per employee and
// period), then each sum with its period and account, per account, period,
// kind and flag; then the settlements' parts with their stamped flag.
QString movimientosMes() {
    // Asks for the settlements without the stamp filter, because here the stamp is a column to
    // report and not a condition.
    QString finiquitos = movimientosFiniquitos(false);
    // Adds columns 11 and 12 to both settlement parts at once. The match is on the exact text,
    // line break included; if movimientosFiniquitos is laid out differently nothing is replaced,
    // and the UNION fails with ten columns against twelve. The CASE is valid in the grouped part
    // because finiquitoid is one of its grouping keys.
    finiquitos.replace(QStringLiteral("1 AS esfiniquito\nFROM"),
                       QStringLiteral("1 AS esfiniquito, 0 AS asimilados, CASE WHEN f.finiquitoid IN (SELECT "
                                      "tf.finiquitoid FROM timbradofiniquito tf) THEN 1 ELSE 0 END AS timbrada\nFROM"));
    // Kept in one string because the SELECT and the GROUP BY must carry the same expression. A
    // null id means the LEFT JOIN found no stamp.
    const QString timbrada = QStringLiteral("CASE WHEN ts.i_idempleado IS NULL THEN 0 ELSE 1 END");
    // The LEFT JOIN keeps unstamped lines, and it relies on one stamp per employee and period: a
    // second would double the amount. Two stamped cargo lines of 100 and 250 in the same period
    // and account leave here as a single row of 350.
    const QString lineas =
        QStringLiteral("SELECT ne.idperiodotrabajo, ec.idcuentacontable, ec.tipomovimiento, ") + timbrada +
        QStringLiteral(" AS timbrada, SUM(ne.importe) AS importe") +
        QString::fromLatin1(LineasAutorizadas)
            .replace(QStringLiteral("\nWHERE"),
                     QStringLiteral("\nJOIN enlacecuentas ec ON ec.idempleado = ne.idempleado AND ec.idconcepto = "
                                    "ne.idconcepto\nLEFT JOIN t_sattimbrado ts ON ts.i_idempleado = ne.idempleado AND "
                                    "ts.i_idperiodotrabajo = ne.idperiodotrabajo\nWHERE")) +
        QStringLiteral("\nGROUP BY ne.idperiodotrabajo, ec.idcuentacontable, ec.tipomovimiento, ") + timbrada;
    // The first text ends with an opening parenthesis and the one after lineas begins with the
    // closing one, which makes the sums the derived table l. lower() is applied out here, so sides
    // spelled with different capitals still end up in one total. The order is account, payment
    // date, period id, settlement flag and stamp flag; the settlement flag separates a period and
    // a settlement that share an id.
    return QStringLiteral(
               R"(SELECT vcc.idcuentacontable, vcc.numcuentacontable, vcc.nomcuentacontable, pt.idperiodotrabajo,
       pt.descripcion, vcc.nomctamayorfijo,
       SUM(CASE WHEN lower(l.tipomovimiento) = 'cargo' THEN l.importe ELSE 0 END) AS cargo,
       SUM(CASE WHEN lower(l.tipomovimiento) = 'abono' THEN l.importe ELSE 0 END) AS abono, pt.fechapago,
       0 AS esfiniquito, CASE WHEN pt.nomperiodo LIKE '%Asimilados%' THEN 1 ELSE 0 END AS asimilados, l.timbrada
FROM ()") + lineas +
           QStringLiteral(R"() l
JOIN vista_periodos_trabajo pt ON pt.idperiodotrabajo = l.idperiodotrabajo
JOIN vista_cuentas_contables vcc ON vcc.idcuentacontable = l.idcuentacontable
GROUP BY vcc.idcuentacontable, vcc.numcuentacontable, vcc.nomcuentacontable, vcc.nomctamayorfijo,
         pt.idperiodotrabajo, pt.descripcion, pt.fechapago, pt.nomperiodo, l.timbrada)") +
           finiquitos + QStringLiteral("\nORDER BY 1, 2, 3, 9, 4, 10, 12");
}

// Gives one row per period name with the span it covers: periods 14 and 15 of one name come back
// as numeroperiodoini 14 and numeroperiodofin 15. It reads the periods alone, so it takes no
// company and also lists periods without authorised lines.
QString periodosPoliza(bool asimilados) {
    return QStringLiteral(R"(SELECT pt.nomperiodo, pt.ejercicio, pt.mes, MIN(pt.numeroperiodo) AS numeroperiodoini,
       MAX(pt.numeroperiodo) AS numeroperiodofin, MIN(pt.fechainicio) AS fechainicio, MAX(pt.fechafinal) AS fechafinal
FROM vista_periodos_trabajo pt
WHERE pt.ejercicio = :pEjercicio AND pt.mes = :pMes)") +
           deTipo(asimilados) +
           QStringLiteral("\nGROUP BY pt.nomperiodo, pt.ejercicio, pt.mes ORDER BY MIN(pt.fechainicio), pt.nomperiodo");
}

// Only concept 212 is added into totalpagar, so a period without a line of that concept is not
// listed. The text ends at its GROUP BY, leaving the caller free to attach a UNION or an ORDER BY.
QString periodos(bool asimilados) {
    return QStringLiteral(R"(SELECT pt.idperiodotrabajo, pt.idperiodo, pt.nomperiodo, pt.ejercicio, pt.mes,
       pt.numeroperiodo, pt.fechainicio, pt.fechafinal, pt.fechapago, pt.descripcion,
       SUM(ne.importe) AS totalpagar)") +
           QString::fromLatin1(LineasAutorizadas) +
           (asimilados ? QStringLiteral(" AND pt.nomperiodo LIKE '%Asimilados%'")
                       : QStringLiteral(" AND pt.nomperiodo NOT LIKE '%Asimilados%'")) +
           QStringLiteral(R"( AND ne.idconcepto = 212
GROUP BY pt.idperiodotrabajo, pt.idperiodo, pt.nomperiodo, pt.ejercicio, pt.mes, pt.numeroperiodo,
         pt.fechainicio, pt.fechafinal, pt.fechapago, pt.descripcion)");
}

}  // namespace

TdbmAdminNominas::TdbmAdminNominas() {
    // Settlements are shaped to the eleven columns of periodos(): a fixed idperiodo of 10, the
    // employee number as period number and the cheque's date in all three date columns. The ORDER
    // BY uses output names because it sorts the whole UNION, where the alias pt no longer exists.
    qryPeriodosAut.setSql(periodos(false) + QStringLiteral(R"(
UNION
SELECT fin.finiquitoid AS idperiodotrabajo, 10 AS idperiodo, 'Finiquito' AS nomperiodo,
       year(fin.fechapagocheque) AS ejercicio, month(fin.fechapagocheque) AS mes, fin.empleado AS numeroperiodo,
       fin.fechapagocheque AS fechainicio, fin.fechapagocheque AS fechafinal, fin.fechapagocheque AS fechapago,
       'Finiquito ' || fin.tipofiniquito || ' ' || fin.nombrecompleto AS descripcion, fin.totalpagar
FROM vista_finiquitos fin
WHERE year(fin.fechapagocheque) = :pEjercicio AND month(fin.fechapagocheque) = :pMes
  AND fin.idempresa = :pIDEmpresa AND fin.esdefinitivo = 1
ORDER BY ejercicio, idperiodo, mes)"));
    qryPeriodosAutAsim.setSql(periodos(true) + QStringLiteral(" ORDER BY pt.ejercicio, pt.idperiodo, pt.mes"));
    // The employee number is selected as well because PostgreSQL accepts an ORDER BY on a DISTINCT
    // query only for selected expressions.
    qryEmpleadosNomina.setSql(QStringLiteral("SELECT DISTINCT ne.idempleado, ne.empleado") +
                              QString::fromLatin1(LineasAutorizadas) + QStringLiteral(" ORDER BY ne.empleado"));

    // The order goes last so that it sorts payroll and settlement rows together.
    qryPolizaNomina.setSql(movimientosNomina(false, false) + movimientosFiniquitos(false) +
                           QLatin1String(OrdenMovimientos));
    qryPolizaNominaTimb.setSql(movimientosNomina(false, true) + movimientosFiniquitos(true) +
                               QLatin1String(OrdenMovimientos));
    // The asimilados entries carry no settlement parts; those belong to the two queries above, and
    // adding them here would count them in both kinds of entry.
    qryPolizaNominaAsim.setSql(movimientosNomina(true, false) + QLatin1String(OrdenMovimientos));
    qryPolizaNominaTimbAsim.setSql(movimientosNomina(true, true) + QLatin1String(OrdenMovimientos));
    // Covers both kinds in one read, split by flags. Where qryPolizaNomina gives 1000 for an
    // account and period, this may give 800 stamped and 200 unstamped, so a reader wanting the
    // full amount has to add the two rows.
    qryPolizaNominaMes.setSql(movimientosMes());
    // Lists accounts reached by payroll lines of either kind; accounts used only by settlements do
    // not appear.
    qryPolNomCtas.setSql(
        QStringLiteral("SELECT DISTINCT vcc.idcuentacontable, vcc.numcuentacontable, "
                       "vcc.nomcuentacontable") +
        lineasEnlazadas() +
        QStringLiteral(" ORDER BY vcc.idcuentacontable, vcc.numcuentacontable, vcc.nomcuentacontable"));
    // The concept is the same 212 whose amounts periodos() adds up as totalpagar.
    qryCuentasNeto.setSql(QStringLiteral("SELECT DISTINCT idcuentacontable FROM enlacecuentas WHERE idconcepto = 212"));
    qryCuentasSueldo.setSql(QStringLiteral("SELECT DISTINCT idcuentacontable FROM enlacecuentas WHERE idconcepto = 1"));
    qryCuentasPercep.setSql(
        QStringLiteral("SELECT DISTINCT idcuentacontable FROM enlacecuentas WHERE idconcepto IN "
                       "(SELECT idconcepto FROM conceptos WHERE tipoconcepto = 'Percepción')"));
    qryPeriodosPoliza.setSql(periodosPoliza(false));
    qryPeriodosPolizaAsim.setSql(periodosPoliza(true));
    // The EXISTS asks whether the concept is linked for anybody, not for this employee. Concepts
    // that nobody links are thus left out, and the rest can be tested one by one with qryVerifica.
    qryConceptosEnlace.setSql(
        QStringLiteral("SELECT DISTINCT ne.idconcepto") + QString::fromLatin1(LineasAutorizadas) +
        QStringLiteral(" AND ne.idempleado = :pIDEmpleado AND EXISTS (SELECT 1 FROM "
                       "enlacecuentas l WHERE l.idconcepto = ne.idconcepto) ORDER BY ne.idconcepto"));
    // Returns a row when the employee lacks a link for the concept and nothing when there is one.
    // The two id conditions hold the product of employees and concepts to that single pair.
    qryVerifica.setSql(QStringLiteral(
        "SELECT e.idempleado, e.empleado, e.nombrecompleto, c.idconcepto, c.nomconcepto "
        "FROM vista_empleados_datos_completos e, conceptos c WHERE e.idempleado = :pIDEmpleado AND e.idempleado NOT IN "
        "(SELECT idempleado FROM enlacecuentas WHERE idconcepto = :pIDConcepto) AND c.idconcepto = :pIDConcepto"));
    // Finds for the whole month what the two queries above find for one employee. If employees A
    // and B are both paid a concept linked only for A, the result is B with that concept; a
    // concept linked for no one gives no rows.
    qryEnlacesFaltantes.setSql(
        QStringLiteral("SELECT DISTINCT ne.idempleado, vedc.empleado, ne.idconcepto, c.nomconcepto") +
        QString::fromLatin1(LineasAutorizadas)
            .replace(QStringLiteral("\nWHERE"),
                     QStringLiteral("\nJOIN conceptos c ON c.idconcepto = ne.idconcepto\nWHERE")) +
        QStringLiteral(" AND EXISTS (SELECT 1 FROM enlacecuentas l WHERE l.idconcepto = ne.idconcepto) AND NOT EXISTS "
                       "(SELECT 1 FROM enlacecuentas l WHERE l.idconcepto = ne.idconcepto AND l.idempleado = "
                       "ne.idempleado) ORDER BY vedc.empleado, ne.idconcepto"));
}

// Code that reads dbmAdminNominas directly finds null until it has been set, which the first call
// here does.
TdbmAdminNominas &TdbmAdminNominas::instancia() {
    if (!dbmAdminNominas) dbmAdminNominas = new TdbmAdminNominas;
    return *dbmAdminNominas;
}

// Trimming serves only the test: a name made of blanks counts as empty, but any other is returned
// exactly as given.
QString TdbmAdminNominas::servidorNominas(const QString &servidorEnlace) {
    // A link without server names a nómina database on the firm's own server.
    return servidorEnlace.trimmed().isEmpty() ? dbmAdministrativo->Servidor : servidorEnlace;
}

void TdbmAdminNominas::conectaNominas() {
    // The old connection is closed before its settings change, and connect() comes last so that it
    // uses all of them. The values are read from dbmAdministrativo on each call, so the firm's
    // payroll settings must be loaded there first, and this has to be called again after they
    // change.
    cnnNominas.disconnect();
    cnnNominas.setUser(dbmAdministrativo->UsuarioNomina);
    // The stored password goes through PasswordConexion first; the connection is given that
    // function's result, not the stored text.
    cnnNominas.setPassword(func->PasswordConexion(dbmAdministrativo->PasswordNomina));
    cnnNominas.setDatabase(dbmAdministrativo->BDNomina);
    cnnNominas.setServer(servidorNominas(dbmAdministrativo->ServidorNomina));
    cnnNominas.connect();
}
