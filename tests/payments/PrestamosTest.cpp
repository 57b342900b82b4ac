// Loans, payments to sundry creditors and bank-loan instalments paid by a
// payment on the demo firm: each hand-worked example as one balanced
// movement with its register rows; the checks as tables; a failure at any
// write leaves nothing (not even the loan's debtor document); deleting the
// payment gives the documents their balances back.
#include "payments/Prestamos.h"

#include "data/TfuncPrestamos.h"
#include "tests/payments/PagosVariosFixture.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

// Tests the loan, creditor and bank-loan payments at two levels. The plain tests hand rows to the
// checking and arithmetic functions and need no database. The fixture tests put a check and a
// posting routine into a PanelFn as lambdas; guarda runs the check, then saves the cheque with the
// routine, and the results are read back from the ledger, the register tables and the balance
// views. The lambdas capture by reference, so the ids that a routine stores in the rows can be
// read after the save.
TEST(RevisaPrestamos, EachFaultNamesItsRow) {
    struct Caso {
        const ClasePrestamo &clase;
        int cuenta, numero;
        const char *importe, *mensaje;
        // The number the faulty row carries, 2 here, and not its index in the list, which is 1. It
        // is 0 when no row is at fault.
        int fila;
    };
    // The account is checked for both kinds, each with its own wording, and a missing loan number
    // is a fault too. The last case lacks both but has no amount: a row that pays nothing is not
    // checked.
    const Caso casos[] = {
        {ClasePrestamo::Empleados(), 5, 3, "100", "", 0},
        {ClasePrestamo::Empleados(), 0, 3, "100",
         "Seleccione correctamente la cuenta de préstamos a empleados. Fila: 2", 2},
        {ClasePrestamo::Otros(), 0, 3, "100", "Seleccione correctamente la cuenta de préstamos a otros. Fila: 2", 2},
        {ClasePrestamo::Otros(), 5, 0, "100", "Debe indicarse el número consecutivo de préstamo. Fila: 2", 2},
        {ClasePrestamo::Otros(), 0, 0, "0", "", 0},
    };
    for (const Caso &k : casos) {
        // An empty row goes first in each case, so the check has to pass over it and still report
        // the row behind it as 2.
        const FilaPrestamo vacia{1, QString(), Currency(), 0, 0, 0};
        const FilaPrestamo f{2, QStringLiteral("X"), pesos(k.importe), k.numero, k.cuenta, 0};
        // Starts at −1, a value no case expects, so a 0 afterwards proves that the function wrote
        // it.
        int fila = -1;
        EXPECT_EQ(RevisaPrestamos(k.clase, {vacia, f}, &fila), QString::fromUtf8(k.mensaje)) << k.mensaje;
        EXPECT_EQ(fila, k.fila) << k.mensaje;
    }
}

TEST(RepartePago, TheBalanceGoesToTheOldestDocumentsFirst) {
    // The documents come in oldest first: 600 and 300 are paid in full, and the 100 left of the
    // 1,000 goes to the third, which owes 500. The result keeps one amount per document, in the
    // same order, even when there is nothing to share out, as the next line shows.
    EXPECT_EQ(repartePago({pesos("600"), pesos("300"), pesos("500")}, pesos("1000")),
              (QVector<Currency>{pesos("600"), pesos("300"), pesos("100")}));
    EXPECT_EQ(repartePago({pesos("600")}, Currency()), (QVector<Currency>{Currency()}));
}

TEST(RevisaPrestamosBancarios, LoanAndRateOfEachRowWithAPayment) {
    struct Caso {
        int prestamo;
        const char *iva, *porc, *mensaje;
    };
    // A rate of −1 means that none is known and is refused, while 0 is a valid rate, so the last
    // row passes with no IVA at all. The loan is identified in the message by its number, 12, and
    // not by its id.
    const Caso casos[] = {{7, "32", "16", ""},
                          {0, "0", "0", "No está seleccionado correctamente el préstamo. No.: 12"},
                          {7, "32", "-1", "No está indicado el porcentaje de iva, en el Préstamo No.: 12"},
                          {7, "0", "0", ""}};
    for (const Caso &k : casos) {
        FilaPrestamoBancario f;
        f.numero = QStringLiteral("12");
        f.capital = pesos("1000");
        f.iva = pesos(k.iva);
        f.porcIVA = pesos(k.porc);
        f.idPrestamo = k.prestamo;
        EXPECT_EQ(RevisaPrestamosBancarios({f}), QString::fromUtf8(k.mensaje)) << k.mensaje;
    }
    // The rate becomes text without trailing zeros: 16 and not 16.00, but 10.5 keeps its decimal.
    EXPECT_EQ(TasaComoNombre(pesos("16")), QStringLiteral("16"));
    EXPECT_EQ(TasaComoNombre(pesos("10.5")), QStringLiteral("10.5"));
}

class Prestamos : public PagosVarios {};

TEST_F(Prestamos, EachLoanKindWritesItsDebtorDocumentAndCargo) {
    struct Caso {
        const ClasePrestamo &clase;
        const char *mayor, *documento;
    };
    const Caso casos[] = {{ClasePrestamo::Empleados(), "DEUDORES EMPLEADOS", "Pres Per"},
                          {ClasePrestamo::Otros(), "DEUDORES VARIOS", "Pres Otros"}};
    int numero = 700;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.documento);
        const int cuenta = subcuenta(k.mayor, "JUAN PEREZ");
        // The next free loan number, read before the save. The save uses it up, so asking again
        // afterwards must give doc + 1.
        const int doc = PrimerNumeroPrestamo();
        // The second row has a number but no name, amount or account. It must write nothing: the
        // cheque balances at 1,500 and the next free number moves on by one only.
        QVector<FilaPrestamo> filas{{1, QStringLiteral("JUAN PEREZ"), pesos("1500"), doc, cuenta, 0},
                                    {2, QString(), Currency(), doc + 1, 0, 0}};
        PanelFn panel;
        panel.revisa = [&](Pago &) { return RevisaPrestamos(k.clase, filas); };
        // filas is captured by reference because the posting stores the id of the new debtor
        // document in the row, and the queries below look the document up by it.
        panel.posta = [&](Pago &p) { ContabilizarPrestamos(p, k.clase, filas); };
        Pago p = cheque(numero++, "1500");
        ASSERT_TRUE(guarda(p, panel)) << p.Errores.toStdString() << p.Avisos.join(' ').toStdString();
        balanceado(p, "1500");
        EXPECT_EQ(movido(p.IDCheque, "Cargo", cuenta), pesos("1500"));
        ASSERT_GT(filas[0].idDeudor, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT numdocumento FROM \"deudores diversos\" WHERE iddeudordiverso = :d AND "
                                     "idcheque = :c AND tipodeudor = 'Deudor Div'"),
                      {{"d", filas[0].idDeudor}, {"c", p.IDCheque}}),
                  doc);
        // The ledger also points back to the loan: one line carries the document kind of this
        // class together with the debtor's id.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = :k AND iddocumento = :d"),
                      {{"k", QString::fromLatin1(k.documento)}, {"d", filas[0].idDeudor}}),
                  1);
        EXPECT_EQ(PrimerNumeroPrestamo(), doc + 1);
        // Deleting the payment removes the loan's document with it.
        EXPECT_GT(f().EliminarCheque(p.IDCheque), 0) << f().MensajeError.toStdString();
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"deudores diversos\" WHERE iddeudordiverso = :d"),
                      {{"d", filas[0].idDeudor}}),
                  0);
    }
}

TEST_F(Prestamos, AFailureAtAnyWriteOfALoanLeavesNothing) {
    const int cuenta = subcuenta("DEUDORES EMPLEADOS", "ANA LOPEZ");
    const qint64 antes = escritos();
    const qint64 deudores = uno(QStringLiteral("SELECT COUNT(*) FROM \"deudores diversos\""));
    // Each pass makes the n-th write of the save fail. All five must stop it, so the save needs at
    // least five writes; with fewer, guarda would succeed on the last passes and the test would
    // fail.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        QVector<FilaPrestamo> filas{{1, QStringLiteral("ANA LOPEZ"), pesos("800"), PrimerNumeroPrestamo(), cuenta, 0}};
        // revisa is left empty, which PanelFn takes as a check without faults, so the save always
        // gets as far as the posting.
        PanelFn panel;
        panel.posta = [&](Pago &p) { ContabilizarPrestamos(p, ClasePrestamo::Empleados(), filas); };
        Pago p = cheque(720 + n, "800");
        p.FallaEnEscritura = n;
        EXPECT_FALSE(guarda(p, panel));
        EXPECT_EQ(escritos(), antes);
        // The debtor documents are counted apart from escritos(), so that a loan document left
        // behind without its cheque would show.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"deudores diversos\"")), deudores);
    }
}

// Creditor documents of 600.00 in pesos and of 100.00 dollars at 20.0000.
TEST_F(Prestamos, ThirdPartiesInPesosAndFromADollarAccount) {
    const int acreedor = subcuenta("ACREEDORES DIVERSOS", "ARRENDADORA DEL NORTE");
    // Records a document owed to the creditor in the given currency and at its own rate, which may
    // differ from the rate of the day it is paid.
    const auto documento = [&](int numero, const char *total, const char *moneda, const char *tc) {
        const int id = f().AltaAcreedoresDiversos(1, 1, acreedor, 0, numero, 2024, 6, QDate(2024, 6, 1).startOfDay(),
                                                  pesos(total), QStringLiteral("ADMIN"), 0, 0, QString(),
                                                  f().IDMonedaPorTipo(QString::fromUtf8(moneda)),
                                                  qv::Rate::fromString(QString::fromLatin1(tc)), Currency(), 0);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    };
    // What is still owed on a document, in the document's own currency: 100 for the dollar one and
    // not 2,000.
    const auto saldo = [&](int id) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM vista_acreedores_caja_liq WHERE idacreedordiverso = :a"),
                {{"a", id}}));
    };
    // A dollar amount is posted at face value, and a fluctuation line brings it up to pesos. In
    // the second row the debt of 100 at 20 is 2,000, charged as 100 + 1,900; the bank pays 100 at
    // the day's 19.5, which is 1,950, credited as 100 + 1,850. The 50 between them is the exchange
    // gain, and both sides come to 2,000. In pesos there is neither fluctuation nor gain.
    struct Caso {
        bool dolares;
        const char *total, *moneda, *tc, *tcDia, *pagado;
        const char *cargo, *fluct, *abonoFluct, *ganancia, *balance;
    };
    // The third dollar row at four-decimal rates, each conversion once to
    // cents: 123.45 × 18.0123 = 2,223.618435 → 2,223.62, its fluctuation
    // 2,100.17; at the day's 17.2345, 2,127.599025 → 2,127.60, the bank's
    // 2,004.15; the gain 2,100.17 − 2,004.15 = 96.02 (worked to four
    // decimals it was 2,100.1684 − 2,004.1490 = 96.0194).  Charges 123.45 +
    // 2,100.17 = 2,223.62 = credits 123.45 + 2,004.15 + 96.02.
    const Caso casos[] = {
        {false, "600", "Pesos", "1", "19.5", "600", "600", "0", "0", "0", "600"},
        {true, "100", "Dólares", "20", "19.5", "100", "100", "1900", "1850", "50", "2000"},
        {true, "123.45", "Dólares", "18.0123", "17.2345", "123.45", "123.45", "2100.17", "2004.15", "96.02", "2223.62"}};
    int numero = 1;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.moneda);
        const int doc = documento(numero, k.total, k.moneda, k.tc);
        // tcDia is used only for the dollar cheque; the peso row carries a value that is not
        // passed on.
        Pago p = k.dolares ? chequeDolares(740 + numero, k.pagado, k.tcDia) : cheque(740 + numero, k.pagado);
        ++numero;
        PagoTerceros t;
        t.idSubCuenta = acreedor;
        t.nombre = QStringLiteral("ARRENDADORA DEL NORTE");
        t.filas << FilaPagoTercero{QStringLiteral("ARRENDADORA DEL NORTE"), QString::fromUtf8(k.moneda),
                                   pesos(k.pagado), pesos(k.tc), doc};
        PanelFn panel;
        // t is captured by reference because its fluctuation subaccount, not set here, is filled
        // in during the save and read below.
        panel.revisa = [&](Pago &pp) { return RevisaPagoTerceros(pp, t); };
        panel.posta = [&](Pago &pp) { ContabilizarPagoTerceros(pp, t); };
        ASSERT_TRUE(guarda(p, panel)) << panel.mensaje.toStdString() << p.Errores.toStdString()
                                      << p.Avisos.join(' ').toStdString();
        balanceado(p, k.balance);
        EXPECT_EQ(movido(p.IDCheque, "Cargo", acreedor), pesos(k.cargo));
        // balanceado passes account 0 to total the whole voucher, so a fluctuation id still at 0
        // would be compared with that total. The two accounts are therefore looked at only for
        // dollars.
        if (k.dolares) {
            EXPECT_EQ(movido(p.IDCheque, "Cargo", t.idSubCtaFluctuacion), pesos(k.fluct));
            EXPECT_EQ(movido(p.IDCheque, "Abono", p.IDCuentaFluctuacion), pesos(k.abonoFluct));
        }
        EXPECT_EQ(movido(p.IDCheque, "Abono", p.Cuentas.IDSubCtaGananciaCambiaria), pesos(k.ganancia));
        EXPECT_EQ(saldo(doc), Currency());
        EXPECT_GT(f().EliminarCheque(p.IDCheque), 0);
        // Deleting the cheque must give back the whole debt, in the document's currency, after the
        // payment had brought it to zero.
        EXPECT_EQ(saldo(doc), pesos(k.total));
    }
}

// "Con IVA Intereses/Moratorios/Otros": the IVA of each part named at the
// row's rate, to cents, and their sum as the row's IVA.
TEST(IVAPorPartes, EachBoxAddsTheIVAOfItsPart) {
    struct Caso {
        bool intereses, moratorios, otros;
        const char *porc, *ivaTecleado, *ivaInt, *ivaMora, *ivaOtros, *iva;
    };
    // Each part is rounded on its own before the sum: 200.05 gives 32.01, 50 gives 8.00 and 10
    // gives 1.60, together 41.61. Once a box is ticked the typed IVA is replaced, as the 5 in the
    // third row is by 40.01; with no box it stays and the parts remain zero. A rate of −1 gives
    // zero and never a negative IVA.
    const Caso casos[] = {
        {false, false, false, "16", "12.34", "0", "0", "0", "12.34"},  // typed whole, as the interest's
        {true, false, false, "16", "0", "32.01", "0", "0", "32.01"},   // 200.05 x 16 % = 32.008
        {true, true, false, "16", "5", "32.01", "8", "0", "40.01"},
        {true, true, true, "16", "0", "32.01", "8", "1.6", "41.61"},
        {false, false, true, "8", "0", "0", "0", "0.8", "0.8"},
        {true, false, false, "-1", "0", "0", "0", "0", "0"},  // a year without a rate
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(testing::Message() << k.intereses << k.moratorios << k.otros << " " << k.porc);
        FilaPrestamoBancario f;
        f.interes = pesos("200.05");
        f.moratorios = pesos("50");
        f.otros = pesos("10");
        // The typed IVA goes into the same field that later receives the sum, so it has to be set
        // before the call.
        f.iva = pesos(k.ivaTecleado);
        f.porcIVA = pesos(k.porc);
        IVAPorPartes(f, k.intereses, k.moratorios, k.otros);
        EXPECT_EQ(f.ivaInteres, pesos(k.ivaInt));
        EXPECT_EQ(f.ivaMoratorios, pesos(k.ivaMora));
        EXPECT_EQ(f.ivaOtros, pesos(k.ivaOtros));
        EXPECT_EQ(f.iva, pesos(k.iva));
    }
}

// The IVA split by part goes to the register row part by part, and posts as
// one IVA cargo.
TEST_F(Prestamos, ABankInstalmentWithIVAByPartRegistersEachPartsIVA) {
    // The chart's default-interest subaccount, by its fixed name.
    {
        const int moratorios = subcuenta("GASTOS FINANCIEROS", "Intereses Moratorios");
        // The new subaccount has the name but still needs the fixed name, which is set here before
        // the payment is saved.
        db::Query q(business(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = "
                                               "'Intereses Moratorios' WHERE idcuentacontable = :c"));
        q.bind(QStringLiteral("c"), moratorios);
        q.exec();
    }
    const int cuenta = subcuenta("PRESTAMOS BANCARIOS CORTO PLAZO", "BANCO DEMOSTRACION");
    const int prestamo = TfuncPrestamos(f()).AltaPrestamo(
        QStringLiteral("Bancario"), QStringLiteral("Pagaré"), cuenta, 13, QDate(2024, 1, 10).startOfDay(),
        QStringLiteral("Corto Plazo"), QStringLiteral("Fijo"), pesos("20"), 12, pesos("10000"), pesos("12000"),
        pesos("16"), QDate(2024, 12, 10).startOfDay(), 0, 0, 0);
    ASSERT_GT(prestamo, 0) << f().MensajeError.toStdString();
    FilaPrestamoBancario fila;
    fila.numero = QStringLiteral("13");
    fila.capital = pesos("1000");
    fila.interes = pesos("200");
    fila.moratorios = pesos("50");
    fila.porcIVA = pesos("16");
    fila.idPrestamo = prestamo;
    // Fills in the row's IVA from its parts, 200 × 16 % = 32 and 50 × 16 % = 8. It must run after
    // the amounts and the rate are set and before the lambdas below copy the row into their lists.
    IVAPorPartes(fila, true, true, false);
    ASSERT_EQ(fila.iva, pesos("40"));
    PanelFn panel;
    panel.revisa = [&](Pago &) { return RevisaPrestamosBancarios({fila}); };
    panel.posta = [&](Pago &p) { ContabilizarPrestamosBancarios(p, cuenta, QStringLiteral("BANCO"), {fila}); };
    // The cheque has to equal the sum of the row: 1,000 capital + 200 interest + 50 default
    // interest + 40 IVA.
    Pago p = cheque(771, "1290");
    ASSERT_TRUE(guarda(p, panel)) << p.Errores.toStdString() << p.Avisos.join(' ').toStdString();
    balanceado(p, "1290");
    EXPECT_EQ(movido(p.IDCheque, "Cargo", ivaRec16), pesos("40"));
    // The ledger has only the 40.00, so the split can be checked only here. The amounts are bound
    // as raw integers because the columns store them that way.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prestamos registro\" WHERE idcheque = :c AND ivaint = :i "
                                 "AND ivamoratorios = :m AND ivaotros = 0"),
                  {{"c", p.IDCheque}, {"i", qlonglong(pesos("32").raw())}, {"m", qlonglong(pesos("8").raw())}}),
              1);
}

TEST_F(Prestamos, ABankInstalmentIsNumberedLastPlusOneAndPostsEachPart) {
    const int cuenta = subcuenta("PRESTAMOS BANCARIOS CORTO PLAZO", "BANCO DEMOSTRACION");
    const int prestamo = TfuncPrestamos(f()).AltaPrestamo(
        QStringLiteral("Bancario"), QStringLiteral("Pagaré"), cuenta, 12, QDate(2024, 1, 10).startOfDay(),
        QStringLiteral("Corto Plazo"), QStringLiteral("Fijo"), pesos("20"), 12, pesos("10000"), pesos("12000"),
        pesos("16"), QDate(2024, 12, 10).startOfDay(), 0, 0, 0);
    ASSERT_GT(prestamo, 0) << f().MensajeError.toStdString();
    // The loan's balance from the view, read again on every call, so it shows the effect of each
    // payment and of the deletion.
    const auto saldo = [&] {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM vista_prestamos_datos_principales WHERE idprestamo = :p"),
                {{"p", prestamo}}));
    };
    FilaPrestamoBancario fila;
    fila.numero = QStringLiteral("12");
    fila.capital = pesos("1000");
    fila.interes = pesos("200");
    // The IVA is given whole here, without IVAPorPartes, as when no box is ticked.
    fila.iva = pesos("32");
    fila.porcIVA = pesos("16");
    fila.idPrestamo = prestamo;
    // The same row is paid twice with different cheques. It carries no instalment number, so the 1
    // and then the 2 in the register must come from the payments already there.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        PanelFn panel;
        panel.revisa = [&](Pago &) { return RevisaPrestamosBancarios({fila}); };
        panel.posta = [&](Pago &p) { ContabilizarPrestamosBancarios(p, cuenta, QStringLiteral("BANCO"), {fila}); };
        Pago p = cheque(760 + vez, "1232");
        ASSERT_TRUE(guarda(p, panel)) << p.Errores.toStdString() << p.Avisos.join(' ').toStdString();
        balanceado(p, "1232");
        EXPECT_EQ(movido(p.IDCheque, "Cargo", cuenta), pesos("1000"));
        EXPECT_EQ(movido(p.IDCheque, "Cargo", p.Cuentas.IDSubCtaInteresesBancarios), pesos("200"));
        EXPECT_EQ(movido(p.IDCheque, "Cargo", ivaRec16), pesos("32"));
        EXPECT_EQ(uno(QStringLiteral("SELECT numpago FROM \"prestamos registro\" WHERE idcheque = :c AND "
                                     "estadoregistro = 'Pendiente de pago'"),
                      {{"c", p.IDCheque}}),
                  vez);
        // The register keeps the whole amount of the instalment, 1,000 + 200 + 32, while the
        // loan's balance goes down by the capital alone.
        EXPECT_EQ(Currency::fromRaw(
                      uno(QStringLiteral("SELECT cantidadpagada FROM \"prestamos registro\" WHERE idcheque = :c"),
                          {{"c", p.IDCheque}})),
                  pesos("1232"));
        // 10,000 − 1,000 = 9,000 after the first payment and 8,000 after the second: interest and
        // IVA do not reduce the debt.
        EXPECT_EQ(saldo(), vez == 1 ? pesos("9000") : pesos("8000"));
    }
    // The highest id is the second instalment's cheque. Deleting it gives back only its own 1,000
    // of capital, and the first instalment stays paid.
    const int ultimo = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    EXPECT_GT(f().EliminarCheque(ultimo), 0);
    EXPECT_EQ(saldo(), pesos("9000"));
}

}  // namespace
}  // namespace qv::test
