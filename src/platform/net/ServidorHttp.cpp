/*
 * Runs a small loopback HTTP or HTTPS server on a thread of its own. The constructor binds the
 * socket and starts atender, which accepts one client at a time and hands it to conexion; that
 * reads the request, calls the handler on the server's thread, writes the answer and lets the
 * connection close. The stop flag is the only signal between the owner's thread and the server's,
 * and the loops that wait for clients poll briefly so as to notice it.
 */
#include "platform/net/ServidorHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace qv::net {

// Names match without regard to case; the first match wins and a missing header gives an empty
// value.
QByteArray PeticionHttp::encabezado(const QByteArray &nombre) const {
    for (const auto &[n, v] : encabezados)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return v;
    return {};
}

ServidorHttp::ServidorHttp(Manejador manejador, int puerto, const QString &certificadoTls, const QString &llaveTls)
    : manejador_(std::move(manejador)) {
    if (!certificadoTls.isEmpty()) {
        SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(ctx, certificadoTls.toLocal8Bit().constData());
        SSL_CTX_use_PrivateKey_file(ctx, llaveTls.toLocal8Bit().constData(), SSL_FILETYPE_PEM);
        tls_ = ctx;
    }
    escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Lets a restarted server take the same port while old connections still linger in TIME_WAIT.
    int si = 1;
    ::setsockopt(escucha_, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = htons(static_cast<uint16_t>(puerto));
    if (::bind(escucha_, reinterpret_cast<sockaddr *>(&dir), sizeof dir) != 0 || ::listen(escucha_, 8) != 0) {
        ::close(escucha_);
        if (tls_) SSL_CTX_free(static_cast<SSL_CTX *>(tls_));
        throw std::runtime_error("No se puede escuchar en el puerto " + std::to_string(puerto));
    }
    // With puerto 0 the system picks the port, so the real number is read back for puerto() and
    // url().
    socklen_t largo = sizeof dir;
    ::getsockname(escucha_, reinterpret_cast<sockaddr *>(&dir), &largo);
    puerto_ = ntohs(dir.sin_port);
    // Started last, because the thread uses the socket, the TLS context and the handler at once.
    hilo_ = std::thread([this] { atender(); });
}

ServidorHttp::~ServidorHttp() {
    // The thread must have ended before the socket and the TLS context it uses are released. The
    // join also waits for a connection still being served.
    parar_ = true;
    hilo_.join();
    ::close(escucha_);
    if (tls_) SSL_CTX_free(static_cast<SSL_CTX *>(tls_));
}

QString ServidorHttp::url(const QString &ruta) const {
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(puerto_)
        .arg(ruta);
}

void ServidorHttp::atender() {
    while (!parar_) {
        pollfd p{escucha_, POLLIN, 0};
        // The 50 ms limit bounds how long an idle server takes to see parar_.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int s = ::accept(escucha_, nullptr, nullptr);
        if (s < 0) continue;
        conexion(s);
        ::close(s);
    }
}

void ServidorHttp::conexion(int s) {
    SSL *ssl = nullptr;
    if (tls_) {
        ssl = SSL_new(static_cast<SSL_CTX *>(tls_));
        SSL_set_fd(ssl, s);
        if (SSL_accept(ssl) != 1) {  // the client refused the handshake
            SSL_free(ssl);
            return;
        }
    }
    const auto leer = [&](char *b, int n) -> int {
        pollfd p{s, POLLIN, 0};
        // A plain client silent for two seconds ends the read with -1, which the loops below treat
        // as the end of input.
        if (!ssl && ::poll(&p, 1, 2000) <= 0) return -1;
        return ssl ? SSL_read(ssl, b, n) : static_cast<int>(::recv(s, b, static_cast<size_t>(n), 0));
    };
    const auto escribir = [&](const QByteArray &d) {
        if (ssl)
            SSL_write(ssl, d.constData(), static_cast<int>(d.size()));
        else
            ::send(s, d.constData(), static_cast<size_t>(d.size()), MSG_NOSIGNAL);
    };

    QByteArray datos;
    char buffer[8192];
    qsizetype finEncabezados = -1;
    while ((finEncabezados = datos.indexOf("\r\n\r\n")) < 0) {
        const int n = leer(buffer, sizeof buffer);
        if (n <= 0) break;
        datos.append(buffer, n);
    }
    PeticionHttp peticion;
    if (finEncabezados >= 0) {
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes.
        const QList<QByteArray> lineas = datos.left(finEncabezados).split('\n');
        const QList<QByteArray> primera = lineas.value(0).trimmed().split(' ');
        peticion.metodo = primera.value(0);
        peticion.ruta = primera.value(1);
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const qsizetype dosPuntos = lineas[i].indexOf(':');
            // Lines without a colon, or with nothing before it, are skipped.
            if (dosPuntos > 0)
                peticion.encabezados.append(
                    {lineas[i].left(dosPuntos).trimmed(), lineas[i].mid(dosPuntos + 1).trimmed()});
        }
        // A missing or unreadable length becomes 0, so only what arrived with the headers is taken
        // as the body.
        const qsizetype largo = peticion.encabezado("Content-Length").toLongLong();
        // The 4 skips the blank line's "\r\n\r\n"; the last read may already have brought the
        // start of the body.
        peticion.cuerpo = datos.mid(finEncabezados + 4);
        while (peticion.cuerpo.size() < largo) {
            const int n = leer(buffer, sizeof buffer);
            if (n <= 0) break;
            peticion.cuerpo.append(buffer, n);
        }
        const RespuestaHttp r = manejador_(peticion);
        if (r.nuncaResponder) {
            // Until the client closes its end (its time-out) or the server stops.
            while (!parar_) {
                pollfd p{s, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) continue;
                char c;
                if (::recv(s, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) break;
                // Peeking leaves the bytes queued, so poll would return at once every time; the
                // pause keeps the loop from spinning.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } else {
            escribir("HTTP/1.1 " + QByteArray::number(r.estado) + " X\r\nContent-Type: text/xml; charset=utf-8\r\n" +
                     "Content-Length: " + QByteArray::number(r.cuerpo.size()) + "\r\nConnection: close\r\n\r\n" +
                     r.cuerpo);
        }
    }
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}

}  // namespace qv::net
