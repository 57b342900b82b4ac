// The supplier charge notes window in the program as it really starts: "De
// Bienes" opened from the menu, a note of one concept line typed and saved
// from the keyboard, shown in the month's list, deleted, and "&Salir".
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "purchases/notas/TfrmAltaNotaCargo.h"
#include "tests/support/DesdeArranque.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaNotaCargo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

namespace {

using qv::database::DemoData;

class NotaCargoArranque : public qv::test::DesdeArranqueTest {
protected:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        cierra = [] { delete frmAltaNotaCargo; };
    }
    qint64 notas() {
        qv::db::Query q(firm(),
                        QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE tipocomprobante = 'Nota Cargo'"));
        q.open();
        return q.field(QStringLiteral("n")).asInt64();
    }
    // Down in a closed list until `hecho` holds.
    template <class F>
    void bajaHasta(QComboBox *c, F hecho) {
        for (int i = 0; i < c->count() && !hecho(); ++i) QTest::keyClick(c, Qt::Key_Down);
    }
};

TEST_F(NotaCargoArranque, ElMenuAbreLaVentanaYLaNotaSeGuardaYSeEliminaDesdeElTeclado) {
    firm().execute(QStringLiteral(
        "UPDATE \"cuentas contables filtro\" SET filtronotacargoprov = 1 WHERE idcuentacontable IN (SELECT "
        "idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND numcuentacontable IN ('601', "
        "'601.1'))"));
    entra(DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    QAction *item = frmMenuPublico->Item(QStringLiteral("mniProgNotasCargoBienes"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(frmAltaNotaCargo, nullptr);
    TfrmAltaNotaCargo &w = *frmAltaNotaCargo;
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("  -  ALTA NOTAS DE CARGO DE PROVEEDORES")));
    EXPECT_EQ(w.TipoNota, QStringLiteral("Cargo"));
    auto *u = w.ui.get();
    ASSERT_EQ(QApplication::focusWidget(), u->edtEjercicio);

    qv::test::escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
    QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    qv::test::escribeComoUsuario(u->edtMes, QStringLiteral("6"));
    QTest::keyClick(u->edtMes, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->edtNumNota);
    QTest::keyClicks(u->edtNumNota, QStringLiteral("C15"));
    QTest::keyClick(u->edtNumNota, Qt::Key_Return);
    QTest::keyClicks(u->edtDia, QStringLiteral("18"));
    QTest::keyClick(u->edtDia, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->cbxNumProveedor);
    bajaHasta(u->cbxNumProveedor,
              [&] { return w.cbxRFCProv.item(u->cbxNumProveedor->currentIndex()).trimmed() == u"IIA040805DZ4"; });
    EXPECT_EQ(u->cbxNomProveedor->currentIndex(), u->cbxNumProveedor->currentIndex());
    QTest::keyClick(u->cbxNumProveedor, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->cbxTieneIVA);
    QTest::keyClick(u->cbxTieneIVA, Qt::Key_Return);
    QTest::keyClick(u->cbxPorcIVA, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->edtTotal);
    QTest::keyClicks(u->edtTotal, QStringLiteral("1160"));
    QTest::keyClick(u->edtTotal, Qt::Key_Return);
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("160.00"));
    ASSERT_EQ(QApplication::focusWidget(), u->cbxConcepto);
    bajaHasta(u->cbxConcepto, [&] { return !w.ListaConceptos.isEmpty() && w.ListaConceptos.size() > 1; });
    QTest::keyClick(u->cbxConcepto, Qt::Key_Return);
    qv::ui::Grid *g = u->grdFacturas;
    ASSERT_EQ(QApplication::focusWidget(), g);

    // The concept chosen from the cell's list, then the amount typed.
    g->setCurrentCell(1, 1);
    QTest::keyClick(g, Qt::Key_F2);
    auto *lista = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(lista, nullptr);
    lista->setCurrentIndex(lista->findText(QStringLiteral("Honorarios externos personas físicas")));
    emit lista->activated(lista->currentIndex());
    QCoreApplication::processEvents();
    g->setFocus();
    g->setCurrentCell(1, 2);
    QTest::keyClick(g, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != g);
    QTest::keyClicks(editor, QStringLiteral("1160"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(u->edtSaldo->text(), QStringLiteral("0.00")) << dlg->texts().join(u'|').toStdString();
    ASSERT_EQ(QApplication::focusWidget(), u->btnGuardar) << dlg->texts().join(u'|').toStdString();
    QTest::keyClick(u->btnGuardar, Qt::Key_Return);
    EXPECT_EQ(notas(), 1) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(u->grdNotas->cell(1, 1), QStringLiteral("C15"));
    EXPECT_EQ(u->edtTotales->text(), QStringLiteral("1,160.00"));
    EXPECT_TRUE(u->edtNumNota->text().isEmpty());

    // Ticked and deleted.
    u->grdNotas->setChecked(0, 1, true);
    QTest::mouseClick(u->btnEliminarSel, Qt::LeftButton);
    EXPECT_EQ(notas(), 0) << dlg->texts().join(u'|').toStdString();
    EXPECT_TRUE(u->grdNotas->cell(1, 1).isEmpty());

    QTest::mouseClick(u->btnSalida, Qt::LeftButton);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

}  // namespace
