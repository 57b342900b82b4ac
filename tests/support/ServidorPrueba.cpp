#include "tests/support/ServidorPrueba.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QRegularExpression>

#include <chrono>

namespace prueba {

QByteArray PeticionHttp::encabezado(const QByteArray &nombre) const {
    for (const auto &[n, v] : encabezados)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return v;
    return {};
}

ServidorPrueba::ServidorPrueba(Manejador manejador, const QString &certificadoTls, const QString &llaveTls)
    : manejador_(std::move(manejador)) {
    if (!certificadoTls.isEmpty()) {
        SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(ctx, certificadoTls.toLocal8Bit().constData());
        SSL_CTX_use_PrivateKey_file(ctx, llaveTls.toLocal8Bit().constData(), SSL_FILETYPE_PEM);
        tls_ = ctx;
    }
    escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int si = 1;
    ::setsockopt(escucha_, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = 0;
    ::bind(escucha_, reinterpret_cast<sockaddr *>(&dir), sizeof dir);
    ::listen(escucha_, 8);
    socklen_t largo = sizeof dir;
    ::getsockname(escucha_, reinterpret_cast<sockaddr *>(&dir), &largo);
    puerto_ = ntohs(dir.sin_port);
    hilo_ = std::thread([this] { atender(); });
}

ServidorPrueba::~ServidorPrueba() {
    parar_ = true;
    hilo_.join();
    ::close(escucha_);
    if (tls_) SSL_CTX_free(static_cast<SSL_CTX *>(tls_));
}

QString ServidorPrueba::url(const QString &ruta) const {
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(puerto_)
        .arg(ruta);
}

QList<PeticionHttp> ServidorPrueba::peticiones() const {
    std::lock_guard<std::mutex> l(mutex_);
    return peticiones_;
}

void ServidorPrueba::atender() {
    while (!parar_) {
        pollfd p{escucha_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int s = ::accept(escucha_, nullptr, nullptr);
        if (s < 0) continue;
        conexion(s);
        ::close(s);
    }
}

void ServidorPrueba::conexion(int s) {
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
        const QList<QByteArray> lineas = datos.left(finEncabezados).split('\n');
        const QList<QByteArray> primera = lineas.value(0).trimmed().split(' ');
        peticion.metodo = primera.value(0);
        peticion.ruta = primera.value(1);
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const qsizetype dosPuntos = lineas[i].indexOf(':');
            if (dosPuntos > 0)
                peticion.encabezados.append(
                    {lineas[i].left(dosPuntos).trimmed(), lineas[i].mid(dosPuntos + 1).trimmed()});
        }
        const qsizetype largo = peticion.encabezado("Content-Length").toLongLong();
        peticion.cuerpo = datos.mid(finEncabezados + 4);
        while (peticion.cuerpo.size() < largo) {
            const int n = leer(buffer, sizeof buffer);
            if (n <= 0) break;
            peticion.cuerpo.append(buffer, n);
        }
        {
            std::lock_guard<std::mutex> l(mutex_);
            peticiones_.append(peticion);
        }
        const RespuestaHttp r = manejador_(peticion);
        if (r.nuncaResponder) {
            // Until the client closes its end (its time-out) or the server stops.
            while (!parar_) {
                pollfd p{s, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) continue;
                char c;
                if (::recv(s, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) break;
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

namespace {

QByteArray escapa(const QString &t) {
    return t.toHtmlEscaped().toUtf8();
}

QByteArray soap11(const QByteArray &cuerpo) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope )"
           R"(xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>)" +
           cuerpo + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

}  // namespace

RespuestaHttp respuestaCancelacion(const QString &mensaje) {
    return {200,
            soap11("<ns1:requestCancelarCFDIResponse><return><Code>201</Code><Message>" + escapa(mensaje) +
                   "</Message></return></ns1:requestCancelarCFDIResponse>"),
            false};
}

RespuestaHttp respuestaEstatus(const QString &httpCode, const QString &estado, const QString &esCancelable,
                               const QString &estatusCancelacion) {
    return {200,
            soap11("<ns1:consultarEstatusCFDIResponse><return><http_code>" + escapa(httpCode) + "</http_code><estado>" +
                   escapa(estado) + "</estado><esCancelable>" + escapa(esCancelable) +
                   "</esCancelable><estatusCancelacion>" + escapa(estatusCancelacion) +
                   "</estatusCancelacion></return></ns1:consultarEstatusCFDIResponse>"),
            false};
}

RespuestaHttp respuestaFalla(const QString &codigo, const QString &texto) {
    return {500,
            soap11("<SOAP-ENV:Fault><faultcode>" + escapa(codigo) + "</faultcode><faultstring>" + escapa(texto) +
                   "</faultstring></SOAP-ENV:Fault>"),
            false};
}

RespuestaHttp respuestaBasura() {
    return {200, "<html><body>Servicio no disponible", false};
}

RespuestaHttp sinRespuesta() {
    return {200, {}, true};
}

namespace {

QByteArray soap12(const QByteArray &cuerpo) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><env:Envelope )"
           R"(xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Body>)" +
           cuerpo + "</env:Body></env:Envelope>";
}

// The document a stamping request carries, stamped with that UUID, in Base64.
QByteArray documentoTimbrado(const PeticionHttp &peticion, const QString &uuid) {
    QString documento =
        QString::fromUtf8(QByteArray::fromBase64(valorDePeticion(peticion, QStringLiteral("text2CFDI")).toLatin1()));
    if (documento.startsWith(QChar(0xFEFF))) documento.remove(0, 1);
    const QRegularExpression sello(QStringLiteral("<cfdi:Comprobante\\b[^>]*\\sSello=\"([^\"]*)\""));
    const QString selloCFD = sello.match(documento).captured(1);
    const QString timbre =
        QStringLiteral(
            "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
            "xsi:schemaLocation=\"http://www.sat.gob.mx/TimbreFiscalDigital "
            "http://www.sat.gob.mx/sitio_internet/cfd/TimbreFiscalDigital/TimbreFiscalDigitalv11.xsd\" "
            "Version=\"1.1\" UUID=\"%1\" FechaTimbrado=\"2026-06-15T10:00:05\" RfcProvCertif=\"SPR190613I52\" "
            "SelloCFD=\"%2\" NoCertificadoSAT=\"30001000000500003456\" SelloSAT=\"U2VsbG8gZGVsIFNBVA==\"/>")
            .arg(uuid, selloCFD);
    const qsizetype cierreComplemento = documento.indexOf(QStringLiteral("</cfdi:Complemento>"));
    if (cierreComplemento >= 0)
        documento.insert(cierreComplemento, timbre);
    else
        documento.insert(documento.lastIndexOf(QStringLiteral("</cfdi:Comprobante>")),
                         QStringLiteral("<cfdi:Complemento>") + timbre + QStringLiteral("</cfdi:Complemento>"));
    return documento.toUtf8().toBase64();
}

}  // namespace

RespuestaHttp respuestaTimbradoPrevio(const PeticionHttp &peticion, const QString &uuid) {
    return {500,
            soap12("<env:Fault><env:Code><env:Value>307</env:Value></env:Code><env:Reason><env:Text>"
                   "Comprobante timbrado previamente</env:Text></env:Reason><env:Detail><xml>" +
                   documentoTimbrado(peticion, uuid) + "</xml></env:Detail></env:Fault>"),
            false};
}

RespuestaHttp respuestaTimbrado(const PeticionHttp &peticion, const QString &uuid) {
    return {200,
            soap12("<ns1:requestTimbrarCFDIResponse><return><xml>" + documentoTimbrado(peticion, uuid) +
                   "</xml><code>200</code><message>Comprobante timbrado</message></return>"
                   "</ns1:requestTimbrarCFDIResponse>"),
            false};
}

RespuestaHttp respuestaFallaTimbrado(const QString &codigo, const QString &texto) {
    return {500,
            soap12("<env:Fault><env:Code><env:Value>" + escapa(codigo) +
                   "</env:Value></env:Code><env:Reason>"
                   "<env:Text>" +
                   escapa(texto) + "</env:Text></env:Reason></env:Fault>"),
            false};
}

QString valorDePeticion(const PeticionHttp &peticion, const QString &elemento) {
    const QString cuerpo = QString::fromUtf8(peticion.cuerpo);
    const QRegularExpression re(
        QStringLiteral("<(?:[A-Za-z0-9_]+:)?%1(?:\\s[^>]*)?>([^<]*)<").arg(QRegularExpression::escape(elemento)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(cuerpo);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace prueba
