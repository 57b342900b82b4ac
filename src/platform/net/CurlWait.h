#pragma once

#include <curl/curl.h>

namespace qv::net {

// Runs one prepared transfer to its end, stepping the thread's wait
// (WaitScope) between polls when `pump` is set.  Answers the transfer's
// result; `cancelled` is set (and the result is CURLE_ABORTED_BY_CALLBACK)
// when the wait was abandoned first.
CURLcode performWaiting(CURL *easy, bool pump, bool &cancelled);

}  // namespace qv::net
