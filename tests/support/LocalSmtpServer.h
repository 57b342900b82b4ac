#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace qv::test {

// A real SMTP server on 127.0.0.1 for the mail tests: Debian's aiosmtpd run
// by tests/support/smtp_server.py with a self-signed certificate made for the
// occasion.  One port speaks TLS from the first byte, the other requires
// STARTTLS; both take LOGIN authentication with user() and password().
class LocalSmtpServer {
public:
    struct Received {
        QByteArray raw;      // the message as it arrived
        QString from;        // envelope sender
        QStringList rcpt;    // envelope recipients
        QString user;        // the login it authenticated with
    };

    LocalSmtpServer();
    ~LocalSmtpServer();
    // False (with the reason in why()) when python3-aiosmtpd or openssl is missing.
    bool started() const { return implicitPort_ > 0; }
    const QString &why() const { return why_; }
    int implicitTlsPort() const { return implicitPort_; }
    int startTlsPort() const { return startTlsPort_; }
    // The self-signed certificate to trust.
    QString caFile() const;
    static QString user() { return QStringLiteral("facturas@empresa.mx"); }
    static QString password() { return QStringLiteral("Clave de prueba 1"); }
    // Messages received so far, in order.
    QList<Received> received() const;

    // The decoded content of the MIME part whose file name is given (empty when absent).
    static QByteArray attachment(const QByteArray &raw, const QString &fileName);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QProcess process_;
    int implicitPort_ = 0;
    int startTlsPort_ = 0;
    QString why_;
};

}  // namespace qv::test
