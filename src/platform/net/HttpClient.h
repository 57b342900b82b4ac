#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <stdexcept>

namespace qv::net {

// A request that cannot be made at all (malformed URL, protocol other than
// HTTP or HTTPS, library failure).
class NetError : public std::runtime_error {
public:
    explicit NetError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

struct HttpOptions {
    // Whole exchange, connecting included.  0 waits without limit.
    int timeoutSeconds = 120;
    // Step the calling thread's wait (WaitScope) while waiting, so the windows
    // keep painting and timers run during the call; without a scope the
    // user's keys and clicks wait for the answer, so no window can start
    // another request from inside the wait.
    bool processEvents = true;
};

struct HttpResponse {
    bool completed = false;  // an HTTP answer arrived (any status)
    bool timedOut = false;   // the time-out passed first
    bool cancelled = false;  // the wait was abandoned (WaitScope) first
    long status = 0;         // HTTP status code when completed
    QByteArray body;         // the answer's bytes (possibly partial when not completed)
    QString error;           // the transfer library's text when not completed
};

// HTTP client of the program (SOAP over HTTPS).  TLS peers are verified
// against the system's certificate authorities, host name included; only
// http and https URLs are accepted and redirects are not followed.
class HttpClient {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // Posts the body and waits for the whole answer or the time-out.  Network
    // failures and the time-out come back in the response; a URL that cannot
    // be used raises NetError.
    static HttpResponse post(const QString &url, const QByteArray &body, const Headers &headers,
                             const HttpOptions &options = {});
};

}  // namespace qv::net
