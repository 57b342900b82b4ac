#pragma once

#include "documents/DocumentoVenta.h"

#include <QString>
#include <memory>

class TCFD;

// The CFDI of a sales document, built from its model (DocumentoVenta): the
// comprobante of version 4.0 or 3.3 with its header, issuer, receiver,
// related CFDI, concepts with their taxes and the taxes by rate.  Nothing is
// sealed, written to disk or stamped here, and no complement is added: the
// stamping road (TimbradoCFDI) does that with the complements' own builders.
namespace qv::documents {

struct CFDIVenta {
    std::unique_ptr<TCFD> cfd;  // empty when the document could not be built
    QString version;            // "4.0" or "3.3"
    QString serieFolio;         // series and number, as the file names use them
    QString error;              // why there is no document
    CFDIVenta();
    CFDIVenta(CFDIVenta &&) noexcept;
    CFDIVenta &operator=(CFDIVenta &&) noexcept;
    ~CFDIVenta();
    explicit operator bool() const { return cfd != nullptr; }
};

// The comprobante of an ingreso of the given version.
CFDIVenta cfdiVenta(const DocumentoVenta &d, bool v40);
// Of the version the document was saved with (4.0 unless it says 3.3).
CFDIVenta cfdiVenta(const DocumentoVenta &d);

}  // namespace qv::documents
