// The supplier-invoice rows of a payment without a database: the amount
// proposed for each currency case, its fluctuation and gain or loss, and the
// ledger lines of the row, against amounts worked by hand; the date rule of
// paid documents.
#include "payments/PagoFacturas.h"

#include <gtest/gtest.h>

using qv::Currency;
using namespace qv::payments;

namespace {

Currency c(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

QString cuenta(CuentaLinea l) {
    switch (l) {
        case CuentaLinea::IVAPorRecuperar:
            return QStringLiteral("IVAPorRecuperar");
        case CuentaLinea::IVARecuperado:
            return QStringLiteral("IVARecuperado");
        case CuentaLinea::Proveedor:
            return QStringLiteral("Proveedor");
        case CuentaLinea::FluctuacionBanco:
            return QStringLiteral("FluctuacionBanco");
        case CuentaLinea::FluctuacionProveedor:
            return QStringLiteral("FluctuacionProveedor");
        case CuentaLinea::PerdidaCambiaria:
            return QStringLiteral("PerdidaCambiaria");
        case CuentaLinea::GananciaCambiaria:
            return QStringLiteral("GananciaCambiaria");
    }
    return {};
}

TEST(PagoFacturas, EachCurrencyCaseProposesAndPostsTheHandWorkedAmounts) {
    struct Caso {
        const char *caso;
        bool enDolares, enPesos;
        const char *R, *S, *T, *F, *fluctFactura, *total, *iva, *ivaPesos;
        const char *W, *fluct, *G;  // proposal
        QStringList lineas;         // "Tipo cuenta importe" in posting order
        const char *aplicado;       // the payment line's amount
    };
    // clang-format off
    const std::vector<Caso> casos{
        // Pesos from pesos: 1,000.00 of an invoice of 1,740.00 (240.00 IVA)
        // of which 240.00 was paid before: 240 × 1,240 ÷ 1,740 = 171.03 less
        // 240 × 240 ÷ 1,740 = 33.10 is 137.93.
        {"PP", false, true, "1000", "1500", "0", "0", "0", "1740", "240", "0", "1000", "0", "0",
         {"Abono IVAPorRecuperar 137.93", "Cargo IVARecuperado 137.93", "Cargo Proveedor 1000.00"}, "1000"},
        // Dollars from pesos: 116.00 USD registered at 17.00, paid at 18.50.
        {"DP pérdida", true, true, "2146", "116", "18.5", "17", "1856", "116", "16", "0", "116", "1856", "174",
         {"Abono IVAPorRecuperar 272.00", "Cargo IVARecuperado 272.00", "Cargo Proveedor 116.00",
          "Cargo FluctuacionProveedor 1856.00", "Cargo PerdidaCambiaria 174.00"}, "2146"},
        // The same invoice registered at 18.50 and paid at 17.00: a gain.
        {"DP ganancia", true, true, "1972", "116", "17", "18.5", "2030", "116", "16", "0", "116", "2030", "-174",
         {"Abono IVAPorRecuperar 296.00", "Cargo IVARecuperado 296.00", "Cargo Proveedor 116.00",
          "Cargo FluctuacionProveedor 2030.00", "Abono GananciaCambiaria 174.00"}, "1972"},
        // Dollars from dollars: 100.00 of 116.00 USD registered at 17.00, paid
        // at 18.50.  The IVA's 272.00 pesos (16 × 17) take 272 × 100 ÷ 116 =
        // 234.48 (once 234.43: the dollars' share rounded to 13.79 first,
        // then × 17, so the invoice's last payment did not clear it).
        {"DD", true, false, "100", "116", "18.5", "17", "1856", "116", "16", "0", "100", "1600", "0",
         {"Abono IVAPorRecuperar 234.48", "Cargo IVARecuperado 234.48", "Cargo Proveedor 100.00",
          "Abono FluctuacionBanco 1750.00", "Cargo FluctuacionProveedor 1600.00", "Cargo PerdidaCambiaria 150.00"},
         "100"},
        // Pesos from dollars: 1,160.00 pesos paid with 58.00 USD at 20.00.
        {"PD", false, false, "100", "1160", "20", "0", "0", "1160", "160", "0", "58", "1102", "0",
         {"Abono IVAPorRecuperar 160.00", "Cargo IVARecuperado 160.00", "Cargo Proveedor 1160.00",
          "Abono FluctuacionBanco 1102.00"}, "58"},
        // A dollar invoice of one line registered at 17.2345: subtotal
        // 1,064.28 and IVA 170.28, total 1,234.56 USD.  In pesos 1,064.28 ×
        // 17.2345 = 18,342.33366 → 18,342.33 and 170.28 × 17.2345 =
        // 2,934.69066 → 2,934.69, 21,277.02 in all; its fluctuation
        // 21,277.02 − 1,234.56 = 20,042.46.
        // Paid from dollars at 18.0123, first 345.67: fluctuation 20,042.46 ×
        // 345.67 ÷ 1,234.56 = 5,611.7784 → 5,611.78; IVA 2,934.69 × 345.67 ÷
        // 1,234.56 = 821.6970 → 821.70; the dollars' pesos 345.67 × 18.0123
        // = 6,226.311741 → 6,226.31, the bank's fluctuation 6,226.31 −
        // 345.67 = 5,880.64, the loss 5,880.64 − 5,611.78 = 268.86.
        // Charges 821.70 + 345.67 + 5,611.78 + 268.86 = 7,048.01 = credits
        // 821.70 + 5,880.64 + the bank's 345.67.
        {"DD cuatro decimales", true, false, "345.67", "1234.56", "18.0123", "17.2345", "20042.46", "1234.56",
         "170.28", "2934.69", "345.67", "5611.78", "0",
         {"Abono IVAPorRecuperar 821.70", "Cargo IVARecuperado 821.70", "Cargo Proveedor 345.67",
          "Abono FluctuacionBanco 5880.64", "Cargo FluctuacionProveedor 5611.78", "Cargo PerdidaCambiaria 268.86"},
         "345.67"},
        // Then the 888.89 left: it takes what is left of the fluctuation,
        // 20,042.46 − 5,611.78 = 14,430.68, and of the IVA, 2,934.69 − 821.70
        // = 2,112.99, so both accounts clear; 888.89 × 18.0123 =
        // 16,010.953347 → 16,010.95, the bank's 15,122.06, the loss
        // 15,122.06 − 14,430.68 = 691.38.
        {"DD que liquida", true, false, "1000", "888.89", "18.0123", "17.2345", "20042.46", "1234.56", "170.28",
         "2934.69", "888.89", "14430.68", "0",
         {"Abono IVAPorRecuperar 2112.99", "Cargo IVARecuperado 2112.99", "Cargo Proveedor 888.89",
          "Abono FluctuacionBanco 15122.06", "Cargo FluctuacionProveedor 14430.68",
          "Cargo PerdidaCambiaria 691.38"},
         "888.89"},
        // The same invoice paid with 6,000.00 pesos at 18.0123: they buy
        // 6,000 ÷ 18.0123 = 333.1057, 333.10 whole cents; its fluctuation
        // 20,042.46 × 333.10 ÷ 1,234.56 = 5,407.7108 → 5,407.71, its IVA
        // 2,934.69 × 333.10 ÷ 1,234.56 = 791.8167 → 791.82; the bank pays
        // 333.10 × 18.0123 = 5,999.89713 → 5,999.90, the loss 5,999.90 −
        // 333.10 − 5,407.71 = 259.09.
        {"DP cuatro decimales", true, true, "6000", "1234.56", "18.0123", "17.2345", "20042.46", "1234.56", "170.28",
         "2934.69", "333.10", "5407.71", "259.09",
         {"Abono IVAPorRecuperar 791.82", "Cargo IVARecuperado 791.82", "Cargo Proveedor 333.10",
          "Cargo FluctuacionProveedor 5407.71", "Cargo PerdidaCambiaria 259.09"},
         "5999.90"},
    };
    // clang-format on
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        const CasoMoneda caso = casoMoneda(k.enDolares, k.enPesos);
        const Currency R = c(k.R), T = c(k.T);
        const Currency RD = caso == CasoMoneda::DD ? R : (k.enPesos && T > Currency() ? R / T : Currency());
        const PropuestaFila p = proponeFila(caso, R, RD, c(k.S), T, c(k.F), c(k.fluctFactura), c(k.total));
        EXPECT_EQ(p.W, c(k.W));
        EXPECT_EQ(p.fluctuacion, c(k.fluct));
        EXPECT_EQ(p.perdidaUtilidad, c(k.G));

        FilaFactura f;
        f.enDolares = k.enDolares;
        f.pagaEnPesos = k.enPesos;
        f.total = c(k.total);
        f.ivaFactura = c(k.iva);
        f.ivaPesosFactura = c(k.ivaPesos);
        f.saldo = c(k.S);
        f.subCtaIVA = QStringLiteral("16");
        f.tipoCambioFactura = c(k.F);
        f.pagado = p.W;
        f.fluctuacion = p.fluctuacion;
        f.perdidaUtilidad = p.perdidaUtilidad;
        QStringList lineas;
        for (const LineaFactura &l : lineasDeFila(f, T, QStringLiteral("Bienes")))
            lineas << QStringLiteral("%1 %2 %3").arg(l.tipo, cuenta(l.cuenta), l.importe.toString(2));
        EXPECT_EQ(lineas, k.lineas);
        EXPECT_EQ(importeAplicado(f), c(k.aplicado));
    }
}

TEST(PagoFacturas, WhatRemainsAfterARowAndTheRevaluationOfAnEditedDollarRow) {
    Currency R = c("3000"), RD;
    restaPropuesta(CasoMoneda::DP, {c("116"), c("1856"), c("174"), c("2146")}, c("18.5"), R, RD);
    EXPECT_EQ(R, c("854"));
    EXPECT_EQ(RD, c("46.1622"));
    R = c("100");
    restaPropuesta(CasoMoneda::DD, {c("100"), c("1600"), c("0"), c("0")}, c("18.5"), R, RD);
    EXPECT_EQ(R, Currency());
    EXPECT_EQ(RD, Currency());
    // 50.00 USD typed over a row registered at 17.00, paid at 18.50.
    // Without the invoice's fluctuation: 50 × 17 − 50 = 800.00, the loss
    // 50 × 18.5 − 50 − 800 = 75.00.
    const PropuestaFila p = revaluaDP(c("50"), c("18.5"), c("17"), Currency(), Currency(), Currency());
    EXPECT_EQ(p.fluctuacion, c("800"));
    EXPECT_EQ(p.perdidaUtilidad, c("75"));
    // 567.89 USD typed over the balance 888.89 of the invoice of 1,234.56
    // whose fluctuation is 20,042.46 (registered at 17.2345), paid at
    // 18.0123: 345.67 paid before, so 20,042.46 × 913.56 ÷ 1,234.56 =
    // 14,831.1866 → 14,831.19 less 20,042.46 × 345.67 ÷ 1,234.56 =
    // 5,611.7784 → 5,611.78 is 9,219.41; the bank 567.89 × 18.0123 =
    // 10,229.005047 → 10,229.01, the loss 10,229.01 − 567.89 − 9,219.41 =
    // 441.71.
    const PropuestaFila q =
        revaluaDP(c("567.89"), c("18.0123"), c("17.2345"), c("20042.46"), c("888.89"), c("1234.56"));
    EXPECT_EQ(q.fluctuacion, c("9219.41"));
    EXPECT_EQ(q.importePesosDia, c("10229.01"));
    EXPECT_EQ(q.perdidaUtilidad, c("441.71"));
    // Nothing left to apply proposes nothing.
    EXPECT_EQ(
        proponeFila(CasoMoneda::PP, Currency(), Currency(), c("100"), Currency(), Currency(), Currency(), c("100")).W,
        Currency());
}

TEST(PagoFacturas, ALaterDocumentIsRefusedOnlyWhenYearAndMonthBothDiffer) {
    struct Caso {
        QDate documento;
        bool posterior;
    };
    const QDate pago(2024, 6, 20);
    for (const Caso &k :
         {Caso{QDate(2024, 6, 30), false}, Caso{QDate(2024, 7, 1), false}, Caso{QDate(2025, 6, 1), false},
          Caso{QDate(2025, 7, 1), true}, Caso{QDate(2023, 1, 1), false}})
        EXPECT_EQ(fechaPosterior(k.documento, pago), k.posterior) << k.documento.toString().toStdString();
}

}  // namespace
