#pragma once

// A small HTTP server on 127.0.0.1 for the tests of the stamping client: it
// runs on its own thread (the client blocks the test's thread while it waits),
// keeps every request it receives and answers each one as the test says.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace prueba {

struct PeticionHttp {
    QByteArray metodo;
    QByteArray ruta;
    QList<QPair<QByteArray, QByteArray>> encabezados;
    QByteArray cuerpo;

    QByteArray encabezado(const QByteArray &nombre) const;
};

struct RespuestaHttp {
    int estado = 200;
    QByteArray cuerpo;
    bool nuncaResponder = false;  // hold the connection open until the server stops
};

class ServidorPrueba {
public:
    using Manejador = std::function<RespuestaHttp(const PeticionHttp &)>;

    // With tls the server speaks HTTPS with the given PEM certificate and key.
    explicit ServidorPrueba(Manejador manejador, const QString &certificadoTls = {}, const QString &llaveTls = {});
    ~ServidorPrueba();

    QString url(const QString &ruta = QStringLiteral("/timbrado/soap")) const;
    QList<PeticionHttp> peticiones() const;

private:
    void atender();
    void conexion(int socket);

    Manejador manejador_;
    int escucha_ = -1;
    int puerto_ = 0;
    void *tls_ = nullptr;  // SSL_CTX when speaking HTTPS
    std::atomic<bool> parar_{false};
    mutable std::mutex mutex_;
    QList<PeticionHttp> peticiones_;
    std::thread hilo_;
};

}  // namespace prueba
