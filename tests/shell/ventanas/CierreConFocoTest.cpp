// Every window the menu can open, and every dialog, freed while the focus is
// in a field the user has just typed into, as when a clerk closes a window
// in the middle of a capture: no field's exit handler runs on what is left
// of the window (the sanitizer stage reports one that reads freed members),
// and no error escapes to the user.
#include "platform/ui/Application.h"
#include "tests/shell/ventanas/Ventanas.h"

#include <QLineEdit>
#include <QTest>

namespace qv::test {
namespace {

class CierreConFoco : public VentanasTest {};

// The first field a user can type into: shown, enabled and not read-only.
QLineEdit *campoEditable(QWidget *ventana) {
    for (QLineEdit *e : ventana->findChildren<QLineEdit *>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus) return e;
    return nullptr;
}

TEST_F(CierreConFoco, EveryWindowFreedWithTheFocusInAnEditedField) {
    QStringList escapados;
    const auto antes = ui::Application::alEscaparError;
    ui::Application::alEscaparError = [&](const QString &t) { escapados << t; };
    int editados = 0;
    recorre([&](const QString &clase, QWidget *ventana) {
        if (clase == QLatin1String("TfrmPassword") || clase == QLatin1String("TfrmMenuPublico")) return;
        // What the window said as it opened is not this walk's (a dialog
        // built here without its caller's data); what typing and freeing it
        // make escape is.
        escapados.clear();
        QLineEdit *campo = campoEditable(ventana);
        if (!campo) return;
        ventana->activateWindow();
        if (!QTest::qWaitForWindowActive(ventana, 200)) return;
        campo->setFocus();
        if (!campo->hasFocus()) return;
        QTest::keyClick(campo, Qt::Key_1);
        delete ventana;  // with the focus still in the field (the walk's QPointer forgets it)
        for (const QString &t : escapados) ADD_FAILURE() << clase.toStdString() << ": " << t.toStdString();
        escapados.clear();
        ++editados;
    });
    ui::Application::alEscaparError = antes;
    // The walk reaches the capture windows: most windows have a field to type in.
    EXPECT_GT(editados, 100);
}

}  // namespace
}  // namespace qv::test
