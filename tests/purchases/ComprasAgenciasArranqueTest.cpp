// The agency purchase window in the program as it really starts: the
// administrator's login typed, the menu item "Registro de compras" shown only
// for a company whose key is "AGENCIA VIAJES", the window opened from it and
// a folio typed and saved from the keyboard.
#include "data/TdbmAdministrativo.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "purchases/TfrmAltaComprasAgencias.h"
#include "tests/purchases/AgenciaPrueba.h"
#include "tests/support/DesdeArranque.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaComprasAgencias.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using qv::database::DemoData;

class ComprasAgenciasArranque : public qv::test::DesdeArranqueTest {
protected:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        cierra = [] { delete frmAltaComprasAgencias; };
    }
    // The company's key, then the login as a user does it.
    void entra(const char *clave) {
        qv::db::Query q(firm(), QStringLiteral("UPDATE empresas SET claveempresa = :c"));
        q.bind(QStringLiteral("c"), QString::fromLatin1(clave));
        q.exec();
        // The agency's purchases account, which the posting moves.
        qv::test::cuentaComprasBoletos(firm());
        DesdeArranqueTest::entra(DemoData::Contador);
    }
};

TEST_F(ComprasAgenciasArranque, OtraClaveNoVeLasComprasDeAgencia) {
    entra("FLETERA");
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    for (const char *item : {"mniRegComprasAgViajes", "mniRegPagosComprasAgcias"}) {
        QAction *a = frmMenuPublico->Item(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        EXPECT_FALSE(a->isVisible()) << item;
    }
}

TEST_F(ComprasAgenciasArranque, ElMenuAbreLaCompraYSeGuardaDesdeElTeclado) {
    entra("AGENCIA VIAJES");
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    QAction *item = frmMenuPublico->Item(QStringLiteral("mniRegComprasAgViajes"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    item->trigger();
    ASSERT_NE(frmAltaComprasAgencias, nullptr);
    TfrmAltaComprasAgencias &w = *frmAltaComprasAgencias;
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("  -  REGISTRO DE COMPRA")));
    EXPECT_FALSE(frmMenuPublico->isVisible());
    auto *u = w.ui.get();
    EXPECT_EQ(QApplication::focusWidget(), u->edtEjercicio);

    // Year, month and customer typed with Enter from field to field.
    qv::test::escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
    QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), u->edtMes);
    qv::test::escribeComoUsuario(u->edtMes, QStringLiteral("6"));
    QTest::keyClick(u->edtMes, Qt::Key_Return);
    EXPECT_EQ(u->edtNomMes->text().toUpper(), QStringLiteral("JUNIO"));
    EXPECT_EQ(QApplication::focusWidget(), u->edtNumCliente);
    QTest::keyClicks(u->edtNumCliente, QStringLiteral("2"));
    QTest::keyClick(u->edtNumCliente, Qt::Key_Return);
    qv::ui::Grid *g = u->grdFacturas;
    ASSERT_EQ(QApplication::focusWidget(), g);

    // One line typed cell by cell: F2, the text, Enter.
    const auto teclea = [g](const QString &t) {
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != g);
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            c->setCurrentIndex(c->findText(t));
            emit c->activated(c->currentIndex());
        } else {
            QTest::keyClicks(editor, t);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g->setFocus();
    };
    g->setCurrentCell(1, 1);
    teclea(QStringLiteral("5"));
    teclea(QStringLiteral("B"));
    teclea(QStringLiteral("2"));
    teclea(QStringLiteral("Libros y uniformes"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(g, Qt::Key_Return);
    teclea(QStringLiteral("348"));
    EXPECT_EQ(g->rowCount(), 3) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(u->edtTotalCompra->text(), QStringLiteral("348.00"));

    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se guardó correctamente la compra")});
    qv::db::Query q(firm(), QStringLiteral("SELECT totalpagar, iva FROM compras"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("totalpagar")).asInt64(), 3480000);
    EXPECT_EQ(q.field(QStringLiteral("iva")).asInt64(), 480000);
    q.close();

    // "&Salir" shows the menu again.
    QTest::mouseClick(u->btnSalida, Qt::LeftButton);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

}  // namespace
