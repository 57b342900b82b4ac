/*
 * Checks exchange-rate arithmetic: rates are read from text or a double and written back at a
 * chosen number of decimals, then amounts are multiplied and divided by them, with results held to
 * four decimals.
 */
#include "platform/money/Rate.h"

#include <gtest/gtest.h>

using qv::Currency;
using qv::Rate;

TEST(Rate, KeepsTheDecimalsTheSatAllows) {
    struct Case { const char *in; int decimals; const char *out; };
    // Halves round away from zero: the eleventh decimal of 0.05163789015 lifts the tenth, and
    // -1.25 becomes -1.3.
    const Case cases[] = {
        {"17.512345", 6, "17.512345"},       {"0.0516378901", 10, "0.0516378901"},
        {"0.05163789015", 10, "0.0516378902"}, {"-1.25", 1, "-1.3"},
        {"20", 2, "20.00"},                  {"1.0000005", 6, "1.000001"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rate::fromString(QString::fromLatin1(c.in)).toString(c.decimals), QLatin1String(c.out)) << c.in;
    // The raw count is in units of ten decimals: 17.1 × 10^10.
    EXPECT_EQ(Rate::fromDouble(17.1).raw(), 171000000000LL);
    EXPECT_EQ(Rate::fromString("17.500000").toShortString(), "17.5");
    EXPECT_EQ(Rate::fromString("20").toShortString(2), "20.00");
    EXPECT_EQ(Rate::fromString("20").toShortString(), "20");
    EXPECT_THROW(Rate::fromString("1,5"), std::invalid_argument);
    EXPECT_THROW(Rate::fromString(""), std::invalid_argument);
    // At ten decimals this needs a count near 10^21, past 64 bits, so it is refused.
    EXPECT_THROW(Rate::fromString("99999999999"), std::invalid_argument);
}

TEST(Rate, ConvertsAmountsWithoutOverflowOrDrift) {
    // 1,000,000,000.00 at 19.876543: the 128-bit product does not overflow.
    EXPECT_EQ((Currency::fromString("1000000000") * Rate::fromString("19.876543")).toString(), "19876543000.0000");
    EXPECT_EQ((Currency::fromString("100.00") * Rate::fromString("17.512345")).toString(), "1751.2345");
    // The product, 0.0000005, is under half a ten-thousandth and rounds to zero.
    EXPECT_EQ((Currency::fromString("0.01") * Rate::fromString("0.00005")).toString(), "0.0000");
    EXPECT_EQ((Currency::fromString("1751.2345") / Rate::fromString("17.512345")).toString(), "100.0000");
    EXPECT_EQ(Rate::fromString("17.51235").toCurrency().toString(), "17.5124");
    EXPECT_EQ(Rate::fromCurrency(Currency::fromString("17.5")).toString(1), "17.5");
    EXPECT_THROW(Currency(1) / Rate(), std::domain_error);
}
