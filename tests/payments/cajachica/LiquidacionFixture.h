/*
 * Extends the petty-cash fixture with everything a driver's settlement hangs on, so a test can
 * save, pay and read one back with short calls. SetUp() finds the driver and opens two subaccounts
 * with documents; liquidacion() then puts those same account ids in its advances, so it only makes
 * sense after SetUp() has run. guardaEl() saves through the program's own class, while
 * pagaAlAcreedor() and altaAMano() write rows straight into the tables. The readings become lists
 * of strings, which a test can compare whole and which print legibly when they differ.
 */
#pragma once

// The demo firm's driver number 1 with a settlement of two receipts and two
// advances ready to save, his debtor subaccounts with open documents, and
// the readings the settlement tests compare.
#include "data/Tconta.h"
#include "tests/payments/cajachica/CajaChicaFixture.h"

#include <QDate>
#include <QDateTime>

namespace qv::test {

class LiquidacionDb : public CajaChicaDb {
protected:
    void SetUp() override {
        CajaChicaDb::SetUp();
        // A skip raised in the base only leaves the base's SetUp(), so without this return the
        // lookups below would still run.
        if (IsSkipped()) return;
        chofer = int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE idempresa = 1 AND numchofer = 1")));
        // A fatal failure here keeps the test body from running; every account and document below
        // is tied to this driver.
        ASSERT_GT(chofer, 0);
        deudores = subcuenta("DEUDORES VARIOS", "Anticipos Juan");
        guias = subcuenta("DOCUMENTOS POR COBRAR", "Guias Juan");
        // The later document goes in first: number 2 of 5 March before number 1 of 1 March, so the
        // order of entry differs from the order by date and by number. Together they hold 700.00,
        // and the settlement's advance of 500.00 is more than either has alone.
        documento(deudores, "2024-03-05", "400", 2);
        documento(deudores, "2024-03-01", "300", 1);
        documento(guias, "2024-03-02", "200", 3);
    }
    // A subaccount of the driver under a major account.
    int subcuenta(const char *mayor, const char *nombre) {
        const int m = f().IDCuentaPorNomFijo(QString::fromLatin1(mayor));
        const int s = f().AltaSubCtas(m, 0, QString::fromLatin1(nombre), false, false, false, false);
        // EXPECT and not ASSERT, because gtest's fatal macros need a function that returns void.
        // After a failure the test goes on with whatever id came back.
        EXPECT_GT(s, 0) << f().MensajeError.toStdString();
        EXPECT_GT(f().AltaCuentasEntidades(s, chofer, QStringLiteral("CHOFER")), 0);
        return s;
    }
    int documento(int cuenta, const char *fecha, const char *importe, int numero) {
        const QDateTime dia = QDate::fromString(QString::fromLatin1(fecha), Qt::ISODate).startOfDay();
        // Year 2024 and month 3 are passed fixed, so `fecha` has to lie in March 2024 to agree
        // with them.
        const int id = f().AltaDeudoresDiversos(1, 1, cuenta, 0, QString(), numero, 2024, 3, dia, mx(importe), 0, 0,
                                                QString(), QStringLiteral("Chofer"));
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // Expenses of 1,160.00 and 580.00; advances of 500.00 and 200.00 of
    // collected waybills: 1,040.00 still owed to the driver.
    qv::cajachica::CajaChica liquidacion() {
        qv::cajachica::CajaChica c =
            nueva({recibo("F-1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral")),
                   recibo("F-2", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
        c.EsLiquidacion = true;
        c.IDChofer = chofer;
        c.NomChofer = QStringLiteral("Martínez López Juan");
        c.Anticipos = {qv::cajachica::AnticipoCaja{QStringLiteral("Anticipos Juan"), mx("500"), deudores,
                                                   QStringLiteral("DEUDORES VARIOS")},
                       qv::cajachica::AnticipoCaja{QStringLiteral("Guias Juan"), mx("200"), guias,
                                                   QStringLiteral("DOCUMENTOS POR COBRAR")}};
        return c;
    }
    // Each document as "number balance", for example "1 300.00" while number 1 still owes 300.00.
    // The ORDER BY makes the list comparable as it comes.
    QStringList saldosDeudores() {
        qv::db::Query q(business(), QStringLiteral("SELECT numdocumento, saldoapagar FROM vista_deudores_diversos "
                                                   "WHERE idcuentacontable IN (:a, :b) ORDER BY numdocumento"));
        q.bind(QStringLiteral("a"), deudores).bind(QStringLiteral("b"), guias);
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << QStringLiteral("%1 %2")
                     .arg(q.field(QStringLiteral("numdocumento")).asInt64())
                     .arg(q.field(QStringLiteral("saldoapagar")).asCurrency().toString(2));
        return l;
    }
    // The pending settlements of months :ini to :fin of year :ej as the
    // settlements view gives them.
    static QString vistaPendientes() {
        // COALESCE turns a missing account name into '', so the test is false and not NULL. With
        // NULL neither CASE would match, and a detail of 100.00 without a name would drop out of
        // both sums; as written it counts in gastos.
        const QString simplificados =
            QStringLiteral("upper(COALESCE(nomctamayorfijodet, '')) = 'COSTOS OPERATIVOS SIMPLIFICADOS'");
        // The text leaves :ej, :ini and :fin for the caller to bind; periodo() sets other names. A
        // settlement stops being pending only when it has both a paid amount and a cheque, so one
        // with just one of them is still listed. Both sums take the same condition through %1,
        // plain and negated, so each amount falls in exactly one of them.
        return Tconta::LiquidacionesDeLaVista(
            QStringLiteral("CAST(SUM(CASE WHEN NOT (%1) THEN COALESCE(importedet, 0) ELSE 0 END) AS BIGINT) AS "
                           "gastos, CAST(SUM(COALESCE(ivadet, 0)) AS BIGINT) AS iva, "
                           "CAST(SUM(CASE WHEN %1 THEN COALESCE(importedet, 0) ELSE 0 END) AS BIGINT) AS costosimpl")
                .arg(simplificados),
            QStringLiteral("year(fecharegistro) = :ej AND month(fecharegistro) BETWEEN :ini AND :fin "
                           "AND tipocaja = 'Liq' AND upper(tiporegistro) = 'ALTA' "
                           "AND (COALESCE(cantidadpagadacaja, 0) <= 0 OR COALESCE(idchequeacred, 0) <= 0) "
                           "AND idempresa = 1 AND idsucursal = 1"));
    }
    // The columns the settlements report reads from its pending rows.
    static QStringList columnasPendientes() {
        // The order here is the order of the text in enOrden(), and the names must match the
        // query's columns letter by letter.
        return {QStringLiteral("idcajachica"), QStringLiteral("numchofer"), QStringLiteral("nomchofer"),
                QStringLiteral("numcajacomp"), QStringLiteral("gastos"),    QStringLiteral("iva"),
                QStringLiteral("costosimpl"),  QStringLiteral("anticipos"), QStringLiteral("idchequeacred")};
    }
    // A reading's rows as "columna=valor ..." over the report's columns, in
    // the order read.
    static QStringList enOrden(qv::db::Query &q) {
        QStringList l;
        for (q.open(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString &c : columnasPendientes()) {
                const int i = int(q.fieldNames().indexOf(c));
                // A missing column fails the test yet is written as "NULL", so the row keeps all
                // its parts and the rest can still be compared. The i < 0 test comes first so that
                // no value is asked for at index -1.
                EXPECT_GE(i, 0) << "falta la columna " << c.toStdString();
                v << c + u'=' + (i < 0 || q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            }
            l << v.join(u' ');
        }
        q.close();
        return l;
    }
    // The same sorted (rows of one month come in no set order).
    static QStringList renglones(qv::db::Query &q) {
        QStringList l = enOrden(q);
        // The sort is by text, so "idcajachica=10" comes before "idcajachica=9"; the expected list
        // needs the same sort.
        l.sort();
        return l;
    }
    // `c` is a copy, so one settlement can be saved several times under other dates and numbers.
    // The new id is only in the return value; the caller's object does not get it.
    qint64 guardaEl(qv::cajachica::CajaChica c, QDate fecha, int numero) {
        c.Fecha = fecha;
        c.NumCajaChica = numero;
        qv::cajachica::GuardaCajaChica g;
        EXPECT_TRUE(g.Guarda(c, cuentas)) << numero << ": " << g.Errores.toStdString();
        return c.IDCajaChica;
    }
    // A payment of `importe` to a settlement's creditor document by a new
    // cheque (or transfer) numbered `cheque`.
    void pagaAlAcreedor(qint64 caja, int cheque, const char *fecha, const char *importe, const char *tipo = "Cheque") {
        // The cheque goes in first, because the payment below finds its id by number.
        qv::db::Query ch(business(), QStringLiteral("INSERT INTO cheques (idempresa, idbancocuenta, tipocheque, "
                                                    "numcheque, numchequecomp, ejercicio, mes, fecha) VALUES (1, 0, "
                                                    ":t, :n, :nc, 2024, 3, :f)"));
        ch.bind(QStringLiteral("t"), QString::fromUtf8(tipo));
        ch.bind(QStringLiteral("n"), cheque).bind(QStringLiteral("nc"), QString::number(cheque));
        ch.bind(QStringLiteral("f"), QString::fromLatin1(fecha)).exec();
        // The SELECT pairs the settlement's creditor document with the cheque of that number, so
        // `cheque` must not repeat within a test: two cheques with one number would give two
        // payments. A settlement without a creditor document would give none. The count of 1 below
        // catches both.
        qv::db::Query pago(business(), QStringLiteral("INSERT INTO \"acreedores diversos registro\" "
                                                      "(idacreedordiverso, fecharegistro, tiporegistro, formapago, "
                                                      "idcheque, cantidadpagada) SELECT a.idacreedordiverso, :f, "
                                                      "'Abono', 'Cheque', c.idcheque, :i FROM \"acreedores diversos\" "
                                                      "a, cheques c WHERE a.documento = 'Caja' AND a.iddocumento = :c "
                                                      "AND c.numcheque = :n"));
        pago.bind(QStringLiteral("f"), QString::fromLatin1(fecha)).bind(QStringLiteral("i"), mx(importe));
        pago.bind(QStringLiteral("c"), caja).bind(QStringLiteral("n"), cheque);
        EXPECT_EQ(pago.exec(), 1) << caja << " " << cheque;
    }
    // An "Alta" row typed by hand into a settlement's register.
    void altaAMano(qint64 caja, const char *tipo, const QDateTime &fecha) {
        // `tipo` is stored as given, so a test can vary its letter case; vistaPendientes()
        // compares it in upper case.
        qv::db::Query a(business(), QStringLiteral("INSERT INTO \"caja chica registro\" (idcajachica, fecharegistro, "
                                                   "estadoregistro, tiporegistro, saldoapagar) VALUES (:c, :f, "
                                                   "'Pendiente de pago', :t, 100)"));
        a.bind(QStringLiteral("c"), caja).bind(QStringLiteral("f"), QVariant(fecha));
        a.bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        EXPECT_EQ(a.exec(), 1);
    }
    // Months `ini` to `fin` of 2024 for company 1 and branch 1.
    static void periodo(qv::db::Query &q, int ini, int fin) {
        // pHasta is the first day after the period: months 1 to 3 give 1 January and 1 April, and
        // `fin` 12 gives 1 January 2025. A query must compare it with "less than", or it takes in
        // a day too many.
        q.bind(QStringLiteral("pDesde"), QDate(2024, ini, 1))
            .bind(QStringLiteral("pHasta"), QDate(2024, fin, 1).addMonths(1))
            .bind(QStringLiteral("pIDEmpresa"), 1)
            .bind(QStringLiteral("pIDSucursal"), 1);
    }
    // Ids, not numbers: `chofer` is the driver's idchofer. They stay 0 when the test is skipped.
    int chofer = 0, deudores = 0, guias = 0;
};

}  // namespace qv::test
