// The journal entry of a waybill's save and its carta porte ids, as tables
// of cases: the movements each waybill posts (freight with and without
// retention, several charges, a discount, the cancelled customer posting
// none), always balanced; a missing account posts nothing and says which.
#include "freight/AsientoGuia.h"
#include "documents/IdentificadoresCP.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace qv::freight;
using qv::Currency;

// Amounts are written as plain ASCII decimals, so a table can state a cent as "0.01" without a
// double literal.
Currency importeAsiento(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// The customer's subaccount is 100.
CuentasGuia cuentasAsiento() {
    // Charge i gets account 10 + i, so freight is 10, insurance 11 and motorways 15. That block
    // must stay clear of 100, 200 and 300, because the tests tell a charge's own credit from the
    // other movements by the account number alone.
    CuentasGuia k;
    k.IDSubCtaIVAPorCobrar = 200, k.IDSubCtaAnticipoIVA = 300;
    for (int i = 0; i < NumCargos; ++i) k.IDSubCtaCargo[i] = 10 + i;
    return k;
}

// "tipo cuenta importe" per movement.
QStringList movimientosAsiento(const AsientoGuia &a) {
    // The list keeps the order of the movements and prints two decimals, so a comparison fixes the
    // order of posting as well as the figures.
    QStringList r;
    for (const MovimientoGuia &m : a.movimientos)
        r << QStringLiteral("%1 %2 %3").arg(m.tipo).arg(m.cuenta).arg(m.importe.toString(2));
    return r;
}

TEST(AsientoGuia, MovementsOfEachWaybillBalance) {
    const struct {
        const char *caso;
        const char *flete, *seguro, *autopistas, *descuento;
        bool moral, cancelada;
        // In the third row the retention is 4 % of the discounted freight alone, (1000 - 100) x 4
        // % = 36, and the customer owes 900 + 144 - 36 + 50 + 8 + 200 + 32 = 1298. An empty list
        // stands for no entry at all.
        QStringList esperados;
    } casos[] = {
        {"freight alone",
         "1000",
         "0",
         "0",
         "0",
         false,
         false,
         {"Cargo 100 1160.00", "Abono 10 1000.00", "Abono 200 160.00"}},
        {"freight with retention",
         "1000",
         "0",
         "0",
         "0",
         true,
         false,
         {"Cargo 100 1120.00", "Abono 10 1000.00", "Abono 200 160.00", "Cargo 300 40.00"}},
        {"several charges, discount off the freight",
         "1000",
         "50",
         "200",
         "100",
         true,
         false,
         {"Cargo 100 1298.00", "Abono 10 900.00", "Abono 200 144.00", "Cargo 300 36.00", "Abono 11 50.00",
          "Abono 200 8.00", "Abono 15 200.00", "Abono 200 32.00"}},
        {"cancelled customer", "1000", "50", "0", "0", false, true, {}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        CargosGuia g;
        g.Flete = importeAsiento(k.flete), g.CargoSeguro = importeAsiento(k.seguro),
        g.CargoAutopistas = importeAsiento(k.autopistas);
        DatosTotalesGuia d;
        d.ImporteDescuento = importeAsiento(k.descuento), d.PorcentajeIVAAnual = Currency(16), d.ClienteMoral = k.moral;
        const TotalesGuia t = CalculoGuia::CalculaTotales(g, d);
        EXPECT_EQ(validaIVADetalle(t), QString());
        const AsientoGuia a = asientoGuia(t, cuentasAsiento(), 100, k.cancelada);
        // A cancelled customer is no error: both the text and the movements are empty, while a
        // missing account leaves the movements empty and fills the text.
        EXPECT_EQ(a.error, QString());
        EXPECT_EQ(movimientosAsiento(a), k.esperados);
        // For the third row the debits are 1298 + 36 = 1334 and the credits 900 + 144 + 50 + 8 +
        // 200 + 32 = 1334. An entry without movements has to count as balanced too.
        EXPECT_TRUE(a.cuadra());
        // Only a charge's own credit carries the IVA rate.
        for (const MovimientoGuia &m : a.movimientos)
            EXPECT_EQ(m.porcIVA, m.cuenta >= 10 && m.cuenta < 10 + NumCargos ? Currency(16) : Currency());
    }
}

TEST(AsientoGuia, MissingAccountPostsNothing) {
    CargosGuia g;
    // The waybill must need every account the cases take away: the ferry charge uses index 7, and
    // a moral customer brings the retention account in.
    g.Flete = importeAsiento("1000"), g.CargoTransbordadores = importeAsiento("300");
    DatosTotalesGuia d;
    d.PorcentajeIVAAnual = Currency(16), d.ClienteMoral = true;
    const TotalesGuia t = CalculoGuia::CalculaTotales(g, d);
    const struct {
        // The customer's account is passed apart from CuentasGuia, so each case receives both and
        // clears just one of them.
        void (*quita)(CuentasGuia &, int &);
        const char *mensaje;
    } casos[] = {
        {[](CuentasGuia &k, int &) { k.IDSubCtaIVAPorCobrar = 0; }, "No está seleccionada la subuenta de IVA. "},
        {[](CuentasGuia &k, int &) { k.IDSubCtaAnticipoIVA = 0; },
         "No está seleccionada la subuenta de Retenciones de IVA. "},
        {[](CuentasGuia &, int &cliente) { cliente = 0; }, " No está seleccionada la cuenta del cliente. "},
        {[](CuentasGuia &k, int &) { k.IDSubCtaCargo[0] = 0; }, "No está seleccionada la subcuenta de Flete. "},
        {[](CuentasGuia &k, int &) { k.IDSubCtaCargo[7] = 0; },
         " No está seleccionada la subcuenta de Transbordadores. "},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.mensaje);
        // Built anew for each case, so exactly one account is missing and the message can name
        // only that one.
        CuentasGuia cu = cuentasAsiento();
        int cliente = 100;
        k.quita(cu, cliente);
        const AsientoGuia a = asientoGuia(t, cu, cliente, false);
        // The text is compared whole, with its leading and trailing spaces.
        EXPECT_EQ(a.error, QString::fromUtf8(k.mensaje));
        EXPECT_TRUE(a.movimientos.isEmpty());
    }
}

TEST(AsientoGuia, TaxDetailMustAddUp) {
    CargosGuia g;
    g.Flete = importeAsiento("1000");
    DatosTotalesGuia d;
    d.PorcentajeIVAAnual = Currency(16), d.ClienteMoral = true;
    TotalesGuia t = CalculoGuia::CalculaTotales(g, d);
    // Only the totals are raised by a cent; the detail keeps its figures. Both differences come
    // back in one text, so the first must not hide the second.
    t.IVA = t.IVA + importeAsiento("0.01");
    t.RetIVA = t.RetIVA + importeAsiento("0.01");
    EXPECT_EQ(validaIVADetalle(t),
              QStringLiteral("El IVA global es diferente al IVA detalle. La Retención del IVA global es diferente a la "
                             "Retención del IVA detalle. Verifique que estén correctos el IVA y/o Retención de IVA. "));
}

}  // namespace

namespace {

// Carta porte ids: 36 characters, "CCC" and the GUID's groups, new each time.
TEST(IdentificadoresCP, CartaPorteIdsAreNewAndShaped) {
    // The groups add up to 8 + 4 + 4 + 4 + 12 digits and four hyphens, 36 characters; "CCC" takes
    // the first three places of the first group. Lower-case digits do not match.
    const QRegularExpression forma(QStringLiteral("^CCC[0-9A-F]{5}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString a = qv::documents::generaIdCCP(), b = qv::documents::generaIdCCP();
    EXPECT_EQ(a.size(), 36);
    EXPECT_TRUE(forma.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

TEST(IdentificadoresCP, LocationIdsPadToSixDigits) {
    const struct {
        bool origen;
        qint64 numero;
        // Six digits is a minimum width, not a limit: 7 is padded to 000007, while the seven
        // digits of 1234567 are kept whole.
        const char *id;
    } casos[] = {{true, 7, "OR000007"}, {false, 42, "DE000042"}, {true, 1234567, "OR1234567"}};
    for (const auto &k : casos) EXPECT_EQ(qv::documents::idUbicacionCP(k.origen, k.numero), QString::fromLatin1(k.id));
}

}  // namespace
