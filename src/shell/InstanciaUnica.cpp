#include "shell/InstanciaUnica.h"

#include "platform/ui/Application.h"

#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

namespace qv::shell {
namespace {

QByteArray mensaje() {
    return QByteArray::number(MensajeActivacion, 16).prepend("0x").append('\n');
}

constexpr int EsperaMs = 1000;

}  // namespace

QString nombreInstancia() {
    // Per user, as a window class is per desktop.
    return QStringLiteral("%1-%2").arg(QLatin1String(ClaseInstanciaUnica)).arg(::getuid());
}

bool avisaInstanciaActiva(const QString &nombre) {
    QLocalSocket s;
    s.connectToServer(nombre, QIODevice::WriteOnly);
    if (!s.waitForConnected(EsperaMs)) return false;
    s.write(mensaje());
    s.waitForBytesWritten(EsperaMs);  // a failed post still ends this copy
    s.disconnectFromServer();
    return true;
}

ServidorInstancia::ServidorInstancia(std::function<void()> alActivar, const QString &nombre)
    : alActivar_(alActivar ? std::move(alActivar) : std::function<void()>(&qv::ui::activateApplication)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // A live listener keeps the name; a socket file left by a copy that died
    // is removed so this one can listen.
    QLocalSocket probe;
    probe.connectToServer(nombre);
    if (probe.waitForConnected(200)) {
        probe.abort();
        return;
    }
    if (!server_.listen(nombre)) {
        QLocalServer::removeServer(nombre);
        server_.listen(nombre);
    }
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (QLocalSocket *peer = server_.nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                // Only the exact message counts; anything else is dropped.
                const QByteArray got = peer->read(64);
                peer->abort();
                if (got == mensaje() && alActivar_) alActivar_();
            });
        }
    });
}

ServidorInstancia::~ServidorInstancia() {
    server_.close();
}

}  // namespace qv::shell
