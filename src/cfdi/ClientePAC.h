#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Client of the stamping provider "Facturación Moderna": stamp, cancel, SAT
// status of a CFDI and cancellation requests pending for a receiver.  Each
// call takes its settings as name=value lines and answers with a new list of
// name=value lines (see each function).  The HTTPS peer is verified, values
// are escaped inside the SOAP requests, and the wait for an answer ends after
// the time-out of the setting "pac_timeout" (seconds, default 120;
// environment QUORVANTA_PAC_TIMEOUT): a time-out or a network failure comes
// back as a failure answer with a Spanish message.  While waiting, the
// window messages of the calling thread are processed, except the user's
// keys and clicks (see qv::net::HttpOptions).
//
// An answer that is XML but lacks an element read from it raises ECFDError;
// a service URL that is not an http or https address raises qv::net::NetError.

// The value of a name in a list of name=value lines (empty when absent).
QString ValorDeLista(const QStringList &lista, const QString &nombre);

// Settings read: "emisorRFC", "urlTimbrado", "userPass", "userId", "generarPDF",
// "generarTXT", "generarCBB".  The document is the name of a file when such a
// file exists, otherwise the XML text itself.  Hands back the provider's
// answer text, the request text (its user and password masked, as
// OcultarCredenciales does) and the document in Base64.  While a call for a
// document waits for the provider, another call for the same document is
// refused without sending anything: "code=E-002" and a message saying the
// document is being stamped (request and answer texts come back empty).
// Answer: on success "xmlb64=" (the stamped CFDI in Base64) and "uuid=", then
// "pdfb64=", "txtb64=", "cbbb64=" for the settings that are exactly "true";
// on failure "code=" and "message=".
QStringList TimbrarCFDI(const QString &documento, const QStringList &configuracion, QString &respuesta,
                        QString &peticion, QString &documentoBase64);

// Settings read: "emisorRFC", "urlCancelado", "userPass", "userId", "motivo",
// "uuidSustituto".  Answer: "message=" with the provider's text, preceded by
// "code=" on a fault.
QStringList CancelarCFDI(const QString &uuid, const QStringList &configuracion);
// The seconds a request waits for the provider's answer (the setting
// "pac_timeout", default 120).
int EsperaProveedor();
// The same for callers that must go on after any failure (a window, a batch):
// a failure of the client itself (an answer it cannot read, an address it
// refuses) comes back as "code=0000" and its message, as a network failure does.
QStringList CancelarCFDISinFalla(const QString &uuid, const QStringList &configuracion);

// Settings read: "emisorRFC", "receptorRFC", "total", "urlCancelado",
// "userPass", "userId".  Answer: "http_code=", "estado=", "esCancelable=",
// "estatusCancelacion=".
QStringList ConsultarEstatusCFDI(const QString &uuid, const QStringList &configuracion);

// Settings read: "userPass", "userId", "receptorRFC", "urlCancelado",
// "keyPem", "cerPem".  Answer: "CodEstatus=", "Number=", "UUID=" (the first,
// empty when none is pending) and "UUID1=", "UUID2=", ... for every request.
QStringList PeticionesPendientesReceptor(const QStringList &configuracion);

// The reading of each answer once the provider has answered, apart from the
// exchange: the same lines as the call above it gives for that answer body
// (TimbrarCFDI reads "generarPDF", "generarTXT", "generarCBB" of its
// settings).  Raise ECFDError as those calls do.
QStringList LeerRespuestaTimbrado(const QByteArray &cuerpo, const QStringList &configuracion);
QStringList LeerRespuestaCancelacion(const QByteArray &cuerpo);
QStringList LeerRespuestaEstatus(const QByteArray &cuerpo);
QStringList LeerRespuestaPendientes(const QByteArray &cuerpo);

// Standard Base64 of the text's UTF-8 bytes, and back.
QString CodificarBase64(const QString &texto);
QString DecodificarBase64(const QString &texto);

// The request text with the provider's user and password and a private key
// ("UserID", "UserPass", "keyPem") replaced by "********".
QString OcultarCredenciales(const QString &peticion);

// Keeps a stamping request and its answer as "<nombre> Peticion.txt" and
// "<nombre> Response.txt" in the folder (the windows name them after series
// and number).  The provider's credentials inside the request are masked
// (OcultarCredenciales).  Raises ECFDError when a file cannot be written.
void GuardarPeticionRespuesta(const QString &carpeta, const QString &nombre, const QString &peticion,
                              const QString &respuesta);
