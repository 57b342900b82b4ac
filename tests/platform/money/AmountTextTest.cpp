#include "platform/money/AmountText.h"

#include <gtest/gtest.h>

TEST(ImporteDeTexto, ReadsAmountsAsShownOnScreen) {
    struct Case {
        const char *text;
        double value;
    };
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"\t \r\n", 0},
        {"$1,234.50", 1234.5},
        {"-$1,234.50", -1234.5},
        {" 12.5 ", 12.5},
        {"1,000", 1000},
        {"+7", 7},
        {"1.5E3", 1500},
        {"2e-2", 0.02},
        {".5", 0.5},
        {"3.", 3},
        {"$ 1,000,000.01", 1000000.01},
    };
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(ImporteDeTexto(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ImporteDeTexto, RefusesWhatIsNotANumberQuotingTheText) {
    for (const char *bad : {"$,$", "abc", "(100)", "1.2.3", "12 34", "1e", "- 5", "0x10", "inf", "nan", "1e999"}) {
        try {
            ImporteDeTexto(QString::fromLatin1(bad));
            ADD_FAILURE() << "aceptó " << bad;
        } catch (const qv::TextConversionError &e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(bad));
            EXPECT_TRUE(e.message().contains(u'\'' + QString::fromLatin1(bad) + u'\'')) << e.message().toStdString();
        }
    }
}

TEST(RoundedDecimalText, RoundsHalfAwayFromZeroOnEighteenDigits) {
    struct Case {
        long double value;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        {2.675L, 2, "2.68"},
        {-2.675L, 2, "-2.68"},
        {0.005L, 2, "0.01"},
        {-0.005L, 2, "-0.01"},
        {1234567.125L, 2, "1234567.13"},
        {0.1234565, 6, "0.123456"},
        {0.0001L, 2, "0.00"},
        {-0.001L, 2, "0.00"},
        {999.995L, 2, "1000.00"},
        {0, 2, "0.00"},
        {12, 0, "12"},
        {0.5L, 0, "1"},
        {1e20L, 2, "100000000000000000000.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qv::roundedDecimalText(c.value, c.decimals), QLatin1String(c.text)) << double(c.value);
}

// A number written as text rounds on its own decimal digits: the halves a
// binary double sits just below (2.675, 1.115, 1234567.895) still go up.
TEST(RoundedDecimalText, TextRoundsOnItsOwnDigits) {
    struct Case {
        const char *text;
        int decimals;
        const char *rounded;
    };
    const Case cases[] = {
        {"2.6750", 2, "2.68"},   {"2.675", 2, "2.68"},
        {"-2.675", 2, "-2.68"},  {"0.005", 2, "0.01"},
        {"1.115", 2, "1.12"},    {"1234567.8950", 2, "1234567.90"},
        {"2.674999", 2, "2.67"}, {"999.995", 2, "1000.00"},
        {" 12 ", 0, "12"},       {"-0.004", 2, "0.00"},
        {".5", 0, "1"},          {"1.5E3", 2, "1500.00"},
        {"2675e-3", 2, "2.68"},  {"0.1234565", 6, "0.123457"},
        {"0", 2, "0.00"},        {"12345678901234567890.125", 2, "12345678901234567890.13"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qv::roundedDecimalText(QString::fromLatin1(c.text), c.decimals), QLatin1String(c.rounded)) << c.text;
    EXPECT_THROW(qv::roundedDecimalText(QStringLiteral("1,5"), 2), qv::TextConversionError);
    EXPECT_THROW(qv::roundedDecimalText(QString(), 2), qv::TextConversionError);
}
