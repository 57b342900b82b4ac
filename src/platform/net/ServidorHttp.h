#pragma once

// A small HTTP/1.1 server on 127.0.0.1: one connection at a time, on its own
// thread, each request answered by the handler and the connection closed.
// It stands in for the stamping provider (in the tests and in the demo
// stamping service), so it serves what a SOAP client sends: one POST with a
// Content-Length body per connection.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace qv::net {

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
    // Hold the connection without answering until the client gives up (it
    // closes its end) or the server stops: the client's time-out.
    bool nuncaResponder = false;
};

class ServidorHttp {
public:
    using Manejador = std::function<RespuestaHttp(const PeticionHttp &)>;

    // Listens on 127.0.0.1:puerto (0: any free port).  With a certificate the
    // server speaks HTTPS with that PEM certificate and key.  Raises
    // std::runtime_error when the port cannot be taken.
    explicit ServidorHttp(Manejador manejador, int puerto = 0, const QString &certificadoTls = {},
                          const QString &llaveTls = {});
    ~ServidorHttp();
    ServidorHttp(const ServidorHttp &) = delete;
    ServidorHttp &operator=(const ServidorHttp &) = delete;

    int puerto() const { return puerto_; }
    QString url(const QString &ruta) const;

private:
    void atender();
    void conexion(int socket);

    Manejador manejador_;
    int escucha_ = -1;
    int puerto_ = 0;
    void *tls_ = nullptr;  // SSL_CTX when speaking HTTPS
    std::atomic<bool> parar_{false};
    std::thread hilo_;
};

}  // namespace qv::net
