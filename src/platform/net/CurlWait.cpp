/*
 * Drives one easy handle through a temporary multi handle, so that the calling thread gets control
 * back between polls and can step its wait or abandon the transfer.
 */
#include "platform/net/CurlWait.h"

#include "platform/net/WaitScope.h"

#include <memory>

namespace qv::net {

namespace {
struct MultiFree {
    void operator()(CURLM *m) const { curl_multi_cleanup(m); }
};
}  // namespace

CURLcode performWaiting(CURL *easy, bool pump, bool &cancelled) {
    cancelled = false;
    std::unique_ptr<CURLM, MultiFree> multi(curl_multi_init());
    if (!multi) return CURLE_FAILED_INIT;
    curl_multi_add_handle(multi.get(), easy);
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        if (running == 0) break;
        // The poll returns early on socket activity; the shorter limit lets WaitScope step at
        // least about every 20 ms.
        curl_multi_poll(multi.get(), nullptr, 0, pump ? 20 : 200, nullptr);
        if (pump && !WaitScope::step()) {
            cancelled = true;
            break;
        }
    }
    // Stands when the loop ends without a completion message for this handle.
    CURLcode result = cancelled ? CURLE_ABORTED_BY_CALLBACK : CURLE_RECV_ERROR;
    int pending = 0;
    while (CURLMsg *msg = curl_multi_info_read(multi.get(), &pending))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) result = msg->data.result;
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

}  // namespace qv::net
