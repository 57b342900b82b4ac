#pragma once

// The corpus of documents whose CFDI must never change by accident: each
// document the windows build is kept, byte for byte, under
// tests/fixtures/corpus-cfdi as <name>.xml (the sealed document as the
// provider receives it) and <name>.cadena.txt (the window's original
// string).  A moved or rewritten builder must give the same bytes.
//
// QV_ESCRIBE_ESPERADOS names a folder where the documents as built now are
// written for review; the comparison is always with the committed files,
// which only a reviewer replaces.

#include <QByteArray>
#include <QString>

#include <string>

namespace prueba {
class ServidorPrueba;
}  // namespace prueba

namespace qv::db {
class Connection;
}  // namespace qv::db

namespace qv::test {

// The sealed document of the last stamping request the server received
// (its "text2CFDI", decoded); empty when none came.
QByteArray documentoEnviado(const prueba::ServidorPrueba &servidor);

// Expects the document and its original string to be the corpus's own, and
// a 4.0 document to break none of the SAT's validation rules (a 3.3 one none
// of its complements').
void comparaConCorpus(const QString &nombre, const QByteArray &xml, const QString &cadena);

// The SAT's validation rules a 4.0 document breaks (a 3.3 one, its
// complements'), a line each with its key and field (empty when none, or for
// another version).
std::string faltasDeReglas(const QByteArray &xml);

// Expects the invoice's books and its sealed document to agree on every
// concept: each line's concept belongs to the invoice's customer (or to no
// customer), the line stores the number the catalogue holds it under, and
// the document's concept in the same place states that number as its
// NoIdentificacion.
void comparaConCatalogo(qv::db::Connection &firma, qint64 idFactura, const QByteArray &xml);

}  // namespace qv::test
