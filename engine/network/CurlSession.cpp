/*
 * Runs one HTTP request at a time to its end, blocking the calling thread. Each request gets its
 * own easy handle, driven through a multi handle that lasts as long as the session, which lets
 * curl reuse connections and lets wakeup() interrupt the wait. To abort, another thread sets the
 * stop flag and then calls wakeup(). The result of perform() says whether the request ran to a
 * conclusion, not whether it succeeded; that is in the response.
 */
#include "engine/network/CurlSession.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

namespace eng {

namespace {

// Global setup must happen once per process, even when sessions are created on several threads.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Never returns 0, which curl would take as no limit or its own default. So 2.5 gives 2500, while
// 0.0004 rounds to 0 and is raised to 1.
long toMilliseconds(float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        return 1;
    return std::max(1L, static_cast<long>(std::lround(seconds * 1000.0f)));
}

struct Sink
{
    std::string body;
    size_t limit = 0;
    bool overflow = false;
};

// Called by curl for each piece of the body. With a limit of 100 and 90 bytes held, a piece of 20
// is refused whole; one of 10 still fits.
size_t writeToSink(char* data, size_t size, size_t count, void* user)
{
    Sink& sink = *static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink.body.size() + bytes > sink.limit)
    {
        sink.overflow = true;
        return 0; // makes curl stop with a write error
    }
    sink.body.append(data, bytes);
    return bytes;
}

// A line break within an entry would end that header and start another one in the request.
bool isSafeHeader(const std::string& header)
{
    return header.find_first_of("\r\n") == std::string::npos;
}

CURLM* multiOf(void* handle)
{
    return static_cast<CURLM*>(handle);
}

} // namespace

CurlSession::CurlSession()
{
    initCurlOnce();
    m_multi = curl_multi_init();
}

CurlSession::~CurlSession()
{
    if (m_multi)
        curl_multi_cleanup(multiOf(m_multi));
}

void CurlSession::wakeup()
{
    if (m_multi)
        curl_multi_wakeup(multiOf(m_multi));
}

// Returns false only when stopped, with nothing but the tag filled in. Every other outcome,
// including a request refused before it starts, returns true with either succeeded or error set.
bool CurlSession::perform(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>& stop,
                          HttpResponse& response)
{
    response = HttpResponse();
    response.tag = request.tag;
    if (request.url.empty())
    {
        response.error = "no URL";
        return true;
    }
    if (!std::all_of(request.headers.begin(), request.headers.end(), isSafeHeader))
    {
        response.error = "a header holds a line break";
        return true;
    }
    CURL* easy = m_multi ? curl_easy_init() : nullptr;
    if (!easy)
    {
        response.error = "curl could not start";
        return true;
    }

    // curl keeps pointers to this buffer, the sink and the header list, so all three must last
    // until the easy handle is cleaned up.
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink;
    sink.limit = limits.maxResponseSize;
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(limits.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMilliseconds(limits.timeout));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeToSink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    // Refuses early when the server announces too large a size; writeToSink() catches answers that
    // announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseSize));
    if (request.method == HttpRequest::Method::Post)
    {
        // No "Expect: 100-continue" round trip: the services answer small bodies at once.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. curl does not copy POSTFIELDS, so
        // the request must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    else
    {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // Set after the last append, because appending to an empty list creates its head.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    CURLM* multi = multiOf(m_multi);
    curl_multi_add_handle(multi, easy);
    bool stopped = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    while (!done)
    {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
        {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
        {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            {
                result = message->data.result;
                done = true;
            }
        }
        // Completion is tested before the stop flag, so an answer that has fully arrived is kept
        // even if a stop came in meanwhile.
        if (done)
            break;
        if (stop.load())
        {
            stopped = true;
            break;
        }
        // Sleeps until there is network activity, a wakeup() or one second has passed, so a stop
        // without a wakeup is noticed within about a second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        if (stop.load())
        {
            stopped = true;
            break;
        }
    }
    // The status lives in the easy handle and must be read before cleanup; the handle must also
    // leave the multi handle before it is destroyed.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    if (stopped)
        return false;

    response.status = status;
    // Tested before the general error, since an overflow would otherwise be reported as a plain
    // write error. The partial body is not passed on.
    if (sink.overflow || result == CURLE_FILESIZE_EXCEEDED)
    {
        response.error = "answer larger than " + std::to_string(limits.maxResponseSize) + " bytes";
        return true;
    }
    response.body = std::move(sink.body);
    if (result != CURLE_OK)
    {
        response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(result));
        return true;
    }
    // The body stays in the response, so the caller can read what the server said. Redirects are
    // not followed, so a 301 ends here too.
    if (status < 200 || status >= 300)
    {
        response.error = "HTTP status " + std::to_string(status);
        return true;
    }
    response.succeeded = true;
    return true;
}

} // namespace eng
