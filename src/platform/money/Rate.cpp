/*
 * Converts rates between text, doubles and a raw integer count of 1/Scale, and applies them to
 * Currency amounts. Doubles are read through the text parser, and the formatters start from the
 * rounded value. Products and quotients are formed in 128 bits, rounded once by rateDivRound and
 * narrowed by checked, which throws ImporteFueraDeRango rather than wrap.
 */
#include "platform/money/Rate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qv {
namespace {

constexpr std::int64_t ratePow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Divides rounding half away from zero.
__int128 rateDivRound(__int128 num, __int128 den) {
    if (den < 0) { num = -num; den = -den; }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) r = -r;
    if (2 * r >= den) q += (num < 0 ? -1 : 1);
    return q;
}

std::int64_t checked(__int128 v) {
    if (v > INT64_MAX || v < INT64_MIN)
        throw ImporteFueraDeRango(
            Currency::mensajeFueraDeRango(QString::number(double(v) / Currency::Scale, 'f', 2)).toStdString());
    return std::int64_t(v);
}

}  // namespace

Rate Rate::fromDouble(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("valor no numérico");
    // Through the shortest decimal text, so 17.1 is 17.1 and not 17.0999999999.
    return fromString(QString::number(value, 'f', 12));
}

Rate Rate::fromString(const QString &text) {
    const QString t = text.trimmed();
    const auto bad = [&] { return std::invalid_argument(("'" + text + "' no es un tipo de cambio válido").toStdString()); };
    bool neg = false;
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) { neg = t[i] == u'-'; ++i; }
    __int128 whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool digits = false, point = false, roundUp = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch == u'.' && !point) { point = true; continue; }
        if (!ch.isDigit()) throw bad();
        digits = true;
        const int d = ch.digitValue();
        if (!point) {
            whole = whole * 10 + d;
            // Tested at each digit, so whole cannot overflow its 128 bits however long the text
            // is.
            if (whole > INT64_MAX / Scale) throw bad();
        } else if (fracDigits < Decimals) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == Decimals) {
            // Only the first digit past Decimals decides the rounding; later ones must still be
            // digits but change nothing.
            roundUp = d >= 5;
            ++fracDigits;
        }
    }
    if (!digits) throw bad();
    while (fracDigits < Decimals) { frac *= 10; ++fracDigits; }
    const std::int64_t raw = checked(whole * Scale + frac + (roundUp ? 1 : 0));
    return fromRaw(neg ? -raw : raw);
}

Currency Rate::toCurrency() const {
    return Currency::fromRaw(checked(rateDivRound(raw_, Scale / Currency::Scale)));
}

Rate Rate::rounded(int decimals) const {
    decimals = std::clamp(decimals, 0, Decimals);
    const std::int64_t step = ratePow10(Decimals - decimals);
    // Rounding up can carry a value near the limit past 64 bits, so the check follows the
    // multiplication.
    return fromRaw(checked(rateDivRound(raw_, step) * step));
}

QString Rate::toString(int decimals) const {
    decimals = std::clamp(decimals, 0, Decimals);
    const std::int64_t r = rounded(decimals).raw_;
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing.
    const std::uint64_t a = r < 0 ? std::uint64_t(-(r + 1)) + 1 : std::uint64_t(r);
    QString s = QString::number(a / std::uint64_t(Scale));
    // Padding restores the fraction's leading zeros: 17.05 leaves 500000000, padded to 0500000000
    // and cut to "05". The cut loses nothing, as r is already rounded.
    if (decimals > 0) s += u'.' + QString::number(a % std::uint64_t(Scale)).rightJustified(Decimals, u'0').left(decimals);
    return r < 0 ? u'-' + s : s;
}

// Trims trailing zeros down to minDecimals: 17.1 gives "17.10" with 2 and "17.1" with 0.
QString Rate::toShortString(int minDecimals) const {
    QString s = toString(Decimals);
    const int point = s.indexOf(u'.');
    int keep = s.size();
    while (keep > point + 1 + std::max(0, minDecimals) && s[keep - 1] == u'0') --keep;
    if (keep == point + 1) --keep;  // no decimals left: drop the point
    return s.left(keep);
}

Currency operator*(Currency amount, Rate rate) {
    // Dividing by the rate's Scale leaves the product in ten-thousandths, the unit of Currency.
    return Currency::fromRaw(checked(rateDivRound(__int128(amount.raw()) * rate.raw(), Rate::Scale)));
}

Currency operator*(Rate rate, Currency amount) { return amount * rate; }

Currency operator/(Currency amount, Rate rate) {
    if (rate.raw() == 0) throw std::domain_error("división entre un tipo de cambio cero");
    return Currency::fromRaw(checked(rateDivRound(__int128(amount.raw()) * Rate::Scale, rate.raw())));
}

}  // namespace qv
