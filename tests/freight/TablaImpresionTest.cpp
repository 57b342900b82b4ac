// The rows a printed document reads: the stored fixed point as the number it
// stands for (790 km, 1 piece, 1000 kg, a rate of 17.1234), the rest as text.
#include "documents/TablaImpresion.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "tests/support/TestDatabase.h"

using namespace qv;

namespace {

// Checks how stored fixed point numbers reach a printed document, first as bare text through
// numeroImpreso and then through a whole view. For the view, a scratch table is filled with typed
// values, tablaDeVista selects the rows of one header into a TableConnection, and the cells are
// read back by column name.
TEST(NumeroImpreso, TheNumberWithoutTrailingZeros) {
    // Zeros go only after the decimal point: 1000.0000 gives 1000 and 2500 stays whole. A point
    // with nothing left behind it goes too, and a negative zero loses its sign.
    const struct {
        const char *almacenado, *impreso;
    } casos[] = {{"790.0000", "790"},   {"1.0000", "1"},      {"1000.0000", "1000"}, {"0.5000", "0.5"},
                 {"-12.2500", "-12.25"}, {"0.0000", "0"},      {"-0.0000", "0"},      {"17.1234000000", "17.1234"},
                 {"2500", "2500"},       {"0.0001", "0.0001"}};
    for (const auto &c : casos)
        EXPECT_EQ(documents::numeroImpreso(QString::fromLatin1(c.almacenado)), QString::fromLatin1(c.impreso))
            << c.almacenado;
}

class TablaImpresion : public qv::test::DatabaseTest {};

TEST_F(TablaImpresion, AViewPrintsItsFixedPointAsTheNumbersTyped) {
    // The amounts are BIGINT columns and the piece count a plain INTEGER, so the view mixes
    // numbers that must be scaled back with one that must print as it stands, 4 as 4.
    db::SchemaRunner::runScript(
        firm(), QStringLiteral("CREATE TABLE \"prueba mercancias\" (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "idcp INTEGER, descripcion TEXT, cantidad BIGINT, pesoenkg BIGINT, distreckm BIGINT, "
                               "numpiezas INTEGER, tipocambio BIGINT);"
                               "CREATE VIEW vista_prueba_mercancias AS SELECT * FROM \"prueba mercancias\""));
    db::Query q(firm(), QStringLiteral("INSERT INTO \"prueba mercancias\" (idcp, descripcion, cantidad, pesoenkg, "
                                       "distreckm, numpiezas, tipocambio) VALUES (7, 'Acero', :c, :p, :d, 4, :t)"));
    // Binding Currency and Rate values, not bare integers, lets the types write their own stored
    // form.
    q.bind(QStringLiteral("c"), Currency(1));
    q.bind(QStringLiteral("p"), Currency(1000));
    q.bind(QStringLiteral("d"), Currency(790));
    q.bind(QStringLiteral("t"), Rate::fromCurrency(Currency::fromString(QStringLiteral("17.1234"))));
    q.exec();
    report::TableConnection t;
    documents::tablaDeVista(t, firm(), QStringLiteral("vista_prueba_mercancias"), QStringLiteral("idcp"), 7);
    ASSERT_EQ(t.open(), 1);
    QStringList nombres;
    for (const report::Column &c : t.columns()) nombres << c.name;
    const QStringList fila = t.row(0);
    // A column name that isn't found gives index -1, for which value() returns an empty string, so
    // a missing column fails the comparison instead of reading out of range.
    const auto valor = [&](const char *c) { return fila.value(nombres.indexOf(QString::fromLatin1(c))); };
    EXPECT_EQ(valor("descripcion"), QStringLiteral("Acero"));
    EXPECT_EQ(valor("cantidad"), QStringLiteral("1"));
    EXPECT_EQ(valor("pesoenkg"), QStringLiteral("1000"));
    EXPECT_EQ(valor("distreckm"), QStringLiteral("790"));
    EXPECT_EQ(valor("numpiezas"), QStringLiteral("4"));
    EXPECT_EQ(valor("tipocambio"), QStringLiteral("17.1234"));
    // The column keeps its numeric type although its cell already reads 790.
    EXPECT_EQ(t.columns().value(nombres.indexOf(QStringLiteral("distreckm"))).type, report::DataType::Currency);
    // No row of another header.
    documents::tablaDeVista(t, firm(), QStringLiteral("vista_prueba_mercancias"), QStringLiteral("idcp"), 8);
    // The same connection is loaded again, so zero rows also shows that the row of header 7 did
    // not stay behind.
    EXPECT_EQ(t.open(), 0);
}

}  // namespace
