#include "platform/money/Currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using qv::Currency;

TEST(Currency, RoundsHalfAwayFromZero) {
    struct Case {
        const char *in;
        int decimals;
        const char *out;
    };
    const Case cases[] = {
        {"2.675", 2, "2.6800"},   {"-2.675", 2, "-2.6800"},           {"0.005", 2, "0.0100"},
        {"-0.005", 2, "-0.0100"}, {"1234567.125", 2, "1234567.1300"}, {"2.5", 0, "3.0000"},
        {"-2.5", 0, "-3.0000"},   {"0.00005", 4, "0.0001"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Currency::fromString(QString::fromLatin1(c.in)).rounded(c.decimals).toString(), QLatin1String(c.out))
            << c.in;
}

TEST(Currency, ArithmeticIsExact) {
    Currency sum;
    for (int i = 0; i < 1000; ++i) sum += Currency::fromString(QStringLiteral("0.1"));
    EXPECT_EQ(sum, Currency(100));
    EXPECT_EQ((Currency::fromString(QStringLiteral("10.50")) * Currency::fromString(QStringLiteral("0.16"))).toString(),
              QStringLiteral("1.6800"));
    EXPECT_EQ((Currency(10) / Currency(3)).toString(), QStringLiteral("3.3333"));
    EXPECT_THROW(Currency(1) / Currency(), std::domain_error);
    EXPECT_EQ(Currency::fromString(QStringLiteral("-2.679")).truncated(2).toString(2), QStringLiteral("-2.67"));
}

TEST(Currency, RejectsBadText) {
    // An amount past what the 64-bit count of ten-thousandths holds is
    // refused, never wrapped round into another amount; the largest that
    // fits is read exactly.
    for (const char *bad :
         {"", "abc", "1.2.3", "-", "1,000", "922337203685477.5808", "-922337203685477.5808", "922337203685478",
          "922337203685477.58075", "99999999999999999999999", "12345678901234567890.12"})
        EXPECT_THROW(Currency::fromString(QString::fromLatin1(bad)), std::invalid_argument) << bad;
    EXPECT_EQ(Currency::fromString(QStringLiteral("922337203685477.5807")).raw(), 9223372036854775807);
    EXPECT_EQ(Currency::fromString(QStringLiteral("-922337203685477.58074")).raw(), -9223372036854775807);
    EXPECT_EQ(Currency::fromString(QStringLiteral("899999999999999.9999")).raw(), 8999999999999999999);
    EXPECT_EQ(Currency::fromDouble(0.1234565).raw(), 1235);
}

TEST(Currency, AmountsPastTheRangeAreRefusedAsSuch) {
    // Too large a number is told apart from a text that is no number; a
    // double past the count is refused instead of wrapping to -922,337,...
    for (const char *grande : {"922337203685477.5808", "99999999999999999999999", "-12345678901234567890.12"})
        EXPECT_THROW(Currency::fromString(QString::fromLatin1(grande)), qv::ImporteFueraDeRango) << grande;
    for (const char *malo : {"99999999999999999999x", "1.2.3", "abc"}) {
        try {
            Currency::fromString(QString::fromLatin1(malo));
            ADD_FAILURE() << malo;
        } catch (const qv::ImporteFueraDeRango &) {
            ADD_FAILURE() << malo << " no es un número, no un número grande";
        } catch (const std::invalid_argument &) {
        }
    }
    for (const double grande : {1.2345678901234567e24, -1e15, 922337203685477.6, 1e300})
        EXPECT_THROW(Currency::fromDouble(grande), qv::ImporteFueraDeRango) << grande;
    EXPECT_THROW(Currency::fromDouble(std::nan("")), std::invalid_argument);
    // 900 billion, below the limit, is read (to the nearest ten-thousandth
    // a double of that size holds).
    EXPECT_EQ(Currency::fromDouble(900000000000000.0).raw(), 9000000000000000000);
}

TEST(Currency, PlainTextAtEachNumberOfDecimals) {
    // Ten-thousandths counted out by hand: 1234567 is 123.4567; at two
    // decimals it rounds half away from zero to 123.46, at none to 123.
    struct Case {
        qint64 raw;
        int decimals;
        const char *out;
    };
    const Case cases[] = {
        {1234567, 4, "123.4567"},
        {1234567, 3, "123.457"},
        {1234567, 2, "123.46"},
        {1234567, 1, "123.5"},
        {1234567, 0, "123"},
        {-1234567, 2, "-123.46"},
        {-1234567, 0, "-123"},
        {0, 4, "0.0000"},
        {0, 0, "0"},
        {5, 4, "0.0005"},
        {-5, 4, "-0.0005"},
        // -0.0004 rounds to nothing: no sign before a zero.
        {-4, 3, "0.000"},
        {-50, 2, "-0.01"},
        {99995, 2, "10.00"},
        {-99995, 0, "-10"},
        {100000000, 4, "10000.0000"},
        // The largest count there is, 922,337,203,685,477.5807, read whole.
        {std::numeric_limits<qint64>::max(), 4, "922337203685477.5807"},
        {-std::numeric_limits<qint64>::max(), 4, "-922337203685477.5807"},
        // Decimals outside 0..4 are taken as the nearest of them.
        {1234567, 7, "123.4567"},
        {1234567, -1, "123"},
    };
    for (const Case &c : cases) EXPECT_EQ(Currency::fromRaw(c.raw).toString(c.decimals), QLatin1String(c.out)) << c.raw;
    EXPECT_EQ(Currency::fromRaw(-1234567).toString(), QStringLiteral("-123.4567"));
}
