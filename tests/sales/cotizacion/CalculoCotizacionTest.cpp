// The line arithmetic of quotations without a window: the IEPS ways worked
// by hand, the dollar conversion, the global discount's spread and the
// discount dialog's figures.
#include "documents/CalculoCotizacion.h"
#include "sales/cotizacion/TfrmAplicarDescto.h"
#include "ui_TfrmAplicarDescto.h"

#include <gtest/gtest.h>
#include <QTest>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {
namespace {

Currency c(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

struct CasoIEPS {
    const char *nombre;
    ModoIEPS modo;
    const char *porcIEPS, *cantidad, *precio;
    const char *subtotal, *ieps, *iva, *total;
};

// Fuel: 40 l at 22.50 with a factor of 5.00 per litre: 900.00 with IEPS,
// 700.00 without, IEPS 200.00.  Prices with tax: 108.00 at 8 % is 100.00 +
// 8.00.  A plain rate: 8 % over 250.00.  The IVA is 16 % of the subtotal with
// its IEPS (LIVA art. 12): of 900.00, 108.00 and 270.00.
const CasoIEPS CasosIEPS[] = {
    {"factor por litro", ModoIEPS::FactorPorUnidad, "5", "40", "22.50", "700.00", "200.00", "144.00", "1044.00"},
    {"precio con impuesto", ModoIEPS::PrecioConImpuesto, "0.08", "1", "108", "100.00", "8.00", "17.28", "125.28"},
    {"tasa", ModoIEPS::Tasa, "0.08", "2", "125", "250.00", "20.00", "43.20", "313.20"},
};

TEST(CalculoCotizacion, IepsWaysAsWorkedByHand) {
    for (const CasoIEPS &k : CasosIEPS) {
        SCOPED_TRACE(k.nombre);
        PartidaCapturada p;
        p.modoIEPS = k.modo;
        p.porcIEPS = c(k.porcIEPS);
        p.cantidad = c(k.cantidad);
        p.precio = c(k.precio);
        p.porcIVA = Currency(16);
        const LineaCotizacion l = calculaPartida(p);
        EXPECT_EQ(l.subtotal, c(k.subtotal));
        EXPECT_EQ(l.ieps, c(k.ieps));
        EXPECT_EQ(l.iva, c(k.iva));
        EXPECT_EQ(l.total, c(k.total));
    }
}

// An amount typed without quantity or price: one unit at the amount left
// after its discount (450.00 - 50.25 = 399.75; IVA 16 % 63.96; 463.71).
TEST(CalculoCotizacion, AmountWithoutQuantityIsOneUnitAtItsSubtotal) {
    PartidaCapturada p;
    p.importeTecleado = c("450");
    p.descuento = c("50.25");
    p.porcIVA = Currency(16);
    const LineaCotizacion l = calculaPartida(p);
    EXPECT_EQ(l.cantidad, Currency(1));
    EXPECT_EQ(l.importe, c("450"));
    EXPECT_EQ(l.descuento, c("50.25"));
    EXPECT_EQ(l.subtotal, c("399.75"));
    EXPECT_EQ(l.precio, c("399.75"));
    EXPECT_EQ(l.iva, c("63.96"));
    EXPECT_EQ(l.total, c("463.71"));
}

// The one table of sales withholdings, case by case (only in pesos; the
// customer withholds, by the person types and the seller's regime).
TEST(CalculoCotizacion, WithholdingTable) {
    const QString resico = QStringLiteral("Régimen Simplificado de Confianza");
    const QString rif = QStringLiteral("Incorporación Fiscal");
    struct Caso {
        const char *empresa, *cliente, *fijo, *moneda;
        QString regimen;
        bool tiene;
        const char *iva, *isr;
        bool dosTercios;
    };
    const Caso casos[] = {
        {"Moral", "Física", "Comisiones RetIVA", "Pesos", {}, true, "10", "0", false},
        {"Moral", "Física", "Comisiones RetIVA", "Dólares", {}, false, "0", "0", false},
        {"Física", "Moral", "Honorarios externos personas físicas", "Pesos", {}, true, "10.6667", "10", true},
        {"Física", "Moral", "Arrendamiento de local", "Pesos", resico, true, "10.6667", "1.25", true},
        {"Física", "Moral", "Honorarios externos personas físicas", "Pesos", rif, true, "10.6667", "0", true},
        {"Física", "Moral", "Comisionista", "Pesos", {}, true, "10.6667", "0", true},
        {"Física", "Moral", "Gastos médicos", "Pesos", {}, true, "0", "10", false},
        {"Física", "Moral", "Arrendamiento casa habitación", "Pesos", {}, true, "0", "10", false},
        {"Física", "Moral", "Ventas generales", "Pesos", resico, true, "0", "1.25", false},
        {"Moral", "Moral", "Flete", "Pesos", {}, true, "4", "0", false},
        {"Física", "Moral", "Chatarra", "Pesos", {}, true, "16", "0", false},
        {"Moral", "Física", "Flete", "Pesos", {}, false, "0", "0", false},
        {"Física", "Física", "Honorarios externos personas físicas", "Pesos", {}, false, "0", "0", false},
        {"Moral", "Moral", "Honorarios externos personas físicas", "Pesos", {}, false, "0", "0", false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.empresa) + " a " + k.cliente + ": " + k.fijo + " " + k.moneda);
        const RetencionesPartida r = retencionesCotizacion(QString::fromUtf8(k.fijo), QString::fromUtf8(k.empresa),
                                                           QString::fromUtf8(k.cliente), QString::fromUtf8(k.moneda),
                                                           k.regimen);
        EXPECT_EQ(r.tiene, k.tiene);
        EXPECT_EQ(r.porcIVA, c(k.iva));
        EXPECT_EQ(r.porcISR, c(k.isr));
        EXPECT_EQ(r.dosTercios, k.dosTercios);
    }
}

// Two thirds of the IVA charged, not 10.6667 % of the subtotal (RLIVA art.
// 3): on 1,000,000.00 the IVA is 160,000.00 and its two thirds 106,666.67
// (10.6667 % would give 106,667.00); on 12,345.67 the IVA is 1,975.31
// (1,975.3072) and two thirds of 12,345.67 x 16 % is 1,316.87 (1,316.8715;
// 10.6667 % gives 1,316.88); ISR 10 % 1,234.57; total 12,345.67 + 1,975.31
// - 1,316.87 - 1,234.57 = 11,769.54.
TEST(CalculoCotizacion, TwoThirdsOfTheIVAWithheld) {
    struct Caso {
        const char *precio, *iva, *retIVA, *retISR, *total;
    };
    const Caso casos[] = {{"1000000", "160000", "106666.67", "100000", "953333.33"},
                          {"12345.67", "1975.31", "1316.87", "1234.57", "11769.54"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.precio);
        PartidaCapturada p;
        p.cantidad = Currency(1);
        p.precio = c(k.precio);
        p.porcIVA = Currency(16);
        p.retenciones = retencionesCotizacion(QStringLiteral("Honorarios externos personas físicas"),
                                              QStringLiteral("Física"), QStringLiteral("Moral"), QStringLiteral("Pesos"));
        const LineaCotizacion l = calculaPartida(p);
        EXPECT_EQ(l.iva, c(k.iva));
        EXPECT_EQ(l.retIVA, c(k.retIVA));
        EXPECT_EQ(l.retISR, c(k.retISR));
        EXPECT_EQ(l.total, c(k.total));
    }
}

// A commission of a legal-entity company to an individual keeps its 10 %
// IVA withheld at the save: 2,500.00 x 16 % = 400.00, 10 % = 250.00.
TEST(CalculoCotizacion, CommissionToAnIndividualIsWithheldAndPassesTheSave) {
    PartidaCapturada p;
    p.cantidad = Currency(1);
    p.precio = c("2500");
    p.porcIVA = Currency(16);
    p.retenciones = retencionesCotizacion(QStringLiteral("Comisiones RetIVA"), QStringLiteral("Moral"),
                                          QStringLiteral("Física"), QStringLiteral("Pesos"));
    LineaCotizacion l = calculaPartida(p);
    l.nomFijoCuenta = QStringLiteral("Comisiones RetIVA");
    EXPECT_EQ(l.retIVA, c("250"));
    EXPECT_EQ(l.total, c("2650"));
    EXPECT_EQ(revisaRetencionesLinea(l, QStringLiteral("Moral"), QStringLiteral("Física"), QStringLiteral("Pesos")),
              QStringList());
    // To a legal-entity customer the same line withholds nothing.
    EXPECT_EQ(revisaRetencionesLinea(l, QStringLiteral("Moral"), QStringLiteral("Moral"), QStringLiteral("Pesos")),
              QStringList{QStringLiteral("Este tipo de gasto NO debe tener retenciones de iva, verifique.")});
}

TEST(CalculoCotizacion, ScrapLegendAddedOnce) {
    const QString leyenda =
        QStringLiteral("Impuesto Retenido de Conformidad con la Ley del Impuesto al Valor Agregado");
    EXPECT_TRUE(esChatarra(QStringLiteral(" chatarra ")));
    EXPECT_FALSE(esChatarra(QStringLiteral("Flete")));
    EXPECT_EQ(observacionesConLeyendaChatarra(QString()), leyenda);
    EXPECT_EQ(observacionesConLeyendaChatarra(QStringLiteral("Entrega en patio")),
              QStringLiteral("Entrega en patio. ") + leyenda);
    EXPECT_EQ(observacionesConLeyendaChatarra(QStringLiteral("Entrega en patio. ") + leyenda),
              QStringLiteral("Entrega en patio. ") + leyenda);
}

TEST(CalculoCotizacion, DollarLineInPesosAndTotals) {
    PartidaCapturada p;
    p.cantidad = Currency(3);
    p.precio = c("33.33");
    p.porcIVA = Currency(16);
    const LineaCotizacion l = lineaEnPesos(calculaPartida(p), Currency(20));
    EXPECT_EQ(l.precio, c("666.60"));
    EXPECT_EQ(l.importe, c("1999.80"));
    EXPECT_EQ(l.iva, Currency(320));
    EXPECT_EQ(l.total, c("2319.80"));
    const TotalesCotizacion t = totalesCotizacion({l, l}, QStringLiteral("Pesos"), QStringLiteral("M.N."));
    EXPECT_EQ(t.total, c("4639.60"));
    EXPECT_EQ(t.totalLetra, QStringLiteral("CUATRO MIL SEISCIENTOS TREINTA Y NUEVE PESOS 60/100 M.N."));
}

TEST(CalculoCotizacion, GlobalDiscountSpreadAndRefused) {
    std::vector<LineaCotizacion> ls;
    for (const char *precio : {"100", "100", "100"}) {
        PartidaCapturada p;
        p.cantidad = Currency(1);
        p.precio = c(precio);
        p.porcIVA = Currency(16);
        ls.push_back(calculaPartida(p));
    }
    // 100 over three equal lines: 33.33, 33.33 and the remaining 33.34.
    ASSERT_TRUE(repartirDescuento(ls, Currency(100)));
    EXPECT_EQ(ls[0].descuento, c("33.33"));
    EXPECT_EQ(ls[2].descuento, c("33.34"));
    EXPECT_EQ(totalesCotizacion(ls, QStringLiteral("Pesos"), QStringLiteral("M.N.")).subtotal, Currency(200));
    const auto antes = ls;
    EXPECT_FALSE(repartirDescuento(ls, Currency(301)));
    EXPECT_EQ(ls[2].descuento, antes[2].descuento);
}

struct CasoDescto {
    const char *nombre;
    bool porcentaje;
    const char *base, *tecleado;
    const char *importe, *porc, *mostrado;
};
// The dialog's own examples: 150 of 1,000 is 15 %; a base of 0 or a
// negative amount leave no discount; 10 % of 2,500 is 250.
const CasoDescto CasosDescto[] = {
    {"cantidad", false, "1000", "150", "150", "15", "150.00"},
    {"base cero", false, "0", "150", "0", "0", "0.00"},
    {"negativo", false, "1000", "-10", "0", "0", "0.00"},
    {"porcentaje", true, "2500", "10", "250", "10", "250.00"},
};

TEST(CalculoCotizacion, DiscountDialogFigures) {
    for (const CasoDescto &k : CasosDescto) {
        SCOPED_TRACE(k.nombre);
        TfrmAplicarDescto d;
        d.ImporteBase = c(k.base);
        d.FormShow();
        if (k.porcentaje) d.ui->rbtPorPorcentaje->setChecked(true);
        d.ui->edtDescto->setText(QString::fromLatin1(k.tecleado));
        d.edtDesctoExit();
        EXPECT_EQ(d.ImporteDescto, c(k.importe));
        EXPECT_EQ(d.PorcentajeDescto, c(k.porc));
        EXPECT_EQ((k.porcentaje ? d.ui->edtTotalDescto : d.ui->edtDescto)->text(), QString::fromLatin1(k.mostrado));
    }
}

}  // namespace
}  // namespace qv::sales
