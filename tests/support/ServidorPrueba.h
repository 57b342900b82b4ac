#pragma once

// A small HTTP server on 127.0.0.1 standing in for the stamping provider in
// the tests (the client, and the windows that cancel or query through it):
// it runs on its own thread (the client blocks the test's thread while it
// waits), keeps every request it receives and answers each one as the test
// says.  The canned answers below cover the provider's success, its SOAP
// fault, an answer that is not the expected XML, and silence (time-out).

#include "platform/net/ServidorHttp.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

namespace prueba {

using PeticionHttp = qv::net::PeticionHttp;
using RespuestaHttp = qv::net::RespuestaHttp;

// Canned answers of the provider's SOAP 1.1 services.
// Cancellation: <Message> with the provider's text.
RespuestaHttp respuestaCancelacion(const QString &mensaje);
// SAT status of a CFDI.
RespuestaHttp respuestaEstatus(const QString &httpCode, const QString &estado, const QString &esCancelable,
                               const QString &estatusCancelacion);
// A SOAP fault (status 500) with its code and text.
RespuestaHttp respuestaFalla(const QString &codigo, const QString &texto);
// Something that is not XML at all.
RespuestaHttp respuestaBasura();
// No answer: the client's time-out.
RespuestaHttp sinRespuesta();

// The stamping service (SOAP 1.2): the document the request carries (its
// "text2CFDI" in Base64) comes back stamped, with a TimbreFiscalDigital 1.1
// of that UUID under its Complemento (created when missing), in <xml>.
RespuestaHttp respuestaTimbrado(const PeticionHttp &peticion, const QString &uuid);
// The stamping service's refusal of a document it stamped before: fault 307
// carrying that earlier stamp (the document stamped with that UUID) in <xml>.
RespuestaHttp respuestaTimbradoPrevio(const PeticionHttp &peticion, const QString &uuid);
// The stamping service's SOAP 1.2 fault with its code and text.
RespuestaHttp respuestaFallaTimbrado(const QString &codigo, const QString &texto);

// The text of the first element of a request's body with that local name
// (letter case aside)
// (the UUID a cancellation or status request carries); empty when absent.
QString valorDePeticion(const PeticionHttp &peticion, const QString &elemento);

class ServidorPrueba {
public:
    using Manejador = qv::net::ServidorHttp::Manejador;

    // With tls the server speaks HTTPS with the given PEM certificate and key.
    explicit ServidorPrueba(Manejador manejador, const QString &certificadoTls = {}, const QString &llaveTls = {});

    QString url(const QString &ruta = QStringLiteral("/timbrado/soap")) const;
    QList<PeticionHttp> peticiones() const;

private:
    mutable std::mutex mutex_;
    QList<PeticionHttp> peticiones_;
    qv::net::ServidorHttp servidor_;  // last: it stops before the list goes
};

}  // namespace prueba
