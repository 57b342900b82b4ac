// Invoice collections in the four currency cases: the spread of the voucher
// over the invoices and what the save records for each.
#include "tests/treasury/depositos/DepositosFixture.h"

namespace qv::test {
namespace {

class CobranzaFacturasTest : public Depositos {};

// Peso account: invoices of 100.00, 200.00 and 300.00 and a voucher of
// 250.00 give 100.00, 150.00 and 0.00.
TEST_F(CobranzaFacturasTest, ElRepartoSeDetieneCuandoSeAcabaLaFicha) {
    std::vector<FilaFactura> filas;
    for (int n : {41, 42, 43}) carga(filas, factura(n, false, Currency(100 * (n - 40)), Currency(100 * (n - 40))));
    e.ValorFicha = Currency(250);
    ASSERT_TRUE(reparteFacturas(e, filas).isEmpty());
    EXPECT_EQ(filas[0].cobrado, Currency(100));
    EXPECT_EQ(filas[1].cobrado, Currency(150));
    EXPECT_EQ(filas[2].cobrado, Currency());
    EXPECT_TRUE(e.SaldoFicha.isZero());
}

// Dollar account at 20.00: a peso invoice owing 1,000.00 and a voucher of
// 30.00 dollars; the invoice is paid 600.00 and the movement balances with
// the bank's fluctuation.
TEST_F(CobranzaFacturasTest, FacturaEnPesosACuentaEnDolares) {
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    e.TipoCambio = Rate(20);
    e.ValorFicha = Currency(30);
    std::vector<FilaFactura> filas;
    const int id = factura(44, false, Currency(1000), Currency(1000));
    carga(filas, id);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].cobrado, Currency(30));
    EXPECT_EQ(filas[0].fluctuacion, Currency(570));
    GuardadoFicha g(e);
    g.guardadores =
        guardadoresBase([&filas](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaFacturas(est, filas, c); });
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldo(id), Currency(400));
    EXPECT_EQ(estado(id), QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(uno(QStringLiteral("SELECT cantidadpagada FROM \"fichas deposito detalles\" WHERE idficha = :f"),
                  {{"f", e.IDFicha}}),
              Currency(30).raw());
    EXPECT_EQ(movimientos(e.NumMovimiento),
              (QStringList{mov("Abono", e.IDCuentaCliente, "600.00"), mov("Cargo", bancoDolares, "30.00"),
                           mov("Cargo", e.IDCuentaFluctuacionBanco, "570.00")}));
}

// Dollar account: a dollar invoice takes what the voucher has, up to its
// balance, in dollars.
TEST_F(CobranzaFacturasTest, FacturaEnDolaresACuentaEnDolares) {
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    e.TipoCambio = Rate(20);
    e.ValorFicha = Currency(60);
    std::vector<FilaFactura> filas;
    carga(filas, factura(45, true, Currency(100), Currency(100), "18"));
    EXPECT_EQ(filas[0].cobrado, Currency(60));
    EXPECT_EQ(filas[0].importePagarDlls, Currency(60));
}

// Without the day's rate nothing that needs it is loaded, spread or saved.
TEST_F(CobranzaFacturasTest, SinTipoCambioNadaSeRegistra) {
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    e.ValorFicha = Currency(30);
    std::vector<FilaFactura> filas;
    CargaFactura c;
    agregaFactura(e, filas, QString(), factura(46, false, Currency(1000), Currency(1000)), true, c);
    EXPECT_EQ(c.mensajes, QStringLiteral("Debe capturar el tipo de cambio del día. "));
    EXPECT_TRUE(filas.empty());
    // A row captured before the rate was emptied: the save refuses it.
    e.TipoCambio = Rate(20);
    carga(filas, factura(47, false, Currency(1000), Currency(1000)));
    e.TipoCambio = Rate();
    const qint64 antes = escrito();
    GuardadoFicha g(e);
    g.guardadores =
        guardadoresBase([&filas](EstadoDeposito &est, ContabilidadCobro &k) { GuardaCobranzaFacturas(est, filas, k); });
    EXPECT_FALSE(g.guarda());
    EXPECT_EQ(g.mensajes.value(0), QStringLiteral("Debe especificarse el tipo de cambio del día del depósito. "));
    EXPECT_EQ(escrito(), antes);
}

// The typed numbers: a settled invoice is refused at once, an unknown one
// collected for the end of the load, a repeated one skipped.
TEST_F(CobranzaFacturasTest, LaCargaPorNumero) {
    factura(48, false, Currency(100), Currency());
    factura(49, false, Currency(100), Currency(100));
    e.ValorFicha = Currency(100);
    std::vector<FilaFactura> filas;
    const struct {
        const char *texto;
        const char *mensajes;
        const char *inmediato;
        std::size_t filas;
    } casos[] = {
        {"R48", "", "Ya está saldada la factura: R48", 0},
        {"R777", " No se encontró la factura: R777. ", "", 0},
        {"R49", "", "", 1},
        {"R49", "", "", 1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto);
        CargaFactura c;
        agregaFactura(e, filas, QString::fromLatin1(k.texto), 0, true, c);
        EXPECT_EQ(c.mensajes, QString::fromUtf8(k.mensajes));
        EXPECT_EQ(c.mensajeInmediato, QString::fromUtf8(k.inmediato));
        EXPECT_EQ(filas.size(), k.filas);
    }
}

}  // namespace
}  // namespace qv::test
