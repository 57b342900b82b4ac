#pragma once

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

}  // namespace qv

// The amount of a text typed or shown on screen: 0 for an empty or blank text;
// otherwise every "$" and "," is dropped and the rest read as a number
// ("-$1,234.50" gives -1234.5).  Throws qv::TextConversionError when the rest
// is not a number.
double ImporteDeTexto(const QString &text);
