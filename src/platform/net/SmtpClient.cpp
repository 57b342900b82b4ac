/*
 * Sends an HTML mail with attachments over SMTP through libcurl. send checks host, port, addresses
 * and files before it opens any connection, then builds the envelope, the headers and the MIME
 * parts and lets performWaiting run the transfer. Failures are returned rather than thrown, with a
 * stage that tells connection trouble from trouble with the message. The lists, the MIME tree and
 * the byte arrays given to libcurl live in send until the transfer is over.
 */
#include "platform/net/SmtpClient.h"

#include "platform/net/CurlWait.h"
#include "platform/os/Settings.h"

#include <QCoreApplication>

#include <curl/curl.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <mutex>

namespace qv::net {

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SmtpEasyFree {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct SmtpListFree {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
struct MimeFree {
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};

// A bare address a header or the envelope can carry: no blanks, no control
// characters, no angle brackets or commas (which would split or inject
// headers), one "@" with text on both sides.
bool addressIsUsable(const QString &address) {
    // Both halves exclude "@", so "a@b@c" fails as well as "@b" and "a@". The static object
    // compiles the pattern once.
    static const QRegularExpression usable(
        QStringLiteral("^[^\\s<>,;\"@\\x00-\\x1f\\x7f]+@[^\\s<>,;\"@\\x00-\\x1f\\x7f]+$"));
    return usable.match(address).hasMatch();
}

// Goes by the last suffix alone, in any case: "factura.PDF" is application/pdf, and an unknown or
// absent suffix is sent as plain bytes.
QString contentTypeOf(const QString &path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf") return QStringLiteral("application/pdf");
    if (suffix == u"xml") return QStringLiteral("text/xml");
    if (suffix == u"txt") return QStringLiteral("text/plain");
    if (suffix == u"zip") return QStringLiteral("application/zip");
    return QStringLiteral("application/octet-stream");
}

// Sorts libcurl's codes into the two stages send reports. Finding the server, TLS and logging in
// count as connection; what is not listed, such as a refused recipient or a broken transfer,
// counts as sending. A time-out is always connection, whichever of the two limits ran out.
bool isConnectionStage(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_USE_SSL_FAILED:
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_GOT_NOTHING:
            return true;
        default:
            return false;
    }
}

// Gives the sentence shown to the user; send adds libcurl's own text in parentheses, so codes that
// share a sentence can still be told apart.
QString spanishTextOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return QStringLiteral("No se encontró el servidor de correo");
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("No fue posible conectarse con el servidor de correo");
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("El servidor de correo no respondió a tiempo");
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CIPHER:
            return QStringLiteral("No fue posible establecer el canal seguro (TLS 1.2 o posterior)");
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return QStringLiteral("No se pudo verificar el certificado del servidor de correo");
        case CURLE_USE_SSL_FAILED:
            return QStringLiteral("El servidor de correo no aceptó STARTTLS");
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR:
            return QStringLiteral("El servidor rechazó el usuario o la contraseña");
        case CURLE_READ_ERROR:
            return QStringLiteral("No se pudo leer un archivo adjunto");
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return QStringLiteral("Se interrumpió la comunicación con el servidor de correo");
        default:
            return QStringLiteral("El servidor de correo rechazó el mensaje");
    }
}

}  // namespace

QStringList SmtpClient::splitAddresses(const QString &text) {
    QStringList out;
    for (const QString &piece : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        QString address = piece.trimmed();
        // "Nombre <dir@x.mx>" gives the address between the brackets.
        const qsizetype open = address.lastIndexOf(u'<');
        const qsizetype close = address.lastIndexOf(u'>');
        if (open >= 0 && close > open) address = address.mid(open + 1, close - open - 1).trimmed();
        if (!address.isEmpty()) out << address;
    }
    return out;
}

// Makes a text fit for one header line. Printable ASCII passes as it is; anything else becomes a
// Base64 encoded word in UTF-8, so "Año" turns into "=?UTF-8?B?QcOxbw==?=".
QByteArray SmtpClient::encodeHeaderWord(const QString &text) {
    QString flat = text;
    // A line break left in a subject or name would start a new header, so each run of them becomes
    // one blank.
    flat.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    bool plain = true;
    for (QChar c : flat)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) plain = false;
    // Plain text containing "=?" is encoded too, or a mail reader could take it for an encoded
    // word and decode it.
    if (plain && !flat.contains(QStringLiteral("=?"))) return flat.toLatin1();
    return "=?UTF-8?B?" + flat.toUtf8().toBase64() + "?=";
}

// Zero or a negative setting falls back to 10 seconds.
int SmtpSettings::defaultConnectTimeout() {
    const int s = qv::os::Settings::intValue(QStringLiteral("smtp_connect_timeout"), 10);
    return s > 0 ? s : 10;
}

// Zero is accepted here, unlike in the connect time-out: send then sets no overall limit. Only
// negative values fall back to 300.
int SmtpSettings::defaultTotalTimeout() {
    const int s = qv::os::Settings::intValue(QStringLiteral("smtp_timeout"), 300);
    return s >= 0 ? s : 300;
}

SmtpResult SmtpClient::send(const SmtpSettings &settings, const MailMessage &message) {
    auto failure = [](SmtpResult::Stage stage, const QString &text) {
        SmtpResult r;
        r.stage = stage;
        r.error = text;
        return r;
    };
    const QString host = settings.host.trimmed();
    // These characters would end the host part of the URL built below or shift its meaning; "a@b",
    // for instance, would read as user a at host b.
    if (host.isEmpty() || host.contains(QRegularExpression(QStringLiteral("[\\s/@?#]"))))
        return failure(SmtpResult::Stage::Connection, QStringLiteral("No está indicado un servidor de correo válido"));
    if (settings.port <= 0 || settings.port > 65535)
        return failure(SmtpResult::Stage::Connection, QStringLiteral("El puerto del servidor de correo no es válido"));

    const QString from = message.fromAddress.trimmed();
    if (!addressIsUsable(from))
        return failure(SmtpResult::Stage::Sending, QStringLiteral("La dirección del remitente no es válida: ") + from);
    QStringList recipients;
    // The envelope needs all three kinds of recipient, blind copies included. One unusable address
    // stops the whole message, so it never goes out to only some of them because of a mistyped
    // entry.
    for (const QStringList *list : {&message.to, &message.cc, &message.bcc})
        for (const QString &a : *list) {
            if (!addressIsUsable(a))
                return failure(SmtpResult::Stage::Sending, QStringLiteral("La dirección de correo no es válida: ") + a);
            recipients << a;
        }
    if (recipients.isEmpty())
        return failure(SmtpResult::Stage::Sending, QStringLiteral("No se indicó ningún destinatario"));
    // Checked before connecting, so a missing file is reported by name without contacting the
    // server.
    for (const QString &path : message.attachments)
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
            return failure(SmtpResult::Stage::Sending, QStringLiteral("No se encontró el archivo adjunto: ") + path);

    initialiseCurlOnce();
    std::unique_ptr<CURL, SmtpEasyFree> easy(curl_easy_init());
    if (!easy)
        return failure(SmtpResult::Stage::Connection, QStringLiteral("No fue posible iniciar el envío de correo"));
    CURL *c = easy.get();

    const QString hostInUrl = host.contains(u':') ? u'[' + host + u']' : host;
    const QByteArray url =
        ((settings.security == SmtpSecurity::ImplicitTls ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) +
         hostInUrl + u':' + QString::number(settings.port))
            .toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeoutSeconds) * 1000L);
    // Left unset for 0, which libcurl takes as no limit on the whole transfer.
    if (settings.totalTimeoutSeconds > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeoutSeconds) * 1000L);
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of going
    // on unencrypted. Implicit TLS needs no upgrade, since the smtps scheme encrypts from the
    // first byte.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     settings.security == SmtpSecurity::StartTls ? static_cast<long>(CURLUSESSL_ALL)
                                                                 : static_cast<long>(CURLUSESSL_NONE));
    // Old SSL and TLS 1.0/1.1 are refused whatever the server offers.
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = settings.caFile.toLocal8Bit();
    // A given file replaces libcurl's default authority bundle for this transfer; without one the
    // default applies.
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());

    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    // Without a user no credentials are set, as for a relay that asks for none.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        // Restricts authentication to the LOGIN mechanism, whatever else the server offers.
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    const QByteArray envelopeFrom = '<' + from.toUtf8() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, envelopeFrom.constData());
    curl_slist *rcpt = nullptr;
    // The list copies each string, so the temporary may go at once. These addresses decide who
    // receives the mail; the To and Cc headers below are only what the reader sees.
    for (const QString &a : recipients) rcpt = curl_slist_append(rcpt, ('<' + a.toUtf8() + '>').constData());
    // Frees the list on every way out, including the early returns in the attachment loop.
    std::unique_ptr<curl_slist, SmtpListFree> rcptList(rcpt);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);

    // Headers of the message; the blind copies stay out of them.
    curl_slist *headers = nullptr;
    const QString name = message.fromName.trimmed();
    const QByteArray fromHeader = name.isEmpty() ? "From: <" + from.toUtf8() + '>'
                                                 : "From: " + encodeHeaderWord(name) + " <" + from.toUtf8() + '>';
    headers = curl_slist_append(headers, fromHeader.constData());
    if (!message.to.isEmpty())
        headers = curl_slist_append(headers, ("To: " + message.to.join(QStringLiteral(", ")).toUtf8()).constData());
    if (!message.cc.isEmpty())
        headers = curl_slist_append(headers, ("Cc: " + message.cc.join(QStringLiteral(", ")).toUtf8()).constData());
    headers = curl_slist_append(headers, ("Subject: " + encodeHeaderWord(message.subject.trimmed())).constData());
    headers = curl_slist_append(
        headers, ("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()).constData());
    std::unique_ptr<curl_slist, SmtpListFree> headerList(headers);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    // Declared after easy, so it is destroyed before the handle it was created from.
    std::unique_ptr<curl_mime, MimeFree> mime(curl_mime_init(c));
    curl_mimepart *body = curl_mime_addpart(mime.get());
    const QByteArray html = message.htmlBody.toUtf8();
    curl_mime_data(body, html.constData(), static_cast<size_t>(html.size()));
    curl_mime_type(body, "text/html; charset=UTF-8");
    // Quoted-printable keeps long HTML lines within what SMTP carries.
    curl_mime_encoder(body, "quoted-printable");
    for (const QString &path : message.attachments) {
        curl_mimepart *part = curl_mime_addpart(mime.get());
        const QByteArray local = QFileInfo(path).absoluteFilePath().toLocal8Bit();
        // The file is not loaded here but read while the transfer runs; one that becomes
        // unreadable meanwhile ends in CURLE_READ_ERROR, which has its own text above.
        if (curl_mime_filedata(part, local.constData()) != CURLE_OK)
            return failure(SmtpResult::Stage::Sending, QStringLiteral("No se pudo leer el archivo adjunto: ") + path);
        // Sets the name the recipient sees, in UTF-8 and without the folder.
        curl_mime_filename(part, QFileInfo(path).fileName().toUtf8().constData());
        curl_mime_type(part, contentTypeOf(path).toLatin1().constData());
        // Attachments may hold any bytes, and base64 turns them into short ASCII lines that SMTP
        // can carry.
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    // The windows keep painting while the server answers (WaitScope); an
    // abandoned wait is told as such.
    bool cancelled = false;
    const CURLcode code = performWaiting(c, QCoreApplication::instance() != nullptr, cancelled);
    if (code == CURLE_OK) return {};
    // Tested before the code is translated, because an abandoned wait has no text of its own and
    // would read as a message rejected by the server.
    if (cancelled) return failure(SmtpResult::Stage::Sending, QStringLiteral("Se canceló el envío del correo."));

    QString detail = QString::fromUtf8(errorText).trimmed();
    if (detail.isEmpty()) detail = QString::fromUtf8(curl_easy_strerror(code));
    // A wrong password, for example, gives CURLE_LOGIN_DENIED: stage Connection, the sentence
    // about user or password, then libcurl's detail.
    return failure(isConnectionStage(code) ? SmtpResult::Stage::Connection : SmtpResult::Stage::Sending,
                   spanishTextOf(code) + QStringLiteral(" (") + detail + u')');
}

}  // namespace qv::net
