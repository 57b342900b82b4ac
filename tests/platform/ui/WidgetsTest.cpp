/*
 * Drives real widgets with synthesized keys and clicks to pin down what Enter does to focus,
 * handlers and buttons, how an exception leaving a slot becomes an error box, and how activation
 * treats minimised and hidden windows. The Enter and error tests work on one shared form layout;
 * each installs its handlers first, then gives a widget the focus, then sends the input. Boxes are
 * captured by the scripted dialogs, so that object has to exist before anything throws.
 */
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/EnterKey.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

using namespace qv::ui;

namespace {

// The widgets are children of the form and go away with it. Qt's default tab order follows
// creation order, so the order of these fields decides what "next" means in the focus tests.
struct Form : QWidget {
    QLineEdit *a = new QLineEdit(this);
    QLineEdit *b = new QLineEdit(this);
    QLineEdit *disabled = new QLineEdit(this);
    QLineEdit *hiddenEdit = new QLineEdit(this);
    QSpinBox *spin = new QSpinBox(this);
    QLineEdit *c = new QLineEdit(this);
    QPushButton *button = new QPushButton(QStringLiteral("Guardar"), this);
    Form() {
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{a, b, disabled, hiddenEdit, spin, c, button})
            l->addWidget(w);
        // These two sit between b and spin, so leaving b has to skip both.
        disabled->setEnabled(false);
        // A child hidden explicitly stays hidden when show() runs on its parent below.
        hiddenEdit->hide();
        show();
        activateWindow();
        // hasFocus() is true only inside the active window, so the focus checks depend on this.
        QApplication::setActiveWindow(this);
    }
};

}  // namespace

TEST(EnterKey, EnterMovesToTheNextFieldThatCanTakeTheFocus) {
    Form f;
    // c gets no handler: it is only where the focus lands after spin.
    enterMovesFocus({f.a, f.b, f.spin});
    f.a->setFocus();
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_TRUE(f.b->hasFocus());
    // The disabled and the hidden edits are passed over.
    QTest::keyClick(f.b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(f.spin->hasFocus());
    // The spin box's own edit is not "the next field".
    QTest::keyClick(f.spin, Qt::Key_Return);
    EXPECT_TRUE(f.c->hasFocus());
}

TEST(EnterKey, ModifiedEnterAndOtherKeysKeepTheirOwnMeaning) {
    Form f;
    int calls = 0;
    onEnter(f.a, [&] { ++calls; });
    f.a->setFocus();
    // Shift+Return must not count as Enter, and plain letters must still reach the edit.
    QTest::keyClick(f.a, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(f.a, QStringLiteral("abc"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(f.a->text(), QStringLiteral("abc"));
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_EQ(calls, 1);
}

TEST(EnterKey, EnterPressesAButton) {
    Form f;
    int clicks = 0;
    QObject::connect(f.button, &QPushButton::clicked, [&] { ++clicks; });
    enterClicks(f.button);
    f.button->setFocus();
    QTest::keyClick(f.button, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

// An error escaping a slot is shown in the default error box and the program
// goes on handling events.
TEST(ErrorGuard, EscapingErrorsAreShownAndTheLoopGoesOn) {
    ScriptedDialogs dlg;
    Form f;
    int kind = 0;
    QObject::connect(f.button, &QPushButton::clicked, [&] {
        // The counter advances before the throw, so successive clicks take cases 0, 1, 2 and then
        // the default, which throws nothing.
        switch (kind++) {
            case 0:
                throw qv::db::DbError(QStringLiteral("No existe la vista «vista_usuarios_contabilidad»."));
            case 1:
                throw std::runtime_error("Ñandú: texto UTF-8");
            case 2:
                // An int carries no message, so the box falls back to the general text.
                throw 42;
            default:
                break;
        }
    });
    // Four clicks give three boxes; the fourth shows that events still arrive after the errors.
    for (int i = 0; i < 4; ++i) QTest::mouseClick(f.button, Qt::LeftButton);
    EXPECT_EQ(kind, 4);
    ASSERT_EQ(dlg.shown().size(), 3);
    EXPECT_EQ(dlg.texts(),
              (QStringList{QStringLiteral("No existe la vista «vista_usuarios_contabilidad»."),
                           QStringLiteral("Ñandú: texto UTF-8"), QStringLiteral("Ocurrió un error inesperado.")}));
    for (const auto &s : dlg.shown()) EXPECT_EQ(s.icon, Icon::Error);
    // Enter handlers are guarded the same way.
    onEnter(f.a, [] { throw qv::db::DbError(QStringLiteral("Sin conexión.")); });
    f.a->setFocus();
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_EQ(dlg.lastText(), QStringLiteral("Sin conexión."));
}

TEST(Activation, RestoresAMinimisedProgramElseBringsItToTheFront) {
    QWidget w;
    w.show();
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());
    activateApplication();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());

    QWidget hidden;  // a hidden window stays hidden
    // The minimised state is set without ever showing the window, so the state alone must not lead
    // to its being restored.
    hidden.setWindowState(Qt::WindowMinimized);
    activateApplication();
    EXPECT_FALSE(hidden.isVisible());
}
