#pragma once

#include <QString>
#include <QStringList>

namespace qv::net {

// How the channel to the mail server is secured.
enum class SmtpSecurity {
    None,         // clear text (port 25 of the old providers)
    ImplicitTls,  // TLS from the first byte (smtps, usually port 465)
    StartTls,     // clear greeting, then STARTTLS before authenticating (usually 587)
};

struct SmtpSettings {
    static int defaultConnectTimeout();
    static int defaultTotalTimeout();

    QString host;
    int port = 25;
    QString user;      // LOGIN authentication; empty sends without authenticating
    QString password;  // never logged
    SmtpSecurity security = SmtpSecurity::None;
    // Connecting (TCP and TLS hand-shake) gives up after this time: the
    // setting "smtp_connect_timeout", default 10.
    int connectTimeoutSeconds = defaultConnectTimeout();
    // The whole exchange gives up after this time (large attachments on a slow
    // line take long, so it is generous): the setting "smtp_timeout", default
    // 300.  0 waits without limit.
    int totalTimeoutSeconds = defaultTotalTimeout();
    // Certificate authorities to trust instead of the system's (a PEM file).
    // Empty: the system's.  The server is always verified, host name included.
    QString caFile;
};

struct MailMessage {
    QString fromName;
    QString fromAddress;
    QString subject;
    QString htmlBody;
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QStringList attachments;  // file paths
};

struct SmtpResult {
    enum class Stage {
        Sent,
        Connection,  // connecting, TLS, STARTTLS or authentication failed
        Sending,     // the server refused the message or its recipients, or a file failed
    };
    Stage stage = Stage::Sent;
    QString error;  // Spanish text of what failed (empty when sent)
    bool sent() const { return stage == Stage::Sent; }
};

// Sends mail over SMTP with libcurl: LOGIN authentication, implicit TLS or
// STARTTLS, TLS 1.2 or newer only.  The message is multipart: an HTML body
// and one part per attachment (base64).  Waits for the server stepping the
// thread's WaitScope (the windows paint; the wait may be abandoned).
class SmtpClient {
public:
    static SmtpResult send(const SmtpSettings &settings, const MailMessage &message);

    // Splits a list of addresses written by a user ("a@x.mx, b@y.mx; c@z.mx")
    // into the bare addresses.  Blanks are dropped.
    static QStringList splitAddresses(const QString &text);

    // A header text as the message carries it: plain ASCII as it is, anything
    // else as an RFC 2047 encoded word (UTF-8, base64).  Line breaks never
    // reach the header either way.
    static QByteArray encodeHeaderWord(const QString &text);
};

}  // namespace qv::net
