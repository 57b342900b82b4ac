/*
 * Records the HTTP requests a test provokes and builds the answers to give them. The server's
 * handler stores each request under the mutex and then calls the test's own handler, while
 * peticiones reads the same list from the test's thread. Most answers are passed on to the qv::net
 * builders; the stamping ones first take the document out of the request and add a stamp to it.
 */
#include "tests/support/ServidorPrueba.h"

#include "platform/net/Soap.h"

#include <QRegularExpression>

namespace prueba {

ServidorPrueba::ServidorPrueba(Manejador manejador, const QString &certificadoTls, const QString &llaveTls)
    : servidor_(
          [this, manejador = std::move(manejador)](const PeticionHttp &p) {
              {
                  // The lock covers the append only, so the test's handler may itself call
                  // peticiones() without blocking on this non-recursive mutex. Storing first also
                  // means that a client holding its answer finds its request already in the list.
                  std::lock_guard<std::mutex> l(mutex_);
                  peticiones_.append(p);
              }
              return manejador(p);
          },
          0, certificadoTls, llaveTls) {}

QString ServidorPrueba::url(const QString &ruta) const {
    return servidor_.url(ruta);
}

QList<PeticionHttp> ServidorPrueba::peticiones() const {
    // The list is copied under the lock, so the caller keeps a snapshot that later requests do not
    // change.
    std::lock_guard<std::mutex> l(mutex_);
    return peticiones_;
}

RespuestaHttp respuestaCancelacion(const QString &mensaje) {
    return qv::net::respuestaCancelacion(mensaje);
}

RespuestaHttp respuestaEstatus(const QString &httpCode, const QString &estado, const QString &esCancelable,
                               const QString &estatusCancelacion) {
    return qv::net::respuestaEstatus(httpCode, estado, esCancelable, estatusCancelacion);
}

RespuestaHttp respuestaFalla(const QString &codigo, const QString &texto) {
    return qv::net::fallaSoap11(codigo, texto);
}

RespuestaHttp respuestaBasura() {
    // The status is 200 and the tags are left unclosed, so only reading the body shows that the
    // answer is unusable.
    return {200, "<html><body>Servicio no disponible", false};
}

RespuestaHttp sinRespuesta() {
    return {200, {}, true};
}

namespace {

// The document a stamping request carries, stamped with that UUID.
QByteArray documentoTimbrado(const PeticionHttp &peticion, const QString &uuid) {
    QByteArray documento =
        QByteArray::fromBase64(prueba::valorDePeticion(peticion, QStringLiteral("text2CFDI")).toLatin1());
    // Takes off a UTF-8 byte order mark, three bytes long, so the text starts with the XML itself.
    if (documento.startsWith("\xEF\xBB\xBF")) documento.remove(0, 3);
    // Looks only inside the opening tag of cfdi:Comprobante, and the space before Sello keeps out
    // attributes that merely end in that word. Sello="abc" gives SelloCFD="abc" in the stamp; with
    // no match it is left empty.
    const QRegularExpression sello(QStringLiteral("<cfdi:Comprobante\\b[^>]*\\sSello=\"([^\"]*)\""));
    const QString selloCFD = sello.match(QString::fromUtf8(documento)).captured(1);
    // Only the UUID and the seal vary; the date and the rest are fixed, so equal requests give
    // equal stamps. The xsi prefix is not declared here and has to come from the document.
    const QString timbre =
        QStringLiteral(
            "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
            "xsi:schemaLocation=\"http://www.sat.gob.mx/TimbreFiscalDigital "
            "http://www.sat.gob.mx/sitio_internet/cfd/TimbreFiscalDigital/TimbreFiscalDigitalv11.xsd\" "
            "Version=\"1.1\" UUID=\"%1\" FechaTimbrado=\"2026-06-15T10:00:05\" RfcProvCertif=\"SPR190613I52\" "
            "SelloCFD=\"%2\" NoCertificadoSAT=\"30001000000500003456\" SelloSAT=\"U2VsbG8gZGVsIFNBVA==\"/>")
            .arg(uuid, selloCFD);
    return qv::net::conComplemento(documento, timbre.toUtf8());
}

}  // namespace

RespuestaHttp respuestaTimbradoPrevio(const PeticionHttp &peticion, const QString &uuid) {
    // The stamp is made now from the document in this request, so a test wanting the earlier stamp
    // passes the UUID used then. The Base64 and the <xml> wrapper are added here because
    // fallaSoap12 is handed the detail as ready markup.
    return qv::net::fallaSoap12(QStringLiteral("307"), QStringLiteral("Comprobante timbrado previamente"),
                                "<xml>" + documentoTimbrado(peticion, uuid).toBase64() + "</xml>");
}

RespuestaHttp respuestaTimbrado(const PeticionHttp &peticion, const QString &uuid) {
    return qv::net::respuestaTimbrado(documentoTimbrado(peticion, uuid));
}

RespuestaHttp respuestaFallaTimbrado(const QString &codigo, const QString &texto) {
    return qv::net::fallaSoap12(codigo, texto);
}

QString valorDePeticion(const PeticionHttp &peticion, const QString &elemento) {
    return qv::net::valorDePeticion(peticion, elemento);
}

}  // namespace prueba
