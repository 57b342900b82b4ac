#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <compare>
#include <cstdint>

namespace qv {

// Exact exchange rate or equivalence: a signed count of 10^-10 units.  The SAT
// allows six decimals in TipoCambio and ten in EquivalenciaDR; one scale keeps
// both exactly, in memory and in the database (BIGINT of the raw count).
class Rate {
public:
    static constexpr int Decimals = 10;
    static constexpr std::int64_t Scale = 10000000000LL;

    constexpr Rate() = default;
    constexpr Rate(int units) : raw_(std::int64_t(units) * Scale) {}
    // A floating value is no rate until it is rounded on purpose (fromDouble).
    Rate(double) = delete;
    Rate(float) = delete;
    Rate(long double) = delete;

    static constexpr Rate fromRaw(std::int64_t raw) {
        Rate r;
        r.raw_ = raw;
        return r;
    }
    // Nearest 10^-10, half away from zero; throws std::invalid_argument on NaN or infinity.
    static Rate fromDouble(double value);
    // Exact decimal text ("17.512345", "-0.0000000001"); digits beyond the tenth
    // decimal round half away from zero.  Throws std::invalid_argument on bad text.
    static Rate fromString(const QString &text);
    // The same value as a four-decimal Currency (exact when it has at most four decimals).
    static Rate fromCurrency(Currency value) { return fromRaw(value.raw() * (Scale / Currency::Scale)); }

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / double(Scale); }
    // Rounded to four decimals, half away from zero.
    Currency toCurrency() const;
    // Plain decimal text with the given decimals (0..10), rounded half away from zero.
    QString toString(int decimals = Decimals) const;
    // Text without trailing zeros, at least `minDecimals` decimals ("17.5" with 1, "20.00" with 2).
    QString toShortString(int minDecimals = 0) const;

    // Rounds to the given number of decimals (0..10), half away from zero.
    Rate rounded(int decimals) const;
    bool isZero() const { return raw_ == 0; }

    constexpr Rate operator-() const { return fromRaw(-raw_); }
    constexpr auto operator<=>(const Rate &) const = default;

private:
    std::int64_t raw_ = 0;
};

// amount × rate and amount ÷ rate, computed in 128-bit integers and rounded to
// a ten-thousandth, half away from zero.  Division by a zero rate throws.
Currency operator*(Currency amount, Rate rate);
Currency operator*(Rate rate, Currency amount);
Currency operator/(Currency amount, Rate rate);

}  // namespace qv
