// The loan and transfer panels driven in the payment window on the demo
// firm: a loan to an employee picked in its row and saved, its debtor
// document numbered as the row showed; an amount without a debtor refused
// with nothing written; a transfer to another peso account saved as a
// voucher of that account's deposit of the month, which deleting the
// payment from the window removes.
#include "data/TfuncPrestamos.h"
#include "payments/TfrmPrestamos.h"
#include "payments/TfrmPrestamosBancarios.h"
#include "payments/TfrmTraspasoCta.h"
#include "tests/payments/PagosVariosFixture.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmPrestamos.h"
#include "ui_TfrmPrestamosBancarios.h"

#include <QCheckBox>
#include <QTest>
#include "ui_TfrmTraspasoCta.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

// The template lays the loan and transfer helpers over the window fixture passed to it, so the
// tests here can use both sets.
class VentanaPagosVarios : public PagosVariosDe<VentanaCheques> {
public:
    // Returns the common panel interface, from which each test casts to the class it expects.
    // Visibility is asked of panel(), the widget behind that interface.
    PanelPago *abreKind(const char *importe, const char *tipo) {
        abre();
        encabezado(importe);
        elige(u()->cbxTituloOperacion, QStringLiteral("Préstamos"));
        elige(u()->cbxTipoOperacion, QString::fromUtf8(tipo));
        PanelPago *p = w->PanelDe(QString::fromUtf8(tipo));
        EXPECT_TRUE(p && p->panel()->isVisibleTo(w)) << tipo;
        return p;
    }
    // Relies on the newest payment having the highest id, so it is meaningful only after a save
    // that was confirmed as successful.
    int ultimoCheque() { return int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques"))); }
};

TEST_F(VentanaPagosVarios, ALoanToAnEmployeeIsSavedWithItsDebtorDocument) {
    // The subaccount is obtained before the window opens, so that the panel can offer the employee
    // among its names.
    const int cuenta = subcuenta("DEUDORES EMPLEADOS", "JUAN PEREZ");
    auto *panel = dynamic_cast<TfrmPrestamos *>(abreKind("1500", "Préstamos a empleados"));
    ASSERT_NE(panel, nullptr);
    qv::ui::Grid *g = panel->ui->grdPres;
    const QString numero = g->cell(TfrmPrestamos::cNumero, 1);
    EXPECT_EQ(numero.toInt(), PrimerNumeroPrestamo());
    EXPECT_TRUE(panel->Nombres().contains(QStringLiteral("JUAN PEREZ")));

    // An amount without a debtor is refused and nothing is written.
    const qint64 antes = escritos();
    // The row covers the whole payment, which brings the balance to 0.00 and leaves the missing
    // debtor as the only reason to refuse.
    g->setCell(TfrmPrestamos::cImporte, 1, QStringLiteral("1,500.00"));
    panel->EditingDone();
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    EXPECT_TRUE(
        dlg->texts().contains(QStringLiteral("Seleccione correctamente la cuenta de préstamos a empleados. Fila: 1")));
    EXPECT_EQ(escritos(), antes);

    // Enter at the end adds a row numbered after it.
    panel->AgregaFila();
    EXPECT_EQ(g->cell(TfrmPrestamos::cNumero, 2).toInt(), numero.toInt() + 1);

    // The refused save left the capture in place, so only the name has to be added. Row 2 stays
    // without an amount, and it does not hinder the save.
    panel->EligeNombre(1, QStringLiteral("JUAN PEREZ"));
    // Choosing the name also writes the id of its subaccount in the row, the same account that is
    // charged below.
    EXPECT_EQ(g->cell(TfrmPrestamos::cIDSubCta, 1).toInt(), cuenta);
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int cheque = ultimoCheque();
    EXPECT_EQ(movido(cheque, "Cargo", cuenta), pesos("1500"));
    // The number offered when the panel opened must be the one stored, unaffected by the refused
    // attempt or by the extra row numbered after it.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT numdocumento FROM \"deudores diversos\" WHERE idcheque = :c"), {{"c", cheque}}),
        numero.toInt());
}

// "Con IVA Intereses" and "Con IVA Moratorios" ticked put the IVA of those
// parts in the instalment's row, and the save registers it part by part.
TEST_F(VentanaPagosVarios, TheIVABoxesOfABankInstalmentSplitItsIVA) {
    // The chart's default-interest subaccount, by its fixed name.
    {
        const int moratorios = subcuenta("GASTOS FINANCIEROS", "Intereses Moratorios");
        // The fixed name is a column apart from the account's visible name, so it is written
        // directly. This is done before the window opens, to have it in place when the instalment
        // is saved.
        db::Query q(business(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = "
                                               "'Intereses Moratorios' WHERE idcuentacontable = :c"));
        q.bind(QStringLiteral("c"), moratorios);
        q.exec();
    }
    const int cuenta = subcuenta("PRESTAMOS BANCARIOS CORTO PLAZO", "BANCO DEMOSTRACION");
    const int prestamo = TfuncPrestamos(f()).AltaPrestamo(
        QStringLiteral("Bancario"), QStringLiteral("Pagaré"), cuenta, 14, QDate(2024, 1, 10).startOfDay(),
        QStringLiteral("Corto Plazo"), QStringLiteral("Fijo"), pesos("20"), 12, pesos("10000"), pesos("12000"),
        pesos("16"), QDate(2024, 12, 10).startOfDay(), 0, 0, 0);
    ASSERT_GT(prestamo, 0) << f().MensajeError.toStdString();
    auto *panel = dynamic_cast<TfrmPrestamosBancarios *>(abreKind("1290", "Pago a préstamos bancarios"));
    ASSERT_NE(panel, nullptr);
    elige(panel->ui->cbxPresBan, QStringLiteral("BANCO DEMOSTRACION"));
    qv::ui::Grid *g = panel->ui->grdPresBan;
    ASSERT_EQ(g->cell(TfrmPrestamosBancarios::cIDPrestamo, 1).toInt(), prestamo);
    // The parts add up to 1,000.00 + 200.00 + 50.00 = 1,250.00; the 40.00 missing to reach the
    // payment of 1,290.00 is the IVA that the two boxes bring in.
    g->setCell(TfrmPrestamosBancarios::cCapital, 1, QStringLiteral("1,000.00"));
    g->setCell(TfrmPrestamosBancarios::cInteres, 1, QStringLiteral("200.00"));
    g->setCell(TfrmPrestamosBancarios::cMoratorios, 1, QStringLiteral("50.00"));
    // The cells are written from code, so the row is recalculated explicitly. With both boxes
    // clear the interest carries no IVA.
    panel->CalculaFila(1);
    EXPECT_EQ(g->cell(TfrmPrestamosBancarios::cIVA, 1), QStringLiteral("0.00"));
    // A simulated mouse click goes through the same signals as a user's, whereas setChecked()
    // would not emit clicked().
    QTest::mouseClick(panel->ui->chkIVAInt, Qt::LeftButton);
    // The loan's 16 % on the interest of 200.00 is 32.00. Capital bears no IVA.
    EXPECT_EQ(g->cell(TfrmPrestamosBancarios::cIVA, 1), QStringLiteral("32.00"));
    QTest::mouseClick(panel->ui->chkIVAMora, Qt::LeftButton);
    // The second box adds to the first: 16 % of 50.00 is 8.00, and 32.00 + 8.00 = 40.00.
    EXPECT_EQ(g->cell(TfrmPrestamosBancarios::cIVA, 1), QStringLiteral("40.00"));
    EXPECT_EQ(g->cell(TfrmPrestamosBancarios::cTotal, 1), QStringLiteral("1,290.00"));
    // The share of the default interest is also kept in a column of its own, because the register
    // stores each part apart and the sum of 40.00 could not be divided again.
    EXPECT_EQ(g->cell(TfrmPrestamosBancarios::cIVAMora, 1), QStringLiteral("8.00"));
    EXPECT_EQ(panel->ui->edtTotalPresBan->text(), QStringLiteral("1,290.00"));
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    // The amounts are compared in their stored integer form, so the expected 32.00 and 8.00 are
    // bound through raw(). The zero in ivaotros shows that no IVA went to a third part.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prestamos registro\" WHERE idcheque = :c AND ivaint = :i "
                                 "AND ivamoratorios = :m AND ivaotros = 0"),
                  {{"c", ultimoCheque()}, {"i", qlonglong(pesos("32").raw())}, {"m", qlonglong(pesos("8").raw())}}),
              1);
}

TEST_F(VentanaPagosVarios, ATransferShowsAsAVoucherAndItsDeletionRemovesIt) {
    const int destino = cuentaBanco("3", "Pesos");
    auto *panel = dynamic_cast<TfrmTraspasoCta *>(abreKind("1500", "Traspaso Cta"));
    ASSERT_NE(panel, nullptr);
    // The ids of the accounts run parallel to the items of the combo, so the position of the id
    // gives the text to choose. An id not found gives -1, which the assertion stops.
    const int i = panel->cbxTrasCtaCHID.indexOf(QString::number(destino));
    ASSERT_GT(i, 0);
    elige(panel->ui->cbxTrasCtaCH, panel->ui->cbxTrasCtaCH->itemText(i));
    // Both accounts are in pesos, so the exchange rate and the converted amount have no use and
    // stay hidden.
    EXPECT_FALSE(panel->ui->edtTipoCambioTras->isVisibleTo(panel));
    EXPECT_FALSE(panel->ui->edtCantidadTrasTC->isVisibleTo(panel));

    // No amount: refused before anything is written.
    const qint64 antes = escritos();
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    EXPECT_EQ(escritos(), antes);

    // The failed attempt leaves the destination chosen, so typing the amount is enough to complete
    // the capture.
    escribe(panel->ui->edtTrasCtaCH, QStringLiteral("1500"));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int cheque = ultimoCheque();
    EXPECT_EQ(movido(cheque, "Cargo", destino), pesos("1500"));
    // The payment's ledger line names the voucher as its second reference. The id is read now
    // because after the deletion it is the only means to ask whether the voucher is gone.
    const int ficha = int(uno(QStringLiteral("SELECT iddocumentoref2 FROM contabilidad WHERE documento = 'CH' AND "
                                             "iddocumento = :c AND documentoref2 = 'Ficha'"),
                              {{"c", cheque}}));
    ASSERT_GT(ficha, 0);
    // The voucher must hang from a deposit of the destination account; one made in the paying
    // account would also exist but would fail this join.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" f JOIN depositos d ON d.iddeposito = "
                                 "f.iddeposito WHERE f.idficha = :f AND d.idbancocuenta = :c AND d.numdeposito = 6"),
                  {{"f", ficha}, {"c", destino}}),
              1);

    // The row is confirmed to be this payment before it is ticked for deletion.
    ASSERT_EQ(u()->grdCheques->cell(6, 1), QString::number(cheque));
    u()->grdCheques->setChecked(0, 1, true);
    dlg->answer(qv::ui::Answer::Yes);
    u()->btnEliminarSel->click();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c"), {{"c", cheque}}), 0);
    // The payment's own row disappearing is not enough: a voucher left behind would keep the
    // 1,500.00 as income of the destination account.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", ficha}}), 0);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Two pending commissions of the demo salesman, of 500.00 and 400.00 (the
// second with IVA 16 % of 55.17 on its 400.00).
class VentanaComisiones : public VentanaPagosVarios {
public:
    // Inserts the commission directly, with the money and the percentage in their stored integer
    // form. Both commissions belong to the same invoice, and numero tells them apart.
    int comision(int factura, int numero, const char *total, const char *iva, int cuenta) {
        exec(QStringLiteral("INSERT INTO comisiones (idempresa, idsucursal, idvendedor, idfactura, numcomision, "
                            "fecharegistro, porciva, iva, totalcomision, idmoneda, idcuentacontable, estadoregistro) "
                            "VALUES (1, 1, :v, :f, :n, '2024-06-01', :pi, :i, :t, :m, :c, 'Activo')"),
             {{"v", vendedor()},
              {"f", factura},
              {"n", numero},
              {"pi", qlonglong(pesos("16").raw())},
              {"i", qlonglong(pesos(iva).raw())},
              {"t", qlonglong(pesos(total).raw())},
              {"m", f().IDMonedaPorTipo(QStringLiteral("Pesos"))},
              {"c", cuenta}});
        return int(uno(QStringLiteral("SELECT MAX(idcomision) FROM comisiones")));
    }
    // Takes the lowest id, so repeated calls refer to the same salesman.
    int vendedor() { return int(uno(QStringLiteral("SELECT MIN(idvendedor) FROM vendedores"))); }
};

TEST_F(VentanaComisiones, AplicarSpreadsTheBalanceAndTheSavePaysEachCommission) {
    // The subaccount of the salesman is given to both commissions, so the payment is expected to
    // charge it once or twice for 700.00 in all.
    const int cuenta = subcuenta("COMISIONES POR PAGAR", "LAURA RAMIREZ SOTO");
    const int factura = int(uno(QStringLiteral("SELECT MIN(idfactura) FROM facturas")));
    const QString numFactura =
        QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"), {{"f", factura}}));
    const int primera = comision(factura, 1, "500", "0", cuenta);
    const int segunda = comision(factura, 2, "400", "55.17", cuenta);
    abre();
    // The header is filled field by field and not by encabezado(), with the salesman as
    // beneficiary. The amount is entered before applying, as the proposals are limited by it.
    elige(u()->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    escribe(u()->edtFechaCheque, QStringLiteral("20/06/2024"));
    elige(u()->cbxAplicarA, QStringLiteral("Cheque"));
    elige(u()->cbxTituloOperacion, QStringLiteral("Préstamos"));
    elige(u()->cbxTipoOperacion, QStringLiteral("Comisiones por pagar"));
    u()->cbxBeneficiario->setEditText(QStringLiteral("LAURA RAMIREZ SOTO"));
    u()->btnSelCteAnt->click();
    escribe(u()->edtImporte, QStringLiteral("700"));
    auto *panel = w->PanelDe(QStringLiteral("Comisiones por pagar"));
    ASSERT_NE(panel, nullptr);
    // The controls are found by object name, so renaming them in the form makes findChild() return
    // null.
    auto *lista = panel->panel()->findChild<QListWidget *>(QStringLiteral("lbxComisiones"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 2);
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setSelected(true);
    auto *aplicar = panel->panel()->findChild<QPushButton *>(QStringLiteral("btnAplicarComisiones"));
    aplicar->click();
    aplicar->click();  // applying the same items again adds nothing
    auto *g = panel->panel()->findChild<qv::ui::Grid *>(QStringLiteral("grdComisiones"));
    ASSERT_EQ(g->rowCount(), 3);
    // A commission is shown as its invoice number, a hyphen and its own number within that
    // invoice.
    EXPECT_EQ(g->cell(2, 1), numFactura + QStringLiteral("-1"));
    // The balance is spent in order: the first takes its 500.00 and the second gets 700.00 -
    // 500.00 = 200.00 of its 400.00.
    EXPECT_EQ(g->cell(5, 1), QStringLiteral("500.00"));
    EXPECT_EQ(g->cell(5, 2), QStringLiteral("200.00"));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));

    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"))
        << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    const int cheque = ultimoCheque();
    EXPECT_EQ(movido(cheque, "Cargo", cuenta), pesos("700"));
    // Only the IVA of the part paid is moved: 55.17 × 200 / 400 = 27.585, rounded to 27.59. The
    // first commission has no IVA and adds nothing. A charge and a credit of the same amount keep
    // the movement balanced.
    EXPECT_EQ(movido(cheque, "Cargo", ivaRec16), pesos("27.59"));
    EXPECT_EQ(movido(cheque, "Abono", iva16), pesos("27.59"));
    const auto saldo = [&](int id) {
        return Currency::fromRaw(uno(
            QStringLiteral("SELECT saldoapagar FROM vista_comisiones_vendedores WHERE idcomision = :c"), {{"c", id}}));
    };
    EXPECT_EQ(saldo(primera), Currency());
    // 400.00 - 200.00 = 200.00 remains payable, while the first commission is settled.
    EXPECT_EQ(saldo(segunda), pesos("200"));
}

}  // namespace
}  // namespace qv::test
