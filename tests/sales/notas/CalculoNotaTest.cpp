// The notes registered from paper without a window: each mode's settings,
// the number with its series, the date in the period, the amounts from the
// total and the rate (worked by hand: subtotal = total / (1 + rate / 100)
// in cents, IVA the rest, LIVA art. 1) and the amount an invoice row
// proposes.
#include "platform/money/AmountText.h"
#include "sales/notas/CalculoNota.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::sales;

namespace {

Currency c(const char *texto) {
    return importeDeTexto(QString::fromLatin1(texto));
}

TEST(CalculoNota, EachModeTakesItsAccountsEntryTypeAndCaptions) {
    struct Caso {
        const char *nota, *persona, *cuentaIVA, *filtro, *poliza, *columna, *titulo, *etiqueta;
    };
    const Caso casos[] = {
        {"Cargo", "Cliente", "IVA POR COBRAR", "filtronotacargocte", "Dev. S/Ventas", "Cargo", "NOTAS DE CARGO",
         "Cliente"},
        {"Cargo", "Proveedor", "IVA POR RECUPERAR", "filtronotacargoprov", "Dev. S/Compras", "Cargo", "NOTAS DE CARGO",
         "Proveedor"},
        {"Crédito", "Cliente", "IVA RECUPERADO", "filtronotacredcte", "Dev. S/Ventas", "Crédito", "NOTAS DE CRÉDITO",
         "Cliente"},
        {"Crédito", "Proveedor", "IVA POR RECUPERAR", "filtronotacredprov", "Dev. S/Compras", "Crédito",
         "NOTAS DE CRÉDITO", "Proveedor"},
        // Compared upper-cased and trimmed, with or without the accent.
        {" credito ", " proveedor", "IVA POR RECUPERAR", "filtronotacredprov", "Dev. S/Compras", "Crédito",
         "NOTAS DE CRÉDITO", "Proveedor"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.nota) + " " + k.persona);
        const ModoNota m = ModoNota::de(QString::fromUtf8(k.nota), QString::fromUtf8(k.persona));
        EXPECT_EQ(m.cuentaIVA, QString::fromUtf8(k.cuentaIVA));
        EXPECT_EQ(m.filtro, QString::fromUtf8(k.filtro));
        EXPECT_EQ(m.tipoPoliza, QString::fromUtf8(k.poliza));
        EXPECT_EQ(m.columnaAplicado, QString::fromUtf8(k.columna));
        EXPECT_EQ(m.titulo, QString::fromUtf8(k.titulo));
        EXPECT_EQ(m.persona, QString::fromUtf8(k.etiqueta));
    }
    EXPECT_EQ(ModoNota::de(QStringLiteral("Cargo"), QStringLiteral("Proveedor")).botonAlta,
              QStringLiteral("Alta de Proveedores"));
}

TEST(CalculoNota, NumberSplitsItsSeries) {
    struct Caso {
        const char *texto, *serie;
        int numero;
        bool mensaje;
    };
    const Caso casos[] = {
        {"FA1020", "FA", 1020, false}, {"1020", "", 1020, false}, {"FA", "FA", 0, true},
        {"A-0", "A-", 0, true},        {"B12x", "B", 0, true},    {"", "", 0, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto);
        const NumeroNota n = NumeroNota::de(QString::fromLatin1(k.texto));
        EXPECT_EQ(n.serie, QString::fromLatin1(k.serie));
        EXPECT_EQ(n.numero, k.numero);
        EXPECT_EQ(!n.mensaje.isEmpty(), k.mensaje);
    }
    EXPECT_EQ(NumeroNota::de(QStringLiteral("FA")).mensaje,
              QStringLiteral("No se localizó en número de la nota. Nota (FA). "));
}

TEST(CalculoNota, DayMustFallInThePeriodsMonth) {
    EXPECT_EQ(DiaNota::de(2026, 6, 30).fecha, QDate(2026, 6, 30));
    EXPECT_TRUE(DiaNota::de(2026, 6, 30).mensaje.isEmpty());
    EXPECT_EQ(DiaNota::de(2026, 6, 31).mensaje, QStringLiteral("Capture un número válido de día"));
    EXPECT_FALSE(DiaNota::de(2026, 6, 31).fecha.isValid());
    EXPECT_EQ(DiaNota::de(2028, 2, 29).fecha, QDate(2028, 2, 29));
    EXPECT_EQ(DiaNota::de(2026, 2, 29).mensaje, QStringLiteral("Capture un número válido de día"));
    // Day 0 (blank) gives no date and no message.
    EXPECT_FALSE(DiaNota::de(2026, 6, 0).fecha.isValid());
    EXPECT_TRUE(DiaNota::de(2026, 6, 0).mensaje.isEmpty());
}

TEST(CalculoNota, AmountsFromTheTotalAndTheRate) {
    struct Caso {
        const char *total, *tasa, *subtotal, *iva, *fijo;
    };
    const Caso casos[] = {
        {"116", "16", "100", "16", "16"},
        {"100", "16", "86.21", "13.79", "16"},
        {"100", "0", "100", "0", "0"},      // "¿Tiene IVA?" "No"
        {"108", "8", "100", "8", "8"},      // border region
        {"0.01", "16", "0.01", "0", "16"},  // 0.00862 rounds to a cent
        {"1234567.89", "16", "1064282.66", "170285.23", "16"},
        {"-116", "16", "0", "-116", "16"},  // never below 0
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.total) + " al " + k.tasa);
        const ImportesNota i = ImportesNota::deTotal(c(k.total), c(k.tasa));
        EXPECT_EQ(i.subtotal, c(k.subtotal));
        EXPECT_EQ(i.iva, c(k.iva));
        EXPECT_EQ(i.total, c(k.total));
        EXPECT_EQ(nomFijoIVA(c(k.tasa)), QString::fromLatin1(k.fijo));
    }
    // Once the subtotal was typed the total follows subtotal and IVA.
    const ImportesNota s = ImportesNota::deSubtotal(c("100.004"), c("16"));
    EXPECT_EQ(s.total, c("116"));
    EXPECT_EQ(ImportesNota::deSubtotal(c("10"), c("-20")).total, Currency());
}

// A credit note of 500.00 over an invoice with balance 300.00 proposes
// 300.00 and leaves 200.00; a second invoice of 1,000.00 takes those 200.00;
// the same invoice typed again in its row may take up to the balance plus
// what the row held.
TEST(CalculoNota, RowProposesWhatIsLeftUpToTheInvoiceBalance) {
    EXPECT_EQ(aplicadoPropuesto(c("500"), Currency(), c("300"), true), c("300"));
    EXPECT_EQ(aplicadoPropuesto(c("200"), Currency(), c("1000"), true), c("200"));
    EXPECT_EQ(aplicadoPropuesto(c("0"), c("300"), c("300"), true), c("300"));
    EXPECT_EQ(aplicadoPropuesto(c("50"), c("300"), c("1000"), true), c("350"));
    // Nothing left: a customer's row proposes 0; a supplier's keeps what the
    // arithmetic gives (counted in the balance, never saved).
    EXPECT_EQ(aplicadoPropuesto(c("-20"), Currency(), c("300"), true), Currency());
    EXPECT_EQ(aplicadoPropuesto(c("-20"), Currency(), c("300"), false), c("-20"));
}

}  // namespace
