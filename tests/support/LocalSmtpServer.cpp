/*
 * Runs a Python SMTP server as a child process and reads back the mail it stores. The constructor
 * makes a certificate and key in a temporary directory, starts the script with them and takes two
 * ports from the line it prints; a step that fails leaves its reason in why_ and assigns no port.
 * The out directory is what the script and received() share, and attachment() decodes one file
 * from a raw message. The directory goes with the object, so certificate and mail must be read
 * before then.
 */
#include "LocalSmtpServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace qv::test {

LocalSmtpServer::LocalSmtpServer() : dir_(std::make_unique<QTemporaryDir>()) {
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString script = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/support/smtp_server.py");
    const QString dir = dir_->path();
    QDir().mkpath(dir + QStringLiteral("/out"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), dir + QStringLiteral("/key.pem"),
                   QStringLiteral("-out"), dir + QStringLiteral("/cert.pem"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        why_ = QStringLiteral("openssl no pudo crear el certificado de prueba");
        return;
    }
    // Kept apart so that error text cannot mix into the READY line and can be quoted in why_.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(python, {script, dir + QStringLiteral("/cert.pem"), dir + QStringLiteral("/key.pem"),
                            dir + QStringLiteral("/out"), user(), password()});
    if (!process_.waitForStarted(10000)) {
        why_ = QStringLiteral("no se pudo iniciar ") + python;
        return;
    }
    QByteArray line;
    // The line may arrive in pieces, so they are joined until a newline: at most 100 waits of 200
    // ms, about 20 s, or less if the process ends.
    for (int i = 0; i < 100 && !line.contains('\n'); ++i) {
        if (!process_.waitForReadyRead(200) && process_.state() != QProcess::Running) break;
        line += process_.readAllStandardOutput();
    }
    // "READY 4465 4587" gives implicitPort_ 4465 and startTlsPort_ 4587.
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() == 3 && parts[0] == "READY") {
        implicitPort_ = parts[1].toInt();
        startTlsPort_ = parts[2].toInt();
    } else {
        why_ = QStringLiteral("el servidor SMTP de prueba no arrancó (¿falta python3-aiosmtpd?): ") +
               QString::fromUtf8(process_.readAllStandardError());
    }
}

LocalSmtpServer::~LocalSmtpServer() {
    if (process_.state() == QProcess::Running) {
        process_.closeWriteChannel();  // the script stops when its input closes
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }
}

QString LocalSmtpServer::caFile() const { return dir_->path() + QStringLiteral("/cert.pem"); }

QList<LocalSmtpServer::Received> LocalSmtpServer::received() const {
    QList<Received> out;
    for (int n = 1;; ++n) {
        QFile eml(dir_->path() + QStringLiteral("/out/%1.eml").arg(n));
        QFile meta(dir_->path() + QStringLiteral("/out/%1.json").arg(n));
        // Numbers run from 1 without gaps: with 1 and 3 present but no 2, the list holds just the
        // first.
        if (!eml.open(QIODevice::ReadOnly) || !meta.open(QIODevice::ReadOnly)) break;
        Received r;
        r.raw = eml.readAll();
        const QJsonObject o = QJsonDocument::fromJson(meta.readAll()).object();
        r.from = o.value(QStringLiteral("from")).toString();
        for (const auto &v : o.value(QStringLiteral("rcpt")).toArray()) r.rcpt << v.toString();
        r.user = o.value(QStringLiteral("user")).toString();
        out << r;
    }
    return out;
}

QByteArray LocalSmtpServer::attachment(const QByteArray &raw, const QString &fileName) {
    const QByteArray text = raw;
    const qsizetype at = text.indexOf("filename=\"" + fileName.toUtf8() + '"');
    if (at < 0) return {};
    // The part's headers end at the first blank line; its base64 body at the next boundary.
    qsizetype start = text.indexOf("\r\n\r\n", at);
    qsizetype skip = 4;
    if (start < 0) {
        start = text.indexOf("\n\n", at);
        skip = 2;
    }
    if (start < 0) return {};
    start += skip;
    const qsizetype end = text.indexOf("\n--", start);
    // With no later boundary, -1 takes the rest of the message.
    const QByteArray body = text.mid(start, end < 0 ? -1 : end - start);
    return QByteArray::fromBase64(QByteArray(body).replace("\r", "").replace("\n", ""));
}

}  // namespace qv::test
