/*
 * Builds a ledger listing for one company and a run of months within one year, as two row lists
 * filled side by side: pantalla for the screen and impresion for print. ejecuta reads the accounts
 * first, then walks them grouped by major account and writes headings, movements with a running
 * balance, and totals. A group ends when the major account's id changes, so the account query's
 * order shapes the result. Amounts travel in each row as raw Currency values, and the bits of hay
 * tell which columns hold one: 1 charge, 2 credit, 4 balance.
 */
#include "accounting/AuxiliarCuentas.h"

#include "data/Tfunc.h"
#include "platform/db/Query.h"

using Renglon = ModeloAuxiliar::Renglon;
using Tipo = ModeloAuxiliar::Tipo;

namespace {

// Gives an empty name while the global func is not set, so the period text can still be composed.
QString nombreMes(int mes) { return func ? func->NombreMes(mes).toUpper() : QString(); }

// The label goes in the description column. The balance bit stays off here; the closing row of
// ejecuta turns it on itself.
Renglon totales(const QString &etiqueta, qv::Currency cargo, qv::Currency abono) {
    Renglon r;
    r.tipo = Tipo::Totales;
    r.texto[1] = etiqueta;
    r.importe[0] = cargo.raw();
    r.importe[1] = abono.raw();
    r.hay = 0b011;
    return r;
}

// One row of the account query, copied out so that query can be closed before the movements are
// read account by account.
struct Cuenta {
    int idCtaMayor = 0, posicionCtaMayor = 0;
    QString nomCtaMayor;
    bool esCtaMayor = false;
    int idCuenta = 0, posicion = 0;
    QString nombre, naturaleza;
};

}  // namespace

// Adds the month's length less one to its first day: for February 2024, 1 + 28 gives the 29th. The
// month must be 1 to 12, or the date is invalid.
QDate AuxiliarCuentas::finPeriodo(int ejercicio, int mesFinal) {
    const QDate d(ejercicio, mesFinal, 1);
    return d.addDays(d.daysInMonth() - 1);
}

// The day before the period, at whose date the opening balances are asked: month 1 of 2024 gives
// 31 December 2023.
QDate AuxiliarCuentas::fechaInicial(int ejercicio, int mesInicial) {
    return QDate(ejercicio, mesInicial, 1).addDays(-1);
}

QString AuxiliarCuentas::textoPeriodo(int ejercicio, int mesFinal) {
    const QDate fin = finPeriodo(ejercicio, mesFinal);
    return QStringLiteral("%1 DE %2 DE %3").arg(fin.day(), 2, 10, QLatin1Char('0')).arg(nombreMes(mesFinal)).arg(ejercicio);
}

// Only these two types carry the month: "Tran", month 3, number 15 reads "Tran 3 - 15", while
// other types read as type and number. The comparison is case-sensitive.
QString AuxiliarCuentas::referenciaPoliza(const QString &tipoPoliza, int mes, int numPoliza) {
    if (tipoPoliza == QLatin1String("Tran") || tipoPoliza == QLatin1String("Tarj."))
        return QStringLiteral("%1 %2 - %3").arg(tipoPoliza).arg(mes).arg(numPoliza);
    return QStringLiteral("%1 %2").arg(tipoPoliza).arg(numPoliza);
}

// The results are emptied first, so the same object can run again with other parameters.
void AuxiliarCuentas::ejecuta(qv::db::Connection &cnn) {
    pantalla.clear();
    impresion.clear();
    cargos = abonos = saldoMayor = qv::Currency();
    error.clear();

    const QDate fin = finPeriodo(Ejercicio, MesFinal);
    const QDate inicial = fechaInicial(Ejercicio, MesInicial);
    const QDate desde(Ejercicio, MesInicial, 1);
    const bool variosMeses = MesInicial != MesFinal;

    // The accounts with any movement up to the period end, whatever its year:
    // "has a movement" is answered by the ledger's account index, so the
    // query does not aggregate the whole ledger.
    QString filtro;
    // One placeholder per chosen major account (":m0, :m1"), bound below under the same names.
    // With an empty list no filter is added and every major account is read.
    for (int i = 0; i < Mayores.size(); ++i)
        filtro += (i ? QStringLiteral(", :m%1") : QStringLiteral(":m%1")).arg(i);
    // A major account stands for itself and a subaccount for its major, so filtering on this
    // expression brings both the major account and its subaccounts.
    const QString mayorDe = QStringLiteral("CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END");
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
    // The limit is the day after the end, compared with "<", so a movement with a time of day on
    // the last date still counts.
    cuentasQ.bind(QStringLiteral("e"), IDEmpresa).bind(QStringLiteral("siguiente"), fin.addDays(1));
    for (int i = 0; i < Mayores.size(); ++i) cuentasQ.bind(QStringLiteral("m%1").arg(i), Mayores[i]);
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
    // ledger's covering index answers it without reading the table.
    qv::db::Query movs(cnn, QStringLiteral(
        "SELECT CAST(fecha AS VARCHAR(19)) AS fechatexto, descripcion, tipopoliza, numpoliza, mes, tipomovimiento, "
        "importe FROM contabilidad "
        "WHERE idcuentacontable = :c AND fecha >= :desde AND fecha < :hasta AND idempresa = :e "
        "ORDER BY fecha"));

    // For rows that are identical in both lists; those that differ in style or label are pushed
    // separately.
    auto agrega = [&](const Renglon &r) {
        pantalla.push_back(r);
        impresion.push_back(r);
    };

    int mayorActual = 0;
    qv::Currency saldoIniMayor;
    QString naturalezaActual;
    for (const Cuenta &cta : cuentas) {
        const QString textoMayor = QStringLiteral("%1  %2").arg(cta.posicionCtaMayor).arg(cta.nomCtaMayor);
        // First account of another major: its heading and opening balance go out before any
        // subaccount.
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
            // Only the printed list gets a blank row before each major account.
            impresion.push_back(Renglon{});
            impresion.push_back(r);
            // Set after the printed copy was stored, so only the screen row is bold.
            r.negrita = true;
            pantalla.push_back(r);
        }
        // A major account's own row serves only to open its group; the detail below is for
        // subaccounts.
        if (cta.esCtaMayor || cta.idCuenta <= 0) continue;
        naturalezaActual = cta.naturaleza;
        const QString naturaleza = cta.naturaleza.toUpper();

        // The subaccount's heading with its opening balance.
        qv::Currency saldo = func->SaldoCuentaAFecha(cta.idCuenta, QDateTime(inicial, QTime(0, 0)));
        Renglon enc;
        enc.tipo = Tipo::EncabezadoSubcuenta;
        enc.texto[0] = QString(10, QLatin1Char(' ')) + QString::number(cta.posicion) + QLatin1Char(' ') + cta.nombre;
        enc.importe[2] = saldo.raw();
        enc.hay = 0b100;
        enc.mayor = textoMayor;
        pantalla.push_back(enc);
        enc.azul = true;
        impresion.push_back(enc);

        // Charges and credits are summed at three spans: the month, the subaccount, and the whole
        // run in cargos and abonos.
        qv::Currency cargoPer, abonoPer, cargoMes, abonoMes;
        int mesActual = 0;
        // The same query is bound again for each subaccount, which is why it is closed after its
        // loop.
        movs.bind(QStringLiteral("c"), cta.idCuenta)
            .bind(QStringLiteral("desde"), desde)
            .bind(QStringLiteral("hasta"), fin.addDays(1))
            .bind(QStringLiteral("e"), IDEmpresa);
        for (movs.open(); !movs.eof(); movs.next()) {
            // The date comes as text starting "yyyy-mm-dd" on both engines:
            // it is cut rather than read as a date-time per row of a long
            // ledger (on PostgreSQL the driver would build a local date-time,
            // a time-zone look-up, for every row).
            const QString f = movs[QStringLiteral("fechatexto")].asString();
            const int mesFecha = f.mid(5, 2).toInt();
            // A month's total is written when the first row of another month arrives. This relies
            // on the date order, and the month number is enough because the period lies in one
            // year.
            if (variosMeses && mesActual != 0 && mesFecha != mesActual) {
                agrega(totales(QStringLiteral("Totales %1:   ").arg(nombreMes(mesActual)), cargoMes, abonoMes));
                cargoMes = abonoMes = qv::Currency();
            }
            mesActual = mesFecha;
            Renglon r;
            r.tipo = Tipo::Movimiento;
            // Cuts "2024-03-15" into "15/03/2024".
            r.texto[0] = f.mid(8, 2) + QLatin1Char('/') + f.mid(5, 2) + QLatin1Char('/') + f.left(4);
            r.texto[1] = movs[QStringLiteral("descripcion")].asString();
            r.texto[2] = referenciaPoliza(movs[QStringLiteral("tipopoliza")].asString(),
                                          movs[QStringLiteral("mes")].asInteger(),
                                          movs[QStringLiteral("numpoliza")].asInteger());
            // A type that is neither of the two leaves both amount columns blank and adds nothing
            // to sums or balance.
            const QString tipo = movs[QStringLiteral("tipomovimiento")].asString().toUpper();
            const qv::Currency importe = movs[QStringLiteral("importe")].asCurrency();
            qv::Currency cargo, abono;
            if (tipo == QLatin1String("CARGO")) {
                cargo = importe;
                r.importe[0] = importe.raw();
                r.hay |= 0b001;
            } else if (tipo == QLatin1String("ABONO")) {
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
            // Charges raise a debit-nature balance and credits lower it; a credit-nature account
            // works the other way. From 100, a charge of 30 gives 130 or 70. With any other nature
            // the balance stays put and each movement adds a message.
            if (naturaleza == QLatin1String("DEUDORA")) saldo += cargo - abono;
            else if (naturaleza == QLatin1String("ACREEDORA")) saldo += abono - cargo;
            else
                error += QStringLiteral("No se pudo determinar el tipo de cuenta: %1 %2. ").arg(cta.posicion).arg(cta.nombre);
            r.importe[2] = saldo.raw();
            r.hay |= 0b100;
            agrega(r);
        }
        movs.close();

        // The highlighted balance is that of the last movement, or of the subaccount's heading
        // when the period had none.
        if (!variosMeses) {
            pantalla.back().negritaSaldo = true;
            impresion.back().negritaSaldo = true;
            Renglon t = totales(QStringLiteral("Totales: "), cargoPer, abonoPer);
            t.negrita = true;
            agrega(t);
        } else {
            // No later row closes the last month, so its total is written here, ahead of the
            // subaccount's.
            const QString mes = nombreMes(mesActual);
            pantalla.push_back(totales(QStringLiteral("Totales %1:   ").arg(mes), cargoMes, abonoMes));
            impresion.push_back(totales(QStringLiteral("Totales mes %1:   ").arg(mes), cargoMes, abonoMes));
            agrega(totales(QStringLiteral("Totales por subcuenta: "), cargoPer, abonoPer));
        }
    }

    const QString nat = naturalezaActual.toUpper();
    // The same sign rule as for the movements: opening 100, charges 50 and credits 20 close at 130
    // for a debit nature, at 70 for a credit one.
    if (nat == QLatin1String("DEUDORA")) saldoMayor = saldoIniMayor + cargos - abonos;
    else if (nat == QLatin1String("ACREEDORA")) saldoMayor = saldoIniMayor + abonos - cargos;
    Renglon fin_ = totales(QStringLiteral("Totales cuenta de mayor: "), cargos, abonos);
    fin_.importe[2] = saldoMayor.raw();
    fin_.hay = 0b111;
    // The closing row goes to the printed list only.
    impresion.push_back(fin_);
    // Keeps the screen list from being empty when no account qualified.
    if (pantalla.empty()) pantalla.push_back(Renglon{});
    if (!error.isEmpty()) error = QStringLiteral("Hubo un error: Faltaron las sig. subcuentas: ") + error;
}
