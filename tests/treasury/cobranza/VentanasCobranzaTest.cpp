// The voucher list with its deletion, the collection report and the
// collection reports against the bank statement, driven through their
// widgets on the demo firm.
#include "data/Tfunc.h"
#include "platform/ui/Grid.h"
#include "tests/treasury/cobranza/CobranzaFixture.h"
#include "treasury/cobranza/TfrmModDepositos.h"
#include "treasury/cobranza/TfrmRepCobranza.h"
#include "treasury/cobranza/TfrmRepConciliaRepCobEdoCta.h"
#include "treasury/depositos/TfrmAltaDepositosCFDI.h"
#include "ui_TfrmAltaDepositosCFDI.h"
#include "ui_TfrmModDepositos.h"
#include "ui_TfrmRepCobranza.h"
#include "ui_TfrmRepConciliaRepCobEdoCta.h"

#include <QTableView>

namespace {

using qv::Currency;
using qv::test::CuentaDemo;
using qv::test::money;

// Adds nothing to its base: it only gives these window tests a suite name of their own, while the
// data helpers, the widget helpers and the recorded dialogs come through Cobranza.
class VentanasCobranza : public qv::test::Cobranza {};

// Three vouchers ticked: the first is refused (a later voucher paid its
// invoice since), the other two are deleted and give their invoices their
// balances back; the refusal is told once, naming the voucher, and the
// refused voucher stays listed, unticked.
TEST_F(VentanasCobranza, EachTickedVoucherIsDeletedOnItsOwn) {
    // The order of collections matters. Invoice a gets 50.00 from voucher 1 and then 30.00 from
    // voucher 3, leaving 116 − 50 − 30 = 36; that later payment is what makes voucher 1 refusable.
    // Invoice b is paid in full by voucher 2.
    const int a = factura(911, "116"), b = factura(912, "116");
    const int primera = ficha(1, 3, "50"), dos = ficha(2, 4, "116"), tres = ficha(3, 5, "30");
    cobra(primera, a, "50", 3);
    cobra(dos, b, "116", 4);
    cobra(tres, a, "30", 5);
    ASSERT_EQ(saldo(a), money("36"));
    ASSERT_EQ(saldo(b), Currency());

    // Account, year and month are handed over on opening, so the fields checked below are filled
    // before any click.
    auto *w = abre<TfrmModDepositos>("TfrmModDepositos", {{QStringLiteral("Origen"), QStringLiteral("Alta Depósitos")},
                                                          {QStringLiteral("CuentaBanco"), CuentaDemo},
                                                          {QStringLiteral("Ejercicio"), 2024},
                                                          {QStringLiteral("Mes"), 6}});
    auto *u = w->ui.get();
    EXPECT_EQ(u->cbxNomBanco->currentText(), CuentaDemo);
    EXPECT_EQ(u->edtRepCob->text(), QStringLiteral("6"));
    EXPECT_EQ(u->grdDepositos->rowCount(), 2) << "the list waits for Ejecutar";
    clic(u->btnEjecutar);
    qv::ui::Grid *g = u->grdDepositos;
    // Row 0 is not a voucher: the three vouchers take rows 1 to 3, hence four rows. The count is 2
    // before the run and also with a single voucher, so a count of 2 alone does not prove that one
    // is listed.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->rowTexts(1).mid(1, 4), (QStringList{QStringLiteral("1"), QStringLiteral("03/06/2024"),
                                                     QStringLiteral("Fac T911"), QStringLiteral("50.00")}));
    EXPECT_EQ(u->edtTotalDeposito->text(), QStringLiteral("196.00"));
    for (int r = 1; r <= 3; ++r) g->setChecked(TfrmModDepositos::colMarca, r, true);

    // Dropping earlier messages lets the indexes below count from the deletion. The answer has to
    // be set before the click, because the confirmation comes up while the click is being handled.
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    clic(u->btnEliminarFicha);
    const QStringList textos = dlg->texts();
    ASSERT_EQ(textos.size(), 3) << textos.join(u'\n').toStdString();
    EXPECT_EQ(textos[0], QStringLiteral("Se eliminarán las ficha(s) seleccionada(s): 1, 2, 3"));
    // The refusal must end in the number of voucher 1, and the size check makes sure there is some
    // text in front of that number.
    EXPECT_TRUE(textos[2].endsWith(QStringLiteral(" 1"))) << textos[2].toStdString();
    EXPECT_GT(textos[2].size(), 2);

    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(TfrmModDepositos::colNumFicha, 1), QStringLiteral("1"));
    EXPECT_FALSE(g->isChecked(TfrmModDepositos::colMarca, 1));
    EXPECT_EQ(u->edtTotalDeposito->text(), QStringLiteral("50.00"));
    // Only voucher 3's 30.00 returns to invoice a, 36 + 30 = 66, since the refused voucher keeps
    // its 50.00 applied; b gets its whole 116.00 back.
    EXPECT_EQ(saldo(a), money("66"));
    EXPECT_EQ(saldo(b), money("116"));
    // Both the vouchers and their payment rows in the invoice register must be gone; a restored
    // balance alone would not show that.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM \"fichas deposito\" WHERE idficha IN (:d, :t)", {{"d", dos}, {"t", tres}}), 0);
    EXPECT_EQ(
        uno("SELECT COUNT(*) FROM \"facturas registro\" WHERE idfichadeposito IN (:d, :t)", {{"d", dos}, {"t", tres}}),
        0);
}

// The deposit window opens the voucher list over itself, modal, on its
// account and month, with the caller key "Alta Depósitos".
TEST_F(VentanasCobranza, DepositWindowOpensTheVoucherList) {
    auto *d = abre<TfrmAltaDepositosCFDI>("TfrmAltaDepositosCFDI");
    elige(d->ui->cbxNomBanco, CuentaDemo);
    d->ui->edtEjercicio->setText(QStringLiteral("2024"));
    // May, unlike the June of the other tests, shows that the list takes the month typed here.
    d->ui->edtMes->setText(QStringLiteral("5"));
    ASSERT_TRUE(d->ui->btnEliminarFicha->isEnabled());
    clic(d->ui->btnEliminarFicha);
    ASSERT_NE(frmModDepositos, nullptr) << dlg->texts().join(u'|').toStdString();
    // A QPointer turns null if the window is destroyed earlier, so the delete at the end can never
    // hit a dangling pointer.
    QPointer<QWidget> lista = frmModDepositos;
    EXPECT_EQ(frmModDepositos->Origen, QStringLiteral("Alta Depósitos"));
    EXPECT_EQ(frmModDepositos->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(frmModDepositos->ui->cbxNomBanco->currentText(), CuentaDemo);
    EXPECT_EQ(frmModDepositos->ui->edtMes->text(), QStringLiteral("5"));
    EXPECT_EQ(frmModDepositos->ui->edtRepCob->text(), QStringLiteral("5"));
    clic(d->ui->btnRepCob);
    ASSERT_NE(frmRepCobranza, nullptr);
    EXPECT_EQ(frmRepCobranza->Origen, QStringLiteral("Alta Depósitos"));
    delete frmRepCobranza;
    delete lista.data();
}

// "No" at the confirmation deletes nothing.
TEST_F(VentanasCobranza, DeclinedDeletionLeavesEverything) {
    const int a = factura(921, "116");
    cobra(ficha(1, 3, "50"), a, "50", 3);
    auto *w = abre<TfrmModDepositos>("TfrmModDepositos");
    auto *u = w->ui.get();
    // Opened without caller values, the window needs its account, year and month entered by hand
    // before the run.
    elige(u->cbxNomBanco, CuentaDemo);
    u->edtEjercicio->setText(QStringLiteral("2024"));
    u->edtMes->setText(QStringLiteral("6"));
    clic(u->btnEjecutar);
    ASSERT_EQ(u->grdDepositos->rowCount(), 2);
    u->grdDepositos->setChecked(TfrmModDepositos::colMarca, 1, true);
    dlg->answer(qv::ui::Answer::No);
    clic(u->btnEliminarFicha);
    // 116 − 50 = 66: the collection still stands. A deletion would have brought the balance back
    // to 116.
    EXPECT_EQ(saldo(a), money("66"));
    EXPECT_EQ(u->grdDepositos->rowCount(), 2);
}

// The collection report of the newest voucher's deposit, with the print
// builder's rows below its four title rows; the checks of a run.
TEST_F(VentanasCobranza, CollectionReportRunsOnTheNewestDeposit) {
    const int a = factura(931, "116");
    cobra(ficha(4, 8, "40"), a, "40", 8);
    auto *w = abre<TfrmRepCobranza>("TfrmRepCobranza");
    auto *u = w->ui.get();
    EXPECT_EQ(u->cbxNomBanco->currentText(), CuentaDemo);
    EXPECT_EQ(u->edtEjercicio->text(), QStringLiteral("2024"));
    EXPECT_EQ(u->edtMes->text(), QStringLiteral("6"));
    EXPECT_FALSE(u->edtRepCob->isEnabled());
    clic(u->btnEjecutar);
    EXPECT_EQ(dlg->texts(), QStringList());
    // celda takes the column first and the row second, whereas Qt's columnSpan below takes the row
    // first: celda(0, 6) and columnSpan(6, 0) speak of the same cell.
    const ModeloRejilla *m = MarcoReporte::Modelo(u->grdDepositos);
    EXPECT_EQ(m->celda(0, 2), QStringLiteral("REPORTE DE COBRANZA  JUNIO 2024"));
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("BANCO DEMOSTRACION: 0123456789"));
    // Rows 0 to 3 are titles, row 4 the invoice line, row 5 the voucher's total and row 6 the
    // grand total. The line's 76.00 is the balance left, 116 − 40.
    ASSERT_EQ(m->rowCount(), 7);
    EXPECT_EQ(m->celda(1, 4), QStringLiteral("FAC: T931"));
    EXPECT_EQ(m->celda(5, 4), QStringLiteral("76.00"));
    EXPECT_EQ(m->celda(0, 5), QStringLiteral("Total Ficha  4"));
    EXPECT_EQ(m->celda(0, 6), QStringLiteral("GRAN TOTAL  "));
    EXPECT_EQ(u->grdDepositos->columnSpan(6, 0), 2);

    struct Caso {
        const char *mes, *mensaje;
    };
    // 13 and 0 lie just outside the valid months 1 to 12. The first pass also proves the clearing,
    // as the grid still holds the seven rows of the good run.
    for (const Caso &c :
         {Caso{"13", "Capture un número de mes válido"}, Caso{"0", "Capture un número de mes válido"}}) {
        dlg->clear();
        u->edtMes->setText(QString::fromLatin1(c.mes));
        clic(u->btnEjecutar);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(m->rowCount(), 4) << "a refused run leaves no data rows";
    }
}

// "VAZID" types its report number and gets the listing by payment type.
TEST_F(VentanasCobranza, VazidListsByPaymentType) {
    // The company key is set before the window opens, because the report number field is checked
    // as soon as it is open. Lower case is enough to select this layout.
    dbm().ClaveEmpresa = QStringLiteral("vazid");
    const int a = factura(941, "116", "CONTADO");
    cobra(ficha(1, 8, "16"), a, "16", 8);
    auto *w = abre<TfrmRepCobranza>("TfrmRepCobranza");
    auto *u = w->ui.get();
    EXPECT_TRUE(u->edtRepCob->isEnabled());
    clic(u->btnEjecutar);
    const ModeloRejilla *m = MarcoReporte::Modelo(u->grdDepositos);
    ASSERT_EQ(m->rowCount(), 7);
    // This layout shows the bare invoice number, without the "FAC: T" of the print layout. The
    // cash invoice falls under the CONTADO total in row 5, and row 6 closes with the 16.00
    // collected.
    EXPECT_EQ(m->celda(1, 4), QStringLiteral("941"));
    EXPECT_EQ(m->celda(0, 5), QStringLiteral("TOTAL CONTADO"));
    EXPECT_EQ(m->celda(4, 6), QStringLiteral("16.00"));
}

// 10,000.00 of invoices collected in June against 9,500.00 on the June
// statement: the difference 500.00, the year's totals, and the checks.
TEST_F(VentanasCobranza, ReconciliationSetsReportsAgainstStatement) {
    const int a = factura(951, "11600");
    const int f1 = ficha(1, 10, "10000");
    cobra(f1, a, "10000", 10);
    // The statement is created first because its line needs the id it returns.
    const int edo = f().AltaEstadoCuenta(banco, 2024, 6, Currency(), money("9500"));
    ASSERT_GT(edo, 0) << f().MensajeError.toStdString();
    Tfunc::EstadoCuentaDetalle d;
    d.idEstadoCuenta = edo;
    d.fecha = QDateTime(QDate(2024, 6, 11), QTime(0, 0));
    d.abono = money("9500");
    d.idTipoMovimiento =
        int(uno("SELECT idtipomovimiento FROM \"tipos movimiento\" WHERE tipomovimientofijo = 'DEP.'"));
    // The statement line is tied to the voucher although the amounts differ, 9,500.00 against
    // 10,000.00; that gap is the 500.00 expected in June.
    d.idFicha = f1;
    ASSERT_GT(f().AltaEstadoCuentaDetalles(d), 0) << f().MensajeError.toStdString();

    auto *w = abre<TfrmRepConciliaRepCobEdoCta>("TfrmRepConciliaRepCobEdoCta");
    auto *u = w->ui.get();
    const ModeloRejilla *m = MarcoReporte::Modelo(u->grdConcilia);
    // The 34 rows exist before any run, so the cells below can be read at fixed positions.
    ASSERT_EQ(m->rowCount(), 34);
    // With no account chosen, the run stops at that message; the year is tested only after an
    // account is picked.
    clic(u->btnEjecutar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione la cuenta de banco")});
    elige(u->cbxNomBanco, CuentaDemo);
    u->edtEjercicio->setText(QStringLiteral("1900"));
    dlg->clear();
    clic(u->btnEjecutar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture correctamente el ejercicio")});
    u->edtEjercicio->setText(QStringLiteral("2024"));
    dlg->clear();
    clic(u->btnEjecutar);
    EXPECT_EQ(dlg->texts(), QStringList());
    // January stands in row 5, so June is five rows further down, row 10; the year's totals are in
    // row 17, after December.
    const int junio = 5 + 5;
    EXPECT_EQ(m->celda(0, junio), QStringLiteral("JUNIO"));
    EXPECT_EQ((QStringList{m->celda(1, junio), m->celda(2, junio), m->celda(3, junio)}),
              (QStringList{QStringLiteral("10,000.00"), QStringLiteral("9,500.00"), QStringLiteral("500.00")}));
    // May has nothing on either side, and its difference stays blank instead of reading 0.00.
    EXPECT_EQ(m->celda(3, junio - 1), QString()) << "equal months keep an empty difference";
    EXPECT_EQ(m->celda(1, 17), QStringLiteral("10,000.00"));
    EXPECT_EQ(m->celda(2, 17), QStringLiteral("9,500.00"));
    EXPECT_EQ(m->celda(17, 33), QStringLiteral("0.00"));
    // The run must replace the placeholder title with some other text that is not empty.
    EXPECT_FALSE(m->celda(0, 2).isEmpty());
    EXPECT_NE(m->celda(0, 2), QStringLiteral("BANCO CTA."));
}

}  // namespace
