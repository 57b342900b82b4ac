/*
 * Builds one run of a ledger report in memory. ejecuta reads the accounts with one query, then
 * rebinds a second query for each subaccount and turns its movements into rows with a running
 * balance. The rows go to two lists, pantalla and impresion, which hold much the same content but
 * differ in styling and in a few lines. Opening balances come from the global func, which must be
 * set before ejecuta runs. Totals build up at three levels as the rows pass: month, subaccount and
 * run.
 */
#include "accounting/polizas/AuxiliarCuentas.h"

#include "data/Tfunc.h"
#include "platform/db/Query.h"

using Renglon = ModeloAuxiliar::Renglon;
using Tipo = ModeloAuxiliar::Tipo;

namespace {

// Gives an empty name while func is not set, so a caller's text loses the month instead of
// failing.
QString nombreMes(int mes) { return func ? func->NombreMes(mes).toUpper() : QString(); }

// Bit i of `hay` says that importe[i] holds a value: 0b011 marks the cargo and the abono as
// present, even at zero, and leaves the balance column without one.
Renglon totales(const QString &etiqueta, qv::Currency cargo, qv::Currency abono) {
    Renglon r;
    r.tipo = Tipo::Totales;
    r.texto[1] = etiqueta;
    r.importe[0] = cargo.raw();
    r.importe[1] = abono.raw();
    r.hay = 0b011;
    return r;
}

// "yyyy-mm-dd..." into "dd/mm/yyyy"; gives the month.  Built character by
// character: it runs for every row of a long ledger.
int fechaDeTexto(const QString &f, QString &texto) {
    // Text too short to slice goes through the date parser: an invalid one gives an empty text and
    // month 0. Longer text is cut by position without being validated, so "2024-03-15 00:00:00"
    // becomes "15/03/2024" and returns 3.
    if (f.size() < 10) {
        const QDate d = QDate::fromString(f, QStringLiteral("yyyy-MM-dd"));
        texto = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        return d.isValid() ? d.month() : 0;
    }
    const QChar *p = f.constData();
    texto = QString(10, Qt::Uninitialized);
    QChar *d = texto.data();
    d[0] = p[8];
    d[1] = p[9];
    d[2] = QLatin1Char('/');
    d[3] = p[5];
    d[4] = p[6];
    d[5] = QLatin1Char('/');
    for (int i = 0; i < 4; ++i) d[6 + i] = p[i];
    return (p[5].unicode() - u'0') * 10 + (p[6].unicode() - u'0');
}

// One row of the accounts query. ejecuta fills it by position with a braced list, so the order of
// these fields must match the order of the values there.
struct Cuenta {
    int idCtaMayor = 0, posicionCtaMayor = 0;
    QString nomCtaMayor;
    bool esCtaMayor = false;
    int idCuenta = 0, posicion = 0;
    QString nombre, naturaleza;
};

}  // namespace

// Counts from the first day of the month, so leap years come out right: February 2024 gives the
// 29th. The month must be 1 to 12, or the date is invalid.
QDate AuxiliarCuentas::finPeriodo(int ejercicio, int mesFinal) {
    const QDate d(ejercicio, mesFinal, 1);
    return d.addDays(d.daysInMonth() - 1);
}

// Opening balances are asked for at this date, so that the movements of the first day of the
// period are not counted in them.
QDate AuxiliarCuentas::fechaInicial(int ejercicio, int mesInicial) {
    return QDate(ejercicio, mesInicial, 1).addDays(-1);
}

QString AuxiliarCuentas::textoPeriodo(int ejercicio, int mesFinal) {
    const QDate fin = finPeriodo(ejercicio, mesFinal);
    return QStringLiteral("%1 DE %2 DE %3").arg(fin.day(), 2, 10, QLatin1Char('0')).arg(nombreMes(mesFinal)).arg(ejercicio);
}

// The month shown is the one passed in; ejecuta takes it from the movement's own `mes` column, not
// from its date.
QString AuxiliarCuentas::referenciaPoliza(const QString &tipoPoliza, int mes, int numPoliza) {
    // Built by concatenation: it runs for every row of a long ledger.
    if (tipoPoliza == QLatin1String("Tran") || tipoPoliza == QLatin1String("Tarj."))
        return tipoPoliza + QLatin1Char(' ') + QString::number(mes) + QLatin1String(" - ") + QString::number(numPoliza);
    return tipoPoliza + QLatin1Char(' ') + QString::number(numPoliza);
}

void AuxiliarCuentas::ejecuta(qv::db::Connection &cnn) {
    // The totals below are added to with += and the rows are appended, so a second run on the same
    // object would pile up on the first without this reset.
    pantalla.clear();
    impresion.clear();
    cargos = abonos = saldoMayor = qv::Currency();
    error.clear();

    const QDate fin = finPeriodo(Ejercicio, MesFinal);
    const QDate inicial = fechaInicial(Ejercicio, MesInicial);
    const QDate desde(Ejercicio, MesInicial, 1);
    // Decides the totals layout: one month gets a single totals row per subaccount, several months
    // get a row at each change of month and one more for the subaccount.
    const bool variosMeses = MesInicial != MesFinal;

    // The accounts with any movement up to the period end, whatever its year:
    // "has a movement" is answered by the ledger's account index, so the
    // query does not aggregate the whole ledger.
    QString filtro;
    // Builds just the placeholder names, ":m0, :m1, :m2" for three accounts; the ids are bound
    // further down under the same names, so both loops must number alike.
    for (int i = 0; i < Mayores.size(); ++i)
        filtro += (i ? QStringLiteral(", :m%1") : QStringLiteral(":m%1")).arg(i);
    // A major account counts as its own major, so filtering by a major's id finds both its own row
    // and its subaccounts.
    const QString mayorDe = QStringLiteral("CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END");
    // The join finds a parent only for subaccounts, as a major account supplies its own position
    // and name. A subaccount whose parent is not found is kept, with position 0 and an empty name.
    qv::db::Query cuentasQ(cnn, QStringLiteral(
        "SELECT %1 AS idctamayor, "
        "CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor, "
        "CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END AS nomctamayor, "
        "c.esctamayor, c.idcuentacontable, c.nivelcuenta, c.posicion, c.nomcuentacontable, c.naturaleza "
        "FROM \"catalogo cuentas contables\" c "
        "LEFT JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0 "
        "WHERE c.idempresa = :e AND c.esctatitulo = 0 "
        "AND EXISTS (SELECT 1 FROM contabilidad co WHERE co.idcuentacontable = c.idcuentacontable "
        "AND co.fecha < :siguiente)%2 "
        "ORDER BY posicionctamayor, c.nivelcuenta, c.posicion")
        .arg(mayorDe, filtro.isEmpty() ? QString() : QStringLiteral(" AND %1 IN (%2)").arg(mayorDe, filtro)));
    // The upper limit is the day after the period, compared with "<", so a movement with a time of
    // day on the last date still counts.
    cuentasQ.bind(QStringLiteral("e"), IDEmpresa).bind(QStringLiteral("siguiente"), fin.addDays(1));
    for (int i = 0; i < Mayores.size(); ++i) cuentasQ.bind(QStringLiteral("m%1").arg(i), Mayores[i]);
    // The accounts are read into memory and their query closed before the query for the movements
    // starts to run inside the loop.
    std::vector<Cuenta> cuentas;
    for (cuentasQ.open(); !cuentasQ.eof(); cuentasQ.next())
        cuentas.push_back({cuentasQ[QStringLiteral("idctamayor")].asInteger(),
                           cuentasQ[QStringLiteral("posicionctamayor")].asInteger(),
                           cuentasQ[QStringLiteral("nomctamayor")].asString(),
                           cuentasQ[QStringLiteral("esctamayor")].asBoolean(),
                           cuentasQ[QStringLiteral("idcuentacontable")].asInteger(),
                           cuentasQ[QStringLiteral("posicion")].asInteger(),
                           cuentasQ[QStringLiteral("nomcuentacontable")].asString(),
                           cuentasQ[QStringLiteral("naturaleza")].asString()});
    cuentasQ.close();

    // The movements of one subaccount in the period, in date order; the
    // ledger's covering index answers it without reading the table.  Within
    // a day the order is the index's own (kind, amount) and then the
    // movement's id, so that the running balance is the same on every run
    // and every engine whatever other rows the table holds.
    qv::db::Query movs(cnn, QStringLiteral(
        "SELECT CAST(fecha AS VARCHAR(19)) AS fechatexto, descripcion, tipopoliza, numpoliza, mes, tipomovimiento, "
        "importe FROM contabilidad "
        "WHERE idcuentacontable = :c AND fecha >= :desde AND fecha < :hasta AND idempresa = :e "
        "ORDER BY fecha, tipomovimiento, importe, idcontabilidad"));
    // Read to the end at once: on PostgreSQL row-by-row fetching costs more
    // than the rows themselves.
    movs.setFetchWhole(true);

    // The copy must come before the move; the other way round the printed list would receive an
    // emptied row.
    auto agrega = [&](Renglon &&r) {
        impresion.push_back(r);
        pantalla.push_back(std::move(r));
    };

    int mayorActual = 0;
    qv::Currency saldoIniMayor;
    QString naturalezaActual;
    // The query sorts by the major account's position, so the rows of a major come together and a
    // change of id marks where its heading goes.
    for (const Cuenta &cta : cuentas) {
        const QString textoMayor = QStringLiteral("%1  %2").arg(cta.posicionCtaMayor).arg(cta.nomCtaMayor);
        if (cta.idCtaMayor != mayorActual) {
            mayorActual = cta.idCtaMayor;
            saldoIniMayor = func->SaldoCtaMayorAFecha(cta.idCtaMayor, QDateTime(inicial, QTime(0, 0)));
            Renglon r;
            r.tipo = Tipo::EncabezadoMayor;
            r.texto[0] = QStringLiteral("   ") + textoMayor;
            r.importe[2] = saldoIniMayor.raw();
            r.hay = 0b100;
            r.azul = true;
            r.mayor = textoMayor;
            impresion.push_back(Renglon{});
            impresion.push_back(r);
            // Set after the printed copy was taken, so only the screen's heading is bold.
            r.negrita = true;
            pantalla.push_back(r);
        }
        // A major account's own row serves only to open its heading; movements are listed for
        // subaccounts alone.
        if (cta.esCtaMayor || cta.idCuenta <= 0) continue;
        naturalezaActual = cta.naturaleza;
        const QString naturaleza = cta.naturaleza.toUpper();
        const bool deudora = naturaleza == QLatin1String("DEUDORA");
        const bool acreedora = naturaleza == QLatin1String("ACREEDORA");

        // The subaccount's heading with its opening balance.
        qv::Currency saldo = func->SaldoCuentaAFecha(cta.idCuenta, QDateTime(inicial, QTime(0, 0)));
        Renglon enc;
        enc.tipo = Tipo::EncabezadoSubcuenta;
        enc.texto[0] = QString(10, QLatin1Char(' ')) + QString::number(cta.posicion) + QLatin1Char(' ') + cta.nombre;
        enc.importe[2] = saldo.raw();
        enc.hay = 0b100;
        enc.mayor = textoMayor;
        pantalla.push_back(enc);
        // Set between the two insertions: the subaccount's heading is blue in print and plain on
        // the screen.
        enc.azul = true;
        impresion.push_back(enc);

        // The Per pair covers this subaccount over the period and the Mes pair the current month;
        // the members cargos and abonos run on across all the subaccounts.
        qv::Currency cargoPer, abonoPer, cargoMes, abonoMes;
        int mesActual = 0;
        // The statement is built once and only its parameters change per subaccount.
        movs.bind(QStringLiteral("c"), cta.idCuenta)
            .bind(QStringLiteral("desde"), desde)
            .bind(QStringLiteral("hasta"), fin.addDays(1))
            .bind(QStringLiteral("e"), IDEmpresa);
        movs.open();
        // Columns are looked up by name once per opening and then read by index, which spares a
        // name search for each value of each row.
        const int cFecha = movs.fieldIndex(QStringLiteral("fechatexto"));
        const int cDescripcion = movs.fieldIndex(QStringLiteral("descripcion"));
        const int cTipoPoliza = movs.fieldIndex(QStringLiteral("tipopoliza"));
        const int cNumPoliza = movs.fieldIndex(QStringLiteral("numpoliza"));
        const int cMes = movs.fieldIndex(QStringLiteral("mes"));
        const int cTipo = movs.fieldIndex(QStringLiteral("tipomovimiento"));
        const int cImporte = movs.fieldIndex(QStringLiteral("importe"));
        for (; !movs.eof(); movs.next()) {
            // The date comes as text starting "yyyy-mm-dd" on both engines:
            // it is cut rather than read as a date-time per row of a long
            // ledger (on PostgreSQL the driver would build a local date-time,
            // a time-zone look-up, for every row).
            Renglon r;
            r.tipo = Tipo::Movimiento;
            const int mesFecha = fechaDeTexto(movs.value(cFecha).toString(), r.texto[0]);
            // Closes the previous month before the first row of the next; mesActual is 0 until a
            // row has been read, so nothing is closed at the start. With movements in January and
            // March only, the first March row brings out the January totals and February gets no
            // line.
            if (variosMeses && mesActual != 0 && mesFecha != mesActual) {
                agrega(totales(QStringLiteral("Totales %1:   ").arg(nombreMes(mesActual)), cargoMes, abonoMes));
                cargoMes = abonoMes = qv::Currency();
            }
            mesActual = mesFecha;
            r.texto[1] = movs.value(cDescripcion).toString();
            r.texto[2] = referenciaPoliza(movs.value(cTipoPoliza).toString(), movs.value(cMes).toInt(),
                                          movs.value(cNumPoliza).toInt());
            const QString tipo = movs.value(cTipo).toString();
            const qv::Currency importe = qv::db::Field::toCurrency(movs.value(cImporte));
            qv::Currency cargo, abono;
            // The kind is compared without regard to case. Any other kind leaves both amounts at
            // zero: the row then shows just its balance, which does not move.
            if (tipo.compare(QLatin1String("CARGO"), Qt::CaseInsensitive) == 0) {
                cargo = importe;
                r.importe[0] = importe.raw();
                r.hay |= 0b001;
            } else if (tipo.compare(QLatin1String("ABONO"), Qt::CaseInsensitive) == 0) {
                abono = importe;
                r.importe[1] = importe.raw();
                r.hay |= 0b010;
            }
            cargoPer += cargo;
            cargos += cargo;
            cargoMes += cargo;
            abonoPer += abono;
            abonos += abono;
            abonoMes += abono;
            // The nature sets the sign. From 1000.00, a cargo of 200.00 takes a DEUDORA account to
            // 1200.00 and an ACREEDORA one to 800.00.
            if (deudora) saldo += cargo - abono;
            else if (acreedora) saldo += abono - cargo;
            else
                error += QStringLiteral("No se pudo determinar el tipo de cuenta: %1 %2. ").arg(cta.posicion).arg(cta.nombre);
            r.importe[2] = saldo.raw();
            r.hay |= 0b100;
            agrega(std::move(r));
        }
        movs.close();

        if (!variosMeses) {
            // Must run before the totals row is added, while back() is still the last movement, or
            // the subaccount's heading when there was none. That heading also means neither list
            // can be empty here.
            pantalla.back().negritaSaldo = true;
            impresion.back().negritaSaldo = true;
            Renglon t = totales(QStringLiteral("Totales: "), cargoPer, abonoPer);
            t.negrita = true;
            agrega(std::move(t));
        } else {
            // The loop closes a month only when another follows, so the last one is closed here.
            // Its wording differs between screen and print, hence the two separate insertions.
            const QString mes = nombreMes(mesActual);
            pantalla.push_back(totales(QStringLiteral("Totales %1:   ").arg(mes), cargoMes, abonoMes));
            impresion.push_back(totales(QStringLiteral("Totales mes %1:   ").arg(mes), cargoMes, abonoMes));
            agrega(totales(QStringLiteral("Totales por subcuenta: "), cargoPer, abonoPer));
        }
    }

    const QString nat = naturalezaActual.toUpper();
    if (nat == QLatin1String("DEUDORA")) saldoMayor = saldoIniMayor + cargos - abonos;
    else if (nat == QLatin1String("ACREEDORA")) saldoMayor = saldoIniMayor + abonos - cargos;
    Renglon fin_ = totales(QStringLiteral("Totales cuenta de mayor: "), cargos, abonos);
    // totales marks just the first two amounts as present, so the balance and its bit are added by
    // hand.
    fin_.importe[2] = saldoMayor.raw();
    fin_.hay = 0b111;
    impresion.push_back(fin_);
    // The screen list is left with at least one row, blank if no account was found.
    if (pantalla.empty()) pantalla.push_back(Renglon{});
    if (!error.isEmpty()) error = QStringLiteral("Hubo un error: Faltaron las sig. subcuentas: ") + error;
}
