/*
 * Runs HTTP requests one after another on a worker thread that starts with the first send(). Under
 * m_mutex, send() queues a job carrying the limits in force; run() takes it out, performs it
 * through the CurlSession with the lock released and passes the answer to deliver(), which posts
 * the callback to the scheduler. m_shutDown turns new requests away, m_stopping ends the worker
 * and m_alive silences callbacks already posted. Nothing resets these flags, so a client that was
 * shut down stays so.
 */
#include "engine/network/HttpClient.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/network/CurlSession.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {

struct HttpClient::Job
{
    HttpRequest request;
    HttpLimits limits;
};

namespace {

bool hasHeader(const std::vector<std::string>& headers, const std::string& name)
{
    return std::any_of(headers.begin(), headers.end(), [&](const std::string& header) {
        // The colon must follow the name directly: for "Content-Type" it has to be at index 12, so
        // "content-type: text/plain" matches and "Content-Type-X: a" does not. The size test keeps
        // that index inside the header.
        if (header.size() <= name.size() || header[name.size()] != ':')
            return false;
        return std::equal(name.begin(), name.end(), header.begin(), [](char a, char b) {
            // tolower() is undefined for negative values, which a plain char can hold for
            // non-ASCII bytes.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    });
}

float validSeconds(float seconds, float fallback)
{
    // Zero, negative, infinite and NaN values select the default instead of being clamped:
    // setTimeout(-1) gives 15 seconds.
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : fallback;
}

} // namespace

HttpClient& HttpClient::instance()
{
    static HttpClient client;
    return client;
}

// Taking the scheduler here also makes the director outlive a static client.
HttpClient::HttpClient()
    : m_scheduler(Director::instance().getScheduler()), m_alive(std::make_shared<std::atomic<bool>>(true))
{
}

HttpClient::~HttpClient()
{
    // The worker uses this object, and destroying a std::thread that is still joinable terminates
    // the program, so it is joined before the members go.
    shutdown();
}

bool HttpClient::send(HttpRequest request)
{
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // shutdown() sets this flag and clears the queue under the same lock, so no job can slip
        // in afterwards and no worker can start again.
        if (m_shutDown)
            return false;
        job->limits.connectTimeout = m_connectTimeout;
        job->limits.timeout = m_timeout;
        job->limits.maxResponseSize = m_maxResponseSize;
        m_queue.push_back(std::move(job));
        startWorker();
    }
    m_wake.notify_one();
    return true;
}

bool HttpClient::post(const std::string& url, const std::string& jsonBody, std::vector<std::string> headers,
                      const std::string& tag, Callback callback)
{
    if (!hasHeader(headers, "Content-Type"))
        headers.push_back("Content-Type: application/json");
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.headers = std::move(headers);
    request.body = jsonBody;
    request.tag = tag;
    request.callback = std::move(callback);
    return send(std::move(request));
}

bool HttpClient::get(const std::string& url, std::vector<std::string> headers, const std::string& tag,
                     Callback callback)
{
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.url = url;
    request.headers = std::move(headers);
    request.tag = tag;
    request.callback = std::move(callback);
    return send(std::move(request));
}

void HttpClient::setConnectTimeout(float seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connectTimeout = validSeconds(seconds, kDefaultConnectTimeout);
}

float HttpClient::getConnectTimeout() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connectTimeout;
}

void HttpClient::setTimeout(float seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_timeout = validSeconds(seconds, kDefaultTimeout);
}

float HttpClient::getTimeout() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timeout;
}

void HttpClient::setMaxResponseSize(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_maxResponseSize = bytes;
}

size_t HttpClient::getMaxResponseSize() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_maxResponseSize;
}

size_t HttpClient::getPendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // run() pops a job and raises m_busy in one locked section, so a job is counted without a gap:
    // two waiting and one running give 3.
    return m_queue.size() + (m_busy ? 1 : 0);
}

bool HttpClient::isShutDown() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shutDown;
}

void HttpClient::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_shutDown)
            return;
        m_shutDown = true;
        m_queue.clear();
    }
    m_alive->store(false); // answers already handed to the main thread are dropped too
    m_stopping.store(true);
    m_wake.notify_all();
    // Null when nothing was ever sent. It can be read without the lock because m_shutDown already
    // keeps send() from reaching startWorker().
    if (m_session)
        m_session->wakeup();
    if (m_worker.joinable())
        m_worker.join();
    // Only after the join, since run() uses the session without a lock.
    m_session.reset();
}

void HttpClient::startWorker()
{
    // Called with the mutex held.
    if (m_worker.joinable())
        return;
    // Created before the thread, because run() dereferences it without a check.
    m_session = std::make_unique<CurlSession>();
    m_worker = std::thread([this] { run(); });
}

void HttpClient::run()
{
    for (;;)
    {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping.load() || !m_queue.empty(); });
            if (m_stopping.load())
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
        }
        HttpResponse response;
        // Runs unlocked, so send() and the getters need not wait for the whole exchange.
        const bool finished = m_session->perform(job->request, job->limits, m_stopping, response);
        if (finished)
            deliver(std::move(job->request.callback), std::move(response));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = false;
        if (!finished)
            return;
    }
}

void HttpClient::deliver(Callback callback, HttpResponse response)
{
    if (!callback)
        return;
    // The closure holds its own share of the alive flag and no pointer to the client, so it can
    // still run, and do nothing, after the client is destroyed.
    m_scheduler.performOnMainThread(
        [alive = m_alive, callback = std::move(callback), response = std::move(response)] {
            if (alive->load())
                callback(response);
        });
}

} // namespace eng
