// The accrual income statement of a year: account lines month by month,
// section totals, the computed profits equal to the income statement
// procedure's result, hidden months and the missing-account notice.
#include "accounting/reportes/TfrmRepEdoResultados.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "ui_TfrmRepEdoResultados.h"

#include <QPointer>

namespace {

using EstadoResultados = qv::test::LibroMayor;

// Runs the yearly income statement window over the small 2024 ledger of the fixture, with two more
// March entries, and reads its grid back as text. The rows are gathered by their trimmed label, so
// each check asks for a section by name and a month by position. The window's own profit is then
// compared with what the stored procedure gives for the same months. The account renamed at the
// start and the closing entry must be in place before the run, since the grid is filled on the
// button's click.
TEST_F(EstadoResultados, MonthsTotalsProfitsHiddenMonthsAndMissingAccountNotice) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepEdoResultados")));
    // The company without its financial expenses account; a closing entry
    // that no amount may show.
    exec(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' WHERE idempresa = 1 AND "
                       "esctamayor = 1 AND nomcuentafijo = 'GASTOS FINANCIEROS'"));
    // Were this entry counted, Colegiaturas would show -500.00 in March and 9,500.00 for the year,
    // not the 0.00 and 10,000.00 expected below.
    poliza(QDate(2024, 3, 31), {{"401.1", "Cargo", "500"}, {"304", "Abono", "500"}}, QStringLiteral("Cierre Anual"));
    poliza(QDate(2024, 3, 15), {{"102.1", "Cargo", "250"}, {"406.1", "Abono", "250"}});
    QPointer<TfrmRepEdoResultados> w = new TfrmRepEdoResultados;
    w->show();
    w->ui->edtEjercicio->setText(QStringLiteral("2024"));
    w->ui->btnEjecutar->click();
    EXPECT_EQ(w->NumMeses, 3);
    EXPECT_TRUE(dlg->texts().join(u'\n').contains(QStringLiteral("Falta la cuenta de Gastos Financieros. ")))
        << dlg->texts().join(u'\n').toStdString();
    ModeloRejilla *m = TfrmRepEdoResultados::Modelo(w->ui->grdEdoResultados);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("ESTADO DE RESULTADOS CONTABLE EJERCICIO 2024"));
    QHash<QString, QStringList> filas;
    for (int r = 3; r < m->rowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < 15; ++c) f << m->celda(c, r);
        filas.insert(f[0].trimmed(), f);
    }
    // Thirteen texts: index 0 is January, 11 December and 12 the year's total. A label not found
    // gives thirteen placeholders, so indexing stays in range and the failed check shows which row
    // was absent.
    const auto fila = [&](const char *t) {
        const QStringList f = filas.value(QString::fromUtf8(t)).mid(1, 13);
        return f.size() == 13 ? f : QStringList(13, QStringLiteral("(sin renglón)"));
    };
    const QString cero = QStringLiteral("0.00");
    EXPECT_EQ(fila("1 Colegiaturas").mid(0, 3), (QStringList{cero, QStringLiteral("10,000.00"), cero}));
    EXPECT_EQ(fila("1 Colegiaturas")[12], QStringLiteral("10,000.00"));
    EXPECT_EQ(fila("TOTAL DE INGRESOS BRUTOS")[1], QStringLiteral("10,000.00"));
    EXPECT_EQ(fila("TOTAL DE GASTOS ADMINISTRATIVOS")[1], QStringLiteral("3,000.00"));
    EXPECT_EQ(fila("TOTAL DE GASTOS FINANCIEROS").mid(0, 3), (QStringList{cero, cero, cero}));
    EXPECT_EQ(fila("TOTAL DE PRODUCTOS FINANCIEROS")[2], QStringLiteral("250.00"));
    // February is 10,000 of income less 3,000 of expenses; March has only the 250 credited to
    // 406.1.
    EXPECT_EQ(fila("UTILIDAD POR MES FISCAL").mid(0, 3),
              (QStringList{cero, QStringLiteral("7,000.00"), QStringLiteral("250.00")}));
    EXPECT_EQ(fila("UTILIDAD POR MES CONTABLE")[12], QStringLiteral("7,250.00"));
    EXPECT_FALSE(filas.contains(QStringLiteral("TOTAL DE DESCTOS Y DEV. S/VENTAS")));
    EXPECT_EQ(fila("TOTAL DE INGRESOS NETOS"), fila("TOTAL DE INGRESOS"));
    // The accumulated profit is the year's result of the income statement procedure.
    qint64 resultado = 0;
    // Major accounts only, so a subaccount's amount is not added again on top of its parent's:
    // 10,000 - 3,000 + 250 = 7,250. The rows come in whole pesos, hence the factor of 10000 in the
    // comparison.
    for (const auto &f : corre(QStringLiteral("stpGenerarEdoRes;1"), 3, false, false, true))
        resultado += f.acreedorAct - f.deudorAct;
    EXPECT_EQ(TfrmRepEdoResultados::ImporteDeCelda(fila("UTILIDAD POR MES CONTABLE")[12]), resultado * 10000);
    // April to December hidden.
    EXPECT_FALSE(w->ui->grdEdoResultados->isColumnHidden(3));
    // A month's column index is its number, so 4 is April, and 13 is the total, which stays
    // visible.
    EXPECT_TRUE(w->ui->grdEdoResultados->isColumnHidden(4));
    EXPECT_TRUE(w->ui->grdEdoResultados->isColumnHidden(12));
    EXPECT_FALSE(w->ui->grdEdoResultados->isColumnHidden(13));
    EXPECT_TRUE(m->fondo(0, m->rowCount() - 1).isValid());
    delete w.data();
}

}  // namespace
