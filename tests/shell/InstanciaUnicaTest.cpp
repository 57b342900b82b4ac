#include "shell/InstanciaUnica.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QUuid>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace qv::shell;

namespace {

QString nombreDePrueba() {
    return QStringLiteral("qv-prueba-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// Lets the event loop run until the condition holds or the time passes.
template <typename F>
bool espera(F cond, int ms = 1000) {
    QDeadlineTimer t(ms);
    while (!cond() && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}

}  // namespace

TEST(InstanciaUnica, ClassNameFitsTheFixedField) {
    EXPECT_LE(qstrlen(ClaseInstanciaUnica), 63u);
    EXPECT_TRUE(nombreInstancia().startsWith(QLatin1String(ClaseInstanciaUnica)));
}

TEST(InstanciaUnica, WithoutAListenerTheProgramStartsNormally) {
    EXPECT_FALSE(avisaInstanciaActiva(nombreDePrueba()));
}

TEST(InstanciaUnica, SecondStartActivatesTheRunningCopyAndEnds) {
    const QString nombre = nombreDePrueba();
    int activaciones = 0;
    ServidorInstancia servidor([&] { ++activaciones; }, nombre);
    ASSERT_TRUE(servidor.escuchando());
    EXPECT_TRUE(avisaInstanciaActiva(nombre));
    EXPECT_TRUE(espera([&] { return activaciones == 1; }));

    // Anything but the activation message is ignored.
    QLocalSocket otro;
    otro.connectToServer(nombre);
    ASSERT_TRUE(otro.waitForConnected(1000));
    otro.write("HOLA\n");
    otro.waitForBytesWritten(1000);
    espera([] { return false; }, 200);
    EXPECT_EQ(activaciones, 1);

    // While a listener lives, a second one does not take its name.
    ServidorInstancia segundo([] {}, nombre);
    EXPECT_FALSE(segundo.escuchando());
}

TEST(InstanciaUnica, TheListenerEndsWithItsWindow) {
    const QString nombre = nombreDePrueba();
    {
        ServidorInstancia servidor([] {}, nombre);
        ASSERT_TRUE(servidor.escuchando());
    }
    EXPECT_FALSE(avisaInstanciaActiva(nombre));
}

// A copy that died left its socket file behind: the next listener takes over.
TEST(InstanciaUnica, ASocketLeftByACrashedCopyIsReplaced) {
    const QString nombre = nombreDePrueba();
    QLocalServer sonda;
    ASSERT_TRUE(sonda.listen(nombre));
    const QByteArray ruta = sonda.fullServerName().toLocal8Bit();
    sonda.close();
    // Bind a socket at that path and close it without removing the file.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, ruta.constData(), sizeof addr.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(fd);

    int activaciones = 0;
    ServidorInstancia servidor([&] { ++activaciones; }, nombre);
    ASSERT_TRUE(servidor.escuchando());
    EXPECT_TRUE(avisaInstanciaActiva(nombre));
    EXPECT_TRUE(espera([&] { return activaciones == 1; }));
}
