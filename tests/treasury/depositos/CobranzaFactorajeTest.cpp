// Invoices paid through factoring in pesos, on the demo firm: the load
// taking the voucher's free value in order, the commissions and the net
// deposited, and the save with its commission cargos and subtracting lines.
#include "tests/treasury/depositos/DepositosFixture.h"
#include "treasury/depositos/CobranzaFactoraje.h"

namespace qv::test {
namespace {

class CobranzaFactorajeTest : public Depositos {
protected:
    std::vector<FilaFactura> carga(std::initializer_list<const char *> numeros, CargaFactura &c, bool dolares = false) {
        std::vector<FilaFactura> filas;
        CalculaSaldoFicha(e);
        Currency libre = e.SaldoFicha;
        for (const char *n : numeros) agregaFacturaFactoraje(e, filas, QString::fromLatin1(n), true, libre, c, dolares);
        return filas;
    }
};

// 10,000.00 over three invoices of 6,000.00 takes 6,000.00, 4,000.00 and
// 0.00; a dollar invoice is refused and the others still load.
TEST_F(CobranzaFactorajeTest, LaCargaTomaElValorEnOrden) {
    for (int n : {81, 82, 83}) factura(n, false, Currency(6000), Currency(6000));
    factura(84, true, Currency(100), Currency(100), "18");
    e.ValorFicha = Currency(10000);
    CargaFactura c;
    auto filas = carga({"R81", "R84", "R82", "R83", "R81"}, c);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].cobrado, Currency(6000));
    EXPECT_EQ(filas[1].cobrado, Currency(4000));
    EXPECT_EQ(filas[2].cobrado, Currency());
    EXPECT_EQ(c.mensajes, QStringLiteral("Fac R84 La factura no debe estar en dólares. "));
}

// Commissions 300.00 (exempt) and 100.00 (taxed, IVA 16.00) on 10,000.00
// applied: 416.00 of commissions and 9,584.00 deposited; the save posts the
// three cargos with three subtracting voucher lines, pays both invoices and
// balances the movement; deleting the voucher gives them back their balance.
TEST_F(CobranzaFactorajeTest, ComisionesYNetoDepositado) {
    const int a = factura(85, false, Currency(6000), Currency(6000));
    const int b = factura(86, false, Currency(4000), Currency(4000));
    e.ValorFicha = Currency(10000);
    e.PorcIVA = Currency(16);
    CargaFactura c;
    auto filas = carga({"R85", "R86"}, c);
    ASSERT_TRUE(c.mensajes.isEmpty()) << c.mensajes.toStdString();
    ComisionesFactoraje com;
    com.comisionFactoraje = Currency(300);
    com.comisionNormal = Currency(100);
    e.ValorFicha = Currency(9584);
    totalesFactoraje(e, filas, com);
    EXPECT_EQ(com.aplicado, Currency(10000));
    EXPECT_EQ(com.iva, Currency(16));
    EXPECT_EQ(com.total, Currency(416));
    EXPECT_EQ(com.neto, Currency(9584));
    EXPECT_TRUE(e.SaldoFicha.isZero()) << e.SaldoFicha.toString(2).toStdString();
    auto g = guardadoCon(
        {{[](const EstadoDeposito &est) { return est.TotalFactorajeMN > Currency(); }, false,
          [&](EstadoDeposito &est, ContabilidadCobro &k) { GuardaCobranzaFactoraje(est, filas, com, k); }}});
    ASSERT_TRUE(g.revisaSaldo().mensaje.isEmpty());
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldo(a), Currency());
    EXPECT_EQ(saldo(b), Currency());
    const QStringList lineas = movimientos(e.NumMovimiento);
    const auto sub = [&](const char *nombre, const char *mayor) {
        return f().IDSubCuentaPorNomFijoMayor(QString::fromLatin1(nombre), QString::fromLatin1(mayor));
    };
    EXPECT_TRUE(lineas.contains(mov("Cargo", sub("Comision Exenta x Factoraje", "GASTOS FINANCIEROS"), "300.00")));
    EXPECT_TRUE(lineas.contains(mov("Cargo", sub("Comision Gravada x Factoraje", "GASTOS FINANCIEROS"), "100.00")));
    EXPECT_TRUE(lineas.contains(mov("Cargo", sub("16", "IVA RECUPERADO"), "16.00")));
    EXPECT_TRUE(lineas.contains(mov("Cargo", bancoPesos, "9584.00")));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito detalles\" WHERE idficha = :f AND restar = 1"),
                  {{"f", e.IDFicha}}),
              3);
    EXPECT_FALSE(f().FichaDescuadrada(e.IDFicha));
    ASSERT_GT(f().EliminarFicha(e.IDFicha), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(saldo(a), Currency(6000));
    EXPECT_EQ(saldo(b), Currency(4000));
}

// Dollars on the peso account at 17.5000, an invoice of 1,500.00 issued at
// 17.0000 and a voucher of 17,500.00: 1,000.00 dollars are 17,500.00 pesos,
// 16,000.00 of fluctuation and a gain of 500.00; the register row pays the
// dollars, the voucher line carries the pesos and the movement balances.
TEST_F(CobranzaFactorajeTest, FactorajeEnDolaresAlTipoDelDia) {
    const int fac = factura(87, true, Currency(1500), Currency(1500), "17");
    factura(88, false, Currency(100), Currency(100));
    e.TipoCambio = Rate::fromString(QStringLiteral("17.5"));
    e.ValorFicha = Currency(17500);
    CargaFactura c;
    auto filas = carga({"R88", "R87"}, c, true);
    EXPECT_EQ(c.mensajes, QStringLiteral(" La factura: R88 debe estar en dólares. "));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].cobrado, Currency(1000));
    EXPECT_EQ(filas[0].importePagarDlls, Currency(17500));
    EXPECT_EQ(filas[0].fluctuacion, Currency(16000));
    EXPECT_EQ(filas[0].perdidaUtilidad, Currency(500));
    ComisionesFactoraje com;
    com.dolares = true;
    com.global = false;
    totalesFactoraje(e, filas, com);
    EXPECT_EQ(com.neto, Currency(17500));
    EXPECT_TRUE(e.SaldoFicha.isZero()) << e.SaldoFicha.toString(2).toStdString();
    auto g = guardadoCon(
        {{[](const EstadoDeposito &est) { return est.TotalFactorajeDlls > Currency(); }, false,
          [&](EstadoDeposito &est, ContabilidadCobro &k) { GuardaCobranzaFactoraje(est, filas, com, k); }}});
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldo(fac), Currency(500));
    EXPECT_EQ(estado(fac), QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoanterior FROM \"facturas registro\" WHERE idfichadeposito = :f"),
                  {{"f", e.IDFicha}}),
              Currency(1500).raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT cantidadpagada FROM \"fichas deposito detalles\" WHERE idficha = :f"),
                  {{"f", e.IDFicha}}),
              Currency(17500).raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) "
                                 "FROM contabilidad WHERE nummovimiento = :n"),
                  {{"n", e.NumMovimiento}}),
              0);
    // Without the day's rate nothing loads, and the message comes once.
    e.TipoCambio = Rate();
    CargaFactura sinTipo;
    EXPECT_TRUE(carga({"R87", "R87"}, sinTipo, true).empty());
    EXPECT_TRUE(sinTipo.faltaTipoCambio);
}

}  // namespace
}  // namespace qv::test
