#pragma once

#include "documents/DocumentoVenta.h"

#include <QString>
#include <optional>

namespace qv::db {
class Connection;
}

// A customer's credit or debit note as its CFDI (an egreso, type "E")
// states it, in the same model as the invoice (DocumentoVenta) so the one
// builder (CFDIVenta) and the one stamping road serve it.  A note's line is
// an amount of one account's concept over one invoice: quantity 1 at that
// amount, its IVA and withholdings, the invoice's UUID related.
//
// Filled from the rows the note's save stored (leeNotaGuardada), or by the
// note window from its capture for a preview.
namespace qv::sales {

// One line of a note as the window captures it and its save stores it.
struct CapturaLineaNota {
    QString claveProdServ, noIdentificacion, claveUnidad, unidad, descripcion;
    Currency importe, iva, retIVA, retISR;
    Currency porcIVA, porcRetIVA, porcRetISR;  // percent: 16 for 16 %
    // The line's account: exempt of IVA, or taxed at the rate of 0.
    bool cuentaExenta = false, cuentaTasaCero = false;
    int idCuenta = 0;
    QString uuidFactura;  // of the invoice the line credits
};

// The concept of a note's line: quantity 1 at its amount, the description
// on one line, object of tax ("02") when it carries IVA, a rate of 0, an
// exemption or a withholding.  A line of an exempt account states its IVA as
// "Exento"; one of a zero-rated account at the rate of 0 (whatever the rate
// the window showed for the customer's invoice).
qv::documents::LineaDocumento lineaNota(const CapturaLineaNota &c);

// The note's lines added up: the totals, the IVA by rate (those above 0 by
// rate, then the zero-rated and exempt rows) and the invoices related, in
// the order of the lines.
void completaNota(qv::documents::DocumentoVenta &d, const std::vector<CapturaLineaNota> &lineas);

// The note as its save stored it (header, lines, the invoices it relates),
// with the issuer and receiver as the firm and the customer stand now, as the
// window states them; empty with `error` when it is not there.
std::optional<qv::documents::DocumentoVenta> leeNotaGuardada(db::Connection &c, int idNota, QString *error = nullptr);

// The payment method of a note: an egreso that refunds or credits is paid in
// one exhibition ("PUE") with the form of the refund; "PPD" only when the form
// is "99" ("Por definir"), the one form the SAT takes with it (CFDI40105).
// Never the method of the invoices it credits.
QString metodoPagoNota(const QString &formaPago);

// A postal code kept as a number, as the CFDI states it: five digits ("06370").
QString codigoPostalTexto(qint64 codigo);

}  // namespace qv::sales
