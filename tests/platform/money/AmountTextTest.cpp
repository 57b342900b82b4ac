#include "platform/money/AmountText.h"
#include "platform/money/Reparto.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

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

// Hostile amounts through every reader of an amount: the typed one
// (qv::importeDeTexto, which the workbook import reads its cells with too),
// the double reader of screen text (ImporteDeTexto) and Currency's own text
// and double readers.  Worked by hand:
//  - 25 digits are 1.2e24, past the 64-bit count of ten-thousandths
//    (922,337,203,685,477.5807): refused as too large, never wrapped round;
//  - "922337203685477.5807" is the count's last value, exactly; one
//    ten-thousandth more is too large;
//  - "1e300" is a number, too large; "NaN" is no number;
//  - "-0" is zero;
//  - "1,234.50" groups thousands: 1,234.50; "1.234,50" writes them the other
//    way round: refused (dropping its comma would read 1.2345);
//  - " 12 " is 12; "12abc" is no number.
TEST(LecturaEstricta, HostileAmountsThroughEveryReader) {
    enum Fin { Lee, NoEsNumero, FueraDeRango };
    struct Caso {
        const char *texto;
        Fin tecleado;         // importeDeTexto and ImporteDeTexto
        const char *importe;  // what importeDeTexto gives, four decimals
        Fin deTexto;          // Currency::fromString (plain digits only)
    } casos[] = {
        {"1234567890123456789012345", FueraDeRango, nullptr, FueraDeRango},
        {"-1234567890123456789012345.00", FueraDeRango, nullptr, FueraDeRango},
        {"99999999999999999999", FueraDeRango, nullptr, FueraDeRango},
        {"922337203685477.5807", Lee, "922337203685477.5807", Lee},
        {"922337203685477.5808", FueraDeRango, nullptr, FueraDeRango},
        {"1e300", FueraDeRango, nullptr, NoEsNumero},
        {"NaN", NoEsNumero, nullptr, NoEsNumero},
        {"-0", Lee, "0.0000", Lee},
        {"1,234.50", Lee, "1234.5000", NoEsNumero},
        {"1.234,50", NoEsNumero, nullptr, NoEsNumero},
        {" 12 ", Lee, "12.0000", Lee},
        {"12abc", NoEsNumero, nullptr, NoEsNumero},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromLatin1(c.texto);
        const QString fuera = QStringLiteral("El importe %1 está fuera del rango que se admite").arg(texto.trimmed());
        try {
            const qv::Currency v = qv::importeDeTexto(texto);
            EXPECT_EQ(c.tecleado, Lee);
            if (c.importe) {
                EXPECT_EQ(v.toString(), QLatin1String(c.importe));
            }
            // The double reader of the same text gives the same figure where a
            // double holds its digits (the count's last value it cannot).
            if (v.abs() < qv::Currency::fromString(QStringLiteral("100000000000"))) {
                EXPECT_EQ(qv::Currency::fromDouble(ImporteDeTexto(texto)), v);
            }
        } catch (const qv::TextConversionError &e) {
            EXPECT_EQ(e.text(), texto);
            EXPECT_EQ(e.message(), c.tecleado == FueraDeRango ? fuera : qv::mensajeNoNumerico(texto));
            EXPECT_NE(c.tecleado, Lee);
        }
        if (c.tecleado == NoEsNumero) {
            EXPECT_THROW(ImporteDeTexto(texto), qv::TextConversionError);
        }
        if (c.tecleado == FueraDeRango) {
            EXPECT_THROW(qv::Currency::fromDouble(ImporteDeTexto(texto)), qv::ImporteFueraDeRango);
        }
        try {
            qv::Currency::fromString(texto);
            EXPECT_EQ(c.deTexto, Lee);
        } catch (const qv::ImporteFueraDeRango &e) {
            EXPECT_EQ(c.deTexto, FueraDeRango);
            EXPECT_EQ(QString::fromStdString(e.what()), fuera);
        } catch (const std::invalid_argument &) {
            EXPECT_EQ(c.deTexto, NoEsNumero);
        }
    }
    // A rate of 20 digits is past what a rate holds: no rate.
    EXPECT_THROW(qv::tasaDeTexto(QStringLiteral("99999999999999999999")), qv::TextConversionError);
    // The double reader: NaN and infinity are no amount, -0 is zero, and
    // past the count is too large.
    EXPECT_THROW(qv::Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(qv::Currency::fromDouble(std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_TRUE(qv::Currency::fromDouble(-0.0).isZero());
    EXPECT_THROW(qv::Currency::fromDouble(1e300), qv::ImporteFueraDeRango);
    EXPECT_THROW(qv::Currency::fromDouble(-1.2345678901234567e24), qv::ImporteFueraDeRango);
    // A product past the range is refused the same way: 900,000,000,000,000.00
    // at 20.5 pesos a dollar would be 18,450,000,000,000,000.00.
    const qv::Currency grande = qv::Currency::fromString(QStringLiteral("900000000000000"));
    const qv::Rate tc = qv::Rate::fromString(QStringLiteral("20.5"));
    EXPECT_THROW(grande * tc, qv::ImporteFueraDeRango);
    EXPECT_THROW(qv::enPesos(grande, tc), qv::ImporteFueraDeRango);
    // A floating value never becomes an amount or a rate unseen.
    static_assert(!std::is_constructible_v<qv::Currency, double>);
    static_assert(!std::is_constructible_v<qv::Rate, double>);
    static_assert(!std::is_convertible_v<float, qv::Currency>);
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
