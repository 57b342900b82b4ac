#pragma once

#include "platform/money/Currency.h"

#include <QString>

// Numbers as the printed representations write them.

// The number a text holds, or 0 when it is empty or not a plain number.  For
// rates and computations only: an amount to print goes to FormatoTexto as the
// text the document wrote, so it is rounded on its own decimal digits.
double NumeroDeTexto(const QString &texto);

// A number written with a picture such as "###,###,##0.00": "0" digits are
// always written, "#" digits only when significant, "," groups thousands,
// and the decimals are rounded half away from zero to the picture's decimal
// places ("0" places always shown, "#" places only when not zero).  A
// picture with no "0" writes nothing for a zero value ("###,###,###" of 0 is
// "") and no "0" before the point (".5").  The double is taken as the shortest
// decimal that reads back as it (2.675, not 2.67499...), which is the value a
// stored amount had before it became a double.
QString FormatoNumero(double valor, const QString &mascara);

// The picture applied to the number a text holds, rounded on the text's own
// decimal digits ("2.6750" gives "2.68"); an empty text or one that is not a
// plain number is 0.
QString FormatoTexto(const QString &texto, const QString &mascara);

// The picture applied to an exact amount.
QString FormatoImporte(qv::Currency importe, const QString &mascara);

// The amount a text holds rounded half away from zero to the decimals (0..4)
// on its own decimal digits, without passing through a double; 0 when the
// text is empty or not a plain number.  Sums of printed amounts add these.
qv::Currency ImporteExacto(const QString &texto, int decimales = 4);

// "###,###,##0.00" of the text's number: the amounts of the printed documents.
QString Importe(const QString &texto);

// A postal code trimmed and, when not empty, prefixed with "0" up to five characters.
QString CodigoPostal5(const QString &cp);
