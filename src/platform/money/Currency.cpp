#include "platform/money/Currency.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace qv {
namespace {

constexpr std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Divides rounding half away from zero.
std::int64_t divRound(__int128 num, __int128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) r = -r;
    if (2 * r >= den) q += (num < 0 ? -1 : 1);
    return std::int64_t(q);
}

}  // namespace

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("valor no numérico");
    // 2^63 is the first double past the count (its largest value, 2^63 - 1,
    // is not a double); a scaled value at or beyond it would wrap round.
    const double scaled = std::round(value * Scale);
    constexpr double limite = 9223372036854775808.0;
    if (scaled >= limite || scaled < -limite)
        throw ImporteFueraDeRango(mensajeFueraDeRango(QString::number(value, 'g', 17)).toStdString());
    return fromRaw(std::int64_t(scaled));
}

QString Currency::mensajeFueraDeRango(const QString &importe) {
    return QStringLiteral("El importe %1 está fuera del rango que se admite").arg(importe);
}

Currency Currency::fromString(const QString &text) {
    const auto bad = [&] { return std::invalid_argument(("'" + text + "' no es un importe válido").toStdString()); };
    const auto fuera = [&] { return ImporteFueraDeRango(mensajeFueraDeRango(text.trimmed()).toStdString()); };
    const QString t = text.trimmed();
    bool neg = false;
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        neg = t[i] == u'-';
        ++i;
    }
    // The raw count is built in 128 bits, so a long digit string is measured
    // against what the stored 64-bit count holds instead of wrapping round.
    constexpr __int128 limit = std::numeric_limits<std::int64_t>::max();
    __int128 whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool digits = false, point = false;
    bool roundUp = false, tooBig = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch == u'.' && !point) {
            point = true;
            continue;
        }
        if (!ch.isDigit()) throw bad();
        digits = true;
        const int d = ch.digitValue();
        if (!point) {
            // Past the limit the digits are still read, so that only a
            // number, and not a bad text, is called too large.
            if (!tooBig) whole = whole * 10 + d;
            if (whole * Scale > limit) tooBig = true;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == 4) {
            roundUp = d >= 5;
            ++fracDigits;
        }
    }
    if (!digits) throw bad();
    if (tooBig) throw fuera();
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    const __int128 raw = whole * Scale + frac + (roundUp ? 1 : 0);
    if (raw > limit) throw fuera();
    return fromRaw(std::int64_t(neg ? -raw : raw));
}

QString Currency::toString() const {
    return toString(4);
}

QString Currency::toString(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const std::int64_t r = rounded(decimals).raw_;
    const std::uint64_t a = r < 0 ? 0u - std::uint64_t(r) : std::uint64_t(r);
    // Written right to left into one buffer and made a string once: a
    // listing turns a million amounts into text, and a string per piece
    // (whole part, fraction, padding, sign) was most of its time.
    char16_t buf[32];
    char16_t *const fin = buf + sizeof buf / sizeof buf[0];
    char16_t *p = fin;
    if (decimals > 0) {
        std::uint64_t f = a % Scale;
        char16_t cifras[4];
        for (int k = 3; k >= 0; --k, f /= 10) cifras[k] = char16_t(u'0' + f % 10);
        p -= decimals;
        for (int k = 0; k < decimals; ++k) p[k] = cifras[k];
        *--p = u'.';
    }
    std::uint64_t w = a / Scale;
    do {
        *--p = char16_t(u'0' + w % 10);
        w /= 10;
    } while (w != 0);
    if (r < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), qsizetype(fin - p));
}

Currency Currency::rounded(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const std::int64_t step = pow10(4 - decimals);
    return fromRaw(divRound(raw_, step) * step);
}

Currency Currency::truncated(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const std::int64_t step = pow10(4 - decimals);
    return fromRaw((raw_ / step) * step);
}

Currency Currency::operator*(Currency o) const {
    return fromRaw(divRound(__int128(raw_) * o.raw_, Scale));
}

Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0) throw std::domain_error("División entre cero");
    return fromRaw(divRound(__int128(raw_) * Scale, o.raw_));
}

Currency Currency::share(Currency part, Currency whole) const {
    if (whole.raw_ == 0) throw std::domain_error("División entre cero");
    return fromRaw(divRound(__int128(raw_) * part.raw_, whole.raw_));
}

}  // namespace qv
