// The balance sheet and income statement window on the small ledger: the
// lines of February, the sheet balancing with the year's result, the result
// equal to the trial balance's result accounts, clearing and the workbook.
#include "accounting/reportes/TfrmRepBalanceGral.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "ui_TfrmRepBalanceGral.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

class BalanceGeneral : public qv::test::LibroMayor {
protected:
    void TearDown() override {
        if (w) delete w.data();
        LibroMayor::TearDown();
    }
    void corre(int mes) {
        if (!w) {
            w = new TfrmRepBalanceGral;
            w->Hoy = [] { return QDate(2024, 6, 15); };
            w->show();
        }
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        w->ui->edtMes->setText(QString::number(mes));
        w->ui->btnEjecutar->click();
    }
    QString b(int col, int fila) { return TfrmRepBalanceGral::Modelo(w->ui->grdBalanza)->celda(col, fila); }
    QString e(int fila) { return TfrmRepBalanceGral::Modelo(w->ui->grdEdoRes)->celda(2, fila); }
    QPointer<TfrmRepBalanceGral> w;
};

TEST_F(BalanceGeneral, LinesOfTheMonthAndTheSheetBalancesWithTheYearsResult) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepBalanceGral")));
    corre(2);
    EXPECT_EQ(b(0, 3), QStringLiteral("BALANCE GENERAL AL 29 DE FEBRERO 2024"));
    EXPECT_EQ(TfrmRepBalanceGral::Modelo(w->ui->grdEdoRes)->celda(0, 2),
              QStringLiteral("ESTADO DE RESULTADOS DEL 1o DE ENERO AL 29 DE FEBRERO 2024"));
    struct Celda {
        int col, fila;
        const char *texto;
    };
    const Celda balance[] = {
        {2, 7, ""},           {2, 8, "97,000.00"}, {2, 9, "11,600.00"},   {2, 16, "108,600.00"}, {5, 14, "1,600.00"},
        {5, 16, "1,600.00"},  {2, 28, "0.00"},     {5, 24, "0.00"},       {5, 28, "1,600.00"},   {5, 31, "100,000.00"},
        {5, 34, ""},          {5, 35, "7,000.00"}, {5, 36, "107,000.00"}, {2, 33, "0.00"},       {2, 38, "108,600.00"},
        {5, 38, "108,600.00"}};
    for (const Celda &c : balance) EXPECT_EQ(b(c.col, c.fila), QString::fromUtf8(c.texto)) << c.col << "," << c.fila;
    const Celda edoRes[] = {{2, 5, "10,000.00"}, {2, 6, ""},   {2, 7, "10,000.00"},
                            {2, 9, "0"},         {2, 13, "0"}, {2, 15, "10,000.00"},
                            {2, 17, "3,000.00"}, {2, 25, ""},  {2, 29, "7,000.00"}};
    for (const Celda &c : edoRes) EXPECT_EQ(e(c.fila), QString::fromUtf8(c.texto)) << c.fila;

    // The net result is the trial balance's result accounts, month by month;
    // a month run after another keeps nothing of it.
    for (int mes : {3, 1, 2}) {
        corre(mes);
        qint64 resultados = 0;
        for (const auto &f : LibroMayor::corre(QStringLiteral("stpGenerarBalanzaComp;1"), mes, false, false, true))
            if (f.tipo == QLatin1String("Resultados")) resultados += f.acreedorAct - f.deudorAct;
        EXPECT_EQ(TfrmRepBalanceGral::ImporteDeCelda(e(29)), resultados * 10000) << mes;
        EXPECT_EQ(b(2, 38), b(5, 38)) << mes;
        if (mes == 1) {
            EXPECT_TRUE(e(29).isEmpty());
            EXPECT_TRUE(b(2, 9).isEmpty());
        }
    }
    // An exchange loss shown negated and subtracted once.
    poliza(QDate(2024, 2, 25), {{"604.1", "Cargo", "1234.56"}, {"102.1", "Abono", "1234.56"}});
    corre(2);
    EXPECT_EQ(e(25), QStringLiteral("-1,234.56"));
    EXPECT_EQ(e(29), QStringLiteral("5,765.44"));
    EXPECT_EQ(b(2, 38), b(5, 38));
}

// The result of the year just before is a result of earlier years: the
// sheet shows it in capital and still balances.
TEST_F(BalanceGeneral, TheYearJustBeforeCountsAsEarlierResults) {
    poliza(QDate(2023, 11, 10), {{"102.1", "Cargo", "5000"}, {"401.1", "Abono", "5000"}});
    corre(2);
    EXPECT_EQ(b(5, 34), QStringLiteral("5,000.00"));
    EXPECT_EQ(b(2, 38), QStringLiteral("113,600.00"));
    EXPECT_EQ(b(2, 38), b(5, 38));
}

TEST_F(BalanceGeneral, ClearingKeepsLabelsAndTheIncomePageExportsUnderItsName) {
    corre(2);
    // The period fields: a year outside the fiscal years is told, a month
    // that does not exist too, a good one moves on to Ejecutar.
    w->ui->edtEjercicio->setText(QStringLiteral("1990"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_FALSE(dlg->lastText().isEmpty());
    w->ui->edtMes->setText(QStringLiteral("13"));
    QTest::keyClick(w->ui->edtNomMes, Qt::Key_Return);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Capture un número de mes válido"));
    w->ui->edtMes->setText(QStringLiteral("2"));
    QTest::keyClick(w->ui->edtNomMes, Qt::Key_Return);
    EXPECT_EQ(dlg->texts().size(), 2);
    w->ui->btnCancelar->click();
    EXPECT_TRUE(b(2, 8).isEmpty());
    EXPECT_TRUE(e(29).isEmpty());
    EXPECT_EQ(b(0, 8), QStringLiteral("Bancos"));
    EXPECT_EQ(b(0, 3), QStringLiteral("BALANCE GENERAL AL 29 DE FEBRERO 2024"));
    corre(2);
    w->ui->PageControl->setCurrentWidget(w->ui->tbsEdoRes);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("edores.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(xlsx);
            dl.accept();
        });
        w->ui->btnEnviarXLS->click();
    }
    EXPECT_TRUE(propuesto.endsWith(QStringLiteral("EDO. DE RESULTADOS 2024 ESCUELA KEMPER URGATE SA DE CV.xlsx")))
        << propuesto.toStdString();
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(xlsx, hoja, error)) << error.toStdString();
    bool neta = false;
    for (const QStringList &f : hoja.filas)
        if (f.contains(QStringLiteral("Ganancia (pérdida) neta"))) neta = f.contains(QStringLiteral("7000"));
    EXPECT_TRUE(neta);
}

}  // namespace
