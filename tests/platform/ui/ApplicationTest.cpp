#include "platform/ui/Application.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qv::ui;

TEST(ApplicationErrors, TheDefaultErrorBoxHidesTheConnectionSecrets) {
    // A driver's text that repeats the login, as a refused connection does.
    const QString usuario = QStringLiteral("contador");
    const QString clave = QStringLiteral("contador2024!");  // contains the user
    addSecret(usuario);
    addSecret(clave);
    addSecret(QString());  // ignored

    ScriptedDialogs dlg;
    const std::string texto =
        "No fue posible conectar: FATAL: password authentication failed for user \"contador\" "
        "(password=contador2024!)";
    showError(std::make_exception_ptr(std::runtime_error(texto)));
    ASSERT_EQ(dlg.texts().size(), 1);
    EXPECT_EQ(dlg.texts()[0], QStringLiteral("No fue posible conectar: FATAL: password authentication failed for user "
                                             "\"****\" (password=****)"));

    // Start-up hides the same secrets before they are registered.
    EXPECT_EQ(
        hideSecrets(QStringLiteral("u=ana p=ana-secreta"), {QStringLiteral("ana"), QStringLiteral("ana-secreta")}),
        QStringLiteral("u=**** p=****"));
    EXPECT_EQ(hideSecrets(QStringLiteral("sin secretos")), QStringLiteral("sin secretos"));
}

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// One notch of the wheel turned toward the user over the widget's middle.
void rueda(QWidget *w) {
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(ApplicationWheel, AValueWithoutTheKeyboardLetsThePageScroll) {
    // A page taller than its window, as the invoice's is, with a combo and a
    // date edit the pointer passes over while the user scrolls.
    QWidget ventana;
    auto *area = new QScrollArea(&ventana);
    auto *pagina = new QWidget;
    auto *capas = new QVBoxLayout(pagina);
    auto *nombre = new QLineEdit;
    auto *uso = new QComboBox;
    uso->addItems({QStringLiteral("G03"), QStringLiteral("D10"), QStringLiteral("S01")});
    uso->setEditable(false);
    auto *editable = new QComboBox;
    editable->setEditable(true);
    editable->addItems({QStringLiteral("PUE"), QStringLiteral("PPD")});
    auto *fecha = new QDateEdit(QDate(2026, 12, 30));
    capas->addWidget(nombre);
    capas->addWidget(uso);
    capas->addWidget(editable);
    capas->addWidget(fecha);
    capas->addSpacing(3000);
    area->setWidget(pagina);
    area->resize(400, 300);
    ventana.resize(400, 300);
    ventana.show();
    ventana.activateWindow();
    nombre->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(nombre->hasFocus());

    // Without the keyboard: nothing changes and the page scrolls each time.
    QScrollBar *barra = area->verticalScrollBar();
    for (QWidget *w :
         {static_cast<QWidget *>(uso), static_cast<QWidget *>(editable->lineEdit()), static_cast<QWidget *>(fecha)}) {
        const int antes = barra->value();
        rueda(w);
        EXPECT_GT(barra->value(), antes) << w->metaObject()->className();
    }
    EXPECT_EQ(uso->currentText(), QStringLiteral("G03"));
    EXPECT_EQ(editable->currentText(), QStringLiteral("PUE"));
    EXPECT_EQ(fecha->date(), QDate(2026, 12, 30));
    // The wheel never takes the keyboard for them.
    EXPECT_EQ(uso->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(nombre->hasFocus());

    // With the keyboard the wheel changes the value, as the user asked.
    uso->setFocus();
    QApplication::processEvents();
    const int antes = barra->value();
    rueda(uso);
    EXPECT_EQ(uso->currentText(), QStringLiteral("D10"));
    EXPECT_EQ(barra->value(), antes);
}

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

TEST(ApplicationSpanish, QtsOwnDialogsSpeakSpanish) {
    // The file dialog as the program opens it when the system has no native
    // one: its buttons in Spanish, not "Open" and "Cancel".
    QFileDialog dialogo(nullptr, QStringLiteral("Abrir"), QDir::tempPath());
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    auto *botones = dialogo.findChild<QDialogButtonBox *>();
    ASSERT_NE(botones, nullptr);
    QStringList textos;
    for (QAbstractButton *b : botones->buttons()) textos << b->text().remove(u'&');
    EXPECT_TRUE(textos.contains(QStringLiteral("Abrir"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join(u'|').toStdString();
}

#include <QApplication>
#include <QTest>
#include <memory>

namespace {

// A window whose exit handler reads a member: run once the window's own
// class is gone, it would read freed memory.  It counts its runs in a
// counter that outlives it.
class VentanaConSalida : public QWidget {
public:
    explicit VentanaConSalida(int &salidas) : salidas_(salidas) {
        auto *capa = new QVBoxLayout(this);
        campo = new QLineEdit(this);
        otro = new QLineEdit(this);
        capa->addWidget(campo);
        capa->addWidget(otro);
        QObject::connect(campo, &QLineEdit::editingFinished, this, [this] {
            ++salidas_;
            texto_ = campo->text().toStdString();
        });
    }
    QLineEdit *campo, *otro;

private:
    int &salidas_;
    std::string texto_;
};

}  // namespace

// Leaving the field by the keyboard runs its handler; freeing the window with
// the focus in the edited field does not: the handler would run on a window
// whose own class has already ended.
TEST(ApplicationWindowEnd, NoFocusHandlerRunsOnAWindowWhoseClassHasEnded) {
    int salidas = 0;
    auto ventana = std::make_unique<VentanaConSalida>(salidas);
    ventana->show();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    ventana->campo->setFocus();
    QTest::keyClicks(ventana->campo, QStringLiteral("12"));
    QTest::keyClick(ventana->campo, Qt::Key_Tab);
    EXPECT_EQ(salidas, 1);
    ASSERT_TRUE(ventana->otro->hasFocus());

    ventana->campo->setFocus();
    ASSERT_TRUE(ventana->campo->hasFocus());
    QTest::keyClicks(ventana->campo, QStringLiteral("3"));
    ventana.reset();
    EXPECT_EQ(salidas, 1);

    // A plain window of Qt's own class keeps its fields' focus handlers.
    int planas = 0;
    auto plana = std::make_unique<QWidget>();
    auto *capa = new QVBoxLayout(plana.get());
    auto *a = new QLineEdit(plana.get());
    auto *b = new QLineEdit(plana.get());
    capa->addWidget(a);
    capa->addWidget(b);
    QObject::connect(a, &QLineEdit::editingFinished, [&planas] { ++planas; });
    plana->show();
    plana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plana.get()));
    a->setFocus();
    QTest::keyClicks(a, QStringLiteral("7"));
    b->setFocus();
    EXPECT_EQ(planas, 1);
}
