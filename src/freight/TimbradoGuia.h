#pragma once

#include "freight/CFDIGuia.h"
#include "documents/ComplementoCartaPorte.h"
#include "documents/TimbradoCFDI.h"

#include <QString>
#include <functional>

// Seals, stamps and stores the CFDI of a waybill already saved (its own
// step after the save's commit), through the one stamping road of the sales
// documents.  A failure leaves the waybill saved and unstamped: calling
// again stamps the same waybill and folio.  A sealed document left by an
// earlier try is sent again as it was (the provider may have stamped it and
// then answers with that stamp); a stamped file whose stamp never reached
// the database is recorded, never sent again; a waybill whose stored XML
// holds a stamp is never sent again.  A document built here is always
// sealed before it is sent: without a key to seal it nothing is sent.
namespace qv::freight {

// The stamping road's settings for a waybill of the version: files named by
// issuer RFC, " - ", series and number, the unstamped one ending in "_.xml"
// and the stamped one in "__Timbrado.xml"; a 4.0 waybill tries the
// provider's second address (except for a test user), a 3.3 one does not.
// The caller adds certificate, key, password, folders and provider.
qv::documents::TimbradoCFDI::Opciones opcionesTimbradoGuia(const QString &version);

struct TimbradoGuiaParametros {
    // opcionesTimbradoGuia of any version (the waybill's own version and
    // series and number replace the ones given) with the window's settings.
    qv::documents::TimbradoCFDI::Opciones opciones;
    int idPAC = 0, idEmpresaFolio = 0;  // recorded with the stamp
    // A seal failure after the complement is shown and the road goes on.
    std::function<void(const QString &texto)> aviso;
    // Each request and answer exchanged with the provider.
    std::function<void(const QString &peticion, const QString &respuesta)> intercambio;
    // Opens the private key when the document has to be sealed here and no
    // key is open in `opciones.sellar` (a waybill whose earlier try failed
    // before its seal, stamped later from consult): it may ask the password,
    // never inside a write, and gives the options the key, its password and
    // `sellar`.  Answers why the key did not open (empty when it did).
    std::function<QString(qv::documents::TimbradoCFDI::Opciones &)> abreLlave;
};

struct GuiaTimbrada {
    bool timbrada = false;  // the document was stored with its stamp (or as the provider left it)
    QString mensaje;        // for the user: why not, or a warning after success
    QString porque;         // why not, alone (the save names the waybill around it)
    QString uuid, fechaTimbrado, selloCFD, noCertificadoSAT, selloSAT;
    QString version, nomArchivo, archivoSinTimbrar, cadenaOriginal;
    QString resumenFalla;  // the provider's fault, for the window's answer memo
    // A stamp given but not recorded: recorded by the next call.
    bool pendiente = false;
};

GuiaTimbrada timbraGuia(int idFactura, const TimbradoGuiaParametros &p);

// The unstamped preview's document, sealed with the key open in `opciones`
// (its carta porte added and sealed again) and written to the output folder
// as the issuer RFC, " - ", series and number followed by
// "_SinTimbrar.xml": a name the stamping road never sends, so a later save
// of the same folio builds its own document.  Nothing is sent to the
// provider and nothing is stored.  The file's path, or empty with `mensaje`
// saying why.
QString sellaVistaPreviaGuia(CFDIGuia &doc, qv::documents::TimbradoCFDI::Opciones opciones, QString &mensaje);

// Adds the carta porte to the document as the complement of its version
// (3.1 in a 4.0 document, 2.0 in a 3.3 one).
void agregaCartaPorteGuia(TCFD &cfd, const CartaPorteCFDI &cp, bool v40);

// The SAT's validation rules the waybill's document (with its carta porte)
// breaks, in the text the seal refuses it with; empty when none.  Adds the
// complement to `doc`, which is then only to be checked.
QString reglasIncumplidasGuia(CFDIGuia &doc);

}  // namespace qv::freight
