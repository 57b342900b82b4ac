/*
 * Runs SmtpClient against a mail server on the local machine and compares what it sends with what
 * the server recorded. The fixture shares one server among its tests, so they count messages
 * before and after a call instead of expecting an empty list. Settings and message come from
 * helpers as a pair that works, and a test then alters the one thing it is about. The last test
 * needs no server: it covers the text functions for address lists and headers.
 */
#include "platform/net/SmtpClient.h"
#include "tests/support/LocalSmtpServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

using qv::net::MailMessage;
using qv::net::SmtpClient;
using qv::net::SmtpResult;
using qv::net::SmtpSecurity;
using qv::net::SmtpSettings;
using qv::test::LocalSmtpServer;

namespace {

// Needs the suite's server to exist before a test's SetUp runs. gtest builds a new fixture object
// per test, so files_ is an empty folder each time while the static server_ lives on with its
// recorded messages.
class SmtpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new LocalSmtpServer; }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        // Skipping here keeps the test body from running, so a machine where the server can't
        // start reports a skip with its reason and not a failure.
        if (!server_->started()) GTEST_SKIP() << server_->why().toStdString();
        ASSERT_TRUE(files_.isValid());
    }

    // Only ImplicitTls gets the implicit port; another mode gets the STARTTLS port. caFile names
    // the server's own authority, without which the certificate check fails, as the system bundle
    // shows in the failure cases.
    SmtpSettings settings(SmtpSecurity security) const {
        SmtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = security == SmtpSecurity::ImplicitTls ? server_->implicitTlsPort() : server_->startTlsPort();
        s.security = security;
        s.user = LocalSmtpServer::user();
        s.password = LocalSmtpServer::password();
        s.caFile = server_->caFile();
        return s;
    }

    // Uses EXPECT because gtest's ASSERT macros can't return from a function that yields a value.
    // The file is flushed and closed when f goes out of scope, so the caller can hand the path to
    // the client at once.
    QString writeFile(const QString &name, const QByteArray &bytes) {
        const QString path = files_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The accents in the sender's name and the subject make the headers need encoding. The three
    // recipients have different addresses so that a test can tell where each one ends up.
    MailMessage message() {
        MailMessage m;
        m.fromName = QStringLiteral("Facturación Éxito");
        m.fromAddress = QStringLiteral("facturas@empresa.mx");
        m.subject = QStringLiteral("Factura A 15 año 2026");
        m.htmlBody = QStringLiteral("<html><body><p>Estimado cliente: adjuntamos su factura.</p></body></html>");
        m.to = {QStringLiteral("cliente@dominio.mx")};
        m.cc = {QStringLiteral("copia@dominio.mx")};
        m.bcc = {QStringLiteral("oculta@dominio.mx")};
        return m;
    }

    static LocalSmtpServer *server_;
    QTemporaryDir files_;
};

LocalSmtpServer *SmtpClientTest::server_ = nullptr;

// Both secure channels deliver the whole message: envelope, headers, HTML
// body and both attachments byte for byte, blind copy only in the envelope.
TEST_F(SmtpClientTest, DeliversHtmlAndAttachmentsOverBothChannels) {
    // 3,000 bytes run through the 256 byte values eleven times and 184 more, so zeros, line ends
    // and high bytes are all there. An attachment treated as text would come back altered.
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 3000; ++i) pdf.append(static_cast<char>(i % 256));
    const QByteArray xml("<?xml version=\"1.0\"?><cfdi:Comprobante Total=\"116.00\"/>");
    for (SmtpSecurity security : {SmtpSecurity::StartTls, SmtpSecurity::ImplicitTls}) {
        SCOPED_TRACE(security == SmtpSecurity::StartTls ? "STARTTLS" : "TLS implícito");
        const int before = server_->received().size();
        MailMessage m = message();
        m.attachments = {writeFile(QStringLiteral("A15.pdf"), pdf), writeFile(QStringLiteral("A15.xml"), xml)};
        const SmtpResult r = SmtpClient::send(settings(security), m);
        ASSERT_TRUE(r.sent()) << r.error.toStdString();
        const auto all = server_->received();
        // Stops the test before last() is called on a list that might be empty or end with an
        // earlier message.
        ASSERT_EQ(all.size(), before + 1);
        const auto &got = all.last();
        EXPECT_EQ(got.from, QStringLiteral("facturas@empresa.mx"));
        // The order matters in this comparison: To, then Cc, then Bcc, as the envelope names them.
        EXPECT_EQ(got.rcpt, (QStringList{QStringLiteral("cliente@dominio.mx"), QStringLiteral("copia@dominio.mx"),
                                         QStringLiteral("oculta@dominio.mx")}));
        EXPECT_EQ(got.user, LocalSmtpServer::user());
        EXPECT_TRUE(got.raw.contains("To: cliente@dominio.mx"));
        EXPECT_TRUE(got.raw.contains("Cc: copia@dominio.mx"));
        EXPECT_FALSE(got.raw.contains("oculta@dominio.mx"));
        EXPECT_TRUE(got.raw.contains("Subject: " + SmtpClient::encodeHeaderWord(m.subject)));
        EXPECT_TRUE(got.raw.contains("text/html; charset=UTF-8"));
        // Searched in the raw message, so the HTML part has to travel in a form that leaves plain
        // ASCII words legible; a base64 body would fail here.
        EXPECT_TRUE(got.raw.contains("adjuntamos su factura"));
        EXPECT_EQ(LocalSmtpServer::attachment(got.raw, QStringLiteral("A15.pdf")), pdf);
        EXPECT_EQ(LocalSmtpServer::attachment(got.raw, QStringLiteral("A15.xml")), xml);
        // Nothing of the password travels inside the message.
        EXPECT_FALSE(got.raw.contains(LocalSmtpServer::password().toUtf8()));
    }
}

// What fails before the message is handed over is a connection failure; the
// text is Spanish and nothing arrives.
TEST_F(SmtpClientTest, ConnectionFailuresAreReportedAsSuch) {
    QTcpServer closed;  // a port nobody answers on once closed
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The system picked a free port on listen(). It has to be read before close(), after which
    // serverPort() gives 0.
    const int deadPort = closed.serverPort();
    closed.close();

    struct Case {
        const char *name;
        std::function<void(SmtpSettings &)> change;
        const char *text;
    };
    // Each case spoils one setting of a working set, so the error can only come from that setting.
    // The texts are compared by their beginning, which leaves room for detail after them.
    const Case cases[] = {
        {"contraseña equivocada", [](SmtpSettings &s) { s.password = QStringLiteral("otra"); },
         "El servidor rechazó el usuario o la contraseña"},
        {"certificado no confiable", [](SmtpSettings &s) { s.caFile = QStringLiteral("/etc/ssl/certs/ca-certificates.crt"); },
         "No se pudo verificar el certificado"},
        {"nadie escucha", [deadPort](SmtpSettings &s) { s.port = deadPort; },
         "No fue posible conectarse con el servidor de correo"},
        {"sin servidor", [](SmtpSettings &s) { s.host.clear(); }, "No está indicado un servidor de correo válido"},
    };
    const int before = server_->received().size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmtpSettings s = settings(SmtpSecurity::StartTls);
        c.change(s);
        const SmtpResult r = SmtpClient::send(s, message());
        EXPECT_EQ(r.stage, SmtpResult::Stage::Connection);
        EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.text))) << r.error.toStdString();
        EXPECT_FALSE(r.error.contains(LocalSmtpServer::password()));
    }
    // The STARTTLS port takes nothing over the clear channel.
    SmtpSettings clear = settings(SmtpSecurity::StartTls);
    // The port stays the STARTTLS one that settings() chose; only the mode changes, so the client
    // speaks to it without encryption.
    clear.security = SmtpSecurity::None;
    EXPECT_FALSE(SmtpClient::send(clear, message()).sent());
    EXPECT_EQ(server_->received().size(), before);
}

// Bad input is refused before anything is sent, and an address can never add
// a header of its own.
TEST_F(SmtpClientTest, RefusesUnusableAddressesAndMissingFiles) {
    const int before = server_->received().size();
    MailMessage injected = message();
    // With the line break left in, the second half would become a Bcc header of its own. Refusals
    // of this kind carry the Sending stage, unlike the Connection stage of the cases above.
    injected.to = {QStringLiteral("cliente@dominio.mx\r\nBcc: espia@otro.mx")};
    EXPECT_EQ(SmtpClient::send(settings(SmtpSecurity::StartTls), injected).stage, SmtpResult::Stage::Sending);

    MailMessage missing = message();
    missing.attachments = {files_.filePath(QStringLiteral("no-existe.pdf"))};
    const SmtpResult r = SmtpClient::send(settings(SmtpSecurity::StartTls), missing);
    EXPECT_EQ(r.stage, SmtpResult::Stage::Sending);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("No se encontró el archivo adjunto: ")));

    MailMessage nobody = message();
    nobody.to.clear();
    nobody.cc.clear();
    nobody.bcc.clear();
    // All three lists must be emptied to get here: a message with only a blind copy would still
    // have a recipient.
    EXPECT_EQ(SmtpClient::send(settings(SmtpSecurity::StartTls), nobody).stage, SmtpResult::Stage::Sending);
    EXPECT_EQ(server_->received().size(), before);
}

TEST(SmtpClientText, SplitsAddressListsAndEncodesHeaders) {
    // Comma and semicolon both separate, a display name is dropped in favour of the address in
    // angle brackets, and the blank piece between the two semicolons yields no entry.
    EXPECT_EQ(SmtpClient::splitAddresses(QStringLiteral(" a@x.mx, Pedro <b@y.mx>; ;c@z.mx ")),
              (QStringList{QStringLiteral("a@x.mx"), QStringLiteral("b@y.mx"), QStringLiteral("c@z.mx")}));
    EXPECT_EQ(SmtpClient::encodeHeaderWord(QStringLiteral("Factura A 15")), QByteArray("Factura A 15"));
    const QByteArray word = SmtpClient::encodeHeaderWord(QStringLiteral("Año\r\nBcc: x@y.mx"));
    EXPECT_TRUE(word.startsWith("=?UTF-8?B?"));
    EXPECT_FALSE(word.contains('\n'));
    // The prefix "=?UTF-8?B?" takes 10 characters and the closing "?=" takes 2, so size − 12
    // characters from position 10 are the bare base64.
    EXPECT_EQ(QByteArray::fromBase64(word.mid(10, word.size() - 12)), QStringLiteral("Año Bcc: x@y.mx").toUtf8());
}

}  // namespace
