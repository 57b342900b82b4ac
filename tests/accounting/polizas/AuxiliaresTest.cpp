// The subsidiary ledger window: period checks, the rows of one and of several
// months, opening balances, the two grids' differences, printing and Excel.
#include "accounting/polizas/AuxiliarCuentas.h"
#include "accounting/polizas/ModeloAuxiliar.h"
#include "accounting/polizas/TfrmRepAuxiliares.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmRepAuxiliares.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// These helpers work on their arguments alone, so they run without the database fixture or a
// window; the window tests further down meet the same reference and amount formats again in the
// grid rows.
TEST(AuxiliarCuentasTextos, ReferenceAndPeriod) {
    // For Tran and Tarj. the first number goes before the policy number, as in "Tran 5 - 12"; CH
    // leaves it out and gives "CH 12".
    EXPECT_EQ(AuxiliarCuentas::referenciaPoliza(QStringLiteral("Tran"), 5, 12), QStringLiteral("Tran 5 - 12"));
    EXPECT_EQ(AuxiliarCuentas::referenciaPoliza(QStringLiteral("Tarj."), 11, 3), QStringLiteral("Tarj. 11 - 3"));
    EXPECT_EQ(AuxiliarCuentas::referenciaPoliza(QStringLiteral("CH"), 5, 12), QStringLiteral("CH 12"));
    // The result is the last day before the month starts, so January falls back to the previous
    // year and March 2024 gives 29 February.
    EXPECT_EQ(AuxiliarCuentas::fechaInicial(2024, 1), QDate(2023, 12, 31));
    EXPECT_EQ(AuxiliarCuentas::fechaInicial(2024, 3), QDate(2024, 2, 29));
    // Raw values carry four decimals: -12345678905 is -1,234,567.8905, shown with two.
    EXPECT_EQ(ModeloAuxiliar::formato(qv::Currency::fromRaw(-12345678905)), QStringLiteral("-1,234,567.89"));
    EXPECT_EQ(ModeloAuxiliar::formato(qv::Currency()), QStringLiteral("0.00"));
}

class Auxiliares : public qv::test::PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        if (IsSkipped()) return;
        caja = cuenta(QStringLiteral("101.1"));
        banco = cuenta(QStringLiteral("102.1"));
        // A missing account ends the set-up before the window exists, so the test body does not
        // run on an id of 0.
        ASSERT_GT(caja, 0);
        ASSERT_GT(banco, 0);
        // Created without a parent, so the fixture owns the window and TearDown has to delete it.
        w = new TfrmRepAuxiliares;
        w->show();
    }
    void TearDown() override {
        if (w) delete w.data();
        PolizasDb::TearDown();
    }
    // Goes through the edit boxes and the button as a user would, so the period checks run here
    // too.
    void corre(int ejercicio, int mesIni, int mesFin) {
        w->ui->edtEjercicio->setText(QString::number(ejercicio));
        w->ui->edtMesIni->setText(QString::number(mesIni));
        w->ui->edtMesFin->setText(QString::number(mesFin));
        w->ui->btnEjecutar->click();
    }
    // Every row of a grid as "col0|col1|...|col5" (trailing blanks kept).
    QStringList filas(const ModeloAuxiliar *m) {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList c;
            // Only the six visible columns are joined. Column 6 holds the name of the major
            // account and is checked apart.
            for (int k = 0; k < 6; ++k) c << m->texto(i, k);
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    void marcaMayor(int idMayor) {
        qv::ui::Grid *g = w->ui->grdSubcuentas;
        // Row 0 is the heading, so the loop starts at 1. Column 3 holds the account id and column
        // 0 the check box; the other rows are unchecked, which leaves a single account selected.
        for (int r = 1; r < g->rowCount(); ++r) g->setChecked(0, r, g->cell(3, r).toInt() == idMayor);
    }
    int caja = 0, banco = 0;
    QPointer<TfrmRepAuxiliares> w;
};

TEST_F(Auxiliares, PeriodChecksStopTheRun) {
    // Each movimiento() call writes one side of an entry, so the books do not balance in this test
    // and it has to say so.
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    struct Caso {
        const char *ejercicio, *mesIni, *mesFin, *mensaje;
    };
    // Each row breaks one rule. In the last one both months are valid alone and only their order
    // is wrong; equal months are accepted, as the one-month test shows.
    const Caso casos[] = {
        {"1900", "1", "3", "Capture un ejercicio válido"},
        {"", "1", "3", "Capture un ejercicio válido"},
        {"2024", "0", "3", "Capture un mes inicial válido"},
        {"2024", "1", "13", "Capture un mes final válido"},
        {"2024", "4", "3", "El mes final debe ser mayor al inicial"},
    };
    // Gives the 2024 cases something that could be listed, so an empty grid means the run was
    // stopped and not that there was no data.
    movimiento(caja, QDate(2024, 3, 5), QStringLiteral("Cargo"), 1000);
    for (const Caso &c : casos) {
        dlg->clear();
        w->ui->edtEjercicio->setText(QString::fromUtf8(c.ejercicio));
        w->ui->edtMesIni->setText(QString::fromUtf8(c.mesIni));
        w->ui->edtMesFin->setText(QString::fromUtf8(c.mesFin));
        w->ui->btnEjecutar->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.ejercicio << "/" << c.mesIni;
        EXPECT_EQ(w->modeloPantalla()->rowCount(), 0);
        // The title is still without a period, with its trailing blank.
        EXPECT_EQ(w->ui->lblTituloAux->text(), QStringLiteral("AUXILIAR DE CUENTAS "));
    }
}

TEST_F(Auxiliares, OneMonthRunningBalanceAndTotals) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    // Amounts are passed in cents: 50000 is 500.00. Being dated before the period, it shows up
    // only in the balance.
    movimiento(caja, QDate(2023, 12, 20), QStringLiteral("Cargo"), 50000);  // opening balance 500.00
    movimiento(caja, QDate(2024, 1, 10), QStringLiteral("Cargo"), 123456, QStringLiteral("Diario"), 7,
               QStringLiteral("Venta de contado"));
    // The last argument, 5, is the number that comes first in the reference "Tran 5 - 12".
    movimiento(caja, QDate(2024, 1, 15), QStringLiteral("Abono"), 20000, QStringLiteral("Tran"), 12,
               QStringLiteral("Traspaso"), 5);
    movimiento(banco, QDate(2024, 2, 1), QStringLiteral("Cargo"), 999);  // outside the month: not listed
    marcaMayor(cuenta(QStringLiteral("101")));
    corre(2024, 1, 1);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->ui->lblTituloAux->text(), QStringLiteral("AUXILIAR DE CUENTAS AL 31 DE ENERO DE 2024"));
    // The balance runs 500.00 + 1,234.56 = 1,734.56, then - 200.00 = 1,534.56. Both headings open
    // with 500.00 because the major account has movements in this one subaccount only. The totals
    // row adds the month's debits and credits and leaves out the opening balance.
    const QStringList esperado = {
        QStringLiteral("   101  CAJAS CHICAS|||Saldo inicial: ||500.00"),
        QStringLiteral("          1 Caja General|||Saldo inicial: ||500.00"),
        QStringLiteral("10/01/2024|Venta de contado|Diario 7|1,234.56||1,734.56"),
        QStringLiteral("15/01/2024|Traspaso|Tran 5 - 12||200.00|1,534.56"),
        QStringLiteral("|Totales: ||1,234.56|200.00|"),
    };
    EXPECT_EQ(filas(w->modeloPantalla()), esperado);
    const auto &rs = w->modeloPantalla()->renglones();
    // Row 3 is the last movement of the subaccount, so its balance is the closing one and stands
    // out in bold; row 4 is the totals row, bold throughout.
    EXPECT_TRUE(rs[3].negritaSaldo);
    EXPECT_TRUE(rs[4].negrita);
    // Row 1 is a subaccount heading, yet it carries the text of its major account; the selection
    // check below expects that same text in the list.
    EXPECT_EQ(w->modeloPantalla()->texto(1, 6), QStringLiteral("101  CAJAS CHICAS"));
    // Paper: an empty row before the major account and its closing row.
    const QStringList papel = filas(w->modeloImpresion());
    // The five screen rows plus the blank one in front and the closing one behind.
    ASSERT_EQ(papel.size(), 7);
    EXPECT_EQ(papel[0], QStringLiteral("|||||"));
    EXPECT_EQ(papel[6], QStringLiteral("|Totales cuenta de mayor: ||1,234.56|200.00|1,534.56"));
    EXPECT_EQ(w->ui->edtTotSaldosMay->text(), QStringLiteral("1,534.56"));
    // Clicking a heading row selects its major account in the list.
    w->ui->grdAuxiliar->setCurrentIndex(w->modeloPantalla()->index(1, 1));
    EXPECT_EQ(w->ui->cbxCtasMayor->currentText(), QStringLiteral("101  CAJAS CHICAS"));
}

TEST_F(Auxiliares, SeveralMonthsTotalsPerMonthAndPerSubaccount) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    movimiento(caja, QDate(2024, 1, 10), QStringLiteral("Cargo"), 10000);
    movimiento(caja, QDate(2024, 3, 2), QStringLiteral("Cargo"), 30000);
    movimiento(caja, QDate(2024, 3, 9), QStringLiteral("Abono"), 5000);
    movimiento(banco, QDate(2022, 6, 1), QStringLiteral("Cargo"), 7000);  // only earlier years
    corre(2024, 1, 3);  // nothing checked: every major account
    const QStringList pantalla = filas(w->modeloPantalla());
    // February has no movements and gets no totals row. The balance carries over between months:
    // 100.00, then 400.00 and 350.00 in March, and the subaccount totals add both months to 400.00
    // and 50.00. The bank has no movements in the period, so it keeps its 70.00 from 2022 and
    // closes with a totals row that names no month.
    const QStringList esperado = {
        QStringLiteral("   101  CAJAS CHICAS|||Saldo inicial: ||0.00"),
        QStringLiteral("          1 Caja General|||Saldo inicial: ||0.00"),
        QStringLiteral("10/01/2024|Movimiento|Diario 1|100.00||100.00"),
        QStringLiteral("|Totales ENERO:   ||100.00|0.00|"),
        QStringLiteral("02/03/2024|Movimiento|Diario 1|300.00||400.00"),
        QStringLiteral("09/03/2024|Movimiento|Diario 1||50.00|350.00"),
        QStringLiteral("|Totales MARZO:   ||300.00|50.00|"),
        QStringLiteral("|Totales por subcuenta: ||400.00|50.00|"),
        QStringLiteral("   102  BANCOS|||Saldo inicial: ||70.00"),
        QStringLiteral("          1 BANCO DEMOSTRACION 0123456789|||Saldo inicial: ||70.00"),
        QStringLiteral("|Totales :   ||0.00|0.00|"),
        QStringLiteral("|Totales por subcuenta: ||0.00|0.00|"),
    };
    EXPECT_EQ(pantalla, esperado);
    const QStringList papel = filas(w->modeloImpresion());
    // The two grids word March's total differently, "Totales mes MARZO" on paper, while January's
    // reads the same in both. A change to one model's captions must not be copied blindly to the
    // other.
    EXPECT_TRUE(papel.contains(QStringLiteral("|Totales mes MARZO:   ||300.00|50.00|")));
    EXPECT_TRUE(papel.contains(QStringLiteral("|Totales ENERO:   ||100.00|0.00|")));
    EXPECT_FALSE(papel.contains(QStringLiteral("|Totales MARZO:   ||300.00|50.00|")));
}

TEST_F(Auxiliares, PrintsToPdfAndExportsToExcel) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    movimiento(caja, QDate(2024, 2, 10), QStringLiteral("Cargo"), 250075, QStringLiteral("Diario"), 3,
               QStringLiteral("Reembolso de caja"));
    corre(2024, 2, 2);
    // The directory and its files are removed when the test ends, also on a skip or a failed
    // ASSERT.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("aux.pdf"));
    w->ImprimePdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without the tool the test ends here, after proving that the PDF was written; the Excel part
    // below is then skipped as well.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext no instalado";
    QProcess p;
    // "-layout" keeps the columns in place and "-" sends the text to standard output, where it is
    // read back.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *t : {"AUXILIAR DE CUENTAS AL 29 DE FEBRERO DE 2024", "ESCUELA KEMPER URGATE SA DE CV",
                          "Fecha de impresión", "Reembolso de caja", "2,500.75", "Totales cuenta de mayor:",
                          "Caja General", "Saldo inicial:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    const QString xlsx = dir.filePath(QStringLiteral("aux.xlsx"));
    QString propuesto;
    // Takes the place of the file dialog: it gets the proposed name and returns the path to write.
    // It holds references to locals of this test, so it must not be called once the body has
    // ended.
    w->ArchivoExcel = [&](const QString &p) {
        propuesto = p;
        return xlsx;
    };
    w->ui->btnEnviarXLS->click();
    // The name is built from the period in the title, with a shorter prefix.
    EXPECT_EQ(propuesto, QStringLiteral("AUXILIAR CTAS. AL 29 DE FEBRERO DE 2024.xlsx"));
    EXPECT_TRUE(QFile::exists(xlsx));
    EXPECT_TRUE(dlg->texts().isEmpty());
}

TEST_F(Auxiliares, ClearingKeepsThePeriodAndEmptiesTheGrids) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    movimiento(caja, QDate(2024, 2, 10), QStringLiteral("Cargo"), 100);
    corre(2024, 2, 2);
    // More than one row is needed here, or the drop to one row below would prove nothing.
    ASSERT_GT(w->modeloPantalla()->rowCount(), 1);
    w->ui->btnCancelar->click();
    // One row stays after clearing, unlike the zero rows of a window that has not run yet.
    EXPECT_EQ(w->modeloPantalla()->rowCount(), 1);
    EXPECT_EQ(w->ui->lblTituloAux->text(), QStringLiteral("AUXILIAR DE CUENTAS "));
    EXPECT_EQ(w->ui->edtEjercicio->text(), QStringLiteral("2024"));
    // The totals box is left blank, not at 0.00.
    EXPECT_TRUE(w->ui->edtTotCargosMay->text().isEmpty());
}

}  // namespace
