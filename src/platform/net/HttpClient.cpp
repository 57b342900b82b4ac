/*
 * Sends one blocking HTTP POST through libcurl and collects the answer in an HttpResponse. post
 * checks the URL, builds the headers and options, and lets performWaiting run the transfer while
 * appendBody gathers the bytes. Problems found before the transfer, or a URL libcurl itself
 * refuses, are thrown as NetError; other failures are reported in the response.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlWait.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QUrl>
#include <mutex>

namespace qv::net {

namespace {

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl may call this many times per answer, and takes a return other than the bytes offered as
// a write error that ends the transfer.
size_t appendBody(char *data, size_t size, size_t count, void *userData) {
    auto *body = static_cast<QByteArray *>(userData);
    body->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

struct EasyFree {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct ListFree {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

}  // namespace

HttpResponse HttpClient::post(const QString &url, const QByteArray &body, const Headers &headers,
                              const HttpOptions &options) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        throw NetError(QStringLiteral("La dirección del servicio no es válida: ") + url);

    initialiseOnce();
    std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
    if (!easy) throw NetError(QStringLiteral("No fue posible iniciar la comunicación HTTP."));

    // curl_slist_append copies each string, so the temporaries may die at once, but the list
    // itself must live until the transfer ends.
    curl_slist *list = nullptr;
    for (const auto &[name, value] : headers) list = curl_slist_append(list, (name + ": " + value).constData());
    // libcurl would otherwise send "Expect: 100-continue" for large bodies and
    // wait for the server's go-ahead, which simple SOAP servers never give.
    list = curl_slist_append(list, "Expect:");
    std::unique_ptr<curl_slist, ListFree> headerList(list);

    HttpResponse response;
    const QByteArray urlBytes = parsed.toEncoded();
    CURL *c = easy.get();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so body must stay unchanged until performWaiting
    // returns. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // A 3xx answer therefore comes back as a completed response with its own status.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (options.timeoutSeconds > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds) * 1000L);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    // Without a Qt application object there are no events to step, so the wait is a plain one.
    const bool pump = options.processEvents && QCoreApplication::instance();
    const CURLcode result = performWaiting(c, pump, response.cancelled);
    if (response.cancelled) {
        response.error = QStringLiteral("Se canceló la espera de la respuesta.");
        return response;
    }

    if (result == CURLE_OK) {
        response.completed = true;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        // libcurl does not fill the buffer for every failure; the generic text of the code covers
        // the rest.
        response.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result));
        if (result == CURLE_URL_MALFORMAT || result == CURLE_UNSUPPORTED_PROTOCOL)
            throw NetError(QStringLiteral("La dirección del servicio no es válida: ") + url);
    }
    return response;
}

}  // namespace qv::net
