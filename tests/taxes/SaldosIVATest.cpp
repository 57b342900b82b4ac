// The payable and the credit carried through the months, without a window.
#include "taxes/SaldosIVA.h"

#include <gtest/gtest.h>

namespace {

qv::Currency c(const char *t) {
    return qv::Currency::fromString(QString::fromLatin1(t));
}

TEST(SaldosIVA, ElSaldoAnteriorSeAplicaHastaAgotarseYElCreditoDeUnMesSeArrastra) {
    SaldosIVA s;
    s.ultimoMes = 4;
    s.saldoEjAnterior = c("1000");
    s.causado[1] = c("600");
    s.causado[2] = c("700");
    s.recuperado[3] = c("250");  // a month with credit
    s.causado[4] = c("100");
    s.pagosProvisionales[4] = c("30");
    s.calcula();
    EXPECT_EQ(s.aplicado[1], c("600"));
    EXPECT_EQ(s.aplicado[2], c("400"));
    EXPECT_EQ(s.cantidadACargo[2], c("700"));
    EXPECT_FALSE(s.hayACargo[3]);
    EXPECT_TRUE(s.hayAFavor[3]);
    EXPECT_EQ(s.aFavor[3], c("250"));
    // The credit of March is there for April.
    EXPECT_EQ(s.aplicado[4], c("100"));
    EXPECT_EQ(s.cantidadACargo[4], c("70"));
    EXPECT_EQ(s.remanente, c("150"));
    EXPECT_EQ(s.totalAplicado, c("1100"));
    EXPECT_EQ(s.saldoAplicado, c("1000"));
    EXPECT_EQ(s.saldoPorAplicar, c("0"));
}

TEST(SaldosIVA, UnNetoDeCeroEsSaldoAFavorDeCeroYLosMesesPosterioresNoCuentan) {
    SaldosIVA s;
    s.ultimoMes = 1;
    s.causado[1] = c("500");
    s.retenidoClientes[1] = c("200");
    s.recuperado[1] = c("300");
    s.causado[2] = c("999");
    s.calcula();
    EXPECT_FALSE(s.hayACargo[1]);
    EXPECT_TRUE(s.hayAFavor[1]);
    EXPECT_EQ(s.aFavor[1], qv::Currency());
    EXPECT_FALSE(s.hayACargo[2]);
    EXPECT_FALSE(s.hayAFavor[2]);
}

}  // namespace
