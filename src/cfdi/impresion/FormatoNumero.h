#pragma once

#include <QString>

// Numbers as the printed representations write them.

// The number a text holds, or 0 when it is empty or not a plain number.
double NumeroDeTexto(const QString &texto);

// A number written with a picture such as "###,###,##0.00": "0" digits are
// always written, "#" digits only when significant, "," groups thousands,
// and the decimals are rounded half away from zero to the picture's decimal
// places ("0" places always shown, "#" places only when not zero).  A
// picture with no "0" writes nothing for a zero value ("###,###,###" of 0 is
// "") and no "0" before the point (".5").
QString FormatoNumero(double valor, const QString &mascara);

// FormatoNumero(NumeroDeTexto(texto), mascara).
QString FormatoTexto(const QString &texto, const QString &mascara);

// "###,###,##0.00" of the text's number: the amounts of the printed documents.
QString Importe(const QString &texto);

// A postal code trimmed and, when not empty, prefixed with "0" up to five characters.
QString CodigoPostal5(const QString &cp);
