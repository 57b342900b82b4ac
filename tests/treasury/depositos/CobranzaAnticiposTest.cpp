// Customer advances on deposit vouchers, on the demo firm: "Aplicar" spreads
// the advance over the picked invoices, the save writes the advance and its
// applications with their own movements, a voucher mixing an invoice, a
// charge note and an advance is deleted back to every balance, and a failure
// leaves nothing.
#include "tests/treasury/depositos/DepositosFixture.h"
#include "treasury/depositos/CobranzaAnticipos.h"
#include "treasury/depositos/CobranzaNotas.h"

namespace qv::test {
namespace {

class CobranzaAnticiposTest : public Depositos {
protected:
    void SetUp() override {
        Depositos::SetUp();
        if (IsSkipped()) return;
        cuentaCliente =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :c"), {{"c", idCliente}}));
    }
    // An invoice dated after the voucher, as an advance may pay.
    int facturaPosterior(int numero, bool enDolares, Currency saldo, const char *tc = "1") {
        const int id = factura(numero, enDolares, saldo, saldo, tc);
        exec(QStringLiteral("UPDATE facturas SET fechafactura = '2024-06-15 09:00:00' WHERE idfactura = :f"),
             {{"f", id}});
        return id;
    }
    GuardadorCobranza guardadorAnticipos() {
        return {[](const EstadoDeposito &est) { return est.TotalAnticipos > Currency(); }, false,
                [this](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaAnticipos(est, anticipos, c); }};
    }
    QStringList aplica(Currency importe, const QStringList &facturas) {
        return aplicaAnticipo(e, anticipos, idCliente, QStringLiteral("MUNICIPIO"), cuentaCliente, importe, facturas)
            .mensajes;
    }
    // The lines of the movement that applied the advance to the invoice.
    QStringList aplicacion(int idFactura) {
        const int n = int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documento = 'Fac' "
                                             "AND iddocumento = :f AND documentoref = 'Anti'"),
                              {{"f", idFactura}}));
        return movimientos(n);
    }
    qint64 sumaLineas(int numMovimiento, const char *tipo) {
        return uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM contabilidad WHERE nummovimiento = :n AND "
                                  "tipomovimiento = :t"),
                   {{"n", numMovimiento}, {"t", QString::fromLatin1(tipo)}});
    }

    std::vector<FilaAnticipo> anticipos;
    int cuentaCliente = 0;
};

// An advance of 1,000.00 over invoices of 600.00 and 700.00: 600.00 and
// 400.00 applied, the first invoice paid, the second left with 300.00, each
// application under its own balanced movement; a second "Aplicar" for the
// customer replaces his group.
TEST_F(CobranzaAnticiposTest, UnAnticipoSeAplicaALasFacturasEnOrden) {
    const int f1 = facturaPosterior(71, false, Currency(600));
    const int f2 = facturaPosterior(72, false, Currency(700));
    e.ValorFicha = Currency(1000);
    EXPECT_EQ(facturasPosterioresCliente(idCliente, e.FechaFicha), (QStringList{"R71", "R72"}));
    EXPECT_TRUE(aplica(Currency(500), {"R71"}).isEmpty());
    EXPECT_TRUE(aplica(Currency(1000), {"R71", "R72"}).isEmpty());
    ASSERT_EQ(anticipos.size(), 3u);
    EXPECT_EQ(anticipos[1].aplicar, Currency(600));
    EXPECT_EQ(anticipos[2].aplicar, Currency(400));
    EXPECT_EQ(e.TotalAnticipos, Currency(1000));
    EXPECT_TRUE(e.SaldoFicha.isZero());
    auto g = guardadoCon({guardadorAnticipos()});
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldo(f1), Currency());
    EXPECT_EQ(estado(f1), QStringLiteral("Pagado"));
    EXPECT_EQ(saldo(f2), Currency(300));
    EXPECT_EQ(estado(f2), QStringLiteral("Pendiente de pago"));
    const int sub = e.IDSubCtaAnticipoCliente;
    EXPECT_EQ(aplicacion(f1), (QStringList{mov("Abono", cuentaCliente, "600.00"), mov("Cargo", sub, "600.00")}));
    EXPECT_EQ(aplicacion(f2), (QStringList{mov("Abono", cuentaCliente, "400.00"), mov("Cargo", sub, "400.00")}));
    EXPECT_TRUE(movimientos(e.NumMovimiento).contains(mov("Abono", sub, "1000.00")));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"anticipos detalles\"")), 2);
    EXPECT_EQ(sumaLineas(e.NumMovimiento, "Cargo"), sumaLineas(e.NumMovimiento, "Abono"));
}

// A dollar customer's advance at 19.00 applied to an invoice issued at
// 18.00: the exchange difference is a loss of 100.00 on 100.00 applied.
TEST_F(CobranzaAnticiposTest, AnticipoEnDolaresSobreFacturaAOtroTipo) {
    exec(QStringLiteral("UPDATE clientes SET idmoneda = :m WHERE idcliente = :c"), {{"m", dolares}, {"c", idCliente}});
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    e.TipoCambio = Rate(19);
    e.ValorFicha = Currency(100);
    const int fac = facturaPosterior(73, true, Currency(100), "18");
    EXPECT_TRUE(aplica(Currency(100), {"R73"}).isEmpty());
    auto g = guardadoCon({guardadorAnticipos()});
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldo(fac), Currency());
    const int fluctCliente =
        int(uno(QStringLiteral("SELECT idcuentafluctuacion FROM clientes WHERE idcliente = :c"), {{"c", idCliente}}));
    const QStringList lineas = aplicacion(fac);
    ASSERT_EQ(lineas.size(), 5) << lineas.join(u'|').toStdString();
    EXPECT_TRUE(lineas.contains(mov("Abono", cuentaCliente, "100.00")));
    EXPECT_TRUE(lineas.contains(mov("Abono", fluctCliente, "1700.00"))) << lineas.join(u'|').toStdString();
    EXPECT_TRUE(lineas.contains(mov("Cargo", e.IDSubCtaAnticipoCliente, "100.00")));
    EXPECT_TRUE(lineas.contains(mov("Abono", e.IDSubCtaPerdidaCambiaria, "100.00")));
    EXPECT_EQ(lineas.filter(QStringLiteral("Cargo")).size(), 2);
    // A peso customer on the dollar account is refused.
    exec(QStringLiteral("UPDATE clientes SET idmoneda = :m WHERE idcliente = :c"), {{"m", pesos}, {"c", idCliente}});
    e.NumFicha = 2;
    auto g2 = guardadoCon({guardadorAnticipos()});
    EXPECT_FALSE(g2.guarda());
    EXPECT_TRUE(g2.mensajes.value(0).startsWith(
        QStringLiteral("No puede registrar un anticipo en Moneda Nacional, con el banco en Dólares. ")))
        << g2.mensajes.join(u'|').toStdString();
}

// "Aplicar" refuses an invoice dated before the voucher and one in another
// currency, and still adds the others.
TEST_F(CobranzaAnticiposTest, AplicarAvisaFechaYMoneda) {
    factura(74, false, Currency(100), Currency(100));
    facturaPosterior(75, true, Currency(100), "18");
    facturaPosterior(76, false, Currency(100));
    EXPECT_EQ(aplica(Currency(300), {"R74", "R75", "R76"}),
              (QStringList{QStringLiteral("La fecha de la factura debe ser mayor a la del anticipo. Factura: R74"),
                           QStringLiteral("No es válido el tipo de moneda para el pago de esta factura: R75")}));
    ASSERT_EQ(anticipos.size(), 2u);
    EXPECT_EQ(anticipos[1].numFactura, QStringLiteral("R76"));
    EXPECT_EQ(aplicaAnticipo(e, anticipos, 0, QString(), 0, Currency(1), {}).mensajes,
              QStringList{QStringLiteral("Seleccione un cliente de la lista")});
}

// One voucher collects an invoice, a charge note and an advance applied to a
// later invoice; deleting it gives each its balance back and takes the
// advance and its application away.  A failure in the advance saver (the
// invoice row's customer without RFC) and any failing step leave nothing.
TEST_F(CobranzaAnticiposTest, FichaMixtaSeBorraYUnaFallaNoDejaNada) {
    const int fac = factura(77, false, Currency(500), Currency(500));
    const int notaId = nota(78, false, Currency(300), Currency(300));
    const int posterior = facturaPosterior(79, false, Currency(400));
    e.ValorFicha = Currency(1200);
    std::vector<FilaFactura> facturas;
    carga(facturas, fac);
    std::vector<FilaNota> notas;
    CargaFactura c;
    agregaNota(e, notas, QStringLiteral("NC78"), true, c);
    ASSERT_TRUE(c.mensajes.isEmpty());
    ASSERT_TRUE(aplica(Currency(400), {"R79"}).isEmpty());
    ASSERT_TRUE(reparteFacturas(e, facturas).isEmpty());
    ASSERT_TRUE(reparteNotas(e, notas).isEmpty());
    ASSERT_TRUE(e.SaldoFicha.isZero()) << e.SaldoFicha.toString(2).toStdString();
    const auto savers = [&] {
        return std::vector<GuardadorCobranza>{
            {[](const EstadoDeposito &est) { return est.TotalCobradoFacturas > Currency(); }, true,
             [&](EstadoDeposito &est, ContabilidadCobro &k) { GuardaCobranzaFacturas(est, facturas, k); }},
            {[](const EstadoDeposito &est) { return est.TotalCobradoNotas > Currency(); }, false,
             [&](EstadoDeposito &est, ContabilidadCobro &k) { GuardaCobranzaNotasCargo(est, notas, k); }},
            guardadorAnticipos()};
    };
    const qint64 antes = escrito();
    // A failure in the advance saver, then at the steps after the savers.
    anticipos[1].idRFC = 0;
    auto sinRFC = guardadoCon(savers());
    EXPECT_FALSE(sinRFC.guarda());
    EXPECT_TRUE(sinRFC.mensajes.value(0).startsWith(QStringLiteral("Falta el rfc. ")))
        << sinRFC.mensajes.join(u'|').toStdString();
    EXPECT_EQ(escrito(), antes);
    anticipos = {};
    ASSERT_TRUE(aplica(Currency(400), {"R79"}).isEmpty());
    for (auto paso : {GuardadoFicha::Paso::Cuadre, GuardadoFicha::Paso::Movimiento}) {
        auto g = guardadoCon(savers());
        g.fallaEn = [paso](GuardadoFicha::Paso p) { return p == paso; };
        EXPECT_FALSE(g.guarda());
        EXPECT_EQ(escrito(), antes);
    }
    for (int id : {fac, posterior}) EXPECT_EQ(estado(id), QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(saldoNota(notaId), Currency(300));

    auto g = guardadoCon(savers());
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldo(fac), Currency());
    EXPECT_EQ(saldoNota(notaId), Currency());
    EXPECT_EQ(saldo(posterior), Currency());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM anticipos")), 1);
    ASSERT_GT(f().EliminarFicha(e.IDFicha), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(saldo(fac), Currency(500));
    EXPECT_EQ(saldoNota(notaId), Currency(300));
    EXPECT_EQ(estadoNota(notaId), QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(saldo(posterior), Currency(400));
    for (int id : {fac, posterior}) EXPECT_EQ(estado(id), QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(escrito(), antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'Anti'")), 0);
}

}  // namespace
}  // namespace qv::test
