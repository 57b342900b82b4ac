// The payable and the credit carried through the months, without a window.
#include "taxes/SaldosIVA.h"

#include <gtest/gtest.h>

namespace {

qv::Currency cur(const char *t) {
    return qv::Currency::fromString(QString::fromLatin1(t));
}

TEST(SaldosIVA, ElSaldoAnteriorSeAplicaHastaAgotarseYElCreditoDeUnMesSeArrastra) {
    SaldosIVA s;
    s.ultimoMes = 4;
    s.saldoEjAnterior = cur("1000");
    s.causado[1] = cur("600");
    s.causado[2] = cur("700");
    s.recuperado[3] = cur("250");  // a month with credit
    s.causado[4] = cur("100");
    s.pagosProvisionales[4] = cur("30");
    s.calcula();
    EXPECT_EQ(s.aplicado[1], cur("600"));
    EXPECT_EQ(s.aplicado[2], cur("400"));
    // The credit applied lowers the amount payable (LIVA art. 6).
    EXPECT_EQ(s.cantidadACargo[1], cur("0"));
    EXPECT_EQ(s.cantidadACargo[2], cur("300"));
    EXPECT_FALSE(s.hayACargo[3]);
    EXPECT_TRUE(s.hayAFavor[3]);
    EXPECT_EQ(s.aFavor[3], cur("250"));
    // April: the 30 paid provisionally cover 30 of the 100 payable; March's
    // credit of 250 covers the other 70 (art. 6) and 250 - 70 = 180 is
    // carried on.  Nothing is left to pay, never a negative amount.
    EXPECT_EQ(s.aplicado[4], cur("70"));
    EXPECT_EQ(s.cantidadACargo[4], cur("0"));
    EXPECT_EQ(s.remanente, cur("180"));
    EXPECT_EQ(s.totalAplicado, cur("1070"));  // 600 + 400 + 70
    EXPECT_EQ(s.saldoAplicado, cur("1000"));
    EXPECT_EQ(s.saldoPorAplicar, cur("0"));
}

TEST(SaldosIVA, UnNetoDeCeroEsSaldoAFavorDeCeroYLosMesesPosterioresNoCuentan) {
    SaldosIVA s;
    s.ultimoMes = 1;
    s.causado[1] = cur("500");
    s.retenidoClientes[1] = cur("200");
    s.recuperado[1] = cur("300");
    s.causado[2] = cur("999");
    s.calcula();
    EXPECT_FALSE(s.hayACargo[1]);
    EXPECT_TRUE(s.hayAFavor[1]);
    EXPECT_EQ(s.aFavor[1], qv::Currency());
    EXPECT_FALSE(s.hayACargo[2]);
    EXPECT_FALSE(s.hayAFavor[2]);
}

// The month's payable from the withholdings, by hand from the law: the IVA
// the customers withheld was paid over by them and lowers the payable (LIVA
// art. 1-A); the IVA withheld from suppliers is the company's to pay over
// and raises it (art. 1-A), and is creditable only in the return after the
// one that pays it over (art. 5 fr. IV): of fees with 800 of IVA of which
// 500 were withheld, 800 - 500 = 300 are creditable in the month.
TEST(SaldosIVA, LaRetencionAProveedoresSeSumaYLaDeClientesSeResta) {
    struct Caso {
        const char *causado, *retClientes, *retProveedores, *recuperado, *aCargo, *aFavor;
    } casos[] = {
        // 1,600 caused + 500 withheld - 300 creditable = 1,800.
        {"1600", "0", "500", "300", "1800", ""},
        // With exempt acts the creditable 300 is prorated, 300 x 15,000 /
        // 17,000 = 264.71: 1,600 + 500 - 264.71 = 1,835.29.
        {"1600", "0", "500", "264.71", "1835.29", ""},
        // The next month credits the 500 paid over: 480 - 320 - 500 = -340.
        {"480", "320", "0", "500", "", "340"},
        // 480 caused of which the customer withheld 320: 160.
        {"480", "320", "0", "0", "160", ""},
        // Both withholdings and a creditable IVA above the rest: a credit.
        {"480", "320", "106.67", "400", "", "133.33"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.aCargo);
        SaldosIVA s;
        s.ultimoMes = 1;
        s.causado[1] = cur(k.causado);
        s.retenidoClientes[1] = cur(k.retClientes);
        s.retenidoProveedores[1] = cur(k.retProveedores);
        s.recuperado[1] = cur(k.recuperado);
        s.calcula();
        EXPECT_EQ(s.hayACargo[1], *k.aCargo != 0);
        EXPECT_EQ(s.aCargo[1], cur(*k.aCargo ? k.aCargo : "0"));
        EXPECT_EQ(s.aFavor[1], cur(*k.aFavor ? k.aFavor : "0"));
        EXPECT_EQ(s.cantidadACargo[1], cur(*k.aCargo ? k.aCargo : "0"));
    }
}

// A provisional payment registered for a month covers its payable before the
// credit carried does (LIVA art. 6 applies the credit to what is left to
// pay), so paying the amount shown never leaves a negative amount to pay nor
// loses the credit; a payment beyond the payable is a balance in favour (CFF
// art. 22) carried on with the credit.
TEST(SaldosIVA, ElPagoCubreElMesAntesQueElSaldoYLoPagadoDeMasQuedaAFavor) {
    struct Caso {
        const char *nombre, *causado, *recuperado, *saldoAnt, *pagado, *aplicado, *cantidad, *remanente;
    } casos[] = {
        // The amount a window showed without the credit, paid: 1,394 of
        // 1,394.12; the credit covers the 0.12 left: 1,000 - 0.12 = 999.88.
        {"pagado sin saldo", "1394.12", "0", "1000", "1394", "0.12", "0", "999.88"},
        // 1,835.29 payable, 1,394 paid: 441.29 left, covered by the credit
        // (1,000 - 441.29 = 558.71 carried).
        {"pago corto", "1835.29", "0", "1000", "1394", "441.29", "0", "558.71"},
        // The amount left after the credit, paid: 1,835.29 - 835.29.
        {"pago con saldo", "1835.29", "0", "1000", "835.29", "1000", "0", "0"},
        // Nothing paid: the credit goes first, 1,835.29 - 1,000 = 835.29.
        {"sin pago", "1835.29", "0", "1000", "0", "1000", "835.29", "0"},
        // 500 paid on 300 payable: 200 paid in excess, 1,000 + 200 carried.
        {"pago de más", "300", "0", "1000", "500", "0", "0", "1200"},
        // A month with a credit of 100 and 50 paid: 1,000 + 100 + 50.
        {"pago en mes a favor", "0", "100", "1000", "50", "0", "0", "1150"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        SaldosIVA s;
        s.ultimoMes = 1;
        s.saldoEjAnterior = cur(k.saldoAnt);
        s.causado[1] = cur(k.causado);
        s.recuperado[1] = cur(k.recuperado);
        s.pagosProvisionales[1] = cur(k.pagado);
        s.calcula();
        EXPECT_EQ(s.aplicado[1], cur(k.aplicado));
        EXPECT_EQ(s.cantidadACargo[1], cur(k.cantidad));
        EXPECT_EQ(s.remanente, cur(k.remanente));
    }
}

}  // namespace
