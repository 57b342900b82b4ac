// A payment of a financed fixed asset: its arithmetic and preview, its save
// with the invoice's register row, expense, breakdown, bank lines and
// balanced movements under one movement number, the refusals that leave
// nothing, the lookup of a saved payment and its deletion.
#include "platform/db/Numbering.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/treasury/activos/ActivosFixture.h"

#include <vector>

using qv::Currency;

namespace qv::test {
namespace {

// Takes plain digits with a decimal point, so the tables below can give amounts as text.
Currency C(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// --- Arithmetic and preview --------------------------------------------------------------

TEST(CalculoFinActivo, LineasYDesglose) {
    const QDate f(2024, 6, 20);
    // A global charge leaves the typed breakdown as it was.
    DesgloseFinActivo d;
    d.capital = C("8000");
    d.iva = C("1600");
    // The breakdown adds up to 9,600 and the global line to 12,000. Aplica returns false and keeps
    // the 8,000, while TotalCargos still counts the line.
    const QVector<LineaFinActivo> global{{f, QStringLiteral("Cargo Global sin Desglose"), C("12000"), {}}};
    EXPECT_FALSE(CalculoFinActivo::Aplica(CalculoFinActivo::SumaConceptos(global), d));
    EXPECT_EQ(d.capital, C("8000"));
    EXPECT_EQ(CalculoFinActivo::TotalCargos(global), C("12000"));
    // Without one, the lines' sums replace what was typed.
    d.intereses = C("77");
    // The concept is matched without regard to case or outer spaces, so both lines count as
    // interest: 300 + 200 = 500. The 77 typed before is replaced, not added to.
    const QVector<LineaFinActivo> intereses{{f, QStringLiteral(" intereses "), C("300"), {}},
                                            {f, QStringLiteral("Intereses"), C("200"), {}}};
    EXPECT_TRUE(CalculoFinActivo::Aplica(CalculoFinActivo::SumaConceptos(intereses), d));
    EXPECT_EQ(d.intereses, C("500"));
    // The replacement covers the whole breakdown: a concept with no line, such as the capital
    // here, goes back to zero.
    EXPECT_EQ(d.capital, Currency());

    DesgloseFinActivo s;
    s.capitalFin = C("100000");
    s.capital = C("8000");
    s.anticipos = C("2000");
    s.iva = C("1600");
    // Capital, advances and IVA all reduce the financed balance: 100,000 - 8,000 - 2,000 - 1,600 =
    // 88,400. The applied amount is the sum of the same three, 11,600, so the two always add up to
    // capitalFin in this breakdown.
    EXPECT_EQ(s.saldo(), C("88400"));
    EXPECT_EQ(s.aplicado(), C("11600"));
}

// The creditor is charged 8,000 + 1,600 = 9,600, and the bank pays that plus 500 of interest and
// 50 of other charges, 10,150. The 1,600 of IVA also moves from the account still to recover to
// the recovered one, which adds it to both sides: 11,750 each.
TEST(CalculoFinActivo, Vista) {
    DesgloseFinActivo d;
    d.capital = C("8000");
    d.iva = C("1600");
    d.intereses = C("500");
    d.otros = C("50");
    // Title rows carry an account's name and no amounts. The last flag marks the totals row, which
    // is why that row is built without this helper.
    const auto fila = [](const char *n, const char *cargo, const char *abono, bool titulo = false) {
        return FilaVistaFinActivo{QString::fromUtf8(n), C(cargo), C(abono), titulo, false};
    };
    const QVector<FilaVistaFinActivo> esperada{
        fila("ACREEDORES DIVERSOS", "0", "0", true),
        fila("ARRENDADORA", "9600", "0"),
        fila("GASTOS FINANCIEROS", "0", "0", true),
        fila("Intereses Bancarios", "500", "0"),
        fila("IVA RECUPERADO", "0", "0", true),
        fila("IVA 16%", "1600", "0"),
        fila("IVA POR RECUPERAR", "0", "0", true),
        fila("IVA 16%", "0", "1600"),
        fila("GASTOS NO DEDUCIBLES", "0", "0", true),
        fila("Gastos No Deducibles", "50", "0"),
        fila("BANCOS", "0", "0", true),
        fila("BANORTE - 123", "0", "10150"),
        FilaVistaFinActivo{QString(), C("11750"), C("11750"), false, true},
    };
    EXPECT_EQ(CalculoFinActivo::Vista(d, QStringLiteral("ARRENDADORA"), QStringLiteral("BANORTE - 123")), esperada);
    // With nothing to pay there are no rows, not even a totals row of zeros.
    EXPECT_TRUE(CalculoFinActivo::Vista(DesgloseFinActivo{}, QString(), QString()).isEmpty());
}

// --- Saving ------------------------------------------------------------------------------

// The demo firm as it comes pays a financed asset's commissions: the payment
// finds the chart's "Comisiones bancarias" (kept with the financial expenses,
// 602.1) as the bank statement does, with no subaccount added.
TEST_F(ActivosDb, TheDemoChartsBankCommissionsServeTheFinancedAssetsPayment) {
    const int comisiones = f().IDSubCuentaComisionesBancarias();
    ASSERT_GT(comisiones, 0);
    EXPECT_EQ(CuentasFinActivo::Busca().comisiones, comisiones);
    // Two lookups could agree on the wrong account, so its number in the chart is checked as well.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :v "
                                 "AND numcuentacontable = '602.1'"),
                  {{"v", comisiones}}),
              1);
}

// Adds a bank account and the ledger accounts a payment posts to. Each id is asserted in SetUp, so
// a chart without one of them stops the test there and does not show up later as a movement on
// account 0.
class FinActivoDb : public ActivosDb {
protected:
    void SetUp() override {
        ActivosDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        banco =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 AND "
                                   "numbanco = 1")));
        ASSERT_GT(banco, 0);
        // Must come before Busca, which would otherwise find no commissions account in a chart
        // that lacks it.
        cuentasFinanciamiento();
        cuentas = CuentasFinActivo::Busca();
        ASSERT_GT(cuentas.intereses, 0);
        ASSERT_GT(cuentas.comisiones, 0);
        ASSERT_GT(cuentas.noDeducibles, 0);
        ASSERT_GT(cuentas.ivaRecuperado, 0);
        ASSERT_GT(cuentas.ivaPorRecuperar, 0);
    }
    // An asset bought on credit for `total`: its invoice id.
    int compraActivo(qint64 numero, const char *total) {
        CompraActivo c = compra(numero, total);
        GuardadoActivo g;
        // The argument types select the purchase's guarda, which the using-declaration below keeps
        // visible beside the payment's own. The check is an EXPECT because a fatal assertion needs
        // a function that returns void.
        EXPECT_EQ(guarda(c, g), QString());
        return g.IDFactura;
    }
    // A cheque paying the invoice, each charge a bank line of its concept.
    PagoFinActivo pago(int idFactura, qint64 numero, const std::vector<std::pair<QString, const char *>> &cargos) {
        PagoFinActivo c;
        c.idBancoCuenta = banco;
        c.bancoTexto = QStringLiteral("BANCO DEMO");
        c.tipoCheque = QStringLiteral("Cheque");
        c.fecha = QDate(2024, 6, 20);
        c.ejercicio = 2024;
        c.mes = 6;
        // Equal numbers mean the cheque carries the number that was proposed. A test that wants a
        // number typed by the user sets another numCheque and puts numMostrado at 0, and the save
        // treats the two cases differently when the number is taken.
        c.numCheque = c.numMostrado = GuardadoFinActivo::NumeroPropuesto(banco, c.tipoCheque, c.fecha);
        c.idAcreedor = acreedor;
        c.nomAcreedor = QStringLiteral("ARRENDADORA DE ACTIVOS DEMO SA DE CV");
        c.idFactura = idFactura;
        c.numFactura = numero;
        // Both start from what the invoice still owes this creditor, so a payment built after an
        // earlier one begins with the reduced balance.
        c.desglose.valorActivo = c.desglose.capitalFin = GuardadoFinActivo::SaldoFactura(idFactura, acreedor);
        for (const auto &[concepto, importe] : cargos) c.lineas.append({c.fecha, concepto, C(importe), {}});
        // Fills the breakdown from the lines just added, so the two agree. With lines of 8,000
        // capital and 1,600 IVA, capital becomes 8,000 and iva 1,600.
        CalculoFinActivo::Aplica(CalculoFinActivo::SumaConceptos(c.lineas), c.desglose);
        return c;
    }
    // Checks and save as the window runs them: the text shown, empty when saved.
    QString guarda(PagoFinActivo &c, GuardadoFinActivo &g) {
        // The save is reached only when Valida has nothing to say. If the save fails, its notices
        // are put before its message, so a failed comparison shows both.
        if (const QString m = g.Valida(c); !m.isEmpty()) return m;
        return g.Guarda(c) ? QString() : g.Avisos.join(u' ') + g.Mensaje;
    }
    using ActivosDb::guarda;

    // The ledger account of bank number 1. It serves as the payment's bank account and as the
    // account expected in the bank's movement.
    int banco = 0;
    CuentasFinActivo cuentas;
};

using namespace ConceptosFinActivo;

TEST_F(FinActivoDb, PagosYSusMovimientos) {
    // Each case buys an asset of its own, so no payment changes the balance another case expects.
    // The movements are a function because they use account ids that exist only once SetUp has
    // run.
    struct Caso {
        const char *nombre, *total;
        std::vector<std::pair<QString, const char *>> cargos;
        const char *estado, *saldo;  // the invoice's register row (none: nullptr)
        std::function<QStringList(int idFactura)> movimientos;
    };
    const Caso casos[] = {
        {"capital e IVA liquidan",
         "9600",
         {{Capital, "8000"}, {IVA, "1600"}},
         "Pagado",
         "0.00",
         [&](int) {
             // 8,000 + 1,600 covers the whole 9,600, so the invoice ends as paid. The IVA pair
             // balances by itself and does not change what the bank pays.
             return QStringList{mov("Cargo", acreedor, "9600.00"), mov("Cargo", cuentas.ivaRecuperado, "1600.00"),
                                mov("Abono", cuentas.ivaPorRecuperar, "1600.00"), mov("Abono", banco, "9600.00")};
         }},
        {"capital e IVA dejan saldo",
         "10000",
         {{Capital, "8000"}, {IVA, "1600"}},
         "Pendiente de pago",
         "400.00",
         [&](int) {
             // The same payment on an invoice of 10,000 gives the same movements. Only the state
             // and the remaining 400 differ.
             return QStringList{mov("Cargo", acreedor, "9600.00"), mov("Cargo", cuentas.ivaRecuperado, "1600.00"),
                                mov("Abono", cuentas.ivaPorRecuperar, "1600.00"), mov("Abono", banco, "9600.00")};
         }},
        {"solo intereses",
         "10000",
         {{Intereses, "500"}},
         nullptr,
         "10000.00",
         [&](int) {
             // Interest is an expense and is not applied to the creditor: the invoice still owes
             // its 10,000 and gets no register row.
             return QStringList{mov("Cargo", cuentas.intereses, "500.00"), mov("Abono", banco, "500.00")};
         }},
        {"anticipo, comisiones, moras y otros",
         "10000",
         {{Anticipos, "1000"}, {Comisiones, "20"}, {Moras, "30"}, {Otros, "50"}},
         "Pendiente de pago",
         "9000.00",
         [&](int) {
             // Only the advance lowers the invoice, from 10,000 to 9,000. Late charges and other
             // charges go to the same non-deductible account but stay as two movements, and the
             // bank pays 1,000 + 20 + 30 + 50 = 1,100.
             return QStringList{mov("Cargo", acreedor, "1000.00"), mov("Cargo", cuentas.comisiones, "20.00"),
                                mov("Cargo", cuentas.noDeducibles, "30.00"),
                                mov("Cargo", cuentas.noDeducibles, "50.00"), mov("Abono", banco, "1100.00")};
         }},
    };
    qint64 numero = 9700;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The number grows before it is used, so the four invoices are 9701 to 9704.
        const int factura = compraActivo(++numero, caso.total);
        PagoFinActivo c = pago(factura, numero, caso.cargos);
        GuardadoFinActivo g;
        ASSERT_EQ(guarda(c, g), QString());
        EXPECT_EQ(g.NumCheque, c.numMostrado);
        QStringList esperados = caso.movimientos(factura);
        // The expected lines are sorted so that a case can list its movements in reading order.
        esperados.sort();
        EXPECT_EQ(movimientos(g.NumMovimiento), esperados);
        // Every movement names the cheque as its reference.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :n AND (documentoref "
                                     "<> 'CH' OR iddocumentoref <> :c)"),
                      {{"n", g.NumMovimiento}, {"c", g.IDCheque}}),
                  0);
        EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", factura}}),
                  C(caso.saldo).raw());
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE idfactura = :f AND idcheque = "
                                     ":c AND estadoregistro = :e"),
                      {{"f", factura}, {"c", g.IDCheque}, {"e", QString::fromUtf8(caso.estado ? caso.estado : "")}}),
                  caso.estado ? 1 : 0);
        // capitalfin keeps the balance before the payment. The invoice is new, so that is its full
        // total.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cheques fin activo\" WHERE idcheque = :c AND idfactura = "
                                     ":f AND capitalfin = :k"),
                      {{"c", g.IDCheque}, {"f", factura}, {"k", qlonglong(C(caso.total).raw())}}),
                  1);
        EXPECT_EQ(
            uno(QStringLiteral("SELECT COUNT(*) FROM \"cheques polizas\" WHERE idcheque = :c"), {{"c", g.IDCheque}}),
            qint64(c.lineas.size()));
        // One expense detail per charge, each with its payment line.
        const qint64 gastos = (c.desglose.intereses > Currency()) + (c.desglose.comisiones > Currency()) +
                              (c.desglose.moras > Currency()) + (c.desglose.otros > Currency());
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"gastos detalles\" d JOIN gastos g ON g.idgasto = "
                                     "d.idgasto WHERE g.idcheque = :c"),
                      {{"c", g.IDCheque}}),
                  gastos);
        // The creditor's part takes one line however many concepts form it. Capital and IVA
        // together give 1, interest alone gives 1, and the case with an advance and three expenses
        // gives 3 + 1 = 4.
        EXPECT_EQ(
            uno(QStringLiteral("SELECT COUNT(*) FROM \"cheques detalles\" WHERE idcheque = :c"), {{"c", g.IDCheque}}),
            gastos + (c.desglose.aplicado() > Currency() ? 1 : 0));
    }
}

TEST_F(FinActivoDb, RechazosNoEscribenNada) {
    const int factura = compraActivo(9801, "9600");
    // A cheque already written on the account with a number of its own.
    PagoFinActivo previo = pago(factura, 9801, {{Intereses, "10"}});
    previo.numCheque = previo.numMostrado + 40;
    // With 0 here the number counts as typed by the user, not as the proposed one.
    previo.numMostrado = 0;
    GuardadoFinActivo g0;
    ASSERT_EQ(guarda(previo, g0), QString());
    const int usado = g0.NumCheque;

    // Each case changes a payment that is otherwise valid, so the message and the control to focus
    // belong to that change. An empty message stands for the one that includes the cheque number,
    // which is built in the loop.
    struct Caso {
        const char *mensaje, *foco;
        std::function<void(PagoFinActivo &)> cambia;
    };
    const Caso casos[] = {
        {"El total de CARGOS no coincide con el desglose del pago, verifique. ", "pnlFinActivo",
         [](PagoFinActivo &c) {
             // The global line says 12,000 while the breakdown stays at 8,000 + 1,600 = 9,600.
             c.lineas = {{c.fecha, Global, C("12000"), {}}};
         }},
        {"El importe aplicado al acreedor es mayor al saldo de la factura del activo. ", "edtCapital",
         [](PagoFinActivo &c) {
             // The financed balance is raised so that only the creditor rule can refuse: 20,000 -
             // 11,600 leaves 8,400, not a negative balance, but 11,600 is more than the 9,600 the
             // invoice owes. The lines change too, so they still match the breakdown.
             c.desglose.capitalFin = C("20000");
             c.desglose.capital = C("10000");
             c.lineas = {{c.fecha, Capital, C("10000"), {}}, {c.fecha, IVA, C("1600"), {}}};
         }},
        {"El saldo del financiamiento no debe quedar en negativo. ", "edtCapitalFin",
         [](PagoFinActivo &c) { c.desglose.capitalFin = C("5000"); }},
        {"", "edtNumCheque",
         [usado](PagoFinActivo &c) {
             // A typed number that is taken is refused, where a proposed one would be replaced by
             // the next.
             c.numCheque = usado;
             c.numMostrado = 0;
         }},
        {"Los importes no pueden ser negativos. ", "pnlFinActivo",
         [](PagoFinActivo &c) { c.desglose.valorActivo = C("-1"); }},
        {"Debe seleccionar la cuenta de banco. ", "cbxNomBanco", [](PagoFinActivo &c) { c.idBancoCuenta = 0; }},
        {"Debe seleccionar una activo disponible. ", "cbxNomFacActivo", [](PagoFinActivo &c) { c.idFactura = 0; }},
        {"La fecha no corresponde al mes. ", "grdCargos",
         [](PagoFinActivo &c) { c.lineas[1].fecha = QDate(2024, 7, 1); }},
        {"No hay datos que guardar. ", "edtFecha",
         [](PagoFinActivo &c) {
             // The asset's value and financed balance are kept, so what is missing is just the
             // charges and their concepts.
             c.lineas.clear();
             DesgloseFinActivo vacio;
             vacio.valorActivo = c.desglose.valorActivo;
             vacio.capitalFin = c.desglose.capitalFin;
             c.desglose = vacio;
         }},
    };
    // Taken after the invoice and the first cheque are saved, so their rows are part of both sides
    // of the comparison.
    const QStringList antes = huellaTablas(business());
    for (const Caso &caso : casos) {
        // Built anew for each case, so one case's change does not reach the next.
        PagoFinActivo c = pago(factura, 9801, {{Capital, "8000"}, {IVA, "1600"}});
        caso.cambia(c);
        const QString esperado =
            *caso.mensaje ? QString::fromUtf8(caso.mensaje)
                          : QStringLiteral("El número %1 ya está registrado en la cuenta de banco. ").arg(usado);
        SCOPED_TRACE(esperado.toStdString());
        GuardadoFinActivo g;
        EXPECT_EQ(g.Valida(c), esperado);
        EXPECT_EQ(g.Foco, QString::fromLatin1(caso.foco));
    }
    EXPECT_EQ(huellaTablas(business()), antes);
}

TEST_F(FinActivoDb, PasoRechazadoNoDejaNada) {
    const int factura = compraActivo(9802, "11600");
    // Declared outside because the two functions below share it: the first builds the payment and
    // the second saves it.
    PagoFinActivo c;
    const int pasos = rechazaCadaPaso(
        business(),
        [&] {
            // Mixes 9,600 for the creditor with 350 of expenses, so the save has to write both its
            // register part and its expense part.
            c = pago(factura, 9802, {{Capital, "8000"}, {IVA, "1600"}, {Intereses, "300"}, {Otros, "50"}});
            GuardadoFinActivo g;
            ASSERT_EQ(g.Valida(c), QString());
        },
        [&] {
            // A new object for each attempt keeps messages and numbers from an earlier one out of
            // this save. The result is not looked at, since a save with a refused step is meant to
            // fail.
            GuardadoFinActivo g;
            g.Valida(c);
            g.Guarda(c);
        });
    // Statement, header, register row, lines, expense, breakdown and movements at least.
    EXPECT_GE(pasos, 12);
}

TEST_F(FinActivoDb, ConsultaYElimina) {
    const int factura = compraActivo(9803, "11600");
    PagoFinActivo c = pago(factura, 9803, {{Capital, "8000"}, {IVA, "1600"}, {Comisiones, "25"}});
    GuardadoFinActivo g;
    ASSERT_EQ(guarda(c, g), QString());

    PagoFinActivo buscado = c;
    // The search uses the number the save really gave, which can differ from the one proposed.
    buscado.numCheque = g.NumCheque;
    EXPECT_EQ(GuardadoFinActivo::Busca(buscado), g.IDCheque);
    // Starts empty, so every value compared below was read back from the database.
    PagoFinActivo leido;
    ASSERT_TRUE(GuardadoFinActivo::Consulta(g.IDCheque, leido));
    EXPECT_EQ(leido.idFactura, factura);
    EXPECT_EQ(leido.numFactura, 9803);
    EXPECT_EQ(leido.idAcreedor, acreedor);
    EXPECT_EQ(leido.desglose.capital, C("8000"));
    EXPECT_EQ(leido.desglose.comisiones, C("25"));
    // The balance before the payment, as saved with it, and not the 2,000 left after applying
    // 9,600.
    EXPECT_EQ(leido.desglose.capitalFin, C("11600"));
    ASSERT_EQ(leido.lineas.size(), 3);
    // The lines come back in the order they were entered, with the commission third.
    EXPECT_EQ(leido.lineas[2].descripcion, Comisiones);
    EXPECT_EQ(leido.lineas[2].cargo, C("25"));
    EXPECT_EQ(leido.lineas[2].fecha, QDate(2024, 6, 20));

    // Deleting gives the invoice its balance back and leaves nothing of the payment.
    ASSERT_TRUE(GuardadoFinActivo::Elimina(g.IDCheque));
    // The payment had left 2,000 owing, and the 9,600 applied is added back.
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", factura}}),
              C("11600").raw());
    for (const char *tabla :
         {"cheques", "cheques detalles", "cheques polizas", "cheques fin activo", "gastos", "facturas registro"})
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE idcheque = :c").arg(QLatin1String(tabla)),
                      {{"c", g.IDCheque}}),
                  0)
            << tabla;
    // The movements are looked up by their movement number, which g still holds after the cheque
    // is gone.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :n"), {{"n", g.NumMovimiento}}), 0);
}

// Both payments are built before either is saved, so both show the same number. If that is 7, the
// first keeps it and the second is saved as 8 with a notice, not refused as a typed number would
// be.
TEST_F(FinActivoDb, NumeroMostradoTomadoEntretanto) {
    const int factura = compraActivo(9804, "11600");
    PagoFinActivo otro = pago(factura, 9804, {{Intereses, "10"}});
    PagoFinActivo c = pago(factura, 9804, {{Intereses, "20"}});
    ASSERT_EQ(otro.numMostrado, c.numMostrado);
    GuardadoFinActivo g1, g2;
    ASSERT_EQ(guarda(otro, g1), QString());
    ASSERT_EQ(guarda(c, g2), QString());
    EXPECT_EQ(g2.NumCheque, c.numMostrado + 1);
    EXPECT_EQ(g2.AvisoNumero,
              qv::db::Numbering::takenNotice(c.numMostrado, c.numMostrado + 1, QStringLiteral("el cheque")));
}

}  // namespace
}  // namespace qv::test
