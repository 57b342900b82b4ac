// The PEMEX details dialog: the block of fixed-label lines it hands over,
// its keyboard and its buttons.
#include "sales/factura/TfrmDetalleFacPemex.h"
#include "ui_TfrmDetalleFacPemex.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Pemex : public ::testing::Test {
protected:
    // The dialog is also put in the global pointer, as LiberarDetalleFacPemex takes no argument.
    // Each block received is appended to bloques, so its size counts the times the dialog handed
    // one over.
    void SetUp() override {
        d = new TfrmDetalleFacPemex;
        frmDetalleFacPemex = d;
        d->Receptor = [this](const QString &b) {
            bloques << b;
        };
    }
    // Also runs after a test that has already released the dialog, so a second release must do no
    // harm.
    void TearDown() override { LiberarDetalleFacPemex(); }
    // Not to be used once LiberarDetalleFacPemex has run.
    TfrmDetalleFacPemex *d = nullptr;
    QStringList bloques;
};

TEST_F(Pemex, ApplyHandsOverThirteenLinesAndHides) {
    auto *u = d->ui.get();
    d->show();
    u->edtContrato->setText(QStringLiteral("4500123"));
    u->edtSolicitud->setText(QStringLiteral("SP-9"));
    u->edtOIE->setText(QStringLiteral("OIE 1"));
    // The blanks around the number must go: the block below expects "30 DIAS" after the label's
    // own space.
    u->edtCondPago->setText(QStringLiteral(" 30 "));
    u->btnAplicar->click();
    ASSERT_EQ(bloques.size(), 1);
    // Four lines of two blanks come first, then nine labelled ones, thirteen in all. Labels are
    // padded so that the colons line up.
    EXPECT_EQ(bloques[0], QStringLiteral("  \n  \n  \n  \n"
                                         "CONTRATO             : 4500123\n"
                                         "SOLICITUD DEL PEDIDO : SP-9\n"
                                         "POSICION FINANCIERAS : \n"
                                         "CENTRO GESTOR        : \n"
                                         "O.I.E                : OIE 1\n"
                                         "RESERVA              : \n"
                                         "POSICION             : \n"
                                         "AREA SOLICITANTE     : \n"
                                         "CONDICIONES DE PAGO  : 30 DIAS\n"));
    EXPECT_FALSE(d->isVisible());
    // Applying again replaces the block: one line per "Aplicar".
    u->edtContrato->setText(QStringLiteral("777"));
    u->btnAplicar->click();
    ASSERT_EQ(bloques.size(), 2);
    EXPECT_TRUE(bloques[1].contains(QStringLiteral("CONTRATO             : 777\n")));
    // Had the second block been added after the first, the memo would hold both and differ from
    // bloques[1].
    EXPECT_EQ(u->mmoLines->toPlainText(), bloques[1]);
}

TEST_F(Pemex, EmptyEditsStillGiveEveryLine) {
    d->ui->btnAplicar->click();
    ASSERT_EQ(bloques.size(), 1);
    const QStringList lineas = bloques[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lineas.size(), 14);  // thirteen lines, each ended by a break
    // With no number typed, the space after the colon and the one before DIAS meet, hence two
    // blanks.
    EXPECT_EQ(lineas[12], QStringLiteral("CONDICIONES DE PAGO  :  DIAS"));
    // Indexes 4 to 11 are the eight labelled lines without a suffix; 0 to 3 are the blank ones and
    // 12 was checked above.
    for (int i = 4; i < 12; ++i) EXPECT_TRUE(lineas[i].endsWith(QStringLiteral(" : "))) << i;
}

TEST_F(Pemex, EnterMovesOnOnlyFromAFilledFieldAndClearEmpties) {
    auto *u = d->ui.get();
    d->show();
    u->edtContrato->setFocus();
    QTest::keyClick(u->edtContrato, Qt::Key_Return);
    // The dialog's focusWidget() gives the child last focused inside it, so the check doesn't
    // depend on the window being active.
    EXPECT_EQ(d->focusWidget(), u->edtContrato);
    u->edtContrato->setText(QStringLiteral("1"));
    QTest::keyClick(u->edtContrato, Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), u->edtSolicitud);
    // The last field has no next edit, so Enter leads to the apply button; it only moves the focus
    // there, as bloques is still empty at the end.
    u->edtCondPago->setText(QStringLiteral("15"));
    u->edtCondPago->setFocus();
    QTest::keyClick(u->edtCondPago, Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), u->btnAplicar);
    u->btnLimpiar->click();
    EXPECT_TRUE(u->edtContrato->text().isEmpty());
    EXPECT_TRUE(u->edtCondPago->text().isEmpty());
    u->btnSalida->click();
    EXPECT_FALSE(d->isVisible());
    // Neither clearing nor leaving hands over a block, even though fields had been filled.
    EXPECT_TRUE(bloques.isEmpty());
    // The invoice window releases it.
    LiberarDetalleFacPemex();
    EXPECT_TRUE(frmDetalleFacPemex.isNull());
}

}  // namespace
