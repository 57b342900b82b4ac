#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WriteGuard.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv::ui;

TEST(Dialogs, ScriptAnswersQuestionsAndRecordsEveryBox) {
    ScriptedDialogs dlg;
    dlg.answer(Answer::Yes).answer(Answer::Cancel).answerInput(QStringLiteral("secreto")).answerInput(std::nullopt);

    message(QStringLiteral("Guardado."));
    EXPECT_TRUE(confirm(QStringLiteral("¿Desea salir?")));
    EXPECT_EQ(confirmYesNoCancel(QStringLiteral("¿Guardar cambios?")), Answer::Cancel);
    EXPECT_EQ(inputBox(QStringLiteral("Clave"), QStringLiteral("Escriba la clave"), {}, true),
              QStringLiteral("secreto"));
    EXPECT_EQ(inputBox(QStringLiteral("Dato"), QStringLiteral("Escriba el dato")), std::nullopt);

    ASSERT_EQ(dlg.shown().size(), 5);
    EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Guardado."), QStringLiteral("¿Desea salir?"),
                                        QStringLiteral("¿Guardar cambios?"), QStringLiteral("Escriba la clave"),
                                        QStringLiteral("Escriba el dato")}));
    EXPECT_EQ(dlg.shown()[0].buttons, Buttons::Ok);
    EXPECT_TRUE(dlg.shown()[0].caption.isEmpty());  // the application's title
    EXPECT_EQ(dlg.shown()[1].caption, QStringLiteral("Confirmación"));
    EXPECT_EQ(dlg.shown()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(dlg.shown()[2].caption, QStringLiteral("Confirmación"));
    EXPECT_EQ(dlg.shown()[2].buttons, Buttons::YesNoCancel);
    EXPECT_TRUE(dlg.shown()[3].password);
    EXPECT_FALSE(dlg.shown()[4].password);
    EXPECT_EQ(dlg.unscripted(), 0);
    EXPECT_EQ(dlg.pending(), 0);
}

TEST(Dialogs, UnscriptedQuestionsTakeTheSafeWayOut) {
    ScriptedDialogs dlg;
    EXPECT_FALSE(confirm(QStringLiteral("¿Borrar la póliza?")));
    EXPECT_EQ(confirmYesNoCancel(QStringLiteral("¿Guardar?")), Answer::Cancel);
    EXPECT_EQ(inputBox(QStringLiteral("Clave"), QStringLiteral("Clave"), {}, true), std::nullopt);
    EXPECT_EQ(dlg.unscripted(), 3);
}

TEST(Dialogs, DoublesNestAndRestoreThePreviousService) {
    ScriptedDialogs outer;
    {
        ScriptedDialogs inner;
        message(QStringLiteral("dentro"));
        EXPECT_EQ(inner.texts(), QStringList{QStringLiteral("dentro")});
    }
    message(QStringLiteral("fuera"));
    EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("fuera")});
}

TEST(Dialogs, OnShowSeesTheBoxBeforeItIsAnswered) {
    ScriptedDialogs dlg;
    QStringList seen;
    dlg.onShow = [&](const ScriptedDialogs::Shown &s) { seen << s.text; };
    errorBox(QStringLiteral("Falla"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("Falla")});
    EXPECT_EQ(dlg.shown()[0].icon, Icon::Error);
}

namespace {

// A small modal window with an OK button.
struct Ventana : QDialog {
    QPushButton *ok = new QPushButton(QStringLiteral("Aceptar"), this);
    explicit Ventana(QWidget *dueno = nullptr) : QDialog(dueno) {
        auto *l = new QVBoxLayout(this);
        l->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
};

}  // namespace

TEST(Modal, DriverPlaysTheUserAndGivesTheResult) {
    int calls = 0;
    ScopedModalDriver driver([&](QDialog &d) {
        ++calls;
        EXPECT_TRUE(d.isVisible());
        static_cast<Ventana &>(d).ok->click();
    });
    Ventana v;
    EXPECT_EQ(showModal(v), QDialog::Accepted);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(driver.opened(), 1);
}

TEST(Modal, WindowLeftOpenIsRejectedAndNestedModalsUseTheDriver) {
    Ventana outer, inner;
    int innerResult = -1;
    ScopedModalDriver driver([&](QDialog &d) {
        if (&d == &outer) innerResult = showModal(inner);  // a window opened from the modal one
        if (&d == &inner) d.done(7);
    });
    EXPECT_EQ(showModal(outer), QDialog::Rejected);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_EQ(innerResult, 7);
    EXPECT_EQ(driver.opened(), 2);
}

// The program ends when its last window closes; a modal window closing
// while the menu is hidden behind a module window is not that moment (the
// invoice's print preview used to end the whole program).
TEST(Modal, ClosingAModalWindowNeverEndsTheProgram) {
    QWidget menu;
    QWidget modulo(&menu, Qt::Window);
    menu.show();
    modulo.show();
    menu.hide();  // as the menu does while a module window is open
    int finales = 0;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { ++finales; });
    ScopedModalDriver driver([](QDialog &d) { d.close(); });
    Ventana sinDueno;  // opened without a visible owner
    Ventana delMenu(&menu);
    // Qt tells of the last window only inside the application's loop.
    QTimer::singleShot(0, [&] {
        showModal(sinDueno);
        showModal(delMenu);
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    EXPECT_EQ(finales, 0);
    EXPECT_TRUE(modulo.isVisible());
}

TEST(Dialogs, TheWriteGuardSeesEveryKindOfBox) {
    ScriptedDialogs dlg;
    bool abierta = true;
    QStringList rechazados;
    const WriteGuard antes = setWriteGuard({[&] { return abierta; }, [&](const QString &t) { rechazados << t; }});
    message(QStringLiteral("uno"));
    confirm(QStringLiteral("dos"));
    inputBox(QStringLiteral("Dato"), QStringLiteral("tres"));
    Dialogs::current().choose({{}, QStringLiteral("cuatro"), Icon::None, {QStringLiteral("Sí")}, 0});
    {
        // A modal window holds the user like a box: refused by its title.
        ScopedModalDriver driver([](QDialog &d) { d.accept(); });
        QDialog ventana;
        ventana.setWindowTitle(QStringLiteral("ventana"));
        showModal(ventana);
    }
    abierta = false;
    message(QStringLiteral("fuera"));
    // Without a refusal of its own, a debug build throws and a release build
    // shows the box: the user never loses it.
    abierta = true;
    setWriteGuard({[&] { return abierta; }, {}});
#ifndef NDEBUG
    EXPECT_THROW(message(QStringLiteral("cinco")), DialogInsideWrite);
#else
    message(QStringLiteral("cinco"));
#endif
    setWriteGuard(antes);
    EXPECT_EQ(rechazados, (QStringList{QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres"),
                                       QStringLiteral("cuatro"), QStringLiteral("ventana")}));
    // The refused boxes were shown all the same: the guard refuses, the
    // user's message is not lost.
    EXPECT_EQ(dlg.texts().mid(0, 5), (QStringList{QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres"),
                                                  QStringLiteral("cuatro"), QStringLiteral("fuera")}));
}

TEST(Dialogs, DeferredMessagesWaitForTheWriteToEnd) {
    ScriptedDialogs dlg;
    bool abierta = false;
    QStringList rechazados;
    const WriteGuard antes = setWriteGuard({[&] { return abierta; }, [&](const QString &t) { rechazados << t; }});
    {
        DeferredMessages avisos;
        message(QStringLiteral("antes de la escritura"));
        abierta = true;
        message(QStringLiteral("uno"));
        errorBox(QStringLiteral("dos"));
        EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("antes de la escritura")});
        EXPECT_EQ(avisos.waiting(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos")}));
        // A question cannot wait for its answer: still refused.
        EXPECT_FALSE(confirm(QStringLiteral("¿pregunta?")));
        abierta = false;
        // The first box once the write ended shows what waited, in order.
        message(QStringLiteral("tres"));
        abierta = true;
        message(QStringLiteral("cuatro"));
        abierta = false;
    }  // what still waits shows as the scope ends
    setWriteGuard(antes);
    EXPECT_EQ(rechazados, QStringList{QStringLiteral("¿pregunta?")});
    EXPECT_EQ(dlg.texts(),
              (QStringList{QStringLiteral("antes de la escritura"), QStringLiteral("¿pregunta?"), QStringLiteral("uno"),
                           QStringLiteral("dos"), QStringLiteral("tres"), QStringLiteral("cuatro")}));
    EXPECT_EQ(dlg.shown()[3].icon, Icon::Error);
    EXPECT_EQ(&Dialogs::current(), static_cast<Dialogs *>(&dlg));
}
