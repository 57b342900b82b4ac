#pragma once

#include "documents/TimbradoCFDI.h"

#include <QString>

// What a sales window holds for the stamping road besides the document's
// own file names: the certificate and key files and the key's password of
// this run, its folders and the provider account of its folio settings.
// Every window fills TimbradoCFDI::Opciones the same way from these.
namespace qv::documents {

struct AjustesVentanaTimbrado {
    QString rutaCertificado, rutaLlave, claveLlave;
    QString rutaSalida, rutaPrograma;
    QString nomPAC, rfcEmpresa, userIDPAC, userPassPAC, urlTimbrado, urlTimbradoResp;
};

// Puts the window's settings over `o` (built for the document's version);
// a test user of this session is marked as such.
void aplicaAjustesTimbrado(TimbradoCFDI::Opciones &o, const AjustesVentanaTimbrado &a);

}  // namespace qv::documents
