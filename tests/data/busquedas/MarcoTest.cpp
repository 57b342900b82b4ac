// What every lookup shares: prepared statements that survive a re-pointed
// connection, literal LIKE patterns, and the error text left alone.
#include "tests/data/busquedas/BusquedasFixture.h"

#include "data/TfuncBusquedas.h"
#include "database/DatabaseBuilder.h"

namespace {

using qv::test::Busquedas;

// Checks the two static pattern helpers without a database, then uses the shared fixture to run
// lookups across a reconnect, after misses and with no login state. Escaping has to cover the
// backslash itself as well as % and _, so 20%_a\b becomes 20\%\_a\\b.
TEST(TfuncBusquedasLike, SpecialCharactersAreEscaped) {
    EXPECT_EQ(TfuncBusquedas::textoLiteralLike(QStringLiteral("20%_a\\b")), QStringLiteral("20\\%\\_a\\\\b"));
    EXPECT_EQ(TfuncBusquedas::patronContiene(QStringLiteral("o'neil")), QStringLiteral("%o'neil%"));
    EXPECT_EQ(TfuncBusquedas::patronContiene(QString()), QStringLiteral("%%"));
}

TEST_F(Busquedas, StatementsArePreparedAgainAfterTheConnectionIsRepointed) {
    const int id = f().BuscaRFC(QStringLiteral("COSC8001137NA"));
    ASSERT_GT(id, 0);
    // Repeats the lookup so that its statement has been used several times before the connection
    // is dropped.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f().BuscaRFC(QStringLiteral("COSC8001137NA")), id);
    business().disconnect();
    qv::database::DatabaseBuilder::connect(business(), endpoint(), QString::fromLatin1(qv::database::DemoFirmDatabase));
    EXPECT_EQ(f().BuscaRFC(QStringLiteral("COSC8001137NA")), id);
    int cta = 0;
    // This lookup first runs after the reconnect, so it covers a statement with no earlier use.
    EXPECT_GT(f().IDClientePorNombre(QStringLiteral("carlos cortés soto"), cta), 0);
}

TEST_F(Busquedas, LookupsLeaveTheErrorTextAlone) {
    f().MensajeError = QStringLiteral("texto anterior");
    int cta = 0;
    QString t;
    f().BuscaRFC(QStringLiteral("NOEXISTE"));
    f().IDClientePorNombre(QStringLiteral("NADIE"), cta);
    f().RFCGenerico(QStringLiteral("Extranjero"), t);
    f().IDCatFormaPagoPorClave(QStringLiteral("ZZ"), t);
    EXPECT_EQ(f().MensajeError, QStringLiteral("texto anterior"));
}

TEST_F(Busquedas, ALookupWithoutLoginStateFailsLoudly) {
    dbmAdministrativo = nullptr;
    EXPECT_THROW(f().BuscaRFC(QStringLiteral("X")), std::logic_error);
    // EXPECT_THROW does not end the test, so this line is reached even on failure and the global
    // points to the fixture's object again.
    dbmAdministrativo = dbm_.get();
}

}  // namespace
