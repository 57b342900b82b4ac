// Mailing invoices from the window to a real SMTP server on this machine
// (implicit TLS, LOGIN): the stamped XML and its PDF after the save, the
// preview's PDF before it, the subject and body a blank one stands for, and
// the mails that cannot go (no recipient, no password, the server refusing
// the login, no stamped XML), none of which shows the password.
#include "tests/sales/factura/ImpresionFixture.h"
#include "tests/support/LocalSmtpServer.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

class CorreoFactura : public FacturaImpresa {
protected:
    void SetUp() override {
        FacturaImpresa::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!smtp.started()) GTEST_SKIP() << smtp.why().toStdString();
        qputenv("QUORVANTA_SMTP_CA_FILE", smtp.caFile().toUtf8());
        db::Query q(firm(), QStringLiteral(
                                "INSERT INTO \"empresas correo\" (idempresa, nombre, direccioncorreo, correocopia, "
                                "usuariocorreo, passwordcorreo, hostsmtp, puertosmtp, formatoasunto, formatomensaje, "
                                "ssloptions, usuario) VALUES (1, 'Escuela Kemper', :d, '', :u, :p, '127.0.0.1', :pt, "
                                "'', '', 1, 'ADMIN')"));
        q.bind(QStringLiteral("d"), LocalSmtpServer::user());
        q.bind(QStringLiteral("u"), LocalSmtpServer::user());
        q.bind(QStringLiteral("p"), func->EncriptaTexto(LocalSmtpServer::password()));
        q.bind(QStringLiteral("pt"), smtp.implicitTlsPort());
        q.exec();
    }
    void TearDown() override {
        qunsetenv("QUORVANTA_SMTP_CA_FILE");
        FacturaImpresa::TearDown();
    }
    // No box ever shows the mail password.
    void sinClaveALaVista() {
        for (const auto &s : dlg->shown())
            EXPECT_FALSE(s.text.contains(LocalSmtpServer::password())) << s.text.toStdString();
    }

    LocalSmtpServer smtp;
    const QString cliente = QStringLiteral("cobranza@cliente.mx");
};

TEST_F(CorreoFactura, SavedInvoiceGoesWithItsXmlAndPdf) {
    TfrmAltaFacElecV33 *w = captura();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->ui->gbxCorreo->isHidden());  // the firm has its mail settings
    w->ui->edtPara->setText(cliente);
    const QString folio = w->ui->edtSerie->text().trimmed() + w->ui->edtNumFactura->text().trimmed();
    dlg->clear();
    dlg->answer(ui::Answer::Yes);  // "¿Desea enviar por correo la factura?"
    guarda(w);
    EXPECT_EQ(dlg->pending(), 0);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El mensaje se envió correctamente")))
        << dlg->texts().join(u'|').toStdString();
    sinClaveALaVista();
    const auto recibidos = smtp.received();
    ASSERT_EQ(recibidos.size(), 1);
    const auto &m = recibidos.first();
    EXPECT_EQ(m.user, LocalSmtpServer::user());
    EXPECT_TRUE(m.rcpt.contains(cliente));
    EXPECT_TRUE(m.raw.contains("Subject: Factura: " + folio.toUtf8())) << m.raw.left(600).toStdString();
    const QString nombre = QStringLiteral("EKU9003173C9_") + folio;
    const QByteArray xml = LocalSmtpServer::attachment(m.raw, nombre + QStringLiteral(".xml"));
    const QByteArray pdf = LocalSmtpServer::attachment(m.raw, nombre + QStringLiteral(".pdf"));
    EXPECT_EQ(xml, leeArchivo(QDir(salida()).filePath(nombre + QStringLiteral(".xml"))));
    EXPECT_TRUE(xml.contains(uuids.value(0).toUtf8()));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf, leeArchivo(QDir(salida()).filePath(nombre + QStringLiteral(".pdf"))));
}

TEST_F(CorreoFactura, MailsThatCannotGoLeaveTheWindowAsItWas) {
    QString serie;
    int numero = 0;
    ASSERT_TRUE(guardaUna(serie, numero));
    const QString nombre = QStringLiteral("EKU9003173C9_%1%2").arg(serie).arg(numero);
    const QString xml = QDir(salida()).filePath(nombre + QStringLiteral(".xml"));
    const QByteArray guardado = leeArchivo(xml);
    // The mail password the firm keeps (enciphered), put back after each case.
    const QString claveOriginal = texto(QStringLiteral("SELECT passwordcorreo FROM \"empresas correo\""));
    const auto ponClave = [this](const QString &cifrada) {
        db::Query q(firm(), QStringLiteral("UPDATE \"empresas correo\" SET passwordcorreo = :p"));
        q.bind(QStringLiteral("p"), cifrada);
        q.exec();
    };
    // The firm's password changed, and the invoice shown again in a window
    // that reads it.
    const auto conClaveGuardada = [&](const QString &clave) {
        ponClave(clave.isEmpty() ? QStringLiteral("") : func->EncriptaTexto(clave));
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33 *v = consulta(serie, numero);
        if (v) v->ui->edtPara->setText(cliente);
        return v;
    };
    struct Caso {
        const char *nombre;
        std::function<void(TfrmAltaFacElecV33 *)> prepara;
        QString mensaje;  // the last box; empty: the mail goes
        bool empiezaCon = false;
    };
    const Caso casos[] = {
        {"sin destinatario", [](TfrmAltaFacElecV33 *w) { w->ui->edtPara->clear(); },
         QStringLiteral("No está capturada la dirección de correo del cliente. No se envío correo. ")},
        {"sin clave y sin teclearla",
         [&](TfrmAltaFacElecV33 *) {
             conClaveGuardada(QString());
             dlg->answerInput(std::nullopt);
         },
         QStringLiteral("Necesita capturar la contraseña de su correo. No se envió el correo")},
        {"el servidor rechaza la clave",
         [&](TfrmAltaFacElecV33 *) { conClaveGuardada(QStringLiteral("Clave mala")); },
         QStringLiteral("Se produjo un fallo en la autentificación de la cuenta: "), true},
        {"sin el XML timbrado", [&](TfrmAltaFacElecV33 *) { QFile::remove(xml); },
         QStringLiteral("No se encuentra el XML Timbrado de la factura. No se puede enviar el correo")},
        // The typed password serves this mail and is not kept; a missing PDF is
        // made for the mail without showing it.
        {"clave tecleada y PDF hecho para el correo",
         [&](TfrmAltaFacElecV33 *) {
             escribeArchivo(xml, guardado);
             QFile::remove(QDir(salida()).filePath(nombre + QStringLiteral(".pdf")));
             conClaveGuardada(QString());
             dlg->answerInput(LocalSmtpServer::password());
         },
         QStringLiteral("El mensaje se envió correctamente")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmAltaFacElecV33 *w = consulta(serie, numero);
        ASSERT_NE(w, nullptr);
        // The stored invoice is shown: its customer and the button to mail it.
        ASSERT_FALSE(w->ui->edtNomCliente->text().trimmed().isEmpty());
        ASSERT_TRUE(w->ui->btnEnviarCorreo->isVisibleTo(w));
        w->ui->edtPara->setText(cliente);
        const int antes = int(smtp.received().size());
        vistas.clear();
        dlg->clear();
        c.prepara(w);
        w = frmAltaFacElecV33;  // shown again when the case changed the firm's settings
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->ui->btnEnviarCorreo, Qt::LeftButton);
        const bool va = c.mensaje == QStringLiteral("El mensaje se envió correctamente");
        if (c.empiezaCon)
            EXPECT_TRUE(dlg->lastText().startsWith(c.mensaje)) << dlg->lastText().toStdString();
        else
            EXPECT_EQ(dlg->lastText(), c.mensaje);
        EXPECT_EQ(int(smtp.received().size()), antes + (va ? 1 : 0));
        // Sent: the window is cleared for the next one (no customer, nothing to mail); refused: it stays.
        EXPECT_EQ(w->ui->edtNomCliente->text().trimmed().isEmpty(), va);
        EXPECT_EQ(w->ui->btnEnviarCorreo->isVisibleTo(w), !va);
        // A typed password is not kept in the window either: the invoice
        // shown again in it, the next mail asks for it again, and without
        // one typed, does not go.
        if (QString::fromLatin1(c.nombre).startsWith(QLatin1String("clave tecleada"))) {
            w->ui->edtSerie->setText(serie);
            w->ui->edtNumFactura->setText(QString::number(numero));
            QTest::keyClick(w->ui->edtNumFactura, Qt::Key_Return);
            ASSERT_TRUE(w->ui->btnEnviarCorreo->isVisibleTo(w));
            w->ui->edtPara->setText(cliente);
            const int preguntas = int(std::count_if(dlg->shown().begin(), dlg->shown().end(), [](const auto &s) {
                return s.kind == ui::ScriptedDialogs::Kind::Input;
            }));
            dlg->answerInput(std::nullopt);
            QTest::mouseClick(w->ui->btnEnviarCorreo, Qt::LeftButton);
            EXPECT_EQ(dlg->lastText(),
                      QStringLiteral("Necesita capturar la contraseña de su correo. No se envió el correo"));
            EXPECT_EQ(int(std::count_if(dlg->shown().begin(), dlg->shown().end(),
                                        [](const auto &s) { return s.kind == ui::ScriptedDialogs::Kind::Input; })),
                      preguntas + 1);
            EXPECT_EQ(int(smtp.received().size()), antes + 1);
        }
        EXPECT_TRUE(vistas.isEmpty());
        EXPECT_EQ(dlg->pending(), 0);
        for (const auto &s : dlg->shown())
            if (s.kind == ui::ScriptedDialogs::Kind::Input) {
                EXPECT_EQ(s.caption, QStringLiteral("SE REQUIERE LA CLAVE DEL CORREO"));
                EXPECT_EQ(s.text, QStringLiteral("Introduzca su Clave de Correo"));
                EXPECT_TRUE(s.password);
            }
        sinClaveALaVista();
        ponClave(claveOriginal);
        if (va) {
            const auto m = smtp.received().last();
            EXPECT_TRUE(LocalSmtpServer::attachment(m.raw, nombre + QStringLiteral(".pdf")).startsWith("%PDF"));
            EXPECT_FALSE(LocalSmtpServer::attachment(m.raw, nombre + QStringLiteral(".xml")).isEmpty());
        }
        delete w;
    }
    // The typed password was not stored with the company's settings.
    EXPECT_EQ(func->DesencriptaTexto(texto(QStringLiteral("SELECT passwordcorreo FROM \"empresas correo\""))),
              LocalSmtpServer::password());
}

TEST_F(CorreoFactura, PreviewMailCarriesTheUnstampedPdfAndDefaultTexts) {
    TfrmAltaFacElecV33 *w = captura();
    ASSERT_NE(w, nullptr);
    // The line an object of tax (02, "Sí objeto de impuesto"), as the capture states it: the
    // preview's document is built and sealed with the test certificate.
    ponCampoLinea(w->ui->grdDetalleFactura, 1, CV::CveObjImpuesto, QStringLiteral("02"));
    // The firm names its documents with its RFC: "<RFC> - <series and folio>".
    dbm->NomArchivoRFC = true;
    w->ui->edtPara->setText(cliente);
    w->ui->edtAsunto->clear();
    w->ui->mmoMensaje->clear();
    const QString folio = facturaAGuardar(w).folio;
    ASSERT_FALSE(folio.isEmpty());
    dlg->clear();
    dlg->answer(ui::Answer::Yes);  // "¿Desea enviar por correo la vista previa?"
    QTest::mouseClick(w->ui->btnVistaPrevia, Qt::LeftButton);
    ASSERT_EQ(dlg->shown().size(), 2) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(dlg->shown().first().text, QStringLiteral("¿Desea enviar por correo la vista previa?"));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("El mensaje se envió correctamente"));
    EXPECT_EQ(w->ui->edtAsunto->text(), QStringLiteral("Factura: ") + folio);
    EXPECT_EQ(w->ui->mmoMensaje->toPlainText(), QStringLiteral("Envío Factura No. ") + folio + QStringLiteral(" (Vista Previa)"));
    const auto recibidos = smtp.received();
    ASSERT_EQ(recibidos.size(), 1);
    const QString pdf = QStringLiteral("EKU9003173C9 - ") + folio + QStringLiteral("_SinTimbrar.pdf");
    EXPECT_TRUE(LocalSmtpServer::attachment(recibidos.first().raw, pdf).startsWith("%PDF"));
    EXPECT_FALSE(recibidos.first().raw.contains(".xml\""));
}

}  // namespace
