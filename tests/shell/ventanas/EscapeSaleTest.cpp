// Every window the menu can open that has a "Salir" button closes with
// Escape as with that button: it is gone, or it asks the pending-data
// question a person answers before it goes.  A window that gives Escape a
// use of its own (clearing its capture) keeps it.
#include "platform/ui/TeclaEscape.h"
#include "tests/shell/ventanas/Ventanas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

namespace qv::test {
namespace {

class EscapeSale : public VentanasTest {};

TEST_F(EscapeSale, EscapeClosesEveryWindowThatHasSalir) {
    QStringList sigueAbierta;
    int conSalir = 0;
    const int vistas = recorre(
        [&](const QString &clase, QWidget *w) {
            QAbstractButton *salir = ui::botonSalir(w);
            if (!salir || !salir->isVisible() || !salir->isEnabled() || ui::escapeTieneOtroUso(w)) return;
            ++conSalir;
            QPointer<QWidget> ventana = w;
            QApplication::setActiveWindow(w);
            dlg->clear();
            QWidget *foco = QApplication::focusWidget() && QApplication::focusWidget()->window() == w
                                ? QApplication::focusWidget()
                                : w;
            QTest::keyClick(foco, Qt::Key_Escape);
            // Closed, or it asked before closing (the scripted answer may keep it).
            // A button's own shortcut presses it as a click shown (a tenth of a second).
            for (int i = 0; i < 50 && ventana && ventana->isVisible() && dlg->texts().isEmpty(); ++i) QTest::qWait(10);
            if (ventana && ventana->isVisible() && dlg->texts().isEmpty()) sigueAbierta << clase;
        },
        false);
    EXPECT_GE(vistas, 30);
    EXPECT_GE(conSalir, 30) << "most windows have Salir";
    EXPECT_EQ(sigueAbierta, QStringList{});
}

}  // namespace
}  // namespace qv::test
