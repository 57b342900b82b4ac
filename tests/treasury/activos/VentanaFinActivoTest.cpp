// The financed-asset payment window driven as a clerk drives it: the bank,
// the date, "Cheque" with its proposed number, the creditor and its asset,
// the bank's charges line by line, "Guardar"; the number typed again shows
// the payment, "Enviar a Excel" writes its entry and "Eliminar Pago" takes it
// away.
#include "platform/sheet/LectorLibro.h"
#include "tests/support/Teclado.h"
#include "tests/treasury/activos/ActivosFixture.h"
#include "treasury/activos/TfrmAltaFinActivoFijo.h"
#include "ui_TfrmAltaFinActivoFijo.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// Pays, shows, exports and deletes one financed-asset payment through real key and mouse events,
// then checks the widgets, the last message box and the database. SetUp first saves a purchase of
// 9,600 and then opens the window, so that the creditor has something to pay. The helpers follow
// the window's focus chain and have to run in the order encabezado, activo, linea, since each
// leaves the focus or data the next one needs. They share the ids and the number kept in the
// fixture, by which the tests later find the rows they wrote.
class VentanaFinActivo : public VentanasActivosDb {
protected:
    // A failed ASSERT or a skip inside the base SetUp returns from that function alone, so both
    // are asked again here; without it the purchase would be tried on a fixture that is not ready.
    // The purchase has to be saved before the window opens.
    void SetUp() override {
        VentanasActivosDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cuentasFinanciamiento();
        CompraActivo c = compra(9900, "9600");
        GuardadoActivo g;
        // An empty text from guarda means the purchase was saved; otherwise the text shows in the
        // failure. IDFactura can be read after that.
        ASSERT_EQ(guarda(c, g), QString());
        factura = g.IDFactura;
        w = abre<TfrmAltaFinActivoFijo>("TfrmAltaFinActivoFijo");
        u = w->ui.get();
    }
    void enter(QWidget *x) { QTest::keyClick(x, Qt::Key_Return); }
    void teclea(QLineEdit *e, const QString &t) { escribeComoUsuario(e, t); }
    // Chooses an item as a clerk does, by typing its first letters, and confirms it with Enter so
    // that the window's own handlers run. The item has to begin with exactly the text given. A
    // failed ASSERT here leaves this helper but not the test that called it, so the first error in
    // the log is the one to read.
    void eligeConTeclas(QComboBox *c, const QString &inicio) {
        c->setFocus();
        // A list's search by keys starts again after a pause.
        QTest::qWait(QApplication::keyboardInputInterval() + 20);
        QTest::keyClicks(c, inicio);
        // The items are gathered just for the failure text, which then shows what the list held
        // when the letters matched nothing.
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        ASSERT_TRUE(c->currentText().startsWith(inicio))
            << inicio.toStdString() << " -> " << c->currentText().toStdString() << " de "
            << items.join(u'|').toStdString();
        enter(c);
    }
    // Bank, date, "Cheque" and the number proposed, confirmed with Enter.
    void encabezado() {
        // One Key_Down moves to the next entry of the list and Enter confirms it; a bank id above
        // zero proves that a real account was reached. The focus checks that follow matter because
        // Enter is sent to a named widget: they show that the window itself would have led the
        // clerk there.
        u->cbxNomBanco->setFocus();
        QTest::keyClick(u->cbxNomBanco, Qt::Key_Down);
        enter(u->cbxNomBanco);
        ASSERT_GT(w->Pago.idBancoCuenta, 0);
        ASSERT_TRUE(u->edtFechaCH->hasFocus());
        teclea(u->edtFechaCH, QStringLiteral("20/06/2024"));
        enter(u->edtFechaCH);
        // Year and month are not typed: they come from the date, 20/06/2024 giving 2024 and 6.
        EXPECT_EQ(u->edtEjercicio->text(), QStringLiteral("2024"));
        EXPECT_EQ(u->edtMes->text(), QStringLiteral("6"));
        eligeConTeclas(u->cbxAplicarA, QStringLiteral("Cheq"));
        ASSERT_TRUE(u->edtNumCheque->hasFocus());
        // An empty field would turn into 0 in toInt, and later queries by number would then look
        // for the wrong cheque, so the proposal is checked before it is kept.
        ASSERT_FALSE(u->edtNumCheque->text().isEmpty());
        numero = u->edtNumCheque->text().toInt();
        enter(u->edtNumCheque);
        ASSERT_TRUE(u->cbxNomAcreedor->hasFocus());
    }
    // The creditor and its only asset with a balance.
    void activo() {
        QTest::keyClick(u->cbxNomAcreedor, Qt::Key_Down);
        enter(u->cbxNomAcreedor);
        // Comparing with the fixture's creditor guards the single Key_Down: if another creditor
        // came first in the list, the test would stop here and not at some later amount.
        ASSERT_EQ(w->Pago.idAcreedor, acreedor);
        ASSERT_TRUE(u->cbxNomFacActivo->hasFocus());
        // Two entries, with the asset as the second, are what let one Key_Down reach it. A further
        // purchase with a balance for this creditor would break this count.
        ASSERT_EQ(u->cbxNomFacActivo->count(), 2);
        QTest::keyClick(u->cbxNomFacActivo, Qt::Key_Down);
        enter(u->cbxNomFacActivo);
        EXPECT_EQ(w->Pago.idFactura, factura);
        // Nothing has been paid yet, so the amount shown is the whole purchase, 9,600.
        EXPECT_EQ(u->edtCapitalFin->text(), QStringLiteral("9,600.00"));
        ASSERT_TRUE(u->edtFecha->hasFocus());
    }
    // One bank line: date, concept by its first letters, amount, Enter on "Agregar".
    void linea(const char *concepto, const char *importe) {
        // Adds one charge and ends with the focus back on the amount, so calls can follow one
        // another. It needs the bank, date and asset already chosen, and the line's date lies in
        // the month of the header, June 2024, because the window refuses a line of another month.
        teclea(u->edtFecha, QStringLiteral("20/06/2024"));
        enter(u->edtFecha);
        eligeConTeclas(u->cbxConceptoActivo, QString::fromUtf8(concepto));
        ASSERT_TRUE(u->edtImporte->hasFocus());
        teclea(u->edtImporte, QString::fromLatin1(importe));
        enter(u->edtImporte);
        ASSERT_TRUE(u->btnAgregar->hasFocus());
        enter(u->btnAgregar);
        ASSERT_TRUE(u->edtImporte->hasFocus());
    }
    // Reads the closing row of the entry on screen. The grid's cell takes the column first and the
    // row second, the reverse of the workbook's celda used further down.
    QString ultimaFilaVista(int col) const { return u->grdConta->cell(col, u->grdConta->rowCount() - 1); }

    // factura is the database id of the purchase, not its printed number 9900; numero is the
    // cheque number the window proposed and is filled by encabezado, so it stays 0 in a test that
    // skips that step.
    int factura = 0, numero = 0;
    TfrmAltaFinActivoFijo *w = nullptr;
    // Borrowed from the window, which holds the ui object; valid just as long as w is.
    Ui::TfrmAltaFinActivoFijo *u = nullptr;
};

TEST_F(VentanaFinActivo, PagaConsultaExportaYElimina) {
    EXPECT_TRUE(u->cbxNomBanco->hasFocus());
    EXPECT_FALSE(u->btnEliminar->isVisible());
    encabezado();
    activo();
    linea("Capital", "8000");
    linea("IVA", "1600");
    // The two lines feed the breakdown: 8,000 + 1,600 = 9,600 in charges, which uses up the
    // balance of 9,600 and leaves 0.00.
    EXPECT_EQ(u->edtCapital->text(), QStringLiteral("8,000.00"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("1,600.00"));
    EXPECT_EQ(u->edtSaldoAFin->text(), QStringLiteral("0.00"));
    EXPECT_EQ(u->edtTotCargos->text(), QStringLiteral("9,600.00"));
    // The entry closes at 11,200 on both sides, which is the 9,600 of charges plus the 1,600 of
    // IVA once more.
    EXPECT_EQ(ultimaFilaVista(1), QStringLiteral("11,200.00"));
    EXPECT_EQ(ultimaFilaVista(2), QStringLiteral("11,200.00"));

    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Los datos se registraron correctamente"));
    // A number alone does not identify a cheque, so account and type go into the search as well.
    // The account is still held in Pago after saving.
    const int idCheque = int(uno(QStringLiteral("SELECT idcheque FROM cheques WHERE numcheque = :n AND idbancocuenta "
                                                "= :b AND tipocheque = 'Cheque'"),
                                 {{"n", numero}, {"b", w->Pago.idBancoCuenta}}));
    ASSERT_GT(idCheque, 0);
    // The view must give exactly one row for the invoice with nothing left to pay and marked as
    // paid; a partial payment or an unchanged state would count 0.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_facturas_datos_principales WHERE idfactura = :f AND "
                                 "saldoapagar = 0 AND estadoregistro = 'Pagado'"),
                  {{"f", factura}}),
              1);
    // Saving empties the breakdown, so the 8,000.00 seen again below has to come from the stored
    // payment and not from what was typed.
    EXPECT_TRUE(u->edtCapital->text().isEmpty());

    // The number typed again shows the payment, locked, with "Eliminar Pago".
    teclea(u->edtNumCheque, QString::number(numero));
    enter(u->edtNumCheque);
    EXPECT_TRUE(u->btnEliminar->isVisible());
    EXPECT_FALSE(u->btnGuardar->isEnabled());
    EXPECT_EQ(u->cbxNomFacActivo->currentText(), QStringLiteral("Fac No. 9900"));
    EXPECT_EQ(u->edtCapital->text(), QStringLiteral("8,000.00"));
    EXPECT_EQ(u->edtMoras->text(), QStringLiteral("0.00"));
    // Row 0 holds the headings and row 1 the Capital line, so row 2 shows that the second line
    // came back in its order.
    EXPECT_EQ(u->grdCargos->cell(TfrmAltaFinActivoFijo::cDescripcion, 2), QStringLiteral("IVA"));

    // The entry goes to a workbook under the name proposed.
    QTemporaryDir dir;
    QString propuesto;
    const QString archivo = dir.filePath(QStringLiteral("poliza.xlsx"));
    // Stands in for the choice of a file: it receives the name the window proposes and returns the
    // path to write to. It captures locals of this test by reference, so it must not be called
    // once the body has ended.
    w->ArchivoExcel = [&](const QString &p) {
        propuesto = p;
        return archivo;
    };
    QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    EXPECT_EQ(propuesto, QStringLiteral("Pol. Fin. Activo Cheque %1.xlsx").arg(numero));
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(archivo, hoja, error)) << error.toStdString();
    EXPECT_EQ(hoja.celda(0, 0), QStringLiteral("NOMBRE DE CUENTA"));
    EXPECT_EQ(hoja.celda(1, 0), QStringLiteral("ACREEDORES DIVERSOS"));
    // Here the row comes first and the column second, and amounts come back as plain numbers in
    // text, without separators or decimals: 9600, not 9,600.00.
    EXPECT_EQ(hoja.celda(2, 1), QStringLiteral("9600"));
    EXPECT_EQ(hoja.celda(hoja.rowCount() - 1, 1), QStringLiteral("11200"));
    EXPECT_EQ(hoja.celda(hoja.rowCount() - 1, 2), QStringLiteral("11200"));

    // A payment a bank statement already holds is not deleted, and the
    // window says so instead of keeping quiet.
    db::Query linea(business(), QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, "
                                               "idcheque) VALUES (1, '2024-06-20 00:00:00', :c)"));
    // This local query hides the fixture's method of the same name for the rest of the test, so no
    // more charge lines can be added below it.
    linea.bind(QStringLiteral("c"), idCheque);
    linea.exec();
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Hubo errores al eliminar las relaciones de los registros del cheque. "));
    EXPECT_TRUE(u->btnEliminar->isVisible());
    // The message alone would not prove that the deletion was held back; the cheque has to be in
    // its table still.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c"), {{"c", idCheque}}), 1);
    // With the statement's line gone, the same button on the same window must now succeed, which
    // shows that this line was what held the cheque.
    db::Query quita(business(), QStringLiteral("DELETE FROM \"estados cuenta detalles\" WHERE idcheque = :c"));
    quita.bind(QStringLiteral("c"), idCheque);
    quita.exec();

    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c"), {{"c", idCheque}}), 0);
    // uno returns the stored integer of the amount, so the expected value is turned to the same
    // form with raw(). The deletion takes the balance from 0 back to 9,600.
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", factura}}),
              qv::Currency(9600).raw());
    EXPECT_EQ(dlg->unscripted(), 0);
}

TEST_F(VentanaFinActivo, TransferenciaProponeElSiguienteDelMes) {
    // A transfer numbered 7 already paid from the account in June.
    PagoFinActivo previo;
    // The earlier transfer is meant for the account that encabezado picks with one Key_Down; on
    // another account the window would not find it by its number.
    previo.idBancoCuenta =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = "
                               "1 AND numbanco = 1")));
    previo.bancoTexto = QStringLiteral("BANCO");
    previo.tipoCheque = QStringLiteral("Transferencia");
    previo.numCheque = 7;
    previo.fecha = QDate(2024, 6, 3);
    previo.ejercicio = 2024;
    previo.mes = 6;
    previo.idAcreedor = acreedor;
    previo.nomAcreedor = QStringLiteral("ARRENDADORA DE ACTIVOS DEMO SA DE CV");
    previo.idFactura = factura;
    previo.numFactura = 9900;
    // The breakdown and the single charge line carry the same 10, since a payment whose charges
    // differ from its breakdown is refused.
    previo.desglose.intereses = qv::Currency(10);
    previo.lineas = {{previo.fecha, QStringLiteral("Intereses"), qv::Currency(10), {}}};
    GuardadoFinActivo g;
    // Valida answers with an empty text when the data can be saved, and it runs before Guarda.
    // This payment is written while the window is already open, so the 8 expected below depends on
    // numbers read when the type is chosen, not at opening.
    ASSERT_EQ(g.Valida(previo), QString());
    ASSERT_TRUE(g.Guarda(previo)) << g.Mensaje.toStdString();

    encabezado();
    eligeConTeclas(u->cbxAplicarA, QStringLiteral("Trans"));
    // The highest transfer of June is 7, so the proposal is 7 + 1 = 8.
    EXPECT_EQ(u->edtNumCheque->text(), QStringLiteral("8"));
    // Another month starts again from 1.
    teclea(u->edtFechaCH, QStringLiteral("06/05/2024"));
    enter(u->edtFechaCH);
    EXPECT_EQ(u->edtMes->text(), QStringLiteral("5")) << dlg->lastText().toStdString();
    EXPECT_EQ(u->edtNumCheque->text(), QStringLiteral("1"));
    // The number typed again shows the June transfer.
    teclea(u->edtFechaCH, QStringLiteral("20/06/2024"));
    // The month has to be June again before the 7 is typed: transfers are numbered by month, and
    // under May a 7 would be a different, new transfer.
    enter(u->edtFechaCH);
    teclea(u->edtNumCheque, QStringLiteral("7"));
    enter(u->edtNumCheque);
    EXPECT_TRUE(u->btnEliminar->isVisible());
    EXPECT_EQ(u->edtIntereses->text(), QStringLiteral("10.00"));
    EXPECT_EQ(dlg->unscripted(), 0);
}

TEST_F(VentanaFinActivo, CapturaRechazada) {
    // Nothing chosen: every missing part named at once.
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // Just the beginning is compared, as further missing parts follow in the same text. The focus
    // then goes to the first of them, the bank.
    EXPECT_TRUE(
        dlg->lastText().startsWith(QStringLiteral("Debe seleccionar la cuenta de banco. Debe seleccionar "
                                                  "una cuenta de acreedor. ")))
        << dlg->lastText().toStdString();
    EXPECT_TRUE(u->cbxNomBanco->hasFocus());
    encabezado();
    activo();
    // Letters in the amount are refused at the field; nothing is added.
    teclea(u->edtFecha, QStringLiteral("20/06/2024"));
    eligeConTeclas(u->cbxConceptoActivo, QStringLiteral("Capital"));
    // The second character is a capital letter O, not a zero. The click on the button skips the
    // Enter on the amount, so the check has to work on this path too.
    teclea(u->edtImporte, QStringLiteral("8O00"));
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'8O00' no es un valor numérico válido."));
    EXPECT_TRUE(u->edtImporte->hasFocus());
    EXPECT_TRUE(u->grdCargos->cell(TfrmAltaFinActivoFijo::cDescripcion, 1).isEmpty());
    // A line of another month.
    teclea(u->edtFecha, QStringLiteral("01/07/2024"));
    // The amount is made valid so that the date, 1 July against a header of June, is the one thing
    // left to refuse.
    teclea(u->edtImporte, QStringLiteral("8000"));
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La fecha no corresponde al mes capturado"));
    EXPECT_TRUE(u->edtFecha->hasFocus());
    // A global charge with a breakdown that does not add up to it.
    linea("Cargo Global", "12000");
    // A global charge leaves the split to the clerk: 12,000 charged against 8,000 typed as capital
    // does not match, so the payment is refused.
    teclea(u->edtCapital, QStringLiteral("8000"));
    enter(u->edtCapital);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("El total de CARGOS no coincide con el desglose del pago, verifique. "));
    // Searched by number alone, without account or type, so a cheque written under any account
    // would be noticed.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE numcheque = :n"), {{"n", numero}}), 0);
    EXPECT_EQ(dlg->unscripted(), 0);
}

}  // namespace
}  // namespace qv::test
