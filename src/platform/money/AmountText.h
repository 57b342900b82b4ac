#pragma once

#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QString>
#include <stdexcept>

namespace qv {

// A text that does not hold the value it should (an amount, a date).  The
// message quotes the text so the user sees what was typed.
class TextConversionError : public std::invalid_argument {
public:
    TextConversionError(const QString &text, const QString &message)
        : std::invalid_argument(message.toStdString()), text_(text), message_(message) {}
    // The text that failed to convert.
    const QString &text() const { return text_; }
    // The Spanish message, quoting the text.
    const QString &message() const { return message_; }

private:
    QString text_;
    QString message_;
};

// Reads a plain decimal number: blanks around it, a leading sign, digits with
// one optional decimal point and an optional exponent ("1.5E3").  Throws
// TextConversionError for anything else, quoting the text.
double parseDecimal(const QString &text);

// The value written with 18 significant digits and rounded half away from zero
// at the given number of decimals, as plain text with "." and no grouping
// ("-2.68").  This is what formatting with a mask such as "###,###,##0.00"
// shows, without the thousands separators.
QString roundedDecimalText(long double value, int decimals);

// The same for a number written as text ("2.675", "-0.005", "1.5E3"), rounded
// on its exact decimal digits: "2.675" gives "2.68" where the binary value
// nearest to 2.675 gives "2.67".  Amounts read from a document keep the value
// the document wrote this way.  Throws TextConversionError for text that is
// not a number (parseDecimal's rules).
QString roundedDecimalText(const QString &text, int decimals);
// The strict readers of what a user types as an amount or a rate.  Blank text
// (nothing or only blanks) is 0; otherwise every "$" and "," is dropped and
// the rest must be a plain decimal number as parseDecimal reads it: blanks
// around it, a leading sign, digits with one optional decimal point, and an
// optional exponent ("1e3" is 1000, as the conversion of the platform we
// replace read it).  Anything else ("12abc", "1.2.3", "abc", "(5)") throws
// TextConversionError with "'x' no es un valor numérico válido.", x the text
// as typed: a typo must never reach the books as a zero.
//
// The amount: exact to four decimals, the fifth rounding half away from zero.
Currency importeDeTexto(const QString &text);
// The rate: exact to ten decimals, the eleventh rounding half away from zero.
Rate tasaDeTexto(const QString &text);

// The message of a text that is not a number: "'x' no es un valor numérico válido.".
QString mensajeNoNumerico(const QString &text);

// An amount as the windows show it, "###,###,##0.00" (or with the decimals
// given): 1234.5 gives "1,234.50".
QString conMascara(Currency valor, int decimales = 2);
// The same text written at the end of `buf`, for a caller that keeps the
// characters itself (a grid's cell store): gives where the text starts,
// the text running to the end of `buf`.
inline constexpr int kLargoConMascara = 48;
int conMascaraEn(Currency valor, int decimales, char16_t (&buf)[kLargoConMascara]);

// While one lives (on this thread), the strict readers above and
// ImporteDeTexto read a text that is not a number as 0 instead of throwing.
// Only for the live recalculation that refreshes totals while the user is
// still typing: the save or accept-line path that follows reads the same
// texts strictly before anything is written.
class LecturaTolerante {
public:
    LecturaTolerante();
    ~LecturaTolerante();
    LecturaTolerante(const LecturaTolerante &) = delete;
    LecturaTolerante &operator=(const LecturaTolerante &) = delete;
    // True while a LecturaTolerante lives on this thread.
    static bool activa();
};

}  // namespace qv

// The amount of a text typed or shown on screen: 0 for an empty or blank text;
// otherwise every "$" and "," is dropped and the rest read as a number
// ("-$1,234.50" gives -1234.5).  Throws qv::TextConversionError when the rest
// is not a number (0 while a qv::LecturaTolerante lives).
double ImporteDeTexto(const QString &text);
