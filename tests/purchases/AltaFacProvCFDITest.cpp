// The supplier invoice window on the demo firm, driven through its controls:
// an invoice typed line by line, saved into the month's supplier entry and
// listed; deleted again from the list; a supplier registered in the supplier
// master handed back into the window's lists.
#include "parties/TfrmAltaProveedores.h"
#include "shell/VentanasRegistro.h"
#include "tests/purchases/VentanaComprasFixture.h"
#include "ui_TfrmAltaFacProvCFDI.h"
#include "ui_TfrmAltaProveedores.h"

namespace {

// Drives the supplier invoice window through simulated typing and clicks, then checks three
// places: the controls, the window's own fields and the database. Most tests act on the fixture's
// window `w` and share its scripted dialogs `dlg`; the last one opens a second window `v` from a
// menu and repeats the steps on it. The usual order is supplier, line, date and number, then
// Guardar. An empty `dlg->texts()` after a step means that nothing was refused, while a refusal is
// read from the last message and the focused field.
class VentanaCompras : public qv::test::VentanaComprasFixture {
protected:
    // Matches by prefix because an item can carry more text after the name, as in "CEMENTOS DEL
    // VALLE - ". Gives the first match, or -1 when there is none.
    int busca(QComboBox *c, const QString &t) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(t)) return i;
        return -1;
    }
    // One line of 1,160.00 with IVA on the first expense of the first account.
    void agregaLinea() {
        // Index 1 is chosen below, so two items are needed. A failed ASSERT leaves only this
        // helper and the calling test runs on, which is why the first test checks `Lineas`
        // afterwards.
        ASSERT_GT(w->ui->cbxNomCtaMayor->count(), 1);
        elige(w->ui->cbxNomCtaMayor, 1);
        // Checked only once the account is chosen, since the expenses offered are those of that
        // account.
        ASSERT_GT(w->ui->cbxTipoGasto->count(), 1);
        elige(w->ui->cbxTipoGasto, 1);
        escribe(w->ui->edtTotal, QStringLiteral("1160"));
        QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);
    }
};

TEST_F(VentanaCompras, TypedInvoiceIsSavedIntoTheMonthsEntryListedAndDeleted) {
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(w->ui->edtNumPoliza->text(), QStringLiteral("1"));
    const int prov = busca(w->ui->cbxNomProveedor, QStringLiteral("INDISTRIA ILUMINADORA"));
    ASSERT_GT(prov, 0);
    elige(w->ui->cbxNomProveedor, prov);
    // The RFC list runs parallel to the names: the same index is the same supplier.
    EXPECT_EQ(w->ui->cbxRFCProveedor->currentIndex(), prov);
    agregaLinea();
    ASSERT_EQ(dlg->texts(), QStringList());
    ASSERT_EQ(w->Lineas.size(), 1);
    // The typed total includes the IVA, at 16% here: 1160 / 1.16 = 1000 of subtotal, leaving 160
    // of tax.
    EXPECT_EQ(w->Lineas[0].subtotal, qv::Currency(1000));
    EXPECT_EQ(w->Lineas[0].iva, qv::Currency(160));
    EXPECT_EQ(w->ui->edtTotalFac->text(), QStringLiteral("1,160.00"));
    escribe(w->ui->edtFechaFac, QStringLiteral("10062024"));
    escribe(w->ui->edtSerie, QStringLiteral("B"));
    escribe(w->ui->edtNumFactura, QStringLiteral("77"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    ASSERT_EQ(w->ui->grdCompras->rowCount(), 1);
    EXPECT_EQ(w->ui->grdCompras->item(0, 3)->text(), QStringLiteral("B 77"));
    EXPECT_EQ(w->ui->grdCompras->item(0, 9)->text(), QStringLiteral("1,160.00"));
    // Column 12 of the grid holds the invoice's id, which the later queries and the reload are
    // checked against.
    const int idFactura = w->ui->grdCompras->item(0, 12)->text().toInt();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = :f AND documento = 'Fac'"),
                  {{"f", idFactura}}),
              3);
    // Cleared for the next invoice of the same entry.
    EXPECT_TRUE(w->Lineas.isEmpty());
    // The entry stays open although the lines were cleared, so a further invoice would join it.
    EXPECT_GT(w->IDPoliza, 0);

    // Typed again for the same supplier: shown read-only with its line.
    elige(w->ui->cbxNomProveedor, prov);
    escribe(w->ui->edtSerie, QStringLiteral("B"));
    escribe(w->ui->edtNumFactura, QStringLiteral("77"));
    // Enter in the number field triggers the lookup, so supplier and series must already be filled
    // in.
    QTest::keyClick(w->ui->edtNumFactura, Qt::Key_Return);
    EXPECT_EQ(w->IDFactura, idFactura);
    // The date went in as bare digits, 10062024, and reads back with its separators.
    EXPECT_EQ(w->ui->edtFechaFac->text(), QStringLiteral("10/06/2024"));
    ASSERT_EQ(w->Lineas.size(), 1);
    EXPECT_EQ(w->Lineas[0].total, qv::Currency(1160));
    EXPECT_EQ(w->ui->edtTotalFac->text(), QStringLiteral("1,160.00"));
    EXPECT_FALSE(w->ui->btnGuardar->isEnabled());
    QTest::mouseClick(w->ui->btnLimpiar, Qt::LeftButton);
    EXPECT_TRUE(w->ui->btnGuardar->isEnabled());
    EXPECT_TRUE(w->Lineas.isEmpty());

    // Ticked and deleted.
    w->ui->grdCompras->item(0, 0)->setCheckState(Qt::Checked);
    // The answer is queued before the click because the question comes up while the click is still
    // being handled.
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnEliminarFac, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se eliminaron correctamente las facturas"));
    EXPECT_EQ(w->ui->grdCompras->rowCount(), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :f"), {{"f", idFactura}}), 0);
}

TEST_F(VentanaCompras, ASaveCheckKeepsTheInvoiceOnScreenAndWritesNothing) {
    const int prov = busca(w->ui->cbxNomProveedor, QStringLiteral("INDISTRIA ILUMINADORA"));
    elige(w->ui->cbxNomProveedor, prov);
    agregaLinea();
    escribe(w->ui->edtFechaFac, QStringLiteral("10062024"));
    // One character short of the 36 of a UUID.
    escribe(w->ui->edtUUID, QString(35, QLatin1Char('A')));
    escribe(w->ui->edtNumFactura, QStringLiteral("78"));
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Folio UUID incompleto deben ser 36 caracteres, favor de corregir"));
    // The window's own `focusWidget()` remembers its focused child even when the window is not the
    // active one.
    EXPECT_EQ(w->focusWidget(), w->ui->edtUUID);
    EXPECT_EQ(w->Lineas.size(), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), antes);
}

// An entry or invoice number typed with a letter is named and the focus goes
// back to it; nothing is saved under a number 0.
TEST_F(VentanaCompras, HostileNumbersAreNamedAndNothingIsSaved) {
    const int prov = busca(w->ui->cbxNomProveedor, QStringLiteral("INDISTRIA ILUMINADORA"));
    elige(w->ui->cbxNomProveedor, prov);
    agregaLinea();
    escribe(w->ui->edtFechaFac, QStringLiteral("10062024"));
    const struct {
        QLineEdit *campo;
        const char *texto;
    } casos[] = {{w->ui->edtNumPoliza, "1a"}, {w->ui->edtNumFactura, "15a"}, {w->ui->edtNumFactura, "7 8"}};
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // Both numbers are made valid again on each pass so that just one is wrong. Otherwise the
        // "1a" of the first case would remain in the entry number during the other two.
        w->ui->edtNumPoliza->setText(QStringLiteral("1"));
        w->ui->edtNumFactura->setText(QStringLiteral("79"));
        c.campo->setText(QString::fromLatin1(c.texto));
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(),
                  QStringLiteral("'%1' no es un valor entero válido").arg(QString::fromLatin1(c.texto)));
        EXPECT_EQ(w->focusWidget(), c.campo);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), antes);
    }
}

TEST_F(VentanaCompras, SupplierRegisteredInTheMasterIsAppendedToEveryList) {
    // Indexes start at 0, so the old count is also the index of the item appended.
    const int antes = w->ui->cbxNomProveedor->count();
    QTest::mouseClick(w->ui->btnAltaProveedores, Qt::LeftButton);
    TfrmAltaProveedores *alta = nullptr;
    for (QObject *o : w->children())
        if (auto *a = dynamic_cast<TfrmAltaProveedores *>(o)) alta = a;
    ASSERT_NE(alta, nullptr);
    const int moral = alta->ui->cbxTipoPersona->findText(QStringLiteral("Moral"));
    alta->ui->cbxTipoPersona->setCurrentIndex(moral);
    // `setCurrentIndex` does not emit `activated`, which a user's choice would, so the signal is
    // sent by hand.
    emit alta->ui->cbxTipoPersona->activated(moral);
    escribe(alta->ui->edtRazonSocial, QStringLiteral("CEMENTOS DEL VALLE"));
    escribe(alta->ui->edtRFCMoral, QStringLiteral("CVA-030303-AB1"));
    QTest::mouseClick(alta->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    ASSERT_EQ(w->ui->cbxNomProveedor->count(), antes + 1);
    EXPECT_EQ(w->ui->cbxNomProveedor->currentIndex(), antes);
    EXPECT_TRUE(w->ui->cbxNomProveedor->currentText().startsWith(QStringLiteral("CEMENTOS DEL VALLE - ")));
    // The hyphens typed are dropped, and the twelve characters of a company's RFC are shown after
    // a blank.
    EXPECT_EQ(w->ui->cbxRFCProveedor->currentText(), QStringLiteral(" CVA030303AB1"));
    for (const qv::ui::Lista *l : {&w->cbxIDProveedor, &w->cbxIDCtaProv, &w->cbxIDCtaProvDlls, &w->cbxRegimenProv,
                                   &w->cbxIDCtaFlucProv, &w->cbxMonProveedor})
        EXPECT_EQ(l->count(), antes + 1);
    EXPECT_GT(w->IDProveedor, 0);
    EXPECT_GT(w->IDCuentaContable, 0);
    EXPECT_EQ(w->TipoPersonaProveedor, QStringLiteral("Moral"));
}

TEST_F(VentanaCompras, OpensFromTheMenuOnTheDemoFirmAndRegistersAnInvoice) {
    QWidget menu;
    // Shown first, so that finding it hidden later proves that opening the window hid it.
    menu.show();
    QPointer<QWidget> abierta = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaFacProvCFDI"), &menu,
                                                                  QStringLiteral("  -  REGISTRO DE COMPRAS"));
    auto *v = dynamic_cast<TfrmAltaFacProvCFDI *>(abierta.data());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("EMPRESA DEMO  -  REGISTRO DE COMPRAS"));
    EXPECT_FALSE(menu.isVisible());
    // The demo firm's expenses are offered to suppliers of goods.
    EXPECT_EQ(v->ui->cbxTipoOperacion->currentText(), QStringLiteral("PROVEEDORES NACIONALES"));
    ASSERT_GT(v->ui->cbxNomCtaMayor->count(), 1);
    elige(v->ui->cbxNomProveedor, busca(v->ui->cbxNomProveedor, QStringLiteral("INDISTRIA ILUMINADORA")));
    elige(v->ui->cbxNomCtaMayor, 1);
    ASSERT_GT(v->ui->cbxTipoGasto->count(), 1);
    elige(v->ui->cbxTipoGasto, 1);
    escribe(v->ui->edtTotal, QStringLiteral("580"));
    // Here the line is added by Enter in the total, not by the button that `agregaLinea` clicks.
    QTest::keyClick(v->ui->edtTotal, Qt::Key_Return);
    escribe(v->ui->edtFechaFac, QStringLiteral("10062024"));
    escribe(v->ui->edtNumFactura, QStringLiteral("501"));
    QTest::mouseClick(v->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    // `uno` gives the stored amount as a plain integer, so `fromRaw` takes it unscaled, whereas
    // `Currency(580)` starts from whole pesos.
    EXPECT_EQ(qv::Currency::fromRaw(uno(QStringLiteral(
                  "SELECT totalpagar FROM facturas WHERE tipofactura = 'Proveedor' AND numfactura = 501"))),
              qv::Currency(580));
    v->close();
    QCoreApplication::processEvents();
    // `processEvents` alone does not carry out deferred deletions; without this call the closed
    // window could still exist and `abierta` would not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abierta.isNull());
    EXPECT_TRUE(menu.isVisible());
}

}  // namespace
