/*
 * Fetches the stored XML and file name of an invoice or a note by its id, choosing the table by
 * document type.
 */
#include "documents/XmlGuardado.h"

#include "platform/db/Query.h"

namespace qv::documents {

XmlGuardado xmlGuardado(qv::db::Connection &cnn, DocumentoXml tipo, int id) {
    qv::db::Query x(cnn, tipo == DocumentoXml::Nota
                             ? QStringLiteral("SELECT nomarchivoxml, xml FROM \"notas xml\" WHERE idnota = :id")
                             : QStringLiteral("SELECT nomarchivoxml, xml FROM \"facturas xml\" WHERE idfactura = :id"));
    x.bind(QStringLiteral("id"), id);
    x.open();
    XmlGuardado r;
    // A missing row and a null xml give the same empty result, so a file name never comes back
    // without its XML.
    if (!x.eof() && !x.field(QStringLiteral("xml")).isNull()) {
        r.xml = x.field(QStringLiteral("xml")).asString();
        r.nombre = x.field(QStringLiteral("nomarchivoxml")).asString();
    }
    x.close();
    return r;
}

}  // namespace qv::documents
