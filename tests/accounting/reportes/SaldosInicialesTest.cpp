// Opening balances: typed on the side of the nature with the derived columns,
// saved, reloaded and saved again without doubling, a refused line leaving
// the earlier balance whole, and the date of the balance at month end.
#include "accounting/reportes/TfrmAltaModifSaldosIni2.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmAltaModifSaldosIni2.h"

#include <QPointer>

namespace {

using VSaldos = TfrmAltaModifSaldosIni2;

// Drives the opening balances window through its grid model: load a period, type amounts by
// account id, save, then compare the cells with the stored rows. Helpers find a row by its account
// each time, so no test depends on where the grid places it. The three tests cover a save repeated
// without doubling, a save refused halfway that must change nothing, and the date given to each
// period's balance. They share one guarded window pointer, which abre() fills when empty and
// TearDown deletes before the database fixture goes.
class SaldosInicialesVentana : public qv::test::PolizasDb {
protected:
    void TearDown() override {
        delete w.data();
        PolizasDb::TearDown();
    }
    // Reuses the open window, so a second call reloads the period in the same grid. After the
    // window is deleted the guarded pointer is null and the next call builds a new one.
    void abre(int ejercicio, int mes) {
        if (!w) {
            w = new VSaldos;
            w->show();
        }
        w->ui->edtEjercicio->setText(QString::number(ejercicio));
        w->ui->edtMes->setText(QString::number(mes));
        w->ui->btnEjecutar->click();
    }
    ModeloRejilla *m() { return VSaldos::Modelo(w->ui->grdSaldosIni); }
    // Gives -1 for an account the grid does not list; tests use that both as a precondition and as
    // an expected result.
    int fila(int idCuenta) {
        for (int r = VSaldos::kFijas; r < m()->rowCount(); ++r)
            if (m()->celda(VSaldos::cIDCuentaContable, r) == QString::number(idCuenta)) return r;
        return -1;
    }
    // Types into a cell as the grid's editor would hand the text over.
    bool teclea(int idCuenta, int columna, const QString &texto) {
        return m()->setData(m()->index(fila(idCuenta), columna), texto);
    }
    // Reads the eight amount columns in one sweep, which relies on their constants being
    // consecutive from cDeudorBal to cAcreedorFin. The first two hold what is typed, the last two
    // the final balances.
    QStringList celdas(int idCuenta) {
        QStringList l;
        for (int c = VSaldos::cDeudorBal; c <= VSaldos::cAcreedorFin; ++c) l << m()->celda(c, fila(idCuenta));
        return l;
    }
    // The stored balance of April 2024: "cuenta cargo abono cargobal abonobal" per line.
    QStringList guardado() {
        // Sorted by account id, so the result can be compared with a fixed list; amounts come out
        // with two decimals and no thousands separator.
        qv::db::Query q(business(),
                        QStringLiteral("SELECT d.idcuentacontable, d.cargo, d.abono, d.cargobal, d.abonobal "
                                       "FROM \"saldos iniciales detalles\" d JOIN \"saldos iniciales\" s "
                                       "ON s.idsaldoinicial = d.idsaldoinicial WHERE s.ejercicio = 2024 "
                                       "AND s.mes = 4 ORDER BY d.idcuentacontable"));
        QStringList l;
        for (q.open(); !q.eof(); q.next()) {
            QStringList f{q.field(QStringLiteral("idcuentacontable")).asString()};
            for (const char *c : {"cargo", "abono", "cargobal", "abonobal"})
                f << q.field(QString::fromLatin1(c)).asCurrency().toString(2);
            l << f.join(u' ');
        }
        return l;
    }
    QPointer<VSaldos> w;
};

TEST_F(SaldosInicialesVentana, TypedOnTheNatureSideSavedReloadedAndSavedAgainWithoutDoubling) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmAltaModifSaldosIni2")));
    const int bancos = cuenta(QStringLiteral("102.1")), iva = cuenta(QStringLiteral("209.1")),
              clientes = cuenta(QStringLiteral("103"));
    // Two debits on either side of the balance's date, 30 April. After the save just one line of
    // this account may carry esquemaant = 1: the one of 30 April counts as before, the one of 1
    // May does not.
    movimiento(bancos, QDate(2024, 4, 30), QStringLiteral("Cargo"), 100);
    movimiento(bancos, QDate(2024, 5, 1), QStringLiteral("Cargo"), 100);
    abre(2024, 4);
    ASSERT_GT(fila(bancos), 0);
    ASSERT_GT(fila(iva), 0);
    // Results and expenses are not opening balances; major accounts head groups.
    EXPECT_EQ(fila(cuenta(QStringLiteral("601.3"))), -1);
    // The account's row is loaded hidden under its group. The helpers work on the model, so typing
    // and reading do not need it shown.
    EXPECT_TRUE(w->ui->grdSaldosIni->isRowHidden(fila(bancos)));
    // Only the nature's side takes typing.
    const auto editable = [&](int id, int c) { return bool(m()->flags(m()->index(fila(id), c)) & Qt::ItemIsEditable); };
    EXPECT_TRUE(editable(bancos, VSaldos::cDeudorBal));
    EXPECT_FALSE(editable(bancos, VSaldos::cAcreedorBal));
    EXPECT_TRUE(editable(iva, VSaldos::cAcreedorBal));
    EXPECT_FALSE(editable(iva, VSaldos::cDeudorBal));
    EXPECT_FALSE(editable(bancos, VSaldos::cDeudorFin));

    // Refused text makes setData return false, and the message quotes what was typed.
    EXPECT_FALSE(teclea(bancos, VSaldos::cDeudorBal, QStringLiteral("mil")));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'mil' no es un valor numérico válido."));
    ASSERT_TRUE(teclea(bancos, VSaldos::cDeudorBal, QStringLiteral("1500")));
    // The thousands separator is accepted: "1,500" is the same amount as "1500" in the banks' row.
    ASSERT_TRUE(teclea(iva, VSaldos::cAcreedorBal, QStringLiteral("1,500")));
    // A negative amount leaves the final balances at 0 and is not saved.
    if (clientes > 0 && fila(clientes) > 0) {
        // The totals below still read 1,500.00 on each side and only two accounts are stored, so
        // the -20 reaches neither.
        ASSERT_TRUE(teclea(clientes, VSaldos::cDeudorBal, QStringLiteral("-20")));
    }
    // The sixth column is filled for both accounts whichever side was typed; the final balance
    // stays on the side of the nature, seventh for the banks and eighth for the IVA.
    EXPECT_EQ(celdas(bancos), (QStringList{"1,500.00", "", "", "", "", "1,500.00", "1,500.00", ""}));
    EXPECT_EQ(celdas(iva), (QStringList{"", "1,500.00", "", "", "", "1,500.00", "", "1,500.00"}));
    EXPECT_EQ(w->ui->edtTotCargos->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(w->ui->edtTotAbonos->text(), QStringLiteral("1,500.00"));
    // The major account's row sums its group, without thousands separator.
    int grupo = fila(bancos);
    while (!w->EsGrupo(grupo)) --grupo;
    // The climb from the account's row ends at the nearest group row above it, which must be that
    // of its own major account, 102.
    EXPECT_TRUE(m()->celda(VSaldos::cVacia, grupo).startsWith(QStringLiteral("102 ")));
    EXPECT_EQ(m()->celda(VSaldos::cDeudorBal, grupo), QStringLiteral("1500.00"));
    EXPECT_EQ(m()->celda(VSaldos::cDeudorFin, grupo), QStringLiteral("1500.00"));

    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se guardaron correctamente los saldos iniciales"));
    const QStringList esperado{QStringLiteral("%1 1500.00 0.00 1500.00 0.00").arg(bancos),
                               QStringLiteral("%1 0.00 1500.00 0.00 1500.00").arg(iva)};
    EXPECT_EQ(guardado(), esperado);
    // One ledger line for each saved account.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE tipopoliza = 'Saldo Inicial'")), 2);
    // Lines up to the balance's day belong to the previous scheme.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE esquemaant = 1 AND idcuentacontable = :c"),
                  {{"c", bancos}}),
              1);

    // Reloaded in a fresh window: the typed amounts and the derived columns.
    delete w.data();
    // The old window is gone, so what this one shows can only come from the database.
    abre(2024, 4);
    EXPECT_EQ(celdas(bancos), (QStringList{"1,500.00", "", "", "", "", "1,500.00", "1,500.00", ""}));
    EXPECT_EQ(celdas(iva), (QStringList{"", "1,500.00", "", "", "", "1,500.00", "", "1,500.00"}));
    // The group rows and the totals of the loaded grid, as typing left them.
    EXPECT_EQ(w->ui->edtTotCargos->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(w->ui->edtTotAbonos->text(), QStringLiteral("1,500.00"));
    grupo = fila(bancos);
    while (!w->EsGrupo(grupo)) --grupo;
    EXPECT_EQ(m()->celda(VSaldos::cDeudorBal, grupo), QStringLiteral("1500.00"));
    // A group row writes 0.00 where its accounts leave the cell blank.
    EXPECT_EQ(m()->celda(VSaldos::cDeudorGen, grupo), QStringLiteral("0.00"));
    EXPECT_EQ(m()->celda(VSaldos::cDeudorFin, grupo), QStringLiteral("1500.00"));
    EXPECT_EQ(m()->celda(VSaldos::cAcreedorFin, grupo), QStringLiteral("0.00"));
    int grupoIva = fila(iva);
    while (!w->EsGrupo(grupoIva)) --grupoIva;
    EXPECT_EQ(m()->celda(VSaldos::cAcreedorBal, grupoIva), QStringLiteral("1500.00"));
    EXPECT_EQ(m()->celda(VSaldos::cAcreedorFin, grupoIva), QStringLiteral("1500.00"));
    // Saved again with nothing typed: the details, the single header and the two ledger lines must
    // be the same as before, so a save replaces the period's balance and does not add to it.
    w->ui->btnGuardar->click();
    EXPECT_EQ(guardado(), esperado);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"saldos iniciales\"")), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE tipopoliza = 'Saldo Inicial'")), 2);
}

TEST_F(SaldosInicialesVentana, RefusedLineLeavesTheEarlierBalanceWhole) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int bancos = cuenta(QStringLiteral("102.1")), iva = cuenta(QStringLiteral("209.1"));
    abre(2024, 4);
    // The opening balance balances: the banks' 700.00 against the IVA's.
    ASSERT_TRUE(teclea(bancos, VSaldos::cDeudorBal, QStringLiteral("700")));
    ASSERT_TRUE(teclea(iva, VSaldos::cAcreedorBal, QStringLiteral("700")));
    w->ui->btnGuardar->click();
    // The stored balance and, below, the number of ledger lines are kept to show that the refused
    // save touched neither table.
    const QStringList antes = guardado();
    ASSERT_EQ(antes.size(), 2);
    const qint64 lineas = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));

    // The same window loads the period again, now with the saved 700.00 on both sides.
    abre(2024, 4);
    ASSERT_TRUE(teclea(bancos, VSaldos::cDeudorBal, QStringLiteral("900")));
    ASSERT_TRUE(teclea(iva, VSaldos::cAcreedorBal, QStringLiteral("50")));
    // An account the procedure refuses.
    m()->ponCelda(VSaldos::cIDCuentaContable, fila(iva), QStringLiteral("-7"));
    // The row's id cell now reads -7, so fila(iva) would no longer find it; any typing for that
    // account has to come earlier.
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Hubo errores al guardar los saldos iniciales."));
    // The banks' 900.00 is not kept either, though its own account is a valid one: the save is all
    // or nothing.
    EXPECT_EQ(guardado(), antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), lineas);
}

TEST_F(SaldosInicialesVentana, BalanceDatedAtTheMonthsLastDay) {
    // Month ends that differ: 30 days, February in a leap year and in a common one, and December,
    // whose next day falls in another year.
    const struct {
        int ejercicio, mes;
        QDate fecha;
    } casos[] = {{2024, 4, QDate(2024, 4, 30)},
                 {2024, 2, QDate(2024, 2, 29)},
                 {2023, 2, QDate(2023, 2, 28)},
                 {2024, 12, QDate(2024, 12, 31)}};
    w = new VSaldos;
    w->show();
    for (const auto &c : casos) {
        // The fields are filled without pressing btnEjecutar, so the grid is never loaded and the
        // save takes the period from the fields alone.
        w->ui->edtEjercicio->setText(QString::number(c.ejercicio));
        w->ui->edtMes->setText(QString::number(c.mes));
        // An empty grid still leaves the period's record.
        w->ui->btnGuardar->click();
        EXPECT_EQ(dlg->lastText(), QStringLiteral("Se guardaron correctamente los saldos iniciales"));
        // Only the day is compared; the time part of FechaSaldo is left open.
        EXPECT_EQ(w->FechaSaldo.date(), c.fecha);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"saldos iniciales\" WHERE ejercicio = :y AND mes = :m"),
                      {{"y", c.ejercicio}, {"m", c.mes}}),
                  1);
    }
    // Months 0 and 13 lie just outside the valid range on either side. The year is refused with a
    // message of its own, though month 4 is valid.
    const struct {
        const char *ejercicio, *mes, *mensaje;
    } malos[] = {{"1900", "4", "Capture un ejercicio válido"},
                 {"2024", "13", "Capture un mes válido"},
                 {"2024", "0", "Capture un mes válido"}};
    for (const auto &c : malos) {
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ejercicio));
        w->ui->edtMes->setText(QString::fromLatin1(c.mes));
        w->ui->btnGuardar->click();
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
    }
}

}  // namespace
