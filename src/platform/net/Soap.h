#pragma once

// The pieces of a stamping provider's SOAP answers that the local stand-ins
// for it (the tests' provider, the demo stamping service) share.

#include "platform/net/ServidorHttp.h"

#include <QByteArray>
#include <QString>

namespace qv::net {

// Text or attribute value escaped for XML, in UTF-8.
QByteArray textoSoap(const QString &texto);
// The body wrapped in a SOAP 1.1 or a SOAP 1.2 envelope.
QByteArray sobreSoap11(const QByteArray &cuerpo);
QByteArray sobreSoap12(const QByteArray &cuerpo);
// A SOAP 1.1 fault (status 500) with its faultcode and faultstring.
RespuestaHttp fallaSoap11(const QString &codigo, const QString &texto);
// A SOAP 1.2 fault (status 500) with its code, its text and, when given, the
// XML of its Detail.
RespuestaHttp fallaSoap12(const QString &codigo, const QString &texto, const QByteArray &detalle = {});
// The provider's answers: a cancellation taken (<Message> with its text), the
// SAT status of a CFDI, and a document stamped (its bytes in <xml>, Base64).
RespuestaHttp respuestaCancelacion(const QString &mensaje);
RespuestaHttp respuestaEstatus(const QString &httpCode, const QString &estado, const QString &esCancelable,
                               const QString &estatusCancelacion);
RespuestaHttp respuestaTimbrado(const QByteArray &timbrado);
// The comprobante with the element put as text (its other bytes untouched,
// as the issuer's seal covers them) at the end of its Complemento, which is
// created when missing; the prefix is the root element's.
QByteArray conComplemento(const QByteArray &comprobante, const QByteArray &elemento);
// The text of the first element of a request's body with that local name
// (letter case aside); empty when absent.
QString valorDePeticion(const PeticionHttp &peticion, const QString &elemento);

}  // namespace qv::net
