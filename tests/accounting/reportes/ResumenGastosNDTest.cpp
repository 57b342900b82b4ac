// The non-deductible expenses summary: the payments of one bank account in a
// month range, in date and number order, their grand total, and the checks
// of the period as a table of cases.
#include "accounting/reportes/TfrmRepResumenGastosND.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "ui_TfrmRepResumenGastosND.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>

namespace {

using VGastosND = TfrmRepResumenGastosND;

// Seeds four cheques with their expense lines in the database, then drives the summary window as a
// user would: choose the bank, type the period, press the button, read the grid. The payments go
// in before the window opens and share one bank account and one expense type, so a row's place and
// amount depend only on date, number and total. The first test follows the results through several
// periods, the second the refusals. The window lives in a guarded pointer that TearDown deletes
// before the database fixture is taken down.
class ResumenGastosND : public qv::test::PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        // A skip raised in the base SetUp returns only from that method, so this one has to stop
        // by itself before it queries anything.
        if (IsSkipped()) return;
        banco = cuenta(QStringLiteral("102.1"));
        // The lowest id is taken on purpose: pago() files its lines under MIN(idtipogastond), and
        // the first column of the grid is compared with this name.
        qv::db::Query q(business(),
                        QStringLiteral("SELECT tipogastond FROM \"tipos gasto nd\" ORDER BY idtipogastond"));
        q.open();
        ASSERT_FALSE(q.eof());
        tipo = q.field(QStringLiteral("tipogastond")).asString();
        // Inserted out of order: cheque 12 before 11 on the same day, and January last of the
        // three in range. A grid in insertion order would fail, and the April payment must stay
        // out of the January to March run.
        pago(QDate(2024, 3, 12), 12, "Multa de tránsito", 1500000);
        pago(QDate(2024, 3, 12), 11, "Recargos", 25050);
        pago(QDate(2024, 1, 31), 3, "Donativo", 1000000);
        pago(QDate(2024, 4, 1), 14, "Fuera del rango", 990000);
    }
    void TearDown() override {
        delete w.data();
        PolizasDb::TearDown();
    }
    // Writes the chain the report reads: a cheque, an expense pointing to it and a detail with the
    // amount. Each link takes the highest id, that of the row just inserted. The total is in
    // ten-thousandths, so 1500000 is 150.00.
    void pago(const QDate &d, int numero, const char *concepto, qint64 total) {
        const QVariant fecha = QDateTime(d, QTime(10, 0));
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "numchequecomp, ejercicio, mes, fecha) VALUES (1, 1, :b, 'Cheque', :n, :nc, 2024, :m, :f)"),
             {{"b", banco}, {"n", numero}, {"nc", QString::number(numero)}, {"m", d.month()}, {"f", fecha}});
        const qint64 cheque = uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques"));
        exec(QStringLiteral("INSERT INTO gastos (idempresa, idsucursal, fecha, idcheque) VALUES (1, 1, :f, :c)"),
             {{"f", fecha}, {"c", cheque}});
        exec(QStringLiteral(
                 "INSERT INTO \"gastos detalles\" (idgasto, descripcion, total, idtipogastond) VALUES "
                 "((SELECT MAX(idgasto) FROM gastos), :d, :t, (SELECT MIN(idtipogastond) FROM \"tipos gasto nd\"))"),
             {{"d", QString::fromUtf8(concepto)}, {"t", total}});
    }
    void abre() {
        w = new VGastosND;
        w->show();
    }
    void corre(const char *ejercicio, const char *mesIni, const char *mesFin) {
        w->ui->edtEjercicio->setText(QString::fromLatin1(ejercicio));
        w->ui->edtMesIni->setText(QString::fromLatin1(mesIni));
        w->ui->edtMesFin->setText(QString::fromLatin1(mesFin));
        w->ui->btnEjecutar->click();
    }
    QStringList fila(int r) {
        ModeloRejilla *m = VGastosND::Modelo(w->ui->grdCheques);
        QStringList l;
        for (int c = 0; c < 5; ++c) l << m->celda(c, r);
        return l;
    }
    // Chooses the demo bank account in the selector.
    static void CuentasElige(QComboBox *c) {
        const int i = c->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
        // findText gives -1 when the text is absent, and entry 0 is refused as well. A failure
        // here leaves only this helper; the calling test goes on.
        ASSERT_GT(i, 0);
        c->setCurrentIndex(i);
    }
    int banco = 0;
    QString tipo;
    QPointer<VGastosND> w;
};

TEST_F(ResumenGastosND, PaymentsOfTheAccountInDateAndNumberOrderWithTheirTotal) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepResumenGastosND")));
    abre();
    corre("2024", "1", "3");
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Seleccione la cuenta de banco"));
    CuentasElige(w->ui->cbxNomBanco);
    EXPECT_EQ(w->IDBancoCuenta, banco);
    // Choosing the account already rewrites the second title row; the run below replaces it with
    // the period.
    EXPECT_EQ(fila(1)[0], QStringLiteral("BANCO DEMOSTRACION: 0123456789"));
    {
        // The payment's bank, found through the account's ledger subaccount.
        qv::db::Query q(business(), QStringLiteral("SELECT DISTINCT nombancoch FROM vista_cheques_gastosnd"));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("nombancoch")).asString(), QStringLiteral("BANCO DEMOSTRACION"));
    }
    corre("2024", "1", "3");
    EXPECT_EQ(fila(1)[0], QStringLiteral("RESUMEN DE GASTOS NO DEDUCIBLES DE ENERO A MARZO DE 2024"));
    EXPECT_EQ(fila(3), (QStringList{tipo, "31/01/2024", "CH-3", "Donativo", "100.00"}));
    // 25050 ten-thousandths are 2.505, shown as 2.51. The total is 1000000 + 25050 + 1500000 =
    // 2525050, that is 252.505, shown as 252.51.
    EXPECT_EQ(fila(4), (QStringList{tipo, "12/03/2024", "CH-11", "Recargos", "2.51"}));
    EXPECT_EQ(fila(5), (QStringList{tipo, "12/03/2024", "CH-12", "Multa de tránsito", "150.00"}));
    EXPECT_EQ(fila(6), (QStringList{"", "", "", "TOTALES  ", "252.51"}));
    // Three fixed rows, three payments and the total.
    EXPECT_EQ(VGastosND::Modelo(w->ui->grdCheques)->rowCount(), 7);

    corre("2024", "3", "3");
    EXPECT_EQ(fila(1)[0], QStringLiteral("RESUMEN DE GASTOS NO DEDUCIBLES DE MARZO 2024"));
    EXPECT_EQ(fila(5)[4], QStringLiteral("152.51"));
    corre("2024", "6", "6");
    // With no payments in June the total follows the headings directly and reads 0.00, not blank.
    EXPECT_EQ(fila(3), (QStringList{"", "", "", "TOTALES  ", "0.00"}));
    w->ui->btnCancelar->click();
    EXPECT_EQ(fila(2), (QStringList{"GASTO", "FECHA", "CHEQUE", "CONCEPTO", "CARGO"}));
}

TEST_F(ResumenGastosND, PeriodChecksInTheirOrder) {
    abre();
    // Chosen first because a run without an account ends in its own message, as the test above
    // shows.
    CuentasElige(w->ui->cbxNomBanco);
    // Each case breaks a single rule. In the last one both months are valid by themselves and only
    // their order is wrong; the focus then goes to the final month.
    const struct {
        const char *ejercicio, *mesIni, *mesFin, *texto;
        const char *foco;
    } casos[] = {{"1900", "1", "3", "Capture un ejercicio válido", "edtEjercicio"},
                 {"2024", "0", "3", "Capture un mes inicial válido", "edtMesIni"},
                 {"2024", "1", "13", "Capture un mes final válido", "edtMesFin"},
                 {"2024", "4", "3", "El mes final debe ser mayor o igual al mes inicial", "edtMesFin"}};
    for (const auto &c : casos) {
        corre(c.ejercicio, c.mesIni, c.mesFin);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.texto));
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco))
            << c.texto;
        // A refused period leaves the fixed rows alone, with not even a total row.
        EXPECT_EQ(VGastosND::Modelo(w->ui->grdCheques)->rowCount(), VGastosND::kFijas);
    }
}

}  // namespace
