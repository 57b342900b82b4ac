#pragma once

#include <QByteArray>
#include <QString>

namespace qv::crypto {

// Standard Base64 (RFC 4648 alphabet, "=" padding).  With a line length above
// 0 the text is broken with CR LF after every that many characters (PEM bodies
// use 64); no line break follows the last line.
QByteArray base64Encode(const QByteArray &bytes, int lineLength = 0);
// The same, unbroken, written straight into the text it gives.
QString base64Text(const unsigned char *bytes, qsizetype length);

// Decodes standard Base64; blanks and line breaks are skipped.  Characters
// outside the alphabet make the whole text invalid: the result is empty and
// *ok (when given) false.
QByteArray base64Decode(const QByteArray &text, bool *ok = nullptr);

}  // namespace qv::crypto
