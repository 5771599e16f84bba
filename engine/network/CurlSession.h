#pragma once

// One libcurl multi handle that runs one request at a time and can be interrupted from
// another thread. Internal to engine/network.

#include "engine/network/HttpRequest.h"

#include <atomic>
#include <cstddef>

namespace eng {

struct HttpLimits
{
    float connectTimeout = 5.0f; // seconds
    float timeout = 15.0f;       // seconds, the whole exchange
    size_t maxResponseSize = 1024 * 1024;
};

class CurlSession
{
public:
    CurlSession();
    ~CurlSession();
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // Runs `request` to its end. Returns false, without a response, when `stop` was raised
    // meanwhile (checked whenever curl wakes, and at once after wakeup()).
    bool perform(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>& stop,
                 HttpResponse& response);
    // Safe from any thread.
    void wakeup();

private:
    void* m_multi;
};

} // namespace eng
