// The wait the user sees around a call to a peer: the window takes no input
// while it lasts, a long wait shows progress, and its "Cancelar" abandons the
// wait of the network calls made inside it (no network needed: the calls
// step the wait through qv::net::WaitScope).
#include "platform/net/WaitScope.h"
#include "platform/ui/Espera.h"
#include "platform/ui/WriteGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qv::ui;

namespace {

class EsperaTest : public ::testing::Test {
protected:
    void TearDown() override {
        Espera::UmbralMs = 2000;
        Espera::AlMostrar = nullptr;
        Progreso::UmbralMs = 500;
        Progreso::AlMostrar = nullptr;
    }
};

TEST_F(EsperaTest, ALongWaitShowsProgressWhoseCancelAbandonsItAndGivesTheWindowBack) {
    QWidget ventana;
    ventana.show();
    Espera::UmbralMs = 100;
    QString texto;
    bool deshabilitada = false;
    Espera::AlMostrar = [&](QProgressDialog &d) {
        texto = d.labelText();
        deshabilitada = !ventana.isEnabled();
        EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
        // The clerk presses "Cancelar" a moment later.
        QTimer::singleShot(50, &d, [&d] { d.cancel(); });
    };
    QElapsedTimer reloj;
    reloj.start();
    bool seguir = true;
    {
        Espera espera(QStringLiteral("Esperando la respuesta del proveedor de timbrado..."), &ventana);
        EXPECT_FALSE(ventana.isEnabled());
        EXPECT_FALSE(espera.pausa(10000));
        EXPECT_TRUE(espera.cancelada());
        // A network call made inside the wait is abandoned too.
        seguir = qv::net::WaitScope::step();
    }
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_FALSE(seguir);
    EXPECT_EQ(texto, QStringLiteral("Esperando la respuesta del proveedor de timbrado..."));
    EXPECT_TRUE(deshabilitada);
    EXPECT_TRUE(ventana.isEnabled());
    // Outside any wait a call goes on.
    EXPECT_TRUE(qv::net::WaitScope::step());
}

TEST_F(EsperaTest, AShortWaitShowsNothingAndTheWindowKeepsTakingNoInputUntilItEnds) {
    QWidget ventana;
    ventana.show();
    int mostradas = 0;
    Espera::AlMostrar = [&](QProgressDialog &) { ++mostradas; };
    {
        Espera espera(QStringLiteral("Enviando el correo..."), &ventana);
        // A second press lands on a disabled window: it does nothing.
        QPushButton boton(&ventana);
        int pulsaciones = 0;
        QObject::connect(&boton, &QPushButton::clicked, [&] { ++pulsaciones; });
        boton.click();
        EXPECT_EQ(pulsaciones, 0);
        EXPECT_TRUE(espera.pausa(100));
        EXPECT_FALSE(espera.cancelada());
    }
    EXPECT_EQ(mostradas, 0);
    EXPECT_TRUE(ventana.isEnabled());
}

TEST_F(EsperaTest, AWindowAlreadyDisabledStaysDisabledAfterTheWait) {
    QWidget ventana;
    ventana.setEnabled(false);
    { Espera espera(QStringLiteral("Timbrando el comprobante..."), &ventana); }
    EXPECT_FALSE(ventana.isEnabled());
}

// Work in steps: the dialog shows inside an open write without the guard
// refusing it, its bar follows the steps, and after "Cancelar" the next step
// throws Cancelada; the window is given back.
TEST_F(EsperaTest, ProgressFollowsTheStepsAndItsCancelThrowsOutOfTheWork) {
    QWidget ventana;
    ventana.show();
    QStringList rechazados;
    const WriteGuard antes = setWriteGuard({[] { return true; }, [&](const QString &t) { rechazados << t; }});
    Progreso::UmbralMs = 0;
    QProgressDialog *dialogo = nullptr;
    Progreso::AlMostrar = [&](QProgressDialog &d) { dialogo = &d; };
    QList<int> valores;
    int pasos = 0;
    bool cancelada = false;
    try {
        Progreso progreso(QStringLiteral("Cargando..."), 200, &ventana);
        EXPECT_FALSE(ventana.isEnabled());
        for (int i = 1; i <= 200; ++i) {
            progreso.avanza(i);
            ++pasos;
            valores << dialogo->value();
            if (i == 50) dialogo->cancel();
        }
    } catch (const Cancelada &) {
        cancelada = true;
    }
    setWriteGuard(antes);
    EXPECT_TRUE(cancelada);
    EXPECT_EQ(pasos, 50);
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(valores.first(), 5);  // thousandths of the whole
    EXPECT_EQ(valores.last(), 250);
    EXPECT_TRUE(rechazados.isEmpty());
    EXPECT_TRUE(ventana.isEnabled());
}

// Long work whose bar showed gives the window back as the clerk left it:
// active, the field they were typing in keeps the keyboard (the year typed
// and Enter, then the next keys go on into that field).
TEST_F(EsperaTest, AfterLongWorkTheWindowIsActiveAndItsFieldKeepsTheKeyboard) {
    QWidget ventana;
    auto *primero = new QLineEdit(&ventana);
    auto *segundo = new QLineEdit(&ventana);
    segundo->move(0, 40);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    segundo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), segundo);
    Progreso::UmbralMs = 0;
    bool mostrado = false;
    Progreso::AlMostrar = [&](QProgressDialog &) { mostrado = true; };
    {
        Progreso progreso(QStringLiteral("Calculando..."), 3, &ventana);
        for (int i = 1; i <= 3; ++i) progreso.avanza(i);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(ventana.isActiveWindow());
    ASSERT_EQ(QApplication::focusWidget(), segundo);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2025"));
    EXPECT_EQ(segundo->text(), QStringLiteral("2025"));
    EXPECT_TRUE(primero->text().isEmpty());
}

// Quick work never shows the dialog.
TEST_F(EsperaTest, QuickWorkShowsNoProgress) {
    bool mostrado = false;
    Progreso::AlMostrar = [&](QProgressDialog &) { mostrado = true; };
    Progreso progreso(QStringLiteral("Cargando..."), 10);
    for (int i = 1; i <= 10; ++i) progreso.avanza(i);
    EXPECT_FALSE(mostrado);
}

}  // namespace
