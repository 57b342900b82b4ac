// The reconciliation of a bank account's month: two months of history built
// through the write wrappers (a cheque cashed at once, one in transit cashed
// 3.50 dearer the month after, a deposit matched by amount and number, one in
// transit, a commission the books never took); each month's pending items,
// what is carried, and the book balance against the ledger's.
#include "accounting/reportes/MarcoReporte.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Rechazos.h"
#include "tests/treasury/ConciliacionFixture.h"
#include "treasury/DepuracionConciliacion.h"
#include "treasury/TfrmAltaDepuraConcilia.h"
#include "treasury/TfrmChequesPosfechados.h"
#include "treasury/TfrmConciliacionBan.h"
#include "treasury/TfrmEliminarCheques.h"
#include "treasury/TfrmRepEdoCtaBancos.h"
#include "ui_TfrmAltaDepuraConcilia.h"
#include "ui_TfrmChequesPosfechados.h"
#include "ui_TfrmConciliacionBan.h"
#include "ui_TfrmEliminarCheques.h"
#include "ui_TfrmRepEdoCtaBancos.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <map>
#include <vector>

namespace {

using qv::Currency;
using Dep = TfrmAltaDepuraConcilia;

using qv::test::Conciliacion;
using qv::test::importeConc;

TEST_F(Conciliacion, TwoMonthsCarryWhatStaysPendingAndAgreeWithTheLedger) {
    dosMeses();
    // February before January: refused, nothing stored.
    EXPECT_EQ(f().GenerarConciliacion(banco, 2030, 2), -354);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No está generada la conciliación anterior. "));
    EXPECT_EQ(f().IDConciliacionPorMes(banco, 2030, 2), 0);

    const int enero = f().GenerarConciliacion(banco, 2030, 1);
    ASSERT_GT(enero, 0) << f().MensajeError.toStdString();
    const QStringList esperadoEnero{"777:", "888: depentransito 300.00", "9101:", "9102: chtransitonocob 500.00",
                                    "Ref : retirosotrosnocontabilizados 25.00"};
    EXPECT_EQ(pendientes(enero), esperadoEnero);
    EXPECT_EQ(saldoContable(enero, 1), libros(QDate(2030, 2, 1)));

    const int febrero = f().GenerarConciliacion(banco, 2030, 2);
    ASSERT_GT(febrero, 0) << f().MensajeError.toStdString();
    // The deposit in transit arrived, the cheque was cashed 3.50 dearer, the commission is still not booked.
    EXPECT_EQ(pendientes(febrero),
              (QStringList{"888: ant 1", "9102: retirospordifchnocontabilizados 3.50 dif 3.50 ant 1",
                           "Ref : retirosotrosnocontabilizados 25.00 ant 1"}));
    EXPECT_EQ(saldoContable(febrero, 2), libros(QDate(2030, 3, 1)));
    // Built from January's pending rows, February has every column the whole
    // history gives (read again when January no longer agrees with the books).
    const auto filas = [&](int id) { return valoresGuardados(id, QStringLiteral("referenciaconta, referenciaedo")); };
    const QStringList desdeEnero = filas(febrero);
    const auto descuadra = [&](int delta) {
        qv::db::Query q(business(), QStringLiteral("UPDATE \"conciliacion bancaria\" SET saldocontable = "
                                                   "saldocontable + :d WHERE idconciliacion = :i"));
        q.bind(QStringLiteral("d"), delta).bind(QStringLiteral("i"), enero);
        q.exec();
    };
    descuadra(1);
    ASSERT_EQ(f().GenerarConciliacion(banco, 2030, 2), febrero);
    EXPECT_EQ(filas(febrero), desdeEnero);

    // Generated again: the same reconciliation, the same rows, its stored book balance the ledger's again.
    EXPECT_EQ(f().GenerarConciliacion(banco, 2030, 1), enero);
    EXPECT_EQ(pendientes(enero), esperadoEnero);
    EXPECT_EQ(uno(QStringLiteral("SELECT saldocontable FROM \"conciliacion bancaria\" WHERE idconciliacion = :i"),
                  {{"i", enero}}),
              libros(QDate(2030, 2, 1)));
    EXPECT_EQ(f().IDConciliacionPorMes(banco, 2030, 1), enero);
    EXPECT_EQ(f().IDEstadoCuentaPorMes(banco, 2030, 2),
              int(uno(QStringLiteral("SELECT idestadocuenta FROM \"estados cuenta\" WHERE idbancocuenta = :c AND "
                                     "ejercicio = 2030 AND mes = 2"),
                      {{"c", banco}})));

    // A month without a statement.
    EXPECT_EQ(f().GenerarConciliacion(banco, 2030, 3), -350);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No está capturado el estado de cuenta. "));
}

// Each row's dates and amounts are those of the ledger lines and statement
// lines it stands for, read by hand: January read whole, February carried
// from January's pending rows, and February read again from the history.
TEST_F(Conciliacion, EachRowsDatesAndAmountsAreItsLedgerAndStatementLines) {
    dosMeses();
    const QString neto = QStringLiteral("SUM(CASE WHEN c.tipomovimiento = 'Cargo' THEN c.importe ELSE -c.importe END)");
    struct Caso {
        const char *que, *filas, *desacuerdo;
    };
    const Caso casos[] = {
        {"payment, books", "d.idcheque > 0 AND d.encontabilidad = 1",
         "d.fechaconta <> (SELECT MIN(c.fecha) FROM contabilidad c WHERE c.idcuentacontable = :b AND "
         "c.documentoref = 'CH' AND c.iddocumentoref = d.idcheque) OR d.cantidadconta <> (SELECT ABS(%1) FROM "
         "contabilidad c WHERE c.idcuentacontable = :b AND c.documentoref = 'CH' AND c.iddocumentoref = d.idcheque)"},
        {"payment, statement", "d.idcheque > 0 AND d.enestadocuenta = 1",
         "d.fechaedo <> (SELECT MIN(l.fecha) FROM \"estados cuenta detalles\" l WHERE l.idcheque = d.idcheque) OR "
         "d.cantidadedo <> (SELECT ABS(SUM(l.abono - l.cargo)) FROM \"estados cuenta detalles\" l "
         "WHERE l.idcheque = d.idcheque)"},
        {"operation, books", "d.idcheque = 0 AND d.idficha = 0 AND d.encontabilidad = 1",
         "d.fechaconta <> (SELECT MIN(c.fecha) FROM contabilidad c WHERE c.idcuentacontable = :b AND "
         "c.referencia = d.referenciaconta) OR d.cantidadconta <> (SELECT ABS(%1) FROM contabilidad c "
         "WHERE c.idcuentacontable = :b AND c.referencia = d.referenciaconta)"},
        {"statement line", "d.idcheque = 0 AND d.idficha = 0 AND d.enestadocuenta = 1",
         "d.fechaedo <> (SELECT l.fecha FROM \"estados cuenta detalles\" l WHERE l.idestadocuentadetalle = "
         "d.idestadocuentadetalle) OR d.cantidadedo <> (SELECT ABS(l.abono - l.cargo) FROM \"estados cuenta "
         "detalles\" l WHERE l.idestadocuentadetalle = d.idestadocuentadetalle)"},
    };
    const auto revisa = [&](int id, const char *mes) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(mes) + ", " + c.que);
            const QString desde = QStringLiteral(
                                      "FROM \"conciliacion bancaria detalles\" d WHERE d.idconciliacion = :i "
                                      "AND ") +
                                  QString::fromLatin1(c.filas);
            EXPECT_GT(uno(QStringLiteral("SELECT COUNT(*) ") + desde, {{"i", id}}), 0);
            const QString desacuerdo = QString::fromLatin1(c.desacuerdo).arg(neto);
            const QString sql = QStringLiteral("SELECT COUNT(*) ") + desde +
                                QStringLiteral(" AND (d.fechaconta IS NULL OR d.fechaedo IS NULL OR ") + desacuerdo +
                                u')';
            EXPECT_EQ(
                desacuerdo.contains(QStringLiteral(":b")) ? uno(sql, {{"i", id}, {"b", banco}}) : uno(sql, {{"i", id}}),
                0);
        }
    };
    const int enero = f().GenerarConciliacion(banco, 2030, 1);
    ASSERT_GT(enero, 0) << f().MensajeError.toStdString();
    revisa(enero, "January");
    const int febrero = f().GenerarConciliacion(banco, 2030, 2);
    ASSERT_GT(febrero, 0) << f().MensajeError.toStdString();
    revisa(febrero, "February carried");
    // January no longer agreeing with the books: February from the whole history.
    qv::db::Query q(business(), QStringLiteral("UPDATE \"conciliacion bancaria\" SET saldocontable = saldocontable + 1 "
                                               "WHERE idconciliacion = :i"));
    q.bind(QStringLiteral("i"), enero);
    q.exec();
    ASSERT_EQ(f().GenerarConciliacion(banco, 2030, 2), febrero);
    revisa(febrero, "February from the history");
}

// Every payment's row, whichever way it is written: cashed within the month
// for its amount by one line numbered with its digits (most of a busy
// month), and payments that differ from that in one thing each.  The rows
// stand in the order of their payments, every other kind after them, in
// January and in February, whose carried payments come before its own; each
// row's texts and amounts are the case's own figures, and February is the
// same carried from January or read again from the history.
TEST_F(Conciliacion, EveryPaymentsRowInItsPlaceWhicheverWayItIsWritten) {
    const QString largo(300, u'B');
    struct Caso {
        int numero, dia;
        const char *total;
        std::vector<std::pair<int, const char *>> cobros;  // day and amount of each line
        const char *numeroLinea;
        QString beneficiario, descripcion;
    };
    const QString papelera = QStringLiteral("PAPELERA DEL CENTRO");
    const Caso casos[] = {
        {9301, 5, "1000.00", {{6, "1000.00"}}, "9301", papelera, {}},
        {9302, 5, "200.00", {{7, "200.00"}}, "CH9302", papelera, {}},               // a number with letters
        {9303, 6, "300.00", {{8, "100.00"}, {9, "200.00"}}, "9303", papelera, {}},  // two lines
        {9304, 6, "400.00", {}, "", papelera, {}},                                  // in transit
        {9305, 7, "500.00", {{10, "505.00"}}, "9305", papelera, {}},                // cashed dearer
        {9306, 7, "600.00", {{11, "600.00"}}, "9306", QStringLiteral("ÁRBOL Ñ"), QStringLiteral("Pago de junio")},
        {9307, 8, "700.00", {{12, "700.00"}}, "9307", largo, {}},  // a long payee
        {9308, 8, "800.00", {{13, "800.00"}}, "", papelera, {}},   // a line without number
        {9309, 9, "900.00", {}, "", papelera, {}},                 // cashed in February
    };
    abreMes(1, saldoInicial);
    std::map<int, int> ids;
    for (const Caso &c : casos) {
        ids[c.numero] = cheque(c.numero, QDate(2030, 1, c.dia), c.total, c.beneficiario, c.descripcion);
        for (const auto &[dia, importe] : c.cobros) linea(1, dia, "CH", importe, "0", ids[c.numero], c.numeroLinea);
    }
    // A payment booked with no payment record of its own, cashed at once.
    constexpr int sinCheque = 990001;
    poliza(QDate(2030, 1, 14), false, "150.00", sinCheque, QStringLiteral("X"));
    linea(1, 14, "CH", "150.00", "0", sinCheque, "990001");
    poliza(QDate(2030, 1, 15), true, "20000.00", 0, QStringLiteral("777"));
    linea(1, 16, "DEP.", "0", "20000.00", 0, "777");
    linea(1, 31, "COM.", "25.00", "0", 0, "");

    // Each row, in the order written: a payment's number, both amounts and
    // references, the difference, type, type's name, payee and concept; any
    // other row its references; then what is pending and whether carried.
    const auto filas = [&](int id) { return filasEnOrden(id, true); };
    // A payment's statement side is its first line (by date) and the statement holding it.
    const auto primeraLinea = [&](int id) {
        return uno(
            QStringLiteral(
                "SELECT COUNT(*) FROM \"conciliacion bancaria detalles\" d WHERE d.idconciliacion = :i AND "
                "d.idcheque > 0 AND d.enestadocuenta = 1 AND (d.idestadocuentadetalle <> (SELECT "
                "l.idestadocuentadetalle FROM \"estados cuenta detalles\" l WHERE l.idcheque = d.idcheque "
                "ORDER BY l.fecha, l.idestadocuentadetalle LIMIT 1) OR d.idestadocuenta <> (SELECT "
                "l.idestadocuenta FROM \"estados cuenta detalles\" l WHERE l.idcheque = d.idcheque "
                "ORDER BY l.fecha DESC, l.idestadocuentadetalle DESC LIMIT 1) OR d.usuario <> (SELECT c.usuario FROM "
                "\"conciliacion bancaria\" c WHERE c.idconciliacion = d.idconciliacion))"),
            {{"i", id}});
    };
    const QString p = QStringLiteral("|CH|Cheque|PAPELERA DEL CENTRO|");
    const int enero = f().GenerarConciliacion(banco, 2030, 1);
    ASSERT_GT(enero, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(filas(enero),
              (QStringList{QStringLiteral("9301|1000.00|9301|1000.00|0.00") + p,
                           QStringLiteral("9302|200.00|CH9302|200.00|0.00") + p,
                           QStringLiteral("9303|300.00|9303|300.00|0.00") + p,
                           QStringLiteral("9304|400.00||0.00|0.00") + p + QStringLiteral(" chtransitonocob 400.00"),
                           QStringLiteral("9305|500.00|9305|505.00|5.00") + p +
                               QStringLiteral(" retirospordifchnocontabilizados 5.00"),
                           QStringLiteral("9306|600.00|9306|600.00|0.00|CH|Cheque|ÁRBOL Ñ|Pago de junio"),
                           QStringLiteral("9307|700.00|9307|700.00|0.00|CH|Cheque|BBB…(300)|"),
                           QStringLiteral("9308|800.00|Ref |800.00|0.00") + p,
                           QStringLiteral("9309|900.00||0.00|0.00") + p + QStringLiteral(" chtransitonocob 900.00"),
                           QStringLiteral("0|150.00|990001|150.00|0.00|CH|Cheque||"), QStringLiteral("777|777"),
                           QStringLiteral("|Ref  retirosotrosnocontabilizados 25.00")}));
    EXPECT_EQ(primeraLinea(enero), 0);
    EXPECT_EQ(saldoContable(enero, 1), libros(QDate(2030, 2, 1)));

    abreMes(2, f().SaldoActualEstadoCuenta(banco, 2030, 1));
    linea(2, 2, "CH", "900.00", "0", ids[9309], "9309");
    linea(2, 3, "CH", "400.00", "0", ids[9304], "9304");
    const int ch10 = cheque(9310, QDate(2030, 2, 10), "100.00");
    linea(2, 11, "CH", "100.00", "0", ch10, "9310");
    cheque(9311, QDate(2030, 2, 12), "50.00");
    const QStringList febreroEsperado{
        QStringLiteral("9304|400.00|9304|400.00|0.00") + p + QStringLiteral(" ant 1"),
        QStringLiteral("9305|500.00|9305|505.00|5.00") + p +
            QStringLiteral(" retirospordifchnocontabilizados 5.00 ant 1"),
        QStringLiteral("9309|900.00|9309|900.00|0.00") + p + QStringLiteral(" ant 1"),
        QStringLiteral("9310|100.00|9310|100.00|0.00") + p,
        QStringLiteral("9311|50.00||0.00|0.00") + p + QStringLiteral(" chtransitonocob 50.00"),
        QStringLiteral("|Ref  retirosotrosnocontabilizados 25.00 ant 1")};
    const int febrero = f().GenerarConciliacion(banco, 2030, 2);
    ASSERT_GT(febrero, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(filas(febrero), febreroEsperado);
    EXPECT_EQ(primeraLinea(febrero), 0);
    EXPECT_EQ(saldoContable(febrero, 2), libros(QDate(2030, 3, 1)));
    // January no longer agreeing with the books: February from the whole history.
    qv::db::Query q(business(), QStringLiteral("UPDATE \"conciliacion bancaria\" SET saldocontable = saldocontable + 1 "
                                               "WHERE idconciliacion = :i"));
    q.bind(QStringLiteral("i"), enero);
    q.exec();
    ASSERT_EQ(f().GenerarConciliacion(banco, 2030, 2), febrero);
    EXPECT_EQ(filas(febrero), febreroEsperado);
    EXPECT_EQ(primeraLinea(febrero), 0);
}

// A payment settled in January that comes back in February: payment 9501
// of 300.00 on 10 January, cashed by one line of 300.00 on the 11th, leaves
// nothing pending, so February does not carry it; a second entry of 40.00
// for it on 5 February, cashed by one line of 40.00 on the 6th, is
// February's own row, 40.00 on both sides, nothing pending and not carried.
// A deposit of 1,000.00 on 15 January (number 777, on the statement on the
// 16th) keeps the statement balance above zero and is settled in January.
TEST_F(Conciliacion, APaymentSettledInTheMonthBeforeThatComesBackIsTheMonthsOwnRow) {
    abreMes(1, saldoInicial);
    const int id = cheque(9501, QDate(2030, 1, 10), "300.00");
    linea(1, 11, "CH", "300.00", "0", id, "9501");
    poliza(QDate(2030, 1, 15), true, "1000.00", 0, QStringLiteral("777"));
    linea(1, 16, "DEP.", "0", "1000.00", 0, "777");
    const QString p = QStringLiteral("|CH|Cheque|PAPELERA DEL CENTRO|");
    const int enero = f().GenerarConciliacion(banco, 2030, 1);
    ASSERT_GT(enero, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(filasEnOrden(enero, true),
              (QStringList{QStringLiteral("9501|300.00|9501|300.00|0.00") + p, QStringLiteral("777|777")}));

    abreMes(2, f().SaldoActualEstadoCuenta(banco, 2030, 1));
    poliza(QDate(2030, 2, 5), false, "40.00", id, QStringLiteral("9501"));
    linea(2, 6, "CH", "40.00", "0", id, "9501");
    const int febrero = f().GenerarConciliacion(banco, 2030, 2);
    ASSERT_GT(febrero, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(filasEnOrden(febrero, true), QStringList{QStringLiteral("9501|40.00|9501|40.00|0.00") + p});
    EXPECT_EQ(saldoContable(febrero, 2), libros(QDate(2030, 3, 1)));
}

// A payment booked in two entries is one item: its net, from its first
// entry's day.  Payment 9401: 300.00 on 5 January and 50.00 more on the 20th,
// cashed by one line of 350.00 on the 21st: January's row is 350.00 on both
// sides from 5 January, nothing pending.  Payment 9402: 200.00 on 25 January,
// in transit at January's end (chtransitonocob 200.00), 30.00 more on
// 3 February and cashed by one line of 230.00 on the 4th: February's row is
// 230.00 on both sides from 25 January, nothing pending, carried from
// January; and the same when February is read from the whole history (its
// two entries then grouped together, the first one before the month).
// 9401, settled in January, has no row in February.
TEST_F(Conciliacion, APaymentBookedInTwoEntriesIsOneItemFromItsFirstDay) {
    abreMes(1, saldoInicial);
    const int a = cheque(9401, QDate(2030, 1, 5), "300.00");
    poliza(QDate(2030, 1, 20), false, "50.00", a, QStringLiteral("9401"));
    linea(1, 21, "CH", "350.00", "0", a, "9401");
    const int b = cheque(9402, QDate(2030, 1, 25), "200.00");
    // The rows of a payment with the figures given (dates at 10:00, as booked).
    const auto filas = [&](int id, int cheque, int dia, int mes, const char *conta, const char *edo,
                           const char *transito, int anterior) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM \"conciliacion bancaria detalles\" WHERE idconciliacion = "
                                     ":i AND idcheque = :c AND fechaconta = :f AND cantidadconta = :l AND "
                                     "cantidadedo = :e AND chtransitonocob = :t AND conciliacionanterior = :a"),
                      {{"i", id},
                       {"c", cheque},
                       {"f", QDateTime(QDate(2030, mes, dia), QTime(10, 0))},
                       {"l", qlonglong(importeConc(conta).raw())},
                       {"e", qlonglong(importeConc(edo).raw())},
                       {"t", qlonglong(importeConc(transito).raw())},
                       {"a", anterior}});
    };
    const auto deCheque = [&](int id, int cheque) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM \"conciliacion bancaria detalles\" WHERE idconciliacion = "
                                     ":i AND idcheque = :c"),
                      {{"i", id}, {"c", cheque}});
    };
    const int enero = f().GenerarConciliacion(banco, 2030, 1);
    ASSERT_GT(enero, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(deCheque(enero, a), 1);
    EXPECT_EQ(filas(enero, a, 5, 1, "350.00", "350.00", "0", 0), 1);
    EXPECT_EQ(filas(enero, b, 25, 1, "200.00", "0", "200.00", 0), 1);

    abreMes(2, f().SaldoActualEstadoCuenta(banco, 2030, 1));
    poliza(QDate(2030, 2, 3), false, "30.00", b, QStringLiteral("9402"));
    linea(2, 4, "CH", "230.00", "0", b, "9402");
    const int febrero = f().GenerarConciliacion(banco, 2030, 2);
    ASSERT_GT(febrero, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(deCheque(febrero, b), 1);
    EXPECT_EQ(filas(febrero, b, 25, 1, "230.00", "230.00", "0", 1), 1);
    EXPECT_EQ(deCheque(febrero, a), 0);
    EXPECT_EQ(saldoContable(febrero, 2), libros(QDate(2030, 3, 1)));
    // January no longer agreeing with the books: February from the whole history.
    qv::db::Query q(business(), QStringLiteral("UPDATE \"conciliacion bancaria\" SET saldocontable = saldocontable + 1 "
                                               "WHERE idconciliacion = :i"));
    q.bind(QStringLiteral("i"), enero);
    q.exec();
    ASSERT_EQ(f().GenerarConciliacion(banco, 2030, 2), febrero);
    EXPECT_EQ(deCheque(febrero, b), 1);
    EXPECT_EQ(filas(febrero, b, 25, 1, "230.00", "230.00", "0", 1), 1);
    EXPECT_EQ(deCheque(febrero, a), 0);
}

// Opening balances that do not follow the books still give the ledger's
// balance, the gap shown as a pending row of its own.
TEST_F(Conciliacion, OpeningGapIsAPendingRowOfItsOwn) {
    dosMeses();
    const int id = f().AltaEstadoCuenta(banco, 2030, 1, {}, {});
    f().ActualizaSaldoActualEdoCta(id, f().SaldoActualEstadoCuenta(banco, 2030, 1) + importeConc("40.00"));
    const int enero = f().GenerarConciliacion(banco, 2030, 1);
    ASSERT_GT(enero, 0);
    EXPECT_TRUE(pendientes(enero).contains(QStringLiteral("SALDO INICIAL: abonoscontanoretiradosporbanco 40.00")))
        << pendientes(enero).join(u'|').toStdString();
    EXPECT_EQ(saldoContable(enero, 1), libros(QDate(2030, 2, 1)));
}

// A quarter whose February has no movement at all (its statement captured
// with no lines, the books untouched) and two items matched across month
// ends: cheque 9202 booked on 29 January and cashed on 2 March, linked to
// its line; deposit 4410 booked on 31 January and on the March statement
// without a link, matched by its amount and number.  Cheque 9201 is booked
// and cashed in January.  By hand, S being the opening balance:
//   books after January  S - 1,234.56 - 2,750.35 + 860.40 = S - 3,124.51
//   statement, January   S - 1,234.56 (February the same, no lines)
//   statement, March     S - 1,234.56 - 2,750.35 + 860.40 = S - 3,124.51
// January and February: statement - 2,750.35 in transit + 860.40 deposit in
// transit = S - 3,124.51, the books'; March: nothing pending.  S is the
// fixture's books plus 10,000.00 booked in December (so that no statement
// balance falls below zero, which the window reads as zero).  March rebuilt
// from the whole history gives the same rows.
TEST_F(Conciliacion, AnEmptyMonthCarriesItsPendingItemsToTheMonthThatMatchesThem) {
    // The account opens the year with 10,000.00 more than the fixture's books, booked in December.
    poliza(QDate(2029, 12, 20), true, "10000.00", 0, QStringLiteral("APERTURA"));
    const Currency apertura = saldoInicial + importeConc("10000.00");
    cheque(9201, QDate(2030, 1, 12), "1234.56");
    const int ch9202 = cheque(9202, QDate(2030, 1, 29), "2750.35");
    poliza(QDate(2030, 1, 31), true, "860.40", 0, QStringLiteral("4410"));
    const int ch9201 = int(uno(QStringLiteral("SELECT idcheque FROM cheques WHERE numcheque = 9201")));
    abreMes(1, apertura);
    linea(1, 13, "CH", "1234.56", "0", ch9201, "9201");
    abreMes(2, f().SaldoActualEstadoCuenta(banco, 2030, 1));
    abreMes(3, f().SaldoActualEstadoCuenta(banco, 2030, 2));
    linea(3, 1, "DEP.", "0", "860.40", 0, "4410");
    linea(3, 2, "CH", "2750.35", "0", ch9202, "9202");

    const qint64 s = apertura.raw();
    const qint64 libros1 = s - importeConc("3124.51").raw();
    ASSERT_EQ(f().SaldoActualEstadoCuenta(banco, 2030, 1).raw(), s - importeConc("1234.56").raw());
    ASSERT_EQ(f().SaldoActualEstadoCuenta(banco, 2030, 2).raw(), s - importeConc("1234.56").raw());
    ASSERT_EQ(f().SaldoActualEstadoCuenta(banco, 2030, 3).raw(), libros1);
    int id[4] = {};
    for (int m = 1; m <= 3; ++m) {
        id[m] = f().GenerarConciliacion(banco, 2030, m);
        ASSERT_GT(id[m], 0) << m << ' ' << f().MensajeError.toStdString();
    }
    EXPECT_EQ(pendientes(id[1]),
              (QStringList{"4410: depentransito 860.40", "9201:", "9202: chtransitonocob 2750.35"}));
    EXPECT_EQ(pendientes(id[2]),
              (QStringList{"4410: depentransito 860.40 ant 1", "9202: chtransitonocob 2750.35 ant 1"}));
    const QStringList marzo{"4410: ant 2", "9202: ant 2"};
    EXPECT_EQ(pendientes(id[3]), marzo);
    for (int m = 1; m <= 3; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(saldoContable(id[m], m), libros1);
        EXPECT_EQ(uno(QStringLiteral("SELECT saldocontable FROM \"conciliacion bancaria\" WHERE idconciliacion = :i"),
                      {{"i", id[m]}}),
                  libros1);
    }
    // March's pairs: each book item with the March line of its own number.
    const auto pares = [&] {
        qv::db::Query q(business(), QStringLiteral("SELECT d.referenciaconta, l.numero, l.fecha FROM \"conciliacion "
                                                   "bancaria detalles\" d JOIN \"estados cuenta detalles\" l ON "
                                                   "l.idestadocuentadetalle = d.idestadocuentadetalle WHERE "
                                                   "d.idconciliacion = :i ORDER BY d.referenciaconta"));
        q.bind(QStringLiteral("i"), id[3]);
        QStringList r;
        for (q.open(); !q.eof(); q.next())
            r << q.field(QStringLiteral("referenciaconta")).asString() + u'=' +
                     q.field(QStringLiteral("numero")).asString() + u'@' +
                     q.field(QStringLiteral("fecha")).asDateTime().date().toString(Qt::ISODate);
        return r;
    };
    const QStringList esperados{"4410=4410@2030-03-01", "9202=9202@2030-03-02"};
    EXPECT_EQ(pares(), esperados);
    // February no longer agreeing with the books: March read from the whole history, the same.
    qv::db::Query q(business(), QStringLiteral("UPDATE \"conciliacion bancaria\" SET saldocontable = saldocontable + 1 "
                                               "WHERE idconciliacion = :i"));
    q.bind(QStringLiteral("i"), id[2]);
    q.exec();
    ASSERT_EQ(f().GenerarConciliacion(banco, 2030, 3), id[3]);
    EXPECT_EQ(pendientes(id[3]), marzo);
    EXPECT_EQ(pares(), esperados);
    EXPECT_EQ(saldoContable(id[3], 3), libros1);
}

// A write of the reconciliation the database refuses: a new month's header
// answers its own code and message, a detail row throws the database's text;
// either way the call leaves every table as it found it, in January (read
// whole) and in February (carried from January, kept as it was).
TEST_F(Conciliacion, ARefusedWriteAnswersItsCodeAndLeavesNothing) {
    dosMeses();
    const struct {
        const char *tabla;
        int mes;
        int codigo;  // 0: the database's text thrown
    } casos[] = {{"conciliacion bancaria", 1, -353},
                 {"conciliacion bancaria detalles", 1, 0},
                 {"conciliacion bancaria", 2, -353},
                 {"conciliacion bancaria detalles", 2, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1, month %2").arg(QLatin1String(c.tabla)).arg(c.mes).toStdString());
        if (c.mes == 2 && f().IDConciliacionPorMes(banco, 2030, 1) == 0) {
            ASSERT_GT(f().GenerarConciliacion(banco, 2030, 1), 0) << f().MensajeError.toStdString();
        }
        qv::test::rechazaEscrituras(business(), QString::fromLatin1(c.tabla), qv::test::Escritura::Alta,
                                    QStringLiteral("rechazada por la prueba"));
        const QStringList antes = qv::test::huellaTablas(business());
        if (c.codigo) {
            EXPECT_EQ(f().GenerarConciliacion(banco, 2030, c.mes), c.codigo);
            EXPECT_EQ(f().MensajeError, QStringLiteral("No se localizó la conciliación actual. "));
        } else {
            try {
                f().GenerarConciliacion(banco, 2030, c.mes);
                ADD_FAILURE() << "no refusal";
            } catch (const qv::db::DbError &e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("rechazada por la prueba"))) << e.text().toStdString();
            }
        }
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
        EXPECT_EQ(business().transactionDepth(), 0);
        business().execute(qv::test::onPostgres()
                               ? QStringLiteral("DROP TRIGGER prueba_rechazo ON \"%1\"").arg(QLatin1String(c.tabla))
                               : QStringLiteral("DROP TRIGGER prueba_rechazo"));
    }
    // With the rule gone, both months are written.
    const int febrero = f().GenerarConciliacion(banco, 2030, 2);
    ASSERT_GT(febrero, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(saldoContable(febrero, 2), libros(QDate(2030, 3, 1)));
}

// The window: its checks in order, then a run that regenerates January
// before February and shows the month twice, both reports ending with the
// ledger's balance.
TEST_F(Conciliacion, WindowReconcilesTheMonthAndEndsOnTheLedgerBalance) {
    dosMeses();
    auto *w = abre<TfrmConciliacionBan>("TfrmConciliacionBan");
    auto *u = w->ui.get();
    const QString cuentaDemo = QStringLiteral("BANCO DEMOSTRACION - 0123456789");
    struct Caso {
        bool conCuenta;
        const char *ejercicio, *mes, *mensaje, *foco;
    };
    const Caso casos[] = {
        {false, "2030", "2", "Debe seleccionar correctamente una cuenta de banco", "cbxNomBanco"},
        {true, "1900", "2", "Debe capturar un ejercicio válido", "edtEjercicio"},
        {true, "2030", "13", "Debe capturar un mes válido", "edtMes"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        dlg->clear();
        elige(u->cbxNomBanco, c.conCuenta ? cuentaDemo : QStringLiteral("[Seleccione]"));
        // The demo account carries its bank's RFC: choosing it warns of nothing.
        EXPECT_EQ(dlg->texts(), QStringList()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        dlg->clear();
        u->edtEjercicio->setText(QString::fromLatin1(c.ejercicio));
        u->edtMes->setText(QString::fromLatin1(c.mes));
        clic(u->btnEjecutar);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
    }
    EXPECT_EQ(f().IDConciliacionPorMes(banco, 2030, 1), 0);

    dlg->clear();
    escribe(u->edtMes, QStringLiteral("2"));
    enter(u->edtMes);
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_GT(f().IDConciliacionPorMes(banco, 2030, 1), 0);
    EXPECT_EQ(w->IDConciliacion, f().IDConciliacionPorMes(banco, 2030, 2));
    const QString ledger = MarcoReporte::Importe(libros(QDate(2030, 3, 1)));
    const ModeloRejilla *r = MarcoReporte::Modelo(u->grdResumen);
    const ModeloRejilla *a = MarcoReporte::Modelo(u->grdConciliacion);
    EXPECT_EQ(r->celda(3, r->rowCount() - 1), QStringLiteral("SALDO CONTABLE SEGUN AUXILIAR: "));
    EXPECT_EQ(r->celda(6, r->rowCount() - 1), ledger);
    EXPECT_EQ(a->celda(6, a->rowCount() - 1), QStringLiteral("SALDO CONTABLE SEGUN AUXILIAR: "));
    EXPECT_EQ(a->celda(10, a->rowCount() - 1), ledger);
    EXPECT_EQ(r->celda(0, 1), QStringLiteral("RESUMEN DE LA CONCILIACION BANCARIA AL 28 DE FEBRERO DE 2030"));
    // The summary lists the two pending items under their sections, each with its subtotal.
    QStringList listados;
    for (int f = 3; f < r->rowCount(); ++f)
        if (!r->celda(5, f).isEmpty() && r->celda(5, f) != QStringLiteral("Importe"))
            listados << r->celda(5, f) + u'/' + r->celda(6, f);
    EXPECT_EQ(listados, (QStringList{"25.00/25.00", "3.50/3.50"}));
    // The analytic cheque section: the cashed cheque with its difference, carried from January.
    bool cheque = false;
    for (int f = 5; f < a->rowCount(); ++f)
        if (a->celda(1, f) == QStringLiteral("9102")) {
            cheque = true;
            EXPECT_EQ(a->celda(7, f), QStringLiteral("3.50"));
            EXPECT_EQ(a->celda(12, f), QStringLiteral("3.50"));
            EXPECT_TRUE(a->celda(14, f).contains(QStringLiteral("9102 del 20/01/2030")))
                << a->celda(14, f).toStdString();
        }
    EXPECT_TRUE(cheque);
    w->ui->PageControl1->setCurrentWidget(w->ui->tbsRepAnalitico);
    w->ArmarTituloReporte();
    EXPECT_EQ(w->TituloReporte, QStringLiteral("ANÁLISIS DE LA CONCILIACIÓN BANCARIA AL 28 DE FEBRERO DE 2030"));
}

// Clean-ups: February's cheques cashed 3.50 dearer, 3.50 cheaper, 4.99 and
// 5.00 dearer.  A maximum of 5 lists all but the last; cleaning up +3.50 and
// -3.50 changes the payments' totals and posts balanced lines in their
// movements, after which the reconciliation leaves nothing pending on them
// and still agrees with the ledger; deleting the clean-ups takes it all back.
TEST_F(Conciliacion, CleanUpsClearSmallDifferencesAndTheirDeletionTakesThemBack) {
    dosMeses();
    // The clean-up account, where the chart lacks it.
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    ASSERT_GT(mayor, 0);
    if (f().IDSubCuentaPorNomFijo(mayor, QStringLiteral("Diferencias")) <= 0) {
        qv::db::Query q(
            business(),
            QStringLiteral(
                "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, "
                "posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, "
                "idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, usuario) "
                "SELECT idempresa, idsucursal, nivelcuenta + 1, 97, 97, numcuentacontable || '.97', "
                "'Diferencias', 'Diferencias', naturaleza, tipocuenta, idcuentacontable, idcuentacontable, "
                "idctatitulo, 0, 0, 1, 'prueba' FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :m"));
        q.bind(QStringLiteral("m"), mayor);
        q.exec();
    }
    const int depura = f().IDSubCuentaPorNomFijo(mayor, QStringLiteral("Diferencias"));
    const int ch3 = cheque(9103, QDate(2030, 2, 5), "200.00");
    const int ch4 = cheque(9104, QDate(2030, 2, 6), "100.00");
    const int ch5 = cheque(9105, QDate(2030, 2, 7), "100.00");
    linea(2, 8, "CH", "196.50", "0", ch3, "9103");
    linea(2, 9, "CH", "104.99", "0", ch4, "9104");
    linea(2, 10, "CH", "105.00", "0", ch5, "9105");

    auto *w = abre<TfrmAltaDepuraConcilia>("TfrmAltaDepuraConcilia");
    auto *u = w->ui.get();
    elige(u->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    u->edtFechaDep->setText(QStringLiteral("28/02/2030"));
    u->edtDifMax->setText(QStringLiteral("5"));
    dlg->clear();
    clic(u->btnEjecutar);
    ASSERT_EQ(dlg->texts(), QStringList());
    qv::ui::Grid *g = u->grdConcilia;
    QStringList listados;
    for (int r = 4; r < g->rowCount(); ++r) listados << g->cell(Dep::colRefConta, r) + u' ' + g->cell(Dep::colDif, r);
    // One query per pending column: the book abono not withdrawn first, then the cheque differences.
    EXPECT_EQ(listados, (QStringList{"9103 -3.50", "9102 3.50", "9104 4.99"}));

    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    for (int r = 4; r < g->rowCount(); ++r)
        if (g->cell(Dep::colRefConta, r) != QStringLiteral("9104")) g->setChecked(Dep::colMarca, r, true);
    clic(u->btnDepurarSel);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Depuración generada exitosamente")});
    listados.clear();
    for (int r = 4; r < g->rowCount(); ++r) listados << g->cell(Dep::colRefConta, r);
    EXPECT_EQ(listados, QStringList{"9104"});
    const auto total = [&](int ch) {
        return uno(QStringLiteral("SELECT totalcheque FROM cheques WHERE idcheque = :c"), {{"c", ch}});
    };
    EXPECT_EQ(total(ch2), 5035000);
    EXPECT_EQ(total(ch3), 1965000);
    // Two lines each, in the payment's own movement, which stays balanced.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), antes + 4);
    const auto lineas = [&](int ch) {
        qv::db::Query q(business(), QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe FROM contabilidad "
                                                   "WHERE documento = 'Depura' AND iddocumentoref = :c "
                                                   "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("c"), ch);
        QStringList r;
        for (q.open(); !q.eof(); q.next())
            r << q.field(QStringLiteral("tipomovimiento")).asString() +
                     (q.field(QStringLiteral("idcuentacontable")).asInteger() == banco ? QStringLiteral(" banco ")
                                                                                       : QStringLiteral(" depura ")) +
                     q.field(QStringLiteral("importe")).asCurrency().toString(2);
        return r;
    };
    EXPECT_EQ(lineas(ch2), (QStringList{"Cargo depura 3.50", "Abono banco 3.50"}));
    EXPECT_EQ(lineas(ch3), (QStringList{"Cargo banco 3.50", "Abono depura 3.50"}));
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM (SELECT nummovimiento FROM contabilidad GROUP BY nummovimiento "
                           "HAVING SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) <> 0) x")),
        0);
    EXPECT_GT(depura, 0);
    // Generated again, the month has nothing pending on them and still agrees with the ledger.
    const int febrero = f().GenerarConciliacion(banco, 2030, 2);
    ASSERT_GT(febrero, 0);
    for (const QString &p : pendientes(febrero))
        EXPECT_FALSE(p.startsWith(QStringLiteral("9102:")) && p.contains(QStringLiteral("nocontabilizados")))
            << p.toStdString();
    EXPECT_EQ(saldoContable(febrero, 2), libros(QDate(2030, 3, 1)));

    // Page "CONTABILIDAD": the day's entry, shown balanced, and its deletion
    // takes back every clean-up of the day: lines, detail and totals.
    u->PageControl1->setCurrentWidget(u->tbsContabilidad);
    escribe(u->edtEjercicioCon, QStringLiteral("2030"));
    enter(u->edtEjercicioCon);
    ASSERT_EQ(u->lbxNumPoliza->count(), 1);
    EXPECT_EQ(u->lbxNumPoliza->item(0)->text(), QStringLiteral("2-1"));
    u->lbxNumPoliza->item(0)->setSelected(true);
    dlg->clear();
    clic(u->btnEjecutarPol);
    ASSERT_EQ(dlg->texts(), QStringList());
    qv::ui::Grid *p = u->grdPolizaDep;
    const int t = p->rowCount() - 1;
    EXPECT_EQ(p->cell(2, t), QStringLiteral("SUMAS IGUALES"));
    EXPECT_EQ(p->cell(4, t), QStringLiteral("7.00"));
    EXPECT_EQ(p->cell(5, t), QStringLiteral("7.00"));
    EXPECT_TRUE(u->btnEliminarSel->isVisible());
    // The entry in Excel (amounts as numbers) and on paper.
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("depuracion.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(xlsx);
            dl.accept();
        });
        clic(u->btnEnviarXLS);
    }
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("DEPURACION DE LA CONCILIACIÓN.xlsx"));
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(xlsx, hoja, error)) << error.toStdString();
    bool sumas = false;
    for (const QStringList &fila : hoja.filas)
        sumas = sumas || (fila.contains(QStringLiteral("SUMAS IGUALES")) && fila.contains(QStringLiteral("7")));
    EXPECT_TRUE(sumas);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        const QString pdf = dir.filePath(QStringLiteral("depuracion.pdf"));
        w->ReportePoliza()->exportaPdf(pdf);
        QProcess proc;
        proc.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(proc.waitForFinished(30000));
        const QString texto = QString::fromUtf8(proc.readAllStandardOutput());
        for (const char *t : {"Fecha de impresión", "DEPURACION DE LA CONCILIACIÓN", "SUMAS IGUALES", "7.00"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
    clic(u->btnEliminarSel);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No hay pólizas de ese año")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"depuracion conciliacion\"")), 0);
    EXPECT_EQ(total(ch2), 5000000);
    EXPECT_EQ(total(ch3), 2000000);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), antes);
}

// A voucher of 1,000.00 on the books cleaned up to what the statement shows.
// Credited less, 999.87: 999.87 - 1,000.00 = -0.13, a line of 0.13 marked to
// subtract, so the lines make 1,000.00 - 0.13 = 999.87, the new total; the
// bank gives up the 0.13 (abono bank, cargo clean-up). Credited more,
// 1,000.13: a plain line of 0.13, total 1,000.13, cargo bank, abono clean-up.
TEST_F(Conciliacion, AVoucherCleanUpTakesItsTotalToTheStatementEitherWay) {
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    ASSERT_GT(mayor, 0);
    // The clean-up account, where the chart lacks it.
    if (f().IDSubCuentaPorNomFijo(mayor, QStringLiteral("Diferencias")) <= 0) {
        const int id = f().AltaSubCtas(mayor, 0, QStringLiteral("Diferencias"), false, false, false, false);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        qv::db::Query q(business(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = "
                                                   "'Diferencias' WHERE idcuentacontable = :c"));
        q.bind(QStringLiteral("c"), id);
        q.exec();
    }
    const int depura = f().IDSubCuentaPorNomFijo(mayor, QStringLiteral("Diferencias"));
    ASSERT_GT(depura, 0);
    struct Caso {
        int numFicha;
        const char *estado;
        qint64 diferencia, detalle;  // raw, four decimals
        int restar;
        qint64 total;
        QStringList asientos;
    };
    const Caso casos[] = {
        {41, "999.87", -1300, 1300, 1, 9998700, {"Cargo depura 0.13", "Abono banco 0.13"}},
        {42, "1000.13", 1300, 1300, 0, 10001300, {"Cargo banco 0.13", "Abono depura 0.13"}},
    };
    const int idDeposito = f().AltaDepositos(41, 1, 1, banco, 2030, 3);
    ASSERT_GT(idDeposito, 0) << f().MensajeError.toStdString();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado);
        const QDateTime dia(QDate(2030, 3, 4), QTime(10, 0));
        int idFicha = 0;
        {
            qv::db::Transaction t(business());
            idFicha = f().AltaFichas(idDeposito, 1, 1, c.numFicha, dia, importeConc("1000.00"), qv::Rate(1),
                                     QStringLiteral("prueba"), {}, {}, {});
            ASSERT_GT(idFicha, 0) << f().MensajeError.toStdString();
            ASSERT_GT(f().AltaDepositosDetalles(idDeposito, idFicha), 0) << f().MensajeError.toStdString();
            Tfunc::FichaDetalle d;
            d.idFicha = idFicha;
            d.idCuentaContable = gasto;
            d.cantidadPagada = importeConc("1000.00");
            d.formaPago = QStringLiteral("03");
            d.descripcion = QStringLiteral("Otros ingresos");
            ASSERT_GT(f().AltaFichasDetalles(d), 0) << f().MensajeError.toStdString();
            const int mov = f().SiguienteNumMovimiento();
            for (const auto &[tipo, cuenta] : {std::pair{"Cargo", banco}, std::pair{"Abono", gasto}}) {
                Tfunc::MovimientoContable m;
                m.idEmpresa = 1;
                m.numMovimiento = mov;
                m.tipoMovimiento = QString::fromLatin1(tipo);
                m.idCuentaContable = cuenta;
                m.importe = importeConc("1000.00");
                m.idDocumento = m.idDocumentoRef = idFicha;
                m.documento = m.documentoRef = QStringLiteral("Ficha");
                m.tipoPoliza = QStringLiteral("Ingresos");
                m.numPoliza = c.numFicha;
                m.fecha = dia;
                m.ejercicio = 2030;
                m.mes = 3;
                m.descripcion = QStringLiteral("Otros ingresos");
                ASSERT_GT(f().AltaContabilidad(m), 0) << f().MensajeError.toStdString();
            }
            t.commit();
        }
        qv::treasury::DepuracionConciliacion dep;
        ASSERT_EQ(dep.revisaCuenta(), QString());
        qv::treasury::LineaDepuracion l;
        l.idFicha = idFicha;
        l.cantConta = importeConc("1000.00");
        l.cantEdoCta = importeConc(c.estado);
        l.referencia = QString::number(c.numFicha);
        ASSERT_EQ(dep.aplica(l, QDate(2030, 3, 31)), QString());
        EXPECT_EQ(uno(QStringLiteral("SELECT totalficha FROM \"fichas deposito\" WHERE idficha = :f"),
                      {{"f", idFicha}}),
                  c.total);
        EXPECT_EQ(f().CantidadPagadaFicha(idFicha).raw(), c.total);
        EXPECT_EQ(uno(QStringLiteral("SELECT cantidadpagada FROM \"fichas deposito detalles\" WHERE idficha = :f "
                                     "AND idcuentacontable = :c"),
                      {{"f", idFicha}, {"c", depura}}),
                  c.detalle);
        EXPECT_EQ(uno(QStringLiteral("SELECT restar FROM \"fichas deposito detalles\" WHERE idficha = :f AND "
                                     "idcuentacontable = :c"),
                      {{"f", idFicha}, {"c", depura}}),
                  c.restar);
        EXPECT_EQ(uno(QStringLiteral("SELECT dif FROM \"depuracion conciliacion\" WHERE idficha = :f"),
                      {{"f", idFicha}}),
                  c.diferencia);
        qv::db::Query q(business(), QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe FROM "
                                                   "contabilidad WHERE documento = 'Depura' AND iddocumentoref = :f "
                                                   "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("f"), idFicha);
        QStringList asientos;
        for (q.open(); !q.eof(); q.next())
            asientos << q.field(QStringLiteral("tipomovimiento")).asString() +
                            (q.field(QStringLiteral("idcuentacontable")).asInteger() == banco
                                 ? QStringLiteral(" banco ")
                                 : QStringLiteral(" depura ")) +
                            q.field(QStringLiteral("importe")).asCurrency().toString(2);
        EXPECT_EQ(asientos, c.asientos);
    }
}

// Deleting three payments of which the second is on a statement: the first
// and third go, the second is told and stays unticked, the total drops by
// the two deleted.
TEST_F(Conciliacion, DeletingPaymentsEachOnItsOwn) {
    const int ids[] = {cheque(9201, QDate(2030, 3, 2), "100.00"), cheque(9202, QDate(2030, 3, 3), "200.00"),
                       cheque(9203, QDate(2030, 3, 4), "300.00")};
    linea(3, 5, "CH", "200.00", "0", ids[1], "9202");
    auto *w = abre<TfrmEliminarCheques>("TfrmEliminarCheques");
    auto *u = w->ui.get();
    elige(u->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    u->edtEjercicio->setText(QStringLiteral("2030"));
    u->edtMes->setText(QStringLiteral("3"));
    clic(u->btnEjecutar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione un tipo de pago válido")});
    dlg->clear();
    elige(u->cbxAplicarA, QStringLiteral("TODOS"));
    clic(u->btnEjecutar);
    ASSERT_EQ(dlg->texts(), QStringList());
    qv::ui::Grid *g = u->grdCheques;
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(TfrmEliminarCheques::colNumero, 2), QStringLiteral("CH 9202"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("600.00"));
    // A click on a title sorts by its column (amounts by value), again the other way; ticks move with their rows.
    const auto numeros = [g] {
        QStringList r;
        for (int f = 1; f < g->rowCount(); ++f)
            r << g->cell(TfrmEliminarCheques::colNumero, f) +
                     (g->isChecked(TfrmEliminarCheques::colMarca, f) ? "*" : "");
        return r;
    };
    g->setChecked(TfrmEliminarCheques::colMarca, 1, true);
    const auto clicTitulo = [g](int col) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, col)).center());
    };
    clicTitulo(TfrmEliminarCheques::colImporte);
    EXPECT_EQ(numeros(), (QStringList{"CH 9201*", "CH 9202", "CH 9203"}));
    clicTitulo(TfrmEliminarCheques::colImporte);
    EXPECT_EQ(numeros(), (QStringList{"CH 9203", "CH 9202", "CH 9201*"}));
    clicTitulo(TfrmEliminarCheques::colMarca);
    EXPECT_EQ(numeros(), (QStringList{"CH 9203", "CH 9202", "CH 9201*"}));
    clicTitulo(TfrmEliminarCheques::colFecha);
    EXPECT_EQ(numeros(), (QStringList{"CH 9201*", "CH 9202", "CH 9203"}));
    for (int r = 1; r <= 3; ++r) g->setChecked(TfrmEliminarCheques::colMarca, r, true);
    dlg->answer(qv::ui::Answer::Yes);
    clic(u->btnEliminarCheque);
    ASSERT_EQ(dlg->texts().size(), 2);
    EXPECT_EQ(dlg->texts()[1],
              QStringLiteral("Hubo errores al eliminar las relaciones de los registros del cheque.  CH 9202. "));
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(TfrmEliminarCheques::colNumero, 1), QStringLiteral("CH 9202"));
    EXPECT_FALSE(g->isChecked(TfrmEliminarCheques::colMarca, 1));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("200.00"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque IN (:a, :b, :c)"),
                  {{"a", ids[0]}, {"b", ids[1]}, {"c", ids[2]}}),
              1);
}

// Post-dated cheques: the checks in order, then the month's cheques by
// number with their total, and the current balance lowered only by the
// released one.
TEST_F(Conciliacion, PostDatedChequesByNumberWithTheBalances) {
    const auto posfechado = [&](int numero, int dia, const char *total, bool liberado) {
        Tfunc::Cheque c;
        c.idEmpresa = 1;
        c.idSucursal = 1;
        c.idBancoCuenta = banco;
        c.tipoCheque = QStringLiteral("Cheque");
        c.numCheque = numero;
        c.fecha = QDateTime(QDate(2030, 3, dia), QTime(10, 0));
        c.totalCheque = importeConc(total);
        c.beneficiario = QStringLiteral("RENTAS SA");
        c.usuario = QStringLiteral("Prueba");
        c.posFechado = true;
        c.fechaPos = QDateTime(QDate(2030, 4, dia), QTime(0, 0));
        c.liberado = liberado;
        EXPECT_GT(f().AltaCheques(c), 0) << f().MensajeError.toStdString();
    };
    posfechado(9303, 2, "300.00", false);
    posfechado(9301, 9, "100.00", true);
    posfechado(9302, 5, "200.00", false);
    auto *w = abre<TfrmChequesPosfechados>("TfrmChequesPosfechados");
    auto *u = w->ui.get();
    struct Caso {
        bool conCuenta;
        const char *inicial, *final_, *mensaje;
    };
    const Caso casos[] = {
        {false, "3", "3", "Seleccione una cuenta de banco"},
        {true, "13", "3", "Seleccione correctamente el mes inicial"},
        {true, "3", "0", "Seleccione correctamente el mes final"},
        {true, "5", "3", "El mes final debe ser mayor o igual al inicial"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        elige(u->cbxNomBanco,
              c.conCuenta ? QStringLiteral("BANCO DEMOSTRACION - 0123456789") : QStringLiteral("[Seleccione]"));
        u->edtEjercicio->setText(QStringLiteral("2030"));
        u->edtInicial->setText(QString::fromLatin1(c.inicial));
        u->edtFinal->setText(QString::fromLatin1(c.final_));
        dlg->clear();
        clic(u->btnEjecutar);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    u->edtFinal->setText(QStringLiteral("3"));
    u->edtInicial->setText(QStringLiteral("3"));
    dlg->clear();
    clic(u->btnEjecutar);
    ASSERT_EQ(dlg->texts(), QStringList());
    const ModeloRejilla *m = MarcoReporte::Modelo(u->grdCheques);
    QStringList filas;
    for (int f = 4; f < m->rowCount(); ++f)
        filas << m->celda(1, f) + u'|' + m->celda(3, f) + u'|' + m->celda(4, f) + u'|' + m->celda(7, f);
    EXPECT_EQ(filas,
              (QStringList{"9301|09/03/2030|100.00|Sí", "9302|05/03/2030|200.00|", "9303|02/03/2030|300.00|",
                           "|TOTAL CHEQUES POSFECHADOS|600.00|",
                           "|SALDO BANCARIO ACTUAL|" + MarcoReporte::Importe(w->SaldoAnterior - 1000000) + u'|'}));
    EXPECT_EQ(m->celda(4, 2), MarcoReporte::Importe(w->SaldoAnterior));
    EXPECT_EQ(w->SaldoAnterior, f().SaldoBancoCHPos(QDateTime(QDate(2030, 3, 1), QTime(0, 0))).raw());
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("CHEQUES POSFECHADOS MARZO 2030"));
}

// The statement from the books: the bank subaccount's lines of 2031 with a
// running balance (a deposit, a cheque with its payee, a payment), the
// opening row of a later period, the date cut and the period checks, each
// leaving the statement on screen.
TEST_F(Conciliacion, StatementFromTheBooksWithItsRunningBalance) {
    // The demo's bank subaccount has no line before 2031: January opens at 0 without an opening row.
    ASSERT_EQ(libros(QDate(2031, 1, 1)), 0);
    poliza(QDate(2031, 3, 5), true, "1000.00", 0, QStringLiteral("DEP-77"));
    cheque(9501, QDate(2031, 3, 10), "300.00");
    poliza(QDate(2031, 3, 20), false, "45.50", 0, QString());
    poliza(QDate(2031, 4, 2), true, "10.00", 0, QStringLiteral("INT"));
    auto *w = abre<TfrmRepEdoCtaBancos>("TfrmRepEdoCtaBancos");
    auto *u = w->ui.get();
    ASSERT_TRUE(u->rbtPorPeriodo->isChecked());
    elige(u->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    const ModeloRejilla *m = MarcoReporte::Modelo(u->grdEdoCta);
    const auto filas = [m] {
        QStringList r;
        for (int f = 0; f < m->rowCount(); ++f) {
            QStringList c;
            for (int k = 0; k < 7; ++k) c << m->celda(k, f);
            r << c.join(u'|');
        }
        return r.join(u'\n') + u'\n';
    };
    const auto corre = [&](const char *ini, const char *fin, const char *ejercicio) {
        u->edtInicial->setText(QString::fromLatin1(ini));
        u->edtFinal->setText(QString::fromLatin1(fin));
        u->edtEjercicio->setText(QString::fromLatin1(ejercicio));
        dlg->clear();
        clic(u->btnEjecutar);
    };
    corre("1", "3", "2031");
    ASSERT_EQ(dlg->texts(), QStringList());
    QFile esperado(QStringLiteral(QV_SOURCE_DIR_DEFAULT "/tests/fixtures/tesoreria/edocta_libros_marzo.txt"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    const QString marzo = QString::fromUtf8(esperado.readAll());
    EXPECT_EQ(filas(), marzo);
    EXPECT_EQ(w->ArmaTitulo(),
              QStringLiteral("EDO CTA ") + w->NomCuentaBanco.toUpper() + QStringLiteral(" Enero-Marzo 2031"));
    w->grdEdoCtaSelectCell(4);
    EXPECT_EQ(u->lblBanco->text(), w->NomCuentaBanco);

    // Refused periods: the message alone, the statement stays.
    struct Caso {
        const char *ini, *fin, *ejercicio, *mensaje;
    };
    const Caso casos[] = {
        {"5", "3", "2031", "El mes inicial debe ser menor o igual al mes final, verifique"},
        {"1", "3", "1900", "Seleccione un ejercicio válido"},
        {"0", "3", "2031", "Seleccione un mes incial válido"},
        {"1", "13", "2031", "Seleccione un mes final válido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        corre(c.ini, c.fin, c.ejercicio);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(filas(), marzo);
    }
    // "Limpiar pantalla" clears the fields and keeps the statement.
    clic(u->btnCancelar);
    EXPECT_EQ(u->edtEjercicio->text(), QString());
    EXPECT_EQ(filas(), marzo);

    // April opens with the balance of everything before it.
    corre("4", "4", "2031");
    EXPECT_EQ(m->celda(2, 3), QStringLiteral("SALDO ANTERIOR"));
    EXPECT_EQ(m->celda(4, 3), QStringLiteral("654.50"));
    EXPECT_EQ(m->celda(6, 4), QStringLiteral("664.50"));
    EXPECT_EQ(w->ArmaTitulo(),
              QStringLiteral("EDO CTA ") + w->NomCuentaBanco.toUpper() + QStringLiteral(" Abril 2031"));

    // To a date: every line up to that day, no opening row.
    u->rbtALaFecha->click();
    EXPECT_TRUE(u->pnlPeriodo->isHidden());
    u->edtFecha->setText(QStringLiteral("10/03/2031"));
    dlg->clear();
    clic(u->btnEjecutar);
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(m->celda(3, m->rowCount() - 1), QStringLiteral("PAPELERA DEL CENTRO"));
    EXPECT_EQ(m->celda(6, m->rowCount() - 1), QStringLiteral("700.00"));
    EXPECT_EQ(w->ArmaTitulo(),
              QStringLiteral("EDO CTA ") + w->NomCuentaBanco.toUpper() + QStringLiteral(" AL 10-03-2031"));

    // No account: the titles and one blank row.
    elige(u->cbxNomBanco, QStringLiteral("[Seleccione]"));
    clic(u->btnEjecutar);
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->celda(1, 1), QStringLiteral("FECHA"));
    EXPECT_EQ(m->celda(6, 1), QStringLiteral("SALDO"));
    EXPECT_EQ(m->celda(1, 2), QString());
}

}  // namespace

namespace {

// A month reconciled again keeps every row, value for value and in its
// place, whichever way each row is written: a cheque cashed within the month
// for its amount, one in transit, one cashed dearer and a deposit in
// transit; the month after, the carried cheque and deposit cashed and a new
// cheque cashed at once.
TEST_F(Conciliacion, AMonthReconciledAgainKeepsEveryRowInItsPlace) {
    // Each row, in the order written: a payment's references and amounts and
    // its difference, any other row its references; then what is pending
    // and whether it is carried.
    const auto filas = [&](int id) { return filasEnOrden(id, false); };
    // Every stored value of each row but its own id and the moment it was made, in the order written.
    const auto completas = [&](int id) {
        return valoresGuardados(id, QStringLiteral("idconciliaciondetalle"));
    };
    struct Mes {
        int mes;
        QStringList esperadas;
    };
    abreMes(1, saldoInicial);
    // A deposit booked and cashed, so that the statement stays above zero.
    poliza(QDate(2030, 1, 2), true, "50000.00", 0, QStringLiteral("100"));
    linea(1, 2, "DEP.", "0", "50000.00", 0, "100");
    const int a = cheque(9401, QDate(2030, 1, 5), "1234.56");
    linea(1, 6, "CH", "1234.56", "0", a, "9401");
    const int b = cheque(9402, QDate(2030, 1, 7), "310.05");
    const int c = cheque(9403, QDate(2030, 1, 9), "99.99");
    linea(1, 10, "CH", "100.02", "0", c, "9403");
    poliza(QDate(2030, 1, 30), true, "4567.89", 0, QStringLiteral("555"));
    // January: 9402 in transit (310.05), 9403 cashed 100.02 - 99.99 = 0.03
    // dearer, the deposit 555 in transit (4,567.89).  The statement ends at
    // 50,000.00 - 1,234.56 - 100.02 = 48,665.42 and the books at 50,000.00 -
    // 1,234.56 - 310.05 - 99.99 + 4,567.89 = 52,923.29: the statement plus
    // -310.05 + 0.03 + 4,567.89 pending, nothing left unexplained.
    const Mes enero{1,
                    {QStringLiteral("9401|1234.56|9401|1234.56|0.00"),
                     QStringLiteral("9402|310.05||0.00|0.00 chtransitonocob 310.05"),
                     QStringLiteral("9403|99.99|9403|100.02|0.03 retirospordifchnocontabilizados 0.03"),
                     QStringLiteral("100|100"), QStringLiteral("555| depentransito 4567.89")}};
    // February: 9402 and the deposit cashed (carried from January), 9403's
    // 0.03 still pending, 9404 cashed for its 2,000.00 at once; 9401 and the
    // deposit 100 have nothing left and no row.  The statement: 48,665.42 -
    // 310.05 + 4,567.89 - 2,000.00 = 50,923.26, plus the 0.03 pending, is the
    // books' 52,923.29 - 2,000.00 = 50,923.29.
    const Mes febrero{2,
                      {QStringLiteral("9402|310.05|9402|310.05|0.00 ant 1"),
                       QStringLiteral("9403|99.99|9403|100.02|0.03 retirospordifchnocontabilizados 0.03 ant 1"),
                       QStringLiteral("9404|2000.00|9404|2000.00|0.00"), QStringLiteral("555|555 ant 1")}};
    for (const Mes &m : {enero, febrero}) {
        SCOPED_TRACE(m.mes);
        if (m.mes == 2) {
            abreMes(2, f().SaldoActualEstadoCuenta(banco, 2030, 1));
            linea(2, 2, "CH", "310.05", "0", b, "9402");
            linea(2, 3, "DEP.", "0", "4567.89", 0, "555");
            const int d = cheque(9404, QDate(2030, 2, 10), "2000.00");
            linea(2, 11, "CH", "2000.00", "0", d, "9404");
        }
        const int id = f().GenerarConciliacion(banco, 2030, m.mes);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        EXPECT_EQ(filas(id), m.esperadas);
        EXPECT_EQ(saldoContable(id, m.mes), libros(QDate(2030, m.mes, 1).addMonths(1)));
        const QStringList antes = completas(id);
        ASSERT_EQ(f().GenerarConciliacion(banco, 2030, m.mes), id) << f().MensajeError.toStdString();
        EXPECT_EQ(completas(id), antes);
        EXPECT_EQ(filas(id), m.esperadas);
    }
}

}  // namespace
