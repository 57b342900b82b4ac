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

namespace prueba {
class ServidorPrueba;
}  // namespace prueba

namespace qv::test {

// The sealed document of the last stamping request the server received
// (its "text2CFDI", decoded); empty when none came.
QByteArray documentoEnviado(const prueba::ServidorPrueba &servidor);

// Expects the document and its original string to be the corpus's own.
void comparaConCorpus(const QString &nombre, const QByteArray &xml, const QString &cadena);

}  // namespace qv::test
