// Receipts collected on deposit vouchers, on the demo firm: the spread with
// the per-customer tolerance, the load's refusals, and the save with its
// postings, undone by the voucher's deletion.
#include "tests/treasury/depositos/DepositosFixture.h"
#include "treasury/depositos/CobranzaRecibos.h"

namespace qv::test {
namespace {

class CobranzaRecibosTest : public Depositos {
protected:
    CobranzaRecibosTest() { conAgencia = true; }
    Currency saldoRecibo(int id) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM recibos WHERE idrecibo = :r"), {{"r", id}}));
    }
    std::vector<FilaRecibo> carga(std::initializer_list<const char *> numeros) {
        std::vector<FilaRecibo> filas;
        for (const char *n : numeros) EXPECT_TRUE(agregaRecibo(filas, QString::fromLatin1(n)).isEmpty()) << n;
        return filas;
    }
    static QStringList cobrados(const std::vector<FilaRecibo> &filas) {
        QStringList l;
        for (const FilaRecibo &f : filas) l << f.cobrado.toString(2);
        return l;
    }
};

// Tolerance 5.00: a remainder of 3.00 on 103.00 with a voucher of 100.00 is
// forgiven (the voucher goes to -3.00); a second spread forgives only 2.00
// more; a remainder of 6.00 nothing; two later receipts of 3.00 get 3.00 and
// 2.00.
TEST_F(CobranzaRecibosTest, LaToleranciaPorClienteSeReparte) {
    const Currency tolerancia(5);
    recibo(501, Currency(103));
    e.ValorFicha = Currency(100);
    std::vector<ToleranciaRecibo> tol;
    auto filas = carga({"501"});
    reparteRecibos(e, filas, tol, tolerancia);
    EXPECT_EQ(cobrados(filas), QStringList{"103.00"});
    ASSERT_EQ(tol.size(), 1u);
    EXPECT_EQ(tol[0].cantidad, Currency(3));
    EXPECT_EQ(tol[0].total, Currency(100));
    EXPECT_EQ(e.SaldoFicha, Currency(-3));
    reparteRecibos(e, filas, tol, tolerancia);
    EXPECT_EQ(cobrados(filas), QStringList{"102.00"});
    EXPECT_EQ(tol.size(), 2u);

    tol.clear();
    recibo(502, Currency(106));
    auto seis = carga({"502"});
    e.ValorFicha = Currency(100);
    e.TotalRecibos = Currency();
    reparteRecibos(e, seis, tol, tolerancia);
    EXPECT_EQ(cobrados(seis), QStringList{"100.00"});
    EXPECT_TRUE(tol.empty());

    recibo(503, Currency(3));
    recibo(504, Currency(3));
    auto tres = carga({"502", "503", "504"});
    e.TotalRecibos = Currency();
    reparteRecibos(e, tres, tol, tolerancia);
    EXPECT_EQ(cobrados(tres), (QStringList{"100.00", "3.00", "2.00"}));
}

TEST_F(CobranzaRecibosTest, LaCargaRechazaCadaCaso) {
    recibo(505, Currency(10), "Cancelado");
    recibo(506, Currency());
    recibo(507, Currency(10));
    std::vector<FilaRecibo> filas;
    EXPECT_EQ(agregaRecibo(filas, QString()), QStringLiteral("Capture el número del Recibo"));
    EXPECT_EQ(agregaRecibo(filas, QStringLiteral("999")), QStringLiteral("No se encontró el recibo"));
    EXPECT_EQ(agregaRecibo(filas, QStringLiteral("505")), QStringLiteral("El recibo está Cancelado"));
    EXPECT_EQ(agregaRecibo(filas, QStringLiteral("506")), QStringLiteral("El recibo ya está Pagado"));
    EXPECT_TRUE(agregaRecibo(filas, QStringLiteral("507")).isEmpty());
    EXPECT_TRUE(agregaRecibo(filas, QStringLiteral("507")).isEmpty());
    EXPECT_EQ(filas.size(), 1u);
}

// Two receipts on a non-fiscal account: register rows, lines and postings
// that balance the voucher's bank cargo; deleting the voucher undoes them.
TEST_F(CobranzaRecibosTest, SeGuardanCuadradosYSeBorranDeVuelta) {
    exec(QStringLiteral("UPDATE \"bancos cuentas\" SET esfiscal = 0 WHERE idcuentacontable = :c"), {{"c", bancoPesos}});
    ASSERT_TRUE(cargaCuentaBanco(e, bancoPesos));
    const int a = recibo(508, Currency(100));
    const int b = recibo(509, Currency(300));
    e.ValorFicha = Currency(250);
    std::vector<ToleranciaRecibo> tol;
    auto filas = carga({"508", "509"});
    reparteRecibos(e, filas, tol, Currency());
    const qint64 antes = escrito();
    auto g =
        guardadoCon({{[](const EstadoDeposito &est) { return est.TotalRecibos > Currency(); }, false,
                      [&filas](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaRecibos(est, filas, c); }}});
    ASSERT_TRUE(g.revisaSaldo().mensaje.isEmpty());
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldoRecibo(a), Currency());
    EXPECT_EQ(saldoRecibo(b), Currency(150));
    EXPECT_EQ(movimientos(e.NumMovimiento).size(), 3);
    ASSERT_GT(f().EliminarFicha(e.IDFicha), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(saldoRecibo(a), Currency(100));
    EXPECT_EQ(saldoRecibo(b), Currency(300));
    EXPECT_EQ(escrito(), antes);
}

}  // namespace
}  // namespace qv::test
