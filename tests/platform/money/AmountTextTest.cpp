#include "platform/money/AmountText.h"

#include <gtest/gtest.h>

#include <limits>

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

// What a user may type in an amount or rate field.  Blank is 0; "$" and ","
// are dropped anywhere; blanks around the number are allowed; the exponent
// form is a number (the platform conversion we replace read "1e3" as 1000).
// Anything else is refused quoting the text as typed, never read as 0.
struct Tecleado {
    const char *text;
    const char *importe;  // nullptr: refused
    const char *tasa;
};
const Tecleado tecleados[] = {
    {"", "0.0000", "0.0000000000"},
    {"   ", "0.0000", "0.0000000000"},
    {"1,234.50", "1234.5000", "1234.5000000000"},
    {"$1,234.50", "1234.5000", "1234.5000000000"},
    {"-$1,234.50", "-1234.5000", "-1234.5000000000"},
    {"-5", "-5.0000", "-5.0000000000"},
    {" 7 ", "7.0000", "7.0000000000"},
    {"1e3", "1000.0000", "1000.0000000000"},
    {"19.5123456789", "19.5123", "19.5123456789"},
    {"0.00005", "0.0001", "0.0000500000"},
    {".5", "0.5000", "0.5000000000"},
    {"12abc", nullptr, nullptr},
    {"1.2.3", nullptr, nullptr},
    {"abc", nullptr, nullptr},
    {"19.5O", nullptr, nullptr},
    {"(100)", nullptr, nullptr},
    {"1 000", nullptr, nullptr},
    {"-", nullptr, nullptr},
    {"$", nullptr, nullptr},
    {"1e999", nullptr, nullptr},
    {"99999999999999999999", nullptr, nullptr},
};

TEST(LecturaEstricta, AmountsAndRatesAsTyped) {
    for (const Tecleado &c : tecleados) {
        const QString text = QString::fromLatin1(c.text);
        if (c.importe) {
            EXPECT_EQ(qv::importeDeTexto(text).toString(), QLatin1String(c.importe)) << c.text;
            EXPECT_EQ(qv::tasaDeTexto(text).toString(), QLatin1String(c.tasa)) << c.text;
            continue;
        }
        for (int reader = 0; reader < 2; ++reader) {
            try {
                if (reader == 0)
                    qv::importeDeTexto(text);
                else
                    qv::tasaDeTexto(text);
                ADD_FAILURE() << "aceptó " << c.text;
            } catch (const qv::TextConversionError &e) {
                EXPECT_EQ(e.text(), text);
                EXPECT_EQ(e.message(), u'\'' + text + QStringLiteral("' no es un valor numérico válido."));
            }
        }
    }
}

TEST(LecturaEstricta, TolerantOnlyWhileTheScopeLives) {
    EXPECT_FALSE(qv::LecturaTolerante::activa());
    {
        const qv::LecturaTolerante alTeclear;
        EXPECT_TRUE(qv::LecturaTolerante::activa());
        EXPECT_TRUE(qv::importeDeTexto(QStringLiteral("12abc")).isZero());
        EXPECT_TRUE(qv::tasaDeTexto(QStringLiteral("19.5O")).isZero());
        EXPECT_EQ(ImporteDeTexto(QStringLiteral("abc")), 0);
        // A number still reads as itself.
        EXPECT_EQ(qv::importeDeTexto(QStringLiteral("$2.50")), qv::Currency::fromRaw(25000));
        { const qv::LecturaTolerante anidada; }
        EXPECT_TRUE(qv::LecturaTolerante::activa());
    }
    EXPECT_FALSE(qv::LecturaTolerante::activa());
    EXPECT_THROW(qv::importeDeTexto(QStringLiteral("12abc")), qv::TextConversionError);
    EXPECT_THROW(ImporteDeTexto(QStringLiteral("abc")), qv::TextConversionError);
}

// Amounts as the grids show them: rounded half away from zero to the chosen
// decimals, thousands separated, the sign before the digits.
TEST(ConMascara, GroupsThousandsAndRoundsToTheChosenDecimals) {
    const struct {
        const char *importe;
        int decimales;
        const char *texto;
    } casos[] = {
        {"0", 2, "0.00"},
        {"-0.004", 2, "0.00"},
        {"-0.005", 2, "-0.01"},
        {"999.995", 2, "1,000.00"},
        {"1234567.8912", 2, "1,234,567.89"},
        {"-1234567.8912", 4, "-1,234,567.8912"},
        {"100", 0, "100"},
        {"999999.5", 0, "1,000,000"},
        {"12.3456", 3, "12.346"},
        {"922337203685477.5807", 4, "922,337,203,685,477.5807"},
        {"-922337203685477.5807", 2, "-922,337,203,685,477.58"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.importe);
        EXPECT_EQ(qv::conMascara(qv::Currency::fromString(QString::fromLatin1(c.importe)), c.decimales),
                  QString::fromLatin1(c.texto));
    }
    // Around every rounding step, near both ends of the range (as far as a
    // rounded value still fits) and at every number of decimals, the text is
    // the rounded value's plain text with its thousands grouped.
    QList<qint64> valores{std::numeric_limits<qint64>::min() + 10000, std::numeric_limits<qint64>::max() - 10000};
    for (qint64 base : {qint64(0), qint64(10000), qint64(9990000), qint64(123456789012345)})
        for (qint64 d = -5001; d <= 5001; d += (d > -60 && d < 60) ? 1 : 499)
            for (qint64 signo : {1, -1}) valores << signo * (base + d);
    for (qint64 v : valores)
        for (int decimales = 0; decimales <= 4; ++decimales) {
            const qv::Currency c = qv::Currency::fromRaw(v);
            QString plano = qv::conMascara(c, decimales);
            plano.remove(u',');
            ASSERT_EQ(plano, c.toString(decimales)) << v << " " << decimales;
        }
}
