// Two thirds of the IVA withheld (RLIVA art. 3) come out the same, to the
// cent, from every calculator that withholds them: the express register's
// row worked back from its total, the stamped-file register's panel, the
// fuel station's line and the invoice's line.  Each figure is worked by hand
// where the rounded rates (10.6666667 %, 10.6667 %) give a cent more.
#include "documents/TotalesFactura.h"
#include "sales/RetencionesVenta.h"
#include "sales/express/CalculoVentaExpress.h"
#include "sales/express/CombustibleExpress.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv;

namespace {

Currency imp(const char *texto) {
    return Currency::fromString(QString::fromLatin1(texto));
}

Rate tasaDosTercios() {
    return Rate::fromString(documents::textoDosTerciosIVA());
}

// A rent of a natural-person company to a legal-person customer, typed as a
// total of 250,000.60 at 16 % with 10 % of ISR:
//   divisor 1 + 0.16 - (2/3)(0.16) - 0.10 = 2.86 / 3;
//   250,000.60 x 3 / 2.86 = 262,238.3916 -> subtotal 262,238.39;
//   IVA charged 262,238.39 x 0.16 = 41,958.1424;
//   two thirds 27,972.09493 -> 27,972.09 (10.6666667 % of 262,238.39 is
//   27,972.09502 -> 27,972.10);
//   ISR 10 % 26,223.839 -> 26,223.84;
//   IVA 250,000.60 - 262,238.39 + 27,972.09 + 26,223.84 = 41,958.14.
TEST(DosTerciosIVA, RegistroExpressDesdeElTotal) {
    const sales::RetencionVentaExpress r = sales::retencionVentaExpress(
        {QStringLiteral("Pesos"), QStringLiteral("Moral"), QStringLiteral("Física"),
         QStringLiteral("Arrendamiento de local")});
    ASSERT_TRUE(r.tiene);
    EXPECT_EQ(r.porcIVA, tasaDosTercios());
    const auto x = sales::importesDesdeTotal(imp("250000.60"), Currency(16), r.porcIVA, r.porcISR);
    EXPECT_EQ(x.subtotal, imp("262238.39"));
    EXPECT_EQ(x.retIVA, imp("27972.09"));
    EXPECT_EQ(x.retISR, imp("26223.84"));
    EXPECT_EQ(x.iva, imp("41958.14"));
    EXPECT_EQ(x.subtotal + x.iva - x.retIVA - x.retISR, imp("250000.60"));

    // The stamped-file register's panel with the same total: the IVA at the
    // rate, 41,958.1424 -> 41,958.14, and nothing left to adjust.
    sales::PanelVentaXML p;
    p.porcIVA = Currency(16);
    p.retencion = r;
    p.total = imp("250000.60");
    const auto y = sales::importesVentaXML(p, {});
    ASSERT_TRUE(y.calculado) << y.error.toStdString();
    EXPECT_EQ(y.subtotal, imp("262238.39"));
    EXPECT_EQ(y.iva, imp("41958.14"));
    EXPECT_EQ(y.retIVA, imp("27972.09"));
    EXPECT_EQ(y.retISR, imp("26223.84"));
    EXPECT_EQ(y.total, imp("250000.60"));

    // A row without IVA has no IVA to withhold: 1,000.00 / (1 - 0.10) =
    // 1,111.1111 -> 1,111.11; ISR 111.11; IVA 1,000.00 - 1,111.11 + 111.11 = 0.
    const auto z = sales::importesDesdeTotal(imp("1000"), Currency(), r.porcIVA, r.porcISR);
    EXPECT_EQ(z.subtotal, imp("1111.11"));
    EXPECT_EQ(z.retIVA, Currency());
    EXPECT_EQ(z.retISR, imp("111.11"));
    EXPECT_EQ(z.iva, Currency());
}

// A rent line of 2.500 units at 18,500.0000: subtotal 46,250.00, IVA 16 %
// 7,400.00, two thirds of it 4,933.3333 -> 4,933.33 (the rate held at four
// decimals, 10.6667 %, gives 4,933.348 -> 4,933.35), ISR 10 % 4,625.00,
// total 46,250.00 + 7,400.00 - 4,933.33 - 4,625.00 = 44,091.67.  The fuel
// station's line and the invoice's line give it alike.
TEST(DosTerciosIVA, LineaDeGasolineraYDeFacturaIguales) {
    const documents::ImportesLinea g =
        sales::importesLineaCombustible(imp("18500.0000"), imp("2.500"), Currency(), Currency(16), tasaDosTercios(), imp("10"));
    EXPECT_EQ(g.subtotal, imp("46250.00"));
    EXPECT_EQ(g.iva, imp("7400.00"));
    EXPECT_EQ(g.retIVA, imp("4933.33"));
    EXPECT_EQ(g.retISR, imp("4625.00"));
    EXPECT_EQ(g.total, imp("44091.67"));

    documents::LineaFactura l;
    l.cantidad = imp("2.500");
    l.valorUnitario = imp("18500.0000");
    l.porcIVA = Currency(16);
    l.retIVADosTercios = true;
    l.porcRetISR = Currency(10);
    const documents::ImportesLinea f = documents::TotalesFactura::calculaLinea(l);
    EXPECT_EQ(f.retIVA, g.retIVA);
    EXPECT_EQ(f.total, g.total);
    EXPECT_EQ(documents::TotalesFactura::dosTerciosIVA(imp("46250.00"), Currency(16)), imp("4933.33"));

    // The invoice window's rate for the combo's "10.6667" and for the
    // register's "10.6666667" is the one stated rate of two thirds of 16 %,
    // to seven decimals (32 / 3 = 10.6666666...); the amount is two thirds
    // of the IVA all the same: 46,250.00 x 32/300.
    for (double tasa : {10.6667, 10.6666667, 32.0 / 3.0}) {
        SCOPED_TRACE(tasa);
        EXPECT_TRUE(documents::esDosTerciosIVA(tasa));
        EXPECT_DOUBLE_EQ(sales::tasaRetencionIVALinea(tasa), 10.6666667);
        EXPECT_EQ(std::round(sales::tasaRetencionIVALinea(tasa) / 100.0 * 46250.00 * 100.0) / 100.0, 4933.33);
    }
    // Other rates are kept as they are.
    for (double tasa : {0.0, 4.0, 6.0, 10.0, 10.666, 10.67, 16.0}) {
        SCOPED_TRACE(tasa);
        EXPECT_FALSE(documents::esDosTerciosIVA(tasa));
        EXPECT_DOUBLE_EQ(sales::tasaRetencionIVALinea(tasa), tasa);
    }
}

}  // namespace
