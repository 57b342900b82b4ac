#pragma once

#include "documents/DocumentoVenta.h"

#include <QString>
#include <optional>

namespace qv::db {
class Connection;
}

// A payment receipt's comprobante (type "P") in the model of every sales
// document (DocumentoVenta), so the one builder (CFDIVenta) and the one
// stamping road serve it: the header, the issuer and the receiver, the
// substituted receipt it relates, and the one concept the SAT asks of every
// receipt (a "Pago" of quantity 1 at 0, not an object of tax), in the
// currency "XXX", with no payment form, method or discount.  The payments
// themselves go in the payments complement, which has its own builders.
namespace qv::sales {

// The comprobante is filled from the rows the receipt's save stored
// (leeReciboGuardado), or by the window from its capture for a preview of a
// receipt not saved yet.
//
// The firm's SAT keys of a receipt's concept and currency (its document
// data of "Pago").
struct ClavesPago {
    QString claveProdServ, claveUnidad, moneda;
};

// Makes the document a payment receipt's comprobante: the concept, the
// currency key, the export key "01"; the use "CP01" is "P01" in 3.3.
void comprobantePago(qv::documents::DocumentoVenta &d, const ClavesPago &claves);

// The receipt's comprobante as its save stored it: the header (version,
// series and number, date, use, place of issue), the firm and the customer
// as the master keeps them, the receiver's regime chosen for it, and the
// receipt it substitutes; empty with `error` when it is not there.
std::optional<qv::documents::DocumentoVenta> leeReciboGuardado(db::Connection &c, int idRecibo, const ClavesPago &claves,
                                                QString *error = nullptr);

}  // namespace qv::sales
