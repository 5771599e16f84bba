#pragma once

#include "engine/network/HttpRequest.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

class CurlSession;
class Scheduler;

// Asynchronous HTTP on one worker thread that serves a queue of requests in order. Each
// completion is handed to the main thread through the scheduler, so callbacks run inside
// the frame loop (Director::mainLoop), never on the worker. After shutdown() (or the
// destructor) no callback runs any more, even for answers that had already arrived.
class HttpClient
{
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // The program's client; shut down at exit.
    static HttpClient& instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a request; false (and no callback) once the client is shut down.
    bool send(HttpRequest request);
    // POST of a JSON text; "Content-Type: application/json" is added unless given.
    bool post(const std::string& url, const std::string& jsonBody, std::vector<std::string> headers,
              const std::string& tag, Callback callback);
    bool get(const std::string& url, std::vector<std::string> headers, const std::string& tag, Callback callback);

    // Limits, taken by each request when it is queued.
    void setConnectTimeout(float seconds);
    float getConnectTimeout() const;
    void setTimeout(float seconds); // the whole exchange, connection included
    float getTimeout() const;
    // Larger answers fail with an error (their body is dropped).
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize() const;

    // Requests queued or in progress; answers waiting for the next frame are not counted.
    size_t getPendingCount() const;

    // Drops the queued requests, stops the one in progress and joins the worker.
    void shutdown();
    bool isShutDown() const;

    static constexpr float kDefaultConnectTimeout = 5.0f;
    static constexpr float kDefaultTimeout = 15.0f;
    static constexpr size_t kDefaultMaxResponseSize = 1024 * 1024;

private:
    struct Job;

    void startWorker();
    void run();
    void deliver(Callback callback, HttpResponse response);

    Scheduler& m_scheduler;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<Job>> m_queue;
    bool m_busy = false;
    bool m_shutDown = false;
    std::atomic<bool> m_stopping{false};
    std::shared_ptr<std::atomic<bool>> m_alive; // read by completions on the main thread
    std::unique_ptr<CurlSession> m_session;     // used by the worker; woken by shutdown
    std::thread m_worker;

    float m_connectTimeout = kDefaultConnectTimeout;
    float m_timeout = kDefaultTimeout;
    size_t m_maxResponseSize = kDefaultMaxResponseSize;
};

} // namespace eng
