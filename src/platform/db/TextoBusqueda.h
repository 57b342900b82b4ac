#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qv::db {

// The form in which names are compared by the searches that ignore accents
// and case: the accented Latin letters become their plain letter (ñ → n,
// ç → c) and ASCII capitals become small letters.  The database function
// sinacentos() computes exactly the same text on both engines (SQLite calls
// this function; PostgreSQL's version is a translate() over the same
// letters), so a column or pattern made with either one matches the other.
QString textoBusqueda(const QString &texto);
QString textoBusqueda(QString &&texto);
// The same text from a well-formed UTF-8 text, in UTF-8, added at the end of
// `out` (a bulk load's value made without a QString of it).
void textoBusquedaUtf8(QByteArrayView utf8, QByteArray &out);

// The letters textoBusqueda() replaces and what they become, one for one.
extern const char16_t *const kLetrasAcentuadas;
extern const char16_t *const kLetrasSinAcento;

}  // namespace qv::db
