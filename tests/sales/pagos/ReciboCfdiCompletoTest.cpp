// One payment receipt the whole way, as the clerk does it: a payment over
// three invoices saved with "Guardar", its CFDI sealed and stamped at the
// local provider, stored with its stamp, printed (text and QR read back),
// mailed with its XML and PDF, then shown again and cancelled, which gives
// every invoice its balance back.
#include "tests/sales/pagos/ReciboCfdiFixture.h"

#include "platform/ui/Modal.h"
#include "tests/support/LocalSmtpServer.h"
#include "tests/support/RelojTimbrado.h"

#include <QDialog>
#include <QRegularExpression>
#include <iostream>

using namespace qv::documents;

using namespace qv;
using namespace qv::test;

namespace {

class ReciboCompleto : public ReciboCfdiTest {
protected:
    void TearDown() override {
        TfrmAltaFacPagosV33::CorreoCA.clear();
        ReciboCfdiTest::TearDown();
    }
    Currency saldo(int idFactura) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :v"), idFactura));
    }
    LocalSmtpServer smtp;
    int vistas = 0;
    ui::ScopedModalDriver modal{[this](QDialog &d) {
        ++vistas;
        d.reject();
    }};
};

TEST_F(ReciboCompleto, PaymentOverThreeInvoicesSavedStampedPrintedMailedAndCancelled) {
    if (smtp.started()) {
        sqlFirm(QStringLiteral("INSERT INTO \"empresas correo\" (idempresa, nombre, direccioncorreo, usuariocorreo, "
                               "hostsmtp, puertosmtp, ssloptions) VALUES (1, 'Facturación', '%1', '%1', '127.0.0.1', "
                               "%2, 1)")
                    .arg(LocalSmtpServer::user())
                    .arg(smtp.startTlsPort()));
        TfrmAltaFacPagosV33::CorreoCA = smtp.caFile();
    } else {
        std::cerr << "Sin servidor de correo local: " << smtp.why().toStdString() << std::endl;
    }
    const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
    const int r2 = factura(2, false, Currency(2320), Currency(2320), QStringLiteral("1"), Currency(320));
    const int r3 = factura(3, false, Currency(3480), Currency(3480), QStringLiteral("1"), Currency(480));
    detalle(r1, Currency(1000), Currency(16), Currency(160));
    detalle(r2, Currency(2000), Currency(16), Currency(320));
    detalle(r3, Currency(3000), Currency(16), Currency(480));

    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("5000"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
    w->ui->edtPara->setText(QStringLiteral("cliente@ejemplo.mx"));
    const int numero = w->ui->edtNumFactura->text().toInt();
    const QString nombre = QStringLiteral("EKU9003173C9 - A") + QString::number(numero);

    dlg->clear();
    dlg->answerInput(csd.password);  // the certificate's key
    if (smtp.started()) {
        dlg->answer(ui::Answer::Yes);  // mail it
        dlg->answerInput(LocalSmtpServer::password());
    }
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(peticiones.load(), 1);
    EXPECT_EQ(vistas, 1);  // the PDF shown once written

    // Stored: the stamp on the receipt and in its stamp record, the XML, the
    // save finished; the invoices' balances to the cent.
    const int id = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE tipocomprobante = 'pago' AND "
                                          "numfactura = :v"),
                           numero));
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), QString::fromLatin1(kUUID));
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = :v"), id), 4);
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :v"), id),
              QString::fromLatin1(kUUID));
    EXPECT_EQ(texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :v"), id),
              nombre + QStringLiteral("__Timbrado"));
    EXPECT_EQ(saldo(r1), Currency());
    EXPECT_EQ(saldo(r2), Currency());
    EXPECT_EQ(saldo(r3), Currency(1960));

    // The document: the SAT's schema and original string.
    pugi::xml_document doc;
    verificaSat(salida() + nombre + QStringLiteral("__Timbrado.xml"), true, doc);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(doc.child("cfdi:Comprobante")
                     .child("cfdi:Complemento")
                     .child("pago20:Pagos")
                     .child("pago20:Totales")
                     .attribute("MontoTotalPagos")
                     .value(),
                 "5000.00");

    // The PDF beside it: its text and its QR code.
    const QString pdf = salida() + nombre + QStringLiteral("__Timbrado.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const ToolResult leido =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (leido.found) {
        const QString t = QString::fromUtf8(leido.out);
        EXPECT_TRUE(t.contains(QString::fromLatin1(kUUID))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("1,520.00"))) << t.toStdString();
    }
    const QString png = carpeta.path() + QStringLiteral("/qr");
    const ToolResult ppm =
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
    const ToolResult qr = runTool(QStringLiteral("zbarimg"),
                                  {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")});
    if (ppm.found && qr.found) {
        EXPECT_TRUE(qr.out.contains("id=" + QByteArray(kUUID))) << qr.output().toStdString();
    }

    // Mailed with both files.
    if (smtp.started()) {
        const auto recibidos = smtp.received();
        ASSERT_EQ(recibidos.size(), 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(recibidos[0].rcpt, QStringList({QStringLiteral("cliente@ejemplo.mx")}));
        EXPECT_TRUE(LocalSmtpServer::attachment(recibidos[0].raw, nombre + QStringLiteral("__Timbrado.xml"))
                        .contains(QByteArray(kUUID)));
        EXPECT_TRUE(LocalSmtpServer::attachment(recibidos[0].raw, nombre + QStringLiteral("__Timbrado.pdf"))
                        .startsWith("%PDF"));
    }
    // The window is ready for the next receipt.
    EXPECT_EQ(w->ui->edtNumFactura->text(), QString::number(numero + 1));
    delete w;

    // Shown again and cancelled at the provider: every balance comes back.
    w = abre("mniConsComplPagoV40");
    ASSERT_NE(w, nullptr);
    escribe(w->ui->edtSerie, QStringLiteral("A"));
    escribe(w->ui->edtNumFactura, QString::number(numero));
    enter(w->ui->edtNumFactura);
    ASSERT_EQ(w->IDFactura, id);
    EXPECT_EQ(w->UUID, QString::fromLatin1(kUUID));
    const int motivo = w->cbxCveMotivoCancel.indexOf(QStringLiteral("02"));
    ASSERT_GE(motivo, 0);
    w->ui->cbxMotivoCancel->setCurrentIndex(motivo);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    w->ui->btnCancelarComplemento->click();
    EXPECT_EQ(cancelaciones.load(), 1);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("CFDI CANCELADO.")) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Cancelado"));
    EXPECT_EQ(saldo(r1), Currency(1160));
    EXPECT_EQ(saldo(r2), Currency(2320));
    EXPECT_EQ(saldo(r3), Currency(3480));
    // The window turned into the receipt that substitutes the cancelled one.
    EXPECT_TRUE(w->EsSustitucion);
    EXPECT_EQ(w->UUIDSustituido, QString::fromLatin1(kUUID));
}

}  // namespace

namespace {

// A receipt saved whose stamp failed and the window cleared: it stays saved,
// and shown again it offers "Timbrar", which stamps the very document saved.
TEST_F(ReciboCompleto, AReceiptLeftUnstampedAndClearedIsOfferedForStampingWhenShownAgain) {
    const qv::test::RelojTimbradoFijo reloj(QDateTime(QDate(2026, 6, 15), QTime(11, 0)));
    const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
    detalle(r1, Currency(1000), Currency(16), Currency(160));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("1160"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    const QString numero = w->ui->edtNumFactura->text().trimmed();
    falla = 2;
    dlg->clear();
    dlg->answerInput(csd.password);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_TRUE(dlg->lastText().contains(QStringLiteral("quedó guardado sin timbrar")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int id = w->IDFactura;
    ASSERT_GT(id, 0);
    QTest::mouseClick(w->ui->btnLimpiar, Qt::LeftButton);
    EXPECT_TRUE(w->ui->btnTimbrar->isHidden());
    const int pedidas = peticiones.load();

    falla = 0;
    delete frmAltaFacPagosV33;
    w = abre("mniConsComplPagoV40");
    ASSERT_NE(w, nullptr);
    escribe(w->ui->edtSerie, QStringLiteral("A"));
    escribe(w->ui->edtNumFactura, numero);
    enter(w->ui->edtNumFactura);
    ASSERT_EQ(w->IDFactura, id);
    EXPECT_TRUE(w->UUID.isEmpty());
    EXPECT_FALSE(w->ui->btnTimbrar->isHidden());
    dlg->clear();
    QTest::mouseClick(w->ui->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("El complemento de pago se timbró correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg->unscripted(), 0);  // sent as saved: no key password
    EXPECT_EQ(peticiones.load(), pedidas + 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), QString::fromLatin1(kUUID));
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :v"), id),
              QString::fromLatin1(kUUID));
    EXPECT_TRUE(texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id)
                    .contains(QString::fromLatin1(kUUID)));
    EXPECT_TRUE(w->ui->btnTimbrar->isHidden());
}

// The disk fills between the seal and the stamp: the receipt's sealed file is
// never written, or is cut short.  Its sealed copy is in the database, and
// the consult's "Timbrar" sends that copy (no key asked), writing the file
// again from it; with no copy anywhere (so never sent), "Timbrar" seals it
// again from its stored rows.
class ReciboSelladoPerdido : public ReciboCompleto {
    // Its receipts bear a fixed date: their stamp is counted to it.
    const qv::test::RelojTimbradoFijo reloj_{QDateTime(QDate(2026, 6, 15), QTime(11, 0))};

protected:
    enum class Disco { Lleno, Cortado, SinCopia };
    void TearDown() override {
        TimbradoCFDI::FallaEscritura = nullptr;
        ReciboCompleto::TearDown();
    }
    void timbraDespues(Disco disco) {
        const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
        detalle(r1, Currency(1000), Currency(16), Currency(160));
        TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
        ASSERT_NE(w, nullptr);
        capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("1160"), QStringLiteral("MXN"), QString(),
                    QStringLiteral("03"));
        enviaFacturas(w, {QStringLiteral("R1")});
        const QString numero = w->ui->edtNumFactura->text().trimmed();
        falla = 2;
        if (disco != Disco::Cortado)
            TimbradoCFDI::FallaEscritura = [](const QString &a) { return a.endsWith(QLatin1String(".xml")); };
        dlg->clear();
        dlg->answerInput(csd.password);
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        TimbradoCFDI::FallaEscritura = nullptr;
        const int id = w->IDFactura;
        ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("El complemento de pago A") + numero +
                                               QStringLiteral(" quedó guardado sin timbrar: ")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const QString copia = texto(QStringLiteral("SELECT xmlsellado FROM \"facturas xml\" WHERE idfactura = :v"), id);
        ASSERT_TRUE(copia.contains(QStringLiteral(" Sello=\""))) << copia.left(300).toStdString();
        const QStringList sellados = QDir(salida()).entryList({QStringLiteral("*.xml")}, QDir::Files);
        if (disco == Disco::Cortado) {
            ASSERT_EQ(sellados.size(), 1) << sellados.join(u'|').toStdString();
            QFile f(salida() + sellados.first());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(f.size() / 2));  // what a full disk leaves of a write
        } else {
            EXPECT_TRUE(sellados.isEmpty()) << sellados.join(u'|').toStdString();
        }
        if (disco == Disco::SinCopia) {
            db::Query q(firm(), QStringLiteral("UPDATE \"facturas xml\" SET xmlsellado = NULL WHERE idfactura = :v"));
            q.bind(QStringLiteral("v"), id);
            q.exec();
        }
        const int pedidas = peticiones.load();

        falla = 0;
        delete frmAltaFacPagosV33;
        w = abre("mniConsComplPagoV40");
        ASSERT_NE(w, nullptr);
        escribe(w->ui->edtSerie, QStringLiteral("A"));
        escribe(w->ui->edtNumFactura, numero);
        enter(w->ui->edtNumFactura);
        ASSERT_EQ(w->IDFactura, id);
        EXPECT_FALSE(w->ui->btnTimbrar->isHidden());
        if (disco == Disco::SinCopia) {
            // Nothing sealed anywhere, so nothing was ever sent: the receipt
            // is sealed again from its stored rows, its key password asked.
            // Cancelled, it says why and sends nothing.
            dlg->clear();
            dlg->answerInput(std::nullopt);
            QTest::mouseClick(w->ui->btnTimbrar, Qt::LeftButton);
            EXPECT_EQ(dlg->lastText(),
                      QStringLiteral("No se pudo sellar de nuevo el complemento de pago A%1 (sin la clave privada "
                                     "del certificado no se sella). El complemento de pago sigue guardado sin "
                                     "timbrar; intente timbrarlo de nuevo.")
                          .arg(numero));
            EXPECT_EQ(peticiones.load(), pedidas);
            dlg->clear();
            dlg->answerInput(csd.password);
            QTest::mouseClick(w->ui->btnTimbrar, Qt::LeftButton);
            EXPECT_EQ(dlg->lastText(), QStringLiteral("El complemento de pago se timbró correctamente"))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(peticiones.load(), pedidas + 1);
            EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id),
                      QString::fromLatin1(kUUID));
            // The new seal was kept before it was sent, and is the stamped one.
            const QString nueva =
                texto(QStringLiteral("SELECT xmlsellado FROM \"facturas xml\" WHERE idfactura = :v"), id);
            const QRegularExpressionMatch sello =
                QRegularExpression(QStringLiteral(" Sello=\"([^\"]+)\"")).match(nueva);
            ASSERT_TRUE(sello.hasMatch()) << nueva.left(300).toStdString();
            EXPECT_TRUE(texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id)
                            .contains(sello.captured(0)));
            EXPECT_TRUE(w->ui->btnTimbrar->isHidden());
            return;
        }
        dlg->clear();
        QTest::mouseClick(w->ui->btnTimbrar, Qt::LeftButton);
        EXPECT_EQ(dlg->unscripted(), 0);  // sent as sealed: no key password
        EXPECT_EQ(dlg->lastText(), QStringLiteral("El complemento de pago se timbró correctamente"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(peticiones.load(), pedidas + 1);
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id),
                  QString::fromLatin1(kUUID));
        // What the provider stamped is the copy: its seal is the stamped record's.
        const QRegularExpressionMatch sello = QRegularExpression(QStringLiteral(" Sello=\"([^\"]+)\"")).match(copia);
        ASSERT_TRUE(sello.hasMatch());
        EXPECT_TRUE(texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id)
                        .contains(sello.captured(0)));
        EXPECT_TRUE(w->ui->btnTimbrar->isHidden());
    }
};

TEST_F(ReciboSelladoPerdido, NeverWrittenForAFullDisk) {
    timbraDespues(Disco::Lleno);
}

TEST_F(ReciboSelladoPerdido, CutShortByAFullDisk) {
    timbraDespues(Disco::Cortado);
}

TEST_F(ReciboSelladoPerdido, WithNoSealedCopyAnywhereTimbrarSealsItAgain) {
    timbraDespues(Disco::SinCopia);
}

}  // namespace
