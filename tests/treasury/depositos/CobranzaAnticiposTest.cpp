// Customer advances on deposit vouchers, on the demo firm: "Aplicar" spreads
// the advance over the picked invoices, the save writes the advance and its
// applications with their own movements, a voucher mixing an invoice, a
// charge note and an advance is deleted back to every balance, and a failure
// leaves nothing.
#include "tests/support/LibrosCuadran.h"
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

// A dollar advance of 333.33 at 18.0123 applied to a dollar invoice of
// 1,234.56 registered at 17.2345 whose entry credited 2,934.69 pesos of IVA
// por cobrar (170.28 × 17.2345 = 2,934.69066): the IVA moved to cobrado is
// the share of those pesos, 2,934.69 × 333.33 ÷ 1,234.56 = 792.3634 →
// 792.36 (it was taken at the invoice's rate a second time, 792.36 ×
// 17.2345, to four decimals).  The customer's fluctuation 333.33 × 17.2345 =
// 5,744.775885 → 5,744.78 less 333.33 = 5,411.45; the advance's 333.33 ×
// 18.0123 = 6,004.039959 → 6,004.04 less 333.33 = 5,670.71; the difference
// 5,670.71 − 5,411.45 = 259.26.  Every line in whole cents, and the
// movement balances: charges 333.33 + 5,670.71 + 792.36 = 6,796.40 =
// credits 333.33 + 5,411.45 + 792.36 + 259.26.
TEST_F(CobranzaAnticiposTest, AnticipoEnDolaresACuatroDecimalesConIVA) {
    qv::test::librosRotosAProposito(
        "escribe a mano una factura en dólares sin su fluctuación guardada para lo que prueba");
    const auto m = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    exec(QStringLiteral("UPDATE clientes SET idmoneda = :m WHERE idcliente = :c"), {{"m", dolares}, {"c", idCliente}});
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    e.TipoCambio = Rate::fromString(QStringLiteral("18.0123"));
    e.ValorFicha = m("333.33");
    const int fac = facturaPosterior(74, true, m("1234.56"), "17.2345");
    exec(QStringLiteral("UPDATE facturas SET iva = :i WHERE idfactura = :f"),
         {{"i", QVariant::fromValue(m("170.28").raw())}, {"f", fac}});
    const int ivaPorCobrar = int(uno(QStringLiteral(
        "SELECT MIN(c.idcuentacontable) FROM \"catalogo cuentas contables\" c JOIN \"catalogo cuentas contables\" "
        "m ON m.idcuentacontable = c.idctamayor WHERE c.idempresa = 1 AND m.nomcuentafijo = 'IVA POR COBRAR' AND "
        "c.nomcuentafijo = '16'")));
    ASSERT_GT(ivaPorCobrar, 0);
    // The invoice's own entry: the customer charged, the IVA por cobrar credited.
    const qint64 venta = f().SiguienteNumMovimiento();
    for (const auto &[tipo, cuenta] : {std::pair{"Cargo", cuentaCliente}, std::pair{"Abono", ivaPorCobrar}})
        exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                            "importe, iddocumento, documento, documentoref, fecha, ejercicio, mes) VALUES (1, :n, :t, "
                            ":c, :i, :f, 'Fac', '', '2024-06-15 09:00:00', 2024, 6)"),
             {{"n", venta},
              {"t", QString::fromLatin1(tipo)},
              {"c", cuenta},
              {"i", QVariant::fromValue(m("2934.69").raw())},
              {"f", fac}});
    EXPECT_TRUE(aplica(m("333.33"), {"R74"}).isEmpty());
    auto g = guardadoCon({guardadorAnticipos()});
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldo(fac), m("901.23"));
    const int fluctCliente =
        int(uno(QStringLiteral("SELECT idcuentafluctuacion FROM clientes WHERE idcliente = :c"), {{"c", idCliente}}));
    const QStringList lineas = aplicacion(fac);
    for (const QString &l : {mov("Abono", cuentaCliente, "333.33"), mov("Abono", fluctCliente, "5411.45"),
                             mov("Cargo", e.IDSubCtaAnticipoCliente, "333.33"), mov("Cargo", ivaPorCobrar, "792.36")})
        EXPECT_TRUE(lineas.contains(l)) << l.toStdString() << " en " << lineas.join(u'|').toStdString();
    EXPECT_TRUE(lineas.filter(QStringLiteral("792.36")).size() == 2) << lineas.join(u'|').toStdString();
    EXPECT_TRUE(lineas.filter(QStringLiteral("5670.71")).size() == 1) << lineas.join(u'|').toStdString();
    EXPECT_TRUE(lineas.filter(QStringLiteral("259.26")).size() == 1) << lineas.join(u'|').toStdString();
    const int n = int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documento = 'Fac' "
                                         "AND iddocumento = :f AND documentoref = 'Anti'"),
                          {{"f", fac}}));
    EXPECT_EQ(sumaLineas(n, "Cargo"), sumaLineas(n, "Abono"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :n AND importe % 100 <> 0"),
                  {{"n", n}}),
              0);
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
