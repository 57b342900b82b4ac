#pragma once

#include <QString>

namespace qv::db {
class Connection;
}

// The XML kept for a saved sales document, as the windows that show a saved
// invoice, payment receipt or note load it again.
namespace qv::documents {

enum class DocumentoXml { Factura, Nota };

struct XmlGuardado {
    QString xml;     // the document as stamped; empty when none is kept
    QString nombre;  // its file name; empty with the XML
};

// The XML kept for the document `id` (an invoice or receipt's idfactura, a
// note's idnota).
XmlGuardado xmlGuardado(qv::db::Connection &cnn, DocumentoXml tipo, int id);

}  // namespace qv::documents
