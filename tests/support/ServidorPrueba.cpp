#include "tests/support/ServidorPrueba.h"

#include <QRegularExpression>

namespace prueba {

ServidorPrueba::ServidorPrueba(Manejador manejador, const QString &certificadoTls, const QString &llaveTls)
    : servidor_(
          [this, manejador = std::move(manejador)](const PeticionHttp &p) {
              {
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
    std::lock_guard<std::mutex> l(mutex_);
    return peticiones_;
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
