#pragma once

#include <QString>

// The form of an RFC typed in a sales window: four name positions (letters,
// "Ñ", or a leading blank for a legal entity's three letters), six digits of
// date and a homoclave without blanks.  A legal entity's twelve characters
// written without the leading blank (as the customer master stores them) are
// read with it.
namespace qv::sales {

// The sentences of every part that is wrong, together (empty when the RFC is
// well formed); `tipoPersona` becomes "Moral" for a leading blank, else
// "Física".
QString revisaFormatoRFC(const QString &rfc, QString &tipoPersona);

}  // namespace qv::sales
