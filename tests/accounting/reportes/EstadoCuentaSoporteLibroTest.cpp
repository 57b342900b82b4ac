// The employee-debtor statement read from the ledger: its "Saldo Total"
// agrees with the ledger balance of its subaccounts at the cut-off in both
// kinds of period, names with a quote included.
#include "accounting/reportes/EstadoCuentaSoporte.h"
#include "accounting/reportes/TfrmRepEdosDeCuenta.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdosDeCuenta.h"

#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include "data/Tfunc.h"
#include "tests/accounting/reportes/ReportesFixture.h"

namespace {

class EstadoCuentaSoporteLibro : public qv::test::LibroMayor {
protected:
    const QString juan = QStringLiteral("JUAN O'HARA"), ana = QStringLiteral("ANA RUIZ");
    // Two employee debtors: a loan, a nómina discount and a payment of the
    // first; a loan in February and one in March of the second.
    void libro() {
        subcuenta("107", 1, juan);
        subcuenta("107", 2, ana);
        const auto par = [&](const QDate &dia, const char *deudor, const char *tipo, const char *importe,
                             const char *documento) {
            const int mov = f().SiguienteNumMovimiento();
            const bool cargo = qstrcmp(tipo, "Cargo") == 0;
            linea(mov, dia, deudor, tipo, importe, QStringLiteral("Diario"), mov, QString::fromLatin1(documento));
            linea(mov, dia, "102.1", cargo ? "Abono" : "Cargo", importe, QStringLiteral("Diario"), mov,
                  QString::fromLatin1(documento));
        };
        par(QDate(2024, 1, 10), "107.1", "Cargo", "1000", "PRES PER");
        par(QDate(2024, 1, 15), "107.1", "Abono", "250", "NOM");
        par(QDate(2024, 2, 5), "107.1", "Abono", "300", "Pol");
        par(QDate(2024, 2, 20), "107.2", "Cargo", "400", "PRES PER");
        par(QDate(2024, 3, 1), "107.2", "Cargo", "999", "PRES PER");
    }
};

TEST_F(EstadoCuentaSoporteLibro, EmployeeDebtorsTotalIsTheLedgerBalance) {
    libro();
    const qv::soporte::Familia &fam = *qv::soporte::familiaDe(QStringLiteral("DEUDORES EMPLEADOS"));
    const int mayor = cuenta(QStringLiteral("107"));
    const auto saldoLibro = [&](const QDate &dia) {
        return (func->SaldoCuentaAFecha(cuenta(QStringLiteral("107.1")), QDateTime(dia, QTime())).raw() +
                func->SaldoCuentaAFecha(cuenta(QStringLiteral("107.2")), QDateTime(dia, QTime())).raw());
    };
    qv::soporte::Periodo alDia;
    alDia.fechaCorte = QDate(2024, 2, 29);
    QString consulta;
    const auto ms = qv::soporte::leeMovimientos(business(), fam, mayor, {juan, ana}, alDia, &consulta);
    ASSERT_EQ(ms.size(), 4u);
    EXPECT_FALSE(consulta.contains(QLatin1String("HARA")));
    const qv::soporte::Estado e = qv::soporte::arma(fam, ms);
    EXPECT_EQ(e.total, saldoLibro(alDia.fechaCorte));
    EXPECT_EQ(e.total, 850 * 10000);
    EXPECT_EQ(e.renglones.front().celdas[0], juan);

    // February alone: the movements of the month, the balance from zero.
    qv::soporte::Periodo febrero;
    febrero.porPeriodo = true;
    febrero.ejercicio = 2024;
    febrero.mesIni = febrero.mesFin = 2;
    const qv::soporte::Estado feb =
        qv::soporte::arma(fam, qv::soporte::leeMovimientos(business(), fam, mayor, {juan, ana}, febrero));
    EXPECT_EQ(feb.total, saldoLibro(QDate(2024, 2, 29)) - saldoLibro(QDate(2024, 1, 31)));
    EXPECT_EQ(feb.total, 100 * 10000);
    // Only the names given are read.
    EXPECT_EQ(qv::soporte::leeMovimientos(business(), fam, mayor, {ana}, alDia).size(), 1u);
}

// The window: ticking the major account ticks its subaccounts; one run
// shows the employee-debtor tab alone, titled with the period, closed by the
// ledger balance.
TEST_F(EstadoCuentaSoporteLibro, WindowShowsTheStatementOfTheTickedMajor) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepEdosDeCuenta")));
    libro();
    QPointer<TfrmRepEdosDeCuenta> w = new TfrmRepEdosDeCuenta;
    w->Hoy = [] { return QDate(2024, 3, 15); };
    w->show();
    const auto nodos =
        w->Arbol->match(w->Arbol->index(0, 0), Qt::UserRole + 2, cuenta(QStringLiteral("107")), 1, Qt::MatchRecursive);
    ASSERT_EQ(nodos.size(), 1);
    QStandardItem *mayor = w->Arbol->itemFromIndex(nodos.first());
    mayor->setCheckState(Qt::Checked);
    ASSERT_EQ(mayor->rowCount(), 2);
    EXPECT_EQ(mayor->child(1)->checkState(), Qt::Checked);

    w->ui->edtFecha->setText(QStringLiteral("29/02/2024"));
    w->ui->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(w->ui->mmoNodosSel->toPlainText(), QStringLiteral("'JUAN O''HARA', 'ANA RUIZ'"));
    QTableView *grid = w->Rejilla(QStringLiteral("grdDeudoresEmp"));
    QStringList visibles;
    for (int i = 0; i < w->ui->PageControl->count(); ++i)
        if (w->ui->PageControl->isTabVisible(i)) visibles << w->ui->PageControl->tabText(i);
    EXPECT_EQ(visibles, QStringList{QStringLiteral("DEUDORES EMPLEADOS")});
    ModeloRejilla *m = TfrmRepEdosDeCuenta::Modelo(grid);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("ESTADO DE CUENTA DEUDORES EMPLEADOS AL 29 DE FEBRERO DE 2024"));
    int total = -1;
    for (int r = 3; r < m->rowCount(); ++r)
        if (m->celda(7, r) == QLatin1String("Saldo Total")) total = r;
    ASSERT_GT(total, 0);
    EXPECT_EQ(m->celda(9, total), QStringLiteral("850.00"));
    EXPECT_FALSE(w->ui->mmoConsulta->toPlainText().contains(QLatin1String("HARA")));

    // The period checks stop the run with every tab hidden.
    const struct {
        bool periodo;
        const char *fecha, *ejercicio, *ini, *fin, *mensaje;
    } casos[] = {
        {false, "", "", "", "", "Seleccione una fecha válida para el reporte"},
        {true, "", "1900", "1", "2", "Seleccione una ejercicio válido para el reporte"},
        {true, "", "2024", "0", "2", "Seleccione un rango de meses válido para el reporte"},
        {true, "", "2024", "1", "13", "Seleccione un rango de meses válido para el reporte"},
    };
    for (const auto &c : casos) {
        dlg->clear();
        (c.periodo ? w->ui->rbtPorPeriodo : w->ui->rbtALaFecha)->click();
        w->ui->edtFecha->setText(QString::fromLatin1(c.fecha));
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ejercicio));
        w->ui->edtMesIni->setText(QString::fromLatin1(c.ini));
        w->ui->edtMesFin->setText(QString::fromLatin1(c.fin));
        w->ui->btnEjecutar->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_FALSE(w->ui->PageControl->isTabVisible(w->ui->PageControl->indexOf(grid)));
    }
    // February alone.
    dlg->clear();
    w->ui->rbtPorPeriodo->click();
    w->ui->edtEjercicio->setText(QStringLiteral("2024"));
    w->ui->edtMesIni->setText(QStringLiteral("2"));
    w->ui->edtMesFin->setText(QStringLiteral("2"));
    w->ui->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    for (int r = 3; r < m->rowCount(); ++r)
        if (m->celda(7, r) == QLatin1String("Saldo Total")) EXPECT_EQ(m->celda(9, r), QStringLiteral("100.00"));
    delete w.data();
}

}  // namespace
