// The expense texts window: only the service-expense subaccounts are offered;
// texts are numbered per subaccount and saved as products of the catalogue.
#include "accounting/cuentas/TfrmAltaRedaccionAsociada.h"
#include "tests/accounting/cuentas/CuentasFixture.h"
#include "ui_TfrmAltaRedaccionAsociada.h"

#include <QComboBox>
#include <QPointer>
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

// Two clerks choose the same subaccount at once and are shown the same next
// number: both texts are saved, the second with the next free number, and
// only the second clerk is told.  A number typed over the proposal that
// another text holds is refused and nothing is saved.
TEST_F(RedaccionAsociada, TwoClerksShownTheSameNumberGetDistinctNumbers) {
    const auto abreCon = [this] {
        auto *v = new TfrmAltaRedaccionAsociada(menu.get());
        v->show();
        QComboBox *c = v->ui->cbxTituloGasto;
        c->setCurrentIndex(c->findText(QStringLiteral("Arrendamiento de local")));
        return v;
    };
    QPointer<TfrmAltaRedaccionAsociada> primera = abreCon(), segunda = abreCon();
    ASSERT_EQ(primera->ui->edtNumRedaccion->text(), QStringLiteral("1"));
    ASSERT_EQ(segunda->ui->edtNumRedaccion->text(), QStringLiteral("1"));
    const auto guarda = [this](TfrmAltaRedaccionAsociada *v, const char *texto) {
        v->ui->mmoRedaccion->setPlainText(QString::fromUtf8(texto));
        dlg->clear();
        QTest::mouseClick(v->ui->btnGuardar, Qt::LeftButton);
        return dlg->texts();
    };
    EXPECT_EQ(guarda(primera, "Renta de bodega"), QStringList());
    EXPECT_EQ(guarda(segunda, "Renta de oficina"),
              QStringList{QStringLiteral("El número 1 ya estaba ocupado: la redacción se guardó con el número 2.")});
    const auto numeroDe = [this](const char *texto) {
        return uno(QStringLiteral("SELECT numproducto FROM productos WHERE idempresa = 1 AND descripcion = :v"),
                   QString::fromUtf8(texto));
    };
    EXPECT_EQ(numeroDe("Renta de bodega"), 1);
    EXPECT_EQ(numeroDe("Renta de oficina"), 2);
    EXPECT_EQ(segunda->Grid->item(segunda->Grid->rowCount() - 1, 1)->text(), QStringLiteral("2"));
    // Each window then proposes the next free number.
    EXPECT_EQ(primera->ui->edtNumRedaccion->text(), QStringLiteral("2"));
    EXPECT_EQ(segunda->ui->edtNumRedaccion->text(), QStringLiteral("3"));

    // Typed over the proposal, a number another text holds.
    segunda->ui->edtNumRedaccion->setText(QStringLiteral("1"));
    const QStringList rechazo = guarda(segunda, "Renta de patio");
    ASSERT_EQ(rechazo.size(), 1);
    EXPECT_TRUE(rechazo.front().endsWith(QStringLiteral(" la redacción"))) << rechazo.front().toStdString();
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE descripcion = :v"), QStringLiteral("Renta de patio")),
        0);
    // Letters are no number: nothing is saved.
    segunda->ui->edtNumRedaccion->setText(QStringLiteral("3a"));
    EXPECT_EQ(guarda(segunda, "Renta de patio"), QStringList{QStringLiteral("'3a' no es un valor entero válido")});
    delete primera.data();
    delete segunda.data();
}

}  // namespace
