// The message box with the caller's buttons: through the Dialogs service it
// answers the index of the button pressed; the real box lays its buttons out
// by their captions and closes only by a button.
#include "platform/ui/Modal.h"
#include "platform/ui/TFormaDialogo.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

// The position in this list is the answer: 0 for the first caption, 1 for the second.
const QStringList kBotones{QStringLiteral("Sí, terminar"), QStringLiteral("Continuar")};

// The script answers 0 while the focus is on 1, so the first result can only come from the script.
// The second call has no script left and must fall back to the focused index.
TEST(MsgBox, AnswersTheIndexOfTheButtonAndRecordsTheBox) {
    qv::ui::ScriptedDialogs dlg;
    dlg.answerChoice(0);
    EXPECT_EQ(MsgBox(QStringLiteral("Confirmación"), QStringLiteral("¿Terminar la póliza?"), 3, kBotones, 1), 0);
    ASSERT_EQ(dlg.shown().size(), 1);
    const auto &s = dlg.shown().first();
    EXPECT_EQ(s.kind, qv::ui::ScriptedDialogs::Kind::Choice);
    EXPECT_EQ(s.choices, kBotones);
    EXPECT_EQ(s.focused, 1);
    // The number 3 passed by the caller is recorded as the question icon.
    EXPECT_EQ(s.icon, qv::ui::Icon::Question);
    // Unscripted, the focused button answers, as Enter would.
    EXPECT_EQ(MsgBox(QStringLiteral("C"), QStringLiteral("M"), 0, kBotones, 1), 1);
    EXPECT_EQ(dlg.unscripted(), 1);
}

TEST(MsgBox, AnEmptyListOfButtonsIsRefusedBeforeAnythingIsShown) {
    qv::ui::ScriptedDialogs dlg;
    try {
        MsgBox(QStringLiteral("C"), QStringLiteral("M"), 2, {}, 0);
        // Reached only if the call returns normally; without it a box that accepted the empty list
        // would pass unnoticed.
        FAIL() << "no exception";
    } catch (const std::invalid_argument &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("MsgBox: Debe haber al menos un botón."));
    }
    EXPECT_TRUE(dlg.shown().isEmpty());
}

TEST(TFormaDialogo, TheFocusedButtonStartsWithTheFocusAndEachButtonAnswersItsIndex) {
    // One pass per button. The focus is on index 1 in both, so pressing 0 shows that the answer
    // follows the button pressed, not the focused one.
    for (int pulsado : {0, 1}) {
        int resultado = -1;
        // The driver has to exist before ShowModal, which doesn't return until the box is closed;
        // the clicks are made from inside that call.
        qv::ui::ScopedModalDriver driver([&](QDialog &d) {
            auto &f = static_cast<TFormaDialogo &>(d);
            EXPECT_EQ(f.focusWidget(), f.Botones[1]);
            QTest::mouseClick(f.Botones[pulsado], Qt::LeftButton);
        });
        TFormaDialogo f(QStringLiteral("Confirmación"), QStringLiteral("¿Terminar?"), qv::ui::Icon::Question, kBotones,
                        nullptr, 1);
        resultado = f.ShowModal();
        EXPECT_EQ(resultado, pulsado);
    }
}

// Each refused way of closing is tried on the same open box. The Space key on button 1 then ends
// it, and since the focus was given to button 0, the answer 1 shows which button did it.
TEST(TFormaDialogo, NeitherTheCloseBoxNorAltF4NorEscapeEndsIt) {
    qv::ui::ScopedModalDriver driver([&](QDialog &d) {
        auto &f = static_cast<TFormaDialogo &>(d);
        f.close();
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier);
        QTest::keyClick(&f, Qt::Key_Escape);
        // Called directly as well, because Qt ends a dialog through reject() for Escape, and other
        // code may call it too.
        d.reject();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.BotonPresionado);
        QTest::keyClick(f.Botones[1], Qt::Key_Space);
        EXPECT_FALSE(f.isVisible());
    });
    TFormaDialogo f(QStringLiteral("C"), QStringLiteral("M"), qv::ui::Icon::Warning, kBotones, nullptr, 0);
    EXPECT_EQ(f.ShowModal(), 1);
}

TEST(TFormaDialogo, TheBoxIsAsWideAsItsMessageOrItsButtons) {
    TFormaDialogo corto(QStringLiteral("C"), QStringLiteral("¿?"), qv::ui::Icon::None, kBotones, nullptr, 0);
    const int w = corto.Botones[0]->width();
    EXPECT_GE(w, 75);
    // Both buttons have one width, with 8 pixels between them.
    EXPECT_EQ(corto.Botones[1]->x() - corto.Botones[0]->x(), w + 8);
    // Two buttons with one gap, plus 20 for the sides: with w = 75 that is 2 * 83 - 8 + 20 = 178
    // at least.
    EXPECT_GE(corto.width(), 2 * (w + 8) - 8 + 20);
    const QString largo(300, QLatin1Char('x'));
    TFormaDialogo ancho(QStringLiteral("C"), largo, qv::ui::Icon::Error, kBotones, nullptr, 0);
    // Here the 300-letter message decides: the box ends 16 pixels after the label's right edge.
    EXPECT_EQ(ancho.width(), ancho.lblMensaje->x() + ancho.lblMensaje->width() + 16);
    EXPECT_GT(ancho.width(), corto.width());
    // The buttons stay centred under the message.
    const int izq = ancho.Botones[0]->x(), der = ancho.width() - (ancho.Botones[1]->x() + w);
    EXPECT_LE(std::abs(izq - der), 1);
}

// Button 1 runs the callback and leaves the box open, so a second click, on button 0, is needed to
// end it. The count of 1 shows that button 0 doesn't call it as well.
TEST(TFormaDialogo, WithACallbackTheLastButtonCallsItAndTheBoxStaysOpen) {
    int llamadas = 0;
    qv::ui::ScopedModalDriver driver([&](QDialog &d) {
        auto &f = static_cast<TFormaDialogo &>(d);
        QTest::mouseClick(f.Botones[1], Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        QTest::mouseClick(f.Botones[0], Qt::LeftButton);
    });
    TFormaDialogo f(
        QStringLiteral("C"), QStringLiteral("M"), qv::ui::Icon::None, kBotones, [&] { ++llamadas; }, 0);
    EXPECT_EQ(f.ShowModal(), 0);
    EXPECT_EQ(llamadas, 1);
}

}  // namespace
