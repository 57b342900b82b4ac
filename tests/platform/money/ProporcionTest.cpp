#include "platform/money/Proporcion.h"

#include <gtest/gtest.h>

using qv::Currency;

namespace {
Currency importe(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}
}  // namespace

// A document's payments one after the other, each with the IVA it moves:
// while a balance remains, IVA × paid ÷ total rounded once to cents; the
// payment that settles it takes what the earlier ones left, so the IVA
// moved adds up to the document's IVA.
TEST(Proporcion, EachPaymentMovesItsShareAndTheLastWhatIsLeft) {
    struct Pago {
        const char *pagado, *iva;
    };
    struct Caso {
        const char *total, *iva;
        std::vector<Pago> pagos;
    };
    const Caso casos[] = {
        // 160,000 × 300,000 ÷ 1,160,000 = 41,379.3103 each time; the last
        // 260,000 takes 160,000 − 3 × 41,379.31 = 35,862.07.
        {"1160000.00",
         "160000.00",
         {{"300000.00", "41379.31"}, {"300000.00", "41379.31"}, {"300000.00", "41379.31"}, {"260000.00", "35862.07"}}},
        // 160 × 333.33 ÷ 1,160 = 45.9765 twice; the last 493.34 takes
        // 160 − 91.96 = 68.04 (its own share, 68.0469, would be 68.05 and
        // leave −0.01 in "por recuperar").
        {"1160.00", "160.00", {{"333.33", "45.98"}, {"333.33", "45.98"}, {"493.34", "68.04"}}},
        // 160 × 0.01 ÷ 1,160 = 0.0014 is 0.00; the rest takes all 160.00.
        {"1160.00", "160.00", {{"0.01", "0.00"}, {"1159.99", "160.00"}}},
        // 137.93 × 0.07 ÷ 1,000.00 = 0.0097 is 0.01; 137.93 × 500.00 ÷
        // 1,000.00 = 68.965 is 68.97; the last 499.93 takes 137.93 − 68.98
        // = 68.95.
        {"1000.00", "137.93", {{"0.07", "0.01"}, {"500.00", "68.97"}, {"499.93", "68.95"}}},
        // Paid at once: all of it.
        {"11600.00", "1600.00", {{"11600.00", "1600.00"}}},
    };
    for (const Caso &k : casos) {
        Currency saldo = importe(k.total), movido;
        for (const Pago &p : k.pagos) {
            const Currency parte = qv::parteDelPago(importe(k.iva), importe(p.pagado), saldo, importe(k.total), movido);
            EXPECT_EQ(parte, importe(p.iva)) << k.total << ": " << p.pagado << " of " << saldo.toString(2).toStdString();
            saldo -= importe(p.pagado);
            movido += parte;
        }
        EXPECT_EQ(saldo, Currency()) << k.total;
        EXPECT_EQ(movido, importe(k.iva)) << k.total;
    }
}

// What earlier payments moved too much (an old rounding) is never moved
// again: a share never takes more than is left, and nothing goes below 0.
TEST(Proporcion, APaymentNeverMovesMoreThanIsLeft) {
    // 160 × 580 ÷ 1,160 = 80.00, but only 79.99 is left.
    EXPECT_EQ(qv::parteDelPago(importe("160.00"), importe("580.00"), importe("1160.00"), importe("1160.00"), importe("80.01")), importe("79.99"));
    // Settling after 160.03 was moved: nothing is left.
    EXPECT_EQ(qv::parteDelPago(importe("160.00"), importe("580.00"), importe("580.00"), importe("1160.00"), importe("160.03")), Currency());
}
