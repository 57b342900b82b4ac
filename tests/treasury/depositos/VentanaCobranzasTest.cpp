// The remission, receipt, factoring and debit-note panels of the deposit
// window run offscreen on the demo firm: loaded from the keyboard, spread
// and saved, with the save's balance question and refusals.
#include "tests/treasury/depositos/VentanaDepositoFixture.h"
#include "treasury/depositos/PanelFactoraje.h"
#include "treasury/depositos/PanelNotasCargo.h"
#include "treasury/depositos/PanelRecibos.h"
#include "treasury/depositos/PanelRemisiones.h"
#include "ui_PanelFactoraje.h"
#include "ui_PanelNotasCargo.h"
#include "ui_PanelRecibos.h"
#include "ui_PanelRemisiones.h"
#include "ui_TfrmAltaDepositosCFDI.h"

namespace qv::test {
namespace {

// Drives the collection panels of the deposit window through their own widgets and compares three
// things: the rows a panel holds, the texts of the boxes shown, and the balances left in the
// database. A test first creates its notes, receipts, remissions or invoices, then has ficha open
// the window with a finished header, takes the panel of its class and types the document numbers.
// The save comes last, because it turns the panel's rows into stored voucher lines. The recorded
// box texts are shared by the whole test, so they are emptied before the save whose messages are
// compared.
class VentanaCobranzas : public VentanaDeposito {
protected:
    // Set in the constructor because GoogleTest calls SetUp only after the fixture is built, so
    // the flag already stands when the base classes prepare the firm.
    VentanaCobranzas() { conAgencia = true; }
    // Empties the recorded texts first, so a comparison after it sees just what the save said. It
    // queues no answer. A save that is expected to ask something has to queue one between the
    // clear and the click, as RecibosConTolerancia does.
    void guardar(TfrmAltaDepositosCFDI *w) {
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    }
    qint64 fichas() { return uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\"")); }
};

// A peso note collected on the dollar account: the window admits it and the
// dollars still free pay it.
TEST_F(VentanaCobranzas, NotaEnPesosEnCuentaEnDolares) {
    // The voucher's 100.00 comes off the note's 250.00, so 150.00 must remain at the end.
    const int n = nota(70, false, Currency(250), Currency(250));
    auto *w = ficha("100.00", "Notas de cargo", "BANCO DOLARES (US$)  - 555");
    auto *p = panel<PanelNotasCargo>(w);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(w->PanelVisible(), p) << dlg->texts().join(u'|').toStdString();
    // setText moves no focus and does not count as user typing, so the balance is recalculated by
    // an explicit call before a note is entered.
    w->ui->edtTipoCambio->setText(QStringLiteral("18.00"));
    w->CalculaSaldoFicha();
    escribeComoUsuario(p->ui->edtNota1, QStringLiteral("NC70"));
    QTest::keyClick(p->ui->edtNota1, Qt::Key_Return);
    // Return in the still empty second field closes the list of numbers; the row is counted only
    // after it.
    QTest::keyClick(p->ui->edtNota2, Qt::Key_Return);
    ASSERT_EQ(p->filas.size(), 1u) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
    guardar(w);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    EXPECT_EQ(saldoNota(n), Currency(150));
}

// Receipt 90 owes 103.00 and the voucher brings 100.00: the spread forgives
// 3.00 (tolerance 5.00).  On a fiscal account of an agency the save asks to
// send the difference to non-deductible expenses; on a non-fiscal account
// it is refused; raising the row past the tolerance is refused by the
// header check.
TEST_F(VentanaCobranzas, RecibosConTolerancia) {
    dbm().ClaveEmpresa = QStringLiteral("AGENCIA VIAJES");
    dbm().CantidadTolerancia = Currency(5);
    // Each case carries the fiscal flag of the account, an optional amount typed over the spread,
    // the exact boxes in order and whether one more voucher must exist. In the last case 106.00
    // against 100.00 is a difference of 6.00, more than the 5.00 allowed, so the header refuses it
    // before asking about the difference.
    const struct {
        const char *caso;
        bool fiscal;
        const char *editado;  // the amount typed over the spread's, or null
        QStringList mensajes;
        bool guarda;
    } casos[] = {
        {"cuenta fiscal",
         true,
         nullptr,
         {QStringLiteral("Se enviará la diferencia a la Cta. Gastos No Deducibles"),
          QStringLiteral("La ficha se guardó correctamente")},
         true},
        {"cuenta no fiscal",
         false,
         nullptr,
         {QStringLiteral("El saldo de la ficha debe ser cero, no se puede ir a otros ingresos en esta cuenta de "
                         "banco")},
         false},
        {"más allá de la tolerancia",
         true,
         "106.00",
         {QStringLiteral("El total de los conceptos cobrados es mayor al total de la ficha. ")},
         false},
    };
    // Raised before use, so the cases collect receipts 91, 92 and 93. The cases share one database
    // and the first receipt ends up paid, so a number cannot serve twice.
    int numero = 90;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Has to come before ficha, which opens the window and selects this account.
        exec(QStringLiteral("UPDATE \"bancos cuentas\" SET esfiscal = :f WHERE idcuentacontable = :c"),
             {{"f", c.fiscal ? 1 : 0}, {"c", bancoPesos}});
        const int r = recibo(++numero, Currency(103));
        auto *w = ficha("100.00", "Recibos");
        auto *p = panel<PanelRecibos>(w);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(w->PanelVisible(), p);
        escribeComoUsuario(p->ui->edtNumRecibo, QString::number(numero));
        QTest::keyClick(p->ui->edtNumRecibo, Qt::Key_Return);
        ASSERT_EQ(p->filas.size(), 1u) << dlg->texts().join(u'|').toStdString();
        // The whole 103.00 is applied although the voucher brings 100.00, since the 3.00 over it
        // is within the tolerance. Without that allowance the row would stop at what the voucher
        // has left.
        EXPECT_EQ(p->ui->grdRecibos->cell(PanelRecibos::colCobrado, 1), QStringLiteral("103.00"));
        if (c.editado) p->ui->grdRecibos->setCell(PanelRecibos::colCobrado, 1, QString::fromLatin1(c.editado));
        const qint64 antes = fichas();
        dlg->clear();
        // Queued after the clear and before the click, in all three cases. Only the first case
        // expects the question, so in the others the list of texts also proves that nothing was
        // asked.
        dlg->answer(qv::ui::Answer::Yes);
        QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), c.mensajes);
        EXPECT_EQ(fichas(), antes + (c.guarda ? 1 : 0));
        if (c.guarda) {
            // The receipt is settled in full even though 3.00 of it never reached the bank.
            EXPECT_EQ(Currency::fromRaw(
                          uno(QStringLiteral("SELECT saldoapagar FROM recibos WHERE idrecibo = :r"), {{"r", r}})),
                      Currency());
            // The forgiven 3.00 must be one detail line marked restar = 1 on the non-deductible
            // expenses account. Amounts are stored as raw integers, so the parameter is bound with
            // raw() and not as a decimal.
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito detalles\" WHERE restar = 1 AND "
                                         "idcuentacontable = :g AND cantidadpagada = :c"),
                          {{"g", w->Estado.IDSubCtaGastosND}, {"c", QVariant::fromValue(Currency(3).raw())}}),
                      1);
        }
        // The next case needs a fresh window. The QPointer turns null by itself, so TearDown will
        // not delete it again, but w and p are dangling from here on.
        delete ventana.data();
    }
}

// Outside the travel agencies receipts are not collected on a fiscal
// account: the save says so and writes nothing.
TEST_F(VentanaCobranzas, RecibosEnCuentaFiscalSoloEnAgencias) {
    dbm().ClaveEmpresa = QStringLiteral("ESCUELA");
    // The receipt equals the voucher's value, so no difference is left to ask about and the
    // refusal must come from the kind of account.
    recibo(99, Currency(100));
    auto *w = ficha("100.00", "Recibos");
    auto *p = panel<PanelRecibos>(w);
    ASSERT_NE(p, nullptr);
    escribeComoUsuario(p->ui->edtNumRecibo, QStringLiteral("99"));
    QTest::keyClick(p->ui->edtNumRecibo, Qt::Key_Return);
    ASSERT_EQ(p->filas.size(), 1u);
    guardar(w);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No puede capturar recibos con ese banco")});
    EXPECT_EQ(fichas(), 0);
}

// Remissions found by number, one by one, then spread in listing order and
// saved; a number without a balance is told.
TEST_F(VentanaCobranzas, RemisionesPorNumero) {
    const int a = remision(951, "2024-06-03 10:00:00", "CONTADO", Currency(500));
    const int b = remision(952, "2024-06-07 10:00:00", "CONTADO", Currency(400));
    // Created with a zero balance, so looking it up by number must fail like an unknown one.
    remision(953, "2024-06-07 11:00:00", "CONTADO", Currency());
    auto *w = ficha("700.00", "Remisiones");
    auto *p = panel<PanelRemisiones>(w);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(w->PanelVisible(), p);
    auto *u = p->ui.get();
    // Number entry starts closed. Choosing the search by number opens it and closes the date
    // picker.
    EXPECT_FALSE(u->edtRem1->isEnabled());
    QTest::mouseClick(u->rbPorNumero, Qt::LeftButton);
    EXPECT_TRUE(u->edtRem1->isEnabled());
    EXPECT_FALSE(u->dtpFechaRem->isEnabled());
    // 951 is entered twice on purpose: the repeated number must not add a row, which the later
    // count of two rows proves. All the numbers go through the same field.
    for (const char *n : {"951", "952", "951"}) {
        escribeComoUsuario(u->edtRem1, QString::fromLatin1(n));
        QTest::keyClick(u->edtRem1, Qt::Key_Return);
    }
    dlg->clear();
    escribeComoUsuario(u->edtRem1, QStringLiteral("953"));
    QTest::keyClick(u->edtRem1, Qt::Key_Return);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se encontró la Remisión o ya está pagada: 953")});
    ASSERT_EQ(p->filas.size(), 2u);
    // The 700.00 is handed out in row order: 951 takes its full 500.00 and 952 gets the remaining
    // 200.00 of its 400.00.
    EXPECT_EQ(u->grdRemisiones->cell(PanelRemisiones::colCobrado, 1), QStringLiteral("500.00"));
    EXPECT_EQ(u->grdRemisiones->cell(PanelRemisiones::colCobrado, 2), QStringLiteral("200.00"));
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
    guardar(w);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    EXPECT_EQ(
        Currency::fromRaw(uno(QStringLiteral("SELECT saldoapagar FROM remisiones WHERE idremision = :r"), {{"r", a}})),
        Currency());
    // 400.00 less the 200.00 applied leaves 200.00 still owed.
    EXPECT_EQ(
        Currency::fromRaw(uno(QStringLiteral("SELECT saldoapagar FROM remisiones WHERE idremision = :r"), {{"r", b}})),
        Currency(200));
}

// Factoring in pesos from the keyboard: 10,000.00 of invoices, commissions
// 300.00 and 100.00 giving 416.00 and 9,584.00 deposited.
TEST_F(VentanaCobranzas, FactorajeEnPesos) {
    const int a = factura(85, false, Currency(6000), Currency(6000));
    const int b = factura(86, false, Currency(4000), Currency(4000));
    auto *w = ficha("10,000.00", "Facturas por Factoraje M.N.");
    PanelFactoraje *p = nullptr;
    // panel<PanelFactoraje> would return the first panel of that class whatever its currency, so
    // the loop also looks at the currency flag of its commissions.
    for (auto *x : w->Paneles)
        if (auto *f = dynamic_cast<PanelFactoraje *>(x); f && !f->comisiones.dolares) p = f;
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(w->PanelVisible(), p);
    auto *u = p->ui.get();
    escribeComoUsuario(u->edtFacFact1, QStringLiteral("R85"));
    QTest::keyClick(u->edtFacFact1, Qt::Key_Return);
    escribeComoUsuario(u->edtFacFact2, QStringLiteral("R86"));
    QTest::keyClick(u->edtFacFact2, Qt::Key_Return);
    // The empty third field ends the list, after which both invoices must be rows.
    QTest::keyClick(u->edtFacFact3, Qt::Key_Return);
    ASSERT_EQ(p->filas.size(), 2u) << dlg->texts().join(u'|').toStdString();
    escribeComoUsuario(u->edtComisionFact, QStringLiteral("300"));
    QTest::keyClick(u->edtComisionFact, Qt::Key_Return);
    escribeComoUsuario(u->edtComisionNorm, QStringLiteral("100"));
    QTest::keyClick(u->edtComisionNorm, Qt::Key_Return);
    // 300.00 plus 100.00 plus 16.00 gives 416.00, the 16.00 being 16% of the second commission
    // alone. The net is 10,000.00 - 416.00 = 9,584.00.
    EXPECT_EQ(u->edtTotalComFact->text(), QStringLiteral("416.00"));
    EXPECT_EQ(u->edtTotalFacFact->text(), QStringLiteral("9,584.00"));
    // The header began with the gross 10,000.00 and is lowered to what the bank receives. Typing
    // does not leave the field, so its exit handler is called to bring the balance to zero.
    escribeComoUsuario(w->ui->edtValorFicha, QStringLiteral("9,584.00"));
    w->edtValorFichaExit();
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
    guardar(w);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    // Both invoices close at their full amounts although the deposit is smaller, because the
    // commissions cover the rest.
    EXPECT_EQ(saldo(a), Currency());
    EXPECT_EQ(saldo(b), Currency());
}

}  // namespace
}  // namespace qv::test
