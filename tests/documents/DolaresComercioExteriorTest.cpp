// The dollars of a foreign-trade complement worked from the document: each
// good's ValorDolares is its concepts' amount times the document's rate over
// TipoCambioUSD, to cents (CCE172, CCE157/158); TotalUSD their sum (CCE122);
// goods that share a NoIdentificacion split their concepts' dollars in the
// proportion of the values typed for them.  The clerk's values are checked
// against these.
#include "documents/ComplementosCFDIVenta.h"
#include "documents/DolaresComercioExterior.h"

#include <gtest/gtest.h>

namespace {

using qv::Currency;
using namespace qv::documents;

Currency c(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

DocumentoVenta documento(const char *tipoMoneda, const char *tipoCambio,
                         std::initializer_list<std::pair<const char *, const char *>> lineas) {
    DocumentoVenta d;
    d.tipoMoneda = QString::fromLatin1(tipoMoneda);
    d.tipoCambio = c(tipoCambio);
    for (const auto &[id, importe] : lineas) {
        qv::documents::LineaDocumento l;
        l.noIdentificacion = QString::fromLatin1(id);
        l.importe = c(importe);
        d.lineas.push_back(l);
    }
    return d;
}

TEST(DolaresComercioExterior, EachGoodIsItsConceptsAmountAtTheRatesAndTheTotalTheirSum) {
    // Pesos at 17.5: 1,000.00 ÷ 17.5 = 57.142857 → 57.14; 2,345.67 + 104.33 =
    // 2,450.00 of SKU-2 (two concepts) ÷ 17.5 = 140.00.  Total 197.14.
    const DocumentoVenta pesos =
        documento("Pesos", "0", {{"SKU-1", "1000.00"}, {"SKU-2", "2345.67"}, {"SKU-2", "104.33"}});
    const std::vector<MercanciaDolares> m{{QStringLiteral("SKU-1"), c("57.14")},
                                          {QStringLiteral("SKU-2"), c("140.00")}};
    const auto r = qv::documents::dolaresComercioExterior(pesos, m, c("17.5"));
    ASSERT_EQ(r.valores.size(), 2u);
    EXPECT_EQ(r.valores[0], c("57.14"));
    EXPECT_EQ(r.valores[1], c("140.00"));
    EXPECT_EQ(r.totalUSD, c("197.14"));
    EXPECT_TRUE(qv::documents::revisaDolaresTecleados(m, c("197.14"), r).isEmpty());

    // A dollar invoice at 18.1234 with TipoCambioUSD the same rate: the
    // amounts themselves, 1,250.37 and 99.99; total 1,350.36.
    const DocumentoVenta dolares = documento("Dólares", "18.1234", {{"A", "1250.37"}, {"B", "99.99"}});
    const std::vector<MercanciaDolares> md{{QStringLiteral("A"), c("1250.37")}, {QStringLiteral("B"), c("99.99")}};
    const auto rd = qv::documents::dolaresComercioExterior(dolares, md, c("18.1234"));
    EXPECT_EQ(rd.valores[0], c("1250.37"));
    EXPECT_EQ(rd.valores[1], c("99.99"));
    EXPECT_EQ(rd.totalUSD, c("1350.36"));
}

TEST(DolaresComercioExterior, GoodsSharingAConceptSplitItsDollarsAsTyped) {
    // 3,000.00 pesos ÷ 17.5 = 171.428571 → 171.43, typed 100 and 71.43 by the
    // clerk: 171.43 × 100 ÷ 171.43 = 100.00, and the last takes 71.43.
    const DocumentoVenta d = documento("Pesos", "0", {{"SKU-9", "3000.00"}});
    const std::vector<MercanciaDolares> m{{QStringLiteral("SKU-9"), c("100.00")},
                                          {QStringLiteral("SKU-9"), c("71.43")}};
    const auto r = qv::documents::dolaresComercioExterior(d, m, c("17.5"));
    EXPECT_EQ(r.valores[0], c("100.00"));
    EXPECT_EQ(r.valores[1], c("71.43"));
    EXPECT_EQ(r.totalUSD, c("171.43"));
    // Typed in equal parts of 1 each: 171.43 × 1 ÷ 2 = 85.715 → 85.72, the last 85.71.
    const std::vector<MercanciaDolares> iguales{{QStringLiteral("SKU-9"), c("1")}, {QStringLiteral("SKU-9"), c("1")}};
    const auto ri = qv::documents::dolaresComercioExterior(d, iguales, c("17.5"));
    EXPECT_EQ(ri.valores[0], c("85.72"));
    EXPECT_EQ(ri.valores[1], c("85.71"));
}

TEST(DolaresComercioExterior, PesosTypedAsDollarsAreRefusedNamingTheRowAndTheDueFigure) {
    const DocumentoVenta d = documento("Pesos", "0", {{"SKU-1", "1000.00"}});
    const std::vector<MercanciaDolares> m{{QStringLiteral("SKU-1"), c("1000.00")}};
    const auto r = qv::documents::dolaresComercioExterior(d, m, c("17.5"));
    EXPECT_EQ(qv::documents::revisaDolaresTecleados(m, c("1000.00"), r),
              QStringLiteral(" El valor en dólares de la fila 1 (1,000.00) no corresponde al importe de sus conceptos "
                             "convertido a dólares (importe × tipo de cambio ÷ tipo de cambio USD): 57.14. "
                             " El total USD (1,000.00) no es la suma del valor en dólares de las mercancías: 57.14. "));
    // A cent off is off: 57.15 is not 57.14.
    const std::vector<MercanciaDolares> m2{{QStringLiteral("SKU-1"), c("57.15")}};
    EXPECT_FALSE(qv::documents::revisaDolaresTecleados(m2, c("57.14"), r).isEmpty());
}

}  // namespace

namespace {

// A customs figure keeps the decimals it holds, up to those its attribute
// takes, and never fewer than two: CantidadAduana takes three
// ([0-9]{1,14}(.([0-9]{1,3}))?), ValorUnitarioAduana six, of which an amount
// keeps four.
TEST(CifraAduana, KeepsItsDecimalsUpToTheAttributesAndAtLeastTwo) {
    struct Caso {
        const char *valor;
        int decimales;
        const char *escrito;
    } casos[] = {
        {"2.125", 3, "2.125"},         // three decimals, all kept
        {"2", 3, "2.00"},              // a whole number: two decimals
        {"2.1", 3, "2.10"},            // one decimal: two
        {"2.1257", 3, "2.126"},        // four held, three taken: 2.1257 to thousandths is 2.126
        {"100.1234", 4, "100.1234"},   // a unit value's four decimals
        {"100.5", 4, "100.50"},
        {"1234.0500", 4, "1234.05"},   // the zeros after the second decimal go
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.valor);
        EXPECT_EQ(cifraAduana(c(k.valor), k.decimales), QString::fromLatin1(k.escrito));
    }
}

}  // namespace
