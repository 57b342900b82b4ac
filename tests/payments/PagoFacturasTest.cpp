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
        const char *R, *S, *T, *F, *fluctFactura, *total, *iva;
        const char *W, *fluct, *G;  // proposal
        QStringList lineas;         // "Tipo cuenta importe" in posting order
        const char *aplicado;       // the payment line's amount
    };
    // clang-format off
    const std::vector<Caso> casos{
        // Pesos from pesos: 1,000.00 of an invoice of 1,740.00 (240.00 IVA).
        {"PP", false, true, "1000", "1500", "0", "0", "0", "1740", "240", "1000", "0", "0",
         {"Abono IVAPorRecuperar 137.93", "Cargo IVARecuperado 137.93", "Cargo Proveedor 1000.00"}, "1000"},
        // Dollars from pesos: 116.00 USD registered at 17.00, paid at 18.50.
        {"DP pérdida", true, true, "2146", "116", "18.5", "17", "1856", "116", "16", "116", "1856", "174",
         {"Abono IVAPorRecuperar 272.00", "Cargo IVARecuperado 272.00", "Cargo Proveedor 116.00",
          "Cargo FluctuacionProveedor 1856.00", "Cargo PerdidaCambiaria 174.00"}, "2146"},
        // The same invoice registered at 18.50 and paid at 17.00: a gain.
        {"DP ganancia", true, true, "1972", "116", "17", "18.5", "2030", "116", "16", "116", "2030", "-174",
         {"Abono IVAPorRecuperar 296.00", "Cargo IVARecuperado 296.00", "Cargo Proveedor 116.00",
          "Cargo FluctuacionProveedor 2030.00", "Abono GananciaCambiaria 174.00"}, "1972"},
        // Dollars from dollars: 100.00 of 116.00 USD registered at 17.00, paid at 18.50.
        {"DD", true, false, "100", "116", "18.5", "17", "1856", "116", "16", "100", "1600", "0",
         {"Abono IVAPorRecuperar 234.43", "Cargo IVARecuperado 234.43", "Cargo Proveedor 100.00",
          "Abono FluctuacionBanco 1750.00", "Cargo FluctuacionProveedor 1600.00", "Cargo PerdidaCambiaria 150.00"},
         "100"},
        // Pesos from dollars: 1,160.00 pesos paid with 58.00 USD at 20.00.
        {"PD", false, false, "100", "1160", "20", "0", "0", "1160", "160", "58", "1102", "0",
         {"Abono IVAPorRecuperar 160.00", "Cargo IVARecuperado 160.00", "Cargo Proveedor 1160.00",
          "Abono FluctuacionBanco 1102.00"}, "58"},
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
    const PropuestaFila p = revaluaDP(c("50"), c("18.5"), c("17"));
    EXPECT_EQ(p.fluctuacion, c("800"));
    EXPECT_EQ(p.perdidaUtilidad, c("75"));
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
