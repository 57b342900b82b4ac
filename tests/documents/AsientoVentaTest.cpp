// The entry of a sales document built from the document alone: a withheld or
// local tax without its account posts nothing and names what is missing, and
// negative lines come off the positive line before them (or the first one,
// when they lead) in pesos.
#include "documents/AsientoVenta.h"

#include <gtest/gtest.h>

using qv::Currency;
using namespace qv::documents;

namespace {

LineaDocumento lineaAsientoVenta(const char *base, const char *iva, const char *total) {
    LineaDocumento l;
    l.base = Currency::fromString(QString::fromLatin1(base));
    l.iva = Currency::fromString(QString::fromLatin1(iva));
    l.total = Currency::fromString(QString::fromLatin1(total));
    l.porcIVA = Currency(16);
    l.idCuentaVentas = 500;
    l.idCuentaIVA = 600;
    return l;
}

const CuentasVenta kCuentasAsientoVenta{100, 200, 300, 400, 0, 0};

}  // namespace

TEST(AsientoVenta, AMissingTaxAccountPostsNothingAndSaysWhich) {
    struct Caso {
        const char *nombre;
        Currency LineaDocumento::*importe;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"ISR withheld", &LineaDocumento::retISR, "No se encontró la cuenta de Retención del ISR. "},
        {"local tax", &LineaDocumento::impLocal, "No se encontró la cuenta del Impuesto Sobre Nominas. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        DocumentoVenta d;
        d.tipoMoneda = QStringLiteral("Pesos");
        d.lineas = {lineaAsientoVenta("100", "16", "116"), lineaAsientoVenta("1000", "160", "1060")};
        d.lineas[1].*c.importe = Currency(100);
        d.totalPagar = Currency(1176);
        const AsientoVenta a = asientoVenta(d, kCuentasAsientoVenta);
        EXPECT_EQ(a.error, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(a.lineaError, 1);
        EXPECT_TRUE(a.movimientos.isEmpty());
    }
}

TEST(AsientoVenta, NegativeLinesComeOffInPesosAndTheEntryBalances) {
    // In dollars at 20: a leading negative line comes off the first positive
    // one, the next off the line before it.
    DocumentoVenta d;
    d.tipoMoneda = QStringLiteral("Dólares");
    d.tipoCambio = Currency(20);
    d.lineas = {lineaAsientoVenta("-10", "-1.6", "-11.6"), lineaAsientoVenta("100", "16", "116"),
                lineaAsientoVenta("50", "8", "58"), lineaAsientoVenta("-25", "-4", "-29")};
    d.totalPagar = Currency::fromString(QStringLiteral("133.4"));
    d.fluctuacion = Currency::fromString(QStringLiteral("2534.6"));
    const AsientoVenta a = asientoVenta(d, kCuentasAsientoVenta);
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    // 90 and 25 dollars of sales: 1,800 and 500 pesos, IVA 288 and 80.
    const QList<std::pair<int, Currency>> esperado = {{100, Currency::fromString(QStringLiteral("133.4"))},
                                                      {200, Currency::fromString(QStringLiteral("2534.6"))},
                                                      {500, Currency(1800)},
                                                      {600, Currency(288)},
                                                      {500, Currency(500)},
                                                      {600, Currency(80)}};
    ASSERT_EQ(a.movimientos.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(a.movimientos[i].cuenta, esperado[i].first) << i;
        EXPECT_EQ(a.movimientos[i].importe, esperado[i].second) << i;
    }
    EXPECT_EQ(a.movimientos[2].linea, 1);
    EXPECT_EQ(a.movimientos[4].linea, 2);
    EXPECT_TRUE(a.cuadra());
}

TEST(AsientoVenta, ADollarLocalTaxIsChargedInPesos) {
    DocumentoVenta d;
    d.tipoMoneda = QStringLiteral("Dólares");
    d.tipoCambio = Currency(20);
    d.lineas = {lineaAsientoVenta("100", "16", "114.5")};
    d.lineas[0].impLocal = Currency::fromString(QStringLiteral("1.5"));
    d.totalPagar = Currency::fromString(QStringLiteral("114.5"));
    d.fluctuacion = Currency::fromString(QStringLiteral("2175.5"));
    const CuentasVenta cuentas{100, 200, 300, 400, 0, 700};
    const AsientoVenta a = asientoVenta(d, cuentas);
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    ASSERT_EQ(a.movimientos.size(), 5);
    EXPECT_EQ(a.movimientos[4].cuenta, 700);
    EXPECT_EQ(a.movimientos[4].importe, Currency(30));
    EXPECT_TRUE(a.cuadra());
}

TEST(AsientoVenta, ALineWithoutASaleCreditsOnlyItsIVA) {
    // A complementary document's IVA difference beside an ordinary line: no
    // abono of zero to a sales subaccount, and the entry still balances.
    DocumentoVenta d;
    d.tipoMoneda = QStringLiteral("Pesos");
    d.lineas = {lineaAsientoVenta("0", "10", "10"), lineaAsientoVenta("100", "16", "116")};
    d.lineas[0].idCuentaVentas = 0;
    d.lineas[0].idCuentaIVA = 601;
    d.totalPagar = Currency(126);
    const AsientoVenta a = asientoVenta(d, kCuentasAsientoVenta);
    ASSERT_TRUE(a.error.isEmpty());
    ASSERT_EQ(a.movimientos.size(), 4);
    EXPECT_EQ(a.movimientos[1].cuenta, 601);
    EXPECT_EQ(a.movimientos[1].importe, Currency(10));
    for (const MovimientoVenta &m : a.movimientos) EXPECT_GT(m.importe, Currency());
    EXPECT_TRUE(a.cuadra());
}
