// The deposits that are not customer collections on the demo firm: each
// worked example saved through the voucher save, against its voucher lines,
// its documents and its balanced movement; the refusals write nothing.
#include "tests/treasury/depositos/DepositosFixture.h"

#include "data/TfuncPrestamos.h"
#include "treasury/depositos/CobranzaOtros.h"

#include <functional>

namespace qv::test {
namespace {

// Fixture for these tests: it sets up accounts and documents, runs one saver through the whole
// voucher save, and reads the result back as text. lineas() filters on IDFicha and the tests pass
// NumMovimiento to movimientos(), so both are read only after guarda() has succeeded.
class CobranzaOtros : public Depositos {
protected:
    // A subaccount under the major account of that fixed name.
    int subcuenta(const char *mayor, const char *nombre) {
        // Both texts go through fromLatin1, so the account names passed here must stay plain
        // ASCII; an accented name in a UTF-8 source would become a different name.
        const int m = f().IDCuentaPorNomFijo(QString::fromLatin1(mayor));
        // EXPECT is used because ASSERT cannot return from a function that yields a value. The run
        // therefore goes on after a failure here, and later failures may only be consequences of
        // this one.
        EXPECT_GT(m, 0) << mayor;
        const int id = f().AltaSubCtas(m, 0, QString::fromLatin1(nombre), false, false, false, false);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // Adds a sundry-debtor document in whole units: 1000 means 1,000.00. The dates are the same on
    // each document, so only the account, number and total tell two of them apart.
    int deudor(int cuenta, int numero, int total) {
        const int id = f().AltaDeudoresDiversos(1, 1, cuenta, 0, QString(), numero, 2024, 5,
                                                QDateTime(QDate(2024, 5, 4), QTime(9, 0)), Currency(total), 0, 0,
                                                QString(), QStringLiteral("Empleado"));
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // The query yields the stored integer, not a decimal amount, so it must pass through fromRaw
    // before it can be compared with a Currency.
    Currency saldoDeudor(int id) {
        return Currency::fromRaw(uno(
            QStringLiteral("SELECT saldoapagar FROM vista_deudores_diversos WHERE iddeudordiverso = :d"), {{"d", id}}));
    }
    // Loads the dollar account first and sets the rate afterwards, so the test's own rate stands
    // whatever the load leaves there. The rate comes as text, which keeps 17.2345 out of binary
    // floating point. A failed ASSERT leaves only this helper; the calling test carries on.
    void enDolares(const char *tc) {
        ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
        e.TipoCambio = Rate::fromString(QString::fromLatin1(tc));
    }
    // The save as the window runs it with one saver; a remaining balance is
    // sent to non-deductible expenses as the user's Yes would.
    bool guarda(GuardadorCobranza saver, QString *mensajes = nullptr) {
        // The saver arrives by value and is moved on, so a caller can keep its own copy and run it
        // a second time, as the renewed loan does.
        auto g = guardadoCon({std::move(saver)});
        // The balance is reviewed before saving. Only when the review asks a question is the
        // difference accepted: a voucher of 5,000.00 against a transfer of 5,003.00 takes this
        // path, and the accepted -3.00 later appears as a voucher line of its own.
        if (const auto s = g.revisaSaldo(); s.pregunta) {
            EXPECT_TRUE(g.aceptaDiferencia().isEmpty());
        }
        const bool ok = g.guarda();
        // The messages are joined into one text with a bar between them, which is why the tests
        // look for a sentence with contains() and not by equality.
        if (mensajes) *mensajes = g.mensajes.join(u'|');
        return ok;
    }
    // The voucher's lines: account, amount (negative when subtracted) and description.
    QStringList lineas() {
        // Ordering by the row key gives the lines a fixed order. The lists compared with this one
        // are not sorted, so the order in which the lines were saved is part of what is tested.
        db::Query q(business(), QStringLiteral("SELECT idcuentacontable, cantidadpagada, restar, descripcion FROM "
                                               "\"fichas deposito detalles\" WHERE idficha = :f ORDER BY "
                                               "idfichadetalle"));
        q.bind(QStringLiteral("f"), e.IDFicha);
        QStringList l;
        for (q.open(); !q.eof(); q.next()) {
            const Currency c = q.field(QStringLiteral("cantidadpagada")).asCurrency();
            // The sign is rebuilt from the flag: a row holding 3.00 with restar set reads as
            // -3.00. The amount is always printed with two decimals.
            l << QStringLiteral("%1 %2 %3")
                     .arg(q.field(QStringLiteral("idcuentacontable")).asInteger())
                     .arg((q.field(QStringLiteral("restar")).asBoolean() ? Currency() - c : c).toString(2))
                     .arg(q.field(QStringLiteral("descripcion")).asString());
        }
        return l;
    }
    // Builds the expected text in the format lineas() produces. The amount is compared as text, so
    // it needs its two decimals: "1000.00", not "1000". Importe and description are replaced in a
    // single call, so a percent sign in the description is not taken for a placeholder.
    QString linea(int cuenta, const char *importe, const QString &descripcion) {
        return QStringLiteral("%1 %2 %3").arg(cuenta).arg(QString::fromLatin1(importe), descripcion);
    }
};

// The worked examples of the deposit types without customer documents: the
// voucher lines and the movement each one leaves, one case per run.
class EjemplosOtros : public CobranzaOtros, public ::testing::WithParamInterface<int> {
protected:
    // These are members, not locals of the prepara functions, because the savers capture by
    // reference and run after prepara has returned. A local captured that way would be gone by
    // then.
    std::vector<FilaAportacion> socios;
    std::vector<FilaDeudor> prestamos;
    int socio1 = 0, socio2 = 0, trabajador = 0;
};

// The table describes all the cases, but a run calls only the functions of the case picked by the
// parameter, so the cases do not share accounts or rows through these members.
TEST_P(EjemplosOtros, GuardanLineasYPolizaCuadrada) {
    struct Caso {
        const char *nombre;
        std::function<GuardadorCobranza()> prepara;
        // The expected texts are functions because they contain account numbers that exist only
        // once prepara has created the subaccounts, or that are read from the deposit state after
        // the save.
        std::function<QStringList()> lineas, movimientos;
    };
    const Caso casos[] = {
        {"dos socios en una cuenta en dólares a 19.00",
         [&] {
             enDolares("19");
             socio1 = subcuenta("APORTACIONES AL CAPITAL", "SOCIO UNO");
             socio2 = subcuenta("APORTACIONES AL CAPITAL", "SOCIO DOS");
             for (const auto &[n, id, c] : {std::tuple{"SOCIO UNO", socio1, 1000}, {"SOCIO DOS", socio2, 500}})
                 EXPECT_TRUE(agregaAportacion(socios, QString::fromLatin1(n), id, Currency(c)).isEmpty());
             // "Aplicar" twice for one partner keeps the first amount.
             EXPECT_TRUE(agregaAportacion(socios, QStringLiteral("SOCIO UNO"), socio1, Currency(7)).isEmpty());
             // Still two rows, and the expected lines further down show 1000.00 for SOCIO UNO: the
             // repeated 7.00 neither replaced the first amount nor was added to it.
             EXPECT_EQ(socios.size(), 2u);
             // The voucher is worth exactly 1,000.00 + 500.00, so no difference is left over to
             // add another line.
             e.ValorFicha = Currency(1500);
             e.TotalAportacion = Currency(1500);
             return GuardadorCobranza{
                 [](const EstadoDeposito &) { return true; }, false,
                 [&](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaAportacion(est, socios, c); }};
         },
         [&] {
             return QStringList{linea(socio1, "1000.00", QStringLiteral("Ap. Socio: SOCIO UNO")),
                                linea(socio2, "500.00", QStringLiteral("Ap. Socio: SOCIO DOS"))};
         },
         [&] {
             // Each contribution is credited to its partner in pesos: 1,000 × 19 = 19,000 and 500
             // × 19 = 9,500. The bank is charged the 1,500 dollars, and the fluctuation account
             // the rest for each partner: 19,000 - 1,000 = 18,000 and 9,500 - 500 = 9,000. Both
             // sides add up to 28,500.00.
             QStringList m{mov("Cargo", bancoDolares, "1500.00"), mov("Cargo", e.IDCuentaFluctuacionBanco, "18000.00"),
                           mov("Cargo", e.IDCuentaFluctuacionBanco, "9000.00"), mov("Abono", socio1, "19000.00"),
                           mov("Abono", socio2, "9500.00")};
             m.sort();
             return m;
         }},
        {"un traspaso de 5,000.00 y una diferencia de -3.00",
         [&] {
             // The transfer exceeds the voucher by 3.00 on purpose, so this case goes through the
             // accepted difference in guarda().
             e.ValorFicha = Currency(5000);
             e.TotalTraspaso = Currency(5003);
             e.IDCuentaTraspaso = bancoDolares;
             return GuardadorCobranza{[](const EstadoDeposito &) { return true; }, false,
                                      [](EstadoDeposito &est, ContabilidadCobro &c) {
                                          GuardaCobranzaTraspaso(est, QStringLiteral("BANCO DOLARES - 555"), c);
                                      }};
         },
         [&] {
             // The lines add up to the voucher's value: 5,003.00 - 3.00 = 5,000.00. In the
             // movement the same 3.00 is a charge, so that 5,000.00 + 3.00 meets the credit of
             // 5,003.00.
             return QStringList{linea(bancoDolares, "5003.00", QStringLiteral("Traspaso de BANCO DOLARES - 555")),
                                linea(e.IDSubCtaGastosND, "-3.00", QStringLiteral("Otros Ing."))};
         },
         [&] {
             QStringList m{mov("Cargo", bancoPesos, "5000.00"), mov("Abono", bancoDolares, "5003.00"),
                           mov("Cargo", e.IDSubCtaGastosND, "3.00")};
             m.sort();
             return m;
         }},
        {"préstamos de un trabajador que reparten 1,500.00",
         [&] {
             trabajador = subcuenta("DEUDORES EMPLEADOS", "JUAN PEREZ");
             // The documents must exist before deudoresTrabajador() reads them into rows on the
             // next line.
             for (const auto &[n, t] : {std::pair{1, 1000}, {2, 800}, {3, 300}}) deudor(trabajador, n, t);
             prestamos = deudoresTrabajador(trabajador);
             reparteDeudores(prestamos, Currency(1500));
             e.IDSubCtaPrestamosTrab = trabajador;
             // The value is taken from the rows after the spread, 1,000.00 + 500.00 + 0.00 =
             // 1,500.00, so the voucher and the total of this type agree.
             e.ValorFicha = e.TotalPrestamosTrab = totalDeudores(prestamos);
             return GuardadorCobranza{[](const EstadoDeposito &) { return true; }, false,
                                      [&](EstadoDeposito &est, ContabilidadCobro &c) {
                                          GuardaCobranzaPrestamosTrab(est, QStringLiteral("JUAN PEREZ"), prestamos, c);
                                      }};
         },
         [&] {
             const QString d = QStringLiteral("Pago Trab.: JUAN PEREZ");
             return QStringList{linea(trabajador, "1000.00", d), linea(trabajador, "500.00", d)};
         },
         [&] {
             // The two payments go to the same account yet stay as two credits; they are not
             // merged into one of 1,500.00.
             QStringList m{mov("Cargo", bancoPesos, "1500.00"), mov("Abono", trabajador, "1000.00"),
                           mov("Abono", trabajador, "500.00")};
             m.sort();
             return m;
         }},
    };
    const Caso &c = casos[GetParam()];
    SCOPED_TRACE(c.nombre);
    // prepara has to run before anything else of the case: it fills the state the save works on
    // and the account numbers that the expected lists use.
    GuardadorCobranza g = c.prepara();
    QString m;
    ASSERT_TRUE(guarda(g, &m)) << m.toStdString();
    EXPECT_EQ(lineas(), c.lineas());
    // The expected postings were sorted as text in the case, so a case may list them in whatever
    // order reads best. The lines above are compared in their saved order.
    EXPECT_EQ(movimientos(e.NumMovimiento), c.movimientos());
    EXPECT_FALSE(f().FichaDescuadrada(e.IDFicha));
}

// The end of the range is exclusive, giving 0, 1 and 2. It must match the number of entries in the
// table: a new case is not run until this is raised, and a larger number would index past the
// array.
INSTANTIATE_TEST_SUITE_P(Casos, EjemplosOtros, ::testing::Range(0, 3));

// Free amount 1,500.00 over balances 1,000.00, 800.00 and 300.00: the third
// row gets nothing and is skipped on save; each paid document keeps its
// balance in its own payment rows.
TEST_F(CobranzaOtros, PrestamosDeTrabajadorDejanSuSaldo) {
    const int t = subcuenta("DEUDORES EMPLEADOS", "JUAN PEREZ");
    const int d1 = deudor(t, 1, 1000), d2 = deudor(t, 2, 800), d3 = deudor(t, 3, 300);
    auto filas = deudoresTrabajador(t);
    // The amount is used up from the first row on: 1,000.00 pays the first in full, the remaining
    // 500.00 goes to the second, and nothing is left for the third.
    reparteDeudores(filas, Currency(1500));
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].pagar, Currency(1000));
    EXPECT_EQ(filas[1].pagar, Currency(500));
    EXPECT_EQ(filas[2].pagar, Currency());
    e.IDSubCtaPrestamosTrab = t;
    e.ValorFicha = e.TotalPrestamosTrab = Currency(1500);
    ASSERT_TRUE(guarda({[](const EstadoDeposito &) { return true; }, false,
                        [&](EstadoDeposito &est, ContabilidadCobro &c) {
                            // The name passed is the list's unselected text, and the saved
                            // description is then just "Pago Trab.", without the colon and name
                            // that a real name adds.
                            GuardaCobranzaPrestamosTrab(est, QStringLiteral("[Seleccione]"), filas, c);
                        }}));
    EXPECT_EQ(saldoDeudor(d1), Currency());
    // Two equal balances for different reasons: the second document went from 800.00 down to
    // 300.00, while the third was never touched.
    EXPECT_EQ(saldoDeudor(d2), Currency(300));
    EXPECT_EQ(saldoDeudor(d3), Currency(300));
    // One payment row for each document that received money, tied to this voucher; a third would
    // mean that the row with nothing to pay was saved too.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"deudores diversos registro\" WHERE idfichadeposito = :f"),
                  {{"f", e.IDFicha}}),
              2);
    EXPECT_EQ(lineas(), (QStringList{linea(t, "1000.00", QStringLiteral("Pago Trab.")),
                                     linea(t, "500.00", QStringLiteral("Pago Trab."))}));
}

// A person paying a sundry-debtor document and a receipt: each voucher line
// names only its own document, never the other row's.
TEST_F(CobranzaOtros, PagosDeOtrosCadaFilaConSusDocumentos) {
    const int p = subcuenta("DEUDORES VARIOS", "PEDRO OTRO");
    const int d = deudor(p, 5, 400);
    // The receipt is written straight to the table, pending and with its balance equal to its
    // total. The amount is bound as the raw integer the column holds, the same form that fromRaw
    // reads back below.
    exec(QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, idcliente, tiporecibo, numrecibo, fecharecibo, "
                        "totalpagar, saldoapagar, estadorecibo, estadoregistro, idcuentacontable) VALUES (1, 1, 0, "
                        "'Otros', 77, '2024-06-01 10:00:00', :s, :s, 'Activo', 'Pendiente de pago', :c)"),
         {{"s", QVariant::fromValue(Currency(300).raw())}, {"c", p}});
    const int r = int(uno(QStringLiteral("SELECT idrecibo FROM recibos WHERE numrecibo = 77")));
    auto filas = deudoresYRecibos(p);
    ASSERT_EQ(filas.size(), 2u);
    // 700.00 is exactly 400.00 + 300.00, so both rows are paid in full. The next checks fix their
    // order, debtor document first and receipt second, on which the expected lines depend.
    reparteDeudores(filas, Currency(700));
    EXPECT_FALSE(filas[0].esRecibo());
    EXPECT_TRUE(filas[1].esRecibo());
    e.IDSubCtaPagosOtros = p;
    e.ValorFicha = e.TotalPagosOtros = Currency(700);
    QString m;
    ASSERT_TRUE(guarda({[](const EstadoDeposito &) { return true; }, false,
                        [&](EstadoDeposito &est, ContabilidadCobro &c) {
                            GuardaCobranzaPagosOtros(est, QStringLiteral("PEDRO OTRO"), filas, c);
                        }},
                       &m))
        << m.toStdString();
    db::Query q(business(),
                QStringLiteral("SELECT iddeudordiverso, iddeudordiversoregistro, idrecibo, idreciboregistro, "
                               "cantidadpagada FROM \"fichas deposito detalles\" WHERE idficha = :f "
                               "ORDER BY idfichadetalle"));
    q.bind(QStringLiteral("f"), e.IDFicha);
    QStringList docs;
    for (q.open(); !q.eof(); q.next())
        docs << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(q.field(QStringLiteral("iddeudordiverso")).asInteger())
                    .arg(q.field(QStringLiteral("iddeudordiversoregistro")).asInteger() > 0)
                    .arg(q.field(QStringLiteral("idrecibo")).asInteger())
                    .arg(q.field(QStringLiteral("idreciboregistro")).asInteger() > 0)
                    .arg(q.field(QStringLiteral("cantidadpagada")).asCurrency().toString(2));
    EXPECT_EQ(docs, (QStringList{QStringLiteral("%1 1 0 0 400.00").arg(d), QStringLiteral("0 0 %1 1 300.00").arg(r)}));
    EXPECT_EQ(saldoDeudor(d), Currency());
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT saldoapagar FROM recibos WHERE idrecibo = :r"), {{"r", r}})),
              Currency());
    QStringList esperado{mov("Cargo", bancoPesos, "700.00"), mov("Abono", p, "400.00"), mov("Abono", p, "300.00")};
    esperado.sort();
    EXPECT_EQ(movimientos(e.NumMovimiento), esperado);
}

// A bank loan renewing an open one: the new loan names the previous one, the
// previous capital is cancelled against the bank and the new loan credited.
TEST_F(CobranzaOtros, PrestamoBancarioRenovado) {
    const int banco = subcuenta("PRESTAMOS BANCARIOS CORTO PLAZO", "BANCO PRESTAMISTA");
    // The document type and the term together choose the major account; one bank and one
    // promissory-note combination are checked, each with a different term.
    EXPECT_EQ(cuentaPrestamoBancario(QStringLiteral("Bancario"), QStringLiteral("Corto Plazo")),
              f().IDCuentaPorNomFijo(QStringLiteral("PRESTAMOS BANCARIOS CORTO PLAZO")));
    EXPECT_EQ(cuentaPrestamoBancario(QStringLiteral("Pagaré"), QStringLiteral("Largo Plazo")),
              f().IDCuentaPorNomFijo(QStringLiteral("DOCUMENTOS POR PAGAR LARGO PLAZO")));
    const QDateTime dia(QDate(2024, 1, 10), QTime(0, 0));
    // The earlier loan is created directly, without a voucher, so that the renewal has an open
    // balance of 50,000.00 to cancel.
    const int anterior = TfuncPrestamos(f()).AltaPrestamo(
        QStringLiteral("Bancario"), QStringLiteral("Inicial"), banco, 7, dia, QStringLiteral("Corto Plazo"),
        QStringLiteral("Interés Global"), Currency(10), 0, Currency(50000), Currency(50000), Currency(),
        dia.addMonths(6), 0, 0, banco);
    ASSERT_GT(anterior, 0) << f().MensajeError.toStdString();
    const auto abiertos = prestamosAbiertos(banco);
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].saldo, Currency(50000));

    PrestamoBancario p;
    p.inicialRenovado = QStringLiteral("Renovado");
    p.numOperacion = 8;
    p.fechaDoc = QDate(2024, 6, 10);
    p.fechaVenc = QDate(2024, 12, 10);
    p.tipoInteres = QStringLiteral("Interés Global");
    p.porcInteres = Currency::fromString(QStringLiteral("12.5"));
    e.IDSubCtaPrestamoBancario = banco;
    e.ValorFicha = e.TotalPrestamoBancario = Currency(100000);
    // The same saver serves the refused and the accepted attempt. It holds the loan data by
    // reference, so that variable must outlive both calls.
    const GuardadorCobranza saver{
        [](const EstadoDeposito &) { return true; }, false,
        [&](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaPrestamoBancario(est, p, c); }};
    // Without the ticked previous loan the renewal is refused.
    QString m;
    // Taken after the earlier loan is in place, so the comparison below concerns the refused save
    // alone. For the same reason the count of loans must stay at 1, not 0.
    const qint64 antes = escrito();
    EXPECT_FALSE(guarda(saver, &m));
    EXPECT_TRUE(m.contains(QStringLiteral("Debe estar seleccionado el préstamo anterior, que se cancelará. ")))
        << m.toStdString();
    EXPECT_EQ(escrito(), antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM prestamos")), 1);

    // Naming the earlier loan and its balance is the only change between the two attempts, which
    // shows that their absence caused the refusal.
    e.IDPrestamoAnterior = abiertos[0].idPrestamo;
    e.SaldoCapitalAnterior = abiertos[0].saldo;
    ASSERT_TRUE(guarda(saver, &m)) << m.toStdString();
    db::Query q(business(), QStringLiteral("SELECT idprestamoant, tipodocumento, porcentajeinteres, importeprestamo, "
                                           "idficha FROM prestamos WHERE idprestamo = :p"));
    // The test never sets IDPrestamo; the save has to leave the new loan's number there for this
    // query to find it.
    q.bind(QStringLiteral("p"), e.IDPrestamo);
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("idprestamoant")).asInteger(), anterior);
    EXPECT_EQ(q.field(QStringLiteral("tipodocumento")).asString(), QStringLiteral("Renovado"));
    EXPECT_EQ(q.field(QStringLiteral("porcentajeinteres")).asCurrency(), Currency::fromString(QStringLiteral("12.5")));
    EXPECT_EQ(q.field(QStringLiteral("importeprestamo")).asCurrency(), Currency(100000));
    EXPECT_EQ(q.field(QStringLiteral("idficha")).asInteger(), e.IDFicha);
    q.close();
    EXPECT_EQ(lineas(), QStringList{linea(banco, "100000.00", QStringLiteral("Prés. Ban: 8"))});
    // The two middle pairs, 50,000.00 each way, cancel the earlier capital and offset one another
    // on both accounts. What remains is 100,000.00 charged to the bank and credited to the loan
    // account. Each side adds up to 200,000.00.
    QStringList esperado{mov("Cargo", bancoPesos, "100000.00"), mov("Cargo", banco, "50000.00"),
                         mov("Abono", bancoPesos, "50000.00"),  mov("Cargo", bancoPesos, "50000.00"),
                         mov("Abono", banco, "50000.00"),       mov("Abono", banco, "100000.00")};
    esperado.sort();
    EXPECT_EQ(movimientos(e.NumMovimiento), esperado);
}

// An external loan of 1,000.00 dollars at 19.50: the pesos typed may differ
// from the dollars' value by 10.00 at most; a refusal leaves no creditor
// document and no voucher.
TEST_F(CobranzaOtros, PrestamoExternoEnDolares) {
    const int prestamista = subcuenta("ACREEDORES DIVERSOS", "PRESTAMISTA EXTERNO");
    const struct {
        const char *pesos;
        // The limit is measured from 1,000 × 19.5 = 19,500.00: 19,515 is 15.00 away and refused,
        // 19,505 is 5.00 away and accepted. The refused case must come first, because it expects
        // the creditor table to be empty and the accepted one leaves a document there.
        bool pasa;
    } casos[] = {{"19515", false}, {"19505", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pesos);
        enDolares("19.5");
        e.IDSubCtaPrestamoExterno = prestamista;
        e.ValorFicha = e.TotalPrestamoExternoDlls = Currency(1000);
        e.TotalPrestamoExterno = Currency::fromString(QString::fromLatin1(c.pesos));
        EXPECT_EQ(pesosPrestamoExterno(Currency(1000), e.TipoCambio), Currency(19500));
        // Taken anew on each turn, after the state has been set again, so the accepted case does
        // not depend on what the refused one left.
        const qint64 antes = escrito();
        QString m;
        const bool ok = guarda({[](const EstadoDeposito &) { return true; }, false,
                                [](EstadoDeposito &est, ContabilidadCobro &co) {
                                    GuardaCobranzaPrestamoExterno(est, QStringLiteral("PRESTAMISTA EXTERNO"),
                                                                  QStringLiteral("31"), Currency(1000), co);
                                }},
                               &m);
        ASSERT_EQ(ok, c.pasa) << m.toStdString();
        if (!ok) {
            EXPECT_TRUE(
                m.contains(QStringLiteral("El préstamo en moneda nacional no corresponde a los dólares "
                                          "ingresados. ")))
                << m.toStdString();
            EXPECT_EQ(escrito(), antes);
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"acreedores diversos\"")), 0);
            continue;
        }
        db::Query q(business(), QStringLiteral("SELECT numdocumento, totalpagar, fluctuacion, idficha FROM "
                                               "\"acreedores diversos\" WHERE idacreedordiverso = :a"));
        q.bind(QStringLiteral("a"), e.IDAcreedorDiverso);
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("numdocumento")).asInteger(), 31);
        EXPECT_EQ(q.field(QStringLiteral("totalpagar")).asCurrency(), Currency(1000));
        // The fluctuation comes from the rate and not from the pesos typed: 19,500.00 - 1,000.00 =
        // 18,500.00. With the typed 19,505 it would have been 18,505.00.
        EXPECT_EQ(q.field(QStringLiteral("fluctuacion")).asCurrency(), Currency(18500));
        EXPECT_EQ(q.field(QStringLiteral("idficha")).asInteger(), e.IDFicha);
        q.close();
        EXPECT_EQ(lineas(),
                  QStringList{linea(prestamista, "1000.00", QStringLiteral("Prés. Ext: PRESTAMISTA EXTERNO"))});
        // The bank and the creditor each carry the 1,000.00 dollars, and each has its own
        // fluctuation account for the 18,500.00, so both sides reach 19,500.00.
        QStringList esperado{mov("Cargo", bancoDolares, "1000.00"),
                             mov("Cargo", e.IDCuentaFluctuacionBanco, "18500.00"), mov("Abono", prestamista, "1000.00"),
                             mov("Abono", e.IDCuentaFluctAcreedor, "18500.00")};
        esperado.sort();
        EXPECT_EQ(movimientos(e.NumMovimiento), esperado);
    }
}

// An external loan of 1,234.56 dollars at 17.2345: its pesos 1,234.56 ×
// 17.2345 = 21,277.024320 → 21,277.02 and its fluctuation 21,277.02 −
// 1,234.56 = 20,042.46, in whole cents on the creditor document and on both
// fluctuation lines (worked to four decimals it was 20,042.4643).
TEST_F(CobranzaOtros, PrestamoExternoEnDolaresACuatroDecimales) {
    const int prestamista = subcuenta("ACREEDORES DIVERSOS", "PRESTAMISTA EXTERNO");
    const Currency dolares = Currency::fromString(QStringLiteral("1234.56"));
    enDolares("17.2345");
    e.IDSubCtaPrestamoExterno = prestamista;
    e.ValorFicha = e.TotalPrestamoExternoDlls = dolares;
    // The pesos typed match the rounded value exactly, so the tolerance plays no part and only the
    // rounding is tested.
    e.TotalPrestamoExterno = Currency::fromString(QStringLiteral("21277.02"));
    EXPECT_EQ(pesosPrestamoExterno(dolares, e.TipoCambio), Currency::fromString(QStringLiteral("21277.02")));
    QString m;
    ASSERT_TRUE(guarda({[](const EstadoDeposito &) { return true; }, false,
                        [dolares](EstadoDeposito &est, ContabilidadCobro &co) {
                            GuardaCobranzaPrestamoExterno(est, QStringLiteral("PRESTAMISTA EXTERNO"),
                                                          QStringLiteral("32"), dolares, co);
                        }},
                       &m))
        << m.toStdString();
    // Compared as raw integers, so any fraction of a cent left in the stored amount fails the
    // test, where a text of two decimals could hide it.
    EXPECT_EQ(uno(QStringLiteral("SELECT fluctuacion FROM \"acreedores diversos\" WHERE idacreedordiverso = :a"),
                  {{"a", e.IDAcreedorDiverso}}),
              Currency::fromString(QStringLiteral("20042.46")).raw());
    // 1,234.56 + 20,042.46 = 21,277.02 on each side, the same whole-cent figure as the loan in
    // pesos.
    QStringList esperado{mov("Cargo", bancoDolares, "1234.56"), mov("Cargo", e.IDCuentaFluctuacionBanco, "20042.46"),
                         mov("Abono", prestamista, "1234.56"), mov("Abono", e.IDCuentaFluctAcreedor, "20042.46")};
    esperado.sort();
    EXPECT_EQ(movimientos(e.NumMovimiento), esperado);
}

// The first missing piece of each type is refused with its sentence and
// nothing of the voucher stays.
TEST_F(CobranzaOtros, RechazosNoEscribenNada) {
    const struct {
        const char *mensaje;
        // Each case calls its own save function with the account or selection still missing, and
        // guarda() wraps it in the full voucher save.
        std::function<void(EstadoDeposito &, ContabilidadCobro &)> saver;
    } casos[] = {
        {"No está seleccionada la cuenta de banco para el traspaso. ",
         [](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaTraspaso(est, QString(), c); }},
        {"No está seleccionado el Proveedor. ",
         [](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaDevProveedor(est, QString(), c); }},
        {"No está seleccionada la subcuenta de Otros Ingresos. ",
         [](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaOtrosIngresos(est, c); }},
        {"Falta la cuenta de Pagos de otros. ",
         [](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaPagosOtros(est, QString(), {}, c); }},
        {"No está seleccionada la subcuenta de Préstamos externos. ",
         [](EstadoDeposito &est, ContabilidadCobro &c) {
             GuardaCobranzaPrestamoExterno(est, QString(), QStringLiteral("1"), Currency(), c);
         }},
    };
    // The value and the transfer total are set once for all the cases and are equal, although only
    // the first case is a transfer; the others fail on their own missing account.
    e.ValorFicha = e.TotalTraspaso = Currency(100);
    // A single starting point for the whole loop: something left behind by one case would also
    // show up in the turns after it.
    const qint64 antes = escrito();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        QString m;
        EXPECT_FALSE(guarda({[](const EstadoDeposito &) { return true; }, false, c.saver}, &m));
        // The sentences contain accents, so they are read as UTF-8 here, unlike the ASCII texts
        // elsewhere that go through fromLatin1.
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensaje))) << m.toStdString();
        EXPECT_EQ(escrito(), antes);
    }
}

}  // namespace
}  // namespace qv::test
