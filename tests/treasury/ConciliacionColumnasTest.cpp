// The reconciliation's rows as stored, column by column: every column of
// every row, those a write leaves to the table's default (the columns no row
// of the month gives a value of its own) included, the same whichever way
// the rows are written.
#include "tests/treasury/ConciliacionFixture.h"

#include <map>

namespace {

using qv::test::Conciliacion;

// Every column of a detail row but its own id, its reconciliation's and the
// moment it was written, in the table's order.
const char *const kColumnas[] = {"fechaconta",
                                 "referenciaconta",
                                 "cantidadconta",
                                 "fechaedo",
                                 "referenciaedo",
                                 "cantidadedo",
                                 "diferencia",
                                 "idcheque",
                                 "idficha",
                                 "idestadocuenta",
                                 "idestadocuentadetalle",
                                 "chtransitonocob",
                                 "retiroschequesnocontabilizados",
                                 "retirosotrosnocontabilizados",
                                 "retirospordifchnocontabilizados",
                                 "abonoscontanoretiradosporbanco",
                                 "depentransito",
                                 "otrosdepnocontabilizados",
                                 "encontabilidad",
                                 "enestadocuenta",
                                 "conciliacionanterior",
                                 "ejercicioconcant",
                                 "mesconcant",
                                 "tipomovimiento",
                                 "nomtipomovimiento",
                                 "beneficiario",
                                 "concepto",
                                 "usuario"};

// January read whole (nothing carried: the carried month, the vouchers and
// most pending columns at their defaults in every row), February carried
// from January's pending rows and February read again from the history:
// each row, column by column, against the rows written out by hand.  The
// ids stand as what they point at: a payment by its number, a statement by
// its month, a statement line by its number (its reference when it has
// none).
TEST_F(Conciliacion, EveryColumnOfEveryRowIsStoredWhicheverColumnsItsWriteSends) {
    dosMeses();
    std::map<qint64, QString> pagos, estados, lineas;
    {
        qv::db::Query q(business(), QStringLiteral("SELECT idcheque, numcheque FROM cheques"));
        for (q.open(); !q.eof(); q.next())
            pagos[q.value(0).toLongLong()] = QStringLiteral("ch") + q.value(1).toString();
        qv::db::Query e(business(), QStringLiteral("SELECT idestadocuenta, mes FROM \"estados cuenta\" "
                                                   "WHERE idbancocuenta = :c AND ejercicio = 2030"));
        e.bind(QStringLiteral("c"), banco);
        for (e.open(); !e.eof(); e.next())
            estados[e.value(0).toLongLong()] = QStringLiteral("edo") + e.value(1).toString();
        qv::db::Query l(business(), QStringLiteral("SELECT idestadocuentadetalle, numero, referencia FROM "
                                                   "\"estados cuenta detalles\""));
        for (l.open(); !l.eof(); l.next())
            lineas[l.value(0).toLongLong()] =
                u'l' + (l.value(1).toString().isEmpty() ? l.value(2).toString().trimmed() : l.value(1).toString());
    }
    const auto filas = [&](int id) {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"conciliacion bancaria detalles\" WHERE "
                                                   "idconciliacion = :i ORDER BY idconciliaciondetalle"));
        q.bind(QStringLiteral("i"), id);
        QStringList r;
        for (q.open(); !q.eof(); q.next()) {
            QStringList c;
            for (const char *n : kColumnas) {
                const QString nombre = QString::fromLatin1(n);
                const qv::db::Field v = q.field(nombre);
                QString t;
                const auto nombrado = [&](const std::map<qint64, QString> &m) {
                    const qint64 k = v.asInt64();
                    const auto it = m.find(k);
                    return k == 0 ? QStringLiteral("0") : it == m.end() ? QStringLiteral("?%1").arg(k) : it->second;
                };
                if (v.isNull())
                    t = QStringLiteral("NULL");
                else if (nombre.startsWith(QLatin1String("fecha")))
                    t = v.asDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
                else if (nombre == QLatin1String("idcheque"))
                    t = nombrado(pagos);
                else if (nombre == QLatin1String("idestadocuenta"))
                    t = nombrado(estados);
                else if (nombre == QLatin1String("idestadocuentadetalle"))
                    t = nombrado(lineas);
                else
                    t = v.asString();
                c << t;
            }
            r << c.join(u'|');
        }
        return r;
    };
    const int enero = f().GenerarConciliacion(banco, 2030, 1);
    ASSERT_GT(enero, 0) << f().MensajeError.toStdString();
    // Columns in the table's order: book date, reference and amount;
    // statement date, reference and amount; difference; payment, voucher,
    // statement, line; the seven pending columns; on the books, on the
    // statement; carried, its year and month; type, type's name, payee,
    // concept, user.
    const QStringList esperadoEnero{
        QStringLiteral(
            "2030-01-10 10:00|9101|10000000|2030-01-11 "
            "00:00|9101|10000000|0|ch9101|0|edo1|l9101|0|0|0|0|0|0|0|1|1|0|0|0|CH|Cheque|PAPELERA DEL CENTRO||prueba"),
        QStringLiteral("2030-01-20 10:00|9102|5000000|1900-01-01 "
                       "00:00||0|0|ch9102|0|0|0|5000000|0|0|0|0|0|0|1|0|0|0|0|CH|Cheque|PAPELERA DEL CENTRO||prueba"),
        QStringLiteral("2030-01-15 10:00|777|20000000|2030-01-16 "
                       "00:00|777|20000000|0|0|0|edo1|l777|0|0|0|0|0|0|0|1|1|0|0|0|DEP.|Depósito||Prueba|prueba"),
        QStringLiteral("2030-01-31 10:00|888|3000000|1900-01-01 "
                       "00:00||0|0|0|0|0|0|0|0|0|0|0|3000000|0|1|0|0|0|0|DEP.|Prueba||Prueba|prueba"),
        QStringLiteral("1900-01-01 00:00||0|2030-01-31 00:00|Ref "
                       "|250000|0|0|0|edo1|lRef|0|0|250000|0|0|0|0|0|1|0|0|0|COM.|Comisión Bancaria||Ref |prueba")};
    EXPECT_EQ(filas(enero), esperadoEnero);
    const int febrero = f().GenerarConciliacion(banco, 2030, 2);
    ASSERT_GT(febrero, 0) << f().MensajeError.toStdString();
    const QStringList esperadoFebrero{
        QStringLiteral("2030-01-20 10:00|9102|5000000|2030-02-03 "
                       "00:00|9102|5035000|35000|ch9102|0|edo2|l9102|0|0|0|35000|0|0|0|1|1|1|2030|1|CH|Cheque|PAPELERA "
                       "DEL CENTRO||prueba"),
        QStringLiteral("2030-01-31 10:00|888|3000000|2030-02-04 "
                       "00:00|888|3000000|0|0|0|edo2|l888|0|0|0|0|0|0|0|1|1|1|2030|1|DEP.|Depósito||Prueba|prueba"),
        QStringLiteral("1900-01-01 00:00||0|2030-01-31 00:00|Ref "
                       "|250000|0|0|0|edo1|lRef|0|0|250000|0|0|0|0|0|1|1|2030|1|COM.|Comisión Bancaria||Ref |prueba")};
    EXPECT_EQ(filas(febrero), esperadoFebrero);
    // January no longer agreeing with the books: February read again from the history.
    qv::db::Query q(business(), QStringLiteral("UPDATE \"conciliacion bancaria\" SET saldocontable = saldocontable + 1 "
                                               "WHERE idconciliacion = :i"));
    q.bind(QStringLiteral("i"), enero);
    q.exec();
    ASSERT_EQ(f().GenerarConciliacion(banco, 2030, 2), febrero);
    EXPECT_EQ(filas(febrero), esperadoFebrero);
}

}  // namespace
