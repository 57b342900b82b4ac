/*
 * Builds SOAP envelopes, faults and service replies by joining UTF-8 bytes, and reads or extends
 * XML by searching its text, without a parser. Each reply assembles its body first and hands it to
 * sobreSoap11 or sobreSoap12, which insert it as it is, so plain text has to go through textoSoap
 * before that. The two functions that search XML work on a copy or a decoded string and leave
 * their input unchanged.
 */
#include "platform/net/Soap.h"

#include <QRegularExpression>

namespace qv::net {

// Single quotes stay as they are, so an attribute value escaped here has to stand in double
// quotes.
QByteArray textoSoap(const QString &texto) {
    return texto.toHtmlEscaped().toUtf8();
}

QByteArray sobreSoap11(const QByteArray &cuerpo) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope )"
           R"(xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>)" +
           cuerpo + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QByteArray sobreSoap12(const QByteArray &cuerpo) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><env:Envelope )"
           R"(xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Body>)" +
           cuerpo + "</env:Body></env:Envelope>";
}

RespuestaHttp fallaSoap11(const QString &codigo, const QString &texto) {
    return {500,
            sobreSoap11("<SOAP-ENV:Fault><faultcode>" + textoSoap(codigo) + "</faultcode><faultstring>" +
                        textoSoap(texto) + "</faultstring></SOAP-ENV:Fault>"),
            false};
}

// The code and the text are escaped, but detalle goes in as markup and has to be well-formed
// already. When it is empty the Detail element is left out altogether.
RespuestaHttp fallaSoap12(const QString &codigo, const QString &texto, const QByteArray &detalle) {
    return {
        500,
        sobreSoap12("<env:Fault><env:Code><env:Value>" + textoSoap(codigo) +
                    "</env:Value></env:Code><env:Reason><env:Text>" + textoSoap(texto) + "</env:Text></env:Reason>" +
                    (detalle.isEmpty() ? QByteArray() : "<env:Detail>" + detalle + "</env:Detail>") + "</env:Fault>"),
        false};
}

RespuestaHttp respuestaCancelacion(const QString &mensaje) {
    return {200,
            sobreSoap11("<ns1:requestCancelarCFDIResponse><return><Code>201</Code><Message>" + textoSoap(mensaje) +
                        "</Message></return></ns1:requestCancelarCFDIResponse>"),
            false};
}

RespuestaHttp respuestaEstatus(const QString &httpCode, const QString &estado, const QString &esCancelable,
                               const QString &estatusCancelacion) {
    return {
        200,
        sobreSoap11("<ns1:consultarEstatusCFDIResponse><return><http_code>" + textoSoap(httpCode) +
                    "</http_code><estado>" + textoSoap(estado) + "</estado><esCancelable>" + textoSoap(esCancelable) +
                    "</esCancelable><estatusCancelacion>" + textoSoap(estatusCancelacion) +
                    "</estatusCancelacion></return></ns1:consultarEstatusCFDIResponse>"),
        false};
}

RespuestaHttp respuestaTimbrado(const QByteArray &timbrado) {
    // Base64 keeps the document's own tags and XML declaration from mixing with the envelope's,
    // and its bytes arrive exact.
    return {200,
            sobreSoap12("<ns1:requestTimbrarCFDIResponse><return><xml>" + timbrado.toBase64() +
                        "</xml><code>200</code><message>Comprobante timbrado</message></return>"
                        "</ns1:requestTimbrarCFDIResponse>"),
            false};
}

QByteArray conComplemento(const QByteArray &comprobante, const QByteArray &elemento) {
    // The captured prefix includes its colon: "cfdi:" for a cfdi:Comprobante root, empty for an
    // unprefixed one, so it can be joined to a tag name directly.
    static const QRegularExpression raiz(QStringLiteral("<([A-Za-z0-9_]+:)?Comprobante[\\s>]"));
    const QByteArray prefijo = raiz.match(QString::fromUtf8(comprobante)).captured(1).toUtf8();
    QByteArray documento = comprobante;
    // The closing ">" is part of the search, so the end tag of a longer name such as
    // ComplementoConcepto does not match.
    const qsizetype cierre = documento.indexOf("</" + prefijo + "Complemento>");
    if (cierre >= 0)
        documento.insert(cierre, elemento);
    else
        documento.insert(documento.lastIndexOf("</" + prefijo + "Comprobante>"),
                         "<" + prefijo + "Complemento>" + elemento + "</" + prefijo + "Complemento>");
    return documento;
}

QString valorDePeticion(const PeticionHttp &peticion, const QString &elemento) {
    const QString cuerpo = QString::fromUtf8(peticion.cuerpo);
    // The name is escaped to match literally, and any prefix and attributes are accepted. Asking
    // for "rfc" in a body with ns:RFC id="1" holding ABC gives ABC. The capture stops at the next
    // "<", so child elements are not gathered, and entities come back undecoded.
    const QRegularExpression re(
        QStringLiteral("<(?:[A-Za-z0-9_]+:)?%1(?:\\s[^>]*)?>([^<]*)<").arg(QRegularExpression::escape(elemento)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(cuerpo);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace qv::net
