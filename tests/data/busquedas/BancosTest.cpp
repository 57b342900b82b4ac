// Payments, deposits and deposit vouchers: data, next numbers, descriptions,
// the deposit found or created, voucher amounts and their direct updates.
#include "tests/data/busquedas/BusquedasFixture.h"
#include "tests/support/LibrosCuadran.h"

#include "platform/db/ProcedureRegistry.h"

using qv::Currency;

namespace {

// Runs the cheque, deposit and voucher lookups of f() against rows written straight into the
// tables, then compares return values, output arguments and stored columns. The helpers cheque,
// ficha and linea insert one row each and return its id, so a test builds its data from the
// payment or deposit down to the voucher lines. Payments hang from the bank account that SetUp
// reads into cuenta_, and amounts go in raw, with 10000 raw units to one currency unit.
class Bancos : public qv::test::Busquedas {
protected:
    void SetUp() override {
        Busquedas::SetUp();
        // A skip in the base SetUp only leaves that function, so without this check the query and
        // the assertion below would still run for a skipped test.
        if (IsSkipped()) return;
        cuenta_ = valor(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1")).toInt();
        // toInt gives 0 when no account exists for company 1, and the fatal assertion then keeps
        // the test body from running with a useless account id.
        ASSERT_GT(cuenta_, 0);
    }
    // Year and month are taken from fecha, so the stored period can't disagree with the date:
    // "2024-03-05" gives ejercicio 2024 and mes 3. The complementary number comes from num, 15
    // becoming B-15. The type is read as UTF-8 because some types carry accents.
    int cheque(const char *tipo, int num, const char *fecha, qint64 totalRaw = 0, int tarjeta = 0, int empresa = 1) {
        const QDate d = QDate::fromString(QString::fromLatin1(fecha), QStringLiteral("yyyy-MM-dd"));
        return inserta(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, "
                                      "idtarjeta, numcheque, numchequecomp, ejercicio, mes, fecha, totalcheque, "
                                      "lineacaptura) VALUES (:e, 1, :b, :t, :tar, :n, :comp, :ej, :m, :f, :tot, "
                                      "'LC-1')"),
                       {{"e", empresa},
                        {"b", cuenta_},
                        {"t", QString::fromUtf8(tipo)},
                        {"tar", tarjeta},
                        {"n", num},
                        {"comp", QStringLiteral("B-%1").arg(num)},
                        {"ej", d.year()},
                        {"m", d.month()},
                        {"f", d},
                        {"tot", totalRaw}},
                       QStringLiteral("cheques"), QStringLiteral("idcheque"));
    }
    // The stored total is whatever the caller passes and is not worked out from the lines, which
    // lets a test build a voucher that doesn't balance. The date is fixed at 2024-03-08, and later
    // expectations depend on it.
    int ficha(int idDeposito, int num, qint64 totalRaw, int empresa = 1) {
        return inserta(
            QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, "
                           "numfichacomp, fecha, totalficha) VALUES (:d, :e, 1, :n, :c, '2024-03-08', :t)"),
            {{"d", idDeposito}, {"e", empresa}, {"n", num}, {"c", QStringLiteral("F-%1").arg(num)}, {"t", totalRaw}},
            QStringLiteral("\"fichas deposito\""), QStringLiteral("idficha"));
    }
    // The amount is given as a positive raw value; restar 1 makes the line count against the
    // voucher and 0 in its favour.
    int linea(int idFicha, qint64 raw, int restar, const char *formaPago = "Efectivo", int numCobro = 0,
              int idCobranza = 0, const char *desc = "") {
        return inserta(QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, cantidadpagada, restar, "
                                      "formapago, numcobro, idcobranza, descripcion) "
                                      "VALUES (:f, :c, :r, :fp, :nc, :cob, :d)"),
                       {{"f", idFicha},
                        {"c", raw},
                        {"r", restar},
                        {"fp", QString::fromUtf8(formaPago)},
                        {"nc", numCobro},
                        {"cob", idCobranza},
                        {"d", QString::fromUtf8(desc)}},
                       QStringLiteral("\"fichas deposito detalles\""), QStringLiteral("idfichadetalle"));
    }
    int cuenta_ = 0;
};

TEST_F(Bancos, ChequeDataAndItsDirectExpenseReference) {
    const int id = cheque("Cheque", 15, "2024-03-05", 123450000);
    const int gasto = valor(QStringLiteral("SELECT idtipooperacion FROM \"tipo operacion\" "
                                           "WHERE tipooperacion = 'Gastos directos'"))
                          .toInt();
    // The doubled quote is SQL escaping, so the stored reference is REF O'HARA with a single
    // quote. The operation type of this line is what makes the payment a direct expense.
    exec(QStringLiteral("INSERT INTO \"cheques detalles\" (idcheque, idcuentacontable, idtipooperacion, referencia) "
                        "VALUES (:c, :cta, :t, 'REF O''HARA')"),
         {{"c", id}, {"cta", cuenta_}, {"t", gasto}});
    // The numbers start at -1 so that a 0 seen later must have been written by the call.
    int num = -1, tarjeta = -1;
    QDate fecha;
    Currency total;
    QString comp, tipo, clave, linea, ref;
    bool directo = false;
    ASSERT_TRUE(f().BuscaDatosCheque(id, num, tarjeta, fecha, total, comp, tipo, clave, linea, directo, ref));
    EXPECT_EQ(num, 15);
    EXPECT_EQ(tarjeta, 0);
    EXPECT_EQ(fecha, QDate(2024, 3, 5));
    EXPECT_EQ(total, Currency::fromString(QStringLiteral("12345")));
    EXPECT_EQ(comp, QStringLiteral("B-15"));
    EXPECT_EQ(tipo, QStringLiteral("Cheque"));
    EXPECT_EQ(linea, QStringLiteral("LC-1"));
    EXPECT_TRUE(directo);
    EXPECT_EQ(ref, QStringLiteral("REF O'HARA"));

    // This payment has no detail line. The variables still hold the results of the first call, so
    // false and an empty reference prove that both outputs are written again.
    const int sinGasto = cheque("Cheque", 16, "2024-03-05");
    ASSERT_TRUE(f().BuscaDatosCheque(sinGasto, num, tarjeta, fecha, total, comp, tipo, clave, linea, directo, ref));
    EXPECT_FALSE(directo);
    EXPECT_EQ(ref, QString());

    // For an unknown id the call returns false and also resets its outputs: zeros, empty texts and
    // 1900-01-01 as the date, not a null QDate.
    EXPECT_FALSE(f().BuscaDatosCheque(99999, num, tarjeta, fecha, total, comp, tipo, clave, linea, directo, ref));
    EXPECT_EQ(std::tuple(num, tarjeta, fecha, total.raw()), std::tuple(0, 0, QDate(1900, 1, 1), qint64(0)));
    // Joining the five texts checks them together, since the result is empty only if each one is.
    EXPECT_EQ(comp + tipo + clave + linea + ref, QString());
    EXPECT_FALSE(directo);
}

// Numbers are searched within one payment type, year, month range and account. The transfer and
// the debit card payment have low numbers in March, so ignoring the type would give 2 instead of 9
// for that month.
TEST_F(Bancos, FirstAndLastPaymentNumbersOfAPeriod) {
    cheque("Cheque", 3, "2024-02-10");
    cheque("Cheque", 7, "2023-12-10");
    cheque("Transferencia", 4, "2024-03-10");
    cheque("Tarjeta de Débito", 2, "2024-03-11");
    cheque("Cheque", 9, "2024-03-01");
    cheque("Cheque", 11, "2024-04-01");
    // February to April 2024 holds cheques 3, 9 and 11, and both end months count: 3 lies in
    // February and 11 in April.
    EXPECT_EQ(f().PrimerNumChequePeriodo(QStringLiteral("Cheque"), 2024, 2, 4, cuenta_), 3);
    EXPECT_EQ(f().UltimoNumChequePeriodo(QStringLiteral("Cheque"), 2024, 2, 4, cuenta_), 11);
    EXPECT_EQ(f().PrimerNumChequePeriodo(QStringLiteral("Cheque"), 2024, 3, 3, cuenta_), 9);
    // A period with no payments gives 0.
    EXPECT_EQ(f().PrimerNumChequePeriodo(QStringLiteral("Cheque"), 2024, 6, 6, cuenta_), 0);
    // Transfer 4 exists, but in 2024, so the year 2023 finds nothing.
    EXPECT_EQ(f().UltimoNumChequePeriodo(QStringLiteral("Transferencia"), 2023, 1, 12, cuenta_), 0);
}

TEST_F(Bancos, PaymentsOfAJournalEntry) {
    const int tarjeta = valor(QStringLiteral("SELECT MIN(idtarjeta) FROM tarjetas")).toInt();
    const int tran = cheque("Transferencia", 4, "2024-03-10");
    const int ch = cheque("Cheque", 15, "2024-03-05");
    const int card = cheque("Tarjeta de Débito", 2, "2024-03-11", 0, tarjeta);
    // Ties a payment to a journal entry through a register row; calling it twice with the same
    // pair makes two rows.
    auto liga = [&](int poliza, int idCheque) {
        exec(QStringLiteral("INSERT INTO \"polizas registro\" (idpoliza, idcheque) VALUES (:p, :c)"),
             {{"p", poliza}, {"c", idCheque}});
    };
    liga(900, tran);
    liga(901, tran);
    liga(901, ch);
    liga(901, ch);  // listed once
    liga(902, card);
    // The text is filled beforehand to show that the call replaces it and doesn't append.
    QString t = QStringLiteral("previo");
    f().ChequesDePoliza(900, t);
    // A transfer is shown as month and number, 3-4 for number 4 of March, with a leading space
    // that is part of the expected text.
    EXPECT_EQ(t, QStringLiteral(" Tran 3-4"));
    f().ChequesDePoliza(901, t);
    EXPECT_EQ(t, QStringLiteral(" Tran 3-4, CH No. 15"));
    f().ChequesDePoliza(902, t);
    // A card payment is described by the number of its card, read from tarjetas, and not by its
    // own payment number 2.
    EXPECT_EQ(t, QStringLiteral("T. No. %1")
                     .arg(valor(QStringLiteral("SELECT numtarjeta FROM tarjetas WHERE "
                                               "idtarjeta = :t"),
                                {{"t", tarjeta}})
                              .toInt()));
    f().ChequesDePoliza(999, t);
    EXPECT_EQ(t, QString());
}

TEST_F(Bancos, DocumentsPaidByACheque) {
    const int ch = cheque("Cheque", 1, "2024-03-05");
    // The four document columns get different ids, so looking in the wrong column can't match by
    // accident.
    exec(QStringLiteral("INSERT INTO \"cheques detalles\" (idcheque, idfactura, idgasto, idcajachica, idprestamo) "
                        "VALUES (:c, 71, 72, 73, 74)"),
         {{"c", ch}});
    // The type decides which column is compared: 71 is found as an invoice for both supplier types
    // but not as a loan, whose id is 74. A type outside the known ones gives false even for 71,
    // and so does a known type in lower case, as the comparison is case sensitive.
    struct Caso {
        const char *tipo;
        int documento;
        bool paga;
    } casos[] = {
        {"Proveedores de Bienes", 71, true},
        {"Proveedores de Servicios", 71, true},
        {"Gastos directos", 72, true},
        {"Reembolso caja chica", 73, true},
        {"Préstamos personales", 74, true},
        {"Préstamos personales", 71, false},
        {"Anticipos", 71, false},
        {"proveedores de bienes", 71, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(f().DocumentoTieneCheque(QString::fromUtf8(c.tipo), c.documento), c.paga) << c.tipo;
}

TEST_F(Bancos, DepositIsFoundOrCreatedOnce) {
    // A leftover message shows the difference between the two paths: creating a deposit clears it,
    // finding one doesn't.
    f().MensajeError = QStringLiteral("anterior");
    const int id = f().BuscaOAltaDeposito(cuenta_, 2024, 3, 3);
    ASSERT_GT(id, 0);
    EXPECT_EQ(f().MensajeError, QString());
    f().MensajeError = QStringLiteral("anterior");
    EXPECT_EQ(f().BuscaOAltaDeposito(cuenta_, 2024, 3, 3), id);
    EXPECT_EQ(f().MensajeError, QStringLiteral("anterior"));  // found: the text is left alone
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM depositos WHERE idbancocuenta = :b AND ejercicio = 2024 "
                                   "AND mes = 3 AND numdeposito = 3"),
                    {{"b", cuenta_}})
                  .toInt(),
              1);
    EXPECT_EQ(valor(QStringLiteral("SELECT usuario FROM depositos WHERE iddeposito = :d"), {{"d", id}}).toString(),
              QStringLiteral("prueba"));
    const int abril = f().BuscaOAltaDeposito(cuenta_, 2024, 4, 4);
    EXPECT_GT(abril, id);
    // The current branch is part of what identifies a deposit, so the same account, period and
    // number give another row once the branch changes.
    dbm().IDSucursal = 2;
    const int otraSucursal = f().BuscaOAltaDeposito(cuenta_, 2024, 3, 3);
    EXPECT_NE(otraSucursal, id);

    // Failure is reported as id 0 plus a message; an account of 0 and a month of 13 both end that
    // way.
    EXPECT_EQ(f().BuscaOAltaDeposito(0, 2024, 3, 3), 0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Hubo errores en el registro del depósito. "));
    EXPECT_EQ(f().BuscaOAltaDeposito(cuenta_, 2024, 13, 3), 0);
}

TEST_F(Bancos, DepositRaceEndsWithOneRow) {
    // Another user created the deposit between our look and our insert: the
    // unique key turns our insert into nothing and we read theirs back.
    const int suyo = inserta(QStringLiteral("INSERT INTO depositos (idempresa, idsucursal, idbancocuenta, numdeposito, "
                                            "ejercicio, mes) VALUES (1, 1, :b, 5, 2024, 5)"),
                             {{"b", cuenta_}}, QStringLiteral("depositos"), QStringLiteral("iddeposito"));
    // Repeats the same key as the row above. ON CONFLICT DO NOTHING makes the insert end without
    // an error and without a second row.
    exec(QStringLiteral("INSERT INTO depositos (idempresa, idsucursal, idbancocuenta, numdeposito, ejercicio, mes) "
                        "VALUES (1, 1, :b, 5, 2024, 5) ON CONFLICT DO NOTHING"),
         {{"b", cuenta_}});
    EXPECT_EQ(f().BuscaOAltaDeposito(cuenta_, 2024, 5, 5), suyo);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM depositos WHERE numdeposito = 5")).toInt(), 1);
}

TEST_F(Bancos, VoucherDataAmountsAndBalance) {
    const int deposito = f().BuscaOAltaDeposito(cuenta_, 2024, 3, 3);
    // Both vouchers get the same lines below, but their stored totals are 70.00 and 70.01, so just
    // the second is out of balance, by one cent.
    const int fa = ficha(deposito, 1, 700000);
    const int fb = ficha(deposito, 2, 700100);
    const int vacia = ficha(deposito, 3, 0);

    const int traspaso =
        valor(QStringLiteral("SELECT idcobranza FROM cobranzas WHERE tipocobranza = 'Traspaso Cta.'")).toInt();
    for (int id : {fa, fb}) {
        linea(id, 1000000, 0, "Cheque", 12);
        linea(id, 300000, 1, "Cheque", 13);
    }
    // With amount 0 this line leaves the balance alone; it only supplies the transfer collection
    // and the description that BuscaDatosFicha is asked for later.
    linea(fa, 0, 0, "Transferencia", 0, traspaso, "Traspaso de la cuenta 'B'");

    EXPECT_EQ(f().CantidadPagadaFicha(fa), Currency::fromString(QStringLiteral("70")));
    EXPECT_FALSE(f().FichaDescuadrada(fa));  // 100.00 - 30.00 = 70.00
    EXPECT_TRUE(f().FichaDescuadrada(fb));   // stored 70.01
    // No lines add up to 0, which agrees with the stored 0.
    EXPECT_FALSE(f().FichaDescuadrada(vacia));
    // The deposit total adds the stored voucher totals, 70.00 + 70.01 + 0, so the cent that the
    // lines don't explain is included.
    EXPECT_EQ(f().TotalDeposito(deposito), Currency::fromString(QStringLiteral("140.01")));
    EXPECT_EQ(f().TotalDeposito(99999), Currency());

    const int soloResta = ficha(deposito, 4, 0);
    // The lines add up to -0.05, which is raised to 0 and therefore agrees with the stored total
    // of 0.
    linea(soloResta, 500, 1);
    EXPECT_EQ(f().CantidadPagadaFicha(soloResta), Currency());  // negative: 0
    EXPECT_FALSE(f().FichaDescuadrada(soloResta));

    int num = -1, cobro = -1;
    QString comp, desc;
    Currency total;
    QDate fecha;
    bool tras = false;
    ASSERT_TRUE(f().BuscaDatosFicha(fa, num, cobro, comp, total, fecha, tras, desc));
    // The collection number is 12, from the first line inserted, although later lines of the
    // voucher carry 13 and 0.
    EXPECT_EQ(std::tuple(num, cobro, comp, total, fecha),
              std::tuple(1, 12, QStringLiteral("F-1"), Currency::fromString(QStringLiteral("70")), QDate(2024, 3, 8)));
    EXPECT_TRUE(tras);
    EXPECT_EQ(desc, QStringLiteral("Traspaso de la cuenta 'B'"));
    // The outputs still hold the transfer flag and text of the previous voucher, so this also
    // checks that they are cleared for one without a transfer line.
    ASSERT_TRUE(f().BuscaDatosFicha(fb, num, cobro, comp, total, fecha, tras, desc));
    EXPECT_FALSE(tras);
    EXPECT_EQ(desc, QString());
    EXPECT_FALSE(f().BuscaDatosFicha(99999, num, cobro, comp, total, fecha, tras, desc));
    EXPECT_EQ(std::tuple(num, cobro, comp, total, fecha, tras),
              std::tuple(0, 0, QString(), Currency(), QDate(1900, 1, 1), false));
}

TEST_F(Bancos, DirectUpdatesTouchTheCurrentCompanyOnly) {
    const int deposito = f().BuscaOAltaDeposito(cuenta_, 2024, 3, 3);
    const int propia = ficha(deposito, 1, 0);
    // This voucher belongs to company 2 but hangs from the same deposit, so the company is what
    // sets it apart from the other one.
    const int ajena = ficha(deposito, 2, 0, 2);
    const int lp = linea(propia, 100, 0);
    const int la = linea(ajena, 100, 0);
    // Each update answers whether it touched anything: another company's
    // voucher or line is left alone and said so.
    EXPECT_EQ(f().AsignaTotalFicha(propia, Currency::fromString(QStringLiteral("1234.5"))), 1);
    EXPECT_EQ(f().AsignaTotalFicha(ajena, Currency::fromString(QStringLiteral("1234.5"))), 0);
    // Reads the stored raw value directly, so the check doesn't rely on the functions under test:
    // 1234.5 is kept as 12345000.
    auto total = [&](int id) {
        return valor(QStringLiteral("SELECT totalficha FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", id}})
            .toLongLong();
    };
    EXPECT_EQ(total(propia), 12345000);
    EXPECT_EQ(total(ajena), 0);
    EXPECT_EQ(f().ActualizaComisionFichaDetalle(propia, lp, 9), 1);
    EXPECT_EQ(f().ActualizaComisionFichaDetalle(ajena, la, 9), 0);
    // Voucher and line must match each other: the voucher is of the current company and the line
    // exists, but under the other voucher.
    EXPECT_EQ(f().ActualizaComisionFichaDetalle(propia, la, 9), 0);  // line of another voucher: nothing
    auto comision = [&](int id) {
        return valor(QStringLiteral("SELECT idcomision FROM \"fichas deposito detalles\" WHERE idfichadetalle = :l"),
                     {{"l", id}})
            .toInt();
    };
    EXPECT_EQ(comision(lp), 9);
    EXPECT_EQ(comision(la), 0);
    // An unknown voucher also answers 0, and it leaves a message for the user.
    EXPECT_EQ(f().AsignaTotalFicha(99999, Currency()), 0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se encontró la ficha de depósito. "));
}

TEST_F(Bancos, DescriptionsComeFromTheirProcedures) {
    using namespace qv::db;
    // The handlers registered here answer the calls below, so the test checks how arguments and
    // results travel, not the wording of real descriptions.
    ScopedProcedureRegistry r;
    r.add(QStringLiteral("stpDescCheque"),
          {{QStringLiteral("pIDCheque"), ParamKind::Int64, ParamDir::In},
           {QStringLiteral("pDescripcion"), ParamKind::Text, ParamDir::Out}},
          [](ProcContext &c) {
              c.setOutput(QStringLiteral("pDescripcion"),
                          QStringLiteral("Cheque %1").arg(c.int64(QStringLiteral("pIDCheque"))));
              return 1;
          });
    r.add(QStringLiteral("stpDescFicha"),
          {{QStringLiteral("pIDFicha"), ParamKind::Int64, ParamDir::In},
           {QStringLiteral("pFormaPago"), ParamKind::Text, ParamDir::In},
           {QStringLiteral("pNumCobro"), ParamKind::Int64, ParamDir::In},
           {QStringLiteral("pIDBanco"), ParamKind::Int64, ParamDir::In},
           {QStringLiteral("pDescripcion"), ParamKind::Text, ParamDir::Out}},
          [](ProcContext &c) {
              // Echoes the four inputs in order, so a swapped or lost argument would change the
              // text: 3, Cheque, 12 and 2 must give "3 Cheque 12 2".
              c.setOutput(QStringLiteral("pDescripcion"), QStringLiteral("%1 %2 %3 %4")
                                                              .arg(c.int64(QStringLiteral("pIDFicha")))
                                                              .arg(c.text(QStringLiteral("pFormaPago")))
                                                              .arg(c.int64(QStringLiteral("pNumCobro")))
                                                              .arg(c.int64(QStringLiteral("pIDBanco"))));
              return 1;
          });
    // The handler succeeds without setting its output, which leaves pDescripcion NULL.
    r.add(QStringLiteral("stpDescFacTrans"),
          {{QStringLiteral("pIDFactura"), ParamKind::Int64, ParamDir::In},
           {QStringLiteral("pDescripcion"), ParamKind::Text, ParamDir::Out}},
          [](ProcContext &) { return 1; });
    QString d = QStringLiteral("previo");
    f().DescCheque(7, d);
    EXPECT_EQ(d, QStringLiteral("Cheque 7"));
    f().DescFicha(3, QStringLiteral("Cheque"), 12, 2, d);
    EXPECT_EQ(d, QStringLiteral("3 Cheque 12 2"));
    f().DescFacTrans(5, d);
    EXPECT_EQ(d, QString());  // NULL output: the empty text
}

// The descriptions of a voucher, a payment and a freight invoice from their
// procedures: kind, number (the complementary one), date and amount, then
// what the caller adds to a voucher (form of payment, collection number and
// the payer's bank); an unknown document gives the empty text.
TEST_F(Bancos, DescriptionsOfVouchersPaymentsAndInvoices) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // The voucher is written with deposit id 0, as its description needs no deposit.
    const int fi = ficha(0, 12, 12345000);
    const int banco = inserta(QStringLiteral("INSERT INTO bancos (banco, nombanco) VALUES (9071, 'BANCO DE PRUEBA')"),
                              {}, QStringLiteral("bancos"), QStringLiteral("idbanco"));
    struct Caso {
        int ficha;
        const char *forma;
        int cobro, banco;
        QString esperado;
    };
    // Each addition depends on its own value: an empty form of payment, a collection number of 0
    // or an unknown bank adds nothing. In the last case the voucher itself is unknown, so the text
    // is empty even though the bank exists.
    const Caso casos[] = {
        {fi, "", 0, 0, QStringLiteral("Ficha F-12 del 08/03/2024 por 1234.50")},
        {fi, "Cheque", 45, banco,
         QStringLiteral("Ficha F-12 del 08/03/2024 por 1234.50 Cheque No. 45 BANCO DE PRUEBA")},
        {fi, "Transferencia", 0, 987654, QStringLiteral("Ficha F-12 del 08/03/2024 por 1234.50 Transferencia")},
        {987654, "Cheque", 1, banco, QString()},
    };
    QString d;
    for (const Caso &c : casos) {
        // Refilled on each pass so that a call that wrote nothing can't pass with the text of the
        // case before.
        d = QStringLiteral("previo");
        f().DescFicha(c.ficha, QString::fromLatin1(c.forma), c.cobro, c.banco, d);
        EXPECT_EQ(d, c.esperado);
    }
    const int ch = cheque("Cheque", 1021, "2024-03-05", 11600000);
    // The helper doesn't set the payee, which the description adds after the amount.
    exec(QStringLiteral("UPDATE cheques SET beneficiario = 'PROVEEDOR SA' WHERE idcheque = :c"), {{"c", ch}});
    f().DescCheque(ch, d);
    EXPECT_EQ(d, QStringLiteral("Cheque B-1021 del 05/03/2024 por 1160.00 a PROVEEDOR SA"));
    // The variable still holds the previous description, so an empty text shows that an unknown
    // payment clears it.
    f().DescCheque(987654, d);
    EXPECT_EQ(d, QString());
    const int fac =
        inserta(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, numfactura, numfaccomp, "
                               "fechafactura, totalpagar) VALUES (1, 1, 'Cliente', 9001, 'T-9001', "
                               "'2024-05-01', 11600000)"),
                {}, QStringLiteral("facturas"), QStringLiteral("idfactura"));
    // The description uses the complementary number T-9001 rather than 9001, and raw 11600000 is
    // shown as 1160.00.
    f().DescFacTrans(fac, d);
    EXPECT_EQ(d, QStringLiteral("Factura T-9001 del 01/05/2024 por 1160.00"));
}

}  // namespace
