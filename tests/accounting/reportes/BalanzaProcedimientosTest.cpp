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

// A second year after a closed first one: leaving the closing out leaves
// out the closing of the year asked for only.  2023: sales of 20,000 and an
// expense of 4,000, closed into "Utilidad del Ejercicio 2023" (16,000);
// 2024: the fixture's sale of 10,000 and expense of 3,000.  In December 2024
// sales open at the year's own 10,000, never at 2023's 20,000 again, and the
// 2023 profit stays in capital; the 2024 closing, once posted, is what the
// unticked box leaves out.
TEST_F(Balanzas, WithoutTheClosingOnlyTheYearAskedLeavesItsClosingOut) {
    poliza(QDate(2023, 6, 1), {{"102.1", "Cargo", "20000"}, {"401.1", "Abono", "20000"}});
    poliza(QDate(2023, 7, 1), {{"601.3", "Cargo", "4000"}, {"102.1", "Abono", "4000"}});
    const int resultados = f().IDCuentaPorNomFijo(QStringLiteral("RESULTADOS DEL EJERCICIO"));
    // The two profit subaccounts, by number as the rows are keyed and by id.
    QString utilidad[2];
    int idUtilidad[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The demo chart carries the profit subaccounts of its own years.
        const QString nombre = QStringLiteral("Utilidad del Ejercicio %1").arg(2023 + i);
        idUtilidad[i] = f().IDSubCuentaPorNomFijo(resultados, nombre);
        if (idUtilidad[i] <= 0) idUtilidad[i] = f().AltaSubCtas(resultados, 0, nombre, false, false, false, false);
        ASSERT_GT(idUtilidad[i], 0) << f().MensajeError.toStdString();
        qv::db::Query q(business(), QStringLiteral("SELECT c.numcuentacontable AS n, m.numcuentacontable AS nm "
                                                   "FROM \"catalogo cuentas contables\" c JOIN \"catalogo cuentas "
                                                   "contables\" m ON m.idcuentacontable = c.idctamayor "
                                                   "WHERE c.idcuentacontable = :c"));
        q.bind(QStringLiteral("c"), idUtilidad[i]);
        q.open();
        ASSERT_FALSE(q.eof());
        const QString n = q.field(QStringLiteral("n")).asString();
        utilidad[i] = n.contains(u'.') ? n : q.field(QStringLiteral("nm")).asString() + u'.' + n;
    }
    ASSERT_GT(f().GenPolCierreRes(2023), 0) << f().MensajeError.toStdString();

    struct Caso {
        bool cierre2024, conCierre;
        const char *cuenta;
        qint64 ant, act;
        bool listada = true;
    };
    const Caso casos[] = {
        // 2024 still open: both boxes give the same figures.
        {false, true, "401", 10000, 10000},
        {false, false, "401", 10000, 10000},
        {false, false, "601", 3000, 3000},
        {false, false, "utilidad2023", 16000, 16000},
        // 2024 closed: its closing in or out, 2023's closing always in.
        {true, true, "401", 10000, 0},
        {true, false, "401", 10000, 10000},
        {true, true, "utilidad2024", 0, 7000},
        {true, false, "utilidad2024", 0, 0, false},
        {true, false, "utilidad2023", 16000, 16000},
        {true, true, "utilidad2023", 16000, 16000},
    };
    for (const Caso &c : casos) {
        if (c.cierre2024 && uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE ejercicio = 2024 AND "
                                               "tipopoliza = 'Cierre Anual'")) == 0) {
            ASSERT_GT(f().GenPolCierreRes(2024), 0) << f().MensajeError.toStdString();
        }
        QString cuenta = QString::fromLatin1(c.cuenta);
        int idCuenta = 0;
        for (int i = 0; i < 2; ++i)
            if (cuenta == QStringLiteral("utilidad%1").arg(2023 + i)) {
                cuenta = utilidad[i];
                idCuenta = idUtilidad[i];
            }
        if (idCuenta == 0) idCuenta = this->cuenta(cuenta);
        SCOPED_TRACE(testing::Message() << c.cierre2024 << c.conCierre << " " << cuenta.toStdString());
        const auto filas = corre(QStringLiteral("stpGenerarBalanzaComp;1"), 12, c.conCierre);
        ASSERT_EQ(filas.contains(cuenta), c.listada);
        if (!c.listada) continue;
        EXPECT_EQ(filas[cuenta].ant, c.ant);
        EXPECT_EQ(filas[cuenta].act, c.act);
        // The hand-written trial balance of the window's earlier computation
        // reads the same opening balance.
        qv::db::Query &q = c.conCierre ? conta->BalanzaComp : conta->BalanzaCompSinC;
        q.close();
        q.bind(QStringLiteral("pFecha"), QDate(2024, 12, 1))
            .bind(QStringLiteral("pFechaFin"), QDate(2024, 12, 31))
            .bind(QStringLiteral("pEjercicio"), 2024)
            .bind(QStringLiteral("pMes"), 12);
        q.open();
        qint64 ant = 0, act = 0;
        bool vista = false;
        for (; !q.eof(); q.next()) {
            // A major account's figures are its subaccounts' rows.
            if (q.field(QStringLiteral("idcuentacontable")).asInteger() != idCuenta &&
                q.field(QStringLiteral("idctamayor")).asInteger() != idCuenta)
                continue;
            vista = true;
            ant += q.field(QStringLiteral("saldoant")).asInt64() / 10000;
            act += q.field(QStringLiteral("saldoact")).asInt64() / 10000;
        }
        act += ant;
        q.close();
        EXPECT_TRUE(vista);
        EXPECT_EQ(ant, c.ant);
        EXPECT_EQ(act, c.act);
    }
    // The income statement of 2024 holds the year's own results only.
    EXPECT_EQ(corre(QStringLiteral("stpGenerarEdoRes;1"), 12)[QStringLiteral("401")].act, 10000);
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

// Kinds of movement written in another case (an older program's, an
// import's) count as debits and credits all the same; a kind that is
// neither counts for neither.  April: 700 debited to 102.1 as "CARGO" and
// credited to 401.1 as "abono", 50 to 601.3 as "Otro".  102 closes April
// at 108,600 + 700 = 109,300 and 401 at 10,000 + 700 = 10,700; 601 keeps
// its 3,000.  May opens at those same balances.
TEST_F(Balanzas, KindsWrittenInAnotherCaseCountAndOtherKindsDoNot) {
    poliza(QDate(2024, 4, 8), {{"102.1", "Cargo", "700"}, {"401.1", "Abono", "700"}, {"601.3", "Cargo", "50"}});
    exec(QStringLiteral("UPDATE contabilidad SET tipomovimiento = CASE tipomovimiento WHEN 'Cargo' THEN 'CARGO' "
                        "ELSE 'abono' END WHERE mes = 4 AND idcuentacontable <> :c"),
         {{"c", cuenta(QStringLiteral("601.3"))}});
    exec(QStringLiteral("UPDATE contabilidad SET tipomovimiento = 'Otro' WHERE mes = 4 AND idcuentacontable = :c"),
         {{"c", cuenta(QStringLiteral("601.3"))}});
    const auto abril = corre(QStringLiteral("stpGenerarBalanzaComp;1"), 4);
    EXPECT_EQ(abril[QStringLiteral("102")].cargos, 700);
    EXPECT_EQ(abril[QStringLiteral("102")].act, 109300);
    EXPECT_EQ(abril[QStringLiteral("401")].abonos, 700);
    EXPECT_EQ(abril[QStringLiteral("401")].act, 10700);
    EXPECT_EQ(abril[QStringLiteral("601")].cargos, 0);
    EXPECT_EQ(abril[QStringLiteral("601")].act, 3000);
    const auto mayo = corre(QStringLiteral("stpGenerarBalanzaComp;1"), 5);
    EXPECT_EQ(mayo[QStringLiteral("102")].ant, 109300);
    EXPECT_EQ(mayo[QStringLiteral("401")].ant, 10700);
    EXPECT_EQ(mayo[QStringLiteral("601")].ant, 3000);
    // The books the program writes hold only "Cargo" and "Abono": April's
    // lines go before the books are checked.
    exec(QStringLiteral("DELETE FROM contabilidad WHERE ejercicio = 2024 AND mes = 4"));
}
