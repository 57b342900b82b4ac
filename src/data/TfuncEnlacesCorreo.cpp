// Mail sending: the provider lookup, the external mailer's parameter line and
// the in-program SMTP sender.
#include "data/Tfunc.h"

#include "platform/db/Query.h"
#include "platform/net/SmtpClient.h"
#include "platform/os/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

// Sends the company's mail in two ways: by starting an external mailer that reads one parameter
// line, or directly through SmtpClient. Both ways reduce the sender's address to a provider key
// and look that key up in the table of mail servers, and the row found supplies host, ports and
// encryption. ArmaParametrosCorreo builds the line that IniciaEnviarCorreo later writes to the
// mailer, while EnviaCorreo does the whole send itself. Both senders leave their text in
// MensajeError, so the returned bool is what tells success from failure.
QString Tfunc::ClaveServidorCorreo(const QString &direccion) {
    const qsizetype arroba = direccion.indexOf(u'@');
    if (arroba < 0) return {};
    // The search starts after the at sign, so dots in the mailbox name do not count.
    const qsizetype punto = direccion.indexOf(u'.', arroba + 1);
    if (punto < 0) return {};
    return direccion.mid(arroba + 1, punto - arroba - 1).trimmed().toUpper();
}

bool Tfunc::BuscaServidorCorreo(const QString &servidorCorreo, QString &servidorSMTP, QString &servidorPOP3,
                                int &puertoSMTP, int &puertoPOP3, int &puertoTLSSMTP, int &puertoTLSPOP3,
                                bool &cifradoSSLPOP3, bool &cifradoTLSPOP3, bool &cifradoSSLSMTP,
                                bool &cifradoTLSSMTP, bool &autentificacionSMTP) {
    qv::db::Query q(Conexion(),
                    QStringLiteral("SELECT idservidorcorreo, servidorsmtp, puertosmtp, puertotlssmtp, cifradosslsmtp, "
                                   "cifradotlssmtp, autentificacionsmtp, servidorpop3, puertopop3, puertotlspop3, "
                                   "cifradosslpop3, cifradotlspop3 FROM conta_general.\"servidores correo\" "
                                   "WHERE upper(trim(servidorcorreo)) = :k"));
    // Trimmed and upper-cased to match what the query does to the column; the comparison fails if
    // one side changes alone.
    q.bind(QStringLiteral("k"), servidorCorreo.trimmed().toUpper());
    q.open();
    // The three readers below test this flag before touching a field, so with no row every output
    // parameter is still written, as empty text, 0 or false. Callers need not reset their
    // variables first.
    const bool hay = !q.eof() && !q.field(QStringLiteral("idservidorcorreo")).isNull();
    auto texto = [&](const char *c) { return hay ? q.field(QString::fromLatin1(c)).asString() : QString(); };
    auto entero = [&](const char *c) { return hay ? int(q.field(QString::fromLatin1(c)).asInt64()) : 0; };
    auto logico = [&](const char *c) { return hay && q.field(QString::fromLatin1(c)).asInt64() != 0; };
    servidorSMTP = texto("servidorsmtp");
    servidorPOP3 = texto("servidorpop3");
    puertoSMTP = entero("puertosmtp");
    puertoPOP3 = entero("puertopop3");
    puertoTLSSMTP = entero("puertotlssmtp");
    puertoTLSPOP3 = entero("puertotlspop3");
    cifradoSSLPOP3 = logico("cifradosslpop3");
    cifradoTLSPOP3 = logico("cifradotlspop3");
    cifradoSSLSMTP = logico("cifradosslsmtp");
    cifradoTLSSMTP = logico("cifradotlssmtp");
    autentificacionSMTP = logico("autentificacionsmtp");
    return hay;
}

QString Tfunc::ArmaParametrosCorreo(const QString &nombre, const QString &direccion, const QString &usuario,
                                    const QString &password, const QString &host, int puerto, const QString &asunto,
                                    const QString &cuerpo, const QString &para, const QString &cc,
                                    const QString &cco, const QString &adjunto1, const QString &adjunto2, bool ssl) {
    QString smtp, pop3;
    int pSmtp = 0, pPop3 = 0, pTlsSmtp = 0, pTlsPop3 = 0;
    bool sslPop3 = false, tlsPop3 = false, sslSmtp = false, tlsSmtp = false, auth = false;
    const bool hay = BuscaServidorCorreo(ClaveServidorCorreo(direccion), smtp, pop3, pSmtp, pPop3, pTlsSmtp, pTlsPop3,
                                         sslPop3, tlsPop3, sslSmtp, tlsSmtp, auth);
    auto q = [](const QString &t) { return u'"' + t + u'"'; };
    auto b = [](bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); };
    // The mailer gets 26 fields by position, with no names, so their order is a contract with that
    // program. Name, subject, body and both attachments are quoted; flags go as -1 or 0. The last
    // field tells whether the provider values come from a table row or are the empty defaults.
    const QStringList campos = {direccion,
                                q(nombre),
                                q(asunto),
                                q(cuerpo),
                                para,
                                cc,
                                cco,
                                q(adjunto1),
                                q(adjunto2),
                                smtp,
                                pop3,
                                QString::number(pSmtp),
                                QString::number(pPop3),
                                QString::number(pTlsSmtp),
                                QString::number(pTlsPop3),
                                b(sslPop3),
                                b(tlsPop3),
                                b(sslSmtp),
                                b(tlsSmtp),
                                b(auth),
                                usuario,
                                password,
                                host,
                                QString::number(puerto),
                                b(ssl),
                                b(hay)};
    QString linea;
    // Every field is followed by the separator, the last one too, so the line ends in a percent
    // sign.
    for (const QString &c : campos) linea += c + u'%';
    return linea;
}

bool Tfunc::IniciaEnviarCorreo(const QString &parametros) {
    const QString programa = qv::os::Settings::value(
        QStringLiteral("MAILER_PROGRAM"), QCoreApplication::applicationDirPath() + QStringLiteral("/EnviarCorreo"));
    const QFileInfo info(programa);
    if (!info.isFile() || !info.isExecutable()) {
        MensajeError = QStringLiteral("No se encontró el programa de envío de correo: ") + programa;
        return false;
    }
    // The line holds the mail password: it goes through a pipe that only the
    // mailer reads, never on its command line.
    auto *proceso = new QProcess(QCoreApplication::instance());
    // The process outlives this method, which returns without waiting for the mailer to end, so it
    // deletes itself when it finishes. The application object is its parent and takes it down at
    // exit if it is still there.
    QObject::connect(proceso, &QProcess::finished, proceso, &QObject::deleteLater);
    // A process that fails to start emits no finished signal, so that case needs its own deletion.
    QObject::connect(proceso, &QProcess::errorOccurred, proceso, [proceso](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) proceso->deleteLater();
    });
    proceso->start(info.absoluteFilePath(), {QStringLiteral("-")});
    if (!proceso->waitForStarted(10000)) {
        MensajeError = QStringLiteral("No se pudo iniciar el programa de envío de correo: ") + programa;
        return false;
    }
    proceso->write(parametros.toUtf8() + '\n');
    // Closing the channel takes effect once the written data has gone out, and gives the mailer
    // its end of input. The true returned next means that the mailer started and was handed the
    // line, not that the mail was sent.
    proceso->closeWriteChannel();
    return true;
}

bool Tfunc::EnviaCorreo(const QString &nombre, const QString &direccion, const QString &usuario,
                        const QString &password, const QString &host, int puerto, const QString &asunto,
                        const QString &cuerpo, const QString &para, const QString &cc, const QString &cco,
                        const QString &adjunto1, const QString &adjunto2, bool ssl) {
    qv::net::MailMessage m;
    m.fromName = nombre.trimmed();
    m.fromAddress = direccion.trimmed();
    m.subject = asunto.trimmed();
    m.htmlBody = cuerpo;
    m.to = qv::net::SmtpClient::splitAddresses(para);
    m.cc = qv::net::SmtpClient::splitAddresses(cc.trimmed());
    m.bcc = qv::net::SmtpClient::splitAddresses(cco.trimmed());
    for (const QString &a : {adjunto1.trimmed(), adjunto2.trimmed()})
        if (!a.isEmpty()) m.attachments << a;

    qv::net::SmtpSettings s;
    s.user = usuario;
    // Accepts the password enciphered or plain, since PasswordConexion returns what it cannot
    // decipher unchanged.
    s.password = PasswordConexion(password);
    // Trusted authorities other than the system's (a company's own server).
    s.caFile = qv::os::Settings::value(QStringLiteral("SMTP_CA_FILE"));
    QString smtp, pop3;
    int pSmtp = 0, pPop3 = 0, pTlsSmtp = 0, pTlsPop3 = 0;
    bool sslPop3 = false, tlsPop3 = false, sslSmtp = false, tlsSmtp = false, auth = false;
    // A provider row takes precedence over the caller's host, puerto and ssl, which count only
    // when the sender's domain is not in the table.
    if (BuscaServidorCorreo(ClaveServidorCorreo(direccion), smtp, pop3, pSmtp, pPop3, pTlsSmtp, pTlsPop3, sslPop3,
                            tlsPop3, sslSmtp, tlsSmtp, auth)) {
        s.host = smtp;
        // Implicit TLS is tested first, so a row with both flags set uses puertosmtp, and
        // puertotlssmtp is read only for StartTls.
        if (sslSmtp) {
            s.port = pSmtp;
            s.security = qv::net::SmtpSecurity::ImplicitTls;
        } else if (tlsSmtp) {
            s.port = pTlsSmtp;
            s.security = qv::net::SmtpSecurity::StartTls;
        } else {
            s.port = 25;
            s.security = qv::net::SmtpSecurity::None;
        }
    } else {
        s.host = host;
        s.port = puerto;
        s.security = ssl ? qv::net::SmtpSecurity::ImplicitTls : qv::net::SmtpSecurity::None;
    }
    s.connectTimeoutSeconds = 10;

    const qv::net::SmtpResult r = qv::net::SmtpClient::send(s, m);
    // MensajeError is filled on success as well, so a text in it is no sign of failure here. A
    // stage without its own case is treated as a failure while sending.
    switch (r.stage) {
        case qv::net::SmtpResult::Stage::Sent:
            MensajeError = QStringLiteral("El mensaje se envió correctamente");
            return true;
        case qv::net::SmtpResult::Stage::Connection:
            MensajeError = QStringLiteral("Se produjo un fallo en la autentificación de la cuenta: ") + r.error;
            return false;
        case qv::net::SmtpResult::Stage::Sending:
        default:
            MensajeError = QStringLiteral("Se produjo un fallo durante el envío del mensaje: ") + r.error;
            return false;
    }
}
