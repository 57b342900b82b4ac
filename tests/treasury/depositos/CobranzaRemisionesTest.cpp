// Remissions collected on deposit vouchers, on the demo firm: the day's
// remissions in listing order, the spread, the save with each row's own
// payment data, and the deletion giving each remission its balance back.
#include "tests/treasury/depositos/DepositosFixture.h"
#include "treasury/depositos/CobranzaRemisiones.h"

namespace qv::test {
namespace {

// Takes remissions from the database through listing, spreading and saving, then reads the stored
// result back. The state e ties the steps together: the spread and the totals leave their sums in
// it, the save reads them from there, and the new voucher's id is taken from it afterwards.
// Balances are read from the tables and not from the rows in memory, so the checks cover what was
// really written.
class CobranzaRemisionesTest : public Depositos {
protected:
    Currency saldoRemision(int id) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM remisiones WHERE idremision = :r"), {{"r", id}}));
    }
};

// Credit remissions first, then cash, each up to its balance; the credit
// row's voucher line carries its number and the chosen bank, a cash row's
// none; deleting the voucher puts every balance back.
TEST_F(CobranzaRemisionesTest, SeRepartenEnOrdenYSeBorranDeVuelta) {
    // The first three share a day and owe 1,200.00 against a voucher of 1,000.00. 904 belongs to
    // the next day and 905 owes nothing, so the listing has to leave both out.
    const int contado1 = remision(901, "2024-06-08 10:00:00", "CONTADO", Currency(500));
    const int credito = remision(902, "2024-06-08 12:00:00", "CRÉDITO", Currency(300));
    const int contado2 = remision(903, "2024-06-08 13:00:00", "CONTADO", Currency(400));
    remision(904, "2024-06-09 10:00:00", "CONTADO", Currency(100));
    remision(905, "2024-06-08 10:00:00", "CONTADO", Currency());
    e.ValorFicha = Currency(1000);
    std::vector<FilaRemision> filas = remisionesDelDia(QDate(2024, 6, 8));
    ASSERT_EQ(filas.size(), 3u);
    // The credit row takes 300.00 of the 1,000.00, 901 takes 500.00, and 903 gets the remaining
    // 200.00 of its 400.00, which brings SaldoFicha to zero.
    reparteRemisiones(e, filas);
    QStringList reparto;
    for (const FilaRemision &f : filas)
        reparto << QStringLiteral("%1 %2 %3 %4").arg(f.numRemision).arg(f.cobrado.toString(2), f.formaPago, f.numCobro);
    EXPECT_EQ(reparto, (QStringList{"902 300.00  ", "901 500.00 Efectivo 0", "903 200.00 Efectivo 0"}));
    EXPECT_TRUE(e.SaldoFicha.isZero());
    db::Query b(business(), QStringLiteral("SELECT idbanco, nombanco FROM vista_bancos ORDER BY idbanco"));
    b.open();
    ASSERT_FALSE(b.eof());
    const int idBanco = b.field(QStringLiteral("idbanco")).asInteger();
    // Index 0 is the credit row, as the listing puts it first. It is given only the bank's name;
    // the idbanco expected further down has to come from the save.
    filas[0].formaPago = QStringLiteral("Transferencia");
    filas[0].numCobro = QStringLiteral("4455");
    filas[0].banco = b.field(QStringLiteral("nombanco")).asString();
    b.close();
    e.CobroActual.numCtaOrig = QStringLiteral("12345678");
    // The saver holds filas by reference, so the rows must outlive g, and it sees them as they
    // stand when guarda() runs.
    auto g = guardadoCon(
        {{[](const EstadoDeposito &est) { return est.TotalRemisiones > Currency(); }, false,
          [&filas](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaRemisiones(est, filas, c); }}});
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldoRemision(credito), Currency());
    EXPECT_EQ(saldoRemision(contado1), Currency());
    // 903 was only part paid: 400.00 less the 200.00 it received.
    EXPECT_EQ(saldoRemision(contado2), Currency(200));
    db::Query l(business(), QStringLiteral("SELECT r.numremision, d.formapago, d.numcobro, d.idbanco, d.numctaorig "
                                           "FROM \"fichas deposito detalles\" d JOIN remisiones r ON "
                                           "r.idremision = d.idremision WHERE d.idficha = :f ORDER BY r.numremision"));
    l.bind(QStringLiteral("f"), e.IDFicha);
    QStringList lineas;
    for (l.open(); !l.eof(); l.next())
        lineas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(l.field(QStringLiteral("numremision")).asInteger())
                      .arg(l.field(QStringLiteral("formapago")).asString())
                      .arg(l.field(QStringLiteral("numcobro")).asInteger())
                      .arg(l.field(QStringLiteral("idbanco")).asInteger())
                      .arg(l.field(QStringLiteral("numctaorig")).asString());
    l.close();
    EXPECT_EQ(lineas,
              (QStringList{"901 Efectivo 0 0 ", QStringLiteral("902 Transferencia 4455 %1 12345678").arg(idBanco),
                           "903 Efectivo 0 0 "}));
    EXPECT_FALSE(f().FichaDescuadrada(e.IDFicha));
    ASSERT_GT(f().EliminarFicha(e.IDFicha), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(saldoRemision(credito), Currency(300));
    EXPECT_EQ(saldoRemision(contado1), Currency(500));
    EXPECT_EQ(saldoRemision(contado2), Currency(400));
}

// A row raised above its balance writes nothing for that remission.
TEST_F(CobranzaRemisionesTest, UnImporteMayorAlSaldoNoEscribeNada) {
    const int id = remision(906, "2024-06-08 10:00:00", "CONTADO", Currency(100));
    e.ValorFicha = Currency(150);
    std::vector<FilaRemision> filas = remisionesDelDia(QDate(2024, 6, 8));
    ASSERT_EQ(filas.size(), 1u);
    // The voucher is also worth 150.00, so its own difference is zero and only the row's excess of
    // 50.00 over the balance can stop the save.
    filas[0].cobrado = Currency(150);
    // The saver's condition reads TotalRemisiones from e, so the totals must be worked out again
    // after a row is edited by hand.
    totalesRemisiones(e, filas);
    auto g = guardadoCon(
        {{[](const EstadoDeposito &est) { return est.TotalRemisiones > Currency(); }, false,
          [&filas](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaRemisiones(est, filas, c); }}});
    // The check of the voucher's difference has nothing to say here; the refusal must come from
    // guarda() itself.
    const auto s = g.revisaSaldo();
    EXPECT_TRUE(s.mensaje.isEmpty());
    EXPECT_FALSE(g.guarda());
    EXPECT_EQ(saldoRemision(id), Currency(100));
    // Even the voucher's own row must be absent, so a refused remission leaves no half-written
    // save behind.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\"")), 0);
}

}  // namespace
}  // namespace qv::test
