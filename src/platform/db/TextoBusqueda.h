#pragma once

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

// The letters textoBusqueda() replaces and what they become, one for one.
extern const char16_t *const kLetrasAcentuadas;
extern const char16_t *const kLetrasSinAcento;

}  // namespace qv::db
