#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <string>

// Small text and file routines shared by the CFDI engine, the original-string
// builders, the PDF engine and the document windows.

// Replaces the sought text by the replacement one occurrence at a time from
// the left, looking again after each replacement, so that occurrences formed
// by a replacement go too (three blanks, two sought, one as replacement, give
// one blank).  An empty sought text leaves the source as it is.  The
// replacement must not contain the sought text.
QString ReemplazarTodo(const QString &reemplazo, const QString &buscado, const QString &fuente);
// The same over UTF-8 bytes, in place (the original strings are built as UTF-8).
void ReemplazarTodo(const std::string &reemplazo, const std::string &buscado, std::string &texto);

// The whitespace normalisation of an original string (UTF-8, in place), with
// the result of these six ReemplazarTodo passes in this order, in one pass:
// TAB, LF and CR by a blank; " |" by "|"; "| " by "|"; two blanks by one.  So
// tabs and line breaks become blanks, every run of blanks next to a bar goes
// and every other run shrinks to one blank.
void NormalizarEspaciosCadena(std::string &texto);

// Appends the Spanish words of a number from 0 to 999 given as three digits
// (hundreds, tens, units; a character that is not a digit counts as 0).
void CentenasConLetra(const QString &digitos, QString &letras);
// "(" + words + "PESOS " + cents + "/100 M.N.)", e.g. 1234.56 gives
// "(UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 56/100 M.N.)".  Amounts of one
// thousand million and more, and negative amounts, are not written in words.
QString ImporteConLetra(double importe);
// The same for an exact amount (an amount read from a document's text), whose
// cents are its own rounded half away from zero, never a binary neighbour's.
QString ImporteConLetra(qv::Currency importe);

// The file's lines joined, each followed by CR LF (line ends CR LF, LF or CR).
// The text is read as UTF-8 (a byte-order mark is dropped); a file that is not
// valid UTF-8 is read as Latin-1.  Raises ECFDError when the file cannot be read.
QString LeerArchivoTexto(const QString &archivo);

// Puts the UTF-8 byte-order mark in front of a non-empty file that does not
// start with byte EF (only the first byte is compared).  Raises ECFDError when
// the file cannot be read or written; a failed write leaves the file as it was.
void AgregarBOMUTF8(const QString &archivo);
