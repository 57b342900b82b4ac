#pragma once

#include "documents/ComplementoCartaPorte.h"
#include "documents/DocumentoVenta.h"
#include "platform/money/Currency.h"

#include <QString>
#include <optional>
#include <vector>

class TCFD;
class TimbradoCFDI;
namespace qv::db {
class Connection;
}

// The complements of a sales invoice's CFDI 4.0 that its stored rows give in
// full: the local taxes of its lines and its carta porte 3.1.  A saved
// invoice's are read from what its save wrote (its lines as
// leeFacturaGuardada reads them, its carta porte rows), never from a window,
// so the document is the same whoever builds it again.
namespace qv::sales {

// The local-taxes complement: the retentions of the lines that carry one,
// each under the firm's name of the tax.
struct ImpuestosLocalesCFDI {
    struct Retencion {
        QString nombre;
        Currency tasa, importe;
    };
    Currency totalRetenciones;
    std::vector<Retencion> retenciones;
};

// The firm's settings the complements follow.
struct OpcionesComplementosVenta {
    // The name the firm gives its local tax (the payroll tax when blank).
    QString nombreImpuestoLocal;
};

// The local taxes of the document's lines (in their order, those above 0).
ImpuestosLocalesCFDI impuestosLocalesDe(const DocumentoVenta &d, const QString &nombreImpuesto);

struct ComplementosCFDIVenta {
    std::optional<ImpuestosLocalesCFDI> impuestosLocales;
    std::optional<CartaPorteCFDI> cartaPorte31;
};

// The complements of document `d` (a saved invoice as leeFacturaGuardada read
// it, or a capture not saved yet, which has no carta porte rows): the local
// taxes when the document says a line carries one, the carta porte when its
// rows are stored; nothing, with `error`, when its stored carta porte is
// refused.
std::optional<ComplementosCFDIVenta> complementosCFDIVenta(qv::db::Connection &c, const DocumentoVenta &d,
                                                          const OpcionesComplementosVenta &o,
                                                          QString *error = nullptr);

// Each adds its complement to the document through the road (which seals it
// again), when the complements hold it.  The document states them in the
// order the SAT's invoices carry them: local taxes, then foreign trade (the
// caller's), then carta porte.
void agregaImpuestosLocales(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c);
void agregaCartaPorte31(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c);

}  // namespace qv::sales
