// The printed invoice's line arithmetic against figures worked by hand: the
// line through the invoice's TotalesFactura (rounded once at cents), the
// withholdings by the law for each pair of person types, the header's rate,
// the exchange fluctuation and the folio range.
#include "documents/CalculoFacturacion.h"
#include "documents/ValidacionFacturacion.h"
#include "sales/FormatoRFC.h"

#include <gtest/gtest.h>

using qv::Currency;
using namespace qv::sales;
using namespace qv::documents;

namespace {

Currency c(const char *t) {
    return *t ? Currency::fromString(QString::fromLatin1(t)) : Currency();
}

const PartesFacturacion FisicaAMoral{QStringLiteral("Física"), QStringLiteral("Moral"), QStringLiteral("Pesos")};
const PartesFacturacion FisicaAFisica{QStringLiteral("Física"), QStringLiteral("Física"), QStringLiteral("Pesos")};
const PartesFacturacion MoralAMoral{QStringLiteral("Moral"), QStringLiteral("Moral"), QStringLiteral("Pesos")};
const PartesFacturacion MoralAFisica{QStringLiteral("Moral"), QStringLiteral("Física"), QStringLiteral("Pesos")};
const PartesFacturacion FisicaAMoralDolares{QStringLiteral("Física"), QStringLiteral("Moral"),
                                            QStringLiteral("Dólares")};

}  // namespace

TEST(CalculoFacturacion, LineasTrabajadasAMano) {
    const QString honorarios = QStringLiteral("Honorarios externos personas físicas");
    const struct Caso {
        const char *nombre;
        bool bienes;
        const char *cantidad, *precio, *tecleado, *descuento;
        int porcIVA;
        bool exenta;
        QString cuenta;
        PartesFacturacion partes;
        const char *importe, *subtotal, *iva, *retIVA, *retISR, *total;
    } casos[] = {
        // 2 x 500.00 at 16 %.
        {"servicio", false, "2", "500", "", "", 16, false, QStringLiteral("Servicios"), MoralAMoral, "1000", "1000",
         "160", "0", "0", "1160"},
        // Only the subtotal typed: one unit at that price.
        {"solo subtotal", false, "", "", "500", "", 16, false, QStringLiteral("Servicios"), MoralAMoral, "500", "500",
         "80", "0", "0", "580"},
        // 3 x 33.333 = 99.999, 100.00 at cents; less 10.00; IVA 14.40.
        {"descuento", false, "3", "33.333", "", "10", 16, false, QStringLiteral("Servicios"), MoralAMoral, "100", "90",
         "14.4", "0", "0", "104.4"},
        // Goods take no discount: 10 x 12.345678 = 123.45678, 123.46; IVA 19.7536, 19.75.
        {"bienes", true, "10", "12.345678", "", "5", 16, false, QStringLiteral("Bienes"), MoralAMoral, "123.46",
         "123.46", "19.75", "0", "0", "143.21"},
        // Exempt: no IVA whatever the rate chosen.
        {"exenta", false, "1", "1000", "", "", 16, true, QStringLiteral("Servicios"), MoralAMoral, "1000", "1000", "0",
         "0", "0", "1000"},
        // Fees of an individual to a legal entity: two thirds of the IVA
        // (106.667, 106.67) and 10 % ISR (LIVA 1-A, LISR 106).
        {"honorarios física a moral", false, "1", "1000", "", "", 16, false, honorarios, FisicaAMoral, "1000", "1000",
         "160", "106.67", "100", "953.33"},
        // An individual customer withholds nothing.
        {"honorarios física a física", false, "1", "1000", "", "", 16, false, honorarios, FisicaAFisica, "1000", "1000",
         "160", "0", "0", "1160"},
        // A legal entity's fees are not withheld.
        {"honorarios moral a moral", false, "1", "1000", "", "", 16, false, honorarios, MoralAMoral, "1000", "1000",
         "160", "0", "0", "1160"},
        {"honorarios moral a física", false, "1", "1000", "", "", 16, false, honorarios, MoralAFisica, "1000", "1000",
         "160", "0", "0", "1160"},
        // Nobody withholds in dollars.
        {"honorarios en dólares", false, "1", "1000", "", "", 16, false, honorarios, FisicaAMoralDolares, "1000",
         "1000", "160", "0", "0", "1160"},
        // Rent of a dwelling: exempt of IVA, 10 % ISR withheld (LISR 116).
        {"casa habitación", false, "1", "1000", "", "", 0, true, QStringLiteral("Arrendamiento casa habitación"),
         FisicaAMoral, "1000", "1000", "0", "0", "100", "900"},
        {"gastos médicos", false, "1", "1000", "", "", 0, true, QStringLiteral("Gastos médicos"), FisicaAMoral, "1000",
         "1000", "0", "0", "100", "900"},
        // Freight: 4 % of IVA withheld by a legal entity, whoever carries.
        {"fletes", false, "1", "1000", "", "", 16, false, QStringLiteral("Fletes y acarreos"), MoralAMoral, "1000",
         "1000", "160", "40", "0", "1120"},
        {"fletes a una física", false, "1", "1000", "", "", 16, false, QStringLiteral("Fletes y acarreos"),
         MoralAFisica, "1000", "1000", "160", "0", "0", "1160"},
        // Scrap: the whole IVA withheld.
        {"chatarra", true, "2", "500", "", "", 16, false, QStringLiteral("Chatarra"), MoralAMoral, "1000", "1000",
         "160", "160", "0", "1000"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        CapturaFacturacion p;
        p.bienes = k.bienes;
        p.cantidad = c(k.cantidad);
        p.precio = c(k.precio);
        p.importeTecleado = c(k.tecleado);
        p.descuento = c(k.descuento);
        p.porcIVA = Currency(k.porcIVA);
        p.exenta = k.exenta;
        p.nomFijoCuenta = k.cuenta;
        const LineaFacturacion l = calculaLineaFacturacion(p, k.partes);
        EXPECT_EQ(l.importe, c(k.importe));
        EXPECT_EQ(l.subtotal, c(k.subtotal));
        EXPECT_EQ(l.iva, c(k.iva));
        EXPECT_EQ(l.retIVA, c(k.retIVA));
        EXPECT_EQ(l.retISR, c(k.retISR));
        EXPECT_EQ(l.total, c(k.total));
        EXPECT_EQ(l.retenciones.tiene, l.retIVA > Currency() || l.retISR > Currency());
        EXPECT_EQ(l.subtotal + l.iva - l.retIVA - l.retISR, l.total);
    }
}

// Prices typed with a tax inside: a fuel station's fuel carries the month's
// IEPS per litre, taken out of the price, and the IVA is charged on the sale
// with that IEPS (LIVA art. 18); a gas company's price carries its IVA.
TEST(CalculoFacturacion, CombustibleYGasConElImpuestoDentroDelPrecio) {
    const struct Caso {
        const char *nombre;
        bool bienes, gas;
        const char *factor, *cantidad, *precio;
        int porcIVA;
        bool exenta;
        const char *precioSinImpuesto, *subtotal, *ieps, *iva, *total;
    } casos[] = {
        // 10 l at 22.50 with 4.50 of IEPS each: 180.00 + 45.00, IVA 16 % of 225.00.
        {"magna", false, false, "4.5", "10", "22.50", 16, false, "18", "180", "45", "36", "261"},
        // The demo's 6.4555 per litre: 40.5 x 24.00 = 972.00; 40.5 x 17.5445 =
        // 710.55225, 710.55; IEPS 261.45; IVA 16 % of 972.00 = 155.52.
        {"factor del demo", false, false, "6.4555", "40.5", "24", 16, false, "17.5445", "710.55", "261.45", "155.52",
         "1127.52"},
        // Not a fuel: the price is the price.
        {"sin factor", false, false, "", "10", "22.50", 16, false, "22.5", "225", "0", "36", "261"},
        // Gas: 116.00 with its 16 % is 100.00 plus 16.00.
        {"gas", true, true, "", "1", "116", 16, false, "100", "100", "0", "16", "116"},
        // 22.50 / 1.16 = 19.39655..., 19.3966 at four decimals; 100 x it is
        // 1,939.66; IVA 310.3456, 310.35: the price with IVA loses no more
        // than the cent the unit price's rounding leaves.
        {"gas por litro", true, true, "", "100", "22.50", 16, false, "19.3966", "1939.66", "0", "310.35", "2250.01"},
        // Exempt or without IVA, nothing is taken out of the price.
        {"gas exento", true, true, "", "1", "116", 16, true, "116", "116", "0", "0", "116"},
        {"gas sin iva", true, true, "", "1", "116", 0, false, "116", "116", "0", "0", "116"},
        // Another goods company's price is without IVA.
        {"bienes", true, false, "", "1", "116", 16, false, "116", "116", "0", "18.56", "134.56"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        CapturaFacturacion p;
        p.bienes = k.bienes;
        p.precioConIVA = k.gas;
        p.factorIEPS = c(k.factor);
        p.cantidad = c(k.cantidad);
        p.precio = c(k.precio);
        p.porcIVA = Currency(k.porcIVA);
        p.exenta = k.exenta;
        p.nomFijoCuenta = QStringLiteral("GASOLINA MAGNA");
        const LineaFacturacion l = calculaLineaFacturacion(p, MoralAMoral);
        EXPECT_EQ(l.precio, c(k.precioSinImpuesto));
        EXPECT_EQ(l.subtotal, c(k.subtotal));
        EXPECT_EQ(l.importe, l.subtotal);
        EXPECT_EQ(l.ieps, c(k.ieps));
        EXPECT_EQ(l.iva, c(k.iva));
        EXPECT_EQ(l.total, c(k.total));
        EXPECT_EQ(l.subtotal + l.ieps + l.iva, l.total);
    }
    // The fuels by their subaccount's fixed name, whatever its case.
    EXPECT_EQ(combustibleIEPS(QStringLiteral(" gasolina premium "))->tasa, QStringLiteral("IEPS Premium"));
    EXPECT_EQ(combustibleIEPS(QStringLiteral("DIESEL"))->aviso,
              QStringLiteral("No está capturado el factor de IEPS del Diesel para este mes"));
    EXPECT_FALSE(combustibleIEPS(QStringLiteral("Servicios")));
}

TEST(CalculoFacturacion, EncabezadoFluctuacionYLetra) {
    CapturaFacturacion exenta;
    exenta.precio = Currency(100);
    exenta.cantidad = Currency(1);
    exenta.exenta = true;
    CapturaFacturacion gravada = exenta;
    gravada.exenta = false;
    gravada.porcIVA = Currency(16);
    const std::vector<LineaFacturacion> lineas{calculaLineaFacturacion(exenta, MoralAMoral),
                                               calculaLineaFacturacion(gravada, MoralAMoral)};
    // An exempt first line (rate 0) and a 16 % one: the header states 16.
    EXPECT_EQ(porcIVAEncabezado(lineas), Currency(16));
    EXPECT_EQ(porcIVAEncabezado({lineas[0]}), Currency());
    EXPECT_EQ(porcIVAEncabezado({lineas[1], lineas[0]}), Currency(16));
    // In dollars at 17.50 the entry credits the document's 200.00 of sales,
    // 3,500.00, and its 16.00 of IVA, 280.00: 3,780.00 pesos for 216.00
    // dollars, 3,564.00 of fluctuation.  At 17.2345 the sales are 200 ×
    // 17.2345 = 3,446.90 and the IVA 16 × 17.2345 = 275.752 → 275.75:
    // 3,722.65 − 216.00 = 3,506.65 (the old 216 × 17.2345 − 216 = 3,506.652
    // → 3,506.65 agrees here only by chance).  None in pesos.
    EXPECT_EQ(fluctuacionFacturacion(lineas, QStringLiteral("Dólares"), c("17.5")), Currency(3564));
    EXPECT_EQ(fluctuacionFacturacion(lineas, QStringLiteral("Dólares"), c("17.2345")), c("3506.65"));
    EXPECT_EQ(fluctuacionFacturacion(lineas, QStringLiteral("Pesos"), c("17.5")), Currency());
    const TotalesCotizacion t = totalesFacturacion(lineas, QStringLiteral("Pesos"), QStringLiteral("M.N."));
    EXPECT_EQ(t.total, Currency(216));
    EXPECT_EQ(t.totalLetra, QStringLiteral("DOSCIENTOS DIECISÉIS PESOS 00/100 M.N."));
}

TEST(CalculoFacturacion, RangoDeFoliosYRetencionesPorFila) {
    const FoliosFacturacion f{true, 501, 1500, QDate(2026, 1, 1), QDate(2027, 12, 31)};
    const QString numero = QStringLiteral(" El número de folio no está dentro del rango autorizado. ");
    const QString fecha = QStringLiteral(" La fecha de la factura no está dentro del rango autorizado. ");
    EXPECT_EQ(validaRangoFolios(f, 501, QDate(2026, 6, 15)), QString());
    EXPECT_EQ(validaRangoFolios(f, 1500, QDate(2027, 12, 31)), QString());
    EXPECT_EQ(validaRangoFolios(f, 500, QDate(2026, 6, 15)), numero);
    // Both faults are told together.
    EXPECT_EQ(validaRangoFolios(f, 1501, QDate(2028, 1, 1)), numero + fecha);
    // A document of the earlier scheme has no range.
    EXPECT_EQ(validaRangoFolios({false, 501, 1500, {}, {}}, 1, QDate(2030, 1, 1)), QString());

    // A fee line without its withholdings for a legal-entity customer, named by row.
    LineaFacturacion l;
    l.nomFijoCuenta = QStringLiteral("Honorarios externos personas físicas");
    l.subtotal = l.total = Currency(1000);
    bool detiene = false;
    EXPECT_EQ(validaRetencionesFila(l, 3, FisicaAMoral, detiene),
              QStringLiteral("Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: 3. "));
    EXPECT_TRUE(detiene);
    EXPECT_EQ(validaRetencionesFila(l, 3, FisicaAFisica, detiene), QString());
    l.nomFijoCuenta = QStringLiteral("Fletes y acarreos");
    l.retISR = Currency(10);
    EXPECT_EQ(validaRetencionesFila(l, 2, MoralAMoral, detiene),
              QStringLiteral("Este tipo de gasto NO debe tener retenciones de isr, verifique. Fila: 2. "
                             "Este tipo de gasto debe tener retenciones de iva, verifique. Fila: 2. "));
    EXPECT_EQ(validaRetencionesFila(l, 1, FisicaAMoralDolares, detiene),
              QStringLiteral("No debe haber retenciones cuando la factura no es de moneda nacional. Fila: 1. "));
}

// The RFC typed for a buyer: each wrong part has its sentence.
TEST(CalculoFacturacion, FormaDelRFC) {
    const QString nombre = QStringLiteral(
        "La parte del nombre del RFC deben de ser solo letras para P. Física; Si "
        "es P. Moral debe agregar al inicio un espacio en blanco y 3 letras. ");
    const QString fecha = QStringLiteral("La parte del fecha del RFC no está correctamente capturada. ");
    const QString homoclave = QStringLiteral("La homoclave del RFC no debe contener espacios vacíos. ");
    const struct {
        const char *rfc, *tipo;
        QString mensaje;
    } casos[] = {
        {" ABC800101AB1", "Moral", QString()},
        // As the customer master keeps it, without the leading blank.
        {"ABC800101AB1", "Moral", QString()},
        {"GOMJ800101AB1", "Física", QString()},
        {"GÑMJ800101AB1", "Física", QString()},
        {"G0MJ800101AB1", "Física", nombre},
        {"GOMJ80A101AB1", "Física", fecha},
        {"GOMJ800101 B1", "Física", homoclave},
        {"G0MJ80A101 B1", "Física", nombre + fecha + homoclave},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.rfc);
        QString tipo;
        EXPECT_EQ(revisaFormatoRFC(QString::fromUtf8(k.rfc), tipo), k.mensaje);
        EXPECT_EQ(tipo, QString::fromUtf8(k.tipo));
    }
}
