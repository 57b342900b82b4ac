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
    // The credit of March is there for April.
    EXPECT_EQ(s.aplicado[4], cur("100"));
    // Nothing was left to pay: the 30 paid provisionally is paid in excess.
    EXPECT_EQ(s.cantidadACargo[4], cur("-30"));
    EXPECT_EQ(s.remanente, cur("150"));
    EXPECT_EQ(s.totalAplicado, cur("1100"));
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
// and raises it (arts. 1-A and 5 fr. IV).
TEST(SaldosIVA, LaRetencionAProveedoresSeSumaYLaDeClientesSeResta) {
    struct Caso {
        const char *causado, *retClientes, *retProveedores, *recuperado, *aCargo, *aFavor;
    } casos[] = {
        // 1,600 caused, 800 creditable, 500 withheld from a supplier: 1,300.
        {"1600", "0", "500", "800", "1300", ""},
        // With exempt acts the creditable 800 is 705.88: 1,394.12.
        {"1600", "0", "500", "705.88", "1394.12", ""},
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

}  // namespace
