// The line arithmetic of quotations without a window: the IEPS ways worked
// by hand, the dollar conversion, the global discount's spread and the
// discount dialog's figures.
#include "documents/CalculoCotizacion.h"
#include "sales/cotizacion/TfrmAplicarDescto.h"
#include "ui_TfrmAplicarDescto.h"

#include <gtest/gtest.h>
#include <QTest>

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

TEST(CalculoCotizacion, AmountWithoutQuantityIsOneUnit) {
    PartidaCapturada p;
    p.importeTecleado = c("450");
    p.porcIVA = Currency(16);
    const LineaCotizacion l = calculaPartida(p);
    EXPECT_EQ(l.cantidad, Currency(1));
    EXPECT_EQ(l.precio, c("450"));
    EXPECT_EQ(l.total, c("522"));
}

TEST(CalculoCotizacion, WithholdingsOnlyByALegalEntityInPesos) {
    EXPECT_TRUE(retencionesCotizacion(QStringLiteral("Flete"), QStringLiteral("Moral"), QStringLiteral("Moral"),
                                      QStringLiteral("Pesos"))
                    .tiene);
    EXPECT_FALSE(retencionesCotizacion(QStringLiteral("Flete"), QStringLiteral("Moral"), QStringLiteral("Moral"),
                                       QStringLiteral("Dólares"))
                     .tiene);
    EXPECT_FALSE(retencionesCotizacion(QStringLiteral("Comisiones RetIVA"), QStringLiteral("Moral"),
                                       QStringLiteral("Física"), QStringLiteral("Pesos"))
                     .tiene);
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
