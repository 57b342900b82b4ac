#pragma once

#include <QString>

namespace qv::ui {

// True when the text holds a character no XML document can carry: a control
// character other than tab, line feed and carriage return, a lone surrogate,
// or U+FFFE / U+FFFF.  Such a character pasted into a field would break the
// CFDI, the electronic ledger and every export that carries the text.
bool tieneCaracteresNoXml(const QString &texto);

// The check of a free text typed into a field, run before the save opens its
// unit of work.  Empty when the text can be saved; otherwise the Spanish
// message naming the field (`nombre`, as its caption reads):
//   - more than `maximo` characters (the column's width, or the document's
//     limit): "El campo <nombre> no debe tener más de <maximo> caracteres. "
//   - a character XML cannot carry: "El campo <nombre> tiene caracteres no válidos. "
//   - with `cfdi`, the text goes into a fiscal document, whose original
//     string separates its fields with "|": "El campo <nombre> no puede tener
//     el carácter \"|\". "
// Quotes, semicolons and SQL words are ordinary text: values are always
// bound, never pasted into SQL.
QString revisaTexto(const QString &nombre, const QString &texto, int maximo, bool cfdi = false);

}  // namespace qv::ui
