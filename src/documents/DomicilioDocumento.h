#pragma once

#include <QString>

// The address of a document's party (the issuing firm, the customer) as the
// document windows show it: one text of the stored pieces, the same in the
// invoice, the note, the payment receipt and the waybill.
namespace qv::documents {

struct DomicilioDocumento {
    QString calle, numExterior, numInterior, colonia, localidad, municipio, estado, codigoPostal, pais;
};

// "street ext int COL. colony locality municipality, state C.P. code,
// country", each piece as stored: a blank one keeps the spaces around it, so
// the text reads as the windows always showed it.
QString textoDomicilio(const DomicilioDocumento &d);
// The same, then "Email: " and the party's mail address on a second line.
QString textoDomicilio(const DomicilioDocumento &d, const QString &email);

}  // namespace qv::documents
