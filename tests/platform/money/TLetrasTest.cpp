/*
 * Checks how TLetras spells numbers in Spanish words, in either gender and with or without a
 * currency and cents. Most cases go through one helper that fills a new object and asks it for
 * Texto(). The negative-number case works on the object directly because it also looks at what the
 * call leaves in it. Texts are compared to the last character, blanks included.
 */
#include "platform/money/TLetras.h"

#include <gtest/gtest.h>

namespace {

// Builds a new object for every number because Texto() may change Numero, as the negative case
// shows. With no currency name the words keep their trailing blank, so "mil " is the expected text
// and not "mil".
QString words(long double n, bool masculino = true, const char *moneda = "", const char *centavos = "") {
    TLetras l;
    l.Numero = n;
    l.Masculino = masculino;
    l.Moneda = QString::fromUtf8(moneda);
    l.Centavos = QString::fromUtf8(centavos);
    return l.Texto();
}

}  // namespace

TEST(TLetras, WholeNumbersInWords) {
    struct Case {
        long double n;
        const char *text;
    };
    // Numbers are long double because 2000000000000000001 needs more digits than a double holds;
    // as a double the final "un" would be lost. At 1e19 the words give way to number signs.
    const Case cases[] = {
        {0, ""},
        {1, "un "},
        {15, "quince "},
        {16, "dieciséis "},
        {21, "veintiun "},
        {22, "veintidós "},
        {26, "veintiséis "},
        {30, "treinta "},
        {31, "treinta y un "},
        {99, "noventa y nueve "},
        {100, "cien "},
        {101, "ciento un "},
        {115, "ciento quince "},
        {200, "doscientos "},
        {203, "doscientos tres "},
        {300, "trescientos "},
        {500, "quinientos "},
        {789, "setecientos ochenta y nueve "},
        {999, "novecientos noventa y nueve "},
        {1000, "mil "},
        {1001, "mil un "},
        {2000, "dos mil "},
        {21000, "veintiun mil "},
        {500200, "quinientos mil doscientos "},
        {1000000, "un millón "},
        {2000000, "dos millones "},
        {1234567, "un millón doscientos treinta y cuatro mil quinientos sesenta y siete "},
        {1000000000000.0L, "un billón "},
        {3000000000000.0L, "tres billones "},
        {1000000000000000000.0L, "un trillón "},
        {2000000000000000001.0L, "dos trillones un "},
        {1e19L, "# # # # # # # # # "},
    };
    for (const Case &c : cases) EXPECT_EQ(words(c.n), QString::fromUtf8(c.text)) << double(c.n);
}

TEST(TLetras, FeminineCountsAndMasculineMillions) {
    EXPECT_EQ(words(1, false), QStringLiteral("una "));
    EXPECT_EQ(words(21, false), QStringLiteral("veintiuna "));
    EXPECT_EQ(words(601, false), QStringLiteral("seiscientas una "));
    EXPECT_EQ(words(500, false), QStringLiteral("quinientas "));
    // The count of millions is always masculine.
    EXPECT_EQ(words(201000000, false), QStringLiteral("doscientos un millones "));
    EXPECT_EQ(words(221000000, false), QStringLiteral("doscientos veintiun millones "));
}

TEST(TLetras, CurrencyAndCents) {
    struct Case {
        long double n;
        const char *text;
    };
    // Cents are rounded to two places before the number is split: 12.994 gives 12 and 99, while
    // 12.995 gives 13 and no cents. A part that is zero is left out with its name, so 0.5 mentions
    // no pesos.
    const Case cases[] = {
        {1234.56L, "mil doscientos treinta y cuatro pesos con cincuenta y seis centavos"},
        {0.5L, "cincuenta centavos"},
        {7.01L, "siete pesos con un centavos"},
        {12.994L, "doce pesos con noventa y nueve centavos"},
        // Cents that round to a whole unit carry into the whole part.
        {12.995L, "trece pesos"},
        {12.9999L, "trece pesos"},
        {0.996L, "un pesos"},
        {99.995L, "cien pesos"},
        {999999.999L, "un millón pesos"},
        {-12.995L, "trece pesos"},
    };
    for (const Case &c : cases) EXPECT_EQ(words(c.n, true, "pesos", "centavos"), QString::fromUtf8(c.text)) << double(c.n);
    // The currency name is lower-cased with the rest.
    EXPECT_EQ(words(2, true, "PESOS"), QStringLiteral("dos pesos"));
    EXPECT_EQ(words(1e19L, true, "pesos"), QStringLiteral("# # # # # # # # # pesos"));
}

TEST(TLetras, NegativeNumberIsWrittenAsItsAbsoluteValue) {
    TLetras l;
    l.Numero = -45;
    EXPECT_EQ(l.Texto(), QStringLiteral("cuarenta y cinco "));
    // Texto() writes the absolute value back into Numero, so the sign is gone for whoever reads
    // the field after the call.
    EXPECT_EQ(l.Numero, 45);
}
