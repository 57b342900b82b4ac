// The trial balance and the income statement procedures on a small ledger:
// figures per account, debits equal to credits, the year-closing entries in
// or out, the balance sheet balancing with the year's result.
#include "tests/accounting/reportes/ReportesFixture.h"

namespace {

using Balanzas = qv::test::LibroMayor;

TEST_F(Balanzas, FiguresPerAccountDebitsEqualCreditsAndBalancesBalanceEveryMonth) {
    struct Caso {
        int mes;
        const char *cuenta;
        qint64 ant, cargos, abonos, act;
    };
    const Caso casos[] = {
        {1, "102", 0, 100000, 0, 100000},    {1, "102.1", 0, 100000, 0, 100000}, {1, "301", 0, 0, 100000, 100000},
        {2, "102", 100000, 0, 3000, 97000},  {2, "103", 0, 11600, 0, 11600},     {2, "401", 0, 0, 10000, 10000},
        {2, "601", 0, 3000, 0, 3000},        {2, "601.3", 0, 3000, 0, 3000},     {3, "103", 11600, 0, 11600, 0},
        {3, "102", 97000, 11600, 0, 108600}, {3, "401.1", 10000, 0, 0, 10000},
    };
    for (const Caso &c : casos) {
        const auto filas = corre(QStringLiteral("stpGenerarBalanzaComp;1"), c.mes);
        ASSERT_TRUE(filas.contains(QString::fromLatin1(c.cuenta))) << c.mes << " " << c.cuenta;
        const auto &f = filas[QString::fromLatin1(c.cuenta)];
        EXPECT_EQ(f.ant, c.ant) << c.mes << " " << c.cuenta;
        EXPECT_EQ(f.cargos, c.cargos) << c.mes << " " << c.cuenta;
        EXPECT_EQ(f.abonos, c.abonos) << c.mes << " " << c.cuenta;
        EXPECT_EQ(f.act, c.act) << c.mes << " " << c.cuenta;
    }
    for (int mes = 1; mes <= 12; ++mes)
        for (bool cierre : {true, false})
            for (bool mayores : {false, true}) {
                qint64 cargos = 0, abonos = 0, deudor = 0, acreedor = 0;
                for (const auto &f : corre(QStringLiteral("stpGenerarBalanzaComp;1"), mes, cierre, false, mayores)) {
                    if (mayores) {
                        EXPECT_TRUE(f.mayor);
                    }
                    if (!f.mayor) continue;
                    cargos += f.cargos;
                    abonos += f.abonos;
                    deudor += f.deudorAct;
                    acreedor += f.acreedorAct;
                }
                EXPECT_EQ(cargos, abonos) << mes;
                EXPECT_EQ(deudor, acreedor) << mes;
                EXPECT_EQ(deudor, mes == 1 ? 100000 : 111600) << mes;
            }
}

TEST_F(Balanzas, YearClosingEntriesLeftOutWhereAskedAndOpeningRegisterAdded) {
    poliza(QDate(2024, 3, 31), {{"401.1", "Cargo", "500"}, {"304", "Abono", "500"}}, QStringLiteral("Cierre Anual"));
    EXPECT_EQ(corre(QStringLiteral("stpGenerarBalanzaComp;1"), 3, true)[QStringLiteral("401")].act, 9500);
    EXPECT_EQ(corre(QStringLiteral("stpGenerarBalanzaComp;1"), 3, false)[QStringLiteral("401")].act, 10000);
    EXPECT_FALSE(corre(QStringLiteral("stpGenerarBalanzaComp;1"), 3, false).contains(QStringLiteral("304")));
    // The income statement never holds the closing.
    EXPECT_EQ(corre(QStringLiteral("stpGenerarEdoRes;1"), 3)[QStringLiteral("401")].act, 10000);

    // An opening balance kept in the register only.
    exec(QStringLiteral(
        "INSERT INTO \"saldos iniciales\" (idempresa, idsucursal, ejercicio, mes) VALUES (1, 1, 2024, 1)"));
    exec(QStringLiteral(
             "INSERT INTO \"saldos iniciales detalles\" (idsaldoinicial, idcuentacontable, cargobal, abonobal, "
             "regcontabilidad) SELECT MAX(idsaldoinicial), :c, 50000000, 0, 0 FROM \"saldos iniciales\""),
         {{"c", cuenta(QStringLiteral("102.1"))}});
    EXPECT_EQ(corre(QStringLiteral("stpGenerarBalanzaComp;1"), 2, true, true)[QStringLiteral("102")].ant, 105000);
    EXPECT_EQ(corre(QStringLiteral("stpGenerarBalanzaComp;1"), 2, true, false)[QStringLiteral("102")].ant, 100000);
}

TEST_F(Balanzas, BalanceSheetBalancesWithTheYearsResultOfTheIncomeStatement) {
    for (int mes : {1, 2, 3, 12}) {
        qint64 balance = 0, resultados = 0, edoRes = 0;
        for (const auto &f : corre(QStringLiteral("stpGenerarBalanzaComp;1"), mes, false, false, true)) {
            if (f.tipo == QLatin1String("Resultados"))
                resultados += f.acreedorAct - f.deudorAct;
            else
                balance += f.deudorAct - f.acreedorAct;
        }
        for (const auto &f : corre(QStringLiteral("stpGenerarEdoRes;1"), mes, false, false, true)) {
            EXPECT_EQ(f.tipo, QStringLiteral("Resultados"));
            edoRes += f.acreedorAct - f.deudorAct;
        }
        // Assets less liabilities and capital: the year's profit.
        EXPECT_EQ(balance, resultados) << mes;
        EXPECT_EQ(edoRes, resultados) << mes;
        EXPECT_EQ(edoRes, mes == 1 ? 0 : 7000) << mes;
    }
}

}  // namespace
