// A stamped payment receipt printed and mailed: its PDF written beside the
// stamped XML and shown, its text and QR code read back; mailed with both
// files to a real SMTP server on this machine (the PDF drawn again when it
// was deleted); the preview of a receipt being captured drawn from its
// unsealed document and mailed on request; the refusals of the mail.
#include "tests/sales/pagos/ReciboCfdiFixture.h"

#include "platform/ui/Modal.h"
#include "tests/support/LocalSmtpServer.h"

#include <QDialog>
#include <QRegularExpression>
#include <iostream>

using namespace qv::documents;

using namespace qv;
using namespace qv::test;

namespace {

// Every run of whitespace becomes one space, because -layout pads columns and breaks lines:
// "RECIBO   DE PAGO" still matches "RECIBO DE PAGO". When pdftotext gives no output the result is
// empty, and callers then skip their text checks.
QString textoPdf(const QString &pdf) {
    const ToolResult r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return QString::fromUtf8(r.out).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// Draws page 1 alone at 150 dpi and returns one entry per code that zbarimg decodes. With
// -singlefile pdftoppm adds no page number to the name, so the image is exactly carpeta/qr.png,
// the path zbarimg is given. No output from zbarimg gives an empty list.
QStringList qrDePdf(const QString &pdf, const QString &carpeta) {
    const QString png = carpeta + QStringLiteral("/qr");
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
    const ToolResult z = runTool(QStringLiteral("zbarimg"),
                                 {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")});
    return QString::fromUtf8(z.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class ReciboImpresion : public ReciboCfdiTest {
protected:
    // CorreoCA is static and would outlive the test, so it is emptied here before the base class
    // cleans up.
    void TearDown() override {
        TfrmAltaFacPagosV33::CorreoCA.clear();
        ReciboCfdiTest::TearDown();
    }
    // The company's mail settings naming the local server (no password kept).
    void correoEmpresa() {
        // With no local server neither the settings row nor CorreoCA is set; tests that go on must
        // check smtp.started() before they expect any mail.
        if (!smtp.started()) return;
        // The first arg() replaces every %1, so the one user name fills both the address and the
        // user column; the second puts the port into %2.
        sqlFirm(QStringLiteral("INSERT INTO \"empresas correo\" (idempresa, nombre, direccioncorreo, usuariocorreo, "
                               "hostsmtp, puertosmtp, ssloptions) VALUES (1, 'Facturación', '%1', '%1', '127.0.0.1', "
                               "%2, 1)")
                    .arg(LocalSmtpServer::user())
                    .arg(smtp.startTlsPort()));
        TfrmAltaFacPagosV33::CorreoCA = smtp.caFile();
    }
    // One payment of 1,160.00 over invoice R1, captured.
    TfrmAltaFacPagosV33 *capturado() {
        // The amounts agree with each other: 16% of 1000 is 160, and 1000 + 160 = 1160, the
        // invoice total that the payment below covers in full.
        const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
        detalle(r1, Currency(1000), Currency(16), Currency(160));
        TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
        // A gtest ASSERT cannot be used in a function that returns a value, so a window that did
        // not open is passed on as null and each test asserts on it.
        if (!w) return nullptr;
        capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("1160"), QStringLiteral("MXN"), QString(),
                    QStringLiteral("03"));
        enviaFacturas(w, {QStringLiteral("R1")});
        return w;
    }

    // Tests read started() to decide whether the mail steps run; received() keeps adding up over a
    // whole test.
    LocalSmtpServer smtp;
    // Every preview window shown, closed at once.
    int vistas = 0;
    // Rejecting the dialog lets its modal loop return; otherwise the test would wait for a user.
    // The count shows whether a preview was opened at all.
    ui::ScopedModalDriver modal{[this](QDialog &d) {
        ++vistas;
        d.reject();
    }};
};

TEST_F(ReciboImpresion, StampedReceiptPrintedWithItsStampAndQRThenMailedWithXmlAndPdf) {
    correoEmpresa();
    TfrmAltaFacPagosV33 *w = capturado();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    ASSERT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();

    // Drops the messages of the stamping, so the empty list expected below speaks for the PDF step
    // alone.
    dlg->clear();
    w->GeneraPDFTimbrado();
    EXPECT_EQ(dlg->texts(), QStringList()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vistas, 1);
    const QString pdf = salida() + base(w) + QStringLiteral("__Timbrado.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // The stamped document stands for the unstamped one, which goes.
    EXPECT_FALSE(QFileInfo::exists(salida() + base(w) + QStringLiteral("_.xml")));
    const QString t = textoPdf(pdf);
    // Empty text means pdftotext gave nothing to read, so the content checks are passed over; the
    // existence of the file was already asserted.
    if (!t.isEmpty()) {
        EXPECT_TRUE(t.contains(QStringLiteral("RECIBO DE PAGO"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromLatin1(kUUID))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("MCI7306249Y1"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("6A1B2C3D-0000-4000-8000-000000000001"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("1,160.00"))) << t.toStdString();
    }
    const QStringList qr = qrDePdf(pdf, carpeta.path());
    if (!qr.isEmpty()) {
        // An ASSERT, since the lines below index qr[0]; a second decoded code would also fail
        // here.
        ASSERT_EQ(qr.size(), 1) << qr.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(qr[0].contains(QStringLiteral("id=") + QString::fromLatin1(kUUID))) << qr[0].toStdString();
        EXPECT_TRUE(qr[0].contains(QStringLiteral("re=EKU9003173C9"))) << qr[0].toStdString();
        EXPECT_TRUE(qr[0].contains(QStringLiteral("rr=MCI7306249Y1"))) << qr[0].toStdString();
    }

    if (!smtp.started()) {
        std::cerr << "Sin servidor de correo local: " << smtp.why().toStdString() << std::endl;
        return;
    }
    ASSERT_TRUE(w->TieneCorreo);
    // Mailed with both files; the PDF deleted meanwhile is drawn again (not shown).
    ASSERT_TRUE(QFile::remove(pdf));
    w->ui->edtPara->setText(QStringLiteral("cliente@ejemplo.mx"));
    // Subject and body start blank, so the "Factura: A" plus number found in the message below was
    // not typed by the test.
    w->ui->edtAsunto->clear();
    w->ui->Editor->clear();
    // Printing above already counted one preview; from zero, any window opened while mailing would
    // show.
    vistas = 0;
    dlg->clear();
    // The settings row holds no password, so sending asks for one; the reply must be queued before
    // the call.
    dlg->answerInput(LocalSmtpServer::password());
    w->EnviaCorreoComplemento();
    EXPECT_FALSE(w->HuboError) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vistas, 0);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // The whole list is compared, so an extra message or a different order fails: first the
    // password prompt, then the confirmation.
    EXPECT_EQ(dlg->texts(), QStringList({QStringLiteral("Introduzca su Clave de Correo"),
                                         QStringLiteral("Se envió correctamente el correo a la dirección:"
                                                        "cliente@ejemplo.mx")}));
    const auto recibidos = smtp.received();
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos[0].rcpt, QStringList({QStringLiteral("cliente@ejemplo.mx")}));
    EXPECT_EQ(recibidos[0].user, LocalSmtpServer::user());
    EXPECT_TRUE(recibidos[0].raw.contains("Factura: A" + QByteArray::number(w->NumFactura)));
    const QByteArray xml = LocalSmtpServer::attachment(recibidos[0].raw, base(w) + QStringLiteral("__Timbrado.xml"));
    EXPECT_TRUE(xml.contains("pago20:Pagos")) << xml.left(200).toStdString();
    EXPECT_TRUE(
        LocalSmtpServer::attachment(recibidos[0].raw, base(w) + QStringLiteral("__Timbrado.pdf")).startsWith("%PDF"));

    // "&Enviar Correo" sends again and then clears the window for a new receipt.
    dlg->clear();
    dlg->answerInput(LocalSmtpServer::password());
    // Read before the click, because afterwards the window already shows the next number.
    const int numero = w->NumFactura;
    w->ui->btnEnviarCorreo->click();
    // Two, because the message from the direct call above is still in the list.
    EXPECT_EQ(smtp.received().size(), 2);
    EXPECT_EQ(w->ui->edtNumFactura->text(), QString::number(numero + 1));
}

TEST_F(ReciboImpresion, PreviewDrawsTheUnstampedReceiptAndMailsItOnRequest) {
    correoEmpresa();
    TfrmAltaFacPagosV33 *w = capturado();
    ASSERT_NE(w, nullptr);
    w->ui->edtPara->setText(QStringLiteral("cliente@ejemplo.mx"));
    dlg->clear();
    // Both replies are queued before the click, which runs preview, question and sending in one
    // go: Yes to the mail question, then the password.
    if (smtp.started()) {
        dlg->answer(ui::Answer::Yes);
        dlg->answerInput(LocalSmtpServer::password());
    }
    QTest::mouseClick(w->ui->btnVistaPrevia, Qt::LeftButton);
    EXPECT_EQ(vistas, 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // A preview must not stamp: no request is counted and no row is stored in "facturas xml".
    EXPECT_EQ(peticiones.load(), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas xml\"")), 0);
    const QString pdf = salida() + base(w) + QStringLiteral("_SinTimbrar.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QString t = textoPdf(pdf);
    if (!t.isEmpty()) {
        EXPECT_TRUE(t.contains(QStringLiteral("RECIBO DE PAGO"))) << t.toStdString();
    }
    // The unstamped document carries the payment (hour 00:00 when none was
    // typed), under a name of its own: never the sealed receipt's.
    EXPECT_FALSE(QFileInfo::exists(salida() + base(w) + QStringLiteral("_.xml")));
    const QByteArray xml = readFile(salida() + base(w) + TimbradoCFDI::kSufijoVistaPrevia);
    // The date typed as 15/06/2026 comes out in ISO order with midnight added.
    EXPECT_TRUE(xml.contains("FechaPago=\"2026-06-15T00:00:00\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("ImpPagado=\"1160.00\""));
    if (!smtp.started()) return;
    // value(0) gives an empty string when no dialog was shown, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(dlg->texts().value(0), QStringLiteral("¿Desea enviar por correo la vista previa?"));
    const auto recibidos = smtp.received();
    ASSERT_EQ(recibidos.size(), 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(
        LocalSmtpServer::attachment(recibidos[0].raw, base(w) + QStringLiteral("_SinTimbrar.pdf")).startsWith("%PDF"));
    // The mark is looked for at the end of the body left in the editor, after the mail has gone.
    EXPECT_TRUE(w->ui->Editor->toPlainText().endsWith(QStringLiteral(" (Vista Previa)")));
}

// The stored receipt's mail refuses with its message and sets the error flag,
// so that "&Enviar Correo" leaves the window as it is.
TEST_F(ReciboImpresion, MailRefusals) {
    correoEmpresa();
    if (!smtp.started()) GTEST_SKIP() << smtp.why().toStdString();
    TfrmAltaFacPagosV33 *w = capturado();
    ASSERT_NE(w, nullptr);
    dlg->clear();
    // Nothing has been stamped yet, so there is no stored receipt to send and the first refusal
    // applies.
    w->ui->btnEnviarCorreo->click();
    EXPECT_EQ(dlg->texts(), QStringList({QStringLiteral("No está seleccionado el complemento")}));
    EXPECT_TRUE(w->HuboError);
    EXPECT_EQ(w->ui->grdPagoDR->cell(3, 1), QStringLiteral("1"));  // the capture stays

    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    // The receipt is now stamped, which gets past the first refusal; the empty address brings the
    // next one.
    w->ui->edtPara->clear();
    dlg->clear();
    w->EnviaCorreoComplemento();
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("No está capturada la dirección de correo del cliente. No se envío correo. "));
    EXPECT_TRUE(w->HuboError);
    // The refusal also leaves the window on the tbsDocElec page.
    EXPECT_EQ(w->ui->pgcFactura->currentWidget(), w->ui->tbsDocElec);

    w->ui->edtPara->setText(QStringLiteral("cliente@ejemplo.mx"));
    // The address is filled in again so that only the deleted XML can stop the mail.
    QFile::remove(salida() + base(w) + QStringLiteral("__Timbrado.xml"));
    dlg->clear();
    w->EnviaCorreoComplemento();
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("No se encuentra el XML Timbrado de la factura. No se puede enviar el correo"));
    EXPECT_TRUE(w->HuboError);
    // Checked last, so it covers all three refusals: none of them let a message reach the server.
    EXPECT_TRUE(smtp.received().isEmpty());
}

}  // namespace
