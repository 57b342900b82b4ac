// The expense texts window: only the service-expense subaccounts are offered;
// texts are numbered per subaccount and saved as products of the catalogue.
#include "accounting/cuentas/TfrmAltaRedaccionAsociada.h"
#include "tests/accounting/cuentas/CuentasFixture.h"
#include "ui_TfrmAltaRedaccionAsociada.h"

#include <QStandardItemModel>
#include <QTest>

namespace {

using qv::test::CuentasDb;

class RedaccionAsociada : public CuentasDb {
protected:
    TfrmAltaRedaccionAsociada *w = nullptr;
};

TEST_F(RedaccionAsociada, NumbersTheTextsOfTheChosenSubaccountAndSavesThem) {
    w = abre<TfrmAltaRedaccionAsociada>("TfrmAltaRedaccionAsociada", "  -  ALTA DE REDACCIONES ASOCIADAS");
    QComboBox *c = w->ui->cbxTituloGasto;
    EXPECT_EQ(c->itemText(0), QString());
    EXPECT_GE(c->findText(QStringLiteral("Arrendamiento de local")), 1);
    // Without the service-suppliers filter a subaccount is not offered.
    EXPECT_EQ(c->findText(QStringLiteral("Gasolina y aceites Exenta")), -1);

    // The empty entry: saving asks for the kind of expense.
    w->ui->mmoRedaccion->setPlainText(QStringLiteral("Renta de oficina"));
    w->ui->edtNumRedaccion->setText(QStringLiteral("1"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Seleccione correctamente el tipo de Gasto"));

    c->setCurrentIndex(c->findText(QStringLiteral("Arrendamiento de local")));
    EXPECT_EQ(w->ui->edtNumRedaccion->text(), QStringLiteral("1"));
    struct Caso {
        const char *numero, *texto, *mensaje;
    } casos[] = {{"", "Renta", "Capture el número de la redacción"},
                 {"0", "Renta", "Capture un número válido para la redacción"},
                 {"1", "  ", "Capture la redacción"}};
    for (const Caso &k : casos) {
        w->ui->edtNumRedaccion->setText(QString::fromUtf8(k.numero));
        w->ui->mmoRedaccion->setPlainText(QString::fromUtf8(k.texto));
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(k.mensaje));
    }
    for (const char *n : {"1", "7"}) {
        w->ui->edtNumRedaccion->setText(QString::fromLatin1(n));
        w->ui->mmoRedaccion->setPlainText(QStringLiteral("Renta mensual %1").arg(QString::fromLatin1(n)));
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        ASSERT_GT(w->IDRedaccion, 0) << dlg->lastText().toStdString();
    }
    EXPECT_EQ(w->Grid->rowCount(), 2);
    EXPECT_EQ(w->Grid->item(1, 1)->text(), QStringLiteral("7"));
    // Choosing the subaccount again lists both and proposes one above the highest.
    c->setCurrentIndex(0);
    c->setCurrentIndex(c->findText(QStringLiteral("Arrendamiento de local")));
    EXPECT_EQ(w->Grid->rowCount(), 2);
    EXPECT_EQ(w->ui->edtNumRedaccion->text(), QStringLiteral("8"));
}

}  // namespace
