#pragma once

#include "documents/ComplementoCartaPorte.h"

#include <QString>
#include <memory>
#include <optional>

class TCFD;
namespace qv::db {
class Connection;
}

// The CFDI of a saved waybill, built from what the save left in the
// database (header, lines, packages, related CFDI, carta porte; one read per
// table): an ingreso with one concept per charge and its taxes, the IVA by
// rate and, apart, the carta porte the stamping road adds as the complement
// of the version (3.1 in a 4.0 document, 2.0 in a 3.3 one).  Nothing is
// sealed, written to disk or stamped here.
namespace qv::freight {

// The carta porte reader and builders live with the sales documents, which
// the invoice window shares with the waybill.
using qv::documents::CartaPorteCFDI;
using qv::documents::cartaPorteGuardada;
using qv::documents::DomicilioCP;
using qv::documents::llenaCartaPorte20;
using qv::documents::llenaCartaPorte31;
using qv::documents::UbicacionCP;

struct CFDIGuia {
    std::unique_ptr<TCFD> cfd;  // empty when the document could not be built
    QString version;            // "4.0" or "3.3"
    QString serieFolio;         // series and number, as the file names use them
    QString rfcEmisor;
    std::optional<CartaPorteCFDI> cartaPorte;
    QString error;  // why there is no document
    CFDIGuia();
    CFDIGuia(CFDIGuia &&) noexcept;
    CFDIGuia &operator=(CFDIGuia &&) noexcept;
    ~CFDIGuia();
    explicit operator bool() const { return cfd != nullptr; }
};

// The document of the version the waybill was saved with.
CFDIGuia documentoGuia(qv::db::Connection &c, int idFactura);
// The document of one version, whatever the waybill was saved with.
CFDIGuia documentoGuia40(qv::db::Connection &c, int idFactura);
CFDIGuia documentoGuia33(qv::db::Connection &c, int idFactura);

}  // namespace qv::freight
