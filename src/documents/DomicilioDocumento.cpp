/*
 * Joins the pieces of an address in a fixed order, neither trimming nor skipping any.
 */
#include "documents/DomicilioDocumento.h"

namespace qv::documents {

QString textoDomicilio(const DomicilioDocumento &d) {
    const QChar b(QLatin1Char(' '));
    return d.calle + b + d.numExterior + b + d.numInterior + QStringLiteral(" COL. ") + d.colonia + b + d.localidad +
           b + d.municipio + QStringLiteral(", ") + d.estado + QStringLiteral(" C.P. ") + d.codigoPostal +
           QStringLiteral(", ") + d.pais;
}

QString textoDomicilio(const DomicilioDocumento &d, const QString &email) {
    // Reuses the one-line form, so both texts change together; the label stays when the mail is
    // empty.
    return textoDomicilio(d) + QStringLiteral("\nEmail: ") + email;
}

}  // namespace qv::documents
