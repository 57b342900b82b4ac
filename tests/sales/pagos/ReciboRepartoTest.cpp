// Choosing the paid invoices and spreading a payment over them: one payment in
// pesos over three invoices in pesos and dollars, worked out by hand; the
// conversions of the spread as a table; the picker by customer; refusals.
#include "tests/sales/pagos/ReciboFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmAltaFacPagosV33.h"

using namespace qv;

namespace {

// Adds nothing to ReciboTest; it gives the suite its name and its tests the shared helpers. The
// tests follow one order: factura() writes the invoices, abre() opens the window, capturaPago()
// types the payment and enviaFacturas() sends the references, which triggers the spread. The
// results are then read from grdPagoDR. The payment must be typed before the references go in,
// because the spread works on its amount, currency and rate.
class ReciboReparto : public test::ReciboTest {};

// Reads the cells of one row in the order the caller lists the columns, not in grid order, so one
// comparison covers a whole line and a failure prints it whole. Grid::cell takes the column first
// and the row second.
QStringList columnas(qv::ui::Grid *g, int fila, std::initializer_list<int> cols) {
    QStringList r;
    for (int c : cols) r << g->cell(c, fila);
    return r;
}

// A payment of 10,000.00 pesos at 19.50 pesos per dollar, typed through the
// window, paying in this order:
//   R1  pesos,   balance  3,000.00 (a stored receipt already paid its first instalment)
//   R2  dollars, balance    200.00 at the invoice's own rate of 18.00
//   R3  pesos,   balance  4,000.00
// By hand: R1 takes 3,000.00, 7,000.00 left (358.97 dollars);
// R2 takes its 200.00 dollars = 3,900.00 pesos, of which 200 × (18 - 1) =
// 3,400.00 is exchange fluctuation and 3,900 - 200 - 3,400 = 300.00 a gain,
// 3,100.00 left; R3 takes 3,100.00 and keeps 900.00.  The pesos applied add
// up to the payment: nothing left to apply.  R2's equivalence is
// 200 / 3,900 = 0.0512820513 (ten decimals, rounded).
TEST_F(ReciboReparto, OnePaymentOverThreeInvoicesInTwoCurrencies) {
    // The reason given says that the invoices are written by hand, without the balance or the
    // record that should go with them. That holds here: R2 and R3 get their balances straight from
    // the arguments, with no receipt behind the difference from their totals.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // The arguments are number, in dollars or not, total, balance, rate and a last 480.00. That
    // last figure is not what has been paid so far: the several-payments test below passes it too,
    // with the balance still whole. It agrees with 16 % of 3,000.00 inside a total of 3,480.00.
    const int r1 = factura(1, false, Currency(3480), Currency(3000), QStringLiteral("1"), Currency(480));
    const int r2 = factura(2, true, Currency(232), Currency(200), QStringLiteral("18"));
    const int r3 = factura(3, false, Currency(4640), Currency(4000));
    // The stored receipt accounts for R1's balance: instalment 1 took 480.00 of 3,480.00 and left
    // 3,000.00. Because of it, the new line must show instalment 2, while R2 and R3, with no
    // receipt, start at 1.
    recibo(950, QStringLiteral("Activo"),
           {{QStringLiteral("2026-05-20 12:00:00"), Currency(480), QStringLiteral("03"), QStringLiteral("MXN"),
             QStringLiteral("1")}},
           {{0, r1, 1, Currency(3480), Currency(480), Currency(3000)}});
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("10000"), QStringLiteral("MXN"),
                QStringLiteral("19.50"), QStringLiteral("03"));
    // Before any invoice is sent, the amount has been formatted and the balance to apply is the
    // whole payment.
    EXPECT_EQ(u->edtMonto->text(), QStringLiteral("10,000.00"));
    EXPECT_EQ(u->edtSaldoAct->text(), QStringLiteral("10,000.00"));
    EXPECT_TRUE(u->pnlTotalaPagarLetra->text().startsWith(QStringLiteral("DIEZ MIL PESOS 00/100 ")))
        << u->pnlTotalaPagarLetra->text().toStdString();
    // The order of the references is the order of payment. With R3 ahead of R2, R3 would take its
    // full 4,000.00 and R2 would be the one left short.
    enviaFacturas(w, {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
    // No message box may have come up that the test did not announce; if one did, the failure
    // prints its texts.
    EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();

    qv::ui::Grid *g = u->grdPagoDR;
    // Row 0 holds the headings, so three invoices make four rows and the lines run from 1 to 3.
    // ASSERT stops here because the checks below read those rows.
    ASSERT_EQ(g->rowCount(), 4);
    // UUID .. new balance, as the user sees them.
    EXPECT_EQ(
        columnas(g, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
        (QStringList{QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("MXN"), QStringLiteral("1.0000000000"),
                     QStringLiteral("PPD"), QStringLiteral("2"), QStringLiteral("3,480.00"), QStringLiteral("3,000.00"),
                     QStringLiteral("3,000.00"), QStringLiteral("0.00")}));
    // Amounts on this line stay in the invoice's currency: 200.00 applied means dollars. What it
    // costs the payment in pesos is in column 26, checked further down.
    EXPECT_EQ(
        columnas(g, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
        (QStringList{QStringLiteral("R"), QStringLiteral("2"), QStringLiteral("USD"), QStringLiteral("0.0512820513"),
                     QStringLiteral("PPD"), QStringLiteral("1"), QStringLiteral("232.00"), QStringLiteral("200.00"),
                     QStringLiteral("200.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(
        columnas(g, 3, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
        (QStringList{QStringLiteral("R"), QStringLiteral("3"), QStringLiteral("MXN"), QStringLiteral("1.0000000000"),
                     QStringLiteral("PPD"), QStringLiteral("1"), QStringLiteral("4,640.00"), QStringLiteral("4,000.00"),
                     QStringLiteral("3,100.00"), QStringLiteral("900.00")}));
    // Fluctuation, gain, pesos applied, and the flags the save reads.
    EXPECT_EQ(columnas(g, 1, {12, 13, 26, 17, 18, 14}),
              (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("3,000.00"),
                           QStringLiteral("0"), QStringLiteral("-1"), QString::number(r1)}));
    // Column 17 is -1 on this dollar line and 0 on R1's peso line, while column 18 is -1 on both.
    // Column 19 keeps the invoice's own rate of 18, needed for the fluctuation, as apart from the
    // payment's 19.50.
    EXPECT_EQ(columnas(g, 2, {12, 13, 26, 24, 17, 18, 19, 14}),
              (QStringList{QStringLiteral("3,400.00"), QStringLiteral("300.00"), QStringLiteral("3,900.00"),
                           QStringLiteral("3,900.00"), QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("18"),
                           QString::number(r2)}));
    EXPECT_EQ(columnas(g, 3, {12, 13, 26, 14}), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"),
                                                             QStringLiteral("3,100.00"), QString::number(r3)}));
    // The customer's data on every line; the dollar line shows the pesos column.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g->cell(29, r), QStringLiteral("MCI7306249Y1"));
        EXPECT_EQ(g->cell(44, r), QStringLiteral("603"));
        EXPECT_EQ(g->cell(45, r), QStringLiteral("54700"));
        EXPECT_EQ(g->cell(20, r), QString::number(idCliente));
    }
    EXPECT_EQ(g->cell(16, 1), QStringLiteral("480.00"));
    EXPECT_FALSE(g->isColHidden(26));
    EXPECT_EQ(g->cell(26, 0), QStringLiteral("Monto Pag MXN"));
    // The total adds the lines in the payment's currency: 3,000.00 + 3,900.00 + 3,100.00. Adding
    // column 10 instead would mix pesos with dollars and give 6,300.00.
    EXPECT_EQ(u->edtTotalFac->text(), QStringLiteral("10,000.00"));
    EXPECT_EQ(u->edtSaldoAct->text(), QStringLiteral("0.00"));
    // The box shows two decimals, so a fraction of a cent could hide behind 0.00; the amount
    // itself must be zero.
    EXPECT_TRUE(w->SaldoPorAplicar.isZero());
    // The receiver is the invoices' customer.
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(u->edtRFCCliente->text(), QStringLiteral("MCI7306249Y1"));
    EXPECT_TRUE(u->edtFactura1->text().isEmpty());

    // Every check of the payment passes.
    dlg->clear();
    // ValidarPago also fills the members read next, so they mean something only after this call.
    // SumaMontoPagado is in the currency of the payment, 10,000.00, and the rate typed as 19.50
    // compares equal to 19.5.
    EXPECT_TRUE(w->ValidarPago()) << w->MensajeValidacion.toStdString();
    EXPECT_EQ(w->MonedaP, QStringLiteral("MXN"));
    EXPECT_EQ(w->SumaMontoPagado, Currency(10000));
    EXPECT_EQ(w->TipoCambio, Rate::fromString(QStringLiteral("19.5")));

    // A hand-made amount on R3: 3,000.00 leaves 1,000.00 to it and 100.00 to apply.
    g->setCurrentCell(3, 10);
    // setCurrentCell and item take the row first, the opposite of cell(column, row): both name
    // column 10 of R3's line.
    g->editItem(g->item(3, 10));
    // The cell editor exists only while the cell is being edited and is a child of the viewport,
    // so it is looked up after editItem.
    auto *editor = g->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);

    // Selecting the old text makes the typing replace 3,100.00 instead of adding digits to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("3000"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits the edit queued
    EXPECT_EQ(g->cell(10, 3), QStringLiteral("3,000.00"));
    EXPECT_EQ(g->cell(11, 3), QStringLiteral("1,000.00"));
    EXPECT_EQ(g->cell(26, 3), QStringLiteral("3,000.00"));
    EXPECT_EQ(u->edtSaldoAct->text(), QStringLiteral("100.00"));
    // "Repartir" spreads the whole payment again.
    QTest::mouseClick(u->btnRepartir, Qt::LeftButton);
    // The hand-made 3,000.00 is not kept: R3 gets again what R1 and R2 leave, 10,000.00 - 3,000.00
    // - 3,900.00.
    EXPECT_EQ(g->cell(10, 3), QStringLiteral("3,100.00"));
    EXPECT_EQ(u->edtSaldoAct->text(), QStringLiteral("0.00"));
    // Ticked lines go; the totals follow without a new spread.
    g->setChecked(0, 2, true);
    QTest::mouseClick(u->btnQuitarLineasFac, Qt::LeftButton);
    EXPECT_EQ(g->rowCount(), 3);
    // R3 has moved up from row 3 to row 2, so any row number kept from before the removal is
    // stale.
    EXPECT_EQ(g->cell(3, 2), QStringLiteral("3"));
    // The 3,900.00 that R2 took comes back: 10,000.00 - 3,000.00 - 3,100.00. A new spread would
    // have filled R3 to 4,000.00 and left 3,000.00.
    EXPECT_EQ(u->edtSaldoAct->text(), QStringLiteral("3,900.00"));
}

// One invoice of a case. The balance serves as total too, so nothing has been paid on it; the rate
// is the invoice's own, "1" for pesos.
struct LineaReciboReparto {
    bool enDolares;
    const char *saldo, *tcFactura;
};
// One payment and what the grid must show for it. The inputs are plain numbers as typed, and an
// empty rate goes with a payment in pesos. The expected values are the formatted cell texts, so
// they carry the thousands comma and their exact number of decimals.
struct CasoReparto {
    const char *nombre;
    const char *moneda, *monto, *tc;
    QList<LineaReciboReparto> facturas;
    QList<QStringList> esperado;  // per line: applied, new balance, payment-currency amount, fluct., gain, equivalence
    const char *porAplicar;
};

// Each case runs in a new window over its own invoices, named R1, R2 and so on in the order
// listed. An invoice takes the smaller of its balance and what is left of the payment, both seen
// in the same currency: 1,000 over 400, 500 and 300 pays 400, 500 and 100, and the last one keeps
// 200.
TEST_F(ReciboReparto, SpreadConvertsBetweenTheCurrenciesOfPaymentAndInvoice) {
    // In the dollar cases, 1,500 pesos at 20 cost 75.00 dollars, with a fluctuation of 75 × (20 -
    // 1) = 1,425.00. At 17.35, 1,000 pesos are 57.6369 dollars, rounded to 57.64. The equivalence
    // is then worked back from the rounded amount, 1,000 / 57.64 = 17.3490631506, not 17.35, while
    // the fluctuation uses the typed rate, 57.64 × 16.35 = 942.41. In the last case 100 dollars
    // cost 1,900.00 pesos: fluctuation 100 × (18.5 - 1) = 1,750.00, gain 1,900 - 100 - 1,750 =
    // 50.00, equivalence 100 / 1,900.
    const QList<CasoReparto> casos = {
        {"pesos sobre tres facturas en pesos",
         "MXN",
         "1000",
         "",
         {{false, "400", "1"}, {false, "500", "1"}, {false, "300", "1"}},
         {{"400.00", "0.00", "400.00", "0.00", "0.00", "1.0000000000"},
          {"500.00", "0.00", "500.00", "0.00", "0.00", "1.0000000000"},
          {"100.00", "200.00", "100.00", "0.00", "0.00", "1.0000000000"}},
         "0.00"},
        {"más pago que saldos",
         "MXN",
         "1500",
         "",
         {{false, "400", "1"}, {false, "500", "1"}},
         {{"400.00", "0.00", "400.00", "0.00", "0.00", "1.0000000000"},
          {"500.00", "0.00", "500.00", "0.00", "0.00", "1.0000000000"}},
         "600.00"},
        {"dólares sobre una factura en pesos",
         "USD",
         "100",
         "20",
         {{false, "1500", "1"}},
         {{"1,500.00", "0.00", "75.00", "1,425.00", "0.00", "20.0000000000"}},
         "25.00"},
        {"centavos de la conversión no dejan saldo",
         "USD",
         "200",
         "17.35",
         {{false, "1000", "1"}},
         {{"1,000.00", "0.00", "57.64", "942.41", "0.00", "17.3490631506"}},
         "142.36"},
        {"factura en dólares pagada en pesos",
         "MXN",
         "1900",
         "19",
         {{true, "100", "18.5"}},
         {{"100.00", "0.00", "1,900.00", "1,750.00", "50.00", "0.0526315789"}},
         "0.00"},
    };
    for (const CasoReparto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases reuse the numbers from 1 up, so the invoices of the previous case must go
        // first; otherwise R1 would name two invoices with different balances.
        sqlFirm(QStringLiteral("DELETE FROM facturas WHERE serie = 'R'"));
        // The previous window still holds the last payment and its lines. Pointers taken from it
        // die with it, which is why each pass fetches the window and the grid again.
        delete frmAltaFacPagosV33;
        QStringList refs;
        for (int i = 0; i < c.facturas.size(); ++i) {
            const LineaReciboReparto &l = c.facturas[i];
            const Currency saldo = Currency::fromString(QString::fromLatin1(l.saldo));
            // Numbers start at 1 so that the invoice matches the reference built on the next line.
            factura(i + 1, l.enDolares, saldo, saldo, QString::fromLatin1(l.tcFactura));
            refs << QStringLiteral("R%1").arg(i + 1);
        }
        TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
        ASSERT_NE(w, nullptr);
        capturaPago(w, QStringLiteral("15/06/2026"), QString::fromLatin1(c.monto), QString::fromLatin1(c.moneda),
                    QString::fromLatin1(c.tc), QStringLiteral("03"));
        enviaFacturas(w, refs);
        qv::ui::Grid *g = w->ui->grdPagoDR;
        // A missing line ends the whole test here, before the loop below reads rows that do not
        // exist.
        ASSERT_EQ(g->rowCount(), c.esperado.size() + 1);
        for (int r = 1; r <= c.esperado.size(); ++r)
            EXPECT_EQ(columnas(g, r, {10, 11, 26, 12, 13, 5}), c.esperado[r - 1]) << "línea " << r;
        EXPECT_EQ(w->ui->edtSaldoAct->text(), QString::fromLatin1(c.porAplicar));
        EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        // Keeps a message of this case from counting against the next one.
        dlg->clear();
    }
}

TEST_F(ReciboReparto, ReferencesSplitIntoSeriesAndNumber) {
    // The series ends at the first digit and keeps any sign before it, as in "FAC-" for FAC-7. The
    // number is 0 when there are no digits (ABC) or when something other than digits follows them
    // (A12B), though that one still yields its series A.
    const struct {
        const char *ref, *serie;
        int numero;
    } casos[] = {{"A125", "A", 125}, {"125", "", 125}, {"ABC", "ABC", 0}, {"A12B", "A", 0}, {"FAC-7", "FAC-", 7}};
    for (const auto &c : casos) {
        QString serie;
        // Starts at -1, a value no case expects, so a 0 in the result proves that the call wrote
        // it.
        int numero = -1;
        TfrmAltaFacPagosV33::SeparaReferencia(QString::fromLatin1(c.ref), serie, numero);
        EXPECT_EQ(serie, QString::fromLatin1(c.serie)) << c.ref;
        EXPECT_EQ(numero, c.numero) << c.ref;
    }
}

// The picker is the other way into the same spread: instead of typing references, the user finds
// the customer, marks invoices in a list and sends them with one button.
TEST_F(ReciboReparto, PickerListsTheCustomersInvoicesWithABalanceAndAppliesTheChosenOnes) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    factura(1, false, Currency(1000), Currency(1000));
    factura(2, false, Currency(800), Currency());  // paid in full: not listed
    // Half paid: the line must start from the balance of 350.00, not from the total of 700.00.
    factura(3, false, Currency(700), Currency(350));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // 1,350.00 is exactly R1's 1,000.00 plus R3's 350.00, so both lines close and nothing is left
    // to apply.
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("1350"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    // On its circle, as a person clicks it: the button spans its whole column
    // and Qt takes a click only on the circle and the caption.
    QTest::mouseClick(u->rbPorCliente, Qt::LeftButton, {}, QPoint(8, u->rbPorCliente->height() / 2));
    // isVisibleTo asks whether the panel would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(u->pnlPorCliente->isVisibleTo(w));
    EXPECT_FALSE(u->pnlNumFactura->isVisibleTo(w));
    // "Ref. Factura" finds the customer of an invoice.
    escribe(u->edtRefFactura, QStringLiteral("R3"));
    enter(u->edtRefFactura);
    // The combo shows names, and cbxIDCteFac holds the customer ids at the same positions; the two
    // must stay in step for the index to find the right id.
    EXPECT_EQ(w->cbxIDCteFac.item(u->cbxClienteFac->currentIndex()), QString::number(idCliente));
    QStringList lista;
    for (int i = 0; i < u->lbxFacturasCte->count(); ++i) lista << u->lbxFacturasCte->item(i)->text();
    // The test asks about its own three invoices and not for the exact list, so other invoices of
    // the customer would not break it.
    EXPECT_TRUE(lista.contains(QStringLiteral("R1")));
    EXPECT_TRUE(lista.contains(QStringLiteral("R3")));
    EXPECT_FALSE(lista.contains(QStringLiteral("R2")));
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    u->lbxFacturasCte->findItems(QStringLiteral("R1"), Qt::MatchExactly).first()->setSelected(true);
    u->lbxFacturasCte->findItems(QStringLiteral("R3"), Qt::MatchExactly).first()->setSelected(true);
    QTest::mouseClick(u->btnSeleccionarFacturas, Qt::LeftButton);
    qv::ui::Grid *g = u->grdPagoDR;
    ASSERT_EQ(g->rowCount(), 3);
    // Column 25 holds the whole reference, series and number together.
    EXPECT_EQ(columnas(g, 1, {25, 10, 11}), (QStringList{"R1", "1,000.00", "0.00"}));
    EXPECT_EQ(columnas(g, 2, {25, 10, 11}), (QStringList{"R3", "350.00", "0.00"}));
    EXPECT_EQ(u->edtSaldoAct->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

// What happens when a reference cannot be paid: the invoice gets no line, those accepted before it
// stay, and the user sees one exact message.
TEST_F(ReciboReparto, InvoicesThatCannotBePaidAreRefusedWithTheirMessages) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    factura(1, false, Currency(1000), Currency(1000));
    factura(2, false, Currency(800), Currency());
    factura(3, true, Currency(100), Currency(100), QStringLiteral("18"));
    // An invoice of customer 2 still waiting for its stamp.
    const int r5 = factura(5, false, Currency(1160), Currency(1160));
    // The blank uuid is what marks the invoice as not stamped; its balance is whole, so nothing
    // else stands against paying it.
    sqlFirm(QStringLiteral("UPDATE facturas SET uuid = '' WHERE idfactura = %1").arg(r5));
    // An invoice of another customer, with another RFC.
    sqlFirm(
        QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente, "
                       "tipofactura, tipocomprobante, serie, numfactura, numfaccomp, eselectronica, idmoneda, "
                       "fechafactura, totalpagar, saldoapagar, estadofactura, estadoregistro) "
                       "SELECT 1, 1, idcliente, numcliente, nomcliente, rfc, 'Cliente', 'ingreso', 'R', 4, 'R4', 1, "
                       "idmoneda, '2026-05-02 09:00:00', 5000000, 5000000, 'Activo', 'Pendiente de pago' "
                       "FROM clientes WHERE idempresa = 1 AND numcliente = 3"));
    // lineas leaves out the heading row. A 1 means R1's line where R1 was sent, but where the sole
    // reference is refused it is the blank line that an empty grid keeps. An empty mensaje expects
    // no message: the repeated R1 is dropped silently. In the last case R99 does not exist, yet
    // its message never comes, because the missing rate at R3 stops the rest of the list.
    const struct {
        const char *nombre;
        QStringList refs;
        const char *tc;
        int lineas;
        QString mensaje;
    } casos[] = {
        {"duplicada", {"R1", "R1"}, "", 1, {}},
        {"saldada", {"R2"}, "", 1, QStringLiteral("Ya está saldada la factura: R2")},
        {"no existe", {"R99"}, "", 1, QStringLiteral(" No se encontró la factura: R99. ")},
        {"sin timbre",
         {"R5"},
         "",
         1,
         QStringLiteral("La factura R5 no está timbrada: tímbrela primero (\"Timbrar\" en su consulta) para pagarla "
                        "con un complemento de pago.")},
        {"otro rfc",
         {"R1", "R4"},
         "",
         1,
         QStringLiteral("El cliente de todas las facturas debe tener el mismo rfc: MUNICIPIO DE CUAUTITLAN IZCALLI. ")},
        {"dólares sin tipo de cambio",
         {"R1", "R3", "R99"},
         "",
         1,
         QStringLiteral("Debe capturar el tipo de cambio del día. ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new window for each case, so that lines accepted earlier cannot turn a reference into
        // a duplicate or set the customer.
        delete frmAltaFacPagosV33;
        TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
        ASSERT_NE(w, nullptr);
        capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("500"), QStringLiteral("MXN"),
                    QString::fromLatin1(c.tc), QStringLiteral("03"));
        // Messages from typing the payment are dropped, so the texts compared below come from
        // sending the invoices.
        dlg->clear();
        enviaFacturas(w, c.refs);
        qv::ui::Grid *g = w->ui->grdPagoDR;
        EXPECT_EQ(g->rowCount() - 1, c.lineas);
        // With several messages the joined text would contain a bar and differ from the expected
        // one, so equality also proves there was just one.
        if (c.mensaje.isEmpty())
            EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(dlg->texts().join(QLatin1Char('|')), c.mensaje);
    }
}

}  // namespace

namespace {

// Two payments in one receipt, for a company that allows it: the second
// starts from the balance the first left and continues its instalments; each
// payment carries its share of the invoice's taxes.
TEST_F(ReciboReparto, SeveralPaymentsOfOneReceiptContinueBalanceAndInstalments) {
    // Set before the window opens; the button that adds a payment is checked right after opening.
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    const int r1 = factura(1, false, Currency(3480), Currency(3480), QStringLiteral("1"), Currency(480));
    // The taxes come from the invoice's detail lines, so this test writes one: 3,000.00 of base
    // plus 480.00 of IVA at 16 % make the total of 3,480.00.
    db::Query d(firm(), QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, numpartida, subtotal, "
                                       "porcentajeiva, iva, totalpagar) VALUES (:f, 1, :s, :p, :i, :t)"));
    d.bind(QStringLiteral("f"), r1).bind(QStringLiteral("s"), Currency(3000)).bind(QStringLiteral("p"), Currency(16));
    d.bind(QStringLiteral("i"), Currency(480)).bind(QStringLiteral("t"), Currency(3480)).exec();
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // isHidden tells whether the button itself was hidden, whatever the state of the window around
    // it.
    ASSERT_FALSE(u->btnAgregarPago->isHidden());
    // Payment 1: half the invoice.
    capturaPago(w, QStringLiteral("10/06/2026"), QStringLiteral("1740"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    EXPECT_EQ(u->grdPagoDR->cell(7, 1), QStringLiteral("1"));
    // The line carries base and IVA of the whole invoice, not the share of this payment; the
    // halves appear when the payment is added.
    EXPECT_EQ(u->grdPagoDR->cell(38, 1), QStringLiteral("3,000.00"));
    EXPECT_EQ(u->grdPagoDR->cell(39, 1), QStringLiteral("480.00"));
    dlg->clear();
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    ASSERT_EQ(dlg->unscripted(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    qv::ui::Grid *p = u->grdPagos;
    ASSERT_EQ(p->rowCount(), 2);
    EXPECT_EQ(columnas(p, 1, {1, 2, 4, 5, 20, 21}), (QStringList{"1", "10/06/2026", "1,740.00", "MXN", "03", "-1"}));
    EXPECT_GT(p->cell(22, 1).toInt(), 0);  // the deposit header of the payment
    // Its half of base and IVA at 16 %.
    EXPECT_EQ(columnas(p, 1, {26, 27, 23}), (QStringList{"1,500.00", "240.00", "0.00"}));
    qv::ui::Grid *det = u->grdPagoDet;
    // Headings, one invoice line and the payment's total line. Each further payment of one invoice
    // adds two rows, hence five after the second.
    ASSERT_EQ(det->rowCount(), 3);
    EXPECT_EQ(columnas(det, 1, {1, 3, 7, 9, 10, 11, 14}),
              (QStringList{"1", "R1", "1", "3,480.00", "1,740.00", "1,740.00", QString::number(r1)}));
    EXPECT_EQ(det->cell(1, 2), QStringLiteral("TOTAL DEL PAGO 1"));
    EXPECT_TRUE(w->VariosPagos);
    // The capture is ready for payment 2.
    EXPECT_EQ(u->edtNumPago->text(), QStringLiteral("2"));
    EXPECT_TRUE(u->edtMonto->text().isEmpty());
    // The line of payment 1 has left the capture grid; its copy lives in grdPagoDet.
    EXPECT_TRUE(u->grdPagoDR->cell(1, 1).isEmpty());
    // Payment 2: 500.00 more, from the 1,740.00 the first one left.
    capturaPago(w, QStringLiteral("12/06/2026"), QStringLiteral("500"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    // The receipt has not been saved in between, so the balance and the instalment come from the
    // payment just added: 1,740.00 - 500.00 = 1,240.00, instalment 2.
    EXPECT_EQ(columnas(u->grdPagoDR, 1, {7, 9, 10, 11}), (QStringList{"2", "1,740.00", "500.00", "1,240.00"}));
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    EXPECT_EQ(p->rowCount(), 3);
    EXPECT_EQ(p->cell(1, 2), QStringLiteral("2"));
    EXPECT_EQ(det->rowCount(), 5);
    EXPECT_EQ(det->cell(1, 4), QStringLiteral("TOTAL DEL PAGO 2"));
    EXPECT_EQ(u->edtNumPago->text(), QStringLiteral("3"));
    // The receipt's checks then take the last payment.
    EXPECT_TRUE(w->ValidarComplementoMultiple());
    // The window already shows 3 as the next payment, but the blank capture does not count: the
    // check takes payment 2 and its own 500.00, not the 2,240.00 of both.
    EXPECT_EQ(w->NumPago, 2);
    EXPECT_EQ(w->MontoPago, Currency(500));
    EXPECT_EQ(w->CveFormaPago, QStringLiteral("03"));
}

}  // namespace
