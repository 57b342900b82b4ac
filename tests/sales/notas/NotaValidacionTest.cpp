// The note's checks before anything is written, one case each on a note that
// otherwise saves, with the exact message shown and nothing stored; the
// references to invoices refused while a line is captured; the line and
// total arithmetic.
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"
// (the form first: the fixture drives its controls)
#include "NotaFixture.h"

#include "platform/ui/Modal.h"

#include <QDialog>
#include <functional>
#include "tests/support/LibrosCuadran.h"

using namespace qv::documents;

using namespace qv;
using namespace qv::test;
using Col = TfrmAltaNotaElecV33;

namespace {

// Drives the electronic note window the way a clerk would and compares what it shows and stores.
// The fixture opens the window and fills the header and lines, dlg collects the messages shown,
// and huella() gives a mark of the stored state to compare before and after. Most tests open the
// window, capture, clear dlg and then act, so the texts compared belong to that last action. The
// rest cover invoice lookups, line arithmetic, the preview, the total in words and the state of a
// newly opened window.
class NotaValidacion : public NotaTest {};

// One row of the table. cambia runs on a window that already holds a complete line, just before
// the save; mensaje is compared whole, so its trailing space counts.
struct Caso {
    const char *nombre;
    std::function<void(TfrmAltaNotaElecV33 &)> cambia;
    QString mensaje;
};

TEST_F(NotaValidacion, EachCheckRefusesWithItsMessageAndWritesNothing) {
    // Builds a change that overwrites one cell of row 1, the first line under the heading row.
    // With the balance column and "1159.99" the invoice is left one cent short of the line's
    // 1,160.00, the smallest excess that must be refused. The text goes through fromUtf8 because
    // values such as "Dólares" carry accents.
    const auto celda = [](int col, const char *texto) {
        return
            [col, texto](TfrmAltaNotaElecV33 &w) { w.ui->grdDetalleNota->setCell(col, 1, QString::fromUtf8(texto)); };
    };
    // Ending of the messages that name the line at fault; it is row 1 because that is the row
    // celda alters.
    const QString fila = QStringLiteral("Fila = 1. ");
    const std::vector<Caso> casos = {
        {"numero", [](TfrmAltaNotaElecV33 &w) { w.NumNota = 0; },
         QStringLiteral("Debe indicarse el número de la nota. ")},
        {"comprobante", [](TfrmAltaNotaElecV33 &w) { w.TipoComprobante.clear(); },
         QStringLiteral("Debe estar indicado el tipo de comprobante. ")},
        {"aprobacion", [](TfrmAltaNotaElecV33 &w) { w.NumAprobacion = 0; },
         QStringLiteral("El número y ejercicio de aprobación deben ser válidos. ")},
        {"sin lineas", [](TfrmAltaNotaElecV33 &w) { w.PrepararGrid(); },
         QStringLiteral("Debe capturar una cantidad para la nota de Crédito. ")},
        {"cuenta iva", [](TfrmAltaNotaElecV33 &w) { w.IDSubCuentaIVA = 0; },
         QStringLiteral("Indique el porcentaje de iva. ")},
        {"retencion iva",
         [](TfrmAltaNotaElecV33 &w) {
             w.IDSubCuentaAnticiposIVA = 0;
             w.ui->grdDetalleNota->setCell(Col::colRetIVA, 1, QStringLiteral("100.0000"));
             // The line's total drops with the retention, 1,000.00 + 160.00 - 100.00 = 1,060.00.
             // Left at 1,160.00, the line would no longer add up and the missing account would not
             // be the only thing wrong.
             w.ui->grdDetalleNota->setCell(Col::colTotal, 1, QStringLiteral("1,060.00"));
         },
         QStringLiteral("Falta la cuenta para la retención de iva. ")},
        {"retencion isr",
         [](TfrmAltaNotaElecV33 &w) {
             w.IDSubCuentaAnticiposISR = 0;
             w.ui->grdDetalleNota->setCell(Col::colRetISR, 1, QStringLiteral("100.0000"));
             // Same balance as in the IVA case: 100.00 withheld takes the total to 1,060.00, so
             // the ISR account is the one thing missing.
             w.ui->grdDetalleNota->setCell(Col::colTotal, 1, QStringLiteral("1,060.00"));
         },
         QStringLiteral("Falta la cuenta para la retención de isr. ")},
        {"cliente", [](TfrmAltaNotaElecV33 &w) { w.IDCliente = 0; },
         QStringLiteral("No está seleccionado el cliente. ")},
        {"metodo", [](TfrmAltaNotaElecV33 &w) { w.CveMetodoPago = QStringLiteral("PPD"); },
         QStringLiteral("El método de pago debe ser: PUE Pago en una sola exhibición. ")},
        {"forma pago", [](TfrmAltaNotaElecV33 &w) { w.ui->cbxFormaPago->setCurrentIndex(-1); },
         QStringLiteral("Debe seleccionar una forma de pago. ")},
        {"uso", [](TfrmAltaNotaElecV33 &w) { w.ui->cbxUsoCFDI->setCurrentIndex(-1); },
         QStringLiteral("Debe indicar el uso que se le dará el CFDI. ")},
        {"regimen", [](TfrmAltaNotaElecV33 &w) { w.ui->cbxRegimen->setCurrentIndex(-1); },
         QStringLiteral("Debe seleccionar un regimen fiscal para el emisor. ")},
        {"lugar", [](TfrmAltaNotaElecV33 &w) { w.ui->edtLugarExp->clear(); },
         QStringLiteral("Debe indicar el código postal del lugar de expedición del CFDI. ")},
        {"concepto", celda(Col::colIDCuenta, ""), QStringLiteral("Debe indicarse el concepto del Crédito. ")},
        {"unidad", celda(Col::colUnidad, " "), QStringLiteral("Debe indicarse la unidad de medida. ")},
        {"moneda", celda(Col::colMonedaFac, "Dólares"),
         QStringLiteral(
             "El tipo de moneda de la nota debe ser igual al de la factura: Devolución sobre ventas  FAC: A1 que "
             "está en Dólares")},
        {"porcentaje iva", celda(Col::colPorcIVA, "0"), QStringLiteral("Debe indicarse el porcentaje de iva. ")},
        {"total factura", celda(Col::colTotalFactura, "0"), QStringLiteral("Debe indicarse el total de la factura. ")},
        {"detalle", celda(Col::colImporte, "999.00"),
         QStringLiteral("Las operaciones no concuerdan. Las operaciones del detalle no concuerdan. ")},
        {"saldo", celda(Col::colSaldoFac, "1159.99"),
         QStringLiteral("La cantidad de crédito supera el saldo de la factura: ") + fila},
        {"factura", celda(Col::colIDFactura, ""), QStringLiteral("Capture el número de factura: ") + fila},
        {"fecha factura", celda(Col::colFechaFac, ""), QStringLiteral("Debe indicarse la fecha de la factura. ")},
        {"factura posterior", celda(Col::colFechaFac, "16/06/2026"),
         QStringLiteral("La fecha de las facturas debe ser menor a la de la nota: ") + fila},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Taken before the window opens, so the comparison at the end covers opening and capturing
        // as well as the refused save.
        const Huella antes = huella();
        TfrmAltaNotaElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        capturaCabecera(w);
        linea(w, QStringLiteral("1"), "1000");
        // Confirms the starting line is sound, 1,000.00 plus 16 % = 1,160.00, before the case
        // spoils it. Without this a faulty capture could be mistaken for the refusal under test.
        ASSERT_EQ(w->ui->grdDetalleNota->cell(Col::colTotal, 1), QStringLiteral("1,160.00"));
        c.cambia(*w);
        // Drops whatever the capture or the change itself may have shown, leaving only what the
        // save says.
        dlg->clear();
        guarda(w);
        // The list must hold exactly one text. When two checks fail they share it: an amount of
        // 999.00 breaks both the note's sum and the line's, and the two sentences arrive joined in
        // a single message.
        EXPECT_EQ(dlg->texts(), QStringList({c.mensaje}));
        EXPECT_EQ(huella(), antes);
        // The next case starts from a new window, so a change such as IDCliente = 0 does not carry
        // over.
        delete w;
    }
}

// What is refused while a line names its invoice: each message as a table.
TEST_F(NotaValidacion, InvoiceReferencesRefusedWhileCapturing) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // Each of these three invoices is spoiled in one respect only (customer, state or balance), so
    // the lookup has a single reason to refuse it.
    const int otra = factura(3, 100 * K, 16 * K, QStringLiteral("AAAAAAAA-1111-4111-8111-000000000003"));
    exec(QStringLiteral("UPDATE facturas SET idcliente = idcliente + 1 WHERE idfactura = %1").arg(otra));
    const int cancelada = factura(4, 100 * K, 16 * K, QStringLiteral("AAAAAAAA-1111-4111-8111-000000000004"));
    exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE idfactura = %1").arg(cancelada));
    const int pagada = factura(5, 100 * K, 16 * K, QStringLiteral("AAAAAAAA-1111-4111-8111-000000000005"));
    exec(QStringLiteral("UPDATE facturas SET saldoapagar = 0 WHERE idfactura = %1").arg(pagada));
    // numero is typed into the invoice box. With conCliente false the header is not captured and
    // no customer is chosen; that case uses A1, which other tests accept, so the missing customer
    // is what stops it.
    struct Ref {
        const char *numero;
        bool conCliente;
        QString mensaje;
    };
    const Ref casos[] = {
        {"99", true, QStringLiteral("La factura no se encuentra en el sistema")},
        {"3", true, QStringLiteral("La factura no corresponde a ese Cliente")},
        {"1", false, QStringLiteral("La factura debe pertenecer al cliente, seleccione primero al cliente. ")},
        {"4", true, QStringLiteral("La factura está cancelada, no se puede aplicar la nota de Crédito. ")},
        {"5", true, QStringLiteral("La factura ya está saldada.")},
    };
    for (const Ref &c : casos) {
        SCOPED_TRACE(c.numero);
        TfrmAltaNotaElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        if (c.conCliente) capturaCabecera(w);
        w->ui->edtSerieFac->setText(QStringLiteral("A"));
        w->ui->edtNumFactura->setText(QString::fromLatin1(c.numero));
        dlg->clear();
        // Return in the number box starts the lookup; the series has to be in place by then
        // because the invoice is found by both.
        QTest::keyClick(w->ui->edtNumFactura, Qt::Key_Return);
        EXPECT_EQ(dlg->texts(), QStringList({c.mensaje}));
        // A refused invoice must leave no fiscal folio behind in the window.
        EXPECT_TRUE(w->UUIDFactura.isEmpty());
        delete w;
    }
    // A paid invoice is accepted on a charge note.
    tipoNota = QStringLiteral("Cargo");
    // The same invoice 5, with its balance at zero, was refused above on a credit note. tipoNota
    // is set before abre(), which takes no argument for the kind of note.
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    w->ui->edtSerieFac->setText(QStringLiteral("A"));
    w->ui->edtNumFactura->setText(QStringLiteral("5"));
    dlg->clear();
    QTest::keyClick(w->ui->edtNumFactura, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The folio shows that the lookup ran and took the invoice; the absence of messages alone
    // would not prove it.
    EXPECT_EQ(w->UUIDFactura, QStringLiteral("AAAAAAAA-1111-4111-8111-000000000005"));
}

TEST_F(NotaValidacion, AddingALineNeedsAccountAndACreditNoteAnInvoice) {
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    dlg->clear();
    w->ui->btnAgregar->click();
    // Hands over an account as if chosen by the clerk, so the second click gets past the first
    // check and stops at the invoice.
    w->RecibeCuenta(CuentaDevuelta{.idCuenta = idCuenta, .numCuenta = "403.1", .nomCuenta = "Descuentos"});
    w->ui->btnAgregar->click();
    EXPECT_EQ(dlg->texts(), QStringList({QStringLiteral("No está seleccionado el concepto del Crédito"),
                                         QStringLiteral("No está seleccionada la factura")}));
    // Two rows are the heading and the blank row: neither click added or filled a line.
    EXPECT_EQ(w->ui->grdDetalleNota->rowCount(), 2);
    EXPECT_TRUE(w->ui->grdDetalleNota->cell(Col::colTotal, 1).isEmpty());
}

// Lines and totals: rounding to cents, exempt accounts, retentions, the
// first line filling the blank row, the "FAC:" suffix, the words.
TEST_F(NotaValidacion, LineArithmeticAndTotals) {
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "33.333", "3");
    qv::ui::Grid *g = u->grdDetalleNota;
    ASSERT_EQ(g->rowCount(), 2);
    // 33.333 x 3 = 99.999, rounded to 100.00; 16 % of that is 16.00, which gives 116.00.
    EXPECT_EQ(g->cell(Col::colImporte, 1), QStringLiteral("100.00"));
    EXPECT_EQ(g->cell(Col::colIVA, 1), QStringLiteral("16.00"));
    EXPECT_EQ(g->cell(Col::colTotal, 1), QStringLiteral("116.00"));
    EXPECT_EQ(g->cell(Col::colDescripcion, 1), QStringLiteral("Devolución sobre ventas  FAC: A1"));
    EXPECT_EQ(g->cell(Col::colClave, 1), QStringLiteral("84111506"));
    EXPECT_EQ(g->cell(Col::colUnidad, 1), QStringLiteral("ACT"));

    // A description that already names the invoice gets no suffix; the
    // retentions of 10.6667 % and 10 % on 1,000.00.
    CuentaDevuelta c;
    c.idCuenta = idCuenta;
    c.nomCuenta = QStringLiteral("Bonificación A2");
    w->RecibeCuenta(c);
    u->edtSerieFac->setText(QStringLiteral("A"));
    u->edtNumFactura->setText(QStringLiteral("2"));
    QTest::keyClick(u->edtNumFactura, Qt::Key_Return);
    u->edtPorcRetIVA->setText(QStringLiteral("10"));
    u->edtPorcRetISR->setText(QStringLiteral("10.6667"));
    u->edtPrecio->setText(QStringLiteral("1000"));
    // Return in the price box works out the line, so both retention rates are typed before it.
    QTest::keyClick(u->edtPrecio, Qt::Key_Return);
    // 1,000.00 + 160.00 IVA - 100.00 - 106.67 = 953.33.
    EXPECT_EQ(u->edtCredito->text(), QStringLiteral("953.33"));
    u->btnAgregar->click();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cell(Col::colDescripcion, 2), QStringLiteral("Bonificación A2"));
    // 10.6667 % of 1,000.00 is 106.667. It is rounded to cents first and only then written with
    // four decimals, hence 106.6700 and not 106.6670.
    EXPECT_EQ(g->cell(Col::colRetISR, 2), QStringLiteral("106.6700"));
    // Sum of both lines, 116.00 + 953.33.
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,069.33"));
    EXPECT_EQ(u->edtRetISR->text(), QStringLiteral("106.67"));

    // An exempt account carries no IVA; a typed IVA then overrides it.
    c.esExenta = true;
    // The account is received again because the window has to learn that it is now exempt.
    w->RecibeCuenta(c);
    u->edtSerieFac->setText(QStringLiteral("A"));
    u->edtNumFactura->setText(QStringLiteral("2"));
    QTest::keyClick(u->edtNumFactura, Qt::Key_Return);
    u->edtPrecio->setText(QStringLiteral("50"));
    QTest::keyClick(u->edtPrecio, Qt::Key_Return);
    EXPECT_EQ(u->edtIVADet->text(), QStringLiteral("0.00"));
    u->edtIVADet->setText(QStringLiteral("3.21"));
    QTest::keyClick(u->edtIVADet, Qt::Key_Return);
    // 50.00 + 3.21 = 53.21, so the previous line's retentions are no longer being subtracted. This
    // line is not added, and the grid still holds two.
    EXPECT_EQ(u->edtCredito->text(), QStringLiteral("53.21"));

    // Removing every line leaves one blank row and totals of zero.
    for (int r = 1; r < g->rowCount(); ++r) g->setChecked(Col::colCheck, r, true);
    dlg->clear();
    // The answer must be waiting before the click, since removing lines asks for confirmation.
    dlg->answer(ui::Answer::Yes);
    u->btnEliminar->click();
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->cell(Col::colTotal, 1).isEmpty());
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("0.00"));
}

// The preview builds the note as captured, writes its unstamped file and
// draws "_SinTimbrar.pdf" without storing anything.
TEST_F(NotaValidacion, PreviewWritesTheUnstampedNoteAndItsPdf) {
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "1000");
    // Taken after the capture, so the comparison isolates the preview.
    const Huella antes = huella();
    dlg->clear();
    int vistas = 0;
    {
        // The preview opens a modal dialog inside the click, and the test could not go on until it
        // closed. This driver counts it and rejects it; the inner block limits the driver to that
        // one click.
        ui::ScopedModalDriver cierra([&vistas](QDialog &d) {
            ++vistas;
            d.reject();
        });
        w->ui->btnVistaPrevia->click();
    }
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vistas, 1);
    const QString salida = carpeta.path() + QStringLiteral("/FAC/EKU9003173C9 - A1");
    // The preview's file is its own: never the sealed note's name.
    EXPECT_TRUE(QFileInfo::exists(salida + TimbradoCFDI::kSufijoVistaPrevia));
    EXPECT_FALSE(QFileInfo::exists(salida + QStringLiteral("_.xml")));
    EXPECT_TRUE(QFileInfo::exists(salida + QStringLiteral("_SinTimbrar.pdf")));
    EXPECT_EQ(huella(), antes);
}

TEST_F(NotaValidacion, TotalInWordsWritesTheCentsWithoutLeadingZero) {
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    // Raw amounts carry four decimals, so 500 is 0.05 and the cents read "5/100", not "05/100".
    // Total is set directly, with no line captured.
    w->Total = Currency::fromRaw(1160 * K + 500);
    w->CalcularTotalEnLetra();
    EXPECT_EQ(w->TotalLetra, QStringLiteral("MIL CIENTO SESENTA PESOS 5/100 M.N."));
}

TEST_F(NotaValidacion, OpeningSetsCaptionNumberAndAccounts) {
    // Goes through the menu item instead of abre(); the opened window is then reached through its
    // global pointer.
    frmMenuPublico->ItemClick(QStringLiteral("mniNotaCredCFDIV40"));
    TfrmAltaNotaElecV33 *w = frmAltaNotaElecV33;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE  -  NOTA DE CRÉDITO CFD (Ver. 4.0)"));
    EXPECT_EQ(w->ui->edtNumNota->text(), QStringLiteral("1"));
    EXPECT_EQ(w->ui->edtSerie->text(), QStringLiteral("A"));
    EXPECT_TRUE(w->ui->edtSerie->isReadOnly());
    // An id of zero here is the state the save refuses with "Indique el porcentaje de iva. ".
    EXPECT_GT(w->IDSubCuentaIVA, 0);
    EXPECT_GT(w->IDTipoPoliza, 0);
    EXPECT_EQ(w->IDCuentaIVA, w->IDCuentaIVARecuperado);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The first folio of the series is taken when no note was numbered yet.
    delete w;
    // The row goes in while no window is open, because the number is worked out on opening: 1
    // without it, 500 with it.
    exec(
        QStringLiteral("INSERT INTO \"empresas folios iniciales\" (idempresa, nomcomprobante, serie, folioinicial) "
                       "VALUES (1, 'Nota CFD', 'A', 500)"));
    w = abre();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ui->edtNumNota->text(), QStringLiteral("500"));
}

}  // namespace
