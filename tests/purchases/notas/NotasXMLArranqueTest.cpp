// The supplier credit notes by XML in the program as it really starts: the
// accountant's login typed, "Notas por XML" opened from the menu, a note
// read, added and saved from the keyboard, and "&Salir" back to the menu.
#include "database/DemoData.h"
#include "tests/purchases/notas/NotasXMLFixture.h"
#include "tests/support/DesdeArranque.h"
#include "ui_TfrmAltaNotasXML.h"

#include <QAction>

namespace {

using qv::database::DemoData;

class NotasXMLArranque : public qv::test::DesdeArranqueTest {
protected:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        cierra = [] { delete frmAltaNotasXML; };
    }
    int cuenta(const char *numero) {
        qv::db::Query q(firm(), QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                               "idempresa = 1 AND numcuentacontable = :n"));
        q.bind(QStringLiteral("n"), QString::fromLatin1(numero));
        q.open();
        return q.field(QStringLiteral("idcuentacontable")).asInteger();
    }
};

TEST_F(NotasXMLArranque, ElMenuAbreLaVentanaYLaNotaSeGuardaDesdeElTeclado) {
    qv::test::conceptoDeNotas(firm());
    entra(DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    const int iva16 = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                                  QStringLiteral("16"));
    qv::test::facturaConUUID(firm(), 501, qv::test::kUUIDFac1, cuenta("601.1"), iva16, "500", "80", "580");
    qv::test::facturaConUUID(firm(), 502, qv::test::kUUIDFac2, cuenta("601.1"), iva16, "100", "16", "116");
    QAction *item = frmMenuPublico->Item(QStringLiteral("mniAltaNotasXML"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(frmAltaNotasXML, nullptr);
    TfrmAltaNotasXML &w = *frmAltaNotasXML;
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("  -  ALTA NOTAS DE CRÉDITO POR XML")));
    EXPECT_EQ(w.TipoNota, QStringLiteral("Crédito"));
    EXPECT_FALSE(frmMenuPublico->isVisible());
    auto *u = w.ui.get();
    EXPECT_EQ(QApplication::focusWidget(), u->edtEjercicio);

    qv::test::escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
    QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), u->edtMes);
    qv::test::escribeComoUsuario(u->edtMes, QStringLiteral("6"));
    QTest::keyClick(u->edtMes, Qt::Key_Return);
    EXPECT_EQ(u->edtFechaPol->text(), QStringLiteral("30/06/2024"));
    ASSERT_EQ(QApplication::focusWidget(), u->cbxCtaMayor);
    // The major account chosen with the arrow keys: its one subaccount
    // comes with it.
    for (int i = 0; i < u->cbxCtaMayor->count() && u->cbxCtaMayor->currentIndex() < 1; ++i)
        QTest::keyClick(u->cbxCtaMayor, Qt::Key_Down);
    while (w.IDSubCta <= 0 && u->cbxCtaMayor->currentIndex() + 1 < u->cbxCtaMayor->count())
        QTest::keyClick(u->cbxCtaMayor, Qt::Key_Down);
    EXPECT_EQ(w.IDSubCta, cuenta("601.1"));
    QTest::keyClick(u->cbxCtaMayor, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->btnSelCFDI);
    dlg->answerFile(qv::test::fixtureNota("nota-33.xml"));
    QTest::keyClick(u->btnSelCFDI, Qt::Key_Space);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Abrir")});
    EXPECT_EQ(u->edtNumNota->text(), QStringLiteral("NC123"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("580.00"));
    u->edtTotal->setFocus();
    QTest::keyClick(u->edtTotal, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->btnAgregar);
    QTest::keyClick(u->btnAgregar, Qt::Key_Return);
    EXPECT_EQ(u->grdLista->cell(10, 1), QStringLiteral("580.00")) << dlg->texts().join(u'|').toStdString();
    dlg->clear();
    u->btnCargarBD->setFocus();
    QTest::keyClick(u->btnCargarBD, Qt::Key_Space);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se guardaron correctamente las notas.")});
    qv::db::Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM notas WHERE numnota = 123"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).asInteger(), 1);
    q.close();

    QTest::mouseClick(u->btnSalida, Qt::LeftButton);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

}  // namespace
