// The trial balance month by month without opening balances: each month's
// debits and credits, the year's sums and balance, the check rows, and the
// year-closing entries never counted.
#include "accounting/reportes/TfrmRepBalanzaCompSinSaldosIni.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmRepBalanzaCompSinSaldosIni.h"

#include <QPointer>

namespace {

using BalanzaPorMes = qv::test::LibroMayor;

// Two entries are added to March, one that the sheet must ignore and one that must unbalance it,
// and a single run is then read back by row name. Month m has its debits in column 2m and its
// credits in 2m + 1; the year's sums are in 26 and 27, the balance in 28 and 29 and the account's
// nature in 30.
TEST_F(BalanzaPorMes, MonthsYearSumsBalancesAndCheckRows) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepBalanzaCompSinSaldosIni")));
    // If this entry were counted, sales would show a March debit of 500.00 and a balance of
    // 9,500.00.
    poliza(QDate(2024, 3, 31), {{"401.1", "Cargo", "500"}, {"304", "Abono", "500"}}, QStringLiteral("Cierre Anual"));
    // A March line without its other side.
    linea(f().SiguienteNumMovimiento(), QDate(2024, 3, 20), "601.3", "Cargo", "50", QStringLiteral("Diario"), 0,
          QStringLiteral("Pol"));
    QPointer<TfrmRepBalanzaCompSinSaldosIni> w = new TfrmRepBalanzaCompSinSaldosIni;
    w->show();
    w->ui->edtEjercicio->setText(QStringLiteral("2024"));
    w->ui->btnEjecutar->click();
    ModeloRejilla *m = TfrmRepBalanzaCompSinSaldosIni::Modelo(w->ui->grdBalanza);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("BALANZA DE COMPROBACIÓN POR MES DEL EJERCICIO 2024"));
    EXPECT_EQ(m->celda(4, 2), QStringLiteral("FEBRERO 2024"));
    QHash<QString, QStringList> filas;
    int capital = 0;
    for (int r = 4; r < m->rowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < 31; ++c) f << m->celda(c, r);
        if (f[1] == QLatin1String("   CAPITAL SOCIAL")) ++capital;
        // Names can repeat, so the first row under each name is the one kept.
        if (!filas.contains(f[1])) filas.insert(f[1], f);
    }
    const QStringList bancos = filas.value(QStringLiteral("BANCOS"));
    // A missing row comes back as an empty list, and indexing it below would be out of range.
    ASSERT_FALSE(bancos.isEmpty());
    EXPECT_EQ(bancos[2], QStringLiteral("100,000.00"));
    EXPECT_EQ(bancos[5], QStringLiteral("3,000.00"));
    EXPECT_EQ(bancos[6], QStringLiteral("11,600.00"));
    // 111,600.00 - 3,000.00 leaves 108,600.00 on the debit side, and the credit side stays blank.
    EXPECT_EQ(bancos.mid(26, 4), (QStringList{QStringLiteral("111,600.00"), QStringLiteral("3,000.00"),
                                              QStringLiteral("108,600.00"), QString()}));
    EXPECT_EQ(bancos[30], QStringLiteral("Deudora"));
    // The closing entry is nowhere: sales keep their 10,000.00 credit balance.
    const QStringList ventas = filas.value(QStringLiteral("VENTAS"));
    EXPECT_TRUE(ventas[6].isEmpty());
    EXPECT_EQ(ventas.mid(26, 4),
              (QStringList{QString(), QStringLiteral("10,000.00"), QString(), QStringLiteral("10,000.00")}));
    EXPECT_FALSE(filas.contains(QStringLiteral("RESULTADOS DEL EJERCICIO")));
    // A major account posted directly is listed again as an account.
    EXPECT_EQ(capital, 1);
    const QStringList sumas = filas.value(QStringLiteral("SUMAS IGUALES:"));
    // Three months of debits and credits. March has 11,650.00 against 11,600.00 because of the
    // lone 50.00.
    EXPECT_EQ(sumas.mid(2, 6),
              (QStringList{QStringLiteral("100,000.00"), QStringLiteral("100,000.00"), QStringLiteral("14,600.00"),
                           QStringLiteral("14,600.00"), QStringLiteral("11,650.00"), QStringLiteral("11,600.00")}));
    // The difference is written in the debit column of its pair; a balanced month shows 0.00, and
    // March's 50.00 carries through to the year.
    const QStringList diferencia = filas.value(QStringLiteral("DIFERENCIA:"));
    EXPECT_EQ(diferencia[2], QStringLiteral("0.00"));
    EXPECT_EQ(diferencia[6], QStringLiteral("50.00"));
    EXPECT_EQ(diferencia[26], QStringLiteral("50.00"));
    EXPECT_TRUE(m->esNegrita(4));
    // This test has no TearDown of its own for the window, so it deletes it here.
    delete w.data();
}

}  // namespace
