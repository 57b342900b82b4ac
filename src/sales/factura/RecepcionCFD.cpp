/*
 * Sends a CFDI to the reception service and turns what comes back into a RespuestaRecepcion.
 * RecibeCFD works out the address and the namespace, posts the envelope Peticion builds and hands
 * the status and body to LeeRespuesta, which needs no network itself. A missing address, a failed
 * exchange and an unusable answer all come back as ok false with a Spanish reason.
 */
#include "sales/factura/RecepcionCFD.h"

#include "platform/net/HttpClient.h"
#include "platform/os/Settings.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qv::sales {

std::function<QString()> RecepcionCFD::Direccion = [] {
    return qv::os::Settings::value(QStringLiteral("RECEPCION_CFD_URL"));
};
std::function<QString()> RecepcionCFD::EspacioNombres = [] {
    return qv::os::Settings::value(QStringLiteral("RECEPCION_CFD_NAMESPACE"), QStringLiteral("http://tempuri.org/"));
};

QByteArray RecepcionCFD::Peticion(const QString &xmlCfd, const QString &espacioNombres) {
    QByteArray cuerpo;
    QXmlStreamWriter w(&cuerpo);
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    w.writeStartDocument();
    // Written before the element, so the soap prefix is declared on Envelope itself.
    w.writeNamespace(soap, QStringLiteral("soap"));
    w.writeStartElement(soap, QStringLiteral("Envelope"));
    w.writeStartElement(soap, QStringLiteral("Body"));
    w.writeStartElement(QStringLiteral("RecibeCFD"));
    // Must come before the child, while the start tag is still open: RecibeCFD gets the default
    // namespace and XMLCFD inherits it.
    w.writeDefaultNamespace(espacioNombres);
    // The CFDI travels as text: the writer escapes it.
    w.writeTextElement(QStringLiteral("XMLCFD"), xmlCfd);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return cuerpo;
}

RespuestaRecepcion RecepcionCFD::LeeRespuesta(long status, const QByteArray &cuerpo) {
    RespuestaRecepcion r;
    QXmlStreamReader x(cuerpo);
    QString resultado, falla;
    bool hayResultado = false;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const auto nombre = x.name();
        if (nombre == QLatin1String("RecibeCFDResult")) {
            resultado = x.readElementText(QXmlStreamReader::IncludeChildElements);
            // Tells an empty result, which is a valid answer, from no result at all.
            hayResultado = true;
        } else if (nombre == QLatin1String("faultstring")) {
            falla = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    // Broken XML after a complete result is tolerated; without a result the HTTP status goes into
    // the reason.
    if (x.hasError() && !hayResultado) {
        r.error = QStringLiteral("La respuesta del servicio de recepción no es válida (HTTP %1).").arg(status);
        return r;
    }
    if (!falla.isEmpty()) {
        r.error = falla;
        return r;
    }
    if (!hayResultado) {
        r.error = QStringLiteral("El servicio de recepción no devolvió respuesta (HTTP %1).").arg(status);
        return r;
    }
    r.ok = true;
    r.respuesta = resultado;
    return r;
}

RespuestaRecepcion RecepcionCFD::RecibeCFD(const QString &xmlCfd) {
    RespuestaRecepcion r;
    QString url = Direccion ? Direccion().trimmed() : QString();
    // The suffix is five characters in any case: "recibo.asmx?WSDL" becomes "recibo.asmx".
    if (url.endsWith(QLatin1String("?wsdl"), Qt::CaseInsensitive)) url.chop(5);
    if (url.isEmpty()) {
        r.error = QStringLiteral("No está configurada la dirección del servicio de recepción de CFD.");
        return r;
    }
    QString ns = EspacioNombres ? EspacioNombres() : QString();
    if (ns.isEmpty()) ns = QStringLiteral("http://tempuri.org/");
    // Just the action gets the slash: a namespace ending in "/cfd" gives "/cfd/RecibeCFD", while
    // the request carries it as configured.
    QString accion = ns;
    if (!accion.endsWith(QLatin1Char('/'))) accion += QLatin1Char('/');
    accion += QStringLiteral("RecibeCFD");
    const qv::net::HttpClient::Headers cabeceras{
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=utf-8")},
        {QByteArrayLiteral("SOAPAction"), '"' + accion.toUtf8() + '"'}};
    try {
        const qv::net::HttpResponse h = qv::net::HttpClient::post(url, Peticion(xmlCfd, ns), cabeceras);
        // This tests the exchange, not the status: SOAP 1.1 sends a fault with HTTP 500, and
        // LeeRespuesta reads its reason.
        if (!h.completed) {
            r.error = h.timedOut ? QStringLiteral("El servicio de recepción no respondió a tiempo.")
                                 : QStringLiteral("No se pudo comunicar con el servicio de recepción: ") + h.error;
            return r;
        }
        return LeeRespuesta(h.status, h.body);
    } catch (const qv::net::NetError &e) {
        r.error = e.text();
        return r;
    }
}

}  // namespace qv::sales
