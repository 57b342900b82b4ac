// The collection journal on its worked examples: one case per row, the
// lines it posts under a movement of its own.
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/Transaction.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/treasury/depositos/DepositosFixture.h"

namespace qv::test {
namespace {

// Posts one collection at a time through ContabilidadCobro and compares the journal lines it
// leaves with a worked list. SetUp creates the deposit and the voucher that the lines belong to; a
// test then fills e with the kind of collection, its amounts and its rates, and posteado() posts
// it and reads the lines back by movement number. As that number is the only filter, a test that
// posts twice takes a new one in between. Expected lists go through ordenadas(), so the order of
// posting is not part of what is checked.
class ContabilidadCobroTest : public Depositos {
protected:
    void SetUp() override {
        Depositos::SetUp();
        // A skip in the base SetUp leaves only that function, so it has to be asked about again
        // before the database is used.
        if (IsSkipped()) return;
        e.IDDeposito = f().AltaDepositos(6, 1, 1, bancoPesos, 2024, 6);
        // The voucher hangs from the deposit just created, so IDDeposito must be set first. Its
        // date comes from the state the base SetUp filled.
        e.IDFicha =
            f().AltaFichas(e.IDDeposito, 1, 1, 1, e.FechaFicha.startOfDay(), Currency(1), Rate(), "prueba", {}, {}, {});
        ASSERT_GT(e.IDFicha, 0) << f().MensajeError.toStdString();
        // A number of its own keeps this test's lines apart from those already in the journal.
        e.NumMovimiento = f().SiguienteNumMovimiento();
        e.IDCuentaCliente =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :c"), {{"c", idCliente}}));
        e.IDCliente = idCliente;
    }
    QStringList posteado() {
        // One document's share of a voucher's entry, posted alone: without
        // the bank's line it does not balance, on purpose.
        qv::procedures::DescuadreDeliberado parteDeLaFicha(f().Conexion());
        // The journal object is built anew from e on each call, so whatever the test changed since
        // the last posting is taken into account.
        ContabilidadCobro(e).GuardaContabilidadCobro();
        EXPECT_FALSE(e.HayErrores) << e.MensajeErrores.toStdString();
        return movimientos(e.NumMovimiento);
    }
    // Works on its own copy of the list, so the caller's stays in the order it was written.
    static QStringList ordenadas(QStringList l) {
        l.sort();
        return l;
    }
};

// A peso invoice with IVA 160.00 on 1,160.00 paid 580.00 on a peso account;
// with an empty IVA account name it posts no IVA lines.
TEST_F(ContabilidadCobroTest, FacturaEnPesosConYSinIVA) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    // The empty name makes cuentaIVA[0] the terminating zero, which is false; that one test picks
    // both the invoice number and the expected lines. The numbers differ, 20 and 21, because
    // factura() finds its row again by number.
    for (const char *cuentaIVA : {"16", ""}) {
        SCOPED_TRACE(cuentaIVA);
        e.NumMovimiento = f().SiguienteNumMovimiento();
        e.TipoCobranza = QStringLiteral("Facturas");
        e.IDFactura = factura(cuentaIVA[0] ? 20 : 21, false, Currency(1160), Currency(1160), "1", Currency(160));
        e.ImporteDocumento = Currency(1160);
        e.IVADocumento = Currency(160);
        // Half of the invoice is paid, 580.00 of 1,160.00, so half of its IVA moves: 160.00 ×
        // 580.00 ÷ 1,160.00 = 80.00.
        e.ImporteCobrado = Currency(580);
        e.NomCtaIVADocumento = QString::fromLatin1(cuentaIVA);
        // The customer is credited the full 580.00 in both passes. The IVA lines are a charge and
        // a credit of the same 80.00, so they leave the movement's balance as it was.
        const QStringList sinIVA{mov("Abono", e.IDCuentaCliente, "580.00")};
        EXPECT_EQ(posteado(),
                  cuentaIVA[0] ? ordenadas(sinIVA + QStringList{mov("Cargo", 62, "80.00"), mov("Abono", 67, "80.00")})
                               : sinIVA);
        EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", e.IDFicha}}),
                  3);
    }
}

// A dollar invoice at 18.00 of which 100.00 are collected on a dollar account
// at 19.00: bank fluctuation 1,800.00, customer 100.00, customer fluctuation
// 1,700.00 and a gain of 100.00.
TEST_F(ContabilidadCobroTest, FacturaEnDolaresACuentaEnDolares) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    // Replaces the peso account that SetUp loaded into e; it must come before the posting, which
    // charges this bank's fluctuation account.
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    e.TipoCobranza = QStringLiteral("Facturas");
    e.IDFactura = factura(22, true, Currency(100), Currency(100), "18");
    e.EsEnDolares = true;
    e.SePagaEnPesos = false;
    e.TipoCambio = Rate(19);
    e.TipoCambioFactura = Rate(18);
    e.ImporteDocumento = e.ImporteCobrado = Currency(100);
    const QStringList l = posteado();
    // The expected lines are built from these same ids, so an account left at 0 could match
    // itself; they are checked first.
    ASSERT_GT(e.IDCuentaFluctuacionBanco, 0);
    ASSERT_GT(e.IDCuentaFluctCliente, 0);
    // Each fluctuation is the peso value less the dollars: 100.00 × 19 − 100.00 = 1,800.00 for the
    // bank and 100.00 × 18 − 100.00 = 1,700.00 for the customer. With the bank's own 100.00
    // charged by the voucher, 1,900.00 stands on both sides.
    EXPECT_EQ(l, ordenadas({mov("Cargo", e.IDCuentaFluctuacionBanco, "1800.00"),
                            mov("Abono", e.IDCuentaCliente, "100.00"), mov("Abono", e.IDCuentaFluctCliente, "1700.00"),
                            mov("Abono", e.IDSubCtaGananciaCambiaria, "100.00")}));
}

// The same at four-decimal rates: 333.33 of a dollar invoice of 1,234.56
// (IVA 170.28) registered at 17.2345, collected on a dollar account at
// 18.0123.  Each conversion once to cents: the bank's fluctuation 333.33 ×
// 18.0123 = 6,004.039959 → 6,004.04 less 333.33 = 5,670.71; the customer's
// 333.33 × 17.2345 = 5,744.775885 → 5,744.78 less 333.33 = 5,411.45; the gain
// 5,670.71 − 5,411.45 = 259.26.  The IVA's pesos 170.28 × 17.2345 =
// 2,934.69066 → 2,934.69, their share 2,934.69 × 333.33 ÷ 1,234.56 =
// 792.3634 → 792.36 (the dollars' share rounded first, 45.98 × 17.2345,
// gave 792.4423, a fraction of a cent in the books).  With the bank's
// 333.33 the movement balances: charges 5,670.71 + 792.36 + 333.33 =
// 6,796.40 = credits 333.33 + 5,411.45 + 792.36 + 259.26.
TEST_F(ContabilidadCobroTest, FacturaEnDolaresACuentaEnDolaresACuatroDecimales) {
    qv::test::librosRotosAProposito(
        "asienta las líneas de un renglón de la ficha sin la línea del banco, que asienta la ficha");
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    // Amounts with cents are read from decimal text, so they enter the test exactly as the worked
    // figures give them.
    const auto m = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    e.TipoCobranza = QStringLiteral("Facturas");
    e.IDFactura = factura(24, true, m("1234.56"), m("1234.56"), "17.2345", m("170.28"));
    e.EsEnDolares = true;
    e.SePagaEnPesos = false;
    // The first rate is the collection's and values the bank's side; the second is the invoice's
    // and values the customer's side and the IVA.
    e.TipoCambio = Rate::fromString(QStringLiteral("18.0123"));
    e.TipoCambioFactura = Rate::fromString(QStringLiteral("17.2345"));
    e.ImporteDocumento = m("1234.56");
    e.ImporteCobrado = m("333.33");
    e.IVADocumento = m("170.28");
    e.NomCtaIVADocumento = QStringLiteral("16");
    const QStringList l = posteado();
    EXPECT_EQ(l, ordenadas({mov("Cargo", e.IDCuentaFluctuacionBanco, "5670.71"), mov("Cargo", 62, "792.36"),
                            mov("Abono", 67, "792.36"), mov("Abono", e.IDCuentaCliente, "333.33"),
                            mov("Abono", e.IDCuentaFluctCliente, "5411.45"),
                            mov("Abono", e.IDSubCtaGananciaCambiaria, "259.26")}));
}

// A difference of 0.05: the invoice case posts no gain or loss, the
// debit-note case does.
TEST_F(ContabilidadCobroTest, CincoCentavosSoloEnNotasDeCargo) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    // A dollar document settled in pesos: 100.00 at 20 brings in 2,000.00.
    e.EsEnDolares = e.SePagaEnPesos = true;
    e.TipoCambio = Rate::fromString(QStringLiteral("20"));
    e.ImporteDocumento = e.ImporteCobrado = Currency(100);
    // What the document carries above its 100.00 at a rate of 19.9995: 1,999.95 − 100.00 =
    // 1,899.95.
    e.FluctuacionDocumento = Currency::fromString(QStringLiteral("1899.95"));
    e.TipoCambioNota = Rate::fromString(QStringLiteral("19.9995"));
    e.TipoCobranza = QStringLiteral("Facturas");
    e.IDFactura = factura(23, true, Currency(100), Currency(100), "19.9995");
    // 100.00 + 1,899.95 carried against 2,000.00 received: a gain of 0.05.
    const QStringList factura = posteado();
    // From here on the local list hides the fixture's factura(), so no further invoice can be
    // created under that name in this test. Two lines are expected, with none for the 0.05.
    EXPECT_EQ(factura.size(), 2) << factura.join(u'|').toStdString();
    EXPECT_FALSE(factura.contains(mov("Abono", e.IDSubCtaGananciaCambiaria, "0.05")));
    // Without a new number the invoice's lines would be read back together with the note's.
    e.NumMovimiento = f().SiguienteNumMovimiento();
    e.TipoCobranza = QStringLiteral("Notas de cargo");
    e.IDNota = 1;
    // The row is given the fixed id 1 to match e.IDNota. It sets no rate of its own; the note's
    // rate was put in e.TipoCambioNota above.
    exec(QStringLiteral("INSERT INTO notas (idnota, idempresa, idsucursal, idcliente, tiponota, tipofactura, numnota, "
                        "fecha, totalpagar, saldoapagar) VALUES (1, 1, 1, :c, 'Cargo', 'Cliente', 1, '2024-05-02', "
                        "1000000, 1000000)"),
         {{"c", idCliente}});
    EXPECT_TRUE(posteado().contains(mov("Abono", e.IDSubCtaGananciaCambiaria, "0.05")));
}

// The amounts that are not customer documents.
TEST_F(ContabilidadCobroTest, OtrosDepositos) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    // The accounts are copied out of e because the expected lists are built here, before any case
    // has run.
    const int gnd = e.IDSubCtaGastosND, banco = bancoPesos, sub = 149, ant = 150;
    const struct {
        const char *tipo;
        // The sign of a difference chooses the side and the line carries the amount without it: −3
        // becomes a charge of 3.00, 3 a credit of 3.00.
        std::function<void(EstadoDeposito &)> prepara;
        QStringList lineas;
    } casos[] = {
        {"Otros ingresos dif",
         [](EstadoDeposito &x) { x.DiferenciaGastosND = Currency(-3); },
         {mov("Cargo", gnd, "3.00")}},
        {"Otros ingresos dif",
         [](EstadoDeposito &x) { x.DiferenciaGastosND = Currency(3); },
         {mov("Abono", gnd, "3.00")}},
        {"Préstamos bancarios",
         [&](EstadoDeposito &x) {
             // A renewed loan. The old capital of 50,000.00 is charged to the loan and credited to
             // the bank, then posted again the other way round, so both pairs cancel. What remains
             // is the new loan's credit of 80,000.00, whose bank side is not among these lines.
             x.IDSubCtaPrestamoBancario = sub;
             x.IDPrestamo = 2;
             x.IDPrestamoAnterior = 1;
             x.InicialRenovado = QStringLiteral(" renovado");
             x.SaldoCapitalAnterior = Currency(50000);
             x.TotalPrestamoBancario = Currency(80000);
         },
         {mov("Cargo", sub, "50000.00"), mov("Abono", banco, "50000.00"), mov("Cargo", banco, "50000.00"),
          mov("Abono", sub, "50000.00"), mov("Abono", sub, "80000.00")}},
        {"Traspaso Cta.",
         [&](EstadoDeposito &x) {
             x.IDCuentaTraspaso = ant;
             x.TotalTraspaso = Currency(400);
         },
         {mov("Abono", ant, "400.00")}},
        {"Gastos No Deducibles",
         [](EstadoDeposito &x) { x.TotalGastosND = Currency(12); },
         {mov("Abono", gnd, "12.00")}},
    };
    // The cases work on e itself, so what one sets is still there for the next. A new case must
    // set each field its own lines depend on.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        e.NumMovimiento = f().SiguienteNumMovimiento();
        // Some kinds carry accents, such as "Préstamos bancarios", and would not match if read as
        // Latin-1.
        e.TipoCobranza = QString::fromUtf8(c.tipo);
        c.prepara(e);
        EXPECT_EQ(posteado(), ordenadas(c.lineas));
    }
}

// A missing account or document ends the case with its sentence and posts
// nothing.
TEST_F(ContabilidadCobroTest, LoQueFaltaDetieneElCaso) {
    const struct {
        const char *tipo;
        std::function<void(EstadoDeposito &)> prepara;
        const char *mensaje;
    } casos[] = {
        {"Facturas", [](EstadoDeposito &x) { x.IDCuentaCliente = 0; }, "No está seleccionada la cuenta del cliente. "},
        {"Facturas", [](EstadoDeposito &x) { x.IDFactura = 0; }, "No está seleccionada ninguna factura. "},
        {"Remisiones", [](EstadoDeposito &x) { x.IDRemision = 0; }, "No está seleccionada ninguna remisión. "},
        {"Otros ingresos", [](EstadoDeposito &x) { x.IDSubCtaOtrosIngresos = 0; },
         "No está seleccionada la subcuenta de Otros ingresos. "},
        {"Anticipo de clientes", [](EstadoDeposito &x) { x.IDSubCtaAnticipoCliente = 0; },
         "No está seleccionada la subcuenta de anticipo de cliente. "},
        {"Pagos de otros",
         [](EstadoDeposito &x) {
             // The subaccount is given, so that the missing document is the only thing left to
             // complain about.
             x.IDSubCtaPagosOtros = 7;
             x.IDDeudorDiverso = 0;
         },
         "No está seleccionada ningun doc. de deudores diversos otros. "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Each case spoils a copy, so an account set to zero in one is present again in the next.
        EstadoDeposito x = e;
        x.TipoCobranza = QString::fromUtf8(c.tipo);
        // Set before prepara, which lets the case without an invoice put it back to 0.
        x.IDFactura = 5;
        c.prepara(x);
        // Called directly and not through posteado(), which takes an error as a failure.
        ContabilidadCobro(x).GuardaContabilidadCobro();
        EXPECT_TRUE(x.HayErrores);
        // The whole text is compared, trailing space included, so a second sentence added after
        // the first would fail the case.
        EXPECT_EQ(x.MensajeErrores, QString::fromUtf8(c.mensaje));
        EXPECT_TRUE(movimientos(x.NumMovimiento).isEmpty());
    }
}

}  // namespace
}  // namespace qv::test
