// Two clerks adding a product at once, each in a process of his own with the
// window open on the same proposed number: both products are stored under
// distinct numbers and the one whose number was taken is told the number
// his product got.  The catalogue window and the quick product dialog alike.
#include "pickers/TfrmAltaProductosExpress.h"
#include "sales/productos/TfrmAltaProductos.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SesionEmpleado.h"
#include "tests/support/Simultaneos.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaProductos.h"
#include "ui_TfrmAltaProductosExpress.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Plays each child test below in two processes at once and checks the numbers their products ended
// up with. The parent fixture starts the pair by test name and passes the session through this
// variable; the children fill one window or dialog, wait for each other and save. What each was
// shown and told comes back through a temporary folder, the proposed number first. The parent
// matches the one notice and the two stored rows against that number.
const char *const VariableProductosHijo = "QV_PRODUCTOS_HIJO";

// Run only as child processes of the tests below.
TEST(ProductosHijo, Catalogo) {
    if (!qv::test::esEmpleado(VariableProductosHijo)) GTEST_SKIP() << "solo como proceso hijo";
    qv::test::comoEmpleado(VariableProductosHijo,
                           [](const QString &carpeta, const QString &yo, qv::ui::ScriptedDialogs &dlg) {
                               QWidget menu;
                               menu.show();
                               QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(
                                   QStringLiteral("TfrmAltaProductos"), &menu, QStringLiteral("  -  ALTA PRODUCTOS"));
                               // ASSERT returns from the lambda alone, which is enough to keep a
                               // null window from being used.
                               ASSERT_TRUE(v);
                               auto *u = static_cast<TfrmAltaProductos *>(v.data())->ui.get();
                               const QString propuesto = u->edtNumProducto->text();
                               // The mark makes the keys differ, SIM0 and SIM1, so the clash is
                               // over the number alone and the parent can find both products.
                               qv::test::escribeComoUsuario(u->edtClave, QStringLiteral("SIM") + yo);
                               u->mmoDescripcion->setFocus();
                               QTest::keyClicks(u->mmoDescripcion, QStringLiteral("Servicio del empleado ") + yo);
                               qv::test::escribeComoUsuario(u->edtPrecio, QStringLiteral("100"));
                               // Both windows have read their number by now; a save ahead of the
                               // other's opening would leave nothing to dispute.
                               qv::test::esperaAlOtroEmpleado(carpeta, yo, propuesto);
                               QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
                               qv::test::dejaTextosEmpleado(carpeta, yo, propuesto, dlg.texts());
                               delete v.data();
                           });
}

TEST(ProductosHijo, Express) {
    if (!qv::test::esEmpleado(VariableProductosHijo)) GTEST_SKIP() << "solo como proceso hijo";
    qv::test::comoEmpleado(VariableProductosHijo,
                           [](const QString &carpeta, const QString &yo, qv::ui::ScriptedDialogs &dlg) {
                               // If saving destroyed the dialog, the pointer would turn null and
                               // the delete at the end would do nothing.
                               QPointer<TfrmAltaProductosExpress> a = new TfrmAltaProductosExpress(nullptr);
                               a->Origen = QStringLiteral("FacturaElec3");
                               a->show();
                               auto *u = a->ui.get();
                               const QString propuesto = u->edtNumProducto->text();
                               qv::test::escribeComoUsuario(u->edtClave, QStringLiteral("SIM") + yo);
                               u->mmoDescripcion->setFocus();
                               QTest::keyClicks(u->mmoDescripcion, QStringLiteral("Servicio del empleado ") + yo);
                               qv::test::esperaAlOtroEmpleado(carpeta, yo, propuesto);
                               QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
                               qv::test::dejaTextosEmpleado(carpeta, yo, propuesto, dlg.texts());
                               delete a.data();
                           });
}

class ProductosSimultaneos : public qv::test::TfuncDb {
protected:
    // Both clerks saved; only the second is told.
    void compruebaDosEmpleados(const QString &hijo) {
        // hijo has to be the exact suite and test name of a child above, since the processes are
        // started by it.
        QTemporaryDir carpeta;
        ASSERT_TRUE(carpeta.isValid());
        const QStringList fallas = qv::test::enDosEmpleados(endpoint(), hijo, VariableProductosHijo, carpeta.path());
        ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
        QStringList avisos, propuestos;
        for (int p = 0; p < 2; ++p) {
            QStringList lineas = qv::test::textosEmpleado(carpeta.path(), p);
            ASSERT_FALSE(lineas.isEmpty()) << p;
            propuestos << lineas.takeFirst();
            for (const QString &l : lineas)
                if (l.startsWith(QStringLiteral("El número"))) avisos << l;
        }
        // Without the same proposal in both there was no contest and the rest would prove nothing,
        // so the check stops here.
        ASSERT_EQ(propuestos[0], propuestos[1]);
        // toInt gives 0 for text that is no number, which the next check catches.
        const int n = propuestos[0].toInt();
        ASSERT_GT(n, 0);
        // Exactly one notice is allowed. If both were shown 8, it must say that 8 was taken and
        // the product got 9.
        EXPECT_EQ(avisos, QStringList{QStringLiteral("El número %1 ya estaba ocupado: el producto se guardó con el "
                                                     "número %2.")
                                          .arg(n)
                                          .arg(n + 1)});
        // Either clerk may win, so the rows are asked for by both keys and ordered by number
        // instead of tying a number to SIM0 or SIM1; for a proposed 8 the list must be 8, 9.
        qv::db::Query q(business(),
                        QStringLiteral("SELECT numproducto FROM productos WHERE claveproducto IN ('SIM0', 'SIM1') "
                                       "ORDER BY numproducto"));
        QList<int> numeros;
        for (q.open(); !q.eof(); q.next()) numeros << q.field(QStringLiteral("numproducto")).asInteger();
        EXPECT_EQ(numeros, (QList<int>{n, n + 1}));
    }
};

TEST_F(ProductosSimultaneos, TwoClerksInTheCatalogueGetDistinctNumbersAndTheSecondIsTold) {
    compruebaDosEmpleados(QStringLiteral("ProductosHijo.Catalogo"));
}

TEST_F(ProductosSimultaneos, TwoClerksInTheQuickProductGetDistinctNumbersAndTheSecondIsTold) {
    compruebaDosEmpleados(QStringLiteral("ProductosHijo.Express"));
}

}  // namespace
