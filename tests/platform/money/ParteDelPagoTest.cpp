#include "platform/money/Proporcion.h"

#include <gtest/gtest.h>

using qv::Currency;
using qv::parteDelPago;

namespace {
Currency montoDe(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}
}  // namespace

// A document paid off in parts gives back all of an amount of it, to the
// cent: the pieces of 20,042.46 for 1,234.56 paid as 345.67, 0.01, 567.89 and
// the 320.99 left.  Each is the share of all paid so far less the share paid
// before: 20,042.46 × 345.67 ÷ 1,234.56 = 5,611.7784 → 5,611.78;
// × 345.68 ÷ 1,234.56 = 5,611.9408 → 5,611.94 (the cent takes 0.16);
// × 913.57 ÷ 1,234.56 = 14,831.3490 → 14,831.35 (9,219.41); the rest
// 20,042.46 − 14,831.35 = 5,211.11.
TEST(ParteDelPago, ADocumentPaidOffInPartsGivesBackAllOfItsAmount) {
    struct Parte {
        const char *pagado, *saldo, *parte;
    };
    const Currency total = montoDe("1234.56"), fluctuacion = montoDe("20042.46");
    Currency suma;
    for (const Parte &k : {Parte{"345.67", "1234.56", "5611.78"}, Parte{"0.01", "888.89", "0.16"},
                           Parte{"567.89", "888.88", "9219.41"}, Parte{"320.99", "320.99", "5211.11"}}) {
        const Currency parte = parteDelPago(fluctuacion, montoDe(k.pagado), montoDe(k.saldo), total);
        EXPECT_EQ(parte, montoDe(k.parte)) << k.pagado;
        suma += parte;
    }
    EXPECT_EQ(suma, fluctuacion);
    // A balance outside the total (none recorded) takes the paid share alone.
    EXPECT_EQ(parteDelPago(fluctuacion, montoDe("345.67"), Currency(), total), montoDe("5611.78"));
}

// Five cents paid one by one: each taken alone as a share would be
// 20,042.46 × 0.01 ÷ 1,234.56 = 0.1623 → 0.16, 0.80 in all, where the five
// cents' share is 20,042.46 × 0.05 ÷ 1,234.56 = 0.8117 → 0.81.  Taken so far
// 0.16, 0.32 (× 0.02: 0.3247), 0.49 (0.4870), 0.65 (0.6494), 0.81: the five
// payments take 0.16, 0.16, 0.17, 0.16, 0.16.
TEST(ParteDelPago, CentsPaidOneByOneTakeTheirShareOfTheWhole) {
    const Currency total = montoDe("1234.56"), fluctuacion = montoDe("20042.46");
    Currency saldo = total, suma;
    for (const char *esperado : {"0.16", "0.16", "0.17", "0.16", "0.16"}) {
        const Currency parte = parteDelPago(fluctuacion, montoDe("0.01"), saldo, total);
        EXPECT_EQ(parte, montoDe(esperado)) << saldo.toString(2).toStdString();
        suma += parte;
        saldo -= montoDe("0.01");
    }
    EXPECT_EQ(suma, montoDe("0.81"));
    // The rest pays it off: 20,042.46 − 0.81 = 20,041.65.
    EXPECT_EQ(parteDelPago(fluctuacion, saldo, saldo, total), montoDe("20041.65"));
}
