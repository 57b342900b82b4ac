#pragma once

// The original string by the SAT's own transformation (the XSLT it
// publishes, kept in the data folder under sat/xslt and run through
// libxslt), for a document holding a complement the native sequences of
// CadenaOriginal.cpp do not write.  The native builders stay the usual road:
// this one is taken only when they meet such a complement.

#include "cfdi/TVersionCFD.h"

#include <QByteArray>
#include <QString>

namespace qv::cfdi::cadena {

// The string of a document's text (UTF-8) as the SAT's transformation of its
// version gives it, byte for byte.  Raises ECFDError with a Spanish message
// when the version has no transformation or it cannot be found, when the text
// is no XML, or when a complement (an element of Complemento or of a
// concept's ComplementoConcepto) has no template in the transformation: such
// a document is refused rather than given a shorter string.
QByteArray cadenaPorXslt(const QByteArray &xml, TVersionCFD version);

// How many strings the transformation has written in this process (the
// native sequences are the usual road: a test watches that it stays so).
long vecesPorXslt();

// The transformation of a version, relative to the data folder ("" when the
// version has none).
QString transformacionDe(TVersionCFD version);

// The namespace of the stamp (the XSLT of the comprobante leaves it out).
inline constexpr const char *kEspacioTimbre = "http://www.sat.gob.mx/TimbreFiscalDigital";

}  // namespace qv::cfdi::cadena
