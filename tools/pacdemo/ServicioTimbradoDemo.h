#pragma once

// The demo stamping service: a local stand-in for a stamping provider that
// speaks the SOAP operations of the stamping client (stamp, cancel, status,
// pending cancellation requests) on 127.0.0.1.  It checks a document as a
// provider does (CFDI 4.0 schema, the seal against the certificate the
// document carries, the certificate's validity at the document's date, a
// document stamped before) and stamps it with a TimbreFiscalDigital 1.1
// sealed with its own test certificate.  Its stamps are worthless at the SAT.
// Before it stamps it applies the SAT's validation rules a provider applies
// (cfdi/ReglasCFDI.h) and the 72 hours from the document's date to the stamp.
// It answers a cancellation as the SAT does: a CFDI that documents in force
// relate (payment receipts, notes) is "No cancelable", and reason 01 needs
// the replacing UUID.
//
// Its folder keeps that certificate and key (made on the first start) and
// the stamps given (UUID, document, status) in a SQLite file, so a
// cancellation or a status query answers the same after a restart.

#include "platform/net/ServidorHttp.h"

#include <QDateTime>
#include <QString>

#include <functional>

#include <memory>

namespace qv::pacdemo {

struct OpcionesServicio {
    QString carpeta;  // certificate, key and stamps; created when missing
    int puerto = 0;   // 0: any free port
    // The service's clock: the stamp's date, and the moment the 72 hours from
    // a document's date are counted to.  Empty: the computer's clock.
    std::function<QDateTime()> reloj{};
};

// The provider's error codes the service answers with.
namespace codigo {
inline constexpr const char *XmlMalFormado = "301";
inline constexpr const char *SelloInvalido = "302";
inline constexpr const char *SelloNoCorrespondeEmisor = "303";
inline constexpr const char *FueraDeVigencia = "305";
// A document dated more than 72 hours before the stamp (or after it) is
// refused with "401"; one that breaks a SAT validation rule with the rule's
// own key (CFDI40105, CRP20104, CCE172 ...), as a provider answers.
inline constexpr const char *FechaFueraDeRango = "401";
inline constexpr const char *TimbradoPreviamente = "307";
// Cancellation: a CFDI that documents in force relate (a stamped payment
// receipt that pays it, a note that relates it) is not cancellable until
// they are cancelled; reason 01 names the CFDI that replaces it.
inline constexpr const char *NoCancelable = "2001";
inline constexpr const char *FaltaFolioSustitucion = "2002";
}  // namespace codigo

// The RFC the service stamps as (the SAT's test provider).
inline constexpr const char *RfcProveedor = "SPR190613I52";

class ServicioTimbradoDemo {
public:
    // Raises std::runtime_error when the folder, the certificate, the schema
    // or the port cannot be had.
    explicit ServicioTimbradoDemo(const OpcionesServicio &opciones);
    ~ServicioTimbradoDemo();
    ServicioTimbradoDemo(const ServicioTimbradoDemo &) = delete;
    ServicioTimbradoDemo &operator=(const ServicioTimbradoDemo &) = delete;

    // The service's address ("http://127.0.0.1:port/timbrado"); every path of
    // the port reaches the same service.
    QString url() const;
    // The PEM certificate whose key signs the stamps.
    QString rutaCertificado() const;

    // One request as the server hands it over.
    net::RespuestaHttp atiende(const net::PeticionHttp &peticion);

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
    std::unique_ptr<net::ServidorHttp> servidor_;  // last: stops first
};

}  // namespace qv::pacdemo
