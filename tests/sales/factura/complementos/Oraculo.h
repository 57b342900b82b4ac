#pragma once

// The SAT oracles and fixtures these tests use, kept apart from the window
// fixtures (the two test-support headers print QString each their own way).
#include <QByteArray>
#include <QString>

namespace complementos {

// Empty when the 3.3 document passes the SAT schema with its complements;
// otherwise xmllint's verdict.
QString erroresEsquema33(const QByteArray &xml);
// The SAT's original string of a 3.3 document (its XSLT run by xsltproc).
QByteArray cadenaSat33(const QByteArray &xml);
// The same for a 4.0 document.
QString erroresEsquema40(const QByteArray &xml);
QByteArray cadenaSat40(const QByteArray &xml);
QByteArray leeArchivo(const QString &ruta);
// True when the document's Sello is the SAT test certificate's signature
// (SHA-256) of the original string.
bool selloVerifica(const QByteArray &xml, const QByteArray &cadena);
// The password of the SAT's test CSD.
QString claveCsd();

}  // namespace complementos
