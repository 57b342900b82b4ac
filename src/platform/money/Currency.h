#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <stdexcept>

namespace qv {

// An amount beyond what the books hold (±922,337,203,685,477.5807, the
// 64-bit count of ten-thousandths): refused where it is read, never wrapped
// round into another figure.
class ImporteFueraDeRango : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Fixed-point money value: a signed count of ten-thousandths.  Every amount,
// rate, percentage and quantity of the books travels as a Currency and is
// stored as the same raw integer in the database, so sums are exact.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units (Currency(5) is 5.0000).
    constexpr Currency(int units) : raw_(std::int64_t(units) * Scale) {}
    // A floating value is no amount until it is rounded on purpose
    // (fromDouble); it would otherwise be cut to whole units unseen.
    Currency(double) = delete;
    Currency(float) = delete;
    Currency(long double) = delete;

    static constexpr Currency fromRaw(std::int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // Nearest ten-thousandth, half away from zero.  Throws
    // std::invalid_argument on NaN or infinity and ImporteFueraDeRango on an
    // amount the count cannot hold.
    static Currency fromDouble(double value);
    // Parses "1234.5", "-0.0001"; throws std::invalid_argument on bad text
    // and ImporteFueraDeRango on an amount the 64-bit count of
    // ten-thousandths cannot hold (beyond ±922,337,203,685,477.5807).
    static Currency fromString(const QString &text);
    // The one wording of an amount beyond the range, `importe` as written:
    // "El importe 1e300 está fuera del rango que se admite".
    static QString mensajeFueraDeRango(const QString &importe);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    // Plain decimal text with "." and four decimals: "1234.5000".
    QString toString() const;
    // Plain decimal text with the given decimals (0..4), rounded half away from zero.
    QString toString(int decimals) const;

    // Rounds to the given number of decimals (0..4), half away from zero.
    Currency rounded(int decimals) const;
    // Cuts to the given number of decimals toward zero.
    Currency truncated(int decimals) const;
    bool isZero() const { return raw_ == 0; }
    Currency abs() const { return fromRaw(raw_ < 0 ? -raw_ : raw_); }

    constexpr Currency operator-() const { return fromRaw(-raw_); }
    constexpr Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    Currency &operator+=(Currency o) {
        raw_ += o.raw_;
        return *this;
    }
    Currency &operator-=(Currency o) {
        raw_ -= o.raw_;
        return *this;
    }
    // Product and quotient of two currency values, rounded to a ten-thousandth.
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;
    Currency operator*(int n) const { return fromRaw(raw_ * n); }
    // This amount times part ÷ whole (the share of a payment in a document,
    // of a line in a payment), computed in 128 bits and rounded once to a
    // ten-thousandth, half away from zero: the SQL muldiv(amount, part, whole).
    // Throws std::domain_error when whole is zero.
    Currency share(Currency part, Currency whole) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    std::int64_t raw_ = 0;
};

}  // namespace qv
