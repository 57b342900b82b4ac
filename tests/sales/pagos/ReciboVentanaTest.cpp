// The payment-receipt window opened from the menu in capture and consult
// modes, and a saved receipt looked up by series and number and shown.
#include "tests/sales/pagos/ReciboFixture.h"
#include "ui_TfrmAltaFacPagosV33.h"

using namespace qv;

namespace {

// Drives the receipt window as a user would: abre triggers a menu action by its object name and
// returns the window, and the tests then compare its widgets and public fields with expected
// texts. Tests that look up a saved receipt first insert its invoices and the receipt, then type
// series and number and press Enter. Where the company's pagosmultiples flag or mail account
// matters, it is written to the database before the window opens. Dialogs go through dlg, which
// records what was asked and supplies scripted answers.
class ReciboVentana : public test::ReciboTest {
protected:
    // Asks for the tab's own visibility, not the page's: a page that is not the current one counts
    // as hidden even when its tab is on show. A page absent from the tab widget has index -1 and
    // also gives false.
    bool pestanaVisible(TfrmAltaFacPagosV33 *w, QWidget *pagina) {
        return w->ui->pgcFactura->isTabVisible(w->ui->pgcFactura->indexOf(pagina));
    }
};

TEST_F(ReciboVentana, CaptureModeFromTheMenuWithFolioCertificateGridsAndNextNumber) {
    // Set explicitly so the result does not depend on the demo company's stored value; the checks
    // on the multiple-payments tab and button below need 0.
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 0 WHERE idempresa = 1"));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE  -  COMPLEMENTO DE PAGO (Ver. 4.0) "));
    EXPECT_TRUE(w->FolioEncontrado);
    EXPECT_GT(w->IDEmpresaFolio, 0);
    EXPECT_EQ(w->Serie, QStringLiteral("A"));
    // Read from the database rather than fixed, so receipts already stored do not matter. With 41
    // as the last number the box must show 42 and SerieFolio must be A42.
    const int siguiente = func->UltimoNumFacturaSerie(true, QStringLiteral("A")) + 1;
    EXPECT_EQ(u->edtNumFactura->text(), QString::number(siguiente));
    EXPECT_EQ(w->SerieFolio, QStringLiteral("A") + QString::number(siguiente));
    EXPECT_TRUE(u->edtSerie->isReadOnly());
    EXPECT_FALSE(u->dtpFecha->isEnabled());
    EXPECT_EQ(w->NomPAC, QStringLiteral("Facturación Moderna"));
    EXPECT_EQ(u->edtLugarExp->text(), QStringLiteral("42501"));
    EXPECT_EQ(u->edtNumCertificado->text(), QStringLiteral("30001000000500003416"));
    EXPECT_EQ(u->edtLlave->text(), QStringLiteral("EKU9003173C9.key"));
    EXPECT_FALSE(TfrmAltaFacPagosV33::CertificadoBase64.isEmpty());
    // The concept of a payment receipt.
    EXPECT_EQ(u->grdDatosPago->cell(1, 1), QStringLiteral("84111506"));
    // cell takes the column first and the row second; row 0 holds the headings, so data starts at
    // row 1.
    EXPECT_EQ(u->grdDatosPago->cell(3, 1), QStringLiteral("Pago"));
    EXPECT_EQ(u->grdDatosPago->cell(4, 1), QStringLiteral("ACT"));
    // The paid-documents grid: 47 columns, 12 and up hidden.
    EXPECT_EQ(u->grdPagoDR->colCount(), 47);
    // The heading row plus one blank row: a grid without documents still has two rows.
    EXPECT_EQ(u->grdPagoDR->rowCount(), 2);
    EXPECT_EQ(u->grdPagoDR->cell(10, 0), QStringLiteral("Monto Pagado"));
    EXPECT_FALSE(u->grdPagoDR->isColHidden(11));
    // Columns 11 and 12 pin the boundary between shown and hidden; 26 is a sample from further
    // inside the hidden range.
    EXPECT_TRUE(u->grdPagoDR->isColHidden(12));
    EXPECT_TRUE(u->grdPagoDR->isColHidden(26));
    EXPECT_TRUE(u->grdPagoDR->hasCheckBox(0, 1));
    EXPECT_EQ(u->grdPagos->colCount(), 33);
    EXPECT_TRUE(u->grdPagos->isColHidden(15));
    EXPECT_EQ(u->grdPagoDet->colCount(), 45);
    EXPECT_EQ(u->grdPagoDet->cell(29, 0), QStringLiteral("NumPago"));
    // A company without several payments per receipt never sees them.
    EXPECT_FALSE(w->PagosMultiples);
    EXPECT_FALSE(pestanaVisible(w, u->tbsPagoMultiple));
    // isVisibleTo takes hidden parents between the button and the window into account, but not
    // whether the window itself is on screen.
    EXPECT_FALSE(u->btnAgregarPago->isVisibleTo(w));
    EXPECT_FALSE(pestanaVisible(w, u->tbsMotivoCancel));
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsComplPago);
    EXPECT_TRUE(u->rbPorFactura->isChecked());
    EXPECT_TRUE(u->pnlNumFactura->isVisibleTo(w));
    EXPECT_FALSE(u->pnlPorCliente->isVisibleTo(w));
    EXPECT_EQ(u->edtNumPago->text(), QStringLiteral("1"));
    // The combo's position is the index into cbxTipoMoneda, a parallel list, so both must be
    // filled in the same order.
    EXPECT_EQ(w->cbxTipoMoneda.item(u->cbxMoneda->currentIndex()), QStringLiteral("Pesos"));
    EXPECT_TRUE(u->rb4Decimales->isChecked());
    EXPECT_TRUE(u->rbTruncar->isChecked());
    EXPECT_TRUE(u->btnGuardar->isEnabled());
    EXPECT_EQ(u->cbxClienteFac->itemText(0), QStringLiteral("[Seleccione]"));
    // Opening the window must raise no dialog the test did not script; on failure the texts of
    // those shown are printed, separated by bars.
    EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ReciboVentana, ConsultModeLeavesSeriesEditableAndShowsTheCancellationPage) {
    TfrmAltaFacPagosV33 *w = abre("mniConsComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->ModoConsulta);
    EXPECT_FALSE(u->edtSerie->isReadOnly());
    EXPECT_FALSE(u->edtNumFactura->isReadOnly());
    EXPECT_FALSE(u->btnGuardar->isEnabled());
    EXPECT_TRUE(pestanaVisible(w, u->tbsMotivoCancel));
    // Only that the reasons were loaded is checked, so changes to the list do not break the test.
    EXPECT_GT(u->cbxMotivoCancel->count(), 0);
    // The last number issued, not the next.
    EXPECT_EQ(u->edtNumFactura->text(), QString::number(func->UltimoNumFacturaSerie(true, QStringLiteral("A"))));
}

TEST_F(ReciboVentana, SavedReceiptIsShownWithItsPaymentsAndPaidDocuments) {
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 0 WHERE idempresa = 1"));
    // The true makes this a dollar invoice, at 18.5; the next one is in pesos and gives no rate.
    // Both come before the receipt because its rows need their ids.
    const int r1 = factura(11, true, Currency(1160), Currency(1160), QStringLiteral("18.5"));
    const int r2 = factura(12, false, Currency(5800), Currency(5800));
    // The first list holds the payments, the second the paid documents. Each document starts with
    // the zero-based position of its payment, then invoice id, instalment, old balance, amount
    // paid and new balance: 1,160 − 200 = 960 and 5,800 − 1,000.25 = 4,799.75.
    recibo(901, QStringLiteral("Cancelada"),
           {{QStringLiteral("2026-06-01 10:15:00"), Currency(10000), QStringLiteral("03"), QStringLiteral("MXN"),
             QStringLiteral("1")},
            {QStringLiteral("2026-06-03 17:40:05"), Currency::fromString(QStringLiteral("2500.5")),
             QStringLiteral("01"), QStringLiteral("MXN"), QStringLiteral("1")}},
           {{0, r1, 1, Currency(1160), Currency(200), Currency(960)},
            {1, r2, 2, Currency(5800), Currency::fromString(QStringLiteral("1000.25")),
             Currency::fromString(QStringLiteral("4799.75"))}},
           QStringLiteral("<cfdi:Comprobante/>"));
    TfrmAltaFacPagosV33 *w = abre("mniConsComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    escribe(u->edtSerie, QStringLiteral("A"));
    escribe(u->edtNumFactura, QStringLiteral("901"));
    // Enter in the number box runs the lookup, so both boxes must be filled before it.
    enter(u->edtNumFactura);
    EXPECT_GT(w->IDFactura, 0);
    // The identifier ends in the receipt's number, so loading a different receipt would show here.
    EXPECT_EQ(w->UUID, QStringLiteral("ABCDEF01-0000-4000-8000-000000000901"));
    // Stored as "Cancelada", shown in capitals.
    EXPECT_EQ(u->edtEstado->text(), QStringLiteral("CANCELADA"));
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(u->edtRFCCliente->text(), QStringLiteral("MCI7306249Y1"));
    EXPECT_TRUE(u->mmoDireccionRec->toPlainText().contains(QStringLiteral(" C.P. 54700, ")));
    // Only the end of the path is compared, because the folder in front of it depends on the
    // installation.
    EXPECT_TRUE(w->ArchivoXML.endsWith(QStringLiteral("/EKU9003173C9 - A901_.xml"))) << w->ArchivoXML.toStdString();
    EXPECT_EQ(w->XMLDoc, QStringLiteral("<cfdi:Comprobante/>"));
    EXPECT_EQ(w->NomArchivoXML, QStringLiteral("EKU9003173C9 - A901__Timbrado"));
    // Two payments: the capture ends on the second; without several payments
    // per receipt the payments grid stays empty but the mark is set.
    EXPECT_TRUE(w->VariosPagos);
    EXPECT_EQ(u->grdPagos->rowCount(), 2);
    // Two rows could also mean one loaded payment; the empty first cell proves the row is the
    // blank one.
    EXPECT_TRUE(u->grdPagos->cell(1, 1).isEmpty());
    // The stored 2026-06-03 17:40:05 is split between the date box, day first, and the time box.
    EXPECT_EQ(u->edtFechaPago->text(), QStringLiteral("03/06/2026"));
    EXPECT_EQ(u->edtHora->text(), QStringLiteral("17:40:05"));
    EXPECT_EQ(u->edtMonto->text(), QStringLiteral("2,500.50"));
    EXPECT_EQ(w->cbxCveFormaPago.item(u->cbxFormaPago->currentIndex()), QStringLiteral("01"));
    // Paid documents, a peso one after a dollar one.
    qv::ui::Grid *g = u->grdPagoDR;
    ASSERT_EQ(g->rowCount(), 3);
    // mid(1, 11) skips the check box column and takes columns 1 to 11, the ones left visible.
    // Column 10, Monto Pagado, is therefore the 200.00 here.
    EXPECT_EQ(g->rowTexts(1).mid(1, 11),
              (QStringList{QStringLiteral("6A1B2C3D-0000-4000-8000-000000000011"), QStringLiteral("R"),
                           QStringLiteral("11"), QStringLiteral("USD"), QStringLiteral("18.5"), QStringLiteral("PPD"),
                           QStringLiteral("1"), QStringLiteral("1,160.00"), QStringLiteral("1,160.00"),
                           QStringLiteral("200.00"), QStringLiteral("960.00")}));
    // The empty rate shows that the 18.5 of the dollar row above is not carried over.
    EXPECT_EQ(g->rowTexts(2).mid(1, 11),
              (QStringList{QStringLiteral("6A1B2C3D-0000-4000-8000-000000000012"), QStringLiteral("R"),
                           QStringLiteral("12"), QStringLiteral("MXN"), QString(), QStringLiteral("PPD"),
                           QStringLiteral("2"), QStringLiteral("5,800.00"), QStringLiteral("5,800.00"),
                           QStringLiteral("1,000.25"), QStringLiteral("4,799.75")}));
    // Column 14 is among the hidden ones and carries the invoice's database id.
    EXPECT_EQ(g->cell(14, 2), QString::number(r2));
    // Shown locked, to print, mail or cancel.
    EXPECT_TRUE(u->edtMonto->isReadOnly());
    EXPECT_FALSE(u->gbxFacturas->isEnabled());
    EXPECT_FALSE(u->btnGuardar->isEnabled());
    // isHidden reads the button's own state, whatever its parents are doing.
    EXPECT_TRUE(u->btnVistaPrevia->isHidden());
    EXPECT_FALSE(u->btnCancelarComplemento->isHidden());
    EXPECT_FALSE(u->btnVerPDF->isHidden());
    // The amounts applied to the invoices, 200.00 + 1,000.25, not the payments received, which add
    // up to 12,500.50.
    EXPECT_EQ(u->edtTotalFac->text(), QStringLiteral("1,200.25"));
}

TEST_F(ReciboVentana, SeveralPaymentsPerReceiptFillThePaymentsGridInOrder) {
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    const int r1 = factura(11, false, Currency(3000), Currency(3000));
    // Three instalments on the same invoice, each starting from the balance the previous one left:
    // 3,000 − 1,000 = 2,000, − 500 = 1,500, − 250 = 1,250.
    recibo(902, QStringLiteral("Activo"),
           {{QStringLiteral("2026-06-01 10:15:00"), Currency(1000), QStringLiteral("03"), QStringLiteral("MXN"),
             QStringLiteral("1")},
            {QStringLiteral("2026-06-02 11:00:00"), Currency(500), QStringLiteral("03"), QStringLiteral("MXN"),
             QStringLiteral("1")},
            {QStringLiteral("2026-06-05 09:30:00"), Currency(250), QStringLiteral("01"), QStringLiteral("MXN"),
             QStringLiteral("1")}},
           {{0, r1, 1, Currency(3000), Currency(1000), Currency(2000)},
            {1, r1, 2, Currency(2000), Currency(500), Currency(1500)},
            {2, r1, 3, Currency(1500), Currency(250), Currency(1250)}});
    TfrmAltaFacPagosV33 *w = abre("mniConsComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsPagoMultiple)));
    escribe(u->edtSerie, QStringLiteral("A"));
    escribe(u->edtNumFactura, QStringLiteral("902"));
    enter(u->edtNumFactura);
    EXPECT_EQ(u->edtEstado->text(), QStringLiteral("ACTIVO"));
    // The heading and three payments; the assertion stops the test before cells of missing rows
    // are read.
    ASSERT_EQ(u->grdPagos->rowCount(), 4);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(u->grdPagos->cell(1, r), QString::number(r));
    EXPECT_EQ(u->grdPagos->cell(2, 3), QStringLiteral("05/06/2026"));
    EXPECT_EQ(u->grdPagos->cell(4, 2), QStringLiteral("500.00"));
    EXPECT_EQ(u->grdPagos->cell(5, 2), QStringLiteral("MXN"));
    // The cell holds the key followed by a description; only the key and the space after it are
    // fixed.
    EXPECT_TRUE(u->grdPagos->cell(7, 3).startsWith(QStringLiteral("01 ")));
    // The single-payment boxes keep the last payment loaded, here the third.
    EXPECT_EQ(u->edtMonto->text(), QStringLiteral("250.00"));
    EXPECT_EQ(u->grdPagoDet->rowCount(), 4);
    // Series and number are joined in this grid, while grdPagoDR shows them in separate columns.
    EXPECT_EQ(u->grdPagoDet->cell(3, 2), QStringLiteral("R11"));
    EXPECT_EQ(u->grdPagoDet->cell(11, 3), QStringLiteral("1,250.00"));
}

TEST_F(ReciboVentana, SeriesAndNumberWithoutReceiptStartABlankOne) {
    TfrmAltaFacPagosV33 *w = abre("mniConsComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    escribe(u->edtSerie, QStringLiteral("A"));
    escribe(u->edtNumFactura, QStringLiteral("777777"));
    enter(u->edtNumFactura);
    // Zero is the id of a receipt not found; a loaded one has an id above zero.
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_TRUE(u->edtNumCliente->text().isEmpty());
    EXPECT_EQ(u->grdPagoDR->rowCount(), 2);
    EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ReciboVentana, MailTemplatesTakeTheSeriesNumberAndCustomer) {
    // Leaves the company with just the account inserted next, so no other template can be picked
    // up.
    sqlFirm(QStringLiteral("DELETE FROM \"empresas correo\" WHERE idempresa = 1"));
    sqlFirm(
        QStringLiteral("INSERT INTO \"empresas correo\" (idempresa, nombre, direccioncorreo, hostsmtp, "
                       "formatoasunto, formatomensaje) VALUES (1, 'Cobranza', 'cobranza@example.mx', "
                       "'127.0.0.1', 'Complemento @NUMFACTURA para @aNomCliente', "
                       "'De @aNomEmpresa: recibo NumFactura.')"));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->TieneCorreo);
    EXPECT_FALSE(w->ui->pnlCorreo->isHidden());
    // Set by hand because no customer has been chosen in the new receipt.
    w->NomCliente = QStringLiteral("MUNICIPIO");
    w->PrepararCorreo();
    EXPECT_EQ(w->ui->edtAsunto->text(),
              QStringLiteral("Complemento ") + w->SerieFolio + QStringLiteral(" para MUNICIPIO"));
    // The body's mark has no @ and different capitals from the subject's, yet both become series
    // and number.
    EXPECT_EQ(w->ui->Editor->toPlainText(), QStringLiteral("De : recibo ") + w->SerieFolio + QLatin1Char('.'));
}

// The provider's exchange is written to the folder chosen through the dialog
// layer, and nowhere when the choice is cancelled.
TEST_F(ReciboVentana, ExchangeIsSavedOnlyInTheFolderChosen) {
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    QTemporaryDir destino;
    u->mmoPeticion->setPlainText(QStringLiteral("<peticion/>"));
    u->mmoRespuesta->setPlainText(QStringLiteral("<respuesta/>"));
    u->btnGuardarError->setVisible(true);
    // The files are named after the receipt: for series A and number 42, "A42 Peticion.txt" and
    // "A42 Response.txt".
    const QString base = destino.path() + QLatin1Char('/') + w->Serie.trimmed() + u->edtNumFactura->text().trimmed();
    // Forgets earlier dialogs so that the count below covers this one click.
    dlg->clear();
    QTest::mouseClick(u->btnGuardarError, Qt::LeftButton);  // cancelled
    ASSERT_EQ(dlg->shown().size(), 1);
    EXPECT_EQ(dlg->shown().first().file, ui::FileQuestion::Folder);
    EXPECT_TRUE(QDir(destino.path()).isEmpty());
    // The answer has to be queued before the click, since the question is asked while the click is
    // handled.
    dlg->answerFile(destino.path());
    QTest::mouseClick(u->btnGuardarError, Qt::LeftButton);
    for (const auto &[sufijo, texto] :
         {std::pair{" Peticion.txt", "<peticion/>"}, std::pair{" Response.txt", "<respuesta/>"}}) {
        QFile f(base + QLatin1String(sufijo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sufijo;
        // Compared byte for byte, so an added line end or byte order mark would fail.
        EXPECT_EQ(f.readAll(), QByteArray(texto));
    }
}

}  // namespace
