// The expense panel's arithmetic: retentions by person type, the split of a
// total, typed amounts, freight, the retention accounts and the spreading of
// a supplier advance over invoices.
#include "accounting/polizas/CalculoGasto.h"

#include <gtest/gtest.h>

using qv::Currency;

namespace {

// Builds the amounts from decimal text, so expected values such as 106.67 do not pass through a
// double. The tests feed them to CalculoGasto through plain structs, with no database or window,
// and compare the results to the cent.
Currency c(const char *texto) {
    return Currency::fromString(QString::fromLatin1(texto));
}

TEST(CalculoGasto, RetencionesPorTipoDePersona) {
    struct Caso {
        const char *empresa, *rfc, *gasto;
        bool tiene;
        double porcIVA;
        int porcISR;
        const char *etiquetaIVA, *etiquetaISR;
    };
    // Fees and rent charged by an individual withhold two thirds of the 16 % IVA, 10.6666667 %,
    // plus 10 % of ISR; the same rent from a company withholds nothing. Other expenses of an
    // individual carry ISR only. Freight gives 4 % of IVA even when the supplier's type is
    // "Ninguna", and scrap the full 16 %. A label shows its rate only when it is not zero, and
    // "MORAL" does not match "Moral".
    const Caso casos[] = {
        {"Moral", "Física", "Honorarios externos personas físicas", true, 10.6666667, 10, "(10.6666667 %)Ret. IVA",
         "(10 %)Ret. ISR"},
        {"Moral", "Física", "Arrendamiento de local", true, 10.6666667, 10, "(10.6666667 %)Ret. IVA", "(10 %)Ret. ISR"},
        {"Moral", "Moral", "Arrendamiento de local", false, 0, 0, "Ret. IVA", "Ret. ISR"},
        {"Moral", "Física", "Gastos médicos", true, 0, 10, "Ret. IVA", "(10 %)Ret. ISR"},
        {"Moral", "Moral", "Fletes y acarreos", true, 4, 0, "(4 %)Ret. IVA", "Ret. ISR"},
        {"Moral", "Ninguna", "Transportes de Fletes", true, 4, 0, "(4 %)Ret. IVA", "Ret. ISR"},
        {"Moral", "Moral", "Chatarra", true, 16, 0, "(16 %)Ret. IVA", "Ret. ISR"},
        // Only a company that is a legal entity withholds.
        {"Física", "Física", "Honorarios externos personas físicas", false, 0, 0, "Ret. IVA", "Ret. ISR"},
        {"MORAL", "Física", "Chatarra", false, 0, 0, "Ret. IVA", "Ret. ISR"},
        // The fixed name is compared exactly.
        {"Moral", "Física", "HONORARIOS EXTERNOS PERSONAS FÍSICAS", false, 0, 0, "Ret. IVA", "Ret. ISR"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.empresa) + " / " + k.rfc + " / " + k.gasto);
        const auto r = CalculoGasto::Retenciones(QString::fromUtf8(k.empresa), QString::fromUtf8(k.rfc),
                                                 QString::fromUtf8(k.gasto));
        EXPECT_EQ(r.Tiene, k.tiene);
        // Compared without a tolerance: the rate must be the very double written in the table, not
        // a quotient close to it.
        EXPECT_EQ(r.PorcIVA, k.porcIVA);
        EXPECT_EQ(r.PorcISR, Currency(k.porcISR));
        EXPECT_EQ(r.EtiquetaIVA, QString::fromUtf8(k.etiquetaIVA));
        EXPECT_EQ(r.EtiquetaISR, QString::fromUtf8(k.etiquetaISR));
    }
}

// The entry of a user who typed only the total; Calcula has to work out the parts.
EntradaGasto total(const char *t, int porcIVA, const RetencionesGasto &r = {}) {
    EntradaGasto e;
    e.Total = c(t);
    // Must be cleared by hand: setting Total alone does not mark it as typed, and an ordinary
    // entry without a total is not calculated.
    e.TotalVacio = false;
    e.PorcIVA = Currency(porcIVA);
    e.Retenciones = r;
    return e;
}

TEST(CalculoGasto, DesgloseDelTotal) {
    const auto honorarios = CalculoGasto::Retenciones(QStringLiteral("Moral"), QStringLiteral("Física"),
                                                      QStringLiteral("Honorarios externos personas físicas"));
    const auto fletes =
        CalculoGasto::Retenciones(QStringLiteral("Moral"), QStringLiteral("Moral"), QStringLiteral("Flete"));
    struct Caso {
        const char *nombre;
        EntradaGasto e;
        const char *subtotal, *iva, *retIVA, *retISR, *subMasIVA;
    };
    // The subtotal is the total divided by 1 + IVA - retentions. Fees: 1 + 0.16 - 0.1066667 - 0.10
    // = 0.9533333, and 953.33 / 0.9533333 = 999.9965, rounded to 1,000.00. Freight: 1 + 0.16 -
    // 0.04 = 1.12, and 1,120.00 / 1.12 = 1,000.00.
    const Caso casos[] = {
        {"16 % sin retenciones", total("1160.00", 16), "1000", "160", "0", "0", "1160"},
        {"honorarios: IVA y ISR retenidos", total("953.33", 16, honorarios), "1000", "160", "106.67", "100", "1160"},
        // 100 / 1.16 = 86.2069: 86.21 + 13.79 = 100.00 exactly.
        {"redondeo exacto", total("100.00", 16), "86.21", "13.79", "0", "0", "100"},
        // 0.10 / 1.16 = 0.0862 -> 0.09 and IVA 0.01: 0.10 again.
        {"centavos", total("0.10", 16), "0.09", "0.01", "0", "0", "0.10"},
        {"sin IVA", total("250.00", 0), "250", "0", "0", "0", "250"},
        {"fletes: 4 % retenido", total("1120.00", 16, fletes), "1000", "160", "40", "0", "1160"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        const auto s = CalculoGasto::Calcula(k.e);
        // Without a calculation the amounts mean nothing, so the case stops here.
        ASSERT_TRUE(s.Calculado);
        EXPECT_EQ(s.Subtotal, c(k.subtotal));
        EXPECT_EQ(s.IVA, c(k.iva));
        EXPECT_EQ(s.RetIVA, c(k.retIVA));
        EXPECT_EQ(s.RetISR, c(k.retISR));
        EXPECT_EQ(s.SubtotalMasIVA, c(k.subMasIVA));
        EXPECT_EQ(s.Total, k.e.Total);
        // Whatever rounding does, the parts add up to the total typed.
        EXPECT_EQ(s.Subtotal + s.IVA + s.IEPS - s.RetIVA - s.RetISR, k.e.Total);
    }
}

// A rent an individual charges the company, split from its total: two
// thirds of the IVA withheld, worked from the IVA's rate as the sales
// invoice does, and 10 % of ISR; the rounding cent goes to the IVA.
//  - 1,000.01: divisor 1 + 0.16 - (2/3)(0.16) - 0.10 = 2.86 / 3;
//    1,000.01 x 3 / 2.86 = 1,048.9615 -> 1,048.96; two thirds of 167.8336
//    = 111.889 -> 111.89; ISR 104.896 -> 104.90; 1,048.96 - 111.89 - 104.90
//    + 167.83 = 1,000.00: the IVA takes the cent, 167.84.
//  - 250,000.60: 250,000.60 x 3 / 2.86 = 262,238.3916 -> 262,238.39; IVA
//    41,958.1424 -> 41,958.14; two thirds 27,972.09493 -> 27,972.09
//    (10.6666667 % of the subtotal is 27,972.09502 -> 27,972.10); ISR
//    26,223.839 -> 26,223.84; the parts add up to 250,000.60.
TEST(CalculoGasto, DosTerciosDelIVAYElCentavoDeRedondeo) {
    const auto r = CalculoGasto::Retenciones(QStringLiteral("Moral"), QStringLiteral("Física"),
                                             QStringLiteral("Arrendamiento de local"));
    struct Caso {
        const char *total, *subtotal, *retIVA, *retISR, *iva;
    };
    for (const Caso &k : {Caso{"1000.01", "1048.96", "111.89", "104.90", "167.84"},
                          Caso{"250000.60", "262238.39", "27972.09", "26223.84", "41958.14"}}) {
        SCOPED_TRACE(k.total);
        const auto s = CalculoGasto::Calcula(total(k.total, 16, r));
        EXPECT_EQ(s.Subtotal, c(k.subtotal));
        EXPECT_EQ(s.RetIVA, c(k.retIVA));
        EXPECT_EQ(s.RetISR, c(k.retISR));
        EXPECT_EQ(s.IVA, c(k.iva));
        EXPECT_EQ(s.Subtotal + s.IVA - s.RetIVA - s.RetISR, c(k.total));
    }
    // From a typed subtotal (a fuel expense): 46,250.00 at 16 % is 7,400.00,
    // two thirds 4,933.3333 -> 4,933.33 (10.6666667 %: 4,933.3334, alike),
    // ISR 4,625.00, total 44,091.67.
    EntradaGasto e;
    // Gasolina without Tecleados works forward from the subtotal, so Total is a result here even
    // though TotalVacio is false and no total was given.
    e.Gasolina = true;
    e.TotalVacio = false;
    e.Subtotal = c("46250.00");
    e.PorcIVA = Currency(16);
    e.Retenciones = r;
    const auto g = CalculoGasto::Calcula(e);
    EXPECT_EQ(g.IVA, c("7400.00"));
    EXPECT_EQ(g.RetIVA, c("4933.33"));
    EXPECT_EQ(g.RetISR, c("4625.00"));
    EXPECT_EQ(g.Total, c("44091.67"));
}

TEST(CalculoGasto, SinTotalNoCalculaNada) {
    EntradaGasto e;
    e.PorcIVA = Currency(16);
    // A rate alone is not enough. Callers must look at Calculado before they use the amounts.
    EXPECT_FALSE(CalculoGasto::Calcula(e).Calculado);
}

TEST(CalculoGasto, ImportesTecleados) {
    EntradaGasto e;
    // Typed parts are kept as they are and only the sums are worked out: 1,000 + 160 + 30 - 106.67
    // - 100 = 983.33. IEPS counts in the total but not in SubtotalMasIVA, which stays at 1,160.
    e.Tecleados = true;
    e.Subtotal = c("1000");
    e.IVA = c("160");
    e.RetIVA = c("106.67");
    e.RetISR = c("100");
    e.IEPS = c("30");
    e.Total = c("5");  // replaced
    e.TotalVacio = false;
    const auto s = CalculoGasto::Calcula(e);
    EXPECT_EQ(s.SubtotalMasIVA, c("1160"));
    EXPECT_EQ(s.Total, c("983.33"));

    // Withholdings above the amount give a total of zero, not a negative one.
    e.RetISR = c("5000");
    EXPECT_EQ(CalculoGasto::Calcula(e).Total, Currency());
}

TEST(CalculoGasto, ParteExentaTomaLasCapturas) {
    EntradaGasto e = total("700.00", 16);
    // The typed parts replace the split by rate. They add up to 664 and the total says 700, so the
    // missing 36 raise the IVA from 64 to 100. AjusteAcotado is off, so the size of the difference
    // does not matter.
    e.ParteExenta = true;
    e.Subtotal = c("600");
    e.IVA = c("64");  // 400 taxed at 16 %, 200 exempt
    const auto s = CalculoGasto::Calcula(e);
    EXPECT_EQ(s.Subtotal, c("600"));
    // The total says 700: the IVA takes the difference.
    EXPECT_EQ(s.IVA, c("100"));
}

TEST(CalculoGasto, Fletes) {
    EntradaGasto e;
    // The typed subtotal is taken as the freight itself. Whatever the total holds beyond freight,
    // IVA and retention becomes Otros, and the subtotal returned is freight plus Otros: 1,000 +
    // 80.
    e.Flete = true;
    e.Subtotal = c("1000");
    e.IVA = c("160");
    e.Total = c("1200");
    e.TotalVacio = false;
    auto s = CalculoGasto::Calcula(e);
    EXPECT_EQ(s.Fletes, c("1000"));
    EXPECT_EQ(s.RetIVA, c("40"));  // 4 % of the freight when not typed
    EXPECT_EQ(s.Otros, c("80"));   // 1200 - (1000 + 160 - 40)
    EXPECT_EQ(s.Subtotal, c("1080"));
    // No rate was given in the entry; it is derived from the amounts, 160 / 1,000.
    EXPECT_EQ(s.PorcIVA, Currency(16));
    EXPECT_EQ(s.PorcRetIVA, 4);

    // A typed retention wins; a total short of the freight leaves negative charges.
    e.RetIVAVacio = false;
    e.RetIVA = c("0");
    e.Total = c("1100");
    s = CalculoGasto::Calcula(e);
    EXPECT_EQ(s.RetIVA, Currency());
    EXPECT_EQ(s.Otros, c("-60"));
}

TEST(CalculoGasto, NumeroDeFactura) {
    struct Caso {
        const char *texto, *serie;
        int numero;
    };
    // The series is the trimmed text before the first digit, and the rest must be a whole number:
    // "A-0045" gives 45 without its zeros, but "B12X" gives 0 because of the X. Without digits the
    // whole text is the series, and without letters the series is empty.
    const Caso casos[] = {
        {" FAC123 ", "FAC", 123}, {"123", "", 123}, {"A-0045", "A-", 45},
        {"FAC-", "FAC-", 0},      {"B12X", "B", 0}, {"", "", 0},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto);
        // Both outputs start with values that no case expects, so a case with an empty series or
        // number 0 passes only if the method really wrote them.
        QString serie = QStringLiteral("x");
        int numero = -1;
        CalculoGasto::SeparaNumFactura(QString::fromLatin1(k.texto), serie, numero);
        EXPECT_EQ(serie, QString::fromLatin1(k.serie));
        EXPECT_EQ(numero, k.numero);
    }
}

TEST(CalculoGasto, CuentasDeRetencion) {
    struct Caso {
        double porcIVA;
        const char *gasto, *cuentaIVA;
    };
    // 10, 10.6666667 and 11 all lead to the "10%" accounts when the expense names fees or rent;
    // rent wins if it names both, and case is ignored. Other expenses get an account by their
    // whole rate, so 11 has one and 10.5 has none. At 8 % the word Honorarios alone is not enough.
    const Caso casos[] = {
        {10.6666667, "Honorarios externos personas físicas", "Retenciones IVA 10% Honorarios"},
        {10.6666667, "Arrendamiento de local", "Retenciones IVA 10% Arrendamiento"},
        {10, "honorarios por arrendamiento", "Retenciones IVA 10% Arrendamiento"},
        {11, "Papelería", "Retenciones IVA 11%"},
        {11, "Honorarios", "Retenciones IVA 10% Honorarios"},
        {10.5, "Papelería", ""},
        {4, "Flete", "Retenciones IVA 4% Fletes"},
        {16, "Chatarra", "Retenciones IVA 16% Giro"},
        {8, "Honorarios", ""},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.gasto);
        EXPECT_EQ(CalculoGasto::CuentaRetencionIVA(k.porcIVA, QString::fromUtf8(k.gasto)),
                  QString::fromUtf8(k.cuentaIVA));
    }
    // The word is looked for inside the name, so "Honorarios médicos" counts as fees.
    EXPECT_EQ(CalculoGasto::CuentaRetencionISR(Currency(10), QStringLiteral("Honorarios médicos")),
              QStringLiteral("Retenciones ISR 10% Honorarios"));
    EXPECT_EQ(CalculoGasto::CuentaRetencionISR(Currency(10), QStringLiteral("Arrendamiento de local")),
              QStringLiteral("Retenciones ISR 10% Arrendamiento"));
    // An empty name means there is no account for this retention, so callers must check for it
    // before posting. At 1.25 % even fees get none.
    EXPECT_EQ(CalculoGasto::CuentaRetencionISR(Currency(10), QStringLiteral("Gastos médicos")), QString());
    EXPECT_EQ(CalculoGasto::CuentaRetencionISR(c("1.25"), QStringLiteral("Honorarios")), QString());
}

TEST(CalculoGasto, AnticipoEnPesos) {
    // Rows are served in their order and updated in place: the first takes 600 of the 1,000, the
    // second gets the remaining 400 of its 700, and nothing is left for the third. Sorting them
    // differently would change who is paid.
    std::vector<FilaAnticipo> filas{{true, c("600")}, {true, c("700")}, {true, c("300")}};
    EXPECT_EQ(CalculoGasto::DistribuyeAnticipo(c("1000"), Currency(), filas), c("1000"));
    EXPECT_EQ(filas[0].Aplicado, c("600"));
    EXPECT_EQ(filas[1].Aplicado, c("400"));
    // The advance ran out before the third invoice: it is not reached.
    EXPECT_EQ(filas[2].Aplicado, Currency());
    EXPECT_TRUE(filas[1].Alcanzada);
    // Alcanzada is what separates a row the advance never got to from one that was visited.
    EXPECT_FALSE(filas[2].Alcanzada);
}

TEST(CalculoGasto, AnticipoEnDolares) {
    // Advance at 18 with 1,800.00 pesos left: 100 dollars for an invoice owing 150.
    std::vector<FilaAnticipo> filas{{false, c("150")}};
    // The advance and the returned sum are in pesos, while Aplicado is in the invoice's currency:
    // 1,800 / 18 = 100 dollars, below the 150 owed.
    EXPECT_EQ(CalculoGasto::DistribuyeAnticipo(c("1800"), Currency(18), filas), c("1800"));
    EXPECT_EQ(filas[0].Aplicado, c("100"));

    // An advance without a balance applies nothing.
    std::vector<FilaAnticipo> otra{{true, c("100")}};
    EXPECT_EQ(CalculoGasto::DistribuyeAnticipo(Currency(), Currency(), otra), Currency());
    EXPECT_EQ(otra[0].Aplicado, Currency());
}

// The express purchase's line rules: retentions by company, supplier and
// expense, and the amounts that follow from them.
TEST(CalculoGasto, LineaDeCompraExpress) {
    struct Caso {
        const char *empresa, *proveedor, *gasto, *regimen;
        double porcRetIVA;
        const char *porcRetISR;
        // Not typed: the total split at 16 %; the expected parts.
        const char *total, *subtotal, *iva, *retIVA, *retISR;
    };
    // This regime lowers the ISR from 10 % to 1.25 %. An expense whose name ends in RESICO does
    // the same with the regime left empty.
    const char *resico = "Régimen Simplificado de Confianza";
    // Rent at 1.25 % of ISR: 1,000.00 / (1 + 0.16 - 0.1066667 - 0.0125) = 960.7686, rounded to
    // 960.77; then 960.77 + 153.72 - 102.48 - 12.01 = 1,000.00. For scrap the 16 % charged and the
    // 16 % withheld cancel out, so subtotal and total are equal.
    const Caso casos[] = {
        {"Moral", "Física", "Honorarios externos personas físicas", "", 10.6666667, "10", "10000.00", "10489.51",
         "1678.32", "1118.88", "1048.95"},
        {"Moral", "Física", "Arrendamiento de local", resico, 10.6666667, "1.25", "1000.00", "960.77", "153.72",
         "102.48", "12.01"},
        {"Moral", "Física", "Arrendamiento de local RESICO", "", 10.6666667, "1.25", "1000.00", "960.77", "153.72",
         "102.48", "12.01"},
        {"Moral", "Física", "Gastos médicos", "", 0, "10", "1060.00", "1000.00", "160.00", "0", "100.00"},
        {"Moral", "Moral", "Fletes y acarreos", "", 4, "0", "1120.00", "1000.00", "160.00", "40.00", "0"},
        {"Moral", "Física", "Fletes y acarreos", resico, 4, "1.25", "1107.50", "1000.00", "160.00", "40.00", "12.50"},
        {"Moral", "Moral", "Chatarra", "", 16, "0", "1000.00", "1000.00", "160.00", "160.00", "0"},
        {"Moral", "Moral", "Honorarios externos personas físicas", "", 0, "0", "1160.00", "1000.00", "160.00", "0",
         "0"},
        // A natural-person company withholds nothing.
        {"Física", "Física", "Honorarios externos personas físicas", "", 0, "0", "1160.00", "1000.00", "160.00", "0",
         "0"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.empresa) + " / " + k.proveedor + " / " + k.gasto);
        const auto r =
            CalculoGasto::RetencionesCompra(QString::fromUtf8(k.empresa), QString::fromUtf8(k.proveedor),
                                            QString::fromUtf8(k.gasto), QString::fromUtf8(k.regimen), Currency(16));
        EXPECT_EQ(r.PorcIVA, k.porcRetIVA);
        EXPECT_EQ(r.PorcISR, c(k.porcRetISR));
        EntradaGasto e = total(k.total, 16, r);
        // Turns on the limit for the rounding adjustment. These lines must still add up to their
        // totals exactly.
        e.AjusteAcotado = true;
        const auto s = CalculoGasto::Calcula(e);
        EXPECT_EQ(s.Subtotal, c(k.subtotal));
        EXPECT_EQ(s.IVA, c(k.iva));
        EXPECT_EQ(s.RetIVA, c(k.retIVA));
        EXPECT_EQ(s.RetISR, c(k.retISR));
        EXPECT_EQ(s.Subtotal + s.IVA - s.RetIVA - s.RetISR, c(k.total));
    }
}

TEST(CalculoGasto, GasolinaYAjusteAcotado) {
    // Typed gasoline: the IVA at 16 % gives the base, the rest is IEPS.
    EntradaGasto g;
    // 160 / 0.16 gives a base of 1,000, and 1,360 - 1,000 - 160 leaves 200 of IEPS.
    g.Tecleados = g.Gasolina = true;
    g.IVA = c("160");
    g.Total = c("1360");
    g.PorcIVA = Currency(16);
    auto s = CalculoGasto::Calcula(g);
    EXPECT_EQ(s.Subtotal, c("1000"));
    EXPECT_EQ(s.IEPS, c("200"));
    EXPECT_EQ(s.Total, c("1360"));
    // Without IVA a gasoline line has no total.
    g.IVA = Currency();
    g.Subtotal = c("500");
    EXPECT_EQ(CalculoGasto::Calcula(g).Total, Currency());
    // Not typed: the subtotal at the year's rate, no IEPS.
    EntradaGasto n;
    // TotalVacio is not cleared here, and the line is calculated all the same: this kind of entry
    // needs its subtotal, not a total.
    n.Gasolina = true;
    n.Subtotal = c("1000");
    n.PorcIVA = Currency(16);
    s = CalculoGasto::Calcula(n);
    EXPECT_EQ(s.IVA, c("160"));
    EXPECT_EQ(s.IEPS, Currency());
    EXPECT_EQ(s.Total, c("1160"));

    // An exempt-part line keeps its typed parts; a rounding difference
    // below 0.05 goes to the IVA, a larger one is left for the check.
    struct Caso {
        const char *total, *iva;
    };
    // The typed parts add up to 116.00. A difference of 0.03 is added to the IVA and one of -0.03
    // is taken from it, while 0.05 already reaches the limit and leaves it at 16.00.
    for (const Caso &k : {Caso{"116.03", "16.03"}, Caso{"116.05", "16.00"}, Caso{"115.97", "15.97"}}) {
        EntradaGasto e = total(k.total, 16);
        e.ParteExenta = e.AjusteAcotado = true;
        e.Subtotal = c("100");
        e.IVA = c("16");
        EXPECT_EQ(CalculoGasto::Calcula(e).IVA, c(k.iva)) << k.total;
    }
}

TEST(CalculoGasto, ConversionAPesos) {
    ImportesGasto s;
    s.Subtotal = c("100");
    s.IVA = c("16");
    // Converts the struct in place. Total was not set beforehand, so 2,030 shows that it is
    // rebuilt from the converted parts, 1,750 + 280.
    EXPECT_TRUE(CalculoGasto::ConvierteAPesos(s, c("17.5")));
    EXPECT_EQ(s.Subtotal, c("1750"));
    EXPECT_EQ(s.IVA, c("280"));
    EXPECT_EQ(s.Total, c("2030"));
}

TEST(CalculoGasto, RevisionDeRetencionesDeCompra) {
    struct Caso {
        const char *empresa, *proveedor, *gasto, *retIVA, *retISR;
        QStringList mensajes;
    };
    // The number at the end is the row passed to RevisaRetenciones, 3 in all the cases.
    const QString ivaIsr = QStringLiteral("Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: 3");
    const QString isr = QStringLiteral("Este tipo de gasto debe tener retenciones de isr, verifique. Fila: 3");
    const QString noIVA = QStringLiteral("Este tipo de gasto NO debe tener retenciones de iva, verifique. Fila: 3");
    const QString noISR = QStringLiteral("Este tipo de gasto NO debe tener retenciones de isr, verifique. Fila: 3");
    const QString iva = QStringLiteral("Este tipo de gasto debe tener retenciones de iva, verifique. Fila: 3");
    // An individual's rent with either retention missing gets the combined message, even when the
    // IVA is there. Elsewhere each tax is judged alone and one line can give two messages, whose
    // order is part of the check. A company that is an individual gets none.
    const Caso casos[] = {
        {"Moral", "Física", "Arrendamiento de local", "0", "0", {ivaIsr}},
        {"Moral", "Física", "Arrendamiento de local RESICO", "10", "0", {ivaIsr}},
        {"Moral", "Física", "Arrendamiento de local", "10", "10", {}},
        {"Moral", "Física", "Gastos médicos", "5", "0", {isr, noIVA}},
        {"Moral", "Moral", "Gastos médicos", "0", "0", {}},
        {"Moral", "Moral", "Fletes y acarreos", "0", "3", {noISR, iva}},
        {"Moral", "Moral", "Chatarra", "160", "0", {}},
        {"Física", "Física", "Arrendamiento de local", "0", "0", {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.empresa) + " / " + k.proveedor + " / " + k.gasto);
        // The method receives the withheld amounts but no subtotal, so it can tell only whether a
        // retention is present, not whether it is right: 10 and 10 pass for rent. The last
        // argument is the name of the rent expense under the simplified regime.
        EXPECT_EQ(CalculoGasto::RevisaRetenciones(QString::fromUtf8(k.empresa), QString::fromUtf8(k.proveedor),
                                                  QString::fromUtf8(k.gasto), c(k.retIVA), c(k.retISR), 3,
                                                  QStringLiteral("Arrendamiento de local RESICO")),
                  k.mensajes);
    }
}

}  // namespace
