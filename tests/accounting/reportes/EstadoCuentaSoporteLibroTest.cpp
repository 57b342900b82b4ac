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
#include <algorithm>
#include "data/Tfunc.h"
#include "tests/accounting/reportes/ReportesFixture.h"

namespace {

// Posts small double-entry cases to accounts under major 107 and checks that the statement built
// from them agrees with the ledger. The tests go from the inside out: first the movements read and
// the statement assembled from them, then the cheque text beside each movement, and last the
// window with its tree, period fields and tabs. Each test posts its own case before reading, since
// the reader looks subaccounts up by name under a major account. Amounts in the ledger are
// integers with four decimals, so 850.00 is compared as 850 * 10000.
class EstadoCuentaSoporteLibro : public qv::test::LibroMayor {
protected:
    // The apostrophe is deliberate: it would end a quoted SQL literal early if the name were
    // pasted into a query as it is.
    const QString juan = QStringLiteral("JUAN O'HARA"), ana = QStringLiteral("ANA RUIZ");
    // Two employee debtors: a loan, a nómina discount and a payment of the
    // first; a loan in February and one in March of the second.
    void libro() {
        // The second argument is the number under the major, so these become 107.1 and 107.2, the
        // accounts the movements below name.
        subcuenta("107", 1, juan);
        subcuenta("107", 2, ana);
        // Posts one balanced movement: the debtor's line and its opposite against the bank account
        // 102.1, both under the same movement number. That number also serves as the document id.
        const auto par = [&](const QDate &dia, const char *deudor, const char *tipo, const char *importe,
                             const char *documento) {
            const int mov = f().SiguienteNumMovimiento();
            const bool cargo = qstrcmp(tipo, "Cargo") == 0;
            linea(mov, dia, deudor, tipo, importe, QStringLiteral("Diario"), mov, QString::fromLatin1(documento));
            linea(mov, dia, "102.1", cargo ? "Abono" : "Cargo", importe, QStringLiteral("Diario"), mov,
                  QString::fromLatin1(documento));
        };
        // Juan ends at 1000 - 250 - 300 = 450 and Ana at 400 by the end of February; the 999 of 1
        // March lies past that cut-off and must stay out of it.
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
    // Reads the balance by account number and not by name, which keeps the namesake account added
    // below out of the expected figure.
    const auto saldoLibro = [&](const QDate &dia) {
        return (func->SaldoCuentaAFecha(cuenta(QStringLiteral("107.1")), QDateTime(dia, QTime())).raw() +
                func->SaldoCuentaAFecha(cuenta(QStringLiteral("107.2")), QDateTime(dia, QTime())).raw());
    };
    // A subaccount of another major account that bears the same name, with a
    // movement in the period: not the employee's.
    subcuenta("102", 97, juan);
    // Were the name alone matched, this 77 would make five movements and a total of 927.00 instead
    // of four and 850.00.
    const int mov = f().SiguienteNumMovimiento();
    linea(mov, QDate(2024, 1, 20), "102.97", "Cargo", "77", QStringLiteral("Diario"), mov, QStringLiteral("PRES PER"));
    linea(mov, QDate(2024, 1, 20), "102.1", "Abono", "77", QStringLiteral("Diario"), mov, QStringLiteral("PRES PER"));
    qv::soporte::Periodo alDia;
    alDia.fechaCorte = QDate(2024, 2, 29);
    QString consulta;
    const auto ms = qv::soporte::leeMovimientos(business(), fam, mayor, {juan, ana}, alDia, &consulta);
    // Three movements of Juan and one of Ana up to 29 February. A fatal check, as the statement
    // below is built from them.
    ASSERT_EQ(ms.size(), 4u);
    // The text of the query must not hold the name, which shows that names are not written into
    // the SQL.
    EXPECT_FALSE(consulta.contains(QLatin1String("HARA")));
    const qv::soporte::Estado e = qv::soporte::arma(fam, ms);
    EXPECT_EQ(e.total, saldoLibro(alDia.fechaCorte));
    EXPECT_EQ(e.total, 850 * 10000);
    // The heading shows the name with its single apostrophe, not doubled as in an SQL literal.
    EXPECT_EQ(e.renglones.front().celdas[0], juan);

    // February alone: the movements of the month, the balance from zero.
    qv::soporte::Periodo febrero;
    febrero.porPeriodo = true;
    febrero.ejercicio = 2024;
    febrero.mesIni = febrero.mesFin = 2;
    const qv::soporte::Estado feb =
        qv::soporte::arma(fam, qv::soporte::leeMovimientos(business(), fam, mayor, {juan, ana}, febrero));
    // The month is the difference of two ledger balances: 850.00 at the end of February less
    // 750.00 at the end of January, which is -300 + 400 = 100.00.
    EXPECT_EQ(feb.total, saldoLibro(QDate(2024, 2, 29)) - saldoLibro(QDate(2024, 1, 31)));
    EXPECT_EQ(feb.total, 100 * 10000);
    // Only the names given are read.
    EXPECT_EQ(qv::soporte::leeMovimientos(business(), fam, mayor, {ana}, alDia).size(), 1u);
}

// The cheque written beside a nómina discount or a petty-cash loan is the
// first payment ("Abono") of that document by date, whatever order the
// payments were registered in; a loan shows its own cheque, and a movement
// of any other document none.
TEST_F(EstadoCuentaSoporteLibro, NominaAndPettyCashMovementsShowTheirFirstPaymentCheque) {
    subcuenta("107", 1, juan);
    // Takes the type, the number and the printed form of the number separately, since the last may
    // differ, as in 60 and "60-A". Returns the id for the payments to refer to.
    const auto cheque = [&](const char *tipo, int numero, const char *comp) {
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "numchequecomp, ejercicio, mes, fecha) VALUES (1, 1, 1, :t, :n, :c, 2024, 1, "
                            "'2024-01-02')"),
             {{"t", QString::fromLatin1(tipo)}, {"n", numero}, {"c", QString::fromLatin1(comp)}});
        return int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    };
    const auto pago = [&](const char *tabla, const char *columna, int documento, const char *dia, const char *tipo,
                          int idCheque) {
        // Table and column names cannot be bound as parameters, so they are put into the text, the
        // table in quotes because its name has spaces. The values are bound.
        exec(QStringLiteral("INSERT INTO \"%1\" (%2, fecharegistro, tiporegistro, idcheque) "
                            "VALUES (:d, :f, :t, :ch)")
                 .arg(QLatin1String(tabla), QLatin1String(columna)),
             {{"d", documento},
              {"f", QDateTime(QDate::fromString(QLatin1String(dia), Qt::ISODate), QTime(10, 0))},
              {"t", QString::fromLatin1(tipo)},
              {"ch", idCheque}});
    };
    // Petty cash 77: a charge before its payments, then the later payment
    // registered first.
    pago("caja chica registro", "idcajachica", 77, "2024-01-03", "Cargo", cheque("Cheque", 30, "30"));
    // Cheque 32 is inserted before 31 but dated fifteen days later. Taking the first row
    // registered would show 32, and taking the earliest of any type would show the charge's 30.
    pago("caja chica registro", "idcajachica", 77, "2024-01-20", "Abono", cheque("Cheque", 32, "32"));
    pago("caja chica registro", "idcajachica", 77, "2024-01-05", "Abono", cheque("Cheque", 31, "31"));
    // Nómina 55: paid by transfer before the cheque, registered the other way.
    pago("nominas registro", "idnomina", 55, "2024-01-16", "Abono", cheque("Cheque", 41, "41"));
    // Dated two days before cheque 41, so the transfer is the one to be shown even though its row
    // comes second.
    pago("nominas registro", "idnomina", 55, "2024-01-14", "Abono", cheque("Transferencia", 40, "40"));
    // The same numbers as another document's carry no cheque.
    pago("nominas registro", "idnomina", 78, "2024-01-14", "Abono", cheque("Cheque", 50, "50"));

    int mov = f().SiguienteNumMovimiento();
    // Document 77 of type "Caja" leads to the petty-cash payments above; the number and the type
    // are needed together to find them.
    linea(mov, QDate(2024, 1, 10), "107.1", "Cargo", "1000", QStringLiteral("Diario"), 77, QStringLiteral("Caja"));
    linea(mov, QDate(2024, 1, 10), "102.1", "Abono", "1000", QStringLiteral("Diario"), 77, QStringLiteral("Caja"));
    mov = f().SiguienteNumMovimiento();
    linea(mov, QDate(2024, 1, 15), "107.1", "Abono", "250", QStringLiteral("Diario"), 55, QStringLiteral("Nom"));
    linea(mov, QDate(2024, 1, 15), "102.1", "Cargo", "250", QStringLiteral("Diario"), 55, QStringLiteral("Nom"));
    mov = f().SiguienteNumMovimiento();
    // Nómina 78 has a payment with cheque 50, but this document is a "Pol" with the same number.
    // Matching on the number alone would wrongly show that cheque.
    linea(mov, QDate(2024, 1, 20), "107.1", "Cargo", "80", QStringLiteral("Diario"), 78, QStringLiteral("Pol"));
    linea(mov, QDate(2024, 1, 20), "102.1", "Abono", "80", QStringLiteral("Diario"), 78, QStringLiteral("Pol"));
    // A loan paid by its own cheque.
    const int prestamo = cheque("Transferencia", 60, "60-A");
    mov = f().SiguienteNumMovimiento();
    // The loan's line carries the cheque id itself. The "CH" given here is not what is shown: the
    // text expected below is "TRAN", from the type of the cheque row.
    linea(mov, QDate(2024, 1, 25), "107.1", "Cargo", "90", QStringLiteral("Diario"), 79, QStringLiteral("Pres Per"),
          prestamo, QStringLiteral("CH"));
    linea(mov, QDate(2024, 1, 25), "102.1", "Abono", "90", QStringLiteral("Diario"), 79, QStringLiteral("Pres Per"),
          prestamo, QStringLiteral("CH"));

    qv::soporte::Periodo p;
    p.fechaCorte = QDate(2024, 1, 31);
    const int mayor = cuenta(QStringLiteral("107"));
    // The same ledger lines are read through two families, both times with the id of major 107, so
    // that both must give the same cheque texts.
    for (const char *nombreMayor : {"DEUDORES EMPLEADOS", "DEUDORES VARIOS"}) {
        const qv::soporte::Familia &fam = *qv::soporte::familiaDe(QString::fromLatin1(nombreMayor));
        const auto ms = qv::soporte::leeMovimientos(business(), fam, mayor, {juan}, p);
        ASSERT_EQ(ms.size(), 4u) << nombreMayor;
        // Finds the text a movement puts in a column. A missing cell gives "(ninguna)", so it
        // cannot pass for one that is present but blank.
        const auto celda = [&](const qv::soporte::Movimiento &m, int columna) {
            for (const auto &[c, texto] : m.celdas)
                if (c == columna) return texto;
            return QStringLiteral("(ninguna)");
        };
        // Pointers into ms, valid while it is left unchanged. Sorting by date makes the checks
        // independent of the order the reader returns, and the four dates differ, so there are no
        // ties.
        std::vector<const qv::soporte::Movimiento *> porFecha;
        for (const auto &m : ms) porFecha.push_back(&m);
        std::sort(porFecha.begin(), porFecha.end(), [](auto *a, auto *b) { return a->fecha < b->fecha; });
        // Charges write their document in column 1 and payments in column 4, which is why the
        // second movement, an "Abono", is looked up in another column.
        EXPECT_EQ(celda(*porFecha[0], 1), QStringLiteral("Caja CH 31")) << nombreMayor;
        EXPECT_EQ(celda(*porFecha[1], 4), QStringLiteral("TRAN 40")) << nombreMayor;
        // Without a cheque the document's name keeps its trailing space.
        EXPECT_EQ(celda(*porFecha[2], 1), QStringLiteral("Pol ")) << nombreMayor;
        // The printed number, 60-A, is shown and not the plain 60.
        EXPECT_EQ(celda(*porFecha[3], 1), QStringLiteral("Pres Per TRAN 60-A")) << nombreMayor;
    }
}

// The window: ticking the major account ticks its subaccounts; one run
// shows the employee-debtor tab alone, titled with the period, closed by the
// ledger balance.
TEST_F(EstadoCuentaSoporteLibro, WindowShowsTheStatementOfTheTickedMajor) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepEdosDeCuenta")));
    libro();
    QPointer<TfrmRepEdosDeCuenta> w = new TfrmRepEdosDeCuenta;
    // Fixes the window's idea of today before it is shown, so the result does not depend on the
    // day the test is run.
    w->Hoy = [] { return QDate(2024, 3, 15); };
    w->show();
    // Tree nodes keep their account id under Qt::UserRole + 2. The search is recursive because the
    // major accounts may lie below the first level, and it stops at the first hit.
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
    // Here the names are listed as quoted literals, so the apostrophe is doubled; the query text
    // checked further down must not contain them.
    EXPECT_EQ(w->ui->mmoNodosSel->toPlainText(), QStringLiteral("'JUAN O''HARA', 'ANA RUIZ'"));
    QTableView *grid = w->Rejilla(QStringLiteral("grdDeudoresEmp"));
    QStringList visibles;
    for (int i = 0; i < w->ui->PageControl->count(); ++i)
        if (w->ui->PageControl->isTabVisible(i)) visibles << w->ui->PageControl->tabText(i);
    EXPECT_EQ(visibles, QStringList{QStringLiteral("DEUDORES EMPLEADOS")});
    ModeloRejilla *m = TfrmRepEdosDeCuenta::Modelo(grid);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("ESTADO DE CUENTA DEUDORES EMPLEADOS AL 29 DE FEBRERO DE 2024"));
    // Starts at -1 so that a grid without the closing row fails the check below. Column 7 holds
    // the label and column 9 the amount.
    int total = -1;
    for (int r = 3; r < m->rowCount(); ++r)
        if (m->celda(7, r) == QLatin1String("Saldo Total")) total = r;
    ASSERT_GT(total, 0);
    EXPECT_EQ(m->celda(9, total), QStringLiteral("850.00"));
    EXPECT_FALSE(w->ui->mmoConsulta->toPlainText().contains(QLatin1String("HARA")));

    // The period checks stop the run with every tab hidden.
    const struct {
        // The two month ranges step outside 1 to 12 at either end, with 0 as first month and 13 as
        // last.
        bool periodo;
        const char *fecha, *ejercicio, *ini, *fin, *mensaje;
    } casos[] = {
        {false, "", "", "", "", "Seleccione una fecha válida para el reporte"},
        {true, "", "1900", "1", "2", "Seleccione una ejercicio válido para el reporte"},
        {true, "", "2024", "0", "2", "Seleccione un rango de meses válido para el reporte"},
        {true, "", "2024", "1", "13", "Seleccione un rango de meses válido para el reporte"},
    };
    for (const auto &c : casos) {
        // The messages are compared as a whole list, so those of the previous case must go first.
        dlg->clear();
        (c.periodo ? w->ui->rbtPorPeriodo : w->ui->rbtALaFecha)->click();
        w->ui->edtFecha->setText(QString::fromLatin1(c.fecha));
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ejercicio));
        w->ui->edtMesIni->setText(QString::fromLatin1(c.ini));
        w->ui->edtMesFin->setText(QString::fromLatin1(c.fin));
        w->ui->btnEjecutar->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        // The good run above left this tab visible; a refused run has to hide it and not leave the
        // old statement on show.
        EXPECT_FALSE(w->ui->PageControl->isTabVisible(w->ui->PageControl->indexOf(grid)));
    }
    // February alone.
    dlg->clear();
    // Every field is set again because the last refused case left month 13 behind.
    w->ui->rbtPorPeriodo->click();
    w->ui->edtEjercicio->setText(QStringLiteral("2024"));
    w->ui->edtMesIni->setText(QStringLiteral("2"));
    w->ui->edtMesFin->setText(QStringLiteral("2"));
    w->ui->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    // The model was obtained at the first run, so reading it here relies on the grid keeping the
    // same model from run to run.
    for (int r = 3; r < m->rowCount(); ++r)
        if (m->celda(7, r) == QLatin1String("Saldo Total")) {
            // Juan's payment of 300 and Ana's loan of 400 leave 100.00; January's 750.00 is not
            // carried in.
            EXPECT_EQ(m->celda(9, r), QStringLiteral("100.00"));
        }
    // Deletes the window while the fixture and its database are still in place.
    delete w.data();
}

}  // namespace
