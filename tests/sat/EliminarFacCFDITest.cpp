// Deleting an electronic invoice whose stamped XML was never produced: found
// by series and number, shown, deleted only after two confirmations, and the
// window emptied after every attempt.
#include "ServiciosFixture.h"
#include "sat/TfrmEliminarFacCFDI.h"
#include "ui_TfrmEliminarFacCFDI.h"

namespace qv::test {
namespace {

// Drives the deletion window the way a user does: busca() types a series and a number and presses
// Return, and the tests then click the delete button with the answers to its questions already
// queued. The window keeps the invoice it found, and IDFactura() is 0 when there is none. Results
// are checked on both sides, in the fields and boxes of the window and, through existe(), in the
// facturas table. Declining a question keeps the invoice on screen, whereas an attempted deletion
// empties the window whether it succeeds or is refused.
class EliminarFacCFDI : public ServiciosSat {
protected:
    // Opens the window through the registry, passing EsElectronica as a property, and keeps it in
    // ventana. The cast gives null if another type was created; that is recorded as a failure
    // without stopping, so callers have to check the pointer.
    TfrmEliminarFacCFDI *abreVentana() {
        ventana = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmEliminarFacCFDI"), menu,
                                                    QStringLiteral("  -  ELIMINAR CFDI (Ver 3.2)"),
                                                    {{QStringLiteral("EsElectronica"), true}});
        auto *w = dynamic_cast<TfrmEliminarFacCFDI *>(ventana.data());
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Both fields are filled before Return is pressed, because the key starts the lookup with
    // whatever they hold at that moment.
    void busca(TfrmEliminarFacCFDI *w, const char *serie, const char *numero) {
        w->ui->edtSerie->setText(QString::fromLatin1(serie));
        w->ui->edtNumFactura->setText(QString::fromLatin1(numero));
        w->ui->edtNumFactura->setFocus();
        QTest::keyClick(w->ui->edtNumFactura, Qt::Key_Return);
    }
    // Asks the table by id, so the answer does not depend on what the window shows.
    bool existe(int id) { return uno("SELECT COUNT(*) FROM facturas WHERE idfactura = :f", {{"f", id}}) == 1; }
};

TEST_F(EliminarFacCFDI, ShowsTheInvoiceAndDeletesItAfterTwoYes) {
    const int id = factura(5, uuidDePrueba(5));
    // Amounts are stored in ten-thousandths: 25000 is shown as 2.50, and 1234567 is 123.4567,
    // shown rounded as 123.46.
    exec(QStringLiteral("UPDATE facturas SET importedescto = 25000, retiva = 1234567 WHERE idfactura = :f"),
         {{"f", id}});
    TfrmEliminarFacCFDI *w = abreVentana();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->EsElectronica);
    EXPECT_TRUE(menu->isHidden());
    // isVisibleTo(w) tells whether the button itself is hidden within the window, whatever the
    // state of the window on the screen.
    EXPECT_FALSE(w->ui->btnEliminarFac->isVisibleTo(w));

    busca(w, "T", "5");
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(w->IDFactura(), id);
    EXPECT_EQ(w->ui->edtNumFacComp->text(), QStringLiteral("T5"));
    EXPECT_EQ(w->ui->edtFecha->text(), QStringLiteral("20/05/2024"));
    EXPECT_EQ(w->ui->edtTipoComprobante->text(), QStringLiteral("ingreso"));
    EXPECT_EQ(w->ui->edtVersion->text(), QStringLiteral("4.0"));
    EXPECT_EQ(w->ui->edtUUID->text(), uuidDePrueba(5));
    EXPECT_EQ(w->ui->edtRFCCliente->text(), QStringLiteral("XEXX010101000"));
    EXPECT_EQ(w->ui->edtDescuento->text(), QStringLiteral("2.50"));
    EXPECT_EQ(w->ui->edtRetIVA->text(), QStringLiteral("123.46"));
    EXPECT_EQ(w->ui->edtTotalPagar->text(), QStringLiteral("116.00"));
    // The invoice's data can only be read, while the series stays editable so that another invoice
    // can be looked up.
    EXPECT_TRUE(w->ui->edtTotalPagar->isReadOnly());
    EXPECT_FALSE(w->ui->edtSerie->isReadOnly());
    EXPECT_TRUE(w->ui->btnEliminarFac->isVisibleTo(w));
    // Compares the end of the path alone: the FAC folder, the issuer's RFC taken from the invoice
    // row, then series and number joined as T5. The folders before it depend on the machine.
    EXPECT_TRUE(w->ArchivoTimbrado().endsWith(QStringLiteral("/FAC/") + texto(QStringLiteral(
                                                  "SELECT rfcempresa FROM facturas WHERE idfactura = :f"), {{"f", id}})
                                                      .trimmed() +
                                              QStringLiteral(" - T5__Timbrado.xml")))
        << w->ArchivoTimbrado().toStdString();

    // Copied before the click because the deletion empties the window, and the path is needed
    // afterwards to check the first box.
    const QString timbrado = w->ArchivoTimbrado();
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnEliminarFac, Qt::LeftButton);
    // Two answers but four boxes: the notice about the XML file, the two questions and the final
    // message. Only the questions take an answer from the queue.
    ASSERT_EQ(dlg->shown().size(), 4);
    EXPECT_EQ(dlg->shown()[0].text, QStringLiteral("Verifique que el archivo XML: ") + timbrado +
                                        QStringLiteral(" no se encuentre en la PC del usuario"));
    EXPECT_EQ(dlg->shown()[1].text, QStringLiteral("¿Ya verificó que el XML Timbrado no estuviera generado realmente?"));
    EXPECT_EQ(dlg->shown()[1].buttons, qv::ui::Buttons::YesNoCancel);
    EXPECT_EQ(dlg->shown()[1].caption, QStringLiteral("Confirmación"));
    EXPECT_EQ(dlg->shown()[2].text, QStringLiteral("Se eliminará la factura seleccionada ¿Desea continuar?"));
    EXPECT_EQ(dlg->shown()[3].text, QStringLiteral("Se eliminó correctamente la factura"));
    // The row is gone from the table, and the checks that follow show that the window let go of it
    // too, including the series that had been typed.
    EXPECT_FALSE(existe(id));
    EXPECT_EQ(w->IDFactura(), 0);
    EXPECT_TRUE(w->ui->edtNumFacComp->text().isEmpty());
    EXPECT_TRUE(w->ui->edtSerie->text().isEmpty());
    EXPECT_FALSE(w->ui->btnEliminarFac->isVisibleTo(w));

    w->close();
    QCoreApplication::processEvents();
    // The menu was hidden while the window was open and has to come back once it closes.
    EXPECT_FALSE(menu->isHidden());
}

// Each row stops at a different question or with a different answer, and the invoice has to
// survive all of them.
TEST_F(EliminarFacCFDI, AnythingButTwoYesKeepsTheInvoice) {
    const int id = factura(6, uuidDePrueba(6));
    const struct {
        const char *nombre;
        std::vector<qv::ui::Answer> respuestas;
        // Counts the notice that opens the sequence: one question asked gives 2 boxes and two
        // questions give 3. A fourth box would mean that the deletion had been tried.
        int cuadros;  // boxes shown
    } casos[] = {
        {"no a la primera", {qv::ui::Answer::No}, 2},
        {"cancelar a la primera", {qv::ui::Answer::Cancel}, 2},
        {"sí y luego no", {qv::ui::Answer::Yes, qv::ui::Answer::No}, 3},
        {"sí y luego cancelar", {qv::ui::Answer::Yes, qv::ui::Answer::Cancel}, 3},
    };
    TfrmEliminarFacCFDI *w = abreVentana();
    ASSERT_NE(w, nullptr);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The lookup is repeated for each row, so a row does not depend on the window having kept
        // the invoice from the one before.
        busca(w, "T", "6");
        ASSERT_EQ(w->IDFactura(), id);
        // Cleared before the answers are queued, so that the size checked below counts the boxes
        // of this click alone.
        dlg->clear();
        for (qv::ui::Answer a : caso.respuestas) dlg->answer(a);
        QTest::mouseClick(w->ui->btnEliminarFac, Qt::LeftButton);
        EXPECT_EQ(dlg->shown().size(), caso.cuadros);
        EXPECT_TRUE(existe(id));
        // Nothing was attempted: the invoice stays on screen.
        EXPECT_EQ(w->IDFactura(), id);
        EXPECT_EQ(w->ui->edtNumFacComp->text(), QStringLiteral("T6"));
    }
}

TEST_F(EliminarFacCFDI, ARefusedDeletionIsShownAndTheWindowEmptied) {
    const int id = factura(7, uuidDePrueba(7));
    // A cheque pays it.
    exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, idcheque, estadoregistropago) "
                        "VALUES (:f, 1, 'Activo')"),
         {{"f", id}});
    TfrmEliminarFacCFDI *w = abreVentana();
    busca(w, "T", "7");
    ASSERT_EQ(w->IDFactura(), id);
    dlg->clear();
    // Both questions are accepted, so the refusal comes from the deletion itself and not from the
    // user.
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnEliminarFac, Qt::LeftButton);
    // Only the last box matters here; the notice and the two questions come before it.
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("No se puede eliminar la factura porque tiene cheques relacionados a ella. "));
    EXPECT_TRUE(existe(id));
    // Unlike a declined question, an attempt that fails does empty the window, although the
    // invoice is still in the table.
    EXPECT_EQ(w->IDFactura(), 0);
    EXPECT_TRUE(w->ui->edtNumFacComp->text().isEmpty());
}

// Covers invoices that do not exist, those that exist but are outside this window's reach, and a
// number that cannot be read.
TEST_F(EliminarFacCFDI, LookUpsThatFindNothing) {
    // This one can be deleted and has series T, so asking for X8 fails because of the series
    // alone.
    factura(8, uuidDePrueba(8));
    // Invoices 9 and 10 do exist; what keeps them out is one changed column each, the electronic
    // flag for 9 and the type of invoice for 10.
    const int impresa = factura(9, uuidDePrueba(9));
    exec(QStringLiteral("UPDATE facturas SET eselectronica = 0 WHERE idfactura = :f"), {{"f", impresa}});
    const int proveedor = factura(10, uuidDePrueba(10));
    exec(QStringLiteral("UPDATE facturas SET tipofactura = 'Proveedor' WHERE idfactura = :f"), {{"f", proveedor}});
    TfrmEliminarFacCFDI *w = abreVentana();
    ASSERT_NE(w, nullptr);

    const struct {
        const char *serie, *numero, *mensaje;
    } casos[] = {
        {"T", "99", "No se encontró la factura: T99"},
        {"X", "8", "No se encontró la factura: X8"},
        {"T", "9", "No se encontró la factura: T9"},    // printed
        {"T", "10", "No se encontró la factura: T10"},  // supplier's
        {"T", "", "No se encontró la factura: T0"},
        {"T", "8x", "'8x' no es un valor entero válido"},
    };
    // The messages show how the number is read: an empty field counts as 0 and gives T0, while 8x
    // is rejected as not being an integer before any invoice is reported missing.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        dlg->clear();
        busca(w, caso.serie, caso.numero);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(caso.mensaje)});
        EXPECT_EQ(w->IDFactura(), 0);
        EXPECT_FALSE(w->ui->btnEliminarFac->isVisibleTo(w));
    }

    // Deleting with nothing shown.
    dlg->clear();
    // Called directly because the button is hidden while no invoice is loaded.
    w->btnEliminarFacClick();
    // With no invoice the path is empty, which leaves two spaces in the notice. The refusal
    // follows at once, without the two questions.
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Verifique que el archivo XML:  no se encuentre en la PC del usuario"),
                                         QStringLiteral("No está seleccionada ninguna factura")}));
}

// Return in the series field searches without complaint, in contrast to Return in the number
// field, which reports what it cannot find.
TEST_F(EliminarFacCFDI, EnterInTheSeriesLooksUpQuietly) {
    const int id = factura(11, uuidDePrueba(11));
    TfrmEliminarFacCFDI *w = abreVentana();
    ASSERT_NE(w, nullptr);

    // Number empty: nothing looked up, the focus goes to the number.
    w->ui->edtSerie->setText(QStringLiteral("T"));
    w->ui->edtSerie->setFocus();
    QTest::keyClick(w->ui->edtSerie, Qt::Key_Return);
    // focusWidget() gives the child that holds the focus within the window, so the check does not
    // need the window to be the active one.
    EXPECT_EQ(w->focusWidget(), w->ui->edtNumFactura);
    EXPECT_EQ(w->IDFactura(), 0);
    EXPECT_EQ(w->ui->edtSerie->text(), QStringLiteral("T"));

    // Found: shown without message.
    w->ui->edtNumFactura->setText(QStringLiteral("11"));
    w->ui->edtSerie->setFocus();
    QTest::keyClick(w->ui->edtSerie, Qt::Key_Return);
    // The number typed earlier is used together with the series, so Return in either field
    // completes the search.
    EXPECT_EQ(w->IDFactura(), id);

    // Not found: no message, and what was typed is emptied too.
    w->ui->edtSerie->setText(QStringLiteral("Z"));
    w->ui->edtSerie->setFocus();
    QTest::keyClick(w->ui->edtSerie, Qt::Key_Return);
    // The dialog record has not been cleared since the test began, so this covers the empty number
    // and the successful search as well.
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(w->IDFactura(), 0);
    EXPECT_TRUE(w->ui->edtSerie->text().isEmpty());
    EXPECT_TRUE(w->ui->edtNumFactura->text().isEmpty());
    EXPECT_TRUE(w->ui->edtNumFacComp->text().isEmpty());
}

}  // namespace
}  // namespace qv::test
