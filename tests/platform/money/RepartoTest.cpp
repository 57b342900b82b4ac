#include "platform/money/Reparto.h"

#include <gtest/gtest.h>

#include <random>

using qv::Currency;
using qv::Rate;

namespace {
Currency c(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}
}  // namespace

// Each piece is converted and rounded once: 10.00 × 17.2345 = 172.345 is
// 172.35; 0.0495 × 0.1 = 0.00495 is 0.00 (rounding first to four decimals,
// 0.0050, and then to two would give 0.01).
TEST(Reparto, PesosOfAPieceAreRoundedOnceToCents) {
    struct Case {
        const char *importe, *tipoCambio, *pesos;
    };
    const Case cases[] = {
        {"10.00", "17.2345", "172.3500"}, {"1.60", "17.2345", "27.5800"},  // 27.5752
        {"0.0495", "0.1000", "0.0000"},   {"-10.00", "17.2345", "-172.3500"},
        {"57.14", "17.5000", "999.9500"}, {"1.0050", "1.0000", "1.0100"},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(qv::enPesos(c(k.importe), c(k.tipoCambio)), c(k.pesos)) << k.importe << " × " << k.tipoCambio;
        EXPECT_EQ(qv::enPesos(c(k.importe), Rate::fromString(QString::fromLatin1(k.tipoCambio))), c(k.pesos))
            << k.importe << " × " << k.tipoCambio;
    }
    // Six decimals of a published rate: 100.00 × 17.123456 = 1,712.3456.
    EXPECT_EQ(qv::enPesos(c("100.00"), Rate::fromString(QStringLiteral("17.123456"))), c("1712.35"));
}

// The fluctuation is whatever balances the pesos pieces of an entry against
// the document's own amount.  Two lines of USD 10.00 + 1.60 IVA at 17.2345:
//  - the document's amounts as its CFDI states them, each converted once:
//    subtotal 20.00 × 17.2345 = 344.69, IVA 3.20 × 17.2345 = 55.15, 399.84
//    in all, the total converted at once (23.20 × 17.2345 = 399.8404);
//  - each line's amounts converted on their own give 172.35 + 27.58 twice,
//    399.86, two cents more: the entry balances either way, with the
//    fluctuation of its own pieces.
TEST(Reparto, TheFluctuationIsWhatBalancesThePesosPieces) {
    const Currency tc = c("17.2345");
    const Currency total = c("23.20");
    const Currency documento = qv::enPesos(c("20.00"), tc) + qv::enPesos(c("3.20"), tc);
    EXPECT_EQ(documento, c("399.84"));
    EXPECT_EQ(qv::fluctuacionCambiaria(documento, total), c("376.64"));
    Currency porLinea;
    for (int linea = 0; linea < 2; ++linea) porLinea += qv::enPesos(c("10.00"), tc) + qv::enPesos(c("1.60"), tc);
    EXPECT_EQ(porLinea, c("399.86"));
    EXPECT_EQ(qv::fluctuacionCambiaria(porLinea, total), c("376.66"));
    for (const Currency pesos : {documento, porLinea})
        EXPECT_EQ(total + qv::fluctuacionCambiaria(pesos, total), pesos);
}

TEST(Reparto, PiecesAddUpToTheWhole) {
    struct Case {
        const char *total;
        std::vector<const char *> pesos, piezas;
    };
    const std::vector<Case> cases = {
        // 1,000.00 in three equal pieces: 333.33, 333.33 and what is left.
        {"1000.00", {"1", "1", "1"}, {"333.33", "333.33", "333.34"}},
        // 100.00 over 1/3 and 2/3: 33.33 and 66.67.
        {"100.00", {"10.00", "20.00"}, {"33.33", "66.67"}},
        // A weight of zero gets nothing, even last: the last weighed piece closes.
        {"0.05", {"3", "0", "3", "0"}, {"0.03", "0.00", "0.02", "0.00"}},
        // A discount line: 90.00 over 100.00 and −10.00 of weight (Σ 90.00).
        {"45.00", {"100.00", "-10.00"}, {"50.00", "-5.00"}},
        {"0.00", {"0", "0"}, {"0.00", "0.00"}},
        {"-10.00", {"1", "2"}, {"-3.33", "-6.67"}},
    };
    for (const Case &k : cases) {
        std::vector<Currency> pesos;
        for (const char *p : k.pesos) pesos.push_back(c(p));
        const std::vector<Currency> piezas = qv::reparte(c(k.total), pesos);
        ASSERT_EQ(piezas.size(), k.piezas.size()) << k.total;
        for (std::size_t i = 0; i < piezas.size(); ++i) EXPECT_EQ(piezas[i], c(k.piezas[i])) << k.total << " #" << i;
    }
    EXPECT_THROW(qv::reparte(c("1.00"), {c("1"), c("-1")}), std::domain_error);
}

// Any split of a cent amount over odd weights gives cent pieces that add up.
TEST(Reparto, RandomSplitsKeepTheWholeInCents) {
    std::mt19937 rng(20261230);
    std::uniform_int_distribution<std::int64_t> centavos(1, 100000000), peso(1, 9999999);
    std::uniform_int_distribution<int> cuantas(1, 30);
    for (int vuelta = 0; vuelta < 2000; ++vuelta) {
        const Currency total = Currency::fromRaw(centavos(rng) * 100);
        std::vector<Currency> pesos(std::size_t(cuantas(rng)));
        for (Currency &p : pesos) p = Currency::fromRaw(peso(rng));
        Currency suma;
        for (const Currency &p : qv::reparte(total, pesos)) {
            EXPECT_EQ(p.raw() % 100, 0) << "total " << total.toString().toStdString();
            suma += p;
        }
        ASSERT_EQ(suma, total) << "total " << total.toString().toStdString() << ", " << pesos.size() << " piezas";
    }
}

// A credit note's line applied to a 1,160.00 invoice (1,000.00 + 160.00 IVA)
// split as the invoice is, for every amount from 0.01 to the whole: its IVA
// is 160 × applied ÷ 1,160 rounded once to cents (integers here: cents ×
// 160, plus half the divisor, over 1,160) and its subtotal the rest, so the
// line's subtotal and IVA always add up to what it applies.  (The quotient
// first, applied ÷ 1,160 kept to four decimals and then times 1,000 and 160,
// missed it for most amounts: 2.00 ÷ 1,160 is 0.0017, and 1.70 + 0.27 is
// 1.97.)
TEST(Reparto, ANoteLineSplitsAsItsInvoiceForEveryAmount) {
    const Currency iva = c("160.00"), total = c("1160.00");
    for (std::int64_t centavos = 1; centavos <= 116000; ++centavos) {
        const Currency aplicado = Currency::fromRaw(centavos * 100);
        const std::vector<Currency> partes = qv::reparte(aplicado, {iva, total - iva});
        ASSERT_EQ(partes.size(), 2u);
        const Currency esperado = Currency::fromRaw((centavos * 160 + 580) / 1160 * 100);
        ASSERT_EQ(partes[0], esperado) << aplicado.toString(2).toStdString();
        ASSERT_EQ(partes[0] + partes[1], aplicado) << aplicado.toString(2).toStdString();
    }
}

// Foreign trade's goods value in dollars: the concept's amount times the
// document's rate, divided by the pesos of a dollar, rounded once to cents.
TEST(Reparto, DollarsOfAConceptAreItsAmountAtTheRatesRoundedOnce) {
    struct Case {
        const char *importe, *tipoCambio, *tipoCambioUSD, *dolares;
    };
    const Case cases[] = {
        // Pesos: 1,000.00 ÷ 17.5 = 57.142857…
        {"1000.00", "1", "17.5", "57.14"},
        // 2,345.67 ÷ 18.1234 = 129.4277… (18.1234 × 129.43 = 2,345.7117, × 129.42 = 2,345.5305)
        {"2345.67", "1", "18.1234", "129.43"},
        // A dollar invoice at its own rate: the amount itself.
        {"1250.37", "17.2345", "17.2345", "1250.37"},
        // Euros: 500.00 × 20.1234 = 10,061.70, ÷ 17.3456 = 580.0721…
        {"500.00", "20.1234", "17.3456", "580.07"},
        // Half a cent rounds away from zero: 0.35 ÷ 2 = 0.175.
        {"0.35", "1", "2", "0.18"},
        {"-1000.00", "1", "17.5", "-57.14"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(qv::enDolares(c(k.importe), Rate::fromString(QString::fromLatin1(k.tipoCambio)),
                                Rate::fromString(QString::fromLatin1(k.tipoCambioUSD))),
                  c(k.dolares))
            << k.importe << " × " << k.tipoCambio << " ÷ " << k.tipoCambioUSD;
    EXPECT_THROW(qv::enDolares(c("1.00"), Rate(1), Rate()), std::domain_error);
}
