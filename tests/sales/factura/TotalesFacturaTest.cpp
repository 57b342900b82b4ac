// The invoice's amounts as its CFDI states them: each concept rounded once at
// the currency's decimals, the document's totals the sums of what the
// concepts state.  Every expected amount below was worked out by hand.
#include "documents/TotalesFactura.h"
#include "platform/money/TLetras.h"

#include <gtest/gtest.h>

#include <vector>

using qv::Currency;
using qv::sales::ImportesLinea;
using qv::sales::LineaFactura;
using qv::sales::TotalesComprobante;
using qv::sales::TotalesFactura;

namespace {

Currency c(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

struct L {
    const char *cantidad, *precio, *descuento = "0", *iva = "16";
    bool exenta = false;
    const char *ieps = "0", *retIVA = "0", *retISR = "0", *retLocal = "0";
};
LineaFactura linea(const L &l) {
    LineaFactura r;
    r.cantidad = c(l.cantidad);
    r.valorUnitario = c(l.precio);
    r.descuento = c(l.descuento);
    r.porcIVA = c(l.iva);
    r.exenta = l.exenta;
    r.porcIEPS = c(l.ieps);
    r.porcRetIVA = c(l.retIVA);
    r.porcRetISR = c(l.retISR);
    r.porcRetLocal = c(l.retLocal);
    return r;
}

struct Caso {
    const char *nombre;
    int decimales;
    std::vector<L> lineas;
    // SubTotal, Descuento, IVA, IEPS, RetIVA, RetISR, local retention, Total
    const char *subTotal, *descuento, *iva, *ieps, *retIVA, *retISR, *impLocal, *total;
};

const std::vector<Caso> Casos = {
    {"one line at 16 %", 2, {{"1", "100"}}, "100", "0", "16", "0", "0", "0", "0", "116"},
    // 3 x 33.3333 = 99.9999 -> 100.00; IVA 16.00
    {"price with four decimals", 2, {{"3", "33.3333"}}, "100", "0", "16", "0", "0", "0", "0", "116"},
    // 1.5 x 10.005 = 15.0075 -> 15.01 (once, not 15.0075 -> 15.008 -> 15.01)
    {"half cents rounded away from zero once",
     2,
     {{"1.5", "10.005"}},
     "15.01",
     "0",
     "2.40",
     "0",
     "0",
     "0",
     "0",
     "17.41"},
    // Each line's IVA rounded: 0.33 x 16 % = 0.0528 -> 0.05, three times = 0.15;
    // never 16 % of the 0.99 sum (0.16).
    {"taxes rounded per concept and then added",
     2,
     {{"1", "0.33"}, {"1", "0.33"}, {"1", "0.33"}},
     "0.99",
     "0",
     "0.15",
     "0",
     "0",
     "0",
     "0",
     "1.14"},
    // 1000 - 150 discount = 850; IVA 136
    {"discount lowers the base, not the SubTotal",
     2,
     {{"2", "500", "150"}},
     "1000",
     "150",
     "136",
     "0",
     "0",
     "0",
     "0",
     "986"},
    // 100 at 16 % and 200 at 8 % (border zone): 16 + 16
    {"several IVA rates", 2, {{"1", "100"}, {"1", "200", "0", "8"}}, "300", "0", "32", "0", "0", "0", "0", "332"},
    // Exempt and rate-zero lines add to the subtotal and nothing to the IVA.
    {"exempt and zero-rated lines",
     2,
     {{"1", "100"}, {"1", "50", "0", "0", true}, {"1", "25", "0", "0"}},
     "175",
     "0",
     "16",
     "0",
     "0",
     "0",
     "0",
     "191"},
    // Professional fees to a legal entity: 10,000 + 1,600 IVA - 1,066.67 (2/3 of
    // the IVA) - 1,000 ISR = 9,533.33
    {"withholdings of IVA and ISR",
     2,
     {{"1", "10000", "0", "16", false, "0", "10.6667", "10"}},
     "10000",
     "0",
     "1600",
     "0",
     "1066.67",
     "1000",
     "0",
     "9533.33"},
    // IEPS 8 % on 1,234.56 = 98.7648 -> 98.76
    {"IEPS as a fraction",
     2,
     {{"1", "1234.56", "0", "16", false, "0.08"}},
     "1234.56",
     "0",
     "197.53",
     "98.76",
     "0",
     "0",
     "0",
     "1530.85"},
    // A 2 % local retention on 500 = 10
    {"local retention",
     2,
     {{"1", "500", "0", "16", false, "0", "0", "0", "2"}},
     "500",
     "0",
     "80",
     "0",
     "0",
     "0",
     "10",
     "570"},
    // Dollars: 12.5 x 19.99 = 249.875 -> 249.88; IVA 39.9808 -> 39.98
    {"foreign currency with two decimals",
     2,
     {{"12.5", "19.99"}},
     "249.88",
     "0",
     "39.98",
     "0",
     "0",
     "0",
     "0",
     "289.86"},
    // A currency without decimals (yen): 3 x 333.5 = 1000.5 -> 1001; IVA 160.16 -> 160
    {"currency without decimals", 0, {{"3", "333.5"}}, "1001", "0", "160", "0", "0", "0", "0", "1161"},
};

class TotalesPorCaso : public ::testing::TestWithParam<Caso> {};

TEST_P(TotalesPorCaso, StatesTheSumsOfTheConcepts) {
    const Caso &k = GetParam();
    TotalesFactura t(k.decimales);
    for (const L &l : k.lineas) t.agrega(linea(l));
    const TotalesComprobante r = t.calcula();
    EXPECT_EQ(r.SubTotalComprobante, c(k.subTotal));
    EXPECT_EQ(r.DescuentoComprobante, c(k.descuento));
    EXPECT_EQ(r.IVAComprobante, c(k.iva));
    EXPECT_EQ(r.IEPSComprobante, c(k.ieps));
    EXPECT_EQ(r.RetIVAComprobante, c(k.retIVA));
    EXPECT_EQ(r.RetISRComprobante, c(k.retISR));
    EXPECT_EQ(r.ImpLocalComprobante, c(k.impLocal));
    EXPECT_EQ(r.TotalComprobante, c(k.total));
    // What a provider checks: the Total is what the document states, added up.
    EXPECT_EQ(r.TotalComprobante, r.SubTotalComprobante - r.DescuentoComprobante + r.TotalImpuestosTrasladados -
                                      r.TotalImpuestosRetenidos - r.ImpLocalComprobante);
    EXPECT_EQ(r.SubtotalNetoComprobante, r.SubTotalComprobante - r.DescuentoComprobante);
}

INSTANTIATE_TEST_SUITE_P(Casos, TotalesPorCaso, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             std::string n;
                             for (const char ch : std::string(i.param.nombre))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

ImportesLinea fila(const char *subtotal, const char *iva, const char *ieps = "0") {
    ImportesLinea l;
    l.importe = l.subtotal = c(subtotal);
    l.iva = c(iva);
    l.ieps = c(ieps);
    l.total = l.subtotal + l.iva + l.ieps;
    return l;
}

// Rows with a negative subtotal (a return folded into the invoice).
TEST(TotalesFactura, NegativeRowsScaleTheTaxesToTheNetSubtotal) {
    TotalesFactura t;
    t.agrega(fila("1000", "160", "80"));
    t.agrega(fila("-100", "-16"));
    const TotalesComprobante r = t.calcula();
    EXPECT_TRUE(r.hayNegativos);
    EXPECT_EQ(r.IVAComprobante, c("144"));
    EXPECT_EQ(r.IEPSComprobante, c("72"));  // 80 x 900 / 1000
    EXPECT_EQ(r.TotalComprobante, c("1116"));
}

TEST(TotalesFactura, AnIvaOfFiveCentsOrLessLeftByNegativeRowsIsDropped) {
    TotalesFactura t;
    t.agrega(fila("10", "1.60"));
    t.agrega(fila("-9.99", "-1.56"));
    const TotalesComprobante r = t.calcula();
    EXPECT_EQ(r.IVAComprobante, Currency());
    EXPECT_EQ(r.TotalComprobante, c("0.01"));
}

TEST(TotalesFactura, AGridHoldingMoreDecimalsIsStatedAtTheCurrencysDecimals) {
    TotalesFactura t;
    t.agrega(fila("10.0049", "1.6008"));
    t.agrega(fila("10.0049", "1.6008"));
    const TotalesComprobante r = t.calcula();
    EXPECT_EQ(r.SubtotalNetoComprobante, c("20"));
    EXPECT_EQ(r.IVAComprobante, c("3.20"));
    EXPECT_EQ(r.TotalComprobante, c("23.20"));
}

TEST(TotalesFactura, EmptyInvoiceGivesZeroTotals) {
    const TotalesComprobante r = TotalesFactura().calcula();
    EXPECT_EQ(r.TotalComprobante, Currency());
    EXPECT_EQ(r.CentavosTexto, QStringLiteral("00"));
}

TEST(TotalesFactura, AmountInWords) {
    struct {
        const char *total, *moneda, *simbolo, *esperado;
    } casos[] = {
        {"116", "Pesos", "M.N.", "CIENTO DIECISÉIS PESOS 00/100 M.N."},
        {"1234.05", "Pesos", "M.N.", "MIL DOSCIENTOS TREINTA Y CUATRO PESOS 5/100 M.N."},
        {"1234.50", "Pesos", "M.N.", "MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 M.N."},
        {"21.99", "Dólares", "usd", "VEINTIUN DÓLARES 99/100 USD"},
        // The currency table's symbol for pesos is "$": the words end "M.N.".
        {"2000", "Pesos", "$", "DOS MIL PESOS 00/100 M.N."},
        {"-2000.10", "Pesos", "$", "DOS MIL PESOS 10/100 M.N."},
        // Less than one peso still names the whole part.
        {"0.50", "Pesos", "$", "CERO PESOS 50/100 M.N."},
    };
    for (const auto &k : casos)
        EXPECT_EQ(TotalesFactura::TotalEnLetra(c(k.total), QString::fromUtf8(k.moneda), QString::fromUtf8(k.simbolo)),
                  QString::fromUtf8(k.esperado))
            << k.total;
    // Notes, receipts and cheques print their amount through the same words.
    for (const auto &k : casos)
        EXPECT_EQ(TLetras::ImporteEnLetra(c(k.total), QString::fromUtf8(k.moneda), QString::fromUtf8(k.simbolo)),
                  QString::fromUtf8(k.esperado))
            << k.total;
}

}  // namespace
