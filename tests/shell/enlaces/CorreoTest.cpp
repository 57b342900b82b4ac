/*
 * Checks the company mail account from its dialog down to delivery. The first tests type into the
 * dialog and compare the stored row with what the dialog shows when reopened; the next ones call
 * the function module directly for templates, provider keys and the parameter line of the external
 * mailer. The last one sends through a local SMTP server and inspects the messages it received.
 * Two settings travel through process-wide environment variables, which are set before the calls
 * that need them and removed at the end of the test.
 */
#include "EnlacesFixture.h"
#include "shell/enlaces/TfrmAltaEmpresaCorreo.h"
#include "tests/support/LocalSmtpServer.h"
#include "ui_TfrmAltaEmpresaCorreo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// Shares the opening and filling of the dialog between tests, so each test states only the field
// it changes.
class CorreoTest : public EnlacesTest {
protected:
    // Origen is set before the window is shown, so it is already in place when the dialog reacts
    // to being shown. The caller owns the result, and the dialog goes away with the pointer.
    std::unique_ptr<TfrmAltaEmpresaCorreo> abre() {
        auto w = std::make_unique<TfrmAltaEmpresaCorreo>();
        w->Origen = QStringLiteral("Alta Empresas");
        w->show();
        return w;
    }
    // The values are chosen for their edge cases: spaces around the name and the password must be
    // trimmed, quotes must survive the SQL, the message has two lines, and the POP3 port is left
    // blank.
    void llena(Ui::TfrmAltaEmpresaCorreo &ui) {
        ui.edtNomUsuario->setText(QStringLiteral(" Facturación "));
        ui.edtDireccionCorreo->setText(QStringLiteral("facturas@empresa.mx"));
        ui.edtUsuarioCorreo->setText(QStringLiteral("facturas@empresa.mx"));
        ui.edtPassCorreo->setText(QStringLiteral(" Secreta'1 "));
        ui.edtHostSMTP->setText(QStringLiteral("smtp.empresa.mx"));
        ui.edtPuertoSMTP->setText(QStringLiteral("587"));
        ui.edtPuertoPop3->clear();
        ui.edtAsunto->setText(QStringLiteral("Factura @aNumFactura de O'Brien"));
        ui.Editor->setPlainText(QStringLiteral("Estimado cliente:\nadjuntamos su factura."));
    }
};

// Saved, the account keeps the password enciphered, a port of 0 comes back
// empty, and the dialog shows the same values when opened again.
TEST_F(CorreoTest, SavesTheAccountWithTheEncipheredPasswordAndShowsItAgain) {
    // Declared outside the block because the callback below captures it by reference and it is
    // read after the window has closed.
    bool refrescado = false;
    {
        // The block destroys the first dialog, so the values seen later must have come from the
        // database.
        auto w = abre();
        w->MuestraDatosCorreo = [&] { refrescado = true; };
        llena(*w->ui);
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        // Success is silent: no box appears, the dialog closes itself and the callback tells the
        // caller to refresh.
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(refrescado);
    }
    const QString guardada = valor(QStringLiteral("SELECT passwordcorreo FROM \"empresas correo\" WHERE idempresa = 1")).toString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("Secreta")));
    // The spaces typed around the password are gone before it is enciphered; trimming only on
    // display would leave them in the deciphered value.
    EXPECT_EQ(f().DesencriptaTexto(guardada), QStringLiteral("Secreta'1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nombre FROM \"empresas correo\" WHERE idempresa = 1")).toString(),
              QStringLiteral("Facturación"));
    EXPECT_EQ(valor(QStringLiteral("SELECT formatoasunto FROM \"empresas correo\" WHERE idempresa = 1")).toString(),
              QStringLiteral("Factura @aNumFactura de O'Brien"));

    auto w = abre();
    EXPECT_EQ(w->ui->edtPassCorreo->text(), QStringLiteral("Secreta'1"));
    // The reopened dialog holds the real password in the field, so the field must mask it.
    EXPECT_EQ(w->ui->edtPassCorreo->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->ui->edtPuertoSMTP->text(), QStringLiteral("587"));
    // The blank port is stored as 0 and must come back as blank, not as the digit 0.
    EXPECT_EQ(w->ui->edtPuertoPop3->text(), QString());
    EXPECT_EQ(w->ui->Editor->toPlainText(), QStringLiteral("Estimado cliente:\nadjuntamos su factura."));
    // Saving again changes the one account of the company.
    w->ui->edtNomUsuario->setText(QStringLiteral("Cobranza"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    // The second save found the account of company 1 and changed it; an insert would have made
    // this 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas correo\" WHERE idempresa = 1")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT nombre FROM \"empresas correo\" WHERE idempresa = 1")).toString(),
              QStringLiteral("Cobranza"));
}

TEST_F(CorreoTest, MissingFieldsAreCollectedIntoOneMessageAndNothingIsSaved) {
    auto w = abre();
    // Three spaces count as missing once trimmed. The address is filled in, so the message lists
    // exactly three gaps: name, user and password.
    w->ui->edtNomUsuario->setText(QStringLiteral("   "));
    w->ui->edtDireccionCorreo->setText(QStringLiteral("a@b.mx"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), 1);
    // The comparison is exact, including the leading space and the uneven spaces between the
    // joined parts; a change to any part must be repeated here.
    EXPECT_EQ(dlg->texts().first(), QStringLiteral(" Debe capturar un nombre para el correo.  Debe capturar un usuario "
                                                   "de correo Debe capturar un contraseña para el correo"));
    // The dialog stays open after a refusal, so the same window can be filled and used again
    // below.
    EXPECT_TRUE(w->isVisible());
    // A port that is not a number is refused too, before anything is saved.
    llena(*w->ui);
    // The other fields are valid at this point, which leaves the port as the only reason to
    // refuse. Reading just the leading digits would accept 58 here.
    w->ui->edtPuertoSMTP->setText(QStringLiteral("58x"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("El puerto SMTP debe ser un número"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas correo\" WHERE idempresa = 1")).toInt(), 0);
}

TEST_F(CorreoTest, TemplatesAreReplacedWithQuotesIntact) {
    // Stores a minimal account first, with both templates empty, so that the template call has a
    // row of company 1 to change. Without it the next check would mean nothing.
    ASSERT_GT(f().AltaEmpresaCorreo(QStringLiteral("N"), QStringLiteral("a@b.mx"), QString(), QStringLiteral("u"),
                                    f().EncriptaTexto(QStringLiteral("p")), QString(), 0, QString(), 0, QString(),
                                    QString(), false),
              0);
    EXPECT_EQ(f().ActualizaFormatoCorreoEmpresa(QStringLiteral("Su factura @aNumFactura"),
                                                QStringLiteral("Gracias por su compra, 'estimado' cliente")),
              1);
    EXPECT_EQ(valor(QStringLiteral("SELECT formatomensaje FROM \"empresas correo\" WHERE idempresa = 1")).toString(),
              QStringLiteral("Gracias por su compra, 'estimado' cliente"));
}

TEST_F(CorreoTest, ProviderKeyAndParameterLine) {
    // The key is the part of the domain before its dot, with spaces removed and in upper case:
    // "ventas@ gmail .com" gives GMAIL.
    EXPECT_EQ(Tfunc::ClaveServidorCorreo(QStringLiteral("ventas@ gmail .com")), QStringLiteral("GMAIL"));
    // A domain without a dot gives an empty key instead of the whole host name.
    EXPECT_EQ(Tfunc::ClaveServidorCorreo(QStringLiteral("ventas@localhost")), QString());
    const QString linea = f().ArmaParametrosCorreo(
        QStringLiteral("Ventas"), QStringLiteral("ventas@gmail.com"), QStringLiteral("u"), QStringLiteral("p"),
        QStringLiteral("h"), 25, QStringLiteral("Asunto"), QStringLiteral("Línea 1\nLínea 2"),
        QStringLiteral("c@x.mx"), QString(), QString(), QStringLiteral("/tmp/a.pdf"), QString(), true);
    // Splitting on the separator works only because none of the sample values contains a percent
    // sign; one inside a text would shift the indexes that follow.
    const QStringList campos = linea.split(u'%');
    // The separator after the last field produces an empty 27th piece. The check is fatal because
    // the lines below index up to 25.
    ASSERT_EQ(campos.size(), 27);  // 26 fields, each followed by "%"
    EXPECT_EQ(campos[3], QStringLiteral("\"Línea 1\nLínea 2\""));
    // An empty argument still takes its place as a pair of quotes, which keeps the later fields at
    // their positions.
    EXPECT_EQ(campos[8], QStringLiteral("\"\""));
    // The host passed in was "h"; the provider row found for the sender's domain decides this
    // field.
    EXPECT_EQ(campos[9], QStringLiteral("smtp.gmail.com"));
    EXPECT_EQ(campos[17], QStringLiteral("-1"));  // SMTP SSL of the provider
    EXPECT_EQ(campos[25], QStringLiteral("-1"));  // provider found

    // The external mailer is started only when it exists.
    qputenv("QUORVANTA_MAILER_PROGRAM", "/nonexistent/EnviarCorreo");
    // The variable names a program that does not exist, so the call must return false with a
    // message before starting anything.
    EXPECT_FALSE(f().IniciaEnviarCorreo(linea));
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se encontró el programa de envío de correo: /nonexistent/EnviarCorreo"));
    qunsetenv("QUORVANTA_MAILER_PROGRAM");
}

// The mail goes to a real server on 127.0.0.1: through the provider row of the
// sender's domain (implicit TLS when its SSL switch is set, even with TLS
// switched on too; STARTTLS on its TLS port otherwise) or, with no provider
// row, through the company's own host and port.
TEST_F(CorreoTest, SendsThroughTheLocalServerAsTheProviderRowSays) {
    // Must outlive every send below. Where it cannot start, the test is skipped with the server's
    // own reason instead of failing.
    LocalSmtpServer server;
    if (!server.started()) GTEST_SKIP() << server.why().toStdString();
    // Names the certificate file of the test server for the TLS connections, and is set before the
    // first send.
    qputenv("QUORVANTA_SMTP_CA_FILE", server.caFile().toLocal8Bit());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("A15.pdf"));
    {
        // Inside this block the file hides the fixture method f(). Leaving the block closes the
        // file, so its bytes are on disk before it is attached.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 factura A 15");
    }
    // The sending call expects the password enciphered, as the account row keeps it.
    const QString password = f().EncriptaTexto(LocalSmtpServer::password());
    // Leaves only the sender, host, port and SSL switch to vary, the four values that select the
    // route. The fixed ones carry their own cases: a padded subject, two recipients in one text, a
    // padded copy address and a blank second attachment.
    auto envia = [&](const QString &remitente, const QString &host, int puerto, bool ssl) {
        return f().EnviaCorreo(QStringLiteral("Facturación"), remitente, LocalSmtpServer::user(), password, host,
                               puerto, QStringLiteral(" Factura A 15 "), QStringLiteral("<p>Su factura</p>"),
                               QStringLiteral("cliente@dominio.mx, otro@dominio.mx"), QStringLiteral(" copia@dominio.mx "),
                               QString(), pdf, QStringLiteral("  "), ssl);
    };
    struct Fila {
        const char *clave;
        int ssl, tls;
    };
    const Fila filas[] = {{"AMBOS", 1, 1}, {"SOLOTLS", 0, 1}};
    for (const Fila &fila : filas) {
        db::Query ins(business(), QStringLiteral("INSERT INTO conta_general.\"servidores correo\" (servidorcorreo, "
                                                 "servidorsmtp, puertosmtp, puertotlssmtp, cifradosslsmtp, "
                                                 "cifradotlssmtp) VALUES (:k, '127.0.0.1', :p, :t, :s, :l)"));
        ins.bind(QStringLiteral("k"), QString::fromLatin1(fila.clave));
        // Both rows get both ports, so the row's switches alone decide which one is used. Mixing
        // them up would start the wrong kind of handshake on a port.
        ins.bind(QStringLiteral("p"), server.implicitTlsPort());
        ins.bind(QStringLiteral("t"), server.startTlsPort());
        ins.bind(QStringLiteral("s"), fila.ssl);
        ins.bind(QStringLiteral("l"), fila.tls);
        ins.exec();
    }
    // The host and port given here lead nowhere, so the mail can arrive only if the provider row
    // replaces them.
    EXPECT_TRUE(envia(QStringLiteral("facturas@ambos.mx"), QStringLiteral("no.usado"), 1, false)) << f().MensajeError.toStdString();
    EXPECT_EQ(f().MensajeError, QStringLiteral("El mensaje se envió correctamente"));
    EXPECT_TRUE(envia(QStringLiteral("facturas@solotls.mx"), QStringLiteral("no.usado"), 1, false)) << f().MensajeError.toStdString();
    // No provider row: the company's host, port and SSL switch.
    EXPECT_TRUE(envia(QStringLiteral("facturas@empresa.mx"), QStringLiteral("127.0.0.1"), server.implicitTlsPort(), true))
        << f().MensajeError.toStdString();
    // Read after the third send, so the loop checks the same expectations on all three routes.
    const auto llegados = server.received();
    ASSERT_EQ(llegados.size(), 3);
    for (const auto &m : llegados) {
        // The order is that of the envelope: the two addresses split at the comma, then the copy
        // address with its spaces trimmed.
        EXPECT_EQ(m.rcpt, (QStringList{QStringLiteral("cliente@dominio.mx"), QStringLiteral("otro@dominio.mx"),
                                       QStringLiteral("copia@dominio.mx")}));
        EXPECT_EQ(m.user, LocalSmtpServer::user());
        // Accepts either line ending, as the raw text may be kept with CRLF or LF; the line end
        // right after 15 shows that the trailing space was trimmed.
        EXPECT_TRUE(m.raw.contains("Subject: Factura A 15\r\n") || m.raw.contains("Subject: Factura A 15\n"));
        EXPECT_EQ(LocalSmtpServer::attachment(m.raw, QStringLiteral("A15.pdf")), QByteArray("%PDF-1.4 factura A 15"));
        EXPECT_EQ(m.raw.count("filename="), 1);  // the blank second attachment adds nothing
    }

    // A wrong password is an authentication failure.
    EXPECT_FALSE(f().EnviaCorreo(QStringLiteral("F"), QStringLiteral("facturas@ambos.mx"), LocalSmtpServer::user(),
                                 f().EncriptaTexto(QStringLiteral("otra")), QString(), 0, QStringLiteral("A"),
                                 QStringLiteral("B"), QStringLiteral("c@d.mx"), QString(), QString(), QString(),
                                 QString(), false));
    // Host and port were left empty and 0 in that call, so the provider row of ambos.mx supplied
    // them and only the password was wrong.
    EXPECT_TRUE(f().MensajeError.startsWith(QStringLiteral("Se produjo un fallo en la autentificación de la cuenta: ")))
        << f().MensajeError.toStdString();
    // A missing attachment is a sending failure.
    EXPECT_FALSE(f().EnviaCorreo(QStringLiteral("F"), QStringLiteral("facturas@ambos.mx"), LocalSmtpServer::user(),
                                 password, QString(), 0, QStringLiteral("A"), QStringLiteral("B"),
                                 QStringLiteral("c@d.mx"), QString(), QString(), dir.filePath(QStringLiteral("x.pdf")),
                                 QString(), false));
    // The password is right again and the path points into the temporary folder at a file that was
    // not created, which leads to the other message prefix.
    EXPECT_TRUE(f().MensajeError.startsWith(QStringLiteral("Se produjo un fallo durante el envío del mensaje: ")));
    // Still the three messages from before: neither failure delivered a mail, not even one lacking
    // its attachment.
    EXPECT_EQ(server.received().size(), 3);
    qunsetenv("QUORVANTA_SMTP_CA_FILE");
}

}  // namespace
}  // namespace qv::test
