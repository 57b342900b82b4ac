#include "platform/money/AmountText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {
namespace {

bool isBlank(QChar c) {
    return c.unicode() <= 32;
}

[[noreturn]] void notANumber(const QString &text) {
    throw TextConversionError(text, mensajeNoNumerico(text));
}

bool isBlankText(const QString &text) {
    for (const QChar c : text)
        if (!isBlank(c)) return false;
    return true;
}

thread_local int tolerantReaders = 0;

// The text without "$" and ",", checked to be a number (throws quoting the
// text as typed); sets whether it used an exponent.
QString checkedNumber(const QString &text, bool &exponent) {
    // A "," groups thousands only before the decimal point: "1.234,50" is
    // written the other way round and is no amount here (dropping its comma
    // would read 1.2345).
    if (const qsizetype punto = text.indexOf(u'.'); punto >= 0 && text.indexOf(u',', punto) >= 0) notANumber(text);
    QString plain = text;
    plain.remove(u'$').remove(u',');
    try {
        parseDecimal(plain);
    } catch (const TextConversionError &) {
        notANumber(text);
    }
    plain = plain.trimmed();
    exponent = plain.contains(u'e') || plain.contains(u'E');
    return plain;
}

// Runs a strict read; inside a LecturaTolerante a text that is not a number gives T().
template <class T, class F>
T leniently(F &&read) {
    try {
        return read();
    } catch (const TextConversionError &) {
        if (LecturaTolerante::activa()) return T();
        throw;
    }
}

}  // namespace

QString mensajeNoNumerico(const QString &text) {
    return QStringLiteral("'%1' no es un valor numérico válido.").arg(text);
}

LecturaTolerante::LecturaTolerante() {
    ++tolerantReaders;
}

LecturaTolerante::~LecturaTolerante() {
    --tolerantReaders;
}

bool LecturaTolerante::activa() {
    return tolerantReaders > 0;
}

Currency importeDeTexto(const QString &text) {
    if (isBlankText(text)) return Currency();
    return leniently<Currency>([&] {
        bool exponent = false;
        const QString plain = checkedNumber(text, exponent);
        // Beyond what a Currency holds: refused as such, naming the text.
        try {
            if (!exponent) return Currency::fromString(plain);
            return Currency::fromDouble(parseDecimal(plain));
        } catch (const ImporteFueraDeRango &) {
            throw TextConversionError(text, Currency::mensajeFueraDeRango(text.trimmed()));
        }
    });
}

Rate tasaDeTexto(const QString &text) {
    if (isBlankText(text)) return Rate();
    return leniently<Rate>([&] {
        bool exponent = false;
        const QString plain = checkedNumber(text, exponent);
        try {
            return exponent ? Rate::fromDouble(parseDecimal(plain)) : Rate::fromString(plain);
        } catch (const std::invalid_argument &) {
            notANumber(text);  // beyond what a rate holds
        }
    });
}

double parseDecimal(const QString &text) {
    const int n = int(text.size());
    int i = 0;
    while (i < n && isBlank(text[i])) ++i;
    int end = n;
    while (end > i && isBlank(text[end - 1])) --end;
    QByteArray plain;
    plain.reserve(end - i);
    if (i < end && (text[i] == u'-' || text[i] == u'+')) plain += char(text[i++].unicode());
    int digits = 0;
    bool point = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            plain += char(c.unicode());
            ++digits;
        } else if (c == u'.' && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) notANumber(text);
    if (i < end && (text[i] == u'E' || text[i] == u'e')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == u'-' || text[i] == u'+')) plain += char(text[i++].unicode());
        int expDigits = 0;
        for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i, ++expDigits) plain += char(text[i].unicode());
        if (expDigits == 0) notANumber(text);
    }
    if (i != end) notANumber(text);
    const double value = std::strtod(plain.constData(), nullptr);
    if (!std::isfinite(value)) notANumber(text);
    return value;
}

namespace {

// The significant digits (leading zeros allowed) of a value whose first digit
// stands at 10^exponent, rounded half away from zero at the given decimals,
// as plain text with "." and no grouping.
QString roundDigits(bool negative, const QByteArray &digits, int exponent, int decimals) {
    // Digits that stand before the rounding position.
    const int keep = exponent + 1 + decimals;
    QByteArray kept;
    bool roundUp = false;
    if (keep < 0) {
        kept = "0";
    } else if (keep >= digits.size()) {
        kept = digits + QByteArray(keep - int(digits.size()), '0');
    } else {
        kept = digits.left(keep);
        roundUp = digits[keep] >= '5';
    }
    if (kept.isEmpty()) kept = "0";
    if (roundUp) {
        int k = int(kept.size()) - 1;
        while (k >= 0 && kept[k] == '9') kept[k--] = '0';
        if (k >= 0)
            kept[k] = char(kept[k] + 1);
        else
            kept.prepend('1');
    }
    // kept is the value times 10^decimals as a whole number.
    if (kept.size() <= decimals) kept.prepend(QByteArray(decimals - int(kept.size()) + 1, '0'));
    QByteArray whole = kept.left(kept.size() - decimals);
    const QByteArray fraction = kept.right(decimals);
    while (whole.size() > 1 && whole[0] == '0') whole.remove(0, 1);
    QString out = QString::fromLatin1(whole);
    if (decimals > 0) out += u'.' + QString::fromLatin1(fraction);
    const bool zero = kept.count('0') == kept.size();
    return negative && !zero ? u'-' + out : out;
}

}  // namespace

QString roundedDecimalText(long double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) return QString::number(double(value));
    // "d.ddddddddddddddddde±x": 18 significant digits.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", value);
    const bool negative = buf[0] == '-';
    const char *p = buf + (negative ? 1 : 0);
    QByteArray digits;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return roundDigits(negative, digits, exponent, decimals);
}

QString roundedDecimalText(const QString &text, int decimals) {
    if (decimals < 0) decimals = 0;
    // parseDecimal refuses what is not a number, with the text in its message.
    parseDecimal(text);
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+')) ++i;
    QByteArray digits;
    int point = -1;
    for (; i < t.size() && t[i] != u'e' && t[i] != u'E'; ++i) {
        if (t[i] == u'.')
            point = int(digits.size());
        else
            digits += char(t[i].unicode());
    }
    const int exponent10 = i < t.size() ? t.mid(i + 1).toInt() : 0;
    // The first digit stands at 10^(digits before the point - 1).
    const int exponent = (point < 0 ? int(digits.size()) : point) - 1 + exponent10;
    return roundDigits(negative, digits, exponent, decimals);
}

QString conMascara(Currency valor, int decimales) {
    char16_t buf[kLargoConMascara];
    const int i = conMascaraEn(valor, decimales, buf);
    return QString(reinterpret_cast<const QChar *>(buf + i), kLargoConMascara - i);
}

int conMascaraEn(Currency valor, int decimales, char16_t (&buf)[kLargoConMascara]) {
    // Written digit by digit from the right: report grids format tens of
    // thousands of amounts per run, and this builds one string instead of
    // several.  Same text as toString(decimales) with thousands separators.
    // Rounded half away from zero on the magnitude, as Currency::rounded
    // does, in plain 64-bit steps (a year's listing writes a million of
    // these; the 128-bit division is for products and quotients).
    decimales = std::clamp(decimales, 0, 4);
    const std::int64_t raw = valor.raw();
    std::uint64_t paso = 1;
    for (int k = decimales; k < 4; ++k) paso *= 10;
    std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    a = (a + paso / 2) / paso * paso;
    const bool negativo = raw < 0 && a != 0;
    std::uint64_t entero = a / 10000;
    std::uint64_t fraccion = a % 10000;
    int i = kLargoConMascara;
    if (decimales > 0) {
        char16_t cifras[4];
        for (int k = 3; k >= 0; --k) {
            cifras[k] = char16_t(u'0' + fraccion % 10);
            fraccion /= 10;
        }
        for (int k = decimales - 1; k >= 0; --k) buf[--i] = cifras[k];
        buf[--i] = u'.';
    }
    int n = 0;
    do {
        if (n > 0 && n % 3 == 0) buf[--i] = u',';
        buf[--i] = char16_t(u'0' + entero % 10);
        entero /= 10;
        ++n;
    } while (entero > 0);
    if (negativo) buf[--i] = u'-';
    return i;
}

}  // namespace qv

double ImporteDeTexto(const QString &text) {
    bool blank = true;
    for (const QChar c : text)
        if (c.unicode() > 32) {
            blank = false;
            break;
        }
    if (blank) return 0;
    // The same text rules as the strict readers; the message quotes the text as typed.
    return qv::leniently<double>([&] {
        bool exponent = false;
        return qv::parseDecimal(qv::checkedNumber(text, exponent));
    });
}
