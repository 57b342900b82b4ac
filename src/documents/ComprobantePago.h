#pragma once

#include "documents/DocumentoVenta.h"

#include <QString>

// A payment receipt's comprobante (type "P") in the model of every sales
// document (DocumentoVenta), so the one builder (CFDIVenta) and the one
// stamping road serve it: the header, the issuer and the receiver, the
// substituted receipt it relates, and the one concept the SAT asks of every
// receipt (a "Pago" of quantity 1 at 0, not an object of tax), in the
// currency "XXX", with no payment form, method or discount.  The payments
// themselves go in the payments complement, which has its own builders.
namespace qv::sales {

// The firm's SAT keys of a receipt's concept and currency (its document
// data of "Pago").
struct ClavesPago {
    QString claveProdServ, claveUnidad, moneda;
};

// Makes the document a payment receipt's comprobante: the concept, the
// currency key, the export key "01"; the use "CP01" is "P01" in 3.3.
void comprobantePago(DocumentoVenta &d, const ClavesPago &claves);

}  // namespace qv::sales
