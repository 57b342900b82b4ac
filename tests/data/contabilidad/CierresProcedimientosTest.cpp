// The annual results closing and the monthly IVA closing built by their
// procedures: the lines they post, their balance, replacing an earlier
// closing, and the refusals.
#include "tests/data/TfuncFixture.h"

using qv::Currency;

namespace {

// Works on the demo business with its ledger emptied. Amounts here are raw integers in
// ten-thousandths of a peso, so 10000000 is 1,000.00.
class CierresDb : public qv::test::TfuncDb {
protected:
    // The base's skip ends only its own SetUp, so this one has to test IsSkipped before it touches
    // the database.
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
    }
    // The literal is read as Latin-1, so a major account's name must be plain ASCII; sub reads its
    // own second argument as UTF-8 and can take accents.
    int mayor(const char *fijo) { return f().IDCuentaPorNomFijo(QString::fromLatin1(fijo)); }
    int sub(const char *fijoMayor, const char *fijo) {
        return f().IDSubCuentaPorNomFijo(mayor(fijoMayor), QString::fromUtf8(fijo));
    }
    // Inserts straight into the table, without AltaContabilidad, so the caller must pair each
    // cargo with an equal abono. Year and month are taken from the date so that the three agree. A
    // failed ASSERT_GT leaves only this helper, not the test that called it.
    void linea(int mov, const char *tipo, int cuenta, qint64 importe, const QDate &fecha) {
        ASSERT_GT(cuenta, 0);
        uno(QStringLiteral(
                "INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                "importe, fecha, ejercicio, mes, tipopoliza) VALUES (1, :n, :t, :c, :i, :f, :y, :m, 'Diario') "
                "RETURNING idcontabilidad"),
            {{"n", mov},
             {"t", QString::fromLatin1(tipo)},
             {"c", cuenta},
             {"i", importe},
             {"f", fecha.toString(QStringLiteral("yyyy-MM-dd"))},
             {"y", fecha.year()},
             {"m", fecha.month()}});
    }
    // With cuenta at 0 the account filter drops out and the sum covers the entry's whole side;
    // that is how the tests compare cargos with abonos.
    qint64 suma(int idPoliza, const char *tipo, int cuenta = 0) {
        return uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE idpoliza = :p AND tipomovimiento = :t "
                                  "AND (:c = 0 OR idcuentacontable = :c)"),
                   {{"p", idPoliza}, {"t", QString::fromLatin1(tipo)}, {"c", cuenta}});
    }
};

TEST_F(CierresDb, ResultsClosingZeroesTheYearIntoItsProfit) {
    EXPECT_EQ(f().GenPolCierreRes(0), -2);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Falta indicar el ejercicio. "));
    // This refusal has to come before the subaccount below is created: the closing of 2030 stops
    // with -3 only while that year has no profit account.
    EXPECT_EQ(f().GenPolCierreRes(2030), -3);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se localizó la cuenta de Utilidad del Ejercicio. "));

    const int utilidad = f().AltaSubCtas(mayor("RESULTADOS DEL EJERCICIO"), 0,
                                         QStringLiteral("Utilidad del Ejercicio 2030"), false, false, false, false);
    ASSERT_GT(utilidad, 0) << f().MensajeError.toStdString();
    const int ventas = f().IDSubCuentaPorPosicion(mayor("VENTAS"), 1);
    const int gastos = f().IDSubCuentaPorPosicion(mayor("GASTOS ADMINISTRATIVOS"), 1);
    const int banco = f().IDSubCuentaPorPosicion(mayor("BANCOS"), 1);
    const QDate dia(2030, 5, 10);
    // Sales of 1,000.00 enter the bank and expenses of 400.00 leave it, so the year's profit is
    // 600.00. Each movement balances by itself.
    linea(9500, "Cargo", banco, 10000000, dia);
    linea(9500, "Abono", ventas, 10000000, dia);
    linea(9501, "Cargo", gastos, 4000000, dia);
    linea(9501, "Abono", banco, 4000000, dia);

    // The second pass closes a year already closed. It must give the same sums and still find one
    // entry in December, which shows that the first closing was replaced and its own lines were
    // not counted as results.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const int poliza = f().GenPolCierreRes(2030);
        ASSERT_GT(poliza, 0) << f().MensajeError.toStdString();
        // Each account is posted on the side opposite its balance: sales get a cargo of 1,000.00,
        // expenses an abono of 400.00, and the profit takes the remaining abono of 600.00.
        EXPECT_EQ(suma(poliza, "Cargo", ventas), 10000000);
        EXPECT_EQ(suma(poliza, "Abono", gastos), 4000000);
        EXPECT_EQ(suma(poliza, "Abono", utilidad), 6000000);
        EXPECT_EQ(suma(poliza, "Cargo"), suma(poliza, "Abono"));
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_polizas WHERE ejercicio = 2030 AND mes = 12 "
                                     "AND nomtipopoliza = 'Cierre Anual Resultados'")),
                  1);
    }
    // The year's results accounts end at zero.
    EXPECT_EQ(f().SaldoCuentaAFecha(ventas, QDateTime(QDate(2030, 12, 31), QTime())), Currency());
    // A null QTime with a valid date means midnight at the start of that day, so the closing's
    // lines must already count at that moment.
    EXPECT_EQ(f().SaldoCuentaAFecha(gastos, QDateTime(QDate(2030, 12, 31), QTime())), Currency());
}

TEST_F(CierresDb, MonthlyIvaClosingOffsetsAndReplaces) {
    const int cobrado = sub("IVA COBRADO", "16");
    const int recuperado = sub("IVA RECUPERADO", "16");
    const int banco = f().IDSubCuentaPorPosicion(mayor("BANCOS"), 1);
    const QDate dia(2030, 4, 15);
    // IVA collected is 100.00 and IVA recovered 30.00, both in April; the closing should leave
    // 70.00 payable.
    linea(9600, "Cargo", banco, 1000000, dia);
    linea(9600, "Abono", cobrado, 1000000, dia);
    linea(9601, "Cargo", recuperado, 300000, dia);
    linea(9601, "Abono", banco, 300000, dia);

    // A month out of range is refused by the code alone, with no message, unlike the refusals of
    // GenPolCierreRes.
    EXPECT_EQ(f().CierreMensualIVA(2030, 13), -3);
    EXPECT_EQ(f().MensajeError, QString());
    EXPECT_EQ(f().CierreMensualIVA(2030, 3), 1);  // nothing that month: no entry
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE ejercicio = 2030 AND mes = 3")), 0);
    // Declared outside the loop so that the sums below read the entry of the second closing, the
    // one that replaced the first.
    int poliza = 0;
    for (int vez = 0; vez < 2; ++vez) {
        poliza = f().CierreMensualIVA(2030, 4);
        ASSERT_GT(poliza, 0);
        EXPECT_EQ(f().MensajeError, QString());
    }
    const int porPagar = sub("IMPUESTOS POR PAGAR", "IVA");
    ASSERT_GT(porPagar, 0);
    EXPECT_EQ(suma(poliza, "Cargo", cobrado), 1000000);
    EXPECT_EQ(suma(poliza, "Abono", recuperado), 300000);
    // 100.00 collected less 30.00 recovered gives 70.00, which also evens the two sides: 100.00
    // against 30.00 + 70.00.
    EXPECT_EQ(suma(poliza, "Abono", porPagar), 700000);
    EXPECT_EQ(suma(poliza, "Cargo"), suma(poliza, "Abono"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE ejercicio = 2030 AND mes = 4")), 1);
}

}  // namespace
