// The waybill's charges and totals as a table of cases: tariffs into
// charges, then discount, IVA per charge, retained IVA and words.
#include "freight/CalculoGuia.h"

#include <gtest/gtest.h>

using qv::Currency;
using namespace qv::freight;

namespace {

// Checks freight::CalculoGuia against tables of literal cases, with no window or database. One
// table goes from quantities and tariffs through BaseCobro and AplicaTarifas to the charges; two
// more fill the charges by hand and pass them to CalculaTotales, first with IVA worked charge by
// charge, then with IVASobreSubtotal set. Every row starts from a new CargosGuia, so rows do not
// affect one another, and SCOPED_TRACE names the one that fails. Amounts are written as text, so
// that 0.0123 never passes through a floating-point literal.
Currency c(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// One row of quantities with the charges expected from them; {} is a zero amount. The base is
// taken before any unit conversion: the kg row expects 1500 although its freight is charged on
// 1.5.
struct CasoTarifas {
    const char *nombre;
    CantidadesGuia q;
    Currency base, flete, seguro, entrega, manCarga, manDescarga;
};

TEST(CalculoGuia, TariffsGiveTheCharges) {
    TarifasGuia t;
    t.TarifaFraccion = c("1250.50");
    t.TarifaSeguro = c("0.0123");
    t.TarifaRecoleccion = c("80");
    t.TarifaEntrega = c("90");
    t.TarifaEntregaMismoDom = c("45");
    t.TarifaManiobraCarga = c("3.5");
    t.TarifaManiobraDescarga = c("2.25");
    auto q = [](const char *peso, const char *est, const char *km, const char *vol, const char *unidad, int entrega,
                const char *maniobra) {
        CantidadesGuia r;
        r.Peso = c(peso), r.PesoEstimado = c(est), r.Km = c(km), r.Volumen = c(vol);
        // The same declared value in every row keeps the insurance at 10000 × 0.0123 = 123,
        // whatever the weight.
        r.ValorDeclarado = c("10000");
        r.UniMedPeso = QString::fromLatin1(unidad);
        r.NumEntrega = entrega;
        r.NomManiobra = QString::fromLatin1(maniobra);
        return r;
    };
    // The base is the first quantity above zero in the order weight, estimated weight, volume, km:
    // with 0, 4, 3 and 50 it is 4, and the freight is 4 × 1250.50 = 5002. Handling uses the same
    // base, so a volume of 3 gives 3 × 3.5 = 10.5 to load and 3 × 2.25 = 6.75 to unload. Blanks
    // around the unit or the handling name do not count.
    const CasoTarifas casos[] = {
        {"weight wins", q("2", "9", "50", "3", "TON", 1, "Carga"), c("2"), c("2501"), c("123"), c("90"), c("7"), {}},
        {"estimated weight",
         q("0", "4", "50", "3", "TON", 3, "Descarga"),
         c("4"),
         c("5002"),
         c("123"),
         c("90"),
         {},
         c("9")},
        {"volume over km", q("0", "0", "50", "3", "TON", 2, " carga y descarga "), c("3"), c("3751.5"), c("123"),
         c("90"), c("10.5"), c("6.75")},
        {"km alone", q("0", "0", "50", "0", "TON", 0, "Otra"), c("50"), c("62525"), c("123"), c("90"), {}, {}},
        {"kg unit divides by 1000",
         q("1500", "0", "0", "0", " kg ", 1, ""),
         c("1500"),
         c("1875.75"),
         c("123"),
         c("90"),
         {},
         {}},
        {"delivery place 5 at Mismo domicilio",
         q("2", "0", "0", "0", "TON", 5, ""),
         c("2"),
         c("2501"),
         c("123"),
         c("45"),
         {},
         {}},
        {"delivery place 4 too", q("2", "0", "0", "0", "TON", 4, ""), c("2"), c("2501"), c("123"), c("45"), {}, {}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        CargosGuia g;
        g.CargoOtros = c("12");  // typed: kept
        EXPECT_EQ(CalculoGuia::BaseCobro(k.q), k.base);
        CalculoGuia::AplicaTarifas(g, t, k.q);
        EXPECT_EQ(g.Flete, k.flete);
        EXPECT_EQ(g.CargoSeguro, k.seguro);
        EXPECT_EQ(g.CargoRecoleccion, c("80"));
        EXPECT_EQ(g.CargoEntrega, k.entrega);
        EXPECT_EQ(g.ManiobrasCarga, k.manCarga);
        EXPECT_EQ(g.ManiobrasDescarga, k.manDescarga);
        EXPECT_EQ(g.CargoManiobras, k.manCarga + k.manDescarga);
        EXPECT_EQ(g.CargoOtros, c("12"));
    }
}

struct CasoTotales {
    const char *nombre;
    Currency flete, seguro, otros, descuento, subtotalTecleado;
    bool moral;
    const char *rfc;
    Currency fleteNeto, subtotal, iva, retIVA, total;
    bool avisoDescuento;
    const char *letra;
};

TEST(CalculoGuia, TotalsFromTheCharges) {
    // First row: 1000 - 100 = 900 of net freight, plus 50 is 950; IVA 144 + 8 = 152, retention 4 %
    // of 900 = 36, total 950 + 152 - 36 = 1066. A discount of 120 on a freight of 100 leaves the
    // net freight at zero but still lowers the subtotal to 30, while the IVA stays 16 % of the
    // insurance, 8. Rounding is per charge: 0.008 becomes 0.01 and, with 170.56, gives 170.57.
    const CasoTotales casos[] = {
        {"discount from the freight, 4 % retained on it",
         c("1000"),
         c("50"),
         {},
         c("100"),
         {},
         true,
         "AAA010101AAA",
         c("900"),
         c("950"),
         c("152"),
         c("36"),
         c("1066"),
         false,
         "MIL SESENTA Y SEIS PESOS 00/100 M.N."},
        {"natural person: no retention",
         c("1000"),
         c("50"),
         {},
         c("100"),
         {},
         false,
         "AAAA010101AAA",
         c("900"),
         c("950"),
         c("152"),
         {},
         c("1102"),
         false,
         "MIL CIENTO DOS PESOS 00/100 M.N."},
        {"foreign receiver: no IVA, no retention",
         c("1000"),
         c("50"),
         {},
         {},
         {},
         true,
         " XEXX010101000 ",
         c("1000"),
         c("1050"),
         {},
         {},
         c("1050"),
         false,
         "MIL CINCUENTA PESOS 00/100 M.N."},
        {"discount above the freight",
         c("100"),
         c("50"),
         {},
         c("120"),
         {},
         false,
         "",
         {},
         c("30"),
         c("8"),
         {},
         c("38"),
         true,
         "TREINTA Y OCHO PESOS 00/100 M.N."},
        {"IVA of each charge at cents",
         c("0.05"),
         {},
         c("1066"),
         {},
         {},
         false,
         "",
         c("0.05"),
         c("1066.05"),
         c("170.57"),
         {},
         c("1236.62"),
         false,
         "MIL DOSCIENTOS TREINTA Y SEIS PESOS 62/100 M.N."},
        {"nothing charged: the typed subtotal",
         {},
         {},
         {},
         {},
         c("500"),
         false,
         "",
         {},
         c("500"),
         {},
         {},
         c("500"),
         false,
         "QUINIENTOS PESOS 00/100 M.N."},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        CargosGuia g;
        g.Flete = k.flete, g.CargoSeguro = k.seguro, g.CargoOtros = k.otros;
        DatosTotalesGuia d;
        d.ImporteDescuento = k.descuento;
        d.SubtotalTecleado = k.subtotalTecleado;
        d.PorcentajeIVAAnual = Currency(16);
        d.ClienteMoral = k.moral;
        // The foreign RFC comes with blanks around it and must still be recognised; an empty RFC
        // counts as domestic and bears IVA.
        d.RFCCliente = QString::fromLatin1(k.rfc);
        const TotalesGuia t = CalculoGuia::CalculaTotales(g, d);
        EXPECT_EQ(t.FleteNeto(), k.fleteNeto);
        EXPECT_EQ(t.Subtotal, k.subtotal);
        EXPECT_EQ(t.IVA, k.iva);
        EXPECT_EQ(t.RetIVA, k.retIVA);
        EXPECT_EQ(t.TotalPagar, k.total);
        EXPECT_EQ(t.DescuentoMayorAlFlete, k.avisoDescuento);
        EXPECT_EQ(t.TotalLetra.toStdString(), k.letra);
        // The parts must match the document's IVA exactly, also where both are zero, as for the
        // foreign receiver.
        Currency suma;
        for (Currency i : t.IVACargos) suma += i;
        EXPECT_EQ(suma, t.IVA);
    }
}

// The total in words writes cents below ten without a leading zero.
TEST(CalculoGuia, CentsBelowTenHaveNoLeadingZero) {
    CargosGuia g;
    g.CargoOtros = c("1066.05");
    DatosTotalesGuia d;
    const TotalesGuia t = CalculoGuia::CalculaTotales(g, d);
    EXPECT_EQ(t.TotalPagar, c("1066.05"));
    EXPECT_EQ(t.CentavosTotal, 5);
    // The blank before the 5 is part of the check, since "05/100" would match without it. A total
    // with no cents is written "00/100" instead.
    EXPECT_TRUE(t.TotalLetra.endsWith(QStringLiteral(" 5/100 M.N."))) << t.TotalLetra.toStdString();
}

struct CasoReparto {
    const char *nombre;
    Currency flete, seguro, autopistas, otros, descuento, subtotalTecleado;
    bool moral;
    Currency iva, retIVA, total;
    Currency ivaFlete, ivaSeguro, ivaAutopistas, ivaOtros;
    bool sinCargos;
};

// The paper waybill: IVA taken on the subtotal and spread over the charges,
// whose IVA then adds up to it.
TEST(CalculoGuia, IVAOfTheSubtotalSpreadOverTheCharges) {
    // Three charges of 0.10: 16 % of 0.30 is 0.048, rounded to 0.05, while each charge alone
    // rounds to 0.02, 0.06 in all. The 0.01 left over is taken off as 0.0033 each, leaving 0.0167,
    // and the last 0.0001 comes off the freight, leaving 0.0166. With charges of 0.03 each one
    // alone rounds to 0.00, so the 0.01 is added as 0.0033 each and the freight takes 0.0034.
    const CasoReparto casos[] = {
        {"no adjustment",
         c("1000"),
         c("100"),
         {},
         {},
         {},
         {},
         false,
         c("176"),
         {},
         c("1276"),
         c("160"),
         c("16"),
         {},
         {},
         false},
        {"left over taken off evenly, the rest off the freight",
         c("0.10"),
         {},
         c("0.10"),
         c("0.10"),
         {},
         {},
         false,
         c("0.05"),
         {},
         c("0.35"),
         c("0.0166"),
         {},
         c("0.0167"),
         c("0.0167"),
         false},
        {"missing added evenly, the rest on the freight",
         c("0.03"),
         c("0.03"),
         {},
         c("0.03"),
         {},
         {},
         false,
         c("0.01"),
         {},
         c("0.10"),
         c("0.0034"),
         c("0.0033"),
         {},
         c("0.0033"),
         false},
        {"discount equal to the freight: it bears no IVA",
         c("100"),
         {},
         {},
         c("50"),
         c("100"),
         {},
         false,
         c("8"),
         {},
         c("58"),
         {},
         {},
         {},
         c("8"),
         false},
        {"legal person: 4 % of the freight only",
         c("1000"),
         {},
         c("200"),
         {},
         {},
         {},
         true,
         c("192"),
         c("40"),
         c("1352"),
         c("160"),
         {},
         c("32"),
         {},
         false},
        {"typed subtotal: no charge carries the IVA",
         {},
         {},
         {},
         {},
         {},
         c("500"),
         false,
         c("80"),
         {},
         c("580"),
         {},
         {},
         {},
         {},
         true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        CargosGuia g;
        g.Flete = k.flete, g.CargoSeguro = k.seguro, g.CargoAutopistas = k.autopistas, g.CargoOtros = k.otros;
        DatosTotalesGuia d;
        d.ImporteDescuento = k.descuento;
        d.SubtotalTecleado = k.subtotalTecleado;
        d.PorcentajeIVAAnual = Currency(16);
        d.ClienteMoral = k.moral;
        // Changes what a typed subtotal means for IVA: here 500 bears 80, where the
        // charge-by-charge table expects none.
        d.IVASobreSubtotal = true;
        const TotalesGuia t = CalculoGuia::CalculaTotales(g, d);
        EXPECT_EQ(t.IVA, k.iva);
        EXPECT_EQ(t.RetIVA, k.retIVA);
        EXPECT_EQ(t.TotalPagar, k.total);
        EXPECT_EQ(t.IVACargos[int(Cargo::Flete)], k.ivaFlete);
        EXPECT_EQ(t.IVACargos[int(Cargo::Seguro)], k.ivaSeguro);
        EXPECT_EQ(t.IVACargos[int(Cargo::Autopistas)], k.ivaAutopistas);
        EXPECT_EQ(t.IVACargos[int(Cargo::Otros)], k.ivaOtros);
        EXPECT_EQ(t.IVASinCargos, k.sinCargos);
        Currency suma;
        for (Currency i : t.IVACargos) suma += i;
        // The 80 of IVA on a typed subtotal belongs to no charge, so the parts add up to zero
        // there and IVASinCargos tells why.
        EXPECT_EQ(suma, k.sinCargos ? Currency() : t.IVA);
    }
}

}  // namespace
