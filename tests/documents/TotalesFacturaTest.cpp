// The invoice's amounts as its CFDI states them: each concept rounded once at
// the currency's decimals, the document's totals the sums of what the
// concepts state.  Every expected amount below was worked out by hand.
#include "documents/TotalesFactura.h"
#include "platform/money/TLetras.h"

#include <gtest/gtest.h>

#include <vector>

using qv::Currency;
using namespace qv::documents;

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
    // IEPS 8 % on 1,234.56 = 98.7648 -> 98.76; IVA 16 % of 1,234.56 + 98.76 =
    // 1,333.32 (LIVA art. 12) = 213.3312 -> 213.33
    {"IEPS as a fraction",
     2,
     {{"1", "1234.56", "0", "16", false, "0.08"}},
     "1234.56",
     "0",
     "213.33",
     "98.76",
     "0",
     "0",
     "0",
     "1546.65"},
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

// A case's name as a test name: its letters and digits, '_' for the rest.
template <typename T>
std::string nombreCaso(const ::testing::TestParamInfo<T> &i) {
    std::string n;
    for (const char ch : std::string(i.param.nombre)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
}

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

INSTANTIATE_TEST_SUITE_P(Casos, TotalesPorCaso, ::testing::ValuesIn(Casos), nombreCaso<Caso>);

// The IVA of a concept with IEPS, worked by hand.  LIVA art. 12 (goods) and
// art. 18 (services): the value the IVA is charged on includes the other
// taxes transferred to the buyer, so the IEPS of the line goes into the IVA's
// base; the IEPS itself is on the subtotal (LIEPS art. 11).  The IVA withheld
// is a share of the IVA charged (LIVA art. 1-A, RLIVA art. 3: two thirds,
// 10.6667 %), so it has the same base; the ISR withheld stays on the
// subtotal.  Each amount rounded once at the currency's decimals.
struct CasoIEPS {
    const char *nombre;
    int decimales;
    L linea;
    // IEPS, base of the IVA, IVA, IVA withheld, ISR withheld, total
    const char *ieps, *baseIVA, *iva, *retIVA, *retISR, *total;
};

const std::vector<CasoIEPS> CasosIEPS = {
    // 216.00 + IEPS 8 % 17.28 = 233.28; IVA 37.3248 -> 37.32 (not 34.56)
    {"IEPS 8 %", 2, {"1", "216", "0", "16", false, "0.08"}, "17.28", "233.28", "37.32", "0", "0", "270.60"},
    // 10 x 25 = 250 less 34 = 216: the same line reached through a discount
    {"IEPS 8 % discounted", 2, {"10", "25", "34", "16", false, "0.08"}, "17.28", "233.28", "37.32", "0", "0", "270.60"},
    // Beer: 6 x 25 = 150; IEPS 26.5 % 39.75; IVA 16 % of 189.75 = 30.36
    {"IEPS 26.5 %", 2, {"6", "25", "0", "16", false, "0.265"}, "39.75", "189.75", "30.36", "0", "0", "220.11"},
    // Spirits: 400; IEPS 53 % 212; IVA 16 % of 612 = 97.92
    {"IEPS 53 %", 2, {"1", "400", "0", "16", false, "0.53"}, "212.00", "612.00", "97.92", "0", "0", "709.92"},
    // 3 x 99.99 = 299.97 less 9.97 = 290; IEPS 53 % 153.70; IVA 16 % of
    // 443.70 = 70.992 -> 70.99
    {"IEPS 53 % cents",
     2,
     {"3", "99.99", "9.97", "16", false, "0.53"},
     "153.70",
     "443.70",
     "70.99",
     "0",
     "0",
     "514.69"},
    // An exempt line carries its IEPS and no IVA.
    {"exempt with IEPS", 2, {"1", "216", "0", "0", true, "0.08"}, "17.28", "233.28", "0", "0", "0", "233.28"},
    // At the zero rate (LIVA art. 2-A) the base is stated, the IVA is 0.
    {"zero rate with IEPS", 2, {"1", "216", "0", "0", false, "0.08"}, "17.28", "233.28", "0", "0", "0", "233.28"},
    // Dollars at 2 decimals: 12.5 x 19.99 = 249.875 -> 249.88; IEPS 26.5 %
    // 66.2182 -> 66.22; IVA 16 % of 316.10 = 50.576 -> 50.58
    {"dollars", 2, {"12.5", "19.99", "0", "16", false, "0.265"}, "66.22", "316.10", "50.58", "0", "0", "366.68"},
    // Telecommunications, IEPS 3 %, billed by an individual to a legal
    // entity: IVA 16 % of 1,030 = 164.80; withheld two thirds of it, 10.6667 %
    // of 1,030 = 109.867 -> 109.87 (2/3 x 164.80 = 109.8667 -> 109.87); ISR
    // 10 % of the 1,000 subtotal.
    {"withheld",
     2,
     {"1", "1000", "0", "16", false, "0.03", "10.6667", "10"},
     "30.00",
     "1030.00",
     "164.80",
     "109.87",
     "100.00",
     "984.93"},
    // No decimals: 3 x 333.5 = 1000.5 -> 1001; IEPS 8 % 80.08 -> 80; IVA
    // 16 % of 1,081 = 172.96 -> 173
    {"no decimals", 0, {"3", "333.5", "0", "16", false, "0.08"}, "80", "1081", "173", "0", "0", "1254"},
};

class IVAConIEPS : public ::testing::TestWithParam<CasoIEPS> {};

TEST_P(IVAConIEPS, TheIvaIsChargedOnTheSubtotalWithItsIeps) {
    const CasoIEPS &k = GetParam();
    const ImportesLinea r = TotalesFactura::calculaLinea(linea(k.linea), k.decimales);
    EXPECT_EQ(r.ieps, c(k.ieps));
    EXPECT_EQ(TotalesFactura::baseIVA(r.subtotal, r.ieps), c(k.baseIVA));
    EXPECT_EQ(r.iva, c(k.iva));
    EXPECT_EQ(r.retIVA, c(k.retIVA));
    EXPECT_EQ(r.retISR, c(k.retISR));
    EXPECT_EQ(r.total, c(k.total));
    // The document adds what the line states.
    TotalesFactura t(k.decimales);
    t.agrega(r);
    const TotalesComprobante d = t.calcula();
    EXPECT_EQ(d.IVAComprobante, r.iva);
    EXPECT_EQ(d.IEPSComprobante, r.ieps);
    EXPECT_EQ(d.TotalComprobante, r.total);
}

INSTANTIATE_TEST_SUITE_P(Articulos, IVAConIEPS, ::testing::ValuesIn(CasosIEPS), nombreCaso<CasoIEPS>);

// Fuel carries its IEPS as a fixed amount per litre, which the capture works
// itself: 40 l at 20.00 before taxes with 6.1752 per litre, 247.008 -> 247.01
// stated.  The IVA is charged on 800.00 + 247.01 = 1,047.01: 167.5216 -> 167.52.
TEST(TotalesFactura, AFuelQuotaPerLitreGoesIntoTheIvaBaseToo) {
    ImportesLinea r;
    r.importe = r.subtotal = c("800");
    r.ieps = c("247.01");
    LineaFactura tasas;
    tasas.porcIVA = Currency(16);
    TotalesFactura::completaLinea(r, tasas, 2);
    EXPECT_EQ(r.iva, c("167.52"));
    EXPECT_EQ(r.total, c("1214.53"));
}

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
